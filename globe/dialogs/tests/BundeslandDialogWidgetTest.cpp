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
    CQtBundeslandDialog *dialog = nullptr;
    QList<unsigned> chosen;

public slots:
    void SlotGrundschulAtlasAuswahl() { chosen << dialog->GetSelectedBundesland(); }
};

namespace {

QRadioButton *State(CQtBundeslandDialog &dialog, const char *name)
{
    return dialog.findChild<QRadioButton *>(QLatin1String(name));
}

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
        EXPECT_EQ(dialog.GetSelectedBundesland(), c.edition == 123456 || c.edition == 0 ? 569545u : c.edition);
    }
    EditionReceiver parent;
    CQtBundeslandDialog dialog(&parent);
    dialog.Init(EATLAS_GS_BY, false);
    ASSERT_EQ(dialog.mStateButtons.size(), 14);
    State(dialog, "radioButtonLandLUX")->setChecked(true);
    EXPECT_EQ(dialog.GetSelectedBundesland(), 0u);
    EXPECT_FALSE(State(dialog, "radioButtonLandBY")->isChecked()) << "one exclusive group";
    EXPECT_EQ(State(dialog, "radioButtonLandTH")->text(), QStringLiteral("Thüringen"));
}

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
        cancel->click();
        close->click();
        EXPECT_EQ(dialog->isVisible(), compulsory);
        EXPECT_TRUE(parent.chosen.isEmpty());
        State(*dialog, "radioButtonLandNRW")->setChecked(true);
        dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk"))->click();
        EXPECT_EQ(parent.chosen, QList<unsigned>{569542u});
    }
}

} // namespace

#include "BundeslandDialogWidgetTest.moc"
