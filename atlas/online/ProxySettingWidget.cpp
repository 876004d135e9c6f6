/*
 * Shows the proxy choice as a form and carries the user's changes to the proxy settings object of
 * the network hub. Values come in two ways: loadFromSettings() reads the stored group,
 * setFromSettings() takes a live record, which can also bring the password. Clicks on the push
 * buttons reach slotClickedItem() through a button group; it checks the host, has saveToSettings()
 * update and apply the record, then starts the test or signals the window. The record is reached
 * through the hub, so the form can be built and filled before a hub is set.
 */
#include "ProxySettingWidget.h"
#include "ui_ProxySettingWidget.h"

#include "ApplicationServices.h"
#include "Button.h"
#include "MessageWidget.h"
#include "MyUI.h"
#include "ProxyAuthentication.h"
#include "ProxyInfo.h"
#include "ProxyTest.h"
#include "QssSkin.h"
#include "SCol.h"
#include "Settings.h"
#include "VLNetworkManager.h"

#include <QButtonGroup>
#include <QLabel>
#include <QShortcut>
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
    // A combo box's default delegate ignores style sheet rules for the items of its list; this one
    // honours those set in initUi().
    ui->cbProxyType->setItemDelegate(new QStyledItemDelegate(ui->cbProxyType));
    ui->cbProxyType->addItem(QStringLiteral("Http"));
    // Hidden but still in use: a stored 0 checks this radio button, and saveToSettings() then
    // writes 0 back instead of taking the manual branch.
    ui->rbSystemProxy->hide();
    ui->btnOkay->hide();
    ui->btnCancel->hide();

    // Whichever mode is chosen, the form can be applied; the proxy fields only for the
    // manual one.
    connect(ui->rbManualProxy, &QAbstractButton::toggled, ui->proxySupport, &QWidget::setEnabled);
    // toggled() also comes from the button that loses the check, with false. The newly checked one
    // emits last, with true, so both push buttons end up enabled.
    for (QAbstractButton *radio : {ui->rbManualProxy, ui->rbSystemProxy, ui->rbNoProxy}) {
        connect(radio, &QAbstractButton::toggled, ui->btnTestProxy, &QWidget::setEnabled);
        connect(radio, &QAbstractButton::toggled, ui->btnOkay, &QWidget::setEnabled);
    }
    // The ids are the case labels of slotClickedItem(); change both together.
    m_buttons = new QButtonGroup(this);
    m_buttons->addButton(ui->btnTestProxy, 0);
    m_buttons->addButton(ui->btnOkay, 1);
    m_buttons->addButton(ui->btnCancel, 2);
    connect(m_buttons, &QButtonGroup::idClicked, this, &ProxySettingWidget::slotClickedItem);
    // Return and Enter click the OK button of the window; like any shortcut of a hidden or
    // disabled button they do nothing while it is.
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto *shortcut = new QShortcut(QKeySequence(key), ui->btnOkay);
        shortcut->setContext(Qt::WindowShortcut);
        // click() goes through the button group like a mouse click, so the keys also arrive as id
        // 1.
        connect(shortcut, &QShortcut::activated, ui->btnOkay, [this] {
            if (ui->btnOkay->isVisible() && ui->btnOkay->isEnabled())
                ui->btnOkay->click();
        });
    }

    // Runs after the connections above, because checking a radio button here fires them and the
    // loader then sets the enabled states itself.
    loadFromSettings();
    initUi();
    retranslateUi();
}

void ProxySettingWidget::initUi()
{
    MyUI::instance()->initUi(ui);
}

// This overload needs the complete generated form type, which the ui_ header included here
// provides.
void MyUI::initUi(Ui::ProxySettingWidget *ui)
{
    const QString label = QssSkin::bkg(103) + QStringLiteral(";") + QssSkin::color(110) + QStringLiteral("; ")
        + QssSkin::font(false) + QStringLiteral(";");
    // Each label gets a sheet of its own, which takes precedence over the one the group box passes
    // down to its children.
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

// The tester is created without a parent, so it is deleted here; the pointer is null if no test
// was ever started. The widgets belong to this widget as children, and `ui` is only the struct
// that points to them.
ProxySettingWidget::~ProxySettingWidget()
{
    delete m_proxyTest;
    delete ui;
}

void ProxySettingWidget::setNetworkManager(VLNetworkManager *hub)
{
    if (hub == m_hub)
        return;
    // Must come before m_hub changes, since proxyAuthentication() looks the object up through
    // m_hub. Otherwise the old hub's log-ins would go on refilling the form.
    if (ProxyAuthentication *old = proxyAuthentication())
        disconnect(old, nullptr, this, nullptr);
    m_hub = hub;
    if (m_proxyTest)
        m_proxyTest->setNetworkManager(hub);
    // A log-in accepted while the form is open changes the record it shows.
    if (ProxyAuthentication *proxy = proxyAuthentication()) {
        // The signal is emitted after the new user name and password are in the record, so the
        // refill shows the accepted pair.
        connect(proxy, &ProxyAuthentication::signalProxyAuthAccepted, this,
                [this, proxy] { setFromSettings(proxy->proxyInfo()); });
    }
}

ProxyTest *ProxySettingWidget::proxyTest()
{
    if (!m_proxyTest) {
        m_proxyTest = new ProxyTest;
        m_proxyTest->setNetworkManager(m_hub);
    }
    return m_proxyTest;
}

// Reads the settings group and not the hub's record, so it also works in the constructor, where no
// hub is set yet. Missing keys give no proxy, type 0 and port 8080, the same defaults as
// ProxyInfo.
void ProxySettingWidget::loadFromSettings()
{
    Settings stored(QStringLiteral("proxy"));
    const int use = stored.value(QStringLiteral("use"), kNoProxy).toInt();
    ui->rbNoProxy->setChecked(use == kNoProxy);
    ui->rbSystemProxy->setChecked(use == kSystemProxy);
    ui->rbManualProxy->setChecked(use == kDefinedProxy);
    ui->proxySupport->setEnabled(use == kDefinedProxy);
    // Has to follow the radio buttons: with a stored 1, checking rbNoProxy has just enabled this
    // button through toggled(), and the comparison here turns it off again.
    ui->btnTestProxy->setEnabled(use == kSystemProxy || use == kDefinedProxy);
    ui->cbProxyType->setCurrentIndex(stored.value(QStringLiteral("type"), 0).toInt());
    ui->leProxyHostName->setText(stored.value(QStringLiteral("hostName"), QString()).toString());
    ui->sbProxyPort->setValue(stored.value(QStringLiteral("port"), 8080).toInt());
    ui->leProxyUserName->setText(stored.value(QStringLiteral("userName"), QString()).toString());
    // Last for the same reason: the toggles above may have enabled it although the user has
    // changed nothing.
    ui->btnOkay->setEnabled(false);
}

void ProxySettingWidget::setFromSettings(ProxyInfo *info)
{
    if (!info)
        return;
    ui->rbNoProxy->setChecked(info->use == kNoProxy);
    ui->rbSystemProxy->setChecked(info->use == kSystemProxy);
    ui->rbManualProxy->setChecked(info->use == kDefinedProxy);
    ui->proxySupport->setEnabled(info->use == kDefinedProxy);
    ui->btnTestProxy->setEnabled(info->use == kSystemProxy || info->use == kDefinedProxy);
    ui->cbProxyType->setCurrentIndex(info->type);
    ui->leProxyHostName->setText(info->hostName);
    ui->sbProxyPort->setValue(info->port);
    ui->leProxyUserName->setText(info->userName);
    // The record keeps the password enciphered; only the field shows it plain.
    ProxyAuthentication *proxy = proxyAuthentication();
    // Deciphering needs the key held by the hub's proxy settings, so without a hub the field is
    // emptied.
    ui->leProxyPassword->setText(proxy && !info->password.isEmpty() ? proxy->decipher(info->password) : QString());
}

void ProxySettingWidget::saveToSettings()
{
    ProxyAuthentication *proxy = proxyAuthentication();
    if (!proxy)
        return;
    ProxyInfo *info = proxy->proxyInfo();
    if (ui->rbSystemProxy->isChecked()) {
        info->use = kSystemProxy;
        // The log-in dialog overwrites a field only when the record has a value for it, so text
        // left there could otherwise appear with the new choice. The call builds the dialog if it
        // does not exist yet.
        proxy->cleanLines();
    } else if (ui->rbNoProxy->isChecked()) {
        // The manual values stay in the record for the next time.
        info->use = kNoProxy;
    } else {
        info->use = kDefinedProxy;
        info->type = ui->cbProxyType->currentIndex();
        info->hostName = ui->leProxyHostName->text();
        // text() includes any prefix or suffix of the spin box, and toInt() would then give 0; the
        // form must set neither.
        info->port = ui->sbProxyPort->text().toInt();
        info->userName = ui->leProxyUserName->text();
        info->password = proxy->encipher(ui->leProxyPassword->text());
        proxy->cleanLines();
    }
    // Modes 1 and 2 replace the application proxy; mode 0 leaves it as it stands.
    proxy->setProxyInfo(info);
}

ProxyAuthentication *ProxySettingWidget::proxyAuthentication() const
{
    // m_hub turns null by itself when the hub is destroyed, so callers must check the result each
    // time.
    return m_hub ? m_hub->proxyAuthentication() : nullptr;
}

bool ProxySettingWidget::hostGiven()
{
    if (!ui->rbManualProxy->isChecked() || !ui->leProxyHostName->text().isEmpty())
        return true;
    information(tr("Bitte geben Sie einen gültigen Hostnamen ein."));
    return false;
}

void ProxySettingWidget::information(const QString &text)
{
    ApplicationServices *services = ApplicationServices::instance();
    if (MessageWidget *box = services ? services->messageWidget() : nullptr)
        box->information(services->parentWidget(), tr("Information"), text, QMessageBox::Ok);
}

void ProxySettingWidget::slotClickedItem(int id)
{
    switch (id) {
    case 0:
        if (!hostGiven())
            return;
        // Saving comes first because the test runs through the application proxy that
        // saveToSettings() sets. The signal below follows the start of the test, not its result.
        saveToSettings();
        proxyTest()->testConnection();
        emit signalClickedItem(0);
        break;
    case 1:
        if (!hostGiven())
            return;
        saveToSettings();
        emit signalClickedItem(5);
        // Stays disabled until a radio button is toggled again; edits in the text fields alone do
        // not enable it.
        ui->btnOkay->setEnabled(false);
        information(tr("Die Proxy-Einstellungen wurden übernommen."));
        break;
    case 2:
    case 5:
        // The fields keep what the user typed; the window decides what closing means.
        emit signalClickedItem(5);
        break;
    default:
        break;
    }
}

void ProxySettingWidget::retranslateUi()
{
    // Resets every text to that of the form file, so the button texts set below must follow it.
    ui->retranslateUi(this);
    ui->btnOkay->setText(tr("Übernehmen"));
    ui->btnTestProxy->setText(tr("Übernehmen"));
}
