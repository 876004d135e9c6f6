/*
 * Sets names and symbols on a transparent canvas and turns the result into a grey coverage picture
 * or a coloured one with a halo. Each placing method measures the text, tries a fixed list of
 * positions against the shared placer, and draws only once a position is claimed, so the order of
 * calls decides which labels win. The painter stays open on the canvas from the constructor until
 * the first call of coverage() or withHalo(), so labels must be placed before either.
 */
#include "MapLabeller.h"

#include <QFontMetricsF>
#include <QStringList>

#include <cmath>
#include <vector>

namespace {

// Space kept free around every label, as a share of the font's height.
constexpr qreal kPadding = 0.12;

// The measured size of a label. Positions are tested with the padded size, while drawing adds the
// padding back to find where the text starts.
struct TextBlock
{
    QStringList lines;
    qreal width = 0;
    qreal lineHeight = 0;
    qreal ascent = 0;
    qreal padding = 0;

    qreal height() const { return lines.size() * lineHeight; }
    QSizeF paddedSize() const { return QSizeF(width + 2 * padding, height() + 2 * padding); }
};

TextBlock layout(const QFont &font, const QStringList &lines)
{
    const QFontMetricsF metrics(font);
    TextBlock block;
    block.lines = lines;
    // Leading is left out, so two lines sit closer together than the font's normal line spacing.
    block.lineHeight = metrics.ascent() + metrics.descent();
    block.ascent = metrics.ascent();
    block.padding = kPadding * block.lineHeight;
    for (const QString &line : lines)
        block.width = std::max(block.width, metrics.horizontalAdvance(line));
    return block;
}

// One line, or two lines split at the blank that balances them best.
QVector<QStringList> lineChoices(const QString &name)
{
    // The single line comes first, so callers that take the first fit split a name only when it
    // does not fit whole.
    QVector<QStringList> choices{{name}};
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2)
        return choices;
    int bestSplit = 1;
    int bestDifference = name.size();
    // Lengths are counted in characters, not measured. "Vereinigte Arabische Emirate" gives 10
    // against 17 for the first split and 20 against 7 for the second, so the first wins; on a tie
    // the earlier split stays.
    for (int split = 1; split < words.size(); ++split) {
        const int first = words.mid(0, split).join(QLatin1Char(' ')).size();
        const int second = words.mid(split).join(QLatin1Char(' ')).size();
        if (std::abs(first - second) < bestDifference) {
            bestDifference = std::abs(first - second);
            bestSplit = split;
        }
    }
    choices.append(QStringList{words.mid(0, bestSplit).join(QLatin1Char(' ')),
                               words.mid(bestSplit).join(QLatin1Char(' '))});
    return choices;
}

// The widest stretch of the area's inside along the horizontal line at `y`.
bool widestSpan(const QPainterPath &area, qreal y, qreal *left, qreal *right)
{
    // The crossings of every ring go into one list, so a hole interrupts the span that runs across
    // it.
    QVector<qreal> crossings;
    for (const QPolygonF &ring : area.toSubpathPolygons()) {
        for (int i = 0, n = ring.size(); i < n; ++i) {
            const QPointF &a = ring.at(i);
            const QPointF &b = ring.at((i + 1) % n);
            // Counting y as part of one side only makes a corner lying exactly on the line count
            // once where the outline passes through it. It also skips horizontal edges, which
            // would divide by zero below.
            if ((a.y() <= y) == (b.y() <= y))
                continue;
            crossings.append(a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y()));
        }
    }
    std::sort(crossings.begin(), crossings.end());
    qreal best = 0;
    // Sorted crossings alternate between entering and leaving the area: 10, 40, 55, 120 give spans
    // of 30 and 65, and the result is 55 to 120. Without a span, left and right keep their old
    // values.
    for (int i = 0; i + 1 < crossings.size(); i += 2) {
        const qreal width = crossings.at(i + 1) - crossings.at(i);
        if (width > best) {
            best = width;
            *left = crossings.at(i);
            *right = crossings.at(i + 1);
        }
    }
    return best > 0;
}

} // namespace

MapLabeller::MapLabeller(const QSize &size)
    : mCanvas(size, QImage::Format_ARGB32_Premultiplied)
    , mPlacer(QRectF(QPointF(0, 0), QSizeF(size)))
{
    // A new QImage has undefined contents. Starting from full transparency makes the alpha channel
    // hold exactly what the painter adds.
    mCanvas.fill(Qt::transparent);
    mPainter.begin(&mCanvas);
    mPainter.setRenderHint(QPainter::Antialiasing);
    mPainter.setRenderHint(QPainter::TextAntialiasing);
    mPainter.setPen(Qt::black);
    mPainter.setBrush(Qt::black);
}

MapLabeller::~MapLabeller()
{
    if (mPainter.isActive())
        mPainter.end();
}

void MapLabeller::drawSymbol(const QPointF &anchor, qreal radius, Symbol symbol)
{
    mPainter.setPen(Qt::NoPen);
    mPainter.setBrush(Qt::black);
    if (symbol == Capital) {
        // The stroke is centred on its ellipse, so half its width is taken off the radius to keep
        // the outer edge at `radius`: 10 gives a stroke of 2.8 drawn at 8.6. The minimum widths
        // keep ring and dot visible at small radii.
        const qreal ring = std::max(1.0, radius * 0.28);
        mPainter.setPen(QPen(Qt::black, ring));
        mPainter.setBrush(Qt::NoBrush);
        mPainter.drawEllipse(anchor, radius - ring / 2, radius - ring / 2);
        mPainter.setPen(Qt::NoPen);
        mPainter.setBrush(Qt::black);
        const qreal dot = std::max(1.5, radius * 0.42);
        mPainter.drawEllipse(anchor, dot, dot);
    } else {
        mPainter.drawEllipse(anchor, radius, radius);
    }
}

bool MapLabeller::placePoint(const QPointF &anchor, qreal radius, Symbol symbol,
                             const QString &name, const QFont &font)
{
    const TextBlock block = layout(font, {name});
    const QSizeF size = block.paddedSize();
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal gap = radius * 0.6;
    const qreal x = anchor.x();
    const qreal y = anchor.y();
    const qreal diagonal = radius * 0.7;
    // The order is the order of preference. The padding is taken back on the side facing the
    // symbol, so the gap is measured to the text itself: with radius 10 and padding 2 the
    // right-hand box starts at x + 14 and its text at x + 16.
    const QRectF candidates[] = {
        QRectF(x + radius + gap - block.padding, y - h / 2, w, h),          // right
        QRectF(x - radius - gap - w + block.padding, y - h / 2, w, h),      // left
        QRectF(x + diagonal, y - diagonal - h + block.padding, w, h),       // above right
        QRectF(x + diagonal, y + diagonal - block.padding, w, h),           // below right
        QRectF(x - w / 2, y - radius - gap - h + block.padding, w, h),      // above
        QRectF(x - w / 2, y + radius + gap - block.padding, w, h),          // below
        QRectF(x - diagonal - w, y - diagonal - h + block.padding, w, h),   // above left
        QRectF(x - diagonal - w, y + diagonal - block.padding, w, h),       // below left
    };
    const QRectF symbolRect(x - radius - 1, y - radius - 1, 2 * radius + 2, 2 * radius + 2);
    // The symbol's place is the same for all eight candidates, so if it is taken no name position
    // can help.
    if (!mPlacer.isFree(symbolRect))
        return false;
    for (const QRectF &rect : candidates) {
        // Symbol and name are claimed in one call and drawn only when it succeeds, so a symbol
        // never appears without its name.
        if (!mPlacer.occupyAll({symbolRect, rect}))
            continue;
        drawSymbol(anchor, radius, symbol);
        mPainter.setFont(font);
        mPainter.setPen(Qt::black);
        // drawText() takes the baseline, not the top edge, hence the added ascent.
        mPainter.drawText(QPointF(rect.left() + block.padding, rect.top() + block.padding + block.ascent),
                          name);
        return true;
    }
    return false;
}

bool MapLabeller::placeArea(const QPainterPath &area, const QString &name,
                            const QVector<QFont> &fonts)
{
    if (area.isEmpty())
        return false;
    const QRectF bounds = area.boundingRect();
    // Heights of the area to try, from its middle outwards.
    static const qreal kHeights[] = {0.5, 0.42, 0.58, 0.34, 0.66, 0.26, 0.74};
    // The font is the outermost choice: a name is tried on one line and then on two, at each
    // height, before the next font gets a turn. The fonts should therefore be listed in order of
    // preference.
    for (const QFont &font : fonts) {
        for (const QStringList &lines : lineChoices(name)) {
            const TextBlock block = layout(font, lines);
            const QSizeF size = block.paddedSize();
            for (qreal share : kHeights) {
                const qreal y = bounds.top() + share * bounds.height();
                qreal left = 0, right = 0;
                // Compares the width at the label's middle height only, which rules out narrow
                // places before the test of the full rectangle.
                if (!widestSpan(area, y, &left, &right) || right - left < size.width())
                    continue;
                const QRectF rect(QPointF((left + right - size.width()) / 2, y - size.height() / 2), size);
                // The outline may narrow above or below the middle, so the whole padded rectangle
                // must lie inside the area.
                if (!area.contains(rect) || !mPlacer.isFree(rect))
                    continue;
                mPlacer.occupy(rect);
                mPainter.setFont(font);
                mPainter.setPen(Qt::black);
                const QFontMetricsF metrics(font);
                // Each line is centred by its own width. With a line height of 20, padding 2.4 and
                // ascent 16, the baselines lie 18.4 and 38.4 below the top.
                for (int i = 0; i < lines.size(); ++i) {
                    const qreal lineWidth = metrics.horizontalAdvance(lines.at(i));
                    mPainter.drawText(QPointF(rect.center().x() - lineWidth / 2,
                                              rect.top() + block.padding + i * block.lineHeight + block.ascent),
                                      lines.at(i));
                }
                return true;
            }
        }
    }
    return false;
}

QImage MapLabeller::coverage()
{
    // Painting must have ended before the canvas is converted. The check allows repeated calls,
    // but nothing can be drawn afterwards.
    if (mPainter.isActive())
        mPainter.end();
    QImage alpha = mCanvas.convertToFormat(QImage::Format_Alpha8);
    // Both formats use one byte per pixel, so the alpha bytes become grey values without
    // conversion.
    alpha.reinterpretAsFormat(QImage::Format_Grayscale8);
    return alpha;
}

QImage MapLabeller::withHalo(const QColor &text, const QColor &haloColour, int halo)
{
    const QImage cover = coverage();
    const int w = cover.width();
    const int h = cover.height();
    // The halo is the coverage widened by `halo` pixels in every direction (a maximum
    // over a square, taken along rows and then along columns).
    QImage rows(cover.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < h; ++y) {
        const uchar *in = cover.constScanLine(y);
        uchar *out = rows.scanLine(y);
        for (int x = 0; x < w; ++x) {
            uchar m = 0;
            // The window is cut off at the picture's edges. With halo = 1 the row 0 0 200 0 0
            // becomes 0 200 200 200 0.
            for (int i = std::max(0, x - halo); i <= std::min(w - 1, x + halo); ++i)
                m = std::max(m, in[i]);
            out[x] = m;
        }
    }
    QImage result(cover.size(), QImage::Format_ARGB32_Premultiplied);
    const int haloAlpha = haloColour.alpha();
    std::vector<uchar> widened(static_cast<size_t>(w), 0);
    for (int y = 0; y < h; ++y) {
        // The column maximum, taken row by row so that memory is read in order.
        std::fill(widened.begin(), widened.end(), 0);
        for (int j = std::max(0, y - halo); j <= std::min(h - 1, y + halo); ++j) {
            const uchar *row = rows.constScanLine(j);
            for (int x = 0; x < w; ++x)
                widened[size_t(x)] = std::max(widened[size_t(x)], row[x]);
        }
        const uchar *in = cover.constScanLine(y);
        QRgb *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int c = in[x];
            // The halo fills only what the text leaves open, so c + ha stays within 255: c = 100,
            // widened 255 and halo alpha 204 give ha = 124 and an alpha of 224. The colours are
            // weighted by the same shares, as premultiplied alpha requires. The alpha of `text` is
            // not used.
            const int ha = (255 - c) * (widened[size_t(x)] * haloAlpha / 255) / 255;
            out[x] = qRgba((c * text.red() + ha * haloColour.red()) / 255,
                           (c * text.green() + ha * haloColour.green()) / 255,
                           (c * text.blue() + ha * haloColour.blue()) / 255, c + ha);
        }
    }
    return result;
}
