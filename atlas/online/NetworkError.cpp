/*
 * Turns a numeric network error and the text that came with it into a German message and shows it
 * to the user. setErrorCode() stores the pair, after replyCode() has replaced an unknown error by
 * a proxy error where the text allows it. message() then joins group prefix, code text, request
 * details and context, and handleNetworkError() displays the result; handleWorkerError() runs both
 * steps for a failed worker. The stored pair is what links the steps, so a code has to be set
 * first: until then the message is the one for code 0.
 */
#include "NetworkError.h"

#include "Parser2.h"

#include "ApplicationServices.h"
#include "MessageWidget.h"

#include <QCoreApplication>
#include <QHash>
#include <QNetworkReply>

namespace {

// The texts are looked up in the catalogue's QObject context; the markers tell the catalogue
// tools so (a bare tr() here would be filed under this class).
QString tr(const char *text)
{
    // Gives back the German source text when no translation is loaded.
    return QCoreApplication::translate("QObject", text);
}

} // namespace

void NetworkError::setErrorCode(int code, const QString &requestText)
{
    // Classified from the text as received; the marker is cut only from the stored copy below.
    m_code = replyCode(code, requestText);
    m_requestText = requestText;
    m_requestText.remove(QStringLiteral("Request:\n"), Qt::CaseSensitive);
}

// The ranges leave gaps: 0, 100, 200, 300 and everything from 400 up get no prefix. Code 203 gives
// "Inhaltsfehler: ".
QString NetworkError::groupPrefix(int code)
{
    if (code >= 1 && code <= 99)
        return tr(QT_TRANSLATE_NOOP("QObject", "Netzwerkfehler: "));
    if (code >= 101 && code <= 199)
        return tr(QT_TRANSLATE_NOOP("QObject", "Proxyfehler: "));
    if (code >= 201 && code <= 299)
        return tr(QT_TRANSLATE_NOOP("QObject", "Inhaltsfehler: "));
    if (code >= 301 && code <= 399)
        return tr(QT_TRANSLATE_NOOP("QObject", "Protokollfehler: "));
    return QString();
}

int NetworkError::replyCode(int code, const QString &qtErrorText)
{
    // Only code 99 with a text is examined; a specific code such as 3 passes through even if its
    // text mentions a proxy.
    if (code != QNetworkReply::UnknownNetworkError || qtErrorText.isEmpty())
        return code;
    // The texts of Qt's HTTP-proxy and SOCKS5 socket engines, under their translation contexts.
    static const struct {
        // Context and text together are the key into Qt's translations, so both have to stay
        // exactly as Qt spells them; otherwise the translated comparison finds no match.
        const char *context;
        const char *text;
        int code;
    } proxyTexts[] = {
        { "QHttpSocketEngine", "Proxy connection refused", QNetworkReply::ProxyConnectionRefusedError },
        { "QHttpSocketEngine", "Proxy denied connection", QNetworkReply::ProxyConnectionRefusedError },
        { "QHttpSocketEngine", "Proxy server not found", QNetworkReply::ProxyNotFoundError },
        { "QHttpSocketEngine", "Proxy server connection timed out", QNetworkReply::ProxyTimeoutError },
        { "QSocks5SocketEngine", "Connection to proxy refused", QNetworkReply::ProxyConnectionRefusedError },
        { "QSocks5SocketEngine", "Proxy host not found", QNetworkReply::ProxyNotFoundError },
        { "QSocks5SocketEngine", "Connection to proxy timed out", QNetworkReply::ProxyTimeoutError },
    };
    // A substring test, so words around Qt's sentence do not matter. Code 99 with "Proxy host not
    // found" matches the sixth entry and becomes 103, and the user reads a "Proxyfehler: " message
    // instead of an unknown network error.
    for (const auto &entry : proxyTexts) {
        if (qtErrorText.contains(QLatin1String(entry.text))
            || qtErrorText.contains(QCoreApplication::translate(entry.context, entry.text)))
            return entry.code;
    }
    return code;
}

QString NetworkError::codeText(int code)
{
    // Filled once, with source strings that QT_TRANSLATE_NOOP only marks for the catalogue tools.
    // The translation happens on each call below, so a language loaded later still takes effect.
    static const QHash<int, const char *> texts = {
        { 0, QT_TRANSLATE_NOOP("QObject", "Keine Fehler") },
        { 1, QT_TRANSLATE_NOOP("QObject", "Der Server verweigert die Verbindung (der Server akzeptiert keine Anfragen).") },
        { 2, QT_TRANSLATE_NOOP("QObject", "Der Server hat die Verbindung beendet, bevor die Antwort vollständig erhalten und bearbeitet werden konnte.") },
        { 3, QT_TRANSLATE_NOOP("QObject", "Der Host-Name wurde nicht gefunden (ungültiger Host-Name).") },
        { 4, QT_TRANSLATE_NOOP("QObject", "Die Verbindung zum Server konnte nicht hergestellt werden (Zeit abgelaufen).") },
        { 5, QT_TRANSLATE_NOOP("QObject", "Die Aktion wurde abgebrochen.") },
        { 6, QT_TRANSLATE_NOOP("QObject", "SSL/TLS-Handshake-Verbindungsfehler: Es konnte kein verschlüsselter Kanal eingerichtet werden.") },
        { 99, QT_TRANSLATE_NOOP("QObject", "Unbekannter Netwerkfehler.") },
        { 101, QT_TRANSLATE_NOOP("QObject", "Der Proxyserver verweigert die Verbindung (der Proxyserver akzeptiert keine Anfragen).") },
        { 102, QT_TRANSLATE_NOOP("QObject", "Der Proxyserver hat die Verbindung beendet, bevor die Antwort vollständig erhalten und bearbeitet werden konnte.") },
        { 103, QT_TRANSLATE_NOOP("QObject", "Der Proxy-Host-Name wurde nicht gefunden (ungültiger Proxy-Host-Name).") },
        { 104, QT_TRANSLATE_NOOP("QObject", "Die Verbindung zum Proxyserver konnte nicht hergestellt werden (Timeout).") },
        { 105, QT_TRANSLATE_NOOP("QObject", "Der Proxyserver verlangt nach einer Authentifizierung oder hat diese nicht akzeptiert.") },
        { 199, QT_TRANSLATE_NOOP("QObject", "Unbekannter Proxy-Fehler.") },
        { 201, QT_TRANSLATE_NOOP("QObject", "Der Zugang zum Inhalt wurde verweigert (ähnlich HTTP-Fehler 401).") },
        { 202, QT_TRANSLATE_NOOP("QObject", "Unzulässiger Vorgang - kein Zugriff auf den Inhalt.") },
        { 203, QT_TRANSLATE_NOOP("QObject", "Der Inhalt wurde auf dem Server nicht gefunden (ähnlich HTTP-Fehler 404).") },
        { 204, QT_TRANSLATE_NOOP("QObject", "Der Server verlangt nach einer Authentifizierung oder hat diese nicht akzeptiert.") },
        { 205, QT_TRANSLATE_NOOP("QObject", "Die Anfrage wurde erfolglos erneut gesendet (z.B. weil die hochgeladenen Daten kein zweites Mal gelesen werden konnten).") },
        { 299, QT_TRANSLATE_NOOP("QObject", "Unbekannter Fehler.") },
        { 301, QT_TRANSLATE_NOOP("QObject", "Die Netzwerkzugangs-API kann die Anfrage nicht bearbeiten, weil das Protokoll unbekannt ist.") },
        { 302, QT_TRANSLATE_NOOP("QObject", "Die verlangte Aktion ist für dieses Protokoll ungültig.") },
        { 399, QT_TRANSLATE_NOOP("QObject", "Ein Absturz-Protokoll wurde festgestellt (Parsing-Fehler, ungültige oder unerwartete Antwort, etc.)") },
    };
    // The fallback can follow a group prefix: 206 is not listed, so message() yields
    // "Inhaltsfehler: " and this text, while 401 yields this text alone.
    const char *text = texts.value(code, QT_TRANSLATE_NOOP(
        "QObject", "Möglicher Fehler in der Netzwerkverbindung. Bitte überprüfen Sie Ihre Netzwerkverbindung."));
    return tr(text);
}

QString NetworkError::message(const QString &contextText) const
{
    // Code 0 carries no group prefix; every other code its range's one (none outside).
    QString text = m_code == 0 ? codeText(0) : groupPrefix(m_code) + codeText(m_code);
    if (!m_requestText.isEmpty())
        text += QStringLiteral("\n\nDetails: ") + m_requestText + QStringLiteral("\n\n");
    if (!contextText.isEmpty())
        text += QStringLiteral("\n\n") + contextText;
    return text;
}

void NetworkError::handleNetworkError(const QString &contextText)
{
    MessageWidget *box = messageWidget();
    if (!box)
        return;
    // instance() needs no check here: messageWidget() returns a box only when the instance exists.
    box->information(ApplicationServices::instance()->parentWidget(), tr("Achtung"), message(contextText),
                     QMessageBox::Ok);
}

void NetworkError::handleWorkerError(const Parser2 *worker, const QString &contextText)
{
    if (!worker)
        return;
    // Has to come first, as handleNetworkError() works from the stored pair. It replaces what an
    // earlier error left there; a null worker leaves that untouched.
    setErrorCode(worker->errorCode(), worker->errorText());
    handleNetworkError(contextText);
}

MessageWidget *NetworkError::messageWidget()
{
    ApplicationServices *services = ApplicationServices::instance();
    return services ? services->messageWidget() : nullptr;
}

