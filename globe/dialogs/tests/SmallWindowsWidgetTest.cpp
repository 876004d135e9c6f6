// The small windows: the map test window's two ways of loading a map, the wait box and the
// anaglyph panel.
#include "ConnectWarnings.h"
#include "CQtAnaglyphSettings.h"
#include "CQtMapTestDialog.h"
#include "CQtNightControlDialog.h"
#include "CQtOsmDialog.h"
#include "CQtWaitMessageDialog.h"
#include "InterfaceTexts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QMouseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The main widget's slots the map test window is wired to.
class MapReceiver : public QWidget
{
    Q_OBJECT

public:
    QList<SAtlasKarte> maps;
    QStringList lists;
    QList<int> documents;
    // Shared by the next two slots, because two separate lists can't show which call came first.
    QStringList order;

public slots:
    // Copies the record, so the test can read it after the click without relying on how long the
    // sender's pointer stays valid.
    void SlotLoadKarteExtern(const SAtlasKarte *map) { maps.append(*map); }
    void SlotGetSeglist(const QString &name)
    {
        lists.append(name);
        order.append(QStringLiteral("list"));
    }
    void SlotSetActDocument(int slot)
    {
        documents.append(slot);
        order.append(QStringLiteral("slot"));
    }
    // Records nothing; it is here only as a target for the window's key connection.
    void SlotKeyPress(int) {}
};

// The main widget's slots the tile-layer window is wired to.
class TileReceiver : public QWidget
{
    Q_OBJECT

public:
    QList<int> servers;
    QList<int> transparencies;
    QList<bool> modes;

public slots:
    // Kept as int so that a test can compare the list with plain numbers.
    void SlotSetOsmServer(EOsmServer server) { servers.append(int(server)); }
    void SlotOsmTransparenz(int value) { transparencies.append(value); }
    void SlotSetOsmMode(bool on) { modes.append(on); }
    void SlotOsmRefresh() {}
};

// The main widget's slots the night window is wired to.
class NightReceiver : public QWidget
{
    Q_OBJECT

public:
    QList<int> times;
    QList<int> views;
    QList<bool> rotations;
    QList<bool> zones;
    QList<bool> towns;
    // The slot carries no value, so a count is what tells a second ending from the first.
    int ends = 0;

public slots:
    void SlotNightTimeChanged(int value) { times.append(value); }
    void SlotChangeNightView(int view) { views.append(view); }
    void SlotAutoRotation(bool on) { rotations.append(on); }
    void SlotActivateZeitzonen(bool on) { zones.append(on); }
    void SlotNightShowTowns(bool on) { towns.append(on); }
    void SlotDeactivateNightGlobe() { ++ends; }
    void SlotKeyPress(int) {}
};

namespace {

class SmallWindowsTest : public ::testing::Test
{
protected:
    // The message handler belongs to the whole process. It is set before the test body builds a
    // window, so connections made in a constructor or in Init are covered, and TearDown puts the
    // earlier one back for other tests.
    void SetUp() override { mPrevious = qInstallMessageHandler(FailOnConnectWarnings); }
    void TearDown() override { qInstallMessageHandler(mPrevious); }
    QtMessageHandler mPrevious = nullptr;
};

TEST_F(SmallWindowsTest, MapTestLoadsByAddressOrByName)
{
    // The page's number, not its length, picks the zeros, and the typed text follows them
    // unchanged: 7 gives 007, 45 gives 045, 120 stays, but 07 is still below ten and becomes 0007.
    // Empty text and "x" count as 0 and get two zeros. In the record a single small letter becomes
    // its place in the alphabet, b = 2 and e = 5, while "B", "ab" and no suffix give 0.
    const struct {
        const char *atlas, *page, *map, *suffix;
        int phase; // 1-4, 0 for radioButton_2
        const char *name;
        SAtlasKarte record;
    } cases[] = {
        {"12", "7", "3", "b", 1, "12_007_3b", {12, 0, 7, 3, 2}},
        {"12", "45", "3", "", 2, "12_045_3", {12, 0, 45, 3, 0}},
        {"12", "120", "3", "e", 3, "12_120_3e", {12, 0, 120, 3, 5}},
        {"12", "07", "3", "B", 4, "12_0007_3B", {12, 0, 7, 3, 0}},
        {"", "", "", "", 0, "_00_", {0, 0, 0, 0, 0}},
        {"9", "x", "1", "ab", 1, "9_00x_1ab", {9, 0, 0, 1, 0}},
    };
    for (const auto &c : cases) {
        // A new receiver and window for each case, so each list holds just what this case sent and
        // phase 1 is the preset again.
        MapReceiver main;
        CQtMapTestDialog dialog(&main);
        dialog.Init();
        EXPECT_TRUE(dialog.radioButtonPhase1->isChecked());
        dialog.lineEditAtlasNummer->setText(QLatin1String(c.atlas));
        dialog.lineEditSeitenNummer->setText(QLatin1String(c.page));
        dialog.lineEditKartenNummer->setText(QLatin1String(c.map));
        dialog.lineEditZusatz->setText(QLatin1String(c.suffix));
        // Ordered so that the case's phase is the index, with radioButton_2 at 0.
        QRadioButton *phases[] = {dialog.radioButton_2, dialog.radioButtonPhase1, dialog.radioButtonPhase2,
                                  dialog.radioButtonPhase3, dialog.radioButtonPhase4};
        phases[c.phase]->setChecked(true);

        dialog.pushButtonDirektLaden->click();
        EXPECT_EQ(main.lists, QStringList{QLatin1String(c.name)}) << c.name;
        // radioButton_2 stands for no document slot: the name is sent alone. The phases 1 to 4
        // send slots 0 to 3.
        if (c.phase == 0) {
            EXPECT_TRUE(main.documents.isEmpty());
        } else {
            EXPECT_EQ(main.documents, QList<int>{c.phase - 1}) << c.name;
            // The slot has to be announced before the list name; the other way round the name
            // would arrive while the previous slot is still the active one.
            EXPECT_EQ(main.order, (QStringList{"slot", "list"}));
        }
        dialog.pushButtonKarteLaden->click();
        // Ends the test when nothing arrived, since first() on an empty list is not allowed.
        ASSERT_EQ(main.maps.size(), 1);
        const SAtlasKarte &m = main.maps.first();
        EXPECT_EQ(m.mAtlas, c.record.mAtlas) << c.name;
        // No input field feeds this part of the record, so it is 0 in all cases.
        EXPECT_EQ(m.mTeil, 0);
        EXPECT_EQ(m.mSeite, c.record.mSeite) << c.name;
        EXPECT_EQ(m.mKarte, c.record.mKarte) << c.name;
        EXPECT_EQ(m.mVariante, c.record.mVariante) << c.name;
    }
}

TEST_F(SmallWindowsTest, MapTestFormAndClose)
{
    MapReceiver main;
    CQtMapTestDialog dialog(&main);
    dialog.Init();
    EXPECT_EQ(dialog.size(), QSize(369, 315));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Velmora Karten Test"));
    EXPECT_TRUE(dialog.isWindow()) << "a child of the view would not paint";
    // Qt::Tool is made of several bits that other window types share, so the whole type field is
    // masked out and compared for equality.
    EXPECT_EQ(dialog.windowFlags() & (Qt::WindowType_Mask | Qt::FramelessWindowHint), Qt::Tool | Qt::FramelessWindowHint);
    EXPECT_EQ(dialog.parentWidget(), &main);
    EXPECT_EQ(dialog.label_4->geometry(), QRect(-50, 130, 151, 20));
    EXPECT_EQ(dialog.groupBox->title(), QStringLiteral("  Phase  "));
    dialog.show();
    dialog.move(80, 90);
    dialog.pushButtonCancel->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.mGeometry.topLeft(), QPoint(80, 90)); // closed through the base
}

TEST_F(SmallWindowsTest, WaitBoxShowsOneLine)
{
    QWidget main;
    CQtWaitMessageDialog box(&main);
    box.Init();
    EXPECT_EQ(box.windowFlags() & (Qt::Tool | Qt::FramelessWindowHint), Qt::Tool | Qt::FramelessWindowHint);
    EXPECT_EQ(box.size(), QSize(275, 85));
    EXPECT_EQ(box.labelMessage->text(), QStringLiteral("WaitMessage"));
    EXPECT_EQ(int(box.labelMessage->alignment()), 132);
    EXPECT_EQ(box.labelMessage->font().pointSize(), 12);
    EXPECT_EQ(box.headline->maximumHeight(), 19);
    EXPECT_EQ(box.WindowTitle->geometry(), QRect(10, 2, 71, 16));
    // The text is UTF-8 given as bytes: three for the ellipsis and two for the umlaut. Each group
    // must come out as one character; read as Latin-1 they would become five.
    box.SetText("Die Kartenliste wird geladen \xe2\x80\xa6 \xc3\xa4");
    EXPECT_EQ(box.labelMessage->text(), QStringLiteral("Die Kartenliste wird geladen … ä"));
    // A null text is allowed and empties the line.
    box.SetText(nullptr);
    EXPECT_TRUE(box.labelMessage->text().isEmpty());
    // A text other than the form's own, so that the event below has something to replace.
    box.SetText("x");
    box.show();
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers before it returns. A language change puts the form's placeholder back, so
    // a message set earlier is lost and has to be set again by the caller.
    QApplication::sendEvent(&box, &change);
    EXPECT_EQ(box.labelMessage->text(), QStringLiteral("WaitMessage"));

    CQtWaitMessageDialog orphan(nullptr); // no parent: no key connection, no warning
    orphan.Init();
}

TEST_F(SmallWindowsTest, AnaglyphPanelStandsReady)
{
    QWidget main;
    CQtAnaglyphSettings panel(&main);
    panel.Init();
    EXPECT_EQ(panel.mParent, &main);
    EXPECT_EQ(panel.size(), QSize(408, 461));
    const QList<QRadioButton *> order = {panel.anaglyphAus_rb, panel.rotCyan_rb, panel.gruenMagenta_rb,
                                         panel.rotBlau_rb, panel.rotGruen_rb};
    // Each id belongs to the button at the same place in the list above. Ids don't follow that
    // order: rotBlau_rb is fourth with id 4, but rotGruen_rb is fifth with id 2. Code that handles
    // a choice must go by id, not by position.
    const QList<int> ids = {0, 1, 3, 4, 2};
    for (int i = 0; i < order.size(); ++i)
        EXPECT_EQ(panel.buttonGroup->id(order[i]), ids[i]);
    EXPECT_TRUE(panel.buttonGroup->exclusive());
    EXPECT_EQ(panel.augenAbstand_sld->value(), 50);
    EXPECT_EQ(panel.augenAbstand_sld->minimum(), 0);
    EXPECT_EQ(panel.augenAbstand_sld->maximum(), 100);
    EXPECT_EQ(panel.gruenMagenta_rb->text(), QStringLiteral("Grün / Magenta"));
    EXPECT_FALSE(panel.isVisible());
    // Neither button shows the hidden panel or moves the slider from 50.
    panel.buttonBox->button(QDialogButtonBox::Ok)->click();
    panel.buttonBox->button(QDialogButtonBox::Cancel)->click();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(panel.augenAbstand_sld->value(), 50);
}

TEST_F(SmallWindowsTest, TileLayerWindowOffersTheBaseLayers)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray previousHome = qgetenv("HOME");
    // Must happen before Init, which reads the variables file below HOME. The old value returns
    // right after Init, before the first check that could end the test, so later tests don't
    // inherit the temporary folder.
    qputenv("HOME", QFile::encodeName(home.path()));
    const QString settings = home.filePath(QStringLiteral(".Velmora Ravave Online 4/settings"));
    ASSERT_TRUE(QDir().mkpath(settings));
    QFile vars(settings + QStringLiteral("/vars.txt"));
    ASSERT_TRUE(vars.open(QIODevice::WriteOnly));
    // Written with 04 ahead of 02 on purpose: the list must sort by number, not by place in the
    // file. The two names follow the five fixed entries, so 02 lands at index 5 and 04 at index 6.
    vars.write("OSM_NAME_04\tTopografie\nOSM_NAME_02\tNachtlichter\n");
    vars.close();

    TileReceiver main;
    CQtOsmDialog dialog(&main);
    dialog.Init();
    qputenv("HOME", previousHome);
    EXPECT_EQ(dialog.size(), QSize(220, 218));
    ASSERT_EQ(dialog.comboBoxStyle->count(), 7);
    EXPECT_EQ(dialog.comboBoxStyle->itemText(1), QStringLiteral("Straßen"));
    EXPECT_EQ(dialog.comboBoxStyle->itemText(5), QStringLiteral("Nachtlichter"));
    EXPECT_EQ(dialog.comboBoxStyle->itemText(6), QStringLiteral("Topografie"));
    for (int index = 0; index < 7; ++index)
        emit dialog.comboBoxStyle->activated(index);
    // All seven entries were activated, yet only the first two reach the server slot; entries 2 to
    // 6 send nothing to it.
    EXPECT_EQ(main.servers, (QList<int>{0, 1}));
    // Emits the signal a drag would send, without moving the slider itself.
    emit dialog.TransparenzSlider->sliderMoved(40);
    EXPECT_EQ(main.transparencies, QList<int>{40});
    dialog.checkBoxActive->click();
    EXPECT_EQ(main.modes, QList<bool>{true});
    dialog.checkBoxActive->setChecked(false);
    dialog.SetActive(false);
    EXPECT_TRUE(dialog.checkBoxActive->isChecked());
    dialog.resize(220, 218);
    dialog.hideButton->click();
    // The hide button folds the window to a strip of 19 pixels; it doesn't close it.
    EXPECT_EQ(dialog.height(), 19);
}

} // namespace


TEST_F(SmallWindowsTest, NightWindowForwardsEveryControl)
{
    NightReceiver main;
    // Not deleted here: it is created with main as its parent, and a Qt parent deletes its
    // children.
    auto *night = new CQtNightControlDialog(&main);
    night->Init();
    night->show();
    EXPECT_EQ(night->size(), QSize(400, 285));
    EXPECT_TRUE(night->radioButtonAnsicht1->isChecked());
    EXPECT_TRUE(night->checkBoxShowTowns->isChecked());
    // The object name says autumn and the caption says spring. Look a label up by name, but don't
    // conclude its season from it.
    EXPECT_EQ(night->findChild<QLabel *>(QStringLiteral("labelAutumn"))->text(), QStringLiteral("Frühling"));

    // A drag sends each position; a click on the track sends nothing.
    QSlider *slider = night->horizontalSliderTime;
    EXPECT_EQ(slider->maximum(), 99);
    // Close to the right end of the track, away from the handle. Such a click may change the
    // slider's value, so the window must listen to dragging and not to value changes.
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(slider->width() - 5, slider->height() / 2));
    EXPECT_TRUE(main.times.isEmpty());
    // QAbstractSlider reports a new position as moved only while the slider is held down; without
    // this line the two positions below would not be sent.
    slider->setSliderDown(true);
    slider->setSliderPosition(25);
    slider->setSliderPosition(26);
    slider->setSliderDown(false);
    EXPECT_EQ(main.times, (QList<int>{25, 26}));

    // The selected view clicked again says so again.
    night->radioButtonAnsicht2->click();
    night->radioButtonAnsicht2->click();
    night->radioButtonAnsicht1->click();
    // The second 1 comes from clicking a button that was already checked. Its state doesn't change
    // then, so a connection to toggled instead of clicked would miss it.
    EXPECT_EQ(main.views, (QList<int>{1, 1, 0}));
    EXPECT_FALSE(night->radioButtonAnsicht2->isChecked());

    night->checkBoxRotation->click();
    night->checkBoxZeitzonen->click();
    night->checkBoxShowTowns->click();
    EXPECT_EQ(main.rotations, QList<bool>{true});
    EXPECT_EQ(main.zones, QList<bool>{true});
    // This box starts ticked, so one click turns it off, while the other two start empty and turn
    // on.
    EXPECT_EQ(main.towns, QList<bool>{false});
    night->EnableOrteButton(false);
    EXPECT_FALSE(night->checkBoxShowTowns->isEnabled());

    // "Beenden" stops the rotation, ends night mode and closes.
    night->pushButtonBeenden->click();
    EXPECT_FALSE(night->checkBoxRotation->isChecked());
    EXPECT_EQ(main.ends, 1);
    EXPECT_FALSE(night->isVisible());
    // The window is used again after closing, so closing may only hide it; a window that deleted
    // itself would leave this pointer dangling.
    night->show();
    night->closeButton->click();
    // The title bar's close button ends night mode as well, so the count rises once for each way
    // of closing.
    EXPECT_EQ(main.ends, 2);
}

TEST_F(SmallWindowsTest, NightWindowCaptionsFitInsideTheWindow)
{
    CQtNightControlDialog night(nullptr);
    night.Init();
    // Children of a window that isn't shown count as invisible. Without this call the loop would
    // skip each control and the test would pass without checking one.
    night.show();
    const QRect window = night.rect();
    QList<QPair<QString, QRect>> captioned;
    for (QWidget *control : night.findChildren<QWidget *>()) {
        // Stays empty for controls that are neither labels nor buttons, and for labels that wrap,
        // whose wanted width says nothing about cut text. Empty ones are skipped below.
        QString text;
        if (auto *label = qobject_cast<QLabel *>(control))
            text = label->wordWrap() ? QString() : label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            text = button->text();
        if (text.isEmpty() || !control->isVisible())
            continue;
        // A control's own position is relative to its direct parent, which may be a group box.
        // Mapping to the window puts all rectangles into one coordinate system, so they can be
        // compared.
        const QRect place(control->mapTo(&night, QPoint(0, 0)), control->size());
        EXPECT_TRUE(window.contains(place)) << control->objectName().toStdString();
        EXPECT_LE(control->sizeHint().width(), control->width()) << "cut: " << text.toStdString();
        // A caption drawn over another hides part of it.
        for (const auto &other : captioned)
            EXPECT_FALSE(place.intersects(other.second)) << text.toStdString() << " over " << other.first.toStdString();
        // Added only after the comparison, so a caption isn't tested against itself and each pair
        // is looked at once.
        captioned.append({text, place});
    }
}

TEST_F(SmallWindowsTest, NightWindowDragSendsEveryPosition)
{
    NightReceiver main;
    CQtNightControlDialog night(&main);
    night.Init();
    night.show();
    QSlider *slider = night.horizontalSliderTime;
    // QSlider's own method for filling this option is protected, so the fields that decide where
    // the handle is drawn are set by hand.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = Qt::Horizontal;
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);

    // The handle taken by the mouse and pulled to the right, a few pixels at a time.
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, handle.center());
    QList<int> shown;
    // Sixty moves of two pixels. Several of them can leave the handle on the same position, and
    // the slider reports only changes, so the list of expected positions skips repeats too.
    for (int dx = 2; dx <= 120; dx += 2) {
        // A move names no button of its own, but the left one has to be in the set of held
        // buttons, or the slider would not take it for a drag.
        QMouseEvent move(QEvent::MouseMove, handle.center() + QPoint(dx, 0), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(slider, &move);
        if (shown.isEmpty() || shown.back() != slider->sliderPosition())
            shown << slider->sliderPosition();
    }
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, handle.center() + QPoint(120, 0));
    // Guards the comparison below: if the press had missed the handle, two nearly empty lists
    // could agree and prove nothing.
    ASSERT_GT(shown.size(), 10) << "the drag moved the handle step by step";
    EXPECT_EQ(main.times, shown);
    EXPECT_EQ(slider->value(), shown.back());
}

TEST_F(SmallWindowsTest, NightWindowLanguages)
{
    QByteArray texts;
    // Makes lines such as "171, Deutsch 171, English 171", separated by tabs. The made-up wording
    // can't be mistaken for a caption of the form.
    for (int id = 171; id <= 181; ++id)
        texts += QByteArray::number(id) + "\tDeutsch " + QByteArray::number(id) + "\tEnglish " + QByteArray::number(id) + "\n";
    ASSERT_TRUE(AddInterfaceTexts(texts));

    CQtNightControlDialog night(nullptr);
    night.Init();
    // Every caption with a text of its own, by object name.
    const QMap<QString, int> kTextIds = {{"WindowTitle", 175},       {"labelSummer", 171},
                                        {"labelAutumn", 172},       {"labelWinter", 173},
                                        {"labelSpring", 174},       {"labelWinter_2", 171},
                                        {"labelAnmerkung", 181},    {"radioButtonAnsicht1", 176},
                                        {"radioButtonAnsicht2", 177}, {"checkBoxZeitzonen", 178},
                                        {"checkBoxShowTowns", 179}, {"pushButtonBeenden", 180}};
    // A name that finds no widget gives "(missing)", because qobject_cast of a null pointer is
    // null. The English comparison then fails with the name instead of crashing.
    const auto caption = [&night](const QString &name) {
        QWidget *widget = night.findChild<QWidget *>(name);
        if (auto *label = qobject_cast<QLabel *>(widget))
            return label->text();
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            return button->text();
        return QStringLiteral("(missing)");
    };
    // Taken straight after Init, so these are the form's own captions, although the table already
    // holds "Deutsch" texts for the same ids.
    QMap<QString, QString> german;
    for (const QString &name : kTextIds.keys())
        german[name] = caption(name);
    EXPECT_EQ(german[QStringLiteral("labelSummer")], QStringLiteral("Winter")) << "the form's names stay as they are";
    // The slider runs from one winter solstice to the next: its two ends light the globe alike.
    EXPECT_EQ(german[QStringLiteral("labelWinter_2")], QStringLiteral("Winter"));

    night.SetLanguage(ELanguage(2));
    for (const QString &name : kTextIds.keys())
        EXPECT_EQ(caption(name), german[name]) << "no texts for a third language: " << name.toStdString();

    // Both calls are needed: this one picks the language the table answers in for the whole
    // process, the next one makes the window fetch its texts again.
    CStr::SetLanguage(ELANGUAGE_ENGLISH);
    night.SetLanguage(ELANGUAGE_ENGLISH);
    for (const QString &name : kTextIds.keys())
        EXPECT_EQ(caption(name), QStringLiteral("English %1").arg(kTextIds[name])) << name.toStdString();
    // This box has no text id, which is why it is not in the map and reads the same in both
    // languages.
    EXPECT_EQ(night.checkBoxRotation->text(), QStringLiteral("Rotation"));
    // Also leaves the process-wide setting on German for the tests that run after this one.
    CStr::SetLanguage(ELANGUAGE_GERMAN);
    night.SetLanguage(ELANGUAGE_GERMAN);
    EXPECT_EQ(night.WindowTitle->text(), QStringLiteral("Deutsch 175"));

    QEvent change(QEvent::LanguageChange);
    // The event undoes SetLanguage: labelSummer goes from "Deutsch 171" back to "Winter". Table
    // texts have to be set again after a language change event.
    QApplication::sendEvent(&night, &change);
    for (const QString &name : kTextIds.keys())
        EXPECT_EQ(caption(name), german[name]) << "the form's captions again: " << name.toStdString();
}

#include "SmallWindowsWidgetTest.moc"
