// The cover flow on a screen of device pixel ratio 2: the wheel works in device pixels,
// the scene in logical ones.
#include "ClickItem2.h"
#include "CoverFlowFixture.h"

namespace {

// Set before the application object exists, as the user's environment would.
const bool kScaled = qputenv("QT_SCALE_FACTOR", "2");

class CoverFlowRatio : public CoverFlowTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kScaled);
        CoverFlowTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(view->devicePixelRatio(), 2);
    }
    QSize viewSize() const override { return QSize(560, 340); }
};

TEST_F(CoverFlowRatio, PressesReachTheWheelInDevicePixels)
{
    fill(QStringLiteral("m0"));
    press(QPointF(100, 50));
    EXPECT_EQ(wheel()->mLastMouse[0], 200);
    EXPECT_EQ(wheel()->mLastMouse[1], 100);
    EXPECT_TRUE(wheel()->mLeftButtonHeld);
    release(QPointF(100, 50));
}

TEST_F(CoverFlowRatio, TheFrontRectangleIsTheWheelsRectangleHalved)
{
    fill(QStringLiteral("m2"));
    const ZEPH_SPos *front = nullptr;
    for (const ZEPH_SPos &record : wheel()->mScreenPos)
        if (record.mFileIndex == 2)
            front = &record;
    ASSERT_NE(front, nullptr);
    const QRect rect = scene->frameRect(2);
    EXPECT_EQ(rect.left(), front->mLeftX / 2);
    EXPECT_EQ(rect.top(), front->mLeftY / 2);
    EXPECT_EQ(rect.right(), front->mRightX / 2);
    EXPECT_EQ(rect.bottom(), int(scene->sceneRect().height() * 0.85));
    // The frame seen in the view's own pixels: its width is half the wheel's.
    EXPECT_NEAR(rect.right() - rect.left(), (front->mRightX - front->mLeftX) / 2.0, 1.0);
    QSignalSpy opened(scene.get(), &CfScene::signalChangeMapView);
    click(QPointF(rect.right() - 1, rect.bottom() - 1), 10);
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(CoverFlowRatio, TheDownloadButtonIsCentredOverTheFrontPicture)
{
    fill(QStringLiteral("m1"));
    ClickItem2 *download = scene->downloadItem();
    ASSERT_TRUE(download->isVisible());
    const QRect rect = scene->frameRect(1);
    ASSERT_FALSE(rect.isEmpty());
    const QPointF centre = download->sceneBoundingRect().center();
    EXPECT_NEAR(centre.x(), (rect.left() + rect.right()) / 2.0, 1.0);
    EXPECT_NEAR(centre.y(), scene->sceneRect().height() / 2, 0.5);
}

} // namespace
