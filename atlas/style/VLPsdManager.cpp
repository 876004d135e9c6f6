#include "VLPsdManager.h"

#include "ApplicationServices.h"

VLPsdManager::VLPsdManager()
{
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

QPixmap VLPsdManager::pixmapFromName(const QString &name, bool) const
{
    QPixmap pixmap(QStringLiteral(":/icons/%1.png").arg(name));
    if (pixmap.isNull())
        return pixmap;
    const double half = ApplicationServices::instance() ? ApplicationServices::instance()->halfScale() : 0.5;
    return pixmap.scaled(int(half * pixmap.width()), int(half * pixmap.height()), Qt::KeepAspectRatio,
                         Qt::SmoothTransformation);
}

QPixmap VLPsdManager::introScreen() const
{
    return pixmapFromName(QStringLiteral("introscreen"));
}
