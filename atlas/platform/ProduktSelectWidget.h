#pragma once

#include "VLBasisWidget.h"

class ProduktWidget2;
class QMenu;

namespace Ui {
class ProduktSelectWidget;
}

// The start-up window that hosts the product list: a top bar with the logo, the
// application's name, the language switch, the network button and the close button.
class ProduktSelectWidget : public VLBasisWidget
{
    Q_OBJECT

public:
    explicit ProduktSelectWidget(QWidget *parent = nullptr);
    ~ProduktSelectWidget() override;

    // Puts the list into the window; null does nothing.
    virtual void setProduktWidget(ProduktWidget2 *widget);
    virtual void retranslateUi();
    // The geometry of the screen that shows the window.
    QRect mainRect() const override;
    QMenu *languageMenu() const { return m_languageMenu; }

public slots:
    void slotLanguageChanged();

protected:
    Ui::ProduktSelectWidget *ui;

private:
    QMenu *m_languageMenu;
};
