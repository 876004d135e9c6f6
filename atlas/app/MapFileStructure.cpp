#include "MapFileStructure.h"

#include <QDir>

bool MapFileStructure::isSafeId(const QString &id)
{
    return !id.isEmpty() && id != QLatin1String(".") && id != QLatin1String("..")
        && !id.contains(QLatin1Char('/')) && !id.contains(QLatin1Char('\\'))
        && !id.contains(QChar(0));
}

QString MapFileStructure::mapFilePath(const QString &id, int kind) const
{
    if (!isSafeId(id))
        return QString();
    const QString folder = materialFolder + QLatin1Char('/') + id;
    QString path;
    switch (kind) {
    case 18: path = folder; break;
    case 20: path = folder + QStringLiteral("/Ebenen/S_") + id + QStringLiteral(".vl"); break;
    case 21: path = folder + QStringLiteral(".zip"); break;
    case 22: path = folder + QStringLiteral("/Relief/") + id + QStringLiteral(".g3dmap"); break;
    case 23: path = folder + QStringLiteral("/Aufgaben"); break;
    case 24: path = folder + QStringLiteral("/K_") + id + QStringLiteral(".idx"); break;
    case 25: path = folder + QStringLiteral("/K_") + id + QStringLiteral(".ini"); break;
    case 26: path = folder + QStringLiteral("/Ebenen/E_") + id + QStringLiteral(".xml"); break;
    case 27: path = folder + QStringLiteral("/L_") + id + QStringLiteral(".kxmaps"); break;
    default: return QString();
    }
    return QDir::toNativeSeparators(path);
}

QString MapFileStructure::seitenFilePath(const QString &pageId, int kind) const
{
    switch (kind) {
    case 28: return mapFilePath(pageId, 24);
    case 29: return mapFilePath(pageId, 25);
    case 30: return mapFilePath(pageId, 21);
    default: return QString();
    }
}
