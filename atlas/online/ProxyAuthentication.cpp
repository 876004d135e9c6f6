#include "ProxyAuthentication.h"

#include "ApplicationServices.h"
#include "Button.h"
#include "CCrypt.h"
#include "LineEdit2.h"
#include "MessageWidget.h"
#include "MyUI.h"
#include "DragMoveCharm.h"
#include "ProxyInfo.h"
#include "Settings.h"
#include "ui_ProxyAuthentication.h"

#include <QApplication>
#include <QAuthenticator>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QStyle>

namespace {

// The default of the setting "cipherkey": passwords stored by earlier runs decipher only
// under the key they were enciphered with, so the default never changes.
const char DefaultCipherKey[] = "3F2A9C41-7B0D-4E6A-9A11-5C2D8E7F0B34-A6D14E92-2C7F-4B08-8E35-91F0C6A7D2B5";

QString proxyKey(const QNetworkProxy &proxy)
{
    return proxy.hostName() + QLatin1Char(':') + QString::number(proxy.port());
}

} // namespace

ProxyAuthentication::ProxyAuthentication(QObject *parent)
    : QObject(parent)
    , m_settings(new Settings(QStringLiteral("proxy")))
{
    m_settings->setDefault(QStringLiteral("cipherkey"), QString::fromLatin1(DefaultCipherKey));
    restoreProxyInfo();
}

ProxyAuthentication::~ProxyAuthentication()
{
    delete m_dialog;
    delete m_form;
    delete m_info;
    delete m_settings;
}

void ProxyAuthentication::connectManager(QNetworkAccessManager *manager)
{
    const Qt::ConnectionType type =
        manager->thread() == thread() ? Qt::DirectConnection : Qt::BlockingQueuedConnection;
    connect(manager, &QNetworkAccessManager::proxyAuthenticationRequired, this,
            &ProxyAuthentication::slotProxyAuthenticationRequired, type);
}

ProxyInfo *ProxyAuthentication::proxyInfo()
{
    if (!m_info)
        m_info = new ProxyInfo;
    return m_info;
}

void ProxyAuthentication::restoreProxyInfo()
{
    ProxyInfo *info = proxyInfo();
    const ProxyInfo defaults;
    info->use = m_settings->value(QStringLiteral("use"), defaults.use).toInt();
    info->type = m_settings->value(QStringLiteral("type"), defaults.type).toInt();
    info->hostName = m_settings->value(QStringLiteral("hostName"), defaults.hostName).toString();
    info->port = m_settings->value(QStringLiteral("port"), defaults.port).toInt();
    info->userName = m_settings->value(QStringLiteral("userName")).toString();
    info->password = m_settings->value(QStringLiteral("password")).toString();
    info->user = m_settings->value(QStringLiteral("user")).toString();
    info->pass = m_settings->value(QStringLiteral("pass")).toString();
    info->passProxy = m_settings->value(QStringLiteral("passProxy")).toString();
    setProxyInfo(info);
}

void ProxyAuthentication::saveProxyInfo()
{
    ProxyInfo *info = proxyInfo();
    m_settings->setValue(QStringLiteral("use"), info->use);
    m_settings->setValue(QStringLiteral("type"), info->type);
    m_settings->setValue(QStringLiteral("hostName"), info->hostName);
    m_settings->setValue(QStringLiteral("port"), info->port);
    m_settings->setValue(QStringLiteral("userName"), info->userName);
    m_settings->setValue(QStringLiteral("password"), info->password);
    m_settings->setValue(QStringLiteral("user"), info->user);
    m_settings->setValue(QStringLiteral("pass"), info->pass);
    m_settings->setValue(QStringLiteral("passProxy"), info->passProxy);
    m_settings->sync();
    setProxyInfo(info);
}

void ProxyAuthentication::setProxyInfo(ProxyInfo *info)
{
    if (!info)
        return;
    switch (info->use) {
    case ProxyInfo::NoProxy:
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        break;
    case ProxyInfo::DefinedProxy: {
        // A type other than HTTP stays unset, which Qt takes as no proxy at all.
        QNetworkProxy proxy;
        if (info->type == 0)
            proxy.setType(QNetworkProxy::HttpProxy);
        proxy.setHostName(info->hostName);
        proxy.setPort(quint16(info->port));
        proxy.setUser(info->userName);
        proxy.setPassword(decipher(info->password));
        QNetworkProxy::setApplicationProxy(proxy);
        break;
    }
    default:
        // The system proxy (and any unknown mode) leaves the application proxy as it is.
        break;
    }
}

QByteArray ProxyAuthentication::cipherKey() const
{
    return m_settings->value(QStringLiteral("cipherkey")).toString().toUtf8();
}

QString ProxyAuthentication::encipher(const QString &plain) const
{
    const QByteArray key = cipherKey();
    return QString::fromStdString(CCrypt::Encrypt(plain.toUtf8().toStdString(), key.constData()));
}

QString ProxyAuthentication::decipher(const QString &hex) const
{
    const QByteArray key = cipherKey();
    const std::string plain = CCrypt::Decrypt(hex.toLatin1().toStdString(), key.constData());
    return QString::fromUtf8(plain.data(), int(plain.size()));
}

QNetworkProxy ProxyAuthentication::currentProxy()
{
    return QNetworkProxy::applicationProxy();
}

QDialog *ProxyAuthentication::dialog()
{
    if (!m_dialog)
        buildDialog();
    return m_dialog;
}

void ProxyAuthentication::cleanLines()
{
    dialog();
    m_u1->clear();
    m_u2->clear();
}

void ProxyAuthentication::buildDialog()
{
    m_dialog = new QDialog;
    m_form = new Ui::ProxyAuthentication;
    m_form->setupUi(m_dialog);
    m_dialog->setWindowFlags(m_dialog->windowFlags() | Qt::Tool | Qt::FramelessWindowHint
                             | Qt::WindowStaysOnTopHint);
    m_form->header->setButtonsVisible(false);
    m_form->header->setTitleVisible(true);
    m_form->iconLabel->setPixmap(m_dialog->style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    m_u1 = m_form->u1;
    m_u2 = m_form->u2;

    // Spacings and margins follow the display's scale factor.
    MyUI::adaptLayout(m_dialog->findChildren<QLayout *>());
    // The program's buttons act when pressed, not when released.
    connect(m_form->btnOkay, &QAbstractButton::pressed, m_dialog, &QDialog::accept);
    connect(m_form->btnCancel, &QAbstractButton::pressed, m_dialog, &QDialog::reject);
    connect(m_dialog, &QDialog::finished, this, &ProxyAuthentication::slotDialogFinished);
    MessageWidget::dragMoveCharm()->activateOn(m_dialog);
    initUi();
    retranslateUi();
}

void ProxyAuthentication::retranslateUi()
{
    if (!m_dialog)
        return;
    m_form->header->setTitel(tr("Proxy-Authentifizierung"));
    m_dialog->setWindowTitle(tr("Proxy-Authentifizierung"));
    m_form->introLabel->setText(tr("Mit Proxyserver verbinden"));
    m_form->lblUser->setText(tr("Benutzername:"));
    m_form->lblPass->setText(tr("Passwort:"));
    m_form->btnOkay->setText(tr("OK"));
    m_form->btnCancel->setText(tr("Abbrechen"));
}

void ProxyAuthentication::initUi()
{
    if (m_dialog)
        MyUI::instance()->initUi(m_form, m_dialog);
}

ProxyAuthentication::Answer ProxyAuthentication::askUser(const QNetworkProxy &proxy, bool prefill)
{
    dialog();
    m_form->introLabel->setText(tr("<qt>Verbindung zum Proxyserver \"%1\":</qt>").arg(proxy.hostName().toHtmlEscaped()));
    if (prefill) {
        const ProxyInfo *info = proxyInfo();
        if (!info->userName.isEmpty())
            m_u1->setText(info->userName);
        if (!info->password.isEmpty())
            m_u2->setText(decipher(info->password));
    }
    m_asking = true;
    m_askingProxy = proxyKey(proxy);
    // A loop of our own instead of exec(): a request of another proxy that waited in a
    // nested loop may open the dialog again before this loop has unwound.
    Answer answer;
    QEventLoop loop;
    // Only the first close is this loop's answer; later openings may close before it unwinds.
    const QMetaObject::Connection closed = connect(this, &ProxyAuthentication::signalDialogClosed, &loop, [&] {
        answer = m_lastAnswer;
        disconnect(closed);
        loop.quit();
    });
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->show();
    loop.exec();
    return answer;
}

void ProxyAuthentication::slotDialogFinished(int result)
{
    m_lastAnswer = Answer{ m_askingProxy, result == QDialog::Accepted, m_u1->text(), encipher(m_u2->text()) };
    m_asking = false;
    m_u1->clear();
    m_u2->clear();
    emit signalDialogClosed();
}

ProxyAuthentication::Answer ProxyAuthentication::waitForOpenDialog()
{
    Answer answer;
    QEventLoop loop;
    // Only the first close is this loop's answer; later openings may close before it unwinds.
    const QMetaObject::Connection closed = connect(this, &ProxyAuthentication::signalDialogClosed, &loop, [&] {
        answer = m_lastAnswer;
        disconnect(closed);
        loop.quit();
    });
    loop.exec();
    return answer;
}

void ProxyAuthentication::slotProxyAuthenticationRequired(const QNetworkProxy &proxy, QAuthenticator *authenticator)
{
    const QString asking = proxyKey(proxy);
    // Requests are served one at a time: one that comes while the dialog is open waits for
    // it, and takes its answer when it asks for the same proxy.
    while (m_asking) {
        const Answer answer = waitForOpenDialog();
        if (answer.proxy == asking) {
            if (answer.accepted) {
                authenticator->setUser(answer.user);
                authenticator->setPassword(decipher(answer.password));
            }
            return;
        }
    }

    // A process without widgets has nobody to ask: the request goes unanswered and fails.
    const bool canAsk = qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
    ProxyInfo *info = proxyInfo();
    if (info->use != ProxyInfo::SystemProxy) {
        if (!canAsk)
            return;
        const Answer answer = askUser(proxy, true);
        if (!answer.accepted) {
            emit signalProxyAuthRejected();
            return;
        }
        info->userName = answer.user;
        info->password = answer.password;
        emit signalProxyAuthAccepted();
        authenticator->setUser(info->userName);
        authenticator->setPassword(decipher(info->password));
        return;
    }

    // The system proxy: a complete pair remembered for this very proxy is given silently.
    if (!info->user.isEmpty() && !info->pass.isEmpty() && info->passProxy == asking) {
        authenticator->setUser(info->user);
        authenticator->setPassword(decipher(info->pass));
        return;
    }
    if (!canAsk)
        return;
    const Answer answer = askUser(proxy, false);
    if (!answer.accepted)
        return;
    info->user = answer.user;
    info->pass = answer.password;
    info->passProxy = asking;
    authenticator->setUser(info->user);
    authenticator->setPassword(decipher(info->pass));
}
