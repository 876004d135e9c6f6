#pragma once

#include <string>

// One row of a scene or fly-path list as the dialogs show it: a name, its origin ("lokal"
// for the user's own lists, empty from the server) and the server's number.
struct SSzeneFile {
    std::string mName;
    std::string mOwner;
    unsigned mNumber = 0;

    // By number, then by name byte for byte (a prefix first).
    bool operator<(const SSzeneFile &other) const
    {
        if (mNumber != other.mNumber)
            return mNumber < other.mNumber;
        return mName < other.mName;
    }
};

// How a scene list is sorted.
enum ESortType { ESORT_NAME = 0, ESORT_NUMBER = 1 };
// Which scene list: the user's own or the publisher's.
enum ESzeneType { ESZENE_USER = 0, ESZENE_VELMORA = 1 };
// The owner under which the publisher keeps its scenes on the globe server.
inline constexpr char kPublisherSceneOwner[] = "velmora_v3_normal";
