#pragma once

#include <QLineEdit>

// A line edit without a context menu that takes the keyboard focus only from a click or
// the Tab key; focus that arrives any other way (Backtab, window activation, a call) is
// given up at once.
class LineEdit3 : public QLineEdit
{
    Q_OBJECT

public:
    explicit LineEdit3(QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;
};
