#include "VLMainWidgetBasis.h"

#include "VLHomeWidget.h"
#include "UbersichtenWidget2.h"
#include "WirtschaftManager.h"
#include "WirtschaftTabMenu.h"
#include "UtilsWidget.h"
#include "VLResultWidget.h"
#include "VLLocatorWidget2.h"
#include "ZoomWidget.h"
#include "LegendePage.h"
#include "VLTabMenu.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

VLMainWidgetBasis::VLMainWidgetBasis(const QString &name, QWidget *parent)
    : MainWindow(name, parent)
{
}

VLMainWidgetBasis::~VLMainWidgetBasis()
{
    // The panel hands the legend pages back when it goes; they are this window's.
    delete m_tabMenu;
    for (LegendePage *page : m_legendePages)
        delete page;
    delete m_wirtschaftManager;
}

WirtschaftTabMenu *VLMainWidgetBasis::wirtschaftTabMenu()
{
    if (!m_wirtschaftTabMenu)
        m_wirtschaftTabMenu = new WirtschaftTabMenu(this);
    return m_wirtschaftTabMenu;
}

WirtschaftManager *VLMainWidgetBasis::wirtschaftManager()
{
    if (!m_wirtschaftManager)
        m_wirtschaftManager = new WirtschaftManager;
    return m_wirtschaftManager;
}

LegendePage *VLMainWidgetBasis::wirtschaftPage(const QString &name)
{
    return wirtschaftTabMenu()->getPage(name);
}

LegendePage *VLMainWidgetBasis::activePage()
{
    return wirtschaftTabMenu()->getActivePage();
}

UbersichtenWidget2 *VLMainWidgetBasis::ubersichtenWidget()
{
    if (!m_ubersichtenWidget)
        m_ubersichtenWidget = new UbersichtenWidget2(this);
    return m_ubersichtenWidget;
}

VLHomeWidget *VLMainWidgetBasis::homeWidget()
{
    if (!m_homeWidget) {
        m_homeWidget = new VLHomeWidget(this);
        m_homeWidget->plainVisibility = false;
    }
    return m_homeWidget;
}

VLOptionen *VLMainWidgetBasis::optionenWidget()
{
    return homeWidget()->optionenWidget();
}

bool VLMainWidgetBasis::isLargePanelOpen() const
{
    const QWidget *panels[] = {m_homeWidget, m_ubersichtenWidget, m_resultWidget};
    for (const QWidget *panel : panels) {
        if (panel && panel->isVisible())
            return true;
    }
    return false;
}

VLResultWidget *VLMainWidgetBasis::vlResultWidget()
{
    if (!m_resultWidget)
        m_resultWidget = new VLResultWidget(this);
    return m_resultWidget;
}

UtilsWidget *VLMainWidgetBasis::utilsWidget()
{
    if (!m_utilsWidget)
        m_utilsWidget = new UtilsWidget(this);
    return m_utilsWidget;
}

QButtonGroup *VLMainWidgetBasis::topBarButtonGroup()
{
    if (!m_topBar) {
        m_topBar = new QButtonGroup(this);
        m_topBar->setExclusive(false);
        auto *bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("topBar"));
        auto *layout = new QHBoxLayout(bar);
        const QStringList texts{tr("Start"), tr("Kartenauswahl"), tr("Karte")};
        for (int id = 0; id < texts.size(); ++id) {
            auto *button = new QToolButton(bar);
            button->setText(texts.at(id));
            button->setCheckable(true);
            layout->addWidget(button);
            m_topBar->addButton(button, id);
        }
        connect(m_topBar, QOverload<int, bool>::of(&QButtonGroup::buttonToggled), this, [this](int id, bool on) {
            QWidget *window = id == 0 ? static_cast<QWidget *>(homeWidget())
                : id == 1         ? static_cast<QWidget *>(ubersichtenWidget())
                                  : nullptr;
            if (window)
                window->setVisible(on);
        });
    }
    return m_topBar;
}

VLTabMenu *VLMainWidgetBasis::tabMenu()
{
    if (!m_tabMenu) {
        for (LegendePage *&page : m_legendePages)
            page = new LegendePage(this);
        m_tabMenu = new VLTabMenu(m_legendePages[0], m_legendePages[1], this);
    }
    return m_tabMenu;
}

ZoomWidget *VLMainWidgetBasis::zoomWidget()
{
    if (!m_zoomWidget)
        m_zoomWidget = new ZoomWidget(this);
    return m_zoomWidget;
}

VLLocatorWidget2 *VLMainWidgetBasis::vlLocatorWidget()
{
    if (!m_locatorWidget)
        m_locatorWidget = new VLLocatorWidget2(this);
    return m_locatorWidget;
}

void VLMainWidgetBasis::showKartenWidgets(bool show)
{
    m_kartenWidgetsShown = show;
}
