#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstring>
#include <string>

// Reading back the bytes the globe's file writers wrote.
namespace FileBytes {

inline QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray ReadAll(const std::string &path)
{
    return ReadAll(QString::fromStdString(path));
}

// A little-endian value at a byte offset.
template <typename T>
T At(const QByteArray &bytes, int offset)
{
    T value;
    std::memcpy(&value, bytes.constData() + offset, sizeof value);
    return value;
}

} // namespace FileBytes
