#include "PageSachgruppen2.h"
#include "ui_PageSachgruppen2.h"

#include "ApplicationServices.h"
#include "CfScene.h"
#include "EntryPageSupport.h"
#include "HighlightScrollBar.h"
#include "KartenTitelWidget3.h"
#include "ListPageSupport.h"
#include "ListView.h"
#include "MapInfoExt.h"
#include "MyListModel.h"
#include "MyUI.h"
#include "SCol.h"
#include "TableWidgetUi2.h"
#include "TopBarWidget2.h"
#include "VLMapManager.h"
#include "VLSgInfo.h"
#include "ViewsWidgetUi2.h"

#include <QItemSelectionModel>
#include <QLayout>
#include <QListView>

#include <algorithm>

namespace {

// The badge's text colour while its row is chosen.
const QColor kSelectedBadgeText(0, 69, 139);

QIcon countBadge(int count)
{
    const QString text = QStringLiteral("%1").arg(count);
    QIcon badge;
    badge.addPixmap(ContentHelper2::drawIcon2(text, Qt::transparent, kSelectedBadgeText), QIcon::Selected,
                    QIcon::On);
    badge.addPixmap(ContentHelper2::drawIcon2(text, Qt::transparent, Qt::white), QIcon::Normal, QIcon::On);
    return badge;
}

} // namespace

PageSachgruppen2::PageSachgruppen2(QWidget *parent)
    : QWidget(parent)
    , ContentHelper2(this)
    , ui(new Ui::PageSachgruppen2)
{
    // One group's subtopics at a time: a group press refills the title list.
    mAllTitlesInTable = false;
    setUpListPage(*this, *ui, QStringLiteral("PageSachgruppen2"), [this] {
        MyUI::adaptLayout({ui->verticalLayout_3, ui->verticalLayout, ui->verticalLayout_2});
    });
}

PageSachgruppen2::~PageSachgruppen2()
{
    delete ui;
}

void PageSachgruppen2::initUi()
{
    MyUI::instance()->initUi(ui);
    if (mScene)
        mScene->setTopBottomColor(SCol::c(170), SCol::c(160));
}

void PageSachgruppen2::retranslateUi()
{
    // The title list panel's own retranslation empties its caption: the caption follows.
    ContentHelper2::retranslateUi();
    setTableCountLabel(tr("Unterthemen"), false);
}

// --- Filling ----------------------------------------------------------------------------

void PageSachgruppen2::initialize(int group)
{
    ui->topBar->setContent(mSgInfo, 2);
    ui->wTopBar->setMaximumHeight(ui->topBar->maximumHeight());

    ContentHelper2::initialize(group);
    setContent(group);

    buildCoverFlow();
    if (mScene) {
        mScene->setThumbnailFileList(mCoverFlow.files, mCoverFlow.ids, nullptr);
        mScene->setThumbnailIdMap(mCoverFlow.titles);
    }

    // The strip opens on its first group, whatever group was listed first.
    chooseStripRow(*this, 0);
}

void PageSachgruppen2::buildCoverFlow()
{
    mCoverFlow = EntryPageSupport::CoverFlow();
    VLMapManager *maps = mapManager();
    if (!maps || !mSgInfo)
        return;
    // Walked in the strip's order, so that the wheel turns through the groups as the strip
    // lists them; subtopics without text still hold maps and are walked too.
    mCoverFlow = EntryPageSupport::coverFlow(*maps, EntryPageSupport::kGroupFiling, mSgInfo->sgOrderMap()->values(),
                                             platzhalter());
}

void PageSachgruppen2::setContent(int group)
{
    VLMapManager *maps = mapManager();
    const QStringList subtopics = maps ? maps->unterthemaList(group) : QStringList();
    QListView *titles = ui->table->table();
    if (subtopics.isEmpty()) {
        // The panel and its caption stay; the rows of the group before stay in the model.
        titles->setVisible(false);
        if (mKtWidget)
            mKtWidget->setVisible(false);
        return;
    }
    titles->clearSelection();
    setTableContent(ui->table->model(), group, subtopics);
    titles->setVisible(true);
    if (mKtWidget)
        mKtWidget->setVisible(true);
    setTableCountLabel(tr("Unterthemen"), false);
    fitTitleListHeight();
}

void PageSachgruppen2::fitTitleListHeight()
{
    QListView *titles = ui->table->table();
    // The list lays its items out late; the rectangles must be those of the new rows.
    titles->doItemsLayout();
    QMap<int, int> columnBottom;
    const QAbstractItemModel *model = titles->model();
    for (int row = 0; model && row < model->rowCount(); ++row) {
        const QRect rect = titles->visualRect(model->index(row, 0));
        if (rect.isEmpty())
            continue;
        const int width = rect.right() - rect.left() + 1;
        columnBottom.insert(rect.left() / width, rect.bottom() + 1);
    }
    int lowest = 0;
    for (int bottom : columnBottom)
        lowest = std::max(lowest, bottom);
    titles->setMaximumHeight(int(ApplicationServices::currentScale() * 20.0 + lowest));
    // The title panel keeps exactly this height, and it sets the browser window's smallest
    // height. Qt passes a size change up only through panels that are shown; filled while the
    // page waits behind another one, the panels kept the list's unlimited height, and the
    // browser stood taller than a 768-pixel screen's free area.
    for (QWidget *panel = titles; panel && panel != window(); panel = panel->parentWidget()) {
        if (QLayout *layout = panel->layout())
            layout->invalidate();
        panel->updateGeometry();
    }
}

void PageSachgruppen2::setTableContent(MyListModel *model, int group, const QStringList &subtopics)
{
    if (!model)
        return;
    model->clear();
    VLMapManager *maps = mapManager();

    int remembered = -1;
    int j = 0;
    for (const QString &text : subtopics) {
        ++j;
        if (text.isEmpty())
            continue;
        const QStringList mapIds = maps ? maps->mapIdListFromTKSId(group, j) : QStringList();
        auto *row = new TitelItem{text, QIcon(), QString(), QString()};
        const MapInfoExt *entry = mapIds.isEmpty() ? nullptr : maps->mapInfoExt(mapIds.first());
        if (entry) {
            row->icon = countBadge(mapIds.size());
            row->id = EntryPageSupport::entryId(entry->id, group, j);
        }
        model->append(row);
        if (!mPendingId.isEmpty() && mPendingId == row->id) {
            remembered = model->rowCount() - 1;
            mPendingId.clear();
        }
    }

    if (remembered >= 0 || model->rowCount() > 0) {
        const int target = remembered >= 0 ? remembered : 0;
        if (mCategoryFromUser)
            ui->table->table()->selectionModel()->select(model->index(target, 0), QItemSelectionModel::Select);
        else
            mCategoryFromUser = true;
    }
    emit model->layoutChanged();
}

void PageSachgruppen2::setListContent(const QString &id)
{
    // The heading names the group as the strip above does: from the subject-group table,
    // which the product has in the interface language, where the catalogue's theme titles
    // are in the content's.
    const SgInfo *group = mSgInfo ? mSgInfo->sgInfoMap().value(EntryPageSupport::entryNumber(id)) : nullptr;
    EntryPageSupport::showEntryMaps(*this, EntryPageSupport::kGroupFiling, id, group ? group->text : QString());
}

void PageSachgruppen2::setColor(int)
{
    if (mScene)
        mScene->setTopTextColor(SCol::c(250));
}

// --- Queries ----------------------------------------------------------------------------

int PageSachgruppen2::verzeichnisId(const QString &id)
{
    return EntryPageSupport::entryNumber(id);
}

QString PageSachgruppen2::titel(const QString &id)
{
    return EntryPageSupport::entryTitle(*this, EntryPageSupport::kGroupFiling, id);
}

QStringList PageSachgruppen2::idList(const QString &id)
{
    return EntryPageSupport::entryMapIds(*this, EntryPageSupport::kGroupFiling, id);
}

int PageSachgruppen2::rowfrom(int group)
{
    return stripRow(mSgInfo ? mSgInfo->sgOrderMap() : nullptr, group);
}

// --- Events -----------------------------------------------------------------------------

void PageSachgruppen2::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    markChosenItemsAgain(*this, {mHSBarKtWidget, mHSBarKtThumbsWidget, mHSBarTable, mHSBarTopTable});
}

void PageSachgruppen2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
}
