#pragma once

#include "SampleMap.h"

#include <memory>
#include <vector>

// The sample atlas product: its atlas id and its maps.
class SampleAtlas
{
public:
    static QString atlasId() { return QStringLiteral("570310"); }
    // Raised whenever the generated files change, so that old sample data gets rebuilt.
    static int contentVersion() { return 12; }

    static std::vector<std::unique_ptr<SampleMap>> maps();
};
