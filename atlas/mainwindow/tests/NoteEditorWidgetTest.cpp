/*
 * Follows a note's text through the note editor: VLSkinManager opens the editor on a NotizWidget,
 * the user changes the editor's text, and closing writes it back and ends the note's editing
 * state. Switching to another note and hiding the open editor end the editing in the same way. The
 * remaining tests cover an editor without a note, its fixed header and the path of a title change.
 */
#include "HeaderWidget.h"
#include "MTextEdit.h"
#include "NotizWidget.h"
#include "PanelTestServices.h"
#include "VLRichTextEdit2.h"
#include "VLSkinManager.h"
#include "VLTextEditor2.h"

#include <QLineEdit>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// A note whose document holds `text`, in its editing state.
std::unique_ptr<NotizWidget> note(const QString &text)
{
    auto made = std::make_unique<NotizWidget>();
    made->document()->setPlainText(text);
    // Set here so that a later false can only come from the editor having finished with the note.
    made->setEditing(true);
    return made;
}

TEST(NoteEditor, CloseWritesTheTextIntoTheNoteAndEndsItsEditing)
{
    PanelTestServices services;
    VLSkinManager window(nullptr, nullptr);
    auto a = note(QStringLiteral("Alpen"));
    window.editNotizText(a.get());
    VLTextEditor2 *editor = window.textEditor();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->richtextEdit()->textEdit()->toPlainText(), QStringLiteral("Alpen"));

    editor->richtextEdit()->textEdit()->setPlainText(QStringLiteral("Alpen und Rhein"));
    EXPECT_EQ(a->document()->toPlainText(), QStringLiteral("Alpen")); // not before closing
    // Item 4 must leave the editor open; item 5 is the one that closes it and writes the text.
    editor->slotClickedItem(4);
    EXPECT_TRUE(editor->isVisible());

    editor->slotClickedItem(5);
    EXPECT_EQ(a->document()->toPlainText(), QStringLiteral("Alpen und Rhein"));
    EXPECT_FALSE(a->isEditing());
    EXPECT_EQ(editor->note(), nullptr);
    EXPECT_FALSE(editor->isVisible());
}

TEST(NoteEditor, OpeningAnotherNoteFirstWritesTheFirstOne)
{
    PanelTestServices services;
    VLSkinManager window(nullptr, nullptr);
    auto a = note(QStringLiteral("Alpen"));
    auto b = note(QStringLiteral("Elbe"));
    window.editNotizText(a.get());
    VLTextEditor2 *editor = window.textEditor();
    editor->richtextEdit()->textEdit()->setPlainText(QStringLiteral("Alpen und Rhein"));

    // Switching has to save the first note before the second text is loaded, or the changed "Alpen
    // und Rhein" would be lost.
    window.editNotizText(b.get());
    EXPECT_EQ(a->document()->toPlainText(), QStringLiteral("Alpen und Rhein"));
    EXPECT_FALSE(a->isEditing());
    EXPECT_TRUE(b->isEditing());
    EXPECT_EQ(editor->note(), b.get());
    EXPECT_EQ(editor->richtextEdit()->textEdit()->toPlainText(), QStringLiteral("Elbe"));

    // A null note changes nothing.
    window.editNotizText(nullptr);
    EXPECT_EQ(editor->note(), b.get());
}

TEST(NoteEditor, HideOnlyAnOpenEditor)
{
    PanelTestServices services;
    VLSkinManager window(nullptr, nullptr);
    window.hideNotizEditor(); // not made yet: nothing happens
    // This has to be checked before textEditor() is called, because that call makes the editor
    // when there is none.
    EXPECT_EQ(window.findChild<VLTextEditor2 *>(), nullptr);

    auto a = note(QStringLiteral("Alpen"));
    VLTextEditor2 *editor = window.textEditor();
    // A hidden editor counts as not open, so hiding it must neither end the note's editing nor
    // detach the note.
    editor->setDocument(a.get()); // set, but hidden
    window.hideNotizEditor();
    EXPECT_TRUE(a->isEditing());
    EXPECT_EQ(editor->note(), a.get());

    editor->show();
    window.hideNotizEditor();
    EXPECT_FALSE(a->isEditing());
    EXPECT_FALSE(editor->isVisible());
}

TEST(NoteEditor, TitlesAndRetranslation)
{
    PanelTestServices services;
    VLTextEditor2 editor;
    // The display reset in the options test keeps a settings group of this same name.
    EXPECT_EQ(editor.objectName(), QStringLiteral("texteditorwidget"));
    // The header ignores the title it is given: an empty one and "Meine Notiz" both leave "Notiz
    // Editor".
    for (const QString &titel : {QString(), QStringLiteral("Meine Notiz")}) {
        editor.setHeaderTitel(titel);
        EXPECT_EQ(editor.findChild<HeaderWidget *>("header")->titel(), QStringLiteral("Notiz Editor"));
    }
    // The editor is never shown here, so isVisible() would be false for any line. isVisibleTo()
    // tells instead whether the line would appear together with the editor.
    editor.retranslateUi();
    // The rich-text editor shows no title line of its own: the title stays the note's.
    for (QLineEdit *line : editor.richtextEdit()->findChildren<QLineEdit *>())
        EXPECT_FALSE(line->isVisibleTo(&editor));
}

TEST(NoteEditor, CloseWithoutNoteStillCloses)
{
    PanelTestServices services;
    VLTextEditor2 editor;
    QTextDocument loose;
    // The document is given straight to the rich-text editor, so there is no note to write to.
    // Closing must still hide the editor and let go of the document.
    editor.richtextEdit()->setDocument(&loose);
    editor.show();
    editor.slotClickedItem(5);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.richtextEdit()->document(), nullptr);
}

TEST(NoteEditor, TitleChangeGoesToTheEditedNote)
{
    PanelTestServices services;
    VLTextEditor2 editor;
    // With no note set, the title has nowhere to go and the call must simply return.
    editor.slotTitleChanged(QStringLiteral("ohne Notiz"));
    auto a = note(QStringLiteral("Alpen"));
    editor.setDocument(a.get());
    editor.slotTitleChanged(QStringLiteral("Gebirge"));
    EXPECT_EQ(a->titelItem()->text(), QStringLiteral("Gebirge"));
}

} // namespace
