#include "ClickLabel.h"
#include "HeaderWidget.h"
#include "HeaderWidgetV.h"
#include "MyUI.h"
#include "PanelTestServices.h"
#include "QssSkin.h"
#include "SCol.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <functional>

namespace {

// The fixture table of the look-and-feel tests: id N is rgb(N / 10, N % 10, 200).
class FormStylingTest : public testing::Test
{
protected:
    void SetUp() override { SCol::init(QStringLiteral(VELMORA_SOURCE_DIR "/atlas/style/tests/data/colors.txt"), true); }
    void TearDown() override { SCol::reset(); }
};

const QString kLabel = QStringLiteral("background-color: rgb(10, 3, 200);color: rgb(10, 0, 200);"
                                      "font: 12pt \"Verdana\"; border: none;");

// One styled widget: its object name, and the style sheet or picture it must get.
struct Row
{
    const char *widget;
    QString styleSheet;   // compared when not null
    const char *picture;  // an image name whose half-scaled picture the clickable label shows
};

void checkRows(QWidget *form, const QVector<Row> &rows, VLPsdManager &images, const char *what)
{
    for (const Row &row : rows) {
        QWidget *widget = form->objectName() == QLatin1String(row.widget) ? form
                                                                            : form->findChild<QWidget *>(row.widget);
        ASSERT_NE(widget, nullptr) << what << " " << row.widget;
        if (!row.styleSheet.isNull())
            EXPECT_EQ(widget->styleSheet(), row.styleSheet) << what << " " << row.widget;
        if (row.picture) {
            auto *label = qobject_cast<ClickLabel *>(widget);
            ASSERT_NE(label, nullptr) << row.widget;
            EXPECT_EQ(label->pixmap().toImage(), images.pixmapFromName(row.picture).toImage())
                << what << " " << row.widget;
        }
    }
}

TEST_F(FormStylingTest, HorizontalTitleBar)
{
    for (const double scale : {1.0, 1.5}) {
        PanelTestServices services(scale);
        const QString gradient = QssSkin::bkgGradient(140, 141, QPoint(0, 0), QPoint(1, 0));
        const QVector<Row> rows = {
            {"widget", QStringLiteral("background-color: rgb(10, 3, 200)"), nullptr},
            {"label", kLabel, nullptr},
            {"header", gradient, nullptr},
            {"lblMinimize", QString(), "klapppfeil_zu_klein"},
            {"lblClose", QString(), "close"},
        };
        const std::pair<const char *, std::function<void(HeaderWidget &)>> ways[] = {
            {"initUi", [](HeaderWidget &bar) { bar.initUi(); }},
            {"initUiApp", [](HeaderWidget &bar) { MyUI::instance()->initUiApp(bar.form()); }},
            {"twice", [](HeaderWidget &bar) {
                 bar.initUi();
                 bar.initUi();
             }},
        };
        for (const auto &way : ways) {
            HeaderWidget bar;
            way.second(bar);
            checkRows(&bar, rows, services.images, way.first);
        }
    }
}

TEST_F(FormStylingTest, VerticalTitleBar)
{
    for (const double scale : {1.0, 1.5}) {
        PanelTestServices services(scale);
        const QString gradient = QssSkin::bkgGradient(140, 141, QPoint(0, 0), QPoint(1, 0));
        QWidget window;
        auto *bar = new HeaderWidgetV(&window);
        window.show();
        bar->initUi();
        bar->initUi();
        checkRows(bar, {{"header", gradient, nullptr}, {"lblMinimize", QString(), "klapppfeil_auf_v_klein"}},
                  services.images, "shown");

        // A hidden label keeps the picture it had.
        HeaderWidgetV hidden;
        hidden.initUi();
        EXPECT_TRUE(hidden.findChild<ClickLabel *>("lblMinimize")->pixmap().isNull());
        EXPECT_EQ(hidden.findChild<QWidget *>("header")->styleSheet(), gradient);
    }
}

} // namespace
