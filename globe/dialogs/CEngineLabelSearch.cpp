/*
 * Answers the label search interface by handing each call straight to the engine. The adapter
 * keeps no hits and no position of its own, so adapters on the same engine do not have separate
 * searches. A caller runs FindLayoutStrings first, then steps through the identifiers and asks for
 * the details of each.
 */
#include "CEngineLabelSearch.h"

#include "CG3D_Engine.h"

int CEngineLabelSearch::FindLayoutStrings(const char *text)
{
    return mEngine.FindLayoutStrings(text);
}

int CEngineLabelSearch::GetFirstFoundString()
{
    return mEngine.GetFirstFoundString();
}

int CEngineLabelSearch::GetNextFoundString()
{
    return mEngine.GetNextFoundString();
}

std::string CEngineLabelSearch::GetLayoutStringName(int id)
{
    return mEngine.GetLayoutStringName(id);
}

bool CEngineLabelSearch::GetLayoutStringKategorie(int id, std::string *category)
{
    return mEngine.GetLayoutStringKategorie(id, category);
}

bool CEngineLabelSearch::GetLayoutStringPosition(int id, double *longitude, double *latitude)
{
    return mEngine.GetLayoutStringPosition(id, longitude, latitude);
}

double CEngineLabelSearch::GetLayoutStringGrenzeVon(int id)
{
    return double(mEngine.GetLayoutStringGrenzeVon(id));
}

void CEngineLabelSearch::SetLayoutStringVisible(int id, bool visible)
{
    mEngine.SetLayoutStringVisible(id, visible);
}
