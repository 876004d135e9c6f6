#pragma once

#include "SkinFile.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QVector>

// Skin files for the reader's tests: one built byte by byte from the published layout of
// the format, and damaged copies of files written by ImageMagick.
namespace PsdFixtures {

// The ARGB value of pixel `i` (row by row) of the hand-built layer "A".
quint32 handBuiltPixel(int i);
// An 8 × 4 RGB file of 8 bits with one layer "A" of 4 × 2 pixels at top 1, left 2, its
// channels (alpha, red, green, blue) stored raw, and a complete merged picture.
QByteArray handBuiltPsd();

// A small layer of one colour, with an alpha gradient when `transparent`.
QImage layerImage(const QColor &colour, QSize size, bool transparent);

// Offset of the layer count inside the layer section of a file.
int layerCountOffset(const QByteArray &file);

bool writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);

} // namespace PsdFixtures
