/*
 * Turns a rule file into tables that tell quickly which rules are worth trying at a character.
 * readFile() collects the rules of each block between "table" and "end" and hands them to the
 * constructor, which builds the index once; candidates() then only looks up rule numbers. The
 * index goes by the first character and at most the one after it, so a caller still has to match
 * the whole pattern. Building and lookup classify bytes through the same character tables, which
 * give positions to capitals only, so text has to pass through upper() first.
 */
#include "PhonetRuleTable.h"

#include <QFile>

#include <cstring>

namespace {

// The accented letters of Windows-1252, small and capital, position by position.
const char s_lowerAccented[] = "\xE0\xE1\xE2\xE3\xE5\xE4\xE6\xE7\xF0\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF1\xF2\xF3\xF4"
                               "\xF5\xF6\xF8\x9C\x9A\xDF\xFE\xF9\xFA\xFB\xFC\xFD\xFF";
const char s_upperAccented[] = "\xC0\xC1\xC2\xC3\xC5\xC4\xC6\xC7\xD0\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD1\xD2\xD3\xD4"
                               "\xD5\xD6\xD8\x8C\x8A\xDF\xDE\xD9\xDA\xDB\xDC\xDD\x9F";
static_assert(sizeof(s_lowerAccented) == 35 && sizeof(s_upperAccented) == 35, "34 letters each");

struct CharacterTables
{
    std::array<unsigned char, 256> upper;
    std::array<bool, 256> letter{};
    std::array<int, 256> alphaPos{};

    CharacterTables()
    {
        for (int c = 0; c < 256; ++c)
            upper[std::size_t(c)] = (unsigned char)c;
        for (int c = 'a'; c <= 'z'; ++c) {
            upper[std::size_t(c)] = (unsigned char)(c - 'a' + 'A');
            letter[std::size_t(c)] = true;
            letter[std::size_t(c - 'a' + 'A')] = true;
            // A gets 2 and Z gets 27, the last of the 28 index columns. Small letters keep 0 and
            // would be looked up like punctuation.
            alphaPos[std::size_t(c - 'a' + 'A')] = c - 'a' + 2;
        }
        for (std::size_t k = 0; k < 34; ++k) {
            const auto lower = (unsigned char)s_lowerAccented[k];
            const auto capital = (unsigned char)s_upperAccented[k];
            upper[lower] = capital;
            letter[lower] = true;
            letter[capital] = true;
            alphaPos[capital] = 1;
        }
    }
};

// Built on the first call, kept for the process.
const CharacterTables &characterTables()
{
    static const CharacterTables tables;
    return tables;
}

// A replacement field of the rule file: "=" and the text, or "!" for no replacement.
bool parseReplacement(const QByteArray &field, QByteArray *text, bool *has)
{
    // "!" takes the rule out of the set, while "=" alone keeps it in with an empty replacement, so
    // the matched letters add nothing to the key.
    if (field == "!") {
        *has = false;
        return true;
    }
    if (!field.startsWith('='))
        return false;
    *has = true;
    *text = field.mid(1);
    return true;
}

} // namespace

PhonetRuleTable::PhonetRuleTable(std::vector<Rule> rules)
    : m_rules(std::move(rules))
{
    // The index holds rule numbers, not pointers, so it stays valid when the table is copied into
    // a map.
    buildIndex();
}

bool PhonetRuleTable::isLetter(unsigned char c)
{
    return characterTables().letter[c];
}

int PhonetRuleTable::alphaPosition(unsigned char c)
{
    return characterTables().alphaPos[c];
}

unsigned char PhonetRuleTable::upper(unsigned char c)
{
    return characterTables().upper[c];
}

void PhonetRuleTable::buildIndex()
{
    m_firstRule.fill(-1);
    for (auto &row : m_pairStart)
        row.fill(-1);
    for (auto &row : m_pairEnd)
        row.fill(-1);
    // A rule is recorded for the letter after its first one up to ten rules after the last
    // one recorded there; a longer gap sends it to the "any letter" list, which keeps the
    // order of priority when the two lists are joined.
    const int gap = 10;
    for (int r = 0; r < size(); ++r) {
        const Rule &rule = m_rules[std::size_t(r)];
        if (rule.pattern.isEmpty())
            continue;
        const auto first = (unsigned char)rule.pattern.at(0);
        // A rule that takes part in neither set cannot start the walk for its byte.
        if (m_firstRule[first] < 0 && (rule.has[0] || rule.has[1]))
            m_firstRule[first] = r;
        const int position = alphaPosition(first);
        if (position < 2)
            continue;
        const int row = position - 2;
        // The characters that may follow the first: "A" alone gives a blank, which counts as any
        // letter, "AB" gives B, and "A(EI)" gives E and I, so that rule is entered in two columns.
        QByteArray seconds = rule.pattern.mid(1);
        if (seconds.isEmpty())
            seconds = " ";
        else if (seconds.at(0) == '(')
            seconds = seconds.mid(1);
        else
            seconds = seconds.left(1);
        for (const char second : seconds) {
            if (second == ')')
                break;
            int column = alphaPosition((unsigned char)second);
            if (column > 0) {
                if (m_pairStart[row][column] < 0) {
                    m_pairStart[row][column] = r;
                    m_pairEnd[row][column] = r;
                }
                // With rules 3 and 20 both starting "AB", the pair list ends at 3; 3 is less than
                // 20 - 10, so rule 20 goes to the any-letter list.
                if (m_pairEnd[row][column] >= r - gap)
                    m_pairEnd[row][column] = r;
                else
                    column = -1;
            }
            if (column <= 0) {
                if (m_pairStart[row][0] < 0)
                    m_pairStart[row][0] = r;
                m_pairEnd[row][0] = r;
            }
        }
    }
}

void PhonetRuleTable::candidates(unsigned char c, unsigned char next, Range *first, Range *second) const
{
    const int position = alphaPosition(c);
    // No end is stored for these bytes. The walk stops at the first rule with another first byte,
    // so the rules of one byte must stand together in the file.
    if (position < 2) {
        *first = {m_firstRule[c], noEnd};
        *second = Range();
        return;
    }
    const int row = position - 2;
    // When next is no letter the column is 0, so both ranges are the same list and the overlap
    // test below merges them.
    const int column = alphaPosition(next);
    Range pair{m_pairStart[row][column], m_pairEnd[row][column]};
    Range any{m_pairStart[row][0], m_pairEnd[row][0]};
    // The list that starts earlier goes first.
    if (any.first >= 0 && (pair.first < 0 || any.first < pair.first))
        std::swap(pair, any);
    // Overlapping lists are walked as one.
    if (any.first >= 0 && pair.last >= any.first) {
        // Ranges 4 to 9 and 7 to 15 become 4 to 15, so no rule is tried twice; 4 to 9 and 12 to 15
        // stay apart.
        pair.last = std::max(pair.last, any.last);
        any = Range();
    }
    *first = pair;
    *second = any;
}

bool PhonetRuleTable::readFile(const QString &path, QMap<int, PhonetRuleTable> *tables)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Filled apart from the caller's map, which stays untouched when a later line turns out to be
    // bad.
    QMap<int, PhonetRuleTable> read;
    std::vector<Rule> rules;
    int language = 0;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (language == 0) {
            if (!line.startsWith("table "))
                return false;
            bool ok = false;
            language = line.mid(6).toInt(&ok);
            // Zero marks "outside a table" in this loop, so it cannot be a language number.
            if (!ok || language <= 0)
                return false;
            rules.clear();
            continue;
        }
        if (line == "end") {
            // A second table for the same language replaces the first.
            read.insert(language, PhonetRuleTable(std::move(rules)));
            rules = {};
            language = 0;
            continue;
        }
        const QList<QByteArray> fields = line.split('\t');
        Rule rule;
        if (fields.size() != 3 || fields[0].isEmpty() || !parseReplacement(fields[1], &rule.replacement[0], &rule.has[0])
            || !parseReplacement(fields[2], &rule.replacement[1], &rule.has[1]))
            return false;
        rule.pattern = fields[0];
        rules.push_back(rule);
    }
    // A table without its end marker is a cut-off file.
    if (language != 0 || read.isEmpty())
        return false;
    *tables = read;
    return true;
}
