#include "Lock.h"

#include "ApplicationServices.h"
#include "MessageWidget.h"
#include "PlattformFileStructure.h"
#include "ProduktFileStructure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>

namespace {

QString lockFileName(L_FileIDs id)
{
    switch (id) {
    case L_Download:
        return QStringLiteral("~vlDvow8602.lock");
    case L_Public:
        return QStringLiteral("~vlOfpf5312.lock");
    case L_Material:
        return QStringLiteral("~vlLaqk1640.lock");
    }
    return QString();
}

QString tr(const char *text)
{
    return QCoreApplication::translate("Lock", text);
}

// A lock file held by a Lock of this process, and the operation that took it.
struct HeldHere {
    const Lock *holder = nullptr;
    QString label;
};

// The lock files this process holds, by file name. A second lock object of the program
// fails on such a file as on one of another process; this tells the two apart.
QHash<QString, HeldHere> &heldHere()
{
    static QHash<QString, HeldHere> held;
    return held;
}

} // namespace

Lock::Lock()
{
    m_paths.insert(L_Download, PlattformFileStructure().path(QStringLiteral("Download")));
    m_paths.insert(L_Public, PlattformFileStructure::defaultPublicPath());
}

Lock::~Lock()
{
    unlock();
    qDeleteAll(m_lockFiles);
    delete m_produktFiles;
}

void Lock::setPath(L_FileIDs id, const QString &directory)
{
    const auto known = m_paths.constFind(id);
    if (known != m_paths.cend() && !known->isEmpty() && *known != directory) {
        if (QLockFile *file = m_lockFiles.value(id)) {
            file->unlock();
            delete file;
            forgetHeld(id);
        }
        m_lockFiles.insert(id, nullptr);
    }
    m_paths.insert(id, directory);
}

void Lock::forId(const QString &atlasId)
{
    if (!m_produktFiles)
        m_produktFiles = new ProduktFileStructure;
    m_produktFiles->setAtlasId(atlasId);
    setPath(L_Material, m_produktFiles->materialPath());
}

bool Lock::lock(const QString &label)
{
    if (lockThisFile(L_Download, label))
        return true;
    if (lockThisFile(L_Public, label))
        return true;
    return lockThisFile(L_Material, label);
}

void Lock::unlock()
{
    for (auto slot = m_lockFiles.cbegin(); slot != m_lockFiles.cend(); ++slot) {
        if (slot.value() && slot.value()->isLocked()) {
            slot.value()->unlock();
            forgetHeld(slot.key());
        }
    }
}

void Lock::forgetHeld(L_FileIDs id) const
{
    const auto held = heldHere().constFind(filename(id));
    if (held != heldHere().cend() && held->holder == this)
        heldHere().erase(held);
}

QString Lock::filename(L_FileIDs id) const
{
    const QString name = lockFileName(id);
    if (name.isEmpty())
        return QString();
    return QDir::toNativeSeparators(m_paths.value(id) + QLatin1Char('/') + name);
}

QLockFile *Lock::lockfile(L_FileIDs id, bool create)
{
    QLockFile *file = m_lockFiles.value(id);
    if (file || !create)
        return file;
    const QString name = filename(id);
    if (name.isEmpty())
        return nullptr;
    file = new QLockFile(name);
    // A lock is stale only when its holder is gone: a long download must not lose it
    // after Qt's default of 30 seconds.
    file->setStaleLockTime(0);
    m_lockFiles.insert(id, file);
    return file;
}

bool Lock::lockThisFile(L_FileIDs id, const QString &label)
{
    const QString directory = m_paths.value(id);
    QString details;
    if (directory.isEmpty()) {
        // An unregistered folder would put the lock file at the root of the file system:
        // refuse instead, without making any file.
        ApplicationServices::wLog(Log::Warn,
                              QStringLiteral("lock %1: no folder registered for slot %2").arg(label).arg(int(id)));
        details = tr("\n\nFehler: %1").arg(int(QLockFile::UnknownError));
    } else {
        QLockFile *file = lockfile(id, true);
        if (!file)
            return false;
        if (file->tryLock(100)) {
            heldHere().insert(filename(id), {this, label});
            return false;
        }
        details = getMoreLockFileInfo(file);
    }

    const QString folder = directory.isEmpty() ? QStringLiteral("/") : QFileInfo(filename(id)).absolutePath();
    QString text;
    const auto held = directory.isEmpty() ? heldHere().cend() : heldHere().constFind(filename(id));
    if (held != heldHere().cend()) {
        // Our own process in the holder details would read as another copy of the program.
        text = tr("%1: Das Zielverzeichnis (%2) wird gerade von diesem Programm selbst benutzt (Vorgang \"%3\"). "
                  "Bitte warten Sie, bis dieser Vorgang abgeschlossen ist, und wiederholen Sie dann den Vorgang.")
                   .arg(label, QDir::toNativeSeparators(folder), held->label);
    } else {
        text = tr("%1: Das Zielverzeichnis (%2) ist höchstwahrscheinlich durch eine andere \"%3\" Anwendung "
                  "geblockt. Bitte warten Sie bis diese Anwendung den Bereich wieder freigibt und wiederholen "
                  "Sie den Vorgang.")
                   .arg(label, QDir::toNativeSeparators(folder), QCoreApplication::applicationName());
        text += details;
    }
    ApplicationServices *services = ApplicationServices::instance();
    if (services && services->messageWidget())
        services->messageWidget()->information(services->parentWidget(), tr("Information"), text, QMessageBox::Ok);
    return true;
}

QString Lock::getMoreLockFileInfo(QLockFile *file)
{
    if (!file)
        return QString();
    if (file->error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host;
        QString application;
        if (!file->getLockInfo(&pid, &host, &application))
            return QString();
        return tr("\n\nPID: %1\n").arg(pid) + tr("Hostname: %1\n").arg(host) + tr("Anwendung: %1").arg(application);
    }
    return tr("\n\nFehler: %1").arg(int(file->error()));
}
