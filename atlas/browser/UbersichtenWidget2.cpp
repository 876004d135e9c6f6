/*
 * Runs the map browser's stack of pages and the buttons that switch between them. A button's id is
 * also the index of its page in m_pages and the page number stored in KartenbrowserState, so the
 * three must stay in step. Pages are opened by clicking a button, also from code: the click
 * reaches slotTopBarButtonClicked() through the button group, and the slot shows the page.
 * initialize() prepares the pages before it opens one, and restoreLastState() opens the page
 * before it brings back the position.
 */
#include "UbersichtenWidget2.h"
#include "ui_UbersichtenWidget2.h"

#include "BrowserPageState.h"
#include "KartenbrowserState.h"
#include "MapListPage.h"
#include "MyUI.h"
#include "PageDoppelseiten2.h"
#include "PageFavoriten2.h"
#include "PageProdukte.h"
#include "PageSachgruppen2.h"
#include "PageSzenen2.h"
#include "PageVerlauf.h"
#include "PageVerzeichnis2.h"
#include "QssSkin.h"
#include "VLMapManager.h"
#include "VLPsdManager.h"
#include "VLSgInfo.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QLayout>
#include <QSizePolicy>

UbersichtenWidget2::UbersichtenWidget2(QWidget *parent)
    : VLBasisWidget(QStringLiteral("kartenbrowserwidget2"), parent)
    , ui(new Ui::UbersichtenWidget2)
    , m_buttons(new QButtonGroup(this))
{
    ui->setupUi(this);
    // The form names the window after itself; the settings group is the window's name.
    setObjectName(QStringLiteral("kartenbrowserwidget2"));
    MyUI::adaptLayout({ui->verticalLayout, ui->verticalLayout_2, ui->verticalLayout_3, ui->verticalLayout_4,
                       ui->horizontalLayout_5, ui->horizontalLayout, ui->horizontalLayout_3, ui->horizontalLayout_4,
                       ui->verticalLayout_5, ui->horizontalLayout_2});
    ui->btnProdukte->hideLine = true;
    ui->btnSzenen->hideLine = true;
    // Each button lies beneath its right-hand neighbour.
    ui->btnSachgruppen->lower();
    // lower() sends a widget beneath its siblings, so the order of these calls counts: btnSzenen,
    // lowered last, ends beneath those lowered before it.
    ui->btnDoppelseiten->lower();
    ui->btnKartenVerzeichnis->lower();
    ui->btnProdukte->lower();
    ui->btnSzenen->lower();

    // The order here must match the button list below, whose positions become the ids: id 5 is
    // btnFavoriten there and pageFavoriten here. The case numbers in saveLastState() and
    // restoreLastState() follow the same order.
    m_pages[0] = ui->pageProdukte;
    m_pages[1] = ui->pageKartenVerzeichnis;
    m_pages[2] = ui->pageDoppelseiten;
    m_pages[3] = ui->pageSachgruppen;
    m_pages[4] = ui->pageSzenen;
    m_pages[5] = ui->pageFavoriten;
    m_pages[6] = ui->pageVerlauf;

    m_buttons->setExclusive(true);
    const QList<QAbstractButton *> buttons{ui->btnProdukte, ui->btnKartenVerzeichnis, ui->btnDoppelseiten,
                                           ui->btnSachgruppen, ui->btnSzenen, ui->btnFavoriten, ui->btnVerlauf};
    for (int id = 0; id < buttons.size(); ++id)
        m_buttons->addButton(buttons.at(id), id);
    // The group emits idClicked for a user's click and for click() from code, but not for
    // setChecked(), which would move the check mark and leave the old page on show.
    connect(m_buttons, &QButtonGroup::idClicked, this, &UbersichtenWidget2::slotTopBarButtonClicked);

    initUi();
    retranslateUi();
}

UbersichtenWidget2::~UbersichtenWidget2()
{
    // This frees only the form's record of pointers; the widgets themselves are children of the
    // window and go with it.
    delete ui;
}

QWidget *UbersichtenWidget2::page(int buttonId) const
{
    return buttonId >= 0 && buttonId < kPageCount ? m_pages[buttonId] : nullptr;
}

PageProdukte *UbersichtenWidget2::pageProdukte() const { return ui->pageProdukte; }
PageVerzeichnis2 *UbersichtenWidget2::pageVerzeichnis() const { return ui->pageKartenVerzeichnis; }
PageDoppelseiten2 *UbersichtenWidget2::pageDoppelseiten() const { return ui->pageDoppelseiten; }
PageSachgruppen2 *UbersichtenWidget2::pageSachgruppen() const { return ui->pageSachgruppen; }
PageSzenen2 *UbersichtenWidget2::pageSzenen() const { return ui->pageSzenen; }
PageFavoriten2 *UbersichtenWidget2::pageFavoriten() const { return ui->pageFavoriten; }
PageVerlauf *UbersichtenWidget2::pageVerlauf() const { return ui->pageVerlauf; }

QWidget *UbersichtenWidget2::currentPage() const
{
    return ui->stackedWidget->currentWidget();
}

Button *UbersichtenWidget2::minMaxButton() const
{
    return ui->btnMinMax;
}

Button *UbersichtenWidget2::closeButton() const
{
    return ui->btnClose;
}

void UbersichtenWidget2::setMapManager(VLMapManager *manager)
{
    // The products page gets the product list from the platform.
    ui->pageKartenVerzeichnis->setMapManager(manager);
    ui->pageDoppelseiten->setMapManager(manager);
    ui->pageSachgruppen->setMapManager(manager);
    ui->pageSzenen->setMapManager(manager);
    ui->pageFavoriten->setMapManager(manager);
    ui->pageVerlauf->setMapManager(manager);
}

void UbersichtenWidget2::setViewControl(VLViewControl *views)
{
    ui->pageKartenVerzeichnis->setViewControl(views);
    ui->pageDoppelseiten->setViewControl(views);
    ui->pageSachgruppen->setViewControl(views);
    ui->pageSzenen->setViewControl(views);
    ui->pageFavoriten->setViewControl(views);
    ui->pageVerlauf->setViewControl(views);
}

void UbersichtenWidget2::initialize(int buttonId)
{
    ui->pageProdukte->initialize();
    ui->pageKartenVerzeichnis->initialize(0);
    ui->pageDoppelseiten->initialize(0);

    // The table may be null or empty; the button is then hidden and the page is left without
    // initialize().
    VLSgInfo *groups = ui->pageSachgruppen->sgInfo();
    const bool hasGroups = groups && !groups->sgInfoMap().isEmpty();
    ui->btnSachgruppen->setVisible(hasGroups);
    // The page stack is as high as its tallest page. Without groups the page is never filled,
    // and its title panel, of fixed height, kept the title list's default height: the browser
    // stood taller than a 768-pixel screen for a page it never shows.
    QSizePolicy policy = ui->pageSachgruppen->sizePolicy();
    // With Ignored the layout takes no account of the page's preferred height. Preferred is set
    // again when groups are present, so a later call with another product can undo it.
    policy.setVerticalPolicy(hasGroups ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    ui->pageSachgruppen->setSizePolicy(policy);
    // The page waits hidden behind another one, and Qt passes a hidden widget's change up to
    // no layout.
    ui->stackedWidget->layout()->invalidate();
    // The call above drops the stack layout's cached size; this one tells the layout around the
    // stack to ask for it again.
    ui->stackedWidget->updateGeometry();
    // value() gives 0 when the order table has no entry under 1.
    if (hasGroups)
        ui->pageSachgruppen->initialize(groups->sgOrderMap()->value(1));

    ui->pageSzenen->initialize();
    ui->pageFavoriten->initialize();
    ui->pageVerlauf->initialize();

    // The click comes last, so the page is opened with its content already prepared.
    if (QAbstractButton *button = m_buttons->button(buttonId))
        button->click();
}

void UbersichtenWidget2::saveLastState(KartenbrowserState *state) const
{
    if (!state)
        return;
    // checkedId() is -1 while no button is checked, and restoreLastState() turns such a record
    // away. Products and scenes keep nothing beyond this number.
    state->page = m_buttons->checkedId();
    switch (state->page) {
    case 1:
        BrowserPageState::saveListPage(*ui->pageKartenVerzeichnis, *state);
        break;
    case 2:
        BrowserPageState::saveListPage(*ui->pageDoppelseiten, *state);
        break;
    case 3:
        BrowserPageState::saveListPage(*ui->pageSachgruppen, *state);
        break;
    case 5:
        BrowserPageState::saveFlowPage(*ui->pageFavoriten, *state);
        break;
    case 6:
        BrowserPageState::saveFlowPage(*ui->pageVerlauf, *state);
        break;
    default:
        break;
    }
}

void UbersichtenWidget2::restoreLastState(const KartenbrowserState *state)
{
    if (!state || state->page < 0)
        return;
    // The click switches the page before it returns, so the position below is restored on the page
    // already on show. For a saved page of 4 it also sets the scenes page's content anew.
    if (QAbstractButton *button = m_buttons->button(state->page))
        button->click();
    switch (state->page) {
    case 1:
        BrowserPageState::restoreListPage(*ui->pageKartenVerzeichnis, *state, false);
        break;
    case 2:
        BrowserPageState::restoreDoublePage(*ui->pageDoppelseiten, *state);
        break;
    case 3:
        BrowserPageState::restoreListPage(*ui->pageSachgruppen, *state, true);
        break;
    case 5:
        BrowserPageState::restoreFlowPage(*ui->pageFavoriten, *state);
        break;
    case 6:
        BrowserPageState::restoreFlowPage(*ui->pageVerlauf, *state);
        break;
    default:
        break;
    }
}

void UbersichtenWidget2::slotTopBarButtonClicked(int id)
{
    QWidget *shown = page(id);
    if (!shown)
        return;
    // The button is already checked when its click is reported, so checkCheckedButtons() finds the
    // scenes button and sets the page's content before it is shown. A click on favourites or
    // history only switches the page.
    if (id == 4)
        checkCheckedButtons();
    ui->stackedWidget->setCurrentWidget(shown);
}

void UbersichtenWidget2::checkCheckedButtons()
{
    // The group is exclusive, so at most one of these three buttons is checked and at most one
    // page is refreshed.
    if (ui->btnSzenen->isChecked()) {
        ui->pageSzenen->setContent(-1);
        return;
    }
    if (ui->btnFavoriten->isChecked())
        ui->pageFavoriten->initialize();
    if (ui->btnVerlauf->isChecked())
        ui->pageVerlauf->initialize();
}

void UbersichtenWidget2::checkFavoritenStatus()
{
    ui->pageKartenVerzeichnis->checkBookmark();
    ui->pageDoppelseiten->checkBookmark();
    ui->pageSachgruppen->checkBookmark();
}

void UbersichtenWidget2::updateMinMaxToolTip()
{
    // The checked button stands for the maximised window, so its tip offers the way back to the
    // smaller size.
    ui->btnMinMax->setToolTip(ui->btnMinMax->isChecked()
                                  ? QCoreApplication::translate("UbersichtenWidget2", "Verkleinern")
                                  : QCoreApplication::translate("UbersichtenWidget2", "Vergrößern"));
}

void UbersichtenWidget2::retranslateUi()
{
    ui->retranslateUi(this);
    // The tip depends on the check state, so it is set after the form's own texts, which could
    // otherwise replace it.
    updateMinMaxToolTip();
    ui->pageProdukte->retranslateUi();
    ui->pageKartenVerzeichnis->retranslateUi();
    ui->pageDoppelseiten->retranslateUi();
    ui->pageSachgruppen->retranslateUi();
    ui->pageSzenen->retranslateUi();
    ui->pageFavoriten->retranslateUi();
    ui->pageVerlauf->retranslateUi();
}

void UbersichtenWidget2::initUi()
{
    MyUI::instance()->initUi(ui);
}
