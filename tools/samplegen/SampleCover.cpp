/*
 * Paints a portrait cover in memory and stores it as a PNG below the content server's folder.
 * write() takes the file's place from relativePath() and the picture from draw(), so a link built
 * from the same relative path points at the written file.
 */
#include "SampleCover.h"

#include "SampleServer.h"

#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QSaveFile>

namespace {

// Drawn large enough for a card at twice the normal display scale.
constexpr int kCoverWidth = 240;
constexpr int kCoverHeight = 320;

} // namespace

namespace SampleCover {

QString relativePath(const QString &atlasId)
{
    return QStringLiteral("covers/%1.png").arg(atlasId);
}

QImage draw(const QImage &worldMap, const QString &title)
{
    QImage cover(kCoverWidth, kCoverHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&cover);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    QLinearGradient ground(0, 0, 0, kCoverHeight);
    ground.setColorAt(0, QColor(0, 70, 130));
    ground.setColorAt(1, QColor(0, 40, 85));
    painter.fillRect(cover.rect(), ground);

    // The map fills the width of the lower part, its aspect kept.
    const QRect mapBox(12, 118, kCoverWidth - 24, kCoverHeight - 118 - 34);
    if (!worldMap.isNull()) {
        // The box is 216 by 168 pixels. A map twice as wide as high becomes 216 by 108 and is
        // centred 30 pixels down; a map narrower than the box's proportions is limited by the
        // height instead.
        const QImage map = worldMap.scaled(mapBox.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const QPoint corner(mapBox.x() + (mapBox.width() - map.width()) / 2,
                            mapBox.y() + (mapBox.height() - map.height()) / 2);
        painter.fillRect(QRect(corner, map.size()).adjusted(-3, -3, 3, 3), QColor(250, 250, 250));
        painter.drawImage(corner, map);
    }

    painter.setPen(QColor(250, 250, 250));
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(30);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(12, 14, kCoverWidth - 24, 96), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, title);
    painter.fillRect(QRect(12, kCoverHeight - 22, kCoverWidth - 24, 4), QColor(230, 160, 40));
    // Painting has to be finished before the image is handed out.
    painter.end();
    return cover;
}

bool write(const QString &root, const QString &atlasId, const QImage &worldMap, const QString &title,
           QString *error)
{
    const QString path = QDir(SampleServer::folder(root)).filePath(QStringLiteral("files/") + relativePath(atlasId));
    // QSaveFile does not create missing folders.
    if (!QDir().mkpath(QFileInfo(path).path())) {
        *error = QStringLiteral("cannot create the folder of %1").arg(path);
        return false;
    }
    QSaveFile file(path);
    // The PNG goes to a temporary file until commit(), so a failure leaves an earlier cover as it
    // was.
    if (!file.open(QIODevice::WriteOnly) || !draw(worldMap, title).save(&file, "PNG") || !file.commit()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

} // namespace SampleCover
