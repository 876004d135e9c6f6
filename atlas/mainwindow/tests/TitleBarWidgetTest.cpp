/*
 * Checks the minimize label of the horizontal and vertical title bars: its picture and tooltip in
 * each state, the translated tooltips, and the id a click reports. Every test creates its
 * PanelTestServices before any bar, and the state test takes the expected pictures from that same
 * object.
 */
#include "ClickLabel.h"
#include "HeaderWidget.h"
#include "HeaderWidgetV.h"
#include "PanelTestServices.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTranslator>

namespace {

class TitleBarPanel : public QObject
{
    Q_OBJECT
public:
    // Keeps every id in order of arrival, so a click reported twice shows up as a second entry.
    QList<int> clicked;
public slots:
    void slotClickedItem(int id) { clicked << id; }
};

ClickLabel *minimizeLabel(QWidget *bar)
{
    // Searches all descendants by object name, so one helper serves both bar types; the result is
    // null if no such label exists.
    return bar->findChild<ClickLabel *>("lblMinimize");
}

TEST(TitleBar, LabelStates)
{
    PanelTestServices services;
    const struct
    {
        const char *what;
        std::function<void(HeaderWidget &)> call;
        int value;
        const char *toolTip;
    } cases[] = {
        {"setMinimized(true)", [](HeaderWidget &bar) { bar.setMinimized(true); }, PSD_MINIMIEREN, "Verkleinern"},
        {"setMinimized(false)", [](HeaderWidget &bar) { bar.setMinimized(false); }, PSD_MAXIMIEREN, "Vergrößern"},
        {"setResized(true)", [](HeaderWidget &bar) { bar.setResized(true); }, PSD_KLAPPPFEIL_AUF, "Maximieren"},
        {"setResized(false)", [](HeaderWidget &bar) { bar.setResized(false); }, PSD_KLAPPPFEIL_ZU, "Minimieren"},
    };
    for (const auto &c : cases) {
        // A new bar for each case keeps the state set by one call from leaking into the next.
        HeaderWidget bar;
        c.call(bar);
        EXPECT_EQ(minimizeLabel(&bar)->pixmap().toImage(), services.images.icon(c.value).toImage()) << c.what;
        EXPECT_EQ(minimizeLabel(&bar)->toolTip(), QString::fromUtf8(c.toolTip)) << c.what;
    }

    // The vertical bar words the same flag differently: setMinimized(true) gives "Maximieren" here
    // but "Verkleinern" on the horizontal bar.
    const struct
    {
        bool minimized;
        const char *image;
        const char *toolTip;
    } vertical[] = {{true, "klapppfeil_zu_v_klein", "Maximieren"}, {false, "klapppfeil_auf_v_klein", "Minimieren"}};
    for (const auto &c : vertical) {
        HeaderWidgetV bar;
        bar.setMinimized(c.minimized);
        EXPECT_EQ(minimizeLabel(&bar)->pixmap().toImage(), services.images.pixmapFromName(c.image).toImage());
        EXPECT_EQ(minimizeLabel(&bar)->toolTip(), c.toolTip);
    }
}

TEST(TitleBar, EnglishToolTips)
{
    PanelTestServices services;
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/lang/vl_en.qm")));
    QCoreApplication::installTranslator(&english);
    HeaderWidget bar;
    bar.retranslateUi();
    HeaderWidgetV vertical;
    vertical.retranslateUi();
    // The tooltips are already stored as strings, so they stay English below, while later tests
    // get the German texts again.
    QCoreApplication::removeTranslator(&english);
    EXPECT_EQ(minimizeLabel(&bar)->toolTip(), "Minimize");
    EXPECT_EQ(bar.findChild<ClickLabel *>("lblClose")->toolTip(), "Exit");
    EXPECT_EQ(minimizeLabel(&vertical)->toolTip(), "Minimize");
}

TEST(TitleBar, VerticalBarIsNarrowAndReportsTheOwnersIdOnLeftRelease)
{
    PanelTestServices services(2.0);
    HeaderWidgetV bar;
    EXPECT_EQ(bar.maximumWidth(), 24);
    TitleBarPanel panel;
    bar.connectTo(&panel, 17);
    ClickLabel *label = minimizeLabel(&bar);
    // Right goes first: a reported right release would fail the empty check after the left press
    // and leave {17, 17} at the end instead of {17}.
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(label, &press);
        EXPECT_TRUE(panel.clicked.isEmpty()) << "a press alone";
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), button, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(label, &release);
    }
    EXPECT_EQ(panel.clicked, QList<int>{17});
}

} // namespace

#include "TitleBarWidgetTest.moc"
