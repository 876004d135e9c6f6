#pragma once

#include <QToolButton>

// A tool button that shows a picture at the picture's own size.
class Iconbutton : public QToolButton
{
    Q_OBJECT

public:
    explicit Iconbutton(QWidget *parent = nullptr);

    void setPixmap(const QPixmap &pixmap);
};
