#pragma once

#include "MapTitleFlowPage.h"

namespace Ui {
class PageFavoriten2;
}

// The favourites page: the maps the user marked, in the catalogue's order (by atlas page
// and figure). The catalogue fills it again after every change of the favourites.
class PageFavoriten2 : public MapTitleFlowPage
{
    Q_OBJECT

public:
    explicit PageFavoriten2(QWidget *parent = nullptr);
    ~PageFavoriten2() override;

    // Repeats the form's styling and the wheel's colours.
    void initUi();

    // After a map was added through this page's wheel (and the page filled again), chooses
    // that map's title; after a removal the catalogue has already filled the page again.
    void favoriten(const QString &mapId, bool removed) override;

    Ui::PageFavoriten2 *form() const { return ui; }

protected:
    QStringList mapIds() const override;

private:
    Ui::PageFavoriten2 *ui;
};
