#pragma once

#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>

class Button;
class MenuButton;
class QButtonGroup;
class QFrame;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class Szene;
class SzenenDetailsWidget;
class Unzip2;
class VLMapManager;
class VLViewControl;

// The scenes page of the map browser: a tree of the user's own scene files and of the
// scenes supplied with the atlas, beside a details panel with the selected scene's
// preview, atlas, title and description. It is also the one place where a scene file is
// checked before it is loaded (its atlas, its maps in the catalogue, missing and packed
// maps, unsaved drawings), whoever asks for it: the page itself, the desktop, the main
// window's start-up or the product.
class PageSzenen2 : public QWidget
{
    Q_OBJECT

public:
    // Data roles of the tree items (column 0).
    enum Roles { PathRole = Qt::UserRole + 32, FolderRole = Qt::UserRole + 42 };
    // Button ids: the folder buttons 0 and 1, the action buttons 2 to 5.
    enum ButtonId { OwnScenes = 0, SuppliedScenes = 1, LoadScene = 2, DeleteScene = 3, Reload = 4, EditFolder = 5 };

    explicit PageSzenen2(QWidget *parent = nullptr);
    ~PageSzenen2() override;

    // The product's view control, which loads the scene's maps, and its catalogue, which
    // knows them; handed in by the map browser. Without a catalogue no scene loads.
    void setViewControl(VLViewControl *views);
    void setMapManager(VLMapManager *catalogue);
    // The running product's scene-file manager, which loads the scenes the page checks;
    // handed in by the main window once the product made it. Not owned. Until then the
    // page reads scene details with a reader of its own and loads nothing.
    void setSzene(Szene *szene);

    // The scene file whose loading stopped because maps were missing; the main window's
    // start step loads it again. Kept for the program run, never saved.
    static QString GlobalSceneFile;

    // Checks a scene file and loads it. True when the scene was loaded, its loading goes
    // on once packed maps are unpacked, or a switch to its atlas was started. The flag
    // has no effect; the start-up callers pass true, the page false.
    bool szeneLaden(const QString &file, bool atStart);

    // Shows the own scenes, as if the user had pressed their button.
    void initialize();
    // Builds the tree of a folder button's folder; a negative id: the checked button's.
    void setContent(int folderId);
    void retranslateUi();
    void initUi();
    // The folder button checked last; -1 before the first `initialize`.
    int checkedFolder() const;

    QTreeWidget *treeWidget() const { return m_tree; }
    SzenenDetailsWidget *sdWidget() const { return m_details; }
    // Enables or disables the button of that id in either group; other ids are ignored.
    using QWidget::setEnabled;
    void setEnabled(int id, bool on);
    QString pendingSceneFile() const { return m_pendingSceneFile; }
    bool isLoadAfterUnzip() const { return m_loadAfterUnzip; }
    // The unpacking worker whose end of all jobs loads a scene waiting for packed maps;
    // the application's shared worker unless another is set.
    void setUnzipWorker(Unzip2 *unzip);

public slots:
    void slotTopBarSzenenButtonClicked(int id);
    void slotSzeneItemClicked(QTreeWidgetItem *item, int column);
    void slotSzeneItemDoubleClicked(QTreeWidgetItem *item, int column);
    void slotSzeneItemSelectionChanged();
    void slotSzeneItemExpanded(QTreeWidgetItem *item);
    void slotSzeneItemCollapsed(QTreeWidgetItem *item);
    void slotFinishedAll();

signals:
    // A scene file was handed to `szeneLaden`, before any check.
    void signalSzeneLaden(const QString &file, bool atStart);
    // The tree of that folder button was built.
    void signalContentShown(int folderId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildForm();
    void setContentIntern(int id);
    void addChildren(QTreeWidgetItem *parent, const QString &folder, const QString &suffix);
    bool szeneLadenPrivate(const QString &file);
    void deleteSelected();
    QTreeWidgetItem *firstSelected() const;
    // The product's scene-file manager, or the page's own reader while none runs.
    Szene *szene();
    // The icon of an atlas's scenes; the built-in neutral icon for unusable ids and
    // missing files.
    QIcon sceneIcon(const QString &atlasId);
    static QIcon loadSceneIcon(const QString &name);
    int ask(const QString &text);
    void inform(const QString &text);

    QWidget *m_topBarWidget = nullptr;
    MenuButton *m_btnEigeneSzenen = nullptr;
    MenuButton *m_btnReduzurUvevev = nullptr;
    Button *m_btnReloadSzenenDir = nullptr;
    Button *m_btnSzenenVerzeichnis = nullptr;
    QFrame *m_trenner2 = nullptr;
    QSplitter *m_splitter = nullptr;
    QTreeWidget *m_tree = nullptr;
    SzenenDetailsWidget *m_details = nullptr;
    QButtonGroup *m_folderGroup = nullptr;
    QButtonGroup *m_actionGroup = nullptr;
    QPointer<Unzip2> m_unzip;
    Szene *m_reader = nullptr;
    QPointer<Szene> m_running;
    QPointer<VLViewControl> m_views;
    QPointer<VLMapManager> m_catalogue;
    QHash<QString, QIcon> m_iconCache;
    QString m_pendingSceneFile;
    bool m_loadAfterUnzip = false;
};
