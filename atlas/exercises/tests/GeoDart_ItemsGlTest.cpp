// The place-finding game's data and stage: grading, distance and comments; the items the
// controller builds, their layout, fades, blinking, geometry and sounds.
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
#include <QProcess>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTimer>

#include <cmath>
#include <limits>

namespace {

// Points to a distance in km at 1000 metres per pixel: the pixel distance is the km.
int gradeAt(GeoDart &game, double km)
{
    return game.compareGeoDartPosition(QPointF(km, 0), QPointF(0, 0));
}

// The grade depends on the distance divided by the scale `s`, with upper bounds at 10, 30, 80, 120
// and 150 km for a scale of 1. A distance exactly on a bound still gets the better grade: at scale
// 2, 20 km is grade 1 and 20.001 km is grade 2.
TEST(GeoDartData, GradesByScaleWithEachBoundToTheBetterGrade)
{
    struct Case
    {
        double kmPerScale;
        // Kilometres added after scaling, so a row can lie just past a bound at either scale.
        double extra;
        int grade;
        const char *points;
    };
    const Case cases[] = {{0, 0, 1, " 5 Punkte!"},  {10, 0, 1, " 5 Punkte!"}, {10, 0.001, 2, " 4 Punkte"},
                          {30, 0, 2, " 4 Punkte"},  {80, 0, 3, "Gute 3 Punkte!"}, {120, 0, 4, " Nur 2 Punkte!"},
                          {150, 0, 5, " 1 Punkt."}, {150, 0.01, 6, " Keinen Punkt."}};
    for (float s : {1.0f, 2.0f}) {
        for (const Case &c : cases) {
            // A new object for each row, because points add up over a game and the score is
            // compared with those of one answer.
            GeoDart game;
            game.setOnePixelToMeter(1000, s);
            EXPECT_EQ(gradeAt(game, c.kmPerScale * s + c.extra), c.grade) << c.kmPerScale << " s=" << s;
            const QString text = game.requestSolution();
            EXPECT_TRUE(text.endsWith(QLatin1String(c.points))) << text.toStdString();
            EXPECT_EQ(game.getScore(), GeoDart::points(c.grade));
        }
    }
    // A distance that is no number gives no points, whatever was graded before.
    GeoDart game;
    game.setOnePixelToMeter(1000, 1);
    // Grades 1 first. Comparisons with NaN are false, so a chain of bound checks could leave this
    // grade standing; the 6 below shows that it was replaced.
    EXPECT_EQ(gradeAt(game, 5), 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(game.compareGeoDartPosition(QPointF(nan, 0), QPointF(0, 0)), 6);
    EXPECT_EQ(game.getGrade(), 6);
    EXPECT_TRUE(game.requestSolution().endsWith(QLatin1String(" Keinen Punkt.")));
    EXPECT_EQ(game.getScore(), 0);
}

TEST(GeoDartData, DistanceInKilometresAndTheComment)
{
    GeoDart game;
    // Before the map's scale is known, the pixel distance counts as metres.
    game.compareGeoDartPosition(QPointF(130, 140), QPointF(100, 100));
    // The points are 30 and 40 pixels apart, which makes 50 pixels, so 50 metres or 0.05 km.
    EXPECT_FLOAT_EQ(game.getDistance(), 0.05f);
    game.setOnePixelToMeter(500, 1);
    // The same 50 pixels at 500 metres each are 25 km, past the bound of 10 and within that of 30,
    // hence grade 2.
    EXPECT_EQ(game.compareGeoDartPosition(QPointF(130, 140), QPointF(100, 100)), 2);
    EXPECT_FLOAT_EQ(game.getDistance(), 25.0f);
    game.seedRandom(3);
    const QString text = game.requestSolution();
    const QStringList gradeTwo = {"Das war gut!", "Schon dicht dran!", "Da fehlt nicht mehr viel!"};
    ASSERT_TRUE(text.endsWith(QLatin1String(" 4 Punkte"))) << text.toStdString();
    // The ending " 4 Punkte" is 9 characters long; what is left must be one of the three remarks
    // for this grade, whichever the random pick took.
    EXPECT_TRUE(gradeTwo.contains(text.chopped(9))) << text.toStdString();
    EXPECT_EQ(game.getScore(), 4);
}

// Names the grade and the remark's index directly, so no random pick is involved. Grade 0 lies
// outside the six grades and still has to give a text without points.
TEST(GeoDartData, CommentTable)
{
    GeoDart game;
    const struct
    {
        int grade, r;
        const char *text;
    } cases[] = {{1, 0, "Sehr genau! 5 Punkte!"},
                 {3, 2, "Das war in Ordnung. Gute 3 Punkte!"},
                 {5, 1, "Noch deutlich zu weit weg. 1 Punkt."},
                 {0, 2, "Komplett falsche Richtung. Keinen Punkt."}};
    for (const auto &c : cases)
        EXPECT_EQ(game.comment(c.grade, c.r), QString::fromUtf8(c.text));
}

// Leaves the durations at full scale, unlike the fixture of the played games, so the 500 and 1000
// ms can be checked. To avoid waiting for them, the tests push animations and timers on by hand.
class GeoDartItems : public GeoDartFixture
{
};

TEST_F(GeoDartItems, StartReadingAndPlacesLeft)
{
    writeLesson(QStringLiteral("Orte"), {"Berlin", "Bonn", "Rom"});
    GeoDart &data = *game->gameData();
    data.readFile(QString(), kMapWidth, kMapHeight);
    EXPECT_FALSE(data.isLoaded());
    data.readFile(lessonFile(QStringLiteral("Orte")), kMapWidth, kMapHeight);
    ASSERT_TRUE(data.isLoaded());
    EXPECT_EQ(data.numberOfGeoPoints(), 3);
    EXPECT_EQ(data.getGeoPoint(0).name, QStringLiteral("Berlin"));
    // Index 3 is one past the last of the three places; the answer is a place with id -1.
    EXPECT_EQ(data.getGeoPoint(3).id, -1);
    // Gives start() something to reset. One pixel at 1000 metres is 1 km, so grade 1 and 5 points.
    // The score and the last-question mark must go back, while the removed place stays removed and
    // leaves 2.
    data.removeGeoPointAt(0);
    data.setOnePixelToMeter(1000, 1);
    data.compareGeoDartPosition(QPointF(0, 0), QPointF(1, 0));
    data.requestSolution();
    data.setLastQuestion(true);
    data.start();
    EXPECT_EQ(data.getScore(), 0);
    EXPECT_FALSE(data.isLastQuestion());
    EXPECT_EQ(data.numberOfGeoPoints(), 2);
    // A missing file counts as loaded and keeps the places; a new reading brings all back.
    data.readFile(m_dir.filePath(QStringLiteral("missing.xml")), kMapWidth, kMapHeight);
    EXPECT_TRUE(data.isLoaded());
    EXPECT_EQ(data.numberOfGeoPoints(), 2);
    data.readFile(lessonFile(QStringLiteral("Orte")), kMapWidth, kMapHeight);
    EXPECT_EQ(data.numberOfGeoPoints(), 3);
    // Files from LessonFileWriter carry a version, on which it depends whether anchors are read as
    // fractions of the map or as image pixels.
    EXPECT_FALSE(data.version().isEmpty());
    EXPECT_EQ(data.getOriginalImageSize(), QPointF(kMapWidth, kMapHeight));
}

// Positions follow from the size each text takes up, so the test measures the texts and works out
// the expected places from that. It does not depend on how wide a font happens to be.
TEST_F(GeoDartItems, TextLayout)
{
    game->itemScene()->setSceneRect(0, 0, 480, 300);
    const struct
    {
        int id;
        int pointSize;
        double z;
    } items[] = {{15, 15, 501.1}, {16, 23, 501.1}, {17, 11, 501.1}, {18, 11, 501.1},
                 {19, 16, 501.2}, {20, 16, 501.2}, {21, 16, 501.2}};
    for (const auto &item : items) {
        NewTextItem2 *text = game->text(item.id);
        ASSERT_TRUE(text) << item.id;
        EXPECT_EQ(text->font().pointSize(), item.pointSize) << item.id;
        EXPECT_DOUBLE_EQ(text->zValue(), item.z) << item.id;
        EXPECT_EQ(text->scene(), game->itemScene());
    }
    // 14 lies just below the text ids 15 to 21 and gives null.
    EXPECT_EQ(game->text(14), nullptr);
    EXPECT_EQ(game->text(16)->text(), QStringLiteral("Ort"));
    game->itemsceneRectChanged(QRectF(0, 0, 480, 300));
    const auto size = [this](int id) { return game->text(id)->boundingRect().size(); };
    const auto pos = [this](int id) { return game->text(id)->pos(); };
    // Two pairs of centred texts, 15 over 16 and 17 over 18. An upper text 100 wide and 20 high
    // goes to x = 190 and y = 10 + 40 = 50. A lower one 30 high goes to 50 + 5 + 30 + 15 = 100:
    // the gap uses its own height, not that of the upper text.
    for (int top : {15, 17}) {
        const QSizeF s = size(top);
        EXPECT_EQ(pos(top), QPointF((480 - s.width()) / 2, s.height() / 2 + 40)) << top;
        const QSizeF t = size(top + 1);
        EXPECT_EQ(pos(top + 1), QPointF((480 - t.width()) / 2, pos(top).y() + 5 + t.height() + t.height() / 2));
    }
    const QSizeF h = size(19);
    // The three lower texts are stacked up from the bottom edge, 10 pixels from the right. With a
    // height of 25 they start at 300 - 75 - 15 = 210, 300 - 50 - 10 = 240 and 300 - 25 - 5 = 270.
    // The casts belong to the expected value, as y is cut to whole pixels.
    EXPECT_EQ(pos(19), QPointF(480 - float(h.width()) - 10, int(300 - 3 * h.height() - 15)));
    EXPECT_EQ(pos(20).y(), int(300 - 2 * size(20).height() - 10));
    EXPECT_EQ(pos(21).y(), int(300 - size(21).height() - 5));
    EXPECT_EQ(pos(21).x(), 480 - float(size(21).width()) - 10);
    // Other ids are not laid out.
    game->setPos(14);

    // In a low lesson window the comment and the place name move up: neither pair reaches
    // the question at the bottom.
    game->itemScene()->setSceneRect(0, 0, 480, 200);
    // By the formula above, a question 25 high now starts at 200 - 75 - 15 = 110, and the lower
    // text of each pair has to end by there.
    game->itemsceneRectChanged(QRectF(0, 0, 480, 200));
    for (int second : {16, 18})
        EXPECT_LE(pos(second).y() + size(second).height(), pos(19).y()) << second;
}

// The first half checks which items each group fades and to what opacity; the second runs only the
// marked member of a group, whose end is what moves the game on.
TEST_F(GeoDartItems, AnimationGroupsAndTheirMarkedMembers)
{
    QObject *comment = game->text(17), *deviation = game->text(18), *target = game->label(10);
    QObject *flag = game->flagItem(), *line = game->lineItem();
    // Group id to its members, each with the opacity it ends at. The order counts, as the members
    // are compared by index.
    const QMap<int, QList<QPair<QObject *, double>>> table = {
        {0, {{comment, 1}, {deviation, 1}, {target, 0}, {flag, 0}}},
        {1, {{game->text(16), 1}}},
        {2, {{game->text(16), 0}, {game->text(15), 0}}},
        {3, {{comment, 0}, {deviation, 0}}},
        {5, {{game->text(15), 1}}},
        {6, {{flag, 0}, {line, 0}, {target, 0}}},
    };
    EXPECT_EQ(game->animation(4), nullptr);
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        QParallelAnimationGroup *group = game->animation(it.key());
        ASSERT_TRUE(group) << it.key();
        ASSERT_EQ(group->animationCount(), it->size()) << it.key();
        for (int i = 0; i < it->size(); ++i) {
            auto *fade = qobject_cast<QPropertyAnimation *>(group->animationAt(i));
            ASSERT_TRUE(fade);
            EXPECT_EQ(fade->targetObject(), it->at(i).first) << it.key() << "/" << i;
            EXPECT_EQ(fade->propertyName(), QByteArray("opacity"));
            EXPECT_EQ(fade->endValue().toDouble(), it->at(i).second);
            // Without a start value Qt begins at the opacity the item has when the fade starts, so
            // a fade that cuts into another one does not jump.
            EXPECT_FALSE(fade->startValue().isValid());
            EXPECT_EQ(fade->duration(), 500);
            EXPECT_EQ(fade->easingCurve().type(), QEasingCurve::InQuad);
        }
    }
    // Finishing the marked member moves the game on; group 0 moves nothing.
    game->slotActiveZielscheibe();
    EXPECT_TRUE(game->isTargetActive());
    game->stopTimers();
    // Jumps to the end instead of waiting 500 ms. start() has to come first: an animation that is
    // not running does not report that it has finished.
    const auto finish = [this](int id) {
        QPropertyAnimation *fade = game->markedAnimation(id);
        fade->start();
        fade->setCurrentTime(fade->duration());
    };
    QSignalSpy solution(game->lektionWidget(), &LektionWidget::signalItemClicked);
    finish(5); // the question word is in: the target comes to the centre
    EXPECT_TRUE(game->label(10)->isVisible());
    EXPECT_EQ(game->label(10)->pos(), game->gameScene()->sceneRect().center());
    finish(1); // the place name is in: the header asks for it
    EXPECT_TRUE(game->text(19)->text().startsWith(QStringLiteral("Wo liegt ")));
    sound.played.clear();
    finish(3); // comment and deviation are out: the continue sound
    EXPECT_EQ(sound.played, QStringList{resource(QStringLiteral("sounds/13_Weiter.wav"))});
    finish(6); // all out: the next question, here the end of a game without questions
    EXPECT_EQ(game->text(17)->text(), QStringLiteral("GeoDart beendet"));
    sound.played.clear();
    finish(0);
    EXPECT_TRUE(sound.played.isEmpty());
    finish(2);
    EXPECT_TRUE(game->isTargetActive());
}

// The share of pixels of `image` close to `colour`.
double share(const QImage &image, const QColor &colour)
{
    int close = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Adds 1 for a pixel whose three channel differences sum to less than 60 and which is
            // nearly opaque. Against (255, 200, 0), the colour (240, 190, 20) differs by 15 + 10 +
            // 20 = 45 and counts.
            close += qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) + qAbs(c.blue() - colour.blue())
                     < 60 && c.alpha() > 200;
        }
    // The image must not be empty, as no pixels would give 0 divided by 0. The cast keeps this
    // from being a whole-number division.
    return double(close) / (image.width() * image.height());
}

// Timer 22 blinks the target and timer 23 shows the two continue pictures on the same item. The
// test fires them itself and checks the picture after each shot.
TEST_F(GeoDartItems, BlinkTimersAlternateThePictures)
{
    QTimer *blink = game->timer(22);
    QTimer *weiter = game->timer(23);
    ASSERT_TRUE(blink && weiter);
    EXPECT_EQ(game->timer(24), nullptr);
    EXPECT_EQ(blink->interval(), 1000);
    EXPECT_EQ(weiter->interval(), 1000);
    EXPECT_FALSE(blink->isSingleShot());
    EXPECT_FALSE(weiter->isSingleShot());
    LabelItem *target = game->label(10);
    const auto shows = [target](const char *name) {
        // Compared as images, since QPixmap has no comparison by content.
        return target->pixmap().toImage() == GeoDartManager2::pixmap(QLatin1String(name)).toImage();
    };
    ASSERT_TRUE(shows("geodart_zielscheibe"));
    // The faces differ where a test can see it: the glowing rim of the first.
    EXPECT_GT(share(GeoDartManager2::pixmap("gz01_phase_01").toImage(), QColor(255, 200, 0)), 0.02);
    EXPECT_LT(share(GeoDartManager2::pixmap("gz01_phase_02").toImage(), QColor(255, 200, 0)), 0.005);
    game->slotBlinkingGeoDartZielscheibe2();
    EXPECT_TRUE(blink->isActive());
    EXPECT_TRUE(game->isTargetBlinking());
    // The third shot has to return to the first picture, which shows that the phases wrap round.
    for (const char *expected : {"gz01_phase_01", "gz01_phase_02", "gz01_phase_01"}) {
        // timeout is a private signal of QTimer, so it is invoked by name. In the same thread the
        // connected slots have run by the time the call returns.
        QMetaObject::invokeMethod(blink, "timeout");
        EXPECT_TRUE(shows(expected)) << expected;
    }
    // A press on the blinking target stops it and brings the plain face and "OK".
    emit target->mousePressed();
    EXPECT_FALSE(blink->isActive());
    EXPECT_TRUE(shows("geodart_zielscheibe"));
    EXPECT_EQ(game->label(9)->opacity(), 1);
    // The last picture before the press was phase 1, so carrying on would bring phase 2. Getting
    // phase 1 again shows that a new blinking starts from the beginning.
    game->slotBlinkingGeoDartZielscheibe2();
    QMetaObject::invokeMethod(blink, "timeout");
    EXPECT_TRUE(shows("gz01_phase_01"));
    game->stopTimers();

    weiter->start();
    for (const char *expected : {"weiter_phase_01", "weiter_phase_02"}) {
        QMetaObject::invokeMethod(weiter, "timeout");
        EXPECT_TRUE(shows(expected)) << expected;
    }
    game->stopTimers();
}

class GeoDartItemsAtScaleTwo : public GeoDartFixture
{
protected:
    // The scale goes in through the constructor because it has to be set before SetUp builds the
    // items.
    GeoDartItemsAtScaleTwo() : GeoDartFixture(2.0) {}
};

// Run at both scales. The pictures are stored at the size for scale 2 and shown at s / 2 of it,
// cut to whole pixels: one 201 wide becomes 100 at scale 1 and stays 201 at scale 2. Fixed
// measures such as the pen width are given for scale 1 and multiplied by `s`.
void expectGeometry(GeoDartManager2 &game, double s)
{
    const QSize stored = QImage(QStringLiteral(":/geodart/geodart_zielscheibe.png")).size();
    LabelItem *target = game.label(10);
    EXPECT_EQ(target->pixmap().size(), QSize(int(stored.width() * s / 2), int(stored.height() * s / 2)));
    const QSize landscape = QImage(QStringLiteral(":/geodart/GeoDart_landscape.png")).size();
    EXPECT_EQ(game.label(7)->pixmap().size(), QSize(int(landscape.width() * s / 2), int(landscape.height() * s / 2)));
    EXPECT_EQ(game.lineItem()->pen.color(), QColor(Qt::red));
    EXPECT_EQ(game.lineItem()->pen.width(), int(3 * s));
    // Sorted by z value, the line lies lowest, then the flag, the target and the landscape. The
    // value of "OK" ranks it only among the target's children, as Qt compares z between siblings.
    EXPECT_DOUBLE_EQ(game.label(7)->zValue(), 501);
    EXPECT_DOUBLE_EQ(target->zValue(), 500.8);
    EXPECT_DOUBLE_EQ(game.label(9)->zValue(), 501.2);
    EXPECT_DOUBLE_EQ(game.lineItem()->zValue(), 500.74);
    EXPECT_DOUBLE_EQ(game.flagItem()->zValue(), 500.75);
    EXPECT_EQ(target->objectName(), QStringLiteral("Zielscheibe"));
    EXPECT_EQ(game.label(9)->objectName(), QStringLiteral("GeoDartEinchecken"));
    // "OK" sits centred under the target.
    LabelItem *button = game.label(9);
    EXPECT_EQ(button->parentItem(), target);
    EXPECT_DOUBLE_EQ(button->pos().x(), target->contentRect().center().x());
    // With the target's lower edge at 50 and a button 20 high, y is 60. A button centred on its
    // position then begins right at that edge.
    EXPECT_DOUBLE_EQ(button->pos().y(), target->contentRect().bottom() + button->boundingRect().height() / 2);
    FahneItem *flag = game.flagItem();
    EXPECT_EQ(flag->frameCount(), 30);
    const QRectF face = flag->contentRect();
    const QTransform shift = flag->transform();
    // For a picture centred on its position, this shift brings the point 19 * s from the left and
    // 109 * s from the top onto that position. At scale 1 a picture 60 wide and 130 high moves by
    // 30 - 19 = 11 and 65 - 120 + 11 = -44.
    EXPECT_DOUBLE_EQ(shift.dx(), float(face.width() / 2) - 19 * s);
    EXPECT_DOUBLE_EQ(shift.dy(), float(face.height() / 2) - 120 * s + 11 * s);
    EXPECT_FALSE(flag->isVisible());
    EXPECT_EQ(game.gameScene()->objectName().isEmpty() || game.gameScene()->parent() == nullptr, true);
}

TEST_F(GeoDartItems, GeometryAtScaleOne)
{
    expectGeometry(*game, 1.0);
}

TEST_F(GeoDartItemsAtScaleTwo, GeometryAtScaleTwo)
{
    expectGeometry(*game, 2.0);
}

TEST_F(GeoDartItems, HidingAllAndTheSoundsOfTheGrades)
{
    // The argument says hidden, so false shows the items. Visibility and opacity are checked
    // together, because an item left at opacity 0 by a fade would stay unseen even when visible.
    game->setAllGeoDartItemHidden(false);
    // The casts give the list one common type, as the items are of different classes.
    for (QGraphicsItem *item : {static_cast<QGraphicsItem *>(game->text(15)), static_cast<QGraphicsItem *>(game->text(18)),
                                static_cast<QGraphicsItem *>(game->label(10)),
                                static_cast<QGraphicsItem *>(game->flagItem())}) {
        EXPECT_TRUE(item->isVisible());
        EXPECT_EQ(item->opacity(), 1);
    }
    game->setAllGeoDartItemHidden(true);
    EXPECT_FALSE(game->text(16)->isVisible());
    EXPECT_EQ(game->text(17)->opacity(), 0);

    GeoDart &data = *game->gameData();
    data.setOnePixelToMeter(1000, 1);
    // One distance inside the range of each grade at scale 1: 5 is within 10, 20 within 30, 50
    // within 80, 100 within 120, 140 within 150, and 400 is past the last bound.
    const double kmOfGrade[] = {5, 20, 50, 100, 140, 400};
    for (int grade = 1; grade <= 6; ++grade) {
        sound.played.clear();
        data.compareGeoDartPosition(QPointF(kmOfGrade[grade - 1], 0), QPointF(0, 0));
        game->slotAnimationKommentar();
        game->stopTimers();
        // The file number is the grade plus 6, padded to two digits: grade 1 gives 07_Note_1 and
        // grade 6 gives 12_Note_6.
        EXPECT_EQ(sound.played, QStringList{resource(QStringLiteral("sounds/%1_Note_%2.wav")
                                                          .arg(grade + 6, 2, 10, QLatin1Char('0'))
                                                          .arg(grade))});
    }
}

// Reads the header at fixed offsets, which fits only the plain form of 44 bytes with the data
// chunk right after a 16-byte format chunk. A file with further chunks in between fails here.
TEST(GeoDartSounds, TheBuiltResourceFolderHoldsTwelvePcmWaves)
{
    const QStringList names = {"01_GeoDart_Start", "02_Runde_vorbei", "05_Zielscheibe_blinkt", "07_Note_1",
                               "08_Note_2",        "09_Note_3",       "10_Note_4",             "11_Note_5",
                               "12_Note_6",        "13_Weiter",       "14_Fahne_platziert",    "16_Fragestellung"};
    for (const QString &name : names) {
        QFile file(QStringLiteral(VELMORA_BUILT_RESOURCES "sounds/") + name + QStringLiteral(".wav"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        // A header alone would be a sound without samples. Stopping here also keeps the offsets
        // used below inside the array.
        ASSERT_GT(bytes.size(), 44) << name.toStdString();
        EXPECT_EQ(bytes.left(4), QByteArray("RIFF"));
        EXPECT_EQ(bytes.mid(8, 8), QByteArray("WAVEfmt "));
        // Wave files store the low byte first, so the bytes 10 and 00 (hex) give 16. The casts to
        // quint8 keep a byte above 127 from turning negative and spoiling the upper bits.
        const auto u16 = [&bytes](int at) { return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8); };
        EXPECT_EQ(u16(20), 1) << "PCM";
        EXPECT_EQ(u16(34), 16) << "bits";
        EXPECT_EQ(bytes.mid(36, 4), QByteArray("data"));
        // The 32-bit length is put together from two halves. Together with the header it must give
        // the file size exactly, so a cut-off file or added bytes at the end are noticed.
        const quint32 data = quint32(u16(40)) | quint32(u16(42)) << 16;
        EXPECT_EQ(int(data) + 44, bytes.size()) << name.toStdString();
    }
}

// The real player on a machine without a sound server: a program that played a sound, even
// one still waiting for the server, ends when its event loop ends.
TEST(GeoDartSounds, AProgramThatPlayedASoundEndsWithoutASoundServer)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Names a socket that does not exist, so the connection fails even on a machine where a sound
    // server runs.
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent/velmora-no-sound-server"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString wave = QStringLiteral(VELMORA_BUILT_RESOURCES "sounds/02_Runde_vorbei.wav");
    // Milliseconds handed to the probe as its second argument, so that it is told to quit at
    // different stages of the sound.
    for (const char *quitAfterMs : {"0", "100", "700"}) {
        SCOPED_TRACE(quitAfterMs);
        QProcess probe;
        probe.setProcessEnvironment(environment);
        // The probe's error messages go straight to the test's own output, where they help to
        // explain a failure.
        probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        probe.start(QStringLiteral(SOUND_PROBE), {wave, QString::fromLatin1(quitAfterMs)});
        ASSERT_TRUE(probe.waitForStarted(10000));
        const bool ended = probe.waitForFinished(20000);
        // Hanging is the very failure looked for. The probe is killed so that the next delay can
        // still be tried; its exit status then no longer counts as normal, so that check fails as
        // well.
        if (!ended) {
            probe.kill();
            probe.waitForFinished(5000);
        }
        EXPECT_TRUE(ended);
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(probe.exitCode(), 0);
    }
}

TEST_F(GeoDartItems, PictureOfTheItems)
{
    // Target, flag at frames 0 and 15, and the lesson window's texts side by side.
    game->itemScene()->setSceneRect(0, 0, 282, 256);
    game->setAllGeoDartItemHidden(false);
    // These three get their opacity here one by one, so the picture does not depend on the call
    // above covering them.
    game->text(19)->setOpacity(1);
    game->text(20)->setOpacity(1);
    game->text(21)->setOpacity(1);
    game->itemsceneRectChanged(QRectF(0, 0, 282, 256));
    QImage texts(282, 256, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, and share() counts only nearly opaque ones, so the ground
    // is painted first.
    texts.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is read further down.
        QPainter painter(&texts);
        // An empty target rectangle stands for the whole image.
        game->itemScene()->render(&painter, QRectF(), QRectF(0, 0, 282, 256));
    }
    const QPixmap target = GeoDartManager2::pixmap(QStringLiteral("geodart_zielscheibe"));
    const QPixmap frame0 = GeoDartManager2::pixmap(QStringLiteral("Fahne/fahne0000"));
    const QPixmap frame15 = GeoDartManager2::pixmap(QStringLiteral("Fahne/fahne0015"));
    EXPECT_NE(frame0.toImage(), frame15.toImage());
    // The 40 are four gaps of 10 pixels: one before the first picture and one after each of the
    // three, which leaves the texts exactly their own width at the end.
    QImage sheet(target.width() + frame0.width() * 2 + texts.width() + 40, qMax(texts.height(), frame0.height()),
                 QImage::Format_ARGB32);
    sheet.fill(QColor(200, 220, 240));
    {
        QPainter painter(&sheet);
        int x = 10;
        for (const QPixmap &picture : {target, frame0, frame15}) {
            painter.drawPixmap(x, 10, picture);
            x += picture.width() + 10;
        }
        painter.drawImage(x, 0, texts);
    }
    // The texts show: dark pixels on the white ground.
    EXPECT_GT(1.0 - share(texts, Qt::white), 0.01);
    EXPECT_TRUE(sheet.save(QStringLiteral(VELMORA_BINARY_DIR "/geodart-items.png")));
}

} // namespace
