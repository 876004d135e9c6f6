#pragma once

#include <map>

// An ordered table of (key -> value) rows, keys ascending. The first row inserted for a
// key stays: inserting the same key again changes nothing.
template <class T>
class CLinearTable
{
public:
    // False when the key was already there.
    bool Insert(T key, T value) { return mRows.emplace(key, value).second; }
    void Clear() { mRows.clear(); }
    int Size() const { return int(mRows.size()); }
    const std::map<T, T> &Rows() const { return mRows; }

private:
    std::map<T, T> mRows;
};
