/*
 * Works out what the scroll bar overlay paints: first the winning category of a position, then the
 * rectangle of a position along the groove. Both steps are free of state, so the overlay can cache
 * the first and repeat the second at each paint.
 */
#include "HighlightMarks.h"

#include <QtMath>

QMap<int, int> HighlightMarks::categories(const QMap<int, QSet<int>> &highlights, const QMap<int, int> &priorities)
{
    QMap<int, int> cache;
    for (auto category = highlights.constBegin(); category != highlights.constEnd(); ++category) {
        const int priority = priorities.value(category.key(), 0);
        for (const int position : category.value()) {
            auto held = cache.find(position);
            if (held == cache.end())
                held = cache.insert(position, 0);
            // With category 0 left at priority 0, a position marked by category 1 (priority 2) and
            // category 3 (priority 5) goes from 0 to 1 to 3.
            if (priorities.value(held.value(), 0) >= priority)
                continue;
            held.value() = category.key();
        }
    }
    return cache;
}

QVector<HighlightMarks::Mark> HighlightMarks::layout(const QList<int> &positions, int maximum, int pageStep,
                                                     int itemWidth, float visibleRange, const QRect &groove)
{
    QVector<Mark> marks;
    if (itemWidth < 1 || positions.isEmpty())
        return marks;
    // The division is between integers: maximum 900 and page step 300 with items 100 wide give 12
    // slots, and a groove 600 wide then gives marks 50 wide.
    const int slotCount = int(qMax(float((maximum + pageStep) / itemWidth), visibleRange));
    if (slotCount < 1)
        return marks;
    const int width = groove.width() / slotCount;
    if (width < 1)
        return marks;
    for (const int position : positions) {
        // Computed from the whole groove width, not as position times mark width, so rounding does
        // not add up: in a groove 605 wide at x 0 with 12 slots, position 11 starts at 555, not
        // 551.
        const int left = int(float(position) / slotCount * groove.width() + (groove.x() + 1));
        marks.append({position, QRect(QPoint(left, groove.y() - 1), QPoint(left + width - 1, groove.y() + 1))});
    }
    return marks;
}

// 2.5 becomes 3 and -2.5 becomes -3.
double round_(double x)
{
    return x > 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5);
}

int round2int(double x)
{
    return int(round_(x));
}
