#pragma once

#include "ApplicationServices.h"
#include "HeaderWidget.h"
#include "MessageWidget.h"
#include "TestServices.h"
#include "VLPsdManager.h"
#include "VelmoraResources.h"

#include <QTemporaryDir>

#include <memory>

// Application services for the exercise tests: a display scale, a settings file in a
// temporary folder, the built-in interface images, real title bars and message boxes,
// the test colour table, and a main window a test may set.
class ExerciseTestServices : public ApplicationServices
{
public:
    explicit ExerciseTestServices(double scale = 1.0) : m_scale(scale)
    {
        initVelmoraResources();
        loadKnownColours();
        install(this);
    }
    ~ExerciseTestServices() override { install(nullptr); }

    double scale() const override { return m_scale; }
    double halfScale() const override { return m_scale / 2; }
    QWidget *parentWidget() const override { return parent; }
    MessageWidget *messageWidget() override
    {
        if (!m_messageWidget)
            m_messageWidget = std::make_unique<MessageWidget>();
        return m_messageWidget.get();
    }
    Log &log() override { return m_log; }
    bool isStandalone() const override { return false; }
    QString settingFile() const override { return m_dir.filePath(QStringLiteral("settings.ini")); }
    TitleBar *createTitleBar(QWidget *owner) override { return new HeaderWidget(owner); }
    VLPsdManager *productImages() override { return &images; }
    VLPsdManager *platformImages() override { return &images; }

    void setScale(double scale) { m_scale = scale; }

    VLPsdManager images;
    // Not owned; null unless a test sets them.
    QWidget *parent = nullptr;

private:
    std::unique_ptr<MessageWidget> m_messageWidget;
    double m_scale;
    Log m_log;
    QTemporaryDir m_dir;
};
