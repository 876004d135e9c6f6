#pragma once

#include <QListView>

// A list view that asks for the height of its rows, at most two of them, plus a margin.
class ListView : public QListView
{
public:
    explicit ListView(QWidget *parent = nullptr);

    QSize sizeHint() const override;

    int maximumRows = 2;
};
