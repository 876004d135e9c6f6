#pragma once

#include "ContentHelper2.h"
#include "EntryPageSupport.h"

#include <QMap>
#include <QStringList>
#include <QWidget>

namespace Ui {
class PageVerzeichnis2;
}
class MyListModel;

// The map-index page of the map browser: the index categories in the strip, one title
// list with every subtopic of every category, the maps of the chosen subtopic in the map
// title table, and a cover flow over every map of the whole index, so that turning the
// wheel walks through the index. A title row's id is an entry id, "<map id>#<category>.<j>",
// with j the subtopic's 0-based position in the category's subtopic list.
class PageVerzeichnis2 : public QWidget, public ContentHelper2
{
    Q_OBJECT

public:
    explicit PageVerzeichnis2(QWidget *parent = nullptr);
    ~PageVerzeichnis2() override;

    void retranslateUi();
    void initUi();

    // Appends one title row per subtopic of the category; the model is not emptied.
    void setTableContent(MyListModel *model, int category, const QStringList &subtopics);

    // The cover flow's sequence as the last `initialize` built it.
    QStringList coverFlowFiles() const { return mCoverFlow.files; }
    QStringList coverFlowIds() const { return mCoverFlow.ids; }
    QMap<QString, QString> coverFlowTitles() const { return mCoverFlow.titles; }

    Ui::PageVerzeichnis2 *form() const { return ui; }

    // Operations of the shared page behaviour.
    void initialize(int row) override;
    int verzeichnisId(const QString &id) override;
    QString titel(const QString &id) override;
    void setContent(int category) override;
    int rowfrom(int category) override;
    void setListContent(const QString &id) override;
    QStringList idList(const QString &id) override;
    int rows(int category) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildCoverFlow();

    Ui::PageVerzeichnis2 *ui;
    EntryPageSupport::CoverFlow mCoverFlow;
};
