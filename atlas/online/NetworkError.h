#pragma once

#include <QString>

class MessageWidget;
class Parser2;

// Turns a Qt network error code into one German message box ("Achtung"). Keeps the last
// code and request text until the next setErrorCode().
class NetworkError
{
public:
    // `requestText` is stored without any "Request:\n" it contains. An unknown network error
    // whose text is Qt's own for a failed proxy is stored as that proxy failure's code.
    void setErrorCode(int code, const QString &requestText);
    int errorCode() const { return m_code; }
    QString requestText() const { return m_requestText; }

    // The message for the stored code and text, followed by the context when there is one.
    QString message(const QString &contextText) const;
    // Shows message() over the application's parent widget; returns when the user closed it.
    void handleNetworkError(const QString &contextText);

    // The German text of a code without its group prefix; the fallback for unlisted codes.
    static QString codeText(int code);
    // "Netzwerkfehler: ", "Proxyfehler: ", ... by the hundreds of the code; empty outside.
    static QString groupPrefix(int code);
    // The code of a failed reply as the user should read it. Qt's HTTP layer reports a proxy
    // that refuses the connection, cannot be found or does not answer as an unknown network
    // error (99) and keeps only the proxy socket's text (`qtErrorText`, English or in Qt's
    // loaded translation); that text gives the proxy code back. Other codes are returned as
    // they are.
    static int replyCode(int code, const QString &qtErrorText);

    // Shows the failed request of a server worker: its error code and text, then the
    // context. For the owners of the workers, on the GUI thread; a null worker shows
    // nothing.
    void handleWorkerError(const Parser2 *worker, const QString &contextText);

    static MessageWidget *messageWidget();

private:
    int m_code = 0;
    QString m_requestText;
};
