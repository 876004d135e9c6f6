#pragma once

#include <QWidget>

namespace Ui {
class TableWidgetUi2;
}
class MyListModel;
class QListView;
class TitelListviewItemDelegate;

// The title list panel of a content page: a caption above a list of title rows that
// fills columns and scrolls sideways. Rows are chosen by clicking: mouse moves without a
// modifier never reach the list.
class TableWidgetUi2 : public QWidget
{
    Q_OBJECT

public:
    explicit TableWidgetUi2(QWidget *parent = nullptr);
    ~TableWidgetUi2() override;

    QListView *table() const;
    QString label() const;
    void setLabel(const QString &text);
    // The page fills the rows and then emits the model's layoutChanged.
    MyListModel *model() const { return m_model; }

    void retranslateUi();
    void initUi();

    bool eventFilter(QObject *object, QEvent *event) override;

public slots:
    // 20 and 21 step the list back or forward and count the caption down or up, 22 goes
    // to the start, 23 to the start and the first position; other ids do nothing.
    void slotBtnClicked(int id);

private:
    Ui::TableWidgetUi2 *m_ui;
    int m_total = 0;
    int m_position = 1;
    int m_step = 0;
    MyListModel *m_model;
    TitelListviewItemDelegate *m_delegate;
};
