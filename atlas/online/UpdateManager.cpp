/*
 * Drives the update check as a chain of worker reports. checkForUpdates() reads the installed
 * content file into the version table and asks for kind 5; the code each worker reports goes to
 * checkErrorCode(), which picks the next step: the server's kind 3 answer, the local content as
 * kind 10, or the end. The parsers are made on demand, and the update parser works on m_tables,
 * which this object owns. end() announces the result with signalUpdates. Afterwards
 * writeModDatabase() or writeDatabase() saves the parser's document and drops the parser, and
 * setupProgramUpdate() offers the program package.
 */
#include "UpdateManager.h"

#include "Application.h"
#include "ApplicationServices.h"
#include "BasisApplication.h"
#include "MessageWidget.h"
#include "ProduktFileStructure.h"
#include "QProgressIndicator.h"
#include "Request.h"
#include "UpdateParser.h"
#include "VLMapManager.h"
#include "VLNetworkInfo.h"
#include "VLNetworkManager.h"
#include "VersionCheck.h"
#include "VersionParser.h"
#include "XmlFile.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

namespace {

// Returned by reference, so that setOpener() can replace the one handler shared by the whole
// process.
UpdateManager::Opener &opener()
{
    static UpdateManager::Opener instance = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    return instance;
}

MessageWidget *messages()
{
    // Without application services there is no message box, so callers must check for null.
    ApplicationServices *services = ApplicationServices::instance();
    return services ? services->messageWidget() : nullptr;
}

QWidget *parentWindow()
{
    ApplicationServices *services = ApplicationServices::instance();
    return services ? services->parentWidget() : nullptr;
}

// "Package" and "Version" of a Debian package, read by the system's dpkg-deb.
bool packageFields(const QString &package, QString *name, QString *version)
{
    QProcess dpkg;
    dpkg.start(QStringLiteral("dpkg-deb"),
               {QStringLiteral("--field"), package, QStringLiteral("Package"), QStringLiteral("Version")});
    // waitForFinished() is also false when dpkg-deb could not start or is still running after ten
    // seconds; kill() ends it in the latter case.
    if (!dpkg.waitForFinished(10000) || dpkg.exitStatus() != QProcess::NormalExit || dpkg.exitCode() != 0) {
        dpkg.kill();
        return false;
    }
    for (const QString &line : QString::fromUtf8(dpkg.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // Both prefixes are nine characters long, so "Version: 2.1" yields "2.1". A field that is
        // not printed leaves its string as it was, and the caller's comparison has to catch that.
        if (line.startsWith(QLatin1String("Package: ")))
            *name = line.mid(9).trimmed();
        else if (line.startsWith(QLatin1String("Version: ")))
            *version = line.mid(9).trimmed();
    }
    return true;
}

} // namespace

UpdateManager::UpdateManager(QObject *parent)
    : QObject(parent)
{
}

UpdateManager::~UpdateManager()
{
    // The workers go in the destructor's body, before m_tables, to which the update parser holds a
    // pointer, is destroyed.
    deleteParser(true);
}

void UpdateManager::setOpener(Opener handler)
{
    // An empty handler brings back the desktop's own opener, so opener() can be called without a
    // check.
    opener() = handler ? std::move(handler) : [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

void UpdateManager::setNetworkManager(VLNetworkManager *hub)
{
    m_hub = hub;
}

QString UpdateManager::atlasId() const
{
    ApplicationServices *services = ApplicationServices::instance();
    ProduktFileStructure *files = services ? services->productFiles() : nullptr;
    return files ? files->atlasId() : QString();
}

QString UpdateManager::contentFile() const
{
    ApplicationServices *services = ApplicationServices::instance();
    ProduktFileStructure *files = services ? services->productFiles() : nullptr;
    return files ? files->filePath(8) : QString();
}

void UpdateManager::checkForUpdates(bool interactive)
{
    // A quiet check never shows the network dialog; retryOrLocal() goes straight to the local
    // content.
    m_quiet = !interactive;
    m_content.clear();
    m_failed = false;
    resetUpdateInfo();
    // Deleted here on the GUI thread: a worker cannot end its own thread.
    delete m_updateParser;
    m_updateParser = nullptr;

    QFile file(contentFile());
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly)) {
        // Without a readable content file there is nothing to compare with; the check ends as
        // failed, and signalUpdates is still sent.
        end(true);
        return;
    }
    // The raw bytes are kept beyond this call because get(10) may hand them to the update parser
    // later.
    m_content = file.readAll();
    if (!document.setContent(m_content) || document.documentElement().tagName() != QLatin1String("hrz")) {
        end(true);
        return;
    }
    startAnimation();

    m_tables.installedVersions.clear();
    m_tables.installedVersions.insert(QStringLiteral("program"), BasisApplication::version());
    const QDomElement extras = document.documentElement().firstChildElement(QStringLiteral("extras"));
    const QString level = VersionCheck::normalised(extras.attribute(QStringLiteral("update")));
    // The one "update" attribute serves as the installed level of both entries, and
    // writeModDatabase() later writes them back as two attributes.
    m_tables.installedVersions.insert(QStringLiteral("update"), level);
    m_tables.installedVersions.insert(QStringLiteral("database"), level);
    for (QDomElement extra = extras.firstChildElement(); !extra.isNull(); extra = extra.nextSiblingElement()) {
        // The program's version was taken from the running application above; the content file's
        // entry must not replace it.
        if (extra.tagName() == QLatin1String("program"))
            continue;
        m_tables.installedVersions.insert(UpdateParser::uniqueKeyword(extra.tagName(), extra.attribute(QStringLiteral("id"))),
                                          extra.firstChildElement(QStringLiteral("version")).text());
    }
    get(5, atlasId());
}

void UpdateManager::setMapManager(VLMapManager *catalogue)
{
    m_catalogue = catalogue;
}

void UpdateManager::get(int kind, const QString &parameter)
{
    m_failed = false;
    switch (kind) {
    case 5:
        // Kind 5 goes to the version parser, while kinds 3 and 10 share the update parser and so
        // end in the same result codes.
        versionParser()->addRequest(Request::get(5, parameter));
        versionParser()->arm();
        break;
    case 3:
    case 10: {
        // The reader works on copies of the catalogue taken here, on the GUI thread.
        VLMapManager *catalogue = m_catalogue;
        // Without a catalogue the tables are emptied, so that no map data of an earlier check
        // remains.
        m_tables.mapVersions = catalogue ? catalogue->mapVersions(true) : QMap<QString, QString>();
        m_tables.missingMaps = catalogue ? catalogue->missingMaps() : QStringList();
        if (kind == 3) {
            updateParser()->addRequest(Request::get(3, parameter));
            updateParser()->arm();
        } else {
            // The bytes kept by checkForUpdates() are parsed in place of a server answer, with no
            // request sent.
            updateParser()->addData(m_content);
        }
        break;
    }
    default:
        break;
    }
}

void UpdateManager::slotWorkerFinished(int code)
{
    checkErrorCode(code);
}

void UpdateManager::checkErrorCode(int code)
{
    // The codes of both parsers meet in this one switch, so their values must stay distinct.
    switch (code) {
    case VersionParser::Read:
        // The full answer is fetched only when the server's level is newer than the installed one;
        // otherwise the local content is evaluated again.
        if (VersionCheck::hasNewVersion(m_tables.installedVersions.value(QStringLiteral("update")),
                                        versionParser()->update))
            get(3, atlasId());
        else
            get(10);
        break;
    case VersionParser::HashMismatch:
    case VersionParser::NotAnAnswer:
    case VersionParser::NetworkFailure:
        m_failed = true;
        retryOrLocal(5);
        break;
    case UpdateParser::Read:
        end(false);
        break;
    case UpdateParser::NotAnAnswer:
    case UpdateParser::MapsFailed:
    case UpdateParser::HashMismatch:
        // An unusable server answer falls back to the local content. If that was already the
        // source, the check ends here, which keeps the fallback from going round in circles.
        if (m_updateParser && !m_updateParser->fromLocalFile)
            get(10);
        else
            end(true);
        break;
    case UpdateParser::NetworkFailure:
        m_failed = true;
        retryOrLocal(3);
        break;
    default:
        break;
    }
}

void UpdateManager::retryOrLocal(int kind)
{
    if (!m_quiet) {
        // Accepting the dialog repeats the request that failed, and another failure comes back
        // here, so the user may try as often as they like. Declining, or having no hub, leads to
        // the local content.
        if (m_hub && m_hub->networkInfo()->exec() == QDialog::Accepted) {
            get(kind, atlasId());
            return;
        }
    }
    get(10);
}

void UpdateManager::end(bool failed)
{
    // Only ever raised here: end(false) leaves the flag as it was.
    if (failed)
        m_failed = true;
    stopAnimation();
    // Its report arrived queued, so the worker is idle and may go from here.
    delete m_versionParser;
    // The update parser is kept, because writeDatabase() and writeModDatabase() still need its
    // document.
    m_versionParser = nullptr;
    // Deferred to the event loop, so that checkForUpdates() has returned before a receiver reacts,
    // even when the check ends at once.
    QTimer::singleShot(0, this, &UpdateManager::signalUpdates);
}

void UpdateManager::resetUpdateInfo()
{
    // Only the results are cleared; the installed versions are refilled by checkForUpdates() and
    // the map versions by get().
    m_tables.updateInfo.clear();
    m_tables.updateMapInfo.clear();
    m_tables.updateNewMapInfo.clear();
    m_tables.vzNewMap.clear();
}

void UpdateManager::deinitialize()
{
    if (m_versionParser)
        m_versionParser->deinitialize();
    if (m_updateParser)
        m_updateParser->deinitialize();
}

VersionParser *UpdateManager::versionParser()
{
    // end() deletes this worker after every check, so the next check makes and connects a new one
    // here.
    if (!m_versionParser) {
        m_versionParser = new VersionParser;
        connect(m_versionParser, &Parser2::finishedAllRequests, this, &UpdateManager::slotWorkerFinished);
    }
    return m_versionParser;
}

UpdateParser *UpdateManager::updateParser()
{
    if (!m_updateParser) {
        m_updateParser = new UpdateParser;
        // The parser fills these tables directly; the results are read from m_tables, not from the
        // parser.
        m_updateParser->setTables(&m_tables);
        connect(m_updateParser, &Parser2::finishedAllRequests, this, &UpdateManager::slotWorkerFinished);
    }
    return m_updateParser;
}

void UpdateManager::deleteParser(bool both)
{
    delete m_versionParser;
    m_versionParser = nullptr;
    // The document and the kept content go only on a full clean-up; otherwise they stay available
    // for saving.
    if (both) {
        delete m_updateParser;
        m_updateParser = nullptr;
        m_content.clear();
    }
}

void UpdateManager::startAnimation()
{
    if (m_indicator) {
        m_indicator->startAnimation();
        m_indicator->setVisible(true);
    }
}

void UpdateManager::stopAnimation()
{
    if (m_indicator)
        m_indicator->stopAnimation();
}

bool UpdateManager::isAnimation() const
{
    return m_indicator && m_indicator->isAnimated();
}

QString UpdateManager::denormalised(const QString &version)
{
    QString text = version;
    if (text.startsWith(QLatin1String("0.0.")))
        text.remove(0, 4);
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text;
}

void UpdateManager::writeDatabase()
{
    // A successful save deletes the parser, so a second call finds nothing to write.
    if (!m_updateParser || !m_updateParser->document())
        return;
    const QString path = m_dataFilename.isEmpty() ? contentFile() : m_dataFilename;
    // Written whole and then put in place with the user's umask: a failed write keeps the
    // old content file, and the parser with it.
    if (!saveXmlFile(*m_updateParser->document(), path))
        return;
    delete m_updateParser;
    m_updateParser = nullptr;
}

void UpdateManager::writeModDatabase(const QStringList &keys)
{
    if (!m_updateParser || !m_updateParser->document())
        return;
    // For the listed keys the document gets the versions from m_tables.installedVersions in place
    // of its own, and a later check reads them from the content file as the installed ones. With
    // no keys the document is saved as it is.
    if (!keys.isEmpty()) {
        QDomElement extras = m_updateParser->document()->documentElement().firstChildElement(QStringLiteral("extras"));
        extras.setAttribute(QStringLiteral("update"), denormalised(m_tables.installedVersions.value(QStringLiteral("update"))));
        extras.setAttribute(QStringLiteral("version"),
                            denormalised(m_tables.installedVersions.value(QStringLiteral("database"))));
        for (const QString &key : keys) {
            const QString version = m_tables.installedVersions.value(key);
            // A key is a tag, or a tag and an id joined by "#": "theme#alps" splits into "theme"
            // and "alps". A key without "#" takes the first element of that tag.
            const int hash = key.indexOf(QLatin1Char('#'));
            const QString tag = hash < 0 ? key : key.left(hash);
            const QString id = hash < 0 ? QString() : key.mid(hash + 1);
            // An extra without "id" has the main atlas's key, so it answers to that id.
            QDomElement element = extras.firstChildElement(tag);
            if (!id.isEmpty()) {
                while (!element.isNull()
                       && UpdateParser::uniqueKeyword(tag, element.attribute(QStringLiteral("id"))) != key)
                    element = element.nextSiblingElement(tag);
            }
            // A key the document does not know, or an element without a version, is left out;
            // nothing is added for it.
            if (element.isNull())
                continue;
            QDomElement versionElement = element.firstChildElement(QStringLiteral("version"));
            if (versionElement.isNull())
                continue;
            // The old text must go first, since text() joins all children: "1.2" followed by "1.3"
            // would read as "1.21.3".
            while (versionElement.hasChildNodes())
                versionElement.removeChild(versionElement.firstChild());
            versionElement.appendChild(m_updateParser->document()->createTextNode(version));
        }
    }
    writeDatabase();
}

void UpdateManager::setupProgramUpdate(const QString &folder)
{
    // The entry exists only when the last check offered a program; without it nothing happens.
    const auto entry = m_tables.updateInfo.constFind(QStringLiteral("program"));
    if (entry != m_tables.updateInfo.cend())
        runProgramUpdate(folder, &*entry);
}

bool UpdateManager::runProgramUpdate(const QString &folder, const UpdateInfo *info)
{
    // Only a package of the expected name, lying in the download folder itself, kept from
    // other users' hands and checked against the answer's hash when it arrived.
    static const QRegularExpression archiveName(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_.+-]*\\.zip$"));
    if (!info || info->hash.isEmpty() || !archiveName.match(info->fileName).hasMatch())
        return false;
    QString packageFile = info->fileName;
    // The pattern above guarantees the ending, so "atlas_2.0.zip" leads to "atlas_2.0.deb", which
    // must already lie unpacked in the folder.
    packageFile.chop(4);
    const QString package = QDir::toNativeSeparators(folder + QLatin1Char('/') + packageFile + QStringLiteral(".deb"));
    const QFileInfo file(package);
    // Both paths are resolved before they are compared, so a download folder reached through a
    // link still matches, while a package that really lies elsewhere does not.
    if (!file.exists() || file.isSymLink() || !file.isFile()
        || file.canonicalPath() != QFileInfo(folder).canonicalFilePath()
        || (file.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther)))
        return false;

    QString name;
    QString version;
    // The version must equal the offered text exactly; a newer package is refused just like an
    // older one.
    if (!packageFields(package, &name, &version) || name != packageName() || version != info->version) {
        if (MessageWidget *box = messages())
            box->information(parentWindow(), tr("Neueste Programmversion"),
                             tr("Das heruntergeladene Programmpaket ist ungültig und wird nicht installiert."),
                             QMessageBox::Ok);
        return false;
    }

    const QString question =
        Application::language() == QLatin1String("de")
            ? QStringLiteral("Erfolgreich heruntergeladen. Sie befindet sich im Verzeichnis \"%1\".\n\r"
                             "Möchten Sie das Programm installieren?")
                  .arg(folder)
            : QStringLiteral("Download successful. The folder is \"%1\".\n\rInstall update now?").arg(folder);
    MessageWidget *box = messages();
    // Without a message box nobody can agree, so nothing is installed. Past this point the box
    // exists, and the error message below uses it unchecked.
    if (!box
        || box->question(parentWindow(), tr("Neueste Programmversion"), question, QMessageBox::Ok | QMessageBox::Cancel)
               != QMessageBox::Ok)
        return false;

    // The system's software installer shows the package and asks for the administrator.
    if (opener()(QUrl::fromLocalFile(package))) {
        // exit() only asks the event loop to end, so the function still returns true to its caller
        // before the application closes.
        QCoreApplication::exit(0);
        return true;
    }
    // The package stays where it is, and the user is told its folder, which is then opened for a
    // manual installation.
    box->information(parentWindow(), tr("Während des Starten der Aktualisierungen ist ein Fehler aufgetreten."),
                     tr("Bitte installieren Sie die Aktualisierungen manuell. Die zugehörigen Dateien befinden sich "
                        "im Verzeichnis \"%1\".")
                         .arg(folder),
                     QMessageBox::Ok);
    opener()(QUrl(QStringLiteral("file:///%1").arg(folder)));
    return false;
}
