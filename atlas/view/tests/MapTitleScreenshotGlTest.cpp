// A map view's overlays as a person sees them: the title strip centred at the top and the
// logo in the bottom-right corner, over a plain background in an OpenGL map view. The
// picture is written as a PNG beside the other temporary files, for a look.
#include "LogoItem.h"
#include "MainGraphicsView.h"
#include "TopTextItem.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

TEST(MapTitleScreenshot, TitleAndLogoShowOverAPlainBackground)
{
    QGraphicsScene scene;
    scene.setBackgroundBrush(QColor(230, 230, 210));
    MainGraphicsView view;
    view.setScene(&scene);
    view.resize(800, 600);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    QPixmap logo(100, 40);
    logo.fill(QColor(0, 120, 60));
    auto *corner = new LogoItem(logo);
    corner->setZValue(910);
    scene.addItem(corner);

    auto *title = new TopTextItem;
    scene.addItem(title);
    title->setText(QStringLiteral("Deutschland – Politische Übersicht (Seite 20, Karte 01)"));
    title->setBkgColor(QColor(40, 90, 160));
    title->setBrush(Qt::white);
    title->setPen(Qt::NoPen);
    title->setZValue(910);
    title->setPos(0, 4);
    title->setToWideScreen(true);
    QObject::connect(&scene, &QGraphicsScene::sceneRectChanged, title, &TopTextItem::slotSceneRectChanged);
    const QRectF rect = scene.sceneRect();
    title->slotSceneRectChanged(rect);
    corner->setPos(rect.width() - 100 - 25, rect.height() - 40);
    const QRectF box = title->mapRectToScene(title->boundingRect());
    const QPointF titlePoint(box.left() - 5, box.center().y());
    const QPointF logoPoint = corner->mapToScene(QPointF(50, 20));
    // Grab until the finished frame, with title and logo in place, has reached the window;
    // a loaded machine may show earlier frames for a while.
    QImage shot;
    qreal ratio = 1;
    auto at = [&](QPointF p) { return shot.pixelColor((p * ratio).toPoint()); };
    QDeadlineTimer deadline(30000);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        shot = view.screen()->grabWindow(view.winId()).toImage();
        ratio = shot.devicePixelRatio();
    } while (!deadline.hasExpired()
             && (shot.isNull() || at(titlePoint) != QColor(40, 90, 160) || at(logoPoint) != QColor(0, 120, 60)));
    const QString file = QDir::temp().filePath(QStringLiteral("velmora-map-title.png"));
    ASSERT_TRUE(shot.save(file));
    ASSERT_FALSE(shot.isNull());
    EXPECT_NEAR(box.center().x(), rect.center().x(), 0.5);
    EXPECT_EQ(at(titlePoint), QColor(40, 90, 160));
    EXPECT_EQ(at(logoPoint), QColor(0, 120, 60));
    EXPECT_EQ(at(QPointF(rect.width() - 10, rect.height() - 10)), QColor(230, 230, 210));
    EXPECT_EQ(at(QPointF(20, rect.height() / 2)), QColor(230, 230, 210));
}
