/*
 * Drives a rich text editor through its slots, buttons and cursor moves, then reads the outcome
 * from the text document, the button states and the combo boxes. Calls that open a modal dialog
 * block until it closes, so the tests queue the answer first and make the call afterwards. Most
 * checks depend on exact cursor positions, where a block break and a picture each count as one
 * character. A second fixture adds a temporary folder and file dialog answers for the picture
 * tests.
 */
#include "Button.h"
#include "LineDialogAnswerer.h"
#include "MTextEdit.h"
#include "QssSkin.h"
#include "SCol.h"
#include "SizeDialogAnswerer.h"
#include "TestServices.h"
#include "VLRichTextEdit2.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Runs `answer` on the next modal dialog of type T, from inside its loop. Gives up after a
// second, so that a dialog that never comes cannot answer a later test's dialog.
template <typename T>
void answerModal(std::function<void(T *)> answer, int triesLeft = 200)
{
    // Captures by copy, because answerModal has returned long before the timer fires inside the
    // dialog's own event loop.
    QTimer::singleShot(5, [=] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget()))
            return answer(dialog);
        // A modal widget of another type counts as a miss as well, so an answer can wait behind an
        // earlier dialog. With 200 tries left there are 201 looks, 5 ms apart, which makes about
        // one second.
        if (triesLeft > 0)
            answerModal<T>(answer, triesLeft - 1);
    });
}

void answerColour(const QColor &colour)
{
    answerModal<QColorDialog>([colour](QColorDialog *dialog) {
        // An invalid colour stands for the user cancelling the dialog.
        if (!colour.isValid())
            return dialog->reject();
        dialog->setCurrentColor(colour);
        dialog->accept();
    });
}

// Every link of the document as "text -> address".
QStringList links(const QTextDocument *document)
{
    QStringList found;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            // Fragments break wherever the character format changes, so a link that is partly bold
            // would give two entries with the same address.
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor())
                found << it.fragment().text() + QStringLiteral(" -> ") + format.anchorHref();
        }
    }
    return found;
}

class RichTextEditor : public testing::Test
{
protected:
    RichTextEditor() { editor.resize(838, 513); }

    MTextEdit *edit() const { return editor.textEdit(); }
    Button *button(RT_Enum key) const { return editor.button(key); }

    // Puts the cursor into the text at `position`.
    void moveTo(int position)
    {
        QTextCursor cursor = edit()->textCursor();
        cursor.setPosition(position);
        edit()->setTextCursor(cursor);
    }

    void select(int from, int to)
    {
        QTextCursor cursor = edit()->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        edit()->setTextCursor(cursor);
    }

    // QTextCursor reports the format of the character before its position, so formatAt(1) reads
    // the first character and formatAt(4) the last one of "Wort". Tests must therefore pass the
    // index of the wanted character plus one.
    QTextCharFormat formatAt(int position) const
    {
        QTextCursor cursor(edit()->document());
        cursor.setPosition(position);
        return cursor.charFormat();
    }

    // Declared before the editor so that it is constructed first and destroyed last.
    TestServices services;
    VLRichTextEdit2 editor;
};

TEST_F(RichTextEditor, SetTextTakesHtmlOnlyFromALeadingTag)
{
    struct Case
    {
        QString text;
        QString plain;
        bool bold;
    };
    // A single space before the tag is enough to have the whole string, tags included, taken as
    // plain text.
    const Case cases[] = {
        {QStringLiteral("<b>x</b>"), QStringLiteral("x"), true},
        {QString(), QString(), false},
        {QStringLiteral(" <b>x</b>"), QStringLiteral(" <b>x</b>"), false},
    };
    for (const Case &c : cases) {
        editor.setText(c.text);
        EXPECT_EQ(editor.toPlainText(), c.plain) << c.text.toStdString();
        // An empty document has no character whose weight could be read.
        if (!c.plain.isEmpty()) {
            EXPECT_EQ(formatAt(1).fontWeight() == QFont::Bold, c.bold) << c.text.toStdString();
        }
    }
}

TEST_F(RichTextEditor, TheSecondRowIsHiddenAndTheEditorHasNoTitle)
{
    // isVisible() is false for each child of a window that is not shown; without this call the
    // hidden-row checks would pass for the wrong reason and the others would fail.
    editor.show();
    EXPECT_FALSE(editor.combobox(RT_Paragraph)->isVisible());
    EXPECT_FALSE(button(RT_Menu)->isVisible());
    EXPECT_TRUE(button(RT_Bold)->isVisible());
    EXPECT_TRUE(button(RT_Apply)->isVisible());
    for (RT_Enum key : {RT_Bold, RT_Italic, RT_Underline, RT_StrikeOut, RT_ListBullet, RT_ListOrdered, RT_Left,
                        RT_Center, RT_Right, RT_Justify})
        EXPECT_TRUE(button(key)->isCheckable()) << key;
    EXPECT_FALSE(button(RT_Apply)->isCheckable());
    EXPECT_EQ(button(RT_Apply)->toolTip(), QStringLiteral("Übernehmen"));
    editor.setTitel(QStringLiteral("Titel"));
    // Goes over all line edits below the editor, so setting a title may not make any of them
    // appear.
    for (QLineEdit *line : editor.findChildren<QLineEdit *>())
        EXPECT_FALSE(line->isVisible());
}

TEST_F(RichTextEditor, FormStyling)
{
    // The expected values come from the same QssSkin and SCol helpers, so this pins which shade
    // each part uses, while the helpers' own output may change freely.
    EXPECT_EQ(editor.findChild<QWidget *>(QStringLiteral("widget"))->styleSheet(), QssSkin::bkg(150));
    EXPECT_EQ(editor.findChild<QWidget *>(QStringLiteral("widget_3"))->styleSheet(), QssSkin::bkg(80));
    for (RT_Enum key : {RT_Paragraph, RT_Fonts, RT_Fontsize})
        EXPECT_EQ(editor.combobox(key)->styleSheet(), QssSkin::combobox(QString())) << key;
    for (RT_Enum key : {RT_Bold, RT_Italic, RT_Underline, RT_StrikeOut, RT_ListBullet, RT_ListOrdered, RT_Left,
                        RT_Center, RT_Right, RT_Justify})
        EXPECT_EQ(button(key)->checkedPictureBackground, SCol::c(70)) << key;
    EXPECT_TRUE(button(RT_Apply)->showLine);
    EXPECT_EQ(button(RT_Apply)->lineAlignment, int(Qt::AlignRight));
}

TEST_F(RichTextEditor, LinksFromTheDialog)
{
    struct Case
    {
        QString entered;
        QString address;
    };
    const Case cases[] = {
        {QStringLiteral("www.x.de"), QStringLiteral("http://www.x.de")},
        {QStringLiteral("https://a"), QStringLiteral("https://a")},
        {QStringLiteral("http://a"), QStringLiteral("http://a")},
        {QStringLiteral("HTTP://A"), QStringLiteral("http://HTTP://A")},
    };
    for (const Case &c : cases) {
        editor.setPlainText(QStringLiteral("Berlin liegt"));
        // Position 2 lies inside "Berlin" with nothing selected; the link is expected to cover the
        // whole word.
        moveTo(2);
        answerNextDialog(true, c.entered);
        editor.textLink();
        EXPECT_EQ(links(edit()->document()), QStringList{QStringLiteral("Berlin -> ") + c.address})
            << c.entered.toStdString();
        // Typing goes on at the end, without the link.
        EXPECT_EQ(edit()->textCursor().position(), 12);
        edit()->insertPlainText(QStringLiteral(" x"));
        EXPECT_FALSE(formatAt(14).isAnchor());
    }
}

TEST_F(RichTextEditor, AnInvalidAddressOnlyShowsTheBox)
{
    editor.setPlainText(QStringLiteral("Berlin"));
    moveTo(2);
    QString shown;
    answerNextDialog(true, QStringLiteral("http://[x"));
    // Both answers are queued up front because the address dialog and the message box open within
    // the one textLink call. Capturing shown by reference works since the box is closed before
    // that call returns.
    answerModal<QMessageBox>([&shown](QMessageBox *box) {
        shown = box->text();
        box->accept();
    });
    editor.textLink();
    EXPECT_EQ(shown, QStringLiteral("Ungültige URL:http://[x"));
    EXPECT_TRUE(links(edit()->document()).isEmpty());
    // A link that is accepted moves the cursor to the end; a refused one has to leave it where it
    // was.
    EXPECT_EQ(edit()->textCursor().position(), 2);
}

TEST_F(RichTextEditor, CancellingTheLinkDialogKeepsWhatWasThere)
{
    editor.setPlainText(QStringLiteral("Berlin"));
    moveTo(2);
    answerNextDialog(false, QString());
    editor.textLink();
    EXPECT_TRUE(links(edit()->document()).isEmpty());

    // The same again from inside an existing link: cancelling must neither remove it nor give it
    // an empty address.
    editor.setHtml(QStringLiteral("<a href=\"http://b.de\">Berlin</a> und"));
    moveTo(2);
    answerNextDialog(false, QString());
    editor.textLink();
    EXPECT_EQ(links(edit()->document()), QStringList{QStringLiteral("Berlin -> http://b.de")});
}

TEST_F(RichTextEditor, ParagraphStylesAreOneUndoStepEach)
{
    struct Case
    {
        int index;
        int points;
        bool bold;
        bool italic;
    };
    // The index is the entry in the paragraph style list: 1 to 4 are headings of falling size,
    // where 2 and 4 are italic as well.
    const Case cases[] = {{1, 18, true, false}, {2, 16, true, true}, {3, 14, true, false}, {4, 12, true, true}};
    for (const Case &c : cases) {
        editor.setHtml(QStringLiteral("<p>eins</p><p><u>zwei</u></p>"));
        // "eins" takes 0 to 3 and the block break 4, so "zwei" starts at 5. Position 7 is inside
        // it, and formatAt(8) reads its third letter.
        moveTo(7);
        editor.textStyle(c.index);
        const QTextCharFormat format = formatAt(8);
        EXPECT_EQ(format.fontPointSize(), c.points) << c.index;
        // 75 is QFont::Bold on the Qt 5 weight scale, where normal text has 50.
        EXPECT_EQ(format.fontWeight(), 75) << c.index;
        EXPECT_EQ(format.fontItalic(), c.italic) << c.index;
        EXPECT_FALSE(format.fontUnderline()) << c.index;
        EXPECT_FALSE(formatAt(2).hasProperty(QTextFormat::FontPointSize)) << "the other block stays";
        // setHtml clears the undo history, so this one step has to take back the whole style: the
        // underline returns and the size goes. Were clearing and styling two edits, the underline
        // would still be missing here.
        edit()->undo();
        EXPECT_TRUE(formatAt(8).fontUnderline()) << c.index;
        EXPECT_FALSE(formatAt(8).hasProperty(QTextFormat::FontPointSize)) << c.index;
    }

    editor.setHtml(QStringLiteral("<p><b><i>fett</i></b></p>"));
    moveTo(2);
    // Entry 0 takes the character format back to no properties at all, not to explicit default
    // values.
    editor.textStyle(0);
    EXPECT_TRUE(formatAt(2).properties().isEmpty());

    editor.setPlainText(QStringLiteral("code"));
    moveTo(2);
    editor.textStyle(5);
    EXPECT_EQ(formatAt(2).fontFamily(), QStringLiteral("Monospace"));
    EXPECT_TRUE(formatAt(2).fontFixedPitch());
}

TEST_F(RichTextEditor, OrdinaryTextShowsTheFourthHeading)
{
    editor.setPlainText(QStringLiteral("Text"));
    moveTo(2);
    // QFontInfo resolves both fonts to the family really used, so the comparison also holds on a
    // machine without Verdana.
    EXPECT_EQ(QFontInfo(edit()->font()).family(), QFontInfo(QFont(QStringLiteral("Verdana"), 12)).family());
    EXPECT_EQ(edit()->font().pointSize(), 12);
    // Entry 4 is the 12-point style, and plain text at the default 12 points shows it although it
    // is neither bold nor italic.
    EXPECT_EQ(editor.combobox(RT_Paragraph)->currentIndex(), 4);
}

TEST_F(RichTextEditor, CharacterButtonsAndSizes)
{
    editor.setPlainText(QStringLiteral("Wort"));
    struct Case
    {
        RT_Enum key;
        std::function<bool(const QTextCharFormat &)> isOn;
    };
    const Case cases[] = {
        {RT_Bold, [](const QTextCharFormat &f) { return f.fontWeight() == 75; }},
        {RT_Italic, [](const QTextCharFormat &f) { return f.fontItalic(); }},
        {RT_Underline, [](const QTextCharFormat &f) { return f.fontUnderline(); }},
        {RT_StrikeOut, [](const QTextCharFormat &f) { return f.fontStrikeOut(); }},
    };
    for (const Case &c : cases) {
        // With no selection, a cursor in the middle of the word makes the button act on all of it,
        // which the read at position 4, the last letter, confirms.
        moveTo(2);
        button(c.key)->click();
        EXPECT_TRUE(c.isOn(formatAt(2))) << c.key;
        EXPECT_TRUE(c.isOn(formatAt(4))) << "the whole word: " << c.key;
        // The second click starts from the same place and must switch the format off, which also
        // leaves the word plain for the next case.
        moveTo(2);
        button(c.key)->click();
        EXPECT_FALSE(c.isOn(formatAt(2))) << c.key;
    }

    moveTo(2);
    // Sets a valid size first, so that zero, negative and non-numeric input can be seen to change
    // nothing.
    editor.textSize(QStringLiteral("20"));
    for (const QString &size : {QStringLiteral("0"), QStringLiteral("-3"), QStringLiteral("x")}) {
        moveTo(2);
        editor.textSize(size);
        EXPECT_EQ(formatAt(2).fontPointSize(), 20) << size.toStdString();
    }
}

TEST_F(RichTextEditor, ColoursAndTheirSwatches)
{
    services.setScale(1.5);
    editor.setPlainText(QStringLiteral("Rot"));
    moveTo(1);
    answerColour(Qt::red);
    editor.textFgColor();
    EXPECT_EQ(formatAt(2).foreground().color(), QColor(Qt::red));
    // The swatch measures 24 pixels at scale 1, and 24 times the 1.5 set above gives 36.
    EXPECT_EQ(button(RT_FgColor)->pixmap.size(), QSize(36, 36));
    EXPECT_EQ(button(RT_FgColor)->pixmap.toImage().pixelColor(5, 5), QColor(Qt::red));

    moveTo(1);
    // Cancelling the colour dialog removes the text colour instead of keeping the old one, unlike
    // the link dialog, and the swatch falls back to the palette's text colour.
    answerColour(QColor());
    editor.textFgColor();
    EXPECT_FALSE(formatAt(2).hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_EQ(button(RT_FgColor)->pixmap.toImage().pixelColor(5, 5), QApplication::palette().windowText().color());

    moveTo(1);
    answerColour(Qt::yellow);
    editor.textBgColor();
    EXPECT_EQ(formatAt(2).background().color(), QColor(Qt::yellow));
}

TEST_F(RichTextEditor, IndentationAndLists)
{
    editor.setPlainText(QStringLiteral("eins\nzwei\ndrei"));
    moveTo(1);
    // The indent is already 0 and must stop there rather than turn negative.
    editor.decreaseIndentation();
    EXPECT_EQ(edit()->textCursor().blockFormat().indent(), 0);
    editor.increaseIndentation();
    EXPECT_EQ(edit()->textCursor().blockFormat().indent(), 1);

    button(RT_ListBullet)->click();
    ASSERT_TRUE(edit()->textCursor().currentList());
    EXPECT_EQ(edit()->textCursor().currentList()->format().style(), QTextListFormat::ListDisc);
    // Clicking the other list button converts the list in place and unchecks the first one;
    // clicking the active button again, further down, takes the block out of its list.
    button(RT_ListOrdered)->click();
    EXPECT_FALSE(button(RT_ListBullet)->isChecked());
    EXPECT_EQ(edit()->textCursor().currentList()->format().style(), QTextListFormat::ListDecimal);
    button(RT_ListOrdered)->click();
    EXPECT_FALSE(edit()->textCursor().currentList());
    EXPECT_EQ(edit()->textCursor().blockFormat().indent(), 1) << "the block keeps its indent";
}

TEST_F(RichTextEditor, MovingWithinListsOfOneStyleLeavesTheButtons)
{
    // The plain text is a, b, mitte, c on four lines: a is at 0, b at 2, mitte at 4 to 8 and c at
    // 10.
    editor.setHtml(QStringLiteral("<ul><li>a</li><li>b</li></ul><p>mitte</p><ul><li>c</li></ul>"));
    moveTo(0);
    ASSERT_TRUE(edit()->textCursor().currentList());
    // Changed by hand: a move that is ignored leaves them so.
    button(RT_Center)->setChecked(true);
    button(RT_ResizeImage)->setEnabled(true);
    moveTo(2);
    EXPECT_TRUE(button(RT_Center)->isChecked());
    // Position 10 is in a separate list beyond the paragraph, yet of the same style, so this move
    // is ignored too.
    moveTo(10);
    EXPECT_TRUE(button(RT_Center)->isChecked());
    EXPECT_TRUE(button(RT_ResizeImage)->isEnabled());
    // Position 5 is in the ordinary paragraph. Leaving the list refreshes the buttons, so the
    // states set by hand give way to the real ones.
    moveTo(5);
    EXPECT_TRUE(button(RT_Left)->isChecked());
    EXPECT_FALSE(button(RT_ResizeImage)->isEnabled());
}

TEST_F(RichTextEditor, RemovingFormats)
{
    editor.setHtml(QStringLiteral("<p><b><i><u><span style=\"color:#ff0000;\">Wort</span></u></i></b></p>"));
    moveTo(2);
    editor.textRemoveFormat();
    const QTextCharFormat format = formatAt(2);
    EXPECT_EQ(format.fontWeight(), 50);
    EXPECT_FALSE(format.fontItalic());
    EXPECT_FALSE(format.fontUnderline());
    // Removing the format writes an explicit size of 9 points; the colour survives it, as the next
    // check shows.
    EXPECT_EQ(format.fontPointSize(), 9);
    EXPECT_EQ(format.foreground().color(), QColor(Qt::red));
    // The standard sizes differ between platforms. Where 9 is not among them, the box has no
    // matching entry and its text is empty.
    const bool hasNine = QFontDatabase::standardSizes().contains(9);
    EXPECT_EQ(editor.combobox(RT_Fontsize)->currentText(), hasNine ? QStringLiteral("9") : QString());

    editor.setHtml(QStringLiteral("<ul><li><a href=\"http://a\">a</a></li></ul><p><b>b</b></p>"));
    // Works on the whole document without a selection: list, link and weight go, while the text
    // and its two blocks stay.
    editor.textRemoveAllFormat();
    EXPECT_EQ(edit()->toPlainText(), QStringLiteral("a\nb"));
    EXPECT_TRUE(links(edit()->document()).isEmpty());
    EXPECT_FALSE(edit()->document()->begin().textList());
    EXPECT_NE(formatAt(3).fontWeight(), 75);
}

TEST_F(RichTextEditor, AutoLinkingOnToHtml)
{
    QTextDocument written;
    const auto roundTrip = [&](const QString &html) {
        editor.setHtml(html);
        // The output is parsed into a second document, so the checks see the links that a reader
        // of the HTML gets, whatever the tags look like.
        written.setHtml(editor.toHtml());
        return links(&written);
    };
    EXPECT_EQ(roundTrip(QStringLiteral("mail me@x.de")), QStringList{QStringLiteral("me@x.de -> mailto:me@x.de")});
    // The &amp; of the source is a plain & in the text, and it must arrive as one in the address
    // as well.
    EXPECT_EQ(roundTrip(QStringLiteral("<p>go https://a.b/c?d=1&amp;e=2 x</p>")),
              QStringList{QStringLiteral("https://a.b/c?d=1&e=2 -> https://a.b/c?d=1&e=2")});
    EXPECT_EQ(roundTrip(QStringLiteral("<p>ein <a href=\"http://a.de\">Wort</a></p>")),
              QStringList{QStringLiteral("Wort -> http://a.de")});
    EXPECT_TRUE(roundTrip(QStringLiteral("<p>see file:///home/a/b.txt</p>")).isEmpty())
        << "file addresses stay text";

    editor.setHtml(QStringLiteral("<p>ein <a href=\"http://a.de\">http://a.de</a></p>"));
    // An address that is already the text of a link is wrapped once more, hence two tags; parsing
    // them yields a single link again.
    EXPECT_EQ(editor.toHtml().count(QStringLiteral("<a href")), 2);
    written.setHtml(editor.toHtml());
    EXPECT_EQ(links(&written), QStringList{QStringLiteral("http://a.de -> http://a.de")});
    const QString once = written.toHtml();
    editor.setHtml(once);
    written.setHtml(editor.toHtml());
    // A further pass over its own result must change nothing, otherwise repeated saving would pile
    // up links.
    EXPECT_EQ(written.toHtml(), once);
}

TEST_F(RichTextEditor, BindingWritesBackOnlyOnApply)
{
    QTextDocument first, second;
    first.setPlainText(QStringLiteral("eins"));
    second.setPlainText(QStringLiteral("zwei mail me@x.de"));
    editor.setDocument(&first);
    // Passing null does not unbind; the first document stays bound.
    editor.setDocument(nullptr);
    EXPECT_EQ(editor.document(), &first);
    editor.textEdit()->setPlainText(QStringLiteral("geändert"));
    // Binding another document drops the edit that was not applied, so "geändert" never reaches
    // the first one.
    editor.setDocument(&second);
    EXPECT_EQ(first.toPlainText(), QStringLiteral("eins"));
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("zwei mail me@x.de"));

    // The editor works on its own copy, so the bound document stays as it was until Apply is
    // clicked. That write-back also turns the mail address into a link.
    editor.textEdit()->append(QStringLiteral("drei"));
    EXPECT_EQ(second.toPlainText(), QStringLiteral("zwei mail me@x.de"));
    button(RT_Apply)->click();
    EXPECT_EQ(second.toPlainText(), QStringLiteral("zwei mail me@x.de\ndrei"));
    EXPECT_EQ(links(&second), QStringList{QStringLiteral("me@x.de -> mailto:me@x.de")});

    editor.textEdit()->append(QStringLiteral("vier"));
    // Qt delivers the close event to a hidden widget too, so this works without showing the
    // editor. Closing writes the text back and unbinds, so the editor, which outlives the two
    // local documents, ends up bound to neither.
    editor.close();
    EXPECT_EQ(editor.document(), nullptr);
    EXPECT_TRUE(second.toPlainText().endsWith(QStringLiteral("vier")));
    editor.textEdit()->append(QStringLiteral("fünf"));
    // Nothing is bound any more, so a second close has no document to write to.
    editor.close();
    EXPECT_FALSE(second.toPlainText().contains(QStringLiteral("fünf")));
}

TEST_F(RichTextEditor, TheSourceViewAppliesItsText)
{
    editor.setHtml(QStringLiteral("<p>alt</p>"));
    QString seen;
    answerModal<QDialog>([&seen](QDialog *dialog) {
        auto *source = dialog->findChild<QPlainTextEdit *>();
        seen = source->toPlainText();
        source->setPlainText(QStringLiteral("<p><b>neu</b></p>"));
        // Even rejecting the dialog applies the changed source; leaving this view is what takes
        // the text over.
        dialog->reject();
    });
    editor.textSource();
    EXPECT_TRUE(seen.contains(QStringLiteral("alt")));
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("neu"));
    EXPECT_EQ(formatAt(1).fontWeight(), 75);
    // No source field may stay behind as a child of the editor once the view is closed.
    EXPECT_FALSE(editor.findChild<QPlainTextEdit *>());
}

class RichTextEditorPictures : public RichTextEditor
{
protected:
    void chooseFile(const QString &path)
    {
        answerModal<QFileDialog>([path](QFileDialog *dialog) {
            if (path.isEmpty())
                return dialog->reject();
            dialog->selectFile(path);
            // accept() is protected in QFileDialog, so it is invoked by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
    }

    // The image fragments of the document.
    QList<QTextFragment> pictures() const
    {
        // Neighbouring pictures with an identical format share one fragment and would count once;
        // the tests here keep to a single picture.
        QList<QTextFragment> found;
        for (QTextBlock block = edit()->document()->begin(); block.isValid(); block = block.next())
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat())
                    found << it.fragment();
        return found;
    }

    QTemporaryDir folder;
};

TEST_F(RichTextEditorPictures, InsertingFromAFile)
{
    const QString png = folder.filePath(QStringLiteral("bild.png"));
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(png));
    editor.setPlainText(QStringLiteral("ab"));
    moveTo(1);
    {
        // Inserting asks for a size after the file is chosen, so this answerer has to live until
        // the click returns. The block ends its life before the second half sets up its own.
        SizeDialogAnswerer sizes({SizeDialogAnswerer::confirm(40, 20)});
        chooseFile(png);
        button(RT_Image)->click();
    }
    // Asserts rather than expects, since first() on an empty list is undefined.
    ASSERT_EQ(pictures().size(), 1);
    const QTextImageFormat format = pictures().first().charFormat().toImageFormat();
    EXPECT_TRUE(format.name().contains(QStringLiteral(".PNG;base64,"))) << "encoded in the suffix's format";
    EXPECT_EQ(format.width(), 40);

    // Has the suffix of a picture but text as its content: nothing is inserted, and the size
    // dialog does not even open.
    const QString fake = folder.filePath(QStringLiteral("text.png"));
    QFile text(fake);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("kein Bild");
    text.close();
    SizeDialogAnswerer none;
    chooseFile(fake);
    editor.insertImage();
    EXPECT_EQ(pictures().size(), 1);
    EXPECT_TRUE(none.opened.isEmpty());
}

TEST_F(RichTextEditorPictures, ResizingAPicture)
{
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::green);
    editor.setPlainText(QStringLiteral("ab"));
    moveTo(1);
    {
        SizeDialogAnswerer sizes({SizeDialogAnswerer::confirm(10, 10)});
        edit()->dropImage(picture, QStringLiteral("PNG"));
    }
    // The text is now a, picture, c, d, b. At position 1 the character before the cursor is the a,
    // at position 2 it is the picture, which is what enables the button.
    edit()->insertPlainText(QStringLiteral("cd"));
    moveTo(1);
    EXPECT_FALSE(button(RT_ResizeImage)->isEnabled());
    moveTo(2);
    EXPECT_TRUE(button(RT_ResizeImage)->isEnabled());

    {
        SizeDialogAnswerer sizes({SizeDialogAnswerer::confirm(30, 20)});
        // Emitted by hand in place of a real double click; the dialog has to open with the
        // picture's present size of 10 x 10.
        emit edit()->signalDoubleClick();
        EXPECT_EQ(sizes.opened, QList<QSizeF>{QSizeF(10, 10)});
    }
    // The cursor stays right behind the picture, so it can be resized again without moving.
    EXPECT_EQ(edit()->textCursor().position(), 2);
    ASSERT_EQ(pictures().size(), 1);
    EXPECT_EQ(pictures().first().charFormat().toImageFormat().width(), 30);
    EXPECT_EQ(pictures().first().charFormat().toImageFormat().height(), 20);
    EXPECT_EQ(edit()->toPlainText().size(), 5) << "only the picture changed";

    // Text does not open the dialog; nor does a picture without explicit size.
    SizeDialogAnswerer unexpected;
    moveTo(1);
    emit edit()->signalDoubleClick();
    editor.setHtml(QStringLiteral("<p>a<img src=\"bild.png\">b</p>"));
    moveTo(2);
    editor.resizeImage();
    // Lets posted events run first, so that a dialog opened with a delay would be noticed as well.
    QApplication::processEvents();
    EXPECT_TRUE(unexpected.opened.isEmpty());
}

} // namespace
