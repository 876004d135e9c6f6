/*
 * Builds the cell from its form, then gives the button a fixed size and its colours.
 */
#include "UtilsItem.h"
#include "ui_UtilsItem.h"

#include "ApplicationServices.h"
#include "MyUI.h"
#include "SCol.h"

UtilsItem::UtilsItem(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UtilsItem)
{
    ui->setupUi(this);
    MyUI::adaptLayout({ui->verticalLayout});
    // At scale 1.5 the side is 52.5, cut to 52.
    const int side = int(35 * ApplicationServices::currentScale());
    ui->btn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ui->btn->setFixedSize(side, side);
    ui->btn->checkedPictureBackground = SCol::c(60);
    ui->btn->lineColor = SCol::c(90);
    ui->btn->disabledColor = QColor::fromRgbF(0, 0, 0, 0.3);
}

UtilsItem::~UtilsItem()
{
    // Frees only the form object; the widgets it points to are deleted as children of this one.
    delete ui;
}

Button *UtilsItem::btn() const
{
    return ui->btn;
}
