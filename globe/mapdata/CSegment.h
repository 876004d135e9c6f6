#pragma once

// Key of one segment of the globe's longitude/latitude grid: column (0 at longitude
// -180, growing eastwards), row (0 at latitude +90, growing southwards), level of
// detail and the kind of data. Type 8 is the wildcard that equals every type.
struct CSegment
{
    static constexpr int kAnyType = 8;

    int mX = 0;
    int mY = 0;
    int mLevel = 0;
    int mType = kAnyType;

    CSegment() = default;
    CSegment(int column, int row, int level, int type) : mX(column), mY(row), mLevel(level), mType(type) {}

    // Types count only when both are real and differ; then level, row and column.
    bool operator<(const CSegment &o) const;
    bool operator==(const CSegment &o) const { return !(*this < o) && !(o < *this); }

    // Column and row lie inside the grid of the key's level.
    bool TestSegment() const;
    // Column, row and level of the point (degrees); the type stays.
    void GetSegment(int level, double longitude, double latitude);
};
