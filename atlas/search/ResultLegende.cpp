/*
 * Builds the panel from its generated form, cuts the title bar down to its title and close label,
 * and ties the bar to the panel before the texts are set.
 */
#include "ResultLegende.h"
#include "ui_HeaderWidget.h"
#include "ui_ResultLegende.h"

#include "MyUI.h"

ResultLegende::ResultLegende(QWidget *parent)
    : VLWidget(QStringLiteral("ResultLegende"), parent)
    , ui(new Ui::ResultLegende)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("ResultLegende"));
    MyUI::adaptLayout({ui->verticalLayout_7, ui->verticalLayout_6, ui->verticalLayout_5, ui->verticalLayout});
    Ui::HeaderWidget *header = ui->header->form();
    header->lblMinimize->hide();
    header->lblClose->show();
    header->label->show();
    ui->header->connectTo(this);
    initUi();
    retranslateUi();
    // Asks for no size at all, so the layout's minimum decides; done last, when the title text is
    // known.
    resize(0, 0);
}

ResultLegende::~ResultLegende()
{
    delete ui;
}

void ResultLegende::initUi()
{
    MyUI::instance()->initUi(ui);
}

void ResultLegende::retranslateUi()
{
    ui->header->setTitel(tr("Legende"));
}

void ResultLegende::slotClickedItem(int id)
{
    if (id == 5)
        close();
}
