#pragma once

#include <QMetaType>

#include <string>

class QByteArray;

// A map file a globe-server client received: the server it came from, the file's name and
// its bytes. The sender keeps the byte array; the receiver may release the bytes it stored.
struct SFileLoadInfo
{
    std::string mServer;
    std::string mFileName;
    QByteArray *mData = nullptr;
};

Q_DECLARE_METATYPE(SFileLoadInfo)
