// The network settings window: its fields and modes, the connection test against the
// globe-server stand-in (directly and through the proxy stand-in), the error texts and the
// interface texts.
#include "CGlobeServer.h"
#include "CProxyStandIn.h"
#include "CQGL_HRZ_ProxySettings.h"
#include "CQtProxyDialog.h"
#include "CQtWaitMessageDialog.h"
#include "CStr.h"
#include "SNetworkSettings.h"
#include "SProxyConf.h"
#include "TraceRecorder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPushButton>
#include <QRadioButton>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include <functional>

// Stands in for the proxy-settings holder: counts the save requests.
class SaveCounter : public QObject
{
    Q_OBJECT

public:
    int saves = 0;

public slots:
    void SlotSaveProxySettings() { ++saves; }
};

namespace {

// Spins the event loop until `done` holds or `ms` have passed. The window's request runs in this
// same thread, so a plain sleep would keep the awaited reply from ever being handled.
bool WaitFor(const std::function<bool()> &done, int ms = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked once more, because the last round of events may have fulfilled the condition just as
    // the clock ran out.
    return done();
}

// Box texts recorded since the last TraceRecorder::clear(), so a caller decides by its clear which
// span it looks at.
std::vector<std::string> Errors()
{
    return TraceRecorder::texts(TraceLine::Error);
}

// Gives each test its own server, configuration and window. The order of the members matters: the
// TLS default is copied before a test can add an authority, and mConf stands before mDialog, which
// is built with its address and is destroyed before it.
class NetDialog : public ::testing::Test
{
protected:
    // The recorder and the application proxy belong to the process, not to the fixture. One test
    // here ends with an HttpProxy applied, and without this reset the next one would send its
    // requests there.
    void SetUp() override
    {
        TraceRecorder::clear();
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    }
    // The trusted authorities are the process's: a later test must not find the stand-in's.
    void TearDown() override { QSslConfiguration::setDefaultConfiguration(mDefaultTls); }

    // Starts the stand-in with its test certificate; `trust` adds it to the trusted authorities.
    void StartServer(bool trust = true)
    {
        mServer.SetRoot(mRoot.path());
        // Listening comes first because the port is chosen then, and the host string below needs
        // it. An ASSERT that fails in here ends only this helper, not the test that called it.
        ASSERT_TRUE(mServer.Listen());
        ASSERT_TRUE(mServer.SetTls(GLOBESERVER_TEST_CERT, GLOBESERVER_TEST_KEY));
        if (trust) {
            ASSERT_TRUE(AddCaCertificates(GLOBESERVER_TEST_CERT));
        }
        mDialog.SetServerHost("127.0.0.1:" + std::to_string(mServer.serverPort()));
    }

    // Runs one test and waits until it has been handled; the recorded box texts.
    std::vector<std::string> Test()
    {
        // Clearing first limits the returned texts to this one run, so a test can call this
        // repeatedly and compare with just the box it expects.
        TraceRecorder::clear();
        mDialog.SlotClickedTesten();
        // The click only starts the request. TestRunning() turns false when the reply has been
        // handled, and 10 seconds leave room for slow failures such as a name lookup.
        EXPECT_TRUE(WaitFor([this] { return !mDialog.TestRunning(); }, 10000));
        return Errors();
    }

    const QSslConfiguration mDefaultTls = QSslConfiguration::defaultConfiguration();
    QTemporaryDir mRoot;
    CGlobeServer mServer;
    SProxyConf mConf;
    CQtProxyDialog mDialog{nullptr, &mConf};
};

// Shows how a configuration appears in the window. Address and port can be edited only in manual
// mode, while user and password stay open in every mode, since the system's proxy may ask for them
// too.
TEST_F(NetDialog, InitShowsTheModeAndTheFields)
{
    struct SCase { int mode; int port; bool manual, system, none, addressEnabled; QString portText; };
    // Port 0 stands for no port and must appear as an empty field, not as "0". The last two rows
    // keep 3128 visible although the field is disabled.
    const SCase cases[] = {
        {1, 8080, true, false, false, true, "8080"},
        {1, 0, true, false, false, true, ""},
        {0, 3128, false, false, true, false, "3128"},
        {2, 3128, false, true, false, false, "3128"},
    };
    for (const SCase &c : cases) {
        SProxyConf conf;
        conf.mProxyMode = c.mode;
        conf.mProxy = "proxy.schule.test";
        conf.mProxyPort = c.port;
        conf.mUser = "lehrer";
        conf.mPass = "geheim";
        // A new window for each row, so that no button or text of the previous row can make a
        // check pass.
        CQtProxyDialog dialog(nullptr, &conf);
        dialog.Init();
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(dialog.radioButtonProxyManual->isChecked(), c.manual);
        EXPECT_EQ(dialog.radioButtonProxySystem->isChecked(), c.system);
        EXPECT_EQ(dialog.radioButtonNoProxy->isChecked(), c.none);
        EXPECT_EQ(dialog.lineEditProxyAdress->isEnabled(), c.addressEnabled);
        EXPECT_EQ(dialog.lineEditProxyPort->isEnabled(), c.addressEnabled);
        EXPECT_TRUE(dialog.lineEditProxyUser->isEnabled());
        EXPECT_TRUE(dialog.lineEditProxyPass->isEnabled());
        EXPECT_EQ(dialog.lineEditProxyPort->text(), c.portText);
        EXPECT_EQ(dialog.lineEditProxyAdress->text(), "proxy.schule.test");
        EXPECT_EQ(dialog.lineEditProxyPass->text(), "geheim");
        EXPECT_EQ(dialog.lineEditProxyPass->echoMode(), QLineEdit::Password);
        // The mask picks out the two wanted flags, so others that Qt or the base class sets do not
        // disturb the comparison.
        EXPECT_EQ(dialog.windowFlags() & (Qt::Tool | Qt::FramelessWindowHint), Qt::Tool | Qt::FramelessWindowHint);
        EXPECT_EQ(dialog.size(), QSize(400, 370));
        EXPECT_EQ(dialog.groupBoxProxy->title(), "  Proxy-Einstellungen  ");
    }
}

// The way back from the fields to a configuration. All rows use the same window, so each click
// also has to release the button of the row before.
TEST_F(NetDialog, GetProxyConfReadsTheButtonsAndThePort)
{
    mDialog.Init();
    struct SCase { QRadioButton *button; QString port; int mode; int portValue; };
    // Modes are 0 for none, 1 for manual and 2 for system. Both an empty port and "abc" are read
    // as 0 instead of failing.
    const SCase cases[] = {
        {mDialog.radioButtonProxySystem, "3128", 2, 3128},
        {mDialog.radioButtonProxyManual, "8080", 1, 8080},
        {mDialog.radioButtonNoProxy, "", 0, 0},
        {mDialog.radioButtonProxyManual, "abc", 1, 0},
    };
    for (const SCase &c : cases) {
        c.button->click();
        EXPECT_EQ(mDialog.lineEditProxyAdress->isEnabled(), c.mode == 1);
        mDialog.lineEditProxyPort->setText(c.port);
        mDialog.lineEditProxyUser->setText("u");
        SProxyConf conf;
        // 7 belongs to none of the buttons. If GetProxyConf left the mode unwritten, the no-proxy
        // row would find 7, whereas a fresh configuration could already hold the expected 0.
        conf.mProxyMode = 7;
        mDialog.GetProxyConf(&conf);
        EXPECT_EQ(conf.mProxyMode, c.mode);
        EXPECT_EQ(conf.mProxyPort, c.portValue);
        EXPECT_EQ(conf.mUser, "u");
    }
}

// Cancel first, then OK on the same window: the first must leave mConf alone and send no signal,
// the second must do both exactly once.
TEST_F(NetDialog, OkSavesWithoutApplyingAndCancelKeepsTheConfiguration)
{
    SaveCounter holder;
    mDialog.Init(&holder);
    mDialog.show();
    mDialog.radioButtonProxyManual->click();
    mDialog.lineEditProxyAdress->setText("proxy.schule.test");
    mDialog.lineEditProxyPort->setText("8080");
    mDialog.pushButtonCancel->click();
    EXPECT_EQ(mConf.mProxyMode, 0);
    EXPECT_EQ(holder.saves, 0);
    EXPECT_FALSE(mDialog.isVisible());
    // Showing again does not refill the fields: what was typed is still there.
    mDialog.show();
    EXPECT_EQ(mDialog.lineEditProxyAdress->text(), "proxy.schule.test");
    mDialog.pushButtonOK->click();
    // OK fills the bound configuration and emits the save signal, but the process keeps the
    // NoProxy from SetUp. Putting the saved proxy into use is left to whoever receives the signal.
    EXPECT_EQ(holder.saves, 1);
    EXPECT_EQ(mConf.mProxyMode, 1);
    EXPECT_EQ(mConf.mProxy, "proxy.schule.test");
    EXPECT_EQ(mConf.mProxyPort, 8080);
    EXPECT_EQ(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
}

// Judges the server's answer by its body. Only a finished run may be judged, so each row goes
// through Test(), and the wait box must be gone afterwards.
TEST_F(NetDialog, TestOutcomesAgainstTheStandIn)
{
    StartServer();
    mDialog.Init();
    struct SCase { QByteArray body; std::vector<std::string> boxes; };
    // The rows lie around a length of eight bytes. "NOTHING!" has eight and is called a wrong
    // answer, "ITWORKS" has seven and gives no box at all, like the empty body. Text after
    // "ITWORKS!" does no harm.
    const SCase cases[] = {
        {"ITWORKS!", {"Verbindung OK!"}},
        {"ITWORKS! und mehr", {"Verbindung OK!"}},
        {"NOTHING!", {"Falsche Server-Antwort!"}},
        {"ITWORKS", {}},
        {"", {}},
    };
    for (const SCase &c : cases) {
        mServer.mContestBody = c.body;
        EXPECT_EQ(Test(), c.boxes) << c.body.toStdString();
        EXPECT_EQ(mDialog.WaitBox(), nullptr);
    }
    // The server's own log proves which path was asked. The blank after contest.pl in the check
    // rules out a query string or a longer name.
    const auto requests = mServer.Requests();
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_TRUE(requests.back().mLine.startsWith("GET /cgi-bin/contest.pl ")) << requests.back().mLine.toStdString();
}

// Clicks twice by hand instead of using Test(), which would clear the recorder and wait for the
// first run to end.
TEST_F(NetDialog, ASecondTestWhileOneRunsIsRefused)
{
    StartServer();
    mDialog.Init();
    CGlobeServer::SFault fault;
    // 300 ms of delay keep the first test open across the second click. No events are processed
    // between the two clicks, so the first reply cannot slip in.
    fault.mKind = CGlobeServer::FAULT_DELAY;
    fault.mDelayMs = 300;
    mServer.SetFault("/cgi-bin/contest.pl", fault);
    mDialog.SlotClickedTesten();
    ASSERT_NE(mDialog.WaitBox(), nullptr);
    EXPECT_EQ(mDialog.WaitBox()->labelMessage->text(), QString::fromUtf8(CStr::t(220)));
    mDialog.SlotClickedTesten();
    // The refusal is recorded at once, inside the click, before the event loop has run.
    EXPECT_EQ(Errors(), std::vector<std::string>{"Test Thread laeuft noch!"});
    ASSERT_TRUE(WaitFor([this] { return !mDialog.TestRunning(); }));
    // The refused click must not disturb the running test, whose own result follows as the second
    // text.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Test Thread laeuft noch!", "Verbindung OK!"}));
}

// Checks that a time-out also cleans up: if the running flag or the wait box survived it, the
// second Test() would be refused or never end.
TEST_F(NetDialog, AStalledServerEndsInTheTimeOutAndANewTestCanStart)
{
    StartServer();
    mDialog.Init();
    // Shortens the wait from 30000 ms, well below the 10 seconds Test() allows, so the time-out
    // comes from the window and not from the helper.
    mDialog.mTimeoutMs = 200;
    CGlobeServer::SFault fault;
    fault.mKind = CGlobeServer::FAULT_STALL;
    mServer.SetFault("/cgi-bin/contest.pl", fault);
    const auto boxes = Test();
    ASSERT_EQ(boxes.size(), 1u);
    // Qt may report an expired transfer as TimeoutError (4) or, because it aborts the request, as
    // OperationCanceledError (5). Both are accepted.
    EXPECT_TRUE(boxes[0] == CQtProxyDialog::ErrorText(4) || boxes[0] == CQtProxyDialog::ErrorText(5)) << boxes[0];
    EXPECT_EQ(mDialog.WaitBox(), nullptr);
    mServer.SetFault("/cgi-bin/contest.pl", CGlobeServer::SFault());
    EXPECT_EQ(Test(), std::vector<std::string>{"Verbindung OK!"});
}

// Three failures at three stages, one after the other in the same window: the TLS handshake, the
// connection and the name lookup.
TEST_F(NetDialog, NetworkFailuresTellTheirGermanText)
{
    // Not yet trusted: the stand-in's test certificate fails the handshake.
    StartServer(false);
    mDialog.Init();
    // Comparing with ErrorText(6) proves that the handshake error was the cause. The literal below
    // then fixes the wording, which this comparison alone could not do.
    EXPECT_EQ(Test(), std::vector<std::string>{CQtProxyDialog::ErrorText(6)});
    EXPECT_EQ(CQtProxyDialog::ErrorText(6),
              "SSL/TLS-Handshake fehlgeschlagen, es konnte keine verschluesselte Verbindung aufgebaut werden");

    // A port nobody listens on.
    QTcpServer closed;
    // Listening lets the system pick a free port. After the close nobody answers on it, so the
    // connection is refused at once instead of timing out.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    mDialog.SetServerHost("127.0.0.1:" + std::to_string(port));
    EXPECT_EQ(Test(), std::vector<std::string>{"der Server hat die Verbindung abgelehnt"});

    // The top-level domain .invalid is reserved and never resolves, so the lookup fails on any
    // machine.
    mDialog.SetServerHost("unbekannt.invalid");
    EXPECT_EQ(Test(), std::vector<std::string>{"Der Servername konnte nicht gefunden werden"});
}

// Goes through a proxy that asks for credentials, first with a wrong and then with the right
// password, and looks at what Cancel leaves behind.
TEST_F(NetDialog, AProxyRejectingTheCredentialsAndTheTestedProxyStaysApplied)
{
    StartServer();
    CProxyStandIn proxy;
    ASSERT_TRUE(proxy.Listen());
    proxy.SetCredentials("lehrer", "richtig");
    // Only the proxy knows this name and leads it to the local server. A test that bypassed the
    // proxy would end in a failed lookup, so success proves the route.
    proxy.MapHost("globus.test", mServer.serverPort());
    mDialog.SetServerHost("globus.test:" + std::to_string(mServer.serverPort()));
    mDialog.Init();
    mDialog.radioButtonProxyManual->click();
    mDialog.lineEditProxyAdress->setText("127.0.0.1");
    mDialog.lineEditProxyPort->setText(QString::number(proxy.Port()));
    mDialog.lineEditProxyUser->setText("lehrer");
    mDialog.lineEditProxyPass->setText("falsch");
    EXPECT_EQ(Test(), std::vector<std::string>{"Proxy erfordert Authentifizierung"});
    EXPECT_GT(proxy.mChallenges, 0);

    // Only the field changes between the runs. The second test has to read it anew and must not be
    // held back by the answer already spent on the first.
    mDialog.lineEditProxyPass->setText("richtig");
    EXPECT_EQ(Test(), std::vector<std::string>{"Verbindung OK!"});
    // An https request passes a proxy through a CONNECT tunnel, so this counter has to move.
    EXPECT_GT(proxy.mTunnels, 0);
    mDialog.pushButtonCancel->click();
    // Cancel does not take back the proxy that the test applied to the process, while mConf keeps
    // mode 0 because nothing was saved.
    EXPECT_EQ(QNetworkProxy::applicationProxy().type(), QNetworkProxy::HttpProxy);
    EXPECT_EQ(QNetworkProxy::applicationProxy().port(), proxy.Port());
    EXPECT_EQ(mConf.mProxyMode, 0);
}

TEST_F(NetDialog, ErrorTextsByReplyError)
{
    // The numbers are QNetworkReply::NetworkError values. 401 and 7 have no text of their own and
    // fall to the general one, which names the number.
    const std::pair<int, std::string> cases[] = {
        {1, "der Server hat die Verbindung abgelehnt"},
        {2, "Der Server hat die Verbindung vorzeitig geschlosse, bevor die Anfrage bearbeitet wurde"},
        {4, "Zeitueberschreitung bei der Verbinung mit dem Server"},
        {105, "Proxy erfordert Authentifizierung"},
        {302, "Operation ungueltig fuer dieses Protokoll"},
        {399, "Netzwerk-Protokoll Fehler"},
        {401, "unbekannter Netzwerkfehler (401)"},
        {7, "unbekannter Netzwerkfehler (7)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CQtProxyDialog::ErrorText(c.first), c.second);
}

// Loads a small text table and switches the language twice, to see which labels follow it and
// which are fixed.
TEST_F(NetDialog, LanguageTakesTheInterfaceTexts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("strings.tabsv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const int ids[] = {149, 150, 200, 201, 202, 203, 204, 205, 206, 220, 1000};
    // Writes one line per id, such as "149", "de149" and "en149" with tabs between them, so a
    // label's text tells both its id and its language.
    for (int id : ids)
        file.write(QByteArray::number(id) + "\tde" + QByteArray::number(id) + "\ten" + QByteArray::number(id) + "\n");
    // Closing flushes the lines to the disk. CStr::Init opens the file by its path and could
    // otherwise find it empty.
    file.close();
    ASSERT_TRUE(CStr::Init(path.toUtf8().constData()));
    mDialog.Init();

    const auto texts = [this] {
        return QStringList{mDialog.WindowTitle->text(), mDialog.groupBoxProxy->title(), mDialog.pushButtonOK->text(),
                           mDialog.radioButtonNoProxy->text(), mDialog.radioButtonProxySystem->text(),
                           mDialog.radioButtonProxyManual->text(), mDialog.pushButtonTesten->text(),
                           mDialog.lblAddress->text(), mDialog.lblPort->text(), mDialog.lblUser->text(),
                           mDialog.lblPass->text(), mDialog.pushButtonCancel->text(), mDialog.windowTitle()};
    };
    for (const char *lang : {"de", "en"}) {
        const ELanguage language = QByteArray(lang) == "de" ? ELANGUAGE_GERMAN : ELANGUAGE_ENGLISH;
        // Two steps in this order: CStr switches the table, then the window fetches its labels
        // from it again.
        CStr::SetLanguage(language);
        mDialog.SetLanguage(language);
        const QString l = QLatin1String(lang);
        // Id 200 serves both the heading and the group box. "Abbrechen" and the window title do
        // not come from the table and stay German in both rounds.
        EXPECT_EQ(texts(), (QStringList{l + "200", l + "200", l + "1000", l + "201", l + "202", l + "203", l + "204",
                                        l + "205", l + "206", l + "149", l + "150", "Abbrechen",
                                        "Netzwerk Einstellungen"}));
    }
    const QStringList english = texts();
    // Language value 2 leaves the labels as they are, so the English texts of the last round are
    // still there.
    mDialog.SetLanguage(ELanguage(2));
    EXPECT_EQ(texts(), english);
}

// Follows the window from its holder's side: built on the first call, shown again on later ones,
// and given the globe server's address. The stored proxy does not exist, so the window is switched
// to no proxy before the connection test.
TEST_F(NetDialog, TheHolderCreatesTheWindowOnceAndHandsItTheServer)
{
    StartServer();
    QWidget mainWidget;
    auto *holder = new CQGL_HRZ_ProxySettings(&mainWidget);
    holder->mProxyConf.mProxyMode = 1;
    holder->mProxyConf.mProxy = "proxy.schule.test";
    std::vector<CQtStandardDialog *> created;
    QObject::connect(holder, &CQGL_HRZ_ProxySettings::SignalProxyDialogCreated,
                     [&created](CQtStandardDialog *dialog) { created.push_back(dialog); });
    // Has to be set before the first SlotProxySettings(), which creates the window and hands it
    // this host.
    GlobalNetworkSettings().mGlobeServer = "127.0.0.1:" + std::to_string(mServer.serverPort());
    holder->SlotProxySettings();
    ASSERT_EQ(created.size(), 1u);
    CQtProxyDialog *dialog = holder->ProxyDialog();
    ASSERT_EQ(created[0], dialog);
    EXPECT_EQ(dialog->parentWidget(), &mainWidget);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->radioButtonProxyManual->isChecked());
    dialog->pushButtonCancel->click();
    holder->SlotProxySettings();
    // The list still has one entry after the second call, so the creation signal was not sent
    // again and the hidden window was reused.
    EXPECT_EQ(created.size(), 1u);
    EXPECT_EQ(holder->ProxyDialog(), dialog);
    EXPECT_TRUE(dialog->isVisible());
    // The host handed over is the one the test asks.
    dialog->radioButtonNoProxy->click();
    TraceRecorder::clear();
    dialog->SlotClickedTesten();
    ASSERT_TRUE(WaitFor([dialog] { return !dialog->TestRunning(); }));
    EXPECT_EQ(Errors(), std::vector<std::string>{"Verbindung OK!"});
}

} // namespace

#include "NetDialogWidgetTest.moc"
