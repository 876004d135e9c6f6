/*
 * Scales layouts, paints small pixmaps, supplies style sheets and picks the image manager that
 * built-in pictures come from. The object holds no data of its own: the scale and the managers are
 * asked of StyleServices on each call, so an answer can change while the program runs. Where no
 * services or no manager exist, both image lookups end at one shared fallback. Callers get plain
 * pointers and do not own them.
 */
#include "MyUI.h"

#include "QssSkin.h"
#include "StyleServices.h"
#include "Singleton.h"
#include "VLPsdManager.h"

#include <QDir>
#include <QLayout>
#include <QPainter>
#include <QStyle>
#include <QWidget>

const QString SEP = QString(QDir::separator());
const QString LOG_FILE = QStringLiteral("logfile.txt");
const QString TAB = QStringLiteral("\t");

namespace {

// Without application services (tools, tests of single widgets) the built-in images
// still come from somewhere.
VLPsdManager *fallbackImages()
{
    // Made on first use and kept until the program ends, so the pointer stays valid for every
    // caller.
    static VLPsdManager images;
    return &images;
}

// The spacing the layout holds. Qt answers a layout left at the style's default (−1)
// with the style's spacing; that value is taken for the default again, so that the
// default stays a default after scaling.
int heldSpacing(const QLayout *layout)
{
    const int spacing = layout->spacing();
    const QWidget *owner = layout->parentWidget();
    // Without an owner there is no style to compare with, so the value is passed on as it is.
    if (spacing < 0 || !owner)
        return spacing;
    const QStyle *style = owner->style();
    if (spacing == style->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, owner)
        || spacing == style->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, owner))
        return -1;
    return spacing;
}

} // namespace

MyUI::MyUI(QObject *parent) : QObject(parent)
{
}

MyUI *MyUI::createInstance()
{
    return new MyUI;
}

MyUI *MyUI::instance()
{
    return Singleton<MyUI>::instance(&MyUI::createInstance);
}

void MyUI::setStyleSheet(QWidget *widget, const QString &sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

void MyUI::adaptLayout(const QList<QLayout *> &layouts)
{
    const double s = StyleServices::currentScale();
    for (QLayout *layout : layouts) {
        if (!layout)
            continue;
        // Scales what the layout holds now, so a second call scales again: at 1.5 a spacing of 6
        // becomes 9, then 13. A default of −1 becomes int(−1.5) = −1 and remains the default.
        layout->setSpacing(int(s * heldSpacing(layout)));
        const QMargins m = layout->contentsMargins();
        layout->setContentsMargins(int(s * m.left()), int(s * m.top()), int(s * m.right()), int(s * m.bottom()));
    }
}

QPixmap MyUI::pixmap(const QColor &colour, const QSize &size, int border)
{
    QPixmap swatch(size);
    swatch.fill(colour);
    if (border <= 0)
        return swatch;
    QPixmap canvas(size.width() + 2 * border, size.height() + 2 * border);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.drawPixmap(QPointF(1.0, 1.0), swatch);
    return canvas;
}

QPixmap MyUI::drawButton(const QPixmap &image)
{
    QPixmap canvas(image.size());
    // A new pixmap has undefined content, so it is cleared before anything translucent is painted
    // on it.
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setOpacity(0.6);
    painter.drawPixmap(0, 0, image);
    return canvas;
}

QPixmap MyUI::drawButton(const QSize &size, const QPixmap &image)
{
    QPixmap canvas(size);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    // An image larger than the canvas gets a negative offset and loses the same amount on both
    // sides: 30 wide on 20 starts at −5. Half pixels are cut, so 10 on 25 starts at 7.
    painter.drawPixmap(int((canvas.width() - image.width()) * 0.5), int((canvas.height() - image.height()) * 0.5),
                       image);
    return canvas;
}

QString MyUI::homePanelSheet()
{
    // Every label of the panel lies on the colour of its head.
    return QStringLiteral("QLabel { ") + QssSkin::bkg(103) + QStringLiteral("; }");
}

QString MyUI::optionsPageSheet()
{
    return QssSkin::bkg(103);
}

VLPsdManager *MyUI::productImages()
{
    StyleServices *services = StyleServices::instance();
    VLPsdManager *images = services ? services->productImages() : nullptr;
    return images ? images : fallbackImages();
}

VLPsdManager *MyUI::platformImages()
{
    StyleServices *services = StyleServices::instance();
    VLPsdManager *images = services ? services->platformImages() : nullptr;
    return images ? images : fallbackImages();
}
