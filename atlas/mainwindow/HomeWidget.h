#pragma once

#include "VLBasisWidget.h"

class KartenDLWidget3;
class QButtonGroup;
class VLOptionen;

namespace Ui {
class HomeWidget;
}

// The home panel: the program's picture and name, the page buttons "Downloads" (768) and
// "Optionen" (770), a close button, and the downloads and options pages. It opens on the
// options page; the page shown changes only through the page buttons.
class HomeWidget : public VLBasisWidget
{
    Q_OBJECT

public:
    // The ids of the page buttons in pageGroup().
    enum Page { DownloadsPage = 768, OptionsPage = 770 };

    explicit HomeWidget(QWidget *parent = nullptr);
    ~HomeWidget() override;

    // Enables or disables the close button (id 5); other ids change nothing.
    void setBtnEnabled(int id, bool enabled);
    VLOptionen *optionenWidget() const;
    KartenDLWidget3 *dlwidget() const;

    // Takes the product-card list onto the downloads page, above the download tree (the
    // panel becomes its parent), so that the running product can be switched from here.
    void setProduktWidget(QWidget *widget);
    QWidget *produktWidget() const { return m_produktWidget; }

    void retranslateUi();
    void initUi();

    Ui::HomeWidget *form() const { return ui; }
    QButtonGroup *pageGroup() const { return m_pageGroup; }

public slots:
    // 768 shows the downloads page, 770 the options page; other ids do nothing.
    void slotTopBarButtonClicked(int id);

protected:
    Ui::HomeWidget *ui;

private:
    QButtonGroup *m_closeGroup;
    QButtonGroup *m_pageGroup;
    QWidget *m_produktWidget = nullptr;
};
