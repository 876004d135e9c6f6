/*
 * Turns the result of a search into a grouped table and answers the clicks on it. The controller
 * is bound to its table first and then shows one result after another: each class with hits is
 * sorted, gets a header row in the main model, and has its hits written as rows into a model of
 * its own. What a later double click needs (map id, code, outline, kind of hit) is stored in the
 * cells' roles and read back from there, so no list of hits is kept. Column resizes lead, through
 * a timer, to a re-fit of the rows.
 */
#include "ResultView2.h"

#include "AlphanumSortProxyModel.h"
#include "ApplicationServices.h"
#include "MapInfoExt.h"
#include "MessageWidget.h"
#include "MultisortTableView.h"
#include "MyItemModel.h"
#include "MyUI.h"
#include "QssSkin.h"
#include "ResultOrder.h"
#include "ResultViewDelegate.h"
#include "SCol.h"
#include "SearchHitClass.h"
#include "SearchMapHost.h"
#include "TagPainter.h"
#include "VLMapManager.h"
#include "VLPsdManager.h"
#include "VisibleRowFitter.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QStandardItem>
#include <QTimer>
#include <QVector>

#include <algorithm>

namespace {

// The buttons of the layer page that the question before a register hit clicks.
constexpr int kSaveSelectionButton = 7;
constexpr int kAllContentsBox = 4;
constexpr int kLabelsBox = 1;

// Catalogue hits show the category of maps (titles) or of themes (themes, keywords).
constexpr int kMapCategory = 99;
constexpr int kThemeCategory = 15;
// The name column's width before it is fitted to the names.
constexpr int kNameWidth = 220;

double scale()
{
    return ApplicationServices::currentScale();
}

QStandardItem *fixedItem()
{
    auto *item = new QStandardItem;
    item->setFlags(item->flags() & ~(Qt::ItemIsEditable | Qt::ItemIsUserCheckable));
    return item;
}

} // namespace

ResultView2::ResultView2(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("ResultView2"));
    const int side = int(32 * scale());
    // Filled here, before a search can be shown, because mapTypeOrder reads 0 for a name missing
    // from the shared order table.
    for (const MapType &type : knownMapTypes()) {
        m_mapTypeIcons.insert(type.name, MyUI::pixmap(SCol::c(type.colourId), QSize(side, side), 0));
        g_mapTypeOrderMap2.insert(type.name, type.order);
    }
    if (VLPsdManager *images = MyUI::productImages())
        m_downloadIcon = images->icon(PSD_HERUNTERLADEN);
}

ResultView2::~ResultView2() = default;

// Call it once per table: the icon size is multiplied by the scale and the signals are connected
// on each call. The model exists only from here on, and setResult, newItem and newRowItem use it
// without a check.
void ResultView2::initialize(MultisortTableView *table)
{
    if (!table)
        return;
    m_table = table;
    QHeaderView *header = table->horizontalHeader();
    connect(header, &QHeaderView::sectionClicked, this, &ResultView2::slotHeaderClicked);
    table->setStyleSheet(QssSkin::bkg(150));
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->setModifier(Qt::ShiftModifier);
    table->setSortingEnabled(true);
    if (VLPsdManager *images = MyUI::platformImages())
        table->setSortIcons(QIcon(images->pixmapFromName(QStringLiteral("bullet_up"))),
                            QIcon(images->pixmapFromName(QStringLiteral("bullet_down"))));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    const QSize icons = table->iconSize();
    table->setIconSize(QSize(qRound(icons.width() * scale()), qRound(icons.height() * scale())));

    m_model = new MyItemModel(0, ColumnCount, this);
    setHeaderTitles();
    table->setItemDelegate(new ResultViewDelegate(table));
    table->setModel(m_model);
    table->setProxyModel(m_model);
    table->setPlainKeys(ColumnTypes);
    table->proxyModel()->setSortingEnabled(false);
    connect(table, &QAbstractItemView::doubleClicked, this, &ResultView2::slotTableItemClicked);

    table->setColumnWidth(ColumnCategory, 103);
    table->setColumnWidth(ColumnName, kNameWidth);
    table->setColumnWidth(ColumnTypes, 103);
    table->setFocusPolicy(Qt::NoFocus);
    table->setWordWrap(true);
    header->setStretchLastSection(true);
    header->setFrameStyle(QFrame::Panel | QFrame::Plain);
    header->show();
    // Connected after the starting widths are set, so that setting them does not start the re-fit
    // timer.
    connect(header, &QHeaderView::sectionResized, this, &ResultView2::slotSectionResized);
    m_rowFitter = new VisibleRowFitter(table);
}

void ResultView2::setHeaderTitles()
{
    if (!m_model)
        return;
    m_model->setHorizontalHeaderLabels(MyItemModel::columnTitles());
}

// Works only after initialize; before that there is no model to take the map, and the call is
// dropped.
void ResultView2::setOrderMap(QMap<int, int> *order)
{
    if (m_model)
        m_model->setOrderMap(order);
}

// Keeps the pointers and looks the codes up while rows are filled, so a later change to the maps
// reaches the table with the next result.
void ResultView2::setCategories(const QMap<int, QPixmap> *icons, const QMap<int, QString> *names)
{
    m_icons = icons;
    m_names = names;
}

int ResultView2::showSearchResult(const QString &query, const DBSuche2::ResultTable *result)
{
    reset();
    // The answers about missing maps hold for one search only; a map that arrives in between is
    // then asked for anew.
    m_missingMaps.clear();
    const QString foldedQuery = DBSuche2::filterUtf8String(query, eFilterPost).toUpper();
    if (!m_model || !result)
        return 0;
    int total = 0;
    int groups = 0;
    for (const auto &list : *result) {
        total += list.size();
        groups += list.isEmpty() ? 0 : 1;
    }
    if (total == 0) {
        newRowItem(ColumnName, false)->setText(tr("Keine Treffer"));
        newItem(ColumnTitle, false)->setText(QStringLiteral("-"));
        // Plain mode makes slotHeaderClicked ignore the header while the message row is shown. The
        // next result with hits switches it off again.
        m_model->setPlainMode(true);
        if (m_table)
            m_table->setSortingEnabled(false);
        fitColumns();
        return 0;
    }
    m_model->setPlainMode(false);
    if (m_table)
        m_table->setSortingEnabled(true);

    // All rows at once: the table's proxy then maps them in one pass.
    m_model->insertRows(0, groups + total);
    m_model->beginFill();
    // The main model gets one header row per group and leaves the rows of its hits without items,
    // since setResult writes those into the class model. With 2, 0 and 5 hits in three classes, 2
    // + 7 = 9 rows are inserted and the headers stand in rows 0 and 3.
    int row = 0;
    // The map runs through its keys in ascending order, so the groups stand in the order of their
    // class numbers.
    for (auto it = result->cbegin(); it != result->cend(); ++it) {
        const int hitClass = it.key();
        if (it.value().isEmpty())
            continue;
        QVector<OrderedHit> hits;
        hits.reserve(it.value().size());
        for (const auto &hit : it.value()) {
            // Without a catalogue, or for an unknown map, the hit still gets its row, with a note
            // in place of the title.
            const MapInfoExt *map = m_catalogue ? m_catalogue->mapInfoExt(hit.first) : nullptr;
            // The name is folded exactly as the query is; otherwise case or spelling variants
            // would count as distance.
            hits.append(hitClass == HitSimilar
                            ? similarHit(hit, map, foldedQuery, DBSuche2::filterUtf8String(hit.second.displayName, eFilterPost).toUpper())
                            : orderedHit(hit, map));
        }
        // Not a stable sort: hits equal in all compared values may come out in either order.
        std::sort(hits.begin(), hits.end(), hitClass == HitSimilar ? compareSimilar : compareData2);

        QStandardItem *header = fixedItem();
        header->setFlags(header->flags() & ~Qt::ItemIsSelectable);
        header->setText(SearchHitClasses::label(hitClass).arg(hits.size()));
        m_model->setItem(row, ColumnCategory, header);
        row += 1 + hits.size();

        // Relies on the numbering of the classes: whatever lies above HitSimilar is treated as a
        // catalogue hit, which has no place to show on the map.
        const bool registerHit = hitClass <= HitSimilar;
        for (OrderedHit &ordered : hits) {
            // Changes the sorted copy, not the caller's result. The code set here chooses the
            // picture, the tool tip and the sort key of the category cell.
            if (hitClass == HitMapTitle || hitClass == HitPageTitle)
                ordered.hit.second.signatureCode = kMapCategory;
            else if (hitClass == HitThemes || hitClass == HitKeyword)
                ordered.hit.second.signatureCode = kThemeCategory;
            setResult(ordered.hit.second, ordered.map, hitClass, registerHit);
        }
    }
    m_model->endFill();
    if (m_table) {
        // A register whose maps name no map type, or only names that have no colour, would
        // show an empty column.
        bool anyTypes = false;
        for (int r = 0; r < m_model->rowCount() && !anyTypes; ++r)
            anyTypes = !m_model->index(r, ColumnTypes).data(IconRole).value<QIcon>().isNull();
        // Set both ways for each result with hits, so a column hidden for one search returns with
        // the next one that has pictures.
        m_table->setColumnHidden(ColumnTypes, !anyTypes);
        m_rowFitter->refit();
        // Width changes made here also reach slotSectionResized, which re-fits the rows once more
        // after its delay.
        fitColumns();
    }
    return total;
}

void ResultView2::setResult(const DBEntry &hit, const MapInfoExt *mapInfo, int hitClass, bool registerHit)
{
    QStandardItemModel *classModel = m_model->model(hitClass);
    QList<QStandardItem *> row;
    for (int column = 0; column < ColumnCount; ++column) {
        QStandardItem *item = column == ColumnCategory || column == ColumnTypes ? fixedItem() : new QStandardItem;
        // Every cell carries the class, so it can be read from whichever column is at hand.
        item->setData(hitClass, HitClassRole);
        row << item;
    }
    QStandardItem *category = row[ColumnCategory];
    category->setTextAlignment(Qt::AlignCenter);
    category->setData(QIcon(sign(hit.signatureCode)), IconRole);
    if (m_names)
        category->setToolTip(m_names->value(hit.signatureCode));
    // Also read back by slotTableItemClicked, which rebuilds the register entry from it; it has to
    // stay the plain signature code.
    category->setData(hit.signatureCode, SortKeyRole);

    QStandardItem *name = row[ColumnName];
    name->setText(hit.displayName);

    QStandardItem *types = row[ColumnTypes];
    types->setTextAlignment(Qt::AlignCenter);
    if (mapInfo && !mapInfo->kartentypen.isEmpty()) {
        const QStringList &names = mapInfo->kartentypen;
        types->setData(names.size() == 1 ? QIcon(m_mapTypeIcons.value(names.first())) : mapTypesIcon(names),
                       IconRole);
        types->setToolTip(names.join(QLatin1Char('|')));
        // A cell with several types sorts by its first one, as in the order the hits were filled
        // in.
        types->setData(g_mapTypeOrderMap2.value(names.first(), 0), SortKeyRole);
    }

    QStandardItem *title = row[ColumnTitle];
    // Such a row gets no map id, and a double click on it therefore does nothing.
    if (!mapInfo) {
        title->setText(tr("Keine Daten vorhanden"));
    } else {
        title->setText(mapInfo->titel);
        if (isMapMissing(mapInfo->id))
            title->setData(m_downloadIcon, Qt::DecorationRole);
        name->setData(mapInfo->id, MapIdRole);
        name->setData(registerHit, RegisterHitRole);
        name->setData(hit.polygonText, PolygonRole);
    }
    // The class model takes over the items; they must not be deleted or used in another row.
    classModel->appendRow(row);
}

bool ResultView2::isMapMissing(const QString &mapId)
{
    if (!m_catalogue)
        return false;
    // A "not missing" answer is stored as well, so the catalogue is spared the second question in
    // both cases.
    auto known = m_missingMaps.constFind(mapId);
    if (known == m_missingMaps.constEnd())
        known = m_missingMaps.insert(mapId, m_catalogue->isMissing(mapId));
    return known.value();
}

QIcon ResultView2::mapTypesIcon(const QStringList &types) const
{
    // All type squares have one size; a first type without a square takes it from the next.
    QPixmap first;
    for (const QString &type : types)
        if (first.isNull())
            first = m_mapTypeIcons.value(type);
    const int w = first.width();
    const int h = first.height();
    const double gap = 10 * scale();
    const int n = types.size();
    // Three squares 32 wide at scale 1 need 3 * 32 + 2 * 10 = 116 and are drawn at 0, 42 and 84. A
    // type without a square leaves its place empty, which keeps the others in position.
    QPixmap picture(int(n * w + (n - 1) * gap), h);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    int x = 0;
    for (const QString &type : types) {
        const QPixmap icon = m_mapTypeIcons.value(type);
        if (!icon.isNull())
            painter.drawPixmap(x, 0, icon);
        x = int(x + w + gap);
    }
    painter.end();
    return QIcon(picture);
}

void ResultView2::reset()
{
    if (m_model)
        m_model->reset();
    if (m_table)
        m_table->proxyModel()->clearSortColumns();
}

// Needs at least one row, because it writes into the last one; newRowItem adds that row first. The
// model owns the returned item, so the pointer is good only until the table is emptied.
QStandardItem *ResultView2::newItem(int column, bool selectable)
{
    auto *item = new QStandardItem;
    if (!selectable)
        item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsUserCheckable));
    m_model->setItem(m_model->rowCount() - 1, column, item);
    return item;
}

QStandardItem *ResultView2::newRowItem(int column, bool selectable)
{
    m_model->insertRow(m_model->rowCount());
    return newItem(column, selectable);
}

QPixmap ResultView2::sign(int code) const
{
    return m_icons ? m_icons->value(code) : QPixmap();
}

QIcon ResultView2::drawIcon(const QString &text, const QColor &colour)
{
    return QIcon(TagPainter::draw(text, colour, Qt::white, 10, 7));
}

void ResultView2::resetColumn(bool)
{
    if (m_rowFitter)
        m_rowFitter->refit();
}

void ResultView2::fitColumns()
{
    if (!m_table)
        return;
    // The title column is left out: as the last section it stretches over whatever width remains.
    for (int column = ColumnCategory; column <= ColumnTypes; ++column)
        m_table->resizeColumnToContents(column);
    // A map-title hit is named by a whole map title: fitted to such names, the name column
    // pushed the map titles behind the table's scroll bar. The names wrap instead, in at
    // most half the room the category and map-type columns leave, and never narrower than
    // the column starts.
    int room = m_table->viewport()->width();
    for (int column : {ColumnCategory, ColumnTypes})
        if (!m_table->isColumnHidden(column))
            room -= m_table->columnWidth(column);
    // With a viewport of 1000 and two side columns of 103, room is 794 and the limit 397. A
    // viewport of 500 leaves 294, whose half is below 220, so 220 applies.
    const int widest = qMax(kNameWidth, room / 2);
    if (m_table->columnWidth(ColumnName) > widest)
        m_table->setColumnWidth(ColumnName, widest);
}

void ResultView2::slotTableItemClicked(const QModelIndex &index)
{
    if (!m_model || !index.isValid())
        return;
    // A view reports indexes of its proxy, whose row numbers can differ from the model's once the
    // groups are sorted.
    const QModelIndex source =
        m_table && index.model() == m_table->proxyModel() ? m_table->proxyModel()->mapToSource(index) : index;
    const QModelIndex nameCell = m_model->index(source.row(), ColumnName);
    const QString mapId = nameCell.data(MapIdRole).toString();
    // Ends the click on group headers, on the "Keine Treffer" row and on hits without map data,
    // none of which carries an id.
    if (mapId.isEmpty())
        return;
    const int code = m_model->index(source.row(), ColumnCategory).data(SortKeyRole).toInt();
    const bool registerHit = nameCell.data(RegisterHitRole).toBool();
    // Stays a default place when there is no engine. It is looked up ahead of the branches because
    // both the map change and the map already shown use it.
    RegisterNodeInfoExt place;
    if (registerHit && m_engine) {
        const DBEntry entry(mapId, code, nameCell.data().toString(), nameCell.data(PolygonRole).toString());
        place = m_engine->queryRegNodeInfo(&entry);
    }
    // Without a host the current id is empty and so differs from mapId, which is not; the branch
    // below then returns. From there on m_host is known to be set.
    const QString current = m_host ? m_host->shownMapId() : QString();
    if (mapId != current) {
        // The host receives the place before the signal asks for the map, so it is already there
        // when the map is opened.
        if (registerHit && m_host)
            m_host->showLocation(place, true);
        emit signalChangeMapView(mapId);
        return;
    }
    ApplicationServices *services = ApplicationServices::instance();
    MessageWidget *box = services ? services->messageWidget() : nullptr;
    if (!registerHit) {
        if (box)
            box->information(services->parentWidget(), tr("Information"),
                             tr("Die gewählte Karte wird bereits angezeigt."), QMessageBox::Ok);
        emit signalCloseWindow();
        return;
    }
    // Asked only if the hit could stay hidden: there is a layer page and not all text is selected.
    // Without a message box the layers are left as they are.
    if (m_host->hasLayerPage() && !m_host->allTextSelected() && box) {
        const int answer = box->question(services->parentWidget(), tr("Ebenenauswahl"),
                                         tr("Möchten Sie alle Ebenen einschalten, um das Suchergebnis sichtbar zu "
                                            "machen? Ihre aktuelle Ebenenauswahl wird gespeichert."),
                                         QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes) {
            // Saving comes first, while the selection is still the user's own; the second click
            // changes it.
            m_host->clickLayerButton(kSaveSelectionButton);
            m_host->clickLayerButton(m_host->allKSelected() ? kLabelsBox : kAllContentsBox);
        }
    }
    emit signalCloseWindow();
    m_host->setItemsPosition();
    m_host->showLocation(place, false);
}

void ResultView2::slotHeaderClicked(int column)
{
    // In plain mode the table holds a single message and there is nothing to sort.
    if (!m_model || m_model->plainMode())
        return;
    m_model->headerClicked(column);
    if (m_table)
        m_table->viewport()->update();
}

void ResultView2::slotSectionResized(int, int, int)
{
    if (!m_rowTimer) {
        m_rowTimer = std::make_unique<QTimer>();
        m_rowTimer->setSingleShot(true);
        m_rowTimer->setInterval(1000);
        connect(m_rowTimer.get(), &QTimer::timeout, this, [this] {
            if (m_rowFitter)
                m_rowFitter->refit();
        });
    }
    // Each resize starts the second anew, so dragging a column edge leads to one re-fit, a second
    // after the last movement, and not to one per pixel.
    m_rowTimer->stop();
    m_rowTimer->start();
}
