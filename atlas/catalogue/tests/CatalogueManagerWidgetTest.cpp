// The catalogue manager: lookups by map id, themes and pages, texts, disk state and map
// versions, the load sequence with its one finished report, favourites and history.
// A widget test: the catalogue's texts go through QTextDocument, which needs fonts.
#include "Application.h"
#include "MapInfoExt.h"
#include "ProduktFileStructure.h"
#include "SeitenInfo.h"
#include "Settings.h"
#include "TestServices.h"
#include "VLMapManager.h"
#include "VelmoraResources.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTextDocument>

#include <functional>
#include <QTemporaryDir>

namespace {

// The text the manager gives for a theme without sub-theme titles; the sub-theme tests compare it
// literally.
const QString kNone = QStringLiteral("Kein Unterthema vorhanden");

// Creates the missing folders, replaces an earlier file of that name and reports a short write as
// failure.
bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Gives each test its own temporary folder, product and manager. Members are destroyed in reverse
// order, so the manager goes before the file structure it was given, and both go before the
// folder.
class CatalogueManager : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        // Settings and the shared folder are pointed into the temporary folder before the product
        // and the manager are built, so the tests work on their own files. The environment
        // variable stays set for the process until the next SetUp() replaces it.
        services.setSettingFile(temp.filePath(QStringLiteral("settings.conf")));
        qputenv("VELMORA_SHARED_DIR", QFile::encodeName(temp.filePath(QStringLiteral("shared"))));
        files = std::make_unique<ProduktFileStructure>();
        files->setAtlasId(QStringLiteral("570210"));
        files->setMaterialPath(temp.filePath(QStringLiteral("material")));
        files->init();
        manager = std::make_unique<VLMapManager>();
        manager->setProdukt(files.get());
    }

    // An entry as the parser leaves it, on a page and with a figure.
    MapInfoExt *add(const QString &id, const QString &pageId = QString(), int page = -1,
                    const QString &figure = QString())
    {
        // The entry passes to the manager's table, and one already stored under the id is deleted
        // first. The returned pointer lets a test set further members, such as flags, and stays
        // valid until the table drops the entry.
        auto *entry = new MapInfoExt;
        entry->digiId = id;
        entry->titel = QStringLiteral("Titel ") + id;
        entry->seitenId = pageId;
        entry->seitenNummer = page;
        entry->abbildung = figure;
        delete manager->tables().mapInfos.take(id);
        manager->tables().mapInfos.insert(id, entry);
        return entry;
    }

    // The path from which init() loads the catalogue; tests write their catalogue bytes here
    // beforehand.
    QString catalogueFile() const { return files->filePath(8); }

    TestServices services;
    QTemporaryDir temp;
    std::unique_ptr<ProduktFileStructure> files;
    std::unique_ptr<VLMapManager> manager;
};

// Everything from the "#" on is an index suffix, and map lookups must find the same entry with and
// without it.
TEST_F(CatalogueManager, LookupsCutTheIndexSuffix)
{
    manager->init();
    add(QStringLiteral("570210_024_03_01"));
    add(QStringLiteral("570210_012_01_01"))->flags = MapHas3D;
    EXPECT_EQ(manager->mapInfoExt(QStringLiteral("570210_024_03_01#12.3")),
              manager->mapInfoExt(QStringLiteral("570210_024_03_01")));
    // Guards the comparison above, which would also hold if both lookups returned null.
    EXPECT_NE(manager->mapInfoExt(QStringLiteral("570210_024_03_01")), nullptr);
    EXPECT_EQ(manager->mapInfoExt(QString()), nullptr);
    // Cutting the suffix leaves an empty id here, which finds nothing.
    EXPECT_EQ(manager->mapInfoExt(QStringLiteral("#12.3")), nullptr);
    ASSERT_NE(manager->mapInfoExt(QStringLiteral("default")), nullptr);
    EXPECT_EQ(manager->mapInfoExt(QStringLiteral("default"))->digiId, QStringLiteral("default"));
    // The placeholder can be looked up by its id, as shown above, but is left out of this list.
    // The ids come in sorted order, not in the order of insertion.
    EXPECT_EQ(manager->allMapId(), (QStringList{QStringLiteral("570210_012_01_01"), QStringLiteral("570210_024_03_01")}));
    // One matching flag is enough: the entry carries just MapHas3D and is still found with the
    // combined mask.
    EXPECT_EQ(manager->getMapIdList(MapHas3D | MapAufgaben), QStringList{QStringLiteral("570210_012_01_01")});
    EXPECT_TRUE(manager->has3D(QStringLiteral("570210_012_01_01#1.0")));
    EXPECT_EQ(manager->titelFrom(QStringLiteral("570210_024_03_01#7.1")), QStringLiteral("Titel 570210_024_03_01"));

    auto *page = new SeitenInfo;
    page->id = QStringLiteral("570210_012_013");
    page->titel = QStringLiteral("Klima");
    manager->tables().seitenInfos.insert(page->id, page);
    EXPECT_EQ(manager->getSeitenInfo(QStringLiteral("570210_012_013")), page);
    // Page lookups, unlike map lookups, do not cut a suffix.
    EXPECT_EQ(manager->getSeitenInfo(QStringLiteral("570210_012_013#1.1")), nullptr);
    EXPECT_EQ(manager->getSeitenTitel(QStringLiteral("570210_012_013")), QStringLiteral("Klima"));
    // A page id is recognised by its three parts alone. The parts need not be numbers, so "a_b_c"
    // passes, while a map id with four parts does not.
    const std::pair<const char *, bool> pageIds[] = {
        {"570210_012_013", true}, {"570210_012_03_01", false}, {"570210_012", false}, {"a_b_c", true}};
    for (const auto &[id, isPage] : pageIds)
        EXPECT_EQ(VLMapManager::isSeitenId(QString::fromLatin1(id)), isPage) << id;
}

TEST_F(CatalogueManager, SubThemesOfBothIndexes)
{
    // The tables are filled by hand without a load, so the test rests on these few themes alone.
    VLMapManager::Tables &t = manager->tables();
    t.vzThemen = {{1, QStringLiteral("Europa")}, {2, QStringLiteral("Welt")}};
    t.vzUnterthemen = {{1, {QStringLiteral("Klima"), QStringLiteral("Relief")}}};
    t.tksThemen = {{5, QStringLiteral("Deutschland")}, {6, QStringLiteral("Asien")}, {7, QStringLiteral("Afrika")}};
    t.tksUnterthemen = {{5, {QStringLiteral("Klima"), QStringLiteral("Wirtschaft")}}};
    // Theme 6 has no sub-theme titles but a map under key "6.1"; theme 7 has neither. The two must
    // be told apart below.
    t.tksMapIds = {{QStringLiteral("6.1"), {QStringLiteral("570210_030_01_01")}}};

    struct Case
    {
        const char *what;
        QStringList actual;
        QStringList expected;
    };
    // In the map index a known theme without titles gives the placeholder. In the contents it does
    // so only when maps are filed under its sub-theme 1: theme 6 gives the placeholder, theme 7 an
    // empty list. Unknown themes give an empty list in both.
    const Case lists[] = {
        {"vz with sub-themes", manager->vzUnterthemaList(1), {QStringLiteral("Klima"), QStringLiteral("Relief")}},
        {"vz without", manager->vzUnterthemaList(2), {kNone}},
        {"vz unknown", manager->vzUnterthemaList(9), {}},
        {"tks with titles", manager->unterthemaList(5), {QStringLiteral("Klima"), QStringLiteral("Wirtschaft")}},
        {"tks maps under t.1", manager->unterthemaList(6), {kNone}},
        {"tks nothing", manager->unterthemaList(7), {}},
        {"tks unknown", manager->unterthemaList(9), {}},
    };
    for (const Case &c : lists)
        EXPECT_EQ(c.actual, c.expected) << c.what;

    // The two indexes count differently: sub-themes start at 0 in the map index and at 1 in the
    // contents, so (1, 0) and (5, 1) both name "Klima". A position outside an existing list gives
    // an empty text, not the placeholder.
    const std::tuple<const char *, QString, QString> texts[] = {
        {"vz first", manager->unterthemaVZ(1, 0), QStringLiteral("Klima")},
        {"vz second", manager->unterthemaVZ(1, 1), QStringLiteral("Relief")},
        {"vz outside", manager->unterthemaVZ(1, 2), QString()},
        {"vz negative", manager->unterthemaVZ(1, -1), QString()},
        {"vz empty list", manager->unterthemaVZ(2, 0), kNone},
        {"tks first", manager->unterthemaTKS(5, 1), QStringLiteral("Klima")},
        {"tks second", manager->unterthemaTKS(5, 2), QStringLiteral("Wirtschaft")},
        {"tks zero", manager->unterthemaTKS(5, 0), QString()},
        {"tks outside", manager->unterthemaTKS(5, 3), QString()},
        {"tks missing list", manager->unterthemaTKS(6, 1), kNone},
    };
    for (const auto &[what, actual, expected] : texts)
        EXPECT_EQ(actual, expected) << what;
}

TEST_F(CatalogueManager, IndexEntryIds)
{
    struct Case
    {
        const char *id;
        bool ok;
        int main;
        int sub;
    };
    // A valid id has a single "#" followed by exactly two parts split by a dot. The parts are not
    // checked for being numbers: "x.2" is accepted and its main part reads as 0.
    const Case cases[] = {{"570210_024_03_01#7.2", true, 7, 2}, {"570210_024_03_01", false, -5, -5},
                          {"570210_024_03_01#7", false, -5, -5}, {"570210_024_03_01#7.2.1", false, -5, -5},
                          {"570210_024_03_01#x.2", true, 0, 2}, {"a#1.2#3", false, -5, -5}};
    for (const Case &c : cases) {
        // The value -5 occurs in no id, so finding it afterwards proves that a refused id leaves
        // both outputs untouched.
        int main = -5;
        int sub = -5;
        EXPECT_EQ(VLMapManager::htutId(QString::fromLatin1(c.id), &main, &sub), c.ok) << c.id;
        EXPECT_EQ(main, c.main) << c.id;
        EXPECT_EQ(sub, c.sub) << c.id;
    }
}

TEST_F(CatalogueManager, TitlesAndPlainText)
{
    // Title and subtitle are joined by " - " and the variant is added after " | ". A separator
    // appears only between parts that are not empty, so "A" with variant "C" gives "A | C" and the
    // variant alone gives "C".
    const std::tuple<const char *, const char *, const char *, const char *> titles[] = {
        {"", "B", "", "B"}, {"A", "", "C", "A | C"}, {"", "", "C", "C"}, {"A", "B", "C", "A - B | C"},
        {"A", "B", "", "A - B"}, {"", "B", "C", "B | C"}, {"", "", "", ""}};
    for (const auto &[title, subtitle, variant, expected] : titles)
        EXPECT_EQ(VLMapManager::getKartentitel(QString::fromUtf8(title), QString::fromUtf8(subtitle),
                                               QString::fromUtf8(variant)),
                  QString::fromUtf8(expected));

    // Covers the replacement of the dash reference and of the subscript two, the removal of tags
    // with runs of blanks collapsed, and text that passes through unchanged.
    const std::pair<const char *, QString> html[] = {
        {"Nord&#150;Süd", QStringLiteral("Nord-Süd")},
        {"CO<sub>2</sub>", QStringLiteral("CO") + QChar(0x2082)},
        {"<b>Die</b>   Alpen", QStringLiteral("Die Alpen")},
        {"Kein HTML", QStringLiteral("Kein HTML")},
    };
    for (const auto &[text, expected] : html)
        EXPECT_EQ(VLMapManager::getPlainText(QString::fromUtf8(text)), expected) << text;

    initVelmoraResources();
    // The expected text contains German words for page and figure, so the language is fixed before
    // the titles are built.
    ASSERT_TRUE(Application::setLanguage(QStringLiteral("de")));
    manager->init();
    add(QStringLiteral("570210_012_03_01"), QStringLiteral("570210_012_013"), 12, QStringLiteral("03"));
    EXPECT_EQ(manager->titelExtFrom(QStringLiteral("570210_012_03_01#1.1")),
              QStringLiteral("Titel 570210_012_03_01 (Seite 12, Karte 03)"));
    // An unknown map: no title, page -1 (a cover page), no figure.
    EXPECT_EQ(manager->titelExtFrom(QStringLiteral("570210_099_01_01")), QStringLiteral(" (Seite U3, Karte )"));
}

// Texts without markup skip the rich-text document; what they read as must not change.
// Every character of the scripts a catalogue holds, alone and between letters and spaces,
// and a table of texts near the edge of "without markup", against the document itself.
TEST(CataloguePlainText, TextsWithoutMarkupReadAsTheDocumentReadsThem)
{
    // The reference reading. It makes two replacements before the document sees the text: the dash
    // reference becomes a hyphen, and the marked-up subscript two becomes character 8322, which is
    // U+2082.
    const auto documentText = [](const QString &text) {
        QTextDocument document;
        document.setHtml(QString(text)
                             .replace(QStringLiteral("&#150;"), QStringLiteral("-"))
                             .replace(QStringLiteral("<sub>2</sub>"), QStringLiteral("&#8322;")));
        return document.toPlainText();
    };
    // Blanks at the ends, double blanks, tabs, line breaks and special characters matter here
    // because a rich-text document may change them even where no tag is present. The last entries
    // do contain markup or references and must agree as well.
    QStringList texts{QString(), QStringLiteral(" "), QStringLiteral("Alpen"), QStringLiteral("Die Alpen"),
                      QStringLiteral("Die  Alpen"), QStringLiteral(" Alpen"), QStringLiteral("Alpen "),
                      QStringLiteral("Nord\tSüd"), QStringLiteral("Nord\nSüd"), QStringLiteral("a\r\nb"),
                      QStringLiteral("Nord") + QChar(0xa0) + QStringLiteral("Süd"), QStringLiteral("x > y"),
                      QStringLiteral("\"Zitat\" 'x'"), QStringLiteral("Bevölkerung ≥ 1 Mio. – Stand 2020"),
                      QStringLiteral("東京"), QStringLiteral("القاهرة"), QStringLiteral("Soft") + QChar(0xad) + QStringLiteral("hyphen"),
                      QStringLiteral("e") + QChar(0x301), QString::fromUtf8("Flagge 🇩🇪"), QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b"),
                      QStringLiteral("a") + QChar(0xfffc), QStringLiteral("a") + QChar(0x200b) + QStringLiteral("b"),
                      QStringLiteral("Tom &amp; Jerry"), QStringLiteral("Nord&#150;Süd"), QStringLiteral("<b>fett</b>")};
    // Both bounds are included. The ranges leave out the surrogates, which are no characters on
    // their own; a surrogate pair is covered by the flag text above.
    const std::pair<ushort, ushort> ranges[] = {{0x01, 0x2ff}, {0x370, 0x52f}, {0x600, 0x6ff}, {0x2000, 0x206f},
                                                {0x20a0, 0x20cf}, {0x2100, 0x22ff}, {0x3000, 0x303f}, {0xfdd0, 0xfdd1},
                                                {0xfeff, 0xfeff}, {0xfff0, 0xfffd}};
    for (const auto &[from, to] : ranges) {
        // The lower-bound test stops a range that ends at 0xffff: the 16-bit counter would wrap to
        // 0 there, and the upper bound alone would let the loop run on without end.
        for (ushort u = from; u >= from && u <= to; ++u) {
            const QChar c(u);
            // Alone, between letters and between blanks are separate cases, because the treatment
            // of a blank or control character can depend on its neighbours.
            texts << QString(c) << QStringLiteral("a") + c + QStringLiteral("b") << QStringLiteral("a ") + c + QStringLiteral(" b");
        }
    }
    // An assertion instead of an expectation stops at the first difference, which keeps one fault
    // from printing thousands of messages.
    for (const QString &text : qAsConst(texts))
        ASSERT_EQ(VLMapManager::getPlainText(text), documentText(text)) << text.toStdString();
}

// Four maps stand for the four states: packed only, unpacked with a version, absent from the disk,
// and unpacked without a version line.
TEST_F(CatalogueManager, DiskStateAndVersions)
{
    const QString packedOnly = QStringLiteral("570210_010_01_01");
    const QString present = QStringLiteral("570210_012_01_01");
    const QString gone = QStringLiteral("570210_014_01_01");
    const QString noVersion = QStringLiteral("570210_016_01_01");
    // File kind 21 is the packed map and kind 25 its ini file. The three bytes are no real
    // archive, which shows that the packed state does not depend on readable contents.
    ASSERT_TRUE(writeFileBytes(files->mapFilePath(packedOnly, 21), "zip"));
    // Two version lines are written on purpose; the check at the end expects the first one, 2.1.
    ASSERT_TRUE(writeFileBytes(files->mapFilePath(present, 25), "TITEL\tx\nVERSION\t2.1\nVERSION\t3.0\n"));
    ASSERT_TRUE(writeFileBytes(files->mapFilePath(noVersion, 25), "TITEL\tx\n"));
    manager->init();
    for (const QString &id : {packedOnly, present, gone, noVersion})
        add(id);
    // Gives the entries their file paths, as a load would, before their state is queried.
    manager->setMapInfoFromPelto(&manager->tables().mapInfos);

    struct Case
    {
        QString id;
        bool packed;
        bool missing;
    };
    // The suffix is cut for these queries too. An empty id and the placeholder count as neither
    // packed nor missing, although no files exist for them.
    const Case cases[] = {{packedOnly, true, false}, {packedOnly + QStringLiteral("#2.1"), true, false},
                          {present, false, false}, {gone, false, true}, {QString(), false, false},
                          {QStringLiteral("default"), false, false}};
    for (const Case &c : cases) {
        EXPECT_EQ(manager->isPacked(c.id), c.packed) << c.id.toStdString();
        EXPECT_EQ(manager->isMissing(c.id), c.missing) << c.id.toStdString();
    }
    // A packed map is not missing, and the placeholder is not listed.
    EXPECT_EQ(manager->missingMaps(), QStringList{gone});

    // Only the unpacked maps appear. A map without a version line is kept with an empty version,
    // so it can be told from one that is not unpacked.
    const QMap<QString, QString> versions = manager->mapVersions(true);
    EXPECT_EQ(versions, (QMap<QString, QString>{{present, QStringLiteral("2.1")}, {noVersion, QString()}}));
}

TEST_F(CatalogueManager, EntriesGetTheirFilesFromTheProduct)
{
    manager->init();
    // Theme, sub-theme and page are set by hand because the call below copies them into the
    // general members chapter, subChapter and page.
    MapInfoExt *entry = add(QStringLiteral("570210_012_01_01"));
    entry->hauptThema = QStringLiteral("Europa");
    entry->unterThema = QStringLiteral("Klima");
    entry->seite = QStringLiteral("12");
    manager->setMapInfoFromPelto(&manager->tables().mapInfos);
    const QString id = entry->digiId;
    EXPECT_EQ(entry->id, id);
    // The path is relative: the map id followed by a slash.
    EXPECT_EQ(entry->path, id + QStringLiteral("/"));
    EXPECT_EQ(entry->chapter, QStringLiteral("Europa"));
    EXPECT_EQ(entry->subChapter, QStringLiteral("Klima"));
    EXPECT_EQ(entry->page, QStringLiteral("12"));
    // The base class has a title member of its own, hidden by the derived one, so it has to be
    // named explicitly. Both must hold the same text.
    EXPECT_EQ(entry->MapInfo::titel, entry->titel);
    // Ties each path member to the file kind from which the product structure builds it; exchanged
    // kinds would show up here.
    const std::pair<QString, int> paths[] = {{entry->idxFile, 24}, {entry->iniFile, 25}, {entry->layerPath, 26},
                                             {entry->legendePath, 27}, {entry->lessonPath, 23}};
    for (const auto &[path, kind] : paths)
        EXPECT_EQ(path, files->mapFilePath(id, kind)) << kind;
    // The placeholder only gets its id.
    EXPECT_TRUE(manager->mapInfoExt(QStringLiteral("default"))->idxFile.isEmpty());
}

TEST_F(CatalogueManager, LoadEndsWithOneReport)
{
    QSignalSpy finished(manager.get(), &VLMapManager::signalMapManagerFinished);
    // No catalogue file: the report comes at once, only "default" is there.
    manager->init();
    // No event loop has run yet, so the report must have been sent from within init() itself.
    EXPECT_EQ(finished.size(), 1);
    EXPECT_FALSE(manager->isLoading());
    EXPECT_EQ(manager->tables().mapInfos.keys(), QStringList{QStringLiteral("default")});

    // An empty root element is enough for a catalogue, so from here on init() starts a real parse.
    ASSERT_TRUE(writeFileBytes(catalogueFile(), "<?xml version=\"1.0\"?>\n<hrz/>\n"));
    // Favourites and history come back before the parse has ended.
    {
        // The inner block ends the settings object before init() reads the stored lists. The group
        // is named after the atlas id set in SetUp().
        Settings stored(QStringLiteral("maps"));
        stored.beginGroup(QStringLiteral("570210"));
        stored.setValue(QStringLiteral("favoriten"), QStringList{QStringLiteral("570210_012_01_01")});
        stored.setValue(QStringLiteral("verlauf"),
                        QStringList{QStringLiteral("default"), QStringLiteral("570210_014_01_01")});
    }
    // The slot is called directly in place of the worker. Codes 0 and 3 must neither end the load
    // nor send a report.
    for (int code : {0, 3}) {
        finished.clear();
        manager->init();
        EXPECT_EQ(manager->favoriten(), QStringList{QStringLiteral("570210_012_01_01")});
        // The stored history also held the placeholder, which is dropped when the list is
        // restored.
        EXPECT_EQ(manager->verlauf(), QStringList{QStringLiteral("570210_014_01_01")});
        manager->slotWorkerFinished(code);
        EXPECT_TRUE(manager->isLoading()) << code;
        EXPECT_TRUE(finished.isEmpty()) << code;
    }
    // Each of these codes ends the load with one report. A fresh init() precedes each code, so
    // that there is a load to end.
    for (int code : {1, 2, 4}) {
        finished.clear();
        manager->init();
        manager->slotWorkerFinished(code);
        EXPECT_FALSE(manager->isLoading()) << code;
        EXPECT_EQ(finished.size(), 1) << code;
        // The parser's own report of the load that has ended never arrives.
        QCoreApplication::processEvents();
        EXPECT_EQ(finished.size(), 1) << code;
    }

    // A second load while the first is still parsing: one report, for the second.
    finished.clear();
    // The second call replaces a load that is still under way, and the superseded parse must not
    // report.
    manager->init();
    manager->init();
    ASSERT_TRUE(finished.wait(30000));
    // Delivers events still queued, so that a surplus second report would be counted by the check
    // below.
    QCoreApplication::processEvents();
    EXPECT_EQ(finished.size(), 1);
    EXPECT_FALSE(manager->isLoading());

    // Bytes that are no catalogue end the load the same way.
    ASSERT_TRUE(writeFileBytes(catalogueFile(), "<HRZ/>"));
    finished.clear();
    manager->init();
    ASSERT_TRUE(finished.wait(30000));
    // The root's name differs in letter case, so no entries are taken over and the placeholder
    // alone remains.
    EXPECT_EQ(manager->tables().mapInfos.keys(), QStringList{QStringLiteral("default")});
}

// A catalogue that cannot be read is named to the owner once per load; the load still
// ends, with only the placeholder entry.
TEST_F(CatalogueManager, UnreadableCatalogueIsReportedWithItsName)
{
    const QByteArray intact = "<?xml version=\"1.0\"?>\n<hrz><karte><V1DIGI_ID>570210_012_01_01</V1DIGI_ID>"
                              "<titel>Alpen</titel></karte></hrz>\n";
    QByteArray garbage;
    // The bytes are computed, not random, so that each run sees the same ones: index 1 gives 7919
    // >> 3 = 989, cut to the low byte 221.
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 7919) >> 3));
    // The order of the cases matters, since they share one path and each starts from what the one
    // before left. The folder case removes the file written just before it and comes last, because
    // a folder at that path would make later writes fail.
    const struct {
        const char *name;
        std::function<bool(const QString &)> make;
        // Whether the load must name the file as unreadable. A missing and an empty file count as
        // such, just like damaged ones.
        bool unreadable;
    } cases[] = {
        { "Intact", [&](const QString &p) { return writeFileBytes(p, intact); }, false },
        { "Missing", [](const QString &p) { return QFile::remove(p) || !QFileInfo::exists(p); }, true },
        { "Empty", [](const QString &p) { return writeFileBytes(p, QByteArray()); }, true },
        { "CutInHalf", [&](const QString &p) { return writeFileBytes(p, intact.left(intact.size() / 2)); }, true },
        { "Garbage", [&](const QString &p) { return writeFileBytes(p, garbage); }, true },
        { "AnotherDocument", [](const QString &p) { return writeFileBytes(p, "<HRZ/>"); }, true },
        { "FolderOfThatName", [](const QString &p) { return QFile::remove(p) && QDir().mkpath(p); }, true },
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(c.make(catalogueFile())) << c.name;
        // The spies are set up before init(), because a report can be sent while that call is
        // still running.
        QSignalSpy finished(manager.get(), &VLMapManager::signalMapManagerFinished);
        QSignalSpy unreadable(manager.get(), &VLMapManager::signalCatalogueUnreadable);
        manager->init();
        // The wait covers only reports still to come. For a load that reported within init() it
        // would run into the time limit, hence the look at the spy first.
        ASSERT_TRUE(!finished.isEmpty() || finished.wait(30000)) << c.name;
        QCoreApplication::processEvents();
        EXPECT_EQ(finished.size(), 1) << c.name;
        // This must be an assertion, since the next lines take the first recorded signal and need
        // one to be there.
        ASSERT_EQ(unreadable.size(), c.unreadable ? 1 : 0) << c.name;
        if (c.unreadable)
            EXPECT_EQ(unreadable.first().first().toString(), catalogueFile()) << c.name;
        else
            EXPECT_TRUE(manager->has(QStringLiteral("570210_012_01_01"))) << c.name;
    }
}

TEST_F(CatalogueManager, FavouritesByPageAndFigure)
{
    manager->init();
    const QString page = QStringLiteral("570210_012_013");
    // The maps share a page and are entered in reverse figure order, so a list that merely kept
    // the order of adding would fail below.
    for (const char *id : {"570210_012_05_01", "570210_012_02_02", "570210_012_02_01"})
        add(QString::fromLatin1(id), page);
    QSignalSpy changed(manager.get(), &VLMapManager::signalFavoritenChanged);
    manager->addToFavoriten(QStringLiteral("570210_012_05_01"));
    manager->addToFavoriten(QStringLiteral("570210_012_02_02"));
    manager->addToFavoriten(QStringLiteral("570210_012_02_01"));
    // Sorted by figure and then by the last part of the id: 02_01, 02_02, 05_01.
    EXPECT_EQ(manager->favoriten(), (QStringList{QStringLiteral("570210_012_02_01"), QStringLiteral("570210_012_02_02"),
                                                 QStringLiteral("570210_012_05_01")}));
    EXPECT_EQ(changed.size(), 3);

    // A duplicate changes and refreshes nothing; the suffix is cut.
    manager->addToFavoriten(QStringLiteral("570210_012_05_01#3.1"));
    EXPECT_EQ(changed.size(), 3);
    EXPECT_EQ(manager->favoriten().size(), 3);
    EXPECT_TRUE(manager->isFavorit(QStringLiteral("570210_012_05_01#3.1")));

    // Maps without an entry (empty page id) come first, in figure order.
    manager->addToFavoriten(QStringLiteral("570210_090_04_01"));
    manager->addToFavoriten(QStringLiteral("570210_091_01_01#2.2"));
    // Neither id has an entry, so their page id is empty and sorts before the real page. Between
    // the two the figure decides: 01 comes before 04 although its page number is higher.
    EXPECT_EQ(manager->favoriten().mid(0, 2),
              (QStringList{QStringLiteral("570210_091_01_01"), QStringLiteral("570210_090_04_01")}));

    manager->removeFromFavoriten(QStringLiteral("570210_090_04_01#1.1"));
    manager->removeFromFavoriten(QStringLiteral("not there"));
    // Three first additions, two more and two removals make seven. The removal of an id that was
    // not there sends the signal as well, unlike the repeated addition.
    EXPECT_EQ(changed.size(), 7);
    EXPECT_FALSE(manager->isFavorit(QStringLiteral("570210_090_04_01")));
}

// The history lists showings, not maps, with the newest first: a map shown twice takes two places.
TEST_F(CatalogueManager, HistoryKeepsTenAndEveryShowing)
{
    manager->init();
    QSignalSpy changed(manager.get(), &VLMapManager::signalVerlaufChanged);
    manager->addToVerlauf(QStringLiteral("570210_012_01_01"));
    manager->addToVerlauf(QStringLiteral("570210_012_01_01#1.2"));
    manager->addToVerlauf(QStringLiteral("default"));
    EXPECT_EQ(manager->verlauf(), (QStringList{QStringLiteral("570210_012_01_01"), QStringLiteral("570210_012_01_01")}));
    // Two signals for three calls: the placeholder is neither recorded nor reported.
    EXPECT_EQ(changed.size(), 2);
    // Nine more showings bring the two to eleven, so the oldest is dropped. The newest is map 028,
    // and one of the two first showings remains at the end.
    for (int i = 0; i < 9; ++i)
        manager->addToVerlauf(QStringLiteral("570210_0%1_01_01").arg(20 + i));
    EXPECT_EQ(manager->verlauf().size(), 10);
    EXPECT_EQ(manager->verlauf().first(), QStringLiteral("570210_028_01_01"));
    EXPECT_EQ(manager->verlauf().last(), QStringLiteral("570210_012_01_01"));

    // A stored list of 12 loses one and gains one.
    QStringList twelve;
    // The list is longer than the ten places that adding fills. It is written straight into the
    // settings, as the manager itself would not build it.
    for (int i = 0; i < 12; ++i)
        twelve << QStringLiteral("570210_0%1_01_01").arg(40 + i);
    {
        Settings stored(QStringLiteral("maps"));
        stored.beginGroup(QStringLiteral("570210"));
        stored.setValue(QStringLiteral("verlauf"), twelve);
    }
    manager->restoreData();
    manager->addToVerlauf(QStringLiteral("570210_099_01_01"));
    // Adding drops at most one entry and does not cut the list down to ten: 12 minus the last plus
    // the new one is 12 again.
    EXPECT_EQ(manager->verlauf().size(), 12);
    EXPECT_EQ(manager->verlauf().first(), QStringLiteral("570210_099_01_01"));
    EXPECT_FALSE(manager->verlauf().contains(twelve.last()));
}

// Two managers with different atlas ids write to the same settings, and neither may see or
// overwrite the other's lists.
TEST_F(CatalogueManager, ListsAreStoredPerAtlas)
{
    manager->init();
    manager->addToFavoriten(QStringLiteral("570210_012_01_01"));
    manager->addToVerlauf(QStringLiteral("570210_014_01_01"));
    manager->saveData();

    // Only the atlas id is set, without a material path or init(), because storing the lists needs
    // no more. It is declared before the manager that uses it and so outlives it.
    ProduktFileStructure other;
    other.setAtlasId(QStringLiteral("570310"));
    VLMapManager second;
    second.setProdukt(&other);
    second.restoreData();
    // The first atlas has a stored favourite by now, so an empty list shows that the lists are
    // kept apart.
    EXPECT_TRUE(second.favoriten().isEmpty());
    second.addToFavoriten(QStringLiteral("570310_020_01_01"));
    second.saveData();

    // Reads the stored values directly under "atlas id/list name", which fixes the key layout as
    // well as the contents.
    Settings stored(QStringLiteral("maps"));
    EXPECT_EQ(stored.value(QStringLiteral("570210/favoriten")).toStringList(),
              QStringList{QStringLiteral("570210_012_01_01")});
    EXPECT_EQ(stored.value(QStringLiteral("570210/verlauf")).toStringList(),
              QStringList{QStringLiteral("570210_014_01_01")});
    EXPECT_EQ(stored.value(QStringLiteral("570310/favoriten")).toStringList(),
              QStringList{QStringLiteral("570310_020_01_01")});
    // Restoring after the second manager has saved shows that the first atlas's favourites
    // survived.
    manager->restoreData();
    EXPECT_EQ(manager->favoriten(), QStringList{QStringLiteral("570210_012_01_01")});
}

TEST_F(CatalogueManager, FigureOrderIsStable)
{
    // The third part of the id is the figure. Two pairs share a figure, 02 and 03, and "x" has
    // none.
    const QStringList ids{QStringLiteral("570210_014_03_01"), QStringLiteral("570210_012_02_01"),
                          QStringLiteral("570210_016_03_01"), QStringLiteral("x"),
                          QStringLiteral("570210_010_02_01")};
    // The id without a figure comes first. Equal figures keep their input order: page 012 stays
    // before page 010, which a sort by the whole id would reverse.
    EXPECT_EQ(VLMapManager::sortAbbildung(ids),
              (QStringList{QStringLiteral("x"), QStringLiteral("570210_012_02_01"), QStringLiteral("570210_010_02_01"),
                           QStringLiteral("570210_014_03_01"), QStringLiteral("570210_016_03_01")}));
    EXPECT_TRUE(VLMapManager::sortAbbildung({}).isEmpty());
}

} // namespace
