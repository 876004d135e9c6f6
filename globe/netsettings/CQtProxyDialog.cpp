/*
 * Shows the form for the proxy settings and tests them against the globe server. The form is
 * filled once, in Init, from an SProxyConf that belongs to the caller, and OK writes the fields
 * back there before it emits the save signal. A test instead gathers the fields into a temporary
 * struct, makes that the application proxy and sends one request, whose answer arrives later in
 * SlotFinished. mTestRunning links the two ends, so that one test runs at a time. Init must follow
 * construction, since the buttons do nothing until it has connected them, and SetServerHost must
 * come before a test, which builds its address from the host.
 */
#include "CQtProxyDialog.h"

#include "CQGL_HRZ_Proxy.h"
#include "CQtWaitMessageDialog.h"
#include "CStr.h"
#include "CTestThread.h"
#include "SProxyConf.h"
#include "TraceHooks.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <map>

namespace {

// The parent owns the label, so callers never delete it.
QLabel *RightLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLineEdit *Field(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QString Utf8(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// The dialog keeps the pointer without owning it, so conf must outlive every use of the form.
// BuildForm has to run first because RetranslateUi writes into the widgets it creates.
CQtProxyDialog::CQtProxyDialog(QWidget *parent, SProxyConf *conf)
    : CQtStandardDialog(parent)
    , mProxyConf(conf)
{
    BuildForm();
    RetranslateUi();
}

CQtProxyDialog::~CQtProxyDialog()
{
    // The wait box is created with mParent rather than this dialog, so it is deleted here in case
    // a test is still running. Between tests the pointer is null and the delete does nothing.
    delete mWaitBox;
}

// Creates the widgets without any text and nests their layouts: headline, group box, button row.
// Each widget has a Qt parent that destroys it, so the members are plain pointers.
void CQtProxyDialog::BuildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CQtProxyDialog"));
    resize(400, 370);
    auto *outer = new QVBoxLayout(this);
    // No margin at the top and sides lets the headline reach the window's edges. The rows below
    // bring their own side margins of 8.
    outer->setContentsMargins(0, 0, 0, 8);

    headline = new QWidget(this);
    headline->setObjectName(QStringLiteral("headline"));
    headline->setMinimumHeight(kTitleHeight);
    headline->setMaximumHeight(kTitleHeight);
    WindowTitle = new QLabel(headline);
    WindowTitle->setObjectName(QStringLiteral("WindowTitle"));
    // Placed by hand, since the headline has no layout of its own.
    WindowTitle->setGeometry(10, 2, 300, 16);
    outer->addWidget(headline);

    groupBoxProxy = new QGroupBox(this);
    groupBoxProxy->setObjectName(QStringLiteral("groupBoxProxy"));
    auto *grid = new QGridLayout(groupBoxProxy);
    // The three radio buttons share groupBoxProxy as their parent, which makes Qt treat them as
    // exclusive: checking one unchecks the others.
    radioButtonNoProxy = new QRadioButton(groupBoxProxy);
    radioButtonNoProxy->setObjectName(QStringLiteral("radioButtonNoProxy"));
    radioButtonProxySystem = new QRadioButton(groupBoxProxy);
    radioButtonProxySystem->setObjectName(QStringLiteral("radioButtonProxySystem"));
    radioButtonProxyManual = new QRadioButton(groupBoxProxy);
    radioButtonProxyManual->setObjectName(QStringLiteral("radioButtonProxyManual"));
    // The grid has two columns. The radio buttons and the separator line span both, while the
    // label and field pairs take one each.
    grid->addWidget(radioButtonNoProxy, 0, 0, 1, 2);
    grid->addWidget(radioButtonProxySystem, 1, 0, 1, 2);
    grid->addWidget(radioButtonProxyManual, 2, 0, 1, 2);
    lblAddress = RightLabel(groupBoxProxy, "lblAddress");
    lineEditProxyAdress = Field(groupBoxProxy, "lineEditProxyAdress");
    lblPort = RightLabel(groupBoxProxy, "lblPort");
    lineEditProxyPort = Field(groupBoxProxy, "lineEditProxyPort");
    grid->addWidget(lblAddress, 3, 0);
    grid->addWidget(lineEditProxyAdress, 3, 1);
    grid->addWidget(lblPort, 4, 0);
    grid->addWidget(lineEditProxyPort, 4, 1);
    line = new QFrame(groupBoxProxy);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 5, 0, 1, 2);
    lblUser = RightLabel(groupBoxProxy, "lblUser");
    lineEditProxyUser = Field(groupBoxProxy, "lineEditProxyUser");
    lblPass = RightLabel(groupBoxProxy, "lblPass");
    lineEditProxyPass = Field(groupBoxProxy, "lineEditProxyPass");
    // Masks the display only; text() still returns the real password, which GetProxyConf and the
    // test rely on.
    lineEditProxyPass->setEchoMode(QLineEdit::Password);
    grid->addWidget(lblUser, 6, 0);
    grid->addWidget(lineEditProxyUser, 6, 1);
    grid->addWidget(lblPass, 7, 0);
    grid->addWidget(lineEditProxyPass, 7, 1);
    auto *groupRow = new QHBoxLayout;
    groupRow->setContentsMargins(8, 0, 8, 0);
    groupRow->addWidget(groupBoxProxy);
    outer->addLayout(groupRow);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    pushButtonTesten = new QPushButton(this);
    pushButtonTesten->setObjectName(QStringLiteral("pushButtonTesten"));
    pushButtonOK = new QPushButton(this);
    pushButtonOK->setObjectName(QStringLiteral("pushButtonOK"));
    pushButtonCancel = new QPushButton(this);
    pushButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    buttons->addWidget(pushButtonTesten);
    // The stretch takes up the spare width, keeping the test button at the left and the other two
    // at the right.
    buttons->addStretch();
    buttons->addWidget(pushButtonOK);
    buttons->addWidget(pushButtonCancel);
    outer->addLayout(buttons);
}

// Gives every widget its initial German text. SetLanguage later replaces texts with those from the
// CStr table.
void CQtProxyDialog::RetranslateUi()
{
    setWindowTitle(QStringLiteral("Netzwerk Einstellungen"));
    WindowTitle->setText(QStringLiteral("Proxy-Einstellungen"));
    groupBoxProxy->setTitle(QStringLiteral("  Proxy-Einstellungen  "));
    radioButtonNoProxy->setText(QStringLiteral("Kein Proxy"));
    radioButtonProxySystem->setText(QStringLiteral("Proxy Einstellungen des Systems verwenden"));
    radioButtonProxyManual->setText(QStringLiteral("Manuelle Proxy Einstellungen"));
    lblAddress->setText(QStringLiteral("Adresse des Proxy-Server:"));
    lblPort->setText(QStringLiteral("Port:"));
    lblUser->setText(QStringLiteral("Benutzername:"));
    lblPass->setText(QStringLiteral("Passwort:"));
    pushButtonTesten->setText(QStringLiteral("Testen"));
    pushButtonOK->setText(QStringLiteral("OK"));
    pushButtonCancel->setText(QStringLiteral("Abbrechen"));
}

// Qt sends LanguageChange when a translator is installed or removed.
void CQtProxyDialog::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

// The base class is told of any language, but for one other than German or English the form keeps
// the texts it already has.
void CQtProxyDialog::SetLanguage(ELanguage language)
{
    CQtStandardDialog::SetLanguage(language);
    if (language != ELANGUAGE_GERMAN && language != ELANGUAGE_ENGLISH)
        return;
    WindowTitle->setText(Utf8(CStr::t(200)));
    groupBoxProxy->setTitle(Utf8(CStr::t(200)));
    pushButtonOK->setText(Utf8(CStr::t(1000)));
    radioButtonNoProxy->setText(Utf8(CStr::t(201)));
    radioButtonProxySystem->setText(Utf8(CStr::t(202)));
    radioButtonProxyManual->setText(Utf8(CStr::t(203)));
    pushButtonTesten->setText(Utf8(CStr::t(204)));
    lblAddress->setText(Utf8(CStr::t(205)));
    lblPort->setText(Utf8(CStr::t(206)));
    lblUser->setText(Utf8(CStr::t(149)));
    lblPass->setText(Utf8(CStr::t(150)));
}

// Call it once per dialog: a second call would double every connection, so that one click on OK
// would save twice.
void CQtProxyDialog::Init(QObject *holder)
{
    // Changing window flags hides a widget that is already visible, so this belongs before show().
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    connect(pushButtonOK, &QPushButton::clicked, this, &CQtProxyDialog::SlotClickedOk);
    connect(pushButtonCancel, &QPushButton::clicked, this, &CQtProxyDialog::SlotClickedCancel);
    connect(radioButtonNoProxy, &QRadioButton::clicked, this, &CQtProxyDialog::SlotClickedNoProxy);
    connect(radioButtonProxySystem, &QRadioButton::clicked, this, &CQtProxyDialog::SlotClickedProxySystem);
    connect(radioButtonProxyManual, &QRadioButton::clicked, this, &CQtProxyDialog::SlotClickedProxyManual);
    connect(pushButtonTesten, &QPushButton::clicked, this, &CQtProxyDialog::SlotClickedTesten);
    // The holder is known only as a QObject, hence the connection by name. The slot name is
    // checked at run time, so renaming SlotSaveProxySettings breaks saving without a compile
    // error. With a null holder, OK still updates the struct but nothing is written.
    if (holder)
        connect(this, SIGNAL(SignalSaveProxySettings()), holder, SLOT(SlotSaveProxySettings()));
    pushButtonTesten->show();

    // setChecked() does not emit clicked(), so the slots that switch the address fields do not run
    // here and each case calls EnableAddress itself. An unknown mode leaves all three buttons
    // unchecked.
    switch (mProxyConf->mProxyMode) {
    case 0:
        radioButtonNoProxy->setChecked(true);
        EnableAddress(false);
        break;
    case 1:
        radioButtonProxyManual->setChecked(true);
        EnableAddress(true);
        break;
    case 2:
        radioButtonProxySystem->setChecked(true);
        EnableAddress(false);
        break;
    default:
        break;
    }
    lineEditProxyAdress->setText(QString::fromStdString(mProxyConf->mProxy));
    // Port 0 stands for "not set" and is shown as an empty field, which GetProxyConf reads back as
    // 0.
    lineEditProxyPort->setText(mProxyConf->mProxyPort == 0 ? QString() : QString::number(mProxyConf->mProxyPort));
    lineEditProxyUser->setText(QString::fromStdString(mProxyConf->mUser));
    lineEditProxyPass->setText(QString::fromStdString(mProxyConf->mPass));
}

// Disabling keeps the text, and GetProxyConf reads it all the same, so address and port survive a
// switch to another mode. User and password stay editable in every mode.
void CQtProxyDialog::EnableAddress(bool on)
{
    lineEditProxyAdress->setEnabled(on);
    lineEditProxyPort->setEnabled(on);
}

// Copies the form into conf, which may be the stored settings or a temporary struct. When no radio
// button is checked, conf keeps the mode it had.
void CQtProxyDialog::GetProxyConf(SProxyConf *conf) const
{
    conf->mProxy = lineEditProxyAdress->text().toStdString();
    bool ok = false;
    const int port = lineEditProxyPort->text().toInt(&ok);
    // "8080" gives 8080, while an empty field or "abc" gives 0.
    conf->mProxyPort = ok ? port : 0;
    conf->mUser = lineEditProxyUser->text().toStdString();
    conf->mPass = lineEditProxyPass->text().toStdString();
    if (radioButtonProxySystem->isChecked())
        conf->mProxyMode = 2;
    else if (radioButtonProxyManual->isChecked())
        conf->mProxyMode = 1;
    else if (radioButtonNoProxy->isChecked())
        conf->mProxyMode = 0;
}

void CQtProxyDialog::SlotClickedOk()
{
    // The fields must be in the shared struct before the signal goes out, because the holder's
    // slot saves from that same struct.
    GetProxyConf(mProxyConf);
    emit SignalSaveProxySettings();
    close();
}

// Leaves the shared struct untouched, as only OK copies the fields into it.
void CQtProxyDialog::SlotClickedCancel()
{
    close();
}

void CQtProxyDialog::SlotClickedNoProxy()
{
    EnableAddress(false);
}

void CQtProxyDialog::SlotClickedProxySystem()
{
    EnableAddress(false);
}

void CQtProxyDialog::SlotClickedProxyManual()
{
    EnableAddress(true);
}

void CQtProxyDialog::SlotClickedTesten()
{
    CQGL_HRZ_Proxy::ListProxies();
    // A local struct keeps untested input out of the stored settings. It may end with this call,
    // since ConnectionCheck uses the pointer only until it returns and not in the later reply.
    SProxyConf tested;
    GetProxyConf(&tested);
    ConnectionCheck(&tested);
}

// Changes the proxy for the whole application, not just for the test request. Mode 0 actively sets
// NoProxy, and an unknown mode leaves the current proxy in place.
void CQtProxyDialog::ApplyProxy(const SProxyConf &conf)
{
    switch (conf.mProxyMode) {
    case 1:
        // The proxy carries no user or password here. If it asks for them, the manager's
        // proxyAuthenticationRequired signal goes to mTestThread, which has been given both.
        QNetworkProxyFactory::setUseSystemConfiguration(false);
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QString::fromStdString(conf.mProxy),
                                                         quint16(conf.mProxyPort)));
        break;
    case 2:
        CQGL_HRZ_Proxy::SetSystemProxy();
        break;
    case 0:
        QNetworkProxyFactory::setUseSystemConfiguration(false);
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        break;
    default:
        break;
    }
}

// Starts a test and returns at once; SlotFinished reports the outcome. A null conf means the
// stored settings.
void CQtProxyDialog::ConnectionCheck(const SProxyConf *conf)
{
    if (!conf)
        conf = mProxyConf;
    if (!mTestThread)
        mTestThread = new CTestThread(this);
    // A second test would overwrite the wait box pointer and the pending reply, so it is refused
    // until SlotFinished clears the flag.
    if (mTestRunning) {
        GlobalShowError("Test Thread laeuft noch!");
        return;
    }
    mTestRunning = true;
    mWaitBox = new CQtWaitMessageDialog(mParent);
    mWaitBox->Init();
    mWaitBox->SetText(CStr::t(220));
    mWaitBox->show();

    // Has to come before the request is sent, so that the request goes through the proxy being
    // tested.
    ApplyProxy(*conf);
    mTestThread->mUrl = QUrl(QString::fromStdString("https://" + mServerHost + "/cgi-bin/contest.pl"));
    // The credentials come straight from the fields, not from conf.
    mTestThread->mUser = lineEditProxyUser->text();
    mTestThread->mPass = lineEditProxyPass->text();
    mTestThread->mAnswers = 0;
    // The manager and its connections are made on the first test only and reused afterwards.
    // Connecting again on the same manager would run SlotFinished several times for one reply.
    if (!mTestThread->mConnected) {
        // The manager lives in the GUI thread with the dialog, so its replies arrive here.
        mManager = new QNetworkAccessManager(this);
        mTestThread->mManager = mManager;
        connect(mManager, &QNetworkAccessManager::finished, this, &CQtProxyDialog::SlotFinished);
        connect(mManager, &QNetworkAccessManager::proxyAuthenticationRequired, mTestThread,
                &CTestThread::SlotProxyAuthenticationRequired);
        mTestThread->mConnected = true;
    }
    QNetworkRequest request(mTestThread->mUrl);
    // A stalled transfer is aborted after mTimeoutMs. That too ends in finished(), so the wait box
    // goes away and the next test is possible.
    request.setTransferTimeout(mTimeoutMs);
    mTestThread->mReply = mManager->get(request);
}

// Runs for success, failure and timeout alike, and clears the test's state before it shows any
// message.
void CQtProxyDialog::SlotFinished(QNetworkReply *reply)
{
    delete mWaitBox;
    // Reset because the destructor deletes this pointer as well.
    mWaitBox = nullptr;
    if (mTestThread && mTestThread->mReply == reply)
        mTestThread->mReply = nullptr;
    // A reply must not be deleted directly inside a slot handling its finished signal.
    // deleteLater() waits for the event loop, so error() and readAll() below still work.
    reply->deleteLater();
    mTestRunning = false;
    if (reply->error() != QNetworkReply::NoError) {
        GlobalShowError(ErrorText(int(reply->error())).c_str());
        return;
    }
    const QByteArray body = reply->readAll();
    // The expected marker "ITWORKS!" is 8 characters long, so a shorter body cannot contain it and
    // ends the test without a message.
    if (body.size() < 8)
        return;
    // Only the beginning counts: "ITWORKS!" followed by a line break passes too.
    GlobalShowError(body.startsWith("ITWORKS!") ? "Verbindung OK!" : "Falsche Server-Antwort!");
}

// The keys are the numeric values of QNetworkReply::NetworkError, for example 3 for
// HostNotFoundError. A code that is not listed, such as 401, gives "unbekannter Netzwerkfehler
// (401)".
std::string CQtProxyDialog::ErrorText(int error)
{
    // Static, so the table is built on the first call only.
    static const std::map<int, const char *> texts = {
        {1, "der Server hat die Verbindung abgelehnt"},
        {2, "Der Server hat die Verbindung vorzeitig geschlosse, bevor die Anfrage bearbeitet wurde"},
        {3, "Der Servername konnte nicht gefunden werden"},
        {4, "Zeitueberschreitung bei der Verbinung mit dem Server"},
        {5, "Die Anfrage wurde abgebrochen, bevor sie beendet werden konnte"},
        {6, "SSL/TLS-Handshake fehlgeschlagen, es konnte keine verschluesselte Verbindung aufgebaut werden"},
        {99, "Unbekannter Netzwerk-Fehler"},
        {101, "Die Verbindung wurde vom Proxy-Server abgelehnt"},
        {102, "Die Verbindung zum Proxy-Server wurde vorzeitig beendet"},
        {103, "Der Name des Proxy-Servers konnte nicht gefunden werden"},
        {104, "Zeitueberschreitung zum Proxy-Server oder der Proxy antwortet nicht"},
        {105, "Proxy erfordert Authentifizierung"},
        {199, "Unbekannter Proxy-Fehler"},
        {201, "Zugriff auf Server verweigert"},
        {202, "Die angeforderte Operation konnte auf dem Server nicht ausgefuehrt werden"},
        {203, "Die angeforderten Daten wurden nicht gefunden"},
        {204, "Der Server erfordert Authentifizierung"},
        {205, "Die gesendeten Daten konnten nicht empfangen werden"},
        {299, "Unbekannter Fehler (remote content)"},
        {301, "Unbekanntes Protokoll (Netzwerk API)"},
        {302, "Operation ungueltig fuer dieses Protokoll"},
        {399, "Netzwerk-Protokoll Fehler"},
    };
    const auto it = texts.find(error);
    if (it != texts.end())
        return it->second;
    return "unbekannter Netzwerkfehler (" + std::to_string(error) + ")";
}
