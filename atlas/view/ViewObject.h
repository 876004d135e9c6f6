#pragma once

#include "RegisterNodeInfo.h"
#include "SceneFileWriter.h"
#include "ViewDrawingLayer.h"

#include <QGraphicsView>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>

class MapExt;
class PaintItemManager;
class QDomElement;
class QGraphicsScene;
class RectItem;
class ViewScene2;

// The controller of one map view, without the parts that depend on the main window: the
// map the view shows, the frame of the active view, the cursor after long operations,
// located places and the view's state in a scene file. Only VLViewObject is ever made.
class ViewObject : public QObject
{
    Q_OBJECT

public:
    ViewObject(const QString &name, QObject *parent);
    ~ViewObject() override;

    // The map scene; its class is a ViewScene2.
    virtual QGraphicsScene *scene() const = 0;
    // Shows a layer selection on the map: an empty one shows all layers; a first entry
    // "Alle" shows the picture container with all its layers, "Graue Karte" switches the
    // grey overlay; any other list composes the named layers and becomes the stored
    // selection. A list equal to the shown one is shown again only while loading.
    virtual void viewEbene(const QStringList &layers);
    // Shows the record's stored layer selection (all layers when none is stored).
    void showCurrentMap();
    // Hands the map file(s) to the scene and asks for a new view; the cursor comes down now
    // or at the finished view.
    void showMap();
    // Hides what belongs to a real map when the placeholder is shown; nothing here.
    virtual void showPlaceholder();
    // Hands the map's picture container to the scene, at view order 0; a restored view
    // forces it to be set again.
    virtual void setMapFilename();
    // Shows the place that waited for the next finished view.
    virtual void showSavedLocation();

    // Attaches the object to a graphics view; a null view changes nothing. Gestures are
    // grabbed and routed to the scene only for a view that showed no scene yet.
    void setToView(QGraphicsView *view);
    QGraphicsView *view() const { return m_view; }

    // Binds the map record to `id`; a view being restored keeps its restored view
    // position and layer selection.
    void setCurrentMap(const QString &id);
    // Resets the record and binds it to `id`, "default" for an empty one.
    void restoreDefaultMap(const QString &id);
    // Binds the last requested map afresh; nothing before the first request.
    void resetCurrentMap();
    MapExt *mapRecord() const { return m_mapRecord; }
    // Deletes the record; the next binding makes a new one, which reads the catalogue afresh.
    void deleteMapRecord();
    QString requestedMapId() const { return m_requestedMapId; }
    QString previousMapId() const { return m_previousMapId; }

    // Shows or hides the frame that marks the active view.
    void activeRect(bool active);
    RectItem *activeFrame() const { return m_activeFrame; }

    // The arrow on the view and the application's override cursor taken back.
    void restoreCursor();
    // The wait cursor on the view, while a map or layer change is under way.
    void setWaitCursor();

    // Shows a located place now, or, deferred, once the next map view is built.
    void showLocation(const RegisterNodeInfo &place, bool deferred);
    bool isLocationPending() const { return m_locationPending; }
    // Drops the waiting place, as when the map it belongs to is not shown after all.
    void clearLocationPending() { m_locationPending = false; }
    // Shows a waiting place; called when the scene finished a new view.
    void newViewFinished();

    // What a scene file keeps of this view; not valid without a map record or scene.
    SceneViewState sceneViewState() const;
    // The "mapInfo" element of this view in a scene file.
    void toXml(QDomElement element) const;
    void fromXml(const QDomElement &element);
    // Applies a view position restored by fromXml, once.
    void setViewParameter();
    void setPaintProperties(PaintItemManager *) {}

    // Hands the view the user's drawing layer over its map, made by the view's owner. The
    // view passes scene input and position changes to it and owns it; the ones who show
    // and edit the drawings get it back as it was made.
    template <class Layer>
    void setPaintManager(std::unique_ptr<Layer> layer)
    {
        m_paintManager = layer.get();
        setDrawingLayer(std::move(layer));
    }
    PaintItemManager *paintManager() const { return m_paintManager; }
    ViewDrawingLayer *drawingLayer() const { return m_drawingLayer.get(); }
    // Set by the view control while it restores this view from a scene file.
    bool isLoading() const { return m_loading; }
    void setLoading(bool loading) { m_loading = loading; }
    int variantIndex() const { return m_variantIndex; }
    void setVariantIndex(int index) { m_variantIndex = index; }
    int viewNumber() const { return m_viewNumber; }
    void setViewNumber(int number) { m_viewNumber = number; }

    // |c + 1| × 10¹² ≤ min(|c|, 1): the coordinate stands for "not given".
    static bool isMinusOne(double c);

signals:
    void signalShowLegendeItem(const QStringList &layers);

public slots:
    void slotViewEbene(const QStringList &layers) { viewEbene(layers); }
    void slotSceneRectChanged(const QRectF &rect);

protected:
    ViewScene2 *mapScene() const;
    // Takes the drawing layer; a view with a scene of its own hands it on.
    virtual void setDrawingLayer(std::unique_ptr<ViewDrawingLayer> layer);
    void internShowLocation(const RegisterNodeInfo &place);

private:
    void placeFrame(const QRectF &sceneRect);

    QPointer<QGraphicsView> m_view;
    MapExt *m_mapRecord = nullptr;
    QString m_requestedMapId;
    PaintItemManager *m_paintManager = nullptr;
    std::unique_ptr<ViewDrawingLayer> m_drawingLayer;
    QString m_previousMapId;
    bool m_locationPending = false;
    RegisterNodeInfo m_savedLocation;
    RectItem *m_activeFrame = nullptr;
    bool m_loading = false;
    int m_variantIndex = 0;
    int m_viewNumber = 0;
};
