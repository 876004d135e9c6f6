#include "SingleApplication.h"
#include "SingleApplicationPrivate.h"
#include "TerminationSignals.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSharedMemory>
#include <QStandardPaths>

#include <csignal>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {

const QDataStream::Version streamVersion = QDataStream::Qt_5_12;

QString userName()
{
    if (const passwd *entry = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(::geteuid());
}

bool isSceneFile(const QString &path)
{
    return path.endsWith(QLatin1String(".vl")) && QFileInfo(path).isFile();
}

} // namespace

QString SingleApplication::instanceKey()
{
    const QString raw = QStringLiteral("dezera_de_vadide_r2") + userName();
    QString key;
    for (const QChar c : raw) {
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-')
            || c == QLatin1Char('.') || c == QLatin1Char(' '))
            key += c;
    }
    return key;
}

SingleApplication::SingleApplication(const QStringList &arguments, int &argc, char **argv)
    : QApplication(argc, argv)
    , d(new SingleApplicationPrivate)
{
    d->key = instanceKey();
    // The marker and the socket live in the user's private runtime folder: in the shared
    // temporary folder another local user could take their names first. Without such a
    // folder the program runs without the single-instance guard rather than in the open.
    d->folder = privateFolder();
    if (d->folder.isEmpty())
        return;
    d->sharedMemory = new QSharedMemory;
    d->sharedMemory->setNativeKey(QDir(d->folder).filePath(QStringLiteral("qipc_sharedmemory_") + d->key));

    // A first instance that crashed leaves its segment behind with nobody attached;
    // attaching and detaching once removes it, while a living first instance keeps it.
    if (d->sharedMemory->attach())
        d->sharedMemory->detach();

    if (d->sharedMemory->create(1))
        becomeFirstInstance();
    else
        handOverAndExit(arguments);
}

SingleApplication::~SingleApplication()
{
    if (d->sharedMemory)
        SingleApplicationPrivate::unregisterSegment(d->sharedMemory);
    delete d->sharedMemory;
    if (d->localServer)
        d->localServer->close();
    delete d;
}

void SingleApplication::becomeFirstInstance()
{
    SingleApplicationPrivate::registerSegment(d->sharedMemory);
    for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGILL})
        std::signal(signal, SingleApplicationPrivate::terminate);
    // Asked to end, the instance quits through its event loop, and its destructor frees
    // the segment and the server for the next start.
    auto *termination = new TerminationSignals(this);
    connect(termination, &TerminationSignals::signalTerminationRequested, this, &QCoreApplication::quit);

    d->localServer = new QLocalServer(this);
    d->localServer->setSocketOptions(QLocalServer::UserAccessOption);
    const QString socket = QDir(d->folder).filePath(d->key);
    QLocalServer::removeServer(socket);
    d->localServer->listen(socket);
    connect(d->localServer, &QLocalServer::newConnection, this,
            &SingleApplication::slotConnectionEstablished);
}

void SingleApplication::handOverAndExit(QStringList arguments)
{
    d->clientSocket = new QLocalSocket(this);
    d->clientSocket->connectToServer(QDir(d->folder).filePath(d->key), QIODevice::ReadWrite);
    if (!d->clientSocket->waitForConnected(100)) {
        delete d->sharedMemory;
        d->sharedMemory = nullptr;
        std::exit(0);
    }

    if (!arguments.isEmpty() && arguments.first().contains(QLatin1String(".vl"))) {
        arguments << QStringLiteral("loadfile") << arguments.first();
        arguments.removeFirst();
    }
    if (arguments.contains(QLatin1String("loadfile"))) {
        const QString path = getArgument(arguments, QStringLiteral("loadfile"));
        if (!path.isEmpty()) {
            QDataStream stream(d->clientSocket);
            stream.setVersion(streamVersion);
            stream << path;
            d->clientSocket->flush();
            d->clientSocket->waitForBytesWritten(30000);
        }
    }
    std::exit(0);
}

QString SingleApplication::getArgument(const QStringList &arguments, const QString &key)
{
    for (int i = 0; i < arguments.size(); ++i) {
        QString entry = arguments.at(i).toLower();
        if (entry.startsWith(QLatin1String("--")))
            entry.remove(0, 2);
        else if (entry.startsWith(QLatin1Char('-')))
            entry.remove(0, 1);
        if (i + 1 >= arguments.size())
            break;
        if (entry == key)
            return arguments.at(i + 1);
        ++i; // the value of this entry
    }
    return QString();
}

QString SingleApplication::privateFolder()
{
    // Qt's runtime location is XDG_RUNTIME_DIR, or a folder of the user's own below the
    // temporary folder; it refuses one another user owns and makes the mode 0700.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QFileInfo info(folder);
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    if (folder.isEmpty() || !info.isDir() || info.ownerId() != ::geteuid() || (info.permissions() & others))
        return QString();
    return folder;
}

QString SingleApplication::serverPath() const
{
    return d->localServer ? d->localServer->fullServerName() : QString();
}

void SingleApplication::slotConnectionEstablished()
{
    QLocalSocket *socket = d->localServer->nextPendingConnection();
    if (!socket)
        return;
    for (int attempt = 0; attempt < 3 && socket->bytesAvailable() <= 3; ++attempt)
        socket->waitForReadyRead(100);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);

    QDataStream stream(socket);
    stream.setVersion(streamVersion);
    QString path;
    stream >> path;
    socket->disconnectFromServer();
    socket->deleteLater();

    // Only a scene file that exists is passed on; anything else from the socket is dropped.
    if (isSceneFile(path))
        emit signalShowUp(path);
}
