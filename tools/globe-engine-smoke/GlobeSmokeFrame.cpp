/*
 * Drives the globe engine through one picture in an off-screen frame buffer. Start prepares the
 * process-wide state (current folder, HOME, window measures) and the engine, then passes on to
 * SetView, which turns a view into engine angles and has the engine work out level and segments.
 * HandTowns builds on that level and those segments, so it has to follow SetView and come before
 * the Draw that should show the towns. Draw fills the frame buffer and Picture reads it back. The
 * caller's OpenGL context has to stay current through all of this.
 */
#include <GL/glew.h> // before every other OpenGL header

#include "GlobeSmokeFrame.h"

#include "CG3D_Engine.h"
#include "CG3D_TownEngine.h"
#include "CTown.h"
#include "CStr.h"
#include "GlobalMetrics.h"
#include "RavaveViewFlags.h"

#include <QDir>
#include <QOpenGLFramebufferObject>

#include <set>

namespace {
// Towns smaller than this are left out: the label classes of the frame start there.
constexpr double kSmallestTown = 20000;
} // namespace

GlobeSmokeFrame::GlobeSmokeFrame() = default;

// Defined here, where the engine and frame buffer types are complete, since the header only
// declares them and unique_ptr needs the full type to delete. The engine is declared last and so
// is destroyed first, while the frame buffer still exists.
GlobeSmokeFrame::~GlobeSmokeFrame() = default;

bool GlobeSmokeFrame::Start(const QString &resourceFolder, const QString &homeFolder, const SView &view,
                            QString *error)
{
    // Changes the folder of the whole process, so relative paths of the caller mean something else
    // from here on.
    if (!QDir::setCurrent(resourceFolder)) {
        *error = QStringLiteral("no resource folder %1").arg(resourceFolder);
        return false;
    }
    // Has to be set before InitUserPath, whose folders belong under this home.
    qputenv("HOME", QFile::encodeName(homeFolder));
    // The depth attachment is needed because Draw clears the depth buffer and tests against it.
    mFrame = std::make_unique<QOpenGLFramebufferObject>(view.size, QOpenGLFramebufferObject::Depth);
    if (!mFrame->isValid() || !mFrame->bind()) {
        *error = QStringLiteral("no frame buffer of %1 x %2").arg(view.size.width()).arg(view.size.height());
        return false;
    }
    GlobalSetWindow(float(view.size.width()), float(view.size.height()));
    GlobalSetPanelHeight(0.0f);
    SetGlobalRetinaScaleFactor(1.0f);
    // A static value, which would otherwise carry over from an earlier engine in the same process.
    CG3D_Engine::SetLastHeightKm(0.0);

    mEngine = std::make_unique<CG3D_Engine>();
    if (!mEngine->InitUserPath()) {
        *error = QStringLiteral("no per-user folders under %1").arg(homeFolder);
        return false;
    }
    mEngine->SetRavaveTextur(view.physical ? ELANDSCAPE_PHYSICAL : ELANDSCAPE_SATELLITE);
    mEngine->InitParameter();
    mEngine->InitObjects(ELANGUAGE_GERMAN);
    // Country, ocean and sea names.
    mEngine->SwitchLayoutKat(EStringKat(1), true);
    mEngine->SwitchLayoutKat(EStringKat(9), true);
    mEngine->TestFlags();
    for (int flag : {EG3D_FLAG_TILELAYER, EG3D_FLAG_GRADNETZ, EG3D_FLAG_STARS, EG3D_FLAG_HALO, EG3D_FLAG_CROSS,
                     EG3D_FLAG_TOWNS_3MILLION, EG3D_FLAG_TOWNS_1TO3MILLION, EG3D_FLAG_TOWNS_500000,
                     EG3D_FLAG_TOWNS_100000, EG3D_FLAG_TOWNS_20000, EG3D_FLAG_CAPITALS, EG3D_FLAG_TOWNNAMES})
        mEngine->SetFlag(flag, true);
    SetView(view);
    return true;
}

// Needs the engine made by Start. The size and the base texture of a view take effect only in
// Start; a later call changes just position, distance and tilt.
void GlobeSmokeFrame::SetView(const SView &view)
{
    mView = view;
    CG3D_Engine &engine = *mEngine;
    // The engine turns the globe, not the viewer, hence the reversed signs: longitude 10 gives
    // -100 and latitude 50 gives -50.
    engine.mRotLong = -90.0 - view.longitude;
    engine.mRotLati = -view.latitude;
    engine.mRotation = 0.0;
    engine.mTilt = view.tiltDegrees;
    // Through the camera, so the labels stretch with the distance.
    engine.SetAbstandErde(view.distanceKm);
    engine.GetFrontSegment(nullptr);
    engine.CalcDistTranslate();
    engine.GetLevelParams();
    engine.GetVisibleSegments3();
    engine.SetOsmLevelForView();
    engine.CalcVisibleStrings();
}

// Goes through all places once for each visible segment and adds those that fall into it. A place
// has one segment at a given level and the set holds each segment once, so a place is not added
// twice in one call.
int GlobeSmokeFrame::HandTowns(const QVector<GeoPlace> &places)
{
    CG3D_Engine &engine = *mEngine;
    CG3D_TownEngine &towns = *engine.mTownEngine;
    towns.ResetTowns();
    std::set<CSegment> segments;
    // The visible segments are rebuilt as town segments of the current level; the set drops
    // duplicates.
    for (const CSegment &visible : engine.mVisibleSegments)
        segments.insert(CSegment(visible.mX, visible.mY, engine.mLevel, CSegment::kTypeTowns));
    int count = 0;
    for (const CSegment &segment : segments) {
        towns.InsertSegment(segment);
        for (const GeoPlace &place : places) {
            if (place.isSection() || place.population < kSmallestTown)
                continue;
            CSegment at(0, 0, 0, CSegment::kTypeTowns);
            // The place's segment is worked out at the same level as the visible ones, otherwise
            // the x and y below could not be compared.
            at.GetSegment(engine.mLevel, place.lon, place.lat);
            if (at.mX != segment.mX || at.mY != segment.mY)
                continue;
            auto *town = new CTown;
            town->mId = unsigned(place.id);
            town->SetNameAndPopulation(place.name.toLatin1().constData(), int(place.population));
            town->mLongitude = float(place.lon);
            town->mLatitude = float(place.lat);
            // Capital wins over the seat of a first-order division (PPLA) when a place is both.
            town->mFlags = place.isCapital()                            ? CTown::kCapital
                : place.featureCode == QLatin1String("PPLA") ? CTown::kSecondaryCapital
                                                             : 0;
            town->mFontTableau = &towns.mFontTableau1;
            // On success the town engine keeps the pointer; when it refuses, the town still
            // belongs to this method and is deleted and not counted.
            if (!towns.AddTown(town)) {
                delete town;
                continue;
            }
            town->CalcRect();
            ++count;
        }
    }
    // Runs once after the last town, so that the drawing list covers all segments.
    towns.CreateDrawingVector(segments, engine.mLevel);
    return count;
}

void GlobeSmokeFrame::Draw()
{
    CG3D_Engine &engine = *mEngine;
    // Bound again on each call, as another frame buffer may have been bound since Start.
    mFrame->bind();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1.0f, 1.0f, 1.0f);
    engine.StartModelView();
    engine.StandardTransformation3D();
    engine.GetMatrices();
    engine.DrawOsmTiles();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    engine.DrawTownPoints();
    // The clipping plane is on for the graticule lines only and is switched off again before the
    // names are drawn.
    engine.ActivateClippingPlane(true, true);
    if (engine.mLevel <= 13)
        glEnable(GL_DEPTH_TEST);
    engine.DrawGradnetz();
    engine.ActivateClippingPlane(false, false);
    glDisable(GL_LIGHTING);
    // From here on names and the 2D pass are painted over the globe without being hidden by its
    // depth values.
    glDisable(GL_DEPTH_TEST);
    glColor3f(1.0f, 1.0f, 1.0f);
    engine.DrawStringListLayout();
    glDisable(GL_TEXTURE_2D);

    engine.StartProjectionView();
    glLineWidth(1.0f);
    engine.DrawGradnetzText();
    engine.DrawTowns();
    engine.DrawCenterCross();
    glFinish();
}

QImage GlobeSmokeFrame::Picture() const
{
    return mFrame->toImage();
}
