/*
 * Runs LektionenManager from the exercise files in a map's folder to a game on the main view and
 * back. The first tests use empty files, because the lookup and the chooser work from the file
 * names alone. The ManagerOnMap tests write real lessons, tick a row in the chooser and press its
 * start button; the manager then hands settings and view to a game, and the codes of the lesson
 * window lead back to the map. The order of these steps matters, so they are collected in a list
 * of texts or by a recorder that probes the state at each step.
 */
#include "BoxAnswerer.h"
#include "DragAndDropManager2.h"
#include "ExerciseCodes.h"
#include "ExerciseTestServices.h"
#include "GeoDartManager2.h"
#include "GeoDartScene.h"
#include "GeoDartSound.h"
#include "ItemScene.h"
#include "LegendePage.h"
#include "Legendeansicht.h"
#include "LessonFileWriter.h"
#include "LektionWidget.h"
#include "NotizWidget.h"
#include "LektionenManager.h"
#include "LektionenWidget.h"
#include "Map.h"
#include "MapCatalogue.h"
#include "MapInfoExt.h"
#include "ui_LektionWidget.h"
#include "ui_LektionenWidget.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

// Leaves empty files behind, which is enough wherever the result depends on the names. Missing
// parent folders are created too, and a folder that already exists is no problem.
void touch(const QString &folder, const QStringList &names)
{
    QDir().mkpath(folder);
    for (const QString &name : names) {
        QFile file(QDir(folder).filePath(name));
        file.open(QIODevice::WriteOnly);
    }
}

// Each row holds the files of one folder and the categories expected for the prefix "A_" (kind0)
// and for "G_" (kind1), so both prefixes are asked of the same folder.
TEST(LessonManager, CategoriesFromFileNames)
{
    QTemporaryDir dir;
    // Traced for "G_123456_Hauptstaedte.xml" with "G_": prefix, map id and ending go, "ae" becomes
    // "ä", and "Hauptstädte" is left. Underscores turn into spaces, a further part such as ".alt"
    // is dropped, and equal names are kept twice. A small "a_" matches nothing. A name with
    // another map id, or with "A_" further inside, is still found but keeps its front part, as in
    // "A 999999 Orte".
    const struct
    {
        QStringList files;
        QStringList kind0;
        QStringList kind1;
    } cases[] = {
        {{"A_123456_Gebirge_und_Berge.xml"}, {"Gebirge und Berge"}, {}},
        {{"G_123456_Hauptstaedte.xml"}, {}, {"Hauptstädte"}},
        {{"A_123456_Fluesse.xml", "A_123456_Fluesse.alt.xml"}, {"Flüsse", "Flüsse"}, {}},
        {{"a_123456_Orte.xml"}, {}, {}},
        {{"A_999999_Orte.xml"}, {"A 999999 Orte"}, {}},
        {{"G_123456_A_Seen.xml"}, {"G 123456 A Seen"}, {"A Seen"}},
    };
    int n = 0;
    for (const auto &c : cases) {
        // A numbered folder per row keeps the files of earlier rows out of the result.
        const QString folder = dir.filePath(QString::number(n++));
        touch(folder, c.files);
        EXPECT_EQ(LektionenManager::getCategories(QStringLiteral("123456"), QStringLiteral("A_"), folder), c.kind0)
            << c.files.join(' ').toStdString();
        EXPECT_EQ(LektionenManager::getCategories(QStringLiteral("123456"), QStringLiteral("G_"), folder), c.kind1)
            << c.files.join(' ').toStdString();
    }
    // Without a folder the list must be empty. A QDir made from an empty path means the working
    // directory, so a lookup that went ahead could pick up unrelated files there.
    EXPECT_TRUE(LektionenManager::getCategories(QStringLiteral("1"), QStringLiteral("A_"), QString()).isEmpty());
}

// One map whose exercise folder the test chooses.
class OneMapCatalogue : public MapCatalogue
{
public:
    // Fills the entry first and then registers itself as the catalogue in use. The destructor puts
    // null in its place whatever was installed before, so keep one instance alive at a time and
    // let it live as long as maps are looked up.
    explicit OneMapCatalogue(const QString &lessonFolder)
    {
        entry.id = QStringLiteral("123456");
        entry.lessonPath = lessonFolder;
        MapCatalogue::install(this);
    }
    ~OneMapCatalogue() override { MapCatalogue::install(nullptr); }
    // Hands out the address of the member, not a copy. Tests can therefore compare map records by
    // pointer, and can change the entry before a game starts. Any other id gives null.
    MapInfoExt *mapInfoExt(const QString &id) override { return id == entry.id ? &entry : nullptr; }
    QString thumbnailFolder() const override { return QString(); }
    MapInfoExt entry;
};

TEST(LessonManager, NoExercisesGivesOneMessage)
{
    ExerciseTestServices services;
    QTemporaryDir dir;
    touch(dir.filePath("Aufgaben"), {"a_123456_Orte.xml", "Notizen.xml"});
    // One folder has files that do not fit, a small prefix and a name without the map id, and the
    // other does not exist. Both must end in the same message.
    for (const QString &folder : {dir.filePath("Aufgaben"), dir.filePath("missing")}) {
        OneMapCatalogue catalogue(folder);
        Map map(QStringLiteral("123456"));
        LektionenManager manager;
        manager.setMainMap(&map);
        QSignalSpy panels(&manager, &LektionenManager::signalShowMapPanels);
        // Set up before startLessons, because the message box comes up during that call and its
        // texts are read straight after it.
        BoxAnswerer boxes({QMessageBox::Ok});
        manager.startLessons(QStringLiteral("123456"));
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(boxes.titles.first(), "Information");
        EXPECT_EQ(boxes.texts.first(), "Für die gewählte Karte stehen leider keine Aufgaben zur Verfügung.");
        EXPECT_TRUE(manager.lessonKinds().isEmpty());
        // hasLektionenWidget() is asked first so that the check holds whether or not a chooser was
        // ever made.
        EXPECT_FALSE(manager.hasLektionenWidget() && manager.lektionenWidget()->isVisible());
        EXPECT_EQ(panels.size(), 0);
    }
}

TEST(LessonManager, ChooserShowsTheKindsOfTheFiles)
{
    ExerciseTestServices services;
    QTemporaryDir dir;
    const QString folder = dir.filePath("Aufgaben");
    // Written in the order Orte, Hauptstädte, while the categories are expected sorted. With no
    // "A_" file in the folder, kind 1 is the sole entry of the kinds and of the combo box.
    touch(folder, {"G_123456_Orte.xml", "G_123456_Hauptstaedte.xml"});
    OneMapCatalogue catalogue(folder);
    Map map(QStringLiteral("123456"));
    LektionenManager manager;
    manager.setMainMap(&map);
    QSignalSpy panels(&manager, &LektionenManager::signalShowMapPanels);
    QSignalSpy headerBar(&manager, &LektionenManager::signalHeaderBarEnabled);
    manager.startLessons(QStringLiteral("123456"));
    EXPECT_EQ(manager.lessonKinds(), (QMap<int, QString>{{1, QStringLiteral("GeoDart")}}));
    EXPECT_EQ(manager.lessonCategories().value(1), QStringList({"Hauptstädte", "Orte"}));
    LektionenWidget *chooser = manager.lektionenWidget();
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->form()->cbLektion->count(), 1);
    EXPECT_EQ(chooser->aufgabe(), 1);
    ASSERT_EQ(panels.size(), 1);
    // takeFirst() also empties the spy, so the next size check counts just the signals of the next
    // step. The ASSERT before it is needed, since taking from an empty list is undefined.
    EXPECT_FALSE(panels.takeFirst()[0].toBool());
    ASSERT_EQ(headerBar.size(), 1);
    EXPECT_FALSE(headerBar.takeFirst()[0].toBool());

    // "Beenden" gives the map back.
    chooser->form()->btnAnleitung->click();
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_FALSE(manager.isStarted());
    ASSERT_EQ(panels.size(), 1);
    EXPECT_TRUE(panels.takeFirst()[0].toBool());
    ASSERT_EQ(headerBar.size(), 1);
    EXPECT_TRUE(headerBar.takeFirst()[0].toBool());

    // 7516 is ExerciseCode::EndLesson, the step back from a lesson to the chooser. It shows the
    // chooser again even after "Beenden", and closeLessons() must hide it although no game is
    // running.
    manager.slotClickedItem(7516);
    EXPECT_TRUE(chooser->isVisible());
    manager.closeLessons();
    EXPECT_FALSE(chooser->isVisible());
}

// The running product around the manager: the main view with its map scene and notes,
// the chooser opened on the map's drag-and-drop lessons, and what the manager sent up.
class ManagerOnMap : public testing::Test
{
protected:
    // Sets up the lesson file and all of the manager's connections before any test body runs, but
    // leaves the chooser closed; tests open it through startLessons or chooseAndStart.
    ManagerOnMap() : catalogue(dir.filePath("Aufgaben")), map(QStringLiteral("123456"))
    {
        QDir().mkpath(dir.filePath("Aufgaben"));
        LessonFileWriter lesson;
        lesson.mapId = QStringLiteral("123456");
        lesson.mapSize = QSize(1000, 800);
        lesson.category = QStringLiteral("Orte");
        for (const char *town : {"Bonn", "Köln", "Trier", "Mainz", "Worms", "Speyer"})
            lesson.tasks << LessonTask{QString::fromUtf8(town), QString(), QString(), QString(), QPointF(100, 100),
                                       QPointF(150, 80)};
        lesson.write(dir.filePath("Aufgaben/A_123456_Orte.xml"));
        manager.setParentWindow(&mainWindow);
        view.setScene(&mapScene);
        manager.setMainMap(&map);
        manager.setMainView(&view);
        // The answer is read when the manager asks, so a test may change saveAnswer up to the
        // click on start. False lets the game go ahead; true ends the start and gives the map
        // back.
        manager.setSceneSaver([this] {
            calls << QStringLiteral("save?");
            return saveAnswer;
        });
        // The note belongs to the map scene alone. A manager that asked with the game's scene
        // would get an empty list and could neither hide nor show the note.
        manager.setNoteLookup([this](QGraphicsScene *scene) {
            calls << QStringLiteral("notes");
            return scene == &mapScene ? QList<NotizWidget *>{&note} : QList<NotizWidget *>{};
        });
        // A bool is written as a number by arg(), so the entries read "bar 0" and "bar 1", and
        // likewise "panels 0" and "panels 1".
        QObject::connect(&manager, &LektionenManager::signalHeaderBarEnabled,
                         [this](bool on) { calls << QStringLiteral("bar %1").arg(on); });
        QObject::connect(&manager, &LektionenManager::signalShowMapPanels,
                         [this](bool on) { calls << QStringLiteral("panels %1").arg(on); });
        // Shown beforehand, otherwise the later check that starting a game hides the note would
        // pass without the manager doing anything.
        note.show();
    }

    // "Aufgaben", "Orte" ticked, 4 tasks, "Start".
    void chooseAndStart()
    {
        manager.startLessons(QStringLiteral("123456"));
        LektionenWidget *chooser = manager.lektionenWidget();
        for (Legendeansicht *row : chooser->form()->pageAufgaben->rows())
            if (row->titel() == QLatin1String("Orte"))
                row->findChild<QCheckBox *>()->setChecked(true);
        chooser->form()->cbAnzahlAufgaben->setCurrentIndex(0);
        // Drops what opening the chooser has logged, so calls holds just the steps of the start.
        // The click runs them before it returns, and tests can check right after.
        calls.clear();
        chooser->form()->btnStartAufgabe->click();
    }

    // The order of these members counts. dir comes before catalogue, which takes its path, and
    // since destruction runs backwards the manager goes before the view, scene, note and windows
    // it was given.
    ExerciseTestServices services;
    QTemporaryDir dir;
    OneMapCatalogue catalogue;
    Map map;
    QWidget mainWindow;
    QGraphicsScene mapScene;
    QGraphicsView view;
    NotizWidget note;
    LektionenManager manager;
    QStringList calls;
    // What the scene saver returns; set it before chooseAndStart().
    bool saveAnswer = false;
};

TEST_F(ManagerOnMap, StartHandsTheGameItsSettingsAndTheMainView)
{
    chooseAndStart();
    DragAndDropManager2 *game = manager.dragAndDropManager();
    EXPECT_TRUE(manager.isStarted());
    // The saver is asked before the notes are hidden and the top bar goes off, so a start that
    // ends there has not changed them yet. Later entries are left out of the comparison.
    EXPECT_EQ(calls.mid(0, 3), QStringList({"save?", "notes", "bar 0"}));
    EXPECT_FALSE(note.isVisible());
    EXPECT_EQ(manager.savedMapScene(), &mapScene);
    EXPECT_EQ(view.scene(), game->mapScene());
    EXPECT_EQ(game->mapRecord(), &catalogue.entry);
    EXPECT_EQ(manager.startedMapInfo(), &catalogue.entry);
    // Read from the combo box rather than written as a number, so the test holds for whatever
    // count stands first.
    EXPECT_EQ(game->taskCount(), manager.lektionenWidget()->form()->cbAnzahlAufgaben->itemData(0).toInt());
    EXPECT_EQ(game->selectedCategorie(), QStringList({"Orte"}));
    EXPECT_EQ(game->metresPerPixel(), map.onePixelToMeter());
    EXPECT_TRUE(game->lektionWidget()->isVisible());
    EXPECT_FALSE(manager.lektionenWidget()->isVisible());

    // A second game after "Kategorie ändern" keeps the scene of before the first.
    game->lektionWidget()->slotClickedItem(ExerciseCode::EndLesson);
    EXPECT_TRUE(manager.lektionenWidget()->isVisible());
    // At this moment the view may still hold the first game's scene. If the second start kept that
    // one, savedMapScene() would lose the map and the end step could not bring it back.
    manager.lektionenWidget()->form()->btnStartAufgabe->click();
    EXPECT_EQ(manager.savedMapScene(), &mapScene);
    EXPECT_EQ(view.scene(), game->mapScene());

    // The end step gives the map back with its notes, top bar and panels.
    calls.clear();
    manager.slotClickedItem(ExerciseCode::End);
    EXPECT_EQ(view.scene(), &mapScene);
    EXPECT_TRUE(note.isVisible());
    EXPECT_FALSE(manager.isStarted());
    // Back to null once the map is returned, so the next start keeps a fresh scene.
    EXPECT_EQ(manager.savedMapScene(), nullptr);
    EXPECT_EQ(calls, QStringList({"notes", "bar 1", "panels 1"}));

    // Kinds without a game do nothing.
    manager.startAufgabe(7);
    EXPECT_FALSE(manager.isStarted());
}

TEST_F(ManagerOnMap, SavingTheSceneFirstGivesTheMapBack)
{
    // With this answer the start is broken off after the question. The exercises close as if
    // ended, and the lesson window is never made, which the last check proves without creating
    // one.
    saveAnswer = true;
    chooseAndStart();
    EXPECT_FALSE(manager.isStarted());
    EXPECT_EQ(view.scene(), &mapScene);
    EXPECT_TRUE(note.isVisible());
    EXPECT_FALSE(manager.lektionenWidget()->isVisible());
    EXPECT_TRUE(calls.contains("bar 1"));
    EXPECT_TRUE(calls.contains("panels 1"));
    EXPECT_FALSE(manager.dragAndDropManager()->hasLektionWidget());
}

TEST_F(ManagerOnMap, ClosingEndsTheGameAndTheExercises)
{
    // Neither game made yet: the chooser closes and the map panels come back.
    manager.startLessons(QStringLiteral("123456"));
    // Opening the chooser logs its own "bar" and "panels" entries; they are cleared so that the
    // whole list can be compared after closing.
    calls.clear();
    manager.closeLessons();
    EXPECT_FALSE(manager.lektionenWidget()->isVisible());
    EXPECT_EQ(calls, QStringList({"notes", "bar 1", "panels 1"}));

    // A running lesson window closes itself: 7516, then 5, and the map is back.
    chooseAndStart();
    ASSERT_TRUE(manager.dragAndDropManager()->lektionWidget()->isVisible());
    QSignalSpy codes(manager.dragAndDropManager(), &GameController3::signalItemClicked);
    manager.closeLessons();
    // The order matters: EndLesson alone would bring the chooser back, and End after it closes the
    // exercises and returns the map. That is why the chooser must be hidden at the end.
    ASSERT_EQ(codes.size(), 2);
    EXPECT_EQ(codes.at(0).first().toInt(), ExerciseCode::EndLesson);
    EXPECT_EQ(codes.at(1).first().toInt(), ExerciseCode::End);
    EXPECT_FALSE(manager.dragAndDropManager()->lektionWidget()->isVisible());
    EXPECT_FALSE(manager.lektionenWidget()->isVisible());
    EXPECT_FALSE(manager.isStarted());
    EXPECT_EQ(view.scene(), &mapScene);
}

// Takes the place of the real output and keeps the paths, so sounds can be counted.
class SoundRecorder : public GeoDartSound
{
public:
    void play(const QString &path) override { played << path; }
    QStringList played;
};

TEST_F(ManagerOnMap, GeoDartStartsOnTheMainViewAndGivesTheMapBack)
{
    LessonFileWriter lesson;
    lesson.root = LessonFileWriter::GeoDart;
    lesson.mapId = QStringLiteral("123456");
    lesson.mapSize = QSize(1000, 800);
    lesson.category = QStringLiteral("Orte");
    for (const char *town : {"Bonn", "Trier", "Mainz", "Worms", "Speyer"})
        lesson.tasks << LessonTask{QString::fromUtf8(town), QString(), QString(), QString(), QPointF(100, 100),
                                   QPointF(100, 100)};
    ASSERT_TRUE(lesson.write(dir.filePath("Aufgaben/G_123456_Orte.xml")));
    // No sound server here: the game plays into a recorder.
    SoundRecorder sounds;
    // The game object can be had before any start. The recorder must be in place by then, because
    // the start sound is played during the click.
    manager.geoDartManager()->setSoundOutput(&sounds);
    manager.startLessons(QStringLiteral("123456"));
    LektionenWidget *chooser = manager.lektionenWidget();
    // The row is looked up by its data, where 1 stands for GeoDart, and not by position: the
    // fixture's "A_" lesson puts a second kind in the box. A missing kind gives -1 and stops the
    // test.
    const int geoDart = chooser->form()->cbLektion->findData(1);
    ASSERT_GE(geoDart, 0);
    chooser->form()->cbLektion->setCurrentIndex(geoDart);
    // setCurrentIndex() does not emit activated(), which QComboBox keeps for a choice by the user.
    // Without this line the chooser would not hear of the new kind and its rows would stay those
    // of the old one.
    emit chooser->form()->cbLektion->activated(geoDart);
    for (Legendeansicht *row : chooser->form()->pageAufgaben->rows())
        if (row->titel() == QLatin1String("Orte"))
            row->findChild<QCheckBox *>()->setChecked(true);
    // Five tasks, as many as the lesson has towns.
    chooser->form()->cbAnzahlAufgaben->setCurrentIndex(chooser->form()->cbAnzahlAufgaben->findData(5));
    // Given no answers, so a box that appears during the start is counted as unexpected.
    BoxAnswerer boxes({});
    chooser->form()->btnStartAufgabe->click();
    EXPECT_EQ(boxes.unexpected, 0);

    GeoDartManager2 *game = manager.geoDartManager();
    EXPECT_EQ(manager.gameController(1), game);
    EXPECT_TRUE(manager.isStarted());
    EXPECT_EQ(view.scene(), game->mapScene());
    EXPECT_EQ(game->mapRecord(), &catalogue.entry);
    EXPECT_EQ(game->selectedCategorie(), QStringList({"Orte"}));
    EXPECT_EQ(game->metresPerPixel(), map.onePixelToMeter());
    EXPECT_FALSE(game->drawnQuestions().isEmpty());
    EXPECT_EQ(sounds.played.size(), 1);
    EXPECT_TRUE(game->lektionWidget()->isVisible());
    // GeoDart has no solution to show.
    EXPECT_TRUE(game->lektionWidget()->form()->btnLoesung->isHidden());

    // Closing from outside ends the game and gives the map back.
    manager.closeLessons();
    EXPECT_FALSE(game->lektionWidget()->isVisible());
    EXPECT_FALSE(manager.isStarted());
    EXPECT_EQ(view.scene(), &mapScene);
    EXPECT_TRUE(note.isVisible());
    // The drawn questions go with the game; they were there while it ran.
    EXPECT_TRUE(game->drawnQuestions().isEmpty());
}


// What the place-finding game has been handed, seen from the real controller at each moment
// of the start that shows outside: the top bar turned off, the lesson window made over the
// main window (in initialize(); a child of the main window only when the parent was handed
// over before), the game scene sized for the main view (setToView) and the start sound (the
// game's own 7513).
class StartRecorder : public QObject
{
public:
    using Probe = std::function<QString()>;
    // Keeps the probe without calling it. It runs anew at each recorded moment, so a step shows
    // what had arrived by then.
    explicit StartRecorder(Probe probe) : probe(std::move(probe)) {}
    void record(const QString &moment) { steps << moment + QLatin1Char(':') + probe(); }
    // Takes the first child added to the watched window as the lesson window and ignores later
    // ones. Returning false lets the event go on to its receiver. Qt sends it while the child is
    // still being attached, before the game holds the window, so "parent" is not yet in that step.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded && !windowMade) {
            windowMade = true;
            record(QStringLiteral("window"));
        }
        return false;
    }

    Probe probe;
    QStringList steps;
    bool windowMade = false;
};

// Turns the start sound into a callback, so the state can be probed while play() is running.
class RecordingSound : public GeoDartSound
{
public:
    void play(const QString &) override
    {
        // Calling an empty std::function throws, so a sound without a listener is passed over.
        if (onPlay)
            onPlay();
    }
    std::function<void()> onPlay;
};

TEST_F(ManagerOnMap, GeoDartIsHandedItsSettingsInOrderBeforeItStarts)
{
    // 100 km on 200 pixels: 500 metres a pixel, unlike the game's own 1.
    catalogue.entry.scaleKm = 100;
    catalogue.entry.scalePx = 200;
    LessonFileWriter lesson;
    lesson.root = LessonFileWriter::GeoDart;
    lesson.mapId = QStringLiteral("123456");
    lesson.mapSize = QSize(1000, 800);
    lesson.category = QStringLiteral("Orte");
    for (const char *town : {"Bonn", "Trier", "Mainz", "Worms", "Speyer"})
        lesson.tasks << LessonTask{QString::fromUtf8(town), QString(), QString(), QString(), QPointF(100, 100),
                                   QPointF(100, 100)};
    ASSERT_TRUE(lesson.write(dir.filePath("Aufgaben/G_123456_Orte.xml")));
    GeoDartManager2 *game = manager.geoDartManager();
    // Names each setting that has arrived, in a fixed order of words. A setting handed over later
    // than expected is missing from a step, and one handed over earlier turns up too soon; both
    // change the text.
    StartRecorder recorder([this, game] {
        QStringList handed;
        if (manager.isStarted())
            handed << QStringLiteral("started");
        if (manager.savedMapScene() == &mapScene)
            handed << QStringLiteral("scene kept");
        // The window is asked for only after hasLektionWidget() says it exists, so probing does
        // not touch a window that is still to come.
        if (game->hasLektionWidget() && game->lektionWidget()->parentWidget() == &mainWindow)
            handed << QStringLiteral("parent");
        // An exact comparison works here: 100 km are 100000 metres, divided by 200 pixels gives
        // 500, which a float holds without rounding.
        if (game->metresPerPixel() == 500.0f)
            handed << QStringLiteral("scale");
        if (game->mapRecord() == &catalogue.entry)
            handed << QStringLiteral("map");
        if (view.scene() == game->mapScene())
            handed << QStringLiteral("view");
        if (game->taskCount() == 5)
            handed << QStringLiteral("count");
        if (game->selectedCategorie() == QStringList{QStringLiteral("Orte")})
            handed << QStringLiteral("categories");
        return handed.join(QLatin1Char(' '));
    });
    RecordingSound sounds;
    sounds.onPlay = [&recorder] { recorder.record(QStringLiteral("sound")); };
    game->setSoundOutput(&sounds);

    manager.startLessons(QStringLiteral("123456"));
    LektionenWidget *chooser = manager.lektionenWidget();
    chooser->form()->cbLektion->setCurrentIndex(chooser->form()->cbLektion->findData(1));
    emit chooser->form()->cbLektion->activated(chooser->form()->cbLektion->currentIndex());
    for (Legendeansicht *row : chooser->form()->pageAufgaben->rows())
        if (row->titel() == QLatin1String("Orte"))
            row->findChild<QCheckBox *>()->setChecked(true);
    chooser->form()->cbAnzahlAufgaben->setCurrentIndex(chooser->form()->cbAnzahlAufgaben->findData(5));
    // Connected after startLessons(), which turns the bar off as well and would otherwise add a
    // step of its own. The signal that turns it on again at the end is filtered out.
    QObject::connect(&manager, &LektionenManager::signalHeaderBarEnabled, [&recorder](bool on) {
        if (!on)
            recorder.record(QStringLiteral("bar off"));
    });
    // Installed once the chooser exists. The chooser is a child of the main window too, and would
    // be taken for the lesson window if the filter were there earlier.
    mainWindow.installEventFilter(&recorder);
    QObject::connect(game->gameScene(), &QGraphicsScene::sceneRectChanged,
                     [&recorder] { recorder.record(QStringLiteral("sized")); });
    chooser->form()->btnStartAufgabe->click();
    mainWindow.removeEventFilter(&recorder);

    // Read from left to right, the words grow: the map scene is kept before the window is made,
    // parent, scale and map are there when the scene is sized, and view, count and categories
    // arrive before the sound. One joined string shows the whole order when the comparison fails.
    EXPECT_EQ(recorder.steps.join(QStringLiteral(" | ")).toStdString(),
              "bar off:started | window:started scene kept | sized:started scene kept parent scale map | "
              "sound:started scene kept parent scale map view count categories");
    manager.closeLessons();
    EXPECT_EQ(view.scene(), &mapScene);
}

} // namespace
