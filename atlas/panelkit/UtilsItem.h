#pragma once

#include <QWidget>

class Button;

namespace Ui {
class UtilsItem;
}

// A square cell holding one checkable tool button, 35 units a side: the unit of the map
// toolbar, the tools and zoom panels, the 3D toolbar and the note editor's format bar.
class UtilsItem : public QWidget
{
    Q_OBJECT

public:
    explicit UtilsItem(QWidget *parent = nullptr);
    ~UtilsItem() override;

    Button *btn() const;

private:
    Ui::UtilsItem *ui;
};
