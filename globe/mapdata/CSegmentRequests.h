#pragma once

#include "CSegment.h"

#include <cstdint>
#include <functional>
#include <map>

// Which town segments may be asked of the server now. A segment the server answered is the
// town layer's to know (also when it holds no towns) and is not asked again; one under way
// waits for its answer; one whose request failed waits a pause that doubles with each failure
// in a row, so a server that is away is not asked again and again. Positions count, not the
// kind of a key.
class CSegmentRequests
{
public:
    // Milliseconds of a steady clock.
    using Clock = std::function<int64_t()>;

    // An answer this late counts as lost: the segment may be asked for again.
    static constexpr int64_t kAnswerWaitMs = 30000;
    static constexpr int64_t kFirstPauseMs = 5000;
    static constexpr int64_t kLongestPauseMs = 300000;

    explicit CSegmentRequests(Clock clock = {});

    bool MayRequest(const CSegment &segment) const;
    void Requested(const CSegment &segment);
    // The server answered: the caller keeps the segment as known from now on.
    void Answered(const CSegment &segment);
    void Failed(const CSegment &segment);
    void Clear() { mAttempts.clear(); }

    // Failures in a row of the segment's requests.
    int Failures(const CSegment &segment) const;
    // The pause after the n-th failure in a row (n >= 1).
    static int64_t RetryPauseMs(int failures);
    // Segments under way or waiting after a failure.
    size_t Size() const { return mAttempts.size(); }

private:
    struct SAttempt
    {
        int mFailures = 0;
        int64_t mNotBeforeMs = 0;
    };
    static CSegment Key(const CSegment &segment);

    Clock mClock;
    std::map<CSegment, SAttempt> mAttempts;
};
