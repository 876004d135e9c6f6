/*
 * Checks one row of the legend and the small legend window of the search. The row shows an entry
 * it is given by setInfo: title, rules above and below, and a picture that is scaled, framed with
 * a magnifier badge or used as prepared. It holds on to the entry's address and reads it again on
 * clicks and in isShown, so some tests change the entry after setInfo. The scale factors are
 * public fields that take effect with the next setInfo. The window test covers title, closing,
 * size and a change of language.
 */
#include "ClickLabel.h"
#include "HeaderWidget.h"
#include "Label.h"
#include "Legendeansicht.h"
#include "PanelTestServices.h"
#include "PsdLayerInfoQt.h"
#include "QssSkin.h"
#include "ResultLegende.h"
#include "ui_HeaderWidget.h"
#include "ui_Legendeansicht.h"
#include "ui_ResultLegende.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

// Has to stand outside the unnamed namespace, as it specialises a Qt template. It lets the entry
// pointer be read back from the recorded signals.
Q_DECLARE_METATYPE(const PsdLayerInfoQt *)

namespace {

// One opaque colour over the whole area, which the pixel checks below look for again.
QPixmap picture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(200, 30, 30));
    return QPixmap::fromImage(image);
}

QMargins rowMargins(const Legendeansicht &row)
{
    return row.form()->hl->contentsMargins();
}

TEST(LegendRow, TitleAndLinesWithoutPicture)
{
    PanelTestServices services;
    const struct
    {
        const char *what;
        // The rule above needs a heading that is not the first row. The rule below needs
        // ruleBelow, and is dropped for a heading, for the first row and when suppressed.
        bool chapter, first, ruleBelow, suppressed;
        bool top, bottom;
    } cases[] = {
        {"entry", false, false, false, false, false, false},
        {"heading", true, false, false, false, true, false},
        {"first heading", true, true, true, false, false, false},
        {"rule below", false, false, true, false, false, true},
        {"rule below, first", false, true, true, false, false, false},
        {"rule below, suppressed", false, false, true, true, false, false},
        {"heading with rule below", true, false, true, false, true, false},
    };
    for (const auto &c : cases) {
        Legendeansicht row;
        PsdLayerInfoQt entry;
        entry.text = QStringLiteral("Wald");
        // The entry has a picture but must not show it: the icon stays hidden, while the vertical
        // margins are 0 as for a row with a picture.
        entry.showPicture = false;
        entry.picture = picture(40, 40);
        entry.isChapter = c.chapter;
        entry.firstRow = c.first;
        entry.ruleBelow = c.ruleBelow;
        entry.ruleBelowSuppressed = c.suppressed;
        row.setInfo(&entry);
        EXPECT_EQ(!row.form()->wLineTop->isHidden(), c.top) << c.what;
        EXPECT_EQ(!row.form()->wLineBottom->isHidden(), c.bottom) << c.what;
        EXPECT_TRUE(row.form()->icon->isHidden()) << c.what;
        EXPECT_EQ(rowMargins(row), QMargins(9, 0, 9, 0)) << c.what;
        EXPECT_EQ(row.titel(), "Wald");
        EXPECT_EQ(row.form()->title->styleSheet(), c.chapter ? QssSkin::chapter(1.0) : QssSkin::subchapter(1.0))
            << c.what;
    }
}

TEST(LegendRow, LongTitleKeepsRoomBelowItsLastLine)
{
    PanelTestServices services;
    for (double factor : {1.0, 2.0}) {
        Legendeansicht row;
        // Set on the row itself while the services stay at scale 1, and before setInfo, which
        // applies it.
        row.resizeFactor = factor;
        PsdLayerInfoQt entry;
        entry.text = QStringLiteral("Staatsgebiet (Nachbarn in verschiedenen Farben) gypq");
        entry.picture = picture(40, 20);
        row.setInfo(&entry);
        // The first resize fixes the width; the second, once the row is shown, takes the height
        // that heightForWidth gives for that width.
        row.resize(int(300 * factor), 10);
        row.show();
        row.resize(int(300 * factor), row.heightForWidth(int(300 * factor)));
        QApplication::processEvents();
        const QLabel *title = row.form()->title;
        const QRect lines = title->fontMetrics().boundingRect(QRect(0, 0, title->contentsRect().width(), 2000),
                                                              Qt::TextWordWrap, entry.text);
        // Makes sure the text really wraps at this width, as otherwise the check below would say
        // nothing about a last line.
        ASSERT_GE(lines.height(), 2 * title->fontMetrics().height()) << factor << ": the title wraps";
        EXPECT_GT(title->height(), lines.height()) << factor;
        // QRect::bottom is the last row inside the rectangle, hence the + 1.
        EXPECT_GE(row.height(), title->geometry().bottom() + 1) << factor;
    }
}

TEST(LegendRow, PictureSizesAndMagnifier)
{
    PanelTestServices services(2.0);
    const QPixmap magnifier = services.images.icon(21);
    ASSERT_FALSE(magnifier.isNull());
    Legendeansicht row;
    EXPECT_DOUBLE_EQ(row.resizeFactor, 2.0);
    // The default of 15 % doubled by the scale.
    EXPECT_DOUBLE_EQ(row.scalePercent, 30.0);

    PsdLayerInfoQt empty;
    row.setInfo(&empty);
    // Without a picture the row gets space above and below; with one, as further down, these
    // margins are 0.
    EXPECT_EQ(rowMargins(row), QMargins(18, 10, 18, 10));
    EXPECT_TRUE(row.form()->icon->isHidden());

    PsdLayerInfoQt plain;
    plain.picture = picture(100, 60);
    row.setInfo(&plain);
    // Percentage and factor multiply: 0.30 * 2.0 = 0.6, so 100 x 60 becomes 60 x 36.
    EXPECT_EQ(row.form()->icon->pixmap(Qt::ReturnByValue).size(), QSize(60, 36));
    EXPECT_FALSE(row.form()->icon->isHidden());
    EXPECT_EQ(rowMargins(row), QMargins(18, 0, 18, 0));

    PsdLayerInfoQt graphic;
    graphic.picture = picture(100, 60);
    graphic.isGraphic = true;
    row.setInfo(&graphic);
    const QImage framed = row.form()->icon->pixmap(Qt::ReturnByValue).toImage();
    // A graphic is put on a square of its scaled width: the 36 rows sit in 60 with (60 - 36) / 2 =
    // 12 free above and below.
    ASSERT_EQ(framed.size(), QSize(60, 60));
    // Background above and below the picture, the picture from y 12 to 47, the badge at
    // the right edge ending on the picture's lower edge.
    EXPECT_EQ(QColor(framed.pixel(2, 2)), QColor(250, 250, 250));
    EXPECT_EQ(QColor(framed.pixel(2, 58)), QColor(250, 250, 250));
    EXPECT_EQ(QColor(framed.pixel(2, 12)), QColor(200, 30, 30));
    EXPECT_EQ(QColor(framed.pixel(2, 47)), QColor(200, 30, 30));
    const QImage badge = magnifier.toImage().convertToFormat(QImage::Format_ARGB32);
    const int badgeLeft = 60 - badge.width();
    // The 12 free rows below the picture are taken off, so the last row of the badge falls on row
    // 47.
    const int badgeTop = 60 - badge.height() - 12;
    int compared = 0;
    for (int y = 0; y < badge.height(); ++y)
        for (int x = 0; x < badge.width(); ++x)
            if (qAlpha(badge.pixel(x, y)) == 255) {
                // Only fully opaque badge pixels are compared, since the others are mixed with the
                // picture beneath.
                EXPECT_EQ(framed.pixel(badgeLeft + x, badgeTop + y), badge.pixel(x, y)) << x << "," << y;
                ++compared;
            }
    // Guards against a badge without opaque pixels, for which the loop would compare nothing.
    EXPECT_GT(compared, 0);

    PsdLayerInfoQt prepared;
    prepared.picture = picture(100, 60);
    prepared.preparedPicture = picture(33, 21);
    row.setInfo(&prepared);
    // A prepared picture is shown at its own size, without scaling.
    EXPECT_EQ(row.form()->icon->pixmap(Qt::ReturnByValue).size(), QSize(33, 21));
    EXPECT_EQ(row.form()->lineTop->styleSheet(), QssSkin::bkg(150));
}

TEST(LegendRow, ScaledPictureAtScaleOne)
{
    PanelTestServices services;
    Legendeansicht row;
    PsdLayerInfoQt entry;
    entry.picture = picture(200, 120);
    row.setInfo(&entry);
    // 15 % by default.
    EXPECT_EQ(row.form()->icon->pixmap(Qt::ReturnByValue).size(), QSize(30, 18));
    // The new factors do nothing until setInfo is called again with the same entry.
    row.resizeFactor = 1.5;
    row.scalePercent = 33;
    row.setInfo(&entry);
    // 200 × 0.495 = 99, 120 × 0.495 = 59.4.
    EXPECT_EQ(row.form()->icon->pixmap(Qt::ReturnByValue).size(), QSize(99, 59));
    EXPECT_EQ(row.form()->title->styleSheet(), QssSkin::subchapter(1.5));
}

TEST(LegendRow, ClicksCarryTheRowOnlyForASecondPicture)
{
    PanelTestServices services;
    Legendeansicht row;
    PsdLayerInfoQt entry;
    entry.text = QStringLiteral("Hafen");
    entry.picture = picture(40, 40);
    row.setInfo(&entry);
    qRegisterMetaType<const PsdLayerInfoQt *>();
    QSignalSpy clicked(&row, &Legendeansicht::signalClicked);
    QTest::mouseClick(row.form()->title, Qt::LeftButton);
    QTest::mouseClick(row.form()->icon, Qt::LeftButton);
    // Changed after setInfo: the row looks at the entry when it is clicked, so the next title
    // click already carries the row.
    entry.preparedPicture = picture(20, 20);
    QTest::mouseClick(row.form()->title, Qt::LeftButton);
    row.showCheckbox(true);
    row.form()->checkbox->click();
    ASSERT_EQ(clicked.size(), 4);
    // In the order of the clicks: title, icon, title with a prepared picture, checkbox. The
    // checkbox sends null even though the prepared picture is there by then.
    const QList<QWidget *> rows{nullptr, nullptr, &row, nullptr};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(clicked.at(i).at(0).value<const PsdLayerInfoQt *>(), &entry) << i;
        EXPECT_EQ(clicked.at(i).at(1).value<QWidget *>(), rows.at(i)) << i;
    }
    EXPECT_TRUE(row.isCheckboxChecked());
}

TEST(LegendRow, ResetKeepsTheEntry)
{
    PanelTestServices services;
    Legendeansicht row;
    PsdLayerInfoQt entry;
    entry.text = QStringLiteral("Moor");
    // Set to false so that isShown can be told apart from its value for a visible entry.
    entry.visible = false;
    row.setInfo(&entry);
    row.showCheckbox(true);
    row.form()->checkbox->setChecked(true);
    row.setActive(true);
    EXPECT_EQ(row.form()->widget1->styleSheet(), QssSkin::bkg(140));
    row.reset();
    EXPECT_FALSE(row.isActive());
    EXPECT_EQ(row.form()->widget1->styleSheet(), QssSkin::bkg(QColor(250, 250, 250)));
    EXPECT_FALSE(row.isCheckboxChecked());
    EXPECT_TRUE(row.form()->checkbox->isHidden());
    // Unlike the layer row, this row still holds its entry after reset, so the title stays.
    EXPECT_EQ(row.titel(), "Moor");
    EXPECT_FALSE(row.isShown());
    entry.visible = true;
    // Follows the entry without another setInfo.
    EXPECT_TRUE(row.isShown());
}

TEST(SearchLegend, TitleCloseLabelAndSize)
{
    PanelTestServices services;
    QWidget main;
    // Declared after its parent, so it is destroyed first and the parent does not delete it a
    // second time.
    ResultLegende legend(&main);
    EXPECT_EQ(legend.objectName(), "ResultLegende");
    Ui::HeaderWidget *header = legend.form()->header->form();
    EXPECT_EQ(header->label->text(), "Legende");
    EXPECT_TRUE(header->lblMinimize->isHidden());
    EXPECT_FALSE(header->lblClose->isHidden());

    legend.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&legend));
    // The layout decides the size.
    EXPECT_EQ(legend.size(), legend.layout()->minimumSize());
    // None of these ids closes the window; only the click on the close label below does.
    for (int id : {4, 0, 17}) {
        legend.slotClickedItem(id);
        EXPECT_TRUE(legend.isVisible()) << id;
    }
    QTest::mouseClick(header->lblClose, Qt::LeftButton);
    EXPECT_FALSE(legend.isVisible());

    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/lang/vl_en.qm")));
    QCoreApplication::installTranslator(&english);
    // The label gets its text in this call, so it stays English once the translator is removed.
    legend.retranslateUi();
    QCoreApplication::removeTranslator(&english);
    EXPECT_EQ(header->label->text(), "Legend");
}

} // namespace
