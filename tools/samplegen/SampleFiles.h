#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// The error reporting and file writing several of the generator's writers share.
namespace SampleFiles {

// Sets the error text and returns false, for `return fail(error, ...)`.
inline bool fail(QString *error, const QString &text)
{
    *error = text;
    return false;
}

// Writes the file whole or not at all.
inline bool saveBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return fail(error, QStringLiteral("cannot write %1").arg(path));
    return true;
}

} // namespace SampleFiles
