#pragma once

#include "MapRect.h"
#include "ViewScene2.h"

#include <QColor>
#include <QLabel>
#include <QMap>
#include <QPointer>

class VLMapManager;
class VLViewControl;
class CfScene;
class ClickItem2;
class ClickItemGroup;
class HighlightPolygonItem;

// The large preview of one atlas double page: the page's tiled picture as a map scene,
// over it the frames of the maps printed on the page. The map under the mouse is
// outlined (red when installed, dark when its files are missing), its title shows in the
// view area's title label, and a small button row at its top-left corner offers the
// favourite toggle and the 3D view, or the download for a missing map; a click opens the
// map. Two arrows beside the page step through the atlas's double pages on the
// double-page page's cover flow. The preview never zooms or pans.
class PreviewScene : public ViewScene2
{
    Q_OBJECT

public:
    // Ids of the scene's buttons.
    enum ButtonId { FavouriteButton = 2, View3DButton = 10, PreviousPage = 20, NextPage = 21, DownloadButton = 1244 };

    PreviewScene(const QString &name, QWidget *parent);

    // The product's catalogue, which the frames and buttons ask, and the view control,
    // which opens a chosen map; handed in by the view area that shows the scene.
    void setMapManager(VLMapManager *catalogue);
    void setViewControl(VLViewControl *views);

    // Hides the outline and the buttons, then takes the page's map frames.
    void setFrames(const QMap<QString, MapRect> &frames);
    const QMap<QString, MapRect> &frames() const { return mFrames; }
    // The colour of the page's index category, behind the map title; transparent keeps the
    // stored colour but still paints the label transparent.
    void setColor(const QColor &colour);
    QColor color() const { return mColor; }
    // The first picture: the picture follows the scene rectangle from then on.
    void setFileName(const QString &path, bool force);
    // A later picture, swapped into the shown view.
    void updateByFileName(const QString &path);
    void reset();
    void hideItems();
    // The map under the mouse; empty while none is outlined.
    QString mapId() const;
    void setNavPos();

    // The page before or after `current` in `ids`, wrapping at both ends; a page not in the
    // list steps to the last (previous) or the first (next). Empty for an empty list.
    static QString neighbourPage(const QStringList &ids, const QString &current, bool next);

    ClickItemGroup *buttons() const { return mButtons; }
    ClickItem2 *leftArrow() const { return mLeftArrow; }
    ClickItem2 *rightArrow() const { return mRightArrow; }
    HighlightPolygonItem *highlight() const { return mHighlight; }

    void beginResize() override;
    void endResize() override;
    void sceneRectChanged() override;

    // The double page shown; written by the double-page page.
    QString mPageId;
    // The view area's title label; not owned.
    QPointer<QLabel> mTitleLabel;

signals:
    // Declared for the page's wiring; the scene opens maps through the view control itself.
    void signalChangeMapView(const QString &mapId);
    void signalBack();
    void signalNext(int direction);

public slots:
    void slotSceneRectChanged(const QRectF &rect);
    // Repaints the whole scene and places the arrows.
    void slotUpdate();
    void slotNext(int id);
    void slotNewViewFinished(bool newView);
    // Opens the map last outlined, or tells that the catalogue does not know it.
    void slotChangeMapView();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void checkMapRects(const QPointF &scenePos);
    void toggleFavourite();
    void stepPage(bool next);
    // The cover flow of the double-page page of the browser the scene is shown in.
    CfScene *doublePageCoverFlow() const;

    QMap<QString, MapRect> mFrames;
    ClickItemGroup *mButtons;
    ClickItem2 *mLeftArrow;
    ClickItem2 *mRightArrow;
    HighlightPolygonItem *mHighlight;
    QColor mColor;
    QPointer<VLMapManager> m_catalogue;
    QPointer<VLViewControl> m_views;
};
