// The layer page: the selection it shows, its radio rules, master boxes and toggles, saved
// and starter selections, the drawing boxes and the reuse of its rows. Outcomes are read
// from the program's own state: the selection the view object shows, the exercise's
// selection, the drawing layer's flags and the boxes.
#include "Application.h"
#include "BoxAnswerer.h"
#include "DragAndDropManager2.h"
#include "Ebenen.h"
#include "EbenenInfo.h"
#include "EbenenPage.h"
#include "Ebenenansicht.h"
#include "LayerDescription.h"
#include "LektionenManager.h"
#include "MoveZoomScene.h"
#include "PaintItemManager.h"
#include "TestServices.h"
#include "UtilsWidget.h"
#include "VLViewObject.h"

#include <QGraphicsView>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGraphicsRectItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QButtonGroup>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <ostream>
#include <vector>

// GoogleTest finds these printers by argument-dependent lookup, so they must sit in the namespace
// of the Qt types. The two macros open and close that namespace when Qt is built with one and
// expand to nothing otherwise.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
// Gives a failed list comparison in readable form: {"Klima", "B"} prints as (Klima, B), an empty
// list as ().
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '(' << list.join(QStringLiteral(", ")).toStdString() << ')';
}
QT_END_NAMESPACE

namespace {

// These values are passed to page->button() and page->slotClickedItem(), so they must stay equal
// to the page's own button ids. Id 6 has no name here because no test looks up a button for it;
// the reload test passes the number to the slot directly.
enum Id { Content = 0, Labels = 1, Drawings = 2, TextItems = 3, AllContent = 4, AllDrawings = 5, Save = 7,
          Load = 8, Starter = 9 };

// One row as the map record gives it.
struct Row
{
    const char *name;
    bool hasText = false;
    bool textOnly = false;
    bool radio = false;
    bool radioDefault = false;
    // The defaults make a plain row start with its content on. The label flag is also true by
    // default but has no effect until hasText or textOnly is set, see show().
    bool content = true;
    bool label = true;
    bool starterMap = false;
    bool starterText = false;
};

Row plain(const char *name) { return Row{name}; }
Row labelled(const char *name) { Row r{name}; r.hasText = true; return r; }
Row labelOnly(const char *name) { Row r{name}; r.textOnly = true; return r; }
// The default flag and the recorded state are separate arguments, so a test can describe a row
// that the record has on although it is not the default radio row.
Row radio(const char *name, bool isDefault, bool on)
{
    Row r{name};
    r.radio = true;
    r.radioDefault = isDefault;
    r.content = on;
    return r;
}

// An item of the drawing layer of a given kind: UserType + 8 a drawn path, + 9 a text.
class DrawnItem : public QGraphicsRectItem
{
public:
    explicit DrawnItem(int kind) : QGraphicsRectItem(0, 0, 10, 10), m_type(QGraphicsItem::UserType + kind) {}
    // Without this override the item would report the type of an ordinary rectangle, and the
    // drawing layer could not take it for a path or a text.
    int type() const override { return m_type; }

private:
    int m_type;
};

// A page wired as the main window wires it: to the normal view, the tools panel, the
// lesson manager, and the drawing layer's add and delete reports.
class LayerPage : public testing::Test
{
protected:
    // The order matters: the paint manager has to be installed before the connections below, since
    // they name it as sender, and the page is created before it can be given the view object. A
    // test that replaced the paint manager later would lose the add and delete reports.
    LayerPage()
    {
        loadKnownColours();
        view.setPaintManager(std::make_unique<PaintItemManager>());
        utils.setViewObject(&view);
        page = std::make_unique<EbenenPage>();
        // Attached to a graphics view, as in the main window, so that the view shows what
        // it is asked to (the view is never painted here).
        view.setToView(&graphicsView);
        page->setViewObject(&view);
        // The tools panel switches the grey map off, as the main window connects it.
        QObject::connect(page.get(), &EbenenPage::signalGreyMapOff, &utils,
                         [this] { utils.buttonClick(UtilsWidget::GraueKarte); });
        page->setLessonManager(&lessons);
        QObject::connect(view.paintManager(), &PaintItemBasis::signalAddItemForSkin, page.get(),
                         &EbenenPage::slotAddPathItem);
        QObject::connect(view.paintManager(), &PaintItemBasis::signalDeleteItemForSkin, page.get(),
                         &EbenenPage::slotDeletePathItem);
    }

    // The argument is set through a static call and would outlive the fixture. Removing it here,
    // not at the end of the test body, also covers a test that an ASSERT leaves early, so the next
    // test does not start in tutor mode.
    ~LayerPage() override { Application::removeInternArgument(QStringLiteral("tutor")); }

    // Turns the short Row descriptions into records and hands them to the page. The records belong
    // to infos, while list holds bare pointers to them, so the pointers of one call are valid
    // until the next call clears infos. It asks the view for nothing; a test must click or call a
    // slot before shown() has a result.
    void show(const std::vector<Row> &rows)
    {
        infos.clear();
        list.clear();
        for (const Row &r : rows) {
            auto info = std::make_unique<EbenenInfo>();
            info->name = QString::fromUtf8(r.name);
            info->hasText = r.hasText;
            info->textOnly = r.textOnly;
            info->exclusive = r.radio;
            info->exclusiveDefault = r.radioDefault;
            // A label-only row has no content box to switch on, so its default content flag is
            // masked here. labelOnly("Orte") thus starts as "-T", and on the next line
            // plain("Städte") loses its label flag and starts as "K-".
            info->mapChecked = r.content && !r.textOnly;
            info->textChecked = (r.hasText || r.textOnly) && r.label;
            info->starterMap = r.starterMap;
            info->starterText = r.starterText;
            // The pointer is taken before the move below, after which info is null; the record
            // itself stays at the same address.
            list.append(info.get());
            infos.push_back(std::move(info));
        }
        page->setContent(&list);
    }

    // value() yields a null pointer for an index past the end instead of asserting, so a test
    // should be sure of the row count before it uses the result.
    Ebenenansicht *row(int i) const { return page->rows().value(i); }
    bool on(int id) const { return page->button(id)->isChecked(); }
    bool enabled(int id) const { return page->button(id)->isEnabled(); }
    // Goes through the button's click() and not setChecked(), so that the page's click handling
    // runs. A disabled button ignores the call, which is why tests check enabled() first where it
    // matters.
    void click(int id) { page->button(id)->click(); }
    // Box 0 is the row's content, box 1 its labels.
    void clickBox(int i, int box) { row(i)->button(box)->click(); }
    // The last list requested, not a history: each request replaces the one before, and the list
    // is empty until the first.
    QStringList shown() const { return view.requested; }
    // Each row's boxes as "KT" letters, "-" for off: "KT K- --".
    QString states() const
    {
        QStringList out;
        for (const Ebenenansicht *r : page->rows())
            out << QString(r->isChecked(0) ? "K" : "-") + (r->isChecked(1) ? "T" : "-");
        return out.join(' ');
    }
    void addDrawn(int kind) { view.paintManager()->addPaintItem(new DrawnItem(kind)); }

    // Declared first, so the services exist before the view, the tools panel and the page are
    // built and go away after them.
    TestServices services;
    // Keeps the selection the page asks the view to show.
    struct RecordingView : VLViewObject
    {
        using VLViewObject::VLViewObject;
        void viewEbene(const QStringList &layers) override
        {
            // Records the list and then forwards it, so the real view object still does its work
            // and later steps see its true state.
            requested = layers;
            VLViewObject::viewEbene(layers);
        }
        QStringList requested;
    };
    QGraphicsView graphicsView;
    RecordingView view{QStringLiteral("ViewObject1")};
    UtilsWidget utils;
    LektionenManager lessons;
    // Held by pointer because it has to be created in the constructor body, after the colours are
    // loaded and the view has its paint manager.
    std::unique_ptr<EbenenPage> page;
    std::vector<std::unique_ptr<EbenenInfo>> infos;
    QList<EbenenInfo *> list;
};

// --- 1. The selection a reload builds -----------------------------------------------------

struct SelectionCase
{
    const char *name;
    std::vector<Row> rows;
    // Needs one two-letter word per row, separated by single spaces. The test reads two characters
    // from each word and would address a missing row if there were more words than rows.
    const char *boxes;          // per row "KT" on, "-" off, as in LayerPage::states
    bool overlayOn;
    bool exerciseInTutorMode;
    QStringList expected;
};

// Shows the case name in failure output; without it GoogleTest would print the raw bytes of the
// struct.
void PrintTo(const SelectionCase &c, std::ostream *os)
{
    *os << c.name;
}

class Selection : public LayerPage, public testing::WithParamInterface<SelectionCase>
{
};

TEST_P(Selection, ReloadShowsTheSelection)
{
    const SelectionCase &c = GetParam();
    show(c.rows);
    const QStringList boxes = QString(c.boxes).split(' ');
    for (int i = 0; i < boxes.size(); ++i) {
        // The boxes are set on the rows themselves, without a click, so the page has not yet asked
        // the view for anything. The exercise case depends on this when it expects shown() to be
        // empty.
        row(i)->setChecked(0, boxes.at(i).at(0) == 'K');
        row(i)->setChecked(1, boxes.at(i).at(1) == 'T');
    }
    if (c.overlayOn) {
        view.scene()->setFileName(QStringLiteral("K_570310_010_01_01.idx"), true);
        view.scene()->setColoredOverlay(true);
        // If the overlay had not come on, the later check that it is off would pass without the
        // page having done anything.
        ASSERT_TRUE(view.scene()->isColoredOverlay());
    }
    if (c.exerciseInTutorMode) {
        // Both steps are needed to send the selection to the exercise. With the lesson started but
        // no tutor argument the view is still used, as ExerciseOutsideTutorModeStillShowsInTheView
        // checks.
        Application::setInternArguments(QStringLiteral("tutor"), QString());
        lessons.setStarted(true);
    }
    // Created after the set-up, so it counts just the tool clicks that the reload itself causes.
    QSignalSpy tools(utils.commandGroup(), &QButtonGroup::idClicked);

    page->slotClickedItem(6);

    if (c.exerciseInTutorMode) {
        EXPECT_EQ(lessons.dragAndDropManager()->ebenen(), c.expected);
        EXPECT_TRUE(shown().isEmpty()) << "the view is not touched during an exercise";
    } else {
        EXPECT_EQ(shown(), c.expected);
    }
    // The grey map button works as a toggle here, so the page must press it once when the overlay
    // is on and leave it alone when it is off.
    EXPECT_EQ(tools.count(), c.overlayOn ? 1 : 0);
    if (c.overlayOn) {
        EXPECT_EQ(tools.first().first().toInt(), UtilsWidget::GraueKarte);
        EXPECT_FALSE(view.scene()->isColoredOverlay());
    }
}

const std::vector<Row> kThree{labelled("Flüsse"), plain("Städte"), labelled("Gebirge")};

// The list follows the row order, with a row's content before its labels. "KT -- -T" gives two
// entries for the first row, none for the second and the label entry for the third. A full
// selection shrinks to "Alle" and an empty one to "Stumme Karte". The case names become test
// names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    LayerPage, Selection,
    testing::Values(
        SelectionCase{"AllOn", kThree, "KT K- KT", false, false, {"Alle"}},
        SelectionCase{"AllOff", kThree, "-- -- --", false, false, {"Stumme Karte"}},
        SelectionCase{"Mix", kThree, "KT -- -T", false, false,
                      {"Flüsse", "Flüsse Beschriftung", "Gebirge Beschriftung"}},
        SelectionCase{"LabelOnlyRowNeverAlle",
                      {labelled("Flüsse"), plain("Städte"), labelOnly("Orte")}, "KT K- -T", false, false,
                      {"Flüsse", "Flüsse Beschriftung", "Städte", "Orte Beschriftung"}},
        SelectionCase{"OverlaySwitchedOffFirst", kThree, "K- K- --", true, false, {"Flüsse", "Städte"}},
        SelectionCase{"ExerciseInTutorMode", kThree, "-T -- --", false, true, {"Flüsse Beschriftung"}}),
    [](const testing::TestParamInfo<SelectionCase> &info) { return std::string(info.param.name); });

TEST_F(LayerPage, ExerciseOutsideTutorModeStillShowsInTheView)
{
    show(kThree);
    lessons.setStarted(true);
    // Switches "Städte" off; the other two rows keep both boxes, which gives the four entries
    // expected below.
    clickBox(1, 0);
    EXPECT_EQ(shown(), QStringList({"Flüsse", "Flüsse Beschriftung", "Gebirge", "Gebirge Beschriftung"}));
    EXPECT_TRUE(lessons.dragAndDropManager()->ebenen().isEmpty());
}

TEST_F(LayerPage, RowsOfASampleLayerDescription)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto layer = [](MapLayer::Kind kind, const char *key, bool labels, const char *title) {
        MapLayer l;
        l.kind = kind;
        l.key = QLatin1String(key);
        l.labels = labels;
        l.title = QString::fromUtf8(title);
        l.colour = Qt::black;
        return l;
    };
    // Six layers give four rows. "Grenzen" gets no row, the two "staa" layers share one row with a
    // content and a label box, and "orte", which has just a text layer, becomes a label-only row.
    const LayerDescription description(
        QStringLiteral("570310_010_01_01"),
        {layer(MapLayer::Base, "grund", false, "Grundkarte"), layer(MapLayer::Lines, "gren", false, "Grenzen"),
         layer(MapLayer::Shading, "reli", false, "Relief"), layer(MapLayer::Lines, "staa", false, "Staaten"),
         layer(MapLayer::Text, "staa", true, "Staaten Beschriftung"),
         layer(MapLayer::Text, "orte", true, "Orte Beschriftung")});
    const QString path = folder.filePath(QStringLiteral("E_570310_010_01_01.xml"));
    QString error;
    ASSERT_TRUE(description.write(path, &error)) << error.toStdString();

    Ebenen record;
    int count = 0;
    QList<EbenenInfo *> *rows = record.ebenenContent(&count, path, {});
    // setContent() accepts null and shows a placeholder row, so a failed read would otherwise
    // surface later as a puzzling title mismatch.
    ASSERT_NE(rows, nullptr);
    page->setContent(rows);

    QStringList titles;
    for (const Ebenenansicht *r : page->rows())
        titles << r->titel();
    EXPECT_EQ(titles, QStringList({"Grundkarte", "Relief", "Staaten", "Orte"}));
    EXPECT_TRUE(on(Content) && on(Labels) && on(AllContent));
    // Setting the content sends no request to the view. The first click switches everything off
    // and the second switches it all on again, which makes the page ask for the full selection.
    click(AllContent);
    click(AllContent);
    // The label-only row "Orte" keeps the full list from becoming "Alle".
    EXPECT_EQ(shown(), QStringList({"Grundkarte", "Relief", "Staaten", "Staaten Beschriftung", "Orte Beschriftung"}));
}

// --- 2. Radio rows ------------------------------------------------------------------------

TEST_F(LayerPage, RadioRowsExcludeEachOther)
{
    // B comes from the map as on, but only the default radio row starts on.
    show({plain("Klima"), radio("B", false, true), radio("A", true, true)});
    EXPECT_EQ(states(), "K- -- K-");

    clickBox(1, 0);
    EXPECT_EQ(states(), "K- K- --");
    EXPECT_EQ(shown(), QStringList({"Klima", "B"}));

    // A second click on the active radio row switches it off without bringing another one on, so
    // the group may be empty.
    clickBox(1, 0);
    EXPECT_EQ(states(), "K- -- --");
    EXPECT_EQ(shown(), QStringList({"Klima"}));
}

TEST_F(LayerPage, ContentMasterSwitchesOnlyTheDefaultRadioRow)
{
    show({plain("Klima"), radio("B", false, false), radio("A", true, true)});
    clickBox(1, 0);
    ASSERT_EQ(states(), "K- K- --");
    EXPECT_FALSE(on(Content)) << "the default radio row is off";

    // The master was off, so this click switches content on. It picks A, the default row, and B
    // gives way to it, although B was the one chosen by hand.
    click(Content);
    EXPECT_EQ(states(), "K- -- K-");
    EXPECT_EQ(shown(), QStringList({"Klima", "A"}));

    click(Content);
    EXPECT_EQ(states(), "-- -- --");
    EXPECT_EQ(shown(), QStringList({"Stumme Karte"}));
}

TEST_F(LayerPage, TitleClickSwitchesTheRowAsAWhole)
{
    show({labelled("Flüsse"), labelOnly("Orte"), plain("Städte")});
    // The click is sent to the label found by its object name "title", so renaming that label in
    // the row widget would leave findChild() with null here.
    auto clickTitle = [this](int i) {
        QTest::mouseClick(row(i)->findChild<QLabel *>(QStringLiteral("title")), Qt::LeftButton);
    };
    ASSERT_EQ(states(), "KT -T K-");
    clickTitle(0);
    EXPECT_EQ(states(), "-- -T K-");
    clickTitle(1);
    EXPECT_EQ(states(), "-- -- K-") << "a label-only row switches its labels";
    EXPECT_EQ(shown(), QStringList({"Städte"}));
    clickTitle(0);
    clickTitle(1);
    EXPECT_EQ(states(), "KT -T K-");
}

TEST_F(LayerPage, SetCheckedSkipsTheEmptyRow)
{
    // Null content leaves a single placeholder row with index -1, and the two setChecked() calls
    // below must pass over it.
    page->setContent(nullptr);
    page->setChecked(0, true);
    page->setChecked(1, true);
    EXPECT_EQ(row(0)->index, -1);
    EXPECT_EQ(states(), "--");
}

// --- 3. Master boxes and toggles ----------------------------------------------------------

TEST_F(LayerPage, AllContentFollowsBothMasters)
{
    show(kThree);
    ASSERT_TRUE(on(Content) && on(Labels) && on(AllContent));

    click(Content);
    EXPECT_FALSE(on(Content));
    EXPECT_TRUE(on(AllContent)) << "labels are still on";
    EXPECT_EQ(states(), "-T -- -T");

    click(Labels);
    EXPECT_FALSE(on(AllContent));

    // Both masters are off at this point, so AllContent can come on just through the content
    // master.
    click(Content);
    EXPECT_TRUE(on(AllContent)) << "a master switched on directly switches it on by itself";
    EXPECT_FALSE(on(Labels));
}

TEST_F(LayerPage, DrawingBoxSwitchesTheMasterOnWhenEveryRowIsSelected)
{
    show(kThree);
    addDrawn(8);
    ASSERT_TRUE(enabled(Drawings));
    // With the label master off, the content master can return below without both masters being
    // on, which is the condition the last AllContent check is about.
    click(Labels);
    click(Drawings);                     // drawings hidden: the content master goes off
    EXPECT_FALSE(on(Content));
    EXPECT_FALSE(on(AllContent));
    // The argument picks the kind of item: false asks for drawings, true for texts.
    // setItemsVisible() takes the same flag as its second argument.
    EXPECT_FALSE(view.paintManager()->isItemsVisible(false));
    EXPECT_EQ(states(), "K- K- K-") << "the rows keep their content";

    click(Drawings);                     // every row selected: the master comes back
    EXPECT_TRUE(on(Content));
    EXPECT_FALSE(on(AllContent)) << "through a drawing box only with both masters on";
    EXPECT_TRUE(view.paintManager()->isItemsVisible(false));
}

TEST_F(LayerPage, AllContentSetsBothMasters)
{
    show(kThree);
    click(AllContent);
    EXPECT_FALSE(on(Content));
    EXPECT_FALSE(on(Labels));
    EXPECT_EQ(states(), "-- -- --");
    EXPECT_EQ(shown(), QStringList({"Stumme Karte"}));

    click(AllContent);
    EXPECT_TRUE(on(Content) && on(Labels));
    EXPECT_EQ(shown(), QStringList({"Alle"}));
}

TEST_F(LayerPage, DrawingsToggleSetsOnlyEnabledBoxes)
{
    show(kThree);
    addDrawn(8);
    ASSERT_TRUE(enabled(AllDrawings) && on(AllDrawings));
    ASSERT_FALSE(enabled(TextItems));

    // One drawing and no text exist, so the toggle has a single enabled box to act on.
    click(AllDrawings);
    EXPECT_FALSE(on(Drawings));
    EXPECT_FALSE(view.paintManager()->isItemsVisible(false));
    EXPECT_FALSE(on(TextItems));
    EXPECT_TRUE(view.paintManager()->isItemsVisible(true)) << "no text items: their flag is not touched";

    click(AllDrawings);
    EXPECT_TRUE(on(Drawings));
    EXPECT_FALSE(on(TextItems));
    EXPECT_TRUE(view.paintManager()->isItemsVisible(false));
}

// --- 4. Save, load and starter ------------------------------------------------------------

TEST_F(LayerPage, SavedSelectionComesBack)
{
    show(kThree);
    addDrawn(9);                         // text items only
    ASSERT_FALSE(enabled(Load));
    // Takes the labels off the first row, so the saved state differs from the one show() sets and
    // a load cannot be mistaken for a plain reset.
    clickBox(0, 1);
    ASSERT_EQ(states(), "K- K- KT");

    click(Save);
    EXPECT_TRUE(enabled(Load));

    // Changes both the rows and the text flag after saving: the content master turns "K- K- KT"
    // into "-- -- -T", and the text box hides the text items. Load has to bring back both.
    click(Content);
    click(TextItems);
    ASSERT_EQ(states(), "-- -- -T");
    ASSERT_FALSE(view.paintManager()->isItemsVisible(true));

    click(Load);
    EXPECT_EQ(states(), "K- K- KT");
    EXPECT_TRUE(on(TextItems));
    EXPECT_TRUE(view.paintManager()->isItemsVisible(true));
    EXPECT_FALSE(on(Drawings)) << "no drawings: their box stays as it is";
    EXPECT_FALSE(enabled(Drawings));
    EXPECT_EQ(shown(), QStringList({"Flüsse", "Städte", "Gebirge", "Gebirge Beschriftung"}));
}

TEST_F(LayerPage, StarterMapAnsweredYesSavesFirst)
{
    Row rivers = labelled("Flüsse");
    rivers.starterMap = true;
    Row towns = plain("Städte");
    towns.starterMap = true;
    show({rivers, towns, labelled("Gebirge")});
    ASSERT_TRUE(enabled(Starter));

    // Must exist before the click, because the question is asked and answered while click() is
    // still running.
    BoxAnswerer answerer({QMessageBox::Yes});
    click(Starter);
    EXPECT_EQ(answerer.titles, QStringList({"Ebenenauswahl"}));
    EXPECT_EQ(answerer.texts, QStringList({"Möchten Sie die aktuelle Ebenenauswahl speichern?"}));
    EXPECT_EQ(states(), "K- K- --");
    EXPECT_FALSE(enabled(Starter));
    EXPECT_EQ(shown(), QStringList({"Flüsse", "Städte"}));
    EXPECT_TRUE(enabled(Load));

    // The Yes answer saved the rows as they were before the starter selection replaced them, so
    // loading goes from "K- K- --" back to "KT K- KT" and the starter button has a difference to
    // act on again.
    click(Load);
    EXPECT_EQ(states(), "KT K- KT");
    EXPECT_TRUE(enabled(Starter));
    EXPECT_EQ(shown(), QStringList({"Alle"}));
}

TEST_F(LayerPage, StarterMapAnsweredNoKeepsLoadAsItWas)
{
    Row rivers = labelled("Flüsse");
    // A starter flag for labels alone: the starter selection switches on the labels of "Flüsse"
    // and no content, hence "-T --".
    rivers.starterText = true;
    show({rivers, plain("Städte")});

    BoxAnswerer answerer({QMessageBox::No});
    click(Starter);
    EXPECT_EQ(answerer.titles.size(), 1);
    EXPECT_EQ(states(), "-T --");
    EXPECT_FALSE(enabled(Load));
    EXPECT_FALSE(enabled(Starter));
}

TEST_F(LayerPage, StarterButtonOnlyWhileTheRowsDiffer)
{
    Row towns = plain("Städte");
    towns.starterMap = true;
    show({towns, labelled("Gebirge")});
    EXPECT_TRUE(enabled(Starter));
    // The starter selection is "K- --". The rows start as "K- KT", so both boxes of "Gebirge" have
    // to go off before they match.
    clickBox(1, 0);
    clickBox(1, 1);
    EXPECT_FALSE(enabled(Starter)) << "the rows match the starter selection";
    clickBox(0, 0);
    EXPECT_TRUE(enabled(Starter));

    show(kThree);                        // no starter flags at all
    // Changes a row so that the button would have a difference to react to; without starter flags
    // it must stay disabled all the same.
    clickBox(0, 0);
    EXPECT_FALSE(enabled(Starter));
}

// --- 5. Drawing boxes ---------------------------------------------------------------------

struct PaintCase
{
    const char *name;
    // textsVisible is applied just when there are texts; in the other cases its value plays no
    // part.
    bool drawings, texts, textsVisible;
    // The expected boxes: box2 is Drawings, box3 is TextItems and toggle is AllDrawings, each as
    // enabled and checked.
    bool box2Enabled, box2On, box3Enabled, box3On, toggleEnabled, toggleOn;
};

void PrintTo(const PaintCase &c, std::ostream *os)
{
    *os << c.name;
}

class PaintBoxes : public LayerPage, public testing::WithParamInterface<PaintCase>
{
};

TEST_P(PaintBoxes, FollowTheDrawingLayer)
{
    const PaintCase &c = GetParam();
    if (c.drawings)
        addDrawn(8);
    if (c.texts) {
        addDrawn(9);
        view.paintManager()->setItemsVisible(c.textsVisible, true);
    }
    // Comes after the items are added, so the boxes are judged from the state the layer already
    // has when content is set, not from an add report that reaches existing rows.
    show(kThree);
    EXPECT_EQ(enabled(Drawings), c.box2Enabled);
    EXPECT_EQ(on(Drawings), c.box2On);
    EXPECT_EQ(enabled(TextItems), c.box3Enabled);
    EXPECT_EQ(on(TextItems), c.box3On);
    EXPECT_EQ(enabled(AllDrawings), c.toggleEnabled);
    EXPECT_EQ(on(AllDrawings), c.toggleOn);
    // The masters judge the rows, and the drawing boxes only where they take part.
    EXPECT_EQ(page->allKSelected(), !c.box2Enabled || c.box2On || !c.toggleEnabled);
    // For HiddenTextsOnly this is !true || false || !true, so the label side is false. The content
    // side is true in the same case, because box 2 is disabled and does not count.
    EXPECT_EQ(page->allTextSelected(), !c.box3Enabled || c.box3On || !c.toggleEnabled);
}

INSTANTIATE_TEST_SUITE_P(
    LayerPage, PaintBoxes,
    testing::Values(PaintCase{"Nothing", false, false, true, false, false, false, false, false, false},
                    PaintCase{"TextsOnly", false, true, true, false, false, true, true, true, true},
                    PaintCase{"HiddenTextsOnly", false, true, false, false, false, true, false, true, false},
                    PaintCase{"DrawingsOnly", true, false, true, true, true, false, false, true, true},
                    PaintCase{"Both", true, true, true, true, true, true, true, true, true}),
    [](const testing::TestParamInfo<PaintCase> &info) { return std::string(info.param.name); });

TEST_F(LayerPage, HiddenTextsTakeTheLabelMasterDown)
{
    addDrawn(9);
    // Hides the texts before the rows are shown. Each row that has labels starts with them on, so
    // the hidden texts are the one reason for the label master to be off.
    view.paintManager()->setItemsVisible(false, true);
    show(kThree);
    EXPECT_FALSE(page->allTextSelected());
    EXPECT_FALSE(on(Labels));
    EXPECT_TRUE(on(Content));
}

TEST_F(LayerPage, AddedAndDeletedItemsRecheckTheBoxes)
{
    show(kThree);
    ASSERT_FALSE(enabled(Drawings));
    addDrawn(8);
    EXPECT_TRUE(enabled(Drawings));
    EXPECT_TRUE(on(Drawings));
    EXPECT_TRUE(enabled(AllDrawings));

    // The single item goes, so the box must end both disabled and unchecked, not merely greyed
    // with its old tick.
    view.paintManager()->deletePaintItem(view.paintManager()->paintItems().first());
    EXPECT_FALSE(enabled(Drawings));
    EXPECT_FALSE(on(Drawings));
    EXPECT_FALSE(enabled(AllDrawings));
}

// --- 6. Rows ------------------------------------------------------------------------------

TEST_F(LayerPage, RowsAreReusedAndSurplusRowsRemoved)
{
    show({plain("a"), plain("b"), plain("c"), plain("d"), plain("e")});
    // A QPointer turns null when its widget is destroyed, which shows whether a row was kept or
    // removed; a bare pointer would just dangle.
    const QPointer<Ebenenansicht> first = row(0);
    const QPointer<Ebenenansicht> fourth = row(3);
    const QPointer<Ebenenansicht> fifth = row(4);
    const int fiveHigh = page->contentHeight();

    show({plain("x"), plain("y"), plain("z")});
    // The surplus rows are deleted later through a posted event. No event loop runs in the test,
    // so the deletion has to be delivered by hand before the null checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fourth.isNull());
    EXPECT_TRUE(fifth.isNull());
    ASSERT_EQ(page->rows().size(), 3);
    EXPECT_EQ(row(0), first.data());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(row(i)->objectName(), QStringLiteral("ebene_%1").arg(i));
        EXPECT_EQ(row(i)->index, i);
    }
    EXPECT_EQ(row(2)->titel(), "z");
    // Says that the height grows evenly with the rows, without dividing integers. With 20 pixels a
    // row it compares 60 * 5 with 100 * 3.
    EXPECT_EQ(page->contentHeight() * 5, fiveHigh * 3);
}

TEST_F(LayerPage, EmptyListGivesOneResetRowAndDisablesEverything)
{
    show(kThree);
    // Gets Load enabled first, so that finding it disabled below shows a change.
    click(Save);
    ASSERT_TRUE(enabled(Load));

    // Null and an empty list must lead to the same result. The cast gives both entries one type,
    // which the braced list needs, and deleting the null entry at the end of the loop does
    // nothing.
    for (QList<EbenenInfo *> *rows : {static_cast<QList<EbenenInfo *> *>(nullptr), new QList<EbenenInfo *>}) {
        page->setContent(rows);
        ASSERT_EQ(page->rows().size(), 1);
        EXPECT_EQ(row(0)->objectName(), "ebene_-1");
        EXPECT_EQ(row(0)->titel(), "...");
        EXPECT_EQ(row(0)->index, -1);
        for (int id : {0, 1, 2, 3, 4, 5, 7, 8, 9})
            EXPECT_FALSE(enabled(id)) << id;
        delete rows;
    }
}

TEST_F(LayerPage, NewContentForgetsTheSavedSelection)
{
    show(kThree);
    click(Save);
    // The same rows again: the saved selection is dropped because content was set, not because the
    // map differs.
    show(kThree);
    EXPECT_FALSE(enabled(Load));
    click(Content);
    // Load is disabled and would ignore a click, so the slot is called directly to reach the case
    // where nothing is saved.
    page->slotClickedItem(Load);
    EXPECT_EQ(states(), "-T -- -T") << "nothing saved for this map";
}

TEST_F(LayerPage, ContentWidthFollowsTheWidestRow)
{
    show({plain("a")});
    const int narrow = page->contentWidth();
    show({plain("a"), plain("Ein sehr langer Ebenentitel, der breiter ist")});
    EXPECT_GT(page->contentWidth(), narrow);
    EXPECT_EQ(page->contentWidth(), row(1)->sizeHint().width());
}

struct MarginCase
{
    double scale;
    int max;
    int right;
};

// Does not build on LayerPage, whose services have the default scale; here each case needs
// services with its own scale before the page is created.
class MasterMargins : public testing::TestWithParam<MarginCase>
{
};

TEST_P(MasterMargins, LeaveRoomForTheScrollBar)
{
    const MarginCase &c = GetParam();
    TestServices services(c.scale);
    EbenenPage page;
    // Calls the slot with the range a scroll bar would report, so no real scroll area is needed.
    page.slotRangeChanged(0, c.max);
    for (const char *name : {"horizontalLayout_7", "horizontalLayout_8"}) {
        const auto *layout = page.findChild<QLayout *>(QLatin1String(name));
        ASSERT_NE(layout, nullptr) << name;
        EXPECT_EQ(layout->contentsMargins().right(), c.right) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(LayerPage, MasterMargins,
                         testing::Values(MarginCase{1.0, 120, 25}, MarginCase{1.0, 0, 15},
                                         MarginCase{1.5, 120, 37}, MarginCase{1.5, 0, 22}));

TEST_F(LayerPage, IsFoundByItsName)
{
    QWidget panel;
    auto *layout = new QHBoxLayout(&panel);
    // Adding the page to the panel's layout makes it a child of the panel, which lets findChild()
    // see it and deletes it together with the panel.
    layout->addWidget(new EbenenPage);
    auto *found = panel.findChild<EbenenPage *>(QStringLiteral("pageEbenen"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->button(Starter)->objectName(), "btnStarterKarte");
    EXPECT_EQ(found->button(AllContent)->text(), "Alle Inhalte");
    EXPECT_EQ(found->button(Load)->toolTip(), "Gespeicherte Ebenenauswahl laden");
}

} // namespace
