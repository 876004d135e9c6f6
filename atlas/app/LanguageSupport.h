#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The interface languages the program knows, the default one derived from the system
// locale, and the installation of a language's translations.
class LanguageSupport
{
public:
    // Code to the language's name in that language, ordered by code.
    static const QMap<QString, QString> &languages();
    static QStringList languageCodes();
    static QStringList languageNames();
    // Empty for a code the table does not hold.
    static QString languageName(const QString &code);
    // The first code of that exact name; empty when none.
    static QString languageCode(const QString &name);
    // Exact and case-sensitive.
    static bool isValidLanguageCode(const QString &code);

    // The code of the system locale's language: its language part, except for the two
    // written Chinese variants, which keep their territory; "en" for any language the
    // table does not hold.
    static QString defaultLanguageCode();
    static QString defaultLanguageCode(const QString &localeName);

    // Installs Qt's and the program's translations of a known code. Only a code for
    // which the program has a translation of its own changes anything: then the three
    // translations of the previous language are swapped for the new ones at once, and
    // the result is true. Otherwise the interface stays as it is and the result is false.
    static bool translate(const QString &code);
};
