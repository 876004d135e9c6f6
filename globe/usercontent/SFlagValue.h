#pragma once

// One layer or button state: a view-flag number and whether it is on. Sets of them are
// ordered by flag number and hold each number once.
struct SFlagValue {
    int mFlag = 0;
    bool mValue = false;

    bool operator<(const SFlagValue &other) const { return mFlag < other.mFlag; }
};
