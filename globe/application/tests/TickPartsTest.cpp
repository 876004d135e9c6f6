// The tick's two small timers: the delayed-event queue and the repeat of a held button.
#include "CQGL_HRZ_Event.h"
#include "CQGL_HRZ_HoldAction.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Delays count calls of CheckEvents, not time: the call in round 1 hands out the event added with
// delay 1, round 3 the one with delay 3, round 20 the one with delay 20. The order of adding plays
// no part, since id 3 comes out before id 1.
TEST(DelayedEvents, FireAfterTheirDelayInOrder)
{
    CQGL_HRZ_Event events;
    const char *name = "TrashBt";
    EXPECT_EQ(events.AddEvent(EEVENT_SIMULATE_CLICK, 1, name, nullptr)->mId, 0);
    EXPECT_EQ(events.AddEvent(EEVENT_LOAD_MAP_PIPE, 20, nullptr, &events)->mId, 1);
    EXPECT_EQ(events.AddEvent(EEVENT_SIMULATE_CLICK, 0, "never", nullptr)->mId, 2);
    EXPECT_EQ(events.AddEvent(EEVENT_SIMULATE_CLICK, 3, "third", nullptr)->mId, 3);
    EXPECT_EQ(events.Count(), 4);

    std::vector<int> firedAt;
    std::vector<SEvent> fired;
    for (int tick = 1; tick <= 30; ++tick) {
        std::vector<SEvent> due;
        const bool any = events.CheckEvents(&due);
        EXPECT_EQ(any, !due.empty()) << "tick " << tick;
        for (const SEvent &event : due) {
            firedAt.push_back(tick);
            fired.push_back(event);
        }
    }
    // ASSERT rather than EXPECT, because the lines below index fired[0] to fired[2] and must not
    // run on a shorter vector.
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(firedAt, (std::vector<int>{1, 3, 20}));
    EXPECT_EQ(fired[0].mId, 0);
    EXPECT_STREQ(fired[0].mName, "TrashBt");
    EXPECT_EQ(fired[1].mId, 3);
    EXPECT_EQ(fired[2].mType, EEVENT_LOAD_MAP_PIPE);
    EXPECT_EQ(fired[2].mData, &events);
    // A delay of 0 never fires and stays.
    ASSERT_EQ(events.Count(), 1);
    EXPECT_EQ(events.Events().front().mId, 2);
    // Ids go on counting after events have left the queue: one event remains here, yet the next id
    // is 4.
    EXPECT_EQ(events.AddEvent(EEVENT_SIMULATE_CLICK, 1, nullptr, nullptr)->mId, 4);
}

// Kinds 1 and 4 act first at call 53 and then every 13 calls, kinds 5 and 8 at call 52 and then
// every 3. Kinds 0 and 9 lie outside and never act.
TEST(HeldButton, RepeatsAfterFiftyTicksByKind)
{
    const struct {
        int kind;
        std::vector<int> acts; // the first calls that answer true
    } cases[] = {
        {1, {53, 66, 79, 92}},
        {4, {53, 66, 79, 92}},
        {5, {52, 55, 58, 61}},
        {8, {52, 55, 58, 61}},
        {0, {}},
        {9, {}},
    };
    for (const auto &c : cases) {
        CQGL_HRZ_HoldAction hold;
        // The counter is reached through the class, so it outlives each hold object; without the
        // reset a case would start from the count its predecessor left.
        CQGL_HRZ_HoldAction::PauseCounter() = 0;
        hold.StartButtonHoldAction(c.kind);
        std::vector<int> acts;
        // The limit of 100 calls ends the loop for kinds that never act and still leaves room for
        // the latest expected call, 92.
        for (int call = 1; call <= 100 && acts.size() < 4; ++call)
            if (hold.ButtonHoldAction())
                acts.push_back(call);
        EXPECT_EQ(acts, c.acts) << "kind " << c.kind;
        int repeat = 0;
        int pause = 0;
        EXPECT_EQ(hold.GetButtonHoldTime(&repeat, &pause), !c.acts.empty()) << "kind " << c.kind;
        // A hold still running would act within the next 100 calls, as a first act comes by call
        // 53 at the latest.
        hold.FinishButtonHoldAction();
        for (int call = 0; call < 100; ++call)
            EXPECT_FALSE(hold.ButtonHoldAction());
    }
}

} // namespace
