#pragma once

#include "ShownMapScene.h"

#include <benchmark/benchmark.h>

// Guards for the benchmarks that time repaints of a shown map: a repaint that paints
// nothing, or a view without its map, would make them time nothing at all.

// Before the timed loop: true when the view, repainted, shows the map.
inline bool showsMapOrSkip(ShownMapScene &shown, benchmark::State &state)
{
    if (shown.showsMap())
        return true;
    state.SkipWithError("the map view shows no map");
    return false;
}

// Inside the timed loop: true when the repaint reached the view.
inline bool repaintOrSkip(ShownMapScene &shown, benchmark::State &state)
{
    if (shown.repaint())
        return true;
    state.SkipWithError("the map view did not repaint");
    return false;
}
