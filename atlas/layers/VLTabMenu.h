#pragma once

#include "VLWidget.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QSize>

class EbenenInfo;
class EbenenPage;
class HeaderWidget;
class LegendeManager2;
class LegendePage;
class QAbstractButton;
class QButtonGroup;
class QStackedWidget;
class VLLegendeWidget;
class VLViewObject;

namespace Ui {
class VLTabMenu;
}

// The layer and legend panel next to the map ("ebenenwidget"): the layer page, the legend
// page and the graphics page behind three tabs (ids 0, 1, 2), and a button that moves the
// two legend pages into the large legend window and back. The panel sizes itself to the
// page it shows, keeps a size per page until the next map, and collapses to its title bar
// and tab row. The two legend pages belong to the main window; the panel never deletes
// them.
class VLTabMenu : public VLWidget
{
    Q_OBJECT

public:
    VLTabMenu(LegendePage *legend, LegendePage *graphics, QWidget *parent = nullptr);
    ~VLTabMenu() override;

    // The normal view, whose legend manager fills the pages; the large legend window.
    void setViewObject(VLViewObject *view);
    void setLegendeWidget(VLLegendeWidget *window);

    void initialize();
    void setEbenenContent(QList<EbenenInfo *> *rows);
    void setLegende(LegendeManager2 *manager);
    void reloadView(LegendeManager2 *manager);
    void allItemsInvisible(bool none);
    void resizePage(int page, bool fit);
    // Runs now the fit to new layer rows that a show has scheduled for the next pass of the
    // event loop, so that whoever places the panel sees its final size; the scheduled fit
    // then does nothing. Without such a fit: nothing.
    void fitScheduledContent();
    void minMaxWidget();
    // Fixes the panel's width for a tab: 400 × scale, 800 × scale for the legend tab while
    // the legend is enlarged.
    void setSizeTabMenu(int tab);

    QWidget *findPage(const QString &name) const;
    LegendePage *page(int index) const;
    EbenenPage *ebenenPage() const;
    int currentIndex() const;
    void reset() { m_pageSizes.clear(); }
    void setEnabled(int tab, bool enabled);
    void resizeToWidth(int) {}
    QAbstractButton *tab(int id) const;
    QAbstractButton *externButton() const;
    QStackedWidget *stack() const;
    HeaderWidget *header() const;
    QWidget *tabRow() const;

    void retranslateUi();
    void initUi();

public slots:
    void slotClickedItem(int id);
    void slotShowExternLegende();
    void closeExternLegende();

protected:
    void showEvent(QShowEvent *event) override;

private:
    LegendeManager2 *legendeManager() const;

    Ui::VLTabMenu *ui;
    QButtonGroup *m_tabs = nullptr;
    QMap<int, QSize> m_pageSizes;
    int m_currentTab = -1;
    bool m_fitOnShow = false;
    bool m_fitScheduled = false;
    QPointer<LegendePage> m_pages[2];
    QPointer<VLViewObject> m_view;
    QPointer<VLLegendeWidget> m_window;
};
