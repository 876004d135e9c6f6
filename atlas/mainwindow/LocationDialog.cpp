/*
 * Lets the user choose the installation's federal state and accepts on OK only once the options
 * hold one. A pick in the combo box has two receivers: the embedded selection stores and announces
 * it, and this dialog stores the same name and reports it with signalLocationStored. OK calls both
 * directly for the entry on show, then checks the options rather than the box. The state they
 * share is the options' bundesland, which both classes write and stateStored() reads.
 */
#include "LocationDialog.h"
#include "ui_LocationDialog.h"

#include "ApplicationServices.h"
#include "ClickLabel.h"
#include "DragMoveCharm.h"
#include "VLHomeWidget.h"
#include "LocationSelection.h"
#include "MessageWidget.h"
#include "MyUI.h"
#include "VLOptionen.h"
#include "VLOptionenManager.h"
#include "ui_HeaderWidget.h"
#include "ui_LocationSelection.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace {

// One charm moves every federal-state dialog by its body; it lives until the program ends.
DragMoveCharm *dragCharm()
{
    static QPointer<DragMoveCharm> charm;
    // The charm is a child of the application object and dies with it. The QPointer then turns
    // null, so a later call makes a new charm instead of returning a dangling pointer.
    if (!charm)
        charm = new DragMoveCharm(QCoreApplication::instance());
    return charm;
}

// Also false without an options manager, in which case OK does not accept the dialog.
bool stateStored()
{
    VLOptionenManager *options = VLOptionenManager::current();
    return options && !options->bundesland.isEmpty();
}

} // namespace

LocationDialog::LocationDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::LocationDialog)
{
    ui->setupUi(this);
    connect(ui->locationSelection, &LocationSelection::signalBundeslandChanged, this,
            &LocationDialog::signalBundeslandChanged);
    MyUI::adaptLayout({ui->verticalLayout_4, ui->verticalLayout_3, ui->verticalLayout_2, ui->verticalLayout_5,
                       ui->verticalLayout, ui->horizontalLayout_2, ui->horizontalLayout});
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    ui->header->form()->lblMinimize->hide();
    ui->header->form()->label->show();
    dragCharm()->activateOn(this);

    ui->buttonBox->setCenterButtons(false);
    for (QAbstractButton *button : ui->buttonBox->buttons()) {
        if (auto *push = qobject_cast<QPushButton *>(button))
            push->setFlat(true);
    }
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &LocationDialog::slotClose);
    QComboBox *box = ui->locationSelection->form()->comboBox;
    connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this, box](int index) { slotLocationChanged(box->itemText(index)); });
    initUi();
    retranslateUi();
    adjustSize();
}

LocationDialog::~LocationDialog()
{
    delete ui;
}

void LocationDialog::retranslateUi()
{
    ui->header->setTitel(tr("Einstellungen"));
}

void LocationDialog::initUi()
{
    MyUI::instance()->initUi(ui);
}

void LocationDialog::slotClose()
{
    // OK commits the state the box shows, also when the user never changed it: both
    // receivers of a change run, as if the box had just been set to it.
    const QString shown = ui->locationSelection->form()->comboBox->currentText();
    // If nothing is stored and the box already shows Bayern, picking Bayern again changes no index
    // and sends no signal. Without these direct calls the options would stay empty.
    ui->locationSelection->slotLocationChanged(shown);
    slotLocationChanged(shown);
    if (stateStored())
        accept();
    else
        askForState();
}

void LocationDialog::slotLocationChanged(const QString &name)
{
    VLOptionenManager *options = VLOptionenManager::current();
    // Leaving here skips signalLocationStored, so that signal is sent only after the name has been
    // written.
    if (!options)
        return;
    options->bundesland = name;
    emit signalLocationStored(options->bundesland);
}

void LocationDialog::askForState()
{
    ApplicationServices *services = ApplicationServices::instance();
    if (!services || !services->messageWidget())
        return;
    services->messageWidget()->information(services->parentWidget(), tr("Achtung"),
                                           tr("Bitte geben Sie das Bundesland für diese Installation an."),
                                           QMessageBox::Ok);
}

void LocationDialog::keyPressEvent(QKeyEvent *event)
{
    // The dialog is left only with a choice.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void LocationDialog::closeEvent(QCloseEvent *event)
{
    if (stateStored()) {
        // QDialog ends a visible dialog through reject(), so closing it this way gives Rejected
        // even though a state is stored.
        QDialog::closeEvent(event);
        return;
    }
    // Still closes (as when the program quits), but not without saying what is missing.
    askForState();
}
