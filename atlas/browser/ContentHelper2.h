#pragma once

#include <QColor>
#include <QModelIndex>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>

class CfScene;
class ContentHelperPrivate2;
class FlickCharm;
class HighlightScrollBar;
class KartenTitelWidget3;
class QAbstractItemView;
class QListView;
class QObject;
class QScrollBar;
class TableWidgetUi2;
class TopBarWidget2;
class VLMapManager;
class VLSgInfo;
class VLViewControl;
class VLVzInfo;
class ViewsWidgetUi2;

// The behaviour that every content page of the map browser shares, taken in as the
// page's second base class. The page hands its widgets over once, in its constructor;
// from then on the category list, the title list, the map title table with its
// thumbnail strip, the cover flow and the view area are wired together here, and a
// chosen map goes to the view control. Not a Qt object: signals come in and go out
// through the companion `ContentHelperPrivate2`. Pages bring in their own behaviour by
// overriding the virtual operations.
//
// The destructor is protected and not virtual: a page is destroyed through its QWidget
// part, never through this base.
class ContentHelper2
{
public:
    explicit ContentHelper2(QObject *parent = nullptr);

    // The product's placeholder thumbnail.
    virtual QString platzhalter();
    virtual void initialize(int page);
    // The category of a map id, negative when it has none.
    virtual int verzeichnisId(const QString &mapId) = 0;
    // The title-list text under which the title of an id is listed.
    virtual QString titel(const QString &id) = 0;
    // Fills the title list for a category.
    virtual void setContent(int category) = 0;
    // The category-list row of a category; by default the number itself.
    virtual int rowfrom(int category);
    // Fills the map title table for a title.
    virtual void setListContent(const QString &id) = 0;
    virtual void changeMapView(const QString &id);
    virtual void checkViews();
    // The ids of the cover-flow sequence that holds an id, for the counter.
    virtual QStringList idList(const QString &id);
    virtual void favoriten(const QString &mapId, bool removed);
    // Colours the cover flow's title after the category.
    virtual void setColor(int category);
    // The title-list row of a category's first title.
    virtual int rows(int category);
    virtual void checkTopTableScroll(int value);
    virtual void showViewSelection(int view);

    // The product's catalogue, which the lists show, and its view control, to which a
    // chosen map goes; handed in by the map browser and passed on to the page's views.
    void setMapManager(VLMapManager *catalogue);
    void setViewControl(VLViewControl *views);
    VLViewControl *viewControl() const;

    // Wiring, once per page.
    void setTopBar(TopBarWidget2 *topBar);
    void setTopTable(QListView *list);
    void setTableWidget(QListView *list);
    void setTable(TableWidgetUi2 *panel);
    void setScene(CfScene *scene);
    void setKtWidget(KartenTitelWidget3 *widget);
    void setViews(ViewsWidgetUi2 *views);
    // Pages whose title rows are maps open them on a double click.
    void setDoppelklickSelection(QListView *list);
    // A map chosen in the cover flow also reaches the page's changeMapView.
    void connectScene();

    // Handlers.
    void frontFrame(const QString &id);
    virtual void topTableItemClicked(const QModelIndex &index, bool select);
    virtual void tableItemClicked(const QModelIndex &index);
    void kartenTableItemClicked(const QModelIndex &index);
    void tableItemDoubleClicked(const QModelIndex &index);
    void viewSelection(int view);
    void scrollbarValueChanged(QScrollBar *bar);

    // Keeps the category list on the category of an id; answers whether it already was.
    bool isSameVerzeichnis(const QString &id);
    bool isInVerzeichnis(int category, const QString &id, int &target);
    // Selects the title of an id; answers whether an earlier selection was replaced.
    bool findItems(const QString &id, bool deselect);
    bool setSelected(QAbstractItemView *view, const QModelIndexList &indexes, bool deselect);
    // Puts the view's highlight mark on the column of an item.
    static void updateScrollBar(QAbstractItemView *view, const QModelIndex &index);

    QString currentId() const { return mCurrentId; }
    QString currentUnterthemaId() const;
    QString currentMapId() const;
    VLMapManager *mapManager() const;
    void setTableCountLabel(const QString &caption, bool);
    void retranslateUi();
    // Favourite marks and category colours stay as they are; pages call these at the
    // moments where they would change.
    void checkBookmark() {}
    void adjustColorBrightness(QColor &) {}

    ContentHelperPrivate2 *companion() const { return mPrivate; }

    // A tag of 25 × 12 times the scale: the text in white, centred, in 10-point Verdana,
    // or 7-point when it is wider than the tag at 10 points.
    static QPixmap drawIcon(const QString &text, const QColor &background);
    // The same in 12-point Verdana (10 when too wide) and the given text colour.
    static QPixmap drawIcon2(const QString &text, const QColor &background, const QColor &textColour);

    // The title-list text of maps without subtopic.
    static QString noSubtopicText();

    // The state the browser's state restore, the list helpers and the main window read
    // and set.
    VLVzInfo *vzInfo() const { return mVzInfo; }
    VLSgInfo *sgInfo() const { return mSgInfo; }
    void setSgInfo(VLSgInfo *groups) { mSgInfo = groups; }
    void setCurrentId(const QString &id) { mCurrentId = id; }
    // A title id that the next title-list fill selects in place of its first row.
    QString pendingId() const { return mPendingId; }
    void setPendingId(const QString &id) { mPendingId = id; }
    QListView *topTable() const { return mTopTable; }
    QListView *table() const { return mTable; }
    CfScene *scene() const { return mScene; }
    ViewsWidgetUi2 *views() const { return mViews; }
    TableWidgetUi2 *tableUi() const { return mTableUi; }
    KartenTitelWidget3 *ktWidget() const { return mKtWidget; }
    TopBarWidget2 *topBar() const { return mTopBar; }
    // The view area and its cover flow as another holds them, without the wiring of
    // setViews; null for none.
    void useViews(ViewsWidgetUi2 *views, CfScene *scene)
    {
        mViews = views;
        mScene = scene;
    }
    // The highlight bars of the category strip, the title list and the map title table
    // with its thumbnail strip; null until their lists are wired.
    HighlightScrollBar *topTableBar() const { return mHSBarTopTable; }
    HighlightScrollBar *tableBar() const { return mHSBarTable; }
    HighlightScrollBar *ktWidgetBar() const { return mHSBarKtWidget; }
    HighlightScrollBar *ktThumbsBar() const { return mHSBarKtThumbsWidget; }
    // The kinetic scrolling of the same lists.
    FlickCharm *topTableCharm() const { return mTopTableCharm; }
    FlickCharm *tableCharm() const { return mTableCharm; }
    FlickCharm *ktTableCharm() const { return mKtTableCharm; }
    FlickCharm *ktThumbsCharm() const { return mKtThumbsCharm; }
    // False while the category list follows the cover flow.
    bool categoryFromUser() const { return mCategoryFromUser; }
    void setCategoryFromUser(bool fromUser) { mCategoryFromUser = fromUser; }
    // Set before each scroll made here, so that the next scroll-value change re-places
    // that list's mark.
    bool updateHighlight() const { return mUpdateHighlight; }
    void setUpdateHighlight(bool update) { mUpdateHighlight = update; }
    // The ids of the cover-flow sequence last counted.
    const QStringList &coverFlowIdList() const { return mIdList; }
    void setCoverFlowIdList(const QStringList &ids) { mIdList = ids; }
    // The title list holds the titles of every category (not one at a time).
    bool allTitlesInTable() const { return mAllTitlesInTable; }
    void setAllTitlesInTable(bool all) { mAllTitlesInTable = all; }

protected:
    // Runs before the page's QWidget part goes: the companion, a child of the page, is
    // gone by then and not deleted twice.
    ~ContentHelper2();

    // The page's state; the pages read and set it directly, others through the functions
    // above.
    VLVzInfo *mVzInfo = nullptr;
    VLSgInfo *mSgInfo = nullptr;
    HighlightScrollBar *mHSBarTopTable = nullptr;
    HighlightScrollBar *mHSBarTable = nullptr;
    HighlightScrollBar *mHSBarKtWidget = nullptr;
    HighlightScrollBar *mHSBarKtThumbsWidget = nullptr;
    QString mCurrentId;
    // A title id that the next title-list fill selects in place of its first row.
    QString mPendingId;
    ContentHelperPrivate2 *mPrivate = nullptr;
    QListView *mTopTable = nullptr;
    QListView *mTable = nullptr;
    CfScene *mScene = nullptr;
    ViewsWidgetUi2 *mViews = nullptr;
    TableWidgetUi2 *mTableUi = nullptr;
    KartenTitelWidget3 *mKtWidget = nullptr;
    // False while the category list follows the cover flow.
    bool mCategoryFromUser = false;
    // Set before each scroll made here, so that the next scroll-value change re-places
    // that list's mark.
    bool mUpdateHighlight = false;
    QStringList mIdList;
    // The title list holds the titles of every category (not one at a time).
    bool mAllTitlesInTable = true;
    TopBarWidget2 *mTopBar = nullptr;
    FlickCharm *mTopTableCharm = nullptr;
    FlickCharm *mTableCharm = nullptr;
    FlickCharm *mKtTableCharm = nullptr;
    FlickCharm *mKtThumbsCharm = nullptr;

private:
    // One highlight bar and one kinetic-scrolling object per list, each made once; the
    // connections are made on every call.
    void wireList(QAbstractItemView *list, HighlightScrollBar *&bar, const char *name, bool alwaysOn);
    void addCharm(QAbstractItemView *list, FlickCharm *&charm, HighlightScrollBar *bar, bool alwaysOn);
    QString themePath() const;

    QPointer<VLMapManager> m_catalogue;
    QPointer<VLViewControl> m_views;
};
