// The globe's interface as the generator writes it: twin pictures of both display scales, the
// cut-outs the program takes from its tableaux, the numbers of the 2x description, the line
// ends, the bitmap fonts, the interface texts and a second run giving the same bytes.
#include "CStr.h"
#include "CQtNightControlDialog.h"
#include "CQtTabDialog.h"
#include "CartoFonts.h"
#include "GlobeInterface.h"
#include "GlobeInterfaceLayout.h"
#include "SampleInputs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDirIterator>
#include <QLabel>
#include <QFile>
#include <QFontMetricsF>
#include <QIcon>
#include <QImage>
#include <QListWidget>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtMath>

#include <map>
#include <memory>

namespace {

// Checks the generator's output as bytes and pictures, and in the program's own dialogs, without
// the GL toolkit. A fixture writes the interface once into a temporary folder, and the tests
// compare the two display scales, the tableaux, the bitmap fonts and the texts found there; the
// last test writes it again elsewhere and compares the bytes. The language and the current folder
// are global to the process, so tests that change them put them back. readAll gives an empty array
// for a file that cannot be opened.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Holds one generated interface for all tests of the suite. They treat it as read-only, since
// SecondRunGivesTheSameBytes compares a fresh run against these very files.
class GlobeInterfaceTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sDir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(sDir->isValid());
        // The daten folder is made before the generator runs, and the second run below starts in
        // the same way.
        QDir().mkpath(sDir->filePath(QStringLiteral("daten")));
        QString error;
        const SampleInputs inputs(SampleInputs::defaultGeodataFolder(), SampleInputs::defaultMarbleFolder(),
                                  CartoFonts::defaultFolder());
        ASSERT_TRUE(GlobeInterface(inputs.dayTexture()).write(QDir(sDir->path()), &error)) << error.toStdString();
    }
    static void TearDownTestSuite() { sDir.reset(); }

    static QString path(const QString &relative) { return sDir->filePath(relative); }
    // The interface texts, read once: the table adds what it reads to what it has.
    static bool LoadTexts()
    {
        // The static local makes Init run once however many tests ask, and each of them still gets
        // the result of that one call.
        static const bool loaded = CStr::Init(QFile::encodeName(path(QStringLiteral("daten/strings.tabsv"))).constData());
        return loaded;
    }

    static inline std::unique_ptr<QTemporaryDir> sDir;
};

TEST_F(GlobeInterfaceTest, TwinPicturesAreTwiceTheSize)
{
    QDirIterator pictures(path(QStringLiteral("Resource1x")), {QStringLiteral("*.png")}, QDir::Files,
                          QDirIterator::Subdirectories);
    int count = 0;
    while (pictures.hasNext()) {
        const QString single = pictures.next();
        QString twin = single;
        // The twin has the same relative path and differs only in the folder of its scale.
        twin.replace(QStringLiteral("Resource1x"), QStringLiteral("Resource2x"));
        if (single.endsWith(QStringLiteral("Gradnetz.png")) || single.endsWith(QStringLiteral("halo5.png")))
            continue; // the graticule's own files, not part of the interface
        const QImage a(single);
        const QImage b(twin);
        // This also guards the size check: a 1x picture that cannot be read has the size 0 x 0,
        // which a readable twin never equals when doubled.
        ASSERT_FALSE(b.isNull()) << twin.toStdString();
        EXPECT_EQ(b.size(), a.size() * 2) << single.toStdString();
        ++count;
    }
    EXPECT_EQ(count, 9); // seven tableaux and two fonts
}

TEST_F(GlobeInterfaceTest, CutOutsLieInsideTheirTableaux)
{
    using namespace GlobeInterfaceLayout;
    // Qt counts both corner points as part of such a rectangle, so (734, 284) to (787, 322) is 54
    // x 39 pixels.
    const struct {
        const char *tableau;
        QRect rect;
    } cases[] = {
        {"Tab1", QRect(QPoint(734, 284), QPoint(787, 322))},     {"Tab1", QRect(QPoint(880, 275), QPoint(928, 321))},
        {"Tab1", QRect(QPoint(960, 270), QPoint(1013, 322))},    {"TabStart", QRect(QPoint(0, 0), QPoint(642, 482))},
        {"TabStart", QRect(QPoint(668, 20), QPoint(850, 199))},  {"TabStartEng", QRect(QPoint(0, 0), QPoint(642, 482))},
        {"TabStartGrundschule", QRect(QPoint(668, 20), QPoint(850, 199))},
    };
    for (const auto &c : cases) {
        const QImage picture(path(QStringLiteral("Resource1x/%1.png").arg(QLatin1String(c.tableau))));
        EXPECT_EQ(picture.size(), QSize(kTableauWidth, kTableauHeight)) << c.tableau;
        EXPECT_TRUE(picture.rect().contains(c.rect)) << c.tableau;
        // Something is drawn there.
        const QRect r = c.rect.adjusted(0, 0, -1, -1);
        // Every second pixel in both directions is sampled. The first case leaves 53 x 38 pixels,
        // of which 27 x 19 = 513 are looked at, and more than 20 of them must not be fully
        // transparent.
        int opaque = 0;
        for (int y = r.top(); y <= r.bottom(); y += 2)
            for (int x = r.left(); x <= r.right(); x += 2)
                opaque += qAlpha(picture.pixel(x, y)) > 0;
        EXPECT_GT(opaque, 20) << c.tableau << " " << c.rect.x();
    }
}

// The records of a description, fields split at TAB.
QVector<QList<QByteArray>> records(const QByteArray &bytes)
{
    QVector<QList<QByteArray>> out;
    for (const QByteArray &line : bytes.split('\n')) {
        // The piece after the last line end is empty and would otherwise count as a record.
        if (line.isEmpty())
            continue;
        // The lines end in CR LF and are split at LF, so the CR would stick to the last field and
        // spoil comparisons and number conversion.
        QByteArray record = line;
        if (record.endsWith('\r'))
            record.chop(1);
        out.append(record.split('\t'));
    }
    return out;
}

TEST_F(GlobeInterfaceTest, TwoXDescriptionDoublesOnlyWhatTheLoaderTakesAsWritten)
{
    // Field indices that the loader does not scale, per tag.
    const std::map<QByteArray, QVector<int>> unscaled = {
        {"FRAMEREF", {2, 3}}, {"TPARAMS", {1, 2}}, {"OPOS", {1, 2}}, {"LINE", {2, 3, 4, 5}},
        {"BRADIUS", {1}},     {"RADIUS", {1}},
    };
    std::map<QByteArray, int> doubled;
    // Both calls give pairs of file name and content in the same order, so the descriptions are
    // compared by index.
    const auto single = GlobeInterface::descriptions(1);
    const auto twin = GlobeInterface::descriptions(2);
    ASSERT_EQ(single.size(), twin.size());
    for (int f = 0; f < single.size(); ++f) {
        // The content returned in memory must be what the fixture's run wrote to disk, otherwise
        // the comparison below would say nothing about the files.
        EXPECT_EQ(readAll(path(QStringLiteral("Resource2x/") + twin[f].first)), twin[f].second);
        const auto a = records(single[f].second);
        const auto b = records(twin[f].second);
        ASSERT_EQ(a.size(), b.size()) << single[f].first.toStdString();
        for (int i = 0; i < a.size(); ++i) {
            const QByteArray tag = a[i].value(0);
            // Starts empty, so a tag without a rule must be identical at both scales. Two tags
            // depend on more than their name: PROPERTY doubles its value only for LINEHEIGHT and
            // RIGHTBORDER, and NAME only for a LISTBOX with exactly five fields.
            QVector<int> fields;
            if (unscaled.count(tag))
                fields = unscaled.at(tag);
            else if (tag == "PROPERTY" && (a[i].value(1) == "LINEHEIGHT" || a[i].value(1) == "RIGHTBORDER"))
                fields = {2};
            else if (tag == "NAME" && a[i].value(1) == "LISTBOX" && a[i].size() == 5)
                fields = {3, 4};
            // The loop below uses one index for both records, so unequal lengths have to stop the
            // test here.
            ASSERT_EQ(a[i].size(), b[i].size()) << a[i].join(' ').toStdString();
            for (int k = 0; k < a[i].size(); ++k) {
                if (fields.contains(k)) {
                    // A 12 in the 1x description must be a 24 in the 2x one.
                    EXPECT_EQ(b[i][k].toInt(), 2 * a[i][k].toInt()) << a[i].join(' ').toStdString();
                    ++doubled[tag];
                } else {
                    EXPECT_EQ(b[i][k], a[i][k]) << a[i].join(' ').toStdString(); // CHILD, IRECT, FRECT ... as 1x
                }
            }
        }
    }
    // Shows that the rules were really applied: a tag missing from the descriptions would
    // otherwise pass unseen. OPOS has a rule above but is not required to occur.
    for (const char *tag : {"FRAMEREF", "TPARAMS", "LINE", "BRADIUS", "RADIUS", "PROPERTY", "NAME"})
        EXPECT_GT(doubled[tag], 0) << tag;
}

TEST_F(GlobeInterfaceTest, DescriptionsUseCrLfAndLatin1)
{
    for (const char *scale : {"Resource1x", "Resource2x"}) {
        QDirIterator files(path(QLatin1String(scale)), {QStringLiteral("*.r3d")}, QDir::Files);
        // Counted per folder, so five descriptions in one scale cannot make up for missing ones in
        // the other.
        int count = 0;
        while (files.hasNext()) {
            const QByteArray bytes = readAll(files.next());
            ++count;
            ASSERT_TRUE(bytes.endsWith("\r\n"));
            for (int i = 0; i < bytes.size(); ++i) {
                // The pair is checked from both sides: no LF without a CR before it and, below, no
                // CR without an LF after it.
                if (bytes[i] == '\n') {
                    ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << files.fileName().toStdString() << " at " << i;
                }
                if (bytes[i] == '\r') {
                    ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n');
                }
            }
        }
        EXPECT_EQ(count, 5);
    }
    // Umlauts are single Latin-1 bytes, as the bitmap fonts draw one glyph per byte.
    const QByteArray whiteboard = readAll(path(QStringLiteral("Resource1x/Whiteboard.r3d")));
    // The byte FC is the Latin-1 letter ü; C3 BC is the same letter in UTF-8, which would be drawn
    // as two wrong glyphs.
    EXPECT_TRUE(whiteboard.contains("Men\xfc"));
    EXPECT_FALSE(whiteboard.contains("\xc3\xbc"));
}

TEST_F(GlobeInterfaceTest, FontsMatchTheirTypeface)
{
    // The typeface has to be registered with Qt before its metrics are asked for; otherwise the
    // comparison would measure a substitute font.
    CartoFonts::load(CartoFonts::defaultFolder(), nullptr);
    // The file names keep the 1x size in both folders, while the glyphs at 2x are twice as high:
    // verdana13 is drawn with 26 pixels there.
    const struct {
        const char *file;
        int pixels;
    } cases[] = {{"Resource1x/Fonts/R_verdana12.bin", 12}, {"Resource1x/Fonts/R_verdana13.bin", 13},
                 {"Resource2x/Fonts/R_verdana12.bin", 24}, {"Resource2x/Fonts/R_verdana13.bin", 26}};
    for (const auto &c : cases) {
        const QByteArray table = readAll(path(QLatin1String(c.file)));
        // One entry for each of the 256 byte values, each of four 32-bit numbers, which makes 4096
        // bytes.
        ASSERT_EQ(table.size(), 256 * 16) << c.file;
        auto rect = [&table](int code) {
            const auto *v = reinterpret_cast<const uchar *>(table.constData()) + code * 16;
            // The table stores left, top, right and bottom, little-endian, with right and bottom
            // just outside the glyph. QRect counts its corner as inside, hence the 1 taken off: an
            // entry 10, 0, 17, 15 becomes a rectangle 7 wide and 15 high.
            return QRect(QPoint(qFromLittleEndian<qint32>(v), qFromLittleEndian<qint32>(v + 4)),
                         QPoint(qFromLittleEndian<qint32>(v + 8) - 1, qFromLittleEndian<qint32>(v + 12) - 1));
        };
        const QFontMetricsF metrics(CartoFonts::regular(c.pixels));
        for (int code = 32; code < 256; ++code) {
            // The codes 127 to 159 are control characters in Latin-1 and have no glyph to measure.
            if (code >= 127 && code < 160)
                continue;
            // Cells are whole pixels and advances are fractions, so they may differ by up to one
            // pixel.
            EXPECT_NEAR(rect(code).width(), metrics.horizontalAdvance(QChar(code)), 1.0) << c.file << " " << code;
            // A line of text relies on cells of equal height; the space stands for all of them.
            EXPECT_EQ(rect(code).height(), rect(32).height()) << c.file << " " << code;
        }
        EXPECT_EQ(rect(32).height(), qCeil(metrics.ascent() + metrics.descent())) << c.file;
        // The picture lies beside its table under the name without the prefix: R_verdana12.bin
        // belongs to verdana12.png.
        QImage picture(path(QLatin1String(c.file)).replace(QStringLiteral("R_"), QString()).replace(
            QStringLiteral(".bin"), QStringLiteral(".png")));
        ASSERT_FALSE(picture.isNull());
        for (const QChar ch : QStringLiteral("äöüÄÖÜß°")) {
            const QRect r = rect(ch.unicode());
            // These characters lie below 256, so their Unicode value is also their index in the
            // table. An empty cell would make the ink count below meaningless.
            ASSERT_FALSE(r.isEmpty()) << c.file << " " << ch.unicode();
            int ink = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    ink += qAlpha(picture.pixel(x, y)) > 128;
            // Only pixels more than half opaque count as ink. The limit is low because the degree
            // sign at 12 pixels is tiny.
            EXPECT_GT(ink, 2) << c.file << " " << ch.unicode();
        }
    }
}

// The dialogs' sliders draw this picture as their handle; without it they show none.
TEST_F(GlobeInterfaceTest, SliderHandlePictureIsThere)
{
    const QImage handle(path(QStringLiteral("daten/buttons/slider75.png")));
    ASSERT_FALSE(handle.isNull());
    EXPECT_EQ(handle.size(), QSize(18, 10));
    // The middle of the handle must be fully opaque, as a picture of the right size could still be
    // empty.
    EXPECT_EQ(handle.pixelColor(9, 5).alpha(), 255);
}

TEST_F(GlobeInterfaceTest, InterfaceTextsInBothLanguages)
{
    ASSERT_TRUE(LoadTexts());
    // Terms that are the same in both languages are included on purpose of the lookup: an id must
    // give a text in either language even when the two do not differ.
    const struct {
        unsigned id;
        const char *german;
        const char *english;
    } cases[] = {
        {0, "mi", "mi"},
        {1, "Strecke:", "Distance:"},
        {2, "Grosskreis:", "Great circle:"},
        {135, "Höhe", "Height"},
        {139, "Legende", "Key"},
        {165, "Flug speichern", "Save flight"},
        {182, "Ortszeit", "Local time"},
        {190, "Weiter", "Continue"},
        {2703, "Einsetzen", "Insert"},
        {150, "Passwort:", "Password:"},
        {202, "Proxy Einstellungen des Systems verwenden", "Use the system's proxy settings"},
        {220, "Die Verbindung wird geprüft …", "Testing the connection …"},
        {1002, "Eine neue Programmversion ist verfügbar. Jetzt herunterladen?",
         "A new program version is available. Download it now?"},
        {1110, "Ja", "Yes"},
        {107, "Land:", "Country:"},
        {1043, "O", "E"},
        {1111, "Nein", "No"},
        {2401, "Größe:", "Size:"},
        {2502, "Alles löschen", "Clear all"},
        {6, "Karten", "Maps"},
        {1602, "Alle Ebenen einschalten", "Switch on all layers"},
        {4501, "Beim Programmstart auf neue Version testen", "Look for a new version at start"},
        {2810, "Szene aus", "Scene off"},
        {3001, "Die Kartenliste wird geladen …", "Loading the map list …"},
        {50, "über 3 Millionen Einwohner", "over 3 million inhabitants"},
        {58, "nur Hauptstädte", "Capitals only"},
        {74, "Gewässernamen", "Names of waters"},
        {1600, "Infolayers", "Information layers"},
        {172, "Frühling", "Spring"},
        {180, "Beenden", "End"},
        {171, "Winter", "Winter"},
        {181, "Anmerkung: die Angabe der Jahreszeiten bezieht sich auf die Nordhalbkugel der Erde.",
         "Note: the seasons are those of the northern hemisphere of the earth."},
    };
    for (const auto &c : cases) {
        // Value 0 selects the German texts and 1 the English ones. The language is switched for
        // every row, so each id is looked up right after a change in both directions.
        CStr::SetLanguage(ELanguage(0));
        EXPECT_STREQ(CStr::t(c.id), c.german) << c.id;
        CStr::SetLanguage(ELanguage(1));
        EXPECT_STREQ(CStr::t(c.id), c.english) << c.id;
    }
    // An id that the table does not hold gives a question mark and not a null pointer, so callers
    // can pass the result straight on.
    EXPECT_STREQ(CStr::t(4242), "?");
    // The language is global to the process, so the tests that follow get German back.
    CStr::SetLanguage(ELanguage(0));
}

TEST_F(GlobeInterfaceTest, EveryRowOfTheMenusLayerListFindsItsIcon)
{
    const QString previous = QDir::currentPath();
    // The menu reads its icons by paths relative to the current folder, which therefore has to be
    // the generated one while the menu is built.
    ASSERT_TRUE(QDir::setCurrent(sDir->path())) << "the program reads its pictures from its resource folder";
    // The parent is declared first, so the menu is destroyed before it and takes itself off the
    // parent's list of children. The other way round the parent would delete an object on the
    // stack.
    QWidget main;
    CQtTabDialog menu(&main);
    menu.InitLegende();
    // Put back before the first check that can leave the test, so a failure does not strand later
    // tests in the temporary folder.
    QDir::setCurrent(previous);
    QListWidget *list = menu.Ui().listLegende;
    ASSERT_EQ(list->count(), CQtTabDialog::kLayerRows);
    QSet<QByteArray> different;
    for (int row = 0; row < list->count(); ++row) {
        const QIcon icon = list->item(row)->icon();
        ASSERT_FALSE(icon.isNull()) << row;
        // A fixed format of four bytes per pixel makes the raw bytes of the pictures comparable. A
        // row of 39 pixels takes 156 bytes, so there is no padding that could differ.
        const QImage picture = icon.pixmap(QSize(39, 13)).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(picture.size(), QSize(39, 13)) << row;
        int ink = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                ink += qAlpha(picture.pixel(x, y)) > 128 ? 1 : 0;
        EXPECT_GT(ink, 20) << "row " << row << " draws a pictogram";
        // The constructor copies the pixels, which is needed because the picture ends with this
        // pass of the loop. Equal pictures fall together in the set, so its size is the number of
        // different ones.
        different.insert(QByteArray(reinterpret_cast<const char *>(picture.constBits()), int(picture.sizeInBytes())));
    }
    EXPECT_EQ(different.size(), CQtTabDialog::kLayerRows) << "every layer has a picture of its own";

    // The handle of the menus' sliders.
    const QImage handle(path(QStringLiteral("daten/buttons/slider75.png")));
    EXPECT_EQ(handle.size(), QSize(18, 10));
}

// Every caption of the main menu and the day-and-night window in the generator's texts,
// German and English, fits its control.
TEST_F(GlobeInterfaceTest, MenuCaptionsFitInBothLanguages)
{
    ASSERT_TRUE(LoadTexts());
    // Returns the name and text of each label or button whose preferred width exceeds its actual
    // width. Labels with word wrap are left out, since they can grow in height instead.
    const auto cut = [](QWidget *window) {
        QStringList found;
        for (QWidget *control : window->findChildren<QWidget *>()) {
            QString text;
            if (auto *label = qobject_cast<QLabel *>(control))
                text = label->wordWrap() ? QString() : label->text();
            else if (auto *button = qobject_cast<QAbstractButton *>(control))
                text = button->text();
            // Controls on a tab that is not in front are not visible and are skipped, so the
            // caller has to bring each tab forward and ask again.
            if (!text.isEmpty() && control->isVisible() && control->sizeHint().width() > control->width())
                found << control->objectName() + QStringLiteral(": ") + text;
        }
        return found;
    };
    for (const ELanguage language : {ELANGUAGE_GERMAN, ELANGUAGE_ENGLISH}) {
        // Set before the dialogs are built, so that texts fetched during construction and Init are
        // already in the language under test.
        CStr::SetLanguage(language);
        QWidget main;
        CQtTabDialog menu(&main);
        menu.Init(nullptr);
        // Every tab change sets the menu's texts again in the menu's own language.
        menu.SetLanguage(language);
        menu.show();
        for (int tab = 0; tab < menu.GetTabWidget()->count(); ++tab) {
            menu.GetTabWidget()->setCurrentIndex(tab);
            // Lets the pending layout and show events run, so that the widths measured next are
            // the final ones.
            QCoreApplication::processEvents();
            const QStringList found = cut(&menu);
            EXPECT_TRUE(found.isEmpty()) << "language " << language << ", tab " << tab << ": "
                                         << found.join(QStringLiteral("; ")).toStdString();
        }
        // The night window has no tabs to walk through, so one measurement after showing it is
        // enough.
        CQtNightControlDialog night(&main);
        night.Init();
        night.SetLanguage(language);
        night.show();
        QCoreApplication::processEvents();
        const QStringList found = cut(&night);
        EXPECT_TRUE(found.isEmpty()) << "language " << language << ": " << found.join(QStringLiteral("; ")).toStdString();
    }
    // Gives the following tests the German texts again, whichever language the loop ended with.
    CStr::SetLanguage(ELANGUAGE_GERMAN);
}

TEST_F(GlobeInterfaceTest, SecondRunGivesTheSameBytes)
{
    // A second folder with another random name also shows that no path of the output folder gets
    // into the written files.
    QTemporaryDir again;
    ASSERT_TRUE(again.isValid());
    QDir().mkpath(again.filePath(QStringLiteral("daten")));
    QString error;
    const SampleInputs inputs(SampleInputs::defaultGeodataFolder(), SampleInputs::defaultMarbleFolder(),
                              CartoFonts::defaultFolder());
    ASSERT_TRUE(GlobeInterface(inputs.dayTexture()).write(QDir(again.path()), &error));
    QDirIterator files(again.path(), QDir::Files, QDirIterator::Subdirectories);
    int count = 0;
    while (files.hasNext()) {
        const QString file = files.next();
        // The path below the output folder pairs each new file with the one from the fixture's
        // run. A file that the first run lacks is read as empty there and so differs from any new
        // file with content.
        const QString relative = QDir(again.path()).relativeFilePath(file);
        EXPECT_EQ(readAll(file), readAll(path(relative))) << relative.toStdString();
        ++count;
    }
    // A run that wrote nothing would leave the loop without a comparison, so a minimum number of
    // files is asked for.
    EXPECT_GT(count, 30);
}

} // namespace
