/*
 * Checks the choice of the federal state, in the selection box alone, in the dialog around it and
 * in the main window that follows it. The chosen name lives in services.options.bundesland;
 * setSelection writes it and sends a signal only if the name is new. The dialog tests run the real
 * modal loop through runDialog and act from inside it, while BoxAnswerer deals with message boxes
 * that would otherwise wait for a user. Results are mostly checked after the loop has ended.
 */
#include "BoxAnswerer.h"
#include "HeaderWidget.h"
#include "LocationDialog.h"
#include "LocationSelection.h"
#include "PanelTestServices.h"
#include "VLOptionen.h"
#include "VLSkinManager.h"
#include "VLUbersichtenWidget2.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// The order counts: the first name is what the box shows when nothing, or nothing known, is
// stored.
const QStringList kStates = {"Baden-Württemberg", "Bayern", "Berlin", "Brandenburg", "Bremen", "Hamburg", "Hessen",
                             "Mecklenburg-Vorpommern", "Niedersachsen", "Nordrhein-Westfalen", "Rheinland-Pfalz",
                             "Saarland", "Sachsen", "Sachsen-Anhalt", "Schleswig-Holstein", "Thüringen"};

QComboBox *box(QWidget *widget)
{
    // Found by object name below whatever widget is passed, so it serves the selection, the dialog
    // and the options page alike.
    auto *found = widget->findChild<QComboBox *>(QStringLiteral("comboBox"));
    EXPECT_NE(found, nullptr);
    return found;
}

QStringList entries(QComboBox *combo)
{
    QStringList names;
    for (int i = 0; i < combo->count(); ++i)
        names << combo->itemText(i);
    return names;
}

// Stands in for the main window controller: counts the announcements it receives.
class LocationController : public QWidget
{
    Q_OBJECT
public:
    // Names in the order of arrival, so that both a repeated and a missing signal show up in a
    // comparison.
    QStringList received;
public slots:
    void slotBundeslandChanged(const QString &name) { received << name; }
};

class FederalState : public testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so a state stored in one test does not reach
    // the next.
    PanelTestServices services;
};

TEST_F(FederalState, TheSixteenStatesInOrderAndFillingAnnouncesNothing)
{
    LocationSelection selection;
    EXPECT_EQ(entries(box(&selection)), kStates);
    EXPECT_EQ(box(&selection)->currentText(), kStates.first());
    // Filling the box stored nothing.
    EXPECT_TRUE(services.options.bundesland.isEmpty());
}

TEST_F(FederalState, OnlyAnotherNameIsStoredAndAnnounced)
{
    services.options.bundesland = QStringLiteral("Berlin");
    LocationSelection selection;
    EXPECT_EQ(box(&selection)->currentText(), QStringLiteral("Berlin"));
    QSignalSpy announced(&selection, &LocationSelection::signalBundeslandChanged);

    // Neither the stored name nor an empty one counts as a choice.
    for (const QString &same : {QStringLiteral("Berlin"), QString()})
        selection.setSelection(same);
    EXPECT_EQ(announced.count(), 0);

    selection.setSelection(QStringLiteral("Hessen"));
    ASSERT_EQ(announced.count(), 1);
    EXPECT_EQ(announced.at(0).at(0).toString(), QStringLiteral("Hessen"));
    EXPECT_EQ(services.options.bundesland, QStringLiteral("Hessen"));
}

TEST_F(FederalState, AnUnknownStoredNameShowsTheFirstAndStaysStored)
{
    services.options.bundesland = QStringLiteral("Atlantis");
    LocationSelection selection;
    EXPECT_EQ(box(&selection)->currentText(), kStates.first());
    // The box falls back to the first entry without overwriting what was stored.
    EXPECT_EQ(services.options.bundesland, QStringLiteral("Atlantis"));
    // Equal to the stored name, so nothing changes, and the box keeps showing the first state.
    selection.setSelection(QStringLiteral("Atlantis"));
    EXPECT_EQ(box(&selection)->currentText(), kStates.first());
}

TEST_F(FederalState, EveryChoiceIsAnnouncedOnce)
{
    LocationController controller;
    LocationSelection selection;
    QObject::connect(&selection, &LocationSelection::signalBundeslandChanged, &controller,
                     &LocationController::slotBundeslandChanged);
    selection.setSelection(QStringLiteral("Bayern"));
    selection.setSelection(QStringLiteral("Sachsen"));
    // Two new names give two entries in order, with no extra one from the box being updated.
    EXPECT_EQ(controller.received, QStringList({"Bayern", "Sachsen"}));
}

TEST_F(FederalState, TheWebPortalButtonIsOfferedOutsideBavariaOnly)
{
    VLSkinManager window(nullptr, nullptr);
    auto *website = new QWidget(&window);
    // Added after the window was built and not handed to it, so the window has to find it by this
    // object name when the state changes.
    website->setObjectName(QStringLiteral("TB_Website"));
    // The options page's selection, which the main window follows.
    LocationSelection &selection = *window.optionenWidget()->findChild<LocationSelection *>();
    const struct
    {
        const char *state;
        bool enabled;
    } cases[] = {{"Bayern", false}, {"Hessen", true}, {"Bayern", false}, {"Thüringen", true}};
    // Bavaria comes twice, so the button is seen going off again after it was on.
    for (const auto &c : cases) {
        selection.setSelection(QString::fromUtf8(c.state));
        EXPECT_EQ(website->isEnabled(), c.enabled) << c.state;
    }
}

// Runs the dialog's own loop and does `step` from inside it.
int runDialog(LocationDialog &dialog, std::function<void()> step)
{
    // exec blocks, so the step is queued first and runs inside the dialog's loop. It has to close
    // the dialog, or exec does not return.
    QTimer::singleShot(0, &dialog, [&dialog, step] {
        if (!QTest::qWaitForWindowExposed(&dialog))
            dialog.done(-1);
        step();
    });
    return dialog.exec();
}

QAbstractButton *okButton(LocationDialog &dialog)
{
    return dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
}

TEST_F(FederalState, OkWithNothingStoredStoresTheShownStateAndAccepts)
{
    LocationDialog dialog;
    EXPECT_EQ(dialog.findChild<HeaderWidget *>(QStringLiteral("header"))->titel(), QStringLiteral("Einstellungen"));
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    // No answers are given, so a message box that opens is counted as unexpected.
    BoxAnswerer boxes({});
    const int result = runDialog(dialog, [&dialog] { okButton(dialog)->click(); });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(accepted.count(), 1);
    // The user touched nothing: OK takes the state shown in the box, here the first one.
    EXPECT_EQ(services.options.bundesland, QStringLiteral("Baden-Württemberg"));
    EXPECT_EQ(boxes.unexpected, 0);
}

// At start the dialog opens over the map browser, which the start shows in front. Closed,
// the keys go to the browser: left to the window system they went to the main window, the
// dialog's parent, and Esc there asked to end the program instead of closing the browser.
TEST_F(FederalState, ClosedAtStartItLeavesTheKeysToTheBrowserInFront)
{
    VLSkinManager window{nullptr, nullptr};
    window.setGeometry(100, 50, 1200, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    VLUbersichtenWidget2 *browser = window.ubersichtenWidget();
    // Opened before the dialog, so that it lies in front of the main window when the dialog
    // closes.
    browser->zeige();
    LocationDialog dialog(&window);
    window.connectLocationDialog(&dialog);
    BoxAnswerer boxes({});
    bool dialogHadTheKeys = false;
    runDialog(dialog, [&] {
        // Activation comes from the window system with a delay, so it is waited for, up to 2000
        // ms. OK is clicked whatever the outcome, so that the loop ends.
        dialogHadTheKeys = waitFor([&dialog] { return QApplication::activeWindow() == &dialog; }, 2000);
        okButton(dialog)->click();
    });
    EXPECT_TRUE(dialogHadTheKeys);
    EXPECT_TRUE(waitFor([browser] { return QApplication::activeWindow() == browser; }, 2000));
}

TEST_F(FederalState, EscapeIsSwallowedAndReturnAcceptsTheShownState)
{
    LocationDialog dialog;
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    bool openAfterEscape = false;
    const int result = runDialog(dialog, [&] {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        // Noted here and checked after the loop; if Escape had closed the dialog, this would be
        // false.
        openAfterEscape = dialog.isVisible();
        // Ends the loop, and must do so as accepted.
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    EXPECT_TRUE(openAfterEscape);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(services.options.bundesland, QStringLiteral("Baden-Württemberg"));
}

TEST_F(FederalState, ClosingWithoutAStateSaysSoAndStillCloses)
{
    LocationDialog dialog;
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    // One answer is ready for the one message box that close brings up.
    BoxAnswerer boxes({QMessageBox::Ok});
    const int result = runDialog(dialog, [&dialog] { dialog.close(); });
    // The message only informs: after it the dialog closes as rejected and stores nothing.
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_EQ(boxes.titles, QStringList({"Achtung"}));
    EXPECT_EQ(boxes.texts, QStringList({"Bitte geben Sie das Bundesland für diese Installation an."}));
    EXPECT_EQ(boxes.unexpected, 0);
    EXPECT_TRUE(services.options.bundesland.isEmpty());
}

TEST_F(FederalState, ClosingWithAStoredStateSaysNothing)
{
    services.options.bundesland = QStringLiteral("Bremen");
    LocationDialog dialog;
    BoxAnswerer boxes({});
    // A state is stored already, so closing needs no message and no answer is prepared.
    runDialog(dialog, [&dialog] { dialog.close(); });
    EXPECT_TRUE(boxes.titles.isEmpty());
    EXPECT_EQ(boxes.unexpected, 0);
}

TEST_F(FederalState, TheDialogsChoiceReachesTheOptionsPage)
{
    VLSkinManager window(nullptr, nullptr);
    VLOptionen *page = window.optionenWidget();
    LocationDialog dialog;
    // The link between the dialog and the window; the dialog has no parent here, so the page can
    // only learn of the choice through it or the stored option.
    window.connectLocationDialog(&dialog);
    const int result = runDialog(dialog, [&dialog] {
        // The dialog has a box of its own, separate from the one on the options page that is read
        // at the end.
        box(&dialog)->setCurrentText(QStringLiteral("Sachsen"));
        okButton(dialog)->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(services.options.bundesland, QStringLiteral("Sachsen"));
    EXPECT_EQ(box(page->findChild<LocationSelection *>())->currentText(), QStringLiteral("Sachsen"));
}

} // namespace

#include "LocationWidgetTest.moc"
