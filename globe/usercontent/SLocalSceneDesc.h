#pragma once

#include <string>

// One entry of a local scene or fly-path list.
struct SLocalSceneDesc {
    unsigned mNumber = 0;
    std::string mName;
    std::string mFileName;
    bool mDeleted = false;
};
