/*
 * Passes each label request straight on to the engine and keeps no label state; only adding a
 * string goes to the engine's string list, and without a list the text is dropped.
 */
#include "CEngineUserTexts.h"

#include "CG3D_Engine.h"
#include "CGL_StringListInterface.h"

void CEngineUserTexts::SwitchLayoutKat(int category, bool on)
{
    mEngine.SwitchLayoutKat(EStringKat(category), on);
}

void CEngineUserTexts::GetUserText(std::vector<SUserText> &texts) const
{
    mEngine.GetUserText(texts);
}

void CEngineUserTexts::DeleteUserStrings()
{
    mEngine.DeleteUserStrings();
}

void CEngineUserTexts::AddUserString(SRavaveParams *view, const SUserText &text)
{
    if (CGL_StringListInterface *list = mEngine.StringList())
        list->AddUserString(view, text);
}

void CEngineUserTexts::CalcVisibleStrings(SRavaveParams *)
{
    mEngine.CalcVisibleStrings();
}
