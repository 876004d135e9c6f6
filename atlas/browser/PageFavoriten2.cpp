/*
 * Supplies a title-flow page with the catalogue's favourites and moves the title selection to a
 * map that was just added. The form has to be set up before `wire`, which takes its table and
 * views, and `initUi` styles both the form and the scene.
 */
#include "PageFavoriten2.h"
#include "ui_PageFavoriten2.h"

#include "MyListModel.h"
#include "MyUI.h"
#include "VLMapManager.h"

#include <QItemSelectionModel>
#include <QListView>

PageFavoriten2::PageFavoriten2(QWidget *parent)
    : MapTitleFlowPage(5, parent)
    , ui(new Ui::PageFavoriten2)
{
    // The form names the page itself; a name the window gave it stays.
    const QString given = objectName();
    ui->setupUi(this);
    setObjectName(given.isEmpty() ? QStringLiteral("PageFavoriten2") : given);
    MyUI::adaptLayout({ui->verticalLayout_2, ui->verticalLayout});
    wire(ui->table, ui->views, QStringLiteral("FavCFScene"));
    initUi();
    retranslateUi();
    ui->trenner2->hide();
}

PageFavoriten2::~PageFavoriten2()
{
    delete ui;
}

void PageFavoriten2::initUi()
{
    MyUI::instance()->initUi(ui);
    styleScene();
}

QStringList PageFavoriten2::mapIds() const
{
    VLMapManager *maps = mapManager();
    return maps ? maps->favoriten() : QStringList();
}

void PageFavoriten2::favoriten(const QString &mapId, bool removed)
{
    if (removed || !mTable || !mTable->selectionModel() || !mTable->selectionModel()->hasSelection())
        return;
    QItemSelectionModel *selection = mTable->selectionModel();
    // The old row is deselected before the search, so a title that is not found leaves nothing
    // selected. Rows are matched by their exact title text, and of several equal titles the first
    // is chosen.
    const QModelIndex old = selection->selectedIndexes().value(0);
    if (old.isValid())
        selection->select(old, QItemSelectionModel::Deselect);
    QAbstractItemModel *model = mTable->model();
    const QModelIndexList hits =
        model->match(model->index(0, 0), MyListModel::TextRole, titel(mapId), 1, Qt::MatchExactly);
    if (!hits.isEmpty())
        selection->select(hits.first(), QItemSelectionModel::Select);
}
