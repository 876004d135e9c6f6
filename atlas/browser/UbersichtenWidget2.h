#pragma once

#include <QWidget>

class PageSzenen2;

// The map browser window, in which the user chooses a map, a double page or a scene.
class UbersichtenWidget2 : public QWidget
{
    Q_OBJECT

public:
    explicit UbersichtenWidget2(QWidget *parent = nullptr);

    // The page of the saved scenes.
    PageSzenen2 *pageSzenen() const { return m_pageSzenen; }

private:
    PageSzenen2 *m_pageSzenen;
};
