/*
 * Paints the cells of the downloads tree and toggles their ticks. The column picks the drawing:
 * progress in 1, state in 2 and, in 0, the title of an installed row; cells that fit none of these
 * go to the base class. Percentages, states and titles come from the item roles, icons and texts
 * from the owner's tables, which are read afresh at each paint.
 */
#include "DownloadDelegate.h"

#include "MyUI.h"
#include "SCol.h"
#include "StyleServices.h"
#include "VLPsdManager.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

DownloadDelegate::DownloadDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QSize DownloadDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Rows are half as high again as the style asks, rounded down: 21 pixels become 31.
    size.setHeight(int(float(size.height()) * 1.5f));
    return size;
}

void DownloadDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int column = index.column();
    if (column == 1) {
        const int percent = index.data(ProgressRole).toInt();
        // A role that was not set reads as 0 and would be drawn as an empty bar, so a row without
        // progress has to hold a negative value.
        if (percent >= 0) {
            paintProgress(painter, option.rect, percent);
            return;
        }
    } else if (column == 2) {
        const int state = index.data(StateRole).toInt();
        // Top-level rows have no valid parent and keep the default drawing, whatever state they
        // hold.
        if (index.parent().isValid() && state >= 1) {
            paintState(painter, option.rect, state);
            return;
        }
    } else if (column == 0) {
        // The state is stored in column 2, so the title cell has to ask its sibling there.
        if (index.siblingAtColumn(2).data(StateRole).toInt() == InstalledState) {
            paintInstalled(painter, option.rect, index.data(Qt::DisplayRole).toString());
            return;
        }
    }
    QStyledItemDelegate::paint(painter, option, index);
}

void DownloadDelegate::paintProgress(QPainter *painter, const QRect &rect, int percent) const
{
    const double s = StyleServices::currentScale();
    painter->save();
    const QRect frame(int(rect.x() + 2 * s), int(rect.y() + 3 * s), int(rect.width() - 4 * s),
                      int(rect.height() - 6 * s));
    painter->setPen(Qt::NoPen);
    painter->fillRect(frame, Qt::white);
    // The bar takes its share of the frame's inner width: at scale 1, a cell 100 wide and 50
    // percent give 50 * 96 / 100 = 48 pixels.
    const int barWidth = int(float(percent * (rect.width() - 4 * s) / 100.0));
    const QRect bar(frame.left(), frame.top(), barWidth, frame.height());
    QLinearGradient gradient(0, 0, bar.right(), bar.bottom());
    gradient.setColorAt(0, SCol::c(140));
    gradient.setColorAt(1, SCol::c(141));
    painter->fillRect(bar, gradient);
    painter->setPen(Qt::black);
    painter->drawText(frame, Qt::AlignCenter, QString::asprintf("%d%%", percent));
    painter->setPen(QPen(Qt::white, int(s)));
    painter->drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    painter->restore();
}

void DownloadDelegate::paintState(QPainter *painter, const QRect &rect, int state) const
{
    const double s = StyleServices::currentScale();
    painter->save();
    const int frameTop = int(rect.y() + 3 * s);
    const int frameHeight = int(rect.height() - 6 * s);
    // The edge is inclusive, hence the 1 taken off: at scale 1, a cell at x 0 with width 100 has
    // its frame from 2 to 97.
    const int frameRight = int(rect.x() + 2 * s) + int(rect.width() - 4 * s) - 1;
    // Without a table or an entry the pixmap is null and has width 0, so the text then starts at
    // the fixed offset of 30 scaled pixels.
    const QPixmap icon = m_icons ? m_icons->value(state) : QPixmap();
    // The text starts after the icon, however wide the theme made it: over the icon its
    // first letters would be lost ("…oaded").
    const int left = qMax(int(rect.x() + 2 * s + 3 * s + 25 * s), int(rect.x() + 3 * s + icon.width() + 4 * s));
    const QRect text(QPoint(left, frameTop), QPoint(frameRight, frameTop + frameHeight - 1));
    painter->setPen(Qt::black);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, m_texts ? m_texts->value(state) : QString());
    // From here on coordinates count from the cell's corner; the text above used view coordinates
    // and has to be drawn before this shift.
    painter->translate(rect.topLeft());
    if (!icon.isNull())
        painter->drawPixmap(QPointF(3 * s, (rect.height() - icon.height() - 1) / 2), icon);
    painter->setPen(QPen(Qt::white, int(s)));
    painter->drawLine(QPointF(0, rect.height() - s), QPointF(text.width() + 31 * s, rect.height() - s));
    painter->restore();
}

void DownloadDelegate::paintInstalled(QPainter *painter, const QRect &rect, const QString &title) const
{
    const double s = StyleServices::currentScale();
    painter->save();
    // The row can no longer be ticked: an empty box stands in for its check box.
    if (VLPsdManager *images = MyUI::productImages())
        painter->drawPixmap(QPointF(rect.x() + 5 * s, rect.y() + 5 * s), images->icon(PSD_CHECKBOX_UNCHECKED));
    QColor grey(Qt::black);
    // Half-transparent black gives a grey that lets the row's background show through.
    grey.setAlpha(128);
    painter->setPen(grey);
    // A long title ends in "…" at the cell's edge instead of running into the next column,
    // where the view cuts it off mid-letter.
    const QRect text(QPoint(int(rect.x() + 31 * s), rect.y()),
                     QPoint(rect.right(), rect.y() + int(rect.height() - 2 * s) - 1));
    painter->drawText(text, Qt::AlignVCenter, painter->fontMetrics().elidedText(title, Qt::ElideRight, text.width()));
    painter->setPen(QPen(Qt::white, int(s)));
    painter->drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    painter->restore();
}

bool DownloadDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    // The tick toggles on release, wherever in the cell the click ended, not just on the check
    // box. Returning at once keeps the base class from handling the same release and toggling a
    // second time.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->modifiers() == Qt::NoModifier && mouse->button() == Qt::LeftButton
            && index.flags().testFlag(Qt::ItemIsEnabled)) {
            const int state = index.data(Qt::CheckStateRole).toInt();
            // A partly ticked branch counts as not ticked, so a click on it ticks it fully.
            return model->setData(index, state == Qt::Checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
