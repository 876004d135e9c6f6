#pragma once

#include <string>
#include <vector>

// An aid for placing interface items by hand: a list of item names read from a file, one of
// them current, moved by pixel steps through the name-based facade.
class CG3DResourceAdjust
{
public:
    // Reads whitespace-separated names; false when the file cannot be opened.
    bool InitObjects(const char *file);
    void NextObject();
    // The current name ("?" when there is none) and its offset from its parent.
    std::string Object(int *x, int *y) const;
    void AdjustX(int dx);
    void AdjustY(int dy);

private:
    const std::string *Current() const;

    std::vector<std::string> mNames;
    int mCurrent = -1;
};
