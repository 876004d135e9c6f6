#pragma once

#include <QScrollArea>

// A scroll area that keeps room for its vertical scroll bar on the right only while there
// is something to scroll; the owner connects the bar's rangeChanged to `slotRangeChanged`.
class ScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit ScrollArea(QWidget *parent = nullptr);

    void setViewportMargins(int left, int top, int right, int bottom);

public slots:
    void slotRangeChanged(int min, int max);

private:
    bool m_adjusting = false;
};
