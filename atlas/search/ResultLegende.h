#pragma once

#include "VLWidget.h"

namespace Ui {
class ResultLegende;
}

// The floating "Legende" panel of the search window: a title bar with a close label over
// the legend of the hit classes, which the search window puts below the title bar. The
// panel takes the size its content asks for.
class ResultLegende : public VLWidget
{
    Q_OBJECT

public:
    explicit ResultLegende(QWidget *parent = nullptr);
    ~ResultLegende() override;

    void initUi();
    void retranslateUi();

    Ui::ResultLegende *form() const { return ui; }

public slots:
    // 5, the close label, closes the panel.
    void slotClickedItem(int id);

private:
    Ui::ResultLegende *ui;
};
