/*
 * Passes the label requests of the engine on to mStringList and keeps the view in step with them.
 * Changes to the set of labels are followed by a new visibility check against mVisibleSegments, or
 * by a flag that asks for a redraw or a new stretch. A search leaves its hits in program-wide
 * state, which the first and next calls then walk through.
 */
#include "CG3D_Engine.h"

#include "CException.h"
#include "CGL_StringListInterface.h"
#include "CGL_TextString.h"
#include "RavaveViewFlags.h"
#include "TraceHooks.h"

#include <vector>

namespace {

// The result of the last label search and the read position in it, for the whole program.
std::vector<CGL_TextString *> sFoundStrings;
// Index of the hit that GetNextFoundString returns next.
size_t sFoundPosition = 0;

} // namespace

void CG3D_Engine::StretchLayout()
{
    // A zoom distance of 0 or less would make the quotient below useless, so nothing is stretched
    // then.
    if (!mStringList->IsInit() || mAbstandErdeZoom <= 0.0)
        return;
    // A distance of 6000 against a zoom distance of 3000 stretches by 2.
    StretchLayout(float(mAbstandErde / mAbstandErdeZoom));
}

void CG3D_Engine::StretchLayout(float factor)
{
    if (!mStringList->IsInit())
        return;
    mStringList->StretchFaktor(factor);
    mStringList->CheckVisible(&mVisibleSegments, this);
}

void CG3D_Engine::CalcVisibleStrings()
{
    mStringList->CheckVisible(&mVisibleSegments, this);
}

void CG3D_Engine::DrawStringListLayout()
{
    // Layout labels are left out while the mouse wheel is active; the user's own labels have no
    // such test.
    if (!mMouseWheelActive)
        mStringList->DrawStringListLayout(this);
}

void CG3D_Engine::DrawStringListUser()
{
    mStringList->DrawStringListUser(this);
}

bool CG3D_Engine::ChangeStringListLanguage(ELanguage language)
{
    if (!mStringList->IsInit())
        return false;
    // A missing label file arrives as a CException. mLanguage is set only after success, so after
    // a failure it still names the former language.
    try {
        mStringList->InitStringList(this, language);
    } catch (const CException &e) {
        GlobalShowError((std::string("Die Beschriftungsdatei fehlt: ") + e.GetText()).c_str());
        return false;
    }
    mLanguage = language;
    CalcVisibleStrings();
    return true;
}

void CG3D_Engine::SwitchLayoutKat(EStringKat category, bool on)
{
    mStringList->SwitchLayoutKat(category, on);
    SetFlag(EG3D_FLAG_RESTRETCH, true);
}

void CG3D_Engine::AddUserText(const char *text, const CVector2<double> *position, short height)
{
    if (!position)
        return;
    mStringList->AddUserString(this, text, position->x, position->y, float(height));
    CalcVisibleStrings();
}

void CG3D_Engine::MoveUserString(float dLongitude, float dLatitude)
{
    mStringList->MoveUserString(this, dLongitude, dLatitude);
}

void CG3D_Engine::UnselectUserString()
{
    mStringList->UnselectUserString();
}

bool CG3D_Engine::UserStringClicked(int x, int y)
{
    return mStringList->UserStringClicked(this, x, y);
}

void CG3D_Engine::ModifyString(EModifyMode mode)
{
    mStringList->ModifyString(mode);
    SetFlag(EG3D_FLAG_REDRAW, true);
}

void CG3D_Engine::DeleteUserStrings()
{
    mStringList->DeleteUserStrings();
    CalcVisibleStrings();
}

void CG3D_Engine::DeleteLastUserString()
{
    mStringList->DeleteLastUserString();
    CalcVisibleStrings();
    SetFlag(EG3D_FLAG_REDRAW, true);
}

bool CG3D_Engine::DeleteselectedUserString()
{
    // With nothing deleted, neither the visibility check nor a redraw is needed.
    if (!mStringList->DeleteUserString())
        return false;
    CalcVisibleStrings();
    SetFlag(EG3D_FLAG_REDRAW, true);
    return true;
}

void CG3D_Engine::GetUserText(std::vector<SUserText> &texts) const
{
    mStringList->GetUserText(texts);
}

int CG3D_Engine::FindLayoutStrings(const char *text)
{
    // Hits of an earlier search must not mix with the new ones, and reading starts over.
    sFoundStrings.clear();
    sFoundPosition = 0;
    return mStringList->FindStrings(sFoundStrings, text);
}

int CG3D_Engine::GetFirstFoundString()
{
    if (sFoundStrings.empty())
        return -1;
    // Entry 0 is returned here, so the next call continues at 1. With three hits the calls yield
    // entries 0, 1 and 2, then -1.
    sFoundPosition = 1;
    return sFoundStrings.front()->mId;
}

int CG3D_Engine::GetNextFoundString()
{
    if (sFoundPosition >= sFoundStrings.size())
        return -1;
    return sFoundStrings[sFoundPosition++]->mId;
}

bool CG3D_Engine::GetLayoutStringPosition(int id, double *longitude, double *latitude) const
{
    return mStringList->GetLayoutStringPosition(id, longitude, latitude);
}

bool CG3D_Engine::SetLayoutStringVisible(int id, bool on)
{
    return mStringList->SetVisible(id, on);
}

unsigned CG3D_Engine::GetLayoutStringGrenzeVon(int id) const
{
    return mStringList->GetGrenzeVon(id);
}

bool CG3D_Engine::GetLayoutStringKategorie(int id, std::string *text) const
{
    return mStringList->GetLayoutStringKategorie(id, text);
}

std::string CG3D_Engine::GetLayoutStringName(int id) const
{
    return mStringList->GetLayoutStringName(id);
}
