#pragma once

#include <QObject>
#include <QString>

class QDomDocument;
class QDomElement;

// The view control of the product's single and split map views: which map each view
// shows. The running product makes it once and initialises it
// at its first start; a product switch keeps it.
class VLViewControl : public QObject
{
    Q_OBJECT

public:
    explicit VLViewControl(QObject *parent = nullptr);

    // Sets up the first view; the product asks `isInitialized` to do it only once.
    void initialize();
    bool isInitialized() const { return m_initialized; }

    // The map shown in view 1 (`view1` true) or view 2; "default" while none is chosen.
    QString mapId(bool view1 = true) const;
    void setMapId(const QString &mapId, bool view1 = true);

    // Asks to save the current scene when the views hold drawings of the user; true
    // when the user chose to save first. The views hold no drawings yet.
    bool saveChangedSzene();

    // The view state for a scene file: the "manager" element with id "map" and one
    // "view" per shown view, each with its "mapInfo".
    QDomElement toXml(QDomDocument &document) const;

    void retranslateUi();

    // Whether the two views of the split view zoom together.
    bool isSimilarZoom() const { return m_similarZoom; }
    void setSimilarZoom(bool on) { m_similarZoom = on; }
    // Re-places the on-map items of the shown views after the main window moved.
    void repositionItems();

public slots:
    // Opens a map in the active view (view 1 until the split view exists).
    void slotChangeMapView(const QString &mapId);
    // Asks for the 3D relief view of a map; the relief view listens to signalShow3DView.
    void show3DView(const QString &mapId);
    void slotShow3dView(const QString &mapId);
    // Switches the active view to the map, then asks for its exercises, which the
    // lessons listen for on signalShowAufgaben.
    void slotShowAufgaben(const QString &mapId);
    // Every click of the map toolbar: 6 switches the zoom synchronisation, then every id
    // goes on to the main window's controller.
    void slotClickedItem(int id);

signals:
    void signalToolbarClicked(int id);
    void signalShow3DView(const QString &mapId);
    void signalShowAufgaben(const QString &mapId);

private:
    bool m_initialized = false;
    bool m_similarZoom = false;
    QString m_mapId1 = QStringLiteral("default");
    QString m_mapId2 = QStringLiteral("default");
};
