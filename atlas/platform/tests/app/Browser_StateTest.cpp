// The map browser across a reload of the running product, as a user meets it: the sample
// product is started on a real display, a map is chosen in the browser, the product is set
// up again (tables, catalogue and pages rebuilt) and the browser comes back where it was.
#include "BoxAnswerer.h"
#include "CfScene.h"
#include "KartenTitelWidget3.h"
#include "KartenbrowserState.h"
#include "MyListModel.h"
#include "PageDoppelseiten2.h"
#include "PageVerzeichnis2.h"
#include "PlatformTestApplication.h"
#include "ProductFolder.h"
#include "ProductServices.h"
#include "SampleAtlas.h"
#include "SamplePages.h"
#include "Settings.h"
#include "TestServices.h"
#include "VLOptionenManager.h"
#include "VLPlattform2.h"
#include "VLProdukt.h"
#include "VLSkinManager.h"
#include "VLUbersichtenWidget2.h"
#include "ViewSelection.h"
#include "ViewsWidgetUi2.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QListView>
#include <QProcess>
#include <QTimer>

namespace {

int firstSelectedRow(const QAbstractItemView *view)
{
    const QModelIndexList chosen = view->selectionModel()->selectedIndexes();
    return chosen.isEmpty() ? -1 : chosen.first().row();
}

// The title-list row of an id; -1 when the list has none.
int titleRow(const ContentHelper2 &page, const QString &id)
{
    const QAbstractItemModel *model = page.table()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data(MyListModel::IdRole).toString() == id)
            return row;
    return -1;
}

void pressCategory(ContentHelper2 &page, int row)
{
    const QModelIndex category = page.topTable()->model()->index(row, 0);
    page.topTable()->selectionModel()->select(category, QItemSelectionModel::ClearAndSelect);
    page.topTableItemClicked(category, true);
}

void pressTitle(ContentHelper2 &page, int row)
{
    const QModelIndex title = page.table()->model()->index(row, 0);
    page.table()->selectionModel()->select(title, QItemSelectionModel::ClearAndSelect);
    page.tableItemClicked(title);
}

class BrowserStateFlow : public testing::Test
{
protected:
    void SetUp() override
    {
        const QString problem = ProductFolder::writeFreshSmallSample();
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();

        const QString notRunning = app()->startProduct(platform);
        ASSERT_TRUE(notRunning.isEmpty()) << notRunning.toStdString();
        window = platform.produkt()->skinManager();
        browser = window->ubersichtenWidget();
        // The browser's pages are filled once the window has been set up.
        ASSERT_TRUE(waitFor(
            [this] {
                const QAbstractItemModel *categories = browser->pageVerzeichnis()->topTable()->model();
                return window->isInitialised() && categories && categories->rowCount() > 0;
            },
            60000))
            << window->isInitialised() << " " << (browser->pageVerzeichnis()->topTable()->model() != nullptr);
    }
    void TearDown() override
    {
        BoxAnswerer answerer({QMessageBox::Yes});
        platform.slotExitApplication();
        app()->setPlattform(nullptr);
    }

    // Sets the product up again as an options change does, and waits until the window
    // has started again and handed the saved state back.
    bool reload()
    {
        platform.produkt()->reinitialize();
        if (window->lastState().cleared)
            return false;
        return waitFor([this] { return window->lastState().cleared; }, 60000);
    }

    QString material() const { return ProductFolder::publicFolder() + QStringLiteral("/Material"); }

    VLPlattform2 platform;
    ProductServices services{platform, ApplicationServices::instance()};
    VLSkinManager *window = nullptr;
    VLUbersichtenWidget2 *browser = nullptr;
};

TEST_F(BrowserStateFlow, TheIndexComesBackWithItsSelectionsAndFrontFrame)
{
    // Subtopics of the sample whose texts no other category shares (following the wheel
    // selects a title by its text, so a shared text would lead the title list elsewhere)
    // and that hold several maps, with the map the wheel is turned to.
    const struct
    {
        int category;
        QString subtopic;
        int map;
    } cases[] = {
        {0, QStringLiteral("#0.2"), 2},
        {4, QStringLiteral("#4.0"), 1},
    };
    browser->buttonGroup()->button(1)->click();
    PageVerzeichnis2 *index = browser->pageVerzeichnis();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.subtopic.toStdString());
        index->views()->viewSelection()->button(1);
        ASSERT_GT(index->topTable()->model()->rowCount(), c.category);
        pressCategory(*index, c.category);
        int row = -1;
        for (int r = 0; r < index->table()->model()->rowCount(); ++r)
            if (index->table()->model()->index(r, 0).data(MyListModel::IdRole).toString().endsWith(c.subtopic))
                row = r;
        ASSERT_GE(row, 0);
        pressTitle(*index, row);
        const QString title = index->currentUnterthemaId();
        // The wheel is turned on to one of the title's later maps, as the user turns it,
        // until it reports that map in front.
        QStringList maps;
        for (const QString &id : index->scene()->mapIds())
            if (id.endsWith(c.subtopic))
                maps << id;
        ASSERT_GT(maps.size(), c.map);
        const QString front = maps.at(c.map);
        index->scene()->goToFrame(front);
        ASSERT_TRUE(waitFor([&] { return index->currentMapId() == front; }, 60000))
            << index->currentMapId().toStdString() << " " << front.toStdString();
        ASSERT_EQ(firstSelectedRow(index->table()), row);
        const int mapRow = firstSelectedRow(index->ktWidget()->table());

        ASSERT_TRUE(reload());
        EXPECT_EQ(browser->currentPage(), index);
        EXPECT_EQ(index->views()->view(), 1);
        EXPECT_EQ(firstSelectedRow(index->topTable()), c.category);
        EXPECT_EQ(firstSelectedRow(index->table()), row);
        EXPECT_EQ(index->currentUnterthemaId(), title);
        EXPECT_EQ(firstSelectedRow(index->ktWidget()->table()), mapRow);
        // The wheel comes to rest on the saved front frame, not on the title's first map.
        EXPECT_TRUE(waitFor([&] { return index->currentMapId() == front && index->scene()->pendingFrame().isEmpty(); },
                            60000))
            << index->currentMapId().toStdString() << " " << front.toStdString();
        EXPECT_EQ(index->scene()->mapId(), front.section(QLatin1Char('#'), 0, 0));
        // Restored once: the record is cleared, and a second start of the windows changes nothing.
        EXPECT_TRUE(window->lastState().cleared);
        pressCategory(*index, 1);
        window->slotStart();
        EXPECT_EQ(firstSelectedRow(index->topTable()), 1);
    }
}

TEST_F(BrowserStateFlow, ThePackedDoublePageIsPreviewedAgainFromItsUnpackedFiles)
{
    const QString pageId = SamplePages::packedPage(SampleAtlas::atlasId());
    const QString archive = material() + QLatin1Char('/') + pageId + QStringLiteral(".zip");
    ASSERT_TRUE(QFileInfo::exists(archive));

    browser->buttonGroup()->button(2)->click();
    PageDoppelseiten2 *pages = browser->pageDoppelseiten();
    // The page is chosen on the wheel, which reports it in front, and then opened in the
    // preview, which unpacks it.
    pages->views()->viewSelection()->button(1);
    const int row = titleRow(*pages, pageId);
    ASSERT_GE(row, 0);
    pressTitle(*pages, row);
    ASSERT_TRUE(waitFor([&] { return pages->currentMapId() == pageId; }, 60000))
        << pages->currentMapId().toStdString();
    pages->views()->viewSelection()->button(2);
    ASSERT_TRUE(waitFor([&] { return pages->currentPageId() == pageId; }, 60000));
    EXPECT_FALSE(QFileInfo::exists(archive));

    ASSERT_TRUE(reload());
    EXPECT_EQ(browser->currentPage(), pages);
    EXPECT_EQ(pages->views()->view(), 2);
    EXPECT_EQ(pages->currentPageId(), pageId);
    EXPECT_TRUE(pages->unzipPageId().isEmpty());
}

} // namespace
