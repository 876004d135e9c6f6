/*
 * Turns a scene into text and back. Writing builds the whole text in one string stream, from the
 * scene's own fields and the owner's polygon and symbol lists, and stores it next to a side file
 * with the coordinate system. Reading parses a text in memory into a node tree and picks the
 * values out by element name, so writer and parsers must agree on these names and on number lists
 * separated by blanks. Drawings that were read wait in mLineVec until CleanAfterParsing drops
 * them, while symbols go straight into the owner's list.
 */
#include "CHRZSzene.h"

#include "CG3D_LocalScene.h"
#include "CXml.h"
#include "NStringTool.h"
#include "NXmlText.h"
#include "SSymbolInitParams.h"
#include "TraceHooks.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <fstream>
#include <locale>

const char *const CHRZSzene::kPrjText =
    "GEOGCS[\"Geographic Coordinate System\",DATUM[\"D_WGS84\",SPHEROID[\"WGS84\",6378137,298.257223560493]],"
    "PRIMEM[\"Greenwich\",0],UNIT[\"Degree\",0.017453292519943295]]";

namespace {
// Counted in bytes and without the extension, so the longest file name is 204 bytes with ".prj".
constexpr size_t kMaxPrjName = 200;

// QSaveFile writes to a temporary file and puts it in place only on commit, so a failed open or a
// short write leaves an existing file as it was. The && chain keeps that order and stops at the
// first failure.
bool WriteWhole(const std::string &path, const std::string &text)
{
    QSaveFile file(QString::fromLocal8Bit(path.c_str()));
    return file.open(QIODevice::WriteOnly)
        && file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size())
        && file.commit();
}

// Up to `count` numbers split at blanks; missing ones stay as they are.
template <class T>
void ReadNumbers(const std::string &text, T *values, int count)
{
    std::vector<std::string> fields;
    NStringTool::Split(text, &fields, ' ');
    // Doubled or leading blanks would otherwise count as fields and shift the numbers: "1  2" must
    // give 1 and 2, not 1, an empty field and 2.
    fields.erase(std::remove(fields.begin(), fields.end(), std::string()), fields.end());
    // Each of the `count` values is written, so callers may pass an uninitialised array. Where the
    // text is too short the rest becomes 0: "1 2" read with a count of 3 gives 1, 2, 0. Surplus
    // fields are ignored.
    for (int i = 0; i < count; ++i)
        values[i] = i < static_cast<int>(fields.size()) ? NStringTool::Cast<T>(fields[i]) : T(0);
}

// The first element of that name below the node, or null.
CKnotT<CXmlElem> *First(CXml &xml, CKnotT<CXmlElem> *below, const char *name)
{
    std::vector<CKnotT<CXmlElem> *> found;
    std::vector<int> depths;
    xml.Find(below, name, &found, &depths, -1);
    return found.empty() ? nullptr : found.front();
}

std::vector<CKnotT<CXmlElem> *> All(CXml &xml, CKnotT<CXmlElem> *below, const char *name)
{
    std::vector<CKnotT<CXmlElem> *> found;
    std::vector<int> depths;
    xml.Find(below, name, &found, &depths, -1);
    return found;
}

// Reads the text into `xml` and gives its "document" elements.
std::vector<CKnotT<CXmlElem> *> ReadDocuments(CXml &xml, const char *text, int size)
{
    // A size of 0 would make the reader take the text for a file path.
    if (text && size > 0)
        xml.Read(text, size);
    return All(xml, nullptr, "document");
}

// A missing element leaves *value alone, so whatever the caller put there beforehand acts as the
// default.
template <class T>
void ReadNumber(CXml &xml, CKnotT<CXmlElem> *below, const char *name, T *value)
{
    if (CKnotT<CXmlElem> *node = First(xml, below, name))
        *value = NStringTool::Cast<T>(node->mText);
}

// The counterpart of WriteValue: entities are decoded again, and a missing element leaves the
// string as it was.
void ReadText(CXml &xml, CKnotT<CXmlElem> *below, const char *name, std::string *value)
{
    if (CKnotT<CXmlElem> *node = First(xml, below, name))
        *value = NXmlText::Decode(node->mText);
}
} // namespace

// --- Writing -----------------------------------------------------------------------------

// The header is tab-separated lines for the server, not XML: its texts stay as they are,
// with line and field breaks made blanks.
void CHRZSzene::WriteHeaderInfo(std::ostringstream &out) const
{
    out << "HEADER\tSTART\n"
        << "COMMAND\tSAVE\n"
        << "OWNER\t" << CG3D_LocalScene::CleanName(mOwner) << "\n"
        << "NAME\t" << CG3D_LocalScene::CleanName(mName) << "\n"
        << "HEADER\tEND\n";
}

// The name goes out unchecked, so a leading slash makes the closing tag: "/symbol" gives
// </symbol>. Callers have to pair the two themselves.
void CHRZSzene::WriteTag(std::ostringstream &out, int indent, const char *name) const
{
    out << std::string(indent, '\t') << "<" << name << ">\n";
}

// The only writer that escapes its content, so free text such as names, links and titles has to go
// through here. The element name itself is not escaped.
void CHRZSzene::WriteValue(std::ostringstream &out, int indent, const char *name, const std::string &value) const
{
    out << std::string(indent, '\t') << "<" << name << ">" << NXmlText::Escape(value) << "</" << name << ">\n";
}

template <class T>
void CHRZSzene::WriteNumber(std::ostringstream &out, int indent, const char *name, T value) const
{
    out << std::string(indent, '\t') << "<" << name << ">";
    // Floating-point values of either width take the stream's precision, which SceneText sets;
    // integers such as ids and flags are written in full.
    if constexpr (std::is_floating_point_v<T>)
        out << static_cast<double>(value);
    else
        out << value;
    out << "</" << name << ">\n";
}

// Puts one blank between the values and none at the ends, the form that ReadNumbers splits again.
template <class T>
void CHRZSzene::WriteArray(std::ostringstream &out, int indent, const char *name, const T *values, int count) const
{
    out << std::string(indent, '\t') << "<" << name << ">";
    for (int i = 0; i < count; ++i)
        out << (i ? " " : "") << static_cast<double>(values[i]);
    out << "</" << name << ">\n";
}

void CHRZSzene::WritePolygons(std::ostringstream &out, int indent)
{
    if (!mPolygonList)
        return;
    for (auto &polygon : *mPolygonList) {
        // The fill itself is not written, only this flag, which ParseDrawings2 hands back in
        // mFlags. It is set on the live polygon, so writing a scene changes the owner's list.
        if (polygon->mFill)
            polygon->mFlags |= EPOLY_FLAG_FILLED;
        WriteTag(out, indent, "drawline2");
        const float colour[4] = {polygon->mColor.r, polygon->mColor.g, polygon->mColor.b, polygon->mColor.a};
        WriteArray(out, indent + 1, "color", colour, 4);
        WriteNumber(out, indent + 1, "width", polygon->mWidth);
        WriteNumber(out, indent + 1, "flags", polygon->mFlags);
        for (const CVectorA &v : polygon->mVertices) {
            const double xyz[3] = {v.x, v.y, v.z};
            WriteArray(out, indent + 1, "vert", xyz, 3);
        }
        WriteTag(out, indent, "/drawline2");
    }
}

void CHRZSzene::WriteSymbols(std::ostringstream &out, int indent) const
{
    if (!mSymbolEntryVec)
        return;
    // Optional texts are written only when they are not empty; on reading, a missing element
    // leaves the value SSymbolInitParams starts with.
    for (const auto &entry : *mSymbolEntryVec) {
        WriteTag(out, indent, "symbol");
        WriteNumber(out, indent + 1, "id", entry->mId);
        const double position[3] = {entry->mPos.x, entry->mPos.y, entry->mPos.z};
        WriteArray(out, indent + 1, "position", position, 3);
        WriteNumber(out, indent + 1, "scale", entry->mScale);
        WriteNumber(out, indent + 1, "rotation", entry->mRotation);
        // The order is nearest, then farthest distance; ParseSymbols reads the pair back into
        // mLimit[0] and mLimit[1].
        const float limit[2] = {entry->mMinDist, entry->mMaxDist};
        WriteArray(out, indent + 1, "limit", limit, 2);
        WriteValue(out, indent + 1, "mode3d", entry->mFlags & CG3D_SymbolEntry::FLAG_3D ? "1" : "0");
        if (!entry->mLink.empty())
            WriteValue(out, indent + 1, "link", entry->mLink);
        if (!entry->mTitel.empty())
            WriteValue(out, indent + 1, "titel", entry->mTitel);
        if (!entry->mText.empty())
            WriteValue(out, indent + 1, "text", entry->mText);
        WriteTag(out, indent, "/symbol");
    }
}

// The order of the parts is fixed here: header lines, XML declaration, then the document with
// camera, atlas map, layers, drawings, user texts and symbols. The header stands before the
// declaration, so a text with it is not well-formed XML as a whole.
std::string CHRZSzene::SceneText(bool withHeader)
{
    std::ostringstream out;
    // Must come before the first output. Under a global locale with a decimal comma or digit
    // grouping the numbers would otherwise be written in a form that depends on the machine.
    out.imbue(std::locale::classic());
    // The default of six significant digits would turn a longitude of 12.3456789 into 12.3457,
    // which moves a point by several metres.
    out.precision(14);
    if (withHeader)
        WriteHeaderInfo(out);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    WriteTag(out, 0, "hrz-szene");
    WriteTag(out, 0, "document");
    WriteValue(out, 1, "name", mName);
    WriteValue(out, 1, "owner", mOwner);
    WriteNumber(out, 1, "latitude", mLatitude);
    WriteNumber(out, 1, "longitude", mLongitude);
    WriteNumber(out, 1, "altitude", mAltitude);
    WriteNumber(out, 1, "rotation", mRotation);
    WriteNumber(out, 1, "tilt", mTilt);
    WriteValue(out, 1, "texture", mTexture);
    // A page code of 0 or less means no atlas map, and its three elements are left out. The reader
    // sets mPageCode to 0 first, so their absence reads back as no map.
    if (mPageCode > 0) {
        WriteNumber(out, 1, "docpage", mPageCode);
        WriteNumber(out, 1, "docatlas", mAtlasCode);
        WriteNumber(out, 1, "doctransp", mMapTransparency);
    }
    for (const std::string &layer : mLayers)
        WriteValue(out, 1, "layer", layer);
    WritePolygons(out, 1);
    for (const SUserText &text : mUserTexts) {
        WriteTag(out, 1, "usertext");
        WriteValue(out, 2, "text", text.mText);
        WriteNumber(out, 2, "long", text.mLongitude);
        WriteNumber(out, 2, "lati", text.mLatitude);
        WriteNumber(out, 2, "alti", text.mHeight);
        WriteNumber(out, 2, "scale", text.mScale);
        WriteNumber(out, 2, "rot", text.mRotation);
        WriteTag(out, 1, "/usertext");
    }
    WriteSymbols(out, 1);
    WriteTag(out, 0, "/document");
    WriteTag(out, 0, "/hrz-szene");
    return out.str();
}

// The file is named after the scene, not after the XML file: "maps/a.xml" with the scene name
// "Harz" gives "maps/Harz.prj". A path without a slash means the current folder. Both kinds of
// slash are recognised.
std::string CHRZSzene::PrjPath(const std::string &xmlPath) const
{
    const size_t slash = xmlPath.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? "." : xmlPath.substr(0, slash);
    // The scene name is typed by the user: it must not lead out of the folder.
    std::string name;
    // Slashes and control characters are dropped, not replaced, so "../x" becomes "..x" and stays
    // in the folder.
    for (char c : mName) {
        if (c != '/' && c != '\\' && static_cast<unsigned char>(c) >= 0x20 && c != 0x7f)
            name += c;
    }
    if (name.size() > kMaxPrjName)
        name.resize(kMaxPrjName);
    // Checked after the filtering, because a name such as "/" or "../" only becomes empty or ".."
    // through it.
    if (name.empty() || name == "." || name == "..")
        name = "szene";
    return folder + "/" + name + ".prj";
}

// A null path writes nothing. The side file comes first, and the scene text is written even if
// that failed.
bool CHRZSzene::CreateXmlFile(const char *path, bool withHeader)
{
    if (!path)
        return false;
    WriteWhole(PrjPath(path), std::string(kPrjText) + "\n");
    WriteWhole(path, SceneText(withHeader));
    return false;
}

// --- Reading -----------------------------------------------------------------------------

bool CHRZSzene::HoldsDocument(const char *text, int size)
{
    // Parses the whole text into a tree of its own and throws it away, so asking first and then
    // calling ParseXmlContent costs two parses.
    CXml xml;
    return !ReadDocuments(xml, text, size).empty();
}

// Elements missing from the text leave most fields at their earlier values; only the page code,
// layers, user texts and drawings are emptied. A text without a document sets mErrorCount to 1 and
// returns early: page code and layers are reset by then, but user texts, drawings and symbols are
// untouched.
void CHRZSzene::ParseXmlContent(const char *text, int size)
{
    mErrorCount = 0;
    mPageCode = 0;
    mLayers.clear();
    CXml xml;
    const std::vector<Node *> documents = ReadDocuments(xml, text, size);
    if (documents.empty()) {
        WriteWhole("xmltest.txt", text && size > 0 ? std::string(text, static_cast<size_t>(size)) : std::string());
        GlobalShowError("***** document tag not found");
        ++mErrorCount;
        return;
    }
    // Only the first document is read; further ones in the same text are ignored.
    Node *document = documents.front();
    ReadNumber(xml, document, "latitude", &mLatitude);
    ReadNumber(xml, document, "longitude", &mLongitude);
    ReadNumber(xml, document, "altitude", &mAltitude);
    ReadNumber(xml, document, "rotation", &mRotation);
    ReadNumber(xml, document, "tilt", &mTilt);
    ReadNumber(xml, document, "doctransp", &mMapTransparency);
    ReadText(xml, document, "name", &mName);
    ReadText(xml, document, "owner", &mOwner);
    ReadText(xml, document, "texture", &mTexture);
    ReadNumber(xml, document, "docpage", &mPageCode);
    ReadNumber(xml, document, "docatlas", &mAtlasCode);
    for (Node *layer : All(xml, document, "layer"))
        mLayers.push_back(NXmlText::Decode(layer->mText));

    ParseSymbols(xml, document);

    mUserTexts.clear();
    for (Node *node : All(xml, document, "usertext")) {
        SUserText userText;
        ReadText(xml, node, "text", &userText.mText);
        ReadNumber(xml, node, "long", &userText.mLongitude);
        ReadNumber(xml, node, "lati", &userText.mLatitude);
        ReadNumber(xml, node, "alti", &userText.mHeight);
        // These locals supply the defaults: a user text without the elements gets scale 1 and
        // rotation 0.
        float scale = 1.0f;
        float rotation = 0.0f;
        ReadNumber(xml, node, "scale", &scale);
        ReadNumber(xml, node, "rot", &rotation);
        userText.mScale = scale;
        userText.mRotation = rotation;
        mUserTexts.push_back(userText);
    }

    // Cleared once for both parsers, which append to it: the "drawline" entries come first, then
    // the "drawline2" entries.
    mLineVec.clear();
    ParseDrawings1(xml, document);
    ParseDrawings2(xml, document);
}

// Appends to the owner's list without clearing it, so reading a scene twice adds its symbols
// twice. Without a list the symbols are skipped.
void CHRZSzene::ParseSymbols(CXml &xml, Node *document)
{
    if (!mSymbolEntryVec)
        return;
    for (Node *node : All(xml, document, "symbol")) {
        SSymbolInitParams params;
        int id = 0;
        ReadNumber(xml, node, "id", &id);
        params.mId = static_cast<unsigned>(id);
        if (Node *position = First(xml, node, "position")) {
            double xyz[3];
            ReadNumbers(position->mText, xyz, 3);
            params.mPosition.Set(xyz[0], xyz[1], xyz[2]);
        }
        ReadNumber(xml, node, "scale", &params.mScale);
        ReadNumber(xml, node, "rotation", &params.mRotation);
        // The default for a symbol without a "limit" element; it has to be set before the read,
        // which overwrites both values.
        params.mLimit[1] = 12800.0f;
        if (Node *limit = First(xml, node, "limit"))
            ReadNumbers(limit->mText, params.mLimit, 2);
        ReadText(xml, node, "link", &params.mLink);
        ReadText(xml, node, "text", &params.mText);
        ReadText(xml, node, "titel", &params.mTitel);
        int mode3d = 0;
        ReadNumber(xml, node, "mode3d", &mode3d);
        params.mMode3d = mode3d != 0;
        auto entry = std::make_unique<CG3D_SymbolEntry>(params);
        // Marks the symbol as coming from a scene, so it can be told apart from others in the
        // shared list.
        entry->mFlags |= CG3D_SymbolEntry::FLAG_SZENE;
        mSymbolEntryVec->push_back(std::move(entry));
    }
}

// Reads the "drawline" form, which SceneText does not write; it writes drawings as "drawline2".
// The draw mode decides where the geometry goes: freehand points into mVertex, polygon points into
// mControl, and a straight line takes its two ends from s1, t1, s2 and t2. With another mode the
// line is kept without geometry.
void CHRZSzene::ParseDrawings1(CXml &xml, Node *document)
{
    for (Node *node : All(xml, document, "drawline")) {
        auto line = std::make_unique<SStdLine>();
        line->mWidth = 1.0f;
        if (Node *colour = First(xml, node, "color"))
            ReadNumbers(colour->mText, line->mColor, 4);
        ReadNumber(xml, node, "cindex", &line->mColorIndex);
        ReadNumber(xml, node, "width", &line->mWidth);
        ReadNumber(xml, node, "drawmode", &line->mDrawMode);
        int orient = 0;
        ReadNumber(xml, node, "orient", &orient);
        line->mOrient = orient != 0;
        ReadNumber(xml, node, "scale", &line->mScale);
        // The mode must have been read by now. The pointer stays null for modes without a point
        // list, which leads to the branch for the straight line.
        std::vector<CVector3<double>> *points = nullptr;
        if (line->mDrawMode == DRAWMODE_FREIHAND || line->mDrawMode == DRAWMODE_FREIHAND_FUELL)
            points = &line->mVertex;
        else if (line->mDrawMode == DRAWMODE_POLY || line->mDrawMode == DRAWMODE_POLY_FUELL)
            points = &line->mControl;
        if (points) {
            for (Node *vert : All(xml, node, "vert")) {
                double xyz[3];
                ReadNumbers(vert->mText, xyz, 3);
                points->emplace_back(xyz[0], xyz[1], xyz[2]);
            }
        } else if (line->mDrawMode == DRAWMODE_LINIE) {
            ReadNumber(xml, node, "s1", &line->mS1);
            ReadNumber(xml, node, "s2", &line->mS2);
            ReadNumber(xml, node, "t1", &line->mT1);
            ReadNumber(xml, node, "t2", &line->mT2);
        }
        mLineVec.push_back(std::move(line));
    }
}

// Reads what WritePolygons writes. There is no draw mode here: the points go to mVertex and the
// kind of drawing is told by the flags.
void CHRZSzene::ParseDrawings2(CXml &xml, Node *document)
{
    for (Node *node : All(xml, document, "drawline2")) {
        auto line = std::make_unique<SStdLine>();
        if (Node *colour = First(xml, node, "color"))
            ReadNumbers(colour->mText, line->mColor, 4);
        ReadNumber(xml, node, "cindex", &line->mColorIndex);
        ReadNumber(xml, node, "width", &line->mWidth);
        ReadNumber(xml, node, "flags", &line->mFlags);
        for (Node *vert : All(xml, node, "vert")) {
            double xyz[3];
            ReadNumbers(vert->mText, xyz, 3);
            line->mVertex.emplace_back(xyz[0], xyz[1], xyz[2]);
        }
        mLineVec.push_back(std::move(line));
    }
}

// Destroys the parsed lines, so anything needed from mLineVec must be taken over first. User texts
// and the symbols already handed to the owner stay.
void CHRZSzene::CleanAfterParsing()
{
    mLineVec.clear();
}
