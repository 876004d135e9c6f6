#pragma once

#include <QStringList>
#include <QTextEdit>

class MyHtmlLoader;
class QImage;
class QUrl;

// The rich-text editor of notes. It takes pasted and dropped pictures, picture files,
// text files and HTML, and stores every picture inside the document as a Base64 data URI,
// so a note's HTML carries its pictures with it. Pasted HTML goes through the HTML
// loader, which embeds its remote pictures the same way before the HTML is inserted.
class MTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit MTextEdit(QWidget *parent = nullptr);

    // Asks for the picture's size and inserts it at the text cursor. `format` names the
    // encoding of the data URI ("PNG" for pasted pictures, the file suffix for files).
    void dropImage(QImage image, const QString &format);
    // Inserts a local file's content, read as UTF-8 up to its first NUL byte, as text.
    void dropTextFile(const QUrl &url);
    // Inserts HTML once the loader has embedded its pictures; shows the wait cursor
    // meanwhile. HTML given while an earlier one still loads follows it in turn.
    void loadHtml(QString html);

public slots:
    void slotSetNewDoc();

signals:
    // A double click landed on a picture.
    void signalDoubleClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void startLoader(const QString &html);

    MyHtmlLoader *m_loader = nullptr;
    bool m_loading = false;
    QStringList m_waitingHtml;
};
