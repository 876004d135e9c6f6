#pragma once

#include "SHereRecords.h"
#include "SXmlKnot.h"

#include <set>
#include <string>
#include <vector>

// The satellite service's coverage areas and the attribution labels of its schemes, read
// from the tree of the shipped area file; which labels apply at a point.
class CXmlHereMaps
{
public:
    // ParseAreas, then ParseSchemes.
    void ParseXml(SXmlKnot *root);
    // Appends every "area" below an "areas" element, with its "geoRect"s.
    void ParseAreas(SXmlKnot *root);
    // Appends every "scheme" below a "schemes" element, with its "copyright" entries.
    void ParseSchemes(SXmlKnot *root);

    // Appends the labels of the first scheme named `scheme` whose area contains the point
    // (degrees, borders included), in the scheme's order, repeats kept. The zoom level and
    // the entries' zoom limits do not restrict them.
    void FindSchemes(int zoom, double longitude, double latitude, std::vector<std::string> &list,
                     const std::string &scheme) const;
    // The names of the areas that contain the point.
    void FindAreas(double longitude, double latitude, std::set<std::string> &names) const;

    // Listings on standard output.
    void ShowAreas() const;
    void ShowSchemes() const;

    const std::vector<SHereArea> &Areas() const { return mAreas; }
    const std::vector<SHereScheme> &Schemes() const { return mSchemes; }

private:
    std::vector<SHereArea> mAreas;
    std::vector<SHereScheme> mSchemes;
};
