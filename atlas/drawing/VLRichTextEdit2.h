#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
#include <QTextDocument>
class QTextEdit;

// The framed rich-text editor of notes: a title line above the text. It edits a copy of
// the document it is given and writes the text back only when it is closed.
class VLRichTextEdit2 : public QWidget
{
    Q_OBJECT
public:
    explicit VLRichTextEdit2(QWidget *parent = nullptr);

    // Loads the document's text; the document itself is changed only by close().
    void setDocument(QTextDocument *document);
    QTextDocument *document() const { return m_document; }
    // Applies the edited text to the document, if any, and lets go of it.
    void close();
    void setTitel(const QString &titel);
    QString titel() const;
    QTextEdit *textEdit() const { return m_edit; }
    void retranslateUi();

private:
    QLineEdit *m_titel;
    QTextEdit *m_edit;
    QPointer<QTextDocument> m_document;
};
