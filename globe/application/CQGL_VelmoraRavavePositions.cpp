// The main widget's moves of the view that come from outside the pointer: a position to go
// to, the ground heights the server answers, and the base texture asked for by kind.
#include "CQGL_VelmoraRavave.h"

#include "CG3D_Engine.h"
#include "CQGL_HRZ_Interface.h"
#include "RavaveViewFlags.h"

#include <QByteArray>

#include <cstdlib>
#include <memory>

namespace {
// Ticks until the segments of the new view are chosen.
constexpr int kSegmentCountdown = 10;
// A least distance above the ground: half a kilometre, over high mountains one and a half.
constexpr double kHighGroundMetres = 2000.0;
constexpr double kMarginMetres = 500.0;
constexpr double kHighMarginMetres = 1500.0;
} // namespace

void CQGL_VelmoraRavave::ExpectHeight(int purpose, const CG3D_Position<double> &target)
{
    mHeightPurpose = purpose;
    mGotoTarget = target;
}

void CQGL_VelmoraRavave::ShowCameraOnPanel()
{
    if (mGuiInterface) {
        mGuiInterface->SetZoomSlider();
        mGuiInterface->SetStrings();
    }
}

void CQGL_VelmoraRavave::SlotGotoPosition(CG3D_Position<double> position)
{
    if (!mG3DEngine)
        return;
    mG3DEngine->GotoPosition(position.x, position.y);
    if (position.z > 0.0)
        mG3DEngine->SetAbstandErde(position.z);
    ShowCameraOnPanel();
    mG3DEngine->SetReload(kSegmentCountdown);
}

void CQGL_VelmoraRavave::SlotGetHeight(QByteArray *data)
{
    std::unique_ptr<QByteArray> answer(data);
    if (!answer || !mG3DEngine)
        return;
    CG3D_Engine &engine = *mG3DEngine;
    // Metres as text; what cannot be read counts as sea level.
    const double metres = std::atof(answer->constData());
    switch (mHeightPurpose) {
    case EHEIGHT_GOTO: {
        // The distance was asked above the ground: the ground comes on top.
        mGotoTarget.z += (kMarginMetres + metres) / 1000.0;
        SlotGotoPosition(mGotoTarget);
        CG3D_Engine::SetLastHeightKm(metres / 1000.0);
        engine.CalcDistTranslate();
        break;
    }
    case EHEIGHT_GROUND:
        CG3D_Engine::SetLastHeightKm(metres / 1000.0);
        engine.CalcDistTranslate();
        break;
    case EHEIGHT_SYMBOL:
        engine.SetSelectedSymbolHeight(metres);
        break;
    case EHEIGHT_MINIMUM: {
        const double least = (metres + (metres > kHighGroundMetres ? kHighMarginMetres : kMarginMetres)) / 1000.0;
        if (engine.mAbstandErde < least) {
            engine.SetAbstandErde(least);
            ShowCameraOnPanel();
        }
        break;
    }
    default:
        break;
    }
}

void CQGL_VelmoraRavave::SlotSwitchRavaveTexture(ELandscape kind)
{
    if (!mG3DEngine)
        return;
    mG3DEngine->SwitchRavaveTextur(kind);
    mG3DEngine->SetReload(kSegmentCountdown);
    SlotRedraw();
}
