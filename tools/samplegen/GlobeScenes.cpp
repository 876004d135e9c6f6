/*
 * Writes three scene files into the owner's folder below "scenes". For two of them the towns are
 * first looked up in the given places, and their positions become the points of a line or the
 * places of symbols. A shared helper then names each scene, turns it into text and saves it. The
 * scenes are written one after the other and the first failure ends the run, so files written
 * before it stay on disk.
 */
#include "GlobeScenes.h"

#include "CHRZSzene.h"
#include "GlobeFlyPaths.h"

#include <QDir>
#include <QSaveFile>

#include <memory>
#include <vector>

namespace {
using Polygon = CHRZSzene::Polygon;

QByteArray Latin1(const QString &text)
{
    return text.toLatin1();
}

// Changes the scene it is given: name and owner are set before SceneText builds the text from it.
bool WriteScene(const QDir &folder, const QString &name, CHRZSzene &scene, QString *error)
{
    // The name inside the scene is Latin-1, where the "ä" of "Hauptstädte Europas" is one byte;
    // the file name below stays a QString.
    scene.mName = Latin1(name).toStdString();
    scene.mOwner = GlobeScenes::owner().toStdString();
    const QByteArray text = QByteArray::fromStdString(scene.SceneText(true));
    QSaveFile file(folder.filePath(name));
    // A short write counts as a failure too; without commit() an earlier file of that name stays
    // as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1").arg(folder.filePath(name));
        return false;
    }
    return true;
}
} // namespace

QStringList GlobeScenes::names()
{
    // The order matters: write() picks the names by index, 0 for the river, 1 for the capitals, 2
    // for the mountains.
    return {QStringLiteral("Rhein"), QStringLiteral("Hauptstädte Europas"), QStringLiteral("Alpen")};
}

bool GlobeScenes::write(const QString &serverFolder, const QVector<GeoPlace> &places, QString *error)
{
    const QDir folder(QDir(serverFolder).filePath(QStringLiteral("scenes/") + owner()));
    // The path "." makes the folder itself with its missing parents, and succeeds if it already
    // exists.
    if (!folder.mkpath(QStringLiteral("."))) {
        *error = QStringLiteral("cannot create %1").arg(folder.path());
        return false;
    }
    const QStringList sceneNames = names();

    // The Rhine from Basel to Düsseldorf over western Germany, with its name.
    QVector<QPointF> rhine;
    if (!GlobeFlyPaths::townPositions(places,
                                      {{QStringLiteral("Basel"), QStringLiteral("CH")},
                                       {QStringLiteral("Karlsruhe"), QStringLiteral("DE")},
                                       {QStringLiteral("Mannheim"), QStringLiteral("DE")},
                                       {QStringLiteral("Mainz"), QStringLiteral("DE")},
                                       {QStringLiteral("Koblenz"), QStringLiteral("DE")},
                                       {QStringLiteral("Köln"), QStringLiteral("DE")},
                                       {QStringLiteral("Düsseldorf"), QStringLiteral("DE")}},
                                      &rhine, error))
        return false;
    {
        CHRZSzene scene;
        scene.mLatitude = 50.0;
        scene.mLongitude = 7.5;
        scene.mAltitude = 900.0;
        scene.mTexture = "phy";
        scene.mLayers = {"graticule", "borders1", "town500k"};
        // The scene gets only the address of this vector, so it must live until WriteScene has
        // returned.
        std::vector<std::unique_ptr<Polygon>> polygons;
        auto line = std::make_unique<Polygon>();
        line->mColor = {0.0f, 0.3f, 1.0f, 1.0f};
        line->mWidth = 3.0f;
        for (const QPointF &p : rhine)
            line->mVertices.emplace_back(p.x(), p.y(), 0.0, 0);
        polygons.push_back(std::move(line));
        scene.mPolygonList = &polygons;
        // Longitude comes before latitude here: 7.6, 50.3 lies close to the view's centre at
        // longitude 7.5, latitude 50.0.
        scene.mUserTexts.push_back({"Rhein", 7.6, 50.3, 0.0, 0.0, 1.0});
        if (!WriteScene(folder, sceneNames[0], scene, error))
            return false;
    }

    // Five capitals with a 3D symbol each.
    QVector<QPointF> capitals;
    if (!GlobeFlyPaths::townPositions(places,
                                      {{QStringLiteral("Berlin"), QStringLiteral("DE")},
                                       {QStringLiteral("Paris"), QStringLiteral("FR")},
                                       {QStringLiteral("Rome"), QStringLiteral("IT")},
                                       {QStringLiteral("Vienna"), QStringLiteral("AT")},
                                       {QStringLiteral("Madrid"), QStringLiteral("ES")}},
                                      &capitals, error))
        return false;
    {
        CHRZSzene scene;
        scene.mLatitude = 47.0;
        scene.mLongitude = 8.0;
        scene.mAltitude = 4000.0;
        scene.mTexture = "phy";
        scene.mLayers = {"capitals1"};
        std::vector<std::unique_ptr<CG3D_SymbolEntry>> symbols;
        // The symbols differ only in their position; id, flag, height value and distance limit are
        // the same for each.
        for (const QPointF &p : capitals) {
            auto entry = std::make_unique<CG3D_SymbolEntry>();
            entry->mId = 3000;
            entry->mPos.Set(p.x(), p.y(), 25.0);
            entry->mFlags = CG3D_SymbolEntry::FLAG_3D;
            entry->mMaxDist = 12800.0f;
            symbols.push_back(std::move(entry));
        }
        scene.mSymbolEntryVec = &symbols;
        if (!WriteScene(folder, sceneNames[1], scene, error))
            return false;
    }

    // The Alps seen at a slant on the satellite picture.
    CHRZSzene alps;
    alps.mLatitude = 46.5;
    alps.mLongitude = 10.0;
    alps.mAltitude = 400.0;
    // The other two scenes leave the tilt at its default.
    alps.mTilt = 60.0;
    alps.mTexture = "sat";
    return WriteScene(folder, sceneNames[2], alps, error);
}
