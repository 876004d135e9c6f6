#include "ApplicationServices.h"
#include "QssSkin.h"
#include "SCol.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Only the scale matters to the style text.
class ScaleServices : public ApplicationServices
{
public:
    explicit ScaleServices(double scale) : m_scale(scale) { install(this); }
    ~ScaleServices() override { install(nullptr); }
    double scale() const override { return m_scale; }
    double halfScale() const override { return m_scale / 2; }
    QWidget *parentWidget() const override { return nullptr; }
    MessageWidget *messageWidget() override { return nullptr; }
    Log &log() override { return m_log; }
    bool isStandalone() const override { return false; }
    QString settingFile() const override { return QString(); }
    TitleBar *createTitleBar(QWidget *) override { return nullptr; }

private:
    double m_scale;
    Log m_log;
};

class ColorTableTest : public testing::Test
{
protected:
    void SetUp() override { SCol::reset(); }
    void TearDown() override { SCol::reset(); }

    QString write(const QByteArray &content)
    {
        const QString path = dir.filePath(QString("colors%1.txt").arg(++files));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    QTemporaryDir dir;
    int files = 0;
};

TEST_F(ColorTableTest, LineRules)
{
    SCol::init(write("100\t255,255,255\n"
                     "140\t0,70,130,200\n"
                     "no tab here 1,2,3\n"
                     "5\t1,2\n"
                     "6\t300,-5,0\n"
                     "x\t1,2,3\n"
                     "7\t 10 , 20 ,30\tremark\r\n"
                     "8\t1,2,3,\n"
                     "9\t1,2,3,4,5\n"
                     "10\t\t1,2,3\n"
                     "\n"),
               false);

    struct Case { unsigned id; bool valid; int r, g, b, a; };
    const Case cases[] = {
        {100, true, 255, 255, 255, 255},
        {140, true, 0, 70, 130, 200},
        {5, false, 0, 0, 0, 0},
        {6, true, 255, 0, 0, 255},
        {0, true, 1, 2, 3, 255},     // a word as id
        {7, true, 10, 20, 30, 255},  // blanks and a remark
        {8, true, 1, 2, 3, 0},       // trailing comma: alpha 0
        {9, true, 1, 2, 3, 255},     // five parts stay opaque
        {10, false, 0, 0, 0, 0},     // empty colour field
    };
    for (const Case &c : cases) {
        const QColor colour = SCol::c(c.id);
        EXPECT_EQ(colour.isValid(), c.valid) << c.id;
        if (c.valid) {
            EXPECT_EQ(colour, QColor(c.r, c.g, c.b, c.a)) << c.id;
        }
    }
    EXPECT_FALSE(SCol::c(11).isValid()) << "no line defines 11";
}

TEST_F(ColorTableTest, ReplaceDecidesWhichLineWins)
{
    const QString twice = write("100\t255,255,255\n100\t0,0,0\n");
    SCol::init(twice, false);
    EXPECT_EQ(SCol::c(100), QColor(255, 255, 255));
    SCol::reset();
    SCol::init(twice, true);
    EXPECT_EQ(SCol::c(100), QColor(0, 0, 0));

    // A product table over the platform's: its ids win, the others stay.
    SCol::reset();
    SCol::init(write("100\t1,1,1\n110\t2,2,2\n"), false);
    SCol::init(write("100\t9,9,9\n"), true);
    EXPECT_EQ(SCol::c(100), QColor(9, 9, 9));
    EXPECT_EQ(SCol::c(110), QColor(2, 2, 2));

    SCol::init(QString(), true);
    SCol::init(dir.filePath("missing.txt"), true);
    EXPECT_EQ(SCol::c(100), QColor(9, 9, 9)) << "nothing to read changes nothing";
}

TEST_F(ColorTableTest, ColourText)
{
    ScaleServices services(1.0);
    SCol::init(write("1\t1,2,3\n2\t1,2,3,128\n5\t1,2\n"), true);
    EXPECT_EQ(QssSkin::rgb(1), "rgb(1, 2, 3)");
    EXPECT_EQ(QssSkin::rgb(2), "rgba(1, 2, 3, 128)");
    EXPECT_EQ(QssSkin::rgb(99), "rgb(0, 0, 0)") << "a missing id is black";
    EXPECT_EQ(QssSkin::rgb(5), "rgb(0, 0, 0)") << "an invalid colour is black";
    EXPECT_EQ(QssSkin::bkg(1), "background-color: rgb(1, 2, 3)");
    EXPECT_EQ(QssSkin::bkg(QColor(4, 5, 6, 7)), "background-color: rgba(4, 5, 6, 7)");
    EXPECT_EQ(QssSkin::color(99), "color: rgb(0, 0, 0)");
    EXPECT_EQ(QssSkin::font(false), "font: 12pt \"Verdana\"");
    EXPECT_EQ(QssSkin::font(true), "font: bold 12pt \"Verdana\"");
}

TEST_F(ColorTableTest, ScaledSizes)
{
    struct Case { double scale; int n; const char *text; };
    for (const Case &c : {Case{1.0, 3, "3px"}, Case{1.5, 3, "4.5px"}, Case{1.25, 3, "3.75px"},
                          Case{2.0, 0, "0px"}, Case{1.5, -1, "0px"}}) {
        ScaleServices services(c.scale);
        EXPECT_EQ(QssSkin::sizePx(c.n), c.text) << c.scale << " " << c.n;
    }
}

TEST_F(ColorTableTest, ButtonRules)
{
    SCol::init(write("70\t0,92,153\n80\t0,80,140\n100\t255,255,255\n102\t150,170,190,128\n"), true);
    ScaleServices services(1.5);
    EXPECT_EQ(QssSkin::pushbutton().toStdString(),
              "QPushButton { background-color: rgb(0, 92, 153); color: rgb(255, 255, 255);"
              "font: 12pt \"Verdana\"; border: 1.5px solid rgb(0, 92, 153); padding-top: 3px; "
              "padding-right: 37.5px; padding-bottom: 3px; padding-left: 37.5px}"
              "QPushButton:disabled { color: rgba(150, 170, 190, 128); }");
    EXPECT_EQ(QssSkin::dialogButtonBox().toStdString(),
              "QDialogButtonBox { button-layout: 1; background-color: rgb(0, 80, 140); "
              "color: rgb(255, 255, 255); font: 12pt \"Verdana\"; "
              "border: 7.5px solid rgb(0, 80, 140);}");
}

TEST_F(ColorTableTest, GradientAndProgressBarRules)
{
    SCol::init(write("100\t255,255,255\n140\t0,92,153\n141\t0,50,100,200\n160\t1,2,3\n170\t4,5,6\n"),
               true);
    // The gradient points are the widget's own box, never scaled.
    ScaleServices services(1.5);
    EXPECT_EQ(QssSkin::bkgGradient(160, 170, QPoint(0, 1), QPoint(0, 0)).toStdString(),
              "background-color: qlineargradient(spread:pad, x1:0, y1:1, x2:0, y2:0, "
              "stop:0 rgb(1, 2, 3), stop:1 rgb(4, 5, 6));");
    EXPECT_EQ(QssSkin::bkgGradient(140, 160, QPoint(-1, 2), QPoint(3, -4)).toStdString(),
              "background-color: qlineargradient(spread:pad, x1:-1, y1:2, x2:3, y2:-4, "
              "stop:0 rgb(0, 92, 153), stop:1 rgb(1, 2, 3));");
    EXPECT_EQ(QssSkin::progressBar().toStdString(),
              "QProgressBar { background-color: rgb(255, 255, 255); border: none; }"
              "QProgressBar::chunk { background-color: qlineargradient(spread:pad, x1:0, y1:0, "
              "x2:1, y2:0, stop:0 rgb(0, 92, 153), stop:1 rgba(0, 50, 100, 200));; }");
}

} // namespace
