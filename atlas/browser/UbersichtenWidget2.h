#pragma once

#include "VLBasisWidget.h"

namespace Ui {
class UbersichtenWidget2;
}
class Button;
class KartenbrowserState;
class PageDoppelseiten2;
class PageFavoriten2;
class PageProdukte;
class PageSachgruppen2;
class PageSzenen2;
class PageVerlauf;
class PageVerzeichnis2;
class QButtonGroup;
class VLMapManager;
class VLViewControl;

// The map browser window ("kartenbrowserwidget2"), in which the user chooses a map, a
// double page or a scene: a top bar of seven page buttons over a stack of pages, one page
// shown at a time. The buttons form an exclusive group whose ids are the page numbers:
// 0 products, 1 map index, 2 double pages, 3 subject groups, 4 scenes, 5 favourites,
// 6 history.
class UbersichtenWidget2 : public VLBasisWidget
{
    Q_OBJECT

public:
    static constexpr int kPageCount = 7;
    // The page buttons' ids.
    enum Page {
        ProductsPage = 0,
        MapIndexPage = 1,
        DoublePagesPage = 2,
        SubjectGroupsPage = 3,
        ScenesPage = 4,
        FavouritesPage = 5,
        HistoryPage = 6,
    };

    explicit UbersichtenWidget2(QWidget *parent = nullptr);
    ~UbersichtenWidget2() override;

    // Prepares every page for the running product, then opens the page of the button id;
    // an id without button leaves the current page.
    void initialize(int buttonId);
    // Refreshes the page of the checked button among scenes, favourites and history.
    void checkCheckedButtons();
    // Marks the favourites on the pages that list maps.
    void checkFavoritenStatus();
    void retranslateUi();
    void initUi();

    // The open page and its selections, view and front entry, carried across a reload of
    // the product; nothing for a null record.
    void saveLastState(KartenbrowserState *state) const;
    // Opens the saved page again and brings back its position; nothing for a null record
    // or a negative page. Whether the record holds anything is the caller's to decide.
    void restoreLastState(const KartenbrowserState *state);

    // The catalogue the list pages show and the view control their chosen maps go to;
    // passed on to every page but the products page. Not owned.
    void setMapManager(VLMapManager *manager);
    void setViewControl(VLViewControl *views);

    // The page of a button id; null outside 0–6.
    QWidget *page(int buttonId) const;
    PageProdukte *pageProdukte() const;
    PageVerzeichnis2 *pageVerzeichnis() const;
    PageDoppelseiten2 *pageDoppelseiten() const;
    PageSachgruppen2 *pageSachgruppen() const;
    PageSzenen2 *pageSzenen() const;
    PageFavoriten2 *pageFavoriten() const;
    PageVerlauf *pageVerlauf() const;
    QButtonGroup *buttonGroup() const { return m_buttons; }
    // The page on show.
    QWidget *currentPage() const;
    Button *minMaxButton() const;
    Button *closeButton() const;
    Ui::UbersichtenWidget2 *form() const { return ui; }

public slots:
    void slotTopBarButtonClicked(int id);
    void slotButtonClicked(int) {}

protected:
    // The maximise button's tool tip for its check state.
    void updateMinMaxToolTip();

    Ui::UbersichtenWidget2 *ui;

private:
    QWidget *m_pages[kPageCount] = {};
    QButtonGroup *m_buttons;
};
