/*
 * Holds five panel boxes and two buttons in one button group and carries the boxes' state to and
 * from the settings. The ids given to the group in the constructor link a box to its settings key
 * in kBoxes, so both places have to agree. restoreData sets the boxes and then lets checkAllButton
 * bring the "all" button and its text in line. Without settings, loading and saving do nothing.
 */
#include "WidgetSelection.h"
#include "ui_WidgetSelection.h"

#include "ClickLabel.h"
#include "ui_HeaderWidget.h"

#include "MyUI.h"
#include "Settings.h"

#include <QButtonGroup>

namespace {

// The settings key of each box is the settings group of the panel it stands for.
struct Box
{
    int id;
    const char *key;
};
constexpr Box kBoxes[] = {
    {0, "toolbar"}, {1, "werkzeugewidget"}, {2, "zoomwidget"}, {3, "ebenenwidget"}, {4, "navigatorwidget"}};

constexpr int kAllButton = 6;
constexpr int kResetButton = 7;
constexpr int kSelectionCloseLabel = 5;

} // namespace

WidgetSelection::WidgetSelection(QWidget *parent)
    : VLWidget(QStringLiteral("fensterauswahlwidget"), parent)
    , ui(new Ui::WidgetSelection)
{
    ui->setupUi(this);
    ui->verticalLayout_3->setSpacing(15);
    MyUI::adaptLayout({ui->verticalLayout_4, ui->verticalLayout_5, ui->verticalLayout_2, ui->verticalLayout,
                       ui->verticalLayout_8, ui->verticalLayout_7, ui->verticalLayout_3, ui->verticalLayout_6});

    ui->header->form()->lblMinimize->hide();
    ui->header->form()->lblClose->show();
    ui->header->connectTo(this);

    // checkAllButton keeps its state in this button's checked flag, and Qt ignores setChecked on a
    // button that is not checkable.
    ui->btnAll->setCheckable(true);
    rememberState = false;
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    // The group gets no parent, so the destructor has to delete it; that leaves the buttons in it
    // alone.
    selectionGroup = new QButtonGroup;
    selectionGroup->setExclusive(false);
    selectionGroup->addButton(ui->cbtb, 0);
    selectionGroup->addButton(ui->cbutils, 1);
    selectionGroup->addButton(ui->cbzoom, 2);
    selectionGroup->addButton(ui->cbebenen, 3);
    selectionGroup->addButton(ui->cbnav, 4);
    selectionGroup->addButton(ui->btnAll, kAllButton);
    selectionGroup->addButton(ui->btnReset, kResetButton);

    // Needs the filled group: the boxes are looked up by id and used without a null check.
    restoreData();
    initUi();
    resize(0, 0);
}

WidgetSelection::~WidgetSelection()
{
    delete selectionGroup;
    delete ui;
}

void WidgetSelection::restoreData()
{
    if (!settings)
        return;
    // The toolbar key alone tells whether a choice has been stored.
    if (!settings->value(QStringLiteral("toolbar")).isValid()) {
        checkButtons(true);
    } else {
        for (const Box &box : kBoxes)
            selectionGroup->button(box.id)->setChecked(settings->value(QLatin1String(box.key)).toBool());
    }
    checkAllButton();
}

void WidgetSelection::saveData()
{
    if (!settings)
        return;
    for (const Box &box : kBoxes)
        settings->setValue(QLatin1String(box.key), selectionGroup->button(box.id)->isChecked());
}

void WidgetSelection::checkButtons(bool on)
{
    // Id 5 has no button in the group, so its lookup gives null and is skipped; 6 and 7 stay out
    // of the range.
    for (int id = 0; id <= 5; ++id) {
        if (QAbstractButton *button = selectionGroup->button(id))
            button->setChecked(on);
    }
}

void WidgetSelection::checkAllButton()
{
    bool all = true;
    bool none = true;
    for (int id = 0; id <= 5; ++id) {
        if (QAbstractButton *button = selectionGroup->button(id)) {
            all = all && button->isChecked();
            none = none && !button->isChecked();
        }
    }
    QAbstractButton *allButton = selectionGroup->button(kAllButton);
    if (!allButton)
        return;
    // With all five ticked, a checked button is unchecked and reads "Alle ausblenden"; with three
    // of five ticked both flags are false and it keeps its state.
    if (all && allButton->isChecked())
        allButton->setChecked(false);
    if (none && !allButton->isChecked())
        allButton->setChecked(true);
    setAllButtonText();
}

void WidgetSelection::setAllButtonText()
{
    // Checked, the next click shows every panel.
    ui->btnAll->setText(ui->btnAll->isChecked() ? tr("Alle einblenden") : tr("Alle ausblenden"));
}

void WidgetSelection::slotClickedItem(int id)
{
    if (id == kSelectionCloseLabel)
        close();
}

void WidgetSelection::retranslateUi()
{
    ui->retranslateUi(this);
    setAllButtonText();
}

void WidgetSelection::initUi()
{
    MyUI::instance()->initUi(ui);
}
