/*
 * Fetches the starter packages of a list of atlases and installs them. For each atlas the parser
 * reads the server's answer into m_tables, the entries with a link are downloaded one after
 * another, and an unzip job is queued for each. When no atlas is left, the archives are unpacked
 * into a staging folder and then moved to their final places, or the program installer is started.
 * The workers report through slots that feed checkErrorCode, and nextStep picks the next phase
 * from the remaining ids, the queued jobs and m_error. A lock is held from the start until endRun.
 */
#include "StarterPaketManager.h"

#include "ApplicationServices.h"
#include "Copier.h"
#include "DirPrimitives.h"
#include "Lock.h"
#include "MessageWidget.h"
#include "NetworkError.h"
#include "PlattformFileStructure.h"
#include "ProduktFileStructure.h"
#include "Produktansicht.h"
#include "Request.h"
#include "SimpleDownloadManager.h"
#include "StarterParser.h"
#include "Unzip2.h"
#include "UpdateManager.h"
#include "VLNetworkManager.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QMetaObject>
#include <QUrl>

namespace {

MessageWidget *messages()
{
    ApplicationServices *services = ApplicationServices::instance();
    return services ? services->messageWidget() : nullptr;
}

QWidget *parentWindow()
{
    ApplicationServices *services = ApplicationServices::instance();
    return services ? services->parentWidget() : nullptr;
}

// Used by checkDownload to keep the same archive from being queued twice for the same place.
bool sameJob(const UnzipInfo &a, const UnzipInfo &b)
{
    return a.folder == b.folder && a.name == b.name && a.flags == b.flags && a.target == b.target
        && a.copyDestination == b.copyDestination;
}

// The package name of an entry: its map id, else the base name of its link's path.
QString packageName(const UpdateInfo &entry)
{
    if (!entry.mapId.isEmpty())
        return entry.mapId;
    // completeBaseName cuts only the last suffix: a path ending in "abc.v2.zip" gives "abc.v2".
    // The path is decoded first, so the name checked in startDownload is the one that is used.
    const QUrl url = QUrl::fromEncoded(entry.link.toLocal8Bit());
    return QFileInfo(url.path(QUrl::FullyDecoded)).completeBaseName();
}

// The key of the program entry: the first key beginning with "program"; empty when none.
QString programKey(const QMap<QString, UpdateInfo> &map)
{
    // QMap iterates in ascending key order, so with "program" and "program2" the former is found.
    // The comparison is case sensitive.
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.key().startsWith(QLatin1String("program")))
            return it.key();
    }
    return QString();
}

} // namespace

StarterPaketManager::StarterPaketManager(QObject *parent)
    : QObject(parent)
{
}

void StarterPaketManager::setNetworkManager(VLNetworkManager *hub)
{
    m_hub = hub;
}

// The parser and the download manager are created without a parent, so they are deleted by hand
// here.
StarterPaketManager::~StarterPaketManager()
{
    if (m_lock)
        m_lock->unlock();
    delete m_parser;
    delete m_downloadManager;
}

QString StarterPaketManager::downloadFolder()
{
    return PlattformFileStructure().path(QStringLiteral("Download"));
}

void StarterPaketManager::setErrorCode(int code)
{
    // Both 0 and NoError count as success and are stored as NoError.
    m_error = code != 0 && code != NoError;
    m_errorCode = m_error ? code : NoError;
}

void StarterPaketManager::getStarterPaketFromList(const QStringList &atlasIds)
{
    if (atlasIds.isEmpty())
        return;
    if (Produktansicht *card = activPa())
        card->startAnimation();
    // Leftovers of an earlier run must go before the first request, since nextStep chooses its
    // phase by these lists and flags.
    m_tables.starterLinks.clear();
    m_unzipList.clear();
    m_copyList.clear();
    m_filesToCopy = 0;
    m_filesCopied = 0;
    setErrorCode(NoError);
    m_programUpdate = false;
    // m_atlasIds shrinks as nextStep finishes atlases; m_requested keeps the full list.
    m_atlasIds = atlasIds;
    m_requested = atlasIds;
    m_atlasTotal = 0;

    // The staging folder is the run's own: made before its lock file goes there.
    QDir().mkpath(downloadFolder());
    lock()->forId(atlasIds.first());
    // A true result is the failure case: the folders are taken, and the run ends through
    // FoldersLocked without a request.
    if (lock()->lock(tr("Start"))) {
        checkErrorCode(FoldersLocked);
        return;
    }
    m_atlasTotal = m_atlasIds.size();
    getStarterPaket(m_atlasIds.first());
}

void StarterPaketManager::getStarterPaket(const QString &atlasId)
{
    if (atlasId.isEmpty())
        return;
    // These tables describe a single atlas and start empty for each. m_unzipList is left alone,
    // because it collects the jobs of all atlases until nextStep unpacks them.
    m_tables.updateInfo.clear();
    m_tables.updateMapInfo.clear();
    m_tables.updateNewMapInfo.clear();
    m_tables.vzNewMap.clear();
    // nextStep asks this same object for materialPath, so it answers there for the atlas set last.
    pfs()->setAtlasId(atlasId);
    pfs()->init();
    const QString data = downloadFolder() + QStringLiteral("/Material/Ressourcen");
    QDir().mkpath(data);
    // The description goes into the staging folder under its final file name, so it moves to the
    // product together with the rest of Material, and not at all when the run fails.
    starterParser()->setDataFilename(
        data + QLatin1Char('/') + QFileInfo(pfs()->filePath(ProduktFileStructure::RegisterDescription)).fileName());
    starterParser()->setAtlasId(atlasId);
    get(3, atlasId);
}

void StarterPaketManager::get(int kind, const QString &param)
{
    if (kind != 3)
        return;
    starterParser()->addRequest(Request::get(3, param));
    starterParser()->arm();
}

void StarterPaketManager::slotWorkerFinished(int code)
{
    checkErrorCode(code);
}

// Marks the run as failed whatever the code; a later call overwrites the earlier code.
void StarterPaketManager::record(int code)
{
    m_error = true;
    m_errorCode = code;
}

// Takes results as well as control codes. A failure is first recorded and then sent on as
// NextStep, in that order, because nextStep reads m_error to skip the remaining atlases and the
// installation. Codes without a case are ignored.
void StarterPaketManager::checkErrorCode(int code)
{
    switch (code) {
    case NetworkFailure:
        // m_parser must still exist for the handler, so this comes before NextStep, where
        // releaseWorkers deletes it.
        if (!m_quiet && m_hub)
            m_hub->networkError()->handleWorkerError(m_parser, QString());
        record(code);
        checkErrorCode(NextStep);
        break;
    case DownloadFailed:
        // Reads the error from m_downloadManager, which nextStep releases, so the message has to
        // come first.
        reportDownloadFailure();
        record(code);
        checkErrorCode(NextStep);
        break;
    case AnswerUnreadable:
    case AnswerUnusable:
    case ProgramUpdateNotDone:
    case NoDownloadInformation:
    case FoldersLocked:
    // The answer's hash did not match, or the content file could not be written: the run
    // ends with the platform's general text and its offer to retry.
    case AnswerHashMismatch:
    case ContentFileNotWritable:
        record(code);
        checkErrorCode(NextStep);
        break;
    case NextStep:
        nextStep();
        break;
    case RunEnded:
        endRun();
        break;
    case AnswerRead:
        downloadStarterPaket();
        break;
    default:
        break;
    }
}

void StarterPaketManager::reportDownloadFailure()
{
    // Read and cleared at once, so that one refusal silences one report. After a refusal in
    // startDownload the downloader knows nothing of the failure, and its error state would belong
    // to another entry.
    const bool refused = m_refusedBeforeRequest;
    m_refusedBeforeRequest = false;
    if (m_quiet || refused || !m_downloadManager || !m_downloadManager->hasError())
        return;
    const int code = m_downloadManager->errorCode();
    // Tested before the range check below, so a damaged package gets its own message wherever its
    // code lies.
    if (code == SimpleDownloadManager::WrongHash) {
        if (MessageWidget *box = messages())
            box->information(parentWindow(), tr("Achtung"), tr("Das heruntergeladene Startpaket ist beschädigt."),
                             QMessageBox::Ok);
        return;
    }
    // The downloader's own refusals are no network errors: the retry question names them.
    if (code >= SimpleDownloadManager::RefusedUrl)
        return;
    NetworkError error;
    error.setErrorCode(code, m_downloadManager->errorString());
    error.handleNetworkError(QString());
}

void StarterPaketManager::nextStep()
{
    // With the ids a and b, the first call removes a and starts b; the second removes b and goes
    // on to unpacking. After an error the remaining ids are not started.
    if (!m_error && !m_atlasIds.isEmpty()) {
        m_atlasIds.removeFirst();
        if (!m_atlasIds.isEmpty()) {
            getStarterPaket(m_atlasIds.first());
            return;
        }
    }
    releaseWorkers();
    const QString folder = downloadFolder();

    // Passed twice in a run with archives: the first time it starts the unpacking, then
    // slotFinishedAll comes back with an empty list and the code below is reached. Archives queued
    // before an error are still unpacked, but not installed.
    if (!m_unzipList.isEmpty()) {
        if (Produktansicht *card = activPa()) {
            card->hideProgressBar();
            card->setStatusText(tr("Inhalte werden entpackt.."));
        }
        // The unpacker can outlive the run, so slotFinishedAll removes these connections again;
        // UniqueConnection keeps a slot from being called twice for one signal.
        connect(unzip(), &Unzip2::signalFinishedAll, this, &StarterPaketManager::slotFinishedAll,
                Qt::UniqueConnection);
        connect(unzip(), &Unzip2::signalUnzipped, this, &StarterPaketManager::slotUnzipped, Qt::UniqueConnection);
        for (const UnzipInfo &job : qAsConst(m_unzipList))
            unzip()->add(job);
        unzip()->arm();
        m_unzipList.clear();
        m_tables.starterLinks.clear();
        return;
    }

    if (m_programUpdate && !m_error) {
        m_copyList.clear();
        m_filesToCopy = 0;
        // On success the installer takes over and the program quits.
        if (!UpdateManager::runProgramUpdate(folder, hasProgrammUpdate(&m_tables.updateInfo))) {
            m_programUpdate = false;
            // This comes back into nextStep, where the recorded error keeps the update from being
            // tried again and leads to the end of the run.
            checkErrorCode(ProgramUpdateNotDone);
        }
        return;
    }

    m_copyList = {
        {folder + QStringLiteral("/Material"), pfs()->materialPath(), CopyInfo::Move | CopyInfo::ReplaceExisting},
        {folder + QStringLiteral("/Theme"), PlattformFileStructure::defaultPublicPath() + QStringLiteral("/Theme"),
         CopyInfo::Move | CopyInfo::ReplaceExisting | CopyInfo::PerSubfolder},
    };
    // Counted before the copier starts, because the jobs are moves and empty their source folders.
    m_filesToCopy = 0;
    for (const CopyInfo &job : qAsConst(m_copyList))
        m_filesToCopy += DirPrimitives::countFilesRecursive(job.source);
    m_filesCopied = 0;
    if (m_error) {
        // Nothing is installed from a run that failed.
        m_copyList.clear();
        m_filesToCopy = 0;
    }
    if (Produktansicht *card = activPa(); card && !m_copyList.isEmpty()) {
        card->setProgressBar(0);
        card->setStatusText(tr("Inhalte werden kopiert.."));
    }
    connect(copier(), &Copier::signalCopyFinished, this, &StarterPaketManager::slotCopyFinished,
            Qt::UniqueConnection);
    connect(copier(), &Copier::signalCopyProgress, this, &StarterPaketManager::slotCopyProgess,
            Qt::UniqueConnection);
    for (const CopyInfo &job : qAsConst(m_copyList))
        copier()->add(job);
    // Armed after a failure too, although it then has no jobs: from here the run reaches endRun
    // through signalCopyFinished.
    copier()->arm();
    m_copyList.clear();
}

// Releases the lock and the workers, then brings the card to rest. The signal carries 3 after
// success and failure alike; the outcome stays in m_error and m_errorCode. With this as context,
// the queued call is dropped if the manager is destroyed first.
void StarterPaketManager::endRun()
{
    if (m_lock)
        m_lock->unlock();
    releaseWorkers();
    if (Produktansicht *card = activPa()) {
        card->stopAnimation();
        if (ApplicationServices::clientMode())
            card->hide();
    }
    // After the call that ended the run has returned, as a queued worker report would.
    QMetaObject::invokeMethod(
        this, [this] { emit signalStarterPaketCode(3); }, Qt::QueuedConnection);
}

void StarterPaketManager::releaseWorkers()
{
    if (m_downloadManager) {
        // Disconnected first so that later signals of the old downloader no longer call the slots.
        // The call can come from within slotFinished, while the downloader is still emitting,
        // which is why it is not deleted directly.
        m_downloadManager->disconnect(this);
        m_downloadManager->deleteLater();
        // Null makes downloadManager() build a new one with a clean error state for the next
        // atlas.
        m_downloadManager = nullptr;
    }
    // Its report arrived queued, so the worker is idle and may go from here.
    delete m_parser;
    m_parser = nullptr;
}

void StarterPaketManager::downloadStarterPaket()
{
    m_programUpdate = false;
    const UpdateInfo *program = hasProgrammUpdate(&m_tables.updateInfo);
    if (program) {
        m_programUpdate = true;
        QString text = tr("Es ist eine Programmaktualisierung vorhanden. Möchten Sie diese nun herunterladen?");
        if (!program->description.isEmpty())
            text += QLatin1Char('\n') + program->description;
        MessageWidget *box = messages();
        // Without a message widget nobody can agree, which counts as No. Declining ends the run as
        // ProgramUpdateNotDone, so the atlas content is not installed either.
        if (!box || box->question(parentWindow(), tr("Information"), text, QMessageBox::Yes | QMessageBox::No)
                != QMessageBox::Yes) {
            m_programUpdate = false;
            checkErrorCode(ProgramUpdateNotDone);
            return;
        }
        // The new program comes first: the other atlases wait for it.
        m_atlasTotal = 1;
        m_atlasIds.clear();
    }
    if (!m_tables.updateInfo.isEmpty()) {
        // The program entry downloads under its own position, the first entry otherwise.
        const int position = program ? m_tables.updateInfo.keys().indexOf(programKey(m_tables.updateInfo)) : 0;
        if (!std::next(m_tables.updateInfo.cbegin(), position)->link.isEmpty()) {
            startDownload(position);
            return;
        }
    }
    checkErrorCode(NoDownloadInformation);
}

// The pointer leads into the map itself. It holds while the entry stays there, and startDownload
// relies on it by comparing addresses.
const UpdateInfo *StarterPaketManager::hasProgrammUpdate(const QMap<QString, UpdateInfo> *map)
{
    if (!map)
        return nullptr;
    const QString key = programKey(*map);
    const auto entry = map->constFind(key);
    return key.isEmpty() || entry == map->cend() ? nullptr : &entry.value();
}

void StarterPaketManager::startDownload(int position)
{
    const UpdateInfo &entry = *std::next(m_tables.updateInfo.cbegin(), position);
    // The name becomes a path and an argument of unzip; the program package is run, so
    // it never comes without a hash.
    const QString name = packageName(entry);
    // Compares addresses, not contents, so it is true for the program entry alone, and only once
    // the user has accepted the update.
    const bool isProgram = m_programUpdate && &entry == hasProgrammUpdate(&m_tables.updateInfo);
    if (!SimpleDownloadManager::acceptableName(name) || (isProgram && entry.hash.isEmpty())) {
        // Tells reportDownloadFailure that no request was made, so it does not ask the downloader
        // for an error.
        m_refusedBeforeRequest = true;
        checkErrorCode(DownloadFailed);
        return;
    }
    setStatusText(position);
    const QString folder = downloadFolder();
    QDir().mkpath(folder);
    downloadManager()->setDownloadDirectory(folder);
    downloadManager()->setTargetDirectory(QString());
    // The position travels with the download and comes back as the index of slotFinished and
    // slotProgress.
    downloadManager()->slotDownload(QUrl::fromEncoded(entry.link.toLocal8Bit()), position, entry.hash.toLatin1());
}

void StarterPaketManager::slotFinished(int index, const QByteArray &hash)
{
    // The index is used to step through the map, so a value outside it must not get further.
    if (index < 0 || index >= m_tables.updateInfo.size())
        return;
    // Checked before the job is queued, so that a failed download never reaches the unpacker.
    if (m_downloadManager && m_downloadManager->hasError()) {
        checkErrorCode(DownloadFailed);
        return;
    }
    checkDownload(&*std::next(m_tables.updateInfo.cbegin(), index), hash);
    // Entries without a link are passed over: with links at 0 and 3, the download after 0 is 3.
    // index is at most size - 1, so the start is at most cend().
    int next = index + 1;
    for (auto it = std::next(m_tables.updateInfo.cbegin(), next); it != m_tables.updateInfo.cend(); ++it, ++next) {
        if (!it->link.isEmpty()) {
            startDownload(next);
            return;
        }
    }
    releaseWorkers();
    checkErrorCode(NextStep);
}

// Turns a finished download into an unzip job and chooses its target in the staging folder. A map
// id decides first and leads to Material, whatever the entry's target says; without one the target
// name decides. An empty target means Material/Ressourcen, or the staging folder itself during a
// program update, because runProgramUpdate is given that folder.
void StarterPaketManager::checkDownload(const UpdateInfo *entry, const QByteArray &hash)
{
    // The downloader has checked the archive against the entry's hash and the server's
    // "Content-Hash" while it arrived, and put it in place only when both agreed.
    Q_UNUSED(hash)
    if (!entry)
        return;
    const QString folder = downloadFolder();
    const QString material = folder + QStringLiteral("/Material");
    UnzipInfo job;
    job.folder = folder;
    job.name = packageName(*entry);
    job.flags = UnzipInfo::DeleteArchive | UnzipInfo::ToTarget;
    if (!entry->mapId.isEmpty())
        job.target = material;
    else if (entry->target == QLatin1String("Theme"))
        job.target = folder + QStringLiteral("/Theme");
    else if (entry->target == QLatin1String("ThumbnailsSeiten") || entry->target == QLatin1String("Thumbnails")
             || entry->target == QLatin1String("Material"))
        job.target = material;
    else if (entry->target == QLatin1String("ReduzurUvevev"))
        job.target = material + QStringLiteral("/ReduzurUvevev");
    else if (entry->target.isEmpty())
        job.target = m_programUpdate ? folder : material + QStringLiteral("/Ressourcen");
    else {
        // Unpacked where it lies: an empty target would mean a folder of the archive's name.
        job.flags = UnzipInfo::DeleteArchive;
        job.target = folder;
    }
    // The job is flagged to delete its archive, so a second identical one would look for a file
    // that is gone.
    for (const UnzipInfo &queued : qAsConst(m_unzipList)) {
        if (sameJob(queued, job))
            return;
    }
    m_unzipList.append(job);
}

// A failure is only noted here. The other jobs go on, and nextStep drops the installation once
// slotFinishedAll has reported.
void StarterPaketManager::slotUnzipped(const QString &name, bool ok, int code)
{
    Q_UNUSED(name)
    Q_UNUSED(code)
    // Partly unpacked content is not installed: the run fails and offers to retry.
    if (!ok)
        record(DownloadFailed);
}

void StarterPaketManager::slotFinishedAll()
{
    m_unzipList.clear();
    m_tables.starterLinks.clear();
    // The same unpacker may serve further jobs, whose signals must not drive this run again.
    disconnect(unzip(), &Unzip2::signalFinishedAll, this, &StarterPaketManager::slotFinishedAll);
    disconnect(unzip(), &Unzip2::signalUnzipped, this, &StarterPaketManager::slotUnzipped);
    checkErrorCode(NextStep);
}

void StarterPaketManager::slotCopyFinished()
{
    m_copyList.clear();
    disconnect(copier(), &Copier::signalCopyFinished, this, &StarterPaketManager::slotCopyFinished);
    disconnect(copier(), &Copier::signalCopyProgress, this, &StarterPaketManager::slotCopyProgess);
    m_filesToCopy = 0;
    // Ends the run directly; going through NextStep would set up the copy jobs a second time.
    checkErrorCode(RunEnded);
}

void StarterPaketManager::slotProgress(int percent, int index)
{
    Q_UNUSED(index)
    if (Produktansicht *card = activPa())
        card->setProgressBar(percent);
}

void StarterPaketManager::slotCopyProgess(int files)
{
    // files is the number added since the last signal, not a total.
    m_filesCopied += files;
    // Keeps the division below from dividing by zero. Multiplying first matters with integers: 50
    // of 200 files give 25, while 50 / 200 would already be 0.
    if (m_filesToCopy > 0) {
        if (Produktansicht *card = activPa())
            card->setProgressBar(m_filesCopied * 100 / m_filesToCopy);
    }
}

void StarterPaketManager::setStatusText(int index)
{
    Produktansicht *card = activPa();
    if (!card)
        return;
    const int entries = m_tables.updateInfo.size();
    // arg() fills the lowest number first, so index and entries go to %1 and %2 although %3 and %4
    // stand first in the text. With three atlases and two ids left, the atlas number is 3 - 2 + 1
    // = 2.
    if (m_atlasTotal > 1)
        card->setStatusText(tr("Datensatz %3 von %4\nDownload gestartet:\n%1 von %2")
                                .arg(index + 1)
                                .arg(entries)
                                .arg(m_atlasTotal - m_atlasIds.size() + 1)
                                .arg(m_atlasTotal));
    else
        card->setStatusText(tr("Download gestartet:\n%1 von %2").arg(index + 1).arg(entries));
}

SimpleDownloadManager *StarterPaketManager::downloadManager()
{
    if (!m_downloadManager) {
        m_downloadManager = new SimpleDownloadManager;
        connect(m_downloadManager, &SimpleDownloadManager::signalDownloadComplete, this,
                &StarterPaketManager::slotFinished);
        connect(m_downloadManager, &SimpleDownloadManager::signalProgress, this, &StarterPaketManager::slotProgress);
    }
    return m_downloadManager;
}

StarterParser *StarterPaketManager::starterParser()
{
    if (!m_parser) {
        m_parser = new StarterParser;
        // The parser gets a pointer to the manager's tables, so what it read stays available after
        // releaseWorkers deletes it.
        m_parser->setTables(&m_tables);
        connect(m_parser, &Parser2::finishedAllRequests, this, &StarterPaketManager::slotWorkerFinished);
    }
    return m_parser;
}

ProduktFileStructure *StarterPaketManager::pfs()
{
    if (!m_files)
        m_files = std::make_unique<ProduktFileStructure>();
    return m_files.get();
}

Lock *StarterPaketManager::lock()
{
    if (!m_lock)
        m_lock = std::make_unique<Lock>();
    return m_lock.get();
}

Produktansicht *StarterPaketManager::activPa() const
{
    // Asked anew at each use, since the list may have removed or reused the card in the meantime.
    // Callers must handle null, which also stands for a missing provider.
    return m_cardProvider ? m_cardProvider() : nullptr;
}

Unzip2 *StarterPaketManager::unzip()
{
    // m_unzip has precedence and is not deleted by the destructor; an unpacker of the manager's
    // own is made only without it and kept for later runs.
    if (m_unzip)
        return m_unzip;
    if (!m_ownUnzip)
        m_ownUnzip = std::make_unique<Unzip2>();
    return m_ownUnzip.get();
}

Copier *StarterPaketManager::copier()
{
    if (!m_copier)
        m_copier = std::make_unique<Copier>();
    return m_copier.get();
}
