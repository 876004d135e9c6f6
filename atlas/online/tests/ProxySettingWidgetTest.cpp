// The proxy form: filled from the hub's record, written back and applied by its buttons,
// refreshed when a log-in was accepted elsewhere.
#include "BoxAnswerer.h"
#include "ProxyAuthentication.h"
#include "ProxyInfo.h"
#include "ProxySettingWidget.h"
#include "TestServices.h"
#include "VLNetworkManager.h"

#include "Button.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Services whose hub reads a settings file of its own.
class HubServices : public TestServices
{
public:
    HubServices()
    {
        // The settings path has to be set before the hub is created, so that the hub starts from
        // the file in this fixture's own temporary directory.
        setSettingFile(dir.filePath(QStringLiteral("atlas.ini")));
        // The application proxy is global to the process, so a proxy applied by an earlier test
        // would still be in force here without this reset.
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        hub = new VLNetworkManager;
    }
    // The hub goes first: the destructor body runs before the members are destroyed, so the
    // temporary directory still exists while the hub shuts down.
    ~HubServices() override { delete hub; }

    ProxyAuthentication *proxy() const { return hub->proxyAuthentication(); }
    // Gives the hub's live record, not a copy, so a pointer taken once shows what the form writes
    // later.
    ProxyInfo *info() const { return hub->proxyAuthentication()->proxyInfo(); }

    QTemporaryDir dir;
    VLNetworkManager *hub = nullptr;
};

// The form's widgets by their object names (its generated class is private to its library).
struct Fields
{
    // findChild returns null when no child has both the name and the type, so renaming a widget in
    // the form makes the tests dereference null. The pointers are borrowed and valid only while
    // the form lives.
    explicit Fields(ProxySettingWidget &form)
        : rbNoProxy(form.findChild<QRadioButton *>("rbNoProxy"))
        , rbManualProxy(form.findChild<QRadioButton *>("rbManualProxy"))
        , proxySupport(form.findChild<QGroupBox *>("proxySupport"))
        , leProxyHostName(form.findChild<QLineEdit *>("leProxyHostName"))
        , sbProxyPort(form.findChild<QSpinBox *>("sbProxyPort"))
        , leProxyUserName(form.findChild<QLineEdit *>("leProxyUserName"))
        , leProxyPassword(form.findChild<QLineEdit *>("leProxyPassword"))
        , btnTestProxy(form.findChild<Button *>("btnTestProxy"))
        , btnOkay(form.findChild<Button *>("btnOkay"))
        , btnCancel(form.findChild<Button *>("btnCancel"))
    {
    }

    QRadioButton *rbNoProxy;
    QRadioButton *rbManualProxy;
    QGroupBox *proxySupport;
    QLineEdit *leProxyHostName;
    QSpinBox *sbProxyPort;
    QLineEdit *leProxyUserName;
    QLineEdit *leProxyPassword;
    Button *btnTestProxy;
    Button *btnOkay;
    Button *btnCancel;
};

TEST(ProxySettingForm, FilledFromTheRecordWithThePasswordDeciphered)
{
    HubServices services;
    // Declared after the services, so the form is destroyed before the hub it was given.
    ProxySettingWidget form;
    form.setNetworkManager(services.hub);
    Fields fields(form);
    Fields *ui = &fields;
    ProxyInfo info;
    info.use = ProxyInfo::DefinedProxy;
    info.hostName = QStringLiteral("proxy.schule.test");
    info.port = 3128;
    info.userName = QStringLiteral("lehrer");
    // The record holds the password enciphered; the form must show the plain text again.
    info.password = services.proxy()->encipher(QStringLiteral("geheim"));
    form.setFromSettings(&info);
    EXPECT_TRUE(ui->rbManualProxy->isChecked());
    EXPECT_TRUE(ui->proxySupport->isEnabled());
    EXPECT_TRUE(ui->btnTestProxy->isEnabled());
    EXPECT_EQ(ui->leProxyHostName->text(), "proxy.schule.test");
    EXPECT_EQ(ui->sbProxyPort->value(), 3128);
    EXPECT_EQ(ui->leProxyUserName->text(), "lehrer");
    EXPECT_EQ(ui->leProxyPassword->text(), "geheim");

    // A null record is accepted and leaves the fields as they were.
    form.setFromSettings(nullptr);
    EXPECT_EQ(ui->leProxyHostName->text(), "proxy.schule.test");

    // The system proxy matches neither radio button, so the form has to clear the manual choice
    // set above. The group is disabled, yet the proxy test stays available.
    info.use = ProxyInfo::SystemProxy;
    form.setFromSettings(&info);
    EXPECT_FALSE(ui->rbNoProxy->isChecked());
    EXPECT_FALSE(ui->rbManualProxy->isChecked());
    EXPECT_FALSE(ui->proxySupport->isEnabled());
    EXPECT_TRUE(ui->btnTestProxy->isEnabled());
}

TEST(ProxySettingForm, OkAppliesTheFormAndAsksItsWindowToClose)
{
    HubServices services;
    ProxySettingWidget form;
    form.setNetworkManager(services.hub);
    Fields fields(form);
    Fields *ui = &fields;
    QSignalSpy clicked(&form, &ProxySettingWidget::signalClickedItem);

    // A manual choice without a host is refused and changes nothing.
    ui->rbManualProxy->setChecked(true);
    {
        // The answerer must exist before the slot is called, because the message box opens and is
        // answered inside that call.
        BoxAnswerer boxes({ QMessageBox::Ok });
        form.slotClickedItem(1);
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(boxes.texts.first(), QString::fromUtf8("Bitte geben Sie einen gültigen Hostnamen ein."));
        EXPECT_EQ(boxes.titles.first(), "Information");
    }
    // The refusal must leave both sides alone: no request to close, and the record still at its
    // initial NoProxy.
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(services.info()->use, ProxyInfo::NoProxy);

    ui->leProxyHostName->setText(QStringLiteral("proxy.schule.test"));
    ui->sbProxyPort->setValue(3128);
    ui->leProxyUserName->setText(QStringLiteral("lehrer"));
    ui->leProxyPassword->setText(QStringLiteral("geheim"));
    // Enabled by hand so that finding it disabled afterwards shows that applying did it.
    ui->btnOkay->setEnabled(true);
    {
        BoxAnswerer boxes({ QMessageBox::Ok });
        form.slotClickedItem(1);
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(boxes.texts.first(), QString::fromUtf8("Die Proxy-Einstellungen wurden übernommen."));
    }
    ASSERT_EQ(clicked.count(), 1);
    // The form was called with item 1 but signals 5, the same number that cancelling sends, so the
    // receiver sees one value for closing.
    EXPECT_EQ(clicked.first().first().toInt(), 5);
    EXPECT_FALSE(ui->btnOkay->isEnabled());
    const ProxyInfo *info = services.info();
    EXPECT_EQ(info->use, ProxyInfo::DefinedProxy);
    EXPECT_EQ(info->hostName, "proxy.schule.test");
    EXPECT_EQ(info->port, 3128);
    EXPECT_EQ(info->userName, "lehrer");
    // The plain password must not appear in the record, and deciphering must give it back.
    EXPECT_FALSE(info->password.contains(QStringLiteral("geheim")));
    EXPECT_EQ(services.proxy()->decipher(info->password), "geheim");
    const QNetworkProxy applied = QNetworkProxy::applicationProxy();
    EXPECT_EQ(applied.type(), QNetworkProxy::HttpProxy);
    EXPECT_EQ(applied.hostName(), "proxy.schule.test");
    EXPECT_EQ(applied.port(), 3128);

    // No proxy keeps the manual values in the record for the next time.
    ui->rbNoProxy->setChecked(true);
    {
        BoxAnswerer boxes({ QMessageBox::Ok });
        form.slotClickedItem(1);
    }
    // The pointer was taken before this second apply; it sees the change because the record is
    // updated in place.
    EXPECT_EQ(info->use, ProxyInfo::NoProxy);
    EXPECT_EQ(info->hostName, "proxy.schule.test");
    EXPECT_EQ(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
}

TEST(ProxySettingForm, EveryTcpPortCanBeTyped)
{
    HubServices services;
    ProxySettingWidget form;
    form.setNetworkManager(services.hub);
    Fields fields(form);
    const struct {
        const char *typed;
        // For 65536 the first four digits give 6553; the last 6 would exceed the maximum of 65535,
        // so the editor refuses that key and 6553 stays.
        int value;
    } cases[] = {{"10001", 10001}, {"65535", 65535}, {"65536", 6553}};
    // The port field has to be enabled first, since a disabled widget takes no key presses.
    fields.rbManualProxy->setChecked(true);
    ASSERT_TRUE(fields.sbProxyPort->isEnabled());
    // The spin box keeps its line edit protected, so it is looked up as a child.
    auto *editor = fields.sbProxyPort->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    for (const auto &c : cases) {
        // Selecting everything lets the first key replace the previous case's number instead of
        // adding to it.
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        // Turns the typed text into the value without waiting for Enter or a loss of focus.
        fields.sbProxyPort->interpretText();
        EXPECT_EQ(fields.sbProxyPort->value(), c.value) << c.typed;
    }
}

TEST(ProxySettingForm, CancelAsksToCloseAndKeepsTheFields)
{
    HubServices services;
    ProxySettingWidget form;
    form.setNetworkManager(services.hub);
    Fields fields(form);
    Fields *ui = &fields;
    QSignalSpy clicked(&form, &ProxySettingWidget::signalClickedItem);
    ui->rbManualProxy->setChecked(true);
    ui->leProxyHostName->setText(QStringLiteral("getippt"));
    ui->btnCancel->show();
    ui->btnCancel->click();
    form.slotClickedItem(5);
    form.slotClickedItem(9);
    // Three triggers may give only two signals, both carrying 5, so a number such as 9 must not be
    // passed on.
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_EQ(clicked.at(0).first().toInt(), 5);
    EXPECT_EQ(clicked.at(1).first().toInt(), 5);
    EXPECT_EQ(ui->leProxyHostName->text(), "getippt");
    // The typed host stays in the form alone; cancelling writes nothing to the record.
    EXPECT_EQ(services.info()->use, ProxyInfo::NoProxy);
}

TEST(ProxySettingForm, AcceptedLogInRefreshesTheForm)
{
    HubServices services;
    ProxySettingWidget form;
    form.setNetworkManager(services.hub);
    ProxyInfo *info = services.info();
    // The record is changed behind the form's back, as a log-in elsewhere would do; the fields
    // follow only on the signal below.
    info->use = ProxyInfo::DefinedProxy;
    info->hostName = QStringLiteral("p.test");
    info->userName = QStringLiteral("neu");
    info->password = services.proxy()->encipher(QStringLiteral("neupass"));
    // No event loop runs before the checks, so the form has to refresh during the emit itself.
    emit services.proxy()->signalProxyAuthAccepted();
    EXPECT_EQ(Fields(form).leProxyUserName->text(), "neu");
    EXPECT_EQ(Fields(form).leProxyPassword->text(), "neupass");
}

} // namespace
