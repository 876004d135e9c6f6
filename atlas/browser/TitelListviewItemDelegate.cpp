/*
 * Draws title rows and computes their height from the wrapped title. Both methods read the title
 * from MyListModel and use the one font set in the constructor, so the measured and the painted
 * text agree in face and size. sizeHint() assumes a column 342 scaled units wide, while paint()
 * works with the rectangle the view hands it and passes the title through FittedText for the room
 * left there.
 */
#include "TitelListviewItemDelegate.h"

#include "ApplicationServices.h"
#include "FittedText.h"
#include "MyListModel.h"
#include "SCol.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QIcon>
#include <QPainter>

TitelListviewItemDelegate::TitelListviewItemDelegate(QObject *parent)
    : QItemDelegate(parent)
    , m_font(QStringLiteral("Verdana"), 14)
{
}

void TitelListviewItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    const double s = ApplicationServices::currentScale();
    const QString text = index.data(MyListModel::TextRole).toString();
    const QIcon icon = index.data(MyListModel::IconRole).value<QIcon>();
    const bool selected = option.state & QStyle::State_Selected;
    const QPixmap pixmap =
        icon.pixmap(QSize(int(25 * s), int(12 * s)), selected ? QIcon::Selected : QIcon::Normal, QIcon::Off);
    const QRect r = option.rect;
    // The pixmap's real width counts here, as QIcon may return less than the size asked for. At
    // scale 1, a 25-pixel tag in a row 342 wide leaves the text 297 pixels, starting 34 from the
    // left.
    QRect textRect(int(r.x() + pixmap.width() + 9 * s), r.y(), int(r.width() - pixmap.width() - 20 * s),
                   r.height());
    // The last column can reach past the list's right edge: the text ends where the list does.
    if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
        textRect.setRight(qMin(textRect.right(), view->viewport()->width() - 1));

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->fillRect(r, QBrush(SCol::c(selected ? 102 : 103)));
    painter->restore();

    painter->save();
    painter->setPen(SCol::c(selected ? 120 : 100));
    painter->setFont(m_font);
    painter->drawText(textRect, Qt::AlignVCenter, FittedText::fit(text, QFontMetrics(m_font), textRect.size()));
    painter->drawPixmap(QPoint(int(r.x() + 3 * s), int(r.y() + (r.height() - pixmap.height()) * 0.5f)), pixmap);
    painter->restore();
}

QSize TitelListviewItemDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const double s = ApplicationServices::currentScale();
    const QFontMetrics metrics(m_font);
    const int tagWidth = int(25 * s);
    // The one-line height is only a start, for the measured rectangle grows with the wrapped
    // lines; 8 scaled units are then added.
    const QRect room(int(9 * s + tagWidth), 0, int(342 * s - tagWidth - 20 * s), metrics.height());
    const QRect measured =
        metrics.boundingRect(room, Qt::AlignVCenter | Qt::TextWordWrap, index.data(MyListModel::TextRole).toString());
    return QSize(int(342 * s), int(measured.height() + 8 * s));
}
