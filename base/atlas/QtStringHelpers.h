#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// Quoting, argument and key=value parsing, wrapping and hex helpers over QString.
// White space is what QChar::isSpace accepts; all comparisons are case-sensitive.

// The first `count` C strings as Latin-1 texts; a null pointer gives an empty text.
QStringList CharArrayToStringList(char **values, int count);

// `text` without the characters that do not occur in `valid`.
QString EnsureValidChars(const QString &text, const QString &valid);

// "a.b@c.de" -> "a dot b at c dot de".
QString ScrubEmailAddr(const QString &address);

// Breaks `text` before a piece that no longer fits into a line of `width` characters;
// pieces end after each `separator`.
QString StringWrap(const QString &text, int width, const QString &separator,
                   const QString &lineBreak);

// Two upper-case hex digits per byte.
QString Base16Encode(const QByteArray &bytes);

// True when every character is a hex digit (also for an empty text).
bool StringIsHex(const QString &text);

// `text` in double quotes, with backslashes and double quotes escaped by a backslash.
QString StringEscape(const QString &text);

// The reverse of StringEscape; on failure `*ok` becomes false and the result is null.
QString StringUnescape(const QString &text, bool *ok);

// Splits at white space; quoted arguments are unescaped. An unclosed quote gives an
// empty list and `*ok` false.
QStringList StringParseArguments(const QString &text, bool *ok);

// "key=value flag key2=\"quoted value\"": a key without "=" has an empty value, a later
// key replaces an earlier one.
QHash<QString, QString> StringParseKeyvals(const QString &text, bool *ok);

// Joins with one blank, escaping arguments that hold a double quote, backslash or blank.
QString StringFormatArguments(const QStringList &arguments);

// Stores `text` in `*errorText` when the pointer is set; always false, so a caller can
// return a failure together with its reason in one statement.
bool Err(QString *errorText, const QString &text);
