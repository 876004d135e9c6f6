/*
 * Feeds the shared map title page from the catalogue's history: the constructor wires the form's
 * table and views into the base class, and mapIds supplies the ids, an empty list without a
 * catalogue.
 */
#include "PageVerlauf.h"
#include "ui_PageVerlauf.h"

#include "MyUI.h"
#include "VLMapManager.h"

PageVerlauf::PageVerlauf(QWidget *parent)
    : MapTitleFlowPage(6, parent)
    , ui(new Ui::PageVerlauf)
{
    // The form names the page itself; a name the window gave it stays.
    const QString given = objectName();
    ui->setupUi(this);
    setObjectName(given.isEmpty() ? QStringLiteral("PageVerlauf") : given);
    MyUI::adaptLayout({ui->verticalLayout_2, ui->verticalLayout});
    wire(ui->table, ui->views, QStringLiteral("HisCFScene"));
    initUi();
    retranslateUi();
    ui->trenner2->hide();
}

PageVerlauf::~PageVerlauf()
{
    // Frees only the form object; its widgets are children of the page and go with it.
    delete ui;
}

void PageVerlauf::initUi()
{
    MyUI::instance()->initUi(ui);
    styleScene();
}

QStringList PageVerlauf::mapIds() const
{
    VLMapManager *maps = mapManager();
    return maps ? maps->verlauf() : QStringList();
}

