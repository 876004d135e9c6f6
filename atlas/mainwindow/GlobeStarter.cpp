#include "GlobeStarter.h"

#include "ApplicationServices.h"
#include "HandOff.h"
#include "MessageWidget.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

void inform(QWidget *parent, const QString &text)
{
    if (ApplicationServices *services = ApplicationServices::instance())
        services->messageWidget()->information(parent, QCoreApplication::translate("GlobeStarter", "Information"), text);
}

} // namespace

GlobeStarter::GlobeStarter(const QString &programFolder)
    : m_programFolder(programFolder)
{
}

QString GlobeStarter::programPath() const
{
    const QString own = m_programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_programFolder;
    const QString path = QDir(own).absoluteFilePath(
        QStringLiteral("../Velmora Ravave Online/VelmoraRavaveOnline"));
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

GlobeStarter::Result GlobeStarter::start(const QString &mapId, int variantCount, bool standalone, QWidget *parent)
{
    m_file = HandOff::write(mapId, variantCount);
    if (m_file.isEmpty()) {
        ApplicationServices::wLog(Log::Warn, QStringLiteral("globe hand-off not written for map ") + mapId);
        return Refused;
    }
    if (standalone) {
        const QString program = programPath();
        const QFileInfo info(program);
        if (!info.isFile() || !info.isExecutable()) {
            inform(parent, QCoreApplication::translate(
                               "GlobeStarter", "\"Velmora Ravave Online\" befindet sich nicht an der erwarteten Stelle."));
            return ProgramMissing;
        }
        // An argument list, never a command line: the path is handed on as it is.
        if (!QProcess::startDetached(program, { QDir::toNativeSeparators(m_file) })) {
            ApplicationServices::wLog(Log::Warn, QStringLiteral("globe program could not be started: ") + program);
            inform(parent, QCoreApplication::translate(
                               "GlobeStarter", "\"Velmora Ravave Online\" befindet sich nicht an der erwarteten Stelle."));
            return ProgramMissing;
        }
        return Started;
    }
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(m_file)))
        return Opened;
    inform(parent, QCoreApplication::translate(
                       "GlobeStarter",
                       "Um diese Funktion nutzen zu können, installieren Sie bitte den \"Velmora Ravave Online\"."));
    return OpenFailed;
}
