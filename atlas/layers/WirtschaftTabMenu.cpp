/*
 * Shows one page of signatures at a time and reports the chosen stamp size. Combo box and page
 * stack are separate widgets that the slots keep together by index, while pages are found by the
 * object name setupPage gives them. The panel does not fill its pages or scale anything itself:
 * size clicks leave as signalItemSize, and formatSize answers the current choice to whoever asks
 * later.
 */
#include "WirtschaftTabMenu.h"

#include "Button.h"
#include "HeaderWidget.h"
#include "LegendePage.h"
#include "MyUI.h"
#include "ui_WirtschaftTabMenu.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QSizeGrip>
#include <QStackedWidget>
#include <QStyledItemDelegate>

WirtschaftTabMenu::WirtschaftTabMenu(QWidget *parent)
    : VLWidget(QStringLiteral("stempelwidget"), parent)
    , ui(new Ui::WirtschaftTabMenu)
    , m_sizeButtons(new QButtonGroup(this))
{
    keepPosition = true;
    centreWhenUnplaced = true;
    ui->setupUi(this);
    setObjectName(QStringLiteral("stempelwidget"));
    MyUI::adaptLayout({ui->verticalLayout, ui->verticalLayout_2, ui->verticalLayout_3, ui->verticalLayout_4,
                       ui->gridLayout});

    // The panel closes but does not collapse.
    if (QWidget *minimize = ui->header->findChild<QWidget *>(QStringLiteral("lblMinimize")))
        minimize->hide();
    if (QWidget *close = ui->header->findChild<QWidget *>(QStringLiteral("lblClose")))
        close->show();
    ui->header->setTitleVisible(true);
    ui->header->connectTo(this);
    if (!sizeGrip)
        sizeGrip = new QSizeGrip(this);

    m_sizeButtons->setExclusive(true);
    const QList<Button *> buttons{ui->btnPx1, ui->btnPx2, ui->btnPx3, ui->btnPx4};
    // The ids follow the list order and are what signalItemSize and formatSize pass on, so
    // reordering the buttons changes the stamp sizes.
    for (int id = 0; id < buttons.size(); ++id)
        m_sizeButtons->addButton(buttons.at(id), id);
    connect(m_sizeButtons, &QButtonGroup::idClicked, this, &WirtschaftTabMenu::signalItemSize);
    // Checks a button from the start, so that formatSize answers 2 rather than -1 before the first
    // click.
    ui->btnPx3->click();

    // Styled items let the style sheet reach the drop-down rows.
    ui->comboBox->setItemDelegate(new QStyledItemDelegate(ui->comboBox));
    // activated is sent for the user's choices only; filling the box or setting its index in code
    // does not turn the page.
    connect(ui->comboBox, QOverload<int>::of(&QComboBox::activated), this,
            &WirtschaftTabMenu::slotComboxboxActivated);
    ui->stackedWidget->setCurrentIndex(0);

    initUi();
    retranslateUi();
    resize(0, height());
}

void WirtschaftTabMenu::initUi()
{
    MyUI::instance()->initUi(ui);
}

WirtschaftTabMenu::~WirtschaftTabMenu()
{
    delete ui;
}

void WirtschaftTabMenu::retranslateUi()
{
    ui->retranslateUi(this);
    ui->header->setTitel(tr("Signaturen"));
    ui->header->retranslateUi();
    ui->btnPx1->setToolTip(tr("Fein"));
    ui->btnPx2->setToolTip(tr("Halbfett"));
    ui->btnPx3->setToolTip(tr("Fett"));
    ui->btnPx4->setToolTip(tr("Extrafett"));
}

void WirtschaftTabMenu::slotComboxboxActivated(int index)
{
    ui->stackedWidget->setCurrentIndex(index);
}

void WirtschaftTabMenu::buttonClicked(int i)
{
    // Setting the combo box index from code does not send activated, so the stack has to be
    // switched separately.
    ui->comboBox->setCurrentIndex(i);
    ui->stackedWidget->setCurrentIndex(i);
}

void WirtschaftTabMenu::slotClickedItem(int id)
{
    switch (id) {
    case 0:
    case 1:
    case 2:
        ui->stackedWidget->setCurrentIndex(id);
        break;
    case 5:
        emit signalClose();
        close();
        break;
    default:
        break;
    }
}

LegendePage *WirtschaftTabMenu::getPage(const QString &name) const
{
    return findChild<LegendePage *>(name);
}

LegendePage *WirtschaftTabMenu::getActivePage() const
{
    // An empty combo box has index -1; no page is named "page_item-1", so the answer is null.
    return getPage(QStringLiteral("page_item%1").arg(ui->comboBox->currentIndex()));
}

LegendePage *WirtschaftTabMenu::setupPage(int i)
{
    auto *page = new LegendePage;
    page->setObjectName(QStringLiteral("page_item%1").arg(i));
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    page->setMinimumSize(0, 0);
    // The stack takes the page as its child. This gives it an owner and lets getPage find it.
    ui->stackedWidget->addWidget(page);
    return page;
}

int WirtschaftTabMenu::formatSize() const
{
    return m_sizeButtons->checkedId();
}

QComboBox *WirtschaftTabMenu::combobox() const
{
    return ui->comboBox;
}

QStackedWidget *WirtschaftTabMenu::stack() const
{
    return ui->stackedWidget;
}

HeaderWidget *WirtschaftTabMenu::header() const
{
    return ui->header;
}
