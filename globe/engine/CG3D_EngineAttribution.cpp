// The engine's part in showing the satellite imagery's attribution: start-up reading, the
// label query at the view centre and the logo bar.
#include "CG3D_Engine.h"

void CG3D_Engine::InitHeremapsXml(const char *xmlPath, const char *logoPath)
{
    mHereAttribution.Init(xmlPath ? xmlPath : "", logoPath ? logoPath : "");
}

void CG3D_Engine::GetHeremapsAreas(int zoom, double longitude, double latitude, std::vector<std::string> &list) const
{
    mHereAttribution.GetAreas(zoom, longitude, latitude, list);
}

void CG3D_Engine::DrawHereLogo(float x, float textEnd) const
{
    mHereAttribution.DrawLogo(x, textEnd);
}
