// The place-finding game played on its scene: drawing the questions, the shortage
// message, the gating of the check-in, the solution point, the texts and sounds of a
// scripted game, the map moving under a result, and the lesson window's codes.
#include "BoxAnswerer.h"
#include "ExerciseCodes.h"
#include "FahneItem.h"
#include "GeoDart.h"
#include "GeoDartFixture.h"
#include "GeoDartScene.h"
#include "ItemScene.h"
#include "LabelItem.h"
#include "LektionWidget.h"
#include "LineItem.h"
#include "NewTextItem2.h"

#include <QFile>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSet>
#include <QTimer>
#include <QTranslator>

namespace {

class GeoDartGame : public GeoDartFixture
{
protected:
    void SetUp() override
    {
        GeoDartFixture::SetUp();
        game->setDurations(game->durations().scaled(0.01));
        game->setOnePixelToMeter(500, 1);
    }

    void startGame(const QString &category, int tasks)
    {
        game->setCount(tasks);
        game->setSelectedCategories({category});
        game->slotClickedItem(ExerciseCode::Start);
    }
    QStringList askedNames(int n)
    {
        QStringList names;
        for (int i = 0; i < n; ++i)
            names << game->drawnQuestions().value(i).name;
        return names;
    }
    // Waits until the target blinks and then until the question texts have faded out.
    bool untilActive()
    {
        return QTest::qWaitFor([this] { return game->isTargetBlinking(); }, 30000)
               && QTest::qWaitFor([this] { return game->isTargetActive(); }, 30000);
    }
    // Presses the blinking target, puts it `offset` map pixels from the true place and
    // checks in; waits for the result.
    bool answer(QPointF offset)
    {
        if (!untilActive())
            return false;
        LabelItem *target = game->label(10);
        emit target->mousePressed();
        target->setPos(game->gameScene()->screenPos(game->solutionPoint() + offset));
        emit target->mouseDoubleClicked();
        return QTest::qWaitFor([this] { return game->isReadyForNext(); }, 30000);
    }
    void next()
    {
        emit game->label(10)->mousePressed();
    }
    bool ended()
    {
        return QTest::qWaitFor(
            [this] { return game->text(17)->text() == QStringLiteral("GeoDart beendet"); }, 5000);
    }
    QStringList names(int n) const
    {
        QStringList list;
        for (int i = 0; i < n; ++i)
            list << QStringLiteral("Ort%1").arg(i, 2, 10, QLatin1Char('0'));
        return list;
    }
};

TEST_F(GeoDartGame, DurationsAtFullScale)
{
    const GeoDartManager2::Durations d;
    EXPECT_EQ(d.startDelay, 200);
    EXPECT_EQ(d.intro, 3000);
    EXPECT_EQ(d.nameShown, 3000);
    EXPECT_EQ(d.blinkDelay, 1200);
    EXPECT_EQ(d.checkInDelay, 800);
    EXPECT_EQ(d.resultDelay, 800);
    EXPECT_EQ(d.fade, 500);
    EXPECT_EQ(d.blink, 1000);
}

TEST_F(GeoDartGame, DrawsDistinctQuestionsAndRepeatsThem)
{
    writeLesson(QStringLiteral("Orte"), names(25));
    startGame(QStringLiteral("Orte"), 10);
    const QStringList first = askedNames(10);
    EXPECT_EQ(QSet<QString>(first.begin(), first.end()).size(), 10);
    EXPECT_EQ(game->questions().size(), 10);
    ASSERT_TRUE(QTest::qWaitFor([this] { return game->isTargetBlinking(); }, 30000));
    EXPECT_EQ(game->currentPlace().name, first.first());

    sound.played.clear();
    game->lektionWidget()->slotClickedItem(ExerciseCode::Repeat);
    EXPECT_EQ(askedNames(10), first);
    ASSERT_TRUE(QTest::qWaitFor([this] { return game->isTargetBlinking(); }, 30000));
    EXPECT_EQ(sound.played.count(resource(QStringLiteral("sounds/01_GeoDart_Start.wav"))), 1);
    EXPECT_EQ(game->currentPlace().name, first.first());

    game->lektionWidget()->slotClickedItem(ExerciseCode::NextTasks);
    const QStringList second = askedNames(10);
    EXPECT_EQ(QSet<QString>(second.begin(), second.end()).size(), 10);
    EXPECT_NE(second, first);
    // Drawn again from all 25: the file was read again.
    EXPECT_EQ(game->gameData()->numberOfGeoPoints(), 15);
    game->beenden();
}

TEST_F(GeoDartGame, ShortageMessageAndCounter)
{
    const struct
    {
        int places;
        const char *message;
    } cases[] = {{3, "Es wurden 10 ausgewählt. Leider stehen nur 3 zur Verfügung."},
                 {1, "Es wurden 10 ausgewählt. Leider steht nur einer zur Verfügung."},
                 {0, "Es wurden 10 ausgewählt. Leider steht keiner zur Verfügung."}};
    for (const auto &c : cases) {
        const QString category = QStringLiteral("Orte%1").arg(c.places);
        writeLesson(category, names(c.places));
        game->text(17)->SetText(QString());
        BoxAnswerer boxes({QMessageBox::Ok});
        startGame(category, 10);
        EXPECT_EQ(boxes.titles, QStringList{QStringLiteral("Information")});
        EXPECT_EQ(boxes.texts, QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(game->taskCount(), c.places);
        for (int i = 1; i <= c.places; ++i) {
            ASSERT_TRUE(answer(QPointF(0, 0))) << c.places;
            EXPECT_EQ(game->text(20)->text(), QStringLiteral("Frage %1 von %2").arg(i).arg(c.places));
            next();
        }
        ASSERT_TRUE(ended()) << c.places;
        EXPECT_EQ(game->text(20)->text(), QStringLiteral("Frage %1 von %1").arg(c.places));
        EXPECT_EQ(game->text(18)->text(), QStringLiteral("Gesamtpunkte: %1").arg(5 * c.places));
        game->slotClickedItem(ExerciseCode::EndLesson);
    }
}

// The counter and the score speak the interface language; the place names, comments and
// the deviation stay as the lesson file and the grading give them.
TEST_F(GeoDartGame, CounterAndScoreInEnglish)
{
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/lang/vl_en.qm")));
    QCoreApplication::installTranslator(&english);
    writeLesson(QStringLiteral("Orte"), names(2));
    startGame(QStringLiteral("Orte"), 2);
    ASSERT_TRUE(answer(QPointF(0, 0)));
    EXPECT_EQ(game->text(20)->text(), QStringLiteral("Question 1 of 2"));
    EXPECT_EQ(game->text(21)->text(), QStringLiteral("5 points"));
    next();
    ASSERT_TRUE(answer(QPointF(0, 0)));
    EXPECT_EQ(game->text(20)->text(), QStringLiteral("Question 2 of 2"));
    EXPECT_EQ(game->text(21)->text(), QStringLiteral("10 points"));
    QCoreApplication::removeTranslator(&english);
    next();
    ASSERT_TRUE(ended());
    game->slotClickedItem(ExerciseCode::EndLesson);
}

// The shortage message speaks the interface language, as that of the drag-and-drop exercise.
TEST_F(GeoDartGame, ShortageMessageInEnglish)
{
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/lang/vl_en.qm")));
    QCoreApplication::installTranslator(&english);
    writeLesson(QStringLiteral("Orte"), names(3));
    BoxAnswerer boxes({QMessageBox::Ok});
    startGame(QStringLiteral("Orte"), 10);
    QCoreApplication::removeTranslator(&english);
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("You selected 10. Unfortunately, only 3 are available.")});
    EXPECT_EQ(game->taskCount(), 3);
    game->beenden();
}

TEST_F(GeoDartGame, CheckInOnlyOnceTheQuestionHasFaded)
{
    writeLesson(QStringLiteral("Orte"), names(3));
    game->setDurations(game->durations().scaled(100)); // the full table again
    startGame(QStringLiteral("Orte"), 3);
    // Drive the flow by hand up to the blinking target.
    game->slotLadeStummeKarte();
    game->introAnimation()->setCurrentTime(game->introAnimation()->duration());
    QPropertyAnimation *word = game->markedAnimation(5);
    word->setCurrentTime(word->duration());
    game->slotBlinkingGeoDartZielscheibe2();
    LabelItem *target = game->label(10);
    // A press in any state but blinking or result does nothing; this one stops the blinking.
    EXPECT_TRUE(game->timer(22)->isActive());
    emit target->mousePressed();
    EXPECT_FALSE(game->timer(22)->isActive());
    EXPECT_EQ(game->label(9)->opacity(), 1);
    emit target->mousePressed();
    EXPECT_EQ(game->label(9)->opacity(), 1);
    // The place name has not faded out yet: neither check-in counts.
    emit target->mouseDoubleClicked();
    emit game->label(9)->mousePressed();
    EXPECT_FALSE(target->isLocked());
    EXPECT_EQ(game->label(9)->opacity(), 1);
    game->animation(2)->start();
    game->animation(2)->setCurrentTime(500);
    ASSERT_TRUE(game->isTargetActive());
    // Now a real double click on the target checks in.
    const QPoint onTarget = view.mapFromScene(target->scenePos());
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, onTarget);
    EXPECT_TRUE(target->isLocked());
    EXPECT_FALSE(game->isTargetActive());
    EXPECT_EQ(game->label(9)->opacity(), 0);
    game->beenden();
}

TEST_F(GeoDartGame, OkAppearsOnlyOnceTheBlinkingTargetIsPressed)
{
    // The first game starts right after the controller is built, as the exercise manager does.
    writeLesson(QStringLiteral("Orte"), names(3));
    startGame(QStringLiteral("Orte"), 3);
    ASSERT_TRUE(QTest::qWaitFor([this] { return game->isTargetBlinking(); }, 30000));
    QTest::qWait(600);
    ASSERT_TRUE(game->isTargetBlinking());
    EXPECT_EQ(game->label(9)->opacity(), 0);
    emit game->label(10)->mousePressed();
    EXPECT_EQ(game->label(9)->opacity(), 1);
    game->beenden();
}

TEST_F(GeoDartGame, NameStillFadingInWhenTheQuestionFadesOut)
{
    // A stalled machine can let the name's fade-in outlast the time the name is shown;
    // the game must still go on to the blinking target.
    GeoDartManager2::Durations slowFade = game->durations();
    slowFade.fade = 300;
    slowFade.nameShown = 1;
    game->setDurations(slowFade);
    writeLesson(QStringLiteral("Orte"), names(1));
    startGame(QStringLiteral("Orte"), 1);
    ASSERT_TRUE(untilActive());
    EXPECT_EQ(game->text(16)->opacity(), 0);
    ASSERT_TRUE(answer(QPointF(0, 0)));
    game->beenden();
}

TEST_F(GeoDartGame, SolutionPointOfEitherFileKind)
{
    // Without "version" the anchors are pixels of the image the lesson was made on.
    QFile old(lessonFile(QStringLiteral("Alt")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("<geodart name=\"Alt\" id=\"123456\" width=\"2000\" height=\"1000\" imgwidth=\"1000\">"
              "<keyword id=\"1\" name=\"Berlin\" x=\"100\" y=\"50\"><anchor x2=\"100\" y2=\"50\" x1=\"0\" y1=\"0\"/>"
              "</keyword></geodart>");
    old.close();
    startGame(QStringLiteral("Alt"), 1);
    ASSERT_EQ(game->drawnQuestions().size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return game->currentPlace().name == QStringLiteral("Berlin"); }, 30000));
    EXPECT_EQ(game->solutionPoint(), QPointF(200, 100));
    EXPECT_EQ(game->flagPoint(), QPointF(200, 100));
    game->beenden();
    game->itemClicked(ExerciseCode::EndLesson);

    // With "version" they are fractions of the map, made pixels when drawn; the flag
    // point still applies the image width.
    QFile versioned(lessonFile(QStringLiteral("Neu")));
    ASSERT_TRUE(versioned.open(QIODevice::WriteOnly));
    versioned.write("<geodart name=\"Neu\" id=\"123456\" width=\"2000\" height=\"1000\" imgwidth=\"1000\">"
                    "<version>1.1.0.0</version><keyword id=\"1\" name=\"Bonn\" x=\"500\" y=\"500\">"
                    "<anchor x2=\"0.25\" y2=\"0.5\" x1=\"0\" y1=\"0\"/></keyword></geodart>");
    versioned.close();
    startGame(QStringLiteral("Neu"), 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return game->currentPlace().name == QStringLiteral("Bonn"); }, 30000));
    EXPECT_EQ(game->solutionPoint(), QPointF(500, 500));
    EXPECT_EQ(game->flagPoint(), QPointF(1000, 1000));
    game->beenden();
}

TEST_F(GeoDartGame, ScriptedGameOfThreeQuestions)
{
    writeLesson(QStringLiteral("Orte"), {"Berlin", "Bonn", "Rom"}, {QPointF(600, 300), QPointF(900, 500), QPointF(1200, 400)});
    startGame(QStringLiteral("Orte"), 3);
    EXPECT_EQ(game->text(19)->text(), QStringLiteral("Wo liegt?"));
    // Offsets in map pixels at 500 metres a pixel: 0 km, 25 km and 100 km.
    const QList<QPointF> offsets = {QPointF(0, 0), QPointF(30, 40), QPointF(200, 0)};
    const QList<int> grades = {1, 2, 4};
    int total = 0;
    QStringList expected = {resource(QStringLiteral("sounds/01_GeoDart_Start.wav"))};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(untilActive()) << i;
        const QString place = game->currentPlace().name;
        EXPECT_EQ(game->text(19)->text(), QStringLiteral("Wo liegt %1?").arg(place));
        EXPECT_EQ(game->text(16)->text(), place + QLatin1Char('?'));
        ASSERT_TRUE(answer(offsets.at(i)));
        EXPECT_EQ(game->gameData()->getGrade(), grades.at(i));
        total += GeoDart::points(grades.at(i));
        EXPECT_EQ(game->text(21)->text(), QStringLiteral("%1 Punkte").arg(total));
        if (i == 1) {
            EXPECT_EQ(game->text(18)->text(), QStringLiteral("Abweichung: 25.0 km"));
            EXPECT_TRUE(game->text(17)->text().endsWith(QLatin1String(" 4 Punkte")));
            // The flag stands on the true place, the line runs from the target to it.
            FahneItem *flag = game->flagItem();
            EXPECT_TRUE(flag->isVisible());
            EXPECT_EQ(flag->opacity(), 1);
            const QLineF line = game->lineItem()->line();
            EXPECT_EQ(game->lineItem()->mapToScene(line.p2()), flag->pos());
            EXPECT_EQ(game->lineItem()->mapToScene(line.p1()), game->label(10)->pos());
            // Result picture: the map view with flag, line and target, and the texts.
            QImage shot = view.grab().toImage();
            QImage texts(282, 256, QImage::Format_ARGB32);
            texts.fill(Qt::white);
            {
                QPainter painter(&texts);
                game->itemScene()->render(&painter, QRectF(), game->itemScene()->sceneRect());
            }
            QImage sheet(shot.width() + texts.width(), qMax(shot.height(), texts.height()), QImage::Format_ARGB32);
            sheet.fill(Qt::white);
            QPainter painter(&sheet);
            painter.drawImage(0, 0, shot);
            game->gameScene()->render(&painter, QRectF(0, 0, shot.width(), shot.height()),
                                      QRectF(0, 0, shot.width(), shot.height()));
            painter.drawImage(shot.width(), 0, texts);
            painter.end();
            EXPECT_TRUE(sheet.save(QStringLiteral(VELMORA_BINARY_DIR "/geodart-result.png")));

            // Zooming and panning keep target and flag on their map pixels, the line between.
            const QPointF targetPixel = game->label(10)->pixelCoordinate();
            const QPointF flagPixel = flag->pixelCoordinate();
            game->gameScene()->move(1.5f);
            game->gameScene()->setItemsPosition();
            game->slotSceneMoved();
            const auto near = [](QPointF a, QPointF b) { return QLineF(a, b).length() < 1.0; };
            EXPECT_TRUE(near(game->gameScene()->screenPos(targetPixel), game->label(10)->pos()));
            EXPECT_TRUE(near(game->gameScene()->screenPos(flagPixel), flag->pos()));
            const QLineF moved = game->lineItem()->line();
            EXPECT_EQ(game->lineItem()->mapToScene(moved.p2()), flag->pos());
        }
        expected << resource(QStringLiteral("sounds/16_Fragestellung.wav"))
                 << resource(QStringLiteral("sounds/05_Zielscheibe_blinkt.wav"))
                 << resource(QStringLiteral("sounds/14_Fahne_platziert.wav"))
                 << resource(QStringLiteral("sounds/%1_Note_%2.wav").arg(grades.at(i) + 6, 2, 10, QLatin1Char('0')).arg(grades.at(i)))
                 << resource(QStringLiteral("sounds/13_Weiter.wav"));
        next();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !sound.played.isEmpty() && sound.played.last().endsWith(QLatin1String("13_Weiter.wav")); }, 30000));
    }
    ASSERT_TRUE(ended());
    expected << resource(QStringLiteral("sounds/02_Runde_vorbei.wav"));
    EXPECT_EQ(sound.played, expected);
    EXPECT_EQ(game->text(18)->text(), QStringLiteral("Gesamtpunkte: %1").arg(total));
    EXPECT_EQ(total, 11);
    EXPECT_EQ(game->text(20)->text(), QStringLiteral("Frage 3 von 3"));
    game->slotClickedItem(ExerciseCode::EndLesson);
}

TEST_F(GeoDartGame, LessonWindowCodesAndStartsThatDoNothing)
{
    writeLesson(QStringLiteral("Orte"), names(5));
    // No category: nothing changes.
    game->setCount(3);
    game->start();
    EXPECT_EQ(game->text(19)->text(), QStringLiteral("Wo liegt"));
    EXPECT_TRUE(sound.played.isEmpty());
    // No map record: the items are hidden and the header set, nothing else.
    game->setMapInfo(nullptr);
    BoxAnswerer boxes({});
    game->setSelectedCategories({QStringLiteral("Orte")});
    game->start();
    EXPECT_EQ(game->text(19)->text(), QStringLiteral("Wo liegt?"));
    EXPECT_TRUE(game->drawnQuestions().isEmpty());
    EXPECT_TRUE(sound.played.isEmpty());
    QTest::qWait(20);
    EXPECT_FALSE(game->label(7)->isVisible());
    EXPECT_TRUE(boxes.texts.isEmpty());

    game->setMapInfo(&info);
    for (int code : {ExerciseCode::CloseLesson, ExerciseCode::EndLesson}) {
        game->start();
        ASSERT_EQ(game->drawnQuestions().size(), 3);
        game->timer(22)->start();
        game->timer(23)->start();
        game->itemClicked(code);
        EXPECT_FALSE(game->timer(22)->isActive());
        EXPECT_FALSE(game->timer(23)->isActive());
        EXPECT_TRUE(game->drawnQuestions().isEmpty());
        EXPECT_TRUE(game->questions().isEmpty());
    }
    game->beenden();
}

} // namespace
