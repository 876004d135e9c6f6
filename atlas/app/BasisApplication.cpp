/*
 * Ties the program's own identity and start-up switches to the base application. The mode and
 * load-file queries look their keys up in the argument table at each call, so nothing is cached
 * here. The event filters only forward to the base class; the constructor registers the object as
 * a filter on itself so that its own events reach them.
 */
#include "BasisApplication.h"

#include "VLPsdManager.h"

BasisApplication::BasisApplication(const QStringList &arguments, int &argc, char **argv)
    : Application(arguments, argc, argv)
    , m_psdManager(new VLPsdManager)
{
    // The application's own events pass through eventFilter, where the application
    // object picks the desktop's file-open event.
    installEventFilter(this);
}

BasisApplication::~BasisApplication()
{
    // The header only forward-declares this type, so the delete has to stay where the full
    // definition is included.
    delete m_psdManager;
}

BasisApplication *BasisApplication::instance()
{
    return qobject_cast<BasisApplication *>(QCoreApplication::instance());
}

QString BasisApplication::version()
{
    // Each arg() fills the lowest marker left, so the call order is the order of the parts:
    // "2.6.1.10047".
    return QStringLiteral("%1.%2.%3.%4").arg(2).arg(6).arg(1).arg(10047);
}

QString BasisApplication::internApplicationName()
{
    return QStringLiteral("vl");
}

bool BasisApplication::isTutorMode()
{
    return argumentTable().contains(QStringLiteral("tutor"));
}

bool BasisApplication::isAutorMode()
{
    return argumentTable().contains(QStringLiteral("autor"));
}

bool BasisApplication::hasLoadFileOnStartup()
{
    return argumentTable().contains(QStringLiteral("loadfile"));
}

QString BasisApplication::getLoadFileOnStartup()
{
    return argumentTable().value(QStringLiteral("loadfile"));
}

void BasisApplication::setLoadFileOnStartup(const QString &path)
{
    if (!path.isEmpty())
        setInternArguments(QStringLiteral("loadfile"), path);
}

void BasisApplication::removeLoadFileOnStartup()
{
    removeInternArgument(QStringLiteral("loadfile"));
}

bool BasisApplication::eventFilter(QObject *object, QEvent *event)
{
    return Application::eventFilter(object, event);
}

bool BasisApplication::nativeEventFilter(const QByteArray &eventType, void *message, long *result)
{
    return Application::nativeEventFilter(eventType, message, result);
}

void BasisApplication::deinitialize()
{
}
