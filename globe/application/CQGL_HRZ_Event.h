#pragma once

#include <list>
#include <vector>

// Kinds of delayed events of the main widget.
enum EEventType {
    EEVENT_NONE = 0,
    EEVENT_SIMULATE_CLICK = 1, // the control overlay clicks the named element
    EEVENT_LOAD_MAP_PIPE = 4   // an atlas-map request that waits for run mode
};

// One delayed event. Name and data are not owned: the caller keeps them valid until the
// event has fired.
struct SEvent {
    int mId = 0;
    EEventType mType = EEVENT_NONE;
    unsigned mDelay = 0; // ticks until it fires; 0 never fires
    const char *mName = nullptr;
    const void *mData = nullptr;
};

// The main widget's small queue of events that fire after a number of ticks, in the order
// they were added.
class CQGL_HRZ_Event
{
public:
    // Appends an event with the next identifier (0, 1, 2 …) and returns it.
    SEvent *AddEvent(EEventType type, unsigned delay, const char *name, const void *data);
    // Counts every waiting event down; those that reach 0 are copied to `due` and leave the
    // queue. False when none became due.
    bool CheckEvents(std::vector<SEvent> *due);

    int Count() const { return mCount; }
    const std::list<SEvent> &Events() const { return mEvents; }

private:
    std::list<SEvent> mEvents;
    int mCount = 0;
    int mNextId = 0;
};
