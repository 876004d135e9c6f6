/*
 * Moves one proxy choice, mProxyConf, between a tab-separated text file, Qt's network layer and
 * the window that edits it. GetProxySettings fills the struct from the file, and
 * ApplyProxySettings hands it on to Qt and to GlobalProxyConf. The window works on the same struct
 * through a pointer, and its save signal comes back to SlotSaveProxySettings, which writes the
 * file. Reading has to come before applying, and before the window is first opened, because the
 * window fills its fields from the struct when it is created.
 */
#include "CQGL_HRZ_ProxySettings.h"

#include "CCrypt.h"
#include "CPaths.h"
#include "CQGL_HRZ_Proxy.h"
#include "CQtProxyDialog.h"
#include "GlobalBoxes.h"
#include "GlobalIdentity.h"
#include "SNetworkSettings.h"
#include "NStringTool.h"
#include "TraceHooks.h"

#include <QFile>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QSaveFile>

namespace {

const char *const kProxyFile = "proxy.txt";

// Anything that is not a whole int, such as "", "80a" or a number too large for int, gives 0.
int decimal(const QByteArray &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

std::string text(const QByteArray &bytes)
{
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

const char *modeName(int mode)
{
    switch (mode) {
    case 0: return "Kein Proxy";
    case 1: return "Manuel";
    case 2: return "System";
    }
    return "?";
}

} // namespace

// A null name gives the settings folder with its trailing separator.
std::string GlobalGetAccountFilename(const char *name)
{
    CPaths paths;
    paths.InitDirNames(GLOBAL_APP_NAME, false);
    return paths.mSettingsDir + GlobalPathDif() + (name ? name : "");
}

CQGL_HRZ_ProxySettings::CQGL_HRZ_ProxySettings(QObject *parent)
    : QObject(parent)
{
}

// Needs the same mProxyKey that EnCrypt used when the file was saved.
std::string CQGL_HRZ_ProxySettings::DeCrypt(const std::string &hex)
{
    return CCrypt::Decrypt(hex, GlobalNetworkSettings().mProxyKey.c_str());
}

std::string CQGL_HRZ_ProxySettings::EnCrypt(const std::string &plain)
{
    return CCrypt::Encrypt(plain, GlobalNetworkSettings().mProxyKey.c_str());
}

// Keys may be missing: a member whose line is absent keeps its earlier value, and unknown keys are
// ignored.
bool CQGL_HRZ_ProxySettings::GetProxySettings()
{
    QFile file(QString::fromStdString(GlobalGetAccountFilename(kProxyFile)));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The level applies to the lines after it, so SAFETYLEVEL has to stand before USER and PASS. A
    // file without it stays at 0, and both values are then taken as plain text.
    int level = 0;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        // Strips either line ending: "PORT\t8080\r\n" becomes "PORT\t8080", which splits into two
        // fields and sets the port to 8080.
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 2)
            continue;
        const QByteArray &key = fields[0];
        const QByteArray &value = fields[1];
        if (key == "SAFETYLEVEL")
            level = decimal(value);
        else if (key == "PROXY")
            mProxyConf.mProxy = text(value);
        else if (key == "PORT")
            mProxyConf.mProxyPort = decimal(value);
        else if (key == "PROXYMODE")
            mProxyConf.mProxyMode = decimal(value);
        else if (key == "USER")
            mProxyConf.mUser = level < 1 ? text(value) : DeCrypt(text(value));
        else if (key == "PASS")
            mProxyConf.mPass = level < 1 ? text(value) : DeCrypt(text(value));
    }
    GlobalDebug("Proxy mode: ", modeName(mProxyConf.mProxyMode), 1);
    return true;
}

// Mode 1 passes the credentials along with the proxy.
void CQGL_HRZ_ProxySettings::ApplyProxySettings()
{
    if (mProxyConf.mProxyMode == 1) {
        // System lookup is switched off first, so that the proxy set below is the one requests
        // use.
        QNetworkProxyFactory::setUseSystemConfiguration(false);
        QNetworkProxy proxy(QNetworkProxy::HttpProxy, QString::fromStdString(mProxyConf.mProxy),
                            static_cast<quint16>(mProxyConf.mProxyPort),
                            QString::fromStdString(mProxyConf.mUser),
                            QString::fromStdString(mProxyConf.mPass));
        QNetworkProxy::setApplicationProxy(proxy);
    } else if (mProxyConf.mProxyMode == 2) {
        CQGL_HRZ_Proxy::SetSystemProxy();
    }
    GlobalProxyConf = mProxyConf;
}

// QSaveFile writes to a temporary file and replaces the old one only in commit(), so a failed save
// leaves the previous file intact.
bool CQGL_HRZ_ProxySettings::SaveProxySettings()
{
    const std::string path = GlobalGetAccountFilename(kProxyFile);
    QByteArray content;
    // Level 1 tells GetProxySettings to decipher USER and PASS, so this line must be written ahead
    // of them.
    content += "SAFETYLEVEL\t1\n";
    content += "PROXYMODE\t" + QByteArray::number(mProxyConf.mProxyMode) + '\n';
    content += "PROXY\t" + QByteArray::fromStdString(mProxyConf.mProxy) + '\n';
    content += "PORT\t" + QByteArray::number(mProxyConf.mProxyPort) + '\n';
    content += "USER\t" + QByteArray::fromStdString(EnCrypt(mProxyConf.mUser)) + '\n';
    content += "PASS\t" + QByteArray::fromStdString(EnCrypt(mProxyConf.mPass)) + '\n';

    // The file holds credentials: only the user may read it, from its first byte on.
    QSaveFile file(QString::fromStdString(path));
    // The chain stops at the first failure, so commit() runs only after the permissions are set
    // and every byte has been accepted.
    const bool saved = file.open(QIODevice::WriteOnly)
        && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && file.write(content) == content.size() && file.commit();
    if (!saved) {
        file.cancelWriting();
        GlobalShowErrorBox(
            ("Die Proxy-Einstellungen konnten nicht gespeichert werden: " + path).c_str());
    }
    return saved;
}

// The result can be dropped because SaveProxySettings has already shown the error box. Nothing is
// applied to Qt here.
void CQGL_HRZ_ProxySettings::SlotSaveProxySettings()
{
    SaveProxySettings();
}

void CQGL_HRZ_ProxySettings::SlotProxySettings()
{
    // The QPointer turns null when the window is destroyed along with its parent, so the next call
    // builds a new one. If the holder's parent is not a widget, the cast gives null and the window
    // has no parent.
    if (!mProxyDialog) {
        mProxyDialog = new CQtProxyDialog(qobject_cast<QWidget *>(parent()), &mProxyConf);
        mProxyDialog->Init(this);
        mProxyDialog->SetLanguage(mLanguage);
        emit SignalProxyDialogCreated(mProxyDialog);
    }
    mProxyDialog->SetServerHost(GlobalNetworkSettings().mGlobeServer);
    mProxyDialog->show();
}

CQGL_HRZ_ProxySettings::~CQGL_HRZ_ProxySettings()
{
    // A window without a parent widget is the holder's own; one with a parent goes with it.
    if (mProxyDialog && !mProxyDialog->parent())
        delete mProxyDialog;
}

CQtProxyDialog *CQGL_HRZ_ProxySettings::ProxyDialog() const
{
    return mProxyDialog;
}
