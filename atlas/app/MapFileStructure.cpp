/*
 * Composes a native path below the material folder from an id and a kind number. Page lookups
 * translate their kind and go through mapFilePath(), so isSafeId() guards them too. Paths are
 * built as text alone; a non-empty result does not mean that the file exists.
 */
#include "MapFileStructure.h"

#include <QDir>

bool MapFileStructure::isSafeId(const QString &id)
{
    // Both dot names would pass the character test below, yet they would point at the material
    // folder or its parent.
    if (id.isEmpty() || id == QLatin1String(".") || id == QLatin1String(".."))
        return false;
    for (const QChar c : id) {
        const ushort u = c.unicode();
        const bool allowed = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_'
            || u == '.' || u == '-';
        if (!allowed)
            return false;
    }
    return true;
}

QString MapFileStructure::mapFilePath(const QString &id, int kind) const
{
    if (!isSafeId(id))
        return QString();
    const QString folder = materialFolder + QLatin1Char('/') + id;
    QString path;
    switch (kind) {
    case MapFolder: path = folder; break;
    case StarterScene: path = folder + QStringLiteral("/Ebenen/S_") + id + QStringLiteral(".vl"); break;
    case MapArchive: path = folder + QStringLiteral(".zip"); break;
    case ReliefFile: path = folder + QStringLiteral("/Relief/") + id + QStringLiteral(".g3dmap"); break;
    case LessonFolder: path = folder + QStringLiteral("/Aufgaben"); break;
    case PictureContainer: path = folder + QStringLiteral("/K_") + id + QStringLiteral(".idx"); break;
    case DescriptionFile: path = folder + QStringLiteral("/K_") + id + QStringLiteral(".ini"); break;
    case LayerDescription: path = folder + QStringLiteral("/Ebenen/E_") + id + QStringLiteral(".xml"); break;
    case LegendContainer: path = folder + QStringLiteral("/L_") + id + QStringLiteral(".kxmaps"); break;
    default: return QString();
    }
    return QDir::toNativeSeparators(path);
}

// Page "p1" with kind 28 becomes map kind 24 and ends in p1/K_p1.idx. A map kind passed here
// directly, such as 24, gives an empty path.
QString MapFileStructure::seitenFilePath(const QString &pageId, int kind) const
{
    switch (kind) {
    case PagePicture: return mapFilePath(pageId, PictureContainer);
    case PageFrameFile: return mapFilePath(pageId, DescriptionFile);
    case PageArchive: return mapFilePath(pageId, MapArchive);
    default: return QString();
    }
}
