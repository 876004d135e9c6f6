// The main window's start-up over the small sample product, as the generator writes it:
// the search window finds places without any further call (the register opens at the
// first search), and what the start does not show waits for its first use.
#include "SmallSampleTest.h"

#include "DBSuche2.h"
#include "MyItemModel.h"
#include "PanelTestServices.h"
#include "ResultView2.h"
#include "Szene.h"
#include "VLResultWidget.h"
#include "VLHomeWidget.h"
#include "VLSkinManager.h"
#include "VLViewControl.h"
#include "ui_ResultWidget5.h"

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
