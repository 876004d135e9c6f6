/*
 * Tests the files of the exercises and the items they draw: category file names, the routing of
 * lesson codes through the game base class, reading and writing lesson XML, the flag animation,
 * text effects and lines. RecordingGame takes the place of a real game and logs the hooks the base
 * calls, while writeFile puts XML texts into a temporary folder for the readers. Drawing is
 * checked by painting into images and looking at single pixels or at the box around the dark ones.
 * The flag takes its time from a clock the test moves by hand.
 */
#include "Anchor.h"
#include "Categories.h"
#include "DragAndDrop.h"
#include "ExerciseCodes.h"
#include "ExerciseTestServices.h"
#include "FahneItem.h"
#include "GameController3.h"
#include "GeoDartXmlParser.h"
#include "ItemScene.h"
#include "LektionWidget.h"
#include "LessonFileWriter.h"
#include "LineItem.h"
#include "MapInfo.h"
#include "MyGraphicsView.h"
#include "NewTextItem.h"
#include "NewTextItem2.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QTimer>

#include <clocale>
#include <cmath>

namespace {

// The local QFile closes on return, so the text is on disk before the caller hands the path to a
// reader.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

// A game that records what the base asks of it.
class RecordingGame : public GameController3
{
public:
    RecordingGame() : GameController3(QStringLiteral("A_"), QStringLiteral("Drag'n'Drop")) {}
    void start() override { calls << QStringLiteral("start"); }
    void beenden() override { calls << QStringLiteral("beenden"); }
    // Stays out of the log, so the expected call lists hold whether or not the base calls it.
    void cleanScene() override {}
    void continueStart() override { calls << QStringLiteral("continueStart"); }
    void stummeKarte() override { calls << QStringLiteral("stummeKarte"); }
    void itemClicked(int code) override { calls << QStringLiteral("itemClicked %1").arg(code); }
    void sceneRectChanged(QRectF rect) override { rects << rect; }
    void itemsceneRectChanged(QRectF) override {}
    // Hooks in the order the base called them; the tests clear the list between steps so that each
    // comparison covers one step.
    QStringList calls;
    QList<QRectF> rects;
};

TEST(ExerciseFiles, CategoryFileNames)
{
    MapInfo map;
    map.id = QStringLiteral("123456");
    map.lessonPath = QStringLiteral("/maps/123456/Aufgaben");
    RecordingGame game;
    // Without map info there is neither an id nor a folder, and the result is an empty string, not
    // a partial path.
    EXPECT_EQ(game.currentAufgabenFile(QStringLiteral("A_"), QStringLiteral("Orte")), QString());
    // The game works on this very object: the id changed further down takes effect without another
    // setMapInfo call.
    game.setMapInfo(&map);
    const QString folder = QDir::toNativeSeparators(map.lessonPath) + QDir::separator();
    // Blanks turn into underscores and umlauts into two letters, at the start of a word as well
    // ("Ärger" becomes "Aerger"), while ß and the hyphen stay as they are.
    const std::pair<const char *, const char *> names[] = {
        {"Gebirge und Berge", "A_123456_Gebirge_und_Berge.xml"},
        {"Flüsse", "A_123456_Fluesse.xml"},
        {"Hauptstädte", "A_123456_Hauptstaedte.xml"},
        {"Ärger Öl Über", "A_123456_Aerger_Oel_Ueber.xml"},
        {"Groß-Gerau", "A_123456_Groß-Gerau.xml"},
    };
    for (const auto &name : names)
        EXPECT_EQ(game.currentAufgabenFile(QStringLiteral("A_"), QString::fromUtf8(name.first)),
                  folder + QString::fromUtf8(name.second));
    // An id that contains a path step would lead out of the lesson folder, so no file name is
    // built from it.
    map.id = QStringLiteral("../x");
    EXPECT_EQ(game.currentAufgabenFile(QStringLiteral("A_"), QStringLiteral("Orte")), QString());

    // Every category of the table comes back from its file name.
    for (const QString &category : Categories().categories()) {
        // Two categories that shared a file name would fail here, because one base name can give
        // back just one of them.
        const QString file = LessonFileWriter::categoryFileName(QStringLiteral("G_"), QStringLiteral("123456"), category);
        const QString base = file.left(file.indexOf(QLatin1Char('.')));
        EXPECT_EQ(LessonFileWriter::categoryFromBaseName(base, QStringLiteral("G_"), QStringLiteral("123456")), category);
    }
}

TEST(ExerciseFiles, BaseRoutesTheLessonWindowCodes)
{
    ExerciseTestServices services;
    RecordingGame game;
    // Sees what the game passes on to the outside. Start, Solution and Repeat stay inside; the
    // count of 1 after EndLesson proves it.
    QSignalSpy codes(&game, &GameController3::signalItemClicked);

    game.slotClickedItem(ExerciseCode::Start);
    EXPECT_EQ(game.calls, QStringList({"start", "itemClicked 7513"}));
    ASSERT_TRUE(game.hasLektionWidget());
    EXPECT_TRUE(game.lektionWidget()->isVisible());
    EXPECT_EQ(game.lektionWidget()->view()->scene(), game.itemScene());

    game.calls.clear();
    // This code is sent by the lesson window and must reach the game through their connection,
    // whereas Repeat goes to the game directly and calls start() a second time.
    game.lektionWidget()->slotClickedItem(ExerciseCode::Solution);
    game.slotClickedItem(ExerciseCode::Repeat);
    EXPECT_EQ(game.calls, QStringList({"itemClicked 7518", "start", "itemClicked 7517"}));

    game.calls.clear();
    game.slotClickedItem(ExerciseCode::EndLesson);
    // The game is told to finish before it hears of the code itself.
    EXPECT_EQ(game.calls, QStringList({"beenden", "itemClicked 7516"}));
    EXPECT_FALSE(game.lektionWidget()->isVisible());
    ASSERT_EQ(codes.size(), 1);
    // Taking the entry out empties the spy, so the next size check counts from zero again.
    EXPECT_EQ(codes.takeFirst()[0].toInt(), 7516);

    game.calls.clear();
    game.slotClickedItem(ExerciseCode::End);
    // The lesson was ended before, so End does not call beenden a second time.
    EXPECT_EQ(game.calls, QStringList({"itemClicked 5"}));
    ASSERT_EQ(codes.size(), 1);
    EXPECT_EQ(codes.takeFirst()[0].toInt(), 5);

    // The return value tells whether a lesson was running. With the window hidden there is nothing
    // to end and the answer is false.
    EXPECT_FALSE(game.closing());
    // Shows the window again, so that the next closing() has a lesson to end. It then runs through
    // the steps of EndLesson followed by those of End, as the log shows.
    game.slotClickedItem(ExerciseCode::Start);
    game.calls.clear();
    EXPECT_TRUE(game.closing());
    EXPECT_FALSE(game.lektionWidget()->isVisible());
    EXPECT_EQ(game.calls, QStringList({"beenden", "itemClicked 7516", "itemClicked 5"}));

    game.calls.clear();
    game.slotLadeStummeKarte();
    EXPECT_EQ(game.calls, QStringList({"stummeKarte", "continueStart"}));

    QGraphicsScene map;
    game.setScene(&map);
    // A scene rectangle without width or with a negative height must not reach the game; of the
    // three changes just the 80 x 40 one arrives.
    map.setSceneRect(0, 0, 0, 50);
    map.setSceneRect(0, 0, 50, -5);
    map.setSceneRect(0, 0, 80, 40);
    EXPECT_EQ(game.rects, QList<QRectF>({QRectF(0, 0, 80, 40)}));
}

TEST(ExerciseFiles, DropTargetsGetTheirPictures)
{
    ExerciseTestServices services;
    RecordingGame game;
    QMap<QString, QPixmap> icons;
    // The two icons differ in size, so the size alone tells which of them an anchor got.
    QPixmap neutral(20, 20);
    neutral.fill(Qt::gray);
    QPixmap places(30, 24);
    places.fill(Qt::red);
    icons.insert(QStringLiteral("Keine Kategorie"), neutral);
    icons.insert(QStringLiteral("Orte"), places);
    game.setCategoryIcons(&icons);
    Anchor known(1, QStringLiteral("Rom"));
    game.drawAnchorItem(&known, QStringLiteral("Orte"));
    EXPECT_EQ(known.categoryPixmap().size(), QSize(30, 24));
    EXPECT_TRUE(known.acceptDrops());
    EXPECT_FALSE(known.pfeilPixmap().isNull());
    Anchor unknown(2, QStringLiteral("Bonn"));
    // The map has no icon for this category, so the one stored under "Keine Kategorie" takes its
    // place.
    game.drawAnchorItem(&unknown, QStringLiteral("Vulkane"));
    EXPECT_EQ(unknown.categoryPixmap().size(), QSize(20, 20));
}

TEST(ExerciseFiles, LessonSceneReportsEveryResize)
{
    ItemScene scene;
    scene.setSceneRect(0, 0, 300, 400);
    QSignalSpy changed(&scene, &QGraphicsScene::sceneRectChanged);
    // The size equals the current one, and QGraphicsScene sends no signal for an unchanged
    // rectangle. The scene therefore goes to (-1, -1) first and then back to (0, 0), which gives
    // two signals.
    scene.slotResizeView(QSize(300, 400));
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed[0][0].toRectF(), QRectF(-1, -1, 300, 400));
    EXPECT_EQ(changed[1][0].toRectF(), QRectF(0, 0, 300, 400));
    // A size that really differs needs no detour and adds one signal: 2 + 1 = 3.
    scene.slotResizeView(QSize(310, 400));
    EXPECT_EQ(changed.size(), 3);
}

TEST(ExerciseFiles, ReaderOrderAndCounts)
{
    QTemporaryDir dir;
    // The text packs several cases into one lesson: names that differ just in case, a name used
    // twice, a keyword nested in a group, and a keyword with two category elements of which the
    // second has no attributes but its id.
    const QString path = writeFile(dir, "a.xml", R"(<lesson name="L" width="100" height="100">
  <keyword id="1" name="Rom" x="1" y="1"/>
  <keyword id="2" name="Berlin" x="2" y="2"><category id="Orte" name="Brandenburger Tor" thumbnail="t.jpg" large="l.jpg"/>
    <category id="Orte"/></keyword>
  <keyword id="3" name="rom" x="3" y="3"/>
  <group><keyword id="4" name="Bonn" x="4" y="4"/></group>
  <keyword id="5" name="Bonn" x="5" y="6"><anchor x2="0.5" y2="0.25" x1="0.1" y1="0.2"/></keyword>
</lesson>)");
    GeoDartXmlParser reader;
    ASSERT_TRUE(reader.readXmlFile(path, QStringLiteral("lesson")));
    // Five keywords give four entries, because entries are held by name and "Bonn" occurs twice.
    ASSERT_EQ(reader.getGeoPointsCount(), 4);
    EXPECT_EQ(reader.getAllPointsCount(), 4);
    QStringList names;
    for (int i = 0; i < 4; ++i)
        names << reader.getRegisterNodeInfoAt(i).name;
    // Sorted by character code, so capitals come before small letters and "Rom" and "rom" remain
    // two entries.
    EXPECT_EQ(names, QStringList({"Berlin", "Bonn", "Rom", "rom"}));
    // The list by index keeps both keywords named "Bonn".
    EXPECT_EQ(reader.keywordsByIndex().size(), 5);
    const RegisterNodeInfo bonn = reader.getRegisterNodeInfoAt(1);
    // The later "Bonn" wins: this is the place of id 5, not the (4, 4) of the one in the group.
    EXPECT_EQ(bonn.position, QPointF(5, 6));
    EXPECT_TRUE(bonn.hasAnchor);
    EXPECT_EQ(bonn.anchorEnd, QPointF(0.5, 0.25));
    // 0.1 and 0.2 have no exact binary form and pass through float on the way in, so the expected
    // value takes the same path. 0.5 and 0.25 are exact and need no such care.
    EXPECT_EQ(bonn.anchorStart, QPointF(double(0.1f), double(0.2f)));
    EXPECT_EQ(bonn.mapId, "L");
    const RegisterNodeInfo berlin = reader.getRegisterNodeInfoAt(0);
    EXPECT_TRUE(berlin.hasCategory);
    EXPECT_TRUE(berlin.hasPictures);
    // The second category element leaves the name empty, yet the mark for pictures set by the
    // first one remains.
    EXPECT_EQ(berlin.categoryName, "");
    // An index past the end gives an entry with id -1, and removing at such an index changes
    // nothing.
    EXPECT_EQ(reader.getRegisterNodeInfoAt(5).id, -1);
    reader.removeRegisterNodeInfoAt(5);
    EXPECT_EQ(reader.getGeoPointsCount(), 4);
    reader.removeRegisterNodeInfoAt(0);
    // Removing closes the gap: "Bonn" moves from index 1 to 0.
    EXPECT_EQ(reader.getRegisterNodeInfoAt(0).name, "Bonn");
}

TEST(ExerciseFiles, ReaderScalesPositionsToTheMap)
{
    QTemporaryDir dir;
    const QString scaled = writeFile(dir, "s.xml", R"(<geodart name="G" width="1000" height="500">
  <keyword id="1" name="Ort" x="100" y="50"><anchor x2="7" y2="8" x1="9" y1="10"/></keyword>
</geodart>)");
    const QString flat = writeFile(dir, "f.xml", R"(<geodart name="G" width="0">
  <keyword id="1" name="Ort" x="100" y="50"/>
</geodart>)");
    // A map of 2000 x 1000 for a file of 1000 x 500 doubles the point to (200, 100). On the 1000 x
    // 1000 map y stays at 50, although the heights alone would give a factor of 2, so the axes are
    // not scaled apart. A file width of 0 leaves the point as written.
    const struct
    {
        QSize map;
        QString file;
        QPointF point;
    } cases[] = {
        {QSize(2000, 1000), scaled, QPointF(200, 100)},
        {QSize(1000, 1000), scaled, QPointF(100, 50)},
        {QSize(2000, 1000), flat, QPointF(100, 50)},
    };
    for (const auto &c : cases) {
        GeoDartXmlParser reader;
        reader.setMapSize(c.map.width(), c.map.height());
        ASSERT_TRUE(reader.readXmlFile(c.file, QStringLiteral("geodart")));
        const RegisterNodeInfo entry = reader.getRegisterNodeInfoAt(0);
        EXPECT_EQ(entry.position, c.point);
        // Dividing by the file width of 0 would give infinity here.
        EXPECT_TRUE(std::isfinite(reader.scaleFactor().x()));
        // The box is laid around the scaled point with fixed distances that do not grow with the
        // map: at (200, 100) it runs from (180, 80) to (300, 110).
        EXPECT_EQ(entry.boxTopLeft, c.point - QPointF(20, 20));
        EXPECT_EQ(entry.boxBottomRight, c.point + QPointF(100, 10));
        EXPECT_EQ(entry.labelBoxDefault, 1);
    }
    GeoDartXmlParser reader;
    reader.setMapSize(2000, 1000);
    reader.readXmlFile(scaled, QStringLiteral("geodart"));
    // The factor is 2 here, yet the anchor values stay as written: 7 and 8, not 14 and 16.
    EXPECT_EQ(reader.getRegisterNodeInfoAt(0).anchorEnd, QPointF(7, 8));
    EXPECT_EQ(reader.getRegisterNodeInfoAt(0).anchorStart, QPointF(9, 10));

    // Read with the used reader on purpose. Were "Ort" from the previous file still there, it
    // would sort between the empty name and "a", and its anchor end (7, 8) would fail the check at
    // index 1.
    const QString bare = writeFile(dir, "b.xml", R"(<geodart><keyword/><keyword name="a"><anchor/></keyword></geodart>)");
    ASSERT_TRUE(reader.readXmlFile(bare, QStringLiteral("geodart")));
    // Missing sizes and positions read as -1, missing anchor values as 0.
    EXPECT_EQ(reader.getRegisterInfo()->imageWidth, -1);
    EXPECT_EQ(reader.getRegisterInfo()->imageHeight, -1);
    EXPECT_EQ(reader.getRegisterNodeInfoAt(0).position, QPointF(-1, -1));
    EXPECT_EQ(reader.getRegisterNodeInfoAt(1).anchorEnd, QPointF(0, 0));
}

TEST(ExerciseFiles, ReaderLayersAndFailures)
{
    QTemporaryDir dir;
    const QString layers = writeFile(dir, "l.xml", "<lesson><version>1.1.0.0</version><ebenen>a__b__</ebenen>"
                                                   "<keyword name=\"x\"/></lesson>");
    const QString none = writeFile(dir, "n.xml", "<lesson><keyword name=\"y\"/><keyword name=\"z\"/></lesson>");
    const QString wrongRoot = writeFile(dir, "w.xml", "<geodart><keyword name=\"q\"/></geodart>");
    DragAndDrop lesson;
    lesson.readFile(layers, 100, 100);
    EXPECT_TRUE(lesson.isLoaded());
    // The text "a__b__" is split at the double underscore and the empty piece after the last one
    // is kept.
    EXPECT_EQ(lesson.ebenenListe(), QStringList({"a", "b", ""}));
    EXPECT_EQ(lesson.version(), "1.1.0.0");
    lesson.readFile(none, 100, 100);
    // A file without the element gives a list with one empty string, not an empty list, and
    // nothing of the layers read before.
    EXPECT_EQ(lesson.ebenenListe(), QStringList({""}));
    EXPECT_EQ(lesson.getNumberOfPoints(), 2);
    // A wrong root element and a missing file both leave the points of the last good lesson in
    // place.
    for (const QString &bad : {wrongRoot, dir.filePath(QStringLiteral("missing.xml"))}) {
        lesson.readFile(bad, 100, 100);
        EXPECT_EQ(lesson.getNumberOfPoints(), 2);
        EXPECT_EQ(lesson.getGeoPointAt(0).name, "y");
    }
    // An empty path, unlike a bad one, is used to check that the lesson no longer counts as
    // loaded.
    lesson.readFile(QString(), 100, 100);
    EXPECT_FALSE(lesson.isLoaded());
}

TEST(ExerciseFiles, WriterLayoutAndRoundTrip)
{
    QTemporaryDir dir;
    LessonFileWriter writer;
    writer.mapId = QStringLiteral("570310_11");
    writer.mapSize = QSize(1024, 1024);
    writer.category = QStringLiteral("Orte");
    // Places are written as fractions of the map size: 512 / 1024 gives 0.5 and 256 / 1024 gives
    // 0.25. The odd 0.01024 gives 0.00001, which checks how very small numbers are written.
    writer.tasks = {
        {QStringLiteral("Rom"), QString(), QString(), QString(), QPointF(512, 256), QPointF(600, 300)},
        {QStringLiteral("Bonn"), QString(), QString(), QString(), QPointF(0.01024, 1024), QPointF(0, 0)},
        {QStringLiteral("Athen"), QString(), QString(), QString(), QPointF(100, 100), QPointF(150, 120)},
    };
    // German number format has a decimal comma, which must not get into the file. The call returns
    // null if the system lacks this locale; then just Qt's default locale is put to the test.
    const char *old = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    QLocale::setDefault(QLocale(QLocale::German));
    const QByteArray bytes = writer.toBytes();
    // Both settings go back before the first check, so an assertion that ends the test early
    // cannot leave the German format behind for later tests.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_NUMERIC, old ? "C" : "C");
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(bytes.contains("<lesson name=\"570310_11\" id=\"\" width=\"1024\" height=\"1024\" imgwidth=\"1024\" "
                               "imgheight=\"1024\">"));
    EXPECT_TRUE(bytes.contains("<version>1.1.0.0</version>"));
    EXPECT_FALSE(bytes.contains("ebenen"));
    // The position attributes are written empty; the place on the map is in x2 and y2 of the
    // anchor.
    EXPECT_TRUE(bytes.contains("<keyword id=\"0\" name=\"Rom\" x=\"\" y=\"\">"));
    EXPECT_TRUE(bytes.contains("<keyword id=\"2\" name=\"Athen\""));
    EXPECT_TRUE(bytes.contains("<category id=\"Orte\"/>"));
    EXPECT_TRUE(bytes.contains("x2=\"0.5\" y2=\"0.25\""));
    EXPECT_TRUE(bytes.contains("x2=\"1e-05\" y2=\"1\""));
    // The writer keeps the order of the tasks and numbers them from 0; it does not sort.
    EXPECT_LT(bytes.indexOf("name=\"Rom\""), bytes.indexOf("name=\"Bonn\""));

    const QString path = dir.filePath(QStringLiteral("A_570310_11_Orte.xml"));
    ASSERT_TRUE(writer.write(path));
    GeoDartXmlParser reader;
    reader.setMapSize(1024, 1024);
    ASSERT_TRUE(reader.readXmlFile(path, QStringLiteral("lesson")));
    ASSERT_EQ(reader.getGeoPointsCount(), 3);
    // The reader sorts by name (Athen, Bonn, Rom), so the first task written is the last one read.
    const RegisterNodeInfo rom = reader.getRegisterNodeInfoAt(2);
    EXPECT_EQ(rom.name, "Rom");
    EXPECT_EQ(QPointF(rom.anchorEnd.x() * 1024, rom.anchorEnd.y() * 1024), QPointF(512, 256));
    // The tolerance leaves room for digits lost when the fraction 600 / 1024 goes through text.
    EXPECT_NEAR(rom.anchorStart.x() * 1024, 600, 0.01);
    EXPECT_EQ(reader.getRegisterInfo()->version, "1.1.0.0");

    writer.root = LessonFileWriter::GeoDart;
    // Layers are joined with the double underscore at which the reader splits them.
    writer.layers = QStringList({QStringLiteral("Stumme Karte"), QStringLiteral("Grenzen")});
    writer.category = QStringLiteral("Bilder");
    // Solution text and picture names turn the bare category element of the earlier tasks into one
    // with name, thumbnail and large.
    writer.tasks = {{QStringLiteral("Rhein"), QStringLiteral("Der Rhein"), QStringLiteral("t1.jpg"),
                     QStringLiteral("l1.jpg"), QPointF(10, 10), QPointF(20, 20)}};
    const QByteArray pictures = writer.toBytes();
    EXPECT_TRUE(pictures.contains("<geodart "));
    EXPECT_TRUE(pictures.contains("<ebenen>Stumme Karte__Grenzen</ebenen>"));
    EXPECT_TRUE(pictures.contains("<category id=\"Bilder\" name=\"Der Rhein\" thumbnail=\"t1.jpg\" large=\"l1.jpg\"/>"));

    // A write that cannot happen leaves nothing behind and reports it.
    EXPECT_FALSE(writer.write(dir.filePath(QStringLiteral("no/such/folder/x.xml"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("no/such/folder/x.xml"))));
    // A folder already sits at the target path, so no file can be put there. The failed write must
    // leave that folder standing.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.xml")));
    EXPECT_FALSE(writer.write(dir.filePath(QStringLiteral("taken.xml"))));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("taken.xml"))).isDir());
}

TEST(ExerciseFiles, FlagFramesFollowTheClock)
{
    ExerciseTestServices services;
    FahneItem flag;
    // Without frames the flag has no area, and painting it must neither fail nor touch the canvas.
    EXPECT_TRUE(flag.contentRect().isEmpty());
    QImage canvas(80, 60, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        flag.paint(&painter, nullptr, nullptr);
    }
    EXPECT_EQ(canvas.pixelColor(40, 30), QColor(Qt::white));

    QList<QPixmap> frames;
    for (int i = 0; i < 10; ++i) {
        QPixmap frame(64, 48);
        // The red value names the frame: frame 0 is black and frame 9 has 9 * 20 = 180.
        frame.fill(QColor(i * 20, 0, 0));
        frames << frame;
    }
    qint64 now = 1000;
    // The flag asks this lambda for the time, so raising `now` moves the animation on without
    // waiting.
    flag.setClock([&now] { return now; });
    flag.setPixmaps(frames);
    // The picture is centred on the item's origin; the translate(32, 24) below brings its corner
    // to the corner of the image.
    EXPECT_EQ(flag.contentRect(), QRectF(-32, -24, 64, 48));
    flag.startAnimation();
    EXPECT_EQ(flag.timer()->interval(), 33);
    QImage image(64, 48, QImage::Format_ARGB32);
    // Opens and closes its own painter on each call, so the image can be read straight afterwards.
    const auto paint = [&] {
        QPainter painter(&image);
        painter.translate(32, 24);
        flag.paint(&painter, nullptr, nullptr);
    };
    // Exactly one interval is not enough; the frame changes one millisecond later, at 34.
    now += 33;
    paint();
    EXPECT_EQ(flag.currentFrame(), 0);
    now += 1;
    paint();
    EXPECT_EQ(flag.currentFrame(), 1);
    // The pixel still shows frame 0 although the counter is at 1: paint draws the current frame
    // first and then steps on.
    EXPECT_EQ(image.pixelColor(10, 10), QColor(0, 0, 0));
    // No time has passed since the last step, so painting again must not advance the flag.
    paint();
    EXPECT_EQ(flag.currentFrame(), 1);
    // Nine steps of 40 ms take the counter from 1 to 10, which wraps to 0. The last frame drawn is
    // 9, hence the red of 180 below.
    for (int i = 0; i < 9; ++i) {
        now += 40;
        paint();
    }
    EXPECT_EQ(flag.currentFrame(), 0);
    EXPECT_EQ(image.pixelColor(10, 10), QColor(180, 0, 0));
}

// Where the text's dark pixels lie: the bounding box of pixels darker than `limit`.
QRect inkBox(const QImage &image, int limit)
{
    // Starts as a null rectangle, which adds nothing when united with a pixel. If no pixel counts,
    // it is returned as it is, and isEmpty() tells the caller. Transparent pixels are left out
    // because their colour may read as black.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < limit && qAlpha(image.pixel(x, y)) > 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Word, font and box are the same for all effects, so a difference between two ink boxes comes
// from the effect. The image is 20 rows higher than the box, which leaves room for a copy shifted
// down.
QImage drawnEffect(const QString &effect, const QBrush &brush)
{
    QImage image(300, 120, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    NewTextItem::applyEffect(&painter, effect, QStringLiteral("Rom"), QFont(QStringLiteral("DejaVu Sans"), 30),
                             QSize(300, 100), QPen(Qt::NoPen), brush);
    return image;
}

TEST(ExerciseFiles, TextEffects)
{
    ExerciseTestServices services(2.0);
    QFont twelve(QStringLiteral("DejaVu Sans"), 12);
    EXPECT_EQ(NewTextItem::fittingPointSize(QStringLiteral("Rom"), twelve, QSize(300, 100)), 12);
    // A short text keeps its size of 12, while 200 wide letters bring it down to 9.
    EXPECT_EQ(NewTextItem::fittingPointSize(QString(200, QLatin1Char('W')), twelve, QSize(300, 100)), 9);

    // White text: only the shadows are dark.
    const QRect plainRed = inkBox(drawnEffect(QStringLiteral("Plain"), QColor(200, 0, 0)), 100);
    const QRect shadow = inkBox(drawnEffect(QStringLiteral("Shadow"), Qt::white), 200);
    ASSERT_FALSE(plainRed.isEmpty());
    ASSERT_FALSE(shadow.isEmpty());
    // The shadow lies 6 pixels right and down at scale 2. The tolerance takes up the soft edges of
    // the letters.
    EXPECT_NEAR(shadow.left() - plainRed.left(), 6, 1);
    EXPECT_NEAR(shadow.top() - plainRed.top(), 6, 1);
    const QRect outlineShadow = inkBox(drawnEffect(QStringLiteral("Outline_Shadow"), Qt::white), 60);
    // The black copy lies at (s, -2s) from the plain origin: 2 right, 4 up.
    EXPECT_NEAR(outlineShadow.left() - plainRed.left(), 2, 1);
    EXPECT_NEAR(outlineShadow.top() - plainRed.top(), -4, 1.5);

    NewTextItem2 label(QStringLiteral("Wo liegt?"));
    EXPECT_EQ(label.font().pointSize(), 15);
    QFont bold(QStringLiteral("Serif"), 20);
    bold.setBold(true);
    const QString family = label.font().family();
    // Takes over the point size and nothing else: neither bold nor the family of the given font
    // arrives.
    label.SetFont(bold);
    EXPECT_EQ(label.font().pointSize(), 20);
    EXPECT_FALSE(label.font().bold());
    EXPECT_EQ(label.font().family(), family);
    // qgraphicsitem_cast compares this number, so two item classes must not share one.
    EXPECT_EQ(label.type(), QGraphicsItem::UserType + 18);
}

TEST(ExerciseFiles, LineItemDrawsTheWholeLine)
{
    ExerciseTestServices services;
    QGraphicsScene scene;
    LineItem line(10, 10, 90, 50, &scene);
    line.pen = QPen(Qt::red, 3);
    // The content rectangle is empty, yet the bounding rectangle must still cover the line,
    // because the scene goes by it when it decides what to repaint.
    EXPECT_EQ(line.contentRect(), QRectF(0, 0, 0, 0));
    EXPECT_EQ(line.type(), QGraphicsItem::UserType + 20);
    EXPECT_TRUE(line.boundingRect().contains(QPointF(90, 50)));
    QImage image(100, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    line.paint(&painter, nullptr, nullptr);
    painter.end();
    // Both points lie on the line, which falls one pixel for every two to the right: (50, 30) is
    // its middle, and (88, 49) is close to the end and would stay white if the line were cut
    // short.
    EXPECT_EQ(image.pixelColor(50, 30), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(88, 49), QColor(Qt::red));
}

} // namespace
