#pragma once

#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QTextImageFormat>
#include <QWidget>

class Button;
class QButtonGroup;
class QComboBox;
class QTextCharFormat;
class QTextCursor;
class MTextEdit;
class QTextList;

// The keys of the editor's tool-bar tables; key 0 is not used.
enum RT_Enum {
    RT_Paragraph = 1,
    RT_Undo,
    RT_Redo,
    RT_Cut,
    RT_Copy,
    RT_Paste,
    RT_Link,
    RT_Bold,
    RT_Italic,
    RT_Underline,
    RT_StrikeOut,
    RT_ListBullet,
    RT_ListOrdered,
    RT_IndentDec,
    RT_IndentInc,
    RT_FgColor,
    RT_BgColor,
    RT_Fonts,
    RT_Fontsize,
    RT_Image,
    RT_Menu,
    RT_Left,
    RT_Center,
    RT_Right,
    RT_Justify,
    RT_Apply,
    RT_ResizeImage
};

// The editing logic of the rich-text editor. It owns no tool-bar widget: a subclass puts
// its form's buttons and combo boxes into the two tables and sets the edit control, then
// calls initialize(), which wires them.
class RichTextEdit : public QWidget
{
    Q_OBJECT

public:
    explicit RichTextEdit(QWidget *parent = nullptr);

    // Wires the tool bar; every key of RT_Enum must be in one of the tables. Called once.
    void initialize();

    Button *button(RT_Enum key) const { return m_buttons.value(key); }
    QComboBox *combobox(RT_Enum key) const { return m_comboBoxes.value(key); }
    MTextEdit *editControl() const { return m_edit; }

    // The edit control's HTML with e-mail and web addresses turned into links.
    QString toHtml() const;
    QString toPlainText() const;
    QTextCursor textCursor() const;
    void setTextCursor(const QTextCursor &cursor);

    // Reads an HTML or plain text file into the editor; false when it cannot be read.
    bool load(const QString &fileName);
    void setCurrentFileName(const QString &fileName);
    QString currentFileName() const { return m_fileName; }

    // Point sizes of heading 1 to 4.
    static constexpr int headingSizes[4] = {18, 16, 14, 12};

public slots:
    // A text starting with "<" is HTML, anything else plain text.
    void setText(const QString &text);
    void setPlainText(const QString &text);
    void setHtml(const QString &text);
    void textRemoveFormat();
    void textRemoveAllFormat();
    void textBold();
    void textUnderline();
    void textStrikeout();
    void textItalic();
    void textFamily(const QString &family);
    void textSize(const QString &size);
    void textLink();
    void textLink(bool checked);
    void textStyle(int index);
    void textFgColor();
    void textBgColor();
    void listBullet(bool checked);
    void listOrdered(bool checked);
    void slotCurrentCharFormatChanged(const QTextCharFormat &format);
    void slotCursorPositionChanged();
    void slotClipboardDataChanged();
    void increaseIndentation();
    void decreaseIndentation();
    void insertImage();
    void textSource();
    void textAlign(int id);
    void resizeImage();
    void imageModSetting();
    virtual void apply() {}
    virtual void close() {}

protected:
    void focusInEvent(QFocusEvent *event) override;

    // Filled by the subclass before initialize().
    MTextEdit *m_edit = nullptr;
    QMap<RT_Enum, Button *> m_buttons;
    QMap<RT_Enum, QComboBox *> m_comboBoxes;

private:
    void mergeFormatOnWordOrSelection(const QTextCharFormat &format);
    void setFormatOnWordOrSelection(const QTextCharFormat &format);
    void fontChanged(const QFont &font);
    void fgColorChanged(const QColor &colour);
    void bgColorChanged(const QColor &colour);
    void setSwatch(RT_Enum key, const QColor &colour, const QColor &fallback);
    void alignmentChanged(Qt::Alignment alignment);
    void updateListButtons(const QTextList *list);
    void indent(int delta);
    void list(bool checked, int style);
    void uncheckCharacterButtons();
    void linkSelection(const QString &address);
    bool isImage(const QTextCharFormat &format) const;

    QButtonGroup *m_alignment = nullptr;
    QStringList m_paragraphItems;
    QPointer<QTextList> m_list;
    QString m_fileName;
    QTextImageFormat m_imageFormat;
};
