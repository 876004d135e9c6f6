/*
 * Connects the form's cells to the button and combo box tables inherited from `RichTextEdit`, and
 * edits a document through an HTML copy. The constructor fills the tables first, since the set-up
 * calls at its end look controls up by their code. Afterwards `setDocument` loads the text,
 * `apply` writes it back and `close` does so one last time before dropping the binding. Edits
 * reach the document only through `apply`.
 */
#include "VLRichTextEdit2.h"

#include "Button.h"
#include "MTextEdit.h"
#include "MyUI.h"
#include "UtilsItem.h"
#include "ui_VLRichTextEdit2.h"

#include <QStyledItemDelegate>
#include <QTextDocument>

VLRichTextEdit2::VLRichTextEdit2(QWidget *parent)
    : RichTextEdit(parent)
    , ui(new Ui::VLRichTextEdit2)
{
    ui->setupUi(this);
    MyUI::adaptLayout({ui->verticalLayout, ui->horizontalLayout, ui->horizontalLayout_2});
    ui->Paragraph->setItemDelegate(new QStyledItemDelegate(ui->Paragraph));
    // Hiding keeps the widget's children alive, so the search below still reaches any cells in it.
    ui->widget_2->hide();
    // Every cell starts out as a plain push button; the loop over the toggling cells further down
    // must come later, or this one would undo it.
    for (UtilsItem *cell : findChildren<UtilsItem *>()) {
        cell->btn()->showLine = true;
        cell->btn()->lineAlignment = Qt::AlignRight;
        cell->btn()->setCheckable(false);
    }
    m_edit = ui->textEdit;

    m_comboBoxes = {{RT_Paragraph, ui->Paragraph}, {RT_Fontsize, ui->Fontsize}, {RT_Fonts, ui->Fonts}};
    // A code needs an entry here before `retranslateUi` can give its button a tool tip; both
    // tables list the same 24 codes.
    const std::pair<RT_Enum, UtilsItem *> cells[] = {
        {RT_Undo, ui->Undo},           {RT_Redo, ui->Redo},           {RT_Cut, ui->Cut},
        {RT_Copy, ui->Copy},           {RT_Paste, ui->Paste},         {RT_Link, ui->Link},
        {RT_Bold, ui->Bold},           {RT_Italic, ui->Italic},       {RT_Underline, ui->Underline},
        {RT_StrikeOut, ui->StrikeOut}, {RT_ListBullet, ui->ListBullet}, {RT_ListOrdered, ui->ListOrdered},
        {RT_IndentDec, ui->IndentDec}, {RT_IndentInc, ui->IndentInc}, {RT_FgColor, ui->FgColor},
        {RT_BgColor, ui->BgColor},     {RT_Image, ui->Image},         {RT_Menu, ui->Menu},
        {RT_Left, ui->Left},           {RT_Center, ui->Center},       {RT_Right, ui->Right},
        {RT_Justify, ui->Justify},     {RT_Apply, ui->Apply},         {RT_ResizeImage, ui->ResizeImage},
    };
    for (const auto &cell : cells)
        m_buttons.insert(cell.first, cell.second->btn());

    // These ten show a state of the text, so they stay pressed. `initUi` passes the list on, which
    // is why it has to be complete by then.
    for (UtilsItem *cell : {ui->Bold, ui->Italic, ui->Underline, ui->StrikeOut, ui->ListBullet, ui->ListOrdered,
                            ui->Left, ui->Center, ui->Right, ui->Justify}) {
        cell->btn()->setCheckable(true);
        m_toggling << cell->btn();
    }
    ui->Fontsize->setEditable(false);
    ui->Fonts->setEditable(false);
    ui->Paragraph->setEditable(true);

    // Runs once the tables, the edit control and the checkable states are in place.
    initialize();
    initUi();
    retranslateUi();
}

VLRichTextEdit2::~VLRichTextEdit2()
{
    // Frees only the form object; the widgets are children of this editor and go with it.
    delete ui;
}

void VLRichTextEdit2::initUi()
{
    MyUI::instance()->initUi(ui, m_toggling);
}

void VLRichTextEdit2::retranslateUi()
{
    // `QT_TR_NOOP` only marks the texts for extraction; the lookup happens in the loop below.
    const std::pair<RT_Enum, const char *> tips[] = {
        {RT_Undo, QT_TR_NOOP("Aktion rückgängig (Strg+Z)")},
        {RT_Redo, QT_TR_NOOP("Aktion wiederherstellen")},
        {RT_Cut, QT_TR_NOOP("Ausschneiden (Strg+X)")},
        {RT_Copy, QT_TR_NOOP("Kopieren (Strg+C)")},
        {RT_Paste, QT_TR_NOOP("Einfügen (Strg+V)")},
        {RT_Link, QT_TR_NOOP("Link einfügen (Strg+L)")},
        {RT_Bold, QT_TR_NOOP("Fett (Strg+B)")},
        {RT_Italic, QT_TR_NOOP("Kursiv (Strg+I)")},
        {RT_Underline, QT_TR_NOOP("Unterstrichen (Strg+U)")},
        {RT_StrikeOut, QT_TR_NOOP("Durchgestrichen")},
        {RT_ListBullet, QT_TR_NOOP("Aufzählungszeichen (Strg+-)")},
        {RT_ListOrdered, QT_TR_NOOP("Nummerierung (CTRL+=)")},
        {RT_IndentDec, QT_TR_NOOP("Einzug verkleinern (Strg+,)")},
        {RT_IndentInc, QT_TR_NOOP("Einzug vergrößern (Strg+.)")},
        {RT_FgColor, QT_TR_NOOP("Textfarbe")},
        {RT_BgColor, QT_TR_NOOP("Texthervorhebungsfarbe")},
        {RT_Image, QT_TR_NOOP("Bild einfügen")},
        {RT_Menu, QT_TR_NOOP("Sonstige Einstellungen")},
        {RT_Left, QT_TR_NOOP("Text linksbündig ausrichten")},
        {RT_Center, QT_TR_NOOP("Zentrieren")},
        {RT_Right, QT_TR_NOOP("Text rechtbündig ausrichten")},
        {RT_Justify, QT_TR_NOOP("Im Blocksatz ausrichten")},
        {RT_Apply, QT_TR_NOOP("Übernehmen")},
        {RT_ResizeImage, QT_TR_NOOP("Bildgröße verändern")},
    };
    // The context string has to match the one in the translation files. Without a translation the
    // German text itself is shown.
    for (const auto &tip : tips)
        button(tip.first)->setToolTip(QCoreApplication::translate("VLRichTextEdit2", tip.second));
    combobox(RT_Paragraph)->setToolTip(QCoreApplication::translate("VLRichTextEdit2", "Absatzformatierung"));
    combobox(RT_Fontsize)->setToolTip(QCoreApplication::translate("VLRichTextEdit2", "Schriftgröße"));
}

void VLRichTextEdit2::setTitel(const QString &)
{
}

void VLRichTextEdit2::setDocument(QTextDocument *document)
{
    if (!document)
        return;
    m_document = document;
    // The editor gets a copy as HTML, so typing does not change the bound document.
    setText(document->toHtml());
}

void VLRichTextEdit2::apply()
{
    // The pointer turns null when the document is deleted elsewhere, and then nothing is written.
    // `setHtml` replaces the whole content and resets the document's own undo history.
    if (m_document)
        m_document->setHtml(toHtml());
}

void VLRichTextEdit2::close()
{
    // Without a binding, as on a second call, there is nothing to write.
    if (!m_document)
        return;
    apply();
    m_document = nullptr;
}
