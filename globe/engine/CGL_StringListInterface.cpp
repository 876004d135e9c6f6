/*
 * Loads the label fonts and keeps two label lists for the globe, one read from a layout file for
 * the language and one for the user's texts. Init goes from fonts to layout list to user list,
 * because the labels point at the fonts. The lists, the selected text and the owner are static and
 * so shared by all interfaces; font swaps and Delete do nothing while another interface is the
 * owner. List drawing, queries and edits check mInit first and then go on to one of the lists. The
 * edits act on the single text that was last clicked or newly typed in.
 */
#include "CGL_StringListInterface.h"

#include "CBoundingBox.h"
#include "CBoundingBox3D.h"
#include "CException.h"
#include "CGL_FontTableau.h"
#include "CGL_StringList.h"
#include "CGL_TextString.h"
#include "EngineConstants.h"
#include "NGLprimitives.h"
#include "NRavaveTools.h"
#include "ResourcePaths.h"
#include "TraceHooks.h"

#include <GL/gl.h>

#include <sstream>

// Static, so a second interface works on the same lists, while mInit, mLanguage and the fonts
// belong to each interface.
std::unique_ptr<CGL_StringList> CGL_StringListInterface::sLayoutList;
std::unique_ptr<CGL_StringList> CGL_StringListInterface::sUserList;
// Points into sUserList without owning the text, so it has to be cleared whenever that text or the
// whole list goes.
CGL_TextString *CGL_StringListInterface::sSelectedUserString = nullptr;
// Window rectangle from the last successful GetSelectedRect; DrawTestRect2D draws it.
CRectT<float> CGL_StringListInterface::sSelectedRect;
const CGL_StringListInterface *CGL_StringListInterface::sOwner = nullptr;

namespace {

// The two factors are reciprocal to within rounding (1.1 * 0.9090909 is about 1), so enlarging
// once and shrinking once brings a text back to its size.
constexpr float kEnlarge = 1.1f;
constexpr float kShrink = 0.9090909f;
constexpr double kTurnStep = 4.5;

// The label fonts in loading order, with the glyph corrections each needs.
struct SFontEntry {
    int id;
    const char *picture;
    const char *table;
    int symbolGlyph; // 0: none
    // Read only when symbolGlyph is not 0, which is why the entries without a symbol leave it
    // empty.
    int symbolRect[4];
    int trim[4];     // all 0: no trim
};

// Ids must be unique, since Init skips an id that is already loaded. Both fonts of a pair in
// kFontPairs name the same glyph table and differ in the picture, some also in the trim. A new
// pair needs its two entries here as well as its line in kFontPairs.
constexpr SFontEntry kFonts[] = {
    {ETEXTAB_NORMAL, "font_phys_03.png", "Rect-Arial.bin", 158, {390, 460, 430, 500}, {-2, -2, 2, 2}},
    {ETEXTAB_NORMAL_SAT, "normal_weiss_schatten.png", "Rect-Arial.bin", 158, {390, 460, 430, 500}, {-4, -4, 4, 4}},
    {ETEXTAB_MEERBODEN, "font_meeresboden_phys.png", "Rect-Arial-0-italic.bin", 0, {}, {-4, -4, 4, 4}},
    {ETEXTAB_MEERBODEN_SAT, "font_meeresboden_sat.png", "Rect-Arial-0-italic.bin", 0, {}, {-4, -4, 4, 4}},
    {ETEXTAB_ITALIC, "Arial-italic.png", "Rect-Arial-0-italic.bin", 0, {}, {-4, -4, 4, 4}},
    {ETEXTAB_ITALIC_SAT, "kursiv_weiss_schatten.png", "Rect-Arial-0-italic.bin", 0, {}, {-4, -4, 6, 4}},
    {ETEXTAB_RIVERS, "font_rivers.png", "Rect-Font-Rivers.bin", 159, {417, 450, 457, 500}, {-4, -4, 4, 4}},
    {ETEXTAB_RIVERS_SAT, "font_gewaesser_sat.png", "Rect-Font-Rivers.bin", 159, {417, 450, 457, 500}, {0, 0, 0, 0}},
};

// Physical-map font -> satellite font; the satellite map uses the pairs the other way.
constexpr std::pair<ETexTableau, ETexTableau> kFontPairs[] = {
    {ETEXTAB_NORMAL, ETEXTAB_NORMAL_SAT},
    {ETEXTAB_MEERBODEN, ETEXTAB_MEERBODEN_SAT},
    {ETEXTAB_RIVERS, ETEXTAB_RIVERS_SAT},
    {ETEXTAB_ITALIC, ETEXTAB_ITALIC_SAT},
};

} // namespace

CGL_StringListInterface::CGL_StringListInterface() = default;

// The body runs before the members are destroyed, so the lists are gone before mFonts frees the
// fonts. When another interface has become the owner, the lists stay.
CGL_StringListInterface::~CGL_StringListInterface()
{
    // The lists point at this interface's fonts.
    if (sOwner == this)
        Delete();
}

std::string CGL_StringListInterface::LayoutFile(ELanguage language)
{
    return language == ELANGUAGE_GERMAN ? "Resource1x/Layout/Layout_german.lst" : "Resource1x/Layout/Layout.lst";
}

bool CGL_StringListInterface::Init(const SRavaveParams *view, ELanguage language)
{
    GlobalEnter("CGL_StringListInterface::Init START", kTraceLabels);
    Delete();
    // Set before the lists are built: InitStringList ends in ReplaceFont, which does nothing for
    // an interface that is not the owner.
    sOwner = this;
    // The fonts are loaded once; they live as long as the interface.
    for (const SFontEntry &font : kFonts) {
        if (mTableauList.Find(font.id))
            continue;
        CGL_FontTableau *tableau = AddFont(kFontFolder, font.picture, font.table, font.id);
        // A font that fails to load is left out and the others still load. ReplaceFont later skips
        // a pair that lacks one of its fonts.
        if (!tableau)
            continue;
        if (font.symbolGlyph)
            tableau->Rect(font.symbolGlyph, font.symbolRect[0], font.symbolRect[1], font.symbolRect[2],
                          font.symbolRect[3]);
        // One value other than 0 is enough to pass on all four. ETEXTAB_RIVERS_SAT has four zeros
        // and keeps its rectangles untrimmed.
        if (font.trim[0] || font.trim[1] || font.trim[2] || font.trim[3])
            tableau->TrimRects(font.trim[0], font.trim[1], font.trim[2], font.trim[3]);
    }
    // If the layout file cannot be loaded, the exception skips the user list and mInit too, so the
    // methods that check mInit return early instead of reaching for a list.
    try {
        InitStringList(view, language);
        sUserList = std::make_unique<CGL_StringList>();
        sUserList->Init(view, 25.0, 25.0, CGL_StringList::kFirstId, 1);
        mInit = true;
    } catch (const CException &) {
        GlobalShowError(("Fehler in CGL_StringListInterface::Init Datei:" + LayoutFile(language)).c_str());
    }
    GlobalLeave("CGL_StringListInterface::Init OK", kTraceLabels);
    return true;
}

void CGL_StringListInterface::InitStringList(const SRavaveParams *view, ELanguage language)
{
    if (int(language) == mLanguage)
        return;
    std::set<int> categories;
    // On the first load there is no list to ask. The set then stays empty, and the new list keeps
    // the categories it has after loading.
    if (mLanguage != kNoLanguage && sLayoutList)
        sLayoutList->GetActiveKats(categories);

    // The new labels go into a fresh list, so a missing file keeps the present one.
    auto list = std::make_unique<CGL_StringList>();
    list->Init(view, 25.001, 25.001, CGL_StringList::kFirstId, 0);
    const std::string file = LayoutFile(language);
    // The fonts must already be in mTableauList, because the list gets them from there while
    // loading. Without a view the distance is taken as 0.
    if (!list->Load(gpa(file).c_str(), &mTableauList, view ? view->mAbstandErde : 0.0))
        throw CException(1, file);
    if (!categories.empty())
        list->SetActiveKats(categories);
    // Goes to the local list, since sLayoutList is still the previous one. It must come before
    // SetFontsLandscape: on the satellite map the landscape labels first get ETEXTAB_ITALIC and
    // are then swapped to ETEXTAB_ITALIC_SAT with the rest.
    if (const CGL_FontTableau *italic = mTableauList.Find(ETEXTAB_ITALIC))
        list->ReplaceFontType(ESTRKAT_LANDSCAPES, italic);
    // From here on nothing is thrown for a missing file. The move frees the previous list, and the
    // language is noted only now, so a language that failed to load can be asked for again.
    sLayoutList = std::move(list);
    mLanguage = language;
    // Works on sLayoutList, so it has to follow the move.
    if (view)
        SetFontsLandscape(view->mLandscape);
}

// Ends the lists and the selection but keeps mFonts and mTableauList, so a later Init finds the
// fonts already loaded. With another owner nothing changes, not even mInit.
void CGL_StringListInterface::Delete()
{
    if (sOwner && sOwner != this)
        return;
    sSelectedUserString = nullptr;
    sLayoutList.reset();
    sUserList.reset();
    sOwner = nullptr;
    mInit = false;
}

CGL_FontTableau *CGL_StringListInterface::AddFont(const std::string &directory, const char *picture,
                                                  const char *glyphTable, int id)
{
    const std::string folder = gpa(directory);
    auto font = std::make_unique<CGL_FontTableau>();
    // Has to be set before AddTableau, which takes the id as the key.
    font->mId = id;
    // Each font comes in a physical and a satellite form, and a view draws few of them: the
    // pictures are read when a label first draws with them.
    if (!font->LoadPngAlphaOnUse(folder + picture, folder + glyphTable, int(GlobalWindowHeight()), ETEXMODE_MIPMAPS)) {
        GlobalDebug(("***** CGL_StringListInterface::AddFont: not loaded " + folder + picture).c_str(), 0);
        // Nothing has been registered yet, and the unique_ptr frees the font on return.
        return nullptr;
    }
    mTableauList.AddTableau(font.get());
    // The vector owns the font and mTableauList only points at it. Growth of the vector moves the
    // unique_ptrs, not the fonts, so those pointers stay valid.
    mFonts.push_back(std::move(font));
    return mFonts.back().get();
}

// Variant with the alpha channel in a picture of its own. Unlike the other overload it throws
// CException with the picture name on failure. Neither picture name may be null, as both are
// appended to the folder.
CGL_FontTableau *CGL_StringListInterface::AddFont(const std::string &directory, const char *picture,
                                                  const char *alphaPicture, const char *glyphTable, int id)
{
    const std::string folder = gpa(directory);
    // The glyph table is optional. Null becomes an empty path here, because adding a null pointer
    // to a string is undefined.
    const std::string table = glyphTable ? folder + glyphTable : std::string();
    auto font = std::make_unique<CGL_FontTableau>();
    font->mId = id;
    if (!font->Load(folder + picture, folder + alphaPicture, table, int(GlobalWindowHeight()), ETEXMODE_MIPMAPS))
        throw CException(1, picture);
    std::stringstream text;
    text << "CGL_StringListInterface::AddFont base=" << directory << " tab=" << picture << " alpha=" << alphaPicture
         << " rec=" << (glyphTable ? glyphTable : "") << " id=" << id;
    GlobalShowOpenGLError(text.str().c_str());
    mTableauList.AddTableau(font.get());
    mFonts.push_back(std::move(font));
    return mFonts.back().get();
}

// Landscapes other than physical and satellite leave the fonts as they are. No font occurs in two
// pairs, so one swap cannot undo or repeat another and their order does not matter.
void CGL_StringListInterface::SetFontsLandscape(ELandscape landscape)
{
    if (landscape != ELANDSCAPE_PHYSICAL && landscape != ELANDSCAPE_SATELLITE)
        return;
    for (const auto &pair : kFontPairs) {
        if (landscape == ELANDSCAPE_SATELLITE)
            ReplaceFont(pair.first, pair.second);
        else
            ReplaceFont(pair.second, pair.first);
    }
}

void CGL_StringListInterface::ReplaceFont(ETexTableau from, ETexTableau to)
{
    const CGL_FontTableau *a = mTableauList.Find(from), *b = mTableauList.Find(to);
    // The labels point at the owner's fonts. A font from another interface would not match them,
    // and could be freed while the lists still use it.
    if (sOwner == this && sLayoutList && a && b)
        sLayoutList->ReplaceFont(a, b);
}

void CGL_StringListInterface::ReplaceFontType(EStringKat category, ETexTableau font)
{
    const CGL_FontTableau *tableau = mTableauList.Find(font);
    if (sOwner == this && sLayoutList && tableau)
        sLayoutList->ReplaceFontType(category, tableau);
}

void CGL_StringListInterface::CheckVisible(const std::set<CSegment> *visibleSegments, const SRavaveParams *view)
{
    if (!mInit || !view)
        return;
    // Both lists get the same scale, which grows with the distance: 9000 gives 100, 4500 gives 50.
    const double scale = view->mAbstandErde / 90.0;
    sLayoutList->CheckVisible(visibleSegments, view->mLevel, view->mAbstandErde, scale);
    sUserList->CheckVisible(visibleSegments, view->mLevel, view->mAbstandErde, scale);
}

void CGL_StringListInterface::DrawStringListLayout(const SRavaveParams *)
{
    if (!mInit)
        return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    sLayoutList->Draw();
}

void CGL_StringListInterface::DrawStringListUser(const SRavaveParams *)
{
    if (!mInit)
        return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // Without the depth test the user's texts cover whatever was drawn before them, so they belong
    // after the globe and the layout labels. This method does not switch the test on again.
    glDisable(GL_DEPTH_TEST);
    sUserList->Draw();
}

void CGL_StringListInterface::StretchFaktor(double factor)
{
    if (mInit)
        sLayoutList->StretchFaktor(factor);
}

void CGL_StringListInterface::SwitchLayoutKat(EStringKat category, bool on)
{
    if (mInit)
        sLayoutList->SwitchKat(category, on);
}

bool CGL_StringListInterface::GetReverse() const
{
    return mInit && sLayoutList->mReverse;
}

// The flag lives in the layout list, so a call made before Init has succeeded is dropped, not
// remembered.
void CGL_StringListInterface::SetReverse(bool reverse)
{
    if (mInit)
        sLayoutList->mReverse = reverse;
}

bool CGL_StringListInterface::GetLayoutStringPosition(int id, double *lon, double *lat) const
{
    // The check of mInit comes first, so without labels the call returns false and lon and lat
    // keep the caller's values.
    return mInit && sLayoutList->GetLayoutStringPosition(id, lon, lat);
}

std::string CGL_StringListInterface::GetLayoutStringName(int id) const
{
    return mInit ? sLayoutList->GetLayoutStringName(id) : std::string("??");
}

bool CGL_StringListInterface::GetLayoutStringKategorie(int id, std::string *text) const
{
    return mInit && sLayoutList->GetKategorie(id, text);
}

unsigned CGL_StringListInterface::GetGrenzeVon(int id) const
{
    return mInit ? sLayoutList->GetGrenzeVon(id) : 400u;
}

bool CGL_StringListInterface::SetVisible(int id, bool on)
{
    return mInit && sLayoutList->SetVisible(id, on);
}

int CGL_StringListInterface::FindStrings(std::vector<CGL_TextString *> &result, const char *query)
{
    // Without labels the vector is untouched and its present size is returned, so hits the caller
    // had already collected still count.
    return mInit ? sLayoutList->FindStrings(result, query) : int(result.size());
}

void CGL_StringListInterface::AddUserString(const SRavaveParams *view, const char *text, double lon, double lat,
                                            float height)
{
    const CGL_FontTableau *font = mTableauList.Find(ETEXTAB_NORMAL);
    if (!mInit || !font || !view)
        return;
    GlobalEnter("CGL_StringListInterface::AddUserString START", kTraceLabels);
    // The height loses its fraction before the conversion: 12.7 counts as 12. The text scale below
    // follows the viewing distance, so 6000 gives 0.05 and a text placed from twice as far is
    // twice as large on the globe.
    const double modelHeight = NRavaveTools::HeightToModelspace(double(int(height)));
    GlobalDebugT("Hoehe:", height, kTraceLabels);
    GlobalDebugT("Altitude:", modelHeight, kTraceLabels);
    // Turned once by the view rotation, so the text reads level on the screen.
    CGL_TextString *label = sUserList->AddElem(text, font, lon, lat, modelHeight, view->mAbstandErde / 120000.0,
                                               view->mRotation, false);
    if (label)
        label->mState |= CGL_TextString::kSelectedString;
    // Null when no text was added, which leaves nothing selected.
    sSelectedUserString = label;
    GlobalLeave("CGL_StringListInterface::AddUserString OK", kTraceLabels);
}

// Restores a stored text. Scale and height come from the record as they are, without the view
// distance or HeightToModelspace of the other overload. The text is added unturned and then
// rotated by the stored angle, and it does not become the selected one.
void CGL_StringListInterface::AddUserString(const SRavaveParams *, const SUserText &record)
{
    const CGL_FontTableau *font = mTableauList.Find(ETEXTAB_NORMAL);
    if (!mInit || !font)
        return;
    CGL_TextString *label = sUserList->AddElem(record.mText.c_str(), font, record.mLongitude, record.mLatitude,
                                               record.mHeight, record.mScale, 0.0, false);
    if (label)
        label->RotateWord(record.mRotation, true);
    // Adding deselected every text of the list.
    sSelectedUserString = nullptr;
}

void CGL_StringListInterface::GetUserText(std::vector<SUserText> &records) const
{
    if (mInit)
        sUserList->GetUserText(records);
}

bool CGL_StringListInterface::UserStringClicked(const SRavaveParams *view, int x, int y)
{
    if (!mInit)
        return false;
    // The old text must lose its mark while the pointer still leads to it. A click that hits no
    // text therefore ends the selection and returns false.
    UnselectUserString();
    sSelectedUserString = sUserList->StringClicked(view, x, y);
    return sSelectedUserString != nullptr;
}

void CGL_StringListInterface::UnselectUserString()
{
    if (sSelectedUserString)
        sSelectedUserString->ClearSelected();
    sSelectedUserString = nullptr;
}

void CGL_StringListInterface::MoveUserString(const SRavaveParams *, float dlon, float dlat)
{
    if (mInit && sSelectedUserString)
        sSelectedUserString->AddKoors(dlon, dlat);
}

// Acts on the selected text only. Left and right use the same step with opposite signs, so one
// undoes the other; an unknown mode changes nothing.
void CGL_StringListInterface::ModifyString(EModifyMode mode)
{
    if (!mInit || !sSelectedUserString)
        return;
    switch (mode) {
    case EMODIFY_ROTATE_LEFT:
        sSelectedUserString->RotateWord(kTurnStep, true);
        break;
    case EMODIFY_ROTATE_RIGHT:
        sSelectedUserString->RotateWord(-kTurnStep, true);
        break;
    case EMODIFY_ENLARGE:
        sSelectedUserString->ScaleWord(kEnlarge);
        break;
    case EMODIFY_SHRINK:
        sSelectedUserString->ScaleWord(kShrink);
        break;
    default:
        break;
    }
}

bool CGL_StringListInterface::DeleteUserString()
{
    if (!mInit || !sSelectedUserString)
        return false;
    sUserList->DeleteString(sSelectedUserString);
    UnselectUserString();
    return true;
}

bool CGL_StringListInterface::DeleteLastUserString()
{
    if (!mInit)
        return false;
    // The last text may be the selected one, so the selection is dropped before the text goes.
    // True only says that the interface is initialised.
    UnselectUserString();
    sUserList->DeleteLast();
    return true;
}

void CGL_StringListInterface::DeleteUserStrings()
{
    if (!mInit)
        return;
    // Clearing the pointer is enough, since the marked text is deleted with the others.
    sSelectedUserString = nullptr;
    sUserList->DeleteAll();
}

bool CGL_StringListInterface::GetSelectedRect(const SRavaveParams *view, CRectT<int> *rect)
{
    if (!mInit || !sSelectedUserString || !view || !rect)
        return false;
    GlobalEnter("CGL_StringListInterface::GetSelectedRect START", kTraceLabels);
    CBoundingBox3D<double> box;
    // The box starts inside out, with its minimum far above its maximum, so that the corners of
    // the text determine both ends.
    box.mMin.Set(3.4028234663852886e38, 3.4028234663852886e38, 3.4028234663852886e38);
    box.mMax.Set(-1000000.0, -1000000.0, -1000000.0);
    for (const CVector3<double> *corner : sSelectedUserString->GetVertList(nullptr))
        box.Add(*corner);
    CBoundingBox<int> window;
    view->ProjectBbox(&box, &window);
    rect->Set(window.mMinX, window.mMinY, window.mMaxX, window.mMaxY);
    // Float copy of the caller's rectangle, kept for DrawTestRect2D.
    sSelectedRect.Set(float(window.mMinX), float(window.mMinY), float(window.mMaxX), float(window.mMaxY));
    GlobalDebugT("L=", rect->left, kTraceLabels);
    GlobalDebugT("R=", rect->right, kTraceLabels);
    GlobalDebugT("T=", rect->top, kTraceLabels);
    GlobalDebugT("B=", rect->bottom, kTraceLabels);
    GlobalLeave("CGL_StringListInterface::GetSelectedRect OK", kTraceLabels);
    return true;
}

// Draws the rectangle as GetSelectedRect last left it; moving or deselecting the text does not
// update it. The values are window coordinates, so a matching 2D projection must be set.
void CGL_StringListInterface::DrawTestRect2D() const
{
    GlobalEnter("CGL_StringListInterface::DrawTestRect2D() START", kTraceLabels);
    GlobalDebugT("L=", sSelectedRect.left, kTraceLabels);
    GlobalDebugT("R=", sSelectedRect.right, kTraceLabels);
    GlobalDebugT("T=", sSelectedRect.top, kTraceLabels);
    GlobalDebugT("B=", sSelectedRect.bottom, kTraceLabels);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    NGLprimitives::DrawFrame(&sSelectedRect);
    GlobalLeave("CGL_StringListInterface::DrawTestRect2D() OK", kTraceLabels);
}
