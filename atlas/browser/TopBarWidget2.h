#pragma once

#include <QWidget>

namespace Ui {
class TopBarWidget2;
}
class ListView;
class SGListModel;
class SGListviewItemDelegate;
class VLSgInfo;
class VLVzInfo;
class VZListModel;

// The strip of category tiles at the top of the map-index, double-page and subject-group
// pages: one list view, "lv", over the index categories or the subject groups, sized to
// the tallest tile. Tiles are chosen by clicking only: mouse moves without a modifier
// and key presses never reach the list.
class TopBarWidget2 : public QWidget
{
    Q_OBJECT

public:
    explicit TopBarWidget2(QWidget *parent = nullptr);
    ~TopBarWidget2() override;

    // Shows the index categories; the second argument is not used; a null table does nothing.
    void setContent(VLVzInfo *table, int);
    // Shows the subject groups, filling columns top to bottom.
    void setContent(VLSgInfo *table, int);

    ListView *listView() const;
    SGListviewItemDelegate *delegate() const { return m_delegate; }

    bool eventFilter(QObject *object, QEvent *event) override;

private:
    // Measures every row so that each tile takes the size of the largest, then sizes the
    // list and the bar to it.
    void fitToTiles(int rows);

    Ui::TopBarWidget2 *m_ui;
    VZListModel *m_vzModel = nullptr;
    SGListModel *m_sgModel = nullptr;
    SGListviewItemDelegate *m_delegate;
};
