// The legend window of the atlas map on the globe: the map-XML client fetches the picture,
// the window shows it, and an answer that is no picture is kept for a look and reported.
#include "CQGL_VelmoraRavave.h"

#include "CG3D_Engine.h"
#include "CQGL_HRZ_MapsXml.h"
#include "CQtLegendeDialog.h"
#include "CQtVelmoraMapsControl.h"
#include "GlobalBoxes.h"
#include "GlobalMetrics.h"

#include <QByteArray>
#include <QLabel>

#include <algorithm>
#include <memory>

QString CQGL_VelmoraRavave::LegendMapName() const
{
    // The map client knows the shown map only by its file name, which is a number; the map
    // control window holds the map's record with its title when it shows the same map.
    const std::string file = mMapsXml ? mMapsXml->mMapName : std::string();
    const CMapInfoXml *map = mVelmoraMapsCtrl ? mVelmoraMapsCtrl->Document() : nullptr;
    if (map && !map->mTitle.empty() && !file.empty() && map->mKmzName.substr(0, map->mKmzName.rfind('.')) == file)
        return QString::fromUtf8(map->mTitle.c_str());
    return QString::fromStdString(file);
}

void CQGL_VelmoraRavave::SlotMapLegende(bool show)
{
    if (!mLegendeDialog)
        return;
    if (!show) {
        mLegendeDialog->hide();
        return;
    }
    if (mMapsXml)
        mMapsXml->GetLegende();
    // Below the window's panel, at its left edge.
    const float factor = GlobalRetinaScaleFactor();
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    SPos position;
    position.x = origin.x() + int(8.0f * factor);
    position.y = origin.y() + int(GlobalPanelHeight() / factor + 32.0f);
    mLegendeDialog->ShowDialog(position);
    const QString title = LegendMapName() + QStringLiteral(" - Legende");
    mLegendeDialog->setWindowTitle(title);
    if (QLabel *label = mLegendeDialog->WindowTitle) {
        // The title strip was laid out for "Legende" alone.
        label->setText(title);
        label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
    }
}

void CQGL_VelmoraRavave::SlotLegendeRead(QByteArray *data)
{
    std::unique_ptr<QByteArray> bytes(data);
    if (!bytes || !mG3DEngine)
        return;
    if (CG3D_Engine::TestJpegData(bytes->constData(), bytes->size())) {
        // The dialog also keeps the picture beside the map's other files.
        if (mLegendeDialog)
            mLegendeDialog->SetBitmap(*bytes, mG3DEngine->GetMapExtraFilename("legende.jpg").c_str());
        return;
    }
    // Mostly the server's error page: kept where the user can open it.
    mG3DEngine->SaveTempFile("Legende_Error.html", bytes->constData(), unsigned(bytes->size()));
    GlobalShowErrorBox(mLanguage == ELANGUAGE_ENGLISH ? "Cannot load key" : "Legende kann nicht geladen werden");
}

void CQGL_VelmoraRavave::SlotLegendeDialogClosed()
{
    if (mLegendeDialog)
        mLegendeDialog->hide();
}
