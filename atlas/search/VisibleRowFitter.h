#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QAbstractItemModel;
class QTableView;
class QWidget;

// Fits the rows of a table that are in sight to their contents, and each further row as it
// scrolls into sight. Measuring every cell of a search with a hundred thousand hits takes
// seconds, while the user only ever sees a screenful; a row out of sight keeps the table's
// default height until it is shown.
class VisibleRowFitter : public QObject
{
    Q_OBJECT

public:
    explicit VisibleRowFitter(QTableView *table);

    // Forgets which rows were fitted (contents or column widths changed) and fits those in sight.
    void refit();
    // Fits the rows in sight that were not fitted since the last refit.
    void fitVisible();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchModel();

    QTableView *m_table;
    QWidget *m_viewport;
    QPointer<QAbstractItemModel> m_model;
    std::vector<bool> m_fitted;
};
