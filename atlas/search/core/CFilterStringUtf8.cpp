/*
 * Folds UTF-8 text one UTF-16 code unit at a time, either for matching or for the finer comparison
 * of hits. Five maps hold the rules; on first use initMaps fills them and copies them into two
 * flat tables, one for each stage. filter decodes the text, looks up each code unit in the table
 * of its stage and appends the unit itself, another unit or a short text. Nothing is folded twice,
 * so the result of a rule has to be final.
 */
#include "CFilterStringUtf8.h"

#include <QChar>
#include <QString>

#include <vector>

namespace {

CFilterStringUtf8::CodeMap s_codeLatinPre;
CFilterStringUtf8::CodeMap s_codePre;
CFilterStringUtf8::StringMap s_stringPre;
CFilterStringUtf8::CodeMap s_codePost;
CFilterStringUtf8::StringMap s_stringPost;

// One entry per UTF-16 code unit, so that folding a register of many thousand names costs
// one array access per character. Built from the maps, in the order in which they decide.
struct FlatTable
{
    // Marks a code unit without a rule. It must stay outside the other two ranges: replacement
    // code units are 0 or more, and text entries start at -2.
    static constexpr int keep = -1;
    std::vector<int> entry = std::vector<int>(0x10000, keep); // >= 0: code unit; <= -2: text
    std::vector<QString> texts;

    void addCodes(const CFilterStringUtf8::CodeMap &map)
    {
        for (const auto &pair : map) {
            // The first map to claim a code unit keeps it, so the order of the add calls sets the
            // precedence.
            if (entry[pair.first] == keep)
                entry[pair.first] = pair.second;
        }
    }
    void addTexts(const CFilterStringUtf8::StringMap &map)
    {
        for (const auto &pair : map) {
            if (entry[pair.first] != keep)
                continue;
            texts.push_back(QString::fromStdString(pair.second));
            // Text number i is stored as -2 - i, and filter reverses this with the same formula:
            // after the first push the size is 1, the entry is -2, and -2 - (-2) gives index 0.
            entry[pair.first] = -1 - int(texts.size());
        }
    }
};

FlatTable s_flatPre;
FlatTable s_flatPost;

// last must be below 0xFFFF, or u would wrap to 0 and the loop would not end.
void addRange(CFilterStringUtf8::CodeMap &map, char16_t first, char16_t last, char16_t to)
{
    for (char16_t u = first; u <= last; ++u)
        map[u] = to;
}

void addSpacesAndDashes(CFilterStringUtf8::CodeMap &map)
{
    map[0x00A0] = u' ';
    addRange(map, 0x2000, 0x200B, u' ');
    map[0x202F] = u' ';
    addRange(map, 0x2010, 0x2015, u'-');
}

void addLigatures(CFilterStringUtf8::StringMap &map)
{
    map[0xFB00] = "ff";
    map[0xFB01] = "fi";
    map[0xFB02] = "fl";
    map[0xFB03] = "ffi";
    map[0xFB04] = "ffl";
    map[0xFB05] = "st";
    map[0xFB06] = "st";
}

// Letters without a canonical decomposition that still read as a base letter.
struct LatinExtra
{
    char16_t to;
    std::vector<char16_t> letters;
};

// Each listed letter becomes one code unit, so U+00DF gives a single s. U+00C6 goes to U+00C4 and
// U+00D8 to U+00D6, which puts them with the umlauts that the pre stage keeps.
const std::vector<LatinExtra> &latinExtras()
{
    static const std::vector<LatinExtra> extras = {
        {u'A', {0x023A}},
        {u'B', {0x0181, 0x0182, 0x0243}},
        {u'C', {0x0187, 0x023B}},
        {u'D', {0x00D0, 0x0110, 0x0189, 0x018A, 0x018B}},
        {u'E', {0x018E, 0x0190, 0x0246}},
        {u'F', {0x0191}},
        {u'G', {0x0193, 0x01E4}},
        {u'H', {0x0126}},
        {u'I', {0x0197}},
        {u'J', {0x0248}},
        {u'K', {0x0198}},
        {u'L', {0x013F, 0x0141, 0x023D}},
        {u'M', {0x019C}},
        {u'N', {0x019D, 0x0220}},
        {u'O', {0x0186, 0x019F}},
        {u'P', {0x01A4}},
        {u'R', {0x024C}},
        {u'T', {0x0166, 0x01AC, 0x01AE, 0x023E}},
        {u'U', {0x0244}},
        {u'V', {0x01B2, 0x0245}},
        {u'Y', {0x01B3, 0x024E}},
        {u'Z', {0x01B5, 0x0224}},
        {0x00C4, {0x00C6}},
        {0x00D6, {0x00D8, 0x0152}},
        {u'a', {0x0250, 0x04D9}},
        {u'b', {0x0180, 0x0183, 0x0253, 0x0299}},
        {u'c', {0x0188, 0x023C, 0x0255}},
        {u'd', {0x00F0, 0x0111, 0x018C, 0x01C5, 0x01F2, 0x0221, 0x0256, 0x0257}},
        {u'e', {0x01DD, 0x0247, 0x0258, 0x025B, 0x025C, 0x025D, 0x025E, 0x029A}},
        {u'f', {0x0192}},
        {u'g', {0x01E5, 0x0260, 0x0261, 0x0262, 0x029B}},
        {u'h', {0x0127, 0x0265, 0x0266, 0x029C, 0x02AE, 0x02AF}},
        {u'i', {0x0131, 0x0268, 0x026A}},
        {u'j', {0x0237, 0x0249, 0x025F, 0x0284, 0x029D}},
        {u'k', {0x0199, 0x029E}},
        {u'l', {0x0140, 0x0142, 0x019A, 0x01C8, 0x0234, 0x026B, 0x026C, 0x026D, 0x029F}},
        {u'm', {0x026F, 0x0270, 0x0271}},
        {u'n', {0x0149, 0x019E, 0x01CB, 0x0235, 0x0272, 0x0273, 0x0274}},
        {u'o', {0x0254, 0x0275}},
        {u'p', {0x01A5}},
        {u'q', {0x024A, 0x024B, 0x02A0}},
        {u'r', {0x024D, 0x0279, 0x027A, 0x027B, 0x027C, 0x027D, 0x027E, 0x027F, 0x0280, 0x0281}},
        {u's', {0x00DF, 0x017F, 0x023F, 0x0282}},
        {u't', {0x0167, 0x01AB, 0x01AD, 0x0236, 0x0287, 0x0288}},
        {u'u', {0x0289}},
        {u'v', {0x028B, 0x028C}},
        {u'w', {0x028D}},
        {u'y', {0x01B4, 0x024F}},
        {u'z', {0x01B6, 0x0225}},
        {0x00E4, {0x00E6}},
        {0x00F6, {0x00F8, 0x0153}},
    };
    return extras;
}

void buildFlatTables()
{
    s_flatPre = FlatTable();
    s_flatPre.addCodes(s_codeLatinPre);
    s_flatPre.addCodes(s_codePre);
    s_flatPre.addTexts(s_stringPre);
    s_flatPost = FlatTable();
    s_flatPost.addCodes(s_codePost);
    s_flatPost.addTexts(s_stringPost);
}

} // namespace

void CFilterStringUtf8::initUtfmapCodeLatinPre()
{
    for (char16_t u = 0x00C0; u <= 0x02AF; ++u) {
        const QChar c(u);
        // Signs such as U+00D7 are no letters, and letters such as U+0142 have no canonical
        // decomposition; the latter are left to latinExtras.
        if (!c.isLetter() || c.decompositionTag() != QChar::Canonical)
            continue;
        const QString nfd = QString(c).normalized(QString::NormalizationForm_D);
        // Full decomposition puts the base letter first: U+00E9 becomes e and U+0301, and e is
        // stored.
        s_codeLatinPre[u] = nfd.at(0).unicode();
    }
    // The umlauts are letters of their own in German and stay.
    for (char16_t u : {u'Ä', u'Ö', u'Ü', u'ä', u'ö', u'ü'})
        s_codeLatinPre[u] = u;
    // O with stroke and acute decomposes to the stroked O; the search wants the plain O.
    s_codeLatinPre[0x01FE] = u'O';
    s_codeLatinPre[0x01FF] = u'o';
    // AE with macron or acute and ezh with caron have no plain base letter.
    for (char16_t u : {0x01E2, 0x01E3, 0x01FC, 0x01FD, 0x01EE, 0x01EF})
        s_codeLatinPre.erase(u);
    for (const LatinExtra &extra : latinExtras()) {
        for (char16_t u : extra.letters)
            s_codeLatinPre[u] = extra.to;
    }
}

void CFilterStringUtf8::initUtfmapStringPre()
{
    addLigatures(s_stringPre);
    // An empty text deletes the character instead of replacing it, so O'Neil and ONeil fold alike.
    for (char16_t u : {0x0027, 0x0060, 0x00B4, 0x2018, 0x2019, 0x02BF})
        s_stringPre[u] = std::string();
}

void CFilterStringUtf8::initUtfmapCodePre()
{
    addSpacesAndDashes(s_codePre);
}

void CFilterStringUtf8::initUtfmapStringPost()
{
    addLigatures(s_stringPost);
}

void CFilterStringUtf8::initUtfmapCodePost()
{
    // The apostrophe forms are evened out here rather than dropped. U+2019 is the target and needs
    // no entry, since a unit without one is kept.
    for (char16_t u : {0x0027, 0x0060, 0x00B4, 0x2018})
        s_codePost[u] = 0x2019;
    addSpacesAndDashes(s_codePost);
}

void CFilterStringUtf8::initMaps()
{
    // s_codeLatinPre is filled first and doubles as the sign that everything is built, so the
    // single init functions should run only from here.
    if (!s_codeLatinPre.empty())
        return;
    initUtfmapCodeLatinPre();
    initUtfmapStringPre();
    initUtfmapCodePre();
    initUtfmapStringPost();
    initUtfmapCodePost();
    // Comes last because the flat tables are copies; a map changed afterwards would not affect
    // filter.
    buildFlatTables();
}

const CFilterStringUtf8::CodeMap &CFilterStringUtf8::utfmapCodeLatinPre()
{
    initMaps();
    return s_codeLatinPre;
}

const CFilterStringUtf8::CodeMap &CFilterStringUtf8::utfmapCodePre()
{
    initMaps();
    return s_codePre;
}

const CFilterStringUtf8::StringMap &CFilterStringUtf8::utfmapStringPre()
{
    initMaps();
    return s_stringPre;
}

const CFilterStringUtf8::CodeMap &CFilterStringUtf8::utfmapCodePost()
{
    initMaps();
    return s_codePost;
}

const CFilterStringUtf8::StringMap &CFilterStringUtf8::utfmapStringPost()
{
    initMaps();
    return s_stringPost;
}

std::string CFilterStringUtf8::filter(const std::string &text, EFilterStage stage)
{
    if (stage != eFilterPre && stage != eFilterPost)
        return std::string();
    initMaps();
    const FlatTable &table = stage == eFilterPre ? s_flatPre : s_flatPost;
    const QString in = QString::fromUtf8(text.data(), int(text.size()));
    QString out;
    out.reserve(in.size());
    // A character above U+FFFF arrives as two surrogates, which no map lists, so both pass through
    // in order. A combining mark that follows its letter is kept for the same reason.
    for (const QChar c : in) {
        const int entry = table.entry[c.unicode()];
        if (entry == FlatTable::keep)
            out.append(c);
        else if (entry >= 0)
            out.append(QChar(char16_t(entry)));
        else
            out.append(table.texts[std::size_t(-2 - entry)]);
    }
    return out.toStdString();
}
