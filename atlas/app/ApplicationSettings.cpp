/*
 * Stores the interface language code and the widget style through the Settings base, with a
 * default for both registered whenever an object is constructed.
 */
#include "ApplicationSettings.h"

#include "LanguageSupport.h"

#include <QStyleFactory>

namespace {

// These names are the keys of the stored values; after a renaming, values saved under the old name
// are no longer found.
const QString languageKey = QStringLiteral("LanguageCode");
const QString styleKey = QStringLiteral("InterfaceStyle");

} // namespace

ApplicationSettings::ApplicationSettings()
    : Settings(QString())
{
    setDefault(styleKey, defaultInterfaceStyle());
    setDefault(languageKey, LanguageSupport::defaultLanguageCode());
}

QString ApplicationSettings::getLanguageCode() const
{
    return value(languageKey).toString();
}

void ApplicationSettings::setLanguageCode(const QString &code)
{
    setValue(languageKey, code);
}

QString ApplicationSettings::getInterfaceStyle() const
{
    return value(styleKey).toString();
}

void ApplicationSettings::setInterfaceStyle(const QString &style)
{
    setValue(styleKey, style);
}

QString ApplicationSettings::defaultInterfaceStyle()
{
    // Asking Qt for its styles loads the style plugins: once per process is enough.
    static const bool hasCleanlooks =
        QStyleFactory::keys().contains(QStringLiteral("cleanlooks"), Qt::CaseInsensitive);
    // The search ignores case, but the result is spelt in lower case however Qt lists the style.
    return hasCleanlooks ? QStringLiteral("cleanlooks") : QStringLiteral("plastique");
}
