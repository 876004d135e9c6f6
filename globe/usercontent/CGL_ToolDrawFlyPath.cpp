// The fly path of the tool: its spline and its file.
#include "CGL_ToolDraw.h"

#include "CSplineCatmullRom3D.h"
#include "CXml.h"
#include "NColors.h"
#include "NStringTool.h"
#include "NXmlText.h"
#include "SFlyParams.h"
#include "SRavaveParams.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdio>

bool CGL_ToolDraw::GetSpline(CSplineCatmullRom3D<double> *spline, bool closed) const
{
    if (mPolygonList.empty())
        return false;
    spline->Clear();
    const std::vector<CVectorA> &vertices = mPolygonList.front()->mVertices;
    for (const CVectorA &v : vertices)
        spline->AddPoint(v.x, v.y, v.z);
    if (closed && !vertices.empty())
        spline->AddPoint(vertices.front().x, vertices.front().y, vertices.front().z);
    return true;
}

namespace {
// Six significant digits, exponent only when needed.
std::string Number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}
} // namespace

bool CGL_ToolDraw::SaveXml(const char *path, const char *name, const SRavaveParams *params) const
{
    FILE *file = std::fopen(path, "wb");
    if (!file)
        return false;
    if (mPolygonList.empty() || mPolygonList.front()->mVertices.empty()) {
        std::fclose(file);
        return false;
    }
    std::string text;
    // Texts are escaped: a "<" or an unclosed "[" would end the reader's element early.
    text += "<!-- [" + NXmlText::Comment(name) + "] -->\n";
    text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    text += "<hrz-flypath>\n<document>\n";
    text += "<user>" + NXmlText::Escape(params->mUserName) + "</user>\n";
    text += "<name>" + NXmlText::Escape(name) + "</name>\n";
    text += "<flypath>\n";
    text += "<tilt>" + Number(params->mTilt) + "</tilt>\n";
    text += "<altitude>" + Number(params->mAbstandErde) + "</altitude>\n";
    for (const CVectorA &v : mPolygonList.front()->mVertices)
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
    SToolProperty pen;
    std::copy(NColors::Rot, NColors::Rot + 4, pen.mColor);
    pen.mWidth = 2.0f;
    NewPolygon(&pen);

    CXml::Node *document = documents.front();
    std::vector<CXml::Node *> verts, altitudes, tilts;
    xml.Find(document, "vert", &verts, &depths, -1);
    xml.Find(document, "altitude", &altitudes, &depths, -1);
    xml.Find(document, "tilt", &tilts, &depths, -1);

    bool first = true;
    for (CXml::Node *vert : verts) {
        std::vector<std::string> fields;
        NStringTool::Split(vert->mText, &fields, ' ');
        double xyz[3] = {0.0, 0.0, 0.0};
        for (size_t i = 0; i < fields.size() && i < 3; ++i)
            xyz[i] = NStringTool::Cast<double>(fields[i]);
        // Heights stay in the unit the writer wrote: globe units.
        AddVertex(xyz[0], xyz[1], xyz[2], false);
        if (first) {
            params->mLongitude = xyz[0];
            params->mLatitude = xyz[1];
            first = false;
        }
    }
    if (!altitudes.empty())
        params->mAltitude = NStringTool::Cast<double>(altitudes.front()->mText);
    if (!tilts.empty())
        params->mTilt = NStringTool::Cast<double>(tilts.front()->mText);
    return true;
}
