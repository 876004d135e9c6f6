#pragma once

#include "ContentHelper2.h"
#include "EntryPageSupport.h"

#include <QMap>
#include <QStringList>
#include <QWidget>

namespace Ui {
class PageSachgruppen2;
}
class MyListModel;

// The subject-group page of the map browser: the groups of the atlas's table of contents
// in the strip, the subtopics of one group at a time in the title list (each with a badge
// counting its maps), the maps of the chosen subtopic in the map title table, and a cover
// flow over every map of every group. A title row's id is an entry id,
// "<map id>#<group>.<j>", with j the subtopic's 1-based position in the group's list, as
// the table of contents files its maps.
class PageSachgruppen2 : public QWidget, public ContentHelper2
{
    Q_OBJECT

public:
    explicit PageSachgruppen2(QWidget *parent = nullptr);
    ~PageSachgruppen2() override;

    void retranslateUi();
    void initUi();

    // Replaces the title rows by the group's subtopics; an empty text takes its number but
    // gets no row.
    void setTableContent(MyListModel *model, int group, const QStringList &subtopics);

    // The cover flow's sequence as the last `initialize` built it.
    QStringList coverFlowFiles() const { return mCoverFlow.files; }
    QStringList coverFlowIds() const { return mCoverFlow.ids; }
    QMap<QString, QString> coverFlowTitles() const { return mCoverFlow.titles; }

    Ui::PageSachgruppen2 *form() const { return ui; }

    // Operations of the shared page behaviour.
    void initialize(int group) override;
    int verzeichnisId(const QString &id) override;
    QString titel(const QString &id) override;
    void setContent(int group) override;
    int rowfrom(int group) override;
    void setListContent(const QString &id) override;
    QStringList idList(const QString &id) override;
    // The wheel's title keeps one colour whatever the group.
    void setColor(int group) override;
    // The strip never scrolls on the wheel's behalf here.
    void checkTopTableScroll(int) override {}

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildCoverFlow();
    // Limits the title list to the height of its lowest column.
    void fitTitleListHeight();

    Ui::PageSachgruppen2 *ui;
    EntryPageSupport::CoverFlow mCoverFlow;
};
