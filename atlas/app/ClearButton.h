#pragma once

#include <QToolButton>

// The small cross at the right end of a search line; it shows only while there is text
// to clear.
class ClearButton : public QToolButton
{
    Q_OBJECT

public:
    explicit ClearButton(QWidget *parent = nullptr);

public slots:
    void textChanged(const QString &text);
};
