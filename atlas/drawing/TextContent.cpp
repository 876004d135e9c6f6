/*
 * Measures a rich-text document into one rectangle per visible block and paints it glyph by glyph,
 * in lines or along a curve. Changes of text, font, shape or shake radius end in
 * updateTextConstraints, which rebuilds the rectangles and gives the item its natural size.
 * drawContent then walks the blocks again and picks the rectangles by index, so both loops must
 * skip the same invisible blocks. An empty shape path means line mode. In XML the curve is kept as
 * the editor's four control points, not as a path.
 */
#include "TextContent.h"

#include "BezierCubicItem.h"

#include <QDomDocument>
#include <QFontMetrics>
#include <QPainter>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <limits>

namespace {

QString pointText(const QPointF &p)
{
    // Six significant digits, so 1234.567 is written as 1234.57; readPoint reads this form back.
    return QString::number(p.x(), 'g', 6) + QLatin1Char(' ') + QString::number(p.y(), 'g', 6);
}

// "x y": false unless both parts are numbers.
bool readPoint(const QString &text, QPointF *point)
{
    // Parts after the second are ignored, while two blanks in a row make the second part empty and
    // the reading fails. The target is written only on success.
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() < 2)
        return false;
    bool okX = false;
    bool okY = false;
    const float x = parts.at(0).toFloat(&okX);
    const float y = parts.at(1).toFloat(&okY);
    if (!okX || !okY)
        return false;
    *point = QPointF(x, y);
    return true;
}

} // namespace

TextContent::TextContent(bool fadeIn, QGraphicsScene *scene, QGraphicsItem *parent)
    : MyAbstractContent(scene, fadeIn, false, parent)
    , m_document(new QTextDocument(this))
{
    // Margin and default font are set before setText, which already measures the text with them.
    m_textMargin = int(m_document->documentMargin());
    m_document->setDefaultFont(QFont(QStringLiteral("Verdana"), 20));
    setText(getTextPlaceHolder());
    m_color = Qt::red;
    m_shapeEditor = new BezierCubicItem(this);
    m_shapeEditor->setVisible(false);
    m_shapeEditor->setControlPoints({QPointF(-100, -50), QPointF(-10, 40), QPointF(100, -50), QPointF(100, 50)});
    // Connected only now, so that the editor's first curve gives the text no shape.
    connect(m_shapeEditor, &BezierCubicItem::shapeChanged, this, &TextContent::setShapePath);
}

QString TextContent::toHtml() const
{
    return m_document->toHtml(QByteArray());
}

void TextContent::setHtml(const QString &htmlCode)
{
    m_document->setHtml(htmlCode);
    updateTextConstraints();
}

QString TextContent::getText() const
{
    return m_document->toPlainText();
}

void TextContent::setText(const QString &text)
{
    m_document->setPlainText(text);
    // The trip through HTML writes the default font into the fragments' own character formats,
    // where font(), the measuring and the painting look for it.
    m_document->setHtml(m_document->toHtml(QByteArray()));
    updateTextConstraints();
}

QFont TextContent::font() const
{
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        if (!block.isVisible())
            continue;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && !fragment.text().isEmpty())
                return fragment.charFormat().font();
        }
    }
    return m_document->defaultFont();
}

void TextContent::setFont(const QFont &font)
{
    // The default font has to be in place first, because setText bakes it into the new text.
    m_document->setDefaultFont(font);
    setText(getText());
}

// Works in two stages: measures the blocks and stacks them into m_textRect, then sizes the item
// from that rectangle or, with a shape, from the bounds of the path. Any size the item was
// stretched to is replaced.
void TextContent::updateTextConstraints()
{
    m_blockRects.clear();
    m_textRect = QRectF(0, 0, 0, 0);
    int lineHeight = 0;
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        if (!block.isVisible())
            continue;
        QRectF b(0, 0, 0, 0);
        // An empty paragraph has no fragments to measure; it gets the height of one line so that
        // the blank line keeps its space.
        if (block.begin().atEnd()) {
            b.setWidth(1);
            b.setHeight(QFontMetrics(block.charFormat().font()).height());
        } else {
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const QString text = fragment.text();
                // Blanks alone add neither width nor height, so a paragraph of nothing else stays
                // 0 by 0 before its margins.
                if (!fragment.isValid() || text.isEmpty() || text.trimmed().isEmpty())
                    continue;
                const QFontMetrics fm(fragment.charFormat().font());
                if (lineHeight == 0 || fm.height() > lineHeight)
                    lineHeight = fm.height();
                const QRect r = fm.boundingRect(text);
                if (r.left() > 9999)
                    continue;
                // Glyph bounds are relative to the baseline, so the top is negative. With a top of
                // -15 and a bottom of 4, the block first becomes 15 high from -15, then 19 high,
                // ending at 4.
                if (r.top() < b.y()) {
                    b.setHeight(b.height() + (b.y() - r.top()));
                    b.moveTop(r.top());
                }
                if (r.bottom() > b.y() + b.height())
                    b.setHeight(r.bottom() - b.y());
                b.setWidth(b.width() + fm.horizontalAdvance(text));
            }
        }
        const QTextBlockFormat format = block.blockFormat();
        const qreal left = format.doubleProperty(QTextFormat::BlockLeftMargin);
        const qreal top = format.doubleProperty(QTextFormat::BlockTopMargin);
        const qreal right = format.doubleProperty(QTextFormat::BlockRightMargin);
        const qreal bottomMargin = format.doubleProperty(QTextFormat::BlockBottomMargin);
        // Margins widen the rectangle outwards: a top margin of 12 moves a top of -15 to -27 and a
        // height of 19 to 31.
        b = QRectF(b.x() - left, b.y() - top, b.width() + left + right, b.height() + top + bottomMargin);
        m_blockRects.append(b);

        // Only this copy is stacked. The stored rectangle stays relative to the baseline, which
        // drawContent needs to place its pen.
        QRectF placed = b;
        // Each block starts 1 below the previous bottom: two blocks 19 high lie at 1 to 20 and 21
        // to 40.
        placed.moveTop(m_textRect.y() + m_textRect.height() + 1);
        const qreal l = qMin(m_textRect.left(), placed.left());
        const qreal t = qMin(m_textRect.top(), placed.top());
        const qreal r = qMax(m_textRect.right(), placed.right());
        const qreal btm = qMax(m_textRect.bottom(), placed.bottom());
        m_textRect = QRectF(l, t, r - l, btm - t);
    }
    // With a margin of 4, a rectangle of 100 by 40 at the origin becomes 108 by 48 at (-4, -4);
    // drawContent undoes this negative corner.
    m_textRect.adjust(-m_textMargin, -m_textMargin, m_textMargin, m_textMargin);

    QRectF next;
    if (m_shapePath.isEmpty()) {
        const float w = float(m_textRect.width());
        const float h = float(m_textRect.height());
        // Centred on the item's origin.
        next = QRectF(-w / 2, -h / 2, w, h);
    } else {
        const QRectF bounds = m_shapePath.boundingRect();
        const int l = qRound(bounds.x());
        const int t = qRound(bounds.y());
        const int r = qRound(bounds.x() + bounds.width());
        const int btm = qRound(bounds.y() + bounds.height());
        // The tallest line gives the border around the path, leaving room for glyphs that stand
        // off the curve. Bounds of 200 by 100 with a line height of 30 give 260 by 160; with no
        // measured line the border is 10.
        const int o = qBound(10, lineHeight, 500);
        m_shapeRect = QRectF(l - o, t - o, (r - l) + 2 * o, (btm - t) + 2 * o);
        next = m_shapeRect;
    }
    resizeContents(next, false, false);
}

QPoint TextContent::shakeOffset(int radius, int random1, int random2)
{
    // Also keeps the remainders below from dividing by zero.
    if (radius <= 0)
        return QPoint();
    // The random numbers must not be negative, as % would keep their sign. Radius 4 with 7 and 10
    // gives x = 3 - 2 + 1 = 2 and y = 2 - 4 + 1 = -1.
    return QPoint(random1 % radius - radius / 2 + 1, random2 % (2 * radius) - radius + 1);
}

void TextContent::drawContent(QPainter *painter, const QRectF &target, Qt::AspectRatioMode)
{
    const bool shapeMode = !m_shapePath.isEmpty() && m_shapeRect.width() > 0 && m_shapeRect.height() > 0;
    const QRectF src = shapeMode ? m_shapeRect : m_textRect;
    painter->save();
    painter->translate(target.topLeft());
    if (src.width() > 0 && src.height() > 0) {
        // The natural rectangle is stretched to the target on each axis by itself: 108 by 48 drawn
        // into 216 by 48 doubles only the width.
        const qreal sx = target.width() / src.width();
        const qreal sy = target.height() / src.height();
        if (!qFuzzyCompare(sx, 1.0) || !qFuzzyCompare(sy, 1.0))
            painter->scale(sx, sy);
    }
    QPointF origin;
    // In shape mode the painter moves into the path's coordinates; in line mode the pen start
    // takes up the offset instead.
    if (shapeMode)
        painter->translate(-m_shapeRect.topLeft());
    else
        origin = -m_textRect.topLeft();

    int index = 0;
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        if (!block.isVisible())
            continue;
        // Blocks beyond the last measurement have no rectangle and are not painted.
        if (index >= m_blockRects.size())
            continue;
        const QRectF b = m_blockRects.at(index);
        // drawText expects a baseline point. With a margin of 4 and a block top of -15, the first
        // pen y is 4 + 15 = 19.
        QPointF pen = shapeMode ? origin : origin - b.topLeft();
        // Every paragraph starts again 8 units along the same curve; the growing origin.y sets
        // later ones off from it, across the curve's direction.
        qreal distance = 8.0;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.text().isEmpty())
                continue;
            const QFont font = fragment.charFormat().font();
            painter->setFont(font);
            painter->setPen(m_color);
            painter->setBrush(Qt::NoBrush);
            const QFontMetrics fm(font);
            for (const QChar c : fragment.text()) {
                const QString glyph(c);
                const int advance = fm.horizontalAdvance(glyph);
                if (shapeMode) {
                    // Advances add up as lengths along the path, which the path calls below need
                    // as a fraction. Past the end the fraction stays 1, so surplus glyphs gather
                    // at the last point.
                    const qreal t = m_shapePath.percentAtLength(distance);
                    QPointF q = m_shapePath.pointAtPercent(t);
                    const qreal angle = m_shapePath.angleAtPercent(t);
                    if (m_shakeRadius > 0) {
                        // Drawn anew for each glyph at each paint, so the jitter changes with
                        // every repaint. bounded yields no negative numbers, as shakeOffset
                        // requires.
                        QRandomGenerator *random = QRandomGenerator::global();
                        const int any = std::numeric_limits<int>::max();
                        q += shakeOffset(m_shakeRadius, random->bounded(any), random->bounded(any));
                    }
                    painter->save();
                    painter->translate(q);
                    // The path's angle counts counter-clockwise, while rotate turns clockwise.
                    painter->rotate(-angle);
                    painter->drawText(pen, glyph);
                    painter->restore();
                    distance += advance;
                } else {
                    painter->drawText(pen, glyph);
                    pen.rx() += advance;
                }
            }
        }
        // Counts only painted blocks, in step with the order in which they were measured.
        ++index;
        origin.ry() += b.height();
    }
    painter->restore();
}

int TextContent::contentHeightForWidth(int width) const
{
    // A text rectangle of 108 by 48 at width 216 gives 96. Below 1 in either direction there is no
    // usable ratio, and the result is a square.
    if (m_textRect.width() >= 1 && m_textRect.height() >= 1)
        return int(m_textRect.height() * width / m_textRect.width());
    return width;
}

bool TextContent::isShapeEditing() const
{
    return m_shapeEditor->isVisible();
}

void TextContent::takeShape(const QPainterPath &path)
{
    m_textRect = QRectF(0, 0, 0, 0);
    // With an empty path updateTextConstraints does not touch the shape rectangle, so the old one
    // has to be cleared here.
    m_shapeRect = QRectF(0, 0, 0, 0);
    m_shapePath = path;
    updateTextConstraints();
}

void TextContent::setShapePath(const QPainterPath &path)
{
    // An unchanged path must not measure again, as that would return a stretched item to its
    // natural size.
    if (path == m_shapePath)
        return;
    takeShape(path);
}

void TextContent::setShapeEditing(bool enabled)
{
    if (!enabled) {
        // Closing the editor leaves the shape in place, and the signal goes out only if the editor
        // was open.
        if (m_shapeEditor->isVisible()) {
            m_shapeEditor->setVisible(false);
            emit signalNotifyShapeEditing(false);
        }
        return;
    }
    if (!m_shapeEditor->isVisible()) {
        m_shapeEditor->setVisible(true);
        emit signalNotifyShapeEditing(true);
    }
    // Opening the editor on unshaped text gives it a shape at once; later bends arrive through the
    // shapeChanged connection.
    if (m_shapePath.isEmpty()) {
        setShapePath(m_shapeEditor->shape());
        emit signalNotifyHasShape(true);
    }
}

void TextContent::clearShape()
{
    if (!m_shapePath.isEmpty())
        takeShape(QPainterPath());
    if (m_shapeEditor->isVisible()) {
        m_shapeEditor->setVisible(false);
        emit signalNotifyShapeEditing(false);
    }
    // Sent even if there was no shape, unlike the editing signal above.
    emit signalNotifyHasShape(false);
}

void TextContent::selectionChanged(bool selected)
{
    // The curve editor does not outlast the selection; the shape itself stays.
    if (!selected && m_shapeEditor->isVisible()) {
        m_shapeEditor->setVisible(false);
        emit signalNotifyShapeEditing(false);
    }
    MyAbstractContent::selectionChanged(selected);
}

void TextContent::slotShakeMore()
{
    ++m_shakeRadius;
    updateTextConstraints();
}

void TextContent::slotShakeLess()
{
    // Stops at 0, where drawContent adds no offset.
    if (m_shakeRadius <= 0)
        return;
    --m_shakeRadius;
    updateTextConstraints();
}

void TextContent::resizeTextContent(float factor)
{
    // Scales the current content rectangle about the origin and makes it the initial one, whose
    // height the overload below adopts. Content of 200 by 100 with factor 1.5 gives 300 by 150.
    setInitialContentRect(QTransform::fromScale(factor, factor).mapRect(contentRect()));
    resizeTextContent();
}

void TextContent::resizeTextContent()
{
    const float w = float(contentRect().width());
    const float h = float(contentRect().height());
    const float h0 = float(getInitialContentRect().height());
    // A zero height would divide by zero, and nearly equal heights need no resize.
    if (h != 0 && !qFuzzyCompare(h0 / h, 1.0f)) {
        const float W = (w / h) * h0;
        resizeContents(QRectF(-W / 2, -h0 / 2, W, h0), false, false);
    }
    // Storing the result makes a second call find equal heights and change nothing.
    setInitialContentRect(contentRect());
}

void TextContent::toXml(QDomElement element, const TSizes *sizes)
{
    AbstractContent::toXml(element, sizes);
    element.setTagName(QStringLiteral("text"));
    QDomDocument document = element.ownerDocument();
    QDomElement html = document.createElement(QStringLiteral("html-text"));
    html.appendChild(document.createTextNode(toHtml()));
    element.appendChild(html);
    const QFont defaultFont = m_document->defaultFont();
    QDomElement font = document.createElement(QStringLiteral("default-font"));
    font.setAttribute(QStringLiteral("font-family"), defaultFont.family());
    font.setAttribute(QStringLiteral("font-size"), defaultFont.pointSize());
    font.setAttribute(QStringLiteral("font-color"), m_color.name());
    element.appendChild(font);
    QDomElement shape = document.createElement(QStringLiteral("shape"));
    shape.setAttribute(QStringLiteral("enabled"), hasShape() ? 1 : 0);
    if (hasShape()) {
        // Indexing below relies on four points, the number both setControlPoints calls in this
        // class hand over.
        const QList<QPointF> points = m_shapeEditor->controlPoints();
        QDomElement control = document.createElement(QStringLiteral("control-points"));
        const char *names[] = {"one", "two", "three", "four"};
        for (int i = 0; i < 4; ++i)
            control.setAttribute(QLatin1String(names[i]), pointText(points.at(i)));
        shape.appendChild(control);
    }
    element.appendChild(shape);
}

bool TextContent::fromXml(QDomElement element, const TSizes *sizes)
{
    setHtml(element.firstChildElement(QStringLiteral("html-text")).text());
    const QDomElement font = element.firstChildElement(QStringLiteral("default-font"));
    // Without this element the current default font and colour are kept.
    if (!font.isNull()) {
        QFont defaultFont;
        defaultFont.setFamily(font.attribute(QStringLiteral("font-family")));
        defaultFont.setPointSize(font.attribute(QStringLiteral("font-size")).toInt());
        m_document->setDefaultFont(defaultFont);
        m_color = QColor(font.attribute(QStringLiteral("font-color")));
    }
    const QDomElement shape = element.firstChildElement(QStringLiteral("shape"));
    const QDomElement control = shape.firstChildElement(QStringLiteral("control-points"));
    if (!shape.isNull() && shape.attribute(QStringLiteral("enabled")).toInt() != 0 && !control.isNull()) {
        // A value without two numbers for every point leaves the text without a shape.
        QList<QPointF> points;
        for (const char *name : {"one", "two", "three", "four"}) {
            QPointF point;
            if (!readPoint(control.attribute(QLatin1String(name)), &point))
                break;
            points << point;
        }
        if (points.size() == 4) {
            m_shapeEditor->setControlPoints(points);
            // If the editor has already reported this curve through shapeChanged, the path is
            // equal and the call returns early.
            setShapePath(m_shapeEditor->curve());
        }
    }
    // Comes last because the steps above resize the item to its natural rectangle, which would
    // overwrite a size read by the base class.
    return AbstractContent::fromXml(element, sizes);
}
