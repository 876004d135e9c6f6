#pragma once

#include "ApplicationServices.h"
#include "PlattformFileStructure.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTextStream>

#include <sys/stat.h>

// Reads the installation code file "index.dat" of the shared public folder: whether the
// program runs in client mode and where the material of the atlas product lies. One
// setting a line: a key, a tab and its value; a first field that contains the key text
// counts, and the last line of a key wins.
//
//   CLIENTMODE    <number>  client mode when the number is not 0
//   MATERIALPATH  "<path>"  the material folder, every double quote removed
//
// The application core reads it at start through the options manager, whose library lies
// below this one: so the reader is defined here in its header.
class CodeFile
{
public:
    CodeFile() = default;
    ~CodeFile() { delete m_values; }
    CodeFile(const CodeFile &) = delete;
    CodeFile &operator=(const CodeFile &) = delete;

    // The code file of the installation (platform file 30).
    static QString path()
    {
        PlattformFileStructure files;
        files.init();
        return files.filePath(30);
    }

    bool exists() const { return QFileInfo::exists(path()); }

    // Reads the file into the values; a value the file does not give keeps what it was,
    // so callers reset first. False, with nothing changed, when the file is missing,
    // cannot be read, or may be changed by other users than its owner: a file that
    // switches the program's mode and material folder is only taken from its owner.
    bool init()
    {
        const QString file = path();
        struct stat info;
        if (::stat(QFile::encodeName(file).constData(), &info) != 0)
            return false;
        if (info.st_mode & (S_IWGRP | S_IWOTH)) {
            ApplicationServices::wLog(Log::Warn, QStringLiteral("Ignoring the installation code file %1: other users may change it")
                                                     .arg(file));
            return false;
        }
        QFile device(file);
        if (!device.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
        if (!m_values)
            m_values = new Values;
        QTextStream stream(&device);
        QString line;
        while (stream.readLineInto(&line)) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.size() < 2)
                continue;
            const QString &key = fields.at(0);
            const QString &value = fields.at(1);
            if (key.contains(QLatin1String("CLIENTMODE")))
                m_values->clientMode = value.toInt() != 0;
            else if (key.contains(QLatin1String("MATERIALPATH")))
                m_values->materialPath = QString(value).remove(QLatin1Char('"'));
        }
        return true;
    }

    void reset()
    {
        if (m_values)
            *m_values = Values();
    }

    bool clientMode() const { return m_values && m_values->clientMode; }
    QString materialPath() const { return m_values ? m_values->materialPath : QString(); }

private:
    struct Values
    {
        bool clientMode = false;
        QString materialPath;
    };

    Values *m_values = nullptr;
};
