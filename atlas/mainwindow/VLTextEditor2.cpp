/*
 * Ties one note at a time to a rich-text editor under a title bar. setDocument remembers the note
 * and loads its document, slotTitleChanged passes title edits on to the note's title item, and a
 * click on the close label ends the editing and closes the window. The note is held by a QPointer,
 * so once it is deleted it counts as no note at all.
 */
#include "VLTextEditor2.h"

#include "MTextEdit.h"
#include "VLTextEditor2Form.h"

#include "MyUI.h"
#include "NotizWidget.h"
#include <QLineEdit>
#include "ui_HeaderWidget.h"

#include <QSizeGrip>

namespace {
constexpr int kCloseLabel = 5;
}

VLTextEditor2::VLTextEditor2(QWidget *parent)
    : VLWidget(QStringLiteral("texteditorwidget"), parent)
    , ui(new Ui::VLTextEditor2)
{
    centreWhenUnplaced = true;
    keepPosition = false;
    ui->setupUi(this);
    MyUI::adaptLayout({ui->verticalLayout_1, ui->verticalLayout_6, ui->verticalLayout_4, ui->verticalLayout});
    ui->header->form()->lblMinimize->hide();
    ui->header->form()->lblClose->show();
    ui->header->setTitleVisible(true);
    ui->header->connectTo(this);
    sizeGrip = new QSizeGrip(this);
    initUi();
    retranslateUi();
}

VLTextEditor2::~VLTextEditor2()
{
    delete ui;
}

void VLTextEditor2::initUi()
{
    MyUI::instance()->initUi(ui);
}

void VLTextEditor2::retranslateUi()
{
    ui->richTextEdit->retranslateUi();
    setHeaderTitel(QString());
}

void VLTextEditor2::setHeaderTitel(const QString &titel)
{
    ui->header->setTitel(tr("Notiz Editor"));
    ui->richTextEdit->setTitel(titel);
}

VLRichTextEdit2 *VLTextEditor2::richtextEdit() const
{
    return ui->richTextEdit;
}

void VLTextEditor2::setDocument(NotizWidget *note)
{
    // Handing in the same note again skips this step and only reloads its document. Null ends the
    // former note's editing and loads nothing new.
    if (m_note && m_note != note) {
        ui->richTextEdit->close();
        m_note->setEditing(false);
    }
    m_note = note;
    if (note)
        ui->richTextEdit->setDocument(note->document());
}

void VLTextEditor2::takeTyping()
{
    // Shown beside the map, the editor is not the active window by itself: the keys would
    // still go to the map until the user clicked into it.
    activateWindow();
    raise();
    if (MTextEdit *edit = ui->richTextEdit->editControl())
        edit->setFocus(Qt::OtherFocusReason);
}

void VLTextEditor2::slotClickedItem(int id)
{
    if (id != kCloseLabel)
        return;
    if (m_note) {
        m_note->setEditing(false);
        // With the note forgotten first, a title change arriving while the editor closes finds no
        // note and is dropped.
        m_note = nullptr;
    }
    ui->richTextEdit->close();
    close();
}

void VLTextEditor2::slotTitleChanged(const QString &titel)
{
    if (m_note)
        m_note->titelItem()->setText(titel);
}
