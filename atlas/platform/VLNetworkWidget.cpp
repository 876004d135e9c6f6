#include "VLNetworkWidget.h"
#include "ui_VLNetworkWidget.h"

#include "Button.h"
#include "DragMoveCharm.h"
#include "MessageWidget.h"
#include "MyUI.h"
#include "ProxySettingWidget.h"
#include "ui_ProxySettingWidget.h"

#include <QLayout>

VLNetworkWidget::VLNetworkWidget(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::VLNetworkWidget)
{
    ui->setupUi(this);
    MyUI::adaptLayout({ui->verticalLayout, ui->verticalLayout_2, ui->verticalLayout_3, ui->verticalLayout_4});

    // The form's buttons are the only way out: the bar shows just the title.
    ui->header->setTitleVisible(true);
    ui->header->setButtonsVisible(false);

    ProxySettingWidget *proxy = basis();
    proxy->setAttribute(Qt::WA_TranslucentBackground);
    connect(proxy, &ProxySettingWidget::signalClickedItem, this, &VLNetworkWidget::slotClickedItem);
    // The options page hides them; this window is closed through them.
    Ui::ProxySettingWidget *form = proxy->form();
    for (Button *button : {form->btnTestProxy, form->btnOkay, form->btnCancel})
        button->show();

    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    MessageWidget::dragMoveCharm()->activateOn(this);

    initUi();
    retranslateUi();
    // The smallest size the layout allows; the layout sets that minimum once it has run.
    layout()->activate();
    resize(0, 0);
}

VLNetworkWidget::~VLNetworkWidget()
{
    delete ui;
}

ProxySettingWidget *VLNetworkWidget::basis() const
{
    return ui->proxysetting;
}

void VLNetworkWidget::initUi()
{
    MyUI::instance()->initUi(ui);
}

void VLNetworkWidget::slotClickedItem(int id)
{
    if (id == 5)
        reject();
}

void VLNetworkWidget::retranslateUi()
{
    const QString title = tr("Netzwerkeinstellungen");
    setWindowTitle(title);
    ui->header->setTitel(title);
    ProxySettingWidget *proxy = basis();
    proxy->retranslateUi();
    proxy->form()->btnOkay->setText(tr("Ok"));
    proxy->form()->btnTestProxy->setText(tr("Übernehmen"));
}
