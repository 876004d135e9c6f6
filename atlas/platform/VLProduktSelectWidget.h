#pragma once

#include "ProduktSelectWidget.h"

// The product chooser window of the start-up. While `exitOnClose` is set, every way of
// closing it (its close button, Esc, Ctrl+W, the window system) only emits
// signalClose(), which ends the program; the platform clears the flag before it closes
// the window for good.
class VLProduktSelectWidget : public ProduktSelectWidget
{
    Q_OBJECT

public:
    explicit VLProduktSelectWidget(QWidget *parent = nullptr);

    void schliessen() override;
    // The window's labels, only while it is shown.
    void retranslateUi() override;
    // 70 % of the screen each way, centred on it; nothing without a screen.
    void centerToParent() override;
    void initialize() {}

    bool exitOnClose = true;

signals:
    void signalClose();
    void signalNetwork();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
};
