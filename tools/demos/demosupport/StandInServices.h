#pragma once

#include "ApplicationServices.h"
#include "Log.h"

// The application services a demo or a benchmark gives the code it runs in place of the
// running program: the display scale, a log of its own and, where given, a settings file;
// no window, message area or title bar. It installs itself for its lifetime; subclasses add
// what their code asks for beyond that (a product, images, a main window).
class StandInServices : public ApplicationServices
{
public:
    explicit StandInServices(double scale, const QString &settingFile = QString());
    ~StandInServices() override;

    double scale() const override { return m_scale; }
    double halfScale() const override { return m_scale / 2; }
    QWidget *parentWidget() const override { return nullptr; }
    MessageWidget *messageWidget() override { return nullptr; }
    Log &log() override { return m_log; }
    TitleBar *createTitleBar(QWidget *) override { return nullptr; }
    bool isStandalone() const override { return false; }
    QString settingFile() const override { return m_settingFile; }

private:
    double m_scale;
    QString m_settingFile;
    Log m_log;
};
