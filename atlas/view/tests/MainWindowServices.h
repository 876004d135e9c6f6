/*
 * Answers requests for application services with a settable scale, a log of its own and a parent
 * window, and otherwise with null, false or an empty string.
 */
#pragma once

#include "ApplicationServices.h"

#include <QPointer>
#include <QWidget>

// Application services whose only real answer is the window over which boxes open.
// Installs itself while it lives.
class MainWindowServices : public ApplicationServices
{
public:
    explicit MainWindowServices(QWidget *mainWindow = nullptr)
        : m_mainWindow(mainWindow)
    {
        install(this);
    }
    // Passes null whichever instance is installed, so two lifetimes must not overlap.
    ~MainWindowServices() override { install(nullptr); }

    double scale() const override { return m_scale; }
    double halfScale() const override { return m_scale / 2; }
    QWidget *parentWidget() const override { return m_mainWindow; }
    MessageWidget *messageWidget() override { return nullptr; }
    Log &log() override { return m_log; }
    TitleBar *createTitleBar(QWidget *) override { return nullptr; }
    bool isStandalone() const override { return false; }
    QString settingFile() const override { return QString(); }

    void setScale(double scale) { m_scale = scale; }

private:
    // Becomes null when the window is destroyed first, so parentWidget() does not return a
    // dangling pointer.
    QPointer<QWidget> m_mainWindow;
    double m_scale = 1.0;
    Log m_log;
};
