#pragma once

#include <QWidget>

class QAbstractButton;
class QButtonGroup;

namespace Ui {
class ViewSelection;
}

// The switch between the four views of a browser page: 0 list, 1 cover flow, 2 double-page
// preview, 3 detailed double-page preview. The two preview buttons stay hidden until a
// page offers the preview.
class ViewSelection : public QWidget
{
    Q_OBJECT

public:
    explicit ViewSelection(QWidget *parent = nullptr);
    ~ViewSelection() override;

    // Clicks the button of that view, as the user would; an unknown id does nothing.
    void button(int id);
    // The checked view, -1 while none is.
    int currentSelection() const;
    QButtonGroup *buttonGroup() const { return mButtonGroup; }
    Ui::ViewSelection *form() const { return mUi; }

    void initUi();
    void retranslateUi();

private:
    Ui::ViewSelection *mUi;
    QButtonGroup *mButtonGroup;
};
