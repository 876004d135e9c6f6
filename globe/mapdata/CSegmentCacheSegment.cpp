/*
 * Converts an index record of the tile cache to and from its fixed bytes, field by field through
 * Put and Get, so the layout depends neither on the host's byte order nor on struct padding.
 */
#include "CSegmentCacheSegment.h"

#include <cstring>
#include <type_traits>

namespace {

template <typename T>
void Put(unsigned char *out, T value)
{
    using U = std::make_unsigned_t<T>;
    // Shifting an unsigned copy keeps negative values well defined: -2 as int32_t becomes FE FF FF
    // FF.
    const U u = static_cast<U>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        out[i] = static_cast<unsigned char>(u >> (8 * i));
}

template <typename T>
T Get(const unsigned char *in)
{
    using U = std::make_unsigned_t<T>;
    U u = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        u |= static_cast<U>(in[i]) << (8 * i);
    return static_cast<T>(u);
}

} // namespace

void CSegmentCacheSegment::Encode(unsigned char *out) const
{
    std::memset(out, 0, kRecordSize);
    Put<int32_t>(out + 0, mKey.mX);
    Put<int32_t>(out + 4, mKey.mY);
    Put<int32_t>(out + 8, mKey.mLevel);
    Put<int32_t>(out + kTypeOffset, mKey.mType);
    Put<int64_t>(out + 144, mOwnPos);
    Put<int64_t>(out + 280, mContentPos);
    Put<int32_t>(out + 288, mSize);
}

CSegmentCacheSegment CSegmentCacheSegment::Decode(const unsigned char *in)
{
    // The fields are taken as read, without range checks; judging positions and size is left to
    // the caller.
    CSegmentCacheSegment record;
    record.mKey = CSegment(Get<int32_t>(in + 0), Get<int32_t>(in + 4), Get<int32_t>(in + 8),
                           Get<int32_t>(in + kTypeOffset));
    record.mOwnPos = Get<int64_t>(in + 144);
    record.mContentPos = Get<int64_t>(in + 280);
    record.mSize = Get<int32_t>(in + 288);
    return record;
}
