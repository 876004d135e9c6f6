// The network hub: German error messages, the stored proxy choice applied as Qt's
// application proxy, enciphered passwords, and the proxy log-in dialog.
#include "BoxAnswerer.h"
#include "CContentStandIn.h"
#include "CProxyStandIn.h"
#include "NetworkError.h"
#include "ProxyAuthentication.h"
#include "ProxyInfo.h"
#include "TestServices.h"
#include "VLNetworkInfo.h"
#include "VLNetworkManager.h"

#include "Button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAuthenticator>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QMutex>

#include <atomic>

#include <gtest/gtest.h>

#include "WaitFor.h"

namespace {

// Checks error texts and, on a settings file belonging to the running test, the proxy settings and
// the proxy log-in. An Environment comes first there, because it points the services at that file
// and resets the application proxy; a test that needs stored values writes them next, and the hub
// follows, since its construction applies them. A request for credentials can block in a modal
// dialog, so a LoginAnswerer must already be ticking when the slot is called. Two tests raise the
// request on a worker thread, where the GUI thread has to keep processing events until the answer
// is back.
const QString Fallback = QString::fromUtf8(
    "Möglicher Fehler in der Netzwerkverbindung. Bitte überprüfen Sie Ihre Netzwerkverbindung.");

// Services on a settings file of its own in a temporary folder.
struct Environment
{
    // The application proxy is state of the whole process and outlives a test, so it goes back to
    // NoProxy here. Without that, a proxy applied by one test would still be in force when the
    // next one starts.
    Environment()
    {
        settingFile = dir.filePath(QStringLiteral("atlas.ini"));
        services.setSettingFile(settingFile);
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    }

    QSettings file() const { return QSettings(settingFile, QSettings::IniFormat); }

    // Keys left out of the map stay absent from the file, so the hub falls back to its own
    // defaults for them. The local QSettings writes its changes out when it is destroyed at the
    // end of this method, so a hub constructed afterwards finds them.
    void writeProxy(const QVariantMap &values) const
    {
        QSettings settings(settingFile, QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("proxy"));
        for (auto it = values.begin(); it != values.end(); ++it)
            settings.setValue(it.key(), it.value());
    }

    // Members are destroyed in reverse order, so the services go first and the temporary folder,
    // which deletes the settings file with it, goes last.
    QTemporaryDir dir;
    QString settingFile;
    TestServices services;
};

// Answers the log-in dialogs that open, in order, and records what each one showed.
class LoginAnswerer : public QObject
{
public:
    // The user and password are typed in even when accept is false. That lets a test show that a
    // cancelled dialog drops what was typed.
    struct Answer
    {
        bool accept;
        QString user;
        QString password;
    };

    // The slot under test does not return while its dialog is open, so the test cannot act on the
    // dialog itself. The timer ticks inside the dialog's own event loop instead, which is why the
    // answerer has to be created on the GUI thread before the request is made.
    explicit LoginAnswerer(QList<Answer> answers)
        : m_answers(std::move(answers))
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] { answerOpenDialog(); });
        m_timer.start();
    }

    // Counts openings, not answers: it goes up on the first tick that sees a dialog, before any
    // button is pressed.
    int shown = 0;
    QStringList intros;
    QStringList prefilledUsers;
    QStringList prefilledPasswords;
    // Called once while each dialog is open, before it is answered.
    std::function<void()> whileOpen;

private:
    // Each opening is answered on the tick after it was first seen, so that requests the
    // test raises while it is open arrive before the answer.
    void answerOpenDialog()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Other modal windows, such as message boxes, are left alone. Resetting the tick count
        // here makes the next log-in dialog count as newly opened.
        if (!dialog || dialog->objectName() != QLatin1String("ProxyAuthentication") || !dialog->isVisible()) {
            m_ticks = 0;
            return;
        }
        auto *u1 = dialog->findChild<QLineEdit *>(QStringLiteral("u1"));
        auto *u2 = dialog->findChild<QLineEdit *>(QStringLiteral("u2"));
        // The first tick that sees the dialog records its texts and returns; the second, about 5
        // ms later, fills in the answer. The prefilled values must be read on the first tick
        // because the answer overwrites the same two fields.
        if (m_ticks++ == 0) {
            ++shown;
            intros << dialog->findChild<QLabel *>(QStringLiteral("introLabel"))->text();
            prefilledUsers << u1->text();
            prefilledPasswords << u2->text();
            if (whileOpen) {
                // The callback is copied and cleared before it runs, so it fires for one opening
                // only unless the test sets it again, and it cannot be entered a second time if it
                // processes events itself.
                auto call = whileOpen;
                whileOpen = nullptr;
                call();
            }
            return;
        }
        // Reset before the button is pressed, because a second dialog may open before any tick has
        // seen the first one gone. Its first tick must again record instead of answering at once.
        m_ticks = 0;
        // A dialog beyond the prepared answers is cancelled with empty fields. The test then fails
        // on its counts instead of hanging in a dialog that nobody closes.
        const Answer answer = m_answers.isEmpty() ? Answer{ false, {}, {} } : m_answers.takeFirst();
        u1->setText(answer.user);
        u2->setText(answer.password);
        auto *button = dialog->findChild<QAbstractButton *>(answer.accept ? QStringLiteral("btnOkay")
                                                                          : QStringLiteral("btnCancel"));
        // The signal is emitted directly, without a mouse event, so this relies on the dialog's
        // buttons acting on pressed() and not on clicked().
        emit button->pressed();
    }

    QList<Answer> m_answers;
    QTimer m_timer;
    int m_ticks = 0;
};

QNetworkProxy proxyAt(const QString &host, quint16 port)
{
    return QNetworkProxy(QNetworkProxy::HttpProxy, host, port);
}

} // namespace

TEST(NetworkHub, MessageTable)
{
    struct Row
    {
        int code;
        QString request;
        QString context;
        QString message;
    };
    const QString text105 = QString::fromUtf8(
        "Der Proxyserver verlangt nach einer Authentifizierung oder hat diese nicht akzeptiert.");
    const QString text203 = QString::fromUtf8(
        "Der Inhalt wurde auf dem Server nicht gefunden (ähnlich HTTP-Fehler 404).");
    const QString text2 = QString::fromUtf8(
        "Der Server hat die Verbindung beendet, bevor die Antwort vollständig erhalten und bearbeitet werden konnte.");
    // The rows pin down how a message is put together: group prefix, text, then a details block if
    // a request remains, then the context. Code 7 lies in the network group but has no text of its
    // own, so it gets the prefix and the fallback; 100, 401 and 499 get the fallback without a
    // prefix. Each "Request:" marker with its line break is cut out, so "Request:\nA Request:\nB"
    // becomes "A B", and a request made of the marker alone leaves no details block.
    const QList<Row> rows = {
        { 0, "", "", "Keine Fehler" },
        { 0, "x", "c", "Keine Fehler\n\nDetails: x\n\n\n\nc" },
        { 203, "GET x", "", "Inhaltsfehler: " + text203 + "\n\nDetails: GET x\n\n" },
        { 7, "", "", "Netzwerkfehler: " + Fallback },
        { 401, "", "", Fallback },
        { 100, "", "", Fallback },
        { 499, "", "", Fallback },
        { 105, "Request:\nA Request:\nB", "ctx", "Proxyfehler: " + text105 + "\n\nDetails: A B\n\n\n\nctx" },
        { 2, "Request:\n", "", "Netzwerkfehler: " + text2 },
    };
    for (const Row &row : rows) {
        NetworkError error;
        error.setErrorCode(row.code, row.request);
        EXPECT_EQ(error.message(row.context), row.message) << row.code;
    }
}

TEST(NetworkHub, EveryListedCodeHasItsOwnTextAndGroup)
{
    const QList<int> listed = { 1, 2, 3, 4, 5, 6, 99, 101, 102, 103, 104, 105, 199,
                                201, 202, 203, 204, 205, 299, 301, 302, 399 };
    // The set drops duplicates, so its size equals the list's only if no two codes share a text.
    // Of the 22 codes listed, one shared text would leave 21 entries.
    QSet<QString> texts;
    for (int code : listed) {
        const QString text = NetworkError::codeText(code);
        EXPECT_NE(text, Fallback) << code;
        texts.insert(text);
    }
    // 105 and 204 differ only by "Proxyserver"/"Server".
    EXPECT_EQ(texts.size(), listed.size());
    EXPECT_EQ(NetworkError::groupPrefix(99), "Netzwerkfehler: ");
    EXPECT_EQ(NetworkError::groupPrefix(199), "Proxyfehler: ");
    EXPECT_EQ(NetworkError::groupPrefix(299), "Inhaltsfehler: ");
    EXPECT_EQ(NetworkError::groupPrefix(399), "Protokollfehler: ");
    // 200 and 300 lie between the last code of one group and the first of the next, and belong to
    // neither.
    EXPECT_EQ(NetworkError::groupPrefix(200), "");
    EXPECT_EQ(NetworkError::groupPrefix(300), "");
}

TEST(NetworkHub, EnglishMessagesHaveEnglishGroupPrefixes)
{
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/lang/vl_en.qm")));
    // Installed for the whole application, so it has to be removed again at the end; otherwise
    // later tests that compare German texts would see English ones.
    QCoreApplication::installTranslator(&english);
    const struct
    {
        int code;
        const char *start;
    } rows[] = {
        { 99, "Network error: Unknown network error." },
        { 101, "Proxy error: " },
        { 203, "Content error: " },
        { 301, "Protocol error: " },
    };
    for (const auto &row : rows) {
        NetworkError error;
        error.setErrorCode(row.code, QString());
        EXPECT_TRUE(error.message(QString()).startsWith(QLatin1String(row.start))) << error.message(QString()).toStdString();
    }
    QCoreApplication::removeTranslator(&english);
}

TEST(NetworkHub, ProxyFailuresThatQtCallsUnknownKeepTheirProxyCode)
{
    // Only code 99 is looked up by its text: refusals and denials become 101, a proxy not found
    // 103 and a timeout 104. The phrase may stand inside a longer text, as in the row with
    // "Request:" in front. A code other than 99 is kept even if the text matches, so 1 stays 1,
    // and 99 with an unrelated or empty text stays 99.
    const struct Row {
        const char *what;
        int code;
        QString qtText;
        int expected;
    } rows[] = {
        {"refused HTTP proxy", 99, QStringLiteral("Proxy connection refused"), 101},
        {"HTTP proxy denies", 99, QStringLiteral("Proxy denied connection"), 101},
        {"HTTP proxy not found", 99, QStringLiteral("Proxy server not found"), 103},
        {"HTTP proxy silent", 99, QStringLiteral("Proxy server connection timed out"), 104},
        {"refused SOCKS5 proxy", 99, QStringLiteral("Connection to proxy refused"), 101},
        {"SOCKS5 proxy not found", 99, QStringLiteral("Proxy host not found"), 103},
        {"inside a longer text", 99, QStringLiteral("Request:\nProxy connection refused"), 101},
        {"other unknown error", 99, QStringLiteral("Network unreachable"), 99},
        {"no text", 99, QString(), 99},
        {"a code Qt already names", 1, QStringLiteral("Proxy connection refused"), 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(NetworkError::replyCode(row.code, row.qtText), row.expected);
        NetworkError error;
        error.setErrorCode(row.code, row.qtText);
        EXPECT_EQ(error.errorCode(), row.expected);
    }

    // With Qt's German texts loaded the reply carries the translation.
    QTranslator qtGerman;
    // Needs Qt's own German catalogue in the installation's translations folder; where it is
    // absent, the test stops here.
    ASSERT_TRUE(qtGerman.load(QStringLiteral("qtbase_de"), QLibraryInfo::location(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&qtGerman);
    const QString german = QCoreApplication::translate("QHttpSocketEngine", "Proxy connection refused");
    // Makes sure the translator really took effect. If the lookup returned the English source
    // text, the next check would merely repeat the first row of the table.
    EXPECT_NE(german, QStringLiteral("Proxy connection refused"));
    EXPECT_EQ(NetworkError::replyCode(99, german), 101);
    QCoreApplication::removeTranslator(&qtGerman);

    NetworkError error;
    error.setErrorCode(99, QStringLiteral("Proxy connection refused"));
    EXPECT_TRUE(error.message(QString()).startsWith(QStringLiteral("Proxyfehler: ") + NetworkError::codeText(101)));
}

TEST(NetworkHub, ErrorIsShownAsOneAchtungBox)
{
    Environment env;
    NetworkError error;
    error.setErrorCode(203, QStringLiteral("GET x"));
    // Must exist before the error is handled, since the message box is modal and nothing else in
    // the test would close it.
    BoxAnswerer answerer({ QMessageBox::Ok });
    error.handleNetworkError(QString());
    ASSERT_EQ(answerer.texts.size(), 1);
    EXPECT_EQ(answerer.titles.first(), "Achtung");
    EXPECT_EQ(answerer.texts.first(), error.message(QString()));
    EXPECT_EQ(answerer.unexpected, 0);
}

TEST(NetworkHub, StoredChoiceIsAppliedWhenTheHubExists)
{
    struct Row
    {
        const char *name;
        QVariantMap stored;
        QNetworkProxy::ProxyType expected;
    };
    // The proxy set beforehand is a SOCKS5 one, so a row expecting NoProxy proves that the hub
    // replaced it, and a row expecting Socks5Proxy proves that the hub left it alone. Mode 2 with
    // type 1 ends in NoProxy although a host and port are stored.
    const QList<Row> rows = {
        { "no group", {}, QNetworkProxy::NoProxy },
        { "mode 2, type 1", { { "use", 2 }, { "type", 1 }, { "hostName", "p.test" }, { "port", 3128 } },
          QNetworkProxy::NoProxy },
        { "mode 0", { { "use", 0 } }, QNetworkProxy::Socks5Proxy },
        { "mode 7", { { "use", 7 } }, QNetworkProxy::Socks5Proxy },
    };
    for (const Row &row : rows) {
        // A new settings file for each row, so no key stored for an earlier row can leak into a
        // later one. For the first row the map is empty and the file gets no proxy key, which
        // brings out the defaults checked below.
        Environment env;
        env.writeProxy(row.stored);
        // What was set before: modes 0 and 7 leave it.
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, "before.test", 1));
        VLNetworkManager hub;
        const QNetworkProxy applied = QNetworkProxy::applicationProxy();
        EXPECT_EQ(applied.type(), row.expected) << row.name;
        if (row.stored.isEmpty()) {
            const ProxyInfo *info = hub.proxyAuthentication()->proxyInfo();
            EXPECT_EQ(info->use, 1);
            EXPECT_EQ(info->type, 0);
            EXPECT_EQ(info->hostName, "");
            EXPECT_EQ(info->port, 8080);
        }
    }
}

TEST(NetworkHub, DefinedProxyGetsTheDecipheredPassword)
{
    Environment env;
    QString enciphered;
    {
        VLNetworkManager hub;
        // Enciphered by one hub and deciphered by another, so this works only while both use the
        // same cipher key. The values written below contain no key of their own for that reason.
        enciphered = hub.proxyAuthentication()->encipher(QStringLiteral("geheim"));
    }
    env.writeProxy({ { "use", 2 }, { "type", 0 }, { "hostName", "p.test" }, { "port", 3128 },
                     { "userName", "lehrer" }, { "password", enciphered } });
    VLNetworkManager hub;
    const QNetworkProxy applied = QNetworkProxy::applicationProxy();
    EXPECT_EQ(applied.type(), QNetworkProxy::HttpProxy);
    EXPECT_EQ(applied.hostName(), "p.test");
    EXPECT_EQ(applied.port(), 3128);
    EXPECT_EQ(applied.user(), "lehrer");
    EXPECT_EQ(applied.password(), "geheim");
    // In memory the password stays enciphered.
    EXPECT_EQ(hub.proxyAuthentication()->proxyInfo()->password, enciphered);
}

TEST(NetworkHub, SavedPasswordsAreEnciphered)
{
    Environment env;
    VLNetworkManager hub;
    ProxyAuthentication *proxy = hub.proxyAuthentication();
    // This is the hub's live data, not a copy: the values set here are what deinitialize() writes.
    // The password fields must be given enciphered, as they are stored in the form they have in
    // memory.
    ProxyInfo *info = proxy->proxyInfo();
    info->use = 2;
    info->hostName = QStringLiteral("p.test");
    info->userName = QStringLiteral("lehrer");
    info->password = proxy->encipher(QStringLiteral("geheim"));
    info->user = QStringLiteral("schueler");
    info->pass = proxy->encipher(QStringLiteral("pass1234"));
    info->passProxy = QStringLiteral("p.test:3128");
    // Writes the proxy data to the settings file, so the file may be read only after this call.
    // The two searches for plain text then cover its whole contents, not just the password keys.
    hub.deinitialize();

    QFile file(env.settingFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray contents = file.readAll();
    EXPECT_FALSE(contents.contains("geheim"));
    EXPECT_FALSE(contents.contains("pass1234"));
    // Neither the group nor other users may read the file, which holds the enciphered passwords.
    EXPECT_EQ(QFile::permissions(env.settingFile) & (QFile::ReadGroup | QFile::ReadOther), 0);

    QSettings stored(env.settingFile, QSettings::IniFormat);
    stored.beginGroup(QStringLiteral("proxy"));
    EXPECT_EQ(stored.value("use").toInt(), 2);
    EXPECT_EQ(stored.value("hostName").toString(), "p.test");
    EXPECT_EQ(stored.value("userName").toString(), "lehrer");
    EXPECT_EQ(proxy->decipher(stored.value("password").toString()), "geheim");
    EXPECT_EQ(proxy->decipher(stored.value("pass").toString()), "pass1234");
    EXPECT_EQ(stored.value("passProxy").toString(), "p.test:3128");

    // A random first byte: the same password enciphers to two texts, both deciphering.
    const QString first = proxy->encipher(QStringLiteral("geheim"));
    QString second = proxy->encipher(QStringLiteral("geheim"));
    // Two random bytes can be equal by chance, and the texts would then match. Up to eight further
    // tries keep such a coincidence from failing the test.
    for (int i = 0; i < 8 && second == first; ++i)
        second = proxy->encipher(QStringLiteral("geheim"));
    EXPECT_NE(first, second);
    EXPECT_EQ(proxy->decipher(second), "geheim");
}

TEST(NetworkHub, CipherKeyIsASettingAndAnotherKeyGivesOtherBytes)
{
    Environment env;
    QString enciphered;
    {
        VLNetworkManager hub;
        const QByteArray key = hub.proxyAuthentication()->cipherKey();
        // Two identifiers of 36 characters joined by a hyphen: 36 + 1 + 36 = 73. Each has 32
        // upper-case hexadecimal digits in groups of 8, 4, 4, 4 and 12 with four hyphens between
        // them.
        EXPECT_EQ(key.size(), 73);
        EXPECT_TRUE(QRegularExpression("^([0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12})-"
                                       "([0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12})$")
                        .match(QString::fromLatin1(key)).hasMatch());
        enciphered = hub.proxyAuthentication()->encipher(QStringLiteral("geheim"));
    }
    // Written before the second hub is constructed, so that hub works with the stored key and can
    // no longer recover a text enciphered with the earlier one.
    env.writeProxy({ { "cipherkey", "00000000-0000-0000-0000-000000000000-11111111-1111-1111-1111-111111111111" } });
    VLNetworkManager hub;
    EXPECT_NE(hub.proxyAuthentication()->decipher(enciphered), "geheim");
}

TEST(NetworkHub, DefinedProxyLogIn)
{
    Environment env;
    VLNetworkManager hub;
    ProxyAuthentication *proxy = hub.proxyAuthentication();
    ProxyInfo *info = proxy->proxyInfo();
    // With mode 2 the dialog is prefilled from this pair, and an accepted answer replaces it. The
    // data is changed in memory only; the settings file plays no part in this test.
    info->use = 2;
    info->userName = QStringLiteral("alt");
    info->password = proxy->encipher(QStringLiteral("altpass"));
    QSignalSpy accepted(proxy, &ProxyAuthentication::signalProxyAuthAccepted);
    QSignalSpy rejected(proxy, &ProxyAuthentication::signalProxyAuthRejected);

    {
        LoginAnswerer answerer({ { true, "neu", "neupass" } });
        QAuthenticator authenticator;
        proxy->slotProxyAuthenticationRequired(proxyAt("p.test", 3128), &authenticator);
        ASSERT_EQ(answerer.shown, 1);
        EXPECT_EQ(answerer.prefilledUsers.first(), "alt");
        EXPECT_EQ(answerer.prefilledPasswords.first(), "altpass");
        EXPECT_EQ(accepted.count(), 1);
        EXPECT_EQ(authenticator.user(), "neu");
        EXPECT_EQ(authenticator.password(), "neupass");
        EXPECT_EQ(info->userName, "neu");
        // Comparing with the plain text first shows that the new password was enciphered before it
        // was kept; the next line shows that it is still the right one.
        EXPECT_NE(info->password, "neupass");
        EXPECT_EQ(proxy->decipher(info->password), "neupass");
        EXPECT_TRUE(proxy->dialog()->findChild<QLineEdit *>("u1")->text().isEmpty());
        EXPECT_TRUE(proxy->dialog()->findChild<QLineEdit *>("u2")->text().isEmpty());
    }
    {
        // On cancelling, the typed "x" and "y" must reach neither the authenticator nor the stored
        // pair. The enciphered text is compared as it stands, so even enciphering the same
        // password anew would normally show up here.
        const QString before = info->password;
        LoginAnswerer answerer({ { false, "x", "y" } });
        QAuthenticator authenticator;
        proxy->slotProxyAuthenticationRequired(proxyAt("p.test", 3128), &authenticator);
        EXPECT_EQ(answerer.shown, 1);
        EXPECT_EQ(rejected.count(), 1);
        EXPECT_TRUE(authenticator.user().isEmpty());
        EXPECT_TRUE(authenticator.password().isEmpty());
        EXPECT_EQ(info->userName, "neu");
        EXPECT_EQ(info->password, before);
    }
}

TEST(NetworkHub, SystemProxyPairIsRememberedForItsProxyOnly)
{
    Environment env;
    env.writeProxy({ { "use", 0 } });
    {
        VLNetworkManager hub;
        ProxyAuthentication *proxy = hub.proxyAuthentication();
        QSignalSpy accepted(proxy, &ProxyAuthentication::signalProxyAuthAccepted);
        LoginAnswerer answerer({ { true, "schueler", "pw" } });
        QAuthenticator first;
        // The host contains "<" to show that the name is escaped before it goes into the rich-text
        // introduction, where it appears as "&lt;". The remembered key keeps the raw name plus the
        // port, "a<b:8080".
        proxy->slotProxyAuthenticationRequired(proxyAt("a<b", 8080), &first);
        ASSERT_EQ(answerer.shown, 1);
        EXPECT_EQ(answerer.intros.first(), "<qt>Verbindung zum Proxyserver \"a&lt;b\":</qt>");
        EXPECT_EQ(answerer.prefilledUsers.first(), "");
        // In mode 0 an accepted log-in fills the authenticator and is remembered, but does not
        // emit the accepted signal, unlike the mode 2 case.
        EXPECT_EQ(accepted.count(), 0);
        EXPECT_EQ(first.user(), "schueler");
        EXPECT_EQ(first.password(), "pw");
        EXPECT_EQ(proxy->proxyInfo()->passProxy, "a<b:8080");

        QAuthenticator again;
        proxy->slotProxyAuthenticationRequired(proxyAt("a<b", 8080), &again);
        // Still one dialog: the second request from the same host and port was answered from the
        // remembered pair.
        EXPECT_EQ(answerer.shown, 1);
        EXPECT_EQ(again.user(), "schueler");
        EXPECT_EQ(again.password(), "pw");
        // Stores the remembered pair in the settings file, which is how the next hub can answer
        // without a dialog.
        hub.deinitialize();
    }
    {
        // The next run answers the same proxy silently; another proxy is asked.
        VLNetworkManager hub;
        ProxyAuthentication *proxy = hub.proxyAuthentication();
        LoginAnswerer answerer({ { false, "", "" } });
        QAuthenticator same;
        proxy->slotProxyAuthenticationRequired(proxyAt("a<b", 8080), &same);
        EXPECT_EQ(answerer.shown, 0);
        EXPECT_EQ(same.password(), "pw");
        QAuthenticator other;
        // Same port but another host, so the remembered pair must not be handed over. The dialog
        // opens and is cancelled, which leaves the authenticator empty.
        proxy->slotProxyAuthenticationRequired(proxyAt("andere.test", 8080), &other);
        EXPECT_EQ(answerer.shown, 1);
        EXPECT_TRUE(other.user().isEmpty());
    }
}

TEST(NetworkHub, IncompleteOrUnboundPairIsAskedAgain)
{
    struct Row
    {
        const char *name;
        QVariantMap stored;
    };
    // A remembered pair is used only if it is complete and bound to the asking proxy. The first
    // row matches "p.test:1" but has no password; the second has both parts but names no proxy.
    // Both have to open the dialog.
    const QList<Row> rows = {
        { "user only", { { "use", 0 }, { "user", "u" }, { "passProxy", "p.test:1" } } },
        { "older file without passProxy", { { "use", 0 }, { "user", "u" }, { "pass", "0011" } } },
    };
    for (const Row &row : rows) {
        Environment env;
        env.writeProxy(row.stored);
        VLNetworkManager hub;
        LoginAnswerer answerer({ { false, "", "" } });
        QAuthenticator authenticator;
        hub.proxyAuthentication()->slotProxyAuthenticationRequired(proxyAt("p.test", 1), &authenticator);
        EXPECT_EQ(answerer.shown, 1) << row.name;
        EXPECT_TRUE(authenticator.user().isEmpty()) << row.name;
    }
}

TEST(NetworkHub, OverlappingRequestsShareTheOpenDialog)
{
    Environment env;
    env.writeProxy({ { "use", 2 }, { "hostName", "p.test" }, { "port", 3128 } });
    VLNetworkManager hub;
    ProxyAuthentication *proxy = hub.proxyAuthentication();
    LoginAnswerer answerer({ { true, "eins", "pw1" }, { true, "zwei", "pw2" } });
    QAuthenticator second;
    QAuthenticator third;
    int nested = 0;
    // Runs on the first tick that sees the dialog. The two zero timers then fire in the dialog's
    // event loop before the next tick answers it, so both requests arrive while it is still open.
    answerer.whileOpen = [&] {
        // Raised while the first dialog is open: same proxy, then another proxy.
        QTimer::singleShot(0, [&] {
            ++nested;
            proxy->slotProxyAuthenticationRequired(proxyAt("p.test", 3128), &second);
        });
        QTimer::singleShot(0, [&] {
            ++nested;
            proxy->slotProxyAuthenticationRequired(proxyAt("andere.test", 3128), &third);
        });
    };
    QAuthenticator first;
    // The nested requests run on top of this call's stack, so it cannot return before they have
    // finished, and their results can be checked right after it. Three requests lead to two
    // dialogs: the second shares "eins" with the first, while the one for the other host gets its
    // own dialog and "zwei".
    proxy->slotProxyAuthenticationRequired(proxyAt("p.test", 3128), &first);
    EXPECT_EQ(third.user(), "zwei");
    EXPECT_EQ(nested, 2);
    EXPECT_EQ(answerer.shown, 2);
    EXPECT_EQ(first.user(), "eins");
    EXPECT_EQ(second.user(), "eins");
    EXPECT_EQ(second.password(), "pw1");
    EXPECT_EQ(third.password(), "pw2");
}

TEST(NetworkHub, ConnectionDialogOpensTheSettingsOnTop)
{
    Environment env;
    int made = 0;
    // The counter shows when the settings dialog is built: not by constructing or retranslating
    // the hub, and just once over several calls of networkWidget().
    VLNetworkManager::setNetworkWidgetFactory([&made] {
        ++made;
        auto *dialog = new QDialog;
        dialog->setObjectName(QStringLiteral("proxysetting"));
        return dialog;
    });
    VLNetworkManager hub;
    hub.retranslateUi();
    EXPECT_FALSE(hub.proxyAuthentication()->dialogBuilt());
    EXPECT_EQ(made, 0);

    EXPECT_EQ(hub.networkError(), hub.networkError());
    VLNetworkInfo *info = hub.networkInfo();
    EXPECT_EQ(hub.networkInfo(), info);
    EXPECT_EQ(info->objectName(), "VLNetworkInfo");
    EXPECT_EQ(info->msgText(), QString::fromUtf8("Bitte überprüfen Sie Ihre Internetverbindung."));
    EXPECT_EQ(info->btnToNetwork()->text(), "zu den Netzwerkeinstellungen");

    bool settingsShown = false;
    bool infoStillOpen = false;
    // All three timers are queued before exec() blocks, and fire while the dialogs are open. At 20
    // ms the settings are opened, at 80 ms they are inspected and rejected, and at 140 ms the
    // connection dialog is confirmed. The gaps give each step time to finish before the next.
    QTimer::singleShot(20, [&] { emit info->btnToNetwork()->pressed(); });
    QTimer::singleShot(80, [&] {
        QDialog *settings = hub.networkWidget();
        settingsShown = settings && settings->isVisible()
                        && QApplication::activeModalWidget() == settings;
        infoStillOpen = info->isVisible();
        settings->reject();
    });
    QTimer::singleShot(140, [&] { emit info->btnOkay()->pressed(); });
    EXPECT_EQ(info->exec(), QDialog::Accepted);
    EXPECT_TRUE(settingsShown);
    EXPECT_TRUE(infoStillOpen);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(hub.networkWidget(), hub.networkWidget());
    EXPECT_TRUE(hub.networkWidget()->windowFlags().testFlag(Qt::Sheet));
    // The factory is static and captures the local counter by reference, so it must not stay
    // registered once this test ends.
    VLNetworkManager::setNetworkWidgetFactory(nullptr);
}

// A manager on a worker thread waits, connected blocking queued, while the GUI thread asks
// the user, and gets the dialog's answer.
TEST(NetworkHub, WorkerThreadWaitsForTheLogInDialog)
{
    Environment env;
    env.writeProxy({ { "use", 2 }, { "hostName", "p.test" }, { "port", 3128 } });
    VLNetworkManager hub;
    LoginAnswerer answerer({ { true, "lehrer", "geheim" } });
    QThread worker;
    worker.start();
    // Created without a parent, because Qt does not move an object that has one to another thread.
    auto *onWorker = new QNetworkAccessManager;
    onWorker->moveToThread(&worker);
    hub.proxyAuthentication()->connectManager(onWorker);
    std::atomic<bool> answered{ false };
    QString user;
    QString password;
    QMetaObject::invokeMethod(onWorker, [&] {
        QAuthenticator request;
        emit onWorker->proxyAuthenticationRequired(proxyAt("p.test", 3128), &request);
        user = request.user();
        password = request.password();
        // Set last, after both strings: the atomic store makes them visible to the GUI thread,
        // which reads them once it has seen the flag.
        answered = true;
    });
    // processEvents returns at once when nothing is queued yet, so the wait is by the clock:
    // the worker may not have reached its request before the first rounds.
    QElapsedTimer clock;
    clock.start();
    while (!answered && clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    EXPECT_TRUE(answered);
    EXPECT_EQ(answerer.shown, 1);
    EXPECT_EQ(user, "lehrer");
    EXPECT_EQ(password, "geheim");
    // The manager has to be deleted on the thread it lives on, and while that thread's event loop
    // still runs. The blocking call makes sure this is done before quit().
    QMetaObject::invokeMethod(onWorker, [onWorker] { delete onWorker; }, Qt::BlockingQueuedConnection);
    worker.quit();
    worker.wait();
}

// The whole path through a proxy that asks for Basic credentials: a manager on a worker
// thread, connected blocking queued, fetches a page by a name that only the proxy knows.
TEST(NetworkHub, WorkerThreadFetchesThroughTheAskingProxy)
{
    struct Case
    {
        const char *name;
        QString storedUser;
        QString storedPassword;
        QList<LoginAnswerer::Answer> answers;
        int dialogs;
        int error;
        QByteArray body;
    };
    // The dialog count separates the cases: a correct stored pair needs none, a wrong one is
    // refused by the proxy and then leads to one dialog. Cancelling ends the request with the
    // proxy authentication error and an empty body.
    const QList<Case> cases = {
        { "stored pair", "lehrer", "geheim", {}, 0, QNetworkReply::NoError, "Seite" },
        { "dialog OK", "", "", { { true, "lehrer", "geheim" } }, 1, QNetworkReply::NoError, "Seite" },
        { "wrong pair, then dialog OK", "lehrer", "falsch", { { true, "lehrer", "geheim" } }, 1,
          QNetworkReply::NoError, "Seite" },
        { "dialog Abbrechen", "", "", { { false, "", "" } }, 1, QNetworkReply::ProxyAuthenticationRequiredError, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CContentStandIn content;
        ASSERT_TRUE(content.Listen());
        content.SetAnswer("/x", 200, "Seite");
        CProxyStandIn proxy;
        ASSERT_TRUE(proxy.Listen());
        proxy.SetCredentials(QStringLiteral("lehrer"), QStringLiteral("geheim"));
        proxy.MapHost(QStringLiteral("inhalte.test"), content.Port());

        Environment env;
        {
            VLNetworkManager writer;
            ProxyInfo *info = writer.proxyAuthentication()->proxyInfo();
            info->use = ProxyInfo::DefinedProxy;
            info->hostName = QStringLiteral("127.0.0.1");
            info->port = proxy.Port();
            info->userName = c.storedUser;
            // An empty password is stored as empty and not enciphered, so that the cases without a
            // stored pair really have none.
            info->password = c.storedPassword.isEmpty() ? QString()
                                                        : writer.proxyAuthentication()->encipher(c.storedPassword);
            writer.deinitialize();
        }
        VLNetworkManager hub;
        LoginAnswerer answerer(c.answers);

        QThread worker;
        worker.start();
        auto *onWorker = new QNetworkAccessManager;
        onWorker->moveToThread(&worker);
        hub.proxyAuthentication()->connectManager(onWorker);
        std::atomic<bool> done{ false };
        QMutex lock;
        int error = -1;
        QByteArray body;
        QMetaObject::invokeMethod(onWorker, [&] {
            QNetworkReply *reply = onWorker->get(QNetworkRequest(QUrl(QStringLiteral("http://inhalte.test/x"))));
            // The reply pointer is captured by value because the enclosing lambda has returned by
            // the time the reply finishes. What is captured by reference belongs to the test and
            // outlives the worker, which is joined at the end of the loop body.
            QObject::connect(reply, &QNetworkReply::finished, reply, [&, reply] {
                QMutexLocker locked(&lock);
                error = reply->error();
                body = reply->readAll();
                reply->deleteLater();
                done = true;
            });
        });
        // Waiting here also lets the GUI thread show and answer the log-in dialog while the worker
        // is blocked.
        EXPECT_TRUE(waitFor([&] { return done.load(); }));
        {
            // The flag is set while the handler still holds the mutex, so taking it here waits
            // until the handler is done with the results.
            QMutexLocker locked(&lock);
            EXPECT_EQ(error, c.error);
            EXPECT_EQ(body, c.body);
        }
        EXPECT_EQ(answerer.shown, c.dialogs);
        EXPECT_GE(proxy.mChallenges, 1);
        // A request that ends in success is passed on exactly once, and a cancelled one never gets
        // past the proxy.
        EXPECT_EQ(proxy.mForwarded, c.error == QNetworkReply::NoError ? 1 : 0);
        QMetaObject::invokeMethod(onWorker, [onWorker] { delete onWorker; }, Qt::BlockingQueuedConnection);
        worker.quit();
        worker.wait();
    }
}

// Spacings and margins of both dialogs grow with the display's scale factor.
TEST(NetworkHub, DialogLayoutsFollowTheScaleFactor)
{
    Environment env;
    // Set before either dialog is built, as the layouts take the factor into account on
    // construction. If sizes scale in proportion, the expected spacing of 10 stands for 5 at
    // factor 1, and 20 for 10.
    env.services.setScale(2.0);
    VLNetworkInfo info(nullptr, nullptr);
    auto *buttons = info.findChild<QLayout *>(QStringLiteral("buttons"));
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->spacing(), 10);
    EXPECT_EQ(buttons->contentsMargins(), QMargins(20, 10, 20, 10));

    VLNetworkManager hub;
    QDialog *login = hub.proxyAuthentication()->dialog();
    auto *body = login->findChild<QLayout *>(QStringLiteral("body"));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->spacing(), 20);
    EXPECT_EQ(body->contentsMargins(), QMargins(20, 20, 20, 10));
}
