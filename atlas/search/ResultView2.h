#pragma once

#include <QTableView>

class MyItemModel;

// The visible result table: group headers span the whole row, hit rows are chosen whole,
// and a double click on a hit row asks for that hit (headers and the no-hit row do nothing).
class ResultView2 : public QTableView
{
    Q_OBJECT

public:
    explicit ResultView2(QWidget *parent = nullptr);

    void setResultModel(MyItemModel *model);
    // Lays out the rows after the model was filled: header spans and row heights.
    void layoutRows();

signals:
    void signalHitActivated(int hitClass, int hitIndex, const QString &mapId);

private:
    void activateRow(const QModelIndex &index);

    MyItemModel *m_model = nullptr;
};
