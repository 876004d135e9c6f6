#pragma once

#include "VLWidget.h"

#include <QPointer>

class HeaderWidget;
class LegendeManager2;
class LegendePage;
class QAbstractButton;
class QButtonGroup;
class QStackedWidget;
class VLTabMenu;
class VLViewObject;

namespace Ui {
class VLLegendeWidget;
}

// The large legend window: the main window's legend and graphics pages behind two tabs,
// in a floating window of their own ("legendewidget", which keeps its geometry). The
// layer and legend panel moves the pages in when the user asks for the large legend and
// takes them back when the window closes.
//
// Tab ids: 1 legend (stack index 0), 2 graphics (stack index 1), 3 a hidden tab chosen when
// neither applies; the title bar sends 4 (minimise) and 5 (close).
class VLLegendeWidget : public VLWidget
{
    Q_OBJECT

public:
    explicit VLLegendeWidget(QWidget *parent = nullptr);
    ~VLLegendeWidget() override;

    void initialize();
    // The first map view, whose legend manager refills the pages after a size change; the
    // panel that takes the pages back when the window closes.
    void setViewObject(VLViewObject *view);
    void setTabMenu(VLTabMenu *panel);

    void reloadView(LegendeManager2 *manager);
    void setLegende(LegendeManager2 *manager);
    void allItemsInvisible(bool allHidden);
    void setShown(bool shown);
    bool isShown() const { return m_shown; }
    void minMaxWidget();

    void setEnabled(int id, bool enabled);
    bool isEnabled(int id) const;
    void resizeToWidth(int width);
    int currentIndex() const;
    bool isScaled() const;
    QStackedWidget *stack() const;
    HeaderWidget *header() const;
    QWidget *minimiseLabel() const;
    QAbstractButton *tab(int id) const;
    QButtonGroup *tabButtons() const { return m_tabs; }

    void retranslateUi();
    void initUi();
    void reset() {}
    void resizePage(int) {}
    void initializePages() {}

    // The scroll value that keeps the relative place v / H of a scroll area of height H in
    // content of the new height C; a scroll area without height keeps `current`.
    static int keptScrollValue(int v, int h, int c, int current);

public slots:
    void slotClickedItem(int id);

private:
    bool canCollapse() const;
    void collapse();
    void restore();
    LegendePage *page(int index) const;

    Ui::VLLegendeWidget *ui;
    QButtonGroup *m_tabs = nullptr;
    bool m_shown = false;
    QPointer<VLViewObject> m_view;
    QPointer<VLTabMenu> m_panel;
};
