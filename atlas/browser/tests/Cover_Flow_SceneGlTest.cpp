// The cover-flow scene in its OpenGL view: clicks and drags on the wheel, jumps, the title
// and icons of a new front picture, the favourite toggle, the icon actions, the timers and
// the layout of an icon row.
#include "ClickItem.h"
#include "ClickItem2.h"
#include "CoverFlowFixture.h"
#include "QssSkin.h"
#include "UrlCatcher.h"
#include "VLMapManager.h"


namespace {


using CoverFlowScene = CoverFlowTest;

// Drives the scene with mouse events sent to its view and watches the signals, icons and timers
// that follow. A test usually fills the wheel, moves an entry to the front and waits until it
// rests, since a jump takes effect only in a later paint and frame positions are read from the
// settled wheel. The time between press and release comes from a clock advanced by hand, so the
// machine's speed does not decide what counts as a click. Signals are compared as lists of their
// first arguments, which also catches surplus emissions.
QStringList firstArguments(const QSignalSpy &spy)
{
    QStringList out;
    for (const QList<QVariant> &call : spy)
        out << call.value(0).toString();
    return out;
}

TEST_F(CoverFlowScene, ClicksOnTheFrontPictureOpenWithinTheClickTimeAndOnlyThere)
{
    enum Where { Middle, BelowBand };
    const struct {
        const char *front;
        // Time between press and release. The limit is exclusive: 199 ms still opens the map, 200
        // ms does not.
        qint64 ms;
        Where where;
        // The id without its theme part: a click on "m3#2.1" opens "m3".
        const char *opened; // null: nothing opens
        bool box;
    } cases[] = {
        {"m3#2.1", 199, Middle, "m3", false},
        {"m3#2.1", 200, Middle, nullptr, false},
        {"570310_012_1", 0, Middle, "570310_012_1", false},
        {"m3#2.1", 0, BelowBand, nullptr, false},
        {"x9", 0, Middle, nullptr, true},
    };
    fill();
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.front << " after " << c.ms << " ms");
        const QString front = QString::fromLatin1(c.front);
        scene->goToFrame(front);
        restOn(front);
        const QRect rect = scene->frameRect(scene->frontFileIndex());
        ASSERT_FALSE(rect.isEmpty());
        // The band that takes clicks ends at 85 % of the scene's height. In a scene 500 high that
        // is 425, and the point lies at 428.
        const double below = scene->sceneRect().height() * 0.85 + 3;
        const QPointF at = c.where == Middle ? QPointF(rect.center()) : QPointF(rect.center().x(), below);
        QSignalSpy opened(scene.get(), &CfScene::signalChangeMapView);
        QSignalSpy fronts(scene.get(), &CfScene::signalFrontFrame);
        // Must exist before the click: the message box runs its own event loop inside `click`,
        // which returns only when the box has been closed.
        LateAnswerer answerer(QMessageBox::Ok);
        click(at, c.ms);
        // Every release lets go of the wheel and keeps it painting until it rests.
        EXPECT_FALSE(wheel()->mLeftButtonHeld);
        EXPECT_TRUE(scene->isActiveCFTimer(CfScene::RepaintTimer));
        EXPECT_EQ(firstArguments(opened), c.opened ? QStringList{QString::fromLatin1(c.opened)} : QStringList());
        EXPECT_EQ(answerer.boxes, c.box ? 1 : 0);
        if (c.box) {
            // Plain text keeps a name in the message from being read as markup.
            EXPECT_EQ(answerer.formats.value(0), Qt::PlainText);
            EXPECT_EQ(answerer.texts.value(0),
                      QStringLiteral("Für die Karte \"\" steht leider kein Download zur Verfügung."));
        }
        // Waits for the wheel to settle before the check below, because a change of front picture
        // would be signalled only while it paints.
        restOn(front);
        EXPECT_TRUE(fronts.isEmpty());
    }
}

TEST_F(CoverFlowScene, AClickOnANeighbourJumpsItToTheFrontWithoutTurning)
{
    // Indices follow the fixture's list: "m2" is 2, "m3#2.1" is 3 and "x9" is 4.
    fill(QStringLiteral("m2"));
    const int front = scene->frontFileIndex();
    ASSERT_EQ(front, 2);
    // The frame two places on: turning would show the one between in front first.
    const QRect target = scene->frameRect(4);
    ASSERT_FALSE(target.isEmpty());
    const QRect frontRect = scene->frameRect(front);
    QPointF at(-1, -1);
    // Frames overlap, so a point inside frame 4 may belong to one drawn before it. The search runs
    // along the frame's middle line and takes the first point outside frames 2 and 3.
    for (int x = target.left(); x <= target.right(); ++x) {
        const QPoint p(x, target.center().y());
        if (!frontRect.contains(p) && !scene->frameRect(3).contains(p)) {
            at = p;
            break;
        }
    }
    // The start value of -1 is still there when the search found nothing.
    ASSERT_GE(at.x(), 0) << "no point of the neighbour lies clear of the frames before it";
    QSignalSpy opened(scene.get(), &CfScene::signalChangeMapView);
    QSignalSpy fronts(scene.get(), &CfScene::signalFrontFrame);
    click(at, 50);
    restOn(QStringLiteral("x9"));
    // A single signal proves the jump: had the wheel turned, "m3#2.1" would have been reported on
    // the way.
    EXPECT_EQ(firstArguments(fronts), QStringList{QStringLiteral("x9")});
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(CoverFlowScene, ADragTurnsTheWheelWhichComesToRestOnAPictureAndOpensNothing)
{
    fill(QStringLiteral("m0"));
    const QPointF start = scene->frameRect(0).center();
    QSignalSpy opened(scene.get(), &CfScene::signalChangeMapView);
    // Ten moves of 20 units each lead 200 to the left, and the release comes at that same point,
    // so it adds no further turn.
    press(start);
    for (int step = 1; step <= 10; ++step)
        mouse(QEvent::MouseMove, start - QPointF(step * 20, 0), Qt::LeftButton);
    EXPECT_TRUE(scene->isActiveCFTimer(CfScene::RepaintTimer));
    // Well past the click time, so the release cannot count as a click.
    clock.advance(500);
    release(start - QPointF(200, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scene->isActiveCFTimer(CfScene::RepaintTimer); }, 60000));
    // Which picture the wheel settles on is left open; it must be another than the first, and a
    // real one, since negative indices stand for no picture.
    EXPECT_NE(scene->frontIndex(), 0);
    EXPECT_GE(scene->frontIndex(), 0);
    EXPECT_FALSE(wheel()->mLeftButtonHeld);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(CoverFlowScene, TheDownloadButtonOpensItsMapOncePerClick)
{
    fill(QStringLiteral("m1"));
    ClickItem2 *download = scene->downloadItem();
    ASSERT_TRUE(download->isVisible());
    EXPECT_EQ(download->objectName(), QStringLiteral("m1"));
    const QPointF at = download->sceneBoundingRect().center();
    // The button lies over the front picture, whose click would open the map as well.
    ASSERT_TRUE(scene->frameRect(scene->frontFileIndex()).contains(at.toPoint()));
    QSignalSpy opened(scene.get(), &CfScene::signalChangeMapView);
    // Button and picture lie under the same point, yet one signal is expected: the button's click
    // must not reach the picture too.
    click(at, 20);
    EXPECT_EQ(firstArguments(opened), QStringList{QStringLiteral("m1")});
    EXPECT_FALSE(wheel()->mLeftButtonHeld);
    // A later click on the picture beside the button opens it once as well.
    opened.clear();
    const QRect rect = scene->frameRect(scene->frontFileIndex());
    // Two units in from the lower left corner, which is on the picture but clear of the button.
    click(QPointF(rect.left() + 2, rect.bottom() - 2), 20);
    EXPECT_EQ(firstArguments(opened), QStringList{QStringLiteral("m1")});
}

TEST_F(CoverFlowScene, GotoIgnoresUnknownIdsAndARepeatWhileItsJumpWaits)
{
    fill(QStringLiteral("m0"));
    // Ids must match the list exactly: "m3" is listed only with its theme part, and "M0" differs
    // in case.
    for (const QString &id : {QString(), QStringLiteral("m3"), QStringLiteral("M0"), QStringLiteral("nope")}) {
        scene->goToFrame(id);
        EXPECT_FALSE(scene->isActiveCFTimer(CfScene::RepaintTimer)) << id.toStdString();
    }
    EXPECT_EQ(scene->frontIndex(), 0);

    // This only notes the jump. No events are processed up to the next requests, so it is still
    // waiting when they arrive.
    scene->goToFrame(QStringLiteral("m2"));
    // The user takes hold of the wheel before the jump's paint; the same request again
    // leaves the wheel alone.
    wheel()->LeftMouseButtonDown(400, 250);
    scene->goToFrame(QStringLiteral("m2"));
    EXPECT_TRUE(wheel()->mLeftButtonHeld);
    // Still the position of the grip: the repeated request has not reset the wheel's mouse state.
    EXPECT_EQ(wheel()->mLastMouse[0], 400);
    // Another map replaces the waiting jump and lets go of the wheel.
    QSignalSpy fronts(scene.get(), &CfScene::signalFrontFrame);
    scene->goToFrame(QStringLiteral("570310_012_1"));
    EXPECT_FALSE(wheel()->mLeftButtonHeld);
    restOn(QStringLiteral("570310_012_1"));
    // The replaced jump to "m2" leaves no trace; only the final target is reported.
    EXPECT_EQ(firstArguments(fronts), QStringList{QStringLiteral("570310_012_1")});
}

TEST_F(CoverFlowScene, StoppingAGotoReleasesTheWheelWhichSettlesOnAPicture)
{
    fill(QStringLiteral("m2"));
    wheel()->LeftMouseButtonDown(300, 200);
    scene->stopGoToFrame();
    EXPECT_FALSE(wheel()->mLeftButtonHeld);
    // Letting go replaces the grip position 300, 200 by the resting values -10 and 0.
    EXPECT_EQ(wheel()->mLastMouse[0], -10);
    EXPECT_EQ(wheel()->mLastMouse[1], 0);
    EXPECT_TRUE(scene->isActiveCFTimer(CfScene::RepaintTimer));
    restOn(QStringLiteral("m2"));
}

TEST_F(CoverFlowScene, ANewFrontPictureShowsItsTitleIconsAndDownloadButton)
{
    catalogue.maps.addToFavoriten(QStringLiteral("m2"));
    scene->setTopTextColor(QColor(10, 20, 30));
    const struct {
        const char *id;
        const char *title;
        // These follow from the fixture's maps: "m0" has the 3D flag, "m1" is not installed and so
        // offers the download, and "m2" has exercises, a Coach link and the favourite set above.
        bool favourite, threeD, exercises, coach, download;
    } cases[] = {
        {"m0", "Welt – Staaten", false, true, false, false, false},
        {"m1", "Welt – Klima", false, false, false, false, true},
        {"m2", "Europa – Flüsse", true, false, true, true, false},
        {"m3#2.1", "Alpen", false, false, false, false, false},
        {"x9", "Unbekannt", false, false, false, false, false},
        {"570310_012_1", "Seite 12", false, false, false, false, false},
    };
    scene->setThumbnailFileList(files, ids());
    scene->setThumbnailIdMap(titles);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        const QString id = QString::fromLatin1(c.id);
        // Created before the jump, so that the first picture's signal is caught as well, although
        // the wheel starts without a front picture.
        QSignalSpy fronts(scene.get(), &CfScene::signalFrontFrame);
        scene->goToFrame(id);
        restOn(id);
        EXPECT_EQ(firstArguments(fronts).value(0), id);
        // The signal carries the full id, while `mapId` drops the theme part: "m3#2.1" gives "m3".
        EXPECT_EQ(scene->mapId(), id.section(QLatin1Char('#'), 0, 0));
        EXPECT_EQ(title.text(), QString::fromUtf8(c.title));
        EXPECT_EQ(title.styleSheet(), QssSkin::bkg(QColor(10, 20, 30)));
        EXPECT_FALSE(title.isHidden());
        EXPECT_TRUE(scene->bookmarkItem()->isVisible());
        EXPECT_EQ(scene->bookmarkItem()->isHighlighted(), c.favourite);
        EXPECT_EQ(scene->item3D()->isVisible(), c.threeD);
        EXPECT_EQ(scene->aufgabenItem()->isVisible(), c.exercises);
        EXPECT_EQ(scene->coachItem()->isVisible(), c.coach);
        EXPECT_EQ(scene->downloadItem()->isVisible(), c.download);
        if (c.download) {
            EXPECT_EQ(scene->downloadItem()->objectName(), id);
        }
    }
}

TEST_F(CoverFlowScene, UntitledPicturesClearTheTitleBackgroundAndKeepTheLabelsVisibility)
{
    // Removed before `fill`, which is what hands the titles to the scene.
    titles.remove(QStringLiteral("m1"));
    titles.remove(QStringLiteral("x9"));
    fill(QStringLiteral("m0"));
    ASSERT_FALSE(title.isHidden());
    const QString transparent = QssSkin::bkg(QColor(Qt::transparent));
    scene->goToFrame(QStringLiteral("m1"));
    restOn(QStringLiteral("m1"));
    EXPECT_EQ(title.text(), QString());
    EXPECT_EQ(title.styleSheet(), transparent);
    EXPECT_FALSE(title.isHidden());
    // Hidden by hand to show that an untitled picture leaves the visibility alone in both states:
    // above the label stayed visible, here it stays hidden.
    title.hide();
    scene->goToFrame(QStringLiteral("x9"));
    restOn(QStringLiteral("x9"));
    EXPECT_TRUE(title.isHidden());
    // A titled picture shows the label again, on the kept title colour.
    scene->goToFrame(QStringLiteral("m2"));
    restOn(QStringLiteral("m2"));
    EXPECT_FALSE(title.isHidden());
    // White is the title colour as long as `setTopTextColor` has not been called.
    EXPECT_EQ(title.styleSheet(), QssSkin::bkg(QColor(Qt::white)));
}

TEST_F(CoverFlowScene, TheIconRowFollowsTitlesNotMaps)
{
    // Both maps now share one title. The icons are renewed only when the title changes, so moving
    // to "m2" keeps the 3D icon of "m0" and shows neither exercises nor Coach.
    titles[QStringLiteral("m2")] = titles.value(QStringLiteral("m0"));
    fill(QStringLiteral("m0"));
    ASSERT_TRUE(scene->item3D()->isVisible());
    scene->goToFrame(QStringLiteral("m2"));
    restOn(QStringLiteral("m2"));
    EXPECT_TRUE(scene->item3D()->isVisible());
    EXPECT_FALSE(scene->aufgabenItem()->isVisible());
    EXPECT_FALSE(scene->coachItem()->isVisible());
}

TEST_F(CoverFlowScene, EmptyListsShowThePlaceholderWithoutTitle)
{
    fill(QStringLiteral("m2"));
    // Returns the id that was in front before the list was replaced; the last line gets an empty
    // one, because no picture was in front by then.
    EXPECT_EQ(scene->setThumbnailFileList({}, {}), QStringLiteral("m2"));
    QSignalSpy fronts(scene.get(), &CfScene::signalFrontFrame);
    // The pages start the timer after a new list, also when the wheel was at rest.
    scene->startCFTimer(CfScene::RepaintTimer);
    // The front index is -2 while the wheel shows its placeholder.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scene->frontIndex() == -2; }, 60000));
    EXPECT_EQ(title.text(), QString());
    EXPECT_EQ(title.styleSheet(), QssSkin::bkg(QColor(Qt::transparent)));
    EXPECT_EQ(scene->mapId(), QString());
    EXPECT_TRUE(fronts.isEmpty());
    EXPECT_EQ(scene->setThumbnailFileList(files, ids()), QString());
}

TEST_F(CoverFlowScene, TheBookmarkAsksBeforeRemovingAFavourite)
{
    catalogue.maps.addToFavoriten(QStringLiteral("m2"));
    fill(QStringLiteral("m2"));
    ClickItem *bookmark = scene->bookmarkItem();
    ASSERT_TRUE(bookmark->isHighlighted());
    const QPointF at = bookmark->sceneBoundingRect().center();
    QSignalSpy favourites(scene.get(), &CfScene::signalFavoriten);
    {
        // The box takes the release: the scene sees only the press.
        LateAnswerer no(QMessageBox::No);
        // The box opens inside the press, so the call returns only after the question has been
        // answered.
        press(at);
        EXPECT_EQ(no.boxes, 1);
    }
    EXPECT_TRUE(bookmark->isHighlighted());
    EXPECT_TRUE(catalogue.maps.isFavorit(QStringLiteral("m2")));
    EXPECT_TRUE(favourites.isEmpty());
    EXPECT_FALSE(wheel()->mLeftButtonHeld);
    {
        // Each answerer lives in a block of its own: its timer would otherwise go on polling and
        // also answer the next box.
        LateAnswerer yes(QMessageBox::Yes);
        press(at);
        EXPECT_EQ(yes.boxes, 1);
    }
    EXPECT_FALSE(bookmark->isHighlighted());
    EXPECT_FALSE(catalogue.maps.isFavorit(QStringLiteral("m2")));
    ASSERT_EQ(favourites.size(), 1);
    // The second argument is true for a removed favourite and false for an added one.
    EXPECT_EQ(favourites.at(0), (QList<QVariant>{QStringLiteral("m2"), true}));
    // Off, it adds without asking; the release that follows opens nothing.
    QSignalSpy opened(scene.get(), &CfScene::signalChangeMapView);
    LateAnswerer none(QMessageBox::Ok);
    click(at, 10);
    EXPECT_EQ(none.boxes, 0);
    EXPECT_TRUE(bookmark->isHighlighted());
    EXPECT_TRUE(catalogue.maps.isFavorit(QStringLiteral("m2")));
    EXPECT_EQ(favourites.at(1), (QList<QVariant>{QStringLiteral("m2"), false}));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(CoverFlowScene, TheRemovedFavouriteIsTheMapInFrontAtThePress)
{
    catalogue.maps.addToFavoriten(QStringLiteral("m0"));
    catalogue.maps.addToFavoriten(QStringLiteral("m2"));
    fill(QStringLiteral("m0"));
    ASSERT_TRUE(scene->bookmarkItem()->isHighlighted());
    const QPointF at = scene->bookmarkItem()->sceneBoundingRect().center();
    QSignalSpy favourites(scene.get(), &CfScene::signalFavoriten);
    // A jump waits for its paint, which comes while the question is open.
    scene->goToFrame(QStringLiteral("m2"));
    // The answer is held back until the box's event loop has painted the jump and "m2" is in
    // front. The map to remove must therefore have been fixed at the press, as "m0".
    LateAnswerer yes(QMessageBox::Yes, [this] { return scene->frontIndex() == 2; });
    press(at);
    ASSERT_EQ(yes.boxes, 1);
    EXPECT_FALSE(catalogue.maps.isFavorit(QStringLiteral("m0")));
    EXPECT_TRUE(catalogue.maps.isFavorit(QStringLiteral("m2")));
    ASSERT_EQ(favourites.size(), 1);
    EXPECT_EQ(favourites.at(0), (QList<QVariant>{QStringLiteral("m0"), true}));
    // The wheel is not left held: it comes to rest on a picture.
    EXPECT_FALSE(wheel()->mLeftButtonHeld);
    restOn(QStringLiteral("m2"));
    // The next click on the front picture opens it: nothing still waits for a release.
    QSignalSpy opened(scene.get(), &CfScene::signalChangeMapView);
    // Index 2 is "m2", which is in front by now.
    click(scene->frameRect(2).center(), 10);
    EXPECT_EQ(firstArguments(opened), QStringList{QStringLiteral("m2")});
}

TEST_F(CoverFlowScene, WithoutBookmarkNoIconOfTheRowShows)
{
    scene->showBookmarkItem(false);
    // "m1" comes last on purpose: it is the map with a download button, which is checked after the
    // loop and does not depend on the bookmark.
    for (const char *id : {"m0", "m2", "m1"}) {
        fill(QString::fromLatin1(id));
        for (QGraphicsItem *item : {static_cast<QGraphicsItem *>(scene->bookmarkItem()),
                                    static_cast<QGraphicsItem *>(scene->item3D()),
                                    static_cast<QGraphicsItem *>(scene->aufgabenItem()),
                                    static_cast<QGraphicsItem *>(scene->coachItem())})
            EXPECT_FALSE(item->isVisible()) << id;
    }
    EXPECT_TRUE(scene->downloadItem()->isVisible());
}

TEST_F(CoverFlowScene, TheIconsOpenTheReliefViewTheExercisesAndTheCoachPage)
{
    // Set up before the clicks so that the Coach address arrives in its list.
    UrlCatcher urls;
    QSignalSpy relief(scene.get(), &CfScene::signalShow3dView);
    QSignalSpy exercises(scene.get(), &CfScene::signalShowAufgaben);
    QSignalSpy opened(scene.get(), &CfScene::signalChangeMapView);
    fill(QStringLiteral("m0"));
    click(scene->item3D()->sceneBoundingRect().center(), 10);
    EXPECT_EQ(firstArguments(relief), QStringList{QStringLiteral("m0")});
    scene->goToFrame(QStringLiteral("m2"));
    restOn(QStringLiteral("m2"));
    click(scene->aufgabenItem()->sceneBoundingRect().center(), 10);
    EXPECT_EQ(firstArguments(exercises), QStringList{QStringLiteral("m2")});
    click(scene->coachItem()->sceneBoundingRect().center(), 10);
    EXPECT_EQ(urls.opened, QList<QUrl>{QUrl(QStringLiteral("https://coach.example.org/m2"))});
    // None of the three icon clicks may also count as a click on the picture.
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(CoverFlowScene, TimerOperationsActOnTheRepaintAndContinueTimersOnly)
{
    for (int id : {-1, 0, 1, 2}) {
        // Both timers start out stopped, so whatever runs afterwards was started by this one call.
        scene->stopCFTimer(0);
        scene->stopCFTimer(1);
        scene->startCFTimer(id);
        EXPECT_EQ(scene->isActiveCFTimer(id), id == 0 || id == 1) << id;
        // Adding the two states counts the running timers: ids 0 and 1 start exactly one, -1 and 2
        // start none.
        EXPECT_EQ(scene->isActiveCFTimer(0) + scene->isActiveCFTimer(1), id == 0 || id == 1 ? 1 : 0) << id;
        scene->stopCFTimer(id);
        EXPECT_FALSE(scene->isActiveCFTimer(0) || scene->isActiveCFTimer(1)) << id;
    }
}

TEST_F(CoverFlowScene, TheRepaintTimerRunsUntilTheWheelNeedsNoMorePaints)
{
    fill(QStringLiteral("m0"));
    ASSERT_FALSE(wheel()->NeedsRedraw());
    scene->startCFTimer(CfScene::RepaintTimer);
    // Called directly in place of a timer tick. The wheel is at rest, so a single call must stop
    // the timer.
    scene->slotMyUpdate();
    EXPECT_FALSE(scene->isActiveCFTimer(CfScene::RepaintTimer));
    // Makes the wheel ask for paints again, so the same call now has to leave the timer running
    // until the wheel has settled.
    wheel()->SetBusy();
    scene->startCFTimer(CfScene::RepaintTimer);
    scene->slotMyUpdate();
    EXPECT_TRUE(scene->isActiveCFTimer(CfScene::RepaintTimer));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scene->isActiveCFTimer(CfScene::RepaintTimer); }, 60000));
    EXPECT_FALSE(wheel()->NeedsRedraw());
}

TEST_F(CoverFlowScene, ItemRowsAreCentredWithFiveUnitsBetweenItems)
{
    ClickItem2 small(1);
    small.pixmap = QPixmap(20, 10);
    ClickItem2 large(2);
    large.pixmap = QPixmap(30, 20);
    // The arguments are the row's centre and its top edge. The row starts at 100 - 27.5 = 72.5,
    // and the second item follows at 72.5 + 20 + 5 = 97.5. The row is 20 high, so the item of
    // height 10 moves down by 5.
    scene->setItemListPos({&small, &large}, 100, 0);
    // Total width 20 + 5 + 30 = 55 around x 100; each item centred on the row's height.
    EXPECT_EQ(small.pos(), QPointF(72.5, 5));
    EXPECT_EQ(large.pos(), QPointF(97.5, 0));
    small.setPos(1, 1);
    // An empty list moves nothing, not even items placed by an earlier call.
    scene->setItemListPos({}, 100, 0);
    EXPECT_EQ(small.pos(), QPointF(1, 1));
}

} // namespace

