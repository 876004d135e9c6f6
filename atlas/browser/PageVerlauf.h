#pragma once

#include "MapTitleFlowPage.h"

namespace Ui {
class PageVerlauf;
}

// The history page: the maps opened last, newest first. The catalogue fills it again after
// every map opened; a favourite change reported by its wheel leaves it as it is.
class PageVerlauf : public MapTitleFlowPage
{
    Q_OBJECT

public:
    explicit PageVerlauf(QWidget *parent = nullptr);
    ~PageVerlauf() override;

    // Repeats the form's styling and the wheel's colours.
    void initUi();

    Ui::PageVerlauf *form() const { return ui; }

protected:
    QStringList mapIds() const override;

private:
    Ui::PageVerlauf *ui;
};
