/*
 * Holds the labels of one list and takes them from file records or user input to the screen.
 * Loading or adding fills mTextList, which owns the labels; the switches set or clear their kOn
 * bit; CheckVisible then picks the labels for the current camera into mVisibleVec, and drawing and
 * clicking work on that vector of plain pointers. Init has to come first, as loading, saving,
 * checking, drawing and adding turn back without it. The editing methods act on labels that carry
 * kSelectedString, so a selection call precedes them.
 */
#include "CGL_StringList.h"

#include "CFileIO.h"
#include "CGL_FontTableau.h"
#include "CGL_TableauList.h"
#include "EngineConstants.h"
#include "SRavaveParams.h"
#include "TraceHooks.h"

#include <GL/gl.h>

#include <algorithm>
#include <sstream>

int CGL_StringList::sLastVisible = -1;

namespace {

// SwitchMeerboden, SwitchGewaessernamen and SetAllVisible change both bits, while the category and
// flag switches change kOn alone, the bit that CheckVisible and Draw test.
constexpr unsigned kShownBits = CGL_TextString::kOn | CGL_TextString::kOn2;
constexpr unsigned kHighlightBits = kShownBits | CGL_TextString::kSelectedString;

// Bytes of a record's fixed part before an own colour, per file version.
int FixedPart(int version)
{
    // From 257 to 258 the flags grow from two to four bytes and the part from the curve count on
    // from two to six; 259 adds four more. The buffer in ReadRecords must hold the largest value.
    return version == 257 ? 20 : version == 258 ? 26 : 30;
}

// Builds a little-endian number from the highest byte down, whatever the byte order of the
// machine: 03 01 00 00 gives 0x0103 = 259.
uint32_t Le(const unsigned char *b, int bytes)
{
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | b[i];
    return value;
}

void SetBits(unsigned &state, unsigned bits, bool on)
{
    state = on ? (state | bits) : (state & ~bits);
}

} // namespace

CGL_StringList::CGL_StringList() = default;
CGL_StringList::~CGL_StringList() = default;

void CGL_StringList::Init(const SRavaveParams *view, double radiusBase, double radius, unsigned firstId, int kind)
{
    mParams.mRadiusBase = radiusBase;
    mParams.mRadius = radius;
    mNextId = firstId;
    mKind = kind;
    mStringMode = true;
    // The view is stored in static members, so the latest Init of either list sets it for the
    // labels of both.
    CGL_TextString::mRavaveParams = view;
    CGL_TextChar::mRavaveParams = view;
    mInit = true;
}

bool CGL_StringList::Ready() const
{
    if (!mInit)
        GlobalDebug("***** CGL_StringList init=false", 0);
    return mInit;
}

bool CGL_StringList::Load(const char *file, CGL_TableauList *tableaux, double distance)
{
    CFileIO io;
    if (!file || !io.OpenFileRead(file, std::ios::binary))
        return false;
    // The name is kept only while the records are read, for the damage message. The result of the
    // inner call is not passed on, because false is reserved for a file that cannot be opened.
    mFileName = file;
    Load(&io, tableaux, distance);
    io.CloseFile();
    mFileName.clear();
    return true;
}

bool CGL_StringList::Load(CFileIO *file, CGL_TableauList *tableaux, double distance)
{
    if (!Ready())
        return true;
    // The list may begin at any position of an open file, so the start is remembered, the end
    // found by seeking, and the position put back before the header is read.
    const int start = file->GetReadPos();
    file->SetReadPos2(0, std::ios::end);
    const int64_t end = file->GetReadPos();
    file->SetReadPos(start);

    unsigned char header[12];
    bool whole = end - start >= 12;
    if (whole) {
        file->ReadBytes(header, 12);
        // Version and count are taken as signed: a value with the top bit set turns negative and
        // fails the lower bound here, or the count check in ReadRecords.
        const int version = int32_t(Le(header + 4, 4));
        if (version < 257 || version > kFileVersion) {
            std::stringstream text;
            text << "Falsche Datei-Version, ist: " << version << " soll " << kFileVersion;
            GlobalShowError(text);
            return true;
        }
        whole = ReadRecords(file, version, int32_t(Le(header + 8, 4)), end, tableaux, distance);
    }
    if (!whole)
        GlobalShowError(("Die Beschriftungsdatei ist beschädigt: " + mFileName).c_str());
    return true;
}

bool CGL_StringList::ReadRecords(CFileIO *file, int version, int count, int64_t end, CGL_TableauList *tableaux,
                                 double distance)
{
    if (count < 0)
        return false;
    const int fixed = FixedPart(version);
    // Offset of the byte that counts the curve entries: 18, 20 and 24 for versions 257, 258 and
    // 259.
    const int curveAt = fixed - (version == 257 ? 2 : 6);
    for (int i = 0; i < count; ++i) {
        // The counts of a record are checked against the bytes left before it is read, so
        // a damaged file never yields labels made of whatever follows.
        const int at = file->GetReadPos();
        const int64_t left = end - at;
        if (at < 0 || left < fixed)
            return false;
        unsigned char part[30];
        file->ReadBytes(part, fixed);
        const uint32_t flags = Le(part + 2, version == 257 ? 2 : 4);
        // A record is its fixed part, 16 bytes of own colour if flagged in version 259, 13 bytes
        // per entry of the first count and 8 per curve entry. With colour, 10 entries and 3 curve
        // entries, version 259 needs 30 + 16 + 130 + 24 = 200 bytes.
        const int64_t length = fixed + ((version == kFileVersion && (flags & 0x10000)) ? 16 : 0)
            + 13 * int64_t(Le(part, 2)) + 8 * int64_t(part[curveAt]);
        if (length > left)
            return false;
        // Only the lengths were wanted so far; the label reads its record from the first byte
        // again.
        file->SetReadPos(at);

        auto label = std::make_unique<CGL_TextString>();
        const int id = label->Load(file, version, &mParams);
        label->mRealSize = label->mSize;
        // A label whose tableau is not found stays in the list but gets no layout here, and
        // CheckVisible passes over it while mTableau is null.
        label->mTableau = tableaux ? tableaux->GetTableau(id) : nullptr;
        label->mTableauId = uint16_t(id);
        // Adapts the stretch to the current distance before the first layout: at distance 3000
        // with a reference of 2000 the factor is 1.5 * 1.2 = 1.8. The test for a positive
        // reference also guards the division.
        if (label->mStretchMode >= 2 && label->mRefDistance > 0)
            label->Stretch(distance / label->mRefDistance * 1.2);
        if (label->mTableau) {
            label->TestKategorie();
            label->CalcVertexParams(false);
        }
        // Loaded labels start switched off and stay out of CheckVisible until a switch sets kOn,
        // unlike those from AddElem, which start switched on.
        label->mState &= ~unsigned(CGL_TextString::kOn);
        mTextList.push_back(std::move(label));
    }
    return true;
}

bool CGL_StringList::Save(const char *file, double distance)
{
    if (!Ready())
        return false;
    CFileIO io;
    if (!file || !io.OpenFileWrite(file, std::ios::binary))
        return false;
    Save(&io, distance);
    io.CloseFile();
    return true;
}

void CGL_StringList::Save(CFileIO *file, double distance)
{
    if (!Ready())
        return;
    // Tag, version and count take four bytes each; the shifts write the lowest byte first, as Le
    // expects when reading.
    unsigned char header[12] = {'S', 'L', 'S', 'T'};
    const uint32_t version = kFileVersion, count = uint32_t(mTextList.size());
    for (int i = 0; i < 4; ++i) {
        header[4 + i] = static_cast<unsigned char>(version >> (8 * i));
        header[8 + i] = static_cast<unsigned char>(count >> (8 * i));
    }
    file->WriteBytes(header, 12);
    // The count in the header covers the whole list, so switched-off labels are passed to Save
    // too. Leaving them out here would make the count disagree with the records.
    for (const auto &label : mTextList)
        label->Save(file, distance);
}

// Rebuilds mVisibleVec for the current camera. A label gets in when it is on, has a tableau and
// characters, suits the distance, has valid coordinates throughout and shows at least one
// character. Run it again after switching labels on, since Draw sees only what was collected here.
void CGL_StringList::CheckVisible(const std::set<CSegment> *visibleSegments, int level, double distance,
                                  double scale)
{
    if (!Ready())
        return;
    GlobalEnter("CGL_StringList::CheckVisible START", kTraceLabels);
    GlobalDebugT("Level=", level, kTraceLabels);
    GlobalDebugT("AbstandErde=", distance, kTraceLabels);
    GlobalDebugT("Scale=", scale, kTraceLabels);
    GlobalDebugT("TextList.size()=", mTextList.size(), kTraceLabels);
    GlobalDebugT("VisibleSegments->size()=", visibleSegments ? visibleSegments->size() : 0, kTraceLabels);
    mVisibleVec.clear();
    for (const auto &owned : mTextList) {
        CGL_TextString *label = owned.get();
        // The lower limit is exclusive and the upper inclusive: a range of 400 to 1000 excludes
        // distance 400 and includes 1000, so labels with adjoining ranges do not both appear at
        // the shared limit.
        if (!(label->mState & CGL_TextString::kOn) || !(label->mGrenzeVon < distance && distance <= label->mGrenzeBis)
            || !label->mTableau || label->mChars.empty())
            continue;
        bool inRange = true, anyShown = false;
        for (CGL_TextChar &c : label->mChars) {
            // One character with coordinates off the globe rejects the whole label, before a
            // segment is computed from them.
            if (c.mLong < -180 || c.mLong > 180 || c.mLati < -90 || c.mLati > 90) {
                inRange = false;
                break;
            }
            CSegment segment(0, 0, 0, CSegment::kAnyType);
            segment.GetSegment(level, c.mLong, c.mLati);
            if (mKind == 1)
                segment.Debug("CGL_StringList::CheckVisible", kTraceLabels);
            // At level 0 each character counts as shown without a lookup. At other levels a null
            // set shows nothing. The loop does not stop at the first hit, because every character
            // needs its own kShown flag.
            const bool shown = level == 0 || (visibleSegments && HasSegmentMatch(*visibleSegments, segment));
            SetBits(c.mFlags, CGL_TextChar::kShown, shown);
            anyShown = anyShown || shown;
        }
        if (!inRange || !anyShown)
            continue;
        // Direction first, then size, then vertices, so that the layout is computed from the final
        // state of the label.
        if (label->mReversed != mReverse)
            label->Reverse();
        label->CalcRealSize(distance, scale);
        if (mKind == 0)
            label->CalcVertexParams(false);
        mVisibleVec.push_back(label);
    }
    GlobalDebugT("mVisibleVec.size()=", mVisibleVec.size(), kTraceLabels);
    GlobalLeave("CGL_StringList::CheckVisible OK", kTraceLabels);
}

void CGL_StringList::DebugVisibleSegments(const std::set<CSegment> *segments) const
{
    if (segments)
        for (const CSegment &segment : *segments)
            segment.Debug("visible", kTraceLabels);
}

void CGL_StringList::Draw(double, bool, double) const
{
    GlobalDebug("CGL_StringList::Draw START", kTraceLabels);
    if (!Ready()) {
        GlobalShowError("***** CGL_StringList init=false");
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glLineWidth(1.0f);
    // kOn is tested again because a label may have been switched off since the last CheckVisible;
    // it then disappears at once, without a new check.
    for (const CGL_TextString *label : mVisibleVec)
        if (label->mState & CGL_TextString::kOn)
            label->Draw();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    // Puts the diffuse material back to white, so that a colour set while drawing labels does not
    // carry over into later lit drawing.
    static const float white[4] = {1, 1, 1, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
}

void CGL_StringList::DrawColorRect(double, bool, double) const
{
    for (const CGL_TextString *label : mVisibleVec)
        label->DrawColorRect();
}

// Goes through the whole list, including labels that are switched off or out of view; the overload
// without arguments keeps the sizes as they are.
void CGL_StringList::CalcVertexParams(double distance, double scale)
{
    for (const auto &label : mTextList) {
        label->CalcRealSize(distance, scale);
        label->CalcVertexParams(false);
    }
}

void CGL_StringList::CalcVertexParams()
{
    for (const auto &label : mTextList)
        label->CalcVertexParams(false);
}

// mReverse is left as it is, and CheckVisible calls Reverse again on each label it accepts whose
// mReversed differs from it.
void CGL_StringList::ReverseAll()
{
    for (const auto &label : mTextList) {
        label->Reverse();
        label->CalcVertexParams(false);
    }
}

void CGL_StringList::StretchFaktor(double factor)
{
    mStretchFaktor *= factor;
    for (const auto &label : mTextList) {
        if (!(label->mState & CGL_TextString::kOn) || label->mStretchMode <= 1)
            continue;
        // The quotient lets a label catch up on changes it missed while off: with its mStretch at
        // 1 and a total gone from 2 to 3, it is stretched by 3, not 1.5. A factor of 0 must not be
        // passed, as later factors only multiply the total.
        label->Stretch(mStretchFaktor / label->mStretch);
        label->mStretch = mStretchFaktor;
        label->CalcVertexParams(false);
    }
}

void CGL_StringList::SwitchKat(int category, bool on)
{
    for (const auto &label : mTextList)
        if (int(label->mKategorie) == category)
            SetBits(label->mState, CGL_TextString::kOn, on);
}

void CGL_StringList::SwitchMeerboden(bool on)
{
    for (const auto &label : mTextList)
        if (label->mFlags & 0x2000)
            SetBits(label->mState, kShownBits, on);
}

void CGL_StringList::SwitchGewaessernamen(ETexTableau tableau, bool on)
{
    // Labels are chosen by font tableau, and the two fixed categories keep their state even when
    // they use that tableau.
    for (const auto &label : mTextList)
        if (label->mTableau && label->mTableau->mId == int(tableau) && label->mKategorie != ESTRKAT_FIXED1
            && label->mKategorie != ESTRKAT_FIXED2)
            SetBits(label->mState, kShownBits, on);
}

void CGL_StringList::SwitchFlagProperty(int mask, bool on)
{
    // One common bit is enough: a mask of 0x3000 also reaches a label that has only 0x1000.
    for (const auto &label : mTextList)
        if (label->mFlags & unsigned(mask))
            SetBits(label->mState, CGL_TextString::kOn, on);
}

void CGL_StringList::GetActiveKats(std::set<int> &categories) const
{
    // Adds to the set without clearing it. A category counts as active as soon as one of its
    // labels is on.
    for (const auto &label : mTextList)
        if (label->mState & CGL_TextString::kOn)
            categories.insert(int(label->mKategorie));
}

void CGL_StringList::SetActiveKats(const std::set<int> &categories)
{
    // Only switches on; categories missing from the set keep their state. To restore a saved set
    // exactly, switch the others off beforehand.
    for (const auto &label : mTextList)
        if (categories.count(int(label->mKategorie)))
            label->mState |= CGL_TextString::kOn;
}

void CGL_StringList::SetAllVisible()
{
    for (const auto &label : mTextList)
        label->mState |= kShownBits;
}

bool CGL_StringList::SetVisible(int id, bool on)
{
    CGL_TextString *label = SearchId(id);
    if (!label)
        return false;
    // The previous label is cleared before the new one is set; the other way round, a repeated
    // call with the same id would undo itself. If that label belongs to the other list, the search
    // finds nothing and it stays highlighted there.
    if (CGL_TextString *last = SearchId(sLastVisible))
        last->mState &= ~kHighlightBits;
    sLastVisible = id;
    SetBits(label->mState, kHighlightBits, on);
    label->CalcVertexParams(false);
    return true;
}

// Takes the highlight off a label of this list by id, which SetVisible on the other list cannot
// do. sLastVisible stays unchanged.
bool CGL_StringList::ClearLastVisible(int id)
{
    CGL_TextString *label = SearchId(id);
    if (label)
        label->mState &= ~kHighlightBits;
    return label != nullptr;
}

int CGL_StringList::FindStrings(std::vector<CGL_TextString *> &result, const char *query)
{
    for (const auto &label : mTextList)
        if (label->Compare(query))
            result.push_back(label.get());
    // Hits are appended, so the return value includes what the caller passed in: 2 old entries and
    // 3 hits give 5. The pointers stay owned by the list.
    return int(result.size());
}

CGL_TextString *CGL_StringList::SearchId(int id) const
{
    for (const auto &label : mTextList)
        if (label->mId == id)
            return label.get();
    return nullptr;
}

CGL_TextString *CGL_StringList::SearchSelColor(const CPixel24 *pixel) const
{
    for (const auto &label : mTextList)
        if (pixel && label->mSelColor == *pixel)
            return label.get();
    return nullptr;
}

bool CGL_StringList::IsLoaded(int filePos) const
{
    return std::any_of(mTextList.begin(), mTextList.end(),
                       [filePos](const auto &label) { return label->mFilePos == filePos; });
}

std::string CGL_StringList::GetLayoutStringName(int id) const
{
    const CGL_TextString *label = SearchId(id);
    return label ? label->GetString() : std::string("??");
}

bool CGL_StringList::GetLayoutStringPosition(int id, double *lon, double *lat) const
{
    CGL_TextString *label = SearchId(id);
    if (!label)
        return false;
    label->GetMiddle(lon, lat);
    return true;
}

unsigned CGL_StringList::GetGrenzeVon(int id) const
{
    const CGL_TextString *label = SearchId(id);
    // An unknown id yields 400, so the result does not tell whether the label exists.
    return label ? label->mGrenzeVon : 400u;
}

bool CGL_StringList::GetKategorie(int id, std::string *text) const
{
    const CGL_TextString *label = SearchId(id);
    if (!label)
        return false;
    if (text)
        *text = label->GetKategorie();
    return true;
}

void CGL_StringList::DeselectAll()
{
    for (const auto &label : mTextList) {
        label->mState &= ~unsigned(CGL_TextString::kSelectedString);
        label->DeselectAll();
    }
}

// Makes this the only selected label and returns to string mode; null just clears the selection.
void CGL_StringList::SelectString(CGL_TextString *label)
{
    DeselectAll();
    mStringMode = true;
    if (label)
        label->mState |= CGL_TextString::kSelectedString;
}

void CGL_StringList::ClearSelected()
{
    for (const auto &label : mTextList)
        if (label->mState & CGL_TextString::kSelectedString)
            label->ClearSelected();
}

CGL_TextString *CGL_StringList::GetSelected() const
{
    for (const auto &label : mTextList)
        if (label->mState & CGL_TextString::kSelectedString)
            return label.get();
    return nullptr;
}

void CGL_StringList::SelectFirstChar()
{
    if (CGL_TextString *label = GetSelected())
        label->SelectFirst();
}

void CGL_StringList::SwitchSelectionMode()
{
    mStringMode = !mStringMode;
    if (!mStringMode) {
        SelectFirstChar();
        return;
    }
    // Calls the DeselectAll of each label, not that of the list, which would also clear
    // kSelectedString and lose the selected label.
    for (const auto &label : mTextList)
        label->DeselectAll();
}

void CGL_StringList::SelectCharNext(bool clear)
{
    for (const auto &label : mTextList)
        if (label->mState & CGL_TextString::kSelectedString)
            label->SelectNext(clear);
}

void CGL_StringList::SelectCharPrev(bool clear)
{
    for (const auto &label : mTextList)
        if (label->mState & CGL_TextString::kSelectedString)
            label->SelectPrev(clear);
}

void CGL_StringList::RotateSelected(ERotAngle kind, double amount, bool all)
{
    for (const auto &label : mTextList) {
        if (!(label->mState & CGL_TextString::kSelectedString))
            continue;
        // For EROT_ANGLE the word is turned as well, except in character mode with `all` set;
        // other kinds go to RotateSelected alone.
        if (kind == EROT_ANGLE && (mStringMode || !all))
            label->RotateWord(amount, all);
        label->RotateSelected(kind, amount, mStringMode);
        label->CalcVertexParams(false);
    }
}

void CGL_StringList::StretchSelected(double factor)
{
    for (const auto &label : mTextList)
        if (label->mState & CGL_TextString::kSelectedString) {
            label->StretchMitte(factor);
            label->CalcVertexParams(false);
        }
}

void CGL_StringList::ScaleSelected(double factor)
{
    for (const auto &label : mTextList)
        if (label->mState & CGL_TextString::kSelectedString)
            label->ScaleWord(float(factor));
}

CGL_TextString *CGL_StringList::AddElem(const char *text, const CGL_FontTableau *tableau, double lon, double lat,
                                        double height, double size, double angle, bool ownColour)
{
    if (!Ready())
        return nullptr;
    auto owned = std::make_unique<CGL_TextString>();
    CGL_TextString *label = owned.get();
    mTextList.push_back(std::move(owned));
    // The label points to the parameters of this list, so SetBorderStatus reaches it without a
    // loop, and the list has to outlive it at the same address.
    label->mParams = &mParams;
    label->mHeight = height;
    if (tableau)
        label->mTableauId = uint16_t(tableau->mId);
    label->Init(text, tableau, lon, lat, size);
    DeselectAll();
    // Ids count up from the value given to Init, and deleting labels does not free theirs for
    // reuse.
    label->mId = int(mNextId++);
    label->mState |= CGL_TextString::kOn | CGL_TextString::kRelayout | CGL_TextString::kFixedSize;
    label->mGrenzeVon = 0;
    label->mGrenzeBis = 20000;
    label->mRealSize = size;
    if (angle != 0.0)
        label->RotateWord(angle, true);
    // The same bit that makes ReadRecords expect 16 colour bytes in a record.
    if (ownColour)
        label->mFlags |= 0x10000;
    mStringMode = true;
    return label;
}

// Only switches the label off: it stays in the list, still goes through Save and can be switched
// on again. Remove is what destroys a label.
void CGL_StringList::DeleteString(CGL_TextString *label)
{
    if (label)
        label->mState &= ~unsigned(CGL_TextString::kOn);
}

void CGL_StringList::Remove(CGL_TextString *label)
{
    // The plain pointer has to leave mVisibleVec before the owner is erased, or Draw and
    // StringClicked would follow a dangling pointer.
    mVisibleVec.erase(std::remove(mVisibleVec.begin(), mVisibleVec.end(), label), mVisibleVec.end());
    mTextList.erase(std::remove_if(mTextList.begin(), mTextList.end(),
                                   [label](const auto &owned) { return owned.get() == label; }),
                    mTextList.end());
}

void CGL_StringList::DeleteSelected()
{
    // Several labels can be selected at once, so this repeats until none is left; each pass
    // removes one.
    while (CGL_TextString *label = GetSelected())
        Remove(label);
}

void CGL_StringList::DeleteLast()
{
    if (!mTextList.empty())
        Remove(mTextList.back().get());
}

void CGL_StringList::DeleteAll()
{
    mVisibleVec.clear();
    mTextList.clear();
}

void CGL_StringList::GetUserText(std::vector<SUserText> &records) const
{
    for (const auto &label : mTextList) {
        if (!(label->mState & CGL_TextString::kOn))
            continue;
        SUserText record;
        record.mText = label->GetString();
        record.mLongitude = label->mLong;
        record.mLatitude = label->mLati;
        record.mHeight = label->mHeight;
        record.mRotation = label->mWordAngle;
        record.mScale = label->mRealSize;
        records.push_back(record);
    }
}

CGL_TextString *CGL_StringList::StringClicked(const SRavaveParams *view, int x, int y)
{
    GlobalDebugT("mVisibleVec.size()=", mVisibleVec.size(), kTraceLabels);
    // Only labels accepted by the last CheckVisible can be hit. Where frames overlap, the one
    // earlier in the list wins.
    for (CGL_TextString *label : mVisibleVec) {
        if (!(label->mState & CGL_TextString::kOn) || label->mChars.empty())
            continue;
        CVector3<double> frame[4];
        label->GetFrameVerts(frame);
        if (view && view->RectClicked(frame, x, y)) {
            // Adds to the selection without clearing other labels; SelectString makes the hit the
            // only one.
            label->mState |= CGL_TextString::kSelectedString;
            GlobalDebug("CGL_StringList::StringClicked GETROFFEN", kTraceLabels);
            return label;
        }
    }
    GlobalDebug("CGL_StringList::StringClicked NULL", kTraceLabels);
    return nullptr;
}

// Returns whether a label was rolled over, so a caller can tell if anything changed.
bool CGL_StringList::ReleaseRollOver()
{
    bool any = false;
    for (const auto &label : mTextList)
        if (label->mState & CGL_TextString::kRolledOver) {
            label->mState &= ~unsigned(CGL_TextString::kRolledOver);
            label->CalcVertexParams(false);
            any = true;
        }
    return any;
}

CGL_TextString *CGL_StringList::GetRollOver() const
{
    for (const auto &label : mTextList)
        if (label->mState & CGL_TextString::kRolledOver)
            return label.get();
    return nullptr;
}

void CGL_StringList::SetBorderStatus(EBorderStatus status)
{
    switch (status) {
    case EBORDER_NONE:
        mParams.mBorderShown = mParams.mBorderHighlighted = 0;
        break;
    case EBORDER_SHOWN:
        mParams.mBorderShown = 1;
        mParams.mBorderHighlighted = 0;
        break;
    case EBORDER_HIGHLIGHTED:
        // mBorderShown keeps its value: after EBORDER_SHOWN both are 1, after EBORDER_NONE only
        // the highlight is.
        mParams.mBorderHighlighted = 1;
        break;
    default:
        break;
    }
}

void CGL_StringList::ReplaceFont(const CGL_FontTableau *from, const CGL_FontTableau *to)
{
    if (!from || !to)
        return;
    // Tableaux are matched by id, not address, and pointer and id are replaced together to stay in
    // step. The vertices are not recomputed here.
    for (const auto &label : mTextList)
        if (label->mTableau && label->mTableau->mId == from->mId) {
            label->mTableau = to;
            label->mTableauId = uint16_t(to->mId);
        }
}

void CGL_StringList::ReplaceFontType(EStringKat category, const CGL_FontTableau *tableau)
{
    if (!tableau)
        return;
    // Selects by category, so a label without a tableau receives one too and can then pass that
    // test in CheckVisible.
    for (const auto &label : mTextList)
        if (label->mKategorie == unsigned(category)) {
            label->mTableau = tableau;
            label->mTableauId = uint16_t(tableau->mId);
        }
}
