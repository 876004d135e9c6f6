/*
 * Shows one layer record as a content box, a text box and a title, and reports clicks on them. A
 * record comes in through setInfo, which sets both boxes from its flags; reset empties the row so
 * that it can be filled again. Clicks from the button group and from the title meet in
 * slotButtonClicked, which adjusts the boxes for a title click and then emits the row's index with
 * the clicked id. The record is read but not written here, so whoever receives the signal takes
 * the new state from the boxes.
 */
#include "Ebenenansicht.h"
#include "ui_Ebenenansicht.h"

#include "ApplicationServices.h"
#include "EbenenInfo.h"
#include "MyUI.h"
#include "QssSkin.h"

#include <QButtonGroup>

namespace {

QString imageUrl(const char *name)
{
    return QssSkin::qssFilepath(QString(), QLatin1String(name), QString());
}

// "<selector>19px; height: 19px; image: url(:/icons/<image>.png) } " with the sizes scaled;
// the selector ends in "width: ".
QString sizedRule(const char *selector, double width, double height, const char *image)
{
    // Both sizes follow the application scale: at scale 2 a 19 by 17.5 image becomes 38 by 35
    // pixels.
    const double s = ApplicationServices::currentScale();
    return QLatin1String(selector) + QString::number(width * s) + QStringLiteral("px; height: ")
           + QString::number(height * s) + QStringLiteral("px; image: url(") + imageUrl(image)
           + QStringLiteral(") } ");
}

// "<selector>:/icons/<image>.png) } "; the selector ends in "url(".
QString imageRule(const char *selector, const char *image)
{
    return QLatin1String(selector) + imageUrl(image) + QStringLiteral(") } ");
}

} // namespace

Ebenenansicht::Ebenenansicht(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::Ebenenansicht)
    , m_group(new QButtonGroup)
{
    ui->setupUi(this);
    ui->horizontalLayout->setSpacing(15);
    ui->horizontalLayout->setContentsMargins(10, 5, 15, 5);
    MyUI::adaptLayout({ui->verticalLayout_2, ui->verticalLayout, ui->horizontalLayout});

    // The boxes must be able to be on together; the group just gives them ids and one common click
    // signal.
    m_group->setExclusive(false);
    m_group->addButton(ui->chk_K, 0);
    m_group->addButton(ui->chk_T, 1);
    connect(m_group, &QButtonGroup::idClicked, this, &Ebenenansicht::slotButtonClicked);
    ui->title->setId(2);
    connect(ui->title, &Label::signalClicked, this, &Ebenenansicht::slotButtonClicked);

    // The cast truncates, so a scale of 1.5 still gives a separator one pixel high.
    const int line = int(ApplicationServices::currentScale());
    ui->widget2->setMinimumHeight(line);
    ui->widget2->setMaximumHeight(line);

    initUi();
    ui->chk_K->setStyleSheet(style(0, false));
    ui->chk_T->setStyleSheet(style(1, false));
}

Ebenenansicht::~Ebenenansicht()
{
    // The group was made without a parent, so Qt would not delete it with the row.
    delete m_group;
    delete ui;
}

void Ebenenansicht::initUi()
{
    MyUI::instance()->initUi(ui);
}

QString Ebenenansicht::style(int id, bool radio)
{
    if (id == 0) {
        QString sheet = radio
            ? sizedRule("QCheckBox::indicator::unchecked { width: ", 19, 17.5, "radiobutton_unchecked")
                  + sizedRule("QCheckBox::indicator::checked  { width: ", 19, 17.5, "radiobutton_checked")
            : sizedRule("QCheckBox:indicator::unchecked { width: ", 19, 19, "checkbox_unchecked")
                  + sizedRule("QCheckBox::indicator::checked  { width: ", 19, 19, "checkbox_auge");
        // These disabled rules replace the image alone and give no size of their own.
        return sheet + imageRule("QCheckBox::indicator::checked:disabled  { image: url(", "checkbox_transparent")
               + imageRule("QCheckBox::indicator::unchecked:disabled  { image: url(", "checkbox_transparent");
    }
    if (id == 1)
        return sizedRule("QCheckBox::indicator::unchecked { width: ", 19, 19, "checkbox_unchecked")
               + sizedRule("QCheckBox::indicator::checked  { width: ", 19, 19, "checkbox_text")
               + sizedRule("QCheckBox::indicator::checked:disabled  { width: ", 19, 19, "checkbox_transparent")
               + sizedRule("QCheckBox::indicator::unchecked:disabled  { width: ", 19, 19, "checkbox_transparent");
    return QString();
}

void Ebenenansicht::setInfo(EbenenInfo *info)
{
    m_info = info;
    // A null record leaves boxes and title as they were; reset is what clears them.
    if (!info)
        return;
    // Rows are reused, so the sheet is chosen anew for each record: the last one may have needed
    // the other kind of image.
    ui->chk_K->setStyleSheet(style(0, info->exclusive));
    ui->chk_K->show();
    ui->chk_K->setEnabled(true);
    // Setting a box in code does not raise the group's idClicked, so filling a row reports no
    // click.
    ui->chk_K->setChecked(info->mapChecked);
    ui->chk_T->setVisible(info->hasText);
    ui->chk_T->setEnabled(info->hasText);
    ui->chk_T->setChecked(info->textChecked);
    // Overrides the settings above: the content box stays visible but disabled and off, drawn with
    // the transparent image, and the text box is usable even if hasText is false.
    if (info->textOnly) {
        ui->chk_K->setEnabled(false);
        ui->chk_K->setChecked(false);
        ui->chk_T->show();
        ui->chk_T->setEnabled(true);
        ui->chk_T->setChecked(info->textChecked);
    }
    ui->title->setText(info->name);
}

void Ebenenansicht::reset()
{
    m_info = nullptr;
    index = -1;
    for (QCheckBox *box : {ui->chk_K, ui->chk_T}) {
        box->hide();
        box->setChecked(false);
        box->setEnabled(true);
    }
    ui->title->setText(QStringLiteral("..."));
}

QAbstractButton *Ebenenansicht::button(int id) const
{
    return m_group->button(id);
}

void Ebenenansicht::setChecked(int id, bool checked)
{
    if (QAbstractButton *box = button(id))
        box->setChecked(checked);
}

bool Ebenenansicht::isChecked(int id) const
{
    // The title is not in the group, so id 2 gives false, as does an unknown id.
    const QAbstractButton *box = button(id);
    return box && box->isChecked();
}

QString Ebenenansicht::titel() const
{
    return ui->title->text();
}

void Ebenenansicht::slotButtonClicked(int id)
{
    // A row without a record has nothing to switch: the click is only reported.
    if (id == 2 && m_info) {
        if (m_info->textOnly) {
            ui->chk_T->toggle();
        } else {
            // The content box leads and the text box copies it: with content off and text on, a
            // title click turns both on; with content on and text off, both go off. A hidden text
            // box is set as well.
            ui->chk_K->toggle();
            ui->chk_T->setChecked(ui->chk_K->isChecked());
        }
    }
    emit signalButtonClicked(index, id);
}
