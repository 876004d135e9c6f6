#pragma once

#include "CStr.h"
#include "SProxyConf.h"

#include <QObject>
#include <QPointer>

#include <string>

class CQtProxyDialog;
class CQtStandardDialog;

// Full path of a file in the user's settings folder.
std::string GlobalGetAccountFilename(const char *name);

// Holds the user's proxy choice, reads and writes it as "proxy.txt" in the settings folder
// (user and password enciphered under the network settings' proxy key), and makes it the
// application proxy of Qt's network access. The program reads and applies it once at
// start-up, before its first request.
class CQGL_HRZ_ProxySettings : public QObject
{
    Q_OBJECT
public:
    explicit CQGL_HRZ_ProxySettings(QObject *parent = nullptr);
    ~CQGL_HRZ_ProxySettings() override;

    // Reads "proxy.txt"; false (and the settings unchanged) when it cannot be opened.
    bool GetProxySettings();
    // Makes the settings the application proxy (modes 1 and 2; others leave it) and copies
    // them into GlobalProxyConf.
    void ApplyProxySettings();
    // Writes "proxy.txt" with mode 0600; false, with an error box naming the file, when it
    // cannot be written. The settings in memory stay either way.
    bool SaveProxySettings();

    static std::string DeCrypt(const std::string &hex);
    static std::string EnCrypt(const std::string &plain);

    SProxyConf mProxyConf;
    // The language the network settings window is given when it is created.
    ELanguage mLanguage = ELANGUAGE_GERMAN;
    CQtProxyDialog *ProxyDialog() const;

signals:
    // Emitted once, when the network settings window has been created, so the main widget
    // can add it to the program's dialog list.
    void SignalProxyDialogCreated(CQtStandardDialog *dialog);

public slots:
    void SlotSaveProxySettings();
    // Opens the network settings window: created on the first call with the parent widget as
    // its parent, handed the globe server's host and shown on every call.
    void SlotProxySettings();

private:
    QPointer<CQtProxyDialog> mProxyDialog;
};
