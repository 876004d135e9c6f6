#pragma once

#include <QByteArray>
#include <QImage>

// The bytes of a picture in a file format ("JPEG", "PNG"), as a server or a cache holds them.
QByteArray EncodedImage(const QImage &image, const char *format, int quality = -1);
