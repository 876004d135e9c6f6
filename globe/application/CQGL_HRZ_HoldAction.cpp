/*
 * Turns a held button into timed repeats by running a countdown and then the shared pause, one
 * step per call.
 */
#include "CQGL_HRZ_HoldAction.h"

namespace {
constexpr int kRepeat[8] = {10, 10, 10, 10, 1, 1, 1, 1};
constexpr int kPause[8] = {2, 2, 2, 2, 1, 1, 1, 1};
} // namespace

int &CQGL_HRZ_HoldAction::PauseCounter()
{
    static int pause = 0;
    return pause;
}

void CQGL_HRZ_HoldAction::StartButtonHoldAction(int kind)
{
    mKind = kind;
    mCountdown = kFirstDelay;
}

bool CQGL_HRZ_HoldAction::GetButtonHoldTime(int *repeat, int *pause) const
{
    if (mKind < EMODIFY_ROTATE_LEFT || mKind > EMODIFY_MOVE_DOWN)
        return false;
    *repeat = kRepeat[mKind - 1];
    *pause = kPause[mKind - 1];
    return true;
}

bool CQGL_HRZ_HoldAction::ButtonHoldAction()
{
    int repeat = 0;
    int pause = 0;
    if (!GetButtonHoldTime(&repeat, &pause))
        return false;
    if (mCountdown > 0) {
        if (--mCountdown == 0)
            PauseCounter() = pause;
        return false;
    }
    if (PauseCounter() > 0) {
        --PauseCounter();
        return false;
    }
    // With 10 and 2, ten calls count down, two use up the pause and the thirteenth acts; 1 and 1
    // act on every third call.
    mCountdown = repeat;
    return true;
}
