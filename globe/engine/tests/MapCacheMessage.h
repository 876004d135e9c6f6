#pragma once

#include <QByteArray>

#include <cstdint>

// Little-endian fields, as the server's messages and map documents hold them.
void PutInt(QByteArray &bytes, int at, int32_t value);
void PutDouble(QByteArray &bytes, int at, double value);

// A map-cache message (type 14 unless asked otherwise) around a "DMAP" document of the
// box 47 to 55 N, 5 to 15 E.
QByteArray DmapMessage(int type, const QByteArray &jpeg, const QByteArray &mask = QByteArray(),
                       const QByteArray &relief = QByteArray(), const char *magic = "DMAP");
