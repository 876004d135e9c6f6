#pragma once

#include "NotizWidget.h"
#include "VLWidget.h"

#include <QPointer>

class VLRichTextEdit2;

namespace Ui {
class VLTextEditor2;
}

// The note editor: a title bar with a close label (5) above the rich-text editor. Closing
// writes the edited text into the note's document and ends the note's editing.
class VLTextEditor2 : public VLWidget
{
    Q_OBJECT

public:
    explicit VLTextEditor2(QWidget *parent = nullptr);
    ~VLTextEditor2() override;

    void initUi();
    void retranslateUi();
    // The title bar always reads "Notiz Editor"; `titel` goes to the editor's title line.
    void setHeaderTitel(const QString &titel);
    VLRichTextEdit2 *richtextEdit() const;
    // Loads the note's document. A note still being edited first gets the editor's text
    // and leaves its editing state, so that switching notes loses nothing.
    void setDocument(NotizWidget *note);
    // Makes the editor the window that takes the keys, with the cursor in the text.
    void takeTyping();
    NotizWidget *note() const { return m_note; }
    Ui::VLTextEditor2 *form() const { return ui; }

public slots:
    void slotClickedItem(int id);
    void slotTitleChanged(const QString &titel);

private:
    Ui::VLTextEditor2 *ui;
    QPointer<NotizWidget> m_note;
};
