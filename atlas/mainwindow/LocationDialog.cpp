#include "LocationDialog.h"

#include "BasisApplication.h"
#include "VLOptionenManager.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

LocationDialog::LocationDialog(QWidget *parent)
    : QDialog(parent)
    , m_states(new QComboBox(this))
{
    setWindowTitle(tr("Einstellungen"));
    setModal(true);
    m_states->addItems(federalStates());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Bitte wählen Sie Ihr Bundesland:"), this));
    layout->addWidget(m_states);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &LocationDialog::accept);
    layout->addWidget(buttons);
}

QStringList LocationDialog::federalStates()
{
    return {QStringLiteral("Baden-Württemberg"), QStringLiteral("Bayern"), QStringLiteral("Berlin"),
            QStringLiteral("Brandenburg"), QStringLiteral("Bremen"), QStringLiteral("Hamburg"),
            QStringLiteral("Hessen"), QStringLiteral("Mecklenburg-Vorpommern"), QStringLiteral("Niedersachsen"),
            QStringLiteral("Nordrhein-Westfalen"), QStringLiteral("Rheinland-Pfalz"), QStringLiteral("Saarland"),
            QStringLiteral("Sachsen"), QStringLiteral("Sachsen-Anhalt"), QStringLiteral("Schleswig-Holstein"),
            QStringLiteral("Thüringen")};
}

void LocationDialog::accept()
{
    if (BasisApplication *application = BasisApplication::instance())
        application->optionenManager()->bundesland = m_states->currentText();
    QDialog::accept();
}

void LocationDialog::reject()
{
}
