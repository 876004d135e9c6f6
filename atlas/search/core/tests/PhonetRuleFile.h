#pragma once

#include "Phonet.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <initializer_list>

// Hand-written rule tables for the phonetic key tests: one rule a line as the rule file holds
// it ("PATTERN\t=FIRST\t=SECOND", "!" for a missing replacement), written to a temporary
// file that phonet then reads.
struct PhonetTestTable
{
    int language;
    std::initializer_list<const char *> rules;
};

inline QString writePhonetRules(const QTemporaryDir &dir, std::initializer_list<PhonetTestTable> tables)
{
    QByteArray text = "# test rules\n";
    for (const PhonetTestTable &table : tables) {
        text += "table " + QByteArray::number(table.language) + "\n";
        for (const char *rule : table.rules)
            text += QByteArray(rule) + "\n";
        text += "end\n";
    }
    const QString path = dir.filePath(QStringLiteral("rules.txt"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text);
    return path;
}

// The key of a Windows-1252 text with mode, or "error N".
inline QByteArray phonetKey(const QByteArray &src, int mode, int len = 1024)
{
    QByteArray dest(len, '\x7f');
    const int result = phonet(src.constData(), dest.data(), len, mode);
    if (result < 0)
        return "error " + QByteArray::number(result);
    return QByteArray(dest.constData(), result);
}
