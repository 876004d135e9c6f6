#pragma once

#include <string>

// One row of a scene or fly-path list as the dialogs show it: a name, where it is kept
// ("lokal" for the user's own lists) and a number.
struct SSzeneFile {
    std::string mName;
    std::string mOwner;
    int mNumber = 0;
};
