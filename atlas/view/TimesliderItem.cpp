/*
 * Draws the slider panel and holds its knob, arrows and layout buttons as child items. Clicks go
 * to the controller, and those on a layout button then also to the panel, which marks the layout
 * and enables the knob and arrows for blending only. setDateList turns dates into ticks for
 * painting and returns them rounded for the controller's segments. On painting, the labels are
 * measured, shrunk or shifted until they suit the track, and the result is kept until one of its
 * inputs changes. Geometry is in panel units times the scale read at construction.
 */
#include "TimesliderItem.h"

#include "ApplicationServices.h"
#include "ClickItem3.h"
#include "PsdManager2.h"
#include "SCol.h"
#include "SliderItem.h"
#include "VLPsdManager.h"

#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QLinearGradient>
#include <QPainter>

namespace {

// Fonts of the labels are not scaled; where Verdana is missing DejaVu Sans stands in.
QFont sliderFont(int pointSize)
{
    QFont font(QStringLiteral("Verdana"), pointSize);
    font.setFamilies({ QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans") });
    return font;
}

} // namespace

TimesliderItem::TimesliderItem(QObject *controller, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , m_s(ApplicationServices::currentScale())
    , m_labelFont(sliderFont(14))
    , m_titleFont(sliderFont(12))
{
    m_prevButton = arrowButton(0, QStringLiteral("prev"));
    m_prevButton->setPos(7 * m_s, 47 * m_s);
    m_nextButton = arrowButton(1, QStringLiteral("next"));
    // The arrow's scaled width is taken off, so that its right edge ends 8 units before the
    // panel's.
    m_nextButton->setPos(330 * m_s - m_nextButton->pixmap.width() - 8 * m_s, 47 * m_s);

    const VLPsdManager pictures;
    m_knob = new SliderItem(this);
    m_knob->setPixmaps(pictures.pixmapFromName(QStringLiteral("slidercontrol")),
                       pictures.pixmapFromName(QStringLiteral("slidercontrol_disabled")));
    // The picture's middle sits on the knob's place; an even width keeps it on whole pixels.
    const int knobWidth = m_knob->enabledPixmap().width() & ~1;
    m_knob->setOffset(-knobWidth / 2 - m_s, -5 * m_s);
    // The knob's clamp calls this panel's boundingRect() during the call, so m_s must already be
    // set; the initializer list has done that.
    m_knob->setPos(30 * m_s, 43 * m_s);

    // Each button starts where the one above it ends, so they have to be created from top to
    // bottom.
    m_blendButton = layoutButton(16, QStringLiteral("ueberblenden"), 5 * m_s);
    m_splitHorizontalButton = layoutButton(15, QStringLiteral("split-horizontal"),
                                           m_blendButton->y() + m_blendButton->boundingRect().height());
    m_splitVerticalButton = layoutButton(14, QStringLiteral("split-vertikal"),
                                         m_splitHorizontalButton->y()
                                             + m_splitHorizontalButton->boundingRect().height());

    if (controller) {
        // The slots are looked up by name at run time, so the controller can be any QObject that
        // has them; renaming one there breaks the connection without a compile error.
        for (ClickItem3 *arrow : { m_nextButton, m_prevButton })
            connect(arrow, SIGNAL(signalClicked(int)), controller, SLOT(slotClickedItem(int)));
        connect(this, SIGNAL(signalResetPosition()), controller, SLOT(slotResetPosition()));
    }
    for (ClickItem3 *button : { m_blendButton, m_splitHorizontalButton, m_splitVerticalButton }) {
        // The controller first, so that it sees the layout the panel is leaving.
        if (controller)
            connect(button, SIGNAL(signalClicked(int)), controller, SLOT(slotClickedItem(int)));
        // Qt calls directly connected slots in the order of connection, so during the controller's
        // slot viewState() still returns the old layout.
        connect(button, &ClickItem3::signalClicked, this, &TimesliderItem::slotClickedItem);
        button->setVisible(false);
    }
    // Both calls use the child items and so have to follow their creation.
    setLayout(16);
    setActive(true);
}

ClickItem3 *TimesliderItem::arrowButton(int id, const QString &name)
{
    auto *button = new ClickItem3(id, this);
    // Only the height is fixed; the width follows the picture's proportions, which is why the
    // constructor reads it back to place the right arrow.
    const int height = int(14 * m_s);
    button->setPixmap(VLPsdManager().pixmapFromName(name).scaledToHeight(height, Qt::SmoothTransformation));
    return button;
}

// Makes the normal and the highlighted picture with the same border width, one transparent and one
// coloured. The button is moved left by that border to make up for it.
ClickItem3 *TimesliderItem::layoutButton(int id, const QString &name, qreal y)
{
    const int border = int(4 * m_s);
    const QPixmap picture = VLPsdManager().pixmapFromName(name);
    auto *button = new ClickItem3(id, this);
    button->setPixmap(PsdManager2::outlinePixmap(picture, Qt::transparent, border));
    button->setHighlightPixmap(PsdManager2::outlinePixmap(picture, SCol::c(140), border));
    button->setPos(16 * m_s - border, y);
    return button;
}

// Other code depends on this size: the knob derives its right limit from the width, 330 - 30 = 300
// units, and the controller uses the rectangle to tell whether the panel is inside the scene.
QRectF TimesliderItem::boundingRect() const
{
    return QRectF(0, 0, 330 * m_s, 104 * m_s);
}

void TimesliderItem::setLabel(const QStringList &labels)
{
    m_labels = labels;
    m_labelRects.clear();
    const QFontMetricsF metrics(m_labelFont);
    for (const QString &label : labels)
        m_labelRects << metrics.boundingRect(label);
    update();
}

// Places each date in proportion between first and last. With first 100, last 200, one inner date
// 150 and scale 1, the ticks are 135 and 270. The dates should ascend, since the controller
// searches the returned positions from left to right.
QList<int> TimesliderItem::setDateList(int first, const QList<int> &dates, int last)
{
    QList<int> positions;
    // Without inner dates the whole track is one segment; a first date equal to the last
    // gives no track to divide.
    if (dates.isEmpty() || last == first)
        return positions;
    const float track = float(270 * m_s);
    QList<int> ends = dates;
    // The last date is added so that the final segment has a right end as well.
    ends << last;
    for (int date : ends) {
        const float f = float(date - first) / float(last - first) * track;
        // The exact value is kept for drawing; the controller gets whole pixels.
        m_tickPositions << f;
        positions << qRound(f);
    }
    update();
    return positions;
}

// Hides QGraphicsItem::setActive: this is the panel's own flag for whether knob and arrows can be
// used, and it also dims the track.
void TimesliderItem::setActive(const bool &on)
{
    m_active = on;
    m_prevButton->setEnabled(on);
    m_nextButton->setEnabled(on);
    m_knob->setEnabled(on);
    update();
}

void TimesliderItem::setEnable(int code, bool on)
{
    // Only the two split layouts can be switched off; other codes are ignored.
    if (code == 15)
        m_splitHorizontalButton->setEnabled(on);
    else if (code == 14)
        m_splitVerticalButton->setEnabled(on);
}

// Marks the current button and nothing else; callers pair it with setActive, which is on for
// layout 16 only.
void TimesliderItem::setLayout(int layout)
{
    m_layout = layout;
    m_blendButton->setItemActive(layout == 16);
    m_splitHorizontalButton->setItemActive(layout == 15);
    m_splitVerticalButton->setItemActive(layout == 14);
    for (ClickItem3 *button : { m_blendButton, m_splitHorizontalButton, m_splitVerticalButton })
        button->update();
}

void TimesliderItem::slotClickedItem(int code)
{
    // The arrow codes 0 to 3 are no layouts and must not change the panel's state.
    if (code != 14 && code != 15 && code != 16)
        return;
    setLayout(code);
    setActive(code == 16);
}

void TimesliderItem::reset()
{
    setLayout(16);
    setActive(true);
    // setDateList only appends ticks, so call reset before giving the panel a new set of dates.
    m_tickPositions.clear();
}

void TimesliderItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // A panel in a split layout still takes its presses, so that they do not reach the map.
    if (!m_active)
        event->accept();
    QGraphicsObject::mousePressEvent(event);
}

void TimesliderItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_active)
        event->accept();
    QGraphicsObject::mouseMoveEvent(event);
}

void TimesliderItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // The release may end a drag of the panel; the controller then puts it back if it no longer
    // lies wholly inside the scene.
    emit signalResetPosition();
    QGraphicsObject::mouseReleaseEvent(event);
}

void TimesliderItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(199, 227, 239, 200));
    painter->drawRect(boundingRect());
    if (m_framedLook)
        paintFramed(painter);
    else
        paintPlain(painter);
    painter->restore();
}

void TimesliderItem::paintFramed(QPainter *painter) const
{
    const double s = m_s;
    QLinearGradient header(0, 0, 330 * s, 25 * s);
    header.setColorAt(0, SCol::c(140));
    header.setColorAt(1, SCol::c(141));
    painter->setPen(Qt::NoPen);
    painter->setBrush(header);
    painter->drawRect(QRectF(0, 0, 330 * s, 25 * s));

    // The frame is made of filled strips, black outside and white inside, so that its lines grow
    // with the scale. It comes after the header, whose edges it covers.
    painter->setBrush(Qt::black);
    painter->drawRect(QRectF(0, 0, s, 104 * s));
    painter->drawRect(QRectF(329 * s, 0, s, 104 * s));
    painter->drawRect(QRectF(0, 0, 330 * s, s));
    painter->drawRect(QRectF(0, 103 * s, 330 * s, s));
    painter->setBrush(Qt::white);
    painter->drawRect(QRectF(s, s, s, 102 * s));
    painter->drawRect(QRectF(328 * s, s, s, 102 * s));
    painter->drawRect(QRectF(s, s, 328 * s, s));
    painter->drawRect(QRectF(s, 102 * s, 328 * s, s));

    if (!m_title.isEmpty()) {
        painter->setPen(Qt::white);
        painter->setFont(m_titleFont);
        painter->drawText(QPointF(10 * s, 98 * s), m_title);
    }
    paintTrack(painter);
    paintLabels(painter, true);
}

void TimesliderItem::paintPlain(QPainter *painter) const
{
    paintTrack(painter);
    paintLabels(painter, false);
}

void TimesliderItem::paintTrack(QPainter *painter) const
{
    const double s = m_s;
    const int alpha = m_active ? 255 : 128;
    QPen rim(QColor(255, 255, 255, alpha));
    rim.setJoinStyle(Qt::MiterJoin);
    QLinearGradient fill(30 * s, 47 * s, 30 * s, 60 * s);
    fill.setColorAt(0, QColor(134, 134, 134, alpha));
    fill.setColorAt(1, QColor(172, 172, 172, alpha));
    painter->setPen(rim);
    painter->setBrush(fill);
    painter->drawRect(QRectF(30 * s, 47 * s, 270 * s, 13 * s));

    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::white);
    // The last tick is the track's right end, which gets its own mark below, so the loop stops
    // before it. At scale 1 a tick at 135 is drawn from x 164 to 167.
    for (int i = 0; i + 1 < m_tickPositions.size(); ++i)
        painter->drawRect(QRectF(30 * s + m_tickPositions.at(i) - s, 47 * s, 3 * s, 13 * s));
    painter->setBrush(QColor(96, 100, 99));
    // The end marks run from 42 to 66 units and so stand out above and below the track, which runs
    // from 47 to 60.
    painter->drawRect(QRectF(29 * s, 42 * s, s, 24 * s));
    painter->drawRect(QRectF(299 * s, 42 * s, s, 24 * s));
}

namespace {

using Span = QPair<double, double>;

// Compares direct neighbours only, so the spans must come in order from left to right. Fewer than
// two spans count as apart, and a distance of exactly the gap is enough.
bool apart(const QList<Span> &spans, double gap)
{
    for (int i = 1; i < spans.size(); ++i) {
        if (spans.at(i - 1).second + gap > spans.at(i).first)
            return false;
    }
    return true;
}

// Whether the labels side by side, with gaps, fit between the first label's left edge and
// the last label's right edge.
bool fitsTrack(const QList<Span> &spans, double gap)
{
    if (spans.size() < 2)
        return true;
    // For spans 30-80, 120-180 and 250-300 with a gap of 5, the need is 10 + 50 + 60 + 50 = 170,
    // which fits into the 270 available.
    double width = gap * (spans.size() - 1);
    for (const Span &span : spans)
        width += span.second - span.first;
    return width <= spans.last().second - spans.first().first;
}

} // namespace

// Gives each label its left and right edge before any sliding: the first starts at the track's
// left end, the last finishes at its right end, and those between are centred on their ticks.
// Label i belongs to tick i - 1, as the first date has no tick.
QList<QPair<double, double>> TimesliderItem::centredSpans(const QFont &font, bool middleLabels) const
{
    QList<Span> spans;
    if (m_labels.isEmpty())
        return spans;
    const double s = m_s;
    const QFontMetricsF metrics(font);
    auto span = [&](double left, int i) { return qMakePair(left, left + metrics.boundingRect(m_labels.at(i)).width()); };
    spans << span(int(30 * s), 0);
    const int last = m_labels.size() - 1;
    if (middleLabels) {
        for (int i = 1; i < last; ++i) {
            // More labels than dates: a label without its tick is left out.
            if (i - 1 >= m_tickPositions.size())
                break;
            const float p = m_tickPositions.at(i - 1);
            // The int drops the fraction, so that text starts on a whole pixel: at scale 1, tick
            // 135 and a label 40 wide give 29 + 135 - 20 = 144.
            spans << span(int(29 * s + p - metrics.boundingRect(m_labels.at(i)).width() / 2), i);
        }
    }
    // A single label counts as the first one and is not added a second time.
    if (last > 0)
        spans << span(int(300 * s - metrics.boundingRect(m_labels.at(last)).width()), last);
    return spans;
}

QList<QPair<double, double>> TimesliderItem::labelSpans(const QFont &font, bool middleLabels) const
{
    // The first and the last label keep their places at the track's ends; a label in
    // between that would touch a neighbour slides away from its tick just far enough.
    QList<Span> spans = centredSpans(font, middleLabels);
    const double gap = labelGap();
    const int n = spans.size();
    // The first pass goes right and pushes a label away from its left neighbour. With a gap of 5,
    // a label at 90-130 after one ending at 100 moves by 15 to 105-145.
    for (int i = 1; i + 1 < n; ++i) {
        const double shift = spans.at(i - 1).second + gap - spans.at(i).first;
        if (shift > 0)
            spans[i] = qMakePair(spans.at(i).first + shift, spans.at(i).second + shift);
    }
    // The second pass goes left and makes room before the fixed last label, as the first may have
    // pushed labels into it. If the labels fit the track as fitsTrack tests it, this cannot push
    // one into the first label.
    for (int i = n - 2; i >= 1; --i) {
        const double shift = spans.at(i).second + gap - spans.at(i + 1).first;
        if (shift > 0)
            spans[i] = qMakePair(spans.at(i).first - shift, spans.at(i).second - shift);
    }
    return spans;
}

QFont TimesliderItem::shownLabelFont(bool middleLabels) const
{
    // Smaller while the labels on their ticks run into each other, down to 10 points;
    // below that the labels slide instead, at the largest size at which they fit at all.
    const double gap = labelGap();
    QFont font = m_labelFont;
    // The spans are measured anew for each size, since a smaller font changes both widths and
    // centred places. A size accepted here needs no sliding, so labelSpans leaves these spans as
    // they are.
    for (int size = m_labelFont.pointSize(); size >= 10; --size) {
        font.setPointSize(size);
        if (apart(centredSpans(font, middleLabels), gap))
            return font;
    }
    // Starts again at the full size, because sliding may allow a larger font than centring did.
    for (int size = m_labelFont.pointSize(); size > 7; --size) {
        font.setPointSize(size);
        if (fitsTrack(centredSpans(font, middleLabels), gap))
            return font;
    }
    // The lower limit is used without a test, so labels may still overlap at 7 points.
    font.setPointSize(7);
    return font;
}

// Keeps the last font and spans, since finding them can mean measuring the labels at a dozen sizes
// for a base font of 14 points. The comparison covers the inputs of that search; a new input has
// to be added both to it and to the assignments below. The reference returned refers to the one
// stored layout, which a later call may overwrite.
const TimesliderItem::LabelLayout &TimesliderItem::labelLayout(bool middleLabels) const
{
    LabelLayout &layout = m_labelLayout;
    if (layout.valid && layout.middleLabels == middleLabels && layout.s == m_s && layout.labels == m_labels
        && layout.ticks == m_tickPositions && layout.baseFont == m_labelFont)
        return layout;
    layout.labels = m_labels;
    layout.ticks = m_tickPositions;
    layout.s = m_s;
    layout.baseFont = m_labelFont;
    layout.middleLabels = middleLabels;
    layout.font = shownLabelFont(middleLabels);
    layout.spans = labelSpans(layout.font, middleLabels);
    layout.valid = true;
    return layout;
}

void TimesliderItem::paintLabels(QPainter *painter, bool middleLabels) const
{
    if (m_labels.isEmpty())
        return;
    const LabelLayout &layout = labelLayout(middleLabels);
    const QList<QPair<double, double>> &spans = layout.spans;
    const int baseline = int(85 * m_s);
    painter->setPen(Qt::black);
    painter->setFont(layout.font);
    const int last = m_labels.size() - 1;
    // Without middle labels there are two spans at most: of four labels, span 0 draws label 0 and
    // span 1 draws label 3.
    for (int k = 0; k < spans.size(); ++k) {
        // The last span is the last label's whenever there are two or more.
        const int i = (k == spans.size() - 1 && last > 0) ? last : k;
        painter->drawText(QPointF(spans.at(k).first, baseline), m_labels.at(i));
    }
}
