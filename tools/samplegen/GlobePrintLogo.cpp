/*
 * Paints the logo in memory and saves it as a PNG below the given root; the write step loads the
 * fonts first, because the caption is drawn with them.
 */
#include "GlobePrintLogo.h"

#include "CartoFonts.h"

#include <QFileInfo>
#include <QPainter>

QImage GlobePrintLogo::logo()
{
    QImage image(size(), QImage::Format_RGB888);
    image.fill(QColor(24, 72, 150));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // A lighter line along the top edge sets the band off from dark parts of the globe.
    painter.fillRect(QRect(0, 0, image.width(), 3), QColor(90, 150, 220));
    painter.setPen(Qt::white);
    painter.setFont(CartoFonts::bold(17));
    // Centred in the 33 rows below the 3-pixel line, not in all 36.
    painter.drawText(image.rect().adjusted(0, 3, 0, 0), Qt::AlignCenter, QStringLiteral("Velmora Ravave Online"));
    painter.end();
    return image;
}

bool GlobePrintLogo::write(const QDir &root, QString *error)
{
    if (!CartoFonts::load(CartoFonts::defaultFolder(), error))
        return false;
    const QString path = root.filePath(file());
    // QImage::save creates no folders, so the file's parent folder is made first.
    if (!root.mkpath(QFileInfo(path).path()) || !logo().save(path, "PNG")) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}
