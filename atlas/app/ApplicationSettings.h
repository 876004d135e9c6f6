#pragma once

#include "Settings.h"

// The two application-wide settings, at the top level of the settings file.
class ApplicationSettings : public Settings
{
    Q_OBJECT

public:
    ApplicationSettings();

    QString getLanguageCode() const;
    void setLanguageCode(const QString &code);
    QString getInterfaceStyle() const;
    void setInterfaceStyle(const QString &style);

    // "cleanlooks" when Qt offers a widget style of that name, else "plastique".
    static QString defaultInterfaceStyle();
};
