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

bool GlobeStarter::desktopKnowsHandOff()
{
    // The desktop's own answer (freedesktop): the program associated with the type, if any.
    // Opening the file blindly would leave it to whatever the desktop opens unknown files
    // with, or to nothing at all.
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), { QStringLiteral("query"), QStringLiteral("default"), handOffMimeType() });
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished(1000);
        return false;
    }
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0
        && !query.readAllStandardOutput().trimmed().isEmpty();
}

bool GlobeStarter::startProgram()
{
    const QString program = programPath();
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable())
        return false;
    // An argument list, never a command line: the path is handed on as it is.
    if (QProcess::startDetached(program, { QDir::toNativeSeparators(m_file) }))
        return true;
    ApplicationServices::wLog(Log::Warn, QStringLiteral("globe program could not be started: ") + program);
    return false;
}

GlobeStarter::Result GlobeStarter::start(const QString &mapId, int variantCount, bool standalone, QWidget *parent)
{
    m_file = HandOff::write(mapId, variantCount);
    if (m_file.isEmpty()) {
        ApplicationServices::wLog(Log::Warn, QStringLiteral("globe hand-off not written for map ") + mapId);
        return Refused;
    }
    if (standalone) {
        if (startProgram())
            return Started;
        inform(parent, QCoreApplication::translate(
                           "GlobeStarter", "\"Velmora Ravave Online\" befindet sich nicht an der erwarteten Stelle."));
        return ProgramMissing;
    }
    if (desktopKnowsHandOff() && QDesktopServices::openUrl(QUrl::fromLocalFile(m_file)))
        return Opened;
    if (startProgram())
        return Started;
    // Neither an association nor the program beside: the desktop may still know a way.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(m_file)))
        return Opened;
    inform(parent, QCoreApplication::translate(
                       "GlobeStarter",
                       "Um diese Funktion nutzen zu können, installieren Sie bitte den \"Velmora Ravave Online\"."));
    return OpenFailed;
}
