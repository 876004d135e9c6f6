/*
 * Runs a search in one of two scopes, shows its hits in that scope's table and keeps the hit
 * counter and the legends in step. sucheNach takes the engine from suchePhonet, passes the
 * engine's result to the scope's view and stores the count the view returns. The engine is made
 * late, so the product's files and catalogue wait in members until then, and a postponed opening
 * of the register is carried out at the same point. The category maps belong to this widget and
 * the views get pointers to them, so refilling the maps changes what the views read.
 */
#include "ResultWidget5.h"

#include "ApplicationServices.h"
#include "MessageWidget.h"
#include "DBSuche2.h"
#include "HelperFunction.h"
#include "MyUI.h"
#include "PsdLayerInfoQt.h"
#include "ResultLegende.h"
#include "ResultView2.h"
#include "SearchMapHost.h"
#include "ui_ResultLegende.h"
#include "ui_ResultWidget5.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {

// These ids are the keys of m_views and m_hitCounts. The derived search window gives its scope
// buttons the same values and passes a checked button's id straight on as the scope, so both sets
// must change together.
constexpr int kAllMaps = 1;
constexpr int kCurrentMap = 2;

double resultScale()
{
    return ApplicationServices::currentScale();
}

} // namespace

ResultWidget5::ResultWidget5(QWidget *parent)
    : VLBasisWidget(QStringLiteral("suchergebniswidget"), parent)
    , ui(new Ui::ResultWidget5)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("suchergebniswidget"));
    MyUI::adaptLayout({ui->verticalLayout_6, ui->verticalLayout_5, ui->verticalLayout_2, ui->horizontalLayout,
                       ui->horizontalLayout_3, ui->horizontalLayout_4, ui->verticalLayout_9, ui->verticalLayout,
                       ui->verticalLayout_3, ui->verticalLayout_4, ui->horizontalLayout_2, ui->verticalLayout_8,
                       ui->gridLayout_Kartentypen, ui->gridLayout_Kategorien});
    ui->btnSucheOk->hide();
    // The legend panel stays hidden inside the form until slotLegendeClicked moves it into a
    // window of its own.
    ui->wLegende->hide();
    connect(ui->btnLegende, &QAbstractButton::clicked, this, &ResultWidget5::slotLegendeClicked);
    const std::pair<int, MultisortTableView *> tables[] = {{kAllMaps, ui->tvAllMaps}, {kCurrentMap, ui->tvCurrentMap}};
    for (const auto &table : tables) {
        auto *view = new ResultView2(this);
        view->initialize(table.second);
        connect(view, &ResultView2::signalChangeMapView, this, &ResultWidget5::signalChangeMapView);
        // A hit handled on the map shown closes the window, with the window's own steps.
        connect(view, &ResultView2::signalCloseWindow, this, [this] { schliessen(); });
        m_views.insert(table.first, view);
    }
    initUi();
    // The views must be in m_views by now, because retranslateUi also sets the header titles of
    // their tables.
    retranslateUi();
}

ResultWidget5::~ResultWidget5()
{
    // The tables read the category maps and the engine: they go first.
    qDeleteAll(m_views);
    m_views.clear();
    // The engine may never have been made, and the legend pointer reads null once its parent has
    // deleted the window; deleting null does nothing in either case. ui holds only pointers to the
    // widgets, which their Qt parents delete.
    delete m_engine;
    delete m_legend;
    delete ui;
}

void ResultWidget5::initUi()
{
    MyUI::instance()->initUi(ui);
}

void ResultWidget5::retranslateUi()
{
    ui->label->setText(tr("Suche:"));
    ui->btnGesamtRegister->setText(tr("Gesamt"));
    ui->btnGesamtRegister->setToolTip(tr("In allen Karten suchen"));
    ui->btnAktuellRegister->setText(tr("Aktuelle Karte"));
    ui->btnAktuellRegister->setToolTip(tr("In aktueller Karte suchen"));
    ui->searchLine->setToolTip(tr("Suche im Register oder nach Seitenzahl"));
    ui->searchLine->lineEdit()->setPlaceholderText(tr("Suchbegriff oder Seitenzahl"));
    ui->searchLine->retranslateUi();
    ui->btnSucheOk->setText(tr("OK"));
    ui->btnLegende->setText(tr("Legende"));
    ui->btnLegende->setToolTip(tr("Erläuterung der Kartentypen"));
    ui->lblKartentypen->setText(tr("Kartentypen:"));
    ui->labelTopo->setText(tr("Kartenerschließung und Topographie (physische Karte)"));
    ui->labelPhy->setText(tr("Natur und Umwelt"));
    ui->labelPol->setText(tr("Politik und Geschichte"));
    ui->labelBev->setText(tr("Bevölkerung und Siedlung"));
    ui->labelWirt->setText(tr("Wirtschaft und Entwicklung"));
    ui->lblKategorien->setText(tr("Kategorien:"));
    // m_hitCount is -1 until a search has been shown, so translating the form before that leaves
    // the counter empty. Later the same number is written again with the new text.
    if (m_hitCount >= 0 && !ui->lblSearchCounter->text().isEmpty())
        showCount(m_hitCount);
    for (ResultView2 *view : qAsConst(m_views))
        view->setHeaderTitles();
}

void ResultWidget5::showCount(int count)
{
    ui->lblSearchCounter->setText(tr("%1 Treffer").arg(count));
}

void ResultWidget5::sucheNach(int scopeId, const QString &query, bool force)
{
    bool number = false;
    // "12" ends here with table and counter untouched, while "12a" is searched. Digits too large
    // for an int fail the conversion and are searched as text too.
    query.toInt(&number);
    if (number)
        return;
    ResultView2 *view = m_views.value(scopeId);
    if (!view)
        return;
    // The key ignores the case of the first letter only: "berlin" and "Berlin" share the key
    // "Berlin", but "BERLIN" is another one. The engine still gets the query as typed.
    QString key = query;
    if (!key.isEmpty())
        key[0] = key.at(0).toUpper();
    // The table still holds this text's hits, so only the counter has to follow. With 12 hits in
    // scope 1 and 3 in scope 2, going back to scope 1 with the same text shows 12 again without a
    // search.
    if (!force && view->lastSearchKey() == key) {
        m_hitCount = m_hitCounts.value(scopeId, 0);
        showCount(m_hitCount);
        return;
    }
    QStringList registerIds;
    // For all maps the list stays empty. For the current map it holds exactly one id, which is an
    // empty string while no host is set.
    if (scopeId == kCurrentMap)
        registerIds << (m_host ? m_host->shownMapId() : QString());
    DBSuche2 *engine = suchePhonet();
    const auto *result = engine->sucheNach(query, registerIds, scopeId != kCurrentMap);
    const int count = view->showSearchResult(query, result);
    // A search the closed register could not answer is no search shown: the same text
    // runs again once the register is open.
    if (!result)
        view->setLastSearchKey(QString());
    else if (!force)
        view->setLastSearchKey(key);
    // The count is kept per scope for the shortcut above; m_hitCount is the one on display,
    // whichever scope it came from.
    m_hitCounts.insert(scopeId, count);
    m_hitCount = count;
    showCount(count);
}

DBSuche2 *ResultWidget5::suchePhonet()
{
    if (!m_engine) {
        m_engine = new DBSuche2;
        // setProduct may have run long before the engine existed, so the stored product is handed
        // over now, ahead of any opening. The views get the engine here too, as they were built
        // without one.
        m_engine->setProduct(m_files, m_catalogue);
        for (ResultView2 *view : qAsConst(m_views))
            view->setEngine(m_engine);
    }
    // The flag is cleared before the opening, so one request opens the register once. Damage is
    // reported only here, right after an opening, and not again with each search.
    if (m_openPending) {
        m_openPending = false;
        m_engine->setupDatabase();
        reportDamagedRegisters();
    }
    return m_engine;
}

void ResultWidget5::reportDamagedRegisters()
{
    const auto &damaged = m_engine->damagedRegisters();
    ApplicationServices *services = ApplicationServices::instance();
    MessageWidget *box = services ? services->messageWidget() : nullptr;
    // Without a message box the report is dropped and the search goes on.
    if (damaged.isEmpty() || !box)
        return;
    QStringList files;
    for (const auto &file : damaged)
        files << QDir::toNativeSeparators(file.first);
    // A file name is content, never markup.
    box->plainInformation(services->parentWidget(), tr("Information"),
                          tr("Das Ortsregister ist beschädigt. Die Suche findet nicht alle Orte, bis es neu "
                             "installiert ist:\n%1")
                              .arg(files.join(QLatin1Char('\n'))));
}

void ResultWidget5::openDatabaseOnFirstUse()
{
    m_openPending = true;
}

void ResultWidget5::closeDatabase()
{
    m_openPending = false;
    if (m_engine)
        m_engine->closeDatabase();
}

// An existing engine closes the old product's register before it learns of the new files. Without
// an engine the two pointers are just stored for suchePhonet.
void ResultWidget5::setProduct(const ProduktFileStructure *files, VLMapManager *catalogue)
{
    m_files = files;
    m_catalogue = catalogue;
    // This drops an opening requested earlier, so openDatabaseOnFirstUse must be called after
    // setProduct, not before it.
    m_openPending = false;
    if (m_engine) {
        m_engine->closeDatabase();
        m_engine->setProduct(files, catalogue);
    }
    for (ResultView2 *view : qAsConst(m_views))
        view->setCatalogue(catalogue);
}

void ResultWidget5::setMapHost(SearchMapHost *host)
{
    m_host = host;
    for (ResultView2 *view : qAsConst(m_views))
        view->setHost(host);
}

void ResultWidget5::setupSearchItems(const QList<PsdLayerInfoQt *> *items)
{
    // The views may already hold pointers to these maps, so with a null list they see them empty
    // rather than with the last product's categories.
    m_icons.clear();
    m_names.clear();
    m_order.clear();
    if (!items)
        return;
    for (int i = 0; i < items->size(); ++i) {
        const PsdLayerInfoQt *entry = items->at(i);
        if (!entry)
            continue;
        m_icons.insert(entry->sigcode, entry->picture);
        m_names.insert(entry->sigcode, entry->text);
        // The order map goes from list position to sigcode. A null entry leaves a gap: with the
        // second of three entries null, the keys are 0 and 2.
        m_order.insert(i, entry->sigcode);
    }
    const int n = items->size();
    QGridLayout *grid = ui->gridLayout_Kategorien;
    // Labels of the last layout are reused below, so rows are removed only when the list has
    // shrunk and old labels would be left over. Going from 7 entries to 5 removes (7 + 1) / 2 = 4
    // rows and builds the grid anew.
    if (m_laidOut > 0 && n < m_laidOut) {
        const int rows = (m_laidOut + 1) / 2;
        for (int row = 0; row < rows; ++row)
            HelperFunction::removeRow(grid, row, true);
    }
    m_laidOut = n;
    // The entries fill two halves side by side, each with an icon and a name column. With n = 5,
    // half is 3: entries 0 to 2 take rows 0 to 2 in columns 0 and 1, entries 3 and 4 take rows 0
    // and 1 in columns 2 and 3.
    const int half = (n + 1) / 2;
    const double s = resultScale();
    for (int i = 0; i < n; ++i) {
        const PsdLayerInfoQt *entry = items->at(i);
        if (!entry)
            continue;
        const int column = i < half ? 0 : 2;
        const int row = i < half ? i : i - half;
        QPixmap picture = entry->picture;
        // The longer side decides, which keeps the proportions: at scale 1 a picture of 50 x 20
        // becomes 25 x 10, and one of 20 x 40 becomes 8 x 16. A null picture is passed on and
        // leaves the label blank.
        if (!picture.isNull())
            picture = picture.width() > picture.height()
                ? picture.scaledToWidth(int(25 * s), Qt::SmoothTransformation)
                : picture.scaledToHeight(int(16 * s), Qt::SmoothTransformation);
        QLayoutItem *iconCell = grid->itemAtPosition(row, column);
        if (auto *label = iconCell ? qobject_cast<QLabel *>(iconCell->widget()) : nullptr) {
            label->setFixedSize(int(25 * s), int(16 * s));
            label->setPixmap(picture);
        } else {
            grid->addWidget(addKategorieIcon(picture), row, column);
        }
        QLayoutItem *nameCell = grid->itemAtPosition(row, column + 1);
        if (auto *label = nameCell ? qobject_cast<QLabel *>(nameCell->widget()) : nullptr)
            label->setText(entry->text);
        else
            grid->addWidget(addKategorieString(entry->text), row, column + 1);
    }
    // The maps are members, so their addresses hold for as long as the views do; they are handed
    // over once they are filled.
    for (ResultView2 *view : qAsConst(m_views)) {
        view->setCategories(&m_icons, &m_names);
        view->setOrderMap(&m_order);
    }
}

// The label belongs to wKategorien from the start; the caller only has to place it in the grid.
QLabel *ResultWidget5::addKategorieIcon(const QPixmap &picture)
{
    const double s = resultScale();
    auto *label = new QLabel(ui->wKategorien);
    label->setFixedSize(int(25 * s), int(16 * s));
    label->setPixmap(picture);
    return label;
}

QLabel *ResultWidget5::addKategorieString(const QString &name)
{
    auto *label = new QLabel(ui->wKategorien);
    label->setText(name);
    // The row is as high as the sign beside it, but never lower than a line of the styled
    // text: at 16 pixels the bold names lost the bottoms of g, p and y.
    label->ensurePolished();
    label->setFixedHeight(qMax(int(16 * resultScale()), label->fontMetrics().height()));
    return label;
}

void ResultWidget5::reset()
{
    for (ResultView2 *view : qAsConst(m_views))
        view->reset();
}

ResultLegende *ResultWidget5::legendWindow() const
{
    return m_legend.data();
}

void ResultWidget5::slotLegendeClicked()
{
    if (!m_legend) {
        m_legend = new ResultLegende(parentWidget());
        // Adding the panel to this layout gives it a new parent, so it leaves the search form for
        // good. ui->wLegende still points to it.
        m_legend->form()->verticalLayout->addWidget(ui->wLegende);
        ui->wLegende->show();
        // A new window would open in the screen's corner, over the main window's top bar;
        // it opens centred on the main window, as the other tool windows without a place.
        m_legend->adjustSize();
        // Centring uses the window's size, so adjustSize has to come first.
        m_legend->centerToParent();
    }
    // A window just made is not visible yet and is shown; the next click closes it.
    if (m_legend->isVisible())
        m_legend->close();
    else
        m_legend->show();
}
