#pragma once

#include "SUserText.h"

#include <vector>

struct SRavaveParams;

// The user's texts and the globe's label categories as scenes and layer buttons use them.
// The engine's label service answers it; the engine reaches it only through this, and does
// nothing of it while none is attached.
class CUserTextService
{
public:
    virtual ~CUserTextService() = default;

    // Shows or hides one category of the globe's labels.
    virtual void SwitchLayoutKat(int category, bool on) = 0;
    // Appends the current user texts.
    virtual void GetUserText(std::vector<SUserText> &texts) const = 0;
    virtual void DeleteUserStrings() = 0;
    virtual void AddUserString(SRavaveParams *view, const SUserText &text) = 0;
    // Decides again which texts the view shows.
    virtual void CalcVisibleStrings(SRavaveParams *view) = 0;
};
