#pragma once

#include "CG3D_Symbol.h"
#include "CQTDialogHelper.h"
#include "CQtStandardDialog.h"
#include "DialogTitleStrip.h"
#include "EModifyMode.h"
#include "ESymbolType.h"
#include "EToolMode.h"

#include <string>
#include <vector>

class CG3D_SymbolEntry;
class CG3D_SymbolTable;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

// The window in which the user places and edits upright symbols that carry material: a
// category (one of the material icons), a link, a title, a description and the camera
// distances at which the symbol shows. Its captions stay German.
class CQtMaterialDialog : public CQtStandardDialog, public CQTDialogHelper
{
    Q_OBJECT

public:
    explicit CQtMaterialDialog(QWidget *parent);

    // Lists the catalogue's material icons by rising id as the categories.
    void Init(const CG3D_SymbolTable *table);
    // Enables or disables "Übernehmen", "Höhe korrigieren" and "Löschen" together.
    void SetUebernehmenStatus(bool enabled);
    // The fields into the entry; the id of the chosen category, the catalogue symbol to be
    // resolved at the next frame.
    void InitSymbolEntry(CG3D_SymbolEntry *entry) const;
    // The entry's fields into the dialog; null clears them. The editing buttons follow.
    void InitDialogWithSymbol(const CG3D_SymbolEntry *entry);

    // The text as the decimal values of its UTF-16 units, joined by ",".
    static std::string SetUnicodeText(const QString &text);
    // The reverse; a field that is no number gives the unit 0.
    static QString GetUnicodeText(const std::string &numbers);

    // The form, by the names the program uses.
    DialogTitleStrip mTitle;
    QLabel *label_4 = nullptr;
    QComboBox *comboBoxKategorie = nullptr;
    QGroupBox *groupBox = nullptr;
    QLabel *label = nullptr;
    QLineEdit *lineEditLink = nullptr;
    QLabel *label_2 = nullptr;
    QLineEdit *lineEditTitel = nullptr;
    QLabel *label_3 = nullptr;
    QTextEdit *textEditText = nullptr;
    QGroupBox *groupBoxTextSize = nullptr;
    QPushButton *buttonScaleMinus = nullptr;
    QPushButton *buttonScalePlus = nullptr;
    QGroupBox *groupBox_3 = nullptr;
    QLabel *label_5 = nullptr;
    QLineEdit *lineEditVonKm = nullptr;
    QLabel *label_6 = nullptr;
    QLabel *label_7 = nullptr;
    QLineEdit *lineEditBisKm = nullptr;
    QLabel *label_9 = nullptr;
    QLabel *label_8 = nullptr;
    QPushButton *pushButtonEinsetzen = nullptr;
    QPushButton *pushButtonUebernehmen = nullptr;
    QPushButton *pushButtonLoeschen = nullptr;
    QPushButton *pushButtonHoeheKorrigieren = nullptr;

    int mActiveKategorie = 0;
    std::vector<CG3D_Symbol> mSymbolVec;

signals:
    void SignalAddSymbol(unsigned int id, ESymbolType type);
    void SignalModifySymbol(EModifyMode mode);
    void SignalSetToolMode(EToolMode mode);

public slots:
    void SlotKategorieActivated(int index) { mActiveKategorie = index; }
    void SlotEinsetzenClicked();
    void SlotButtonScalePlus() { emit SignalModifySymbol(EMODIFY_ENLARGE); }
    void SlotButtonScaleMinus() { emit SignalModifySymbol(EMODIFY_SHRINK); }
    void SlotClose();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void RetranslateUi();
    bool CategoryValid() const { return mActiveKategorie >= 0 && mActiveKategorie < int(mSymbolVec.size()); }
};
