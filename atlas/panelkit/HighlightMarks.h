#pragma once

#include <QMap>
#include <QRect>
#include <QSet>
#include <QVector>

// The plain arithmetic of the highlight scroll bar's marks: which category a marked
// position shows, and where each mark lies over the groove.
class HighlightMarks
{
public:
    struct Mark
    {
        int position;
        QRect rect;
    };

    // For each marked position the one category painted there: the category of strictly
    // highest priority that marks it; category 0 holds every position to begin with, and
    // among equal priorities the category visited first keeps it. Categories without a
    // priority count 0.
    static QMap<int, int> categories(const QMap<int, QSet<int>> &highlights, const QMap<int, int> &priorities);

    // One rectangle per position, in ascending order, over the horizontal extent of the
    // groove: N = max((maximum + pageStep) / itemWidth, visibleRange) slots, each
    // groove width / N wide and three rows high around the groove's top edge. Empty when
    // the item width or the slot count is below 1 or the marks would be 0 wide.
    static QVector<Mark> layout(const QList<int> &positions, int maximum, int pageStep, int itemWidth,
                                float visibleRange, const QRect &groove);
};

// Half away from zero.
double round_(double x);
int round2int(double x);
