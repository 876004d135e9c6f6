/*
 * Builds the connection dialog from its form and wires the buttons: OK accepts and cancel rejects,
 * so the dialog's result tells the user's choice, while the settings button only calls the
 * receiver's slot.
 */
#include "VLNetworkInfo.h"

#include "Button.h"
#include "DragMoveCharm.h"
#include "MessageWidget.h"
#include "MyUI.h"
#include "ui_VLNetworkInfo.h"

#include <QLabel>

VLNetworkInfo::VLNetworkInfo(QWidget *parent, QObject *settingsReceiver)
    : QDialog(parent)
    , ui(new Ui::VLNetworkInfo)
{
    // Has to come first: it creates the widgets used below.
    ui->setupUi(this);
    ui->header->setButtonsVisible(false);
    ui->header->setTitleVisible(true);
    // Spacings and margins follow the display's scale factor.
    MyUI::adaptLayout(findChildren<QLayout *>());

    // The program's buttons act when pressed, not when released.
    if (settingsReceiver)
        connect(ui->btnToNetwork, SIGNAL(pressed()), settingsReceiver, SLOT(slotNetworkSetting()));
    connect(ui->btnOkay, &QAbstractButton::pressed, this, &QDialog::accept);
    connect(ui->btnCancel, &QAbstractButton::pressed, this, &QDialog::reject);

    // Qt::Tool contains the bits of Qt::Dialog, so adding it turns the window type into exactly
    // Tool.
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    MessageWidget::dragMoveCharm()->activateOn(this);
    initUi();
    retranslateUi();
}

VLNetworkInfo::~VLNetworkInfo()
{
    // Frees only the struct of pointers; the widgets are the dialog's children and go with it.
    delete ui;
}

Button *VLNetworkInfo::btnToNetwork() const
{
    return ui->btnToNetwork;
}

Button *VLNetworkInfo::btnOkay() const
{
    return ui->btnOkay;
}

Button *VLNetworkInfo::btnCancel() const
{
    return ui->btnCancel;
}

void VLNetworkInfo::setMsgText(const QString &text)
{
    ui->introLabel->setText(text);
}

QString VLNetworkInfo::msgText() const
{
    return ui->introLabel->text();
}

void VLNetworkInfo::retranslateUi()
{
    ui->header->setTitel(tr("Achtung"));
    setWindowTitle(tr("Achtung"));
    // Replaces a text given through setMsgText(), which has to be set again after a language
    // change.
    ui->introLabel->setText(tr("Bitte überprüfen Sie Ihre Internetverbindung."));
    ui->btnToNetwork->setText(tr("zu den Netzwerkeinstellungen"));
    ui->btnOkay->setText(tr("OK"));
    ui->btnCancel->setText(tr("Abbrechen"));
}

void VLNetworkInfo::initUi()
{
    MyUI::instance()->initUi(ui);
}
