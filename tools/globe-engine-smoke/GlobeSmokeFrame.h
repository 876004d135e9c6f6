#pragma once

#include "GeoPlace.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QVector>

#include <memory>

class CG3D_Engine;
class QOpenGLFramebufferObject;

// One frame of the globe engine drawn from a resource folder, without the program's window:
// the engine started in the program's order, a view set directly, the towns of the visible
// segments handed to the town engine, and one normal frame with its 2D pass. Needs a current
// OpenGL context; works in the resource folder (it becomes the current folder) with the
// per-user folders under a temporary home.
class GlobeSmokeFrame
{
public:
    struct SView {
        double longitude = 10.0;
        double latitude = 50.0;
        double distanceKm = 12800.0;
        double tiltDegrees = 0.0;
        bool physical = false;
        QSize size = QSize(1024, 768);
    };

    GlobeSmokeFrame();
    ~GlobeSmokeFrame();

    // Makes the frame buffer and starts the engine; false with a reason.
    bool Start(const QString &resourceFolder, const QString &homeFolder, const SView &view, QString *error);
    // Sets the view and chooses the level, the visible segments and the segments' towns.
    void SetView(const SView &view);
    // Lists the towns of the places in the visible segments; answers how many.
    int HandTowns(const QVector<GeoPlace> &places);
    // Clear, the globe pass (stars, the level-0 mesh, halo, town points, graticule) and the
    // 2D pass (graticule labels, towns, centre cross).
    void Draw();
    QImage Picture() const;

    CG3D_Engine &Engine() { return *mEngine; }

private:
    std::unique_ptr<QOpenGLFramebufferObject> mFrame;
    std::unique_ptr<CG3D_Engine> mEngine;
    SView mView;
};
