#pragma once

#include "MoveZoomScene.h"
#include "ViewObject.h"

#include <QString>


// The map view object of the main window, "ViewObject1" or "ViewObject2": it owns the map
// scene of that name, the view's drawing manager, which draws into that scene, and the
// legend manager of the shown map.
class LegendeManager2;
class Messwerkzeug;

class VLViewObject : public ViewObject
{
    Q_OBJECT

public:
    VLViewObject(const QString &name, QObject *parent = nullptr);
    ~VLViewObject() override;

    MoveZoomScene *scene() const override { return m_scene; }
    // The legend of the shown map; it follows the view's layer selection.
    LegendeManager2 *legendeManager() const { return m_legendeManager; }
    // The measuring tool on the view's scene, made on first use.
    Messwerkzeug *messwerkzeug();
    float getZoomLevel() const;

private:
    MoveZoomScene *m_scene;
    LegendeManager2 *m_legendeManager;
    Messwerkzeug *m_messwerkzeug = nullptr;
};
