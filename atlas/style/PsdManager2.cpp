/*
 * Loads a skin through the base class and turns its layers into pixmaps, paints small text and
 * outline pictures, and exports the layers as PNG files. setNewSkin has to succeed before
 * pixmapFromName gives anything, because both go by `loaded`. The two static painters use no
 * loaded file. The export walks `context` directly and then compares two name lists with the line
 * helpers below.
 */
#include "PsdManager2.h"

#include "StyleServices.h"
#include "PlatformRoots.h"
#include "SCol.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// A layer name may become a file name only when it cannot name another folder.
bool isPlainFileName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    // The pattern lets dots through for names such as "a.b", so "." and ".." need their own test.
    return name != QLatin1String(".") && name != QLatin1String("..") && plain.match(name).hasMatch();
}

QStringList readLines(const QString &path, bool *ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly | QIODevice::Text);
    QStringList lines;
    if (!*ok)
        return lines;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    while (!in.atEnd())
        lines.append(in.readLine());
    return lines;
}

bool writeLines(const QString &path, const QStringList &lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out.setCodec("UTF-8");
    for (const QString &line : lines)
        out << line << '\n';
    return true;
}

// Keeps the order and the repeats of `names`: a, b, a against b gives a, a.
QStringList missingFrom(const QStringList &names, const QStringList &others)
{
    QStringList missing;
    for (const QString &name : names) {
        if (!others.contains(name))
            missing.append(name);
    }
    return missing;
}

} // namespace

void PsdManager2::setNewSkin(int index, const QString &path)
{
    // Cleared before the index is looked at, so a call that loads nothing also leaves
    // pixmapFromName returning null pixmaps, even while an older file is still held.
    loaded = false;
    QString file;
    if (index == -1) {
        if (path.isEmpty())
            return;
        file = path;
    } else if (index == 0) {
        file = QDir::toNativeSeparators(PlatformRoots::programPath() + QStringLiteral("/res.dat"));
    } else {
        return;
    }
    readPsdFile(QFile::encodeName(file).constData());
    if (!loaded)
        return;
    // Filled in the order the header promises for `corners`, so position 0 is the top left.
    corners.clear();
    for (const char *name : {"CornerTopLeft", "CornerTopRight", "CornerBottomLeft", "CornerBottomRight"})
        corners.append(pixmapFromName(QString::fromLatin1(name)));
}

QPixmap PsdManager2::pixmapFromName(const QString &layerName) const
{
    if (!loaded)
        return QPixmap();
    int width = 0;
    int height = 0;
    const uchar *pixels = getImageDataFromName(layerName.toLocal8Bit().constData(), &width, &height);
    if (!pixels)
        return QPixmap();
    // QImage wraps the file's own pixels without copying them, so this image must not outlive the
    // file in `context`.
    const QPixmap pixmap = QPixmap::fromImage(QImage(pixels, width, height, QImage::Format_ARGB32));
    const double half = StyleServices::currentHalfScale();
    // Both sides are cut to whole pixels: at a factor of 0.5 a layer of 33 by 20 becomes 16 by 10.
    return pixmap.scaled(int(half * width), int(half * height), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QPixmap PsdManager2::pixmapFromStr(const QString &text, const QColor &colour, bool framed)
{
    const double s = StyleServices::currentScale();
    const QColor textColour = colour.isValid() ? colour : SCol::c(120);

    QFont font(QStringLiteral("Verdana"), 12);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferQuality | QFont::PreferAntialias | QFont::NoFontMerging));
    const QFontMetrics metrics(font);
    const int w = metrics.horizontalAdvance(text);
    const int h = metrics.height();

    // The inner products are cut to whole pixels one by one: with s = 1.5 and a text 60 wide this
    // is 3 + (7 + 7 + 72) = 89.
    const int width = int(2 * s + (int(5 * s) + int(5 * s) + int(8 * s + w)));
    const int height = int(h + 4 * s);
    QPixmap pixmap(width, height);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (framed) {
        pixmap.fill(SCol::c(110));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(SCol::c(100), Qt::SolidPattern));
        painter.drawRect(int(s), int(s), int(width - 2 * s), int(height - 2 * s));
        painter.setBrush(QBrush(SCol::c(150), Qt::SolidPattern));
        // The second face starts 2s from the edge and the first one s, which leaves a ring s wide
        // of the first colour.
        painter.drawRect(int(2 * s), int(2 * s), int(width - 4 * s), int(height - 4 * s));
    } else {
        pixmap.fill(SCol::c(150));
    }
    painter.setFont(font);
    painter.setPen(textColour);
    painter.drawText(QRect(0, 0, width, height), Qt::AlignCenter, text);
    return pixmap;
}

QPixmap PsdManager2::outlinePixmap(const QPixmap &image, const QColor &colour, int width)
{
    // An image of 100 by 50 with width 3 gives a canvas of 106 by 56 with the image at (3, 3).
    QPixmap canvas(image.width() + 2 * width, image.height() + 2 * width);
    canvas.fill(colour);
    QPainter painter(&canvas);
    painter.drawPixmap(width, width, image);
    return canvas;
}

void PsdManager2::writeAllImages() const
{
    const QString folder = PlatformRoots::programPath() + QStringLiteral("/icons");
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    QFile list(QDir(folder).filePath(QStringLiteral("layernames.txt")));
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    {
        // The stream has its own block so that its destructor writes out the buffered names before
        // the list is closed and read back.
        QTextStream names(&list);
        names.setCodec("UTF-8");
        for (int i = 0; context && i < context->layerCount(); ++i) {
            const QString name = QString::fromLocal8Bit(context->layerName(i));
            const QString path = QDir::cleanPath(QDir(folder).filePath(name + QStringLiteral(".png")));
            // The second test resolves links and compares real folders. An empty canonical path
            // means the folder does not exist, and two such empty paths would compare as equal.
            if (!isPlainFileName(name) || canonicalFolder.isEmpty()
                || QFileInfo(QFileInfo(path).path()).canonicalFilePath() != canonicalFolder) {
                StyleServices::wLog(Log::Warn, QStringLiteral("skin layer \"%1\" is not a plain file name; not exported").arg(name));
                continue;
            }
            const QRect rect = context->layerRect(i);
            const QImage image(context->layerPixels(i), rect.width(), rect.height(), QImage::Format_ARGB32);
            // A layer whose picture could not be saved stays off the list and so counts as not
            // exported in the comparison below.
            if (image.save(QDir::toNativeSeparators(path), "PNG"))
                names << name << '\n';
        }
    }
    list.close();

    bool ok = false;
    const QStringList exported = readLines(list.fileName(), &ok);
    if (!ok)
        return;
    const QStringList wanted = readLines(QDir(folder).filePath(QStringLiteral("psdlayers.txt")), &ok);
    if (!ok)
        return;
    // With a and b exported and b and c wanted, a goes to this file and c to the next one.
    if (!writeLines(QDir(folder).filePath(QStringLiteral("ignoreLayers.txt")), missingFrom(exported, wanted)))
        return;
    writeLines(QDir(folder).filePath(QStringLiteral("IgnorePsdLayers.txt")), missingFrom(wanted, exported));
}
