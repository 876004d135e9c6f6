// The engine's operations on the user's drawings (through the active drawing tool), on
// the distance measurements with their marker crosses, and the names of the view flags.
#include "CG3D_Engine.h"

#include "CGL_StringListInterface.h"

#include "CCalcDistance.h"
#include "CG3D_SymbolTable.h"
#include "CGL_ToolDraw.h"
#include "CMessKreisList.h"
#include "GlobalMetrics.h"
#include "NColors.h"
#include "RavaveViewFlags.h"
#include "TraceHooks.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {
// The drawing tool's mode kept by SaveToolMode, one for the program.
int gSavedToolMode = CG3D_Engine::kNoSavedToolMode;
constexpr double kCrossRange = 6000.0; // km from the view centre
constexpr int kLastReportedFlag = 51;
} // namespace

// Besides the mode this drops the reference to the polygon in progress, which RestoreToolMode does
// not do.
void CG3D_Engine::SetToolMode(EToolMode mode)
{
    if (!mDrawTool)
        return;
    mDrawTool->mToolMode = mode;
    mDrawTool->mCurrentPoly = nullptr;
}

// There is a single slot, so a second save before a restore replaces the first mode.
void CG3D_Engine::SaveToolMode()
{
    if (mDrawTool)
        gSavedToolMode = mDrawTool->mToolMode;
}

// Uses the saved mode up: another call does nothing until SaveToolMode has run again. Without a
// drawing tool the saved mode is kept for later.
void CG3D_Engine::RestoreToolMode()
{
    if (gSavedToolMode == kNoSavedToolMode || !mDrawTool)
        return;
    mDrawTool->mToolMode = static_cast<EToolMode>(gSavedToolMode);
    gSavedToolMode = kNoSavedToolMode;
}

bool CG3D_Engine::IsPolygonToolActive() const
{
    return mAktDrawTool && mAktDrawTool->IsPolygonToolActive();
}

// A line is drawn by this call, then ToolPenSetVertex for each point, then ToolPenUp.
void CG3D_Engine::ToolPenDown(const SToolProperty *property)
{
    if (mAktDrawTool)
        mAktDrawTool->NewPolygon(property);
}

void CG3D_Engine::ToolPenUp()
{
    if (mAktDrawTool)
        mAktDrawTool->EndPolygon();
}

void CG3D_Engine::ToolPenSetVertex(double longitude, double latitude, double heightInMetres)
{
    if (mAktDrawTool)
        mAktDrawTool->AddVertex(longitude, latitude, heightInMetres, true);
}

// Works on mDrawTool, not on the active tool that the pen calls use, and applies the current
// profile scale.
bool CG3D_Engine::ToolTessPoly()
{
    return mDrawTool && mDrawTool->TessLastPoly(mProfileScale);
}

bool CG3D_Engine::UserLineClicked(int x, int y)
{
    return mAktDrawTool && mAktDrawTool->InsidePolygon(x, y, this);
}

bool CG3D_Engine::CutUserLine(int x, int y)
{
    // Turns y from the top edge into y from the bottom edge: 100 in a window 800 high becomes 700.
    // UserLineClicked hands its y on unchanged.
    return mAktDrawTool && mAktDrawTool->CutPolygons(x, static_cast<int>(GlobalWindowHeight()) - y, this);
}

void CG3D_Engine::MoveSelectedLineAbsolut(double dLongitude, double dLatitude)
{
    if (mAktDrawTool)
        mAktDrawTool->MoveSelectedLineAbsolut(dLongitude, dLatitude, this);
}

void CG3D_Engine::UnselectPoly()
{
    if (mAktDrawTool)
        mAktDrawTool->UnselectPoly();
}

void CG3D_Engine::ChangeSelectedColor(const float *rgba)
{
    if (!mAktDrawTool)
        return;
    // Only three components of rgba are read. Alpha is passed as 1, since transparency has its own
    // call.
    const SColor4 colour{rgba[0], rgba[1], rgba[2], 1.0f};
    mAktDrawTool->ChangeSelectedColor(&colour);
    SetFlag(EG3D_FLAG_REDRAW, true);
}

void CG3D_Engine::ChangeSelectedLineWidth(float width)
{
    if (!mAktDrawTool)
        return;
    mAktDrawTool->ChangeSelectedLineWidth(width);
    SetFlag(EG3D_FLAG_REDRAW, true);
}

void CG3D_Engine::ChangeSelectedTransparency(float transparency)
{
    if (!mAktDrawTool)
        return;
    mAktDrawTool->ChangeSelectedTransparency(transparency);
    SetFlag(EG3D_FLAG_REDRAW, true);
}

void CG3D_Engine::DeleteSelectedLine()
{
    if (mAktDrawTool)
        mAktDrawTool->DeleteSelected();
}

void CG3D_Engine::ToolDeleteLast()
{
    if (!mAktDrawTool)
        return;
    mAktDrawTool->DeleteLast();
    SetFlag(EG3D_FLAG_REDRAW, true);
}

// The bits can be combined: 0x01 clears the drawings, 0x10 the flight path, 0x02 the texts, 0x08
// the measurements and 0x04 the symbols, so 0x09 removes drawings and measurements together. Only
// 0x20 looks at kind, and it deletes just the selected object.
void CG3D_Engine::ToolDelete(unsigned flags, EG3D_HoldObject kind)
{
    if (flags & 0x20) {
        if (kind == EG3D_HOLD_LINE && mAktDrawTool)
            mAktDrawTool->DeleteSelected();
        else if (kind == EG3D_HOLD_SYMBOL && mSymbolTable)
            mSymbolTable->DeleteSelectedSymbol();
        else if (kind == EG3D_HOLD_USERTEXT)
            DeleteselectedUserString();
    }
    if ((flags & 0x01) && mDrawTool)
        mDrawTool->DeleteAll();
    if ((flags & 0x10) && mFlyTool)
        mFlyTool->DeleteAll();
    if (flags & 0x02)
        DeleteUserStrings();
    if (flags & 0x08) {
        if (mMessKreisList)
            mMessKreisList->Clear();
        // The crosses are kept apart from the measuring list, so they need their own clearing;
        // ClearMessPoints empties only the list.
        mBlueCrosses.clear();
    }
    if ((flags & 0x04) && mSymbolTable)
        mSymbolTable->ClearEntryList();
    SetFlag(EG3D_FLAG_REDRAW, true);
}

void CG3D_Engine::TestFadePolys()
{
    if (mAktDrawTool && mAktDrawTool->TestFadePolys())
        SetFlag(EG3D_FLAG_REDRAW, true);
}

void CG3D_Engine::DrawToolLines()
{
    glDisable(GL_LIGHTING);
    glColor4fv(NColors::Weiss);
    if (mDrawTool)
        mDrawTool->DrawAllLines(this);
    // During a flight the path is drawn only when the user chose to see it.
    if (mFlyTool && (mShowFlypath || mFlypathMode != EFLYPATHMODE_FLY)) {
        // From here on the depth test stays off, also for the measurements drawn below and after
        // the return.
        glDisable(GL_DEPTH_TEST);
        mFlyTool->DrawAllLines(this);
    }
    if (mMessKreisList)
        mMessKreisList->DrawAll(this);
    glColor4fv(NColors::Weiss);
}

void CG3D_Engine::DrawSelectedPolys()
{
    // The selection box is shown only while no flight path mode is on.
    if (mAktDrawTool && mFlypathMode == EFLYPATHMODE_NONE)
        mAktDrawTool->DrawSelectedBox();
}

void CG3D_Engine::AddMessPoint(double longitude, double latitude, double heightInMetres)
{
    if (mMessKreisList)
        mMessKreisList->AddPoint(longitude, latitude, heightInMetres);
    // The cross is stored even without a measuring list. Its height uses the profile scale of this
    // moment: 100 m at scale 1 gives 101 / 254900, about 0.0004 units, and a later change of scale
    // does not alter it.
    CG3D_BlueCross cross;
    cross.mLongitude = longitude;
    cross.mLatitude = latitude;
    // Metres to globe units (the earth radius 6372500 m is 25 units), lifted by a metre.
    cross.mHeight = (heightInMetres + 1.0) * mProfileScale / 254900.0;
    mBlueCrosses.push_back(cross);
}

void CG3D_Engine::ClearMessPoints()
{
    if (mMessKreisList)
        mMessKreisList->Clear();
}

// Without a list all three results are set to zero, so none of the pointers may be null.
void CG3D_Engine::GetMeasureLengths(double *total, double *rhumbTotal, double *last) const
{
    if (mMessKreisList) {
        mMessKreisList->GetMeasureLengths(total, rhumbTotal, last);
    } else {
        *total = 0.0;
        *rhumbTotal = 0.0;
        *last = 0.0;
    }
}

int CG3D_Engine::MessPunkte() const
{
    return mMessKreisList ? mMessKreisList->Count() : 0;
}

void CG3D_Engine::DrawBlueCrosses()
{
    if (mBlueCrosses.empty())
        return;
    glLineWidth(GlobalRetinaScaleFactor());
    glColor4fv(NColors::Blau);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    // Taken by reference, because the window position is stored back into each cross.
    for (CG3D_BlueCross &cross : mBlueCrosses) {
        // gluProject also succeeds for points behind the globe, so distance has to keep those out.
        // A quarter of the circumference is about 10,000 km, which puts the limit well inside the
        // near half.
        if (CCalcDistance::Calc(mFrontLong, mFrontLati, cross.mLongitude, cross.mLatitude) >= kCrossRange)
            continue;
        const CVector3<double> p = CMessKreis::GlobePoint(cross.mLongitude, cross.mLatitude, 25.0 + cross.mHeight);
        double wx = 0, wy = 0, wz = 0;
        // Needs the matrices and viewport of the view being drawn. If the projection fails, the
        // cross keeps its previous window position and is still drawn.
        if (gluProject(p.x, p.y, p.z, mModelview, mProjection, mViewport, &wx, &wy, &wz) == GL_TRUE) {
            cross.mWindowX = wx;
            cross.mWindowY = wy;
            cross.mWindowZ = wz;
        }
        cross.Draw(mCross.get());
    }
    glColor4fv(NColors::Weiss);
    glLineWidth(1.0f);
}

void CG3D_Engine::RotationChanged()
{
    // Brings the angle into 0 to 360 degrees with both ends allowed: -30 becomes 330, 725 becomes
    // 5, and 360 itself stays.
    while (mRotation < 0.0)
        mRotation += 360.0;
    while (mRotation > 360.0)
        mRotation -= 360.0;
    if (!mStringList->IsInit())
        return;
    // Between these angles the map is more than a quarter turn from upright, so the lettering has
    // to be reversed. Exactly 90 and 270 still count as upright.
    const bool reverse = mRotation > 90.0 && mRotation < 270.0;
    // The visibility check over the visible segments is repeated only when the direction flips,
    // not on every small turn.
    if (reverse != mStringList->GetReverse()) {
        mStringList->SetReverse(reverse);
        mStringList->CheckVisible(&mVisibleSegments, this);
    }
}

void CG3D_Engine::InitFlagMap()
{
    // Every in-view control that switches a flag, by its name (OrthodromBt is registered
    // once: a second registration of the same pair changes nothing).
    for (const SViewFlagName &entry : kViewFlagNames)
        mFlagMap.AddString(entry.name, entry.number);
}

// Returns 0 for a null name as well as for an unknown one, so Find's negative result does not
// reach the caller.
int CG3D_Engine::GetMapId(const char *name) const
{
    if (!name)
        return 0;
    const int id = mFlagMap.Find(name);
    return id < 0 ? 0 : id;
}

const char *CG3D_Engine::GetMapName(int flag)
{
    const std::optional<std::string> name = mFlagMap.FindText(flag);
    if (!name)
        return nullptr;
    // The text is copied into a member because the local one ends with this call. The returned
    // pointer holds only until the next successful call, which overwrites it.
    mFlagName = *name;
    return mFlagName.c_str();
}

// Replaces the content of the vector with the numbers of the set flags in ascending order. Flags
// above kLastReportedFlag are not reported, while that one itself is.
void CG3D_Engine::GetActiveFlags(std::vector<int> *flags) const
{
    flags->clear();
    for (int n = 0; n <= kLastReportedFlag; ++n) {
        if (GetFlag(n))
            flags->push_back(n);
    }
}
