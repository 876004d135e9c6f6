#pragma once

#include "CQTDialogHelper.h"
#include "CQtStandardDialog.h"
#include "DialogTitleStrip.h"
#include "EModifyMode.h"
#include "ESymbolType.h"

class CG3D_Symbol;
class QGroupBox;
class QLabel;
class QPushButton;

// Shows one traffic sign or 3D symbol with its picture and name, places it at the view
// centre, turns and sizes the selected symbol while a button is held, and deletes it.
class CQtSymbolEigenschaftenDialog : public CQtStandardDialog, public CQTDialogHelper
{
    Q_OBJECT

public:
    explicit CQtSymbolEigenschaftenDialog(QWidget *parent);

    void Init();
    void SetLanguage(ELanguage language) override;
    // Shows the symbol's picture (its width times the icon scale) and its name in
    // `language`; without a symbol or picture what was shown stays. "Löschen" follows
    // `deleteEnabled` either way.
    void SetSymbolData(const CG3D_Symbol *symbol, bool deleteEnabled, ELanguage language);
    void EnableLoeschenButton(bool enabled);
    void SetSymbolText(const char *text);

    // The form, by the names the program uses.
    DialogTitleStrip mTitle;
    QGroupBox *groupBoxTextSize = nullptr;
    QPushButton *buttonScaleMinus = nullptr;
    QPushButton *buttonScalePlus = nullptr;
    QGroupBox *groupBoxTextRotation = nullptr;
    QPushButton *buttonRotateLeft = nullptr;
    QPushButton *buttonRotateRight = nullptr;
    QLabel *labelSymbol = nullptr;
    QLabel *labelSymbolText = nullptr;
    QPushButton *pushButtonEinsetzen = nullptr;
    QPushButton *pushButtonLoeschen = nullptr;
    QLabel *labelSymbolText_2 = nullptr;

    bool mSymbolSet = false;
    const CG3D_Symbol *mSymbol = nullptr;

signals:
    void SignalModifySymbol(EModifyMode mode);
    void SignalAddSymbol(unsigned int id, ESymbolType type);

public slots:
    void SlotButtonScalePlus() { emit SignalModifySymbol(EMODIFY_ENLARGE); }
    void SlotButtonScaleMinus() { emit SignalModifySymbol(EMODIFY_SHRINK); }
    void SlotButtonRotateRight() { emit SignalModifySymbol(EMODIFY_ROTATE_RIGHT); }
    void SlotButtonRotateLeft() { emit SignalModifySymbol(EMODIFY_ROTATE_LEFT); }
    void SlotButtonEinsetzenClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void RetranslateUi();
};
