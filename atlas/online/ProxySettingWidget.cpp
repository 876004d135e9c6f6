#include "ProxySettingWidget.h"
#include "ui_ProxySettingWidget.h"

#include "Button.h"
#include "MyUI.h"
#include "QssSkin.h"
#include "SCol.h"
#include "Settings.h"

#include <QLabel>

#include <QStyledItemDelegate>

namespace {

// Proxy modes as stored under "use".
constexpr int kSystemProxy = 0;
constexpr int kNoProxy = 1;
constexpr int kDefinedProxy = 2;

} // namespace

ProxySettingWidget::ProxySettingWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ProxySettingWidget)
{
    ui->setupUi(this);
    MyUI::adaptLayout({ui->verticalLayout, ui->verticalLayout_2, ui->gridLayout, ui->horizontalLayout});
    ui->cbProxyType->setItemDelegate(new QStyledItemDelegate(ui->cbProxyType));
    ui->cbProxyType->addItem(QStringLiteral("Http"));
    ui->rbSystemProxy->hide();
    ui->btnOkay->hide();
    ui->btnCancel->hide();

    // Whichever mode is chosen, the form can be applied; the proxy fields only for the
    // manual one.
    connect(ui->rbManualProxy, &QAbstractButton::toggled, ui->proxySupport, &QWidget::setEnabled);
    for (QAbstractButton *radio : {ui->rbManualProxy, ui->rbSystemProxy, ui->rbNoProxy}) {
        connect(radio, &QAbstractButton::toggled, ui->btnTestProxy, &QWidget::setEnabled);
        connect(radio, &QAbstractButton::toggled, ui->btnOkay, &QWidget::setEnabled);
    }
    loadFromSettings();
    initUi();
    retranslateUi();
}

void ProxySettingWidget::initUi()
{
    MyUI::instance()->initUi(ui);
}

void MyUI::initUi(Ui::ProxySettingWidget *ui)
{
    const QString label = QssSkin::bkg(103) + QStringLiteral(";") + QssSkin::color(110) + QStringLiteral("; ")
        + QssSkin::font(false) + QStringLiteral(";");
    for (QLabel *each : ui->proxySupport->findChildren<QLabel *>())
        each->setStyleSheet(label);
    ui->cbProxyType->setStyleSheet(QssSkin::combobox(QString()));
    // The group box's sheet reaches its line edits.
    ui->proxySupport->setStyleSheet(QssSkin::lineEdit());
    ui->sbProxyPort->setStyleSheet(QssSkin::spinbox());
    ui->btnOkay->pressedBackground = SCol::c(170);
    ui->btnOkay->pressedTextColor = SCol::c(100);
    ui->btnOkay->disabledColor = QColor::fromRgbF(0, 0, 0, 0.3);
}

ProxySettingWidget::~ProxySettingWidget()
{
    delete ui;
}

void ProxySettingWidget::loadFromSettings()
{
    Settings stored(QStringLiteral("proxy"));
    const int use = stored.value(QStringLiteral("use"), kNoProxy).toInt();
    ui->rbNoProxy->setChecked(use == kNoProxy);
    ui->rbSystemProxy->setChecked(use == kSystemProxy);
    ui->rbManualProxy->setChecked(use == kDefinedProxy);
    ui->proxySupport->setEnabled(use == kDefinedProxy);
    ui->btnTestProxy->setEnabled(use == kSystemProxy || use == kDefinedProxy);
    ui->cbProxyType->setCurrentIndex(stored.value(QStringLiteral("type"), 0).toInt());
    ui->leProxyHostName->setText(stored.value(QStringLiteral("hostName"), QString()).toString());
    ui->sbProxyPort->setValue(stored.value(QStringLiteral("port"), 8080).toInt());
    ui->leProxyUserName->setText(stored.value(QStringLiteral("userName"), QString()).toString());
    ui->btnOkay->setEnabled(false);
}

void ProxySettingWidget::retranslateUi()
{
    ui->retranslateUi(this);
    ui->btnOkay->setText(tr("Übernehmen"));
    ui->btnTestProxy->setText(tr("Übernehmen"));
}
