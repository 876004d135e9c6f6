#pragma once

#include "RichTextEdit.h"

#include <QList>
#include <QPointer>
#include <QTextDocument>

namespace Ui {
class VLRichTextEdit2;
}

// The rich-text editor of notes with its two-row tool bar, of which only the first row
// shows. It edits a copy of the bound document and writes the auto-linked HTML back on
// "Übernehmen" and when it is closed.
class VLRichTextEdit2 : public RichTextEdit
{
public:
    explicit VLRichTextEdit2(QWidget *parent = nullptr);
    ~VLRichTextEdit2() override;

    void initUi();
    void retranslateUi();
    // The editor has no title line; kept so that callers need not know.
    void setTitel(const QString &titel);

    // A null document keeps the current binding; another document replaces it without
    // anything being written back to the former one.
    void setDocument(QTextDocument *document);
    QTextDocument *document() const { return m_document; }
    MTextEdit *textEdit() const { return editControl(); }

    void apply() override;
    // Applies and lets go of the document; the widget stays as it is.
    void close() override;

private:
    Ui::VLRichTextEdit2 *ui;
    QList<Button *> m_toggling;
    QPointer<QTextDocument> m_document;
};
