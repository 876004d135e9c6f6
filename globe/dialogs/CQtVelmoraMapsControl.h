#pragma once

#include "CQTDialogHelper.h"
#include "CQtStandardDialog.h"

#include "CMapInfoXml.h"

#include <optional>

class CG3D_Engine;
class CQGL_HRZ_MapsXml;
class QLabel;
class QPushButton;
class QSlider;

// The small window shown while an atlas map lies over the globe: the map's title, its
// transparency and phase, its web page, its legend, and switching it off.
class CQtVelmoraMapsControl : public CQtStandardDialog, public CQTDialogHelper
{
    Q_OBJECT

public:
    static constexpr int kHeight = 120;
    static constexpr int kMultiHeight = 200;

    explicit CQtVelmoraMapsControl(QWidget *parent);

    // The client is not kept: the window only talks to the engine and its parent.
    void Init(CG3D_Engine *engine, CQGL_HRZ_MapsXml *mapsXml);
    // The phase slider shows for a map of several layer variants.
    void SetMultiMaps(bool multi);
    // Keeps a copy of the map's record: the menu's map list it comes from is replaced when
    // another atlas is chosen, while the window still offers the map's page.
    void SetDocument(const CMapInfoXml *info);
    const CMapInfoXml *Document() const { return mInfo ? &*mInfo : nullptr; }
    void SetLanguage(ELanguage language) override;

    QLabel *WindowTitle = nullptr;
    QPushButton *hideButton = nullptr;
    QPushButton *closeButton = nullptr;
    QPushButton *KarteAusschaltenButton = nullptr;
    QPushButton *ZusatzInformationenButton = nullptr;
    QPushButton *pushButtonLegende = nullptr;
    QSlider *TransparenzSlider = nullptr;
    QLabel *labelTransparenz = nullptr;
    QSlider *PhasenSlider = nullptr;
    QLabel *labelPhase = nullptr;

signals:
    void SignalMapLegende(bool show);
    void SignalVelmoraMapsClosed();

public slots:
    void SlotTransparenzSliderMoved(int value);
    void SlotPhasenSliderMoved(int value);
    void SlotZusatzInfo(bool);
    void SlotMapLegende() { emit SignalMapLegende(true); }

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void RetranslateUi();

    CG3D_Engine *mEngine = nullptr;
    std::optional<CMapInfoXml> mInfo;
};
