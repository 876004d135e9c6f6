#pragma once

#include <QMap>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <memory>

class Button;
class DownloadCatalogue;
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

    explicit KartenDLWidget3(QWidget *parent = nullptr);
    ~KartenDLWidget3() override;

    // The running product's catalogue and the update manager's tables; not owned, either
    // may be null (then the sections it feeds stay empty).
    void setCatalogue(const DownloadCatalogue *catalogue) { m_catalogue = catalogue; }
    // The running product's map manager and category table, read through a catalogue the
    // page keeps; called again when another product starts.
    void setCatalogue(const VLMapManager *maps, VLVzInfo *categories);
    void setUpdateTables(const UpdateTables *tables) { m_tables = tables; }

    // Empties the tree and makes the page usable again.
    void reset();
    void retranslateUi();
    // Ticks the look-for-updates control.
    void setAktualisierenStatus(bool on);
    void setDownloading(bool on) { m_downloading = on; }
    bool isDownloading() const { return m_downloading; }

    // Map ids to tick when the tree is next built, as for maps the user chose to download
    // because they are missing; replaces the ids handed over before.
    void setCheckMapId(const QStringList &mapIds) { m_checkMapIds = mapIds; }
    QStringList checkMapIds() const { return m_checkMapIds; }

    // Rebuilds the tree from the catalogue and the update tables.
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

signals:
    // A program update or updated content waits; the update notices take it from here.
    void hasUpdate();

public slots:
    void slotItemClicked(QTreeWidgetItem *item, int column);
    // Reports a waiting update (see hasUpdate).
    void slotHasUpdate();
    // A look for updates requested from outside the page (the view control, for missing
    // maps). While the page downloads, the user is asked to repeat it afterwards.
    void slotCheckForUpdate();

private:
    void initUi();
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
};
