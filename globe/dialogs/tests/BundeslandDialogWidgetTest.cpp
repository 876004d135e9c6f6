// The federal-state edition dialog: the edition it starts on, the one it reports, the
// compulsory choice and the one call Ok makes.
#include "CQtBundeslandDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>

// The main widget's slot that Ok calls.
class EditionReceiver : public QWidget
{
    Q_OBJECT

public:
    // Must be set before Ok is pressed, because the slot reads the edition through it. Tests that
    // never press Ok leave it null.
    CQtBundeslandDialog *dialog = nullptr;
    // A list rather than a single value, so that a second call for one press would show up.
    QList<unsigned> chosen;

public slots:
    void SlotGrundschulAtlasAuswahl() { chosen << dialog->GetSelectedBundesland(); }
};

namespace {

// Null when no radio button has that name; most callers use the result directly, so a renamed
// button crashes the test instead of failing it.
QRadioButton *State(CQtBundeslandDialog &dialog, const char *name)
{
    return dialog.findChild<QRadioButton *>(QLatin1String(name));
}

// Runs Init with known and unknown editions and compares both the checked button and the reported
// number.
TEST(BundeslandDialog, StartsOnTheGivenEditionAndReportsTheChecked)
{
    const struct {
        unsigned edition;
        const char *checked;
    } cases[] = {{569551, "radioButtonLandSN"}, {569547, "radioButtonLandBY"}, {569554, "radioButtonLandHH"},
                 {0, "radioButtonLandBW"},       {123456, "radioButtonLandBW"}};
    for (const auto &c : cases) {
        EditionReceiver parent;
        CQtBundeslandDialog dialog(&parent);
        dialog.Init(EAtlasNummer(c.edition), false);
        EXPECT_TRUE(State(dialog, c.checked)->isChecked()) << c.edition;
        // Zero and an unknown number such as 123456 both fall back to Baden-Württemberg, 569545;
        // the other cases must come back unchanged.
        EXPECT_EQ(dialog.GetSelectedBundesland(), c.edition == 123456 || c.edition == 0 ? 569545u : c.edition);
    }
    EditionReceiver parent;
    CQtBundeslandDialog dialog(&parent);
    dialog.Init(EATLAS_GS_BY, false);
    ASSERT_EQ(dialog.mStateButtons.size(), 14);
    State(dialog, "radioButtonLandLUX")->setChecked(true);
    // Luxemburg reports 0, yet starting with 0 checks Baden-Württemberg, so this choice does not
    // survive a round trip through Init.
    EXPECT_EQ(dialog.GetSelectedBundesland(), 0u);
    EXPECT_FALSE(State(dialog, "radioButtonLandBY")->isChecked()) << "one exclusive group";
    EXPECT_EQ(State(dialog, "radioButtonLandTH")->text(), QStringLiteral("Thüringen"));
}

// Runs the same steps with a free and a compulsory choice: try to leave, check that nothing was
// reported, then choose a state and press Ok.
TEST(BundeslandDialog, OkHandsOneEditionOnAndACompulsoryChoiceCannotBeLeft)
{
    for (const bool compulsory : {false, true}) {
        EditionReceiver parent;
        auto *dialog = new CQtBundeslandDialog(&parent);
        parent.dialog = dialog;
        dialog->Init(EATLAS_GS_BY, compulsory);
        dialog->show();
        QPushButton *cancel = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"));
        QPushButton *close = dialog->findChild<QPushButton *>(QStringLiteral("closeButton"));
        EXPECT_EQ(cancel->isEnabled(), !compulsory);
        EXPECT_EQ(close->isEnabled(), !compulsory);
        // click() does nothing on a disabled button, so the compulsory dialog must still be
        // visible after both presses, while the free one is closed by then.
        cancel->click();
        close->click();
        EXPECT_EQ(dialog->isVisible(), compulsory);
        EXPECT_TRUE(parent.chosen.isEmpty());
        State(*dialog, "radioButtonLandNRW")->setChecked(true);
        // In the free case the dialog is already hidden here, but click() still works on its
        // enabled button, so both rounds end in the same check.
        dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk"))->click();
        EXPECT_EQ(parent.chosen, QList<unsigned>{569542u});
    }
}

// Every state where the form puts it, with the edition it stands for.
TEST(BundeslandDialog, EveryStateAtItsPlaceWithItsEdition)
{
    // The German states sit 20 pixels apart and Luxemburg stands off by 40. Its edition 0 also
    // serves as a mark below, selecting the expected text colour and skipping the round trip.
    const struct {
        const char *name;
        const char *caption;
        int y;
        int width;
        unsigned edition;
    } kStates[] = {{"radioButtonLandBW", "Baden-Würtemberg", 30, 141, 569545},
                   {"radioButtonLandBY", "Bayern", 50, 82, 569547},
                   {"radioButtonLandBR", "Brandenburg/Berlin", 70, 171, 569549},
                   {"radioButtonLandHH", "Hamburg", 90, 201, 569554},
                   {"radioButtonLandHE", "Hessen", 110, 82, 569543},
                   {"radioButtonLandMV", "Mecklenburg-Vorpommern", 130, 171, 569550},
                   {"radioButtonLandNI", "Niedersachsen/Bremen", 150, 191, 569541},
                   {"radioButtonLandNRW", "Nordrhein-Westfalen", 170, 221, 569542},
                   {"radioButtonLandRP", "Rheinland-Pfalz", 190, 181, 569544},
                   {"radioButtonLandSN", "Sachsen", 210, 82, 569551},
                   {"radioButtonLandST", "Sachsen-Anhalt", 230, 131, 569552},
                   {"radioButtonLandSH", "Schleswig-Holstein", 250, 171, 569540},
                   {"radioButtonLandTH", "Thüringen", 270, 82, 569553},
                   {"radioButtonLandLUX", "Luxemburg", 310, 82, 0}};
    // The program's style sheet, under which a group's font does not reach its buttons.
    qApp->setStyleSheet(QStringLiteral("QWidget { background-color: rgb(8, 118, 178); }"));
    EditionReceiver parent;
    CQtBundeslandDialog probe(&parent);
    probe.Init(EATLAS_GS_NONE, false);
    // Taken from the dialog itself after the style sheet is set, so the comparison does not depend
    // on the desktop's colours.
    const QColor plain = probe.palette().color(QPalette::WindowText);
    for (const auto &state : kStates) {
        QRadioButton *button = State(probe, state.name);
        ASSERT_NE(button, nullptr) << state.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(state.caption));
        EXPECT_EQ(button->geometry(), QRect(20, state.y, state.width, 17)) << state.name;
        // A size hint wider than the fixed geometry would mean that the caption does not fit.
        EXPECT_LE(button->sizeHint().width(), state.width) << "cut: " << state.caption;
        // The German states in white on the dialog's blue; Luxemburg as every other text.
        EXPECT_EQ(button->palette().color(QPalette::WindowText), state.edition ? QColor(Qt::white) : plain)
            << state.name;
        if (!state.edition)
            continue;
        // A fresh dialog for each state shows that Init alone checks the button, with nothing left
        // over from an earlier choice.
        CQtBundeslandDialog dialog(&parent);
        dialog.Init(EAtlasNummer(state.edition), false);
        EXPECT_TRUE(State(dialog, state.name)->isChecked()) << state.edition;
        EXPECT_EQ(dialog.GetSelectedBundesland(), state.edition);
    }
    probe.findChild<QRadioButton *>(QStringLiteral("radioButtonLandLUX"))->setChecked(true);
    EXPECT_EQ(probe.GetSelectedBundesland(), 0u);
    // The sheet applies to the whole application, so it is removed again before other tests run in
    // the same process.
    qApp->setStyleSheet(QString());
}

// Folding is not leaving: hideButton stays enabled, the first press shrinks the dialog and the
// second restores its height.
TEST(BundeslandDialog, ACompulsoryChoiceCanStillBeFolded)
{
    EditionReceiver parent;
    auto *dialog = new CQtBundeslandDialog(&parent);
    parent.dialog = dialog;
    dialog->Init(EATLAS_GS_SN, true);
    dialog->show();
    // Measured after show() and before folding, as the reference for both height checks.
    const int height = dialog->height();
    QPushButton *fold = dialog->findChild<QPushButton *>(QStringLiteral("hideButton"));
    ASSERT_TRUE(fold->isEnabled());
    fold->click();
    EXPECT_LT(dialog->height(), height);
    EXPECT_TRUE(dialog->isVisible());
    fold->click();
    EXPECT_EQ(dialog->height(), height);
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk"))->click();
    // Comparing the whole list checks the edition and also that folding and unfolding reported
    // nothing.
    EXPECT_EQ(parent.chosen, QList<unsigned>{569551u}) << "one call for one press";
}

} // namespace

#include "BundeslandDialogWidgetTest.moc"
