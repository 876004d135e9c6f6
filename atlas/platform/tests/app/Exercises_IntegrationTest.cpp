// The exercises of the running sample product on a real display, as a pupil meets them: the
// Germany map in the main view with a note on it, "Aufgaben" in the toolbar, a drag-and-drop
// lesson of five towns with one node dropped and the solution shown, then a GeoDart lesson
// of five questions played to its end, and the map scene of before, with its note, back
// in the main view. The browser's exercise action reaches the same chooser.
#include "Anchor.h"
#include "BoxAnswerer.h"
#include "Button.h"
#include "CfScene.h"
#include "ClickItem2.h"
#include "DragAndDropManager2.h"
#include "DragnDropScene.h"
#include "EbenenPage.h"
#include "ExerciseCodes.h"
#include "ExerciseItem2.h"
#include "FahneItem.h"
#include "GeoDartManager2.h"
#include "GeoDartScene.h"
#include "GeoDartSound.h"
#include "GermanyMap.h"
#include "LabelItem.h"
#include "Legendeansicht.h"
#include "LegendePage.h"
#include "LektionWidget.h"
#include "LektionenManager.h"
#include "LektionenWidget.h"
#include "MapExt.h"
#include "MapInfoExt.h"
#include "MyListModel.h"
#include "NewNode.h"
#include "NewTextItem2.h"
#include "NotizItem5.h"
#include "NotizWidget.h"
#include "PageVerzeichnis2.h"
#include "PlatformTestApplication.h"
#include "ProductFolder.h"
#include "ProductServices.h"
#include "Settings.h"
#include "TestServices.h"
#include "Toolbar.h"
#include "VLOptionenManager.h"
#include "VLPlattform2.h"
#include "VLProdukt.h"
#include "VLScene.h"
#include "VLSkinManager.h"
#include "VLTabMenu.h"
#include "VLUbersichtenWidget2.h"
#include "VLViewControl.h"
#include "VLViewObject.h"
#include "ViewSelection.h"
#include "ViewsWidgetUi2.h"
#include "WaitFor.h"
#include "ui_LektionWidget.h"
#include "ui_LektionenWidget.h"
#include "ui_VLMainWidget.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QListView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QPropertyAnimation>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

QString germanyId()
{
    return GermanyMap(GermanyMap::Cities).id();
}

// The place-finding game plays into a recorder: without a sound server the platform's
// player holds the process at its exit.
class RecordedSound : public GeoDartSound
{
public:
    void play(const QString &path) override { played << path; }
    QStringList played;
};

class ExercisesFlow : public testing::Test
{
protected:
    void SetUp() override
    {
        const QString problem = ProductFolder::writeFreshSmallSample();
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();

        const QString notRunning = app()->startProduct(platform);
        ASSERT_TRUE(notRunning.isEmpty()) << notRunning.toStdString();
        produkt = platform.produkt();
        window = produkt->skinManager();
        ASSERT_TRUE(waitFor([this] { return window->isInitialised(); }, 60000));
        lessons = produkt->lessonManager();
        lessons->geoDartManager()->setSoundOutput(&sounds);
    }
    void TearDown() override
    {
        BoxAnswerer answerer({QMessageBox::Yes});
        platform.slotExitApplication();
        app()->setPlattform(nullptr);
    }

    VLViewObject *mainView() const { return produkt->viewControl()->viewObject1(); }
    // The Germany map in the main view, its first level drawn.
    void showGermany()
    {
        produkt->viewControl()->slotChangeMapView(germanyId());
        ASSERT_TRUE(waitFor(
            [this] {
                VLViewObject *view = mainView();
                return view && view->mapRecord() && view->mapRecord()->mapId() == germanyId()
                       && !view->scene()->isNewView() && view->scene()->isInitialize();
            },
            60000));
    }
    // The chooser's kind, the category "Orte" ticked, five tasks, "Start".
    void startGame(int kind)
    {
        LektionenWidget *chooser = lessons->lektionenWidget();
        QComboBox *kinds = chooser->form()->cbLektion;
        const int index = kinds->findData(kind);
        ASSERT_GE(index, 0) << kind;
        kinds->setCurrentIndex(index);
        emit kinds->activated(index);
        bool ticked = false;
        for (Legendeansicht *row : chooser->form()->pageAufgaben->rows()) {
            if (row->titel() == QLatin1String("Orte") && row->isVisible()) {
                row->findChild<QCheckBox *>()->setChecked(true);
                ticked = true;
            }
        }
        ASSERT_TRUE(ticked);
        QComboBox *counts = chooser->form()->cbAnzahlAufgaben;
        counts->setCurrentIndex(counts->findData(5));
        chooser->form()->btnStartAufgabe->click();
    }
    // The recorded path of one of the game's sounds.
    static QString soundPath(const char *name)
    {
        return GameController3::resourcenPath() + QStringLiteral("sounds/") + QLatin1String(name)
               + QStringLiteral(".wav");
    }
    QStringList chooserCategories(int kind) const { return lessons->lessonCategories().value(kind); }
    bool headerBarEnabled() const { return window->form()->btnHome->isEnabled(); }

    VLPlattform2 platform;
    ProductServices services{platform, ApplicationServices::instance()};
    VLProdukt *produkt = nullptr;
    VLSkinManager *window = nullptr;
    LektionenManager *lessons = nullptr;
    RecordedSound sounds;
};

// Drops the first node of the drag-and-drop lesson on its own target.
void dropOneNodeRight(DragAndDropManager2 *game)
{
    NewNode *node = nullptr;
    for (QGraphicsItem *child : game->exerciseItem()->childItems())
        if (child->type() == NewNode::Type && !node)
            node = static_cast<NewNode *>(child);
    ASSERT_NE(node, nullptr);
    Anchor *target = nullptr;
    for (QGraphicsItem *item : game->exerciseScene()->items())
        if (item->type() == Anchor::Type && static_cast<Anchor *>(item)->getId() == node->id())
            target = static_cast<Anchor *>(item);
    ASSERT_NE(target, nullptr);
    static const int source = 1; // a drag from inside the program
    std::unique_ptr<QMimeData> drag(node->createMimeData());
    ASSERT_TRUE(target->takeDrop(drag.get(), &source));
}

// Places the blinking target `offset` map pixels from the true place and checks in.
bool answerQuestion(GeoDartManager2 *game, QPointF offset)
{
    if (!waitFor([game] { return game->isTargetBlinking(); }, 30000)
        || !waitFor([game] { return game->isTargetActive(); }, 30000))
        return false;
    LabelItem *target = game->label(GeoDartManager2::Target);
    emit target->mousePressed();
    target->setPos(game->gameScene()->screenPos(game->solutionPoint() + offset));
    emit target->mouseDoubleClicked();
    return waitFor([game] { return game->isReadyForNext(); }, 30000);
}

// The screen as the pupil sees it; the map view draws through OpenGL, which a widget grab
// does not compose.
QImage screenPicture()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

int coloursIn(const QImage &picture, const QRect &area)
{
    QSet<QRgb> colours;
    const QRect inside = area & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); y += 2)
        for (int x = inside.left(); x <= inside.right(); x += 2)
            colours.insert(picture.pixel(x, y));
    return colours.size();
}

TEST_F(ExercisesFlow, BothGamesRunOnTheMainMapAndGiveItBackWithItsNote)
{
    // The layer page reads from the product's manager whether an exercise runs.
    EXPECT_EQ(window->tabMenu()->ebenenPage()->lessonManager(), lessons);

    showGermany();
    VLViewObject *view = mainView();
    QGraphicsView *graphicsView = view->view();
    QGraphicsScene *mapScene = graphicsView->scene();
    ASSERT_EQ(mapScene, view->scene());
    auto *note = new NotizWidget(graphicsView);
    note->move(40, 40);
    note->show();
    auto *noteItem = new NotizItem5;
    noteItem->setNotizWidget(note);
    mapScene->addItem(noteItem);
    ASSERT_TRUE(note->isVisible());

    // "Aufgaben" in the toolbar opens the chooser with the map's kinds and categories.
    Button *exercises = window->toolbarWidget()->button(QStringLiteral("TB_Aufgaben"));
    ASSERT_NE(exercises, nullptr);
    ASSERT_TRUE(waitFor([exercises] { return exercises->isEnabled(); }, 10000));
    BoxAnswerer boxes({});
    exercises->click();
    ASSERT_TRUE(waitFor([this] { return lessons->hasLektionenWidget() && lessons->lektionenWidget()->isVisible(); },
                        10000));
    EXPECT_EQ(lessons->lessonKinds(), (QMap<int, QString>{{0, QStringLiteral("Drag'n'Drop")},
                                                          {1, QStringLiteral("GeoDart")}}));
    EXPECT_TRUE(chooserCategories(0).contains(QStringLiteral("Orte")));
    EXPECT_TRUE(chooserCategories(0).contains(QStringLiteral("Hauptstädte")));
    EXPECT_EQ(chooserCategories(1), QStringList{QStringLiteral("Orte")});
    EXPECT_FALSE(headerBarEnabled());
    EXPECT_FALSE(window->toolbarWidget()->isVisible());

    // The drag-and-drop lesson: one town dropped on its place, the solution, the end of the lesson.
    startGame(0);
    DragAndDropManager2 *dragAndDrop = lessons->dragAndDropManager();
    ASSERT_TRUE(lessons->isStarted());
    EXPECT_FALSE(note->isVisible());
    EXPECT_EQ(graphicsView->scene(), dragAndDrop->mapScene());
    ASSERT_TRUE(waitFor([dragAndDrop] { return dragAndDrop->fadeIn() != nullptr; }, 30000));
    dragAndDrop->fadeIn()->setCurrentTime(dragAndDrop->fadeIn()->duration());
    EXPECT_EQ(dragAndDrop->nodesAdded(), 5);
    dropOneNodeRight(dragAndDrop);
    LektionWidget *lesson = dragAndDrop->lektionWidget();
    lesson->form()->btnLoesung->click();
    EXPECT_EQ(dragAndDrop->rightCount(), 1);
    lesson->form()->btnBeenden_2->click();
    EXPECT_FALSE(lesson->isVisible());
    ASSERT_TRUE(lessons->lektionenWidget()->isVisible());
    EXPECT_TRUE(lessons->isStarted());

    // GeoDart: five questions, each answered a little off the place, the first one pictured.
    GeoDartManager2 *geoDart = lessons->geoDartManager();
    geoDart->setDurations(geoDart->durations().scaled(0.1));
    startGame(1);
    EXPECT_EQ(lessons->savedMapScene(), mapScene);
    EXPECT_EQ(graphicsView->scene(), geoDart->mapScene());
    const MapInfo *germany = produkt->mapManager()->mapInfoExt(germanyId());
    EXPECT_EQ(geoDart->mapRecord(), germany);
    EXPECT_EQ(geoDart->taskCount(), 5);
    EXPECT_EQ(sounds.played.value(0), soundPath("01_GeoDart_Start"));
    for (int question = 0; question < 5; ++question) {
        SCOPED_TRACE(question);
        ASSERT_TRUE(answerQuestion(geoDart, QPointF(12, -9)));
        if (question == 0) {
            // The place name in the lesson window, the flag on the map: the picture of the
            // running game over the real map, the lesson window moved to the screen's left
            // edge, off the middle of the map where target and flag stand.
            geoDart->lektionWidget()->move(10, 60);
            QTest::qWait(300);
            const QImage shown = screenPicture();
            EXPECT_TRUE(shown.save(QStringLiteral(VELMORA_BINARY_DIR "/geodart-running.png")));
            const QRect mapArea(graphicsView->mapToGlobal(QPoint(0, 0)), graphicsView->size());
            EXPECT_GT(coloursIn(shown, mapArea), 200);
            EXPECT_TRUE(geoDart->flagItem()->isVisible());
            EXPECT_TRUE(geoDart->text(GeoDartManager2::Comment)->isVisible());
        }
        // "Weiter": the next question, or the end of the game after the fifth.
        sounds.played.clear();
        emit geoDart->label(GeoDartManager2::Target)->mousePressed();
        ASSERT_TRUE(waitFor([this] { return sounds.played.contains(soundPath("13_Weiter")); }, 30000));
    }
    EXPECT_TRUE(waitFor(
        [geoDart] { return geoDart->text(GeoDartManager2::Comment)->text() == QStringLiteral("GeoDart beendet"); },
        30000));
    EXPECT_EQ(geoDart->drawnQuestions().size(), 5);
    EXPECT_TRUE(waitFor([this] { return sounds.played.contains(soundPath("02_Runde_vorbei")); }, 30000));

    // "Lektion beenden", then "Beenden" in the chooser: the map of before, its note, the
    // top bar and the panels come back.
    geoDart->lektionWidget()->form()->btnBeenden_2->click();
    ASSERT_TRUE(lessons->lektionenWidget()->isVisible());
    lessons->lektionenWidget()->form()->btnAnleitung->click();
    EXPECT_FALSE(lessons->lektionenWidget()->isVisible());
    EXPECT_FALSE(lessons->isStarted());
    EXPECT_EQ(graphicsView->scene(), mapScene);
    EXPECT_EQ(mainView()->mapRecord()->mapId(), germanyId());
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(headerBarEnabled());
    EXPECT_TRUE(window->toolbarWidget()->isVisible());
    EXPECT_EQ(lessons->savedMapScene(), nullptr);
    EXPECT_EQ(boxes.unexpected, 0) << boxes.texts.join(QLatin1Char('|')).toStdString();
}

TEST_F(ExercisesFlow, TheBrowsersExerciseActionOpensTheChooser)
{
    // Nothing open: the product's check closes nothing.
    QSignalSpy panels(lessons, &LektionenManager::signalShowMapPanels);
    produkt->checkLessonState();
    EXPECT_EQ(panels.size(), 0);
    EXPECT_FALSE(lessons->hasLektionenWidget());

    // The map index with the Germany map in front of its wheel.
    VLUbersichtenWidget2 *browser = window->ubersichtenWidget();
    browser->buttonGroup()->button(1)->click();
    PageVerzeichnis2 *index = browser->pageVerzeichnis();
    // The wheel of covers, which reports the map in front.
    index->views()->viewSelection()->button(1);
    ASSERT_TRUE(waitFor([index] { return index->topTable()->model() && index->topTable()->model()->rowCount() > 0; },
                        60000));
    QString front;
    for (int category = 0; category < index->topTable()->model()->rowCount() && front.isEmpty(); ++category) {
        const QModelIndex categoryIndex = index->topTable()->model()->index(category, 0);
        index->topTable()->selectionModel()->select(categoryIndex, QItemSelectionModel::ClearAndSelect);
        index->topTableItemClicked(categoryIndex, true);
        for (int title = 0; title < index->table()->model()->rowCount() && front.isEmpty(); ++title) {
            const QModelIndex titleIndex = index->table()->model()->index(title, 0);
            index->table()->selectionModel()->select(titleIndex, QItemSelectionModel::ClearAndSelect);
            index->tableItemClicked(titleIndex);
            for (const QString &id : index->scene()->mapIds())
                if (id.section(QLatin1Char('#'), 0, 0) == germanyId())
                    front = id;
        }
    }
    ASSERT_FALSE(front.isEmpty());
    index->scene()->goToFrame(front);
    ASSERT_TRUE(waitFor([&] { return index->currentMapId() == front; }, 60000));

    BoxAnswerer boxes({});
    index->scene()->slotClickedItem(index->scene()->aufgabenItem()->id);
    ASSERT_TRUE(waitFor([this] { return lessons->hasLektionenWidget() && lessons->lektionenWidget()->isVisible(); },
                        60000));
    EXPECT_EQ(mainView()->mapRecord()->mapId(), germanyId());
    EXPECT_EQ(lessons->lessonKinds().keys(), (QList<int>{0, 1}));
    EXPECT_FALSE(headerBarEnabled());

    // The product closing the exercises gives the map page back.
    panels.clear();
    produkt->checkLessonState();
    ASSERT_EQ(panels.size(), 1);
    EXPECT_TRUE(panels.first().first().toBool());
    EXPECT_FALSE(lessons->lektionenWidget()->isVisible());
    EXPECT_TRUE(headerBarEnabled());
    EXPECT_EQ(boxes.unexpected, 0) << boxes.texts.join(QLatin1Char('|')).toStdString();
}

} // namespace
