// The small framed dialogs of note and rich-text editing and the title line of a note.
#include "HeaderLineEdit.h"
#include "InsertLinkDialog.h"
#include "LineDialogAnswerer.h"
#include "NotizTitelDialog.h"
#include "ResizeImageDialog.h"
#include "TestServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Looks the fields up by object name. findChild gives null when the name or the widget type does
// not fit, which is why the first test asserts all four before using them.
struct SizeFields
{
    explicit SizeFields(ResizeImageDialog &dialog)
        : width(dialog.findChild<QDoubleSpinBox *>(QStringLiteral("widthSpinBox")))
        , height(dialog.findChild<QDoubleSpinBox *>(QStringLiteral("heightSpinBox")))
        , keep(dialog.findChild<QCheckBox *>(QStringLiteral("keepRatioCheckBox")))
        , ok(dialog.findChild<QPushButton *>(QStringLiteral("okButton")))
    {
    }
    QDoubleSpinBox *width;
    QDoubleSpinBox *height;
    QCheckBox *keep;
    QPushButton *ok;
};

class EditorDialogs : public testing::Test
{
protected:
    TestServices services{1.0};
};

} // namespace

TEST_F(EditorDialogs, ResizeDialogKeepsTheRatioOfTheGivenSize)
{
    ResizeImageDialog dialog(nullptr, 800, 600);
    SizeFields f(dialog);
    ASSERT_TRUE(f.width && f.height && f.keep && f.ok);
    EXPECT_TRUE(f.keep->isChecked());
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(dialog.isModal());
    // 800 by 600 is 4:3, so a width of 400 gives a height of 300, and a height of 150 then gives a
    // width of 200. The link works in both directions.
    f.width->setValue(400);
    EXPECT_EQ(f.height->value(), 300);
    f.height->setValue(150);
    EXPECT_EQ(f.width->value(), 200);

    // With the box unchecked the height stays at 150, although a width of 500 would call for 375.
    f.keep->setChecked(false);
    f.width->setValue(500);
    EXPECT_EQ(f.height->value(), 150);
    // A zero size cannot be confirmed. The button comes back as soon as the height is positive
    // again.
    f.height->setValue(0);
    EXPECT_FALSE(f.ok->isEnabled());
    f.height->setValue(10);
    EXPECT_TRUE(f.ok->isEnabled());

    // Wider than the fields take: 4000 is shown, the ratio is that of 5000.
    ResizeImageDialog wide(nullptr, 5000, 1000);
    SizeFields w(wide);
    EXPECT_EQ(w.width->value(), 4000);
    w.width->setValue(2000);
    // 2000 / 5 = 400. A ratio taken from the displayed 4000 would give 500 instead.
    EXPECT_EQ(w.height->value(), 400);
}

// A spin box reports a change only when its value really differs. A guard raised before setting
// the other field therefore stays up if that field already holds the result, and the next edit
// there is used up in lowering it.
TEST_F(EditorDialogs, ResizeDialogGuardStaysUpWhenTheOtherFieldDoesNotChange)
{
    ResizeImageDialog dialog(nullptr, 800, 600);
    SizeFields f(dialog);
    f.keep->setChecked(false);
    f.height->setValue(300);
    f.keep->setChecked(true);
    f.width->setValue(400); // would set the height to 300, which it is already
    EXPECT_EQ(f.height->value(), 300);
    f.height->setValue(150); // only lowers the width's guard
    EXPECT_EQ(f.width->value(), 400);
    f.height->setValue(120);
    // The guard is down again, so the ratio applies: 120 * 800 / 600 = 160.
    EXPECT_EQ(f.width->value(), 160);
}

TEST_F(EditorDialogs, LinkDialogGivesTheAddressOnlyWhenConfirmed)
{
    bool ok = false;
    QLineEdit::EchoMode mode = QLineEdit::Normal;
    // Has to be queued before getText, which returns only once its dialog is closed.
    answerNextDialog(true, QStringLiteral("https://example.org/karte"), &mode);
    EXPECT_EQ(InsertLinkDialog::getText(nullptr, QStringLiteral("Link"), QStringLiteral("Adresse:"),
                                        QLineEdit::Password, QStringLiteral("http://"), &ok),
              QStringLiteral("https://example.org/karte"));
    EXPECT_TRUE(ok);
    // The field shows plain text although Password was passed, unlike the title dialog below.
    EXPECT_EQ(mode, QLineEdit::Normal);

    answerNextDialog(false, QString());
    EXPECT_EQ(InsertLinkDialog::getText(nullptr, QStringLiteral("Link"), QStringLiteral("Adresse:"),
                                        QLineEdit::Normal, QStringLiteral("http://x"), &ok),
              QString());
    EXPECT_FALSE(ok);
}

TEST_F(EditorDialogs, TitleDialogAppliesTheEchoModeAndItsTexts)
{
    NotizTitelDialog dialog;
    dialog.setHeaderText(QStringLiteral("Titel eingeben:"));
    dialog.setLabelText(QStringLiteral("Titel:"));
    dialog.setTextValue(QStringLiteral("Alpen"));
    EXPECT_EQ(dialog.headerText(), QStringLiteral("Titel eingeben:"));
    EXPECT_EQ(dialog.labelText(), QStringLiteral("Titel:"));
    EXPECT_EQ(dialog.textValue(), QStringLiteral("Alpen"));

    bool ok = false;
    QLineEdit::EchoMode mode = QLineEdit::Normal;
    // Confirms an empty title in place of "Alpen". The result is then an empty string with ok
    // true, so callers need ok to tell an empty title from a cancelled dialog.
    answerNextDialog(true, QString(), &mode);
    EXPECT_EQ(NotizTitelDialog::getTitel(nullptr, QStringLiteral("Titel eingeben:"), QStringLiteral("Titel:"),
                                         QLineEdit::Password, QStringLiteral("Alpen"), &ok),
              QString());
    EXPECT_TRUE(ok);
    EXPECT_EQ(mode, QLineEdit::Password);
    answerNextDialog(false, QString());
    NotizTitelDialog::getTitel(nullptr, QString(), QString(), QLineEdit::Normal, QStringLiteral("Alpen"), &ok);
    EXPECT_FALSE(ok);
}

TEST_F(EditorDialogs, TitleLinePassesClicksOnAndReportsDoubleClicks)
{
    QWidget parent;
    auto *line = new HeaderLineEdit(&parent);
    line->setText(QStringLiteral("Meine Notiz"));
    // A plain QLineEdit would move the cursor to the end on a click near its right edge. Starting
    // at 0 makes it visible that the line leaves the press alone.
    line->setCursorPosition(0);
    parent.show();
    QSignalSpy doubles(line, &HeaderLineEdit::signalDoubleClick);
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() - 5, line->height() / 2));
    EXPECT_EQ(line->cursorPosition(), 0);
    EXPECT_FALSE(line->hasSelectedText());
    // The point lies over the first word, which a plain QLineEdit would select on a double click.
    // Here only the signal is expected.
    QTest::mouseDClick(line, Qt::LeftButton, {}, QPoint(10, line->height() / 2));
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_FALSE(line->hasSelectedText());
    EXPECT_EQ(line->contextMenuPolicy(), Qt::NoContextMenu);
}
