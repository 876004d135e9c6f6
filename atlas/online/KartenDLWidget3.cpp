/*
 * Shows what can be fetched as a tree of program, map and register rows and adds up what the ticks
 * will load. setContent builds the tree from the update tables and the catalogue; each row carries
 * its link, size, hash and state as item data, which the tick, expansion and size methods read
 * back. A click corrects the ticks below the row, carries the tick to the map's variants and then
 * recomputes the total, which enables the load button. While a run is on, clearing and rebuilding
 * are put off, because the run holds rows of the tree.
 */
#include "KartenDLWidget3.h"
#include "ui_KartenDLWidget3.h"

#include "BasisApplication.h"
#include "Button.h"
#include "Copier.h"
#include "DownloadCatalogue.h"
#include "DownloadDelegate.h"
#include "Lock.h"
#include "MyUI.h"
#include "PlattformFileStructure.h"
#include "QProgressIndicator.h"
#include "SimpleDownloadManager.h"
#include "StyleServices.h"
#include "Unzip2.h"
#include "UpdateManager.h"
#include "UpdateTables.h"
#include "VLPsdManager.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Keys of the update table that setExtraItems leaves out; the program entry gets its own branch
// from setProgrammItem.
const QString programKey = QStringLiteral("program");
const QString updateKey = QStringLiteral("update");

// A row the user can fetch: its state is one of those that lead to a download.
bool isFetchState(int state)
{
    return state == KartenDLWidget3::NotLoaded || state == KartenDLWidget3::Update || state == KartenDLWidget3::New;
}

} // namespace

// The widget pointers are taken from the form first, because initUi and retranslateUi already work
// through m_tree. The delegate, the button group and the downloader are children of this widget
// and are deleted with it.
KartenDLWidget3::KartenDLWidget3(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::KartenDLWidget3)
    , m_delegate(new DownloadDelegate(this))
    , m_buttons(new QButtonGroup(this))
    , m_downloader(new SimpleDownloadManager(this))
{
    setObjectName(QStringLiteral("kartendlwidget"));
    ui->setupUi(this);
    m_tree = ui->treeWidget;
    m_cbOnlyAll = ui->cbOnlyAll;
    m_progressBar = ui->progressBar;
    m_indicator = ui->indicator;
    m_btnAktualisieren = ui->btnAktualisieren;
    m_btnAbbrechen = ui->btnAbbrechen;
    m_btnLaden = ui->btnLaden;
    m_lblDownloadSize = ui->lblDownloadSize;
    m_label2 = ui->label_2;
    m_lblAllDownloadSize = ui->lblAllDownloadSize;
    m_tree->setFocusPolicy(Qt::NoFocus);
    m_tree->header()->setVisible(true);

    MyUI::adaptLayout({ui->verticalLayout_2, ui->gridLayout, ui->verticalLayout, ui->gridLayout_3,
                       ui->horizontalLayout_6, ui->horizontalLayout_5});
    initUi();
    retranslateUi();
    const double scale = StyleServices::currentScale();
    m_tree->setColumnWidth(0, int(426 * scale));
    m_tree->setColumnWidth(2, int(132 * scale));
    // A few rows at least: a one-row table hides what a run will load.
    m_tree->setMinimumHeight(int(140 * scale));
    // The delegate keeps pointers to these two tables, so a later initUi or retranslateUi changes
    // what it paints without handing them over again.
    m_delegate->setStateIcons(&m_stateIcons);
    m_delegate->setStateTexts(&m_stateTexts);
    m_tree->setItemDelegate(m_delegate);
    m_btnLaden->setEnabled(false);
    m_btnAbbrechen->setEnabled(false);
    const QString zero = QString::asprintf("%.1f", 0.0) + QStringLiteral(" MB");
    m_lblDownloadSize->setText(zero);
    m_lblAllDownloadSize->setText(zero);
    m_tree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    connect(m_tree, &QTreeWidget::itemClicked, this, &KartenDLWidget3::slotItemClicked);

    m_buttons->setObjectName(QStringLiteral("btnGroup123"));
    // A button group is exclusive by default, which would stop the user from unticking the check
    // box by clicking it again.
    m_buttons->setExclusive(false);
    m_buttons->addButton(m_btnLaden, LoadButton);
    m_buttons->addButton(m_btnAbbrechen, CancelButton);
    m_buttons->addButton(m_cbOnlyAll, AllNewMapsBox);
    m_buttons->addButton(m_btnAktualisieren, CheckButton);
    connect(m_buttons, &QButtonGroup::idClicked, this, &KartenDLWidget3::slotButtonClicked);

    // Its folder is set for each transfer: asking for it creates it.
    connect(m_downloader, &SimpleDownloadManager::signalDownloadComplete, this, &KartenDLWidget3::slotFinished);
    connect(m_downloader, &SimpleDownloadManager::signalProgress, this, &KartenDLWidget3::slotProgress);
    connect(m_downloader, &SimpleDownloadManager::signalBytesReceived, this, &KartenDLWidget3::slotBytesReceived);
    setDownloading(false);
}

KartenDLWidget3::~KartenDLWidget3()
{
    releaseUpdateHook();
    // The form object is no QObject and has to be deleted by hand; the widgets it points to belong
    // to this widget.
    delete ui;
}

// The path is asked for anew at each call, and asking creates the folder, so call this when a
// transfer needs it.
QString KartenDLWidget3::downloadFolder() const
{
    return PlattformFileStructure().path(QStringLiteral("Download"));
}

// Replaces the wrapper and the pointer to it together, so m_catalogue does not keep pointing at
// the old one. The wrapper stores both arguments as plain pointers: they must stay valid until
// another catalogue is set or this widget is gone. Null arguments are allowed and give an empty
// catalogue.
void KartenDLWidget3::setCatalogue(const VLMapManager *maps, VLVzInfo *categories)
{
    m_productCatalogue = std::make_unique<MapManagerCatalogue>(maps, categories);
    m_catalogue = m_productCatalogue.get();
}

// Fills the state icons from the product's images, or from the platform's when there are none.
// With neither, the table stays empty and the delegate draws the state texts alone. Safe to
// repeat, as the table is cleared first.
void KartenDLWidget3::initUi()
{
    MyUI::instance()->initUi(ui);
    m_stateIcons.clear();
    VLPsdManager *images = MyUI::productImages();
    if (!images)
        images = MyUI::platformImages();
    if (!images)
        return;
    const QMap<int, QString> names = {
        {Loaded, QStringLiteral("geladen_rechteck")},
        {NotLoaded, QStringLiteral("nicht-geladen_rechteck")},
        {Update, QStringLiteral("update_rechteck")},
        {New, QStringLiteral("neue-karte_rechteck")},
        {Error, QStringLiteral("warnung")},
    };
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        m_stateIcons.insert(it.key(), images->pixmapFromName(it.value(), false));
    m_stateIcons.insert(Downloading, images->icon(PSD_HERUNTERLADEN));
    // Icons in the tree get the size of the check box image.
    m_tree->setIconSize(images->icon(PSD_CHECKBOX_UNCHECKED).size());
}

void KartenDLWidget3::reset()
{
    // The run holds rows of this tree.
    if (m_downloading) {
        // Clearing would delete items the run still points to, so the request is just noted here.
        m_resetPending = true;
        return;
    }
    m_tree->clear();
    m_indicator->stopAnimation();
    m_btnAktualisieren->setEnabled(true);
    setEnabled(true);
    // The tree is empty by now, so the sum is 0: this disables the load button, hides the progress
    // bar and sets both size labels to 0.0 MB.
    checkDownloadSize();
}

void KartenDLWidget3::retranslateUi()
{
    ui->retranslateUi(this);
    m_stateTexts = {
        {Loaded, tr("Geladen")},
        {NotLoaded, tr("Nicht geladen")},
        {Update, tr("Aktualisieren")},
        {New, tr("Neu")},
        {Error, tr("Fehler")},
        {Downloading, tr("Herunterladen ...")},
    };
    // The state texts live in the delegate's table and not in the items, so changing them triggers
    // no repaint by itself.
    m_tree->viewport()->update();
}

void KartenDLWidget3::setAktualisierenStatus(bool)
{
    // setChecked emits no clicked signal, so this does not run slotButtonClicked.
    m_cbOnlyAll->setChecked(false);
    m_btnAktualisieren->setEnabled(false);
}

// Rebuilds the whole tree. An available program update is shown alone; otherwise the map, new map
// and register branches follow the program's row. The order matters after that: branches are
// expanded and requested maps ticked once all rows exist, and the total is taken last, when the
// ticks are set.
void KartenDLWidget3::setContent(int)
{
    if (m_downloading) {
        m_contentPending = true;
        return;
    }
    // Deletes every item, so pointers to rows from before this call are invalid afterwards.
    m_tree->clear();
    m_programUpdate = false;
    m_updatesPresent = false;
    m_updateNotes.clear();

    if (setProgrammItem(QObject::tr("Programm"))) {
        m_updatesPresent = true;
    } else {
        setKartenItems(QObject::tr("Karten"));
        if (m_tables && !m_tables->updateNewMapInfo.isEmpty())
            setNeueKartenItems(QObject::tr("Neue Karten"));
        setExtraItems(QObject::tr("Register"));
        for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
            expandsItem(m_tree->topLevelItem(i));
        // The list is copied and emptied before the loop, so a requested map is ticked by one
        // rebuild and not again by the next.
        const QStringList ids = m_checkMapIds;
        m_checkMapIds.clear();
        for (const QString &id : ids)
            checkItem(id);
        checkAllDownloadSize();
    }
    // Runs from the event loop after this method has returned; with this widget as context, the
    // call is dropped if the widget is destroyed within the 150 ms.
    if (m_updatesPresent)
        QTimer::singleShot(150, this, &KartenDLWidget3::slotHasUpdate);
}

// Adds the program branch with one version row and tells whether an update is available. True
// makes setContent leave out the other branches. Without an update the row shows the running
// version and is disabled together with its branch.
bool KartenDLWidget3::setProgrammItem(const QString &title)
{
    QTreeWidgetItem *top = topLevelItem(title);
    const UpdateInfo *entry = nullptr;
    if (m_tables) {
        auto it = m_tables->updateInfo.constFind(programKey);
        if (it != m_tables->updateInfo.cend())
            entry = &it.value();
    }
    if (entry && entry->updateAvailable) {
        m_programUpdate = true;
        QTreeWidgetItem *child = vzItem(0, top, QStringLiteral("Version: ") + entry->version);
        // vzItem makes rows for branches, whose tick follows their children; this row has none and
        // keeps a tick of its own.
        child->setFlags(child->flags() & ~Qt::ItemIsAutoTristate);
        setState(child, Update);
        setFromEntry(child, *entry);
        child->setData(StatusColumn, ProgramMarkerRole, true);
        appendNote(entry->description);
        for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
            expandsItem(m_tree->topLevelItem(i));
        // Passing true just records the size; the label and the load button stay as they are.
        setDownloadSize(entry->size, true);
        return true;
    }
    QTreeWidgetItem *child = vzItem(0, top, QStringLiteral("Version: ") + BasisApplication::version());
    child->setFlags(child->flags() & ~Qt::ItemIsAutoTristate);
    setState(child, Loaded);
    child->setCheckState(0, Qt::Unchecked);
    child->setDisabled(true);
    top->setDisabled(true);
    return false;
}

// Builds the branch of known maps: category rows, and below them the maps of all their subthemes.
// A map is missing, outdated or loaded, tested in that order. A category stays enabled when at
// least one of its maps has something to fetch, and the top row when at least one category does.
void KartenDLWidget3::setKartenItems(const QString &title)
{
    QTreeWidgetItem *top = topLevelItem(title);
    if (!m_catalogue)
        return top->setDisabled(true);
    bool topFetchable = false;
    const QList<QPair<int, QString>> categories = m_catalogue->categories();
    for (int i = 0; i < categories.size(); ++i) {
        QTreeWidgetItem *category = vzItem(i, top, categories.at(i).second);
        bool fetchable = false;
        // The row position i and the category number are different things: the rows count from 0,
        // while the catalogue is asked by number.
        const int number = categories.at(i).first;
        const int subThemes = m_catalogue->subThemes(number).size();
        for (int k = 0; k < subThemes; ++k) {
            // Subthemes are addressed by their position in the list, not by name.
            for (const QString &id : m_catalogue->mapIds(number, k)) {
                QTreeWidgetItem *child = itemChild(category);
                child->setData(StatusColumn, MapIdRole, id);
                child->setText(0, m_catalogue->title(id));
                const UpdateInfo *entry = nullptr;
                if (m_tables) {
                    auto it = m_tables->updateMapInfo.constFind(id);
                    if (it != m_tables->updateMapInfo.cend())
                        entry = &it.value();
                }
                if (m_catalogue->isMissing(id)) {
                    setState(child, NotLoaded);
                    if (entry) {
                        setFromEntry(child, *entry);
                        child->setData(StatusColumn, MapMarkerRole, true);
                    }
                    // Without an entry or with size 0 there is nothing to fetch, so the row is
                    // shown but cannot be ticked.
                    if (entry && entry->size != 0)
                        fetchable = true;
                    else
                        child->setDisabled(true);
                } else if (entry && entry->updateAvailable) {
                    m_updatesPresent = true;
                    setState(child, Update);
                    // Updates are ticked beforehand and then disabled, so the user cannot take
                    // them out by clicking the row.
                    child->setCheckState(0, Qt::Checked);
                    child->setDisabled(true);
                    setFromEntry(child, *entry);
                    child->setData(StatusColumn, MapMarkerRole, true);
                    if (entry->size != 0)
                        fetchable = true;
                } else {
                    setState(child, Loaded);
                    // With no flags at all the row can be neither selected nor ticked; the
                    // delegate's click handling checks the enabled flag.
                    child->setFlags(Qt::NoItemFlags);
                }
            }
        }
        if (!fetchable)
            category->setDisabled(true);
        topFetchable = topFetchable || fetchable;
    }
    if (!topFetchable)
        top->setDisabled(true);
}

// Lists maps the catalogue does not supply itself: the ids come from the update tables, grouped by
// category name rather than number. Every category gets a row, and one with nothing to fetch is
// disabled.
void KartenDLWidget3::setNeueKartenItems(const QString &title)
{
    QTreeWidgetItem *top = topLevelItem(title);
    bool topFetchable = false;
    const QList<QPair<int, QString>> categories =
        m_catalogue ? m_catalogue->categories() : QList<QPair<int, QString>>();
    for (int i = 0; i < categories.size(); ++i) {
        QTreeWidgetItem *category = vzItem(i, top, categories.at(i).second);
        bool fetchable = false;
        const QStringList ids = m_tables ? m_tables->vzNewMap.value(categories.at(i).second) : QStringList();
        for (int j = 0; j < ids.size(); ++j) {
            auto it = m_tables->updateNewMapInfo.constFind(ids.at(j));
            // An id listed under a category but absent from the table of new maps has no link or
            // size, so it gets no row.
            if (it == m_tables->updateNewMapInfo.cend())
                continue;
            QTreeWidgetItem *child = j < category->childCount() ? category->child(j) : itemChild(category);
            child->setData(StatusColumn, MapIdRole, ids.at(j));
            child->setText(0, it->title);
            setState(child, New);
            setFromEntry(child, *it);
            child->setData(StatusColumn, MapMarkerRole, true);
            if (it->size != 0)
                fetchable = true;
            else
                child->setDisabled(true);
        }
        if (!fetchable)
            category->setDisabled(true);
        topFetchable = topFetchable || fetchable;
    }
    if (!topFetchable)
        top->setDisabled(true);
}

// Lists the remaining update entries one level below the branch, without categories. The branch
// loses its enabled and checkable flags, so it cannot be used to tick its rows.
void KartenDLWidget3::setExtraItems(const QString &title)
{
    QTreeWidgetItem *top = topLevelItem(title);
    top->setFlags(top->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable));
    if (!m_tables)
        return;
    for (auto it = m_tables->updateInfo.cbegin(); it != m_tables->updateInfo.cend(); ++it) {
        if (it.key() == programKey || it.key() == updateKey)
            continue;
        const UpdateInfo &entry = it.value();
        QTreeWidgetItem *child = itemChild(top);
        child->setText(0, entry.title);
        child->setData(StatusColumn, ExtraKeyRole, it.key());
        if (entry.isNew || entry.updateAvailable) {
            setFromEntry(child, entry);
            // An entry that is both new and updated counts as an update. A new one alone does not
            // set m_updatesPresent.
            if (entry.updateAvailable) {
                m_updatesPresent = true;
                setState(child, Update);
            } else {
                setState(child, New);
                child->setCheckState(0, Qt::Checked);
            }
            appendNote(entry.description);
            child->setData(StatusColumn, ExtraMarkerRole, true);
            child->setData(StatusColumn, TargetRole, entry.target);
            child->setData(StatusColumn, KindRole, entry.elementName);
        } else {
            setState(child, Loaded);
            child->setCheckState(0, Qt::Unchecked);
        }
        // Register entries are fetched when the check finds them, never by choice.
        child->setDisabled(true);
    }
}

QTreeWidgetItem *KartenDLWidget3::topLevelItem(const QString &title)
{
    QTreeWidgetItem *item = topLevelItem(m_tree);
    item->setText(0, title);
    return item;
}

// The row's tick is tied to its children in both directions: setting it passes the tick down, and
// mixed children make it partly ticked.
QTreeWidgetItem *KartenDLWidget3::topLevelItem(QTreeWidget *tree)
{
    auto *item = new QTreeWidgetItem(tree);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate | Qt::ItemIsEnabled);
    item->setCheckState(0, Qt::Unchecked);
    // The delegate draws a bar from 0 percent upwards and a missing value reads as 0, so -1 has to
    // stand for no progress.
    item->setData(1, ProgressRole, -1);
    item->setData(1, StateRole, -1);
    return item;
}

// Makes a plain row whose tick stands for itself; vzItem adds the link to the children where a row
// is to be a branch.
QTreeWidgetItem *KartenDLWidget3::itemChild(QTreeWidgetItem *parent)
{
    auto *item = new QTreeWidgetItem(parent);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    item->setCheckState(0, Qt::Unchecked);
    item->setData(1, ProgressRole, -1);
    item->setData(1, StateRole, -1);
    return item;
}

// Returns the child at the given position, or appends a new one when there is none. The position
// is not forced on a new row, so callers count up from 0 without gaps to keep row and index equal.
QTreeWidgetItem *KartenDLWidget3::vzItem(int index, QTreeWidgetItem *parent, const QString &title)
{
    QTreeWidgetItem *item = parent->child(index);
    if (!item) {
        item = itemChild(parent);
        item->setFlags(item->flags() | Qt::ItemIsAutoTristate);
    }
    item->setText(0, title);
    return item;
}

// Opens each row that has a direct child with something to fetch, along with the row above it,
// then does the same further down. With branch, category and map levels, one outdated map opens
// both its category and its branch. The register branch is left closed; it is recognised by its
// translated title, which must match the one setContent passes.
void KartenDLWidget3::expandsItem(QTreeWidgetItem *item)
{
    for (int i = 0; i < item->childCount(); ++i) {
        const QTreeWidgetItem *child = item->child(i);
        if (isFetchState(state(child)) && size(child) != 0) {
            if (item->text(0) != QObject::tr("Register")) {
                item->setExpanded(true);
                if (item->parent())
                    item->parent()->setExpanded(true);
            }
            break;
        }
    }
    for (int i = 0; i < item->childCount(); ++i)
        expandsItem(item->child(i));
}

// Ticks the row of a requested map and its variants. The row is scrolled into view before the size
// is tested, so the user sees it even when the message says there is no download.
void KartenDLWidget3::checkItem(const QString &mapId)
{
    if (mapId.isEmpty() || !m_catalogue)
        return;
    const QString title = m_catalogue->title(mapId);
    const QList<QTreeWidgetItem *> found = itemsTitled(title);
    if (found.isEmpty())
        return;
    // Several rows may share the title: the one with the right id wins, and the first hit is used
    // if no id matches.
    QTreeWidgetItem *item = found.first();
    for (QTreeWidgetItem *candidate : found) {
        if (candidate->data(StatusColumn, MapIdRole).toString() == mapId) {
            item = candidate;
            break;
        }
    }
    m_tree->scrollToItem(item, QAbstractItemView::PositionAtTop);
    if (size(item) < 1) {
        m_indicator->stopAnimation();
        information(tr("Für die Karte \"%1\" steht leider kein Download zur Verfügung.").arg(title));
        return;
    }
    item->setCheckState(0, Qt::Checked);
    checkVarianten(item, Qt::Checked);
}

// Corrects ticks after a click. Auto-tristate has already passed the clicked tick down to every
// child, including disabled ones, so this pass ticks updates again and unticks missing maps that
// cannot be fetched. Example: unticking a category with one update and one loadable map leaves the
// update ticked and the category partly ticked.
void KartenDLWidget3::checkSubTree(QTreeWidgetItem *item, Qt::CheckState checkState, int n)
{
    for (int i = 0; i < item->childCount(); ++i)
        checkSubTree(item->child(i), checkState, n);
    const int current = state(item);
    if (current == Update)
        item->setCheckState(0, Qt::Checked);
    else if (current == NotLoaded && !(item->flags() & Qt::ItemIsEnabled))
        item->setCheckState(0, Qt::Unchecked);
}

// Gives the other maps of the same variant group the same tick. Rows without the map marker are
// ignored, as are variants the catalogue does not have and rows already loaded. Setting a tick in
// code emits no itemClicked, so this does not start slotItemClicked again.
void KartenDLWidget3::checkVarianten(QTreeWidgetItem *item, Qt::CheckState checkState, bool)
{
    if (!m_catalogue || !item->data(StatusColumn, MapMarkerRole).toBool())
        return;
    const QString mapId = item->data(StatusColumn, MapIdRole).toString();
    for (const QString &variant : m_catalogue->variants(mapId)) {
        if (variant == mapId || !m_catalogue->has(variant))
            continue;
        for (QTreeWidgetItem *row : itemsTitled(m_catalogue->title(variant))) {
            // The search goes by title and can return rows of other maps, so the id decides.
            if (row->data(StatusColumn, MapIdRole).toString() != variant || state(row) == Loaded)
                continue;
            if (row->checkState(0) != checkState)
                row->setCheckState(0, checkState);
        }
    }
}

void KartenDLWidget3::slotItemClicked(QTreeWidgetItem *item, int column)
{
    if (column != 0 || !item)
        return;
    checkSubTree(item, item->checkState(0), 1237);
    // The tick is read again here because checkSubTree may have set it back.
    checkVarianten(item, item->checkState(0));
    checkDownloadSize();
}

// Adds up the ticked rows that have no children. Branches are only walked through, since their
// tick merely sums up the rows below and counting them too would add nothing of their own.
void KartenDLWidget3::calDownloadSize(QTreeWidgetItem *item, qint64 *sum) const
{
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem *child = item->child(i);
        if (child->childCount() > 0)
            calDownloadSize(child, sum);
        else if (child->checkState(0) == Qt::Checked)
            *sum += size(child);
    }
}

// Counts what could be fetched as well as what is ticked; a row that is both is added once.
void KartenDLWidget3::calAllDownloadSize(QTreeWidgetItem *item, qint64 *sum) const
{
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem *child = item->child(i);
        if (child->childCount() > 0)
            calAllDownloadSize(child, sum);
        else if (child->checkState(0) == Qt::Checked || isFetchState(state(child)))
            *sum += size(child);
    }
}

// Sums the ticked rows and shows the result, which also switches the load button; call it after
// changing ticks.
qint64 KartenDLWidget3::checkDownloadSize()
{
    qint64 sum = 0;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        calDownloadSize(m_tree->topLevelItem(i), &sum);
    setDownloadSize(sum, false);
    return sum;
}

void KartenDLWidget3::checkAllDownloadSize()
{
    qint64 sum = 0;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        calAllDownloadSize(m_tree->topLevelItem(i), &sum);
    setDownloadSize(sum, true);
}

// Switches to GB above 1024 MB: 5242880 bytes give "5.0 MB", 1610612736 give "1.5 GB", and exactly
// 1024 MB still reads "1024.0 MB".
QString KartenDLWidget3::sizeText(qint64 bytes)
{
    const float megabytes = float(bytes) / 1048576.0f;
    if (megabytes > 1024.0f)
        return QString::asprintf("%.1f", double(megabytes / 1024.0f)) + QStringLiteral(" GB");
    return QString::asprintf("%.1f", double(megabytes)) + QStringLiteral(" MB");
}

// Records the size in every case, but touches the widgets just for a sum of ticked rows outside a
// run. A sum of 0 disables the load button, hides the progress bar and resets the label of
// received bytes.
void KartenDLWidget3::setDownloadSize(qint64 bytes, bool all)
{
    m_lastSize = bytes;
    if (all)
        return;
    // During a run the rows being fetched no longer count as still to load: the run's own
    // total stays on show beside the bytes received.
    if (m_downloading) {
        m_lblAllDownloadSize->setText(sizeText(m_runTotal));
        return;
    }
    m_btnLaden->setEnabled(bytes != 0);
    if (bytes == 0) {
        m_progressBar->hide();
        m_lblDownloadSize->setText(QString::asprintf("%.1f", 0.0) + QStringLiteral(" MB"));
    }
    m_lblAllDownloadSize->setText(sizeText(bytes));
}

// Copies what a transfer needs into the row, so it can be read from the item without looking the
// entry up again.
void KartenDLWidget3::setFromEntry(QTreeWidgetItem *item, const UpdateInfo &entry)
{
    item->setData(StatusColumn, LinkRole, entry.link);
    item->setData(StatusColumn, SizeRole, entry.size);
    item->setData(StatusColumn, HashRole, entry.hash);
}

// Sets the current and the initial state together, so the second role records what the row was
// given here.
void KartenDLWidget3::setState(QTreeWidgetItem *item, int value)
{
    item->setData(StatusColumn, StateRole, value);
    item->setData(StatusColumn, InitialStateRole, value);
}

int KartenDLWidget3::state(const QTreeWidgetItem *item)
{
    return item->data(StatusColumn, StateRole).toInt();
}

// Read as 64 bits, since sizes in bytes can exceed what an int holds; a row without an entry reads
// as 0, which the callers take as nothing to fetch.
qint64 KartenDLWidget3::size(const QTreeWidgetItem *item)
{
    return item->data(StatusColumn, SizeRole).toLongLong();
}

// Without the recursive flag just the top-level rows would be searched, and the map rows lie
// deeper. Titles need not be unique, so callers compare the id.
QList<QTreeWidgetItem *> KartenDLWidget3::itemsTitled(const QString &title) const
{
    return m_tree->findItems(title, Qt::MatchExactly | Qt::MatchRecursive, 0);
}

// Notes gather while the tree is built; setContent empties them before each rebuild.
void KartenDLWidget3::appendNote(const QString &text)
{
    if (!text.isEmpty())
        m_updateNotes += text;
}
