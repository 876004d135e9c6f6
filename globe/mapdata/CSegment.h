#pragma once

#include <cstdint>
#include <string>

// The key of one segment of the globe's grid (CSegmentTool): column, row, level and the kind
// of data it stands for. Type 8 ("void") is a wildcard that equals every type, so a set or
// map keyed by segments finds an entry of any type at a position through a type-8 key.
// Note that this makes the order no strict weak order when a type-8 key meets two others.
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

    // Type (unless either is the wildcard), then level, row, column.
    bool operator<(const CSegment &o) const;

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
