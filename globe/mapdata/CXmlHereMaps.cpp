/*
 * Copies coverage areas and attribution schemes out of an XML tree into two lists and answers
 * which labels apply at a point. Parsing stores names, numbers and texts by value, so the tree may
 * be released afterwards. A label and its rectangles are linked only by the area's name, compared
 * at query time, which leaves the order of the two parse steps free. Parsing appends without
 * clearing, so reading a tree twice doubles the entries. A null root adds nothing.
 */
#include "CXmlHereMaps.h"

#include "CXmlParser2.h"

#include <cstdlib>
#include <iostream>
#include <utility>

namespace {

// A decimal attribute; 0 when missing or not a number.
double Number(const SXmlKnot *knot, const char *name)
{
    // The text is kept in a local because `end` points into it. Digits followed by other
    // characters still count: "12.5x" gives 12.5.
    const std::string text = CXmlParser2::GetAttrib(knot, name);
    char *end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end == text.c_str() ? 0.0 : value;
}

int32_t Integer(const SXmlKnot *knot, const char *name)
{
    const std::string text = CXmlParser2::GetAttrib(knot, name);
    char *end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    return end == text.c_str() ? 0 : int32_t(value);
}

// The search starts at the children, so the knot itself never matches, and it goes down to any
// depth, not just to direct children.
std::vector<SXmlKnot *> Below(SXmlKnot *knot, const char *name)
{
    std::vector<SXmlKnot *> found;
    for (SXmlKnot *child : knot->mChildren)
        CXmlParser2::FindKnots(child, found, name);
    return found;
}

} // namespace

void CXmlHereMaps::ParseXml(SXmlKnot *root)
{
    ParseAreas(root);
    ParseSchemes(root);
}

void CXmlHereMaps::ParseAreas(SXmlKnot *root)
{
    std::vector<SXmlKnot *> areaLists;
    CXmlParser2::FindKnots(root, areaLists, "areas");
    for (SXmlKnot *areas : areaLists) {
        for (SXmlKnot *areaKnot : Below(areas, "area")) {
            SHereArea area;
            area.mName = CXmlParser2::GetAttrib(areaKnot, "name");
            for (SXmlKnot *rectKnot : Below(areaKnot, "geoRect")) {
                SHereGeoRect rect;
                rect.mLeft = Number(rectKnot, "left");
                rect.mTop = Number(rectKnot, "top");
                rect.mRight = Number(rectKnot, "right");
                rect.mBottom = Number(rectKnot, "bottom");
                // The file may give the borders in either order; after the swaps left <= right and
                // top <= bottom hold. Latitudes top=55 and bottom=47 are stored as mTop 47 and
                // mBottom 55, so `mTop` is the smaller number.
                if (rect.mLeft > rect.mRight)
                    std::swap(rect.mLeft, rect.mRight);
                if (rect.mTop > rect.mBottom)
                    std::swap(rect.mTop, rect.mBottom);
                area.mRects.push_back(rect);
            }
            mAreas.push_back(std::move(area));
        }
    }
}

void CXmlHereMaps::ParseSchemes(SXmlKnot *root)
{
    std::vector<SXmlKnot *> schemeLists;
    CXmlParser2::FindKnots(root, schemeLists, "schemes");
    for (SXmlKnot *schemes : schemeLists) {
        for (SXmlKnot *schemeKnot : Below(schemes, "scheme")) {
            SHereScheme scheme;
            scheme.mName = CXmlParser2::GetAttrib(schemeKnot, "name");
            for (SXmlKnot *entryKnot : Below(schemeKnot, "copyright")) {
                SHereAttribution entry;
                entry.mLabel = CXmlParser2::TextVal(entryKnot);
                entry.mArea = CXmlParser2::GetAttrib(entryKnot, "area");
                entry.mZoomMin = Integer(entryKnot, "zoomMin");
                entry.mZoomMax = Integer(entryKnot, "zoomMax");
                scheme.mAttributions.push_back(std::move(entry));
            }
            mSchemes.push_back(std::move(scheme));
        }
    }
}

// An area hit by several overlapping rectangles, or several areas of one name, give that name
// once, because the result is a set. Names already in it stay.
void CXmlHereMaps::FindAreas(double longitude, double latitude, std::set<std::string> &names) const
{
    for (const SHereArea &area : mAreas)
        for (const SHereGeoRect &rect : area.mRects)
            if (rect.Contains(longitude, latitude))
                names.insert(area.mName);
}

void CXmlHereMaps::FindSchemes(int, double longitude, double latitude, std::vector<std::string> &list,
                               const std::string &schemeName) const
{
    std::set<std::string> areas;
    FindAreas(longitude, latitude, areas);
    for (const SHereScheme &scheme : mSchemes) {
        if (scheme.mName != schemeName)
            continue;
        for (const SHereAttribution &entry : scheme.mAttributions)
            if (areas.count(entry.mArea))
                list.push_back(entry.mLabel);
        // Ends at the first scheme of that name even if no label matched; a later scheme of the
        // same name is not consulted.
        return;
    }
}

void CXmlHereMaps::ShowAreas() const
{
    std::cout << "Show Areas\n";
    for (const SHereArea &area : mAreas) {
        std::cout << "  Name:" << area.mName << "\n";
        for (const SHereGeoRect &r : area.mRects)
            std::cout << "    l=" << r.mLeft << " r=" << r.mRight << " t=" << r.mTop << " b=" << r.mBottom << "\n";
    }
}

void CXmlHereMaps::ShowSchemes() const
{
    std::cout << "Show Schemes\n";
    for (const SHereScheme &scheme : mSchemes) {
        std::cout << "  Name:" << scheme.mName << "\n";
        for (const SHereAttribution &e : scheme.mAttributions)
            std::cout << "    Name=" << e.mLabel << " Area=" << e.mArea << " ZoomMin=" << e.mZoomMin
                      << " ZoomMax=" << e.mZoomMax << "\n";
    }
}
