#pragma once

#include "MapView.h"
#include "ViewInfo.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <utility>

class QGraphicsScene;

// 0: every shown renderer is drawn opaque when the order is applied; 1: only the base
// renderer is visible, the others are drawn with blend 0; other values as 0.
using ViewOrder = int;

// The map files of one map scene and one tiled renderer per file slot, drawn over one
// another: the first shown renderer opaque, the others with their blends, so that variants
// and dated versions of one map (all of one size and tiling) can be cross-faded. All
// renderers share one ViewInfo and so always show the same area at the same zoom.
//
// The map scene is built on it (ViewScene2); it calls initialize and display while
// painting. The renderers' GL work needs the scene's GL context: the scene makes it
// current around deleteViews() before the manager goes.
class MapViewManager
{
public:
    explicit MapViewManager(QGraphicsScene *scene);
    virtual ~MapViewManager();
    MapViewManager(const MapViewManager &) = delete;
    MapViewManager &operator=(const MapViewManager &) = delete;

    // Files and ids.
    void setFileNameList(const QStringList &files, bool force);
    void setFileName(const QString &file, bool force);
    QString fileId() const { return m_fileId; }
    // "-1" without files or for an index outside the list.
    QString activeMapId(int index) const;
    bool changeMapIntern(int view, const QString &file);
    const QStringList &fileNames() const { return m_fileNames; }
    const QStringList &mapIds() const { return m_mapIds; }
    const QList<int> &shownViews() const { return m_shownViews; }

    // Renderers and drawing.
    MapView *mapView(int index);
    ViewInfo *viewInfo() const { return m_viewInfo; }
    void initialize();
    bool isInitialize() const;
    void display();
    void setViewOrder(ViewOrder order);
    ViewOrder viewOrder() const { return m_viewOrder; }
    bool isViewOrderChanged() const { return m_viewOrderChanged; }
    void setNewView(bool on) { m_newView = on; }
    bool isNewView() const { return m_newView; }
    void setForce(bool on) { m_force = on; }
    bool isForce() const { return m_force; }
    void setVariantenView(bool on) { m_variantenView = on; }
    bool isVariantenView() const { return m_variantenView; }
    void setMultiTouch(bool on) { m_multiTouch = on; }
    bool isMultiTouch() const { return m_multiTouch; }
    // Releases every renderer and its textures; the caller makes the GL context current.
    void deleteViews();

    // Forwarded to the renderers.
    void center(float scale);
    void zoomToCenter();
    void zoomTo(QPointF point);
    void mouseWheel(bool toCenter, QPointF point);
    void mouseMove(QPointF offset);
    bool isUpdateForCurrentLevel();
    bool isUpdateForOtherLevel();
    bool doMipMapsForCurrentLevel();
    bool doMipMapsForOtherLevel();
    // True once for each file a renderer found damaged since it was shown.
    bool takeDamageReport();
    void moveToPosition(float x, float y, float scale);
    void setShowInScreen(bool on);
    void setScaleWithSceneRect(bool on);
    void setLoadScene(bool on);
    // Switches the overlay; a valid colour also becomes the overlay's colour.
    void setColoredOverlay(bool on, const QColor &colour = QColor());
    void setBackgroundColor(const QColor &colour);
    void setBackgroundColor(float r, float g, float b, float a);
    void renderSegments();
    void updateSegments();
    void setRenderSegments(const SKvLayer *layers, int count, int view);
    void setUpdateSegments(const QString &file, int view);
    QPointF pixelCoordinate(const QPointF &screenPoint);
    QPointF screenCoordinate(const QPointF &mapPoint);
    int getMipMapLevel();
    bool isColoredOverlay();
    bool isLoadScene();
    QRect getMapRect();

    // The shared view state.
    double getZoomLevel() const;
    QPointF getTranslateLevel() const;
    void setTranslateLevel(QPointF pan);
    std::pair<int, int> getMapDimension() const;
    // The scene draws no highlight itself: nothing is kept.
    void setRect(const QRectF &) {}
    void setHasRect(bool) {}

    // Time slider: segment `index` (1 to 8, between file index - 1 and file index) at
    // `value` percent.
    bool sliderIndexValueChanged(int index, int value);
    bool sliderValueChanged(int index, int value);

    QPointF pressPoint;

protected:
    QGraphicsScene *graphicsScene() const { return m_scene; }

private:
    void repaint();
    int shownCount() const { return m_shownViews.size(); }

    QString m_fileId;
    ViewInfo *m_viewInfo;
    QGraphicsScene *m_scene;
    QMap<int, MapView *> m_mapViews;
    QStringList m_fileNames;
    QStringList m_mapIds;
    QList<int> m_shownViews;
    ViewOrder m_viewOrder = 0;
    bool m_viewOrderChanged = false;
    QString m_firstFileName;
    bool m_newView = false;
    bool m_variantenView = false;
    bool m_force = false;
    bool m_multiTouch = false;
};
