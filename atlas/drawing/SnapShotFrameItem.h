#pragma once

#include <QGraphicsObject>
#include <QList>
#include <QPixmap>
#include <QSizeF>

class ClickItem2;
class PaintItemManager;
class QGraphicsScene;

// The cut-out frame the user places on a map: a rectangle of four blue strips, the
// skin's corner pictures at its corners, and below its lower left corner a close
// button (17) and a confirm button (18), whose releases it reports by signalClicked.
// It remembers the drawing layer it was made for. The screenshot tool adds it to the
// scene and deletes it.
class SnapShotFrameItem : public QGraphicsObject
{
    Q_OBJECT
public:
    enum { CloseId = 17, ConfirmId = 18 };

    // The scene argument is not used: the caller adds the frame to its scene.
    SnapShotFrameItem(const QSizeF &size, PaintItemManager *manager, QGraphicsItem *parent, QGraphicsScene *scene);

    // The frame's rectangle grown by the strips around it.
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The framed area in item coordinates: what a cut-out takes.
    QRectF frameRect() const { return m_rect; }
    PaintItemManager *manager() const { return m_manager; }
    ClickItem2 *button(int id) const;

    void retranslateUi();
    // The pictures stay owned by the caller: the confirm and close pictures go to the
    // buttons, the four corner pictures are drawn at the corners (none unless there are
    // exactly four).
    void setPixmaps(QPixmap *label, QPixmap *confirm, QPixmap *close, QList<QPixmap> *corners);

signals:
    void signalClicked(int id);

private:
    void placeButtons();

    QRectF m_rect;
    PaintItemManager *m_manager;
    ClickItem2 *m_close;
    ClickItem2 *m_confirm;
    QPixmap *m_label = nullptr;
    QList<QPixmap> *m_corners = nullptr;
};
