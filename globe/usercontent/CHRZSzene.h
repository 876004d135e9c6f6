#pragma once

#include "CG3D_SymbolEntry.h"
#include "CTessPolygon.h"
#include "CVectorA.h"
#include "SStdLine.h"
#include "SUserText.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

class CXml;
template <class T>
class CKnotT;
struct CXmlElem;

// One scene: camera, globe texture, layers, the atlas map over the globe, drawings, user
// texts and symbols. It writes the scene text (the server's header lines, then an
// "hrz-szene" document) with a ".prj" side file, and reads a scene text from memory.
// Texts are written escaped (& < > " [ ] as entities) and decoded when read.
class CHRZSzene
{
public:
    using Polygon = CTessPolygon<CVectorA, double>;
    using Node = CKnotT<CXmlElem>;

    // The coordinate system written into the side file.
    static const char *const kPrjText;

    // Writes the side file, then the scene text (with the header lines when asked).
    // Each file fails on its own; the result carries no meaning and is always false.
    bool CreateXmlFile(const char *path, bool withHeader);
    // The side file's path: the XML file's folder and the scene name made safe for a
    // file name; empty when it would not lie in that folder.
    std::string PrjPath(const std::string &xmlPath) const;
    // The scene text the writer writes.
    std::string SceneText(bool withHeader);

    // Reads a scene text; mErrorCount is 0 when it was read.
    void ParseXmlContent(const char *text, int size);
    // Whether ParseXmlContent would read the text: it holds a "document" element.
    static bool HoldsDocument(const char *text, int size);
    void CleanAfterParsing();

    std::string mName;
    std::string mOwner;
    double mLatitude = 0.0;
    double mLongitude = 0.0;
    double mRotation = 0.0;
    double mTilt = 0.0;
    double mAltitude = 12800.0;
    std::vector<std::string> mLayers;
    std::vector<SUserText> mUserTexts;
    std::string mTexture;
    int mErrorCount = 0;
    int mPageCode = 0;
    int mAtlasCode = 0;
    double mMapTransparency = 0.0;
    std::vector<std::unique_ptr<SStdLine>> mLineVec;
    // Set by the owner: the symbols written, and the list the reader appends to.
    std::vector<std::unique_ptr<CG3D_SymbolEntry>> *mSymbolEntryVec = nullptr;
    // Set by the owner: the drawing tool's polygons, written.
    std::vector<std::unique_ptr<Polygon>> *mPolygonList = nullptr;

private:
    void WriteHeaderInfo(std::ostringstream &out) const;
    void WriteTag(std::ostringstream &out, int indent, const char *name) const;
    void WriteValue(std::ostringstream &out, int indent, const char *name, const std::string &value) const;
    template <class T>
    void WriteNumber(std::ostringstream &out, int indent, const char *name, T value) const;
    template <class T>
    void WriteArray(std::ostringstream &out, int indent, const char *name, const T *values, int count) const;
    void WritePolygons(std::ostringstream &out, int indent);
    void WriteSymbols(std::ostringstream &out, int indent) const;

    void ParseSymbols(CXml &xml, Node *document);
    void ParseDrawings1(CXml &xml, Node *document);
    void ParseDrawings2(CXml &xml, Node *document);
};
