// The main menu's first two tabs: the globe's base texture and the check list of map layers.
#include "CQtTabDialog.h"

#include "CG3D_Engine.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QIcon>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// One row of the layer list: icon file, the text shown before the first language is set,
// the layer (view-flag) number the item carries as its type, and its interface text.
struct SLayerRow {
    const char *icon;
    const char *text;
    int number;
    unsigned textId;
};

// Row order is the display order, and LayerTextId() uses the same index, so an entry and its
// interface text move together. The layer numbers are unique, which SearchItemType() relies on
// when it returns the first match. A new layer also needs the class constant kLayerRows raised,
// and whatever stands last loses its check box.
const SLayerRow kLayerRows[CQtTabDialog::kLayerRows] = {
    {"info-ebene.png", "Infolayers", 46, 1600},
    {"Bt_town_3million.png", "ueber 3 Millionen Einwohner", 24, 50},
    {"Bt_town_1million.png", "1 bis 3 Millionen Einwohner", 25, 51},
    {"Bt_town_500000.png", "500000 bis 1 Million", 26, 52},
    {"Bt_town_100000.png", "100000 bis 500000", 27, 53},
    {"Bt_town_g20000.png", "20000 bis 100000", 28, 54},
    {"Bt_town_k20000.png", "unter 20000 Einwohner", 29, 55},
    {"Bt_TownNames.png", "Ortsnamen", 32, 73},
    {"Bt_capitals1.png", "nur Hauptstaedte", 30, 58},
    {"Bt_capitals2.png", "nur Regionshauptstaedte", 31, 59},
    {"Bt_Rails.png", "Eisenbahnlinien", 16, 66},
    {"Bt_Autobahn.png", "Autobahnen", 12, 67},
    {"Bt_Borders1.png", "Staatsgrenzen", 10, 56},
    {"Bt_Borders2.png", "Regionsgrenzen", 11, 57},
    {"Bt_Country.png", "Staatsnamen", 17, 60},
    {"Bt_District.png", "Regionsnamen", 18, 61},
    {"Bt_WaterBody.png", "Gewaessernamen", 23, 74},
    {"Bt_Mountains.png", "Berge", 20, 65},
    {"Bt_Landscape.png", "Landschaftsnamen", 19, 64},
    {"Bt_SeaNames.png", "Meeresnamen", 21, 72},
    {"Bt_SeaGround.png", "Meeresboden", 22, 71},
    {"Bt_GlobalGrid.png", "Gradnetz", 9, 63},
    {"Bt_Glaciers.png", "Gletscher", 0, 62},
};

// The last row shows no check box.
constexpr int kCheckableRows = CQtTabDialog::kLayerRows - 1;

} // namespace

// Gives the interface text number for a list row, or 0 for a row outside the table. The leading ::
// picks the table of this file; without it the name would mean the class constant kLayerRows,
// which is the row count.
unsigned CQtTabDialog::LayerTextId(int row)
{
    return row >= 0 && row < kLayerRows ? ::kLayerRows[row].textId : 0;
}

void CQtTabDialog::InitLegende()
{
    QListWidget *list = mUi.listLegende;
    list->setIconSize(QSize(39, 13));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (int row = 0; row < kLayerRows; ++row) {
        const SLayerRow &layer = ::kLayerRows[row];
        const QIcon icon(QStringLiteral("daten/buttons/") + QLatin1String(layer.icon));
        // Passing the list as parent appends the item and hands its ownership to the list. The
        // layer number travels as the item's type, so type() later gives back the number the
        // engine is addressed with.
        auto *item = new QListWidgetItem(icon, QString::fromUtf8(layer.text), list, layer.number);
        // Setting a check state, even Unchecked, is what makes the view draw a box.
        if (row < kCheckableRows)
            item->setCheckState(Qt::Unchecked);
    }
}

// Replaces the row texts in list order. The array needs an entry for each row or a closing null
// pointer; at a null entry the loop stops and the remaining rows keep their text.
void CQtTabDialog::SetLegendeText(const char *const *texts)
{
    if (!texts)
        return;
    const int count = mUi.listLegende->count();
    for (int i = 0; i < count && texts[i]; ++i)
        mUi.listLegende->item(i)->setText(QString::fromUtf8(texts[i]));
}

// Shows the landscape on its radio button without asking for a texture: setChecked() does not emit
// clicked(). A value other than these two leaves the buttons as they are.
void CQtTabDialog::SetLandscape(ELandscape landscape)
{
    if (landscape == ELANDSCAPE_PHYSICAL)
        mUi.radioButtonPhy->setChecked(true);
    else if (landscape == ELANDSCAPE_SATELLITE)
        mUi.radioButtonSat->setChecked(true);
}

// Takes the base texture from the engine, which still holds it in mLandscape, and marks the
// matching button again. Without an engine nothing changes.
void CQtTabDialog::EndNightMode()
{
    if (mEngine)
        SetLandscape(mEngine->mLandscape);
}

void CQtTabDialog::SlotClickedButtonPhy(bool)
{
    emit SignalSetRavaveTextur(ELANDSCAPE_PHYSICAL);
}

void CQtTabDialog::SlotClickedButtonSat(bool)
{
    emit SignalSetRavaveTextur(ELANDSCAPE_SATELLITE);
}

void CQtTabDialog::SlotItemActivated(QListWidgetItem *item)
{
    // The list view reports clicks on greyed rows too; while an atlas map lies over the
    // globe its rows switch nothing.
    if (item && (item->flags() & Qt::ItemIsEnabled))
        emit SignalClickLegendeButton(item->type(), item->checkState() == Qt::Checked);
}

// With off set, remembers the checked rows and switches them off; otherwise switches the
// remembered rows on again. With 24 and 10 checked, the first call emits (24, false) and (10,
// false), the later one (24, true) and (10, true). Rows checked by hand in between stay checked.
// The memory holds plain item pointers, so the list's items must not be deleted between the two
// calls.
void CQtTabDialog::ClearSelectedItems(bool off)
{
    if (!off) {
        for (QListWidgetItem *item : mRememberedLayers) {
            item->setCheckState(Qt::Checked);
            emit SignalClickLegendeButton(item->type(), true);
        }
        return;
    }
    // Emptied first, so that a later restore brings back just the rows that were on at this
    // moment.
    mRememberedLayers.clear();
    for (int i = 0; i < mUi.listLegende->count(); ++i) {
        QListWidgetItem *item = mUi.listLegende->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        mRememberedLayers.append(item);
        emit SignalClickLegendeButton(item->type(), false);
        item->setCheckState(Qt::Unchecked);
    }
}

// Toggles between all layers off and the remembered ones on. If they were on,
// ClearSelectedItems(true) runs, mLayersOn becomes false and the button takes text 1602; the next
// click restores the rows and sets text 1601.
void CQtTabDialog::SlotAlleEbenen()
{
    const bool wereOn = mLayersOn;
    ClearSelectedItems(wereOn);
    mLayersOn = !wereOn;
    mUi.pushButtonAlleAus->setText(QString::fromUtf8(CStr::t(wereOn ? 1602 : 1601)));
}

// Finds the row whose type is the layer number, or nullptr if no row carries it.
QListWidgetItem *CQtTabDialog::SearchItemType(int number) const
{
    for (int i = 0; i < mUi.listLegende->count(); ++i)
        if (mUi.listLegende->item(i)->type() == number)
            return mUi.listLegende->item(i);
    return nullptr;
}

// Switches a view flag on in the menu and in the engine. A list row is preferred; failing that,
// the number may belong to a radio button or check box elsewhere in the menu.
void CQtTabDialog::SetLegendeButton(int number)
{
    if (QListWidgetItem *item = SearchItemType(number)) {
        item->setCheckState(Qt::Checked);
    } else {
        // Numbers without a list row that stand for other controls of the menu.
        QAbstractButton *control = nullptr;
        switch (number) {
        case 33: control = mUi.radioButtonPhy; break;
        case 34: control = mUi.radioButtonSat; break;
        case 40: control = mUi.checkBoxProfileActive; break;
        case 41: control = mUi.checkBoxInteractions; break;
        case 42: control = mUi.checkBoxHalo; break;
        case 43: control = mUi.checkBoxCross; break;
        case 44: control = mUi.checkBoxSterne; break;
        default: break;
        }
        if (control)
            control->setChecked(true);
    }
    // Runs for numbers without a row or control too, so the engine gets the flag even when the
    // menu has nothing to show for it.
    if (mEngine)
        mEngine->SwitchLegendButton(number, true);
}

// Clears the check mark of the list row and nothing else; the engine is not told. Returns the row,
// or nullptr if the number has none.
QListWidgetItem *CQtTabDialog::UnsetLegendeButton(int number)
{
    QListWidgetItem *item = SearchItemType(number);
    if (item)
        item->setCheckState(Qt::Unchecked);
    return item;
}

void CQtTabDialog::InitLegendeButtons(const std::vector<int> &numbers)
{
    for (int number : numbers)
        SetLegendeButton(number);
    mUi.radioButtonProfile100p->setChecked(true);
}

void CQtTabDialog::SetButtons(const std::set<SFlagValue> &flags)
{
    for (const SFlagValue &flag : flags) {
        if (flag.mValue)
            SetLegendeButton(flag.mFlag);
        else
            UnsetLegendeButton(flag.mFlag);
    }
}

// The six population classes (24 to 29) and the town names (32). The two capitals layers, 30 and
// 31, are not part of it.
void CQtTabDialog::SetLegendeTowns()
{
    for (int number : {24, 25, 26, 27, 28, 29, 32})
        SetLegendeButton(number);
}

void CQtTabDialog::DisableLegende()
{
    for (int i = 0; i < mUi.listLegende->count(); ++i) {
        QListWidgetItem *item = mUi.listLegende->item(i);
        // Takes away just the enabled bit. Check marks and other flags stay, so EnableLegende()
        // brings the rows back as they were, and SlotItemActivated() tests this bit to ignore
        // clicks.
        item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
    mLayersBlocked = true;
}

void CQtTabDialog::EnableLegende()
{
    for (int i = 0; i < mUi.listLegende->count(); ++i) {
        QListWidgetItem *item = mUi.listLegende->item(i);
        item->setFlags(item->flags() | Qt::ItemIsEnabled);
    }
    mLayersBlocked = false;
}
