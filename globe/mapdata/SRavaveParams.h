#pragma once

#include "CBoundingBox.h"
#include "CBoundingBox3D.h"
#include "CVector2.h"
#include "CVector3.h"

#include <cstdint>
#include <string>
#include <vector>

// Base texture of the globe.
enum ELandscape {
    ELANDSCAPE_PHYSICAL = 0,
    ELANDSCAPE_SATELLITE = 1,
    ELANDSCAPE_PHYSICAL_OVERLAY = 2 // a third kind drawn on the physical base
};

// The globe view's parameters: camera, the matrices and viewport of the last frame, the
// relief scale, the segment countdown and the numbered view flags (RavaveViewFlags.h). The
// engine begins with this record and adds fields of its own; drawing code receives it
// read-only and uses its projection and hit tests.
struct SRavaveParams {
    static constexpr int kFlagWords = 32;
    static constexpr int kFlagCount = kFlagWords * 32;

    ELandscape mLandscape = ELANDSCAPE_PHYSICAL;
    double mTilt = 0.0;              // degrees, 0 to 75
    double mAbstandErde = 12800.0;   // camera distance above the surface, km
    double mAbstandErdeZoom = 0.0;   // distance when a drag of the zoom control began
    double mFrontLong = 0.0;         // view centre, degrees
    double mFrontLati = 0.0;
    float mMinAbstand = 0.0f;        // current zoom limit, km
    bool mInHighResBox = false;      // the close minimum distance is allowed here
    float mProfileScale = 1.0f;      // relief exaggeration
    uint32_t *mFlags = nullptr;      // kFlagWords words, owned by the engine
    int mReloadCount = 0;            // ticks until the visible segments are chosen again
    double mModelview[16] = {};      // column-major, as OpenGL gives them
    double mProjection[16] = {};
    int mViewport[4] = {};           // x, y, width, height

    // The engine's view state (what its camera, version reply and segment choice keep).
    double mRotLati = 0.0;           // turn about x: minus the latitude of the view centre, degrees
    double mRotLong = 0.0;           // turn about y: -90 minus the longitude of the view centre
    double mRotation = 0.0;          // heading, 0 to 360
    unsigned mServerVersion = 0;     // program version the globe server offers
    int mOnline = 1;                 // 0: the service is down, mOnlineText says why
    std::string mOnlineText;
    std::string mLinkText;           // download pages of a newer version
    std::string mLinkText2;
    float mLabelSizeFactor = 1.0f;
    int mLevel = 0;                  // segment detail level, 0 to 14
    bool mMouseWheelActive = false;  // a wheel step since the last segment choice
    double mCameraFrame[16] = {};    // after the camera look-at and the depth translation
    double mModelviewTilt[16] = {};  // after the tilt
    double mModelviewCamera[16] = {}; // after the camera matrix
    unsigned mCacheVersionTextures = 0;
    unsigned mCacheVersionMaps = 0;
    unsigned mCacheVersionLines = 0;
    // Where the satellite image allows the close minimum distance: longitudes left to
    // right, latitudes top (south) to bottom (north), degrees.
    double mHighResBox[4] = {2.437195, 46.526382, 18.955444, 56.61356};
    int mOcclusionReadback = 0;      // town occlusion queries wait for their results while set
    std::string mUserName;           // the configured user, written into the files the user saves

    // Flag n is bit n % 32 of word n / 32. Numbers outside the array change nothing and
    // read as clear.
    void SetFlag(int n, bool on);
    void ClrFlag(int n);
    void SwitchFlag(int n);
    bool GetFlag(int n) const;

    // Window x and y of a point, with the stored matrices and the viewport currently set
    // in OpenGL.
    void Project(const CVector3<double> *p, CVector2<double> *out) const;
    // Widens `out` (not reset first) by the truncated projections of the box's eight corners.
    void ProjectBbox(const CBoundingBox3D<double> *box, CBoundingBox<int> *out) const;
    // Whether a patch outline faces the viewer (its second point does not project to the
    // right of the first) and its last point projects into the stored viewport. An empty
    // outline is not on the screen.
    bool InScreenRect(const std::vector<CVector3<double>> &pts) const;
    // Every outline counts as on the screen.
    bool InScreenRect2(const std::vector<CVector3<double>> &pts) const;
    // Whether window point (x, y), y upwards, lies in the window box of the four corners,
    // projected into the current viewport less the control panel strip.
    bool RectClicked(CVector3<double> *corners, int x, int y) const;
    bool RectClicked(CVector3<double> **corners, int x, int y) const;

private:
    bool ProjectWith(const CVector3<double> &p, const int *viewport, double *wx, double *wy) const;
    bool RectClickedAt(const CVector3<double> *const *corners, int x, int y) const;
};
