#pragma once

#include "CQTDialogHelper.h"
#include "CQtStandardDialog.h"

#include <QVector>

class QLabel;
class QPushButton;
class QRadioButton;

// The edition numbers of the primary-school atlas, one per federal state.
enum EAtlasNummer : unsigned {
    EATLAS_GS_NONE = 0,
    EATLAS_GS_SH = 569540,
    EATLAS_GS_NI = 569541,
    EATLAS_GS_NRW = 569542,
    EATLAS_GS_HE = 569543,
    EATLAS_GS_RP = 569544,
    EATLAS_GS_BW = 569545,
    EATLAS_GS_BY = 569547,
    EATLAS_GS_BR = 569549,
    EATLAS_GS_MV = 569550,
    EATLAS_GS_SN = 569551,
    EATLAS_GS_ST = 569552,
    EATLAS_GS_TH = 569553,
    EATLAS_GS_HH = 569554,
};

// The choice of the primary-school atlas edition by federal state. Ok calls the main
// widget's SlotGrundschulAtlasAuswahl(), which reads the choice; as a compulsory choice
// (before the globe runs) it can be neither cancelled nor closed. German only.
class CQtBundeslandDialog : public CQtStandardDialog, public CQTDialogHelper
{
    Q_OBJECT

public:
    explicit CQtBundeslandDialog(QWidget *parent);

    void Init(EAtlasNummer edition, bool compulsory);
    // The edition of the checked state; 0 for Luxemburg or when none is checked.
    EAtlasNummer GetSelectedBundesland() const;
    void SetButtonColors();
    void InitStyleSheets() {}

    QPushButton *hideButton = nullptr;
    QPushButton *closeButton = nullptr;
    QPushButton *pushButtonOk = nullptr;
    QPushButton *pushButtonCancel = nullptr;
    QLabel *WindowTitle = nullptr;
    // In table order; the last one is Luxemburg.
    QVector<QRadioButton *> mStateButtons;

protected:
    void changeEvent(QEvent *event) override;

private:
    void Retranslate();
};
