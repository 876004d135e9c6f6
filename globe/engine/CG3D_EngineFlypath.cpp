// The fly-path tool, the flight along its Catmull-Rom curve and the local and server
// fly-path lists.
#include "CG3D_Engine.h"

#include "CFileIO.h"
#include "CG3D_LocalScene.h"
#include "CGL_ToolDraw.h"
#include "G3D_FlyStatics.h"
#include "RavaveViewFlags.h"
#include "SFlyParams.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

// Created by the first InitFlyPath and from then on cleared and refilled, so a new flight replaces
// the curve of the one before. It stays null until then, which is why its users test it.
CSplineCatmullRom3D<double> *StaticSpline = nullptr;
// The latest direction vectors of the flight, oldest first, from which FlyPath smooths the
// heading. InitFlyPath empties it so that a new flight does not inherit old directions.
std::deque<CVector2<double>> gFlyDirections;

namespace {
constexpr const char *kLocalListName = "flypaths.txt";
constexpr const char *kSeedList = "daten/scenes/flypaths.txt";
constexpr const char *kSeedPath = "daten/scenes/flypath_000001.xml";
constexpr const char *kSeedPathName = "flypath_000001.xml";
constexpr const char *kServerPathFile = "flypath_temp.xml";

// A count of flight steps as an int: a path of absurd length (a damaged fly-path file) takes
// at most 2^30 steps instead of overflowing.
int StepCount(double steps)
{
    constexpr double kMost = 1 << 30;
    // Infinity and NaN give 0, so a distance of 0 ends in a flight without steps and not in an
    // undefined cast.
    return std::isfinite(steps) ? static_cast<int>(std::clamp(steps, -kMost, kMost)) : 0;
}

// The steps of a flight along a path of `length` seen from `distance`, at `speed`.
int FlightSteps(double distance, double length, float speed)
{
    // Distance 5000, length 20 and speed 3 give 50000 / 5000 * 20 = 200, times 3 = 600 steps. More
    // steps over the same curve mean a slower flight, so a larger speed factor slows it down.
    return StepCount(static_cast<float>(StepCount(50000.0 / distance * length)) * speed);
}

// Copies a whole file; a missing source leaves the target alone.
void CopyWhole(const std::string &from, const std::string &to)
{
    int size = 0;
    char *data = CFileIO::ReadFile(from, &size);
    if (!data)
        return;
    // An empty source leaves the target alone too. The buffer belongs to this function and is
    // released in either case.
    if (size > 0)
        CFileIO::WriteFile(to.c_str(), data, size);
    delete[] data;
}
} // namespace

// The factor multiplies the number of steps, so index 0 is the slowest flight. An index outside 0
// to 9 gets 0.76, the fastest.
float CG3D_Engine::FlypathSpeedFactor(int index)
{
    static const float kFactors[10] = {15.18f, 10.125f, 6.75f, 4.5f, 3.0f, 2.0f, 1.6f, 1.32f, 1.1f, 0.92f};
    return index >= 0 && index < 10 ? kFactors[index] : 0.76f;
}

CGL_ToolDraw *CG3D_Engine::SetAktDrawTool(int which)
{
    mAktDrawTool = which == 0 ? mDrawTool : mFlyTool;
    return mAktDrawTool;
}

std::string CG3D_Engine::SaveTempFile(const char *name, const char *data, unsigned size)
{
    // Names come from symbol links of scene files and server replies: only a plain file
    // name stays inside the temp folder.
    const std::string fileName = name ? name : "";
    // The names "." and ".." consist of permitted characters, so they have to be refused by
    // themselves.
    const bool plain = !fileName.empty() && fileName != "." && fileName != ".."
        && fileName.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.-")
            == std::string::npos;
    if (!plain || mPaths.mTemp.empty())
        return std::string();
    const std::string path = mPaths.mTemp + "/" + fileName;
    // QSaveFile puts the new content in place only on commit, so a failed write leaves an earlier
    // file of this name as it was.
    QSaveFile file(QString::fromLocal8Bit(path.c_str()));
    if (!file.open(QIODevice::WriteOnly))
        return std::string();
    // The rights are narrowed to the owner before any content is written.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(data, static_cast<qint64>(size)) != static_cast<qint64>(size) || !file.commit())
        return std::string();
    return path;
}

void CG3D_Engine::InitFlyTool()
{
    if (!mFlyToolReady) {
        // A tool that is already set is used as it is; only a tool made here is owned by the
        // engine.
        if (!mFlyTool) {
            mOwnFlyTool = std::make_unique<CGL_ToolDraw>();
            mFlyTool = mOwnFlyTool.get();
        }
        mFlyTool->mToolMode = CGL_ToolDraw::kModeFlyPath;
        mFlyTool->mNewPolygonFlags = CGL_ToolDraw::kFlagCurve;
        mShowFlypath = true;
        mFlyToolReady = true;
        if (mFlypathSaveMode == 0)
            InitFlypathsLokal();
    }
    SetAktDrawTool(1);
}

// Prepares a flight from the points of the fly tool and rewinds the counters; FlyPath then does
// the moving. It returns false if there is no tool or the tool yields no points.
bool CG3D_Engine::InitFlyPath()
{
    if (StaticSpline)
        StaticSpline->Clear();
    else
        StaticSpline = new CSplineCatmullRom3D<double>();
    if (!mFlyTool || !mFlyTool->GetSpline(StaticSpline, mFlypathEndless))
        return false;
    if (StaticSpline->PointCount() == 0)
        return false;
    StaticSpline->Prepare();
    // The step count is fixed from the distance at the start; only ChangeFlypathSpeed computes it
    // anew during the flight.
    mPathsSteps = FlightSteps(mAbstandErde, StaticSpline->GetTotalLength(), mFlypathSpeedFactor);
    mPathsStep = 0;
    mPathsRounds = 0;
    mFlyTool->mFlightRunning = true;
    gFlyDirections.clear();
    return true;
}

// Advances the flight by one step per call and returns whether it moved. Without endless mode it
// returns false once mPathsStep has reached mPathsSteps; the segments are refreshed even then.
bool CG3D_Engine::FlyPath()
{
    bool stepped = false;
    if (StaticSpline && mPathsStep < mPathsSteps) {
        double a[3] = {0, 0, 0};
        double b[3] = {0, 0, 0};
        StaticSpline->GetPoint(double(mPathsStep) / double(mPathsSteps), &a[0], &a[1], &a[2]);
        // Dividing by one more step gives a slightly smaller curve parameter: at step 100 of 200
        // it is 100 / 201 = 0.4975 against 0.5.
        StaticSpline->GetPoint(double(mPathsStep) / double(mPathsSteps + 1), &b[0], &b[1], &b[2]);
        // B lies a little behind A, so the averaged vector points against the travel.
        gFlyDirections.emplace_back(b[0] - a[0], b[1] - a[1]);
        if (gFlyDirections.size() > static_cast<size_t>(kMaxFlyDirections))
            gFlyDirections.pop_front();
        double sumX = 0.0;
        double sumY = 0.0;
        // Vectors are averaged, not angles, because the mean of 359 and 1 degrees would point the
        // opposite way.
        for (const CVector2<double> &d : gFlyDirections) {
            sumX += d.x;
            sumY += d.y;
        }
        const double n = static_cast<double>(gFlyDirections.size());
        // Travel to the north averages to (0, -1), so atan2 gives -90 and the rotation is 0.
        // Travel to the east gives (-1, 0), thus 180 + 90 = 270.
        mRotation = std::atan2(sumY / n, sumX / n) * 180.0 / M_PI + 90.0;

        ++mPathsStep;
        // An endless path starts again at step 0 and counts the round, which FlyPercent adds to
        // its result.
        if (mFlypathEndless && mPathsStep >= mPathsSteps) {
            mPathsStep = 0;
            ++mPathsRounds;
        }
        mRotLati = -a[1];
        mRotLong = -90.0 - a[0];
        mPivotOffset = a[2];
        stepped = true;
    }
    mSegmentsValid = false;
    GetFrontSegment(nullptr);
    // Only a count of 0 is raised, so a count already running is not restarted by every step.
    if (mReloadCount == 0)
        mReloadCount = 100;
    return stepped;
}

void CG3D_Engine::StopFlypath()
{
    if (mFlyTool)
        mFlyTool->mFlightRunning = false;
}

// Changes the speed during a flight without a jump along the curve. Step and step count scale
// alike: from factor 3 to 2, step 300 of 600 becomes 200 of 400, still halfway, provided the
// distance is the one the flight was planned with.
void CG3D_Engine::ChangeFlypathSpeed(int index)
{
    const float factor = FlypathSpeedFactor(index);
    if (StaticSpline && StaticSpline->PointCount() >= 2 && StaticSpline->GetTotalLength() > 0 && mPathsStep > 0) {
        // The old factor is needed for the ratio below, so it is read before the member changes.
        const float old = mFlypathSpeedFactor;
        mFlypathSpeedFactor = factor;
        mPathsSteps = FlightSteps(mAbstandErde, StaticSpline->GetTotalLength(), mFlypathSpeedFactor);
        mPathsStep = StepCount(static_cast<float>(mPathsStep) * (factor / old));
    } else {
        mFlypathSpeedFactor = factor;
        mPathsStep = 0;
    }
}

// Stores the factor for the next InitFlyPath; a flight already planned keeps its step count.
void CG3D_Engine::SetFlypathSpeed(int index)
{
    mFlypathSpeedFactor = FlypathSpeedFactor(index);
}

// Returns a fraction cut to two decimals, not a value up to 100: step 150 of 600 gives 0.25, and
// after two endless rounds 2.25.
float CG3D_Engine::FlyPercent() const
{
    if (mPathsSteps <= 0)
        return 0.0f;
    const float x = (static_cast<float>(mPathsStep) / static_cast<float>(mPathsSteps) + mPathsRounds) * 100.0f;
    return std::floor(x) / 100.0f;
}

void CG3D_Engine::SetShowFlypath(bool show)
{
    mShowFlypath = show;
    SetFlag(EG3D_FLAG_REDRAW, true);
}

// Reads the user's list of local paths. If that fails, the list and one sample path are copied
// from the program's data folder and the read is tried once more with a fresh object.
void CG3D_Engine::InitFlypathsLokal()
{
    const std::string list = mPaths.mScenes + "/" + kLocalListName;
    mFlypathsLokal = std::make_unique<CG3D_LocalScene>("flypath_");
    if (mFlypathsLokal->Read(list))
        return;
    CopyWhole(kSeedList, list);
    CopyWhole(kSeedPath, mPaths.mScenes + "/" + kSeedPathName);
    mFlypathsLokal = std::make_unique<CG3D_LocalScene>("flypath_");
    mFlypathsLokal->Read(list);
}

void CG3D_Engine::InitFlypathsServer(const std::string &listPath)
{
    mFlypathsServer = std::make_unique<CG3D_LocalScene>("");
    mFlypathsServer->Read(listPath);
}

bool CG3D_Engine::SaveFlypathLokal(std::string name, EG3DError *error)
{
    if (!mFlypathsLokal || !mFlyTool) {
        *error = EG3DERROR_NOT_WRITTEN;
        return false;
    }
    if (mFlypathsLokal->SceneExist(name)) {
        *error = EG3DERROR_NAME_EXISTS;
        return false;
    }
    // The entry comes first because AddScene supplies the file name that SaveXml needs; a failed
    // save therefore has to take the entry back.
    const std::string fileName = mFlypathsLokal->AddScene(name);
    const std::string path = mPaths.mScenes + "/" + fileName;
    if (!mFlyTool->SaveXml(path.c_str(), name.c_str(), this)) {
        // A list entry without its file would offer a path that cannot be loaded.
        mFlypathsLokal->DeleteScene(name, nullptr);
        QFile::remove(QString::fromLocal8Bit(path.c_str()));
        *error = EG3DERROR_NOT_WRITTEN;
        return false;
    }
    *error = EG3DERROR_NONE;
    return true;
}

// Saves into the temp folder and hands back file name and path. Both are set before the save, so
// they are filled even when it fails; only the return value tells whether the file exists.
bool CG3D_Engine::SaveFlypathServer(std::string name, EG3DError *error, std::string *fileName,
                                    std::string *path, bool overwrite)
{
    if (!mFlypathsServer || !mFlyTool) {
        *error = EG3DERROR_NOT_WRITTEN;
        return false;
    }
    // The old entry has to go first, or the name test below would refuse the overwrite.
    if (overwrite)
        mFlypathsServer->DeleteScene(name, nullptr);
    if (mFlypathsServer->SceneExist(name)) {
        *error = EG3DERROR_NAME_EXISTS;
        return false;
    }
    *fileName = mFlypathsServer->AddScene(name);
    *path = mPaths.mTemp + "/" + *fileName;
    if (!mFlyTool->SaveXml(path->c_str(), name.c_str(), this)) {
        mFlypathsServer->DeleteScene(name, nullptr);
        QFile::remove(QString::fromLocal8Bit(path->c_str()));
        *error = EG3DERROR_NOT_WRITTEN;
        return false;
    }
    *error = EG3DERROR_NONE;
    return true;
}

// Writes the server list and returns its path; an empty string means that no server list has been
// set up.
std::string CG3D_Engine::WriteFlightList()
{
    if (!mFlypathsServer)
        return std::string();
    mFlypathsServer->Write();
    return mFlypathsServer->ListPath();
}

void CG3D_Engine::FillFlypathList(std::vector<SSzeneFile> *list) const
{
    // Mode 0 selects the local list, any other mode the server list; GetFlypathFilename chooses
    // the same way.
    const CG3D_LocalScene *scenes = mFlypathSaveMode == 0 ? mFlypathsLokal.get() : mFlypathsServer.get();
    if (scenes)
        scenes->FillUserSzeneList(list);
    else
        list->clear();
}

bool CG3D_Engine::GetFlypathFilename(std::string name, std::string *fileName) const
{
    const CG3D_LocalScene *scenes = mFlypathSaveMode == 0 ? mFlypathsLokal.get() : mFlypathsServer.get();
    return scenes && scenes->GetSzeneFilename(name, fileName);
}

bool CG3D_Engine::LoadFlyPath(std::string name)
{
    std::string fileName;
    // Loading by name works in local mode only; a server path arrives as data through the other
    // overload.
    if (mFlypathSaveMode != 0 || !mFlypathsLokal || !mFlyTool || !mFlypathsLokal->GetSzeneFilename(name, &fileName))
        return false;
    SFlyParams params;
    if (!mFlyTool->LoadXml(mPaths.mScenes + "/" + fileName, &params))
        return false;
    // The saved altitude serves as the viewing distance and is clamped by GotoPosition; the
    // heading is set to 0.
    GotoPosition(params.mLongitude, params.mLatitude, params.mAltitude, 0.0, params.mTilt);
    return true;
}

bool CG3D_Engine::LoadFlyPath(const char *data, unsigned size)
{
    if (!mFlyTool || !data || size == 0 || size > CGL_ToolDraw::kMaxXmlBytes)
        return false;
    // LoadXml reads from a path, so the data takes a detour through a temp file. The name is
    // fixed, so each load replaces the file of the last.
    const std::string path = SaveTempFile(kServerPathFile, data, size);
    SFlyParams params;
    if (path.empty() || !mFlyTool->LoadXml(path, &params))
        return false;
    GotoPosition(params.mLongitude, params.mLatitude, params.mAltitude, 0.0, params.mTilt);
    return true;
}

// Removes the list entry first, since DeleteScene supplies the name of the file to delete. An
// unknown name touches no file.
bool CG3D_Engine::FlypathLoeschenLokal(std::string name)
{
    std::string fileName;
    if (!mFlypathsLokal || !mFlypathsLokal->DeleteScene(name, &fileName))
        return false;
    QFile::remove(QString::fromLocal8Bit((mPaths.mScenes + "/" + fileName).c_str()));
    return true;
}

bool CG3D_Engine::FlypathLoeschenServer(std::string name)
{
    if (!mFlypathsServer || !mFlypathsServer->DeleteScene(name, nullptr))
        return false;
    mFlypathsServer->Write();
    return true;
}
