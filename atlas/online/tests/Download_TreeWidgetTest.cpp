// The downloads page's tree: its sections built from a catalogue and the update tables,
// row states, ticks and their rules, the size counts, and ticking handed-over map ids.
#include "BasisApplication.h"
#include "BoxAnswerer.h"
#include "Button.h"
#include "DownloadCatalogue.h"
#include "DownloadDelegate.h"
#include "KartenDLWidget3.h"
#include "MapInfoExt.h"
#include "VLMapManager.h"
#include "VLVzInfo.h"
#include "VariantenInfo.h"
#include "TestServices.h"
#include "UpdateManager.h"
#include "UpdateTables.h"
#include "WaitFor.h"
#include "VelmoraResources.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using K = KartenDLWidget3;

// Two index categories; "Europa" has two sub-themes and a map with two variants.
class FakeCatalogue : public DownloadCatalogue
{
public:
    QList<QPair<int, QString>> categories() const override { return {{3, "Europa"}, {7, "Welt"}}; }
    QStringList subThemes(int category) const override
    {
        return category == 3 ? QStringList{"Staaten", "Klima"} : QStringList{"Erde"};
    }
    // The sub-theme is an index into the list from subThemes(). "Europa" spreads its six maps over
    // indices 0 and 1, with v1 and v2 in different sub-themes so that the variant rule has to work
    // across them.
    QStringList mapIds(int category, int subTheme) const override
    {
        if (category == 3)
            return subTheme == 0 ? QStringList{"present", "updated", "v1"} : QStringList{"v2", "missing12", "missing0"};
        return {"missingNoEntry"};
    }
    QString title(const QString &mapId) const override { return "Titel " + mapId; }
    // "present" and "updated" count as installed; v1 and v2 are named here because their ids lack
    // the "missing" prefix.
    bool isMissing(const QString &mapId) const override
    {
        return mapId.startsWith("missing") || mapId == "v1" || mapId == "v2";
    }
    // Every non-empty id is accepted, even one that no category lists, such as "unknown" in a
    // later test.
    bool has(const QString &mapId) const override { return !mapId.isEmpty(); }
    // Each variant's list contains the variant itself, so v1 and v2 both return the same two ids.
    QStringList variants(const QString &mapId) const override
    {
        return mapId.startsWith('v') ? QStringList{"v1", "v2"} : QStringList();
    }
};

// Builds an entry with a fixed link, hash and version, so rows differ by size and flags. With
// neither flag set, the row's state depends on whether the map is installed.
UpdateInfo entry(int size, bool update = false, bool isNew = false, const QString &title = QString())
{
    UpdateInfo info;
    info.size = size;
    info.updateAvailable = update;
    info.isNew = isNew;
    info.title = title;
    info.link = "https://127.0.0.1/files/x.zip";
    info.hash = "ab";
    info.version = "3.0";
    return info;
}

// 12 * 1024 * 1024 = 12582912 bytes, which the page writes as "12.0 MB".
const int MB12 = 12 * 1024 * 1024;

struct Page
{
    // Covers the row cases with one entry each. "present" and "missingNoEntry" get none on
    // purpose: the first is installed and up to date, the second cannot be downloaded. "missing0"
    // has an entry, but its size of 0 also means there is nothing to load.
    Page()
    {
        tables.updateMapInfo["updated"] = entry(MB12, true);
        tables.updateMapInfo["missing12"] = entry(MB12);
        tables.updateMapInfo["missing0"] = entry(0);
        tables.updateMapInfo["v1"] = entry(1024);
        tables.updateMapInfo["v2"] = entry(2048);
        tables.updateNewMapInfo["n1"] = entry(4096, false, true, "Neue Karte 1");
        // "nX" is listed without an entry and must not get a row. "n1" stands here and under the
        // empty category name, yet its 4096 bytes count once in the total.
        tables.vzNewMap["Welt"] = QStringList{"nX", "n1"};
        tables.vzNewMap[""] = QStringList{"n1"};
        tables.updateInfo["theme"] = entry(100, false, true, "Themen");
        tables.updateInfo["search"] = entry(200, true, false, "Suche");
        tables.updateInfo["atlas"] = entry(0, false, false, "Atlas");
        // This key gets no row in the register section and its single byte is missing from the
        // expected totals.
        tables.updateInfo["update"] = entry(1, false, true, "Aktualisierung");
        page.setCatalogue(&catalogue);
        page.setUpdateTables(&tables);
    }
    // Returns the first row with this title at any depth, or null, so callers check the result
    // where a missing row is possible.
    QTreeWidgetItem *row(const QString &title) const
    {
        const auto found = page.treeWidget()->findItems(title, Qt::MatchExactly | Qt::MatchRecursive, 0);
        return found.isEmpty() ? nullptr : found.first();
    }
    static int state(QTreeWidgetItem *item) { return item->data(K::StatusColumn, K::StateRole).toInt(); }

    // The order matters: the services exist before the page is constructed, and the page is
    // destroyed before the catalogue and tables it points to.
    TestServices services;
    FakeCatalogue catalogue;
    UpdateTables tables;
    K page;
};

// A waiting program update hides the maps and the register, so the tree has one section and the
// size is the program's alone.
TEST(DownloadTree, ProgramUpdateShowsOnlyTheProgramSection)
{
    Page p;
    UpdateInfo program = entry(5000, true);
    program.version = "2.7.0";
    p.tables.updateInfo["program"] = program;
    // A fresh update service counts as after a quiet check: the notice is the question.
    UpdateManager updates;
    p.page.setUpdateManager(&updates);
    // Set again after the update service, so the tables filled by hand are the last ones the page
    // was given.
    p.page.setUpdateTables(&p.tables);
    // Answering No keeps the question from starting a download.
    BoxAnswerer boxes({QMessageBox::No});
    QElapsedTimer clock;
    // Started before setContent(), so the time measured below includes the whole delay before the
    // question.
    clock.start();
    p.page.setContent();
    QTreeWidget *tree = p.page.treeWidget();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Programm");
    QTreeWidgetItem *child = tree->topLevelItem(0)->child(0);
    ASSERT_TRUE(child);
    EXPECT_EQ(child->text(0), "Version: 2.7.0");
    EXPECT_EQ(Page::state(child), K::Update);
    EXPECT_EQ(child->data(K::StatusColumn, K::InitialStateRole).toInt(), K::Update);
    EXPECT_EQ(child->data(K::StatusColumn, K::SizeRole).toInt(), 5000);
    EXPECT_EQ(child->data(K::StatusColumn, K::HashRole).toString(), "ab");
    EXPECT_FALSE(child->data(K::StatusColumn, K::LinkRole).toString().isEmpty());
    EXPECT_TRUE(child->data(K::StatusColumn, K::ProgramMarkerRole).toBool());
    // The maps of more than 24 MB in the same tables are left out of this size.
    EXPECT_EQ(p.page.lastDownloadSize(), 5000);
    // Nothing may be asked while setContent() is still running; the question comes later through
    // the event loop, at the earliest after 150 ms.
    EXPECT_TRUE(boxes.texts.isEmpty());
    ASSERT_TRUE(waitFor([&] { return !boxes.texts.isEmpty(); }, 2000));
    EXPECT_GE(clock.elapsed(), 150);
    EXPECT_EQ(boxes.texts.first(), "Es sind Aktualisierungen vorhanden. Möchten Sie diese nun herunterladen?");
}

TEST(DownloadTree, TheUpdateQuestionWaitsForAModalDialogOpenAtItsTime)
{
    // At the first start the federal-state choice is open, modal and on top, when the check's
    // answer comes: a question asked then would sit behind it and take its input.
    Page p;
    p.tables.updateInfo["program"] = entry(5000, true);
    UpdateManager updates;
    p.page.setUpdateManager(&updates);
    p.page.setUpdateTables(&p.tables);
    BoxAnswerer boxes({QMessageBox::No});
    QDialog choice;
    // Starts with the failing value, so the test passes if the timer has really looked and found
    // no question.
    bool askedWhileOpen = true;
    // At 600 ms the question's normal delay is over, so a page that ignored the dialog would have
    // asked by now. The timer then closes the dialog, which also ends exec().
    QTimer::singleShot(600, &choice, [&] {
        askedWhileOpen = !boxes.texts.isEmpty();
        choice.accept();
    });
    // The delay starts here and runs out inside exec(), whose own event loop keeps timers going
    // while the dialog is open.
    p.page.setContent();
    choice.exec();
    EXPECT_FALSE(askedWhileOpen);
    ASSERT_TRUE(waitFor([&] { return !boxes.texts.isEmpty(); }, 2000));
    EXPECT_EQ(boxes.texts.first(), "Es sind Aktualisierungen vorhanden. Möchten Sie diese nun herunterladen?");
    EXPECT_EQ(boxes.unexpected, 0);
}

TEST(DownloadTree, WithoutProgramUpdateTheInstalledVersionIsShownAndAllSectionsFollow)
{
    Page p;
    p.page.setContent();
    QTreeWidget *tree = p.page.treeWidget();
    ASSERT_EQ(tree->topLevelItemCount(), 4);
    EXPECT_EQ(tree->topLevelItem(1)->text(0), "Karten");
    EXPECT_EQ(tree->topLevelItem(2)->text(0), "Neue Karten");
    EXPECT_EQ(tree->topLevelItem(3)->text(0), "Register");
    // Without a program update the section still has its row, but it shows the installed version
    // and can be neither ticked nor loaded.
    QTreeWidgetItem *child = tree->topLevelItem(0)->child(0);
    EXPECT_EQ(child->text(0), "Version: " + BasisApplication::version());
    EXPECT_EQ(Page::state(child), K::Loaded);
    EXPECT_TRUE(child->isDisabled());
    EXPECT_TRUE(tree->topLevelItem(0)->isDisabled());
}

TEST(DownloadTree, MapRowsTakeStateEnabledTickFromCatalogueAndEntry)
{
    Page p;
    p.page.setContent();
    // "counted" means that the row carries a size other than 0.
    struct Case { const char *id; int state; bool enabled; bool ticked; bool counted; };
    // An entry with a size makes a missing map selectable: "missing12" is enabled and unticked,
    // "missing0" and "missingNoEntry" are disabled. "updated" is ticked and disabled, so the user
    // cannot deselect an update.
    const Case cases[] = {
        {"missing12", K::NotLoaded, true, false, true},
        {"missing0", K::NotLoaded, false, false, false},
        {"missingNoEntry", K::NotLoaded, false, false, false},
        {"updated", K::Update, false, true, true},
        {"present", K::Loaded, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        QTreeWidgetItem *row = p.row(QStringLiteral("Titel ") + c.id);
        ASSERT_TRUE(row);
        EXPECT_EQ(Page::state(row), c.state);
        EXPECT_EQ(!row->isDisabled(), c.enabled);
        EXPECT_EQ(row->checkState(0) == Qt::Checked, c.ticked);
        EXPECT_EQ(row->data(K::StatusColumn, K::SizeRole).toInt() != 0, c.counted);
    }
    // Maps of both sub-themes hang directly under their category.
    QTreeWidgetItem *europa = p.page.treeWidget()->topLevelItem(1)->child(0);
    EXPECT_EQ(europa->text(0), "Europa");
    // Three ids from each of the two sub-themes, with no row for the sub-themes themselves.
    EXPECT_EQ(europa->childCount(), 6);
    // An installed map without an update has no flags at all, so it is not even selectable.
    EXPECT_EQ(p.row("Titel present")->flags(), Qt::NoItemFlags);
    // "Welt" holds one map without a download: disabled.
    EXPECT_TRUE(p.page.treeWidget()->topLevelItem(1)->child(1)->isDisabled());
    // Everything downloadable: updated, missing12, v1, v2, n1, the two register entries.
    EXPECT_EQ(p.page.lastDownloadSize(), qint64(MB12) * 2 + 1024 + 2048 + 4096 + 100 + 200);
}

TEST(DownloadTree, ATopWithoutDownloadableMapIsDisabled)
{
    Page p;
    // With both tables empty no map has a size, so "Karten" stays as a disabled section while
    // "Neue Karten" disappears altogether.
    p.tables.updateMapInfo.clear();
    p.tables.updateNewMapInfo.clear();
    p.page.setContent();
    EXPECT_TRUE(p.page.treeWidget()->topLevelItem(1)->isDisabled());
    EXPECT_EQ(p.page.treeWidget()->topLevelItemCount(), 3); // no "Neue Karten"
}

TEST(DownloadTree, NewMapsAndRegisterEntries)
{
    Page p;
    p.page.setContent();
    // "Welt" is the second group; the one before it belongs to the empty category name.
    QTreeWidgetItem *welt = p.page.treeWidget()->topLevelItem(2)->child(1);
    ASSERT_EQ(welt->childCount(), 1); // "nX" has no entry
    QTreeWidgetItem *n1 = welt->child(0);
    EXPECT_EQ(n1->text(0), "Neue Karte 1");
    EXPECT_EQ(Page::state(n1), K::New);
    EXPECT_EQ(n1->checkState(0), Qt::Unchecked);
    EXPECT_EQ(n1->data(K::StatusColumn, K::MapIdRole).toString(), "n1");

    QTreeWidgetItem *reg = p.page.treeWidget()->topLevelItem(3);
    ASSERT_EQ(reg->childCount(), 3);
    // The rows do not follow the order in which the entries were made, which was theme, search,
    // atlas.
    const QStringList order{reg->child(0)->text(0), reg->child(1)->text(0), reg->child(2)->text(0)};
    EXPECT_EQ(order, (QStringList{"Atlas", "Suche", "Themen"}));
    EXPECT_EQ(Page::state(reg->child(0)), K::Loaded);
    EXPECT_EQ(Page::state(reg->child(1)), K::Update);
    EXPECT_EQ(Page::state(reg->child(2)), K::New);
    // A new register entry comes ticked, unlike the new map above, and is disabled so that it
    // stays so.
    EXPECT_EQ(reg->child(2)->checkState(0), Qt::Checked);
    // The row keeps the key of its updateInfo entry, since a register entry has no map id to find
    // it by.
    EXPECT_EQ(reg->child(2)->data(K::StatusColumn, K::ExtraKeyRole).toString(), "theme");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(reg->child(i)->isDisabled());
    EXPECT_FALSE(reg->isExpanded());
    EXPECT_TRUE(p.page.treeWidget()->topLevelItem(1)->isExpanded());
    EXPECT_TRUE(p.page.treeWidget()->topLevelItem(2)->isExpanded());
}

// A page without catalogue and tables must still build its three fixed sections and count 0 bytes.
TEST(DownloadTree, NullTablesLeaveSectionsEmpty)
{
    TestServices services;
    K page;
    page.setContent();
    EXPECT_EQ(page.treeWidget()->topLevelItemCount(), 3);
    EXPECT_EQ(page.lastDownloadSize(), 0);
}

TEST(DownloadTree, TickRulesOfCategoriesUpdatesAndVariants)
{
    Page p;
    p.page.setContent();
    QTreeWidgetItem *europa = p.page.treeWidget()->topLevelItem(1)->child(0);
    // Setting the tick from code emits no click, so the slot is called by hand after each change,
    // as a user's click would do.
    europa->setCheckState(0, Qt::Checked);
    p.page.slotItemClicked(europa, 0);
    EXPECT_EQ(p.row("Titel missing12")->checkState(0), Qt::Checked);
    EXPECT_EQ(p.row("Titel missing0")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(p.row("Titel present")->checkState(0), Qt::Checked); // takes the tick, adds nothing
    // The sum is 12582912 * 2 + 1024 + 2048 + 100 = 25168996: updated, missing12, both variants
    // and the theme entry. The new map is unticked and adds nothing, and the 200 bytes of the
    // search entry are not part of it.
    EXPECT_EQ(p.page.checkDownloadSize(), qint64(MB12) * 2 + 1024 + 2048 + 100);

    europa->setCheckState(0, Qt::Unchecked);
    p.page.slotItemClicked(europa, 0);
    // Unticking the category clears the maps that are free to choose, but an update keeps its
    // tick.
    EXPECT_EQ(p.row("Titel updated")->checkState(0), Qt::Checked);
    EXPECT_EQ(p.row("Titel missing12")->checkState(0), Qt::Unchecked);

    // The variants belong together: ticking or unticking one does the same to the other, although
    // they come from different sub-themes.
    QTreeWidgetItem *v1 = p.row("Titel v1");
    v1->setCheckState(0, Qt::Checked);
    p.page.slotItemClicked(v1, 0);
    EXPECT_EQ(p.row("Titel v2")->checkState(0), Qt::Checked);
    v1->setCheckState(0, Qt::Unchecked);
    p.page.slotItemClicked(v1, 0);
    EXPECT_EQ(p.row("Titel v2")->checkState(0), Qt::Unchecked);
}

TEST(DownloadTree, SizeTextsAndButtons)
{
    struct Case { qint64 bytes; const char *text; };
    // The unit changes with the size: 1610612736 / 1024³ gives 1.5 GB, while 0 is still written in
    // MB.
    const Case cases[] = {{12582912, "12.0 MB"}, {1610612736, "1.5 GB"}, {0, "0.0 MB"}};
    // Keeps the default locale, which is global to the process. German would write "12,0", so the
    // test shows that the text has a decimal point whatever the locale; the old default is put
    // back for the tests that follow.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German));
    for (const Case &c : cases)
        EXPECT_EQ(K::sizeText(c.bytes), c.text);
    QLocale::setDefault(saved);

    Page p;
    p.page.setDownloadSize(12582912, false);
    EXPECT_TRUE(p.page.ladenButton()->isEnabled());
    EXPECT_EQ(p.page.allDownloadSizeLabel()->text(), "12.0 MB");
    // A size of 0 leaves nothing to load, so the button is disabled again.
    p.page.setDownloadSize(0, false);
    EXPECT_FALSE(p.page.ladenButton()->isEnabled());
    EXPECT_TRUE(p.page.progressBar()->isHidden());
    EXPECT_EQ(p.page.downloadSizeLabel()->text(), "0.0 MB");
    // With true the value is stored as the last download size. 777 bytes round to "0.0 MB", the
    // same text the label already had.
    p.page.setDownloadSize(777, true);
    EXPECT_EQ(p.page.lastDownloadSize(), 777);
    EXPECT_EQ(p.page.allDownloadSizeLabel()->text(), "0.0 MB");
}

TEST(DownloadTree, HandedOverMapIdsAreTickedOnce)
{
    Page p;
    // The ids are handed over before the tree exists and are applied by setContent(). Ticking v1
    // brings v2 along; "unknown" has no row and is dropped.
    p.page.setCheckMapId({"v1", "unknown"});
    p.page.setContent();
    EXPECT_EQ(p.row("Titel v1")->checkState(0), Qt::Checked);
    EXPECT_EQ(p.row("Titel v2")->checkState(0), Qt::Checked);
    // The list is used up by the first build, so the second one below starts without these ticks.
    EXPECT_TRUE(p.page.checkMapIds().isEmpty());
    p.page.setContent();
    EXPECT_EQ(p.row("Titel v1")->checkState(0), Qt::Unchecked);
}

TEST(DownloadTree, HandedOverMapWithoutDownloadIsReported)
{
    Page p;
    p.page.setCheckMapId({"missing0"});
    // Has to exist before setContent(), because the message opens during that call and would
    // otherwise wait for a user.
    BoxAnswerer boxes({QMessageBox::Ok});
    p.page.setContent();
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts.first(),
              QString::fromUtf8("Für die Karte \"Titel missing0\" steht leider kein Download zur Verfügung."));
    EXPECT_EQ(p.row("Titel missing0")->checkState(0), Qt::Unchecked);
}

TEST(DownloadTree, StateTextsAreGerman)
{
    Page p;
    EXPECT_EQ(p.page.stateTexts().value(K::Loaded), "Geladen");
    EXPECT_EQ(p.page.stateTexts().value(K::Downloading), "Herunterladen ...");
    EXPECT_EQ(p.page.stateTexts().size(), 6);

    // Makes the built-in resources available, without which the path starting with ":/" could not
    // be loaded.
    initVelmoraResources();
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/lang/vl_en.qm")));
    // The translator is needed only while retranslateUi() fetches the texts. It is removed at once
    // so that later tests see German again, and the page keeps the English texts it has stored.
    QCoreApplication::installTranslator(&english);
    p.page.retranslateUi();
    QCoreApplication::removeTranslator(&english);
    EXPECT_EQ(p.page.stateTexts().value(K::Loaded), "Loaded");
    EXPECT_EQ(p.page.stateTexts().value(K::NotLoaded), "Not loaded");
    EXPECT_EQ(p.page.stateTexts().value(K::Downloading), "Download ...");
}

TEST(DownloadTree, StateIconsAreTheBuiltInImages)
{
    initVelmoraResources();
    Page p;
    const QMap<int, QPixmap> &icons = p.page.stateIcons();
    // Without an image manager the page has no icons to check, so the test is skipped rather than
    // failed.
    if (icons.isEmpty())
        GTEST_SKIP() << "no image manager in this test program";
    // Runs over the state numbers from Loaded to Downloading, so a state added between them needs
    // an icon too.
    for (int state = K::Loaded; state <= K::Downloading; ++state)
        EXPECT_FALSE(icons.value(state).isNull()) << state;
}

// A file row's status text starts right of its state icon, however wide the theme made the
// icon: painted over it, its first letters were lost ("…oaded").
TEST(DownloadTree, StatusTextStartsAfterTheStateIcon)
{
    TestServices services;
    // One icon of ordinary width and one much wider, so a fixed text offset that suits 16 pixels
    // fails at 60.
    for (const int iconWidth : {16, 60}) {
        SCOPED_TRACE(iconWidth);
        QPixmap icon(iconWidth, 16);
        icon.fill(Qt::red);
        // The delegate receives the addresses of both maps, so they have to live until painting is
        // done.
        const QMap<int, QPixmap> icons{{K::Loaded, icon}};
        const QMap<int, QString> texts{{K::Loaded, QStringLiteral("Geladen")}};
        DownloadDelegate delegate;
        delegate.setStateIcons(&icons);
        delegate.setStateTexts(&texts);
        QStandardItemModel model;
        // The row is put below a section because file rows are children in the page's tree. The
        // model takes ownership of the items when they are appended.
        auto *section = new QStandardItem(QStringLiteral("Karten"));
        QList<QStandardItem *> row{new QStandardItem, new QStandardItem, new QStandardItem};
        row.at(2)->setData(int(K::Loaded), DownloadDelegate::StateRole);
        section->appendRow(row);
        model.appendRow(section);
        const QModelIndex state = model.index(0, 2, model.index(0, 0));

        QImage image(240, 30, QImage::Format_RGB32);
        // On a white ground, red pixels can come only from the icon and dark ones only from the
        // text.
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        delegate.paint(&painter, option, state);
        painter.end();

        // Both start at values that mean "nothing found": -1 fails the icon check and the image
        // width of 240 fails the text check.
        int iconRight = -1;
        int textLeft = image.width();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c == Qt::red)
                    iconRight = qMax(iconRight, x);
                else if (c.red() < 100 && c.green() < 100 && c.blue() < 100)
                    textLeft = qMin(textLeft, x);
            }
        }
        // Even an icon drawn from x = 0 must reach iconWidth - 1, for example 59 for the wide one,
        // so a clipped icon is noticed.
        EXPECT_GE(iconRight, iconWidth - 1);
        EXPECT_LT(textLeft, image.width()) << "no text painted";
        EXPECT_GT(textLeft, iconRight);
    }
}

TEST(DownloadTree, ColumnWidthsFollowTheDisplayScale)
{
    // The scale has to be in place before the page is made, as the widths are read right after
    // construction. At 1.5 the expected 639 and 198 correspond to 426 and 132 unscaled.
    TestServices services(1.5);
    K page;
    EXPECT_EQ(page.treeWidget()->columnWidth(0), 639);
    EXPECT_EQ(page.treeWidget()->columnWidth(2), 198);
    EXPECT_FALSE(page.ladenButton()->isEnabled());
    EXPECT_FALSE(page.abbrechenButton()->isEnabled());
    EXPECT_EQ(page.downloadSizeLabel()->text(), "0.0 MB");
    EXPECT_EQ(page.allDownloadSizeLabel()->text(), "0.0 MB");
}

TEST(DownloadTree, ResetEmptiesTreeAndRecounts)
{
    Page p;
    p.page.setContent();
    // Disabled first, so that the check after reset() shows that reset() enables it.
    p.page.aktualisierenButton()->setEnabled(false);
    p.page.reset();
    EXPECT_EQ(p.page.treeWidget()->topLevelItemCount(), 0);
    EXPECT_TRUE(p.page.aktualisierenButton()->isEnabled());
    EXPECT_EQ(p.page.lastDownloadSize(), 0);
}

TEST(DownloadTree, ProductCatalogueFeedsTheMapsSection)
{
    TestServices services;
    VLVzInfo categories;
    categories.setVzInfo(2, QStringLiteral("Deutschland"), 1, 2, 3, QPixmap());
    categories.setVzInfo(5, QStringLiteral("Europa"), 1, 2, 3, QPixmap());
    VLMapManager maps;
    // The tables are filled directly instead of through init(), so no product files are needed.
    VLMapManager::Tables &tables = maps.tables();
    tables.vzThemen = {{2, QStringLiteral("Deutschland")}, {5, QStringLiteral("Europa")}};
    // Category 2 has two sub-themes with one map each, while category 5 gets neither and must end
    // up as a disabled row.
    tables.vzUnterthemen[2] = QStringList{QStringLiteral("Physisch"), QStringLiteral("Politisch")};
    tables.vzMapIds[VLMapManager::entryKey(2, 0)] = QStringList{QStringLiteral("570310_001_00_01")};
    tables.vzMapIds[VLMapManager::entryKey(2, 1)] = QStringList{QStringLiteral("570310_001_00_02")};
    auto *variants = new VariantenInfo;
    variants->mapIds = QStringList{QStringLiteral("570310_001_00_01"), QStringLiteral("570310_001_00_02")};
    for (const QString &id : variants->mapIds) {
        auto *info = new MapInfoExt;
        info->digiId = id; // the "_01" entry owns the shared variants
        // The last two characters of the id give the titles "Karte 01" and "Karte 02".
        info->titel = QStringLiteral("Karte ") + id.right(2);
        info->varianten = variants;
        tables.mapInfos.insert(id, info);
    }
    UpdateTables updates;
    for (const QString &id : variants->mapIds)
        updates.updateMapInfo[id] = entry(1000, true);

    // Declared after the catalogue, categories and tables, so it is destroyed before them.
    K page;
    page.setCatalogue(&maps, &categories);
    page.setUpdateTables(&updates);
    page.setContent();
    QTreeWidgetItem *top = page.treeWidget()->topLevelItem(1);
    ASSERT_EQ(top->childCount(), 2);
    EXPECT_EQ(top->child(0)->text(0), "Deutschland");
    ASSERT_EQ(top->child(0)->childCount(), 2); // both sub-themes directly under the category
    // The second row is the map of the second sub-theme, which shows that the sub-themes are
    // joined in their order.
    EXPECT_EQ(top->child(0)->child(1)->text(0), "Karte 02");
    EXPECT_EQ(top->child(0)->child(1)->data(K::StatusColumn, K::StateRole).toInt(), K::Update);
    EXPECT_TRUE(top->child(1)->isDisabled());
    EXPECT_TRUE(page.hasUpdates());
}

TEST(DownloadTree, PageWithAllSectionsIsGrabbed)
{
    Page p;
    p.tables.updateMapInfo["missing12"].size = MB12;
    p.page.setContent();
    // States and progress are written straight into the rows, so error, download and a bar at 40
    // appear in the picture without a real transfer.
    p.row("Titel v1")->setData(K::StatusColumn, K::StateRole, int(K::Error));
    p.row("Titel v2")->setData(K::StatusColumn, K::StateRole, int(K::Downloading));
    p.row("Titel v2")->setData(1, K::ProgressRole, 40);
    p.page.resize(1200, 723);
    p.page.treeWidget()->expandAll();
    const QImage picture = p.page.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    // The picture is left beside the test program for looking at; the test itself checks that it
    // was drawn and saved, not what it shows.
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/download-tree.png");
    EXPECT_TRUE(picture.save(path));
}

} // namespace
