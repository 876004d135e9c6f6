// The main menu's tab contents: the layer list, the option controls, and the map tab with its
// table, its activation and its two request queues.
#include "CG3D_Engine.h"
#include "CG3D_TableWidgetItem.h"
#include "CG3D_Vars.h"
#include "CQGL_HRZ_MapsXml.h"
#include "CQtTabDialog.h"
#include "CQtTabSuche.h"
#include "CQtTabSzenen.h"
#include "QLineEditFocus.h"
#include "GlobalBoxes.h"
#include "GlobalStartState.h"
#include "MenuTestHome.h"
#include "RavaveViewFlags.h"
#include "SHRZ_Context.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// These let the enums travel inside a QVariant, which the spies and the value calls below rely on.
// The macro specialises a Qt template and therefore has to stand at global scope, before the
// unnamed namespace opens.
Q_DECLARE_METATYPE(ELandscape)
Q_DECLARE_METATYPE(ELinkMode)
Q_DECLARE_METATYPE(EStereoMode)

namespace {

class MenuContents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registers the enums under the names the signal signatures use, so that a spy made from a
        // SIGNAL text can find the argument types at run time.
        qRegisterMetaType<ELandscape>("ELandscape");
        qRegisterMetaType<ELinkMode>("ELinkMode");
        qRegisterMetaType<EStereoMode>("EStereoMode");
        // Each line is a text number, the German and the English wording, separated by tabs; the
        // tests on captions compare against these. If this fails, the fatal assertion ends SetUp
        // and the test body does not run.
        ASSERT_TRUE(home.Enter("3\tGloben\tGlobes\n49\tSeitenzahl\tPage\n62\tGletscher\tGlaciers\n1600\tInfoebene\tInformation layer\n"
                   "1601\tAlle Ebenen ausschalten\tSwitch off all layers\n"
                   "1602\tAlle Ebenen einschalten\tSwitch on all layers\n"));
        for (const char *folder : {"temp", "velmoramaps"})
            ASSERT_TRUE(QDir(home.path()).mkpath(QLatin1String(folder)));
        engine = std::make_unique<CG3D_Engine>();
        engine->mPaths.mTemp = home.filePath(QStringLiteral("temp")).toStdString();
        engine->mPaths.mVelmoraMapsDir = home.filePath(QStringLiteral("velmoramaps")).toStdString();
        // The menu is a child of main but owned by the unique_ptr. TearDown destroys it while main
        // still lives, so it leaves its parent and is not deleted a second time.
        menu = std::make_unique<CQtTabDialog>(&main);
        menu->SetEngine(engine.get());
        menu->Init(&context);
        // Takes the place of real message boxes: the text is kept for the tests to compare and 0
        // is returned at once, so no test waits for a click.
        GlobalSetBoxRunner([this](const SBoxRequest &box) {
            boxes << box.text;
            return 0;
        });
    }
    // The order matters. The box runner goes first because its lambda holds this fixture; the menu
    // goes before the engine because it was given a plain pointer to it; the home is left last,
    // when nothing that was given paths inside it is alive.
    void TearDown() override
    {
        GlobalSetBoxRunner({});
        menu.reset();
        engine.reset();
        home.Leave();
    }
    // Takes the position in the list, not the layer number. The two differ: row 1 carries layer 24
    // and row 21 carries layer 9. A position outside the list gives null.
    QListWidgetItem *Row(int row) const { return menu->Ui().listLegende->item(row); }
    Ui_CQtTabDialog &Ui() { return menu->Ui(); }

    MenuTestHome home;
    SHRZ_Context context;
    QWidget main;
    std::unique_ptr<CG3D_Engine> engine;
    std::unique_ptr<CQtTabDialog> menu;
    QStringList boxes;
};

} // namespace

TEST_F(MenuContents, LayerListRowsAndTexts)
{
    QListWidget *list = Ui().listLegende;
    ASSERT_EQ(list->count(), CQtTabDialog::kLayerRows);
    // The layer number of a row is kept as its item type, and that number is what the click signal
    // sends. The numbers follow no order, so this table ties the positions used in the other tests
    // to their layers: row 7 is 32, row 21 is 9, row 22 is 0.
    const int kTypes[] = {46, 24, 25, 26, 27, 28, 29, 32, 30, 31, 16, 12, 10, 11, 17, 18, 23, 20, 19, 21, 22, 9, 0};
    for (int row = 0; row < CQtTabDialog::kLayerRows; ++row)
        EXPECT_EQ(Row(row)->type(), kTypes[row]) << row;
    EXPECT_EQ(Row(8)->text(), QStringLiteral("nur Hauptstaedte")) << "the text before the first language";
    // The last row is left out here and asked for separately: a missing check state also converts
    // to 0, which equals Unchecked, so this comparison could not tell the two apart.
    for (int row = 0; row < 22; ++row)
        EXPECT_EQ(Row(row)->data(Qt::CheckStateRole).toInt(), Qt::Unchecked) << row;
    EXPECT_FALSE(Row(22)->data(Qt::CheckStateRole).isValid()) << "the glaciers row has no check box";
    EXPECT_EQ(list->iconSize(), QSize(39, 13));
    EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(list->font().pointSize(), 8);
    EXPECT_EQ(list->minimumHeight(), 790);

    const char *texts[] = {"eins", "zwei", nullptr, "vier"};
    // The null at index 2 ends the copying. Rows 0 and 1 take the new texts, and row 3 keeps its
    // built-in one although the array has an entry at index 3.
    menu->SetLegendeText(texts);
    EXPECT_EQ(Row(1)->text(), QStringLiteral("zwei"));
    EXPECT_EQ(Row(3)->text(), QStringLiteral("500000 bis 1 Million")) << "stops at the first null";
    // Five texts and a null: the rows after the fifth keep theirs.
    const char *five[] = {"r0", "r1", "r2", "r3", "r4", nullptr, "r6"};
    menu->SetLegendeText(five);
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(Row(row)->text(), QStringLiteral("r%1").arg(row));
    EXPECT_EQ(Row(5)->text(), QStringLiteral("20000 bis 100000"));
    EXPECT_EQ(Row(6)->text(), QStringLiteral("unter 20000 Einwohner"));

    menu->InitLanguage(ELANGUAGE_ENGLISH);
    EXPECT_EQ(Row(0)->text(), QStringLiteral("Information layer"));
    EXPECT_EQ(Row(22)->text(), QStringLiteral("Glaciers"));

    QSignalSpy clicks(menu.get(), SIGNAL(SignalClickLegendeButton(int, bool)));
    // The slot is called directly with the row that has no check box. Its layer number 0 goes out,
    // and the missing mark is reported as false.
    menu->SlotItemActivated(Row(22));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 0);
    EXPECT_FALSE(clicks.at(0).at(1).toBool());
}

TEST_F(MenuContents, AllLayersButtonSwitchesOffAndBackExactlyTheCheckedOnes)
{
    // Rows 1, 7 and 21 carry the layers 24, 32 and 9, which are the numbers expected in the
    // signals below, in row order.
    for (int row : {1, 7, 21})
        Row(row)->setCheckState(Qt::Checked);
    QSignalSpy clicks(menu.get(), SIGNAL(SignalClickLegendeButton(int, bool)));
    Ui().pushButtonAlleAus->click();
    // One signal for each layer that was on; the rows that were already off are not reported.
    ASSERT_EQ(clicks.count(), 3);
    EXPECT_EQ(clicks.at(0), (QList<QVariant>{24, false}));
    EXPECT_EQ(clicks.at(1), (QList<QVariant>{32, false}));
    EXPECT_EQ(clicks.at(2), (QList<QVariant>{9, false}));
    for (int row : {1, 7, 21})
        EXPECT_EQ(Row(row)->checkState(), Qt::Unchecked) << row;
    EXPECT_EQ(Ui().pushButtonAlleAus->text(), QStringLiteral("Alle Ebenen einschalten"));
    // The button says what it will do next in either language.
    menu->InitLanguage(ELANGUAGE_ENGLISH);
    EXPECT_EQ(Ui().pushButtonAlleAus->text(), QStringLiteral("Switch on all layers"));

    // Checked by hand in between: stays on, and is not switched on again.
    Row(3)->setCheckState(Qt::Checked);
    // Drops the three signals of the first press, so the counts below belong to the second press
    // alone.
    clicks.clear();
    Ui().pushButtonAlleAus->click();
    // Three signals and not four: row 3 is on already, so just the remembered rows 1, 7 and 21 are
    // announced.
    ASSERT_EQ(clicks.count(), 3);
    EXPECT_EQ(clicks.at(0), (QList<QVariant>{24, true}));
    EXPECT_EQ(clicks.at(1), (QList<QVariant>{32, true}));
    EXPECT_EQ(clicks.at(2), (QList<QVariant>{9, true}));
    for (int row : {1, 3, 7, 21})
        EXPECT_EQ(Row(row)->checkState(), Qt::Checked) << row;
    EXPECT_EQ(Ui().pushButtonAlleAus->text(), QStringLiteral("Switch off all layers"));
    menu->InitLanguage(ELANGUAGE_GERMAN);
    EXPECT_EQ(Ui().pushButtonAlleAus->text(), QStringLiteral("Alle Ebenen ausschalten"));

    // The next round remembers afresh: now four layers, the hand-checked one among them.
    clicks.clear();
    Ui().pushButtonAlleAus->click();
    // Rows 1, 3, 7 and 21 are on at this point. Had the first round's memory been kept, this would
    // be 3.
    EXPECT_EQ(clicks.count(), 4);
}

TEST_F(MenuContents, LegendNumbersCheckRowsOrControlsAndSwitchTheEngine)
{
    // The signal belongs to a click by the user. Checking a button from code makes it emit toggled
    // but not clicked, so this spy has to stay empty through the loop.
    QSignalSpy texture(menu.get(), SIGNAL(SignalSetRavaveTextur(ELandscape)));
    const struct {
        int number;
        QAbstractButton *control;
    } kControls[] = {{33, Ui().radioButtonPhy},        {34, Ui().radioButtonSat},
                     {40, Ui().checkBoxProfileActive}, {41, Ui().checkBoxInteractions},
                     {42, Ui().checkBoxHalo},          {43, Ui().checkBoxCross},
                     {44, Ui().checkBoxSterne}};
    for (const auto &entry : kControls) {
        // The flag is cleared first, so finding it set afterwards proves that SetLegendeButton
        // reached the engine and not that it was on from the start.
        engine->ClrFlag(entry.number);
        menu->SetLegendeButton(entry.number);
        EXPECT_TRUE(entry.control->isChecked()) << entry.number;
        // The texture numbers switch no view flag of their own.
        if (entry.number >= EG3D_FLAG_PROFILESHOW) {
            // Reached for 40 to 44; 33 and 34 lie below the limit.
            EXPECT_TRUE(engine->GetFlag(entry.number)) << entry.number;
        }
    }
    EXPECT_EQ(texture.count(), 0) << "checking a control is no click";

    menu->SetLegendeButton(EG3D_FLAG_GRADNETZ);
    EXPECT_EQ(Row(21)->checkState(), Qt::Checked);
    EXPECT_TRUE(engine->GetFlag(EG3D_FLAG_GRADNETZ));

    // Off values only uncheck list rows; the halo box keeps its mark.
    menu->SetButtons({{EG3D_FLAG_GRADNETZ, false}, {EG3D_FLAG_HALO, false}, {EG3D_FLAG_TOWNS_3MILLION, true}});
    EXPECT_EQ(Row(21)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(Ui().checkBoxHalo->isChecked());
    EXPECT_EQ(Row(1)->checkState(), Qt::Checked);
    // No list row carries 48, so there is no item to uncheck and the result is null.
    EXPECT_EQ(menu->UnsetLegendeButton(48), nullptr);

    menu->InitLegendeButtons({EG3D_FLAG_TOWNNAMES});
    EXPECT_EQ(Row(7)->checkState(), Qt::Checked);
    EXPECT_TRUE(Ui().radioButtonProfile100p->isChecked());

    // Blocking works by taking the enabled flag from the items, and LayersBlocked reports the same
    // state. Both have to come back together with EnableLegende.
    menu->DisableLegende();
    EXPECT_TRUE(menu->LayersBlocked());
    EXPECT_FALSE(Row(3)->flags() & Qt::ItemIsEnabled);
    menu->EnableLegende();
    EXPECT_FALSE(menu->LayersBlocked());
    EXPECT_TRUE(Row(3)->flags() & Qt::ItemIsEnabled);

    // EndNightMode goes by the engine's texture. The value 2 is neither physical nor satellite, so
    // the night button keeps its mark; with the physical texture set, the matching button is
    // checked.
    engine->mLandscape = ELandscape(2);
    Ui().radioButtonNight->setChecked(true);
    menu->EndNightMode();
    EXPECT_TRUE(Ui().radioButtonNight->isChecked()) << "a third texture checks no button";
    engine->mLandscape = ELANDSCAPE_PHYSICAL;
    menu->EndNightMode();
    EXPECT_TRUE(Ui().radioButtonPhy->isChecked());
}

namespace {

// The check marks of every control a layer number can stand for, by object name, and of
// the list's rows, by "row N".
QMap<QString, bool> Marks(Ui_CQtTabDialog &ui)
{
    // A snapshot of all these marks lets a test compare the whole state at once, so a change to a
    // control it did not expect is noticed too. It is keyed by name, which makes a failed
    // comparison readable.
    QMap<QString, bool> marks;
    for (QAbstractButton *button :
         std::initializer_list<QAbstractButton *>{ui.radioButtonPhy, ui.radioButtonSat, ui.radioButtonNight,
                                                  ui.checkBoxProfileActive, ui.checkBoxInteractions, ui.checkBoxHalo,
                                                  ui.checkBoxCross, ui.checkBoxSterne, ui.radioButtonProfile100p})
        marks[button->objectName()] = button->isChecked();
    // The last row has no check state; checkState then reads as Unchecked, and the row enters the
    // map as false.
    for (int row = 0; row < ui.listLegende->count(); ++row)
        marks[QStringLiteral("row %1").arg(row)] = ui.listLegende->item(row)->checkState() == Qt::Checked;
    return marks;
}

} // namespace

TEST_F(MenuContents, LegendNumberChecksItsRowOrControlAndAlwaysTellsTheEngine)
{
    QSignalSpy texture(menu.get(), SIGNAL(SignalSetRavaveTextur(ELandscape)));
    const struct {
        int number;
        QStringList marked; // what gets a mark; the satellite button loses its own to the physical one
    } kCases[] = {{EG3D_FLAG_TOWNS_3MILLION, {"row 1"}},
                  {EG3D_FLAG_PHYSICAL, {"radioButtonPhy"}},
                  {48, {}},
                  {EG3D_FLAG_PROFILESHOW, {"checkBoxProfileActive"}}};
    // Starts from the satellite texture, so that the physical one found at the end can come from
    // nothing but the call with EG3D_FLAG_PHYSICAL.
    engine->mLandscape = ELANDSCAPE_SATELLITE;
    for (const auto &c : kCases) {
        // Taken afresh before each call because the marks add up: in the second case row 1 is
        // still checked from the first. Expected is therefore the present state plus this case's
        // own marks.
        QMap<QString, bool> expected = Marks(Ui());
        for (const QString &name : c.marked)
            expected[name] = true;
        if (c.marked.contains(QStringLiteral("radioButtonPhy")))
            expected[QStringLiteral("radioButtonSat")] = false;
        // The radio buttons for the texture exclude each other, so checking the physical one takes
        // the mark from the satellite one without a call for it.
        menu->SetLegendeButton(c.number);
        EXPECT_EQ(Marks(Ui()), expected) << c.number;
    }
    EXPECT_TRUE(engine->GetFlag(EG3D_FLAG_TOWNS_3MILLION));
    EXPECT_TRUE(engine->GetFlag(EG3D_FLAG_PROFILESHOW));
    EXPECT_EQ(engine->mLandscape, ELANDSCAPE_PHYSICAL) << "33 went to the engine as the physical texture";
    EXPECT_FALSE(engine->GetFlag(48)) << "the engine takes 48 and switches nothing";
    EXPECT_EQ(texture.count(), 0) << "checking the texture button is no click";

    // The start-up layers, then the 100 % scale.
    menu->InitLegendeButtons({EG3D_FLAG_GRADNETZ, EG3D_FLAG_TOWNS_3MILLION});
    EXPECT_EQ(Row(21)->checkState(), Qt::Checked);
    EXPECT_TRUE(engine->GetFlag(EG3D_FLAG_GRADNETZ));
    EXPECT_TRUE(Ui().radioButtonProfile100p->isChecked());
}

TEST_F(MenuContents, SceneFlagsUncheckWithoutTheEngineAndTownsGoInOrder)
{
    Row(7)->setCheckState(Qt::Checked);
    // Row and engine are both on for the town names, so the off value below can show that it
    // reaches the row alone.
    engine->SetFlag(EG3D_FLAG_TOWNNAMES, true);
    Ui().checkBoxHalo->setChecked(true);
    menu->SetButtons({{EG3D_FLAG_TOWNS_3MILLION, true}, {EG3D_FLAG_TOWNNAMES, false}, {EG3D_FLAG_HALO, false}});
    EXPECT_EQ(Row(1)->checkState(), Qt::Checked);
    EXPECT_TRUE(engine->GetFlag(EG3D_FLAG_TOWNS_3MILLION));
    EXPECT_EQ(Row(7)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(engine->GetFlag(EG3D_FLAG_TOWNNAMES)) << "an off value does not reach the engine";
    EXPECT_TRUE(Ui().checkBoxHalo->isChecked()) << "controls keep their marks";

    // Each row gets its mark before the engine switches its layer, so the flags already on
    // when a row changes show the order of the engine calls.
    engine->ClrFlag(EG3D_FLAG_TOWNS_3MILLION);
    engine->ClrFlag(EG3D_FLAG_TOWNNAMES);
    // SetButtons has marked row 1 above. itemChanged is sent on a real change only, so without
    // this the first town would be missing from the recorded list.
    Row(1)->setCheckState(Qt::Unchecked);
    // The layer numbers of rows 1 to 7, in the order the rows stand in the list.
    const QList<int> towns = {24, 25, 26, 27, 28, 29, 32};
    QList<int> changed;
    // Runs inside each setCheckState, before the next step of SetLegendeTowns. When the third row,
    // 26, changes, two rows have been recorded, so exactly 24 and 25 may be on in the engine. A
    // flag set too early or too late breaks this comparison.
    QObject::connect(Ui().listLegende, &QListWidget::itemChanged, [&](QListWidgetItem *item) {
        QList<int> on;
        for (int number : towns)
            if (engine->GetFlag(number))
                on << number;
        EXPECT_EQ(on, towns.mid(0, changed.size())) << "when row " << item->type() << " changed";
        changed << item->type();
    });
    menu->SetLegendeTowns();
    // Equality also shows that each row changed once and that no other row was touched.
    EXPECT_EQ(changed, towns);
    for (int number : towns)
        EXPECT_TRUE(engine->GetFlag(number)) << number;
}

namespace {

// A left click on a list row; on its check box, or on its text.
void ClickRow(QListWidget *list, int row, bool onCheckBox)
{
    // The rectangle is in viewport coordinates, so the row has to be laid out and scrolled into
    // view before this is called; otherwise the click lands outside the visible list.
    const QRect rect = list->visualItemRect(list->item(row));
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = rect;
    // The style places the check box according to what else the row shows, so the option names the
    // icon and the text as well and carries the icon size. Without them the computed box could lie
    // elsewhere than the drawn one.
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration
                    | QStyleOptionViewItem::HasDisplay;
    option.decorationSize = list->iconSize();
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    // The text point is taken 20 pixels in from the right edge of the row, away from the check box
    // and the icon.
    const QPoint at = onCheckBox ? box.center() : QPoint(rect.right() - 20, rect.center().y());
    // Item views receive their mouse events on the viewport, so the click goes there and not to
    // the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace

TEST_F(MenuContents, ClicksOnRowsAndTexturesAndTheBlockedList)
{
    // The clicks below use real positions on the screen, which need the menu to be shown and laid
    // out.
    menu->show();
    menu->SlotCurrentChanged(1);
    QListWidget *list = Ui().listLegende;
    QSignalSpy clicks(menu.get(), SIGNAL(SignalClickLegendeButton(int, bool)));
    list->scrollToItem(Row(22));
    ClickRow(list, 22, false);
    ASSERT_EQ(clicks.count(), 1);
    // takeFirst empties the spy again, so each of the counts that follow is 1 for its own click.
    EXPECT_EQ(clicks.takeFirst(), (QList<QVariant>{0, false})) << "the glaciers row has no mark";
    ClickRow(list, 21, false);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.takeFirst(), (QList<QVariant>{9, false})) << "a click on the text leaves the mark";
    ClickRow(list, 21, true);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.takeFirst(), (QList<QVariant>{9, true})) << "the new mark goes with the click";
    EXPECT_EQ(Row(21)->checkState(), Qt::Checked);

    menu->DisableLegende();
    EXPECT_TRUE(menu->LayersBlocked());
    for (int row = 0; row < list->count(); ++row)
        EXPECT_FALSE(Row(row)->flags() & Qt::ItemIsEnabled) << row;
    // The same spot that toggled the mark a moment ago. Neither a signal nor a change of the mark
    // may follow while the list is blocked.
    ClickRow(list, 21, true);
    EXPECT_EQ(clicks.count(), 0) << "a greyed row takes no click";
    EXPECT_EQ(Row(21)->checkState(), Qt::Checked);
    menu->EnableLegende();
    EXPECT_FALSE(menu->LayersBlocked());
    for (int row = 0; row < list->count(); ++row)
        EXPECT_TRUE(Row(row)->flags() & Qt::ItemIsEnabled) << row;

    QSignalSpy texture(menu.get(), SIGNAL(SignalSetRavaveTextur(ELandscape)));
    // Real clicks this time, unlike checking from code, so each of the two sends its texture.
    Ui().radioButtonPhy->click();
    Ui().radioButtonSat->click();
    ASSERT_EQ(texture.count(), 2);
    EXPECT_EQ(texture.at(0).at(0).value<ELandscape>(), ELANDSCAPE_PHYSICAL);
    EXPECT_EQ(texture.at(1).at(0).value<ELandscape>(), ELANDSCAPE_SATELLITE);

    // A texture the two buttons do not show leaves them as they are.
    const QMap<QString, bool> marks = Marks(Ui());
    // The value 2 is tried on both ways in: handed over directly, and read from the engine by
    // EndNightMode.
    menu->SetLandscape(ELandscape(2));
    engine->mLandscape = ELandscape(2);
    menu->EndNightMode();
    EXPECT_EQ(Marks(Ui()), marks);
    menu->SetLandscape(ELANDSCAPE_PHYSICAL);
    EXPECT_TRUE(Ui().radioButtonPhy->isChecked());
}

TEST_F(MenuContents, ProfileScaleButtons)
{
    QSignalSpy scale(menu.get(), SIGNAL(SignalSetProfileScale(float)));
    QSignalSpy show(menu.get(), SIGNAL(SignalShowProfiles(bool)));
    // One click does three things: it sends the factor 3.0, asks for the profiles to be shown and
    // checks the box for them.
    Ui().radioButtonProfile300p->click();
    ASSERT_EQ(scale.count(), 1);
    EXPECT_FLOAT_EQ(scale.at(0).at(0).toFloat(), 3.0f);
    EXPECT_EQ(show.count(), 1);
    EXPECT_TRUE(Ui().checkBoxProfileActive->isChecked());

    menu->ActivateProfileSwitch(false);
    // While the buttons are off SetProfileButton refuses with false and the 300 % mark stays where
    // it was.
    EXPECT_FALSE(menu->SetProfileButton(0));
    EXPECT_TRUE(Ui().radioButtonProfile300p->isChecked());
    // The slot also returns false and sends no scale, but it asks for the profiles all the same;
    // the two counts below tell these apart.
    EXPECT_FALSE(menu->SlotProfileScale400p(true));
    EXPECT_EQ(scale.count(), 1) << "no scale while the buttons are off";
    EXPECT_EQ(show.count(), 2) << "the profiles are still switched on";

    menu->ActivateProfileSwitch(true);
    // The argument is an index, not a factor: 1 picks the 200 % button.
    EXPECT_TRUE(menu->SetProfileButton(1));
    EXPECT_TRUE(Ui().radioButtonProfile200p->isChecked());
    EXPECT_FALSE(Ui().radioButtonProfile300p->isChecked());
    // 7 matches none of the four buttons. The call still returns true and leaves all four without
    // a mark.
    EXPECT_TRUE(menu->SetProfileButton(7));
    for (QRadioButton *button : {Ui().radioButtonProfile100p, Ui().radioButtonProfile200p,
                                 Ui().radioButtonProfile300p, Ui().radioButtonProfile400p})
        EXPECT_FALSE(button->isChecked()) << button->objectName().toStdString();
    menu->SwitchProfiles(false);
    EXPECT_FALSE(Ui().checkBoxProfileActive->isChecked());
}

TEST_F(MenuContents, OptionSignals)
{
    QSignalSpy links(menu.get(), SIGNAL(SignalSetInteractions(ELinkMode)));
    const struct {
        QRadioButton *button;
        ELinkMode mode;
    } kLinks[] = {{Ui().radioButtonInterLexicon, ELINKMODE_LEXICON},
                  {Ui().radioButtonInterSearchengine, ELINKMODE_SEARCHENGINE},
                  {Ui().radioButtonInterMap, ELINKMODE_TOWNMAP},
                  {Ui().radioButtonInterWeather, ELINKMODE_WEATHER}};
    for (const auto &entry : kLinks) {
        entry.button->click();
        ASSERT_FALSE(links.isEmpty());
        // The entry is taken out of the spy, so the check that it is not empty covers each click
        // on its own.
        EXPECT_EQ(links.takeLast().at(0).value<ELinkMode>(), entry.mode);
    }
    menu->SetInteractionLink(ELINKMODE_TOWNMAP);
    EXPECT_TRUE(Ui().radioButtonInterMap->isChecked());
    // The change-town link cannot be chosen this way: the town map keeps its mark and the button
    // stays hidden until EnableRedMode shows it.
    menu->SetInteractionLink(ELINKMODE_CHANGETOWN);
    EXPECT_TRUE(Ui().radioButtonInterMap->isChecked());
    // isHidden asks for the widget's own state. The menu is not shown in this test, so isVisible
    // would be false for every control.
    EXPECT_TRUE(Ui().radioButtonInterChangeTown->isHidden());
    menu->EnableRedMode();
    EXPECT_FALSE(Ui().radioButtonInterChangeTown->isHidden());

    QSignalSpy flags(menu.get(), SIGNAL(SignalSetEngineFlag(int, bool)));
    Ui().checkBoxHalo->click();
    Ui().checkBoxCross->click();
    Ui().checkBoxSterne->click();
    // Each box starts unchecked, so its click sends true along with its flag number, 42 to 44 in
    // the order clicked.
    EXPECT_EQ(flags.count(), 3);
    EXPECT_EQ(flags.at(0), (QList<QVariant>{42, true}));
    EXPECT_EQ(flags.at(1), (QList<QVariant>{43, true}));
    EXPECT_EQ(flags.at(2), (QList<QVariant>{44, true}));

    QSignalSpy stereo(menu.get(), SIGNAL(SignalSwitchStereoMode(EStereoMode)));
    menu->SlotStereoRedCyan(false);
    menu->SlotStereoOff(true);
    ASSERT_EQ(stereo.count(), 2);
    EXPECT_EQ(stereo.at(0).at(0).value<EStereoMode>(), ESTEREO_ANAGLYPH);
    EXPECT_EQ(stereo.at(1).at(0).value<EStereoMode>(), ESTEREO_OFF);

    // The mouse pointer option is remembered and read back by the next language set-up.
    QSignalSpy redraw(menu.get(), SIGNAL(SignalUpdateDraw()));
    // The slot sets the global flag, stores the choice as SHOWMOUSE and asks for a redraw; two
    // calls make two redraws, and the last value is the stored one.
    menu->SlotMauszeiger(true);
    EXPECT_TRUE(GlobalShowCursorWhiteboard);
    menu->SlotMauszeiger(false);
    EXPECT_FALSE(GlobalShowCursorWhiteboard);
    EXPECT_EQ(redraw.count(), 2);
    // Begins at -1, a value that is never stored here, so a variable left untouched could not pass
    // as the expected 0.
    int stored = -1;
    ASSERT_TRUE(CG3D_Vars::GetVarInt("SHOWMOUSE", &stored));
    EXPECT_EQ(stored, 0);
    menu->InitLanguage(ELANGUAGE_GERMAN);
    EXPECT_FALSE(Ui().checkBoxMauszeiger->isChecked());

    Ui().checkNewVersion->click();
    ASSERT_TRUE(CG3D_Vars::GetVarInt("CHECKVERSION", &stored));
    // Compared with the box's own state after the click, so the test does not depend on whether
    // the box was checked before.
    EXPECT_EQ(stored, Ui().checkNewVersion->isChecked() ? 1 : 0);

    // Colours of the option controls.
    menu->SetButtonColors();
    EXPECT_EQ(Ui().checkBoxHalo->palette().color(QPalette::WindowText), QColor(0, 69, 139));
    EXPECT_EQ(Ui().themenBox->palette().color(QPalette::WindowText), QColor(0, 69, 139));
}

TEST_F(MenuContents, PrimarySchoolLayout)
{
    menu->show();
    menu->GrundschulModus();
    // The casts give the list one element type; pointers to different widget classes could not be
    // deduced into a common one. isHidden is asked because controls on a tab that is not in front
    // are invisible without being hidden themselves.
    for (QWidget *hidden : {static_cast<QWidget *>(Ui().radioButtonPhy), static_cast<QWidget *>(Ui().radioButtonNight),
                            static_cast<QWidget *>(Ui().groupBoxSprache), static_cast<QWidget *>(Ui().groupBoxInteract),
                            static_cast<QWidget *>(Ui().tab->groupBoxPosition)})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    EXPECT_FALSE(Ui().radioButtonSat->isHidden());
    EXPECT_FALSE(Ui().tab->groupBoxSuchen->isHidden());
    // The button moves from its usual place at 20, 500 up to 10, 210, the corner that the now
    // hidden language box leaves free.
    EXPECT_EQ(Ui().pushButtonBundesland->pos(), QPoint(10, 210));
    EXPECT_FALSE(Ui().pushButtonBundesland->isHidden());
    // Both scene lists go; the scene table stays, and so does the place search.
    for (QWidget *hidden : {static_cast<QWidget *>(Ui().tab_Szenen->reduzurUvevevButton),
                            static_cast<QWidget *>(Ui().tab_Szenen->eigeneSzenenButton)})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    // The counterpart to the lists above: these must be neither hidden nor disabled, so that
    // satellite view, scenes and place search can still be used.
    for (QWidget *usable : {static_cast<QWidget *>(Ui().radioButtonSat), static_cast<QWidget *>(Ui().tab_Szenen->sceneTable),
                            static_cast<QWidget *>(Ui().tab->lineEditOrtSuchen),
                            static_cast<QWidget *>(Ui().tab->pushButtonOrtSuchen)}) {
        EXPECT_FALSE(usable->isHidden()) << usable->objectName().toStdString();
        EXPECT_TRUE(usable->isEnabled()) << usable->objectName().toStdString();
    }
}

TEST_F(MenuContents, OptionsTabKeepsTheFormsPlaces)
{
    // Three of the boxes are looked up by object name, so the loop checks for null before it uses
    // them.
    const struct {
        QWidget *control;
        QRect place;
    } kPlaces[] = {{Ui().groupBoxProfiles, QRect(10, 20, 161, 181)},  {Ui().groupBoxInteract, QRect(180, 20, 181, 181)},
                   {Ui().groupBoxSprache, QRect(10, 210, 161, 81)},   {menu->findChild<QWidget *>(QStringLiteral("groupBox")), QRect(180, 210, 181, 81)},
                   {menu->findChild<QWidget *>(QStringLiteral("groupBoxDisplay")), QRect(10, 300, 161, 101)},
                   {menu->findChild<QWidget *>(QStringLiteral("groupBoxHRZfiles")), QRect(180, 300, 181, 101)},
                   {Ui().pushButtonBundesland, QRect(20, 500, 101, 23)}};
    for (const auto &entry : kPlaces) {
        ASSERT_NE(entry.control, nullptr);
        EXPECT_EQ(entry.control->geometry(), entry.place) << entry.control->objectName().toStdString();
        // A geometry is relative to the parent. The rectangles mean a place on the options tab
        // only as long as the parent is that tab.
        EXPECT_EQ(entry.control->parentWidget(), Ui().tab_Opt) << entry.control->objectName().toStdString();
    }
    EXPECT_EQ(Ui().checkNewVersion->pos(), QPoint(10, 410));
}

TEST_F(MenuContents, ProfileScaleGoesOutBeforeTheProfilesAreSwitchedOn)
{
    // Both signals write into one list, because two separate spies would give their counts but not
    // which came first.
    QStringList said;
    QObject::connect(menu.get(), &CQtTabDialog::SignalSetProfileScale,
                     [&](float scale) { said << QStringLiteral("scale %1").arg(double(scale)); });
    QObject::connect(menu.get(), &CQtTabDialog::SignalShowProfiles,
                     [&](bool on) { said << QStringLiteral("profiles %1").arg(on); });
    // If the profiles were on already, the second entry below would say nothing about switching
    // them on.
    ASSERT_FALSE(Ui().checkBoxProfileActive->isChecked());
    Ui().radioButtonProfile300p->click();
    EXPECT_EQ(said, (QStringList{"scale 3", "profiles 1"}));
    EXPECT_TRUE(Ui().checkBoxProfileActive->isChecked());

    // With the scale buttons off only the profiles are asked for; the buttons stay as they are.
    said.clear();
    menu->ActivateProfileSwitch(false);
    // The return value tells that no scale was set; the signal for the profiles goes out
    // nevertheless.
    EXPECT_FALSE(menu->SlotProfileScale300p(true));
    EXPECT_EQ(said, QStringList{"profiles 1"});
    EXPECT_FALSE(menu->SetProfileButton(2));
    EXPECT_TRUE(Ui().radioButtonProfile300p->isChecked());
    EXPECT_FALSE(Ui().radioButtonProfile400p->isChecked());
}

TEST_F(MenuContents, InteractionAndDisplaySlotsSayTheirOwnValueWhateverTheArgument)
{
    QSignalSpy links(menu.get(), SIGNAL(SignalSetInteractions(ELinkMode)));
    QSignalSpy flags(menu.get(), SIGNAL(SignalSetEngineFlag(int, bool)));
    QSignalSpy stereo(menu.get(), SIGNAL(SignalSwitchStereoMode(EStereoMode)));
    // Runs the slots once with true and once with false. A slot that looked at its argument before
    // sending would leave a gap in the second half of the lists.
    for (const bool argument : {true, false}) {
        menu->SlotInterLexicon(argument);
        menu->SlotInterSearchEngine(argument);
        menu->SlotInterMap(argument);
        menu->SlotInterWeather(argument);
        menu->SlotInterChangeTown(argument);
        menu->SlotStereoRedCyan(argument);
        menu->SlotStereoOff(argument);
        menu->SlotHaloClicked(argument);
        menu->SlotCrossClicked(argument);
        menu->SlotSterneClicked(argument);
    }
    QList<int> modes;
    for (const QList<QVariant> &link : links)
        modes << int(link.at(0).value<ELinkMode>());
    // The five link slots send 1 to 5 in each round, so the same run of numbers has to appear
    // twice.
    EXPECT_EQ(modes, (QList<int>{1, 2, 3, 4, 5, 1, 2, 3, 4, 5}));
    QList<int> stereoModes;
    for (const QList<QVariant> &mode : stereo)
        stereoModes << int(mode.at(0).value<EStereoMode>());
    // Red-cyan sends 1 and off sends 0, in both rounds alike.
    EXPECT_EQ(stereoModes, (QList<int>{1, 0, 1, 0}));
    ASSERT_EQ(flags.count(), 6);
    // Three flags are sent in each round, so index 3 is the halo of the second round, where the
    // argument was false. Unlike the link and stereo slots, these do use their argument.
    EXPECT_EQ(flags.at(3), (QList<QVariant>{42, false})) << "the display boxes pass their state on";
    EXPECT_EQ(flags.at(5), (QList<QVariant>{44, false}));

    // Only the four shown links are checked from outside; other values leave the mark.
    menu->SetInteractionLink(3);
    EXPECT_EQ(Ui().radioButtonInterMap->text(), QStringLiteral("Stadtplan"));
    // 3 is the town map set just above. For 5, 0 and 7 the call is made, and the town map must
    // still be the one button with a mark, including the hidden change-town button in the
    // comparison.
    for (const int link : {3, 5, 0, 7}) {
        if (link != 3)
            menu->SetInteractionLink(link);
        for (QRadioButton *button : {Ui().radioButtonInterLexicon, Ui().radioButtonInterSearchengine,
                                     Ui().radioButtonInterMap, Ui().radioButtonInterWeather,
                                     Ui().radioButtonInterChangeTown})
            EXPECT_EQ(button->isChecked(), button == Ui().radioButtonInterMap)
                << link << " " << button->objectName().toStdString();
    }
    menu->EnableRedMode();
    EXPECT_FALSE(Ui().radioButtonInterChangeTown->isHidden());
    EXPECT_EQ(Ui().radioButtonInterChangeTown->text(), QStringLiteral("Ort ändern"));
}

TEST_F(MenuContents, VersionCheckBoxShowsTheStoredChoice)
{
    menu->InitLanguage(ELANGUAGE_GERMAN);
    EXPECT_TRUE(Ui().checkNewVersion->isChecked()) << "on as stored at the first start";
    menu->SlotNewVersion(false);
    int stored = -1;
    ASSERT_TRUE(CG3D_Vars::GetVarInt("CHECKVERSION", &stored));
    EXPECT_EQ(stored, 0);
    // Setting up the language reads the stored choice again, and that is where the box takes over
    // the 0 written by the slot.
    menu->InitLanguage(ELANGUAGE_ENGLISH);
    EXPECT_FALSE(Ui().checkNewVersion->isChecked());
    // The box is unchecked here, so the click checks it and stores 1.
    Ui().checkNewVersion->click();
    ASSERT_TRUE(CG3D_Vars::GetVarInt("CHECKVERSION", &stored));
    EXPECT_EQ(stored, 1);
    menu->InitLanguage(ELANGUAGE_GERMAN);
    EXPECT_TRUE(Ui().checkNewVersion->isChecked());
}

TEST_F(MenuContents, LanguageButtonsSwitchTheTextsBeforeTheyTell)
{
    // What a receiver of the language signal reads: already the new language.
    QStringList read;
    // The lambda runs while the signal is being sent. If the texts were switched after the signal,
    // it would read the old language and the list would hold the words the other way round.
    QObject::connect(menu.get(), &CQtTabDialog::SignalChangeLanguage,
                     [&](ELanguage) { read << QString::fromUtf8(CStr::t(3)); });
    Ui().radioButtonLangEng->click();
    Ui().radioButtonLangGer->click();
    EXPECT_EQ(read, (QStringList{"Globes", "Globen"}));
}

namespace {

// Page 12 map 3 in two variants, and page 7 map 2.
const char kMapList[] = "<hrz>"
                        "<karte><titel>Welt</titel><seite>12</seite><abbildung>3</abbildung>"
                        "<kmz-datei>570310_012_3a.kmz</kmz-datei><hauptthema>Erde</hauptthema></karte>"
                        "<karte><titel>Welt</titel><seite>12</seite><abbildung>3</abbildung>"
                        "<kmz-datei>570310_012_3b.kmz</kmz-datei><hauptthema>Erde</hauptthema></karte>"
                        "<karte><titel>Alpen</titel><seite>7</seite><abbildung>2</abbildung>"
                        "<kmz-datei>570310_007_2.kmz</kmz-datei><hauptthema>Europa</hauptthema></karte>"
                        "</hrz>";

} // namespace

TEST(MenuMapLabels, PageFigureVariantAndRegionalPart)
{
    // Variant 0 adds no letter, 1 adds a and 2 adds b. Part 1 adds the (r) and part 2 adds
    // nothing, so page 12, map 3, variant 2, part 1 reads 12-3b (r).
    const struct {
        int page, map, variant, part;
        const char *label;
    } kCases[] = {{7, 2, 0, 2, "7-2"}, {7, 2, 1, 2, "7-2a"}, {7, 2, 0, 1, "7-2 (r)"}, {12, 3, 2, 1, "12-3b (r)"}};
    for (const auto &entry : kCases) {
        CMapInfoXml map;
        map.mPage = entry.page;
        map.mMap = entry.map;
        map.mVariant = entry.variant;
        map.mPart = entry.part;
        EXPECT_EQ(CQtTabDialog::MapLabel(map), QString::fromLatin1(entry.label));
    }
}

TEST_F(MenuContents, MapTablePageHeadingIsNeverCutOff)
{
    // sizeof counts the closing zero of the array, so one is taken off and the parser gets just
    // the text.
    engine->ParseMapXml(kMapList, unsigned(sizeof kMapList - 1));
    QTableWidget *table = Ui().VelmoraMapsTableWidgetA;
    // A desktop font larger than the one the form was laid out for.
    QFont font = table->horizontalHeader()->font();
    font.setPointSize(16);
    table->horizontalHeader()->setFont(font);
    menu->FillMapTable(100000);
    const QString heading = table->horizontalHeaderItem(0)->text();
    EXPECT_EQ(heading, QStringLiteral("Seitenzahl"));
    // Strictly wider than the text itself, measured in the header's own font, so that some room is
    // left beside the heading.
    EXPECT_GT(table->columnWidth(0), QFontMetrics(font).horizontalAdvance(heading));

    // With a small font the form's width stands.
    font.setPointSize(4);
    table->horizontalHeader()->setFont(font);
    // The table is filled again because the column width is worked out while filling. The heading
    // now needs less than 50, so 50 is the lower limit that applies.
    menu->FillMapTable(100000);
    EXPECT_EQ(table->columnWidth(0), 50);
}

TEST_F(MenuContents, MapTableFilterActivationAndQueues)
{
    engine->ParseMapXml(kMapList, unsigned(sizeof kMapList - 1));
    CQGL_HRZ_MapsXml client(&main);
    menu->SetMapsXml(&client);
    menu->SetServerName("127.0.0.1:9");
    // With 0 the table gets no rows, but the list of maps and the topic box are filled all the
    // same; the checks below tell the three apart.
    menu->FillMapTable(0);
    EXPECT_EQ(Ui().VelmoraMapsTableWidgetA->rowCount(), 0);
    ASSERT_EQ(menu->MapInfoVec().size(), 3u);
    // The two variants of the world map share a topic, so three maps give two topics, plus the
    // entry that shows all.
    EXPECT_EQ(Ui().themenBox->count(), 3) << "\"Alle\" and two topics";

    menu->FillMapTable(100000);
    QTableWidget *table = Ui().VelmoraMapsTableWidgetA;
    ASSERT_EQ(table->rowCount(), 2) << "no row for a later variant";
    for (int row = 0; row < 2; ++row) {
        auto *cell = static_cast<CG3D_TableWidgetItem *>(table->item(row, 0));
        // A cell carries the index of its map in MapInfoVec. The row number would not do: a later
        // variant has an entry there but no row.
        const CMapInfoXml &map = menu->MapInfoVec()[size_t(cell->mIndex)];
        EXPECT_EQ(cell->text(), CQtTabDialog::MapLabel(map));
    }

    // The topic filter, then "Alle" shows every row again.
    const int europe = Ui().themenBox->findText(QStringLiteral("Europa"));
    // Index 0 is the entry for all topics and findText gives -1 for a missing one, so a real topic
    // has to lie above 0.
    ASSERT_GT(europe, 0);
    menu->SlotThemaActivated(europe);
    int shown = 0;
    for (int row = 0; row < 2; ++row)
        shown += table->isRowHidden(row) ? 0 : 1;
    EXPECT_EQ(shown, 1);
    // Filtering hides rows and does not remove them, so choosing the first entry brings them back
    // without a new fill.
    menu->SlotThemaActivated(0);
    EXPECT_FALSE(table->isRowHidden(0) || table->isRowHidden(1));

    // A map with two variants: the window is asked for, the layers greyed, b queued.
    QSignalSpy control(menu.get(), SIGNAL(SignalMapControlDialog(CMapInfoXml *)));
    int variantsRow = -1;
    for (int row = 0; row < 2; ++row)
        if (table->item(row, 0)->text() == QStringLiteral("12-3a"))
            variantsRow = row;
    // Stops the test here if the row was not found, since -1 must not be used as a table row
    // below.
    ASSERT_GE(variantsRow, 0);
    menu->MapTableClicked(variantsRow, 1);
    EXPECT_EQ(control.count(), 1);
    ASSERT_NE(menu->CurrentMap(), nullptr);
    EXPECT_EQ(menu->CurrentMap()->mKmzName, "570310_012_3a.kmz");
    // The client is asked by the file name without its extension, while CurrentMap keeps the full
    // name.
    EXPECT_EQ(client.mMapName, "570310_012_3a");
    EXPECT_TRUE(menu->LayersBlocked());
    // Variant a is requested at once and does not enter the queue; the one entry is variant b.
    EXPECT_EQ(menu->MapLoadDeque().size(), 1u);

    // The first call takes variant b from the queue, moves the engine to document 1 and sends the
    // client the next name. The second finds the queue empty and sets both the counter and the
    // engine's document back to 0.
    menu->TestMapQueue();
    EXPECT_EQ(CQtTabDialog::DocumentCounter(), 1);
    EXPECT_EQ(engine->ActDocument(), 1);
    EXPECT_EQ(client.mMapName, "570310_012_3b") << "the variant's segment list";
    menu->TestMapQueue();
    EXPECT_EQ(CQtTabDialog::DocumentCounter(), 0);
    EXPECT_EQ(engine->ActDocument(), 0);

    // No map has this file name: the call returns false and the current map stays as it was, so a
    // failed request does not lose the selection.
    EXPECT_FALSE(menu->ActivateMapByKmzFile("570310_099_1.kmz"));
    EXPECT_EQ(menu->CurrentMap()->mKmzName, "570310_012_3a.kmz");
    EXPECT_TRUE(menu->ActivateMapByKmzFile("570310_007_2.kmz"));
    EXPECT_EQ(client.mMapName, "570310_007_2");
    // The size of the list is one past its last index; the page number for it is 0 rather than a
    // read beyond the end.
    EXPECT_EQ(menu->GetPageNum(int(menu->MapInfoVec().size())), 0);

    // Outlines of every map, the next only when the client took the last.
    menu->GetAllMapsInfo();
    // Of the three maps one is already with the client, which leaves two.
    EXPECT_EQ(menu->SegInfoDeque().size(), 2u) << "the first went out at once";
    menu->TestSegInfoQueue();
    menu->TestSegInfoQueue();
    EXPECT_TRUE(menu->SegInfoDeque().empty());
    EXPECT_TRUE(boxes.isEmpty());
    // The queue was emptied by the two calls before, without a message. The call that finds it
    // empty is the one that reports the end, and the fixture's box runner records its text.
    menu->TestSegInfoQueue();
    EXPECT_EQ(boxes, QStringList{QStringLiteral("MapInfo-Daten wurden geladen")});
}

TEST_F(MenuContents, AtlasListInTheServersOrder)
{
    // Each ATINF line describes an edition: the number after the position is its code, 5 or 3, and
    // the last field is its title. The lines stand in the reverse of their positions, 2 before 1.
    const QByteArray reply = "VERSION\t3003\nONLINE\t1\tok\n"
                             "ATINF\t0\t2\t5\thost\tisbn-5\tinfo\tFuenf\n"
                             "ATINF\t0\t1\t3\thost\tisbn-3\tinfo\tDrei\n";
    ASSERT_TRUE(engine->ParseVersionInfo(reply.constData(), int(reply.size())));
    // A null list of codes is allowed: the result is 0 and the box stays empty.
    EXPECT_EQ(menu->InitAtlasListe(nullptr), 0u);
    EXPECT_EQ(Ui().atlasBox->count(), 0);
    const std::vector<unsigned> codes = {5, 3, 5, 77};
    // The return value is not the number of entries: it is 3 here, while two editions reach the
    // box.
    EXPECT_EQ(menu->InitAtlasListe(&codes), 3u);
    ASSERT_EQ(Ui().atlasBox->count(), 2) << "repeats and unknown editions dropped";
    // Drei comes first although both the reply and the codes begin with 5: its line carries
    // position 1 and the other one position 2.
    EXPECT_EQ(Ui().atlasBox->itemText(0), QStringLiteral("Drei"));
    EXPECT_FALSE(Ui().atlasBoxLand->isEnabled());

    QSignalSpy atlas(menu.get(), SIGNAL(SignalSetAtlascode(unsigned int, unsigned int)));
    menu->SlotAtlasActivated(1);
    // With two entries index 2 is past the end, so no signal follows and the count below stays at
    // 1.
    menu->SlotAtlasActivated(2);
    ASSERT_EQ(atlas.count(), 1);
    // Index 1 is the second entry of the box, Fuenf, and its code 5 goes out rather than the
    // index.
    EXPECT_EQ(atlas.at(0).at(0).toUInt(), 5u);
}
