/*
 * Turns a value or a name into a pixmap and keeps the result in `imageCache`. `icon` maps the
 * value to a name, and for five values it puts a picture from `derived` into the cache before
 * `getPixmap` reads that name. `derived` may call `icon` again for its source picture. The scale
 * is read while a picture is made, so a cached one keeps its size after a scale change until
 * `reinit` is called.
 */
#include "VLPsdManager.h"

#include "StyleServices.h"

#include <QPainter>

VLPsdManager::VLPsdManager()
{
    // The names serve both as resource names and as cache keys, so two values with the same name
    // would share one picture. `icon` uses the names of the faded bookmark and the transparent box
    // as keys only, since both are painted from other images.
    imageNames = {
        {PSD_LOGO, QStringLiteral("logo_quellwarth")},
        {PSD_ZOOM_SLIDER, QStringLiteral("zoom-slider")},
        {PSD_3D_OEFFNEN, QStringLiteral("3D-oeffnen2")},
        {PSD_BOOKMARK, QStringLiteral("bookmark")},
        {PSD_BOOKMARK_DISABLED, QStringLiteral("bookmark_disabled")},
        {PSD_KLAPPPFEIL_ZU, QStringLiteral("klapppfeil_zu_klein")},
        {PSD_MINIMIEREN, QStringLiteral("minimieren")},
        {PSD_KLAPPPFEIL_AUF, QStringLiteral("klapppfeil_auf_klein")},
        {PSD_MAXIMIEREN, QStringLiteral("maximieren")},
        {PSD_CHECKBOX_AUGE, QStringLiteral("checkbox_auge")},
        {PSD_CHECKBOX_TEXT, QStringLiteral("checkbox_text")},
        {PSD_CHECKBOX_CHECKED, QStringLiteral("checkbox_checked")},
        {PSD_CHECKBOX_UNCHECKED, QStringLiteral("checkbox_unchecked")},
        {PSD_CHECKBOX_TRANSPARENT, QStringLiteral("chkbox_transparent")},
        {PSD_RADIOBUTTON_UNCHECKED, QStringLiteral("radiobutton_unchecked")},
        {PSD_RADIOBUTTON_CHECKED, QStringLiteral("radiobutton_checked")},
        {PSD_HERUNTERLADEN, QStringLiteral("herunterladen_rechteck")},
        {PSD_AUFGABEN, QStringLiteral("aufgaben")},
        {PSD_COACH, QStringLiteral("coach")},
        {PSD_DEFAULTCOVER, QStringLiteral("defaultcover")},
        {PSD_ANZEIGE_ITEM, QStringLiteral("anzeige_item")},
        {PSD_SUCHELUPE, QStringLiteral("suchelupe")},
        {PSD_SIZEGRIP, QStringLiteral("sizegrip")},
        {PSD_LOGO_LEISTE, QStringLiteral("logo_leiste")},
    };
}

void VLPsdManager::reinit()
{
    // Only the pictures go; the name table is filled once in the constructor and must stay.
    imageCache.clear();
}

QPixmap VLPsdManager::pixmapFromName(const QString &name, bool) const
{
    QPixmap pixmap(QStringLiteral(":/icons/%1.png").arg(name));
    // Qt prints a warning when a null pixmap is scaled, so a missing image leaves here.
    if (pixmap.isNull())
        return pixmap;
    const double half = StyleServices::currentHalfScale();
    // The casts cut off fractions: at a display scale of 1.5 the factor is 0.75, and 33 × 20
    // pixels become 24 × 15.
    return pixmap.scaled(int(half * pixmap.width()), int(half * pixmap.height()), Qt::KeepAspectRatio,
                         Qt::SmoothTransformation);
}

QPixmap VLPsdManager::introScreen() const
{
    return pixmapFromName(QStringLiteral("introscreen"));
}

QPixmap VLPsdManager::getPixmap(const QString &name)
{
    // The test is for the key, not for a usable picture, so a name cached as null is not loaded
    // again before `reinit`.
    auto found = imageCache.constFind(name);
    if (found == imageCache.constEnd())
        found = imageCache.insert(name, pixmapFromName(name));
    return found.value();
}

QPixmap VLPsdManager::icon(int value)
{
    // A value outside the table names the empty image, which is cached as null.
    const bool known = value >= PSD_LOGO && value <= PSD_LOGO_LEISTE;
    // The range test relies on the enum running from 0 to 23 without gaps; a value added at the
    // end must also move the upper bound.
    const QString name = known ? imageNames.value(Psd_Enum(value)) : QString();
    switch (value) {
    case PSD_BOOKMARK_DISABLED:
    case PSD_CHECKBOX_TRANSPARENT:
    case PSD_DEFAULTCOVER:
    case PSD_SUCHELUPE:
    case PSD_LOGO_LEISTE:
        // Without this step `getPixmap` would load the plain resource of that name. A newly
        // derived value needs a case both here and in `derived`. The nested `icon` call may insert
        // its source picture first, which is harmless because no iterator is held.
        if (!imageCache.contains(name))
            imageCache.insert(name, derived(Psd_Enum(value), name));
        break;
    default:
        break;
    }
    return getPixmap(name);
}

QPixmap VLPsdManager::derived(Psd_Enum value, const QString &name)
{
    // Used by the cover and the magnifier only; the bookmark and the box arrive from `icon`
    // already scaled.
    const double scale = StyleServices::currentScale();
    switch (value) {
    case PSD_BOOKMARK_DISABLED: {
        const QPixmap bookmark = icon(PSD_BOOKMARK);
        if (bookmark.isNull())
            return QPixmap();
        QPixmap faded(bookmark.size());
        // A new pixmap has undefined content, which would show through the faded drawing.
        faded.fill(Qt::transparent);
        QPainter painter(&faded);
        painter.setOpacity(0.3);
        painter.drawPixmap(0, 0, bookmark);
        return faded;
    }
    case PSD_CHECKBOX_TRANSPARENT: {
        const QPixmap unchecked = icon(PSD_CHECKBOX_UNCHECKED);
        if (unchecked.isNull())
            return QPixmap();
        QPixmap transparent(unchecked.size());
        transparent.fill(Qt::transparent);
        return transparent;
    }
    case PSD_DEFAULTCOVER: {
        const QPixmap cover = pixmapFromName(name);
        // The height follows the width: at scale 1.5 a 300 × 400 cover is loaded as 225 × 300 and
        // ends as 96 × 128.
        return cover.isNull() ? cover : cover.scaledToWidth(int(scale * 64), Qt::SmoothTransformation);
    }
    case PSD_SUCHELUPE: {
        const QPixmap magnifier = pixmapFromName(name);
        return magnifier.isNull() ? magnifier
                                  : magnifier.scaled(int(scale * 16), int(scale * 16), Qt::IgnoreAspectRatio,
                                                     Qt::SmoothTransformation);
    }
    case PSD_LOGO_LEISTE: {
        StyleServices *services = StyleServices::instance();
        const QString file = services ? services->productFilePath(33) : QString();
        QPixmap logo = file.isEmpty() ? QPixmap() : QPixmap(file);
        // Covers both an empty path and a file that Qt cannot load.
        if (logo.isNull()) {
            // The built-in logo is already at half scale.
            const QString atlasId = services ? services->productAtlasId() : QString();
            // The cache key is the name without the atlas id, so a logo cached for one product
            // stays until `reinit`.
            return pixmapFromName(name + QLatin1Char('_') + atlasId);
        }
        const double half = StyleServices::currentHalfScale();
        return logo.scaled(int(half * logo.width()), int(half * logo.height()), Qt::KeepAspectRatio,
                           Qt::SmoothTransformation);
    }
    default:
        return QPixmap();
    }
}
