#pragma once

#include "ApplicationServices.h"
#include "Log.h"

// What the code under measure asks of the running program: the display scale and, where
// it keeps settings, a settings file. No window, messages or product. It installs itself as
// the application services for its lifetime.
class BenchServices : public ApplicationServices
{
public:
    explicit BenchServices(double scale, const QString &settingFile = QString());
    ~BenchServices() override;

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
