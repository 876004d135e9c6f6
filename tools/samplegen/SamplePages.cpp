#include "SamplePages.h"

#include "CartoFonts.h"
#include "LayerPyramid.h"
#include "PictureContainerWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

// File kinds for SampleLayout::pageFile(). The packing of a double page in SampleProductFiles
// finds the page's folder through the same kind 28.
constexpr int kPagePicture = 28;
constexpr int kFrameFile = 29;
// Pixels of the page picture per millimetre of the drawing.
constexpr double kFullScale = 1400.0 / SamplePages::kDrawingWidth;
// One pixel per millimetre: a small page is 420 x 297 pixels, a full one 1400 x 990.
constexpr double kSmallScale = 1.0;
// The page thumbnail's width; the height follows the page.
constexpr int kThumbnailWidth = 320;

// Millimetres of the drawing, like all lengths up to kHalf, which is 210.
constexpr double kMargin = 15;
constexpr double kHeader = 18;
constexpr double kFooter = 14;
constexpr double kPictureGap = 6;
constexpr double kHalf = SamplePages::kDrawingWidth / 2.0;

int pageNumber(const QString &mapId)
{
    // The page is the second part of the id: "570310_022_01_01" gives 22, and a part "-03" gives
    // -3. A part that is no number gives 0.
    return mapId.section(QLatin1Char('_'), 1, 1).toInt();
}

// The rectangles, in millimetres of the drawing, of `count` maps stacked on the half page
// starting at `left`, each fitted to its picture's shape.
QVector<QRectF> placeOnHalf(double left, const QVector<const SamplePages::PlacedMap *> &maps)
{
    QVector<QRectF> frames;
    if (maps.isEmpty())
        return frames;
    // Each map gets an equal slot, 180 mm wide. One map has 297 - 18 - 14 - 15 = 250 mm of height;
    // two maps share it less the 6 mm gap, 122 mm each.
    const double width = kHalf - 2 * kMargin;
    const double height = (SamplePages::kDrawingHeight - kHeader - kFooter - kMargin - kPictureGap * (maps.size() - 1))
        / maps.size();
    double top = kMargin + kHeader;
    for (const SamplePages::PlacedMap *map : maps) {
        // A missing picture still gets a frame, in the shape 4:3.
        const QSizeF picture = map->picture.isNull() ? QSizeF(4, 3) : QSizeF(map->picture.size());
        const QSizeF fitted = picture.scaled(width, height, Qt::KeepAspectRatio);
        frames << QRectF(left + kMargin + (width - fitted.width()) / 2, top, fitted.width(), fitted.height());
        // Moves on by the slot's height, not the fitted one, so a flat picture leaves space below
        // it and the next map starts at its own slot.
        top += height + kPictureGap;
    }
    return frames;
}

// QString::number() ignores the locale, so the decimal sign stays a point and the comma can part x
// from y: "15.0,33.0".
QString point(double x, double y)
{
    return QString::number(x, 'f', 1) + QLatin1Char(',') + QString::number(y, 'f', 1);
}

bool writeText(const QString &path, const QString &text, QString *error)
{
    QSaveFile file(path);
    if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly)
        || file.write(text.toUtf8()) < 0 || !file.commit()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

} // namespace

SamplePages::SamplePages(const SampleLayout &layout, bool small)
    : mLayout(layout)
    , mSmall(small)
{
}

QMap<QString, QStringList> SamplePages::doublePages(const QString &atlasId, const QStringList &mapIds)
{
    QMap<QString, QStringList> pages;
    // first() below needs at least one entry.
    if (mapIds.isEmpty())
        return pages;
    int first = pageNumber(mapIds.first());
    for (const QString &id : mapIds)
        first = std::min(first, pageNumber(id));
    for (const QString &id : mapIds) {
        // Pairs are counted from the lowest page, whether it is even or odd. With 10 as the
        // lowest, page 13 gives 10 + 2 * floor(1.5) = 12 and so the pair 012_013. A new map on a
        // lower page with the other parity would shift the pairs and with them the page ids.
        const int left = first + 2 * int(std::floor((pageNumber(id) - first) / 2.0));
        pages[atlasId + QLatin1Char('_') + SamplePages::pagePart(left) + QLatin1Char('_') + SamplePages::pagePart(left + 1)] << id;
    }
    return pages;
}

bool SamplePages::write(const QString &atlasId, const QVector<PlacedMap> &maps, QString *error) const
{
    QStringList ids;
    for (const PlacedMap &map : maps)
        ids << map.id;
    const QMap<QString, QStringList> pages = doublePages(atlasId, ids);
    for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
        QVector<PlacedMap> onPage;
        // Goes through the maps rather than the ids, so the maps of a page keep the order of the
        // input, which decides how they are stacked.
        for (const PlacedMap &map : maps) {
            if (it.value().contains(map.id))
                onPage << map;
        }
        if (!writePage(it.key(), onPage, error))
            return false;
    }
    return true;
}

bool SamplePages::writeStandIns(const QString &atlasId, QString *error) const
{
    // A double page in outline: two grey half pages with the fold between them.
    const auto card = [](int width, int height, const QString &text) {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(QColor(236, 236, 236));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The line grows with the card: 1 pixel at a width of 320, 7 at 1400. The minimum keeps
        // narrow cards from a width of 0.
        painter.setPen(QPen(QColor(180, 180, 180), std::max(1, width / 200)));
        painter.drawRect(QRectF(0.5, 0.5, width - 1.0, height - 1.0));
        painter.drawLine(QPointF(width / 2.0, 0), QPointF(width / 2.0, height));
        if (!text.isEmpty()) {
            painter.setPen(QColor(120, 120, 120));
            painter.setFont(CartoFonts::regular(std::max(6, height / 14)));
            painter.drawText(QRectF(0, 0, width, height), Qt::AlignCenter, text);
        }
        return image;
    };
    // A product file number, from another series than the page file kinds: this 28 is not
    // kPagePicture.
    const QString placeholder = mLayout.productThemeFile(atlasId, 28);
    if (!QDir().mkpath(QFileInfo(placeholder).path())
        || !PictureContainerWriter::writeAlphaPicture(placeholder, card(kThumbnailWidth, kThumbnailWidth * kDrawingHeight / kDrawingWidth, QString()), error))
        return false;

    const double scale = mSmall ? kSmallScale : kFullScale;
    const QImage picture = card(int(std::round(kDrawingWidth * scale)), int(std::round(kDrawingHeight * scale)),
                                QStringLiteral("Keine Vorschau"));
    QVector<QImage> levels = LayerPyramid::build(picture);
    for (QImage &level : levels)
        level = level.convertToFormat(QImage::Format_RGB888);
    return PictureContainerWriter::writeContainer(mLayout.productThemeFile(atlasId, 31), levels, error);
}

bool SamplePages::writePage(const QString &pageId, const QVector<PlacedMap> &maps, QString *error) const
{
    const int leftPage = pageId.section(QLatin1Char('_'), 1, 1).toInt();
    QVector<const PlacedMap *> left;
    QVector<const PlacedMap *> right;
    // What is not on the left page is taken to be on the right one; this relies on doublePages()
    // having put just these two pages together. The pointers refer to the caller's vector and stay
    // valid during this call.
    for (const PlacedMap &map : maps)
        (pageNumber(map.id) == leftPage ? left : right) << &map;
    // Both lists are joined left before right, so frames.at(i) belongs to placed.at(i) here and in
    // the frame file.
    QVector<const PlacedMap *> placed = left + right;
    const QVector<QRectF> frames = placeOnHalf(0, left) + placeOnHalf(kHalf, right);

    const double scale = mSmall ? kSmallScale : kFullScale;
    QImage page(int(std::round(kDrawingWidth * scale)), int(std::round(kDrawingHeight * scale)), QImage::Format_RGB32);
    page.fill(QColor(252, 250, 244));
    QPainter painter(&page);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on the painter takes millimetres; pen widths and the font size are scaled along
    // with them.
    painter.scale(scale, scale);
    // The fold between the half pages.
    painter.setPen(QPen(QColor(210, 205, 195), 0.6));
    painter.drawLine(QPointF(kHalf, 0), QPointF(kHalf, kDrawingHeight));
    QFont font = CartoFonts::regular(5);
    painter.setFont(font);
    painter.setPen(QColor(60, 60, 60));
    for (int side = 0; side < 2; ++side) {
        // The box ends 4 mm above the lower edge of the page. The left number is set to the left
        // and the right one to the right, so both stand at the outer edges.
        const QRectF footer(side * kHalf + kMargin, kDrawingHeight - kFooter, kHalf - 2 * kMargin, kFooter - 4);
        painter.drawText(footer, (side == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignBottom,
                         QString::number(leftPage + side));
        const QVector<const PlacedMap *> &half = side == 0 ? left : right;
        // Maps with the same title, such as variants of one map, are named once.
        QStringList titles;
        for (const PlacedMap *map : half) {
            if (!titles.contains(map->title))
                titles << map->title;
        }
        painter.drawText(QRectF(side * kHalf + kMargin, kMargin, kHalf - 2 * kMargin, kHeader - 4),
                         Qt::AlignLeft | Qt::AlignVCenter, titles.join(QStringLiteral(" · ")));
    }
    for (int i = 0; i < placed.size(); ++i) {
        // The outline comes after the picture so that it lies on top of the picture's edge.
        painter.drawImage(frames.at(i), placed.at(i)->picture);
        painter.setPen(QPen(QColor(90, 90, 90), 0.4));
        painter.drawRect(frames.at(i));
    }
    // The painter has to let go of the image before the page is read for the pyramid and the
    // thumbnail.
    painter.end();

    QVector<QImage> levels = LayerPyramid::build(page);
    for (QImage &level : levels)
        level = level.convertToFormat(QImage::Format_RGB888);
    const QString pictureFile = mLayout.pageFile(pageId, kPagePicture);
    if (!QDir().mkpath(QFileInfo(pictureFile).path())
        || !PictureContainerWriter::writeContainer(pictureFile, levels, error))
        return false;

    QString frameText;
    QTextStream out(&frameText);
    out << "# Frames of the maps on page " << pageId << ", in millimetres of the opened atlas\n";
    out << "SVG\t" << kDrawingWidth << '\t' << kDrawingHeight << '\n';
    // The four corners go clockwise from the top left.
    for (int i = 0; i < placed.size(); ++i) {
        const QRectF &r = frames.at(i);
        out << "FRAME\t" << placed.at(i)->id << '\t' << point(r.left(), r.top()) << '\t' << point(r.right(), r.top())
            << '\t' << point(r.right(), r.bottom()) << '\t' << point(r.left(), r.bottom()) << '\n';
    }
    out.flush();
    if (!writeText(mLayout.pageFile(pageId, kFrameFile), frameText, error))
        return false;

    const QImage thumbnail = page.scaledToWidth(kThumbnailWidth, Qt::SmoothTransformation);
    return PictureContainerWriter::writeAlphaPicture(
        QDir(mLayout.pageThumbnailFolder()).filePath(QStringLiteral("T_%1.ialpha").arg(pageId)), thumbnail, error);
}

QString SamplePages::pagePart(int page)
{
    // Undoes what pageNumber() reads: 8 gives "008", -3 gives "-03" and -12 gives "-12". The width
    // of three is a minimum, so 1000 keeps its four digits.
    if (page < -9)
        return QString::number(page);
    if (page < 0)
        return QStringLiteral("-0") + QString::number(-page);
    return QStringLiteral("%1").arg(page, 3, 10, QLatin1Char('0'));
}
