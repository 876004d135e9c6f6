#pragma once

#include "ProduktSelectWidget.h"

#include <QPointer>

#include <optional>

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
    // 70 % of the screen each way, centred on it, and taller where the cards need it;
    // nothing without a screen.
    void centerToParent() override;
    void initialize() {}
    void setProduktWidget(ProduktWidget2 *widget) override;
    // Grows the shown window (never shrinks it) until its list shows every card, as far as
    // the screen allows; once the user has sized the window, it is left as it is.
    void fitCards();
    // Shown, the window has the size centerToParent() gives it, also at a stored place,
    // and then grows as its cards need.
    void setVisible(bool visible) override;

    bool exitOnClose = true;

signals:
    void signalClose();
    void signalNetwork();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    // 70 % of the screen each way, but not below the window's minimum size.
    QSize sizeOn(const QRect &screen) const;
    // The part of the screen the window may take.
    QRect screenArea() const;
    // Once the window is on screen after a show: it keeps the place it was shown at, and
    // then grows as its cards need.
    void settle();

    QPointer<ProduktWidget2> m_list;
    bool m_sizedByUser = false;
    // Where the window was shown, until it is on screen.
    std::optional<QPoint> m_shownAt;
};
