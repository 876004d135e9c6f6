#pragma once

#include "SProxyConf.h"

#include <QObject>

#include <string>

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

public slots:
    void SlotSaveProxySettings();
};
