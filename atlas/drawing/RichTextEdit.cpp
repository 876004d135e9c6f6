/*
 * Connects a rich text editor with its toolbar, in both directions. Clicks and choices become
 * character, list or paragraph formats on the selection or the word at the cursor, while cursor
 * and format signals from the editor bring buttons, boxes and colour swatches up to date. No loop
 * arises, because the toolbar is connected through signals that only a user's action sends, not
 * through those that setChecked or setCurrentIndex send. The controls have to exist before
 * initialize is called, and the picture under the cursor is remembered so that it can be resized
 * later.
 */
#include "RichTextEdit.h"

#include "ApplicationServices.h"
#include "Button.h"
#include "MTextEdit.h"
#include "PlatformFileDialog.h"
#include "ResizeImageDialog.h"
#include "InsertLinkDialog.h"
#include "Settings.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegExp>
#include <QTextBlock>
#include <QTextCodec>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>

namespace {

// Weights on the 0 to 99 scale of Qt 5, where QFont::Normal is 50 and QFont::Bold is 75.
constexpr int BoldWeight = 75;
constexpr int NormalWeight = 50;

// Selects the text of the cursor's paragraph without the break that ends it, so a format set on
// the selection does not reach the next paragraph.
void selectBlock(QTextCursor &cursor)
{
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
}

} // namespace

RichTextEdit::RichTextEdit(QWidget *parent)
    : QWidget(parent)
{
}

// Kept apart from the constructor because m_edit and the controls behind button() and combobox()
// are used at once and must already exist. To be called once only: a second call would connect
// everything twice, and a click on undo would then take back two steps.
void RichTextEdit::initialize()
{
    m_edit->setTabStopDistance(40);
    connect(m_edit, &QTextEdit::currentCharFormatChanged, this, &RichTextEdit::slotCurrentCharFormatChanged);
    connect(m_edit, &QTextEdit::cursorPositionChanged, this, &RichTextEdit::slotCursorPositionChanged);
    connect(m_edit, &MTextEdit::signalDoubleClick, this, &RichTextEdit::imageModSetting);

    m_paragraphItems = QStringList{tr("Standard"),       tr("Überschrift 1"), tr("Überschrift 2"),
                                   tr("Überschrift 3"),  tr("Überschrift 4"), tr("Monospace")};
    QComboBox *paragraph = combobox(RT_Paragraph);
    paragraph->addItems(m_paragraphItems);
    // activated is sent for a user's choice only. fontChanged also sets this box whenever the
    // cursor moves, and with currentIndexChanged each such move would restyle the text.
    connect(paragraph, QOverload<int>::of(&QComboBox::activated), this, &RichTextEdit::textStyle);

    QTextDocument *document = m_edit->document();
    button(RT_Undo)->setShortcut(QKeySequence::Undo);
    button(RT_Redo)->setShortcut(QKeySequence::Redo);
    connect(document, &QTextDocument::undoAvailable, button(RT_Undo), &QWidget::setEnabled);
    connect(document, &QTextDocument::redoAvailable, button(RT_Redo), &QWidget::setEnabled);
    // The two signals report changes only, so the state at the start is read from the document.
    // The connections belong to this document object and would not follow the editor to another
    // one.
    button(RT_Undo)->setEnabled(document->isUndoAvailable());
    button(RT_Redo)->setEnabled(document->isRedoAvailable());
    connect(button(RT_Undo), &QAbstractButton::clicked, m_edit, &QTextEdit::undo);
    connect(button(RT_Redo), &QAbstractButton::clicked, m_edit, &QTextEdit::redo);

    button(RT_Cut)->setShortcut(QKeySequence::Cut);
    button(RT_Copy)->setShortcut(QKeySequence::Copy);
    button(RT_Paste)->setShortcut(QKeySequence::Paste);
    // Nothing is selected at the start, and copyAvailable reports only when that changes.
    button(RT_Cut)->setEnabled(false);
    button(RT_Copy)->setEnabled(false);
    connect(m_edit, &QTextEdit::copyAvailable, button(RT_Cut), &QWidget::setEnabled);
    connect(m_edit, &QTextEdit::copyAvailable, button(RT_Copy), &QWidget::setEnabled);
    connect(button(RT_Cut), &QAbstractButton::clicked, m_edit, &QTextEdit::cut);
    connect(button(RT_Copy), &QAbstractButton::clicked, m_edit, &QTextEdit::copy);
    connect(button(RT_Paste), &QAbstractButton::clicked, m_edit, &QTextEdit::paste);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &RichTextEdit::slotClipboardDataChanged);

    button(RT_Link)->setShortcut(Qt::CTRL + Qt::Key_L);
    // The empty QOverload picks the form without a parameter. The other textLink would receive the
    // button's checked state from clicked and take the link off when it is false.
    connect(button(RT_Link), &QAbstractButton::clicked, this, QOverload<>::of(&RichTextEdit::textLink));
    button(RT_Bold)->setShortcut(Qt::CTRL + Qt::Key_B);
    connect(button(RT_Bold), &QAbstractButton::clicked, this, &RichTextEdit::textBold);
    button(RT_Italic)->setShortcut(Qt::CTRL + Qt::Key_I);
    connect(button(RT_Italic), &QAbstractButton::clicked, this, &RichTextEdit::textItalic);
    button(RT_Underline)->setShortcut(Qt::CTRL + Qt::Key_U);
    connect(button(RT_Underline), &QAbstractButton::clicked, this, &RichTextEdit::textUnderline);
    connect(button(RT_StrikeOut), &QAbstractButton::clicked, this, &RichTextEdit::textStrikeout);

    // Added to the edit control, so that their shortcuts work while it has the focus.
    auto *removeFormat = new QAction(tr("Zeichenformatierung entfernen"), this);
    removeFormat->setShortcut(QKeySequence(QStringLiteral("CTRL+M")));
    connect(removeFormat, &QAction::triggered, this, &RichTextEdit::textRemoveFormat);
    auto *removeAll = new QAction(tr("Alle Formatierungen entfernen"), this);
    connect(removeAll, &QAction::triggered, this, &RichTextEdit::textRemoveAllFormat);
    auto *source = new QAction(tr("Dokumenten Quellcode bearbeiten"), this);
    source->setShortcut(QKeySequence(QStringLiteral("CTRL+O")));
    connect(source, &QAction::triggered, this, &RichTextEdit::textSource);
    m_edit->addActions({removeFormat, removeAll, source});
    auto *menu = new QMenu(this);
    menu->addActions({removeAll, removeFormat, source});
    button(RT_Menu)->setMenu(menu);
    button(RT_Menu)->setPopupMode(QToolButton::InstantPopup);

    button(RT_ListBullet)->setShortcut(Qt::CTRL + Qt::Key_Minus);
    connect(button(RT_ListBullet), &QAbstractButton::clicked, this, &RichTextEdit::listBullet);
    button(RT_ListOrdered)->setShortcut(Qt::CTRL + Qt::Key_Equal);
    connect(button(RT_ListOrdered), &QAbstractButton::clicked, this, &RichTextEdit::listOrdered);
    button(RT_IndentDec)->setShortcut(Qt::CTRL + Qt::Key_Comma);
    connect(button(RT_IndentDec), &QAbstractButton::clicked, this, &RichTextEdit::decreaseIndentation);
    button(RT_IndentInc)->setShortcut(Qt::CTRL + Qt::Key_Period);
    connect(button(RT_IndentInc), &QAbstractButton::clicked, this, &RichTextEdit::increaseIndentation);

    connect(combobox(RT_Fonts), &QComboBox::textActivated, this,
            &RichTextEdit::textFamily);

    QComboBox *sizes = combobox(RT_Fontsize);
    for (int size : QFontDatabase::standardSizes())
        sizes->addItem(QString::number(size));
    connect(sizes, &QComboBox::textActivated, this, &RichTextEdit::textSize);
    // If the application font's size is not in the list, findText gives -1 and the box shows no
    // choice.
    sizes->setCurrentIndex(sizes->findText(QString::number(QApplication::font().pointSize())));

    setSwatch(RT_FgColor, QColor(), QApplication::palette().windowText().color());
    setSwatch(RT_BgColor, QColor(), QApplication::palette().window().color());
    connect(button(RT_FgColor), &QAbstractButton::clicked, this, &RichTextEdit::textFgColor);
    connect(button(RT_BgColor), &QAbstractButton::clicked, this, &RichTextEdit::textBgColor);

    connect(button(RT_Image), &QAbstractButton::clicked, this, &RichTextEdit::insertImage);
    // Stays off until slotCursorPositionChanged finds a picture at the cursor.
    button(RT_ResizeImage)->setEnabled(false);
    connect(button(RT_ResizeImage), &QAbstractButton::clicked, this, &RichTextEdit::resizeImage);

    // The RT_ values serve as group ids, so textAlign can switch on the id it receives. The
    // exclusive group releases the previous button when alignmentChanged checks another one.
    m_alignment = new QButtonGroup(this);
    m_alignment->setExclusive(true);
    m_alignment->addButton(button(RT_Left), RT_Left);
    m_alignment->addButton(button(RT_Center), RT_Center);
    m_alignment->addButton(button(RT_Right), RT_Right);
    m_alignment->addButton(button(RT_Justify), RT_Justify);
    connect(m_alignment, &QButtonGroup::idClicked, this, &RichTextEdit::textAlign);

    m_edit->setFont(QFont(QStringLiteral("Verdana"), 12));
    // Brings the toolbar in line with the editor by hand, without waiting for the first format or
    // cursor signal.
    fontChanged(m_edit->font());
    fgColorChanged(m_edit->textColor());
    alignmentChanged(m_edit->alignment());

    connect(button(RT_Apply), &QAbstractButton::clicked, this, &RichTextEdit::apply);
    m_edit->setFocus(Qt::OtherFocusReason);
}

// Returns the editor's HTML with plainly typed addresses turned into links; the document in the
// editor stays as it is. The first group of each pattern is the whitespace or tag in front of the
// address and is put back unchanged, while the second group is the address and is used both as
// target and as shown text.
QString RichTextEdit::toHtml() const
{
    // Only web and FTP addresses become links: a file address in a note that someone
    // else wrote must not turn into something a click opens.
    static const QRegExp mail(QStringLiteral("(<[^a][^>]+>(?:<span[^>]+>)?|\\s)([a-zA-Z\\d]+@[a-zA-Z\\d]+\\.[a-zA-Z]+)"));
    // The address runs up to the first whitespace, quote or angle bracket, so it can neither leave
    // the href attribute nor swallow the tag after it.
    static const QRegExp web(QStringLiteral("(<[^a][^>]+>(?:<span[^>]+>)?|\\s)((?:https?|ftp)://[^\\s'\"<>]+)"));
    QString html = m_edit->toHtml();
    html.replace(mail, QStringLiteral("\\1<a href=\"mailto:\\2\">\\2</a>"));
    html.replace(web, QStringLiteral("\\1<a href=\"\\2\">\\2</a>"));
    return html;
}

QString RichTextEdit::toPlainText() const
{
    return m_edit->toPlainText();
}

QTextCursor RichTextEdit::textCursor() const
{
    return m_edit->textCursor();
}

void RichTextEdit::setTextCursor(const QTextCursor &cursor)
{
    m_edit->setTextCursor(cursor);
}

// Returns false, with text and file name untouched, if the file is missing or cannot be opened.
// Otherwise the bytes are decoded as HTML first, and only if the result does not look like rich
// text are they decoded again in the local 8-bit encoding.
bool RichTextEdit::load(const QString &fileName)
{
    QFile file(fileName);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    const QString text = Qt::codecForHtml(data)->toUnicode(data);
    if (Qt::mightBeRichText(text))
        m_edit->setHtml(text);
    else
        m_edit->setPlainText(QString::fromLocal8Bit(data.constData()));
    setCurrentFileName(fileName);
    return true;
}

// Also marks the document as unmodified, so it belongs after the text has been set, as load does
// it.
void RichTextEdit::setCurrentFileName(const QString &fileName)
{
    m_fileName = fileName;
    m_edit->document()->setModified(false);
    const QString shown = fileName.isEmpty() ? QStringLiteral("untitled.txt") : QFileInfo(fileName).fileName();
    // "[*]" is Qt's place for the modified mark and shows nothing while the window is unmodified.
    // Both values go into one arg call, so a "%2" inside a file name is not taken for a
    // placeholder.
    setWindowTitle(tr("%1[*] - %2").arg(shown, QApplication::applicationName()));
    setWindowModified(false);
}

// Only the very first character decides: "<p>a</p>" is read as HTML, the same text with a blank in
// front is shown literally.
void RichTextEdit::setText(const QString &text)
{
    if (text.startsWith(QLatin1Char('<')))
        m_edit->setHtml(text);
    else
        m_edit->setPlainText(text);
}

void RichTextEdit::setPlainText(const QString &text)
{
    m_edit->setPlainText(text);
}

void RichTextEdit::setHtml(const QString &text)
{
    m_edit->setHtml(text);
}

// Changes the display only. setChecked and setCurrentIndex do not send the signals the format
// slots are connected to, so the text has to be changed by the caller.
void RichTextEdit::uncheckCharacterButtons()
{
    for (RT_Enum key : {RT_Bold, RT_Underline, RT_Italic, RT_StrikeOut})
        button(key)->setChecked(false);
    QComboBox *sizes = combobox(RT_Fontsize);
    sizes->setCurrentIndex(sizes->findText(QStringLiteral("9")));
}

// Sets weight, underline, strikeout, italics and size explicitly, because a merge overwrites only
// the properties present in the new format. Font family, colours and links are therefore kept.
void RichTextEdit::textRemoveFormat()
{
    uncheckCharacterButtons();
    QTextCharFormat format;
    format.setFontWeight(NormalWeight);
    format.setFontUnderline(false);
    format.setFontStrikeOut(false);
    format.setFontItalic(false);
    format.setFontPointSize(9);
    mergeFormatOnWordOrSelection(format);
}

// Works on the whole document, unlike textRemoveFormat. The way through plain text drops lists and
// pictures, and setPlainText also clears the undo history, so this cannot be taken back.
void RichTextEdit::textRemoveAllFormat()
{
    uncheckCharacterButtons();
    m_edit->setPlainText(m_edit->toPlainText());
}

// The button has already toggled when clicked arrives, so isChecked gives the wanted state and not
// the previous one. The other toggle slots rely on the same order.
void RichTextEdit::textBold()
{
    QTextCharFormat format;
    format.setFontWeight(button(RT_Bold)->isChecked() ? BoldWeight : NormalWeight);
    mergeFormatOnWordOrSelection(format);
}

void RichTextEdit::textUnderline()
{
    QTextCharFormat format;
    format.setFontUnderline(button(RT_Underline)->isChecked());
    mergeFormatOnWordOrSelection(format);
}

void RichTextEdit::textStrikeout()
{
    QTextCharFormat format;
    format.setFontStrikeOut(button(RT_StrikeOut)->isChecked());
    mergeFormatOnWordOrSelection(format);
}

void RichTextEdit::textItalic()
{
    QTextCharFormat format;
    format.setFontItalic(button(RT_Italic)->isChecked());
    mergeFormatOnWordOrSelection(format);
}

void RichTextEdit::textFamily(const QString &family)
{
    QTextCharFormat format;
    format.setFontFamily(family);
    mergeFormatOnWordOrSelection(format);
}

// Text that is not a number converts to 0 and is ignored, since a point size has to be greater
// than 0.
void RichTextEdit::textSize(const QString &size)
{
    const double points = size.toDouble();
    if (points <= 0)
        return;
    QTextCharFormat format;
    format.setFontPointSize(points);
    mergeFormatOnWordOrSelection(format);
}

// Merged and not set, so a bold or larger word stays so when it becomes a link. Colour and
// underline have to be given here because the anchor properties alone do not change how the text
// looks.
void RichTextEdit::linkSelection(const QString &address)
{
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorHref(address);
    format.setForeground(QBrush(QApplication::palette().color(QPalette::Link)));
    format.setFontUnderline(true);
    mergeFormatOnWordOrSelection(format);
}

// Asks for an address, links the word or selection and puts the cursor at the end of the document
// with the earlier format. The format is taken before the dialog opens, because it supplies the
// address offered and is needed again at the end.
void RichTextEdit::textLink()
{
    const QTextCharFormat kept = m_edit->currentCharFormat();
    const QString oldAddress = kept.anchorHref();
    bool ok = false;
    QString address = InsertLinkDialog::getText(this, tr("Link einfügen:"), tr("URL:"), QLineEdit::Normal, oldAddress, &ok);
    if (!ok && address.isEmpty()) {
        // Cancelling on a word without a link must not link it to a bare scheme.
        if (oldAddress.isEmpty())
            return;
        // Cancelled on an existing link: the old address is used again, so the link stays.
        address = oldAddress;
    }
    if (!address.startsWith(QLatin1String("http://")) && !address.startsWith(QLatin1String("https://")))
        address.prepend(QLatin1String("http://"));
    // An invalid address ends the method with a message, before the text has been touched.
    if (!QUrl(address, QUrl::TolerantMode).isValid()) {
        QMessageBox box(QMessageBox::Information, QApplication::applicationName(),
                        QStringLiteral("Ungültige URL:") + address, QMessageBox::Ok);
        box.exec();
        return;
    }
    linkSelection(address);
    // Moving the cursor also drops the selection. That has to come first, because
    // setCurrentCharFormat applies its format directly to a selection and would wipe out the link
    // just made.
    m_edit->moveCursor(QTextCursor::End);
    m_edit->setCurrentCharFormat(kept);
}

// ok becomes true only through the dialog, so an unchecked call goes straight to the second half,
// which removes the anchor and restores the normal text colour without underline.
void RichTextEdit::textLink(bool checked)
{
    bool ok = false;
    QString address;
    if (checked)
        address = InsertLinkDialog::getText(this, tr("Link einfügen:"), tr("URL:"), QLineEdit::Normal,
                                            m_edit->currentCharFormat().anchorHref(), &ok);
    if (ok) {
        linkSelection(address);
        return;
    }
    QTextCharFormat format;
    format.setAnchor(false);
    format.setForeground(QBrush(QApplication::palette().color(QPalette::Text)));
    format.setFontUnderline(false);
    mergeFormatOnWordOrSelection(format);
}

// Index 0 is plain text, 1 to 4 are the headings and 5 is fixed-width text, in the order of
// m_paragraphItems. The edit block turns all changes made through the cursor into one undo step.
void RichTextEdit::textStyle(int index)
{
    QTextCursor cursor = m_edit->textCursor();
    cursor.beginEditBlock();
    // Without a selection the style covers the whole paragraph, not just the word as in the
    // character slots.
    if (!cursor.hasSelection())
        selectBlock(cursor);
    const QTextCharFormat empty;
    // Old formatting is cleared first, so that index 0 needs nothing more and index 5 starts from
    // a clean format.
    cursor.setCharFormat(empty);
    m_edit->setCurrentCharFormat(empty);

    QTextCharFormat format;
    if (index >= 1 && index <= 4) {
        // Index 2, for example, takes headingSizes[1] in bold italics, and index 3 takes
        // headingSizes[2] in bold only.
        format.setFontPointSize(headingSizes[index - 1]);
        format.setFontWeight(BoldWeight);
        format.setFontItalic(index == 2 || index == 4);
    } else if (index == 5) {
        format = cursor.charFormat();
        format.setFontFamily(QStringLiteral("Monospace"));
        format.setFontStyleHint(QFont::Monospace, QFont::PreferDefault);
        format.setFontFixedPitch(true);
    }
    cursor.setCharFormat(format);
    m_edit->setCurrentCharFormat(format);
    cursor.endEditBlock();
}

// Uses setCharFormat on the complete format, not a merge, since a merge can add or replace a
// property but cannot take the foreground away.
void RichTextEdit::textFgColor()
{
    const QColor colour = QColorDialog::getColor(m_edit->textColor(), this, QString(), {});
    QTextCursor cursor = m_edit->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    QTextCharFormat format = cursor.charFormat();
    if (colour.isValid())
        format.setForeground(QBrush(colour));
    else
        format.clearForeground();
    cursor.setCharFormat(format);
    m_edit->setCurrentCharFormat(format);
    fgColorChanged(colour);
}

// Works like textFgColor on the background. Without a valid colour the property is removed and the
// swatch shows the window colour.
void RichTextEdit::textBgColor()
{
    const QColor colour = QColorDialog::getColor(m_edit->textBackgroundColor(), this, QString(), {});
    QTextCursor cursor = m_edit->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    QTextCharFormat format = cursor.charFormat();
    if (colour.isValid())
        format.setBackground(QBrush(colour));
    else
        format.clearBackground();
    cursor.setCharFormat(format);
    m_edit->setCurrentCharFormat(format);
    bgColorChanged(colour);
}

// Releases the other list button by hand; setChecked sends no clicked, so listOrdered is not
// called by this.
void RichTextEdit::listBullet(bool checked)
{
    if (checked)
        button(RT_ListOrdered)->setChecked(false);
    list(checked, QTextListFormat::ListDisc);
}

void RichTextEdit::listOrdered(bool checked)
{
    if (checked)
        button(RT_ListBullet)->setChecked(false);
    list(checked, QTextListFormat::ListDecimal);
}

// Makes or removes the list in a single undo step. If the cursor is already in a list, its format
// is the starting point, so switching from bullets to numbers keeps the indent and changes only
// the style.
void RichTextEdit::list(bool checked, int style)
{
    QTextCursor cursor = m_edit->textCursor();
    cursor.beginEditBlock();
    if (checked) {
        QTextListFormat format = cursor.currentList() ? cursor.currentList()->format() : QTextListFormat();
        format.setStyle(QTextListFormat::Style(style));
        cursor.createList(format);
    } else {
        // A fresh block format has no reference to a list, and setting it takes the paragraph out.
        // Only the indent is carried over; other paragraph settings such as the alignment return
        // to their defaults.
        QTextBlockFormat format;
        format.setIndent(cursor.blockFormat().indent());
        cursor.setBlockFormat(format);
    }
    cursor.endEditBlock();
}

void RichTextEdit::increaseIndentation()
{
    indent(1);
}

void RichTextEdit::decreaseIndentation()
{
    indent(-1);
}

void RichTextEdit::indent(int delta)
{
    QTextCursor cursor = m_edit->textCursor();
    cursor.beginEditBlock();
    QTextBlockFormat format = cursor.blockFormat();
    const int indentation = format.indent() + delta;
    // A paragraph at indent 0 stays there when decreased: 0 - 1 gives -1, which is not set.
    if (indentation >= 0)
        format.setIndent(indentation);
    cursor.setBlockFormat(format);
    cursor.endEditBlock();
}

void RichTextEdit::textAlign(int id)
{
    switch (id) {
    case RT_Left:
        // AlignAbsolute keeps left on the left even in right-to-left text, where Qt would
        // otherwise swap the two sides.
        m_edit->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        break;
    case RT_Center:
        m_edit->setAlignment(Qt::AlignHCenter);
        break;
    case RT_Right:
        m_edit->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        break;
    case RT_Justify:
        m_edit->setAlignment(Qt::AlignJustify);
        break;
    default:
        break;
    }
}

// Shows an alignment on the buttons without setting it, as idClicked is sent for clicks only. The
// value is a set of flags, so single bits are tested: left combined with AlignAbsolute still
// counts as left.
void RichTextEdit::alignmentChanged(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignLeft)
        button(RT_Left)->setChecked(true);
    else if (alignment & Qt::AlignHCenter)
        button(RT_Center)->setChecked(true);
    else if (alignment & Qt::AlignRight)
        button(RT_Right)->setChecked(true);
    else if (alignment & Qt::AlignJustify)
        button(RT_Justify)->setChecked(true);
}

// Common end of the character slots. The cursor is a copy, so selecting the word under it does not
// show in the editor. The format is merged into the editor's current format as well, so that text
// typed next continues with it, and the focus returns from the toolbar to the editor.
void RichTextEdit::mergeFormatOnWordOrSelection(const QTextCharFormat &format)
{
    QTextCursor cursor = m_edit->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    m_edit->mergeCurrentCharFormat(format);
    m_edit->setFocus(Qt::TabFocusReason);
}

void RichTextEdit::fontChanged(const QFont &font)
{
    QComboBox *families = combobox(RT_Fonts);
    // QFontInfo names the family really used for drawing, which can differ from the requested one.
    // A family missing from the box gives -1 and leaves it without a choice.
    families->setCurrentIndex(families->findText(QFontInfo(font).family()));
    QComboBox *sizes = combobox(RT_Fontsize);
    // Whole sizes are written without decimals, so 12.0 is found as "12".
    sizes->setCurrentIndex(sizes->findText(QString::number(font.pointSizeF())));
    // 57 is Medium in Qt 5, so the button is pressed from DemiBold (63) upwards, not only at
    // exactly 75.
    button(RT_Bold)->setChecked(font.weight() > 57);
    button(RT_Italic)->setChecked(font.style() != QFont::StyleNormal);
    button(RT_Underline)->setChecked(font.underline());
    button(RT_StrikeOut)->setChecked(font.strikeOut());

    // The style is worked out backwards from the font. A heading is recognised by its size alone,
    // so ordinary text that happens to have a heading's size is shown as that heading. 0, the
    // standard style, remains if nothing fits.
    int paragraph = 0;
    for (int i = 0; i < 4 && paragraph == 0; ++i) {
        if (font.pointSize() == headingSizes[i])
            paragraph = i + 1;
    }
    if (paragraph == 0 && font.fixedPitch() && font.family() == QLatin1String("Monospace"))
        paragraph = 5;
    combobox(RT_Paragraph)->setCurrentIndex(paragraph);
    updateListButtons(m_edit->textCursor().currentList());
}

// Qt's list styles are negative numbers, so the 0 used without a list matches neither button and
// both are released.
void RichTextEdit::updateListButtons(const QTextList *list)
{
    const int style = list ? list->format().style() : 0;
    button(RT_ListBullet)->setChecked(style == QTextListFormat::ListDisc);
    button(RT_ListOrdered)->setChecked(style == QTextListFormat::ListDecimal);
}

// An invalid colour stands for "none set" and shows the fallback. The side grows with the display
// scale: 24 pixels at 1, 36 at 1.5.
void RichTextEdit::setSwatch(RT_Enum key, const QColor &colour, const QColor &fallback)
{
    const int side = int(24 * ApplicationServices::currentScale());
    QPixmap swatch(side, side);
    swatch.fill(colour.isValid() ? colour : fallback);
    Button *swatchButton = button(key);
    swatchButton->pixmap = swatch;
    // The pixmap is assigned directly to a member, so the repaint has to be requested separately.
    swatchButton->update();
}

void RichTextEdit::fgColorChanged(const QColor &colour)
{
    setSwatch(RT_FgColor, colour, QApplication::palette().windowText().color());
}

void RichTextEdit::bgColorChanged(const QColor &colour)
{
    setSwatch(RT_BgColor, colour, QApplication::palette().window().color());
}

void RichTextEdit::slotCurrentCharFormatChanged(const QTextCharFormat &format)
{
    fontChanged(format.font());
    const QBrush background = format.background();
    // A format without a background has an empty brush, which is not opaque. The invalid colour
    // passed on then makes the swatch show its fallback; a translucent colour is treated the same
    // way.
    bgColorChanged(background.isOpaque() ? background.color() : QColor());
    const QBrush foreground = format.foreground();
    fgColorChanged(foreground.isOpaque() ? foreground.color() : QColor());
}

void RichTextEdit::slotCursorPositionChanged()
{
    // Null outside a list. While m_list is null as well, the check below lets the method go on, so
    // alignment and picture state are refreshed on moves between ordinary paragraphs.
    QTextList *current = m_edit->textCursor().currentList();
    // Moving inside one list, or between lists of one style, changes nothing shown.
    if (m_list && (current == m_list || (current && current->format().style() == m_list->format().style())))
        return;
    m_list = current;
    updateListButtons(current);
    alignmentChanged(m_edit->alignment());
    // charFormat describes the character in front of the cursor, so a picture is found when the
    // cursor stands right behind it. The format is kept because resizeImage later searches for the
    // picture by its name.
    m_imageFormat = m_edit->textCursor().charFormat().toImageFormat();
    button(RT_ResizeImage)->setEnabled(isImage(m_imageFormat));
}

void RichTextEdit::slotClipboardDataChanged()
{
    // mimeData can be null, for instance when the clipboard has nothing to offer.
    if (const QMimeData *data = QApplication::clipboard()->mimeData()) {
        if (data->hasText() || data->hasImage() || data->hasHtml())
            button(RT_Paste)->setEnabled(true);
    }
}

// Cancelling the file dialog or choosing a file that cannot be read leaves the text unchanged. The
// start folder comes from the settings only if the application services exist; otherwise it is
// empty and the dialog picks one.
void RichTextEdit::insertImage()
{
    const QString folder = ApplicationServices::instance()
        ? Settings().value(QStringLiteral("general/filedialog-path")).toString()
        : QString();
    const QString fileName = PlatformFileDialog::getOpenFileName(
        this, tr("Bild auswählen"), folder, tr("JPEG (*.jpg);; Gif(*.gif);; PNG (*.png);; BMP (*.bmp);; Alle (*)"));
    if (fileName.isEmpty())
        return;
    QImageReader reader(fileName);
    // The file's content decides on the format, so a PNG file named .jpg is still read.
    reader.setDecideFormatFromContent(true);
    const QImage picture = reader.read();
    if (picture.isNull())
        return;
    // The suffix is passed in capitals, "JPG" for a file ending in .jpg; it comes from the file
    // name and not from the detected format.
    m_edit->dropImage(picture, QFileInfo(fileName).suffix().toUpper());
}

// Shows the editor's own HTML, without the links that toHtml of this class adds. The dialog has no
// buttons, so the edited source is taken over however it is closed, and setHtml clears the undo
// history.
void RichTextEdit::textSource()
{
    auto *dialog = new QDialog(this);
    auto *layout = new QGridLayout(dialog);
    auto *source = new QPlainTextEdit(dialog);
    source->setPlainText(m_edit->toHtml());
    layout->addWidget(source, 0, 0);
    dialog->setWindowTitle(tr("Dokumenten Quellcode"));
    dialog->setMinimumWidth(400);
    dialog->setMinimumHeight(600);
    dialog->exec();
    // Has to come before the delete, because source is a child of the dialog and is destroyed with
    // it.
    m_edit->setHtml(source->toPlainText());
    delete dialog;
}

bool RichTextEdit::isImage(const QTextCharFormat &format) const
{
    return format.isCharFormat() && format.objectType() == QTextFormat::ImageObject;
}

// Called on a double click. It goes by the format that slotCursorPositionChanged remembered, so
// double-clicking ordinary text does nothing.
void RichTextEdit::imageModSetting()
{
    if (isImage(m_imageFormat))
        resizeImage();
}

// Searches the cursor's paragraph for the remembered picture and writes the new size into its
// format. Pictures are compared by name, so the first fragment with that name is the one changed.
void RichTextEdit::resizeImage()
{
    const QTextBlock block = m_edit->textCursor().block();
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
            continue;
        QTextImageFormat image = fragment.charFormat().toImageFormat();
        if (image.name() != m_imageFormat.name())
            continue;
        // A picture whose format holds no size reports 0. It is left alone, since the dialog
        // divides the width by the height.
        if (image.width() <= 0 || image.height() <= 0)
            return;
        const QSizeF size = ResizeImageDialog::getNewSize(this, image.width(), image.height());
        image.setWidth(size.width());
        image.setHeight(size.height());
        QTextCursor cursor = m_edit->textCursor();
        // A picture is a character in the text, so selecting its fragment and setting the format
        // resizes it; the name stays because image is a changed copy of the old format.
        cursor.setPosition(fragment.position());
        cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
        cursor.setCharFormat(image);
        // Leaves at once, because changing the format rebuilds the fragments and the iterator must
        // not be used after that.
        return;
    }
}

// Passes the focus on to the editor, so that focusing this widget lets the user type straight
// away.
void RichTextEdit::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    m_edit->setFocus(Qt::TabFocusReason);
}
