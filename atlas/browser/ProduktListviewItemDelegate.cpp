/*
 * Measures and paints product tiles that all share one size. sizeHint() raises the stored maxima
 * with each index and returns them, so the result is uniform only once every row has been measured
 * after clear(). paint() relies on the same offsets and the same cover height as sizeHint(); a
 * change in one has to be made in both.
 */
#include "ProduktListviewItemDelegate.h"

#include "ProduktListModel.h"
#include "SCol.h"
#include "StyleServices.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

ProduktListviewItemDelegate::ProduktListviewItemDelegate(QObject *parent)
    : QItemDelegate(parent)
    , m_font(QStringLiteral("Verdana"), 12)
{
}

void ProduktListviewItemDelegate::clear()
{
    m_maxHeight = 0;
    m_maxWidth = 0;
}

QSize ProduktListviewItemDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const double s = StyleServices::currentScale();
    // Only the size of the scaled cover matters here, so the fast scaling is enough; paint()
    // scales smoothly to the same height.
    const QPixmap cover = index.data(ProduktListModel::CoverRole)
                              .value<QPixmap>()
                              .scaledToHeight(int(80 * s), Qt::FastTransformation);
    const int inset = qRound(index.data(ProduktListModel::CoverInsetRole).toDouble());
    // At scale 1 a cover 60 wide with an inset of 36 needs 10 + 60 + 72 = 142 pixels.
    m_maxWidth = std::max(m_maxWidth, int(10 * s + cover.width() + 2 * inset));
    const QFontMetrics metrics(m_font);
    // The title wraps within the widest tile so far, here 142 - 10 = 132 pixels; the bounding
    // rectangle grows past the one-line box when it needs more lines.
    const QRect box(int(5 * s), 0, int(m_maxWidth - 10 * s), metrics.height());
    const QRect text = metrics.boundingRect(box, Qt::AlignHCenter | Qt::TextWordWrap,
                                            index.data(ProduktListModel::TitleRole).toString());
    m_maxHeight = std::max(m_maxHeight, int(20 * s + cover.height() + text.height()));
    return QSize(m_maxWidth, m_maxHeight);
}

void ProduktListviewItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    const double s = StyleServices::currentScale();
    const QRect r = option.rect;
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->setPen(Qt::NoPen);
    // Set before the background is filled, so tile, title and cover all fade together.
    if (index.model() && index.model()->flags(index) == Qt::NoItemFlags)
        painter->setOpacity(0.3);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    painter->fillRect(r, SCol::c(selected ? 102 : 103));

    painter->setPen(SCol::c(selected ? 120 : 100));
    painter->setFont(m_font);
    // The title starts at 95, which is 10 above the cover, 80 for the cover and 5 below it. A tile
    // measured as 20 + 80 + 15 = 115 leaves exactly 15 for the text.
    painter->drawText(QRect(r.left() + int(5 * s), r.top() + int(95 * s), int(r.width() - 10 * s),
                            int(r.height() - 100 * s)),
                      Qt::AlignHCenter | Qt::TextWordWrap, index.data(ProduktListModel::TitleRole).toString());

    const QPixmap cover = index.data(ProduktListModel::CoverRole)
                              .value<QPixmap>()
                              .scaledToHeight(int(80 * s), Qt::SmoothTransformation);
    const int inset = qRound(index.data(ProduktListModel::CoverInsetRole).toDouble());
    painter->drawPixmap(int(r.left() + inset + 5 * s), int(r.top() + 10 * s), cover);
    painter->restore();
}
