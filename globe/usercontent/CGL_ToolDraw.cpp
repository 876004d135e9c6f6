#include "CGL_ToolDraw.h"

#include "CSplineCatmullRom3D.h"
#include "CXml.h"
#include "NColors.h"
#include "NStringTool.h"
#include "SFlyParams.h"
#include "SRavaveParams.h"

#include <QFileInfo>

#include <cstdio>

void CGL_ToolDraw::DeleteAll()
{
    mPolygons.clear();
    mCurrent = -1;
}

void CGL_ToolDraw::NewPolygon(const float color[4], float width, float transparency, bool showPoints)
{
    (void)showPoints;
    SToolPolygon polygon;
    polygon.mFlags = mNewPolygonFlags;
    for (int i = 0; i < 3; ++i)
        polygon.mColor[i] = color[i];
    polygon.mColor[3] = 1.0f - transparency;
    polygon.mWidth = width;
    mPolygons.push_back(polygon);
    mCurrent = static_cast<int>(mPolygons.size()) - 1;
}

void CGL_ToolDraw::AddVertex(double longitude, double latitude, double height, bool metres)
{
    if (mCurrent < 0 || mCurrent >= static_cast<int>(mPolygons.size()))
        return;
    if (metres)
        height = height * kGlobeRadius / kEarthRadiusMetres;
    mPolygons[mCurrent].mVertices.emplace_back(longitude, latitude, height);
}

bool CGL_ToolDraw::GetSpline(CSplineCatmullRom3D<double> *spline, bool closed) const
{
    if (mPolygons.empty())
        return false;
    spline->Clear();
    const std::vector<CVector3<double>> &vertices = mPolygons.front().mVertices;
    for (const CVector3<double> &v : vertices)
        spline->AddPoint(v.x, v.y, v.z);
    if (closed && !vertices.empty())
        spline->AddPoint(vertices.front().x, vertices.front().y, vertices.front().z);
    return true;
}

namespace {
std::string Number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

double ReadNumber(const std::string &text)
{
    return NStringTool::Cast<double>(text);
}
} // namespace

bool CGL_ToolDraw::SaveXml(const char *path, const char *name, const SRavaveParams *params) const
{
    FILE *file = std::fopen(path, "wb");
    if (!file)
        return false;
    if (mPolygons.empty() || mPolygons.front().mVertices.empty()) {
        std::fclose(file);
        return false;
    }
    std::string text;
    text += std::string("<!-- [") + name + "] -->\n";
    text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    text += "<hrz-flypath>\n<document>\n";
    text += "<user>" + params->mUserName + "</user>\n";
    text += std::string("<name>") + name + "</name>\n";
    text += "<flypath>\n";
    text += "<tilt>" + Number(params->mTilt) + "</tilt>\n";
    text += "<altitude>" + Number(params->mAbstandErde) + "</altitude>\n";
    for (const CVector3<double> &v : mPolygons.front().mVertices)
        text += "  <vert>" + Number(v.x) + " " + Number(v.y) + " " + Number(v.z) + "</vert>\n";
    text += "</flypath>\n</document>\n</hrz-flypath>\n";
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

bool CGL_ToolDraw::LoadXml(const std::string &path, SFlyParams *params)
{
    const QFileInfo info(QString::fromLocal8Bit(path.c_str()));
    if (!info.isFile() || info.size() > kMaxXmlBytes)
        return false;
    CXml xml;
    if (!xml.Read(path.c_str(), 0))
        return false;
    std::vector<CXml::Node *> documents;
    std::vector<int> depths;
    xml.Find(nullptr, "document", &documents, &depths, -1);
    if (documents.empty())
        return false;

    DeleteAll();
    NewPolygon(NColors::Rot, 2.0f, 0.0f, false);

    CXml::Node *document = documents.front();
    std::vector<CXml::Node *> verts, altitudes, tilts;
    std::vector<int> unused;
    xml.FindDeep(document, "vert", &verts, &unused, -1);
    xml.FindDeep(document, "altitude", &altitudes, &unused, -1);
    xml.FindDeep(document, "tilt", &tilts, &unused, -1);

    bool first = true;
    for (CXml::Node *vert : verts) {
        std::vector<std::string> fields;
        NStringTool::Split(vert->mText, &fields, ' ');
        double xyz[3] = {0.0, 0.0, 0.0};
        for (size_t i = 0; i < fields.size() && i < 3; ++i)
            xyz[i] = ReadNumber(fields[i]);
        // Heights are kept in the unit the writer wrote: globe units.
        AddVertex(xyz[0], xyz[1], xyz[2], false);
        if (first) {
            params->mLongitude = xyz[0];
            params->mLatitude = xyz[1];
            first = false;
        }
    }
    if (!altitudes.empty())
        params->mAltitude = ReadNumber(altitudes.front()->mText);
    if (!tilts.empty())
        params->mTilt = ReadNumber(tilts.front()->mText);
    return true;
}
