#pragma once

#include <QVector>

// Greedy colouring of a graph so that neighbours get different colour numbers: nodes are
// taken by falling degree (ties by index, so the result is the same on every run), and
// each takes the smallest number that none of its coloured neighbours has. Maps of
// countries rarely need more than five numbers this way.
class GraphColouring
{
public:
    // `neighbours[i]` lists the nodes adjacent to node i. Returns one number per node.
    static QVector<int> colour(const QVector<QVector<int>> &neighbours);
};
