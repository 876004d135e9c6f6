// A picture of the map browser's products page with three products on a real display,
// written beside the build for a look at it: the running product selected and marked on
// the scroll bar, the band on top of the browser's colours.
#include "HighlightScrollBar.h"
#include "HighlightScrollBarOverlay.h"
#include "PageProdukte.h"
#include "ProductDetailInfo.h"
#include "ProduktListModel.h"
#include "SCol.h"
#include "TestServices.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QListView>
#include <QPainter>
#include <QTemporaryDir>

namespace {

QPixmap cover(const QColor &colour)
{
    QPixmap picture(64, 85);
    picture.fill(colour);
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Atlas"));
    return picture;
}

TEST(PageProdukteShot, ThreeProductsTheRunningOneSelectedAndMarked)
{
    QTemporaryDir dir;
    TestServices services;
    services.setSettingFile(dir.filePath(QStringLiteral("atlas.ini")));
    loadKnownColours();
    // The browser's page colours and the mark.
    QFile colours(dir.filePath(QStringLiteral("page.txt")));
    ASSERT_TRUE(colours.open(QIODevice::WriteOnly));
    colours.write("160\t0,40,85\n170\t0,70,130\n200\t255,160,0\n260\t90,90,90\n");
    colours.close();
    SCol::init(colours.fileName(), false);

    QMap<QString, ProductDetailInfo *> products;
    const struct
    {
        const char *id;
        const char *title;
        QColor cover;
    } rows[] = {
        {"570310", "Velmora Weltatlas", QColor(0, 90, 150)},
        {"570320", "Velmora Europa", QColor()},
        {"570330", "Velmora Deutschland mit einem Titel über zwei Zeilen", QColor(150, 60, 40)},
    };
    for (const auto &row : rows) {
        auto *info = new ProductDetailInfo;
        info->productId = info->atlasId = QString::fromLatin1(row.id);
        info->title = QString::fromUtf8(row.title);
        if (row.cover.isValid())
            info->cover = cover(row.cover);
        products.insert(info->productId, info);
    }
    PageProdukte page;
    page.setProducts(&products);
    page.setDefaultCover(cover(Qt::gray));
    page.setCurrentProdukt(QStringLiteral("570320"));
    page.initialize();
    page.resize(900, 500);
    page.show();
    ASSERT_TRUE(waitFor([&page] { return page.isVisible(); }, 5000));
    waitFor([] { return false; }, 300);

    const QImage shot = page.grab().toImage();
    const QString path = QStringLiteral(VELMORA_BINARY_DIR) + QStringLiteral("/atlas/browser/products-page.png");
    EXPECT_TRUE(shot.save(path)) << path.toStdString();

    QListView *view = page.listView();
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().data(ProduktListModel::ProductIdRole).toString(), QStringLiteral("570320"));
    EXPECT_EQ(page.highlightBar()->overlay()->highlights.value(0), QSet<int>{1});
    // The selected item is filled with its colour, the others with theirs.
    const QRect item = view->visualRect(selected.first());
    const QPoint inSelected = view->viewport()->mapTo(&page, item.topLeft() + QPoint(3, 3));
    EXPECT_EQ(QColor(shot.pixel(inSelected)), SCol::c(102));
    const QRect first = view->visualRect(view->model()->index(0, 0));
    EXPECT_EQ(QColor(shot.pixel(view->viewport()->mapTo(&page, first.topLeft() + QPoint(3, 3)))), SCol::c(103));
    // The band sits on top; below it the page shows the browser's gradient, not a bare ground.
    const QWidget *band = page.findChild<QWidget *>(QStringLiteral("wProduktAktiv"));
    EXPECT_EQ(band->y(), 0);
    const QWidget *below = page.findChild<QWidget *>(QStringLiteral("wProduktInaktiv"));
    ASSERT_GT(below->height(), 100);
    const QPoint bottom = below->mapTo(&page, QPoint(below->width() / 2, below->height() - 2));
    const QPoint top = below->mapTo(&page, QPoint(below->width() / 2, 1));
    EXPECT_NE(QColor(shot.pixel(bottom)), QColor(Qt::white));
    EXPECT_LT(std::abs(QColor(shot.pixel(bottom)).green() - SCol::c(160).green()), 3);
    EXPECT_LT(std::abs(QColor(shot.pixel(top)).green() - SCol::c(170).green()), 3);
    page.setProducts(nullptr);
    qDeleteAll(products);
}

} // namespace
