#pragma once

#include "MesswerkzeugItem2.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>

class MoveZoomScene;

// The measuring tool of one map view: one window per measuring symbol of the map's
// legend, in the legend's order (a window's index is its symbol's place in that list).
// The windows follow the zoom level: the symbols keep their map size, and the windows
// fade out below zoom 0.4 and above 1.6. Until the user moves one, they keep to the
// view's bottom right corner as it zooms and resizes.
class Messwerkzeug : public QObject
{
    Q_OBJECT

public:
    explicit Messwerkzeug(MoveZoomScene *scene, QObject *parent = nullptr);
    ~Messwerkzeug() override;

    // Adds a hidden window for the symbol, fitted to the zoom level; the windows stand in
    // the bottom right corner of the scene, one above the other, away from its middle.
    void setMessItem(const QPixmap &symbol, float zoom);
    // The same for a picture file; an unreadable file gives a window without picture.
    void setMessItem(const QString &fileName, float zoom);
    void showMessItems(bool show);
    // An index outside the list is ignored.
    void showMessItems(int index, bool show);
    // Hides every window, takes it out of the scene and releases it.
    void reset();
    // With `centre`: puts every window back into the bottom right corner of the scene.
    void reposition(bool centre);

    const QList<MesswerkzeugItem2 *> &items() const { return m_items; }

    // The windows' opacity at a zoom level: 1 from 0.4 to 1.6, fading linearly to 0 at
    // 0.15 and 1.85.
    static qreal opacityAt(float zoom);

public slots:
    void slotZoomLevel(float zoom);

private:
    void placeInCorner();
    // Whether every window still stands where it was put last.
    bool untouched() const;
    void followSceneRect();

    QPointer<MoveZoomScene> m_scene;
    bool m_hadScene = false;
    QList<MesswerkzeugItem2 *> m_items;
    // Where each window was put last; a window elsewhere has been moved by the user.
    QHash<const MesswerkzeugItem2 *, QPointF> m_placed;
};
