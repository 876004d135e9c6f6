// drawing_demo: the drawing items of a map view as the user sees them while editing.
//   drawing_demo --item picture.png
#include "DemoColours.h"
#include "DemoFailure.h"
#include "MyAbstractContent.h"
#include "StandInServices.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

namespace {

// A filled box with its name, standing in for a drawn item.
class DemoItem : public MyAbstractContent
{
public:
    using MyAbstractContent::MyAbstractContent;
    QString contentName() const override { return QStringLiteral("Demo"); }
    void drawContent(QPainter *painter, const QRectF &rect, Qt::AspectRatioMode) override
    {
        painter->fillRect(rect, QColor(255, 236, 170));
        painter->setPen(QColor(90, 60, 0));
        painter->drawText(rect, Qt::AlignCenter, QStringLiteral("Rhein"));
    }
};

// The selected item at display scale `scale`, rotated a little, on a map-coloured ground.
QImage selectedItem(double scale)
{
    StandInServices services(scale);
    QGraphicsScene scene(0, 0, 220 * scale, 140 * scale);
    scene.setBackgroundBrush(QColor(214, 232, 200));
    auto *item = new DemoItem(&scene);
    item->resizeContents(QRectF(-60 * scale, -25 * scale, 120 * scale, 50 * scale));
    item->setPos(110 * scale, 70 * scale);
    item->setRotation(-8);
    item->setSelected(true);
    QImage image(scene.sceneRect().size().toSize(), QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    scene.render(&painter);
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    const DemoFailure fail(QStringLiteral("drawing_demo"));
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Drawing items of a map view."));
    parser.addHelpOption();
    const QCommandLineOption itemOption(QStringLiteral("item"),
                                        QStringLiteral("Write a selected item at scale 1 and 2 and quit."),
                                        QStringLiteral("file"));
    parser.addOption(itemOption);
    parser.process(app);
    if (!parser.isSet(itemOption))
        parser.showHelp(2);

    // The selection band and handle fill (80) and the band's edge (100) of the sample theme.
    useDemoColours("80\t0,80,140\n100\t255,255,255\n");
    const QImage one = selectedItem(1.0);
    const QImage two = selectedItem(2.0);
    QImage both(one.width() + two.width(), two.height(), QImage::Format_ARGB32);
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawImage(0, 0, one);
    painter.drawImage(one.width(), 0, two);
    painter.end();
    if (!both.save(parser.value(itemOption)))
        return fail(QStringLiteral("cannot write %1").arg(parser.value(itemOption)));
    return 0;
}
