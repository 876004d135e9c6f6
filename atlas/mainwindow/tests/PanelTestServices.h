#pragma once

#include "ApplicationServices.h"
#include "HeaderWidget.h"
#include "Settings.h"
#include "VLPsdManager.h"
#include "VelmoraResources.h"

#include <QTemporaryDir>

// Application services for panel tests: a display scale, a settings file of its own in a
// temporary folder, the built-in interface images and real title bars.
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
    MessageWidget *messageWidget() override { return nullptr; }
    Log &log() override { return m_log; }
    bool isStandalone() const override { return false; }
    QString settingFile() const override { return m_dir.filePath(QStringLiteral("settings.ini")); }
    TitleBar *createTitleBar(QWidget *parent) override { return new HeaderWidget(parent); }
    VLPsdManager *productImages() override { return &images; }
    VLPsdManager *platformImages() override { return &images; }

    VLPsdManager images;

private:
    double m_scale;
    Log m_log;
    QTemporaryDir m_dir;
};
