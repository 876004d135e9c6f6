// A picture of the product chooser with three products on a real display, written beside
// the build for a look at it: the top bar, the cards with and without cover, a long
// German description.
#include "ProductDetailInfo.h"
#include "Produktansicht.h"
#include "ProduktWidget2.h"
#include "SCol.h"
#include "Settings.h"
#include "TestServices.h"
#include "VLProduktSelectWidget.h"
#include "VelmoraResources.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// Renders the chooser window with three products and saves its picture as a PNG below the build
// folder. The test loads its own small colour table, builds three records and hands them to a list
// inside the window, then pauses before it grabs. The helper paints a one-coloured cover with a
// word on it, and only rows with a valid colour get one, so the second card has to use the list's
// default cover. The checks cover the saving, the size in device pixels and one pixel of the top
// bar.
QPixmap cover(const QColor &colour)
{
    QPixmap picture(64, 85);
    picture.fill(colour);
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Atlas"));
    return picture;
}

TEST(ProduktWidget2Shot, ChooserWithThreeProducts)
{
    initVelmoraResources();
    QTemporaryDir dir;
    TestServices services;
    services.setSettingFile(dir.filePath(QStringLiteral("atlas.ini")));
    Settings::reset();
    loadKnownColours();
    // The bars and the body of the chooser window.
    QFile bars(dir.filePath(QStringLiteral("bars.txt")));
    ASSERT_TRUE(bars.open(QIODevice::WriteOnly));
    bars.write("160\t0,40,85\n170\t0,70,130\n");
    bars.close();
    // Loaded before the window is painted, because the last check compares a pixel of the top bar
    // with entry 170 of this table.
    SCol::init(bars.fileName(), false);

    QMap<QString, ProductDetailInfo *> products;
    const struct
    {
        const char *id;
        const char *title;
        const char *description;
        // An invalid colour, as in the second row, leaves the record's cover null.
        QColor cover;
    } rows[] = {
        {"570310", "Velmora Weltatlas", "Welt, Kontinente, Europa und Deutschland", QColor(0, 90, 150)},
        {"570320", "Velmora Europa", "Ohne eigenes Titelbild", QColor()},
        {"570330", "Velmora Deutschland",
         "Die Bundesländer mit ihren Städten, Flüssen und Gebirgen; Übersichtskarten zur Bevölkerung, "
         "zur Wirtschaft und zum Klima, für Schülerinnen und Schüler der Sekundarstufe I und II.",
         QColor(150, 60, 40)},
    };
    for (const auto &row : rows) {
        auto *info = new ProductDetailInfo;
        info->productId = info->atlasId = QString::fromLatin1(row.id);
        // Titles and descriptions hold umlauts and are read as UTF-8; the ids are plain digits.
        info->title = QString::fromUtf8(row.title);
        info->description = QString::fromUtf8(row.description);
        if (row.cover.isValid())
            info->cover = cover(row.cover);
        products.insert(info->productId, info);
    }
    VLProduktSelectWidget window;
    auto *list = new ProduktWidget2;
    QPixmap fallback(64, 85);
    fallback.fill(Qt::gray);
    list->setDefaultCover(fallback);
    window.setProduktWidget(list);
    list->initialize(&products);
    window.resize(1100, 700);
    window.show();
    ASSERT_TRUE(waitFor([&window] { return window.isVisible(); }, 5000));
    // The condition is never true, so this is a plain pause: a window counts as visible as soon as
    // show() has run, which says nothing yet about its layout and painting.
    waitFor([] { return false; }, 300);

    const QImage shot = window.grab().toImage();
    const QString path = QStringLiteral(VELMORA_BINARY_DIR) + QStringLiteral("/atlas/platform/chooser.png");
    EXPECT_TRUE(shot.save(path)) << path.toStdString();
    // The grabbed picture is measured in device pixels: a window of 1100 by 700 at a ratio of 2
    // gives 2200 by 1400.
    EXPECT_EQ(shot.size(), window.size() * window.devicePixelRatioF());
    // The top bar is drawn in its colour, not left white or grey.
    const QWidget *bar = window.findChild<QWidget *>(QStringLiteral("widget_4"));
    const QPoint inBar = bar->mapTo(&window, QPoint(bar->width() / 2, 3));
    EXPECT_EQ(QColor(shot.pixel(inBar)), SCol::c(170));
    qDeleteAll(products);
}

} // namespace
