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

// Hands out the small interface images of the program, built in as ":/icons/<name>.png"
// and drawn at twice their size on screen, so loaded at half the display scale. Images
// asked for by name or by value are cached under their name until `reinit`. The
// application owns one from its start, the running product another.
class VLPsdManager
{
public:
    VLPsdManager();

    // Empties the cache; later requests load and derive their images afresh.
    void reinit();
    // The built-in image of that name at half the display scale; null when there is none.
    // Not cached. The flag changes nothing.
    QPixmap pixmapFromName(const QString &name, bool unused = false) const;
    // The picture of the start screen; not cached.
    QPixmap introScreen() const;
    // The cached image of that name, loaded on the first request (a missing image is
    // cached as null, without a message).
    QPixmap getPixmap(const QString &name);
    // The image of a value. Five are derived from others on their first request: 4 the
    // bookmark faded to 30 %, 13 a transparent canvas the size of the unchecked box, 19
    // the cover at a width of 64 units, 21 the magnifier at 16 × 16 units, 23 the running
    // product's bar logo file or, without one, the built-in logo of its atlas id.
    QPixmap icon(int value);

    // The theme's skin file with its corner images.
    PsdManager2 skin;
    QMap<QString, QPixmap> imageCache;
    QMap<Psd_Enum, QString> imageNames;

private:
    QPixmap derived(Psd_Enum value, const QString &name);
};
