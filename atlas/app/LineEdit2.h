#pragma once

#include <QLineEdit>

// The plain line edit of the program's dialogs and forms: one without a context menu.
class LineEdit2 : public QLineEdit
{
    Q_OBJECT

public:
    explicit LineEdit2(QWidget *parent = nullptr);
};
