#pragma once

#include <cstdint>
#include <string>

class CGL_FontTableau;

// One town as the server's town data describe it and the town labels draw it.
class CTown
{
public:
    static constexpr int kNameLength = 64;
    // Flag bits.
    static constexpr uint8_t kCapital = 0x01;
    static constexpr uint8_t kSecondaryCapital = 0x02;
    static constexpr uint8_t kHighlighted = 0x40;
    // Symbol codes of the population classes 1 to 6 are kFirstSymbol to kFirstSymbol + 5.
    static constexpr int kFirstSymbol = 163;

    // The population class (1 to 6) of a number of inhabitants.
    static int ClassOfPopulation(int population);
    // Sets the class from the population and puts the class's symbol code before `name`
    // (cut to fit the 64-character field).
    void SetNameAndPopulation(const char *name, int population);
    // The label of a town of the server's town data: a name of 1 to kMaxServerName bytes as
    // it came, else "?"; "%" is dropped with up to two characters after it (escapes are not
    // decoded); the class symbol of `population` stands before it.
    void SetServerLabel(const char *name, int length, unsigned population);
    static constexpr int kMaxServerName = 60;

    // The town's name: the label text after the symbol up to its end or a "(", without
    // blanks at either end.
    std::string NameStr() const;

    // Symbol height and width from the symbol glyph of mFontTableau, and the label width:
    // the symbol's width plus the widths of all name glyphs. Needs the tableau.
    void CalcRect();

    // The first character is the class symbol code, the name follows; NUL-terminated.
    char mName[kNameLength] = {};
    unsigned mId = 0;
    float mLongitude = 0.0f; // degrees
    float mLatitude = 0.0f;
    float mHeight = 0.0f;    // metres, scaled like terrain heights
    int mPopulation = 0;
    int mClass = 0;          // 1 to 6
    int mSymbolHeight = 0;   // pixels of the font tableau
    int mSymbolWidth = 0;
    int mLabelWidth = 0;
    uint8_t mFlags = 0;
    bool mVisible = false;   // the last occlusion test saw it
    const CGL_FontTableau *mFontTableau = nullptr;
};
