#pragma once

#include "ApplicationServices.h"

#include <QPointer>
#include <QWidget>

// Application services with no window, box or product of their own. Installs itself while
// it lives.
class ViewControlServices : public ApplicationServices
{
public:
    ViewControlServices() { install(this); }
    ~ViewControlServices() override { install(nullptr); }

    double scale() const override { return 1.0; }
    double halfScale() const override { return 0.5; }
    QWidget *parentWidget() const override { return nullptr; }
    MessageWidget *messageWidget() override { return nullptr; }
    Log &log() override { return m_log; }
    TitleBar *createTitleBar(QWidget *) override { return nullptr; }
    bool isStandalone() const override { return false; }
    QString settingFile() const override { return QString(); }

private:
    Log m_log;
};
