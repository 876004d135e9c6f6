#pragma once

#include "PsdManager2.h"

#include <QMap>
#include <QPixmap>
#include <QString>

// The interface images the whole program asks for by a fixed value rather than by name.
enum Psd_Enum {
    PSD_LOGO = 0,
    PSD_ZOOM_SLIDER = 1,
    PSD_3D_OEFFNEN = 2,
    PSD_BOOKMARK = 3,
    PSD_BOOKMARK_DISABLED = 4,
    PSD_KLAPPPFEIL_ZU = 5,
    PSD_MINIMIEREN = 6,
    PSD_KLAPPPFEIL_AUF = 7,
    PSD_MAXIMIEREN = 8,
    PSD_CHECKBOX_AUGE = 9,
    PSD_CHECKBOX_TEXT = 10,
    PSD_CHECKBOX_CHECKED = 11,
    PSD_CHECKBOX_UNCHECKED = 12,
    PSD_CHECKBOX_TRANSPARENT = 13,
    PSD_RADIOBUTTON_UNCHECKED = 14,
    PSD_RADIOBUTTON_CHECKED = 15,
    PSD_HERUNTERLADEN = 16,
    PSD_AUFGABEN = 17,
    PSD_COACH = 18,
    PSD_DEFAULTCOVER = 19,
    PSD_ANZEIGE_ITEM = 20,
    PSD_SUCHELUPE = 21,
    PSD_SIZEGRIP = 22,
    PSD_LOGO_LEISTE = 23
};

// Hands out the small interface images of the program, built in as ":/icons/<name>.png".
// The application owns one from its start, the running product another.
class VLPsdManager
{
public:
    VLPsdManager();

    // The built-in image of that name at half the display scale (the images are drawn at
    // twice their size on screen); null when there is none. The flag changes nothing.
    QPixmap pixmapFromName(const QString &name, bool unused = false) const;
    // The picture of the start screen.
    QPixmap introScreen() const;

    // The theme's skin file with its corner images.
    PsdManager2 skin;

private:
    QMap<Psd_Enum, QString> imageNames;
};
