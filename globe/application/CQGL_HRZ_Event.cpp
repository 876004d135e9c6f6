/*
 * Counts delayed events down in a list and hands out copies of the due ones.
 */
#include "CQGL_HRZ_Event.h"

#include <algorithm>

SEvent *CQGL_HRZ_Event::AddEvent(EEventType type, unsigned delay, const char *name, const void *data)
{
    mEvents.push_back(SEvent{mNextId++, type, delay, name, data});
    ++mCount;
    // List nodes do not move, so the pointer holds until the event leaves the queue.
    return &mEvents.back();
}

bool CQGL_HRZ_Event::CheckEvents(std::vector<SEvent> *due)
{
    const size_t before = due->size();
    for (SEvent &event : mEvents) {
        if (event.mDelay == 0)
            continue;
        if (--event.mDelay == 0)
            due->push_back(event);
    }
    if (due->size() == before)
        return false;
    // Removal waits until the countdown loop is over, so no element vanishes under its iterator.
    for (size_t i = before; i < due->size(); ++i) {
        const int id = (*due)[i].mId;
        mEvents.remove_if([id](const SEvent &event) { return event.mId == id; });
    }
    mCount = int(mEvents.size());
    return true;
}
