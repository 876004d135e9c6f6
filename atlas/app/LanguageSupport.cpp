/*
 * Holds a fixed table of language codes and native names, answers lookups from it, and exchanges
 * the installed QTranslator objects when the interface language changes. defaultLanguageCode()
 * reduces a locale name to a code of the table; translate() takes such a code, loads the files
 * into fresh translators and then swaps them for the ones kept by installed(). That holder lives
 * as long as the process, and a failed load of the program's own file leaves it untouched.
 */
#include "LanguageSupport.h"

#include "BasisApplication.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {

// The translations in use: Qt's from the Qt installation, Qt's compiled into the
// program, and the program's own; null until a language was installed.
struct InstalledTranslations
{
    std::unique_ptr<QTranslator> qtInstalled;
    std::unique_ptr<QTranslator> qtResource;
    std::unique_ptr<QTranslator> program;
};

InstalledTranslations &installed()
{
    static InstalledTranslations translations;
    return translations;
}

// Fills one slot of the holder. The old translator is removed from the application before it is
// destroyed; if the new file did not load, the slot stays null and `next` dies with the call.
void replace(std::unique_ptr<QTranslator> &current, std::unique_ptr<QTranslator> next, bool loaded)
{
    if (current)
        QCoreApplication::removeTranslator(current.get());
    current.reset();
    if (loaded) {
        current = std::move(next);
        QCoreApplication::installTranslator(current.get());
    }
}

} // namespace

const QMap<QString, QString> &LanguageSupport::languages()
{
    static const QMap<QString, QString> table = {
        {QStringLiteral("ar"), QStringLiteral("العربية")},
        {QStringLiteral("de"), QStringLiteral("Deutsch")},
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("es"), QStringLiteral("español")},
        {QStringLiteral("fa"), QStringLiteral("فارسی")},
        {QStringLiteral("fi"), QStringLiteral("suomi")},
        {QStringLiteral("fr"), QStringLiteral("français")},
        {QStringLiteral("he"), QStringLiteral("עברית")},
        {QStringLiteral("hu"), QStringLiteral("magyar nyelv")},
        {QStringLiteral("it"), QStringLiteral("Italiano")},
        {QStringLiteral("pl"), QStringLiteral("Polski")},
        {QStringLiteral("ro"), QStringLiteral("română")},
        {QStringLiteral("ru"), QStringLiteral("Русский")},
        {QStringLiteral("sv"), QStringLiteral("svenska")},
        {QStringLiteral("tr"), QStringLiteral("Türkçe")},
        {QStringLiteral("zh_CN"), QStringLiteral("简体字")},
        {QStringLiteral("zh_TW"), QStringLiteral("簡體字")},
    };
    return table;
}

QStringList LanguageSupport::languageCodes()
{
    return languages().keys();
}

// Runs in the same order as languageCodes(), since both walk the map by key: entry 1 is "de" there
// and "Deutsch" here.
QStringList LanguageSupport::languageNames()
{
    return languages().values();
}

QString LanguageSupport::languageName(const QString &code)
{
    return languages().value(code);
}

QString LanguageSupport::languageCode(const QString &name)
{
    for (auto it = languages().constBegin(); it != languages().constEnd(); ++it) {
        if (it.value() == name)
            return it.key();
    }
    return QString();
}

bool LanguageSupport::isValidLanguageCode(const QString &code)
{
    return languages().contains(code);
}

QString LanguageSupport::defaultLanguageCode()
{
    return defaultLanguageCode(QLocale::system().name());
}

// "de_AT" is cut to "de"; "zh_TW" is kept whole; "zh_HK" is cut to "zh", which the table lacks, so
// it ends as "en".
QString LanguageSupport::defaultLanguageCode(const QString &localeName)
{
    QString code = localeName;
    if (code != QLatin1String("zh_CN") && code != QLatin1String("zh_TW"))
        code = code.section(QLatin1Char('_'), 0, 0);
    return isValidLanguageCode(code) ? code : QStringLiteral("en");
}

bool LanguageSupport::translate(const QString &code)
{
    if (!isValidLanguageCode(code))
        return false;

    // The program's own file is loaded first because it decides the outcome: returning here leaves
    // the installed translators as they were.
    auto program = std::make_unique<QTranslator>();
    const QString programFile = QStringLiteral(":/lang/") + BasisApplication::internApplicationName()
        + QLatin1Char('_') + code + QStringLiteral(".qm");
    if (!program->load(programFile))
        return false;

    // Both Qt files are optional. Their load results go to replace(), which empties the slot of a
    // file that did not load, so no Qt texts of the previous language linger.
    auto qtInstalled = std::make_unique<QTranslator>();
    const bool qtInstalledLoaded = qtInstalled->load(QStringLiteral("qt_") + code + QStringLiteral(".qm"),
                                                     QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    auto qtResource = std::make_unique<QTranslator>();
    const bool qtResourceLoaded = qtResource->load(QStringLiteral(":/lang/qt_") + code + QStringLiteral(".qm"));

    // Installed in this order, the program's own texts are looked up first.
    InstalledTranslations &current = installed();
    replace(current.qtInstalled, std::move(qtInstalled), qtInstalledLoaded);
    replace(current.qtResource, std::move(qtResource), qtResourceLoaded);
    replace(current.program, std::move(program), true);
    return true;
}
