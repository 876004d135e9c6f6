#pragma once

#include "CQTDialogHelper.h"
#include "CQtStandardDialog.h"
#include "SAtlasKarte.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// A test window that loads one atlas map by its typed numbers: as a map address, or
// directly by its segment-list name into one of the four document slots.
class CQtMapTestDialog : public CQtStandardDialog, public CQTDialogHelper
{
    Q_OBJECT

public:
    explicit CQtMapTestDialog(QWidget *parent);

    void Init();

    QLabel *label = nullptr;
    QLineEdit *lineEditAtlasNummer = nullptr;
    QLabel *label_2 = nullptr;
    QLineEdit *lineEditSeitenNummer = nullptr;
    QLabel *label_3 = nullptr;
    QLineEdit *lineEditKartenNummer = nullptr;
    QLabel *label_4 = nullptr;
    QLineEdit *lineEditZusatz = nullptr;
    QGroupBox *groupBox = nullptr;
    QRadioButton *radioButtonPhase1 = nullptr;
    QRadioButton *radioButtonPhase2 = nullptr;
    QRadioButton *radioButtonPhase3 = nullptr;
    QRadioButton *radioButtonPhase4 = nullptr;
    QRadioButton *radioButton_2 = nullptr;
    QPushButton *pushButtonKarteLaden = nullptr;
    QPushButton *pushButtonDirektLaden = nullptr;
    QPushButton *pushButtonCancel = nullptr;

signals:
    void SignalLoadKarteExtern(const SAtlasKarte *map);
    void SignalGetSeglist(const QString &name);
    void SignalSetActDocument(int slot);

public slots:
    void SlotClose();
    void SlotKarteLaden();
    void SlotKarteLadenDirekt();

protected:
    void changeEvent(QEvent *event) override;

private:
    void RetranslateUi();
};
