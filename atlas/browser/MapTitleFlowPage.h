#pragma once

#include "ContentHelper2.h"

#include <QMap>
#include <QStringList>
#include <QWidget>

class MyListModel;
class TableWidgetUi2;
class ViewsWidgetUi2;

// A browser page that lists maps of the user's own (the favourites, the maps opened last):
// a title list with one row per map the catalogue knows (title, and the atlas page in a tag
// of its index category's colour) above a cover flow over every listed map. Pressing a
// title turns the wheel, turning the wheel chooses the title, and a double click on a
// title or a click in the wheel opens the map. The page has no category strip, no map
// title table and no view switch; it is filled again whenever its list changes.
class MapTitleFlowPage : public QWidget, public ContentHelper2
{
    Q_OBJECT

public:
    ~MapTitleFlowPage() override;

    // Fills the title list and the wheel from the current list.
    void initialize();
    void retranslateUi();

    // One row per map id the catalogue knows, in list order; the model is emptied first.
    void setTableContent(MyListModel *model, const QStringList &mapIds);

    // The cover flow's lists as the last fill built them.
    QStringList coverFlowFiles() const { return mCoverFlowFiles; }
    QStringList coverFlowIds() const { return mCoverFlowIds; }
    QMap<QString, QString> coverFlowTitles() const { return mCoverFlowTitles; }

    // Operations of the shared page behaviour.
    void initialize(int) override { initialize(); }
    // The page's button number in the browser's top bar, whatever the id.
    int verzeichnisId(const QString &) override { return mButtonId; }
    // The map's title; the wheel's title takes the colour of the map's index category.
    QString titel(const QString &mapId) override;
    void setContent(int) override;
    // The page has no map title table.
    void setListContent(const QString &) override {}

protected:
    // `buttonId` is the page's number in the browser's top bar. The page's form, built by
    // the subclass, hands its widgets over with `wire`.
    MapTitleFlowPage(int buttonId, QWidget *parent);
    // Wires the title list panel and the view area's cover flow, names the wheel's scene,
    // styles it and hides the view switch.
    void wire(TableWidgetUi2 *table, ViewsWidgetUi2 *views, const QString &sceneName);
    // Re-applies the wheel's colours after the form's styling.
    void styleScene();

    // The map ids the page lists, from the catalogue.
    virtual QStringList mapIds() const = 0;

private:
    const int mButtonId;
    QStringList mCoverFlowFiles;
    QStringList mCoverFlowIds;
    QMap<QString, QString> mCoverFlowTitles;
};
