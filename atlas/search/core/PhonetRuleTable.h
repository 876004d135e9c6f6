#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <array>
#include <vector>

// One rule table of the phonetic key: rules of (pattern, first-rules replacement,
// second-rules replacement) in Windows-1252 bytes, in the order in which they are tried. A
// missing replacement means the rule does not take part in that rule set. The end of the
// vector is the table's end marker.
//
// The index finds the rules worth trying for a character: for the letters A-Z by the letter
// and the one after it, for every other byte by the byte alone.
class PhonetRuleTable
{
public:
    struct Rule
    {
        QByteArray pattern;
        std::array<QByteArray, 2> replacement;
        std::array<bool, 2> has{{false, false}};
    };

    // A range of rule numbers: first < 0 is empty; last < 0 means "while the first byte fits".
    struct Range
    {
        int first = -1;
        int last = -1;
    };

    static constexpr int noEnd = 1 << 30;

    explicit PhonetRuleTable(std::vector<Rule> rules = {});

    const std::vector<Rule> &rules() const { return m_rules; }
    int size() const { return int(m_rules.size()); }

    // The two ranges to try, in this order, for character c followed by next; the second
    // is empty when the first already covers it.
    void candidates(unsigned char c, unsigned char next, Range *first, Range *second) const;

    // Reads the tables of a rule file by language number; false when the file cannot be
    // read or is not a rule file.
    static bool readFile(const QString &path, QMap<int, PhonetRuleTable> *tables);

    // The character classes of the algorithm: letters (a-z, A-Z and the accented letters
    // of Windows-1252), and the position of A-Z in the alphabet from 2 on (1 for the
    // accented capitals, 0 for everything else).
    static bool isLetter(unsigned char c);
    static int alphaPosition(unsigned char c);
    static unsigned char upper(unsigned char c);

private:
    void buildIndex();

    std::vector<Rule> m_rules;
    std::array<int, 256> m_firstRule;
    // [letter A-Z][alphabet position of the next character, 0 for any]
    std::array<std::array<int, 28>, 26> m_pairStart;
    std::array<std::array<int, 28>, 26> m_pairEnd;
};
