#pragma once

#include "CG3D_Vars.h"
#include "CStr.h"
#include "InterfaceTexts.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A home of its own for a menu test: HOME points at a temporary folder holding the settings
// folder of the variables file; the interface texts the test gives join the process's table.
struct MenuTestHome : QTemporaryDir
{
    // Fails when the folder or the settings folder cannot be made or the texts not added.
    testing::AssertionResult Enter(const QByteArray &texts)
    {
        if (!isValid())
            return testing::AssertionFailure() << "no temporary home";
        previous = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(path()));
        if (!QDir().mkpath(QString::fromStdString(CG3D_Vars::MakeSettingsDir())))
            return testing::AssertionFailure() << "no settings folder";
        return AddInterfaceTexts(texts);
    }
    void Leave()
    {
        CStr::SetLanguage(ELANGUAGE_GERMAN);
        qputenv("HOME", previous);
    }

    QByteArray previous;
};
