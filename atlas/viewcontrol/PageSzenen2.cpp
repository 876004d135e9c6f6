/*
 * Shows the scene files of one folder as a tree and loads or deletes the selected one. A folder
 * button rebuilds the tree from disk, the selection decides whether loading and deleting are
 * enabled, and a click fills the details panel. Loading runs through a chain of checks in
 * szeneLaden before the running scene applies the file. When maps must be unpacked first, the file
 * is parked in a member and slotFinishedAll resumes it. The running scene and the map catalogue
 * must have been handed in before a load can succeed.
 */
#include "PageSzenen2.h"

#include "ApplicationServices.h"
#include "BasisApplication.h"
#include "Button.h"
#include "MenuButton.h"
#include "MessageWidget.h"
#include "MyUI.h"
#include "PlattformFileStructure.h"
#include "ProduktFileStructure.h"
#include "Szene.h"
#include "SzenenContent.h"
#include "SzenenDetailsWidget.h"
#include "Unzip2.h"
#include "VLMapManager.h"
#include "VLPsdManager.h"
#include "VLViewControl.h"

#include <QButtonGroup>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSplitter>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The two folder names are also the keys that the product file structure turns into paths.
const QString kOwnFolder = QStringLiteral("Szenen");
const QString kSuppliedFolder = QStringLiteral("ReduzurUvevev");
// A scene that names no product counts as one of this atlas.
const QString kDefaultAtlas = QStringLiteral("570310");
// Looked for anywhere in the path of a scene, so a folder of this name silences the messages of
// szeneLaden too.
const QString kLastScene = QStringLiteral("letzte Szene");

// An id that is no folder, such as the -1 of a group with nothing checked, gives an empty key,
// which setContentIntern shows as an empty tree.
QString folderKind(int id)
{
    if (id == PageSzenen2::OwnScenes)
        return kOwnFolder;
    if (id == PageSzenen2::SuppliedScenes)
        return kSuppliedFolder;
    return QString();
}

QPixmap folderPixmap(bool open)
{
    return MyUI::productImages()->pixmapFromName(open ? QStringLiteral("szenen_ordner_auf")
                                                      : QStringLiteral("szenen_ordner_zu"),
                                                 false);
}

// An atlas id joined into the theme folder's paths: a plain name, never a way out.
bool isPlainAtlasId(const QString &id)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    // Both dot names consist of allowed characters and would pass the pattern, hence the separate
    // tests. An empty id fails, as the pattern wants at least one character.
    return id != QLatin1String(".") && id != QLatin1String("..") && plain.match(id).hasMatch();
}

} // namespace

// The scene whose load stopped at missing maps. It is set by szeneLaden and cleared by the next
// scene that gets past that check; a load that ends earlier leaves it as it was.
QString PageSzenen2::GlobalSceneFile;

// buildForm comes first because the groups and connections below need its widgets.
PageSzenen2::PageSzenen2(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PageSzenen2"));
    buildForm();

    m_folderGroup = new QButtonGroup(this);
    // At most one folder button is checked, and checkedFolder reads it back. Nothing is checked
    // until the first click.
    m_folderGroup->setExclusive(true);
    m_folderGroup->addButton(m_btnEigeneSzenen, OwnScenes);
    m_folderGroup->addButton(m_btnReduzurUvevev, SuppliedScenes);
    m_actionGroup = new QButtonGroup(this);
    m_actionGroup->setExclusive(false);
    m_actionGroup->addButton(m_details->btnSzeneLaden(), LoadScene);
    m_actionGroup->addButton(m_details->btnSzeneLoschen(), DeleteScene);
    m_actionGroup->addButton(m_btnReloadSzenenDir, Reload);
    m_actionGroup->addButton(m_btnSzenenVerzeichnis, EditFolder);

    if (BasisApplication *application = BasisApplication::instance())
        setUnzipWorker(application->unzip());
    connect(m_tree, &QTreeWidget::itemClicked, this, &PageSzenen2::slotSzeneItemClicked);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &PageSzenen2::slotSzeneItemDoubleClicked);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &PageSzenen2::slotSzeneItemSelectionChanged);
    connect(m_tree, &QTreeWidget::itemExpanded, this, &PageSzenen2::slotSzeneItemExpanded);
    connect(m_tree, &QTreeWidget::itemCollapsed, this, &PageSzenen2::slotSzeneItemCollapsed);
    connect(m_folderGroup, &QButtonGroup::idClicked, this,
            &PageSzenen2::slotTopBarSzenenButtonClicked);
    // Both groups report to the same slot, so an id must be unique across the two.
    connect(m_actionGroup, &QButtonGroup::idClicked, this,
            &PageSzenen2::slotTopBarSzenenButtonClicked);

    // Key presses reach the tree itself but mouse moves reach its viewport, so eventFilter has to
    // watch both.
    m_tree->installEventFilter(this);
    m_tree->viewport()->installEventFilter(this);
    // Nothing is selected yet; slotSzeneItemSelectionChanged switches the two on for a scene.
    setEnabled(LoadScene, false);
    setEnabled(DeleteScene, false);
    m_trenner2->hide();
    retranslateUi();
}

PageSzenen2::~PageSzenen2() = default;

// Object names set here are used by MyUI::initUi to find the parts. It skips a part it cannot
// find, so a renamed one loses its colours without any message.
void PageSzenen2::buildForm()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_topBarWidget = new QWidget(this);
    m_topBarWidget->setObjectName(QStringLiteral("wTopBar"));
    auto *topBar = new QHBoxLayout(m_topBarWidget);
    topBar->setObjectName(QStringLiteral("topBar"));
    topBar->setContentsMargins(5, 5, 5, 5);
    topBar->setSpacing(10);
    auto *folderButtons = new QHBoxLayout;
    folderButtons->setSpacing(0);
    m_btnEigeneSzenen = new MenuButton(m_topBarWidget);
    m_btnEigeneSzenen->setObjectName(QStringLiteral("btnEigeneSzenen"));
    m_btnEigeneSzenen->hideLine = true;
    m_btnReduzurUvevev = new MenuButton(m_topBarWidget);
    m_btnReduzurUvevev->setObjectName(QStringLiteral("btnReduzurUvevev"));
    for (MenuButton *button : { m_btnEigeneSzenen, m_btnReduzurUvevev }) {
        button->setCheckable(true);
        folderButtons->addWidget(button);
    }
    topBar->addLayout(folderButtons);
    m_btnReloadSzenenDir = new Button(m_topBarWidget);
    m_btnReloadSzenenDir->setObjectName(QStringLiteral("btnReloadSzenenDir"));
    m_btnSzenenVerzeichnis = new Button(m_topBarWidget);
    m_btnSzenenVerzeichnis->setObjectName(QStringLiteral("btnSzenenVerzeichnis"));
    for (Button *button : { m_btnReloadSzenenDir, m_btnSzenenVerzeichnis }) {
        button->setCheckable(false);
        button->setMouseTracking(true);
        button->setAutoFillBackground(false);
        topBar->addWidget(button);
    }
    topBar->addStretch();
    layout->addWidget(m_topBarWidget);

    m_trenner2 = new QFrame(this);
    m_trenner2->setObjectName(QStringLiteral("trenner2"));
    m_trenner2->setFrameShape(QFrame::HLine);
    m_trenner2->setFixedHeight(1);
    layout->addWidget(m_trenner2);

    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("widget"));
    auto *contentLayout = new QHBoxLayout(content);
    contentLayout->setContentsMargins(5, 0, 5, 5);
    m_splitter = new QSplitter(Qt::Horizontal, content);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    // Dragging the handle can narrow a pane but not make it vanish.
    m_splitter->setChildrenCollapsible(false);
    contentLayout->addWidget(m_splitter);
    layout->addWidget(content, 1);

    auto *tablePane = new QWidget(m_splitter);
    tablePane->setObjectName(QStringLiteral("wTable"));
    auto *tableLayout = new QVBoxLayout(tablePane);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    m_tree = new QTreeWidget(tablePane);
    m_tree->setObjectName(QStringLiteral("tree"));
    m_tree->setColumnCount(1);
    m_tree->header()->hide();
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setFocusPolicy(Qt::NoFocus);
    tableLayout->addWidget(m_tree);

    auto *detailPane = new QWidget(m_splitter);
    detailPane->setObjectName(QStringLiteral("wSzeneDetail"));
    auto *detailLayout = new QVBoxLayout(detailPane);
    detailLayout->setContentsMargins(20, 20, 20, 20);
    m_details = new SzenenDetailsWidget(detailPane);
    m_details->setObjectName(QStringLiteral("szenenDetail"));
    detailLayout->addWidget(m_details);
    // The panes joined the splitter already through their parent. Adding them again only moves
    // each to the end, which fixes the order: tree first, details second.
    m_splitter->addWidget(tablePane);
    m_splitter->addWidget(detailPane);

    MyUI::adaptLayout({ layout, topBar, folderButtons, contentLayout, tableLayout, detailLayout });
    // Styling comes last because it looks the finished widgets up by name.
    initUi();
}

void PageSzenen2::initUi()
{
    // The page's turn comes second because it also sets style sheets on the text fields of the
    // details panel, and the later sheet replaces an earlier one on the same widget.
    m_details->initUi();
    MyUI::instance()->initUi(this);
}

void PageSzenen2::retranslateUi()
{
    m_btnEigeneSzenen->setText(tr("Eigene Szenen"));
    m_btnEigeneSzenen->setToolTip(tr("Eigene Szenen laden"));
    m_btnReduzurUvevev->setText(tr("Velmora-Szenen"));
    m_btnReduzurUvevev->setToolTip(tr("Velmora-Szenen laden"));
    m_btnReloadSzenenDir->setText(tr("Aktualisieren"));
    m_btnReloadSzenenDir->setToolTip(tr("Ansicht aktualisieren"));
    m_btnSzenenVerzeichnis->setText(tr("Bearbeiten"));
    m_btnSzenenVerzeichnis->setToolTip(tr("Szenendateien im Explorer bearbeiten"));
    // The tree can hold a translated entry for an empty folder, so it is rebuilt. During
    // construction no folder is checked and this is skipped.
    if (checkedFolder() >= 0)
        setContentIntern(checkedFolder());
    m_details->retranslateUi();
}

int PageSzenen2::checkedFolder() const
{
    return m_folderGroup->checkedId();
}

void PageSzenen2::setUnzipWorker(Unzip2 *unzip)
{
    // The old worker is detached first, so that its finish signal can no longer resume a load
    // here. A null worker just detaches.
    if (m_unzip)
        disconnect(m_unzip, nullptr, this, nullptr);
    m_unzip = unzip;
    if (m_unzip)
        connect(m_unzip, &Unzip2::signalFinishedAll, this, &PageSzenen2::slotFinishedAll);
}

void PageSzenen2::initialize()
{
    // A simulated click both checks the button and makes the group emit idClicked, which fills the
    // tree. Checking the button alone would leave the tree empty.
    m_btnEigeneSzenen->click();
}

void PageSzenen2::setContent(int folderId)
{
    // A negative id shows the checked folder again. Another id changes the tree but not the
    // checked button, which a later reload follows.
    setContentIntern(folderId < 0 ? checkedFolder() : folderId);
}

// Takes an id of either group; an id found in neither is ignored.
void PageSzenen2::setEnabled(int id, bool on)
{
    QAbstractButton *button = m_folderGroup->button(id);
    if (!button)
        button = m_actionGroup->button(id);
    if (button)
        button->setEnabled(on);
}

void PageSzenen2::setSzene(Szene *szene)
{
    m_running = szene;
}

// Gives a scene object for reading files. Until a running scene is set, a reader is made on first
// use and kept. It only reads: szeneLadenPrivate takes m_running directly and refuses without it.
Szene *PageSzenen2::szene()
{
    if (m_running)
        return m_running;
    if (!m_reader)
        m_reader = new Szene(nullptr, this);
    return m_reader;
}

// Rebuilds the whole tree from disk, so selection and folding are lost with every call.
void PageSzenen2::setContentIntern(int id)
{
    m_tree->clear();
    // Icon files may have changed since the last rebuild.
    m_iconCache.clear();
    const QString kind = folderKind(id);
    ApplicationServices *services = ApplicationServices::instance();
    ProduktFileStructure *files = services ? services->productFiles() : nullptr;
    const QString folder = files && !kind.isEmpty() ? files->path(kind) : QString();
    // The test matters because QDir takes an empty path for the current directory, whose files
    // would be listed instead.
    if (!folder.isEmpty())
        addChildren(nullptr, folder, QStringLiteral("vl"));
    m_tree->resizeColumnToContents(0);
    m_tree->expandAll();
    // The scene shown in the panel may be gone from the rebuilt tree.
    m_details->setContent(nullptr);
    // Listeners hear only of real folders, not of a rebuild with nothing checked.
    if (id >= 0)
        emit signalContentShown(id);
}

QIcon PageSzenen2::sceneIcon(const QString &atlasId)
{
    // Unfit ids are all turned into one name before the lookup, so they share a single cache
    // entry. A name without a picture is cached too, with the fallback icon, and costs one file
    // lookup per rebuild.
    const QString name = isPlainAtlasId(atlasId) ? atlasId : QStringLiteral("neutral");
    // Most scenes of a folder share one atlas: its picture is read once per rebuild.
    const auto known = m_iconCache.constFind(name);
    if (known != m_iconCache.constEnd())
        return known.value();
    const QIcon icon = loadSceneIcon(name);
    m_iconCache.insert(name, icon);
    return icon;
}

// For the name 570310 the picture is 570310/szeneicon570310.png below the theme folder. A picture
// that is absent or cannot be decoded gives way to the built-in neutral icon.
QIcon PageSzenen2::loadSceneIcon(const QString &name)
{
    const QString theme = QDir::cleanPath(PlattformFileStructure::themePath(-1));
    const QString file = QDir::cleanPath(
        QDir(theme).filePath(name + QLatin1Char('/') + QStringLiteral("szeneicon") + name + QStringLiteral(".png")));
    // The cleaned path must still lie below the theme folder. The added slash keeps out siblings:
    // with a theme folder "a/theme", the path "a/theme2/x.png" does not match.
    if (file.startsWith(theme + QLatin1Char('/')) && QFileInfo::exists(file)) {
        const QPixmap picture(file);
        if (!picture.isNull()) {
            const double half = ApplicationServices::currentHalfScale();
            // Sizes are cut to whole pixels: 25 by 25 at a factor of 0.5 becomes 12 by 12.
            return QIcon(picture.scaled(int(picture.width() * half), int(picture.height() * half),
                                        Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
    }
    return QIcon(QPixmap(QStringLiteral(":/icons/%1.png").arg(QStringLiteral("szeneiconneutral"))));
}

// Fills one level and calls itself for each subfolder; a null parent means the top level. Files
// count only if their last suffix equals the given one including case, so "a.vl" is listed and
// "a.VL" is not. Subfolders appear even when they hold no scene.
void PageSzenen2::addChildren(QTreeWidgetItem *parent, const QString &folder, const QString &suffix)
{
    m_tree->header()->hide();
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot,
                                                             QDir::DirsFirst | QDir::Name);
    for (const QFileInfo &entry : entries) {
        QTreeWidgetItem *item = nullptr;
        if (entry.isDir()) {
            // macOS adds this folder of metadata to zip archives; it holds no scenes of the user.
            if (entry.baseName() == QLatin1String("__MACOSX"))
                continue;
            item = new QTreeWidgetItem;
            // File names may hold an umlaut as letter plus combining mark; form C joins them into
            // one character for display. The base name ends before the last dot, so a folder "Teil
            // 1.2" is shown as "Teil 1".
            item->setText(0, entry.completeBaseName().normalized(QString::NormalizationForm_C));
            item->setIcon(0, folderPixmap(false));
            item->setData(0, FolderRole, true);
            addChildren(item, entry.absoluteFilePath(), suffix);
        } else if (entry.suffix() == suffix) {
            const QString path = entry.absoluteFilePath();
            // Each listed file is read for its title and product, so the preview is left out here.
            const SzenenDetails *details = szene()->details(path, Szene::WithoutPreview);
            item = new QTreeWidgetItem;
            item->setText(0, details && !details->titel.isEmpty()
                                 ? details->titel
                                 : entry.completeBaseName().normalized(QString::NormalizationForm_C));
            item->setIcon(0, sceneIcon(details ? details->produkt : QStringLiteral("neutral")));
            // The path is stored untouched, since the shown text may be a title or a normalised
            // name that opens no file.
            item->setData(0, PathRole, path);
            item->setData(0, FolderRole, false);
        } else {
            continue;
        }
        if (parent)
            parent->addChild(item);
        else
            m_tree->addTopLevelItem(item);
    }
    // Appears only when the top folder has no entries whatsoever; one with nothing but other files
    // gives a blank tree.
    if (!parent && entries.isEmpty()) {
        auto *none = new QTreeWidgetItem;
        none->setText(0, tr("Keine Szenen vorhanden"));
        // The entry carries no FolderRole, so the slots would read it as a scene with an empty
        // path. Without these flags it cannot be selected, and loading and deleting stay off.
        none->setFlags(none->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled));
        m_tree->addTopLevelItem(none);
    }
}

QTreeWidgetItem *PageSzenen2::firstSelected() const
{
    const QList<QTreeWidgetItem *> selected = m_tree->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void PageSzenen2::slotTopBarSzenenButtonClicked(int id)
{
    switch (id) {
    case OwnScenes:
    case SuppliedScenes: {
        const bool own = id == OwnScenes;
        // Supplied scenes can only be loaded: deleting, refreshing and editing are offered for the
        // user's own folder alone.
        m_details->btnSzeneLoschen()->setVisible(own);
        m_btnSzenenVerzeichnis->setVisible(own);
        m_btnReloadSzenenDir->setVisible(own);
        setContentIntern(id);
        break;
    }
    case LoadScene:
        if (QTreeWidgetItem *item = firstSelected()) {
            // A folder item has no path to load, so the button does nothing for it.
            if (!item->data(0, FolderRole).toBool())
                szeneLaden(item->data(0, PathRole).toString(), false);
        }
        break;
    case DeleteScene:
        deleteSelected();
        break;
    case Reload:
        setContentIntern(checkedFolder());
        break;
    case EditFolder: {
        ApplicationServices *services = ApplicationServices::instance();
        ProduktFileStructure *files = services ? services->productFiles() : nullptr;
        // The user's own folder is opened whichever one is shown. Changes made there appear in the
        // tree only after a reload.
        const QString folder = files ? files->path(kOwnFolder) : QString();
        if (!folder.isEmpty())
            QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        break;
    }
    default:
        break;
    }
}

void PageSzenen2::deleteSelected()
{
    QTreeWidgetItem *item = firstSelected();
    if (!item || item->data(0, FolderRole).toBool())
        return;
    // Path and text are taken from the item before the question. Nothing after it touches the
    // item, which a rebuild in the meantime would have deleted.
    const QString path = item->data(0, PathRole).toString();
    const QString text = tr("Möchten Sie die ausgewählte Szenen löschen?\n\"%1\"").arg(item->text(0));
    // Only an explicit Yes deletes: a box closed any other way keeps the file.
    if (ask(text) != QMessageBox::Yes)
        return;
    if (!path.isEmpty() && QFileInfo::exists(path))
        QFile::remove(path);
    // The tree is read from disk again, so a file that could not be removed is still listed.
    setContentIntern(checkedFolder());
}

void PageSzenen2::slotSzeneItemClicked(QTreeWidgetItem *item, int)
{
    if (!item)
        return;
    if (item->data(0, FolderRole).toBool())
        m_details->setContent(nullptr);
    else
        m_details->setContent(szene()->details(item->data(0, PathRole).toString()));
}

void PageSzenen2::slotSzeneItemDoubleClicked(QTreeWidgetItem *item, int)
{
    if (!item)
        return;
    if (item->data(0, FolderRole).toBool())
        m_details->setContent(nullptr);
    else
        szeneLaden(item->data(0, PathRole).toString(), false);
}

// Runs for a cleared selection as well, which turns both buttons off.
void PageSzenen2::slotSzeneItemSelectionChanged()
{
    QTreeWidgetItem *item = firstSelected();
    const bool scene = item && !item->data(0, FolderRole).toBool();
    setEnabled(LoadScene, scene);
    setEnabled(DeleteScene, scene);
}

void PageSzenen2::slotSzeneItemExpanded(QTreeWidgetItem *item)
{
    // An empty folder cannot be opened and keeps its closed icon.
    if (item && item->data(0, FolderRole).toBool() && item->childCount() > 0)
        item->setIcon(0, folderPixmap(true));
}

void PageSzenen2::slotSzeneItemCollapsed(QTreeWidgetItem *item)
{
    if (item && item->data(0, FolderRole).toBool() && item->childCount() > 0)
        item->setIcon(0, folderPixmap(false));
}

int PageSzenen2::ask(const QString &text)
{
    ApplicationServices *services = ApplicationServices::instance();
    MessageWidget *box = services ? services->messageWidget() : nullptr;
    // Without a way to ask, nothing is decided for the user.
    if (!box)
        return QMessageBox::No;
    return box->question(services->parentWidget(), tr("Achtung"), text, QMessageBox::Yes | QMessageBox::No);
}

// Without a message widget the text is dropped and the caller goes on.
void PageSzenen2::inform(const QString &text)
{
    ApplicationServices *services = ApplicationServices::instance();
    if (MessageWidget *box = services ? services->messageWidget() : nullptr)
        box->plainInformation(services->parentWidget(), tr("Achtung"), text, QMessageBox::Ok);
}

// Returns true when the scene was loaded, when the switch to another atlas reports success, or
// when unpacking was started, so true does not mean that the scene is already visible. The checks
// run in a fixed order: atlas, map list, catalogue, missing maps, unsaved drawings, packed maps.
bool PageSzenen2::szeneLaden(const QString &file, bool atStart)
{
    // Sent before any check, so receivers also hear of loads that fail afterwards.
    emit signalSzeneLaden(file, atStart);
    ApplicationServices *services = ApplicationServices::instance();

    SzenenContent content;
    szene()->getSzenenContent(file, &content);
    const QString sceneAtlas = content.produkt.isEmpty() ? kDefaultAtlas : content.produkt;
    const QString runningAtlas = services ? services->productAtlasId() : QString();
    // Without services the running id is empty and differs from any scene's; ask then answers No
    // and the load ends. The question is put for the automatic last scene too, because the quiet
    // rule starts below.
    if (sceneAtlas != runningAtlas) {
        if (ask(tr("Die zu ladene Szene enthält Inhalte eines anderen Atlas. Möchten Sie zu diesem Atlas wechseln?"))
            != QMessageBox::Yes)
            return false;
        return services && services->handleProduktSwitch(sceneAtlas, file);
    }

    // The automatic last scene fails silently.
    const bool quiet = file.contains(kLastScene);
    // The number tells the reasons apart: 1 is a scene without maps, 2 a map the catalogue does
    // not know. Name and number are filled in by one arg call, so a "%2" within a file name is not
    // replaced.
    const QString cannotLoad = tr("Die Szene \"%1\" kann nicht geladen werden (%2).");
    if (content.mapIds.isEmpty()) {
        if (!quiet)
            inform(cannotLoad.arg(QFileInfo(file).completeBaseName(), QStringLiteral("1")));
        return false;
    }
    VLMapManager *maps = m_catalogue;
    for (const QString &id : content.mapIds) {
        // A missing catalogue is caught at the first id. The list is not empty here, so the later
        // loops can use maps without another test.
        if (!maps || !maps->has(id)) {
            if (!quiet)
                inform(cannotLoad.arg(QFileInfo(file).completeBaseName(), QStringLiteral("2")));
            return false;
        }
    }
    // This id ends the load without a message, whether or not the scene is a quiet one.
    if (content.mapIds.contains(QStringLiteral("default")))
        return false;

    VLViewControl *control = m_views;
    // All missing maps are gathered first, so that the view control is called once with the full
    // list.
    QStringList missing;
    for (const QString &id : content.mapIds) {
        if (maps->isMissing(id))
            missing << id;
    }
    if (!missing.isEmpty()) {
        if (control)
            control->handleMissingMap(missing);
        GlobalSceneFile = file;
        return false;
    }
    GlobalSceneFile.clear();

    QStringList packed;
    for (const QString &id : content.mapIds) {
        if (maps->isPacked(id))
            packed << id;
    }
    // Unsaved drawings are asked about before anything is unpacked: the scene replaces
    // them, whenever it comes.
    if (control && control->saveChangedSzene())
        return false;
    if (!packed.isEmpty()) {
        // File and flag are set before the unpacking is requested, so a finish signal that arrives
        // during that call already finds them.
        m_pendingSceneFile = file;
        m_loadAfterUnzip = true;
        if (control)
            control->handlePackedMap(packed);
        return true;
    }
    return szeneLadenPrivate(file);
}

bool PageSzenen2::szeneLadenPrivate(const QString &file)
{
    Szene *running = m_running;
    // The reader made by szene() is no substitute, as there is no running scene to change.
    if (!running)
        return false;
    VLViewControl *control = m_views;
    // The scene's own map changes neither ask about drawings nor close the browser.
    if (control)
        control->interactiveChange = false;
    const bool loaded = running->laden(file, false);
    // Reached after a failed load as well, so later changes by the user count as interactive
    // again.
    if (control)
        control->interactiveChange = true;
    return loaded;
}

// The worker may finish jobs that no scene waits for; the flag tells them apart. Just one scene
// can wait, and a later one takes its place. The checks of szeneLaden are not repeated.
void PageSzenen2::slotFinishedAll()
{
    if (!m_loadAfterUnzip)
        return;
    // Lowered before loading, so a further finish signal during the load does not start it again.
    m_loadAfterUnzip = false;
    szeneLadenPrivate(m_pendingSceneFile);
    // Cleared only after the call, which holds a reference to this very string.
    m_pendingSceneFile.clear();
}

// Returning true swallows the event. Key presses never reach the tree, so arrows and typed letters
// cannot move the selection. Mouse moves are dropped unless a modifier key is held, so plain
// dragging does not change the selection.
bool PageSzenen2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tree && event->type() == QEvent::KeyPress)
        return true;
    if (watched == m_tree->viewport() && event->type() == QEvent::MouseMove)
        return static_cast<QMouseEvent *>(event)->modifiers() == Qt::NoModifier;
    return QWidget::eventFilter(watched, event);
}

void PageSzenen2::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
}

// May be null: loading then goes on without asking about drawings or reporting missing maps.
void PageSzenen2::setViewControl(VLViewControl *views)
{
    m_views = views;
}

// Until a catalogue is set, every scene of the running atlas that lists maps is refused with
// reason 2.
void PageSzenen2::setMapManager(VLMapManager *catalogue)
{
    m_catalogue = catalogue;
}
