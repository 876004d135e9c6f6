#pragma once

#include <QWidget>

namespace Ui {
class HeaderWidgetV;
}

// The vertical title bar along the left edge of the map toolbar: a gradient strip with a
// minimise label whose left clicks reach the owner's slotClickedItem(int) with the id the
// owner gives it (17 on the map toolbar). At most 24 pixels wide at every scale.
class HeaderWidgetV : public QWidget
{
    Q_OBJECT

public:
    explicit HeaderWidgetV(QWidget *parent = nullptr);
    ~HeaderWidgetV() override;

    void initUi();
    // The tool tip "Minimieren".
    void retranslateUi();
    // The minimise label's mark: "klapppfeil_zu_v_klein" and "Maximieren" when minimised,
    // else "klapppfeil_auf_v_klein" and "Minimieren".
    void setMinimized(bool minimized);
    // Clicks of the minimise label go to `target`'s slotClickedItem(int) with `id`.
    void connectTo(QObject *target, int id);

    Ui::HeaderWidgetV *form() const { return ui; }

private:
    Ui::HeaderWidgetV *ui;
};
