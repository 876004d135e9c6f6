/*
 * Measures and paints category tiles of one common size. sizeHint() keeps the largest width and
 * height seen so far, so every row has to be measured after clear() before the returned size is
 * final. paint() divides the tile with the same margins, which keeps the measured text height
 * available below the icon.
 */
#include "SGListviewItemDelegate.h"

#include "ApplicationServices.h"
#include "FittedText.h"
#include "CategoryListModel.h"
#include "SCol.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

namespace {
// Margin around icon and text, at scale 1.
constexpr double kMargin = 5.0;
// Space above the icon, at scale 1.
constexpr double kTop = 10.0;
} // namespace

SGListviewItemDelegate::SGListviewItemDelegate(QObject *parent)
    : QItemDelegate(parent)
    , m_font(QStringLiteral("Verdana"), 12)
{
}

void SGListviewItemDelegate::clear()
{
    m_largestWidth = 0;
    m_largestHeight = 0;
}

QSize SGListviewItemDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const double s = ApplicationServices::currentScale();
    const QPixmap icon = index.data(CategoryListModel::IconRole).value<QPixmap>();
    const int inset = index.data(CategoryListModel::InsetRole).toInt();
    // An icon 48 wide with an inset of 36 gives 48 + 72 + 10 = 130 pixels at scale 1.
    const int width = int(icon.width() + 2.0 * inset + 2 * kMargin * s);
    m_largestWidth = qMax(m_largestWidth, width);

    const QFontMetrics metrics(m_font);
    // The text wraps at the widest tile so far, not at this icon's own width, so the order of
    // measuring can affect the height of a long text.
    const QRect room(int(kMargin * s), 0, int(m_largestWidth - 2 * kMargin * s), metrics.height());
    const int textHeight = metrics
                               .boundingRect(room, Qt::AlignHCenter | Qt::TextWordWrap,
                                             index.data(CategoryListModel::TextRole).toString())
                               .height();
    // With an icon 48 high and text 15 high this is 48 + 10 + 5 + 15 + 5 = 83 at scale 1.
    const int height = int(icon.height() + kTop * s + kMargin * s + textHeight + kMargin * s);
    m_largestHeight = qMax(m_largestHeight, height);
    return QSize(m_largestWidth, m_largestHeight);
}

void SGListviewItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const double s = ApplicationServices::currentScale();
    const QString text = index.data(CategoryListModel::TextRole).toString();
    const QPixmap icon = index.data(CategoryListModel::IconRole).value<QPixmap>();
    const QRect r = option.rect;
    const int ph = icon.height();
    // In that tile of 83 the text starts 63 below the top and gets 83 - 48 - 20 = 15 pixels, the
    // height measured for it.
    const QRect textRect(int(r.x() + kMargin * s), int(r.y() + ph + kTop * s + kMargin * s),
                         int(r.width() - 2 * kMargin * s), int(r.height() - ph - kTop * s - kMargin * s - kMargin * s));
    const bool selected = option.state & QStyle::State_Selected;

    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // An index without a model is faded like one without flags; the opacity comes before the fill
    // so that it covers the background too.
    if (!index.model() || index.model()->flags(index) == Qt::NoItemFlags)
        painter->setOpacity(0.3);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->fillRect(r, QBrush(SCol::c(selected ? 102 : 103)));
    painter->setPen(SCol::c(selected ? 120 : 100));
    painter->setFont(m_font);
    // No word wrap flag is passed, so lines break only where the string returned by
    // FittedText::fit has breaks.
    painter->drawText(textRect, Qt::AlignHCenter, FittedText::fit(text, QFontMetrics(m_font), textRect.size()));
    const int inset = index.data(CategoryListModel::InsetRole).toInt();
    painter->drawPixmap(QPoint(int(r.x() + inset + kMargin * s), int(r.y() + kTop * s)), icon);
    // Takes back the opacity and the hints, which would otherwise carry over to the next tile
    // drawn with this painter.
    painter->restore();
}
