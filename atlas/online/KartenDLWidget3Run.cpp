// The downloads page's run (fetch, check, unpack, record, move, reload) and its update
// check with the notices that follow it.
#include "KartenDLWidget3.h"

#include "ApplicationServices.h"
#include "Button.h"
#include "Copier.h"
#include "Lock.h"
#include "MessageWidget.h"
#include "PlattformFileStructure.h"
#include "ProduktFileStructure.h"
#include "QProgressIndicator.h"
#include "SimpleDownloadManager.h"
#include "Unzip2.h"
#include "UpdateManager.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

namespace {

// Marks an update service whose end-of-check signal already reaches a downloads page.
const char *const hookProperty = "downloadPageHooked";

// Names become paths and unzip arguments: plain names only, none that reads as an option
// or a hidden or parent folder.
bool isPlainName(const QString &name)
{
    // Built once and kept for later calls. The plus sign refuses an empty name, and the missing
    // slash keeps a name inside one folder: "map_1.zip" passes, while "a/b", "-o" and "..x" fail.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    return plain.match(name).hasMatch() && !name.startsWith(QLatin1Char('-')) && !name.startsWith(QLatin1Char('.'));
}

// Takes megabytes of 1048576 bytes. 1024.0 itself still reads "1024.0 MB"; only more than that
// turns into gigabytes, so 1536.0 becomes "1.5 GB".
QString sizeLabelText(double megabytes)
{
    if (megabytes > 1024.0)
        return QString::asprintf("%.1f", megabytes / 1024.0) + QStringLiteral(" GB");
    return QString::asprintf("%.1f", megabytes) + QStringLiteral(" MB");
}

KartenDLWidget3::Volume systemVolume(const QString &path)
{
    // The folder may not exist yet: its nearest existing parent lies on the same volume.
    QFileInfo existing(path);
    // Climbs one folder per turn: for /a/b/c with only /a present it tries /a/b, then /a. At the
    // root the path equals its own parent, which ends the loop even if nothing exists.
    while (!existing.exists() && existing.absoluteFilePath() != existing.absolutePath())
        existing.setFile(existing.absolutePath());
    const QStorageInfo storage(existing.absoluteFilePath());
    // The empty root returned here means "unknown" to hasFreeSpace(), which does not refuse a run
    // for it.
    if (!storage.isValid() || !storage.isReady() || storage.isReadOnly())
        return {};
    return {storage.rootPath(), storage.bytesAvailable()};
}

// Every field has to agree before two jobs count as one, so a job for the same archive with
// another target stays a separate job. A field added to UnzipInfo that changes the result of
// unpacking belongs in this comparison.
bool sameJob(const UnzipInfo &a, const UnzipInfo &b)
{
    return a.folder == b.folder && a.name == b.name && a.flags == b.flags && a.copyDestination == b.copyDestination
        && a.target == b.target && a.spare == b.spare;
}

} // namespace

void KartenDLWidget3::setUpdateManager(UpdateManager *manager)
{
    // The old service has to be let go before the member changes, because releaseUpdateHook()
    // clears the mark on whatever m_updateManager points to. Handing in the same service again
    // keeps the existing connection.
    if (m_updateManager && m_updateManager != manager) {
        disconnect(m_updateManager, nullptr, this, nullptr);
        releaseUpdateHook();
    }
    m_updateManager = manager;
    if (manager)
        setUpdateTables(&manager->tables());
    // Hooked at once: a quiet check the owner starts itself reports to this page.
    updateManager();
}

UpdateManager *KartenDLWidget3::updateManager()
{
    // The mark sits on the service itself, so all pages that share the service see it. The first
    // page to find it unset connects; another page still gets the pointer back but receives no
    // results until the mark is cleared.
    if (m_updateManager && !m_updateManager->property(hookProperty).toBool()) {
        m_updateManager->setProperty(hookProperty, true);
        m_ownsUpdateHook = true;
        connect(m_updateManager, &UpdateManager::signalUpdates, this, &KartenDLWidget3::slotNewMaps);
        m_updateManager->setBusyIndicator(m_indicator);
    }
    return m_updateManager;
}

// Only the page that set the mark may clear it. Otherwise a page that never connected would open
// the service to a second receiver while the first is still connected.
void KartenDLWidget3::releaseUpdateHook()
{
    // A page of a later product window takes the results then.
    if (m_updateManager && m_ownsUpdateHook)
        m_updateManager->setProperty(hookProperty, false);
    m_ownsUpdateHook = false;
}

void KartenDLWidget3::setUnzip(Unzip2 *unzip)
{
    m_unzip = unzip;
}

void KartenDLWidget3::setVolumeProvider(VolumeProvider provider)
{
    m_volumes = std::move(provider);
}

// Without application services or a message widget the text is dropped silently, so no caller may
// depend on the user having seen it.
void KartenDLWidget3::information(const QString &text)
{
    ApplicationServices *services = ApplicationServices::instance();
    if (MessageWidget *box = services ? services->messageWidget() : nullptr)
        box->information(services->parentWidget(), tr("Information"), text, QMessageBox::Ok);
}

void KartenDLWidget3::setDownloading(bool on)
{
    // Set before anything else, so that the reset or rebuild at the end of this method already
    // finds the run over and is not put off again.
    m_downloading = on;
    m_btnAbbrechen->setEnabled(on);
    m_progressBar->setValue(0);
    if (on) {
        m_btnLaden->setText(tr("Laden.."));
        m_btnLaden->setEnabled(false);
        // These three belong to slotBytesReceived(), which adds up bytes across the transfers of
        // one run; values left from an earlier run would shift the display.
        m_bytesDone = 0;
        m_lastTotal = 0;
        m_currentId = 0;
        m_progressBar->show();
        m_cbOnlyAll->setEnabled(false);
        m_btnAktualisieren->setEnabled(false);
        m_indicator->startAnimation();
        return;
    }
    m_btnLaden->setText(tr("Auswahl laden"));
    m_cbOnlyAll->setEnabled(true);
    m_cbOnlyAll->setChecked(false);
    m_btnAktualisieren->setEnabled(true);
    m_progressBar->hide();
    m_indicator->stopAnimation();
    if (m_lock)
        m_lock->unlock();
    // These lists hold plain pointers to tree rows. They are emptied before the reset or rebuild
    // below, which may delete those rows.
    m_queue.clear();
    m_failedExtras.clear();
    m_unpacking.clear();
    // A pending reset wins over a pending rebuild and drops it. Each flag is cleared before its
    // call, so the work is done once per request.
    if (m_resetPending) {
        m_resetPending = false;
        m_contentPending = false;
        reset();
    } else if (m_contentPending) {
        m_contentPending = false;
        setContent();
    }
}

void KartenDLWidget3::slotButtonClicked(int id)
{
    switch (id) {
    case LoadButton:
        if (!m_downloading)
            startRun();
        break;
    case CancelButton:
        cancelRun();
        break;
    case AllNewMapsBox:
        // The rules change the ticks first; the size is counted afterwards from the new ticks.
        applyTickRules();
        checkDownloadSize();
        break;
    case CheckButton:
        slotCheckForUpdate();
        break;
    default:
        break;
    }
}

void KartenDLWidget3::applyTickRules()
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = m_tree->topLevelItem(i);
        checkSubTree(top, m_cbOnlyAll->isChecked() ? Qt::Checked : Qt::Unchecked, 1237);
    }
}

// The lock object is made on first use and kept for later runs. Whether the folders are held is a
// separate matter: startRun() takes them, and setDownloading(false) or an early return lets them
// go.
Lock *KartenDLWidget3::lock()
{
    if (!m_lock)
        m_lock = std::make_unique<Lock>();
    return m_lock.get();
}

bool KartenDLWidget3::hasFreeSpace()
{
    const VolumeProvider volumes = m_volumes ? m_volumes : VolumeProvider(systemVolume);
    // Whole megabytes of 1000000 bytes, rounded down, unlike the 1048576 used for the size label.
    // The available space is divided the same way, so both sides of the comparisons share one
    // unit.
    const qint64 neededMb = m_lastSize / 1000000;
    const Volume staging = volumes(downloadFolder());
    // The download folder holds each archive and what it unpacks to.
    if (!staging.root.isEmpty() && staging.available / 1000000 > 0 && staging.available / 1000000 < 2 * neededMb)
        return false;
    if (!m_productFiles)
        return true;
    // A material folder on another volume receives the unpacked content once more.
    const Volume material = volumes(m_productFiles->materialPath());
    // On the same volume the doubled need checked above already decides. On another volume the
    // content is needed once: a selection of 300 MB asks for 600 MB at the download folder and 300
    // MB here.
    return material.root.isEmpty() || material.root == staging.root || material.available / 1000000 == 0
        || material.available / 1000000 >= neededMb;
}

// Takes the folder locks, checks the space, gathers the ticked rows and then starts the first
// transfer. Each return before setDownloading(true) must unlock by itself, since only a run that
// was switched on is unlocked by setDownloading(false).
void KartenDLWidget3::startRun()
{
    Lock *folders = lock();
    if (m_productFiles)
        folders->setPath(L_Material, m_productFiles->materialPath());
    // A true result means the run may not start. The material path has to be set before this call
    // so that the lock covers it.
    if (folders->lock(tr("Download"))) {
        folders->unlock();
        return;
    }
    // Counted anew just before the space check, so that the check follows the ticks as they are
    // now.
    checkDownloadSize();
    if (!hasFreeSpace()) {
        information(tr("Es ist nicht genügend Speicherplatz zum Laden der Inhalte vorhanden. Bitte geben Sie "
                       "Speicherplatz frei und wiederholen Sie den Vorgang."));
        folders->unlock();
        return;
    }

    m_unzipJobs.clear();
    m_copyJobs.clear();
    m_queue.clear();
    m_failedExtras.clear();
    m_unpacking.clear();
    m_databaseTicked = false;
    m_searchDatabaseTicked = false;
    // Walks depth first, a row before its children, so the queue follows the order of the tree.
    // The lambda refers to itself by reference, which holds only because it is called while this
    // method runs. Top-level rows are never queued themselves, only what lies below them.
    const std::function<void(QTreeWidgetItem *)> collect = [&](QTreeWidgetItem *parent) {
        for (int i = 0; i < parent->childCount(); ++i) {
            QTreeWidgetItem *child = parent->child(i);
            if (child->checkState(0) == Qt::Checked) {
                const QString kind = child->data(StatusColumn, KindRole).toString();
                // This row stands for the record written in downloadFinished(), so it is marked as
                // done at once and needs no transfer of its own. If it carries a link, it is
                // queued as well.
                if (kind == QLatin1String("database")) {
                    m_databaseTicked = true;
                    child->setData(StatusColumn, StateRole, Loaded);
                    child->setCheckState(0, Qt::Unchecked);
                    child->setDisabled(true);
                } else if (kind == QLatin1String("dbsearch")) {
                    m_searchDatabaseTicked = true;
                }
                // Ticked rows without a link, such as those already fetched from this tree, have
                // nothing to transfer and are passed over.
                if (!child->data(StatusColumn, LinkRole).toString().isEmpty())
                    m_queue.append(child);
            }
            if (child->childCount() > 0)
                collect(child);
        }
    };
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        collect(m_tree->topLevelItem(i));

    if (m_searchDatabaseTicked)
        emit signalCloseSearchDatabase();
    if (!m_queue.isEmpty()) {
        // Counted after the rows were gathered, because that step unticks the database row. It is
        // the divisor for the progress bar.
        m_runTotal = checkDownloadSize();
        // Must come before startDownload(): slotFinished() ignores every result while the page is
        // not downloading.
        setDownloading(true);
        m_error = false;
        startDownload(0, m_queue.first());
        emit signalShowDownloadPage();
        m_tree->scrollToItem(m_queue.first(), QAbstractItemView::PositionAtCenter);
    } else if (m_databaseTicked) {
        // With only the database row ticked there is nothing to fetch or unpack, so the run is
        // switched on and goes straight to the finishing step.
        setDownloading(true);
        m_error = false;
        downloadFinished();
        checkDownloadSize();
        checkAllDownloadSize();
    } else {
        folders->unlock();
    }
}

// The id is the row's index in m_queue. The downloader's progress and end signals bring it back,
// and the slots use it to find the row again.
void KartenDLWidget3::startDownload(int id, QTreeWidgetItem *item)
{
    if (!item)
        return;
    item->setData(StatusColumn, StateRole, Downloading);
    item->setData(StatusColumn, ProgressRole, -1);
    m_downloader->setDownloadDirectory(downloadFolder());
    m_downloader->setTargetDirectory(QString());
    QDir().mkpath(downloadFolder());
    if (item->data(StatusColumn, MapMarkerRole).toBool())
        emit signalMapDownloadStarting(item->data(StatusColumn, MapIdRole).toString());

    const QUrl url = QUrl::fromEncoded(item->data(StatusColumn, LinkRole).toString().toLocal8Bit());
    const QByteArray hash = item->data(StatusColumn, HashRole).toString().toLatin1();
    // Nothing is fetched that could not be checked or would be stored under a name that
    // is no plain file name; the row fails as a failed transfer would.
    m_refused = hash.isEmpty() || !isPlainName(archiveName(item))
        || !isPlainName(QFileInfo(url.path(QUrl::FullyDecoded)).fileName());
    if (m_refused) {
        // Put off to the event loop so that a series of refused rows does not nest startDownload()
        // and slotFinished() ever deeper. If the run is cancelled meanwhile, slotFinished() finds
        // it over and returns.
        QTimer::singleShot(0, this, [this, id] { slotFinished(id, QByteArray()); });
        return;
    }
    m_downloader->slotDownload(url, id, hash);
}

void KartenDLWidget3::slotProgress(int percent, int id)
{
    // A late signal may carry an id from a queue that has been emptied since, so the range is
    // checked before the row is touched.
    if (id >= 0 && id < m_queue.size())
        m_queue.at(id)->setData(1, ProgressRole, percent);
}

void KartenDLWidget3::slotBytesReceived(qint64 received, qint64 total, int id)
{
    // The first report of a new transfer adds the full size of the one before. With files of 100
    // and 50 bytes, 20 bytes into the second give 100 + 20 = 120 shown, and of a run total of 150
    // that is 80 percent.
    if (id != m_currentId) {
        m_currentId = id;
        m_bytesDone += m_lastTotal;
    }
    const qint64 shown = received + m_bytesDone;
    m_lblDownloadSize->setText(sizeLabelText(double(shown) / 1048576.0));
    // A run of rows without sizes has no total to divide by.
    m_progressBar->setValue(m_runTotal > 0 ? int(shown * 100 / m_runTotal) : 0);
    m_lastTotal = total;
}

// Gives the name without ".zip" that the checks, the unpacking job and the lookup of failed rows
// share. For rows that are not maps it is read from the link, so it must be asked for before
// slotFinished() clears the link.
QString KartenDLWidget3::archiveName(const QTreeWidgetItem *item) const
{
    if (item->data(StatusColumn, MapMarkerRole).toBool())
        return item->data(StatusColumn, MapIdRole).toString();
    const QUrl url = QUrl::fromEncoded(item->data(StatusColumn, LinkRole).toString().toLocal8Bit());
    // baseName() stops at the first dot: "data.zip" gives "data", and "data.v2.zip" gives "data"
    // too.
    return QFileInfo(url.path(QUrl::FullyDecoded)).baseName();
}

// The markers decide before the target text does, so a map row goes to the material folder
// whatever its target says. For an unknown target the flag comes back false with an empty path,
// and the callers then use the download folder itself.
QString KartenDLWidget3::unpackTarget(const QTreeWidgetItem *item, bool *toTarget) const
{
    const QString staging = downloadFolder();
    const QString material = staging + QStringLiteral("/Material");
    *toTarget = true;
    if (item->data(StatusColumn, MapMarkerRole).toBool())
        return material;
    if (item->data(StatusColumn, ProgramMarkerRole).toBool())
        return staging;
    const QString target = item->data(StatusColumn, TargetRole).toString();
    if (target == QLatin1String("Theme"))
        return staging + QStringLiteral("/Theme");
    if (target == QLatin1String("ThumbnailsSeiten") || target == QLatin1String("Thumbnails")
        || target == QLatin1String("Material"))
        return material;
    if (target == QLatin1String("ReduzurUvevev"))
        return material + QStringLiteral("/ReduzurUvevev");
    if (target.isEmpty())
        return material + QStringLiteral("/Ressourcen");
    *toTarget = false;
    return QString();
}

// Undoes the "loaded" look that slotFinished() gave the row beforehand, so it has to run after
// that. Extra rows stay disabled and are remembered instead, because downloadFinished() reports
// their keys.
void KartenDLWidget3::markFailed(QTreeWidgetItem *item)
{
    m_error = true;
    item->setData(StatusColumn, StateRole, Error);
    item->setCheckState(0, Qt::Checked);
    if (!item->data(StatusColumn, ExtraMarkerRole).toBool())
        item->setDisabled(false);
    else if (!m_failedExtras.contains(item))
        m_failedExtras.append(item);
}

void KartenDLWidget3::checkDownload(QTreeWidgetItem *item, const QByteArray &hash)
{
    const QString name = archiveName(item);
    const QString archive = downloadFolder() + QLatin1Char('/') + name + QStringLiteral(".zip");
    // The hash that came with the signal is preferred and the row's own is the fallback, so this
    // must run before slotFinished() clears the row's hash.
    const QByteArray expected = hash.isEmpty() ? item->data(StatusColumn, HashRole).toString().toLatin1() : hash;
    // The downloader has compared the bytes with the update answer's hash and the server's
    // header as they arrived, and put nothing in place that failed; the archive must be
    // the very file it put there.
    const bool good = !m_refused && !expected.isEmpty() && isPlainName(name) && !m_downloader->hasError()
        && QFileInfo(m_downloader->finalPath()).absoluteFilePath() == QFileInfo(archive).absoluteFilePath()
        && QFileInfo::exists(archive);
    if (!good) {
        // The name is tested again because it may be the very reason for the failure; an odd name
        // must not lead the removal out of the download folder.
        if (isPlainName(name))
            QFile::remove(archive);
        // A good transfer under another name than the row's archive is of no use either.
        if (!m_refused && !m_downloader->hasError() && !m_downloader->finalPath().isEmpty())
            QFile::remove(m_downloader->finalPath());
        markFailed(item);
        return;
    }
    UnzipInfo job;
    job.folder = downloadFolder();
    job.name = name;
    job.flags = UnzipInfo::DeleteArchive;
    bool toTarget = false;
    const QString target = unpackTarget(item, &toTarget);
    if (toTarget) {
        job.target = target;
        job.flags |= UnzipInfo::ToTarget;
    } else {
        job.target = downloadFolder();
    }
    // Entered before the search for an equal job. Two rows that share an archive give one job but
    // two entries here, so slotUnzipped() can mark both if it fails.
    m_unpacking.insert(name, item);
    for (const UnzipInfo &known : qAsConst(m_unzipJobs))
        if (sameJob(known, job))
            return;
    m_unzipJobs.append(job);
}

void KartenDLWidget3::slotFinished(int id, const QByteArray &hash)
{
    // Drops results that arrive after a cancel, which has emptied the queue and switched the run
    // off.
    if (!m_downloading || id < 0 || id >= m_queue.size())
        return;
    QTreeWidgetItem *entry = m_queue.at(id);
    // The row is shown as loaded first; checkDownload() then turns it into an error if the archive
    // is not good. In the other order the error would be overwritten.
    entry->setData(StatusColumn, StateRole, Loaded);
    entry->setData(1, ProgressRole, -1);
    entry->setCheckState(0, Qt::Unchecked);
    entry->setDisabled(true);
    checkDownload(entry, hash);
    // Fetched once per tree, good or bad.
    entry->setData(StatusColumn, SizeRole, 0);
    // Cleared only after checkDownload() has read them. Later steps find the row by its archive
    // name in m_unpacking and do not need the link.
    entry->setData(StatusColumn, LinkRole, QString());
    entry->setData(StatusColumn, HashRole, QString());
    if (id + 1 < m_queue.size()) {
        startDownload(id + 1, m_queue.at(id + 1));
        return;
    }
    checkDownloadSize();
    checkAllDownloadSize();
    endTransfers();
}

void KartenDLWidget3::endTransfers()
{
    if (m_error)
        m_lblDownloadSize->setText(QString::asprintf("%.1f", 0.0) + QStringLiteral(" MB"));
    // The archives that passed are unpacked also when others failed: only the failed rows
    // keep their old content and versions.
    if (!m_unzip) {
        // Without a worker the finishing step still follows, from the event loop as it would after
        // a worker's signal.
        QTimer::singleShot(0, this, &KartenDLWidget3::slotFinishedAll);
        return;
    }
    // The connections last for one run and are cut in slotFinishedAll(). The unique type keeps a
    // slot from running twice if they still stand.
    connect(m_unzip, &Unzip2::signalFinishedAll, this, &KartenDLWidget3::slotFinishedAll, Qt::UniqueConnection);
    connect(m_unzip, &Unzip2::signalUnzipped, this, &KartenDLWidget3::slotUnzipped, Qt::UniqueConnection);
    // The jobs are kept until the worker reports the end of them all.
    for (const UnzipInfo &job : qAsConst(m_unzipJobs))
        m_unzip->add(job);
    m_unzip->arm();
}

void KartenDLWidget3::slotUnzipped(const QString &name, bool ok, int)
{
    // A name that belongs to no row of this run, for instance from a job someone else gave the
    // worker, finds nothing and is ignored.
    const QList<QTreeWidgetItem *> rows = m_unpacking.values(name);
    if (ok || rows.isEmpty())
        return;
    UnzipInfo job;
    job.folder = downloadFolder();
    job.name = name;
    // Rows that share an archive may unpack to different folders, so the leftovers are removed for
    // each row's own target.
    for (QTreeWidgetItem *row : rows) {
        bool toTarget = false;
        job.target = unpackTarget(row, &toTarget);
        if (!toTarget)
            job.target = downloadFolder();
        removeUnpacked(job);
        if (row->data(StatusColumn, MapMarkerRole).toBool())
            QDir(downloadFolder() + QStringLiteral("/Material/") + name).removeRecursively();
        markFailed(row);
    }
    // Only now, since removeUnpacked() reads the archive's list of contents to know what to
    // delete.
    QFile::remove(QDir(job.folder).filePath(job.archiveName()));
}

void KartenDLWidget3::removeUnpacked(const UnzipInfo &job) const
{
    // What a broken archive left behind must not be moved into the product.
    QProcess list;
    list.setWorkingDirectory(job.folder);
    // "-Z1" prints one entry name per line. The leading "./" keeps the archive name from being
    // read as an option.
    list.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), QStringLiteral("./") + job.archiveName()});
    // If the tool does not start or needs more than 30 seconds, nothing is known of the contents
    // and nothing is removed here. For maps slotUnzipped() removes the map's folder by name in
    // addition.
    if (!list.waitForFinished(30000))
        return;
    QStringList tops;
    for (const QString &entry : QString::fromLocal8Bit(list.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // Only the first path segment counts: "a/b/c.png" and "a/d.png" both give "a", which is
        // listed once. An entry that starts with a slash gives an empty segment and is skipped,
        // and so are "." and "..", which would point at the target folder or above it.
        const QString top = entry.trimmed().section(QLatin1Char('/'), 0, 0);
        if (!top.isEmpty() && top != QLatin1String("..") && top != QLatin1String(".") && !tops.contains(top))
            tops << top;
    }
    for (const QString &top : qAsConst(tops)) {
        const QFileInfo unpacked(QDir(job.target).filePath(top));
        // isDir() follows links, so a link to a folder is sorted out here and removed as a link;
        // the folder it points to stays untouched.
        if (unpacked.isDir() && !unpacked.isSymLink())
            QDir(unpacked.filePath()).removeRecursively();
        else if (unpacked.exists() || unpacked.isSymLink())
            QFile::remove(unpacked.filePath());
    }
}

void KartenDLWidget3::slotFinishedAll()
{
    m_unzipJobs.clear();
    if (m_unzip) {
        // The worker serves the whole application. Cut off here, the page does not take the end of
        // later jobs for the end of a run of its own.
        disconnect(m_unzip, &Unzip2::signalFinishedAll, this, &KartenDLWidget3::slotFinishedAll);
        disconnect(m_unzip, &Unzip2::signalUnzipped, this, &KartenDLWidget3::slotUnzipped);
    }
    if (!m_downloading)
        return;
    if (m_error)
        information(tr("Es ist ein Fehler beim Herunterladen aufgetreten. Bitte wiederholen Sie den Vorgang."));
    // A program update ends here: no content file is written and nothing is moved. The files stay
    // in the download folder, which is handed to the update service.
    if (m_programUpdate) {
        // Remembered before the run is ended, since that may carry out a pending reset or rebuild.
        // The locks are also released before the setup begins.
        const bool failed = m_error;
        setDownloading(false);
        if (!failed && updateManager())
            updateManager()->setupProgramUpdate(downloadFolder());
        return;
    }
    downloadFinished();
}

// The order matters: the content file is written into the staging folder first, and the move
// queued afterwards takes it along with the material.
void KartenDLWidget3::downloadFinished()
{
    const QString staging = downloadFolder();
    const QString resources = staging + QStringLiteral("/Material/Ressourcen");
    QDir().mkpath(resources);
    if (UpdateManager *updates = updateManager()) {
        // The staged file bears the same name as the product's content file, so that the move
        // replaces the old one. The name must be set before either write call below.
        if (m_productFiles)
            updates->setDataFilename(resources + QLatin1Char('/')
                                     + QFileInfo(m_productFiles->filePath(ProduktFileStructure::RegisterDescription))
                                           .fileName());
        if (m_failedExtras.isEmpty()) {
            updates->writeDatabase();
        } else {
            // The failed extras are named by their keys, so that the service can tell them from
            // the rows that were loaded.
            QStringList keys;
            for (const QTreeWidgetItem *row : qAsConst(m_failedExtras))
                keys << row->data(StatusColumn, ExtraKeyRole).toString();
            updates->writeModDatabase(keys);
        }
    }
    if (m_productFiles)
        m_copyJobs.append({staging + QStringLiteral("/Material"), m_productFiles->materialPath(),
                           CopyInfo::Move | CopyInfo::ReplaceExisting});
    // The theme goes to the platform's public folder, not to the product, so this job is added
    // even when no product files were handed in.
    m_copyJobs.append({staging + QStringLiteral("/Theme"),
                       PlattformFileStructure::defaultPublicPath() + QStringLiteral("/Theme"),
                       CopyInfo::Move | CopyInfo::ReplaceExisting | CopyInfo::PerSubfolder});
    if (!m_copier)
        m_copier = std::make_unique<Copier>();
    connect(m_copier.get(), &Copier::signalCopyFinished, this, &KartenDLWidget3::slotCopyFinished,
            Qt::UniqueConnection);
    for (const CopyInfo &job : qAsConst(m_copyJobs))
        m_copier->add(job);
    m_copier->arm();
    m_copyJobs.clear();
}

void KartenDLWidget3::slotCopyFinished()
{
    m_copyJobs.clear();
    // Matches the connection made for this run. The page is still in its running state here, with
    // the locks held while the product reloads.
    disconnect(m_copier.get(), &Copier::signalCopyFinished, this, &KartenDLWidget3::slotCopyFinished);
    emit signalReloadProduct();
}

void KartenDLWidget3::cancelRun()
{
    // The downloader names the transfer it stopped. An id outside the queue means no row was in
    // transfer, and the run is left as it is.
    const int id = m_downloader->cancel();
    if (id < 0 || id >= m_queue.size())
        return;
    QTreeWidgetItem *entry = m_queue.at(id);
    // The row gets back the state it had before the run, not an error, since nothing went wrong
    // with it.
    entry->setData(StatusColumn, StateRole, entry->data(StatusColumn, InitialStateRole));
    entry->setData(1, ProgressRole, -1);
    entry->setCheckState(0, Qt::Unchecked);
    m_queue.clear();
    checkDownloadSize();
    checkAllDownloadSize();
    m_lblDownloadSize->setText(QString::asprintf("%.1f", 0.0) + QStringLiteral(" MB"));
    // Must stay last: ending the run may rebuild the tree, after which the row pointer used above
    // could be stale.
    setDownloading(false);
}

void KartenDLWidget3::slotCheckForUpdate()
{
    if (m_downloading) {
        information(tr("Bitte wiederholen Sie den Vorgang so bald alle Downloads beendet wurden."));
        return;
    }
    // Only a click on the page's own button counts as the user's question.
    const QObject *from = sender();
    // The page's button arrives here through slotButtonClicked(), and sender() is then still the
    // button group. A direct call without a signal has no sender and counts as not asked.
    m_userAsked = from && !from->objectName().isEmpty() && from->objectName() == m_buttons->objectName();
    // A spinning indicator means a check is already under way. The user's question has been noted
    // by then, so the running check can still be answered with a notice.
    if (m_indicator->isAnimated())
        return;
    UpdateManager *updates = updateManager();
    if (!updates)
        return;
    m_cbOnlyAll->setChecked(false);
    // Enabled again in slotNewMaps(), whether the check succeeded or failed.
    m_btnAktualisieren->setEnabled(false);
    updates->checkForUpdates(true);
}

void KartenDLWidget3::slotNewMaps()
{
    UpdateManager *updates = updateManager();
    if (updates && updates->hasFailed()) {
        // The run still points to rows of this tree, so it may not be cleared now. The reset is
        // noted and done by setDownloading(false).
        if (m_downloading)
            m_resetPending = true;
        else
            m_tree->clear();
    } else {
        setContent();
        // During a run the old tree is still in use, and new ticks would not match the queue that
        // is being fetched.
        if (!m_downloading) {
            applyTickRules();
            checkDownloadSize();
        }
    }
    m_indicator->stopAnimation();
    m_btnAktualisieren->setEnabled(!m_downloading);
}

void KartenDLWidget3::slotHasUpdate()
{
    UpdateManager *updates = updateManager();
    if (!updates)
        return;
    // A dialog open at this moment (the federal-state choice at the first start stays on top)
    // would hide the modal notice behind it while the notice takes its input: it waits.
    if (auto *open = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
        // Queued, so that the slot runs after the dialog has finished closing. If yet another
        // dialog is open by then, it waits again. The unique type gives one notice per dialog,
        // however often the signal came.
        connect(open, &QDialog::finished, this, &KartenDLWidget3::slotHasUpdate,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        return;
    }
    const QString notes = m_updateNotes.isEmpty() ? QString() : QStringLiteral("\n") + m_updateNotes;
    ApplicationServices *services = ApplicationServices::instance();
    MessageWidget *box = services ? services->messageWidget() : nullptr;
    // After a quiet check a yes only brings up the page; no transfer starts until the user presses
    // the load button.
    if (updates->isQuiet()) {
        if (box
            && box->question(services->parentWidget(), tr("Information"),
                             tr("Es sind Aktualisierungen vorhanden. Möchten Sie diese nun herunterladen?") + notes,
                             QMessageBox::Yes | QMessageBox::No)
                   == QMessageBox::Yes)
            emit signalShowDownloadPage();
        return;
    }
    if (!m_userAsked)
        return;
    // Used up by this notice, so one click brings one message and a later signal without a new
    // click stays silent.
    m_userAsked = false;
    information(tr("Es sind Aktualisierungen vorhanden. Diese können nun herunterladen werden.") + notes);
}
