#pragma once

#include "TitleBar.h"

#include <QWidget>

namespace Ui {
class HeaderWidget;
}

// The horizontal title bar of floating panels and frameless dialogs: a title, a minimise
// label (id 4) and a close label (id 5) whose left clicks reach the owner's
// slotClickedItem(int). After construction only the minimise label shows; the owner
// shows what it needs.
class HeaderWidget : public QWidget, public TitleBar
{
    Q_OBJECT

public:
    explicit HeaderWidget(QWidget *parent = nullptr);
    ~HeaderWidget() override;

    void setTitel(const QString &titel) override;
    QString titel() const override;
    void setTitleVisible(bool visible) override;
    void setButtonsVisible(bool visible) override;
    QWidget *titleBarWidget() override { return this; }

    // The bar's look through the styling service.
    void initUi() override;
    void retranslateUi() override;
    // The minimise label's mark: value 6 "Verkleinern" when minimised, else 8
    // "Vergrößern".
    void setMinimized(bool minimized);
    // The minimise label's mark of a collapsed window: value 7 "Maximieren" when
    // collapsed, else 5 "Minimieren".
    void setResized(bool resized);
    // Clicks of both labels go to `target`'s slotClickedItem(int).
    void connectTo(QObject *target);

    Ui::HeaderWidget *form() const { return ui; }

private:
    Ui::HeaderWidget *ui;
};
