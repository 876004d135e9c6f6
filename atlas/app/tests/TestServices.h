#pragma once

#include "ApplicationServices.h"

#include <QString>

class QWidget;

// Application services for tests: a chosen scale, a log that a test may open, the real
// title bar and a message box made on first use. Installs itself while it lives.
class TestServices : public ApplicationServices
{
public:
    explicit TestServices(double scale = 1.0);
    ~TestServices() override;

    double scale() const override { return m_scale; }
    double halfScale() const override { return m_scale / 2; }
    QWidget *parentWidget() const override { return m_parentWidget; }
    MessageWidget *messageWidget() override;
    Log &log() override { return m_log; }
    TitleBar *createTitleBar(QWidget *parent) override;
    bool isStandalone() const override { return m_standalone; }
    QString settingFile() const override { return m_settingFile; }
    bool isClientMode() const override { return m_clientMode; }

    void setScale(double scale) { m_scale = scale; }
    void setParentWidget(QWidget *widget) { m_parentWidget = widget; }
    void setStandalone(bool standalone) { m_standalone = standalone; }
    void setSettingFile(const QString &path) { m_settingFile = path; }
    void setClientMode(bool clientMode) { m_clientMode = clientMode; }

private:
    double m_scale;
    QWidget *m_parentWidget = nullptr;
    MessageWidget *m_messageWidget = nullptr;
    bool m_standalone = false;
    bool m_clientMode = false;
    QString m_settingFile;
    Log m_log;
};

// Fills the colour table with a fixed, atlas-like colour for every id the widget kit
// uses (blue title areas, white text), each id with its own value:
//  60 200,215,230   70 0,92,153   80 0,80,140   90 60,120,180   100 255,255,255
// 101 240,240,240  102 150,170,190  103 0,70,130  110 40,40,40  120 250,250,250
// 140 0,92,153     141 0,50,100     150 0,60,115
void loadKnownColours();
