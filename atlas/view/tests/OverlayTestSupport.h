#pragma once

#include "MoveZoomScene.h"
#include "SCol.h"
#include "TestServices.h"
#include "VLPsdManager.h"
#include "VelmoraResources.h"

#include <QFile>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Application services that also hand out the product's interface images.
class OverlayServices : public TestServices
{
public:
    OverlayServices() { initVelmoraResources(); }
    VLPsdManager *productImages() override { return &images; }
    VLPsdManager images;
};

// The colours the overlays paint with, each distinct, read into the colour table.
inline void loadOverlayColours()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("colors.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    file.write("80\t0,80,140\n90\t60,120,180\n140\t0,92,153\n141\t0,50,100\n210\t235,230,215\n");
    file.close();
    SCol::init(path, true);
}

// A map view's scene without a map: the zoom level is set directly, as the map would.
class OverlayScene : public MoveZoomScene
{
public:
    OverlayScene(qreal width, qreal height) : MoveZoomScene(QStringLiteral("ViewObject1"), nullptr)
    {
        setSceneRect(0, 0, width, height);
    }
    // Sets the zoom level and reports it as a zoom step of the map does.
    void zoomTo(float zoom)
    {
        viewInfo()->scale = zoom;
        viewInfo()->zoomFactor = 1;
        emit signalZoomLevel(zoom);
    }
};

// Paints the scene the way a view does after the first frame: only the areas the scene
// reports as changed are painted again, the rest of the picture stays. Whatever an item
// paints outside the area it announces is left behind as a trace.
class IncrementalPicture : public QObject
{
public:
    explicit IncrementalPicture(QGraphicsScene *scene)
        : m_scene(scene)
        , m_image(scene->sceneRect().size().toSize(), QImage::Format_ARGB32_Premultiplied)
    {
        paint(scene->sceneRect());
        connect(scene, &QGraphicsScene::changed, this, [this](const QList<QRectF> &rects) {
            for (const QRectF &rect : rects)
                paint(rect);
        });
    }
    const QImage &image() const { return m_image; }

    // A picture of the whole scene painted afresh.
    static QImage fresh(QGraphicsScene *scene)
    {
        QImage image(scene->sceneRect().size().toSize(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        render(scene, painter, scene->sceneRect());
        return image;
    }

private:
    static void render(QGraphicsScene *scene, QPainter &painter, const QRectF &rect)
    {
        painter.save();
        painter.setClipRect(rect);
        painter.fillRect(rect, QColor(200, 220, 200));
        scene->render(&painter, rect, rect, Qt::IgnoreAspectRatio);
        painter.restore();
    }
    void paint(const QRectF &rect)
    {
        QPainter painter(&m_image);
        // Whole pixels, as a view repaints them.
        render(m_scene, painter, rect.toAlignedRect());
    }

    QGraphicsScene *m_scene;
    QImage m_image;
};
