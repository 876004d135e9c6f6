/*
 * Tests how anchors placed on a map become a lesson and how the result of saving is told to the
 * user. The first test joins anchors with arrows and lets TutorLesson::tasks turn them into
 * LessonTask entries in map pixels. The second saves one lesson to a usable path and to two
 * unusable ones, while a BoxAnswerer answers the message boxes and records their titles and texts.
 */
#include "Anchor.h"
#include "Arrow.h"
#include "BoxAnswerer.h"
#include "ExerciseTestServices.h"
#include "TutorLesson.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGraphicsScene>
#include <QTemporaryDir>

namespace {

// One task on the exercise map: anchor point, drop target and the arrow between them.
struct Placed
{
    // The two ends share one number with opposite signs: id 4 gives the point -5 and the target 5.
    // The name goes to the target alone.
    Placed(QGraphicsScene &scene, int id, const QString &name, QPointF place, QPointF targetPos)
        : point(new Anchor(-(id + 1), QString(), &scene)), target(new Anchor(id + 1, name, &scene))
    {
        point->setPos(place);
        target->setPos(targetPos);
        auto *line = new Arrow(point, target, nullptr, &scene);
        point->addArrow(line);
        target->addArrow(line);
    }
    Anchor *point;
    Anchor *target;
};

TEST(DragDropTutorLesson, TargetsBecomeTasksWhereTheTutorLeftThem)
{
    ExerciseTestServices services;
    QGraphicsScene scene;
    Placed italy(scene, 4, QStringLiteral("Italien"), {100, 50}, {130, 20});
    // The picture names for this target are expected under key 4, one below the 5 given here.
    italy.target->setSolutionInfo(5, QStringLiteral("Italien (Rom)"), QPixmap());
    Placed spain(scene, 9, QStringLiteral("Spanien"), {10, 60}, {40, 90});
    auto *loose = new Anchor(12, QStringLiteral("ohne Pfeil"), &scene);

    const QMap<int, QString> thumbnails{{4, QStringLiteral("it_klein")}};
    // Key 9 is bait: it is one below the id of Spain's target, 10, and must not be found, since
    // that target has no solution info.
    const QMap<int, QString> large{{4, QStringLiteral("it_gross")}, {9, QStringLiteral("unused")}};
    // The map shows at half size in this scene.
    const auto toMapPixels = [](const QPointF &p) { return p * 2; };
    // Four entries go in and two tasks come out: the anchor without an arrow and the null pointer
    // are skipped, and the others keep their order.
    const QList<LessonTask> tasks =
        TutorLesson::tasks({italy.target, spain.target, loose, nullptr}, thumbnails, large, toMapPixels);

    ASSERT_EQ(tasks.size(), 2);
    EXPECT_EQ(tasks[0].name, QStringLiteral("Italien"));
    EXPECT_EQ(tasks[0].solutionText, QStringLiteral("Italien (Rom)"));
    EXPECT_EQ(tasks[0].thumbnail, QStringLiteral("it_klein"));
    EXPECT_EQ(tasks[0].large, QStringLiteral("it_gross"));
    // Both places pass through toMapPixels: (100, 50) becomes (200, 100) and the target's (130,
    // 20) becomes (260, 40).
    EXPECT_EQ(tasks[0].anchorPoint, QPointF(200, 100));
    EXPECT_EQ(tasks[0].dropTarget, QPointF(260, 40));
    // Without solution info the target looks up entry −2: no picture names.
    EXPECT_EQ(tasks[1].name, QStringLiteral("Spanien"));
    EXPECT_TRUE(tasks[1].thumbnail.isEmpty());
    EXPECT_TRUE(tasks[1].large.isEmpty());
    EXPECT_EQ(tasks[1].anchorPoint, QPointF(20, 120));
    EXPECT_EQ(tasks[1].dropTarget, QPointF(80, 180));
}

TEST(DragDropTutorLesson, AFailedSaveIsToldAndAGoodOneIsSilent)
{
    ExerciseTestServices services;
    QTemporaryDir dir;
    LessonFileWriter lesson;
    lesson.mapId = QStringLiteral("123456");
    lesson.mapSize = QSize(400, 200);
    lesson.category = QStringLiteral("Staaten");
    lesson.tasks << LessonTask{QStringLiteral("Italien"), {}, {}, {}, {200, 100}, {260, 40}};

    const QString good = dir.filePath(QStringLiteral("A_123456_Staaten_new"));
    {
        BoxAnswerer boxes({QMessageBox::Ok});
        EXPECT_TRUE(TutorLesson::save(lesson, good));
        EXPECT_TRUE(boxes.texts.isEmpty());
    }
    QFile written(good);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("Italien"));

    // One path lies in a folder that does not exist, the other is empty; for the latter the
    // message ends right after its line break.
    for (const QString &bad : {dir.filePath(QStringLiteral("fehlt/A_123456_Staaten_new")), QString()}) {
        BoxAnswerer boxes({QMessageBox::Ok});
        EXPECT_FALSE(TutorLesson::save(lesson, bad));
        // Has to stop the test on failure, because first() must not be called on an empty list.
        ASSERT_EQ(boxes.texts.size(), 1) << bad.toStdString();
        EXPECT_EQ(boxes.titles.first(), QStringLiteral("Information"));
        EXPECT_EQ(boxes.texts.first(), QStringLiteral("Die Lektion konnte nicht gespeichert werden:\n") + bad);
    }
}

} // namespace
