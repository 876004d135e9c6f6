#pragma once

#include "ApplicationServices.h"
#include "HeaderWidget.h"
#include "MessageWidget.h"
#include "ProduktFileStructure.h"
#include "Settings.h"
#include "VLOptionenManager.h"
#include "VLPsdManager.h"
#include "VelmoraResources.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

// Application services for panel tests: a display scale, a settings file of its own in a
// temporary folder, the built-in interface images, real title bars and message boxes,
// options of their own, and a product (file layout, atlas id, reloads counted) that a
// test may set.
class PanelTestServices : public ApplicationServices
{
public:
    explicit PanelTestServices(double scale = 1.0) : m_scale(scale)
    {
        initVelmoraResources();
        install(this);
    }
    ~PanelTestServices() override { install(nullptr); }

    double scale() const override { return m_scale; }
    double halfScale() const override { return m_scale / 2; }
    QWidget *parentWidget() const override { return nullptr; }
    MessageWidget *messageWidget() override
    {
        if (!m_messageWidget)
            m_messageWidget = std::make_unique<MessageWidget>();
        return m_messageWidget.get();
    }
    Log &log() override { return m_log; }
    bool isStandalone() const override { return false; }
    QString settingFile() const override { return m_dir.filePath(QStringLiteral("settings.ini")); }
    TitleBar *createTitleBar(QWidget *parent) override { return new HeaderWidget(parent); }
    VLPsdManager *productImages() override { return &images; }
    VLPsdManager *platformImages() override { return &images; }
    VLOptionenManager *optionenManager() override { return optionen; }
    ProduktFileStructure *productFiles() override { return product; }
    QString productAtlasId() const override { return atlasId; }
    void reinitializeProduct() override
    {
        ++reinitialized;
        if (onReinitialize)
            onReinitialize();
    }
    bool isClientMode() const override { return clientMode; }
    void retranslateApplication() override
    {
        if (onRetranslate)
            onRetranslate();
    }

    VLPsdManager images;
    VLOptionenManager options;
    // The options the services answer with: their own unless a test sets others (or none).
    VLOptionenManager *optionen = &options;
    ProduktFileStructure *product = nullptr;
    QString atlasId;
    int reinitialized = 0;
    std::function<void()> onReinitialize;
    std::function<void()> onRetranslate;
    bool clientMode = false;

private:
    std::unique_ptr<MessageWidget> m_messageWidget;
    double m_scale;
    Log m_log;
    QTemporaryDir m_dir;
};
