/*
 * Offers the federal states in a combo box, starts on the stored one and writes a later pick to
 * the options before announcing it. The constructor fills the box, preselects and only then
 * connects. After that, setSelection() takes the same path as a user's pick: a name that changes
 * the current entry is stored and announced too.
 */
#include "LocationSelection.h"
#include "ui_LocationSelection.h"

#include "ApplicationServices.h"
#include "MyUI.h"
#include "VLOptionenManager.h"

#include <QStyledItemDelegate>

LocationSelection::LocationSelection(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::LocationSelection)
{
    ui->setupUi(this);
    MyUI::adaptLayout({ui->horizontalLayout});
    // A plain delegate lets the entries take the style sheet.
    ui->comboBox->setItemDelegate(new QStyledItemDelegate(ui->comboBox));
    QStringList names = federalStates();
    names.sort(Qt::CaseSensitive);
    ui->comboBox->insertItems(0, names);
    if (VLOptionenManager *options = VLOptionenManager::current())
        setSelection(options->bundesland);
    // Connected only now, so that filling the box announces nothing.
    connect(ui->comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { slotLocationChanged(ui->comboBox->itemText(index)); });
    initUi();
}

LocationSelection::~LocationSelection()
{
    delete ui;
}

// The names also serve as keys: setSelection() matches the stored text against them, so a
// respelled entry no longer matches what was stored under the old spelling. They are not passed
// through tr() for that reason to hold in every language.
QStringList LocationSelection::federalStates()
{
    return {QStringLiteral("Baden-Württemberg"), QStringLiteral("Bayern"), QStringLiteral("Berlin"),
            QStringLiteral("Brandenburg"), QStringLiteral("Bremen"), QStringLiteral("Hamburg"),
            QStringLiteral("Hessen"), QStringLiteral("Mecklenburg-Vorpommern"), QStringLiteral("Niedersachsen"),
            QStringLiteral("Nordrhein-Westfalen"), QStringLiteral("Rheinland-Pfalz"), QStringLiteral("Saarland"),
            QStringLiteral("Sachsen"), QStringLiteral("Sachsen-Anhalt"), QStringLiteral("Schleswig-Holstein"),
            QStringLiteral("Thüringen")};
}

void LocationSelection::setSelection(const QString &name)
{
    if (!name.isEmpty())
        ui->comboBox->setCurrentText(name);
}

void LocationSelection::slotLocationChanged(const QString &name)
{
    // The announcement below goes out even without an options manager, so it does not prove that
    // the name was stored.
    if (VLOptionenManager *options = VLOptionenManager::current())
        options->bundesland = name;
    emit signalBundeslandChanged(name);
}

void LocationSelection::retranslateUi()
{
    ui->retranslateUi(this);
}

void LocationSelection::initUi()
{
    MyUI::instance()->initUi(ui);
}
