#pragma once

#include "CGL_TableauList.h"
#include "CRectT.h"
#include "CSegment.h"
#include "CStr.h"
#include "ELabelTypes.h"
#include "EModifyMode.h"
#include "SRavaveParams.h"
#include "SUserText.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class CGL_FontTableau;
class CGL_StringList;
class CGL_TextString;

// The engine's one door to the labels on the globe: it loads the label fonts, keeps the
// layout list of the interface language and the list of the user's texts, swaps the fonts
// between physical map and satellite image, forwards visibility, drawing, stretching and
// queries to the lists, and keeps the one selected user text the edit operations act on.
// GUI thread only.
class CGL_StringListInterface
{
public:
    static constexpr const char *kFontFolder = "Resource1x/Fonts-Layout/";
    static constexpr int kNoLanguage = 4;

    CGL_StringListInterface();
    ~CGL_StringListInterface();
    CGL_StringListInterface(const CGL_StringListInterface &) = delete;
    CGL_StringListInterface &operator=(const CGL_StringListInterface &) = delete;

    // Fonts, layout list and user list; a missing layout file is shown and leaves the
    // interface without labels. Always true.
    bool Init(const SRavaveParams *view, ELanguage language);
    // Loads the layout list of another language, keeping the switched-on categories. A
    // missing file throws CException (code 1, the file name) and keeps the loaded list.
    void InitStringList(const SRavaveParams *view, ELanguage language);
    void Delete();
    bool IsInit() const { return mInit; }
    int Language() const { return mLanguage; }
    static std::string LayoutFile(ELanguage language);

    CGL_FontTableau *AddFont(const std::string &directory, const char *picture, const char *glyphTable, int id);
    CGL_FontTableau *AddFont(const std::string &directory, const char *picture, const char *alphaPicture,
                             const char *glyphTable, int id);
    const CGL_TableauList &Tableaux() const { return mTableauList; }

    void SetFontsLandscape(ELandscape landscape);
    void ReplaceFont(ETexTableau from, ETexTableau to);
    void ReplaceFontType(EStringKat category, ETexTableau font);

    void CheckVisible(const std::set<CSegment> *visibleSegments, const SRavaveParams *view);
    void DrawStringListLayout(const SRavaveParams *view);
    void DrawStringListUser(const SRavaveParams *view);
    void StretchFaktor(double factor);
    void SwitchLayoutKat(EStringKat category, bool on);
    bool GetReverse() const;
    void SetReverse(bool reverse);

    bool GetLayoutStringPosition(int id, double *lon, double *lat) const;
    std::string GetLayoutStringName(int id) const;
    bool GetLayoutStringKategorie(int id, std::string *text) const;
    unsigned GetGrenzeVon(int id) const;
    bool SetVisible(int id, bool on);
    int FindStrings(std::vector<CGL_TextString *> &result, const char *query);

    void AddUserString(const SRavaveParams *view, const char *text, double lon, double lat, float height);
    void AddUserString(const SRavaveParams *view, const SUserText &record);
    void GetUserText(std::vector<SUserText> &records) const;
    bool UserStringClicked(const SRavaveParams *view, int x, int y);
    void UnselectUserString();
    void MoveUserString(const SRavaveParams *view, float dlon, float dlat);
    void ModifyString(EModifyMode mode);
    bool DeleteUserString();
    bool DeleteLastUserString();
    void DeleteUserStrings();
    bool GetSelectedRect(const SRavaveParams *view, CRectT<int> *rect);
    void DrawTestRect2D() const;

    // The two lists and the selection, one each for the whole program.
    static CGL_StringList *LayoutList() { return sLayoutList.get(); }
    static CGL_StringList *UserList() { return sUserList.get(); }
    static CGL_TextString *SelectedUserString() { return sSelectedUserString; }

private:
    bool mInit = false;
    CGL_TableauList mTableauList;
    int mLanguage = kNoLanguage;
    std::vector<std::unique_ptr<CGL_FontTableau>> mFonts;

    static std::unique_ptr<CGL_StringList> sLayoutList;
    static std::unique_ptr<CGL_StringList> sUserList;
    static CGL_TextString *sSelectedUserString;
    static CRectT<float> sSelectedRect;
    // The interface whose fonts the lists use; its end ends the lists.
    static const CGL_StringListInterface *sOwner;
};
