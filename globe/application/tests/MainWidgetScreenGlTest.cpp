// The view as a picture: the capture the save, print and clipboard share, on a known frame of
// four coloured quadrants drawn instead of the globe.
#include "CG3D_Engine.h"
#include "CG3D_Vars.h"
#include "CQGL_VelmoraRavave.h"
#include "CStr.h"
#include "GlobalBoxes.h"
#include "GlobalErrorLog.h"
#include "GlobalMetrics.h"
#include "GlobalStartState.h"
#include "GlobeWidgetHarness.h"
#include "MainWidgetSupport.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPrinter>
#include <QRegularExpression>

#include <GL/gl.h>

#include <unistd.h>

#include <optional>

namespace {

struct SRgb {
    int r, g, b;
    bool operator==(const SRgb &o) const { return r == o.r && g == o.g && b == o.b; }
};

std::ostream &operator<<(std::ostream &out, const SRgb &c)
{
    return out << '(' << c.r << ',' << c.g << ',' << c.b << ')';
}

constexpr SRgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0}, kWhite{255, 255, 255};
// The generated logo's band.
constexpr SRgb kLogoBand{24, 72, 150};
constexpr SRgb kLogoTopLine{90, 150, 220};

// Draws four quadrants over the part of the window a capture reads (its sides rounded down
// to multiples of 16, less the panel) and white around it, so a capture that reads the
// wrong rows or columns shows white or the wrong colour at its edges.
class QuadrantWidget : public CQGL_VelmoraRavave
{
public:
    bool mQuadrants = false;
    bool mSwapped = false; // the other colours, to tell two captures apart
    bool mHeightText = false; // the whiteboard face's height readout over the quadrants
    std::optional<bool> mOverlayDuringDraw;

protected:
    void Draw() override
    {
        if (!mQuadrants) {
            CQGL_VelmoraRavave::Draw();
            return;
        }
        mOverlayDuringDraw = OverlayVisible();
        const int w = int(GlobalWindowWidth()) / 16 * 16;
        const int h = int(GlobalWindowHeightValue()) / 16 * 16 - int(GlobalPanelHeight());
        Fill(0, 0, int(GlobalWindowWidth()), int(GlobalWindowHeightValue()), kWhite);
        // OpenGL counts rows from the bottom: the top half starts at h / 2.
        const SRgb topLeft = mSwapped ? kGreen : kRed, topRight = mSwapped ? kRed : kGreen;
        Fill(0, h / 2, w / 2, h - h / 2, topLeft);
        Fill(w / 2, h / 2, w - w / 2, h - h / 2, topRight);
        Fill(0, 0, w / 2, h / 2, kBlue);
        Fill(w / 2, 0, w - w / 2, h / 2, kYellow);
        glDisable(GL_SCISSOR_TEST);
        if (mHeightText)
            DrawTextHoehe();
    }

private:
    static void Fill(int x, int y, int w, int h, SRgb c)
    {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

// A pixel of a capture, which holds blue, green, red.
SRgb At(const CDataRect &picture, int x, int y)
{
    const unsigned char *p = picture.mData + (size_t(y) * picture.mWidth + x) * 3;
    return {p[2], p[1], p[0]};
}

SRgb At(const QImage &image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return {c.red(), c.green(), c.blue()};
}

struct SCaptured {
    CDataRect mPicture;
    ~SCaptured() { mPicture.DeleteData(); }
};

class MainWidgetScreen : public RecordedProgramTest
{
protected:
    void SetUp() override
    {
        RecordedProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(mFolder->LinkSampleData("printlogo.png"));
    }

    void TearDown() override
    {
        RecordedProgramTest::TearDown();
        SetGlobalRetinaScaleFactor(1.0f);
    }

    // The widget in run mode at `width` x `height` with the panel of 55 pixels, drawing the
    // quadrants.
    QuadrantWidget &Running(int width = 1101, int height = 700)
    {
        QuadrantWidget &widget = ShowWidget<QuadrantWidget>();
        CG3D_Vars::SaveVarInt("MENU_DIALOG_VISIBLE", 0);
        mNow = 0;
        widget.updateGL();
        mNow = 2000;
        widget.updateGL();
        // The dialogs come with the tick after the first globe frame.
        widget.ShowWindowsAfterFrame();
        EXPECT_EQ(widget.mAppMode, EAPPMODE_RUN);
        widget.resize(width, height);
        EXPECT_TRUE(WaitFor([&] {
            widget.updateGL();
            return int(GlobalWindowWidth()) == width && int(GlobalWindowHeightValue()) == height;
        }));
        GlobalSetPanelHeight(55.0f);
        widget.mQuadrants = true;
        return widget;
    }

    // Answers the save dialog with `name` (relative names lie in the home folder) and
    // remembers what it was asked.
    void AnswerSave(CQGL_VelmoraRavave &widget, const QString &name)
    {
        widget.FileDialogs().SetSaveChooser(
            [this, name](QWidget *parent, const QString &caption, const QString &folder, const QString &filter) {
                mAsked = QStringList{caption, folder, filter};
                mAskedParent = parent;
                return name.isEmpty() || QDir::isAbsolutePath(name) ? name : mHome + QLatin1Char('/') + name;
            });
    }

    QStringList HomeFiles() const
    {
        return QDir(mHome).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }

    QStringList mAsked;
    QWidget *mAskedParent = reinterpret_cast<QWidget *>(1);
};

TEST_F(MainWidgetScreen, CaptureReadsTheGlobeAreaFlippedWithTheLogo)
{
    QuadrantWidget &widget = Running();
    SCaptured captured;
    ASSERT_TRUE(widget.CaptureScreen(&captured.mPicture));
    const CDataRect &picture = captured.mPicture;
    // 1101 x 700 rounded down to 1088 x 688, less the panel of 55.
    ASSERT_EQ(picture.mWidth, 1088);
    ASSERT_EQ(picture.mHeight, 633);
    EXPECT_EQ(picture.mBits, 24u);
    // The top row first, in the writer's blue-green-red: the quadrants in their corners.
    EXPECT_EQ(At(picture, 0, 0), kRed);
    EXPECT_EQ(At(picture, 1087, 0), kGreen);
    EXPECT_EQ(At(picture, 0, 632), kBlue);
    EXPECT_EQ(At(picture, 1087, 632), kYellow);
    // The edges between them, exact to the row and column.
    EXPECT_EQ(At(picture, 543, 0), kRed);
    EXPECT_EQ(At(picture, 544, 0), kGreen);
    EXPECT_EQ(At(picture, 0, 316), kRed);
    EXPECT_EQ(At(picture, 0, 317), kBlue);
    // The logo (220 x 36) ends 8 pixels from the picture's lower right corner.
    EXPECT_EQ(At(picture, 1079, 624), kLogoBand);
    EXPECT_EQ(At(picture, 1080, 624), kYellow);
    EXPECT_EQ(At(picture, 1079, 625), kYellow);
    EXPECT_EQ(At(picture, 1088 - 8 - 220, 633 - 8 - 36 + 20), kLogoBand);
    EXPECT_EQ(At(picture, 1088 - 8 - 221, 633 - 8 - 36 + 20), kYellow);
    // The controls were hidden for the frame and are back.
    EXPECT_EQ(widget.mOverlayDuringDraw, std::optional<bool>(false));
    EXPECT_TRUE(widget.OverlayVisible());
}

TEST_F(MainWidgetScreen, LogoScaledAndPlacedByThePixelRatio)
{
    QuadrantWidget &widget = Running();
    SetGlobalRetinaScaleFactor(2.0f);
    SCaptured captured;
    ASSERT_TRUE(widget.CaptureScreen(&captured.mPicture));
    // Twice the logo, 16 pixels from the corner.
    EXPECT_EQ(At(captured.mPicture, 1071, 616), kLogoBand);
    EXPECT_EQ(At(captured.mPicture, 1072, 616), kYellow);
    EXPECT_EQ(At(captured.mPicture, 1071, 617), kYellow);
    EXPECT_EQ(At(captured.mPicture, 1088 - 16 - 440, 616), kLogoBand);
    EXPECT_EQ(At(captured.mPicture, 1088 - 16 - 441, 616), kYellow);
    EXPECT_EQ(At(captured.mPicture, 1071, 633 - 16 - 72), kLogoTopLine);
    EXPECT_EQ(At(captured.mPicture, 1071, 633 - 16 - 73), kYellow);
}

TEST_F(MainWidgetScreen, WithoutALogoFileThePictureStaysWhole)
{
    QuadrantWidget &widget = Running();
    ASSERT_TRUE(QFile::remove(mResources + QStringLiteral("/daten/printlogo.png")));
    SCaptured captured;
    ASSERT_TRUE(widget.CaptureScreen(&captured.mPicture));
    EXPECT_EQ(At(captured.mPicture, 1079, 624), kYellow);
    EXPECT_EQ(At(captured.mPicture, 900, 600), kYellow);
}

// The height readout of the whiteboard face has the place of the German word; the English
// one is longer and still ends inside the window.
TEST_F(MainWidgetScreen, TheEnglishHeightReadoutEndsInsideTheWindow)
{
    QuadrantWidget &widget = Running(1104, 704); // no columns or rows rounded off
    ASSERT_TRUE(QFile::remove(mResources + QStringLiteral("/daten/printlogo.png")));
    ASSERT_TRUE(mFolder->LinkSampleData("strings.tabsv"));
    // A main widget started by an earlier test of this process may have read the sample's texts
    // already; the table would append them to themselves.
    if (QByteArray(CStr::t(135)) == "?") {
        ASSERT_TRUE(CStr::Init(QFile::encodeName(mResources + QStringLiteral("/daten/strings.tabsv")).constData()));
    }
    CStr::SetLanguage(ELANGUAGE_ENGLISH);
    ASSERT_STREQ(CStr::t(135), "Height");
    widget.mHeightText = true;
    SCaptured captured;
    ASSERT_TRUE(widget.CaptureScreen(&captured.mPicture));
    CStr::SetLanguage(ELANGUAGE_GERMAN);
    const CDataRect &picture = captured.mPicture;
    ASSERT_EQ(picture.mWidth, 1104);
    // The text's baseline lies 24 rows above the window's bottom.
    const int bottom = int(picture.mHeight) - 1;
    const auto textIn = [&](int x0, int x1) {
        for (int y = bottom - 40; y <= bottom - 16; ++y)
            for (int x = x0; x <= x1; ++x)
                if (!(At(picture, x, y) == kYellow))
                    return true;
        return false;
    };
    EXPECT_TRUE(textIn(1104 - 160, 1104 - 9)) << "no readout drawn";
    EXPECT_FALSE(textIn(1104 - 7, 1104 - 1)) << "the readout runs to the window's edge";
}

TEST_F(MainWidgetScreen, TheControlsComeBackAfterAStereoModeHidThem)
{
    QuadrantWidget &widget = Running();
    widget.SwitchStereoAnaglyph();
    ASSERT_FALSE(widget.OverlayVisible());
    // The stereo mode has no panel.
    SCaptured captured;
    ASSERT_TRUE(widget.CaptureScreen(&captured.mPicture));
    EXPECT_EQ(captured.mPicture.mHeight, 688);
    EXPECT_EQ(widget.mOverlayDuringDraw, std::optional<bool>(false));
    EXPECT_TRUE(widget.OverlayVisible());
}

TEST_F(MainWidgetScreen, SaveWritesThePngUnderTheChosenName)
{
    QuadrantWidget &widget = Running();
    const struct {
        QString answer;
        QString written; // empty: nothing is written
    } cases[] = {
        {QStringLiteral("bild"), QStringLiteral("bild")},
        {QString(), QString()},
        {QStringLiteral("Bild ü.png"), QStringLiteral("Bild ü.png")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        for (const QString &file : HomeFiles())
            QFile::remove(mHome + QLatin1Char('/') + file);
        AnswerSave(widget, c.answer);
        widget.SlotSaveScreen();
        EXPECT_EQ(mAsked, QStringList({QStringLiteral("Bildschirm speichern"), QDir::homePath(), QStringLiteral("*.png")}));
        EXPECT_EQ(mAskedParent, nullptr);
        const QStringList written = c.written.isEmpty() ? QStringList() : QStringList{c.written};
        EXPECT_EQ(HomeFiles(), written);
        if (c.written.isEmpty())
            continue;
        const QImage saved(mHome + QLatin1Char('/') + c.written, "PNG");
        ASSERT_EQ(saved.size(), QSize(1088, 633));
        EXPECT_FALSE(saved.hasAlphaChannel());
        EXPECT_EQ(At(saved, 0, 0), kRed);
        EXPECT_EQ(At(saved, 1087, 632), kYellow);
        EXPECT_EQ(At(saved, 1079, 624), kLogoBand);
    }
    EXPECT_TRUE(mBoxes.isEmpty()) << mBoxes.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainWidgetScreen, AFailedSaveIsReportedWithThePath)
{
    QuadrantWidget &widget = Running();
    const QString locked = mHome + QStringLiteral("/gesperrt");
    ASSERT_TRUE(QDir().mkpath(locked));
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    WriteFile(mHome + QStringLiteral("/datei"), "no folder");
    QStringList targets = {mHome + QStringLiteral("/datei/bild.png")};
    // A process that may write anywhere cannot be kept out of the locked folder.
    if (access(QFile::encodeName(locked).constData(), W_OK) != 0)
        targets << locked + QStringLiteral("/bild.png");
    for (const QString &target : targets) {
        SCOPED_TRACE(target.toStdString());
        mBoxes.clear();
        AnswerSave(widget, target);
        widget.SlotSaveScreen();
        EXPECT_EQ(mBoxes, QStringList{QStringLiteral("Das Bild konnte nicht gespeichert werden: ") + target});
        EXPECT_FALSE(QFile::exists(target));
    }
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(ExitStatus().has_value());
}

// What a printed PDF says about its page and picture.
struct SPdfPage {
    bool mLandscape = false;
    QSize mPicture;
    bool mTitled = false;
};

SPdfPage ReadPdf(const QString &path)
{
    QFile file(path);
    SPdfPage page;
    if (!file.open(QIODevice::ReadOnly))
        return page;
    const QByteArray pdf = file.readAll();
    // All of it: the title's UTF-16 holds zero bytes.
    const QString text = QString::fromLatin1(pdf.constData(), pdf.size());
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("/MediaBox \\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)")).match(text);
    if (box.hasMatch())
        page.mLandscape = box.captured(1).toDouble() > box.captured(2).toDouble();
    const QRegularExpressionMatch image = QRegularExpression(
        QStringLiteral("/Subtype /Image[^>]*?/Width (\\d+)[^>]*?/Height (\\d+)")).match(text);
    if (image.hasMatch())
        page.mPicture = QSize(image.captured(1).toInt(), image.captured(2).toInt());
    // The title as Qt writes it: UTF-16 with a byte-order mark, in hex or as bytes.
    QByteArray utf16("\xfe\xff", 2);
    for (const QChar c : QStringLiteral("Velmora Ravave Online"))
        utf16 += char(0) + QByteArray(1, char(c.unicode()));
    page.mTitled = pdf.contains(utf16) || pdf.toLower().contains(utf16.toHex())
                   || pdf.contains("(Velmora Ravave Online)");
    return page;
}

// Prints the widget's view into a PDF file; what the file says.
SPdfPage PrintToPdf(QuadrantWidget &widget, const QString &pdf, QWidget **askedParent)
{
    widget.PrintDialogs().SetChooser([&](QPrinter *printer, QWidget *parent) {
        *askedParent = parent;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return true;
    });
    widget.SlotPrintScreen();
    return ReadPdf(pdf);
}

TEST_F(MainWidgetScreen, PrintPutsAWidePictureOnALandscapePage)
{
    QuadrantWidget &widget = Running();
    QWidget *askedParent = nullptr;
    const QString pdf = mDir.path() + QStringLiteral("/seite.pdf");
    const SPdfPage page = PrintToPdf(widget, pdf, &askedParent);
    EXPECT_TRUE(mBoxes.isEmpty()) << mBoxes.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(askedParent, &widget);
    EXPECT_TRUE(page.mLandscape);
    EXPECT_EQ(page.mPicture, QSize(1088, 633));
    EXPECT_TRUE(page.mTitled);
    // Nothing is left in the home folder.
    EXPECT_EQ(HomeFiles(), QStringList());
}

TEST_F(MainWidgetScreen, PrintPutsATallPictureOnAPortraitPage)
{
    QuadrantWidget &widget = Running(600, 700);
    QWidget *askedParent = nullptr;
    const QString pdf = mDir.path() + QStringLiteral("/hoch.pdf");
    const SPdfPage page = PrintToPdf(widget, pdf, &askedParent);
    EXPECT_TRUE(mBoxes.isEmpty()) << mBoxes.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_FALSE(page.mLandscape);
    EXPECT_EQ(page.mPicture, QSize(592, 633));
    EXPECT_EQ(HomeFiles(), QStringList());
}

TEST_F(MainWidgetScreen, ARejectedPrintDialogPrintsNothing)
{
    QuadrantWidget &widget = Running();
    const QString pdf = mDir.path() + QStringLiteral("/nie.pdf");
    widget.PrintDialogs().SetChooser([&](QPrinter *printer, QWidget *) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return false;
    });
    widget.mOverlayDuringDraw.reset();
    widget.SlotPrintScreen();
    EXPECT_FALSE(QFile::exists(pdf));
    // Not even a capture was made.
    EXPECT_FALSE(widget.mOverlayDuringDraw.has_value());
}

TEST(MainWidgetPrintTarget, FullPrintableWidthInThePicturesProportions)
{
    const struct {
        QRect printable;
        QSize picture;
        QRect target;
    } cases[] = {
        {QRect(20, 30, 1000, 700), QSize(1088, 633), QRect(0, 0, 1000, 581)},
        // A tall picture keeps the width and may run below the page.
        {QRect(0, 0, 500, 700), QSize(300, 900), QRect(0, 0, 500, 1500)},
        {QRect(0, 0, 500, 700), QSize(0, 0), QRect()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CQGL_VelmoraRavave::PrintTarget(c.printable, c.picture), c.target);
}

TEST_F(MainWidgetScreen, ClipboardGetsAnImageOfItsOwn)
{
    QuadrantWidget &widget = Running();
    QClipboard *clipboard = QGuiApplication::clipboard();
    widget.ScreenToClippboard();
    const QImage first = clipboard->image();
    ASSERT_EQ(first.size(), QSize(1088, 633));
    const QImage expected = widget.CaptureImage();
    ASSERT_EQ(expected.format(), QImage::Format_ARGB32);
    EXPECT_EQ(first.convertToFormat(QImage::Format_ARGB32), expected);
    EXPECT_EQ(qAlpha(expected.pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(expected.pixel(1087, 632)), 255);
    EXPECT_EQ(At(first, 0, 0), kRed);
    EXPECT_EQ(At(first, 1079, 624), kLogoBand);

    // A second copy leaves the first image readable and replaces it on the clipboard.
    widget.mSwapped = true;
    widget.ScreenToClippboard();
    EXPECT_EQ(At(first, 0, 0), kRed);
    EXPECT_EQ(At(first, 1087, 0), kGreen);
    const QImage second = clipboard->image();
    EXPECT_EQ(At(second, 0, 0), kGreen);
    EXPECT_EQ(At(second, 1087, 0), kRed);
}

TEST_F(MainWidgetScreen, ControlF8CopiesTheView)
{
    QuadrantWidget &widget = Running();
    QGuiApplication::clipboard()->clear();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F8, Qt::ControlModifier);
    QCoreApplication::sendEvent(&widget, &press);
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(1088, 633));
    EXPECT_EQ(At(copied, 1087, 632), kYellow);
    CQGL_VelmoraRavave::GlobalShowTileInfo2() = false;
}

} // namespace
