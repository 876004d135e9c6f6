/*
 * Draws map thumbnails in an item view and turns mouse releases on them into role signals. The
 * picture and the flags come from the model through the roles of ThumbnailListModel, and the
 * delegate keeps no state between calls. Painting and hit testing both build a ThumbnailCellLayout
 * from the cell rectangle and the index, so a release is tested against the same areas that were
 * painted.
 */
#include "ThumbnailListviewItemDelegate.h"

#include "ApplicationServices.h"
#include "MessageWidget.h"
#include "MyUI.h"
#include "SCol.h"
#include "ThumbnailCellLayout.h"
#include "ThumbnailListModel.h"
#include "VLMapManager.h"
#include "VLPsdManager.h"

#include <QMouseEvent>
#include <QPainter>

ThumbnailListviewItemDelegate::ThumbnailListviewItemDelegate(QObject *parent)
    : QItemDelegate(parent)
{
}

void ThumbnailListviewItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    const QPixmap thumbnail = index.data(ThumbnailListModel::ThumbnailRole).value<QPixmap>();
    // Leaving before save() keeps the painter's state balanced; a row without a picture stays
    // blank, with neither frame nor icons.
    if (thumbnail.isNull())
        return;
    const double s = ApplicationServices::currentScale();
    const bool missing = index.data(ThumbnailListModel::MissingRole).toBool();
    const ThumbnailCellLayout layout = ThumbnailCellLayout::forIndex(option.rect, index);

    painter->save();
    painter->setBrush(SCol::c(103));
    if (option.state & QStyle::State_Selected)
        painter->setPen(QPen(missing ? Qt::black : Qt::red, 2 * s, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    else
        painter->setPen(Qt::NoPen);
    // The fade covers the picture, the colour and the frame alike, and ends at setOpacity(1.0), so
    // the download mark and the icons are drawn at full strength.
    if (missing)
        painter->setOpacity(0.5);
    painter->drawPixmap(layout.thumbnail.topLeft(), thumbnail);
    // The list colour over the picture, and the selection frame on its edge.
    painter->drawRect(layout.thumbnail);
    painter->setOpacity(1.0);

    if (missing && index.data(ThumbnailListModel::KatalogRole).toBool()) {
        VLPsdManager *images = MyUI::productImages();
        const QPixmap download = images ? images->icon(PSD_HERUNTERLADEN) : QPixmap();
        const QRect &t = layout.thumbnail;
        // The pale plate is 5 scaled units larger than the icon on each side: a 32-pixel icon at
        // scale 1.5 gets a plate 47 pixels wide.
        const int bw = int(download.width() + 10 * s);
        const int bh = int(download.height() + 10 * s);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(255, 255, 255, 128));
        painter->drawRect(int(t.x() + (t.width() - bw) * 0.5f), int(t.y() + (t.height() - bh) * 0.5f), bw, bh);
        painter->drawPixmap(int(t.x() + (t.width() - download.width()) * 0.5f),
                            int(t.y() + (t.height() - download.height()) * 0.5f), download);
    }
    for (const ThumbnailCellLayout::Icon &icon : layout.icons)
        painter->drawPixmap(icon.rect.topLeft(), icon.pixmap);
    painter->restore();
}

QSize ThumbnailListviewItemDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    const double s = ApplicationServices::currentScale();
    // The index plays no part: at scale 1 the 256-unit picture, its 5-unit margins and the 35-unit
    // strip beside it give 306 by 266.
    return QSize(int(5 * s + 256 * s + 5 * s + 35 * s + 5 * s), int(5 * s + 256 * s + 5 * s));
}

bool ThumbnailListviewItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                                                const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return true;
    if (!index.data(ThumbnailListModel::KatalogRole).toBool()) {
        ApplicationServices *services = ApplicationServices::instance();
        // The cast gives null for an index from another model, such as a proxy; the message then
        // appears with an empty title.
        const auto *model = qobject_cast<const ThumbnailListModel *>(index.model());
        const VLMapManager *maps = model ? model->catalogue() : nullptr;
        const QString title = maps ? maps->titelFrom(index.data(ThumbnailListModel::MapIdRole).toString()) : QString();
        if (services && services->messageWidget()) {
            // The title comes from the catalogue: shown as plain text, never as markup.
            services->messageWidget()->plainInformation(
                services->parentWidget(), QItemDelegate::tr("Information"),
                QItemDelegate::tr("Für die Karte \"%1\" steht leider kein Download zur Verfügung.").arg(title),
                QMessageBox::Ok);
        }
        return true;
    }
    // The cast holds only because other event types have returned above; the position is in
    // viewport coordinates, like option.rect.
    const QPoint position = static_cast<QMouseEvent *>(event)->localPos().toPoint();
    const int role = ThumbnailCellLayout::forIndex(option.rect, index).roleAt(position);
    if (role != 0)
        emit signalButtonClicked(role, index);
    return true;
}
