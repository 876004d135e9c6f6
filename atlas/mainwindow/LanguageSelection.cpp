/*
 * Offers the interface languages in a combo box, with the language code stored as each entry's
 * data. A change of the current entry runs slotLanguageChanged, which passes the code on to
 * Application.
 */
#include "LanguageSelection.h"
#include "ui_LanguageSelection.h"

#include "Application.h"
#include "MyUI.h"
#include "QssSkin.h"

#include <QStyledItemDelegate>

LanguageSelection::LanguageSelection(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::LanguageSelection)
{
    ui->setupUi(this);
    retranslateUi();
    MyUI::adaptLayout({ui->horizontalLayout});
    // A plain delegate lets the entries take the style sheet.
    ui->comboBox->setItemDelegate(new QStyledItemDelegate(ui->comboBox));
    ui->comboBox->addItem(QStringLiteral("Deutsch"), QStringLiteral("de"));
    ui->comboBox->addItem(QStringLiteral("English"), QStringLiteral("en"));
    // The current language is selected before the signal is connected, so filling the box and this
    // first selection cannot switch the language.
    setSelection(Application::language());
    connect(ui->comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &LanguageSelection::slotLanguageChanged);
    initUi();
}

LanguageSelection::~LanguageSelection()
{
    delete ui;
}

void LanguageSelection::retranslateUi()
{
    ui->label->setText(tr("Sprachauswahl:"));
}

void LanguageSelection::initUi()
{
    MyUI::instance()->initUi(ui);
}

// Once the widget is built, a call that moves the current entry also runs slotLanguageChanged,
// just as a choice by the user does.
void LanguageSelection::setSelection(const QString &code)
{
    if (code.isEmpty())
        return;
    for (int i = 0; i < ui->comboBox->count(); ++i) {
        if (ui->comboBox->itemData(i).toString() == code)
            ui->comboBox->setCurrentIndex(i);
    }
}

void LanguageSelection::slotLanguageChanged(int index)
{
    const QString code = ui->comboBox->itemData(index).toString();
    // Selecting the language already in use, as when the box is only brought in line with it, ends
    // here without a new switch.
    if (code != Application::language())
        Application::setLanguage(code);
}
