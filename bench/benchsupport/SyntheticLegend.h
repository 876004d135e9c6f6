#pragma once

#include "LegendWriter.h"

#include <QImage>
#include <QString>
#include <QTemporaryDir>

// The legend container the legend benchmarks read: entries of one map in chapters of 20,
// each chapter opened by its heading, every entry with a line and a picture, written into
// a temporary folder of its own.
class SyntheticLegend
{
public:
    explicit SyntheticLegend(const QString &code);

    // The name of entry `index`: "<code>_<chapter>-<level>-<number>_L".
    QString entryName(int index) const;
    static bool isHeading(int index) { return index % kChapterSize == 0; }

    // A line "<name>\t<group>\t<text>" and the entry's picture.
    void add(const QString &name, const QString &group, const QString &text, const QImage &picture);
    // Writes the container "L_<code>.kxmaps"; its path (a message on the error output when
    // it cannot be written).
    QString write();

    // A picture that compresses like a legend symbol: a framed 64 × 32 swatch, with
    // `hatched` a little pattern over it.
    static QImage symbol(int index, bool hatched);

private:
    static constexpr int kChapterSize = 20;

    QString m_code;
    QTemporaryDir m_dir;
    LegendWriter m_writer;
};
