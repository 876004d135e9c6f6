#pragma once

#include "EModifyMode.h"

// The repeat of a held button: after the press acts once, nothing for 50 ticks, then a
// repeat every interval plus pause of its kind (13 ticks for the object kinds, 3 for the
// turning kinds).
class CQGL_HRZ_HoldAction
{
public:
    static constexpr int kFirstDelay = 50;

    void StartButtonHoldAction(int kind);
    void FinishButtonHoldAction() { mKind = EMODIFY_NONE; }
    // Called once per tick: true when the held button acts now.
    bool ButtonHoldAction();
    // The repeat interval and pause of the current kind; false outside 1 to 8.
    bool GetButtonHoldTime(int *repeat, int *pause) const;
    int Kind() const { return mKind; }

    // The pause between two repeats, shared by every hold.
    static int &PauseCounter();

private:
    int mKind = EMODIFY_NONE;
    int mCountdown = 0;
};
