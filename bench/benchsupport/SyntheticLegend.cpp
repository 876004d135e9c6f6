/*
 * Feeds a legend writer entry by entry, a text line and a picture filed under the same name, and
 * puts the result into one container file in a temporary folder. The folder is removed with the
 * object, so the path from write serves only while the object lives.
 */
#include "SyntheticLegend.h"

#include <QColor>
#include <QPainter>

#include <cstdio>

SyntheticLegend::SyntheticLegend(const QString &code)
    : m_code(code)
    , m_writer(code)
{
}

QString SyntheticLegend::entryName(int index) const
{
    // With code X, index 47 gives chapter 20 + 10 * 2 = 40 and the name X_040-010-007_L; its
    // heading, index 40, is X_040-000-000_L.
    const int chapter = 20 + 10 * (index / kChapterSize);
    return QStringLiteral("%1_%2-%3-%4_L")
        .arg(m_code)
        .arg(chapter, 3, 10, QLatin1Char('0'))
        .arg(isHeading(index) ? 0 : 10, 3, 10, QLatin1Char('0'))
        .arg(index % kChapterSize, 3, 10, QLatin1Char('0'));
}

void SyntheticLegend::add(const QString &name, const QString &group, const QString &text, const QImage &picture)
{
    m_writer.addLine(QStringLiteral("%1\t%2\t%3").arg(name, group, text));
    m_writer.addPicture(name, picture);
}

QString SyntheticLegend::write()
{
    const QString container = m_dir.filePath(QStringLiteral("L_") + m_code + QStringLiteral(".kxmaps"));
    if (!m_writer.writeFile(container))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(container));
    return container;
}

QImage SyntheticLegend::symbol(int index, bool hatched)
{
    QImage image(64, 32, QImage::Format_ARGB32);
    // 37 shares no factor with 360, so a hue comes back only after 360 entries.
    image.fill(QColor::fromHsv((index * 37) % 360, 90, 230));
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(0, 0, 63, 31);
    if (hatched) {
        for (int x = 4 + index % 5; x < 60; x += 7)
            painter.drawLine(x, 4, x + 6, 27);
    }
    return image;
}
