#pragma once

#include "CG3D_Vars.h"
#include "CStr.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A home of its own for a menu test: HOME points at a temporary folder holding the settings
// folder of the variables file and an interface text table with the texts the test gives.
// The text table adds what it reads to what the process has.
struct MenuTestHome : QTemporaryDir
{
    // False when the folder, the settings folder or the texts cannot be made or read.
    bool Enter(const QByteArray &texts)
    {
        if (!isValid())
            return false;
        previous = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(path()));
        if (!QDir().mkpath(QString::fromStdString(CG3D_Vars::MakeSettingsDir())))
            return false;
        QFile file(filePath(QStringLiteral("strings.tabsv")));
        if (!file.open(QIODevice::WriteOnly) || file.write(texts) != texts.size())
            return false;
        file.close();
        return CStr::Init(QFile::encodeName(file.fileName()).constData());
    }
    void Leave()
    {
        CStr::SetLanguage(ELANGUAGE_GERMAN);
        qputenv("HOME", previous);
    }

    QByteArray previous;
};
