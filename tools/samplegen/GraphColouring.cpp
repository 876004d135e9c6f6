/*
 * Colours the nodes in one sorted pass and never revises a choice.
 */
#include "GraphColouring.h"

#include <algorithm>
#include <numeric>

QVector<int> GraphColouring::colour(const QVector<QVector<int>> &neighbours)
{
    const int count = neighbours.size();
    QVector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return neighbours.at(a).size() > neighbours.at(b).size();
    });
    QVector<int> colours(count, -1);
    for (int node : order) {
        QVector<bool> taken;
        for (int other : neighbours.at(node)) {
            // Indices outside the graph and links to itself put no limit on a node.
            if (other < 0 || other >= count || other == node)
                continue;
            const int c = colours.at(other);
            if (c < 0)
                continue;
            if (c >= taken.size())
                taken.resize(c + 1);
            taken[c] = true;
        }
        // With neighbours coloured 0 and 2, taken is {true, false, true} and the node gets 1;
        // without coloured neighbours it gets 0.
        int c = 0;
        while (c < taken.size() && taken.at(c))
            ++c;
        colours[node] = c;
    }
    return colours;
}
