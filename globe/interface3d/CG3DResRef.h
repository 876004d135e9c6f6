#pragma once

#include <string>

class CG3DResource;

// A named node that another node uses without placing it; the node is null until the
// loader resolves the name.
struct CG3DResRef {
    std::string mName;
    CG3DResource *mNode = nullptr;
};
