/*
 * Checks the two exercise windows, the chooser LektionenWidget and the lesson window
 * LektionWidget, together with the category table and row records behind them. Clicks go in
 * through slotClickedItem() or the buttons and come out as codes of signalItemClicked. Chooser
 * tests set the kinds, then the categories, tick rows by their shown title and read back the
 * visible rows, the start button and the selected keys. An ExerciseTestServices object is created
 * before the windows, and its number is the scale that the expected sizes grow with. Later tests
 * cover translation, the free part of the map, icon files and who owns the chooser.
 */
#include "Categories.h"
#include "GameController3.h"
#include "ExerciseTestServices.h"
#include "HeaderWidget.h"
#include "LegendePage.h"
#include "Legendeansicht.h"
#include "LektionWidget.h"
#include "LektionenManager.h"
#include "LektionenWidget.h"
#include "MyGraphicsView.h"
#include "PsdLayerInfoQt.h"
#include "ui_HeaderWidget.h"
#include "ui_LektionWidget.h"
#include "ui_LektionenWidget.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QGraphicsScene>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

// The codes a window emitted, each with whether the window was visible at that moment and
// which footer page the lesson window showed.
struct Emission
{
    int code;
    bool visible;
    // -1 when there is no footer to ask, as for the chooser.
    int page;
};

// Sends one code through the window and returns what it emitted during that call. A template,
// because each window class has a signal of its own.
template<typename Window>
QList<Emission> record(Window &window, QStackedWidget *footer, int code)
{
    QList<Emission> emitted;
    // Visibility and page are read inside the slot, since the order is what counts: a window that
    // hid after emitting would look the same once the call is over.
    QObject::connect(&window, &Window::signalItemClicked, [&](int c) {
        emitted.append({c, window.isVisible(), footer ? footer->currentIndex() : -1});
    });
    window.slotClickedItem(code);
    // The lambda refers to locals of this function, so it must be gone before the return; a later
    // signal would otherwise write to a dead list.
    QObject::disconnect(&window, &Window::signalItemClicked, nullptr, nullptr);
    return emitted;
}

// The records are made with new and belong to the caller, who frees them with qDeleteAll.
QList<PsdLayerInfoQt *> rows(const QStringList &names)
{
    QList<PsdLayerInfoQt *> list;
    for (const QString &name : names) {
        auto *row = new PsdLayerInfoQt;
        row->text = name;
        row->name = name;
        row->isChapter = true;
        list.append(row);
    }
    return list;
}

// isHidden() looks at the row's own state. isVisible() would be false for all rows while the
// chooser itself is not on screen, and several tests never show it.
QStringList shownRows(const LektionenWidget &chooser)
{
    QStringList shown;
    for (const Legendeansicht *row : chooser.form()->pageAufgaben->rows()) {
        if (!row->isHidden())
            shown << row->titel();
    }
    return shown;
}

// Compares with the title as shown, so a translated chooser needs the translated name. Hidden rows
// are reached as well, and a name without a row changes nothing.
void tick(LektionenWidget &chooser, const QString &name, bool on)
{
    for (Legendeansicht *row : chooser.form()->pageAufgaben->rows()) {
        if (row->titel() == name)
            row->findChild<QCheckBox *>()->setChecked(on);
    }
}

// The button and the task count belong together: the result is true just when both can be used.
bool startEnabled(const LektionenWidget &chooser)
{
    return chooser.form()->btnStartAufgabe->isEnabled() && chooser.form()->cbAnzahlAufgaben->isEnabled();
}

TEST(LessonWindows, ClickCodesReachTheOwner)
{
    ExerciseTestServices services;
    // A code of 7513 or 5 hides the chooser before it is sent, while 7514 leaves it open. In the
    // lesson window 7518 has turned the footer to page 1 by the time it is sent, 7516 hides first,
    // 7515 goes out as 7516 and then 5, and an unknown code such as 4711 passes through unchanged.
    const struct
    {
        int code;
        bool chooser;
        QList<int> emitted;
        bool visible; // when emitted
        int page;
    } cases[] = {
        {7513, true, {7513}, false, -1},
        {5, true, {5}, false, -1},
        {7514, true, {7514}, true, -1},
        {7518, false, {7518}, true, 1},
        {7516, false, {7516}, false, 0},
        {7515, false, {7516, 5}, false, 0},
        {4711, false, {4711}, true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        QList<Emission> emitted;
        if (c.chooser) {
            // A new window for each row, so a page turned or a window hidden by one code does not
            // affect the next.
            LektionenWidget chooser;
            chooser.show();
            emitted = record(chooser, nullptr, c.code);
        } else {
            LektionWidget lesson(QStringLiteral("Drag'n'Drop"));
            lesson.show();
            emitted = record(lesson, lesson.form()->footer_stackedWidget, c.code);
        }
        // Stops here when the numbers differ, because the loop below reads both lists with the
        // same index.
        ASSERT_EQ(emitted.size(), c.emitted.size());
        for (int i = 0; i < emitted.size(); ++i) {
            EXPECT_EQ(emitted[i].code, c.emitted[i]);
            EXPECT_EQ(emitted[i].visible, c.visible);
            if (c.page >= 0) {
                EXPECT_EQ(emitted[i].page, c.page);
            }
        }
    }
}

TEST(LessonWindows, TitleBarsAndButtonsSendTheirCodes)
{
    ExerciseTestServices services;
    LektionenWidget chooser;
    chooser.show();
    QSignalSpy chooserCodes(&chooser, &LektionenWidget::signalItemClicked);
    // The title bar's close sign is hit by a simulated mouse click, and must have the same effect
    // as the button below: the window hides and 5 goes out.
    QTest::mouseClick(chooser.form()->header->form()->lblClose, Qt::LeftButton);
    EXPECT_FALSE(chooser.isVisible());
    // Shown again, as closing has just hidden it.
    chooser.show();
    chooser.form()->btnAnleitung->click();
    ASSERT_EQ(chooserCodes.size(), 2);
    EXPECT_EQ(chooserCodes[0][0].toInt(), 5);
    EXPECT_EQ(chooserCodes[1][0].toInt(), 5);
    EXPECT_EQ(chooser.form()->header->titel(), "Aufgaben");
    EXPECT_EQ(chooser.objectName(), "LektionenWidget");
    EXPECT_TRUE(chooser.isWindow());

    LektionWidget lesson(QStringLiteral("Geodart"));
    EXPECT_EQ(lesson.form()->header->titel(), "Geodart");
    // The kind given to the constructor is the title and also settles whether the view takes
    // drops: dragging needs them, GeoDart must refuse them.
    EXPECT_FALSE(lesson.view()->acceptDrops());
    EXPECT_TRUE(LektionWidget(QStringLiteral("Drag'n'Drop")).view()->acceptDrops());
    lesson.show();
    QSignalSpy lessonCodes(&lesson, &LektionWidget::signalItemClicked);
    QTest::mouseClick(lesson.form()->header->form()->lblClose, Qt::LeftButton);
    EXPECT_FALSE(lesson.isVisible());
    // Each button with the code it has to send. Three of them share 7516, so the owner cannot tell
    // from the code which one was pressed.
    const std::pair<QAbstractButton *, int> buttons[] = {
        {lesson.form()->btnLoesung, 7518},        {lesson.form()->btnBeenden, 7516},
        {lesson.form()->btnWiederholen, 7517},    {lesson.form()->btnNaechsteAufgabe, 7514},
        {lesson.form()->btnBeenden_2, 7516},      {lesson.form()->btnWechsleKategorie, 7516},
    };
    for (const auto &button : buttons)
        button.first->click();
    // One code from the title bar and six from the buttons, which is why the loop below compares
    // entry i + 1 with button i.
    ASSERT_EQ(lessonCodes.size(), 7);
    EXPECT_EQ(lessonCodes[0][0].toInt(), 7516);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(lessonCodes[i + 1][0].toInt(), buttons[i].second);

    // btnLoesung turned the footer to page 1, and after the other five buttons it is there still.
    // reset() has to turn it back before the window is used for another lesson.
    EXPECT_EQ(lesson.form()->footer_stackedWidget->currentIndex(), 1);
    lesson.reset();
    EXPECT_EQ(lesson.form()->footer_stackedWidget->currentIndex(), 0);
}

TEST(LessonWindows, LessonKindsAndStartButton)
{
    ExerciseTestServices services;
    LektionenWidget chooser;
    // Given in the order 1, 0 on purpose of no effect: a QMap goes by key, so Drag'n'Drop with key
    // 0 stands first in the box.
    QMap<int, QString> lessons{{1, QStringLiteral("GeoDart")}, {0, QStringLiteral("Drag'n'Drop")}};
    QMap<int, QStringList> categories{{0, {QStringLiteral("Orte"), QStringLiteral("Seen")}},
                                      {1, {QStringLiteral("Flüsse")}}};
    // Holds the categories of both kinds. The chooser shows those rows that the current kind
    // lists.
    QList<PsdLayerInfoQt *> table = rows({QStringLiteral("Flüsse"), QStringLiteral("Orte"), QStringLiteral("Seen")});
    chooser.setCategoriesInfo(&table);
    chooser.setLektionen(&lessons);
    chooser.setCategories(&categories);
    QComboBox *kinds = chooser.form()->cbLektion;
    ASSERT_EQ(kinds->count(), 2);
    EXPECT_EQ(kinds->itemText(0), "Drag'n'Drop");
    EXPECT_EQ(kinds->itemData(0).toInt(), 0);
    EXPECT_EQ(kinds->itemText(1), "GeoDart");
    EXPECT_EQ(kinds->itemData(1).toInt(), 1);
    EXPECT_FALSE(startEnabled(chooser));

    tick(chooser, QStringLiteral("Orte"), true);
    EXPECT_TRUE(startEnabled(chooser));
    tick(chooser, QStringLiteral("Seen"), true);
    EXPECT_EQ(chooser.selectedCategories(), QStringList({"Orte", "Seen"}));
    // One of two ticks is left, so starting stays possible; taking away the last one ends that.
    tick(chooser, QStringLiteral("Orte"), false);
    EXPECT_TRUE(startEnabled(chooser));
    tick(chooser, QStringLiteral("Seen"), false);
    EXPECT_FALSE(startEnabled(chooser));

    // A tick made for one kind must not count for the other: after the change to GeoDart the start
    // is off, though "Orte" was ticked a moment ago.
    tick(chooser, QStringLiteral("Orte"), true);
    emit kinds->activated(1);
    EXPECT_FALSE(startEnabled(chooser));
    EXPECT_EQ(shownRows(chooser), QStringList({"Flüsse"}));

    tick(chooser, QStringLiteral("Flüsse"), true);
    // Handing over the same kinds again also clears the choice, so a reopened chooser starts
    // without a tick.
    chooser.setLektionen(&lessons);
    EXPECT_FALSE(startEnabled(chooser));

    QMap<int, QString> geoDartOnly{{1, QStringLiteral("GeoDart")}};
    chooser.setLektionen(&geoDartOnly);
    chooser.setCategories(&categories);
    ASSERT_EQ(kinds->count(), 1);
    EXPECT_EQ(kinds->itemText(0), "GeoDart");
    // The sole row has index 0 but stands for kind 1. aufgabe() must answer with the stored kind;
    // with the row index it would name Drag'n'Drop.
    EXPECT_EQ(chooser.aufgabe(), 1);
    EXPECT_EQ(shownRows(chooser), QStringList({"Flüsse"}));
    qDeleteAll(table);
}

TEST(LessonWindows, CategoryRowsAndChooserSize)
{
    // The second scale gives fractions, which shows whether sizes are cut to whole pixels as
    // expected: 282 * 1.5 is 423.
    for (double s : {1.0, 1.5}) {
        SCOPED_TRACE(s);
        ExerciseTestServices services(s);
        LektionenManager manager;
        LektionenWidget *chooser = manager.lektionenWidget();
        // "orte" and "Unbekannt" get no row: names are compared with upper and lower case, and a
        // category has to be in the table that the manager gives its chooser.
        QMap<int, QStringList> categories{
            {0, {QStringLiteral("Orte"), QStringLiteral("Seen"), QStringLiteral("orte"), QStringLiteral("Unbekannt")}}};
        QMap<int, QString> lessons{{0, QStringLiteral("Drag'n'Drop")}, {1, QStringLiteral("GeoDart")}};
        chooser->setLektionen(&lessons);
        chooser->setCategories(&categories);
        EXPECT_EQ(shownRows(*chooser), QStringList({"Orte", "Seen"}));

        // The rows fit, and so does the room the page keeps below them: the list has nothing
        // to scroll (scrolled, it hid its first row from the next lesson).
        const Ui::LektionenWidget *ui = chooser->form();
        // Adds up the content and the three fixed parts from their size hints. The window must be
        // higher than this sum plus the edge of 4 * s, which leaves room below the rows.
        const int height = ui->pageAufgaben->contentHeight() + ui->header->sizeHint().height()
                           + ui->tab->sizeHint().height() + ui->footer->sizeHint().height();
        EXPECT_EQ(chooser->width(), int(282 * s));
        EXPECT_GT(chooser->height(), int(4 * s + height));
        chooser->show();
        // The range of the scroll bar is settled by the layout once the window is on screen, so it
        // is read after that.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser));
        QScrollBar *bar = ui->pageAufgaben->scrollarea()->verticalScrollBar();
        EXPECT_FALSE(bar->isVisible());
        // A single pixel of range is tolerated.
        EXPECT_LE(bar->maximum(), 1);
        // Another list starts at its first row.
        bar->setValue(bar->maximum());
        chooser->setCategorieList(0);
        EXPECT_EQ(bar->value(), 0);
        chooser->hide();

        // The map has no entry for kind 1. A missing kind must behave like an empty list, without
        // rows and without a start.
        chooser->setCategorieList(1);
        EXPECT_TRUE(shownRows(*chooser).isEmpty());
        EXPECT_FALSE(startEnabled(*chooser));
    }
}

TEST(LessonWindows, RowsFollowTheSortedTable)
{
    ExerciseTestServices services;
    LektionenManager manager;
    LektionenWidget *chooser = manager.lektionenWidget();
    // Takes all names of the table, so each one must come out as a row.
    QMap<int, QStringList> categories{{0, Categories().categories()}};
    QMap<int, QString> lessons{{0, QStringLiteral("Drag'n'Drop")}};
    chooser->setLektionen(&lessons);
    chooser->setCategories(&categories);
    QStringList sorted = Categories().categories();
    // QString compares by code unit, and the rows must follow the same order. "Seen" comes before
    // "Staaten" because "e" is less than "t".
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(shownRows(*chooser), sorted);
    EXPECT_EQ(sorted.last(), "Staaten");
    EXPECT_EQ(sorted.at(sorted.size() - 2), "Seen");

    // What a pupil sees: all twelve categories with their icons, nothing ticked yet.
    chooser->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(chooser));
    EXPECT_FALSE(chooser->form()->btnStartAufgabe->isEnabled());
    const QImage shot = chooser->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // Kept in the build folder, so the window can be looked at after a run.
    EXPECT_TRUE(shot.save(QStringLiteral(VELMORA_BINARY_DIR "/lesson-chooser.png")));
    for (const Legendeansicht *row : chooser->form()->pageAufgaben->rows())
        EXPECT_FALSE(row->info()->preparedPicture.isNull()) << row->titel().toStdString();
}

TEST(LessonWindows, LessonWindowSizeAndTaskCounts)
{
    // At scale 2 the width of 282 becomes 564 and the edge of 4 becomes 8, the numbers used below.
    ExerciseTestServices services(2.0);
    LektionWidget lesson(QStringLiteral("Drag'n'Drop"));
    QGraphicsScene scene;
    lesson.view()->setScene(&scene);
    // The heights of header and footer depend on font and style, so they are asked for and not
    // written down.
    const int hh = lesson.form()->header->sizeHint().height();
    const int fh = lesson.form()->footer->sizeHint().height();
    scene.setSceneRect(0, 0, 100, 300);
    lesson.resizePage();
    // The scene is 300 high, yet the view gets 512: there is a least height below which the window
    // does not shrink. The scene's width of 100 plays no part.
    EXPECT_EQ(lesson.size(), QSize(564, int(8 + 512 + hh + fh)));
    scene.setSceneRect(0, 0, 100, 700.9);
    lesson.resizePage();
    // Above the least height the window follows the scene, with the fraction cut off: 700.9 counts
    // as 700, not 701.
    EXPECT_EQ(lesson.size(), QSize(564, int(8 + 700 + hh + fh)));

    LektionenWidget chooser;
    QComboBox *counts = chooser.form()->cbAnzahlAufgaben;
    QStringList texts;
    for (int i = 0; i < counts->count(); ++i) {
        texts << counts->itemText(i);
        // The number is stored as item data beside its text, and both must agree, since games are
        // given the stored one.
        EXPECT_EQ(counts->itemData(i).toInt(), counts->itemText(i).toInt());
    }
    EXPECT_EQ(texts, QStringList({"5", "6", "7", "8", "9", "10", "12", "14", "16"}));
    EXPECT_EQ(chooser.count(), 5);
    // Index 7 is the eighth entry; after 10 the steps grow to two, so it holds 14 and not 12.
    counts->setCurrentIndex(7);
    EXPECT_EQ(chooser.count(), 14);
}

TEST(LessonWindows, CategoryTable)
{
    // The table's own order, which is not alphabetical. The checks further down use positions in
    // it.
    const QStringList german{"Keine Kategorie", "Landschaften", "Gebirge und Berge", "Orte", "Flüsse", "Seen",
                             "Meere", "Inseln und Halbinseln", "Bilder", "Staaten", "Bundesländer", "Hauptstädte"};
    EXPECT_EQ(Categories().categories(), german);
    // Names outside the table, such as "Berge" or "Gewässer", may still have an icon. A different
    // case, as in "orte", falls back to "neutral", which is also the regular result for
    // "Bundesländer".
    const std::pair<const char *, const char *> icons[] = {
        {"Orte", "ort"},          {"Kreisfreie Städte", "ort"}, {"Berge", "gebirge"},
        {"Gewässer", "fluesse"},  {"Hauptstädte", "hauptstadt"}, {"Bundesländer", "neutral"},
        {"Keine Kategorie", "neutral"}, {"orte", "neutral"},  {"Inseln und Halbinseln", "insel"},
    };
    for (const auto &icon : icons)
        EXPECT_EQ(Categories::getCategoryLayername(QString::fromUtf8(icon.first)), icon.second) << icon.first;

    Categories table;
    // The table takes a name twice, and restoreCategories() leaves the added one at the end.
    table.addCategory(QStringLiteral("Orte"));
    table.restoreCategories();
    EXPECT_EQ(table.categories(), german + QStringList{"Orte"});
    // Removes the first match and no more. The entry at position 3 goes, and the "Orte" added at
    // the end stays.
    table.removeCategory(QStringLiteral("Orte"));
    QStringList once = german;
    once.removeAt(3);
    EXPECT_EQ(table.categories(), once + QStringList{"Orte"});

    // In English the keys, which the lesson files carry, and their icons stay; only the
    // text shown changes.
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/lang/vl_en.qm")));
    QCoreApplication::installTranslator(&english);
    const QStringList keys = Categories().categories();
    QStringList shown;
    for (const QString &key : keys)
        shown << Categories::displayName(key);
    // The shown name is no key: "Places" finds no icon although "Orte" does. Code that looks up
    // icons must pass the German key.
    const QString places = Categories::getCategoryLayername(QStringLiteral("Places"));
    const QString orte = Categories::getCategoryLayername(QStringLiteral("Orte"));
    const QString berge = Categories::getCategoryLayername(QStringLiteral("Berge"));
    // All values were gathered while English was active and are checked afterwards. The translator
    // applies to the whole application, so it is taken out before later tests can see it.
    QCoreApplication::removeTranslator(&english);
    EXPECT_EQ(keys, german);
    EXPECT_EQ(shown, QStringList({"No category", "Landscapes", "Ranges and mountains", "Places", "Rivers", "Lakes",
                                  "Seas", "Islands and peninsulas", "Pictures", "Countries", "States",
                                  "Capital Cities"}));
    EXPECT_EQ(places, "neutral");
    EXPECT_EQ(orte, "ort");
    EXPECT_EQ(berge, "gebirge");
}

// Lesson files name their categories in German; the chooser shows them in the interface
// language, and a ticked row in either language starts the lesson of its file.
TEST(LessonWindows, CategoryRowsStartTheirLessonInEitherLanguage)
{
    // Rows are sorted by the text shown, so the order turns round in English: "Seen" becomes
    // "Lakes" and moves ahead of "Places", which is "Orte".
    const struct
    {
        const char *language;
        QStringList shown;
        const char *tick;
    } cases[] = {
        {"de", {"Orte", "Seen"}, "Orte"},
        {"en", {"Lakes", "Places"}, "Places"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        ExerciseTestServices services;
        QTranslator translator;
        // German needs no translator, because the keys themselves are the text.
        if (QLatin1String(c.language) == QLatin1String("en")) {
            ASSERT_TRUE(translator.load(QStringLiteral(":/lang/vl_en.qm")));
            QCoreApplication::installTranslator(&translator);
        }
        {
            // Lives in an inner block, so manager and chooser are gone before the translator is
            // removed, which sends a language change to the windows that still exist.
            LektionenManager manager;
            LektionenWidget *chooser = manager.lektionenWidget();
            QMap<int, QStringList> categories{{1, {QStringLiteral("Orte"), QStringLiteral("Seen")}}};
            QMap<int, QString> lessons{{1, QStringLiteral("GeoDart")}};
            chooser->setLektionen(&lessons);
            chooser->setCategories(&categories);
            EXPECT_EQ(shownRows(*chooser), c.shown);
            EXPECT_FALSE(startEnabled(*chooser));
            tick(*chooser, QString::fromUtf8(c.tick), true);
            EXPECT_TRUE(startEnabled(*chooser));
            // The German key in both languages. With the shown text "Places" no lesson could be
            // found, since the file names carry "Orte".
            EXPECT_EQ(chooser->selectedCategories(), QStringList{QStringLiteral("Orte")});
        }
        QCoreApplication::removeTranslator(&translator);
    }
}

TEST(LessonWindows, FreeCentreLiesBesideTheCoveringWindow)
{
    const QRectF area(0, 0, 1000, 600);
    // For the window in the middle, the strips left and right are both 350 by 600 and larger than
    // the 1000 by 150 above and below; on this tie the left one is taken, with its centre at 175,
    // 300. If nothing is left free, the centre of the whole area is used.
    const struct
    {
        QRectF covered;
        QPointF centre;
    } cases[] = {
        {QRectF(), QPointF(500, 300)},                    // nothing over the map
        {QRectF(2000, 0, 100, 100), QPointF(500, 300)},   // a window elsewhere
        {QRectF(600, 0, 400, 600), QPointF(300, 300)},    // at the right edge: the left part
        {QRectF(350, 150, 300, 300), QPointF(175, 300)},  // in the middle: the larger side
        {QRectF(0, 0, 1000, 200), QPointF(500, 400)},     // over the top: the part below
        {QRectF(-10, -10, 1100, 700), QPointF(500, 300)}, // over everything
    };
    for (const auto &c : cases)
        EXPECT_EQ(GameController3::freeCentre(area, c.covered), c.centre) << c.covered.x() << " " << c.covered.width();
}

TEST(LessonWindows, CategoryIconFiles)
{
    QTemporaryDir dir;
    // Two different sides, so an icon with width and height swapped would be noticed.
    QImage image(7, 5, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    // Writes the picture as PNG into memory; its bytes go into the XML as Base64 text.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // An invalid size means that a null pixmap is expected. Content that is no picture, a missing
    // icon element, text that is no XML and a missing file must all end that way.
    const struct
    {
        const char *file;
        QByteArray text;
        QSize size;
    } cases[] = {
        {"valid.xml", "<category><name>Orte</name><icon>" + png.toBase64() + "</icon></category>", QSize(7, 5)},
        {"notpng.xml", "<category><icon>" + QByteArray("plain words").toBase64() + "</icon></category>", QSize()},
        {"noicon.xml", "<category><name>Orte</name></category>", QSize()},
        {"notxml.xml", "this is < not xml", QSize()},
        {"missing.xml", QByteArray(), QSize()},
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        // A null array stands for "do not create the file". isEmpty() would not tell this apart
        // from a file without content.
        if (!c.text.isNull()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.text);
        }
        const QPixmap icon = Categories::getCategoryPixmap(path);
        EXPECT_EQ(icon.isNull(), !c.size.isValid()) << c.file;
        if (c.size.isValid()) {
            EXPECT_EQ(icon.size(), c.size) << c.file;
        }
    }
}

TEST(LessonWindows, CategoryRowRecords)
{
    ExerciseTestServices services(1.5);
    LektionenManager manager;
    // The result is not used; the chooser is fetched first so that it exists when icons and rows
    // are asked for.
    manager.lektionenWidget();
    const QPixmap neutral = manager.categoryIcon(QStringLiteral("Keine Kategorie"));
    ASSERT_FALSE(neutral.isNull());
    // The empty name is dropped, so four names give three rows. They are ordered by character
    // code, which puts "Ä" behind "b" and not next to "A".
    const QList<PsdLayerInfoQt *> list = manager.pliList({"b", "Ä", "A", ""});
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0]->text, "A");
    EXPECT_EQ(list[1]->text, "b");
    EXPECT_EQ(list[2]->text, "Ä");
    for (const PsdLayerInfoQt *row : list) {
        EXPECT_TRUE(row->isChapter);
        EXPECT_TRUE(row->visible);
        // None of the three names is in the table, so all of them get the fallback icon.
        EXPECT_EQ(row->picture.toImage(), neutral.toImage());
        const QPixmap &large = row->preparedPicture;
        EXPECT_EQ(large.width(), neutral.width());
        // The prepared picture is the icon with 9 clear pixel rows above and 9 below, 18 in all at
        // this scale. The copy from row 9 must therefore equal the icon, and row 4 lies in the
        // clear band.
        EXPECT_EQ(large.height(), int(neutral.height() + 18));
        // Images of different formats do not compare as equal even when they look the same, so
        // both sides are converted first.
        EXPECT_EQ(large.copy(0, 9, neutral.width(), neutral.height()).toImage().convertToFormat(QImage::Format_ARGB32),
                  neutral.toImage().convertToFormat(QImage::Format_ARGB32));
        EXPECT_EQ(qAlpha(large.toImage().pixel(neutral.width() / 2, 4)), 0);
    }
    // The records returned by pliList() are freed by the caller.
    qDeleteAll(list);

    // A category of the table gets its own icon, not the fallback.
    const QList<PsdLayerInfoQt *> own = manager.pliList({QStringLiteral("Seen")});
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own[0]->picture.toImage(), manager.categoryIcon(QStringLiteral("Seen")).toImage());
    EXPECT_NE(own[0]->picture.toImage(), neutral.toImage());
    qDeleteAll(own);
}

TEST(LessonWindows, ChooserBelongsToTheMainWindow)
{
    ExerciseTestServices services;
    QWidget mainWindow;
    // On the heap, so it can be deleted while the main window is still alive.
    auto *manager = new LektionenManager;
    manager->setParentWindow(&mainWindow);
    LektionenWidget *chooser = manager->lektionenWidget();
    EXPECT_EQ(chooser->parentWidget(), &mainWindow);
    // It has a parent and is a window of its own at the same time: it floats above the main window
    // but is destroyed along with it.
    EXPECT_TRUE(chooser->isWindow());
    EXPECT_EQ(manager->lektionenWidget(), chooser);
    EXPECT_TRUE(manager->hasLektionenWidget());
    bool found = false;
    for (QWidget *top : QApplication::topLevelWidgets())
        found = found || top->objectName() == QLatin1String("LektionenWidget");
    EXPECT_TRUE(found);
    delete manager;
    // The main window owns the chooser, not the manager. Deleting the manager must leave it in
    // place, and code in the manager must not delete it a second time.
    EXPECT_EQ(mainWindow.findChild<LektionenWidget *>(), chooser);
}

} // namespace
