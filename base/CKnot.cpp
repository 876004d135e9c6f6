#include "CKnot.h"

#include <iostream>
#include <utility>
#include <vector>

void CKnot::Show(int /*depth*/) const
{
    std::cout << "root\n";
}

void CKnot::ShowKnots(int depth) const
{
    // Walks with an explicit stack: a hostile document may nest deeper than the call stack.
    std::vector<std::pair<const CKnot *, int>> pending{{this, depth}};
    while (!pending.empty()) {
        const auto [knot, level] = pending.back();
        pending.pop_back();
        knot->Show(level);
        for (auto child = knot->rbegin(); child != knot->rend(); ++child)
            pending.emplace_back(*child, level + 1);
    }
}
