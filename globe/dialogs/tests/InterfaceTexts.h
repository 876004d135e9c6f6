#pragma once

#include "CStr.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

// Gives the process's interface-text table the texts a test needs ("id<TAB>German<TAB>English"
// lines). The table lives as long as the process and appends the texts of an id read a second
// time to those it holds, so a test program whose tests each read their table would show
// "MenuMenu" from its second test on. Each id is therefore read once per process; an id that is
// held already must carry the same texts, so tests that share an id agree on its wording.
inline testing::AssertionResult AddInterfaceTexts(const QByteArray &lines)
{
    const ELanguage language = CStr::Language();
    QByteArray unread;
    QByteArray differing;
    for (const QByteArray &line : lines.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() < 2)
            continue;
        const unsigned id = fields[0].toUInt();
        const QByteArray english = fields.size() > 2 ? fields[2] : QByteArray();
        CStr::SetLanguage(ELANGUAGE_GERMAN);
        const QByteArray heldGerman = CStr::t(id);
        CStr::SetLanguage(ELANGUAGE_ENGLISH);
        const QByteArray heldEnglish = CStr::t(id);
        if (heldGerman == "?" && heldEnglish == "?")
            unread += line + '\n';
        else if (heldGerman != fields[1] || heldEnglish != english)
            differing += "text " + fields[0] + " is held as \"" + heldGerman + "\" / \"" + heldEnglish + "\"\n";
    }
    CStr::SetLanguage(language);
    if (!differing.isEmpty())
        return testing::AssertionFailure() << differing.constData();
    if (unread.isEmpty())
        return testing::AssertionSuccess();
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("strings.tabsv")));
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(unread) != unread.size())
        return testing::AssertionFailure() << "the texts could not be written";
    file.close();
    if (!CStr::Init(QFile::encodeName(file.fileName()).constData()))
        return testing::AssertionFailure() << "the texts could not be read";
    return testing::AssertionSuccess();
}
