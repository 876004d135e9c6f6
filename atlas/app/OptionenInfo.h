#pragma once

#include <QString>

// Start-up options; the options manager reads and writes each field under the setting
// key named beside it and supplies the defaults of a first start.
class OptionenInfo
{
public:
    OptionenInfo() = default;

    bool lastScene = false;       // "lastScene": show the last scene after start
    bool lastMap = false;         // "lastmap"
    bool checkUpdate = false;     // "autoupdate"
    bool checkMapUpdate = false;  // "autoumappdate"
    bool showMapBrowser = false;  // "browserstartup"
    QString bundesland;           // "bundesland": the chosen federal state
    QString language;             // "language"
};
