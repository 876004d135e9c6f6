/*
 * Builds the home panel and switches its stacked pages. A click on a page button travels through
 * the exclusive group to slotTopBarButtonClicked, which turns the id into a page. A material path
 * chosen on the options page resets the downloads page. The product list is not built here but
 * handed in through setProduktWidget.
 */
#include "VLHomeWidget.h"
#include "ui_HomeWidget.h"

#include "KartenDLWidget3.h"
#include "MyUI.h"
#include "VLOptionen.h"

#include <QButtonGroup>
#include <QCoreApplication>

namespace {

constexpr int kCloseButton = 5;

} // namespace

HomeWidget::HomeWidget(QWidget *parent)
    : VLBasisWidget(QStringLiteral("homewidget"), parent)
    , ui(new Ui::HomeWidget)
    , m_closeGroup(new QButtonGroup)
    , m_pageGroup(new QButtonGroup)
{
    setStyleSheet(MyUI::homePanelSheet());
    ui->setupUi(this);
    MyUI::adaptLayout({ui->verticalLayout, ui->verticalLayout_2, ui->verticalLayout_3, ui->verticalLayout_5,
                       ui->horizontalLayout, ui->horizontalLayout_4, ui->horizontalLayout_2, ui->verticalLayout_6,
                       ui->verticalLayout_12, ui->horizontalLayout_5, ui->horizontalLayout_6, ui->verticalLayout_7,
                       ui->verticalLayout_8, ui->verticalLayout_9, ui->verticalLayout_10, ui->verticalLayout_11});

    // The close button is grouped so that setBtnEnabled can find it by id.
    m_closeGroup->setExclusive(false);
    m_closeGroup->addButton(ui->btnClose, kCloseButton);
    m_pageGroup->setExclusive(true);
    m_pageGroup->addButton(ui->btnKartenManager, DownloadsPage);
    m_pageGroup->addButton(ui->btnOptionen, OptionsPage);
    connect(m_pageGroup, &QButtonGroup::idClicked, this, &HomeWidget::slotTopBarButtonClicked);
    // This must come after the connection: click() makes the group emit idClicked, so the checked
    // button and the page shown agree from the start. setChecked() would mark the button without
    // switching the page.
    ui->btnOptionen->click();
    connect(ui->optionenwidget, &VLOptionen::signalMaterialPathChosen, ui->kartendlwidget, &KartenDLWidget3::reset);

    initUi();
    retranslateUi();
}

HomeWidget::~HomeWidget()
{
    // The groups were made without a parent, so they are deleted by hand. The buttons belong to
    // the widget tree and outlive them.
    delete m_closeGroup;
    delete m_pageGroup;
    delete ui;
}

void HomeWidget::slotTopBarButtonClicked(int id)
{
    if (id == DownloadsPage)
        ui->stackedWidget->setCurrentWidget(ui->page_kartenmanager);
    else if (id == OptionsPage)
        ui->stackedWidget->setCurrentWidget(ui->page_optionen);
}

void HomeWidget::setBtnEnabled(int id, bool enabled)
{
    if (QAbstractButton *button = m_closeGroup->button(id))
        button->setEnabled(enabled);
}

VLOptionen *HomeWidget::optionenWidget() const
{
    return ui->optionenwidget;
}

KartenDLWidget3 *HomeWidget::dlwidget() const
{
    return ui->kartendlwidget;
}

void HomeWidget::setProduktWidget(QWidget *widget)
{
    if (!widget || widget == m_produktWidget)
        return;
    // Index 0 puts the list above whatever the layout already holds, and inserting it makes the
    // panel's widget tree its owner.
    ui->verticalLayout_9->insertWidget(0, widget);
    m_produktWidget = widget;
}

void HomeWidget::retranslateUi()
{
    ui->retranslateUi(this);
    // Set after the form's own retranslation, which could otherwise overwrite the program name.
    ui->lblName->setText(QCoreApplication::applicationName());
    ui->optionenwidget->retranslateUi();
    ui->kartendlwidget->retranslateUi();
}

void HomeWidget::initUi()
{
    MyUI::instance()->initUi(ui);
}
