#pragma once

#include "PsdManager.h"

#include <QList>
#include <QPixmap>
#include <QString>

// The skin file of a theme ("res.dat") and its four corner images, which frame the
// snapshot tool's cut-out.
class PsdManager2 : public PsdManager
{
public:
    PsdManager2() = default;

    // Index -1 loads the given file (an empty path loads nothing), index 0 "res.dat" in
    // the program's folder; any other index loads nothing. `loaded` tells the outcome.
    void setNewSkin(int index, const QString &path);
    // The layer at half the display scale; null when nothing is loaded or no layer has
    // that name.
    QPixmap pixmapFromName(const QString &layerName) const;

    // Top-left, top-right, bottom-left, bottom-right; empty until a skin has loaded.
    QList<QPixmap> corners;
};
