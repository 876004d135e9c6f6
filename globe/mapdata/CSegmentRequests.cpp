/*
 * Decides when a segment may be requested again. Each pending or failed segment has an entry with
 * its earliest next request time and its failure count. Requested blocks it for the answer wait,
 * Failed for a growing pause, and Answered drops the entry along with its count.
 */
#include "CSegmentRequests.h"

#include <algorithm>
#include <chrono>

namespace {

int64_t SteadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

CSegmentRequests::CSegmentRequests(Clock clock)
    : mClock(clock ? std::move(clock) : Clock(SteadyMs))
{
}

CSegment CSegmentRequests::Key(const CSegment &segment)
{
    // One kind for every key keeps the map's order strict (the wildcard kind equals all).
    return CSegment(segment.mX, segment.mY, segment.mLevel, CSegment::kAnyType);
}

bool CSegmentRequests::MayRequest(const CSegment &segment) const
{
    const auto found = mAttempts.find(Key(segment));
    return found == mAttempts.end() || mClock() >= found->second.mNotBeforeMs;
}

void CSegmentRequests::Requested(const CSegment &segment)
{
    // Changes only the time, so earlier failures still lengthen the next pause.
    mAttempts[Key(segment)].mNotBeforeMs = mClock() + kAnswerWaitMs;
}

void CSegmentRequests::Answered(const CSegment &segment)
{
    mAttempts.erase(Key(segment));
}

void CSegmentRequests::Failed(const CSegment &segment)
{
    SAttempt &attempt = mAttempts[Key(segment)];
    ++attempt.mFailures;
    attempt.mNotBeforeMs = mClock() + RetryPauseMs(attempt.mFailures);
}

int CSegmentRequests::Failures(const CSegment &segment) const
{
    const auto found = mAttempts.find(Key(segment));
    return found == mAttempts.end() ? 0 : found->second.mFailures;
}

// The pause doubles from the second failure on, so three failures give four times kFirstPauseMs.
// Stopping at the limit also keeps large counts from overflowing.
int64_t CSegmentRequests::RetryPauseMs(int failures)
{
    int64_t pause = kFirstPauseMs;
    for (int i = 1; i < failures && pause < kLongestPauseMs; ++i)
        pause *= 2;
    return std::min(pause, kLongestPauseMs);
}
