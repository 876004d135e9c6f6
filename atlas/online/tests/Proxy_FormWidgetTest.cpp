// The proxy form's test button and the proxy test itself against the loopback content
// server (directly and through the asking proxy stand-in), the keys of the form's OK button,
// and the online check on prepared interface lists.
#include "BoxAnswerer.h"
#include "Button.h"
#include "CContentStandIn.h"
#include "CProxyStandIn.h"
#include "ConnectedNetwork.h"
#include "NetworkError.h"
#include "ProxyAuthentication.h"
#include "ProxyInfo.h"
#include "ProxySettingWidget.h"
#include "ProxyTest.h"
#include "TestServices.h"
#include "VLNetworkManager.h"
#include "WaitFor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// ProxyServices with a hub of their own, the TLS content stand-in as the content server (named
// `host`, which a proxy maps to it) and its test authority trusted.
class ProxyServices : public TestServices
{
public:
    // Members are initialised before this body runs, so `previousTls` already holds the
    // configuration from before the change below. A host other than the loopback address is only
    // reachable through a proxy that maps it.
    explicit ProxyServices(const QString &host = QStringLiteral("127.0.0.1"))
    {
        // Comes first, because settingFile() is used to write the address further down.
        setSettingFile(dir.filePath(QStringLiteral("atlas.ini")));
        // The application proxy belongs to the whole process, so one left by an earlier test would
        // still apply here.
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        // The ASSERT macros can't be used in a constructor, so the result is kept and a test that
        // needs the server asserts `listening`.
        listening = content.ListenTls(QStringLiteral(CONTENTSTANDIN_CERTIFICATE), QStringLiteral(CONTENTSTANDIN_KEY));
        // Written after ListenTls, since the port is only known then. The temporary QSettings
        // writes its value out when it is destroyed at the end of the statement.
        QSettings(settingFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("contentserver/baseurl"),
                      QStringLiteral("https://%1:%2/vlw/xml/desktop/").arg(host).arg(content.Port()));
        QSslConfiguration configuration = previousTls;
        configuration.setCaCertificates(configuration.caCertificates()
                                        + QSslCertificate::fromPath(QStringLiteral(CONTENTSTANDIN_CERTIFICATE)));
        QSslConfiguration::setDefaultConfiguration(configuration);
    }
    ~ProxyServices() override
    {
        // Deleted in the body, while the settings folder and the content server, which are
        // members, still exist.
        delete hub;
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        // The process's default is every later test's: one that expects the stand-in's
        // authority to be unknown must not meet it.
        QSslConfiguration::setDefaultConfiguration(previousTls);
    }

    // Made on the first call, so a hub reads its settings only after the constructor has written
    // them. Later calls return the same one.
    VLNetworkManager *networkManager()
    {
        if (!hub)
            hub = new VLNetworkManager;
        return hub;
    }
    void connectProxyAuthentication(QNetworkAccessManager *manager) override
    {
        networkManager()->proxyAuthentication()->connectManager(manager);
    }

    // Copied at construction, put back by the destructor.
    QSslConfiguration previousTls = QSslConfiguration::defaultConfiguration();
    QTemporaryDir dir;
    CContentStandIn content;
    bool listening = false;
    VLNetworkManager *hub = nullptr;
};

// Clicks the form's test button and waits until the box of the test has been answered, or
// `quietMs` passed without one.
QStringList runTest(ProxySettingWidget &form, int quietMs = 1500)
{
    // Has to exist before the click: a box can open and be answered while click() is still
    // running.
    BoxAnswerer boxes({QMessageBox::Ok});
    form.findChild<Button *>("btnTestProxy")->click();
    // The result of the wait is not needed: when no box came, the returned list is simply empty. A
    // run that expects silence therefore always takes the full `quietMs`.
    waitFor([&] { return !boxes.texts.isEmpty(); }, quietMs);
    return boxes.texts;
}

} // namespace

TEST(ProxyForm, TestPageAnswers)
{
    ProxyServices services;
    ASSERT_TRUE(services.listening);
    ProxySettingWidget form;
    form.setNetworkManager(services.networkManager());
    // As the user picks it: the choice enables the test button.
    form.findChild<QRadioButton *>("rbManualProxy")->setChecked(true);
    // Setting a radio button that is already checked emits no signal, so the manual choice before
    // it makes this a real change. The test then runs without a proxy.
    form.findChild<QRadioButton *>("rbNoProxy")->setChecked(true);
    // The 404 row is expected to end as Qt's ContentNotFoundError, which has the value 203.
    const QString failure = QStringLiteral("Inhaltsfehler: ") + NetworkError::codeText(203)
                            + QStringLiteral("\n\nDetails: Der Proxy-Test ist fehlgeschlagen. Bitte überprüfen Sie "
                                             "Ihre Angaben.\n\n\n");
    const struct Row {
        const char *what;
        int status;
        QByteArray body;
        // An empty text means that no box may appear. The marker of seven bytes alone gives that
        // result, while the same bytes with more behind them count as success.
        QString message;
    } rows[] = {
        {"the page", 0, {}, QStringLiteral("Der Proxy-Test war erfolgreich.")},
        {"seven bytes", 200, "ITWORKS", QString()},
        {"more after the marker", 200, "ITWORKS!xyz", QStringLiteral("Der Proxy-Test war erfolgreich.")},
        {"not found", 404, "weg", failure},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        if (row.status != 0)
            services.content.SetAnswer("/cgi-bin/contest.pl", row.status, row.body);
        // A new spy for each row, so the count below belongs to this click alone.
        QSignalSpy clicked(&form, &ProxySettingWidget::signalClickedItem);
        QElapsedTimer clock;
        clock.start();
        const QStringList texts = runTest(form);
        // value(0) gives an empty string for an empty list, which equals the quiet row's message.
        // The size is compared as well, to tell no box from an empty one.
        EXPECT_EQ(texts.value(0), row.message);
        EXPECT_EQ(texts.size(), row.message.isEmpty() ? 0 : 1);
        // Only the success text starts like this. Its box must not come earlier than the message
        // delay, measured from before the click.
        if (row.message.startsWith(QLatin1String("Der Proxy-Test war"))) {
            EXPECT_GE(clock.elapsed(), ProxyTest::messageDelay());
        }
        // Fatal, because first() needs an entry.
        ASSERT_GE(clicked.count(), 1);
        // The test button reports 0, the OK button 5 (see the Return key test).
        EXPECT_EQ(clicked.first().at(0).toInt(), 0);
        // A null pointer means that no override cursor, such as a wait cursor, was left behind.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // The same path that the rows give to SetAnswer; with a different one their answers would
    // never be fetched.
    EXPECT_EQ(ProxyTest::testUrl().path(), "/cgi-bin/contest.pl");
    EXPECT_EQ(ProxyTest::testUrl().scheme(), "https");
}

TEST(ProxyForm, TestButtonRefusesAManualProxyWithoutHost)
{
    ProxyServices services;
    ProxySettingWidget form;
    form.setNetworkManager(services.networkManager());
    form.findChild<QRadioButton *>("rbManualProxy")->setChecked(true);
    form.findChild<QLineEdit *>("leProxyHostName")->clear();
    QSignalSpy clicked(&form, &ProxySettingWidget::signalClickedItem);
    BoxAnswerer boxes({QMessageBox::Ok});
    form.findChild<Button *>("btnTestProxy")->click();
    // Read straight after click() without waiting: the refusal is shown and answered within the
    // click.
    EXPECT_EQ(boxes.texts, QStringList{"Bitte geben Sie einen gültigen Hostnamen ein."});
    // No signal, in contrast to a test that was started.
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(form.findChild<QSpinBox *>("sbProxyPort")->maximum(), 65535);
}

TEST(ProxyForm, TestThroughTheAskingProxyWithTheStoredPair)
{
    ProxyServices services(QStringLiteral("inhalte.test"));
    ASSERT_TRUE(services.listening);
    // The form's port field ends at 10000: the proxy needs a port below it.
    CProxyStandIn proxy;
    bool listening = false;
    // Stops at the first port that can be opened. The counter ends with the loop, so the number is
    // taken from proxy.Port() later.
    for (quint16 port = 9100; port < 10000 && !listening; ++port)
        listening = proxy.Listen(port);
    ASSERT_TRUE(listening);
    proxy.SetCredentials(QStringLiteral("lehrer"), QStringLiteral("geheim"));
    // The name is known to the proxy alone, so success can't come from a direct connection.
    proxy.MapHost(QStringLiteral("inhalte.test"), services.content.Port());
    ProxyInfo *info = services.networkManager()->proxyAuthentication()->proxyInfo();
    info->use = ProxyInfo::DefinedProxy;
    info->hostName = QStringLiteral("127.0.0.1");
    info->port = proxy.Port();
    info->userName = QStringLiteral("lehrer");
    // The password is held enciphered, so the plain text the proxy expects goes through the same
    // object's encipher() first.
    info->password = services.networkManager()->proxyAuthentication()->encipher(QStringLiteral("geheim"));

    ProxySettingWidget form;
    form.setNetworkManager(services.networkManager());
    form.setFromSettings(info);
    // The longer limit leaves time for the proxy's challenge and the repeated request; a box ends
    // the wait earlier.
    const QStringList texts = runTest(form, 10000);
    EXPECT_EQ(texts, QStringList{"Der Proxy-Test war erfolgreich."}) << texts.value(0).toStdString();
    // At least one challenge shows that the request went through the proxy and was asked for the
    // pair.
    EXPECT_GE(proxy.mChallenges, 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ProxyForm, TestThroughARefusingProxyNamesTheProxy)
{
    // Requests to the loopback address pass by any proxy: the content server goes by a name.
    ProxyServices services(QStringLiteral("inhalte.test"));
    ASSERT_TRUE(services.listening);
    // A port that was free a moment ago: nothing listens there, so the proxy refuses.
    quint16 closedPort = 0;
    {
        // Closed at the end of this block, which frees the port again before the form uses it.
        QTcpServer probe;
        for (quint16 port = 9100; port < 10000 && closedPort == 0; ++port) {
            if (probe.listen(QHostAddress::LocalHost, port))
                closedPort = port;
        }
    }
    ASSERT_NE(closedPort, 0);
    ProxyInfo *info = services.networkManager()->proxyAuthentication()->proxyInfo();
    info->use = ProxyInfo::DefinedProxy;
    info->hostName = QStringLiteral("127.0.0.1");
    info->port = closedPort;

    ProxySettingWidget form;
    form.setNetworkManager(services.networkManager());
    form.setFromSettings(info);
    const QStringList texts = runTest(form, 10000);
    // 101 is the value of Qt's ProxyConnectionRefusedError. The heading names the proxy here,
    // while the 404 of the content server is headed as a content error.
    EXPECT_EQ(texts, QStringList{QStringLiteral("Proxyfehler: ") + NetworkError::codeText(101)
                                 + QStringLiteral("\n\nDetails: Der Proxy-Test ist fehlgeschlagen. Bitte "
                                                  "überprüfen Sie Ihre Angaben.\n\n\n")})
        << texts.value(0).toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ProxyForm, ReturnClicksOkOnlyWhileItIsShownAndEnabled)
{
    ProxyServices services;
    ProxySettingWidget form;
    form.setNetworkManager(services.networkManager());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    QSignalSpy clicked(&form, &ProxySettingWidget::signalClickedItem);
    // The OK button has not been shown yet, so the key must do nothing.
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 0);

    auto *ok = form.findChild<Button *>("btnOkay");
    ok->show();
    form.findChild<QRadioButton *>("rbNoProxy")->setChecked(false);
    form.findChild<QRadioButton *>("rbManualProxy")->setChecked(true);
    // Manual proxy settings need a host name; an empty one is refused by the test button above.
    form.findChild<QLineEdit *>("leProxyHostName")->setText(QStringLiteral("proxy.schule.test"));
    ASSERT_TRUE(ok->isEnabled());
    // Answers a box that the click might open, which would otherwise block the key event.
    BoxAnswerer boxes({QMessageBox::Ok});
    // Enter on the number pad and Return on the main keys are different key codes, so both are
    // used in this test.
    QTest::keyClick(&form, Qt::Key_Enter);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.first().at(0).toInt(), 5);
    // The first click disables the button, and that is why the next Return adds no second signal.
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 1);
}

TEST(OnlineCheck, InterfaceTable)
{
    // Builds one interface; unless told otherwise it is up and not a loopback interface.
    auto up = [](std::initializer_list<const char *> addresses, bool isUp = true, bool loopback = false) {
        NetworkInterfaceState state;
        state.up = isUp;
        state.loopback = loopback;
        for (const char *address : addresses)
            state.addresses << QHostAddress(QString::fromLatin1(address));
        return state;
    };
    const struct Row {
        const char *what;
        QList<NetworkInterfaceState> interfaces;
        bool connected;
    } rows[] = {
        {"only loopback", {up({"127.0.0.1", "::1"}, true, true)}, false},
        {"127.0.0.1 and a private address", {up({"127.0.0.1", "192.168.1.5"})}, true},
        {"link-local", {up({"169.254.3.4"})}, true},
        {"only IPv6", {up({"fe80::1", "2001:db8::5"})}, false},
        {"down", {up({"192.168.1.5"}, false)}, false},
        {"0.0.0.0", {up({"0.0.0.0"})}, false},
        {"nothing", {}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(ConnectedNetwork::isConnected(row.interfaces), row.connected);
        // The same list again, this time through the provider that an instance asks. The lambda
        // refers to `row` and is valid only during this pass.
        ConnectedNetwork::setProvider([&row] { return row.interfaces; });
        EXPECT_EQ(ConnectedNetwork().isConnectedToNetwork(), row.connected);
    }
    // Takes away the last lambda, whose `row` no longer exists.
    ConnectedNetwork::setProvider(nullptr);
}
