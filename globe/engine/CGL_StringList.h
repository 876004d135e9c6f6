#pragma once

#include "CGL_TextString.h"
#include "CPixel24.h"
#include "CSegment.h"
#include "ELabelTypes.h"
#include "SCharParams.h"
#include "SUserText.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CFileIO.h"
class CGL_FontTableau;
class CGL_TableauList;
struct SRavaveParams;

// A list of labels on the globe with their shared layout parameters: read from and written
// to a string-list file ("SLST", versions 257 to 259), chosen for display after every camera
// change by distance range and visible segments, sized, drawn, picked by click or colour,
// searched, switched by category and, for the user's own texts, added, edited and deleted.
// The globe has two: the layout list of place names and the user list.
class CGL_StringList
{
public:
    static constexpr int kFileVersion = 259;
    static constexpr unsigned kFirstId = 100000;

    CGL_StringList();
    ~CGL_StringList();
    CGL_StringList(const CGL_StringList &) = delete;
    CGL_StringList &operator=(const CGL_StringList &) = delete;

    // kind 0: layout list (labels re-laid out at every visibility check); 1: user list.
    void Init(const SRavaveParams *view, double radiusBase, double radius, unsigned firstId, int kind);
    bool IsInit() const { return mInit; }

    // False only when the file cannot be opened. A wrong version or a damaged file is
    // shown to the user; the labels read before the damage stay.
    bool Load(const char *file, CGL_TableauList *tableaux, double distance);
    bool Load(CFileIO *file, CGL_TableauList *tableaux, double distance);
    bool Save(const char *file, double distance);
    void Save(CFileIO *file, double distance);

    void CheckVisible(const std::set<CSegment> *visibleSegments, int level, double distance, double scale);
    void DebugVisibleSegments(const std::set<CSegment> *segments) const;
    void Draw(double = 0, bool = false, double = 0) const;
    void DrawColorRect(double = 0, bool = false, double = 0) const;
    void CalcVertexParams(double distance, double scale);
    void CalcVertexParams();
    void ReverseAll();
    void StretchFaktor(double factor);

    void SwitchKat(int category, bool on);
    void SwitchMeerboden(bool on);
    void SwitchGewaessernamen(ETexTableau tableau, bool on);
    void SwitchFlagProperty(int mask, bool on);
    void GetActiveKats(std::set<int> &categories) const;
    void SetActiveKats(const std::set<int> &categories);
    void SetAllVisible();
    bool SetVisible(int id, bool on);
    bool ClearLastVisible(int id);

    int FindStrings(std::vector<CGL_TextString *> &result, const char *query);
    CGL_TextString *SearchId(int id) const;
    CGL_TextString *SearchSelColor(const CPixel24 *pixel) const;
    bool IsLoaded(int filePos) const;
    CGL_TextString *GetLayoutString(int id) const { return SearchId(id); }
    std::string GetLayoutStringName(int id) const;
    bool GetLayoutStringPosition(int id, double *lon, double *lat) const;
    unsigned GetGrenzeVon(int id) const;
    bool GetKategorie(int id, std::string *text) const;

    void DeselectAll();
    void SelectString(CGL_TextString *label);
    void ClearSelected();
    CGL_TextString *GetSelected() const;
    void SelectFirstChar();
    void SwitchSelectionMode();
    void SelectCharNext(bool clear);
    void SelectCharPrev(bool clear);
    void RotateSelected(ERotAngle kind, double amount, bool all);
    void StretchSelected(double factor);
    void ScaleSelected(double factor);

    CGL_TextString *AddElem(const char *text, const CGL_FontTableau *tableau, double lon, double lat, double height,
                            double size, double angle, bool ownColour);
    void DeleteString(CGL_TextString *label);
    void DeleteSelected();
    void DeleteLast();
    void DeleteAll();
    // Switched-off (deleted) texts are not exported.
    void GetUserText(std::vector<SUserText> &records) const;

    CGL_TextString *StringClicked(const SRavaveParams *view, int x, int y);
    bool ReleaseRollOver();
    CGL_TextString *GetRollOver() const;
    void SetBorderStatus(EBorderStatus status);
    void ReplaceFont(const CGL_FontTableau *from, const CGL_FontTableau *to);
    void ReplaceFontType(EStringKat category, const CGL_FontTableau *tableau);

    int Size() const { return int(mTextList.size()); }
    CGL_TextString *At(int index) const { return mTextList[size_t(index)].get(); }
    const std::vector<CGL_TextString *> &VisibleStrings() const { return mVisibleVec; }
    double StretchFaktorTotal() const { return mStretchFaktor; }

    bool mReverse = false;
    bool mStringMode = true;

private:
    bool Ready() const;
    // Reads the records after the header; false when the file ended inside one.
    bool ReadRecords(CFileIO *file, int version, int count, int64_t end, CGL_TableauList *tableaux, double distance);
    void Remove(CGL_TextString *label);

    bool mInit = false;
    std::vector<std::unique_ptr<CGL_TextString>> mTextList;
    unsigned mNextId = kFirstId;
    SCharParams mParams;
    std::vector<CGL_TextString *> mVisibleVec;
    int mKind = 0;
    double mStretchFaktor = 1.0;
    std::string mFileName; // of the file being read, for the damaged-file message

    // The id last shown by SetVisible, shared by every list.
    static int sLastVisible;
};
