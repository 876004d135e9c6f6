#pragma once

#include "VLWidget.h"

class HeaderWidget;
class LegendePage;
class QButtonGroup;
class QComboBox;
class QStackedWidget;

namespace Ui {
class WirtschaftTabMenu;
}

// The signature panel of economic maps ("stempelwidget"): a group chosen in the combo box
// shows its page of signatures, and four size buttons (ids 0 to 3, "Fein" to
// "Extrafett") choose the size at which a signature is stamped. The pages are legend
// pages named "page_item" and the group's index; the signature controller fills them.
class WirtschaftTabMenu : public VLWidget
{
    Q_OBJECT

public:
    explicit WirtschaftTabMenu(QWidget *parent = nullptr);
    ~WirtschaftTabMenu() override;

    void retranslateUi();
    // The panel's look again, as after a language change.
    void initUi();

    // Chooses group i: combo box entry and page.
    void buttonClicked(int i);
    // The page of that object name among the panel's descendants; null when none.
    LegendePage *getPage(const QString &name) const;
    // The page of the combo box's current group; null when there is none.
    LegendePage *getActivePage() const;
    // A new page "page_item" + i at the end of the stack.
    LegendePage *setupPage(int i);
    // The id of the chosen size button.
    int formatSize() const;
    QComboBox *combobox() const;

    QButtonGroup *sizeButtons() const { return m_sizeButtons; }
    QStackedWidget *stack() const;
    HeaderWidget *header() const;

public slots:
    void slotComboxboxActivated(int index);
    // Title bar: 0 to 2 show that page, 5 closes the panel.
    void slotClickedItem(int id);

signals:
    void signalItemSize(int id);
    void signalClose();

private:
    Ui::WirtschaftTabMenu *ui;
    QButtonGroup *m_sizeButtons;
};
