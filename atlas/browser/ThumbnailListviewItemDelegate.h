#pragma once

#include <QItemDelegate>

// Paints a thumbnail cell (the picture under the list colour, faded with a download mark
// when the map is not on disk, the action icons beside it) and turns a mouse release on
// one of its areas into `signalButtonClicked` with that area's data role: 259 thumbnail,
// 260 favourite, 261 3D, 263 exercises, 264 Coach. A cell whose map has no catalogue
// entry answers every release with the no-download message.
class ThumbnailListviewItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit ThumbnailListviewItemDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

signals:
    void signalButtonClicked(int role, QModelIndex index);
};
