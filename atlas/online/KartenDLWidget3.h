#pragma once

#include "CopyInfo.h"
#include "UnzipInfo.h"

#include <QMap>
#include <QMultiHash>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class Button;
class Copier;
class DownloadCatalogue;
class Lock;
class ProduktFileStructure;
class QButtonGroup;
class SimpleDownloadManager;
class Unzip2;
class UpdateManager;
class VLMapManager;
class VLVzInfo;
class DownloadDelegate;
class QCheckBox;
class QLabel;
class QProgressBar;
class QProgressIndicator;
class QTreeWidget;
class QTreeWidgetItem;
struct UpdateTables;

namespace Ui {
class KartenDLWidget3;
}

// The downloads page of the home panel: the tree of what can be fetched for the running
// product (program, catalogue maps by index category, new maps, register entries), each
// row's state, size and tick, the rules that tick rows together, and the size counts.
// It runs the update check and fetches the ticked rows one after another, checks each
// archive, unpacks the good ones into the staging folders of the download folder, records
// the new versions in the content file and moves everything into place. What lies above
// the page (the product's reload, its views, the search, the home panel) it asks for by
// signals that its owner connects.
class KartenDLWidget3 : public QWidget
{
    Q_OBJECT

public:
    // Row states; the state texts and icons are keyed by them.
    enum State {
        Loaded = 1243,
        NotLoaded = 1244,
        Update = 1245,
        New = 1246,
        Error = 1247,
        Downloading = 1248
    };
    // Item data; all but the progress on the status column.
    enum Role {
        MapIdRole = Qt::UserRole + 10,
        ProgressRole = Qt::UserRole + 35, // column 1
        StateRole = Qt::UserRole + 36,    // also column 1, always -1 there
        SizeRole = Qt::UserRole + 37,
        LinkRole = Qt::UserRole + 38,
        MapMarkerRole = Qt::UserRole + 39,
        ExtraMarkerRole = Qt::UserRole + 40,
        TargetRole = Qt::UserRole + 41,
        KindRole = Qt::UserRole + 43,
        InitialStateRole = Qt::UserRole + 45,
        ProgramMarkerRole = Qt::UserRole + 47,
        HashRole = Qt::UserRole + 50,
        ExtraKeyRole = Qt::UserRole + 51
    };
    static constexpr int StatusColumn = 2;
    // The ids of the page's buttons in its button group "btnGroup123".
    enum ButtonId { LoadButton = 1234, CancelButton = 1235, AllNewMapsBox = 1236, CheckButton = 1242 };

    // The volume that holds a path: its root and the bytes a user may still write there.
    struct Volume
    {
        QString root;
        qint64 available = 0;
    };
    using VolumeProvider = std::function<Volume(const QString &path)>;

    explicit KartenDLWidget3(QWidget *parent = nullptr);
    ~KartenDLWidget3() override;

    // The running product's catalogue and the update manager's tables; not owned, either
    // may be null (then the sections it feeds stay empty).
    void setCatalogue(const DownloadCatalogue *catalogue) { m_catalogue = catalogue; }
    // The running product's map manager and category table, read through a catalogue the
    // page keeps; called again when another product starts.
    void setCatalogue(const VLMapManager *maps, VLVzInfo *categories);
    void setUpdateTables(const UpdateTables *tables) { m_tables = tables; }
    // The application's update service: its tables fill the tree, its end-of-check signal
    // rebuilds it, and it spins this page's busy indicator. Not owned.
    void setUpdateManager(UpdateManager *manager);
    // The update service, hooked to this page on first use; null when none was handed in.
    UpdateManager *updateManager();
    // The application's unpacking worker; not owned. Without one nothing is unpacked.
    void setUnzip(Unzip2 *unzip);
    // The running product's files: its material folder and content file. Not owned.
    void setProductFiles(const ProduktFileStructure *files) { m_productFiles = files; }
    // How free space is looked up; the default asks the file system.
    void setVolumeProvider(VolumeProvider provider);
    // The download folder, where archives land and content is staged.
    QString downloadFolder() const;
    SimpleDownloadManager *downloader() const { return m_downloader; }
    QButtonGroup *buttonGroup() const { return m_buttons; }
    QCheckBox *allNewMapsBox() const { return m_cbOnlyAll; }

    // Empties the tree and makes the page usable again; during a run, once it has ended.
    void reset();
    void retranslateUi();
    // Before a check that the owner starts itself: the check button waits for its end.
    void setAktualisierenStatus(bool on);
    // Switches the controls for a run; off ends the run and releases the folder locks.
    void setDownloading(bool on);
    bool isDownloading() const { return m_downloading; }

    // Map ids to tick when the tree is next built, as for maps the user chose to download
    // because they are missing; replaces the ids handed over before.
    void setCheckMapId(const QStringList &mapIds) { m_checkMapIds = mapIds; }
    QStringList checkMapIds() const { return m_checkMapIds; }

    // Rebuilds the tree from the catalogue and the update tables; during a run, once it
    // has ended.
    void setContent(int = 0);
    bool setProgrammItem(const QString &title);
    void setKartenItems(const QString &title);
    void setNeueKartenItems(const QString &title);
    void setExtraItems(const QString &title);

    QTreeWidgetItem *topLevelItem(const QString &title);
    QTreeWidgetItem *topLevelItem(QTreeWidget *tree);
    QTreeWidgetItem *itemChild(QTreeWidgetItem *parent);
    QTreeWidgetItem *vzItem(int index, QTreeWidgetItem *parent, const QString &title);

    void expandsItem(QTreeWidgetItem *item);
    void checkItem(const QString &mapId);
    void checkSubTree(QTreeWidgetItem *item, Qt::CheckState state, int n);
    void checkVarianten(QTreeWidgetItem *item, Qt::CheckState state, bool = false);

    void calDownloadSize(QTreeWidgetItem *item, qint64 *sum) const;
    void calAllDownloadSize(QTreeWidgetItem *item, qint64 *sum) const;
    qint64 checkDownloadSize();
    void checkAllDownloadSize();
    void setDownloadSize(qint64 bytes, bool all);
    qint64 lastDownloadSize() const { return m_lastSize; }
    // "12.0 MB", or above 1024 MB "1.5 GB".
    static QString sizeText(qint64 bytes);

    bool hasProgramUpdate() const { return m_programUpdate; }
    bool hasUpdates() const { return m_updatesPresent; }
    QString updateNotes() const { return m_updateNotes; }
    const QMap<int, QString> &stateTexts() const { return m_stateTexts; }
    const QMap<int, QPixmap> &stateIcons() const { return m_stateIcons; }

    QTreeWidget *treeWidget() const { return m_tree; }
    Button *aktualisierenButton() const { return m_btnAktualisieren; }
    Button *ladenButton() const { return m_btnLaden; }
    Button *abbrechenButton() const { return m_btnAbbrechen; }
    QLabel *downloadSizeLabel() const { return m_lblDownloadSize; }
    QLabel *allDownloadSizeLabel() const { return m_lblAllDownloadSize; }
    QProgressBar *progressBar() const { return m_progressBar; }
    QProgressIndicator *indicator() const { return m_indicator; }

    // The rows of the running run, in the order they are fetched.
    QList<QTreeWidgetItem *> queue() const { return m_queue; }
    // One transfer: a row of the queue.
    void startDownload(int id, QTreeWidgetItem *item);
    // The check of one fetched archive and its unpacking job.
    void checkDownload(QTreeWidgetItem *item, const QByteArray &hash);
    // The finishing step: the content file written and the staging folders moved.
    void downloadFinished();
    const QList<UnzipInfo> &unzipJobs() const { return m_unzipJobs; }

signals:
    // The downloads page should be shown (the home panel opened on it).
    void signalShowDownloadPage();
    // A map's transfer starts: a view that shows it should show another map meanwhile.
    void signalMapDownloadStarting(const QString &mapId);
    // The search database is about to be replaced: whoever holds it open should close it.
    void signalCloseSearchDatabase();
    // New content lies in the product's folders: the product should reload its catalogue.
    // The run ends when the owner then calls setDownloading(false).
    void signalReloadProduct();

public slots:
    void slotItemClicked(QTreeWidgetItem *item, int column);
    void slotButtonClicked(int id);
    void slotFinished(int id, const QByteArray &hash);
    void slotProgress(int percent, int id);
    void slotBytesReceived(qint64 received, qint64 total, int id);
    // Tells of waiting updates: asks after a quiet check, informs after the user's own.
    void slotHasUpdate();
    // A look for updates; requested from outside the page (the view control, for missing
    // maps) or by the page's own button. While the page downloads, the user is asked to
    // repeat it afterwards.
    void slotCheckForUpdate();
    // The update service's check has ended: the tree is rebuilt, or emptied on failure.
    void slotNewMaps();
    void slotFinishedAll();
    void slotCopyFinished();

public:
    // The page's look, again after a language change.
    void initUi();

private:
    void startRun();
    void cancelRun();
    void applyTickRules();
    bool hasFreeSpace();
    Lock *lock();
    void endTransfers();
    void markFailed(QTreeWidgetItem *item);
    void slotUnzipped(const QString &name, bool ok, int code);
    void removeUnpacked(const UnzipInfo &job) const;
    QString archiveName(const QTreeWidgetItem *item) const;
    QString unpackTarget(const QTreeWidgetItem *item, bool *toTarget) const;
    void information(const QString &text);
    void releaseUpdateHook();
    void setFromEntry(QTreeWidgetItem *item, const struct UpdateInfo &entry);
    static void setState(QTreeWidgetItem *item, int state);
    static int state(const QTreeWidgetItem *item);
    static qint64 size(const QTreeWidgetItem *item);
    QList<QTreeWidgetItem *> itemsTitled(const QString &title) const;
    void appendNote(const QString &text);

    Ui::KartenDLWidget3 *ui;
    QTreeWidget *m_tree;
    QCheckBox *m_cbOnlyAll;
    QProgressBar *m_progressBar;
    QProgressIndicator *m_indicator;
    Button *m_btnAktualisieren;
    Button *m_btnAbbrechen;
    Button *m_btnLaden;
    QLabel *m_lblDownloadSize;
    QLabel *m_label2;
    QLabel *m_lblAllDownloadSize;
    DownloadDelegate *m_delegate;
    QButtonGroup *m_buttons;
    SimpleDownloadManager *m_downloader;
    std::unique_ptr<Lock> m_lock;
    // The page's own copying worker, made for the finishing step.
    std::unique_ptr<Copier> m_copier;

    const DownloadCatalogue *m_catalogue = nullptr;
    std::unique_ptr<DownloadCatalogue> m_productCatalogue;
    const UpdateTables *m_tables = nullptr;
    QMap<int, QString> m_stateTexts;
    QMap<int, QPixmap> m_stateIcons;
    bool m_downloading = false;
    bool m_programUpdate = false;
    bool m_updatesPresent = false;
    QString m_updateNotes;
    qint64 m_lastSize = 0;
    QStringList m_checkMapIds;

    QPointer<UpdateManager> m_updateManager;
    QPointer<Unzip2> m_unzip;
    const ProduktFileStructure *m_productFiles = nullptr;
    VolumeProvider m_volumes;
    bool m_userAsked = false;
    // This page receives the update service's results.
    bool m_ownsUpdateHook = false;

    // The run.
    QList<QTreeWidgetItem *> m_queue;
    QList<UnzipInfo> m_unzipJobs;
    QList<CopyInfo> m_copyJobs;
    QList<QTreeWidgetItem *> m_failedExtras;
    // The rows behind each archive that is being unpacked.
    QMultiHash<QString, QTreeWidgetItem *> m_unpacking;
    bool m_error = false;
    bool m_databaseTicked = false;
    bool m_searchDatabaseTicked = false;
    // The current transfer was refused before any request.
    bool m_refused = false;
    qint64 m_runTotal = 0;
    qint64 m_bytesDone = 0;
    qint64 m_lastTotal = 0;
    int m_currentId = 0;
    // A reset or a rebuild asked for during a run, done when it ends.
    bool m_resetPending = false;
    bool m_contentPending = false;
};
