/*
 * Turns a fixed list of towns into a curved fly path and stores it as the seed of the globe's
 * local fly-path list. write() gets the positions from rhineTowns(), which hands its table to
 * townPositions() for the lookup. It then writes the list first, because AddScene() supplies the
 * name of the path file saved after it. A failing step sets *error and ends the run, leaving what
 * is already written.
 */
#include "GlobeFlyPaths.h"

#include "CG3D_LocalScene.h"
#include "CGL_ToolDraw.h"
#include "NColors.h"
#include "SRavaveParams.h"

#include <QFile>

namespace {
struct Town {
    const char *name;
    const char *country;
};

// Downstream order.
const Town kRhineTowns[] = {
    {"Basel", "CH"},    {"Strasbourg", "FR"}, {"Karlsruhe", "DE"}, {"Speyer", "DE"},   {"Mannheim", "DE"},
    {"Worms", "DE"},    {"Mainz", "DE"},      {"Bingen am Rhein", "DE"}, {"Koblenz", "DE"}, {"Bonn", "DE"},
    {"Köln", "DE"},     {"Düsseldorf", "DE"}, {"Duisburg", "DE"},  {"Wesel", "DE"},    {"Emmerich", "DE"},
    {"Nijmegen", "NL"}, {"Rotterdam", "NL"},
};
} // namespace

bool GlobeFlyPaths::townPositions(const QVector<GeoPlace> &places, const QVector<QPair<QString, QString>> &towns,
                                  QVector<QPointF> *path, QString *error)
{
    path->clear();
    for (const auto &town : towns) {
        const GeoPlace *best = nullptr;
        // Name and country must both match exactly. The strict comparison keeps the earlier place
        // when two have the same population.
        for (const GeoPlace &place : places) {
            if (place.name == town.first && place.country == town.second
                && (!best || place.population > best->population))
                best = &place;
        }
        // The path still holds the towns found so far, so callers must go by the return value.
        if (!best) {
            *error = QStringLiteral("the places hold no %1 (%2)").arg(town.first, town.second);
            return false;
        }
        path->append(QPointF(best->lon, best->lat));
    }
    return true;
}

bool GlobeFlyPaths::rhineTowns(const QVector<GeoPlace> &places, QVector<QPointF> *path, QString *error)
{
    QVector<QPair<QString, QString>> towns;
    for (const Town &town : kRhineTowns)
        towns.append({QString::fromUtf8(town.name), QLatin1String(town.country)});
    return townPositions(places, towns, path, error);
}

bool GlobeFlyPaths::write(const QDir &root, const QVector<GeoPlace> &places, QString *error)
{
    QVector<QPointF> rhine;
    if (!rhineTowns(places, &rhine, error))
        return false;
    if (!root.mkpath(QStringLiteral("daten/scenes"))) {
        *error = QStringLiteral("cannot create %1").arg(root.filePath(QStringLiteral("daten/scenes")));
        return false;
    }
    // The list and the path are written by the program's own classes, so the seed reads
    // exactly as the user's own fly paths do.
    const std::string list = QFile::encodeName(root.filePath(listPath())).toStdString();
    // Without this, Read() would take in the list of an earlier run and the scene would be added
    // to it again.
    QFile::remove(QString::fromStdString(list));
    CG3D_LocalScene scenes("flypath_");
    scenes.Read(list);
    const std::string fileName = scenes.AddScene("Rhein");
    if (!scenes.Write()) {
        *error = QStringLiteral("cannot write %1").arg(root.filePath(listPath()));
        return false;
    }
    CGL_ToolDraw tool;
    tool.mToolMode = CGL_ToolDraw::kModeFlyPath;
    tool.mNewPolygonFlags = CGL_ToolDraw::kFlagCurve;
    tool.NewPolygon(tool.NewProperty(NColors::Rot, 2.0f));
    // Longitude goes in as x and latitude as y, in the order of the towns, with height 0.
    for (const QPointF &p : rhine)
        tool.AddVertex(p.x(), p.y(), 0.0, false);
    SRavaveParams view;
    view.mTilt = kTilt;
    view.mAbstandErde = kAltitude;
    const QString path = root.filePath(QStringLiteral("daten/scenes/") + QString::fromStdString(fileName));
    if (!tool.SaveXml(QFile::encodeName(path).constData(), "Rhein", &view)) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}
