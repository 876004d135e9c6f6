#pragma once

#include "RegisterNodeInfoExt.h"
#include "VLScene.h"
#include "RectItem.h"
#include "ViewObject.h"

#include <QPointer>

#include <functional>

class LegendeManager2;
class LocatorWidget;
class Massstab2;
class Messwerkzeug;
class PathText;
class Timeslider;
class TopTextItem;
class VLLocatorWidget2;
class VLMapManager;

// The controller of one map view of the main window, "ViewObject1" (the normal view) or
// "ViewObject2" (the second view of the split screen). It owns the map scene and the
// overlays it creates on first use: time slider, scale bar, measuring tool, map title and
// the outline of a located place; it binds the view to its navigator. The drawing layer
// and the legend of the map are made above the view by its owner, who hands them in and
// connects the legend to the view's reports.
class VLViewObject : public ViewObject
{
    Q_OBJECT

public:
    explicit VLViewObject(const QString &name, QObject *parent = nullptr);
    ~VLViewObject() override;

    VLScene *scene() const override { return m_mapScene; }
    VLScene *vlScene() const { return m_mapScene; }
    void showPlaceholder() override;
    void showSavedLocation() override;

    // The legend of the shown map, as its owner made it; the view itself does not use it.
    void setLegendeManager(LegendeManager2 *legend) { m_legendManager = legend; }
    LegendeManager2 *legendeManager() const { return m_legendManager; }
    // The product's catalogue, which tells whether a map's files are missing; handed in
    // by whoever creates the view object. Without it a map counts as missing when its
    // picture file is.
    void setMapManager(VLMapManager *catalogue);
    VLMapManager *mapManager() const;
    float getZoomLevel() const;

    // The overlays, each made on first use and kept for every later map.
    Timeslider *timeslider();
    Massstab2 *massstab();
    Messwerkzeug *messwerkzeug();
    TopTextItem *topTitel();
    PathText *placeHighlight() const { return m_placeHighlight; }

    // The navigator of this view, taken from the navigator panel: the first for a name
    // with "1", the second for a name with "2", none otherwise or without a panel.
    LocatorWidget *locatorWidget();
    // The main window's navigator panel, asked for when the view first needs its
    // navigator; handed by whoever creates the view object, before it is attached to a
    // graphics view. The panel may answer null.
    using NavigatorPanel = std::function<VLLocatorWidget2 *()>;
    void setNavigatorPanel(NavigatorPanel panel);

    // The frame, and the navigator's rectangle marked active unless the view is one of
    // two split views that is not active.
    void activeRect(bool active, bool split);
    using ViewObject::activeRect;
    bool isActiveMarked() const { return activeFrame() && activeFrame()->isVisible(); }

    // Switches the view to the map: record and starting layer list, then (attached to a
    // graphics view) legend, navigator, main-window panels, drawing, title, the stored layer
    // selection and the time slider. A missing map is reported and "default" shown.
    void changeMap(const QString &mapId);
    // Reads the last real map's catalogue data afresh and changes to it; nothing before the
    // first change.
    void reloadMap();
    // A map with variants shows the selection on every variant, any other map as the base.
    void viewEbene(const QStringList &layers) override;
    void viewEbeneVarianten(const QStringList &layers);
    // A map with variants hands all its variant files to the scene, any other map its one file.
    void setMapFilename() override;
    // Hides the time slider for a map without variants, else sets it up for the group.
    void setVarianten();

    // The last map id changed to other than "default", shared by both views.
    static QString lastMapId();
    static void setLastMapId(const QString &id);

    // The scale bar and the measuring button follow the shown map's scale.
    void setMassstab();

    // A located place with its outline: shown now, or once the next map view is built.
    void showLocation(const RegisterNodeInfoExt &place, bool deferred);

    void toXml(QDomElement element);
    void fromXml(const QDomElement &element);

    // The points of an outline text "x,y x,y ...": parts without two non-empty
    // comma-separated pieces are skipped.
    static QList<QPointF> outlinePoints(const QString &text);

signals:
    void signalLoading();
    // The view changed its map (before its drawings are cleared): the panels follow it.
    void signalMapChanged(VLViewObject *view);
    // The shown map has a scale (distances can be measured on it) or has none.
    void signalScaleKnown(bool hasScale);
    // The time slider moved to `percentage` inside segment `index`.
    void signalTimesliderValueChanged(int index, int percentage);
    // The view shows a map with the legend in the container at `legendePath`, or (both
    // empty) a map without legend.
    void signalLegendeChanged(const QString &mapId, const QString &legendePath);
    // A new view of the map is built (not while a scene file restores it): what the legend
    // placed over the map takes its place again.
    void signalItemsPlaced(VLViewObject *view);

public slots:
    void slotNewViewFinished(bool newView);
    // Tells the user once that the shown map cannot give all its pictures.
    void slotMapDamaged();
    void slotSetItemsPosition();

protected:
    void setDrawingLayer(std::unique_ptr<ViewDrawingLayer> layer) override;

private:
    void readStarterEbenenListe();
    void showPreviews();
    void showTitle();

    VLScene *m_mapScene = nullptr;
    PathText *m_placeHighlight = nullptr;
    RegisterNodeInfoExt m_savedLocationExt;
    Timeslider *m_timeSlider = nullptr;
    Massstab2 *m_scaleBar = nullptr;
    Messwerkzeug *m_measuringTool = nullptr;
    TopTextItem *m_titleItem = nullptr;
    LegendeManager2 *m_legendManager = nullptr;
    LocatorWidget *m_locator = nullptr;
    NavigatorPanel m_navigatorPanel;
    QPointer<VLMapManager> m_catalogue;
};
