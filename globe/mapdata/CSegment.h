#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

// The key of one segment of the globe's grid (CSegmentTool): column, row, level and the kind
// of data it stands for. Type 8 ("void") is a wildcard that matches every type. The order
// itself knows no wildcard (a wildcard equal to two keys that differ cannot be ordered):
// keys go by position, then type, so the keys of one position stand side by side, and a
// lookup that honours the wildcard looks through them (FindSegmentMatch below).
class CSegment
{
public:
    static constexpr int32_t kAnyType = 8;
    static constexpr int32_t kTypeTowns = 9;

    CSegment() = default;
    CSegment(int32_t column, int32_t row, int32_t level, int32_t type)
        : mX(column), mY(row), mLevel(level), mType(type)
    {
    }

    // Level, row, column, then type.
    bool operator<(const CSegment &o) const;
    bool SamePosition(const CSegment &o) const { return mX == o.mX && mY == o.mY && mLevel == o.mLevel; }
    // The smallest key at this position: where the keys of every type at it begin.
    CSegment FirstAtPosition() const
    {
        return CSegment(mX, mY, mLevel, std::numeric_limits<int32_t>::min());
    }

    // Column and row lie on the grid of the key's level.
    bool TestSegment() const;
    // Column, row and level of a point in degrees; the type stays.
    void GetSegment(int level, double lon, double lat);
    // The same from radians; fx and fy receive the position inside the segment (0 to 1).
    void GetSegmentRad(int level, double lon, double lat, double *fx, double *fy);

    // "Type:<t> Xseg=<c> Yseg=<r> Level=<l>" and a line break.
    std::string Text() const;
    // "xs=<c> ys=<r> L=<l> Type=<t>".
    std::string info() const;
    // A line "Segment: <prefix> T=<type text> L=.. xs=.. ys=.." to the debug log.
    void Debug(const char *prefix, int channel) const;
    // Text() to standard output.
    void Show() const;
    static const char *TypeString(int type);
    const char *TypeString() const { return TypeString(mType); }

    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mLevel = 0;
    int32_t mType = 0;
};

inline const CSegment &SegmentKeyOf(const CSegment &key)
{
    return key;
}

template <class Value>
const CSegment &SegmentKeyOf(const std::pair<const CSegment, Value> &entry)
{
    return entry.first;
}

// The entry of a std::set or std::map over segment keys that `key` matches: with type 8 the
// first entry of any type at the key's position; otherwise the entry of the key's own type,
// or else one of type 8 there.
template <class Container>
auto FindSegmentMatch(Container &keys, const CSegment &key) -> decltype(keys.begin())
{
    if (key.mType == CSegment::kAnyType) {
        const auto first = keys.lower_bound(key.FirstAtPosition());
        return first != keys.end() && SegmentKeyOf(*first).SamePosition(key) ? first : keys.end();
    }
    const auto exact = keys.find(key);
    return exact != keys.end() ? exact : keys.find(CSegment(key.mX, key.mY, key.mLevel, CSegment::kAnyType));
}

template <class Container>
bool HasSegmentMatch(const Container &keys, const CSegment &key)
{
    return FindSegmentMatch(keys, key) != keys.end();
}
