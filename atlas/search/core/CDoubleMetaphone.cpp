/*
 * Turns a word into two phonetic keys, a primary and an alternate one, so that names spelled
 * differently but sounding alike can meet in a key. An Encoder holds the word in capitals, and its
 * run method walks through it from left to right: the rule for the current letter looks at its
 * neighbours, adds codes to the keys and moves on past the letters it has used up. The longer
 * rules for C, G and S have methods of their own that return the next position. The walk stops at
 * the end of the word or once both keys are long enough, and the keys are then cut to the maximum
 * length.
 */
#include "CDoubleMetaphone.h"

#include <initializer_list>

namespace {

// The word with its two keys while they are built. Positions before the start of the word
// read as "no match"; five blanks after its end let the rules look ahead freely.
class Encoder
{
public:
    // m_length and m_last describe the word without the blanks, so the walk never enters the
    // padding. For an empty word m_last is -1.
    explicit Encoder(const std::string &word)
        : m_length(int(word.size()))
        , m_last(int(word.size()) - 1)
        , m_text(word + "     ")
    {
        // ASCII only, whatever the process locale: the bytes of other characters stay.
        for (char &c : m_text) {
            if (c >= 'a' && c <= 'z')
                c = char(c - 'a' + 'A');
        }
        // Looked up after the loop above, since it searches for capitals. The flag covers the
        // whole word and turns off or changes single rules for G, J, R, S and Z.
        m_slavoGermanic = m_text.find('W') != std::string::npos || m_text.find('K') != std::string::npos
                          || m_text.find("CZ") != std::string::npos || m_text.find("WITZ") != std::string::npos;
    }

    void run();

    std::string primary;
    std::string alternate;

private:
    char at(int pos) const
    {
        // The zero character equals no letter, so a rule may look before the word without a check
        // of its own.
        return pos >= 0 && pos < int(m_text.size()) ? m_text[std::size_t(pos)] : '\0';
    }
    bool stringAt(int start, int length, std::initializer_list<const char *> options) const
    {
        // Rules pass positions such as current - 2, which is -1 at the second letter. The range
        // check turns that into "no match"; compare would throw for a start beyond the text.
        if (start < 0 || start + length > int(m_text.size()))
            return false;
        for (const char *option : options) {
            // The whole option is compared, so each one must have exactly the given length; a
            // longer or shorter one never matches.
            if (m_text.compare(std::size_t(start), std::size_t(length), option) == 0)
                return true;
        }
        return false;
    }
    bool isVowel(int pos) const
    {
        // The bound is the word's length, not the padded text's. Y counts as a vowel.
        if (pos < 0 || pos >= m_length)
            return false;
        const char c = at(pos);
        return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U' || c == 'Y';
    }
    bool germanicStart() const
    {
        // This looks at the start of the text wherever the walk stands. Thanks to the padding
        // "VAN" alone matches "VAN " as well, while "VANCE" does not.
        return stringAt(0, 4, {"VAN ", "VON "}) || stringAt(0, 3, {"SCH"});
    }
    void add(const char *both)
    {
        primary += both;
        alternate += both;
    }
    void add(const char *main, const char *alt)
    {
        // One side may be empty, so the keys can differ in length and their codes do not pair up
        // by position.
        primary += main;
        alternate += alt;
    }

    int doC(int current);
    int doG(int current);
    int doS(int current);

    int m_length;
    int m_last;
    std::string m_text;
    bool m_slavoGermanic = false;
};

// The first branch that matches wins, so special spellings stand before the general ones and their
// order matters. Each branch returns the position after the letters it has dealt with, which is
// always beyond current, so the walk ends.
int Encoder::doC(int current)
{
    // various Germanic
    if (current > 1 && !isVowel(current - 2) && stringAt(current - 1, 3, {"ACH"})
        && at(current + 2) != 'I' && (at(current + 2) != 'E' || stringAt(current - 2, 6, {"BACHER", "MACHER"}))) {
        add("K");
        return current + 2;
    }
    if (current == 0 && stringAt(current, 6, {"CAESAR"})) {
        add("S");
        return current + 2;
    }
    // Must stand before the general CH rule, which would give the CH of "CHIANTI" an X at the
    // start of the word.
    if (stringAt(current, 4, {"CHIA"})) {
        add("K");
        return current + 2;
    }
    if (stringAt(current, 2, {"CH"})) {
        if (current > 0 && stringAt(current, 4, {"CHAE"})) {
            add("K", "X");
            return current + 2;
        }
        // Greek roots
        if (current == 0 && (stringAt(current + 1, 5, {"HARAC", "HARIS"}) || stringAt(current + 1, 3, {"HOR", "HYM", "HIA", "HEM"}))
            && !stringAt(0, 5, {"CHORE"})) {
            add("K");
            return current + 2;
        }
        // CH is hard after a Germanic start, before T or S, and before the listed consonants when
        // it is first or follows A, O, U or E. Otherwise it is X at the start and X or K later:
        // "CHURCH" has X for its first CH and X in the primary, K in the alternate key for its
        // last.
        if (germanicStart() || stringAt(current - 2, 6, {"ORCHES", "ARCHIT", "ORCHID"}) || stringAt(current + 2, 1, {"T", "S"})
            || ((stringAt(current - 1, 1, {"A", "O", "U", "E"}) || current == 0)
                && stringAt(current + 2, 1, {"L", "R", "N", "M", "B", "H", "F", "V", "W", " "}))) {
            add("K");
        } else if (current > 0) {
            if (stringAt(0, 2, {"MC"}))
                add("K");
            else
                add("X", "K");
        } else {
            add("X");
        }
        return current + 2;
    }
    if (stringAt(current, 2, {"CZ"}) && !stringAt(current - 2, 4, {"WICZ"})) {
        add("S", "X");
        return current + 2;
    }
    if (stringAt(current + 1, 3, {"CIA"})) {
        add("X");
        return current + 3;
    }
    // double C, but not as in "McClellan"
    if (stringAt(current, 2, {"CC"}) && !(current == 1 && at(0) == 'M')) {
        // Before I, E or H a double C is X, or KS as in "ACCIDENT", where the CC follows an
        // initial A. "BACCHUS" is kept out by the HU test and gets a plain K.
        if (stringAt(current + 2, 1, {"I", "E", "H"}) && !stringAt(current + 2, 2, {"HU"})) {
            if ((current == 1 && at(current - 1) == 'A') || stringAt(current - 1, 5, {"UCCEE", "UCCES"}))
                add("KS");
            else
                add("X");
            return current + 3;
        }
        add("K");
        return current + 2;
    }
    if (stringAt(current, 2, {"CK", "CG", "CQ"})) {
        add("K");
        return current + 2;
    }
    if (stringAt(current, 2, {"CI", "CE", "CY"})) {
        if (stringAt(current, 3, {"CIO", "CIE", "CIA"}))
            add("S", "X");
        else
            add("S");
        return current + 2;
    }
    // What is left is a hard C. The returns below keep a following hard letter from adding a
    // second K: in "MAC CAFFREY" the blank and the next C are skipped, in "MCCLELLAN" the second
    // C.
    add("K");
    if (stringAt(current + 1, 2, {" C", " Q", " G"}))
        return current + 3;
    if (stringAt(current + 1, 1, {"C", "K", "Q"}) && !stringAt(current + 1, 2, {"CE", "CI"}))
        return current + 2;
    return current + 1;
}

// Returns the next position like doC. GH and GN are settled first, as the later tests look mainly
// at the vowel after the G.
int Encoder::doG(int current)
{
    if (at(current + 1) == 'H') {
        if (current > 0 && !isVowel(current - 1)) {
            add("K");
            return current + 2;
        }
        if (current == 0) {
            add(at(current + 2) == 'I' ? "J" : "K");
            return current + 2;
        }
        // Parker's rule, as in "hugh", "bough", "broughton"
        if ((current > 1 && stringAt(current - 2, 1, {"B", "H", "D"}))
            || (current > 2 && stringAt(current - 3, 1, {"B", "H", "D"}))
            || (current > 3 && stringAt(current - 4, 1, {"B", "H"}))) {
            // The GH is silent here, so nothing is added: in "HUGH" the letter two places before
            // the G is an H.
            return current + 2;
        }
        if (current > 2 && at(current - 1) == 'U' && stringAt(current - 3, 1, {"C", "G", "L", "R", "T"}))
            add("F");
        else if (current > 0 && at(current - 1) != 'I')
            add("K");
        return current + 2;
    }
    if (at(current + 1) == 'N') {
        // In "AGNES" the G follows a single initial vowel, so the primary key gets KN and the
        // alternate only N. Further inside a word the two are swapped, and a Slavic or Germanic
        // word has KN in both.
        if (current == 1 && isVowel(0) && !m_slavoGermanic)
            add("KN", "N");
        else if (!stringAt(current + 2, 2, {"EY"}) && at(current + 1) != 'Y' && !m_slavoGermanic)
            add("N", "KN");
        else
            add("KN");
        return current + 2;
    }
    if (stringAt(current + 1, 2, {"LI"}) && !m_slavoGermanic) {
        add("KL", "L");
        return current + 2;
    }
    // At the start, G before these letters may be hard or soft, so "GERMAN" begins with K in one
    // key and J in the other.
    if (current == 0
        && (at(current + 1) == 'Y'
            || stringAt(current + 1, 2, {"ES", "EP", "EB", "EL", "EY", "IB", "IL", "IN", "IE", "EI", "ER"}))) {
        add("K", "J");
        return current + 2;
    }
    // The excluded words fall through to the next test, which puts the soft sound first: the G in
    // "DANGER" is J in the primary key and K in the alternate.
    if ((stringAt(current + 1, 2, {"ER"}) || at(current + 1) == 'Y') && !stringAt(0, 6, {"DANGER", "RANGER", "MANGER"})
        && !stringAt(current - 1, 1, {"E", "I"}) && !stringAt(current - 1, 3, {"RGY", "OGY"})) {
        add("K", "J");
        return current + 2;
    }
    if (stringAt(current + 1, 1, {"E", "I", "Y"}) || stringAt(current - 1, 4, {"AGGI", "OGGI"})) {
        if (germanicStart() || stringAt(current + 1, 2, {"ET"}))
            add("K");
        else if (stringAt(current + 1, 4, {"IER "}))
            add("J");
        else
            add("J", "K");
        return current + 2;
    }
    add("K");
    return at(current + 1) == 'G' ? current + 2 : current + 1;
}

// Returns the next position like doC. The combinations with H, C and Z are tested before the plain
// S at the end.
int Encoder::doS(int current)
{
    // The S is silent, as in "ISLAND": no code, and only this one letter is passed.
    if (stringAt(current - 1, 3, {"ISL", "YSL"}))
        return current + 1;
    if (current == 0 && stringAt(current, 5, {"SUGAR"})) {
        add("X", "S");
        return current + 1;
    }
    if (stringAt(current, 2, {"SH"})) {
        // These endings begin a new part of a compound name, so S and H are not one sound there.
        if (stringAt(current + 1, 4, {"HEIM", "HOEK", "HOLM", "HOLZ"}))
            add("S");
        else
            add("X");
        return current + 2;
    }
    if (stringAt(current, 3, {"SIO", "SIA"}) || stringAt(current, 4, {"SIAN"})) {
        if (!m_slavoGermanic)
            add("S", "X");
        else
            add("S");
        return current + 3;
    }
    // Lets English and German forms meet: "SMITH" has the alternate key XMT, which is also the
    // primary key of "SCHMIDT". A Z after the S is used up with it.
    if ((current == 0 && stringAt(current + 1, 1, {"M", "N", "L", "W"})) || stringAt(current + 1, 1, {"Z"})) {
        add("S", "X");
        return stringAt(current + 1, 1, {"Z"}) ? current + 2 : current + 1;
    }
    if (stringAt(current, 2, {"SC"})) {
        if (at(current + 2) == 'H') {
            // "SCHOOL" gets SK. Before ER and EN both readings are kept, X in the primary key and
            // SK in the alternate.
            if (stringAt(current + 3, 2, {"OO", "ER", "EN", "UY", "ED", "EM"})) {
                if (stringAt(current + 3, 2, {"ER", "EN"}))
                    add("X", "SK");
                else
                    add("SK");
                return current + 3;
            }
            if (current == 0 && !isVowel(3) && at(3) != 'W')
                add("X", "S");
            else
                add("X");
            return current + 3;
        }
        if (stringAt(current + 2, 1, {"I", "E", "Y"}))
            add("S");
        else
            add("SK");
        return current + 3;
    }
    // A final S after AI or OI is silent in French, as in "ARTOIS"; only the alternate key keeps
    // it.
    if (current == m_last && stringAt(current - 2, 2, {"AI", "OI"}))
        add("", "S");
    else
        add("S");
    return stringAt(current + 1, 1, {"S", "Z"}) ? current + 2 : current + 1;
}

void Encoder::run()
{
    const std::size_t max = CDoubleMetaphone::maxKeyLength;
    // An empty word leaves both keys empty.
    if (m_length < 1)
        return;
    int current = 0;
    // The first letter of these pairs is silent, so the walk starts at the second: "KNIGHT" and
    // "NIGHT" both give NT.
    if (stringAt(0, 2, {"GN", "KN", "PN", "WR", "PS"}))
        current += 1;
    // an initial X sounds like Z, as in "Xavier"
    if (at(0) == 'X') {
        add("S");
        current += 1;
    }
    // The walk goes on while either key is short, since a rule may add to one of them only. The
    // other can therefore grow past the limit, as it can when a rule adds two codes at once.
    while (current < m_length && (primary.size() < max || alternate.size() < max)) {
        switch (at(current)) {
        case 'A':
        case 'E':
        case 'I':
        case 'O':
        case 'U':
        case 'Y':
            // Vowels count only as the first letter, and then all alike: "ERNA" and "ARNO" both
            // give ARN.
            if (current == 0)
                add("A");
            current += 1;
            break;
        case 'B':
            add("P");
            current += at(current + 1) == 'B' ? 2 : 1;
            break;
        case 'C':
            current = doC(current);
            break;
        case 'D':
            if (stringAt(current, 2, {"DG"})) {
                // Soft before I, E or Y, as in "EDGE" with J; otherwise both letters sound, as in
                // "EDGAR" with TK.
                if (stringAt(current + 2, 1, {"I", "E", "Y"})) {
                    add("J");
                    current += 3;
                } else {
                    add("TK");
                    current += 2;
                }
            } else if (stringAt(current, 2, {"DT", "DD"})) {
                add("T");
                current += 2;
            } else {
                add("T");
                current += 1;
            }
            break;
        case 'F':
            current += at(current + 1) == 'F' ? 2 : 1;
            add("F");
            break;
        case 'G':
            current = doG(current);
            break;
        case 'H':
            // kept only when first or between vowels, and before a vowel
            if ((current == 0 || isVowel(current - 1)) && isVowel(current + 1)) {
                add("H");
                // The vowel after the H is skipped too; it would add nothing there.
                current += 2;
            } else {
                current += 1;
            }
            break;
        case 'J':
            if (stringAt(current, 4, {"JOSE"}) || stringAt(0, 4, {"SAN "})) {
                // The blank after "JOSE" may be padding, so the name on its own gets H in both
                // keys, while "JOSEF" gets J and H.
                if ((current == 0 && at(current + 4) == ' ') || stringAt(0, 4, {"SAN "}))
                    add("H");
                else
                    add("J", "H");
                current += 1;
                break;
            }
            if (current == 0 && !stringAt(current, 4, {"JOSE"})) {
                add("J", "A");
            } else if (isVowel(current - 1) && !m_slavoGermanic && (at(current + 1) == 'A' || at(current + 1) == 'O')) {
                add("J", "H");
            } else if (current == m_last) {
                add("J", "");
            } else if (!stringAt(current + 1, 1, {"L", "T", "K", "S", "N", "M", "B", "Z"})
                       && !stringAt(current - 1, 1, {"S", "K", "L"})) {
                add("J");
            }
            current += at(current + 1) == 'J' ? 2 : 1;
            break;
        case 'K':
            current += at(current + 1) == 'K' ? 2 : 1;
            add("K");
            break;
        case 'L':
            if (at(current + 1) == 'L') {
                // Spanish, as in "cabrillo", "gallegos"
                if ((current == m_length - 3 && stringAt(current - 1, 4, {"ILLO", "ILLA", "ALLE"}))
                    || ((stringAt(m_last - 1, 2, {"AS", "OS"}) || stringAt(m_last, 1, {"A", "O"}))
                        && stringAt(current - 1, 4, {"ALLE"}))) {
                    // In "CABRILLO" the double L stands three letters before the end within ILLO,
                    // so the alternate key drops it. The break keeps the common L below from being
                    // added as well.
                    add("L", "");
                    current += 2;
                    break;
                }
                current += 2;
            } else {
                current += 1;
            }
            add("L");
            break;
        case 'M':
            // The B is skipped as silent when it ends the word, as in "DUMB", or when ER follows,
            // as in "PLUMBER".
            if ((stringAt(current - 1, 3, {"UMB"}) && (current + 1 == m_last || stringAt(current + 2, 2, {"ER"})))
                || at(current + 1) == 'M')
                current += 2;
            else
                current += 1;
            add("M");
            break;
        case 'N':
            current += at(current + 1) == 'N' ? 2 : 1;
            add("N");
            break;
        case 'P':
            if (at(current + 1) == 'H') {
                add("F");
                current += 2;
                break;
            }
            current += stringAt(current + 1, 1, {"P", "B"}) ? 2 : 1;
            add("P");
            break;
        case 'Q':
            current += at(current + 1) == 'Q' ? 2 : 1;
            add("K");
            break;
        case 'R':
            // French, as in "rogier", but not "hochmeier"
            if (current == m_last && !m_slavoGermanic && stringAt(current - 2, 2, {"IE"})
                && !stringAt(current - 4, 2, {"ME", "MA"}))
                add("", "R");
            else
                add("R");
            current += at(current + 1) == 'R' ? 2 : 1;
            break;
        case 'S':
            current = doS(current);
            break;
        case 'T':
            if (stringAt(current, 4, {"TION"})) {
                add("X");
                // Only three letters are passed, so the N of TION is coded by its own rule:
                // "NATION" gives NXN.
                current += 3;
            } else if (stringAt(current, 3, {"TIA", "TCH"})) {
                add("X");
                current += 3;
            } else if (stringAt(current, 2, {"TH"}) || stringAt(current, 3, {"TTH"})) {
                // TH is the digit 0 in the primary key and T in the alternate. Before OM or AM, as
                // in "THOMAS", and after a Germanic start it is a plain T in both.
                if (stringAt(current + 2, 2, {"OM", "AM"}) || germanicStart())
                    add("T");
                else
                    add("0", "T");
                current += 2;
            } else {
                current += stringAt(current + 1, 1, {"T", "D"}) ? 2 : 1;
                add("T");
            }
            break;
        case 'V':
            current += at(current + 1) == 'V' ? 2 : 1;
            add("F");
            break;
        case 'W':
            if (stringAt(current, 2, {"WR"})) {
                add("R");
                current += 2;
                break;
            }
            // The alternate F stands for the German reading: "WERNER" has the alternate key FRNR,
            // the same as "VERNER". This branch does not move the position; the tests below do.
            if (current == 0 && (isVowel(current + 1) || stringAt(current, 2, {"WH"}))) {
                if (isVowel(current + 1))
                    add("A", "F");
                else
                    add("A");
            }
            // A final W after a vowel counts only in the alternate key, so "ARNOW" meets "ARNOFF"
            // there in ARNF.
            if ((current == m_last && isVowel(current - 1)) || stringAt(current - 1, 5, {"EWSKI", "EWSKY", "OWSKI", "OWSKY"})
                || stringAt(0, 3, {"SCH"})) {
                add("", "F");
                current += 1;
                break;
            }
            // All four letters are used up here, so the C or T and the Z do not add codes of their
            // own.
            if (stringAt(current, 4, {"WICZ", "WITZ"})) {
                add("TS", "FX");
                current += 4;
                break;
            }
            current += 1;
            break;
        case 'X':
            // French, as in "breaux"
            if (!(current == m_last && (stringAt(current - 3, 3, {"IAU", "EAU"}) || stringAt(current - 2, 2, {"AU", "OU"}))))
                add("KS");
            current += stringAt(current + 1, 1, {"C", "X"}) ? 2 : 1;
            break;
        case 'Z':
            if (at(current + 1) == 'H') {
                add("J");
                current += 2;
                break;
            }
            // The alternate key keeps the TS sound, as for the double Z in "PIZZA".
            if (stringAt(current + 1, 2, {"ZO", "ZI", "ZA"}) || (m_slavoGermanic && current > 0 && at(current - 1) != 'T'))
                add("S", "TS");
            else
                add("S");
            current += at(current + 1) == 'Z' ? 2 : 1;
            break;
        // Blanks, digits, punctuation and the bytes of non-ASCII characters add nothing and are
        // passed one at a time.
        default:
            current += 1;
            break;
        }
    }
    if (primary.size() > max)
        primary.resize(max);
    if (alternate.size() > max)
        alternate.resize(max);
}

} // namespace

// The keys are appended, primary first, and the vector is not cleared. Each call adds exactly two
// entries, even if they are equal or empty.
void CDoubleMetaphone::DoubleMetaphone(const std::string &word, std::vector<std::string> *keys)
{
    Encoder encoder(word);
    encoder.run();
    keys->push_back(encoder.primary);
    keys->push_back(encoder.alternate);
}

// For callers that need one key; the alternate is worked out as well, because the length test in
// run depends on both, and is then dropped.
std::string CDoubleMetaphone::DoubleMetaphone(const std::string &word)
{
    Encoder encoder(word);
    encoder.run();
    return encoder.primary;
}
