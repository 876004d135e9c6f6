#pragma once

#include "VLWidget.h"

class QButtonGroup;

namespace Ui {
class WidgetSelection;
}

// The panel chooser: one box for each panel of the map page (toolbar 0, tools 1, zoom 2,
// layers and legend 3, navigator 4) and the buttons "all" (6) and "reset" (7). The
// chooser only holds the boxes and keeps them in the settings; the main window acts on
// the clicks of `selectionGroup`, and the options manager answers from the boxes whether
// a panel is to be shown.
class WidgetSelection : public VLWidget
{
    Q_OBJECT

public:
    explicit WidgetSelection(QWidget *parent = nullptr);
    ~WidgetSelection() override;

    // The boxes from the settings; with nothing stored every box is ticked.
    void restoreData();
    // The boxes into the settings; unchanged values are left unwritten.
    void saveData();
    // Ticks (on) or clears every box.
    void checkButtons(bool on);
    // Puts the "all" button in line with the boxes: all ticked, it offers to hide them;
    // none ticked, to show them; a mixed state leaves it as it is.
    void checkAllButton();

    void retranslateUi();
    void initUi();

    // The five boxes (ids 0 to 4) and the two buttons (6 and 7); not exclusive.
    QButtonGroup *selectionGroup = nullptr;
    Ui::WidgetSelection *form() const { return ui; }

public slots:
    // The title bar: 5 (its close label) closes the chooser.
    void slotClickedItem(int id);

private:
    void setAllButtonText();

    Ui::WidgetSelection *ui;
};
