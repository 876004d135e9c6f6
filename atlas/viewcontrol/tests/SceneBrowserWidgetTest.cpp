// The scenes page: the tree of a scene folder, the details panel, its buttons and the
// checks every way of loading a scene runs, against scene files written by the plain
// writer and a catalogue of a few hand-made entries.
#include "BoxAnswerer.h"
#include "Button.h"
#include "MapInfoExt.h"
#include "MapWindowFixture.h"
#include "PageSzenen2.h"
#include "PlattformFileStructure.h"
#include "QssSkin.h"
#include "SCol.h"
#include "ProduktFileStructure.h"
#include "SceneFileWriter.h"
#include "Szene.h"
#include "SzenenDetailsWidget.h"
#include "TestAtlasMaps.h"
#include "TestServices.h"
#include "UrlCatcher.h"
#include "Unzip2.h"
#include "VLMapManager.h"
#include "VLViewControl.h"
#include "VelmoraResources.h"
#include "WaitFor.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include "Label.h"

namespace {

// SetUp gives this id no catalogue entry, unlike kMissing, which has an entry but no files. A
// scene naming it is refused with code 2 instead of leading to the download question.
const QString kUnknown = QStringLiteral("570310_099_01_01");

// The running product is atlas 570310; switches to another product are recorded and
// answered with `switchResult`.
class BrowserServices : public SceneServices
{
public:
    // Tests may overwrite the running atlas, as the loading cases do with "123456"; a new fixture
    // per test brings kAtlas back.
    BrowserServices() { atlas = kAtlas; }
    bool handleProduktSwitch(const QString &atlasId, const QString &sceneFile) override
    {
        // Id and path are joined by one blank, for example "123456 <path>". LoadingChecksInOrder
        // builds its expected strings in the same form, so the two must change together.
        switches << atlasId + QLatin1Char(' ') + sceneFile;
        return switchResult;
    }
    QString titelFromAId(const QString &atlasId) const override
    {
        // Ids other than kAtlas get an empty title. The details test asks this method for the full
        // title and works out the shortened form from the label itself.
        return atlasId == kAtlas ? QStringLiteral("Velmora Schulatlas Gesamtausgabe mit langem Titel") : QString();
    }

    bool switchResult = true;
    QStringList switches;
};

// What one test scene contains. Because each constructor argument has a default, {} means an
// untitled scene of kAtlas with kMapA and no preview, and { "123456" } changes just the product. A
// scene without maps needs an explicit empty list as the fourth argument, as in { kAtlas, "", "",
// {} }.
struct SceneFacts {
    SceneFacts(const QString &produkt = kAtlas, const QString &titel = QString(), const QString &description = QString(),
              const QStringList &mapIds = { kMapA }, const QImage &preview = QImage())
        : produkt(produkt), titel(titel), description(description), mapIds(mapIds), preview(preview)
    {
    }
    QString produkt;
    QString titel;
    QString description;
    QStringList mapIds;
    QImage preview;
};

// Encodes the picture in memory: the buffer writes through to the byte array it was given and must
// be open for writing before the image is saved. writeScene does not call this for a null picture.
QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Builds a scene file from the facts with one view per map id and returns whether the file was
// written. Ids are not checked against the catalogue, so tests can name missing, packed or unknown
// maps.
bool writeScene(const QString &path, const SceneFacts &facts)
{
    SceneFrame frame;
    frame.version = QStringLiteral("2.6.1.10047");
    frame.produkt = facts.produkt;
    frame.titel = facts.titel;
    frame.description = facts.description;
    // Flag and bytes both follow from the same null check, so a scene is never marked as having a
    // preview without a picture behind it.
    frame.withPreview = !facts.preview.isNull();
    frame.previewPng = facts.preview.isNull() ? QByteArray() : png(facts.preview);
    QDomElement scene;
    // The call hands back the scene element through its second argument. That element refers to a
    // node of the document, so what the append calls below add to it is part of what gets written
    // at the end.
    QDomDocument document = SceneFileWriter::document(frame, &scene);
    SceneLayout layout;
    // Two or more maps get code 14 and a pair of equal sizes; one map or none gets code 16 and
    // leaves the sizes unset.
    layout.layoutCode = facts.mapIds.size() > 1 ? 14 : 16;
    if (facts.mapIds.size() > 1)
        layout.sizes = { 100, 100 };
    for (int i = 0; i < facts.mapIds.size(); ++i) {
        SceneViewState view;
        view.id = i;
        // The first view is the active one and the view ids count from 0, so three maps give the
        // ids 0, 1 and 2 with view 0 active.
        view.active = i == 0;
        view.mapId = facts.mapIds.at(i);
        view.zoom = 0.5;
        layout.views << view;
    }
    SceneFileWriter::appendMapManager(scene, layout);
    // The paint manager gets the same ids as the views above, 0 to n - 1; a scene without maps
    // passes an empty list.
    QList<int> ids;
    for (int i = 0; i < facts.mapIds.size(); ++i)
        ids << i;
    SceneFileWriter::appendPaintManager(scene, ids);
    // Creates the parent folders first, so a test can write "Zeta/innen/x.vl" without making
    // either folder itself.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return SceneFileWriter::write(path, document);
}

// Writes raw content, for files that are no valid scene. It returns false if the file cannot be
// opened or if fewer bytes are taken than given; the file is closed when the local object goes.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The tree as lines "name" for scenes and "name/" for folders, children indented by two
// blanks, in the order shown.
QStringList outline(const QTreeWidget *tree)
{
    QStringList lines;
    // A std::function rather than a plain auto lambda, because the body calls itself by name
    // through the reference capture.
    std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int depth) {
        const bool folder = item->data(0, PageSzenen2::FolderRole).toBool();
        // Depth 0 has no indent. In the mixed tree "innen" at depth 1 becomes "  innen/" and its
        // scene at depth 2 becomes "    x".
        lines << QString(depth * 2, QLatin1Char(' ')) + item->text(0) + (folder ? QStringLiteral("/") : QString());
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return lines;
}

// Searches the shown text of the first column at any depth, so a scene with a title is found by
// that title and not by its file name. With equal texts the first hit is returned, without a hit
// nullptr, which callers must check before use.
QTreeWidgetItem *findItem(const QTreeWidget *tree, const QString &text)
{
    const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Renders the icon at the first size it offers, so the result keeps the size the page gave it. The
// fixed format matters because comparing two QImage objects also compares their formats. An icon
// without sizes gives a null image.
QImage iconImage(const QTreeWidgetItem *item)
{
    const QIcon icon = item->icon(0);
    const QList<QSize> sizes = icon.availableSizes();
    return sizes.isEmpty() ? QImage() : icon.pixmap(sizes.first()).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The check reports a missing resource by name. Without it, a null expected picture would equal
// the null image of an item without an icon, and the comparison would pass for nothing.
QImage resourceImage(const QString &name)
{
    const QImage image(QStringLiteral(":/icons/%1.png").arg(name));
    EXPECT_FALSE(image.isNull()) << name.toStdString();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The expected picture of a folder icon: the resource at half its size, smoothly scaled. The
// factors are cut to whole pixels, so a width of 31 would become 15. The filter must match the
// page's own scaling, since the tests compare pixel by pixel.
QImage halfScaled(const QString &name)
{
    const QImage image = resourceImage(name);
    return image
        .scaled(int(image.width() * 0.5), int(image.height() * 0.5), Qt::KeepAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

// Counts the events of one type that reach it, after the page's filter.
class EventCounter : public QObject
{
public:
    explicit EventCounter(QEvent::Type type) : m_type(type) {}
    // Counts up until a test sets it back; the mouse test does so before each of its cases.
    int count = 0;

protected:
    // Returning false passes the event on, so counting does not change what the watched widget
    // receives.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            ++count;
        return false;
    }

private:
    QEvent::Type m_type;
};

// Wires a page to real managers over a temporary product folder that holds present, missing and
// packed maps. Tests put their scene files into own() or supplied() and then call initialize() to
// have the page read them.
class SceneBrowser : public testing::Test
{
protected:
    // Runs once before the first test of this suite, ahead of the icon pictures that the page and
    // resourceImage() read from ":/icons".
    static void SetUpTestSuite() { initVelmoraResources(); }

    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        // The blank, '#' and "%41" are there for the file URL test: read as part of a URL, '#'
        // would begin a fragment and "%41" would turn into "A". The variables are set before the
        // first product path is asked for.
        qputenv("VELMORA_DOCUMENTS_DIR", QFile::encodeName(m_temp.filePath(QStringLiteral("docs #1 %41"))));
        qputenv("VELMORA_SHARED_DIR", QFile::encodeName(m_temp.filePath(QStringLiteral("shared"))));
        setUpProductFiles(m_services, m_files, m_temp);
        m_services.files = &m_files;
        m_szene.setProdukt(&m_files, nullptr);
        m_maps.setProdukt(&m_files);
        // An entry alone leaves a map missing. kMapA and kMapB become present through the folder
        // made below, kPacked becomes packed through its archive file, and kMissing and kMissing2
        // stay as they are. "default" has an entry too, but a scene that uses it is still refused.
        for (const QString &id : { QStringLiteral("default"), kMapA, kMapB, kMissing, kMissing2, kPacked })
            addTitledEntry(m_maps, id);
        for (const QString &id : { kMapA, kMapB })
            ASSERT_TRUE(QDir().mkpath(m_files.mapFilePath(id, 18)));
        // The content is no real archive; the existence of the file is enough for the catalogue to
        // call the map packed, as the next check confirms.
        ASSERT_TRUE(writeBytes(m_files.mapFilePath(kPacked, 21), "archive"));
        // The loading tests rest on these two states, so a wrong setup stops here and not in a
        // confusing case later on.
        ASSERT_TRUE(m_maps.isPacked(kPacked));
        ASSERT_TRUE(m_maps.isMissing(kMissing));
        m_page = std::make_unique<PageSzenen2>();
        // As the main window hands the product's scene manager to the page.
        m_page->setSzene(&m_szene);
        // As the product hands the catalogue to the view control and the browser its pages.
        m_control.setMapManager(&m_maps);
        // The page and the view control share one catalogue, so both judge a map's state from the
        // same entries.
        m_page->setMapManager(&m_maps);
        m_page->setViewControl(&m_control);
        m_page->resize(800, 500);
        // This is a static member that outlives the page. It is emptied before and after each test
        // so that no path is carried over.
        PageSzenen2::GlobalSceneFile.clear();
    }

    void TearDown() override
    {
        // The page goes before the managers it was handed pointers to. The reset also holds when
        // SetUp stopped early and no page exists yet, since TearDown runs then as well.
        m_page.reset();
        PageSzenen2::GlobalSceneFile.clear();
    }

    // The user's own scenes lie below the documents folder set in SetUp. This is the folder the
    // page shows first and the one its folder button opens.
    QString own() const { return m_files.path(QStringLiteral("Szenen")); }
    // The second scene folder, which the page shows after a click on btnReduzurUvevev and reports
    // as checkedFolder() 1.
    QString supplied() const { return m_files.path(QStringLiteral("ReduzurUvevev")); }
    QString ownFile(const QString &name) const { return QDir(own()).filePath(name); }
    QString themeFolder() const { return PlattformFileStructure::themePath(-1); }

    // Leaves an existing but empty folder, so files of an earlier case cannot show up in the next
    // one.
    void clearFolder(const QString &folder)
    {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }

    BrowserServices m_services;
    QTemporaryDir m_temp;
    ProduktFileStructure m_files;
    VLMapManager m_maps;
    VLViewControl m_control;
    Szene m_szene { nullptr, nullptr };
    std::unique_ptr<PageSzenen2> m_page;
};

} // namespace

// Fills the own folder anew for each case and compares the whole tree as text, which checks order,
// nesting and the folder flag together.
TEST_F(SceneBrowser, TreeListsFoldersFirstAndOnlyScenes)
{
    struct Case {
        const char *name;
        std::function<void(const QString &)> fill;
        QStringList expected;
    };
    // The expected order puts folders before scenes and sorts by character code: "Zeta",
    // "__macosx", "andere", as 'Z' is 90, '_' 95 and 'a' 97. An empty folder shows a notice,
    // whereas one that holds just other files gives a tree without items.
    const Case cases[] = {
        { "mixed tree",
          [](const QString &d) {
              writeScene(d + "/B.vl", {});
              writeScene(d + "/a.vl", {});
              // The suffix is matched with its case: the expected tree has "a" once, from a.vl.
              writeScene(d + "/a.VL", {});
              writeScene(d + "/a.vl.bak", {});
              // Only the last suffix is dropped, which leaves "a.b". It stands before "a" because
              // the file names are compared, and ".b" comes before ".v".
              writeScene(d + "/a.b.vl", {});
              // The title replaces the file name as text but not for sorting: "Europa politisch"
              // stays last, in the place of t.vl.
              writeScene(d + "/t.vl", { kAtlas, QStringLiteral("Europa politisch") });
              // A scene that cannot be parsed is still listed, under its file name.
              writeBytes(d + "/kaputt.vl", "<vl><scene>");
              // This folder and __MACOSX.x are left out of the expected tree, while __macosx
              // stays: the name is tested as a prefix and with its case.
              writeScene(d + "/__MACOSX/m.vl", {});
              writeScene(d + "/__MACOSX.x/m.vl", {});
              writeScene(d + "/__macosx/m.vl", {});
              QDir().mkpath(d + "/leer");
              writeBytes(d + "/andere/liesmich.txt", "text");
              writeScene(d + "/Zeta/z.vl", {});
              writeScene(d + "/Zeta/innen/x.vl", {});
          },
          { "Zeta/", "  innen/", "    x", "  z", "__macosx/", "  m", "andere/", "leer/", "B", "a.b", "a", "kaputt",
            "Europa politisch" } },
        { "empty folder", [](const QString &) {}, { "Keine Szenen vorhanden" } },
        { "only other files", [](const QString &d) { writeBytes(d + "/notiz.txt", "x"); }, {} },
        { "only an empty sub-folder", [](const QString &d) { QDir().mkpath(d + "/leer"); }, { "leer/" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clearFolder(own());
        c.fill(own());
        m_page->initialize();
        EXPECT_EQ(outline(m_page->treeWidget()), c.expected);
    }

    // The roles of the last full tree, and the one disabled item of an empty folder.
    clearFolder(own());
    // The last case left just an empty sub-folder behind, so the mixed tree is written again
    // before its items are looked at.
    cases[0].fill(own());
    m_page->setContent(0);
    QTreeWidgetItem *scene = findItem(m_page->treeWidget(), QStringLiteral("Europa politisch"));
    ASSERT_TRUE(scene);
    // The role numbers are written out here, so a changed role value fails the test. Role 32 holds
    // the absolute path of the scene and role 42 tells folders from scenes.
    EXPECT_EQ(scene->data(0, Qt::UserRole + 32).toString(), QFileInfo(ownFile("t.vl")).absoluteFilePath());
    EXPECT_EQ(scene->data(0, Qt::UserRole + 42).toBool(), false);
    QTreeWidgetItem *folder = findItem(m_page->treeWidget(), QStringLiteral("Zeta"));
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->data(0, Qt::UserRole + 42).toBool(), true);
    QTreeWidgetItem *broken = findItem(m_page->treeWidget(), QStringLiteral("kaputt"));
    ASSERT_TRUE(broken);
    EXPECT_EQ(iconImage(broken), resourceImage(QStringLiteral("szeneiconneutral")));

    clearFolder(own());
    m_page->setContent(-1);
    ASSERT_EQ(m_page->treeWidget()->topLevelItemCount(), 1);
    const Qt::ItemFlags flags = m_page->treeWidget()->topLevelItem(0)->flags();
    // The flags are joined before the test, so the notice fails if a single one of the three is
    // set. It can thus not be selected like a scene.
    EXPECT_FALSE(flags & (Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled));
}

// Follows one folder with a scene and one without through opening and closing, and compares the
// icon after each change.
TEST_F(SceneBrowser, FolderIconsFollowExpansion)
{
    writeScene(ownFile("Reisen/a.vl"), {});
    QDir().mkpath(ownFile("leer"));
    m_page->initialize();
    QTreeWidgetItem *folder = findItem(m_page->treeWidget(), QStringLiteral("Reisen"));
    QTreeWidgetItem *empty = findItem(m_page->treeWidget(), QStringLiteral("leer"));
    ASSERT_TRUE(folder && empty);
    const QImage closed = halfScaled(QStringLiteral("szenen_ordner_zu"));
    const QImage open = halfScaled(QStringLiteral("szenen_ordner_auf"));
    // If both pictures were equal, the comparisons below could not tell an open folder from a
    // closed one.
    ASSERT_NE(closed, open);
    // The tree is built expanded: a folder with scenes shows itself open.
    EXPECT_EQ(iconImage(folder), open);
    folder->setExpanded(false);
    EXPECT_EQ(iconImage(folder), closed);
    folder->setExpanded(true);
    EXPECT_EQ(iconImage(folder), open);
    folder->setExpanded(false);
    EXPECT_EQ(iconImage(folder), closed);
    // A folder without children keeps the closed picture even when it is told to expand.
    empty->setExpanded(true);
    EXPECT_EQ(iconImage(empty), closed);
}

TEST_F(SceneBrowser, SceneIconsComeFromTheThemeFolderOnly)
{
    QImage atlasIcon(40, 20, QImage::Format_ARGB32);
    atlasIcon.fill(QColor(200, 30, 30));
    QDir().mkpath(QDir(themeFolder()).filePath(kAtlas));
    // The pattern is <id>/szeneicon<id>.png below the theme folder, here
    // 570310/szeneicon570310.png.
    ASSERT_TRUE(atlasIcon.save(QDir(themeFolder()).filePath(kAtlas + "/szeneicon" + kAtlas + ".png")));
    // Pictures where ids that name other folders would lead.
    QDir().mkpath(QDir(themeFolder()).filePath("a/b/szeneicona"));
    // The same pattern filled with the id "a/b" gives a/b/szeneicona/b.png. The picture really
    // exists there, so the neutral icon shows that the id was turned down and not merely that no
    // file was found.
    ASSERT_TRUE(atlasIcon.save(QDir(themeFolder()).filePath("a/b/szeneicona/b.png")));
    // For the id "../x" the pattern leads to ../x/szeneicon../x.png, outside the theme folder.
    // cleanPath resolves the first step up; "szeneicon.." is an ordinary folder name and stays.
    QDir().mkpath(QDir::cleanPath(themeFolder() + "/../x/szeneicon.."));
    ASSERT_TRUE(atlasIcon.save(QDir::cleanPath(themeFolder() + "/../x/szeneicon../x.png")));

    struct Case {
        const char *produkt;
        bool atlasPicture;
    };
    const Case cases[] = {
        { "570310", true }, { "123456", false }, { "../x", false }, { "a/b", false }, { "", false }, { "..", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.produkt);
        clearFolder(own());
        SceneFacts facts;
        facts.produkt = QString::fromUtf8(c.produkt);
        facts.titel = QStringLiteral("Szene");
        ASSERT_TRUE(writeScene(ownFile("s.vl"), facts));
        m_page->initialize();
        QTreeWidgetItem *item = findItem(m_page->treeWidget(), QStringLiteral("Szene"));
        ASSERT_TRUE(item);
        const QImage shown = iconImage(item);
        if (c.atlasPicture) {
            // The picture of 40 x 20 is shown at half size, like the folder icons. Its even colour
            // survives the scaling, so one inner pixel is enough to recognise it.
            EXPECT_EQ(shown.size(), QSize(20, 10));
            EXPECT_EQ(shown.pixelColor(5, 5), QColor(200, 30, 30));
        } else {
            EXPECT_EQ(shown, resourceImage(QStringLiteral("szeneiconneutral")));
        }
    }
}

// Clicks a scene with full details, one without title, product and description, and a folder, and
// compares the panel after each click.
TEST_F(SceneBrowser, DetailsShowTheClickedScene)
{
    // Twice as wide as high and larger than the preview field, so the size checks below show both
    // the limit and the kept proportions.
    QImage preview(600, 300, QImage::Format_RGB32);
    preview.fill(Qt::blue);
    const QString longTitle = QStringLiteral("Eine sehr lange Szenenüberschrift, die nicht in das Feld passt und gekürzt wird");
    ASSERT_TRUE(writeScene(ownFile("lang.vl"), { kAtlas, longTitle, QStringLiteral("Zeile 1\nZeile 2"), { kMapA }, preview }));
    ASSERT_TRUE(writeScene(ownFile("ohne.vl"), { QString(), QString(), QString(), { kMapA }, QImage() }));
    writeScene(ownFile("Ordner/x.vl"), {});
    m_page->show();
    m_page->initialize();
    SzenenDetailsWidget *details = m_page->sdWidget();
    // The titles are shortened to the width of their labels, which is settled once the window has
    // been laid out and shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));

    EXPECT_EQ(details->lblTitel()->text(), QStringLiteral("-"));
    EXPECT_EQ(details->plainTextEdit()->toPlainText(), QStringLiteral("-"));
    EXPECT_EQ(details->labelPreview()->text(), QStringLiteral("Keine Vorschau vorhanden."));
    EXPECT_TRUE(details->lblProduktname()->text().isEmpty());

    QTreeWidget *tree = m_page->treeWidget();
    QTreeWidgetItem *titled = findItem(tree, longTitle);
    ASSERT_TRUE(titled);
    m_page->slotSzeneItemClicked(titled, 0);
    const QLabel *title = details->lblTitel();
    // The expected text is worked out with the label's own font and width, so the check does not
    // depend on the fonts of the machine. The next check makes sure that the title really was too
    // long.
    EXPECT_EQ(title->text(), title->fontMetrics().elidedText(longTitle, Qt::ElideRight, title->width()));
    EXPECT_NE(title->text(), longTitle);
    const QString atlasTitle = m_services.titelFromAId(kAtlas);
    const QLabel *atlas = details->lblProduktname();
    EXPECT_EQ(atlas->text(), atlas->fontMetrics().elidedText(atlasTitle, Qt::ElideRight, atlas->width()));
    EXPECT_FALSE(atlas->text().isEmpty());
    EXPECT_EQ(details->plainTextEdit()->toPlainText(), QStringLiteral("Zeile 1\nZeile 2"));
    // The width is limited to 256: 600 x 300 becomes 256 x 128. At scale 1.5 the limit grows to
    // 384, which gives 384 x 192.
    EXPECT_EQ(details->labelPreview()->pixmap(Qt::ReturnByValue).size(), QSize(256, 128));

    m_services.setScale(1.5);
    // The test clicks again after the change of scale, so that the panel builds its preview with
    // the new value.
    m_page->slotSzeneItemClicked(titled, 0);
    EXPECT_EQ(details->labelPreview()->pixmap(Qt::ReturnByValue).size(), QSize(384, 192));
    m_services.setScale(1.0);

    m_page->slotSzeneItemClicked(findItem(tree, QStringLiteral("ohne")), 0);
    // Without a title the file name stands in. The description is empty here, unlike the "-" shown
    // when no scene is chosen.
    EXPECT_EQ(details->lblTitel()->text(), QStringLiteral("ohne"));
    EXPECT_TRUE(details->lblProduktname()->text().isEmpty());
    EXPECT_TRUE(details->plainTextEdit()->toPlainText().isEmpty());
    EXPECT_EQ(details->labelPreview()->text(), QStringLiteral("Keine Vorschau vorhanden."));

    // Fills the panel again first; otherwise it would not show that the click on the folder clears
    // it.
    m_page->slotSzeneItemClicked(titled, 0);
    m_page->slotSzeneItemClicked(findItem(tree, QStringLiteral("Ordner")), 0);
    EXPECT_EQ(details->lblTitel()->text(), QStringLiteral("-"));
    EXPECT_EQ(details->labelPreview()->text(), QStringLiteral("Keine Vorschau vorhanden."));
    EXPECT_TRUE(details->lblProduktname()->text().isEmpty());
}

TEST_F(SceneBrowser, ButtonsFollowFolderAndSelection)
{
    writeScene(ownFile("a.vl"), {});
    writeScene(ownFile("b.vl"), {});
    writeScene(ownFile("Ordner/x.vl"), {});
    writeScene(QDir(supplied()).filePath("s.vl"), {});
    m_page->show();
    m_page->initialize();
    SzenenDetailsWidget *details = m_page->sdWidget();
    // isVisibleTo() asks about the button within the page, whether or not the window itself is on
    // screen. A button that is not found counts as hidden, so the checks for visible buttons also
    // prove that the names exist.
    auto visible = [this](const char *name) {
        auto *button = m_page->findChild<QWidget *>(QLatin1String(name));
        return button && button->isVisibleTo(m_page.get());
    };
    EXPECT_TRUE(visible("btnSzeneLoschen") && visible("btnSzenenVerzeichnis") && visible("btnReloadSzenenDir"));
    EXPECT_FALSE(details->btnSzeneLaden()->isEnabled());
    EXPECT_FALSE(details->btnSzeneLoschen()->isEnabled());

    QTreeWidget *tree = m_page->treeWidget();
    struct Case {
        QStringList selected;
        bool enabled;
    };
    // The item selected first decides. "Ordner" then "a" leaves the buttons off, "b" then "Ordner"
    // turns them on; each case therefore lists its names in the order of selection.
    const Case cases[] = {
        { { "a" }, true }, { { "Ordner" }, false }, { { "Ordner", "a" }, false }, { { "b", "Ordner" }, true }, { {}, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.selected.join(',').toStdString());
        tree->clearSelection();
        for (const QString &name : c.selected)
            findItem(tree, name)->setSelected(true);
        EXPECT_EQ(details->btnSzeneLaden()->isEnabled(), c.enabled);
        EXPECT_EQ(details->btnSzeneLoschen()->isEnabled(), c.enabled);
    }

    // The load button takes the first selected scene only.
    QSignalSpy requests(m_page.get(), &PageSzenen2::signalSzeneLaden);
    QSignalSpy loaded(&m_szene, &Szene::signalSzeneLaden);
    tree->clearSelection();
    // b is selected before a although a stands higher in the tree, so a load by tree order would
    // give the wrong path.
    findItem(tree, "b")->setSelected(true);
    findItem(tree, "a")->setSelected(true);
    details->btnSzeneLaden()->click();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.at(0).at(0).toString(), QFileInfo(ownFile("b.vl")).absoluteFilePath());
    // The page's request also reaches the scene manager. The default scene uses a present map of
    // the running atlas, so no question comes in between.
    EXPECT_EQ(loaded.size(), 1);

    m_page->findChild<QAbstractButton *>("btnReduzurUvevev")->click();
    // Joined with "or", the check fails if even one of the three buttons stays visible; the checks
    // for visible buttons use "and" for the same reason.
    EXPECT_FALSE(visible("btnSzeneLoschen") || visible("btnSzenenVerzeichnis") || visible("btnReloadSzenenDir"));
    EXPECT_EQ(outline(tree), QStringList { "s" });
    EXPECT_EQ(m_page->checkedFolder(), 1);
    m_page->findChild<QAbstractButton *>("btnEigeneSzenen")->click();
    EXPECT_TRUE(visible("btnSzeneLoschen") && visible("btnSzenenVerzeichnis") && visible("btnReloadSzenenDir"));
}

// Deletes through the button in the details panel and then compares the disk, the tree and the
// panel.
TEST_F(SceneBrowser, DeleteAsksAndRemovesOnlyOnYes)
{
    struct Case {
        const char *name;
        QMessageBox::StandardButton answer;
        bool vanishFirst;
        bool remains;
    };
    const Case cases[] = {
        { "Yes", QMessageBox::Yes, false, false },
        { "No", QMessageBox::No, false, true },
        { "vanished meanwhile", QMessageBox::Yes, true, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clearFolder(own());
        ASSERT_TRUE(writeScene(ownFile("weg.vl"), { kAtlas, QStringLiteral("Alpen") }));
        writeScene(ownFile("bleibt.vl"), {});
        m_page->initialize();
        QTreeWidgetItem *item = findItem(m_page->treeWidget(), QStringLiteral("Alpen"));
        ASSERT_TRUE(item);
        // The selection enables the delete button, while the slot call fills the details panel.
        // Both are needed, since setSelected() is not a click.
        item->setSelected(true);
        m_page->slotSzeneItemClicked(item, 0);
        ASSERT_EQ(m_page->sdWidget()->lblTitel()->text(), QStringLiteral("Alpen"));
        if (c.vanishFirst)
            QFile::remove(ownFile("weg.vl"));
        // The answers must be in place before the click, because the question appears while the
        // click is being handled.
        BoxAnswerer answers({ c.answer });
        m_page->sdWidget()->btnSzeneLoschen()->click();
        EXPECT_EQ(answers.titles, QStringList { "Achtung" });
        // The question names the scene as the tree shows it, by its title "Alpen" and not by the
        // file name weg.
        EXPECT_EQ(answers.texts, QStringList { QStringLiteral("Möchten Sie die ausgewählte Szenen löschen?\n\"Alpen\"") });
        EXPECT_EQ(QFile::exists(ownFile("weg.vl")), c.remains);
        // In the last case the file was gone before the question came; its item must still leave
        // the tree after Yes.
        EXPECT_EQ(findItem(m_page->treeWidget(), QStringLiteral("Alpen")) != nullptr, c.remains);
        EXPECT_TRUE(findItem(m_page->treeWidget(), QStringLiteral("bleibt")));
        if (c.answer == QMessageBox::Yes) {
            EXPECT_EQ(m_page->sdWidget()->lblTitel()->text(), QStringLiteral("-"));
        }
    }
}

// Runs scenes through szeneLaden() and compares result, boxes, atlas switches and the load signal.
// The order shows where two reasons meet: an unknown map beside a missing one ends with code 2 and
// no download question.
TEST_F(SceneBrowser, LoadingChecksInOrder)
{
    const QString other = QStringLiteral("Die zu ladene Szene enthält Inhalte eines anderen Atlas. Möchten Sie zu diesem "
                                         "Atlas wechseln?");
    // Code 1 stands for a scene without maps and code 2 for one with a map the catalogue does not
    // know. The name in the text is the file name without its suffix.
    auto cannot = [](const QString &name, int code) {
        return QStringLiteral("Die Szene \"%1\" kann nicht geladen werden (%2).").arg(name).arg(code);
    };
    const QString download = QStringLiteral("Fehlendes Kartenmaterial");
    struct Case {
        const char *name;
        QString file;
        SceneFacts facts;
        QString runningAtlas;
        bool switchResult;
        QList<QMessageBox::StandardButton> answers;
        bool result;
        QStringList texts;    // box texts, or titles for the download question
        QStringList switches; // "atlas file" per switch asked for
        bool loaded;
        bool global;          // GlobalSceneFile names the file afterwards
    };
    const QString f = QStringLiteral("szene.vl");
    // A scene of this name is refused for the same reasons as others, but without a box: its cases
    // expect the result false and no texts.
    const QString last = QStringLiteral("letzte Szene.vl");
    // A scene without an atlas id counts as one of kAtlas: it loads while kAtlas is running and
    // asks for a switch while "123456" is.
    const Case cases[] = {
        { "another atlas, Yes", f, { "123456" }, kAtlas, true, { QMessageBox::Yes }, true, { other }, { "123456" }, false, false },
        { "another atlas, Yes, switch refused", f, { "123456" }, kAtlas, false, { QMessageBox::Yes }, false, { other }, { "123456" }, false, false },
        { "another atlas, No", f, { "123456" }, kAtlas, true, { QMessageBox::No }, false, { other }, {}, false, false },
        { "no atlas id in the default atlas", f, { "" }, kAtlas, true, {}, true, {}, {}, true, false },
        { "no atlas id in another atlas", f, { "" }, "123456", true, { QMessageBox::No }, false, { other }, {}, false, false },
        { "no maps", f, { kAtlas, "", "", {} }, kAtlas, true, { QMessageBox::Ok }, false, { cannot("szene", 1) }, {}, false, false },
        { "unknown map beside a missing one", f, { kAtlas, "", "", { kMissing, kUnknown } }, kAtlas, true,
          { QMessageBox::Ok }, false, { cannot("szene", 2) }, {}, false, false },
        { "last scene without maps", last, { kAtlas, "", "", {} }, kAtlas, true, {}, false, {}, {}, false, false },
        { "last scene with an unknown map", last, { kAtlas, "", "", { kUnknown } }, kAtlas, true, {}, false, {}, {}, false, false },
        { "placeholder map", f, { kAtlas, "", "", { kMapA, "default" } }, kAtlas, true, {}, false, {}, {}, false, false },
        { "two missing maps", f, { kAtlas, "", "", { kMissing, kMapA, kMissing2 } }, kAtlas, true,
          { QMessageBox::No }, false, { download }, {}, false, true },
        { "missing and packed", f, { kAtlas, "", "", { kPacked, kMissing } }, kAtlas, true,
          { QMessageBox::No }, false, { download }, {}, false, true },
        { "present maps", f, { kAtlas, "", "", { kMapA, kMapB } }, kAtlas, true, {}, true, {}, {}, true, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clearFolder(own());
        const QString path = ownFile(c.file);
        ASSERT_TRUE(writeScene(path, c.facts));
        m_services.atlas = c.runningAtlas;
        m_services.switchResult = c.switchResult;
        m_services.switches.clear();
        // Starts from a foreign value, so a load that ought to empty the variable cannot pass
        // merely because it was empty before.
        PageSzenen2::GlobalSceneFile = QStringLiteral("earlier.vl");
        QSignalSpy loaded(&m_szene, &Szene::signalSzeneLaden);
        // Starts as true, so the later check for false holds only if the signal came and
        // interactive changes were off at that moment.
        bool interactiveWhileLoading = true;
        QMetaObject::Connection watch = QObject::connect(&m_szene, &Szene::signalSzeneLaden, [&] {
            interactiveWhileLoading = m_control.interactiveChange;
        });
        BoxAnswerer answers(c.answers);
        EXPECT_EQ(m_page->szeneLaden(path, false), c.result);
        // The lambda refers to variables of this pass of the loop, while m_szene lives on. Without
        // the disconnect, the next case would call it with references to variables that are gone.
        QObject::disconnect(watch);
        EXPECT_EQ(answers.unexpected, 0);
        const bool download = !c.texts.isEmpty() && c.texts.first() == QLatin1String("Fehlendes Kartenmaterial");
        // The download question has a long text made up of map titles, so it is recognised by its
        // box title; its text is examined further below.
        EXPECT_EQ(download ? answers.titles : answers.texts, c.texts);
        if (!download) {
            for (const QString &title : answers.titles)
                EXPECT_EQ(title, QStringLiteral("Achtung"));
        }
        QStringList switches;
        for (const QString &atlas : c.switches)
            switches << atlas + QLatin1Char(' ') + path;
        EXPECT_EQ(m_services.switches, switches);
        EXPECT_EQ(loaded.size(), c.loaded ? 1 : 0);
        if (c.loaded) {
            EXPECT_FALSE(interactiveWhileLoading);
            EXPECT_TRUE(m_control.interactiveChange);
        }
        // The path is kept when the download question was asked, even though the answer was No. A
        // scene that loaded leaves the variable empty; for the remaining cases its value is left
        // open.
        if (c.global) {
            EXPECT_EQ(PageSzenen2::GlobalSceneFile, path);
        } else if (c.loaded) {
            EXPECT_TRUE(PageSzenen2::GlobalSceneFile.isEmpty());
        }
        if (download) {
            ASSERT_EQ(answers.texts.size(), 1);
            // The question must name each missing map by its title. kMapA and kPacked are passed
            // over, since they are not missing.
            for (const QString &id : c.facts.mapIds) {
                if (m_maps.isMissing(id)) {
                    EXPECT_TRUE(answers.texts.first().contains(m_maps.titelFrom(id))) << id.toStdString();
                }
            }
            // After No nothing may be left waiting. In the case "missing and packed" this means
            // that kPacked was not queued before the question.
            EXPECT_TRUE(m_control.pendingArchives().isEmpty());
            EXPECT_TRUE(m_page->pendingSceneFile().isEmpty());
        }
    }
}

// Plays through the wait for the worker: first with no scene waiting, then with a second scene
// taking the place of the first.
TEST_F(SceneBrowser, PackedMapsLoadOnceTheWorkerIsDone)
{
    Unzip2 worker;
    m_page->setUnzipWorker(&worker);
    const QString first = ownFile("erste.vl");
    const QString second = ownFile("zweite.vl");
    ASSERT_TRUE(writeScene(first, { kAtlas, "", "", { kMapA, kPacked } }));
    ASSERT_TRUE(writeScene(second, { kAtlas, "", "", { kPacked } }));
    QSignalSpy loaded(&m_szene, &Szene::signalSzeneLaden);

    // Jobs of someone else end without a scene waiting: nothing happens.
    QSignalSpy finished(&worker, &Unzip2::signalFinishedAll);
    // Nothing was queued, but arm() still leads to signalFinishedAll. The page hears it with no
    // scene pending and must not load one.
    worker.arm();
    ASSERT_TRUE(waitFor([&] { return finished.size() == 1; }, 10000));
    EXPECT_EQ(loaded.size(), 0);

    // With no answers prepared, a box that appears during the two calls is counted as unexpected.
    BoxAnswerer answers({});
    // The result true means that the scene was accepted, not that it is loaded: it waits for the
    // worker. Only kPacked is queued, since kMapA is already present.
    EXPECT_TRUE(m_page->szeneLaden(first, true));
    EXPECT_TRUE(m_page->isLoadAfterUnzip());
    EXPECT_EQ(m_control.pendingArchives(), QStringList { kPacked });
    // A second packed scene replaces the waiting one.
    EXPECT_TRUE(m_page->szeneLaden(second, false));
    EXPECT_EQ(m_page->pendingSceneFile(), second);
    EXPECT_EQ(loaded.size(), 0);
    EXPECT_EQ(answers.unexpected, 0);

    worker.arm();
    ASSERT_TRUE(waitFor([&] { return loaded.size() == 1; }, 10000));
    // One signal and the second path together show that the replaced first scene was dropped and
    // not loaded as well.
    EXPECT_EQ(m_szene.currentSceneFile(), second);
    EXPECT_FALSE(m_page->isLoadAfterUnzip());
    EXPECT_TRUE(m_page->pendingSceneFile().isEmpty());
    EXPECT_TRUE(m_control.interactiveChange);
}

TEST_F(SceneBrowser, EditButtonOpensTheOwnFolderAsAFileUrl)
{
    QList<QUrl> urls;
    {
        // Takes over "file" URLs for the length of this block, so the click opens no file manager.
        // The list is copied out before the catcher goes.
        UrlCatcher catcher({QStringLiteral("file")});
        m_page->initialize();
        m_page->findChild<QAbstractButton *>("btnSzenenVerzeichnis")->click();
        urls = catcher.opened;
    }
    ASSERT_EQ(urls.size(), 1);
    EXPECT_EQ(urls.first(), QUrl::fromLocalFile(own()));
    EXPECT_EQ(QDir::cleanPath(urls.first().toLocalFile()), QDir::cleanPath(own()));
    // Checks that the folder name comes back from the URL letter for letter, with "%41" not
    // decoded to "A" and nothing cut off at '#'.
    EXPECT_TRUE(urls.first().toLocalFile().contains(QStringLiteral("docs #1 %41")));
}

TEST_F(SceneBrowser, TreeTakesNoKeysAndMouseMovesOnlyWithAModifier)
{
    writeScene(ownFile("a.vl"), {});
    writeScene(ownFile("b.vl"), {});
    m_page->show();
    m_page->initialize();
    QTreeWidget *tree = m_page->treeWidget();
    QWidget *viewport = tree->viewport();
    // Counters behind the page's filter see only what the page lets through.
    EventCounter keys(QEvent::KeyPress);
    EventCounter moves(QEvent::MouseMove);
    // Qt calls the filter installed last first. The page's filters are therefore taken off and put
    // back after the counters, so the page decides before an event can reach them; otherwise the
    // counters would see events the page goes on to swallow.
    tree->removeEventFilter(m_page.get());
    viewport->removeEventFilter(m_page.get());
    tree->installEventFilter(&keys);
    viewport->installEventFilter(&moves);
    tree->installEventFilter(m_page.get());
    viewport->installEventFilter(m_page.get());

    tree->setCurrentItem(tree->topLevelItem(0));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(tree, &down);
    EXPECT_EQ(keys.count, 0);
    // Key_Down would normally move from the first item to the second, so an unchanged current item
    // shows that the tree did not handle the key.
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));

    struct Case {
        Qt::KeyboardModifiers modifiers;
        int passed;
    };
    // Without a modifier the page swallows the move; with Shift or Control it passes exactly once.
    const Case cases[] = { { Qt::NoModifier, 0 }, { Qt::ShiftModifier, 1 }, { Qt::ControlModifier, 1 } };
    for (const Case &c : cases) {
        moves.count = 0;
        // A drag: moves without a button reach a viewport without mouse tracking not at all.
        QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), Qt::NoButton, Qt::LeftButton, c.modifiers);
        QCoreApplication::sendEvent(viewport, &move);
        EXPECT_EQ(moves.count, c.passed) << int(c.modifiers);
    }
}

TEST_F(SceneBrowser, FormTakesTheColoursOfTheColourTable)
{
    // Fixture colours: id N is rgb(N / 10, N % 10, 200).
    SCol::init(QStringLiteral(VELMORA_SOURCE_DIR "/atlas/style/tests/data/colors.txt"), true);
    // A page of its own, built after the colour table was read: the fixture's page was made in
    // SetUp, before these colours existed.
    PageSzenen2 page;
    const QString tree = page.findChild<QTreeWidget *>(QStringLiteral("tree"))->styleSheet();
    // The selected scene's text on the selection colour, not the system's highlight text on white.
    EXPECT_TRUE(tree.contains(QStringLiteral("selection-color: rgb(12, 0, 200)"))) << tree.toStdString();
    // By the rule of the fixture, rgb(10, 2, 200) is colour 102 and the text colour above, rgb(12,
    // 0, 200), is colour 120.
    EXPECT_TRUE(tree.contains(QStringLiteral("QTreeWidget::item:selected { background-color: rgb(10, 2, 200); }")))
        << tree.toStdString();
    // Colour 70 as background and colour 100 as text. The three detail fields must match this
    // string as a whole, including order and blanks.
    const QString field = QStringLiteral("background-color: rgb(7, 0, 200); color: rgb(10, 0, 200); font: 12pt \"Verdana\";");
    for (const char *name : { "plainTextEdit", "lblTitel", "lblProduktname" })
        EXPECT_EQ(page.findChild<QWidget *>(QLatin1String(name))->styleSheet(), field) << name;
    EXPECT_EQ(page.findChild<QWidget *>(QStringLiteral("trenner2"))->styleSheet(), QssSkin::bkg(260));
    for (const char *name : { "btnSzeneLaden", "btnSzeneLoschen", "btnReloadSzenenDir", "btnSzenenVerzeichnis" }) {
        const Button *button = page.findChild<Button *>(QLatin1String(name));
        // The buttons take their colours as values and not from a style sheet: 101 for the
        // background and 120 for the text.
        EXPECT_EQ(button->backgroundColor, QColor(10, 1, 200)) << name;
        EXPECT_EQ(button->textColor, QColor(12, 0, 200)) << name;
    }
    // The colour table is shared by the whole program, so it is put back for the tests that
    // follow. The checks above do not end the test when they fail, so this line is still reached.
    SCol::reset();
}
