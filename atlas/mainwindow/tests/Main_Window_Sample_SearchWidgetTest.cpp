// The main window's start-up over the small sample product, as the generator writes it:
// the search window finds places without any further call (the register opens at the
// first search), and what the start does not show waits for its first use.
#include "SmallSampleTest.h"

#include "DBSuche2.h"
#include "LegendePage.h"
#include "MyItemModel.h"
#include "PanelTestServices.h"
#include "ResultView2.h"
#include "Szene.h"
#include "VLHomeWidget.h"
#include "VLResultWidget.h"
#include "VLSkinManager.h"
#include "VLViewControl.h"
#include "WirtschaftTabMenu.h"
#include "ui_ResultWidget5.h"

#include <QComboBox>
#include <QStackedWidget>

#include <memory>

namespace {

class SampleStart : public SmallSampleTest
{
protected:
    void SetUp() override
    {
        SmallSampleTest::SetUp();
        ASSERT_TRUE(documents.isValid());
        qputenv("VELMORA_DOCUMENTS_DIR", QFile::encodeName(documents.path()));
        ASSERT_TRUE(loadCatalogue(&files, &catalogue));
        services.product = &files;
        services.atlasId = SampleAtlas::atlasId();
        services.options.lastScene = false;
        services.options.checkUpdate = false;
        szene.setProdukt(&files, nullptr);
    }

    // What the product hands the window before its first load.
    void handProductTo(VLSkinManager *window)
    {
        window->setMapManager(&catalogue);
        views.setMapManager(&catalogue);
        window->setViewControl(&views);
        window->setSzene(&szene);
        window->setSceneLoader([](const QString &, bool) { return false; });
    }

    QTemporaryDir documents;
    PanelTestServices services;
    ProduktFileStructure files;
    VLMapManager catalogue;
    VLViewControl views;
    Szene szene{nullptr, nullptr};
};

} // namespace

TEST_F(SampleStart, InitializeOpensTheRegisterOfTheSearchWindow)
{
    VLSkinManager window(nullptr, nullptr);
    handProductTo(&window);
    VLResultWidget *search = window.vlResultWidget();
    ASSERT_NE(search, nullptr);

    window.slotInitialize();
    ASSERT_NE(search->suchePhonet(), nullptr);
    EXPECT_TRUE(search->suchePhonet()->isOpen());

    search->sucheNach(QStringLiteral("Berlin"));
    const QString counter = search->form()->lblSearchCounter->text();
    EXPECT_TRUE(counter.endsWith(QStringLiteral(" Treffer"))) << counter.toStdString();
    EXPECT_FALSE(counter.startsWith(QStringLiteral("0 "))) << counter.toStdString();
    const MyItemModel *model = search->resultView(1)->model();
    ASSERT_GT(model->rowCount(), 1);
    EXPECT_EQ(model->index(1, ResultView2::ColumnName).data().toString(), QStringLiteral("Berlin"));
}

TEST_F(SampleStart, RegisterClosedForADownloadStaysClosedUntilTheNextLoad)
{
    VLSkinManager window(nullptr, nullptr);
    handProductTo(&window);
    VLResultWidget *search = window.vlResultWidget();

    // A download closes the register before its files are replaced: a search in between
    // must not open them half written.
    window.slotInitialize();
    search->closeDatabase();
    EXPECT_FALSE(search->suchePhonet()->isOpen());
    search->sucheNach(QStringLiteral("Berlin"));
    EXPECT_FALSE(search->suchePhonet()->isOpen());

    window.slotInitialize();
    EXPECT_TRUE(search->suchePhonet()->isOpen());
}

TEST_F(SampleStart, HomePanelIsMadeAtItsFirstUseWithTheProductList)
{
    VLSkinManager window(nullptr, nullptr);
    handProductTo(&window);
    QWidget list;
    window.setProduktWidget(&list);

    window.slotInitialize();
    EXPECT_FALSE(window.hasHomeWidget());
    EXPECT_EQ(window.homeWidget()->produktWidget(), &list);
    EXPECT_TRUE(window.homeWidget()->isAncestorOf(&list));

    // Once the panel exists, a new list goes straight to it.
    QWidget other;
    window.setProduktWidget(&other);
    EXPECT_EQ(window.homeWidget()->produktWidget(), &other);
}

namespace {

// What the signature panel shows: its group titles, the rows of each group's page and the
// page in front.
struct SignaturePanelContent
{
    QStringList titles;
    QList<int> rows;
    int current = -1;

    explicit SignaturePanelContent(const WirtschaftTabMenu *panel)
    {
        for (int i = 0; i < panel->combobox()->count(); ++i) {
            titles << panel->combobox()->itemText(i);
            const LegendePage *page = panel->getPage(QStringLiteral("page_item%1").arg(i));
            rows << (page ? page->rows().size() : -1);
        }
        current = panel->stack()->currentIndex();
    }
    bool operator==(const SignaturePanelContent &o) const
    {
        return titles == o.titles && rows == o.rows && current == o.current;
    }
};

} // namespace

TEST_F(SampleStart, SignaturePanelMadeAfterTheLoadShowsWhatOneMadeBeforeShows)
{
    std::unique_ptr<SignaturePanelContent> early;
    {
        VLSkinManager window(nullptr, nullptr);
        handProductTo(&window);
        WirtschaftTabMenu *panel = window.wirtschaftTabMenu();
        window.slotInitialize();
        early = std::make_unique<SignaturePanelContent>(panel);
    }
    ASSERT_FALSE(early->titles.isEmpty());
    ASSERT_FALSE(early->rows.contains(-1));

    VLSkinManager window(nullptr, nullptr);
    handProductTo(&window);
    window.slotInitialize();
    EXPECT_EQ(window.findChild<WirtschaftTabMenu *>(), nullptr);
    const SignaturePanelContent late(window.wirtschaftTabMenu());
    EXPECT_EQ(late.titles, early->titles);
    EXPECT_EQ(late.rows, early->rows);
    EXPECT_EQ(late.current, early->current);

    // A second load refills the panel that now exists.
    window.slotInitialize();
    EXPECT_TRUE(SignaturePanelContent(window.wirtschaftTabMenu()) == *early);
}
