/*
 * Routes the save panel's buttons through one button group: each click arrives as an id in
 * slotClickedItem, which passes Save and Cancel on through signalClickedItem and answers Browse
 * itself. A flag beside the name field records whether its text came from the file dialog; typing,
 * setFilename and showing the panel lower it, and browse raises it as its last step. The
 * constructor builds the form, connects it and then applies colours and texts.
 */
#include "SzeneInputWidget2.h"
#include "ui_SzeneInputWidget2.h"

#include "ApplicationServices.h"
#include "MyUI.h"
#include "PlatformFileDialog.h"
#include "ProduktFileStructure.h"
#include "QssSkin.h"
#include "SCol.h"
#include "Button.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QSizeGrip>

namespace {

// Save and Cancel have the values that Szene::slotClickedItem expects; Browse is handled inside
// the panel and is not passed on.
enum ButtonId { Browse = 13, Save = 5732, Cancel = 5733 };

} // namespace

SzeneInputWidget2::SzeneInputWidget2(QWidget *parent, QObject *)
    : VLBasisWidget(QStringLiteral("szeneneingabewidget"), parent)
    , ui(new Ui::SzeneInputWidget2)
    , m_buttons(new QButtonGroup(this))
{
    ui->setupUi(this);
    MyUI::adaptLayout({ ui->verticalLayout_4, ui->verticalLayout_3, ui->verticalLayout_2, ui->verticalLayout,
                        ui->verticalLayout_5, ui->verticalLayout_6, ui->horizontalLayout, ui->horizontalLayout_2 });
    sizeGrip = new QSizeGrip(this);
    ui->chkPreview->setChecked(true);
    // The group serves to turn clicks into ids; its buttons are not alternatives of one another.
    m_buttons->setExclusive(false);
    connect(m_buttons, &QButtonGroup::idClicked, this, &SzeneInputWidget2::slotClickedItem);
    m_buttons->addButton(ui->btnSzeneSpeichern, Save);
    m_buttons->addButton(ui->btnSzeneDurchsuchen, Browse);
    m_buttons->addButton(ui->btnAbbrechen, Cancel);
    connect(ui->lineFileNamen, &QLineEdit::returnPressed, this, &SzeneInputWidget2::slotReturnPressed);
    // Typing over a chosen path makes the text a typed name again.
    connect(ui->lineFileNamen, &QLineEdit::textEdited, this, [this] { m_fileFromDialog = false; });
    ui->lineFileNamen->clearFocus();
    // Each call places its second widget right after its first, so the pairs must follow the order
    // of the chain.
    setTabOrder(ui->lineFileNamen, ui->btnSzeneDurchsuchen);
    setTabOrder(ui->btnSzeneDurchsuchen, ui->lineTitel);
    setTabOrder(ui->lineTitel, ui->description);
    setTabOrder(ui->description, ui->chkPreview);
    setTabOrder(ui->chkPreview, ui->btnSzeneSpeichern);
    initUi();
    retranslateUi();
}

SzeneInputWidget2::~SzeneInputWidget2()
{
    // The form object is not a widget and has no parent that would delete it; the widgets it
    // points to are children of the panel.
    delete ui;
}

void SzeneInputWidget2::initUi()
{
    MyUI::instance()->initUi(ui);
}

void SzeneInputWidget2::retranslateUi()
{
    ui->retranslateUi(this);
    ui->lineFileNamen->setPlaceholderText(tr("Szenenname"));
}

bool SzeneInputWidget2::hasFileName() const
{
    return !ui->lineFileNamen->text().isEmpty();
}

QString SzeneInputWidget2::fileName() const
{
    return ui->lineFileNamen->text();
}

void SzeneInputWidget2::setFilename(const QString &name)
{
    // Text set from code counts as a typed name. QLineEdit::setText does not emit textEdited, so
    // the flag has to be lowered here.
    m_fileFromDialog = false;
    if (name.isEmpty()) {
        ui->lineFileNamen->clear();
        ui->lineFileNamen->setPlaceholderText(tr("Szenenname"));
        return;
    }
    ui->lineFileNamen->setText(name);
}

QString SzeneInputWidget2::titel() const
{
    return ui->lineTitel->text();
}

void SzeneInputWidget2::setTitel(const QString &titel)
{
    ui->lineTitel->setText(titel);
}

QString SzeneInputWidget2::description() const
{
    return ui->description->toPlainText();
}

void SzeneInputWidget2::setDescription(const QString &description)
{
    ui->description->setPlainText(description);
}

bool SzeneInputWidget2::isSavePreview() const
{
    return ui->chkPreview->isChecked();
}

void SzeneInputWidget2::slotClickedItem(int id)
{
    if (id == Save || id == Cancel)
        emit signalClickedItem(id);
    else if (id == Browse)
        browse();
}

void SzeneInputWidget2::slotReturnPressed()
{
    // A programmatic click takes the same way as a mouse click, through the button group, and does
    // nothing while the button is disabled.
    if (QAbstractButton *save = m_buttons->button(Save))
        save->click();
}

void SzeneInputWidget2::showEvent(QShowEvent *event)
{
    VLBasisWidget::showEvent(event);
    // Showing the panel drops the name, so a caller that wants to preset one must do it
    // afterwards; title and description stay as they are.
    setFilename(QString());
    ui->lineFileNamen->setFocus();
}

void SzeneInputWidget2::browse()
{
    // The folder is empty before the first choice and after a cancelled one; the product's
    // "Szenen" folder then serves as the start.
    if (m_saveFolder.isEmpty()) {
        ApplicationServices *services = ApplicationServices::instance();
        ProduktFileStructure *files = services ? services->productFiles() : nullptr;
        m_saveFolder = files ? files->path(QStringLiteral("Szenen")) : QString();
    }
    const QString caption = tr("Szene speichern unter ...");
    const QString filter = tr("Szene (*%1)").arg(QStringLiteral(".vl"));
    const QString chosen = m_chooser ? m_chooser(this, caption, m_saveFolder, filter)
                                     : PlatformFileDialog::getSaveFileName(this, caption, m_saveFolder, filter);
    // Choosing "/a/b/x.vl" makes "/a/b" the start of the next dialog. Cancelling forgets the
    // folder, and the call below then empties the name field too.
    m_saveFolder = chosen.isEmpty() ? QString() : QFileInfo(chosen).absolutePath();
    setFilename(chosen);
    // This must come after setFilename, which lowers the flag.
    m_fileFromDialog = !chosen.isEmpty();
}

void MyUI::initUi(Ui::SzeneInputWidget2 *ui)
{
    ui->widget1->setStyleSheet(QssSkin::bkg(110));
    ui->widget->setStyleSheet(QssSkin::bkg(100));
    ui->widget_2->setStyleSheet(QssSkin::bkg(150));
    ui->lblHeadline->setStyleSheet(QssSkin::bkg(103));
    // A semicolon has to part the two declarations within one style sheet.
    const QString label = QssSkin::bkg(103) + QLatin1Char(';') + QssSkin::color(110);
    for (QWidget *each : {ui->lblName, ui->lblDescription, ui->lblTitel})
        each->setStyleSheet(label);
    ui->chkPreview->setStyleSheet(QssSkin::bkg(103));
    for (Button *button : {ui->btnSzeneDurchsuchen, ui->btnAbbrechen}) {
        button->backgroundColor = SCol::c(101);
        button->textColor = SCol::c(120);
    }
    ui->btnSzeneSpeichern->backgroundColor = SCol::c(80);
    ui->btnSzeneSpeichern->textColor = SCol::c(100);
    ui->header->setStyleSheet(QssSkin::bkgGradient(140, 141, QPoint(0, 0), QPoint(1, 0)));
    ui->body->setStyleSheet(QssSkin::bkg(150) + QStringLiteral("; ") + QssSkin::font(false) + QLatin1Char(';'));
    ui->lineFileNamen->setStyleSheet(QssSkin::lineEdit());
    ui->lineTitel->setStyleSheet(QssSkin::lineEdit());
    ui->description->setStyleSheet(QssSkin::bkg(100));
}
