#pragma once

#include "VLWidget.h"

class Button;
class Map3DManager2;
class QButtonGroup;

namespace Ui {
class Map3DToolbar;
}

// The relief view's toolbar: twelve tool buttons in a row behind a vertical title bar
// that collapses the bar onto itself. Each click reaches the manager as the button's
// command id; rotate and move are one exclusive mode.
class Map3DToolbar : public VLWidget
{
    Q_OBJECT
public:
    // The command id of the title bar's arrow, which collapses or expands the bar.
    static constexpr int kCollapseId = 13;

    Map3DToolbar(QWidget *parent, const Map3DManager2 *manager);
    ~Map3DToolbar() override;

    // Rotate mode on, every toggle off, the tool tips of that state.
    void reset();
    void resetToolTipps();
    void minMaxWidget();
    void minWidget(bool collapse);
    void retranslateUi();
    void initUi();
    QRect mainRect() const override;
    int mainHeaderHeight() const override;

    // The button of a command id; null for an id without button.
    Button *button(int id) const;
    QButtonGroup *buttonGroup() const { return mButtonGroup; }
    QButtonGroup *modeGroup() const { return mModeGroup; }
    Ui::Map3DToolbar *form() const { return ui; }

signals:
    void signalClickedItem(int id);

public slots:
    void slotClickedItem(int id);

protected:
    void showEvent(QShowEvent *event) override;

private:
    Ui::Map3DToolbar *ui;
    const Map3DManager2 *mManager;
    QButtonGroup *mButtonGroup;
    QButtonGroup *mModeGroup;
    // The maximum size before collapsing (the bar's fixed size).
    QSize mSavedMaximum;
};
