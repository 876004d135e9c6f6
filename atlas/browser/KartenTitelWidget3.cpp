/*
 * Fills a title list and a thumbnail strip from one list of map ids and keeps their selections in
 * step. `setContent` empties both models and sets the headings, then `setContent2` appends one row
 * and one cell per known map and hands the thumbnail paths to the loader, whose answers return
 * singly through `slotSetImage`. Lookups between the two lists go by map id, not by row number.
 * The catalogue is held by the thumbnail model and has to be set before the first fill, because
 * without it no id resolves and both lists stay empty.
 */
#include "KartenTitelWidget3.h"
#include "ui_KartenTitelWidget3.h"

#include "ApplicationServices.h"
#include "CoachLink.h"
#include "ContentHelper2.h"
#include "Map.h"
#include "MapInfoExt.h"
#include "MessageWidget.h"
#include "MyListModel.h"
#include "MyUI.h"
#include "ProduktFileStructure.h"
#include "SeitenInfo.h"
#include "ThumbnailListModel.h"
#include "ThumbnailListviewItemDelegate.h"
#include "ThumbnailLoader.h"
#include "TitelListviewItemDelegate.h"
#include "VLMapManager.h"
#include "VLViewControl.h"
#include "VLVzInfo.h"

#include <QMap>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

namespace {

// Callers check the result for null and then do without a placeholder path or a confirmation box.
ApplicationServices *services()
{
    return ApplicationServices::instance();
}

} // namespace

KartenTitelWidget3::KartenTitelWidget3(QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui::KartenTitelWidget3)
    , m_titleModel(new MyListModel)
    , m_thumbnailModel(new ThumbnailListModel)
    , m_loader(new ThumbnailLoader)
{
    m_ui->setupUi(this);
    MyUI::adaptLayout({m_ui->horizontalLayout_4, m_ui->verticalLayout_8, m_ui->verticalLayout_7,
                       m_ui->horizontalLayout_2, m_ui->verticalLayout});
    QListView *titles = m_ui->tableWidgetKartenTitel;
    QListView *strip = m_ui->thumbnailView;
    connect(titles, &QAbstractItemView::pressed, this, &KartenTitelWidget3::slotTableItemClicked);
    connect(titles, &QAbstractItemView::doubleClicked, this, &KartenTitelWidget3::slotTableItemDoubleClicked);
    // Item views receive mouse events on their viewport, so a filter on the list itself would not
    // see the moves that `eventFilter` holds back.
    titles->viewport()->installEventFilter(this);
    titles->setModel(m_titleModel);
    titles->setItemDelegate(new TitelListviewItemDelegate(titles));
    auto *cells = new ThumbnailListviewItemDelegate(strip);
    strip->setModel(m_thumbnailModel);
    strip->setItemDelegate(cells);
    // `Adjust` makes the wrapped items flow anew whenever the list is resized; without focus the
    // lists take no keyboard input.
    for (QListView *list : {titles, strip}) {
        list->setResizeMode(QListView::Adjust);
        list->setWrapping(true);
        list->setFocusPolicy(Qt::NoFocus);
    }
    const double s = ApplicationServices::currentScale();
    // Keeps the strip high enough for one whole cell plus a scaled margin. At scale 1.5 the margin
    // is int(15 + 4.5) = 19 pixels; both casts round down.
    strip->setMinimumHeight(int(int(10 * s) + 3 * s) + cells->sizeHint(QStyleOptionViewItem(), QModelIndex()).height());
    connect(cells, &ThumbnailListviewItemDelegate::signalButtonClicked, this, &KartenTitelWidget3::slotButtonClicked);
    // Styling needs the widgets that `setupUi` created, so it cannot move above that call.
    MyUI::instance()->initUi(m_ui);
    connect(m_loader, &ThumbnailLoader::signalImageReady, this, &KartenTitelWidget3::slotSetImage);
}

KartenTitelWidget3::~KartenTitelWidget3()
{
    // The loader's thread is waited for before the models its answers would reach go.
    delete m_loader;
    // The views are child widgets and are destroyed only after this body, so they let go of the
    // models before these are deleted.
    m_ui->tableWidgetKartenTitel->setModel(nullptr);
    m_ui->thumbnailView->setModel(nullptr);
    delete m_titleModel;
    delete m_thumbnailModel;
    // Frees only the form's struct of pointers; the widgets belong to their parent widget.
    delete m_ui;
}

QAbstractItemView *KartenTitelWidget3::table() const
{
    return m_ui->tableWidgetKartenTitel;
}

QAbstractItemView *KartenTitelWidget3::thumbs() const
{
    return m_ui->thumbnailView;
}

QString KartenTitelWidget3::verzeichnisText() const
{
    return m_ui->labelVerzeichnis->text();
}

QString KartenTitelWidget3::themaText() const
{
    return m_ui->labelThema->text();
}

// The theme is also kept in `m_themaText`, because `setContent` writes the heading from there. For
// an entry that is not a double page, call this before `setContent`.
void KartenTitelWidget3::setLabel(const QString &category, const QString &theme)
{
    m_ui->labelVerzeichnis->setText(category);
    m_themaText = theme;
    m_ui->labelThema->setText(theme);
}

void KartenTitelWidget3::setContent(const QString &id, const QStringList &mapIds, int mainTheme, int subTheme,
                                    bool page)
{
    if (id == m_currentId)
        m_ui->labelThema->setText(m_themaText);
    m_currentId = id;
    // Selections go first: emptying the title model deletes its rows without notice, and a
    // selection left standing would point at rows that no longer exist.
    table()->clearSelection();
    m_titleModel->clear();
    thumbs()->clearSelection();
    m_thumbnailModel->clear();
    if (page) {
        const VLMapManager *maps = m_thumbnailModel->catalogue();
        const SeitenInfo *info = maps ? maps->getSeitenInfo(id) : nullptr;
        // A double page names its own headings. If the catalogue does not know the page, both keep
        // their earlier text; if only the category table is missing, the category heading becomes
        // empty.
        if (info) {
            const VLVzInfo *categories = maps->categoryTable();
            m_ui->labelVerzeichnis->setText(categories ? categories->name(info->vzId) : QString());
            m_themaText = info->titel;
        }
    }
    m_ui->labelThema->setText(m_themaText);
    setContent2(mapIds, mainTheme, subTheme);
}

// Appends to both models without emptying them, so the caller must have cleared them.
void KartenTitelWidget3::setContent2(const QStringList &mapIds, int mainTheme, int subTheme)
{
    // Work for the previous list is stopped before a new request is made.
    if (!m_loader->isCanceled())
        m_loader->cancel();
    const double s = ApplicationServices::currentScale();
    // The side of the square the placeholder is fitted into, keeping its proportions: at scale
    // 1.25 it is 320 pixels. A placeholder that cannot be read stays a null pixmap and is not
    // scaled.
    const int side = int(256 * s);
    const QString placeholder = services() ? services()->productFilePath(ProduktFileStructure::PlaceholderThumbnail) : QString();
    m_placeholder = QPixmap(placeholder);
    if (!m_placeholder.isNull())
        m_placeholder = m_placeholder.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    const VLMapManager *maps = m_thumbnailModel->catalogue();
    const VLVzInfo *categories = maps ? maps->categoryTable() : nullptr;
    // Keyed by map id, so an id listed twice is requested once.
    QMap<QString, QString> files;
    for (const QString &id : mapIds) {
        const MapInfoExt *entry = maps ? maps->mapInfoExt(id) : nullptr;
        if (!entry)
            continue;
        auto *row = new TitelItem;
        row->text = entry->titel;
        const QColor colour = categories ? categories->color(entry->verzeichnisId) : QColor();
        row->icon.addPixmap(ContentHelper2::drawIcon(entry->seite, colour), QIcon::Normal, QIcon::Off);
        row->id = entry->digiId;
        // Map "abc" under main theme 2 and sub theme 3 gets the full id "abc#2.3". A negative main
        // theme means there is none, and the full id stays empty.
        if (mainTheme >= 0)
            row->fullId = entry->digiId + QLatin1Char('#') + QStringLiteral("%1.%2").arg(mainTheme).arg(subTheme);
        m_titleModel->append(row);
        auto *cell = new ThumbnailItem;
        cell->mapId = entry->digiId;
        m_thumbnailModel->append(cell);
        files.insert(id, Map::thumbnailFile(id));
    }
    // Appending tells the view nothing; this one signal makes it lay out all new rows together.
    emit m_titleModel->layoutChanged();
    m_loader->requestImage(files);
}

// Runs once per loaded map. The loader delivers a QImage because pixmaps belong to the GUI thread,
// so the conversion happens here. A null image gives the cell the placeholder, and an id without a
// cell changes no cell.
void KartenTitelWidget3::slotSetImage(const QString &mapId, const QImage &image)
{
    for (ThumbnailItem *cell : m_thumbnailModel->items()) {
        if (cell->mapId == mapId) {
            cell->thumbnail = image.isNull() ? m_placeholder : QPixmap::fromImage(image);
            break;
        }
    }
    emit m_thumbnailModel->layoutChanged();
}

void KartenTitelWidget3::setThumbnail(const QString &mapId)
{
    QItemSelectionModel *selection = thumbs()->selectionModel();
    if (mapId.isEmpty()) {
        selection->clearSelection();
        return;
    }
    if (selection->hasSelection())
        selection->clearSelection();
    // The search starts at row 0, ends at the first hit and compares the whole id exactly.
    const QModelIndexList hits = m_thumbnailModel->match(m_thumbnailModel->index(0, 0), ThumbnailListModel::MapIdRole,
                                                         mapId, 1, Qt::MatchExactly);
    if (hits.isEmpty()) {
        selection->clearSelection();
        return;
    }
    selection->select(hits.first(), QItemSelectionModel::Select);
    thumbs()->scrollTo(hits.first(), QAbstractItemView::EnsureVisible);
}

// Selecting through the selection model does not emit `pressed`, so the thumbnail is set here
// directly. An unknown title clears the strip's selection but leaves the title list's as it was.
void KartenTitelWidget3::setSelected(const QString &title, bool noSelect)
{
    if (noSelect)
        return;
    const QModelIndexList hits =
        m_titleModel->match(m_titleModel->index(0, 0), MyListModel::TextRole, title, 1, Qt::MatchExactly);
    if (hits.isEmpty()) {
        setThumbnail(QString());
        return;
    }
    QItemSelectionModel *selection = table()->selectionModel();
    const QModelIndexList selected = selection->selectedIndexes();
    // Only the first selected row is deselected, which relies on the list having at most one.
    if (!selected.isEmpty())
        selection->select(selected.first(), QItemSelectionModel::Deselect);
    selection->select(hits.first(), QItemSelectionModel::Select);
    setThumbnail(hits.first().data(MyListModel::IdRole).toString());
}

void KartenTitelWidget3::pressTitleOf(const QString &mapId)
{
    const QModelIndexList hits =
        m_titleModel->match(m_titleModel->index(0, 0), MyListModel::IdRole, mapId, 1, Qt::MatchExactly);
    if (hits.isEmpty())
        return;
    QItemSelectionModel *selection = table()->selectionModel();
    const QModelIndexList selected = selection->selectedIndexes();
    if (!selected.isEmpty())
        selection->select(selected.first(), QItemSelectionModel::Deselect);
    selection->select(hits.first(), QItemSelectionModel::Select);
    // A selection made in code emits no `pressed`. Sending it by hand runs `slotTableItemClicked`,
    // which selects the thumbnail, and reaches other listeners as a real press would.
    emit table()->pressed(hits.first());
}

// `role` is the model role of the cell part that was hit. The map id is copied out first, so what
// follows does not depend on the index staying valid.
void KartenTitelWidget3::slotButtonClicked(int role, const QModelIndex &tableItem)
{
    const QString mapId = tableItem.data(ThumbnailListModel::MapIdRole).toString();
    VLMapManager *maps = m_thumbnailModel->catalogue();
    switch (role) {
    case ThumbnailListModel::ThumbnailRole:
        // The title is chosen before the map opens, so both lists already show the map when
        // listeners react.
        pressTitleOf(mapId);
        emit signalChangeMapView(mapId);
        break;
    case ThumbnailListModel::FavoritRole:
        if (!maps)
            break;
        // Only removal asks first; adding happens at once. Without a message box, or with any
        // answer but Yes, the favourite stays.
        if (tableItem.data(ThumbnailListModel::FavoritRole).toBool()) {
            MessageWidget *box = services() ? services()->messageWidget() : nullptr;
            if (box
                && box->question(services()->parentWidget(), tr("Achtung"),
                                 tr("Möchten Sie diese Karte aus Ihren Favoriten entfernen?"),
                                 QMessageBox::Yes | QMessageBox::No)
                    == QMessageBox::Yes)
                maps->removeFromFavoriten(mapId);
        } else {
            maps->addToFavoriten(mapId);
        }
        break;
    case ThumbnailListModel::Has3DRole:
        // The relief view opens once the click has been handled.
        QTimer::singleShot(0, this, [this, mapId] {
            // Checked when the timer fires, not when it is set: `m_views` turns null if the view
            // control is destroyed meanwhile. With `this` as context, the call is dropped if the
            // widget itself goes first.
            if (VLViewControl *views = m_views)
                views->show3DView(mapId);
        });
        break;
    case ThumbnailListModel::AufgabenRole:
        pressTitleOf(mapId);
        if (VLViewControl *views = m_views)
            views->slotShowAufgaben(mapId);
        break;
    case ThumbnailListModel::CoachRole:
        CoachLink::openForMap(m_thumbnailModel->catalogue(), mapId);
        break;
    default:
        break;
    }
}

void KartenTitelWidget3::slotTableItemClicked(const QModelIndex &tableItem)
{
    if (tableItem.isValid() && tableItem.model())
        setThumbnail(tableItem.data(MyListModel::IdRole).toString());
}

void KartenTitelWidget3::slotTableItemDoubleClicked(const QModelIndex &tableItem)
{
    emit signalChangeMapView(tableItem.data(MyListModel::IdRole).toString());
}

void KartenTitelWidget3::slotBtnClicked(int btnId)
{
    if (btnId == 22 || btnId == 23)
        table()->horizontalScrollBar()->setValue(0);
}

void KartenTitelWidget3::retranslateUi()
{
    m_ui->retranslateUi(this);
}

// Selections are cleared before the models for the same reason as in `setContent`. The remembered
// id is emptied too, so the next fill counts as a new entry even if it shows the same one.
void KartenTitelWidget3::reset()
{
    // An emptied table keeps no chosen row.
    table()->clearSelection();
    thumbs()->clearSelection();
    m_titleModel->clear();
    emit m_titleModel->layoutChanged();
    m_thumbnailModel->clear();
    emit m_thumbnailModel->layoutChanged();
    m_ui->labelVerzeichnis->setText(QString());
    m_ui->labelThema->setText(QString());
    m_currentId = QString();
}

bool KartenTitelWidget3::eventFilter(QObject *object, QEvent *event)
{
    // Returning true swallows the event: a move without a modifier key never reaches the list, so
    // dragging over the rows does not carry the selection along. Moves with a key such as Ctrl
    // held pass through.
    if (object == table()->viewport() && event->type() == QEvent::MouseMove)
        return static_cast<QMouseEvent *>(event)->modifiers() == Qt::NoModifier;
    return QWidget::eventFilter(object, event);
}

void KartenTitelWidget3::setMapManager(VLMapManager *catalogue)
{
    // Not stored in this class; the fill and the cell buttons read it back through the model's
    // `catalogue`.
    m_thumbnailModel->setMapManager(catalogue);
}

void KartenTitelWidget3::setViewControl(VLViewControl *views)
{
    m_views = views;
}
