#pragma once

#include <QMap>
#include <QPixmap>
#include <QPointF>
#include <QSizeF>
#include <QWidget>

class LocatorItem;
class LocatorView;
class QGraphicsPixmapItem;
class QGraphicsScene;
class QTimer;
class ViewScene2;

namespace Ui {
class LocatorWidget;
}

// The navigator of one map view: a small preview of the map in its own graphics scene,
// with a rectangle over the part that the map view shows. Preview pixels times the
// factor are map pixels. Dragging the rectangle moves the map; the map scene reports
// its visible area back through slotLocatorRect. Index 0 is the map's own preview;
// higher indexes are the pictures of dated files or variants, faded by opacity.
class LocatorWidget : public QWidget
{
    Q_OBJECT

public:
    // Layout codes of the main window: the two split layouts and the single view.
    enum Layout { SplitHorizontal = 14, SplitVertical = 15, Single = 16 };

    explicit LocatorWidget(QWidget *parent = nullptr, const QString &name = QString());
    ~LocatorWidget() override;

    // Makes the navigator scene (named after this widget + "_scene") with its view
    // rectangle and shows it in the view. Once, when the map view first asks.
    void initialize();
    bool isInitialized() const { return m_navigatorScene != nullptr; }

    // The map scene whose visible area this navigator shows; not owned.
    void setScene(ViewScene2 *mapScene) { m_mapScene = mapScene; }
    ViewScene2 *mapScene() const { return m_mapScene; }
    LocatorView *view() const;
    QGraphicsScene *navigatorScene() const { return m_navigatorScene; }
    LocatorItem *viewRect() const { return m_rect; }

    void setMapDimension(int width, int height);
    void setPreview(int index, const QPixmap &picture);
    // The preview composed for a split layout (14 or 15), replacing an earlier one.
    void setPreviewVarianten(int layout, const QPixmap &picture);
    QPixmap layoutPreview(int layout) const { return m_layoutPreviews.value(layout); }
    // Makes every preview transparent.
    void reset();
    // Fits the main preview into a view of the size and places the rectangle anew.
    void resizeView(int, QSize size);

    void setRectVisible(bool visible);
    // Red rectangle for the active map view, white for the other.
    void activeRect(bool active);
    // Moves the rectangle by `delta`; the map pixel at its centre. The view control
    // mirrors a drag into the other navigator with it.
    QPointF setItem(QPointF delta);

    QGraphicsPixmapItem *previewItem(int index) const { return m_previews.value(index); }
    // Map pixels per shown preview pixel.
    QPointF factor() const { return m_factor; }
    // The main preview as shown: its bounding rectangle through the fitting transform.
    QSizeF shownPreviewSize() const;
    // The main preview's own size (before fitting), empty without one.
    QSizeF mainPreviewSize() const;
    bool isFirstResize() const { return m_firstResize; }
    bool isViewModeChanged() const { return m_viewModeChanged; }
    bool isPortrait() const { return m_portrait; }
    int layoutCode() const { return m_layout; }
    // The single shot that re-reports the map's area after a layout switch.
    QTimer *viewModeTimer() const { return m_viewModeTimer; }

public slots:
    void slotLocatorRect(QPointF topLeft, QPointF bottomRight);
    void slotItemMoved(QPointF oldPos);
    void slotItemReleased();
    void slotClickedItem(int layout);
    void slotIndexValueChanged(int index, int value);
    void slotPressView();
    void slotResizeView(QSize size);
    void slotViewModeChanged();

signals:
    void signalLocatorPos(QPointF centre, QPointF delta);
    // The name of the navigator scene (ending in "_scene") whose view was pressed.
    void signalPressView(QString sceneName);

private:
    QPointF rectCentre() const;
    void setPreviewDimension(double width, double height);

    Ui::LocatorWidget *ui;
    QPointF m_factor = QPointF(1, 1);
    bool m_viewModeChanged = false;
    QMap<int, QGraphicsPixmapItem *> m_previews;
    double m_mapWidth = -1;
    double m_mapHeight = -1;
    double m_previewWidth = -1;
    double m_previewHeight = -1;
    ViewScene2 *m_mapScene = nullptr;
    QGraphicsScene *m_navigatorScene = nullptr;
    QPixmap m_preview;
    QMap<int, QPixmap> m_layoutPreviews;
    LocatorItem *m_rect = nullptr;
    QPointF m_visibleTopLeft;
    QPointF m_visibleBottomRight;
    bool m_firstResize = false;
    bool m_portrait = false;
    int m_layout = Single;
    QTimer *m_viewModeTimer = nullptr;
};
