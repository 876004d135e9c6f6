#include "Phonet.h"

#include "PhonetRuleTable.h"

#include "Settings.h"

#include <QMap>

#include <cstring>
#include <memory>
#include <new>
#include <string>

#ifndef VELMORA_PHONET_RULES
#define VELMORA_PHONET_RULES ""
#endif

namespace {

const int secondRulesFlag = 1024;
const int noLanguage = 1;
const int german = 2;
const int maxSource = 263;
const int fixedCopy = 50;

struct RuleState
{
    bool loaded = false;
    bool failed = false;
    QString file;
    QMap<int, PhonetRuleTable> tables;
    int lastLanguage = 0;
};

RuleState &state()
{
    static RuleState s;
    return s;
}

bool loadTables()
{
    RuleState &s = state();
    if (!s.loaded) {
        s.loaded = true;
        const QString file = s.file.isEmpty() ? PhonetRules::configuredFile() : s.file;
        s.failed = !PhonetRuleTable::readFile(file, &s.tables);
    }
    return !s.failed;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Characters of a pattern that end its plain letters.
bool isControl(char c)
{
    return isDigit(c) || c == '(' || c == '-' || c == '<' || c == '^' || c == '$';
}

// The walk of the algorithm over one upper-cased working text, with one table and one rule
// set. The working text is changed in place by rules that write their replacement back.
class Walk
{
public:
    Walk(const PhonetRuleTable &table, int set, char *src)
        : m_rules(table.rules())
        , m_table(table)
        , m_set(std::size_t(set))
        , m_src(src)
    {
    }

    std::string run();

private:
    using Range = PhonetRuleTable::Range;

    unsigned char at(int pos) const { return (unsigned char)m_src[pos]; }
    bool letterAt(int pos) const { return PhonetRuleTable::isLetter(at(pos)); }
    // Neither a letter nor a full stop: a word ends there.
    bool wordEndAt(int pos) const { return !letterAt(pos) && at(pos) != '.'; }
    bool startsWith(int rule, unsigned char c) const
    {
        return rule >= 0 && rule < int(m_rules.size()) && (unsigned char)m_rules[std::size_t(rule)].pattern.at(0) == c;
    }
    bool takesPart(int rule) const { return m_rules[std::size_t(rule)].has[m_set]; }
    const char *patternTail(int rule) const { return m_rules[std::size_t(rule)].pattern.constData() + 1; }

    int matchLetters(const char *&p, int pos) const;
    bool continuationWins(int i, int matches, int priority) const;
    void replace(int rule, int matches, unsigned char &c);
    void append(char c)
    {
        if (m_dest.empty() || m_dest.back() != c)
            m_dest.push_back(c);
    }

    const std::vector<PhonetRuleTable::Rule> &m_rules;
    const PhonetRuleTable &m_table;
    const std::size_t m_set;
    char *m_src;
    std::string m_dest;
    int m_i = 0;
    int m_zeta = 0;          // write-backs in a row: a rule writes back only once at a place
    bool m_handled = false;  // the rule has moved on the walk itself
};

// Matches the plain letters of the pattern tail p, then an alternative group "(...)", at
// pos; returns the number of characters matched and leaves p after what matched.
int Walk::matchLetters(const char *&p, int pos) const
{
    int matched = 0;
    while (*p && at(pos + matched) == (unsigned char)*p && !isControl(*p)) {
        ++matched;
        ++p;
    }
    if (*p == '(') {
        const unsigned char c = at(pos + matched);
        if (PhonetRuleTable::isLetter(c) && std::strchr(p + 1, char(c))) {
            ++matched;
            while (*p && *p != ')')
                ++p;
            if (*p)
                ++p;
        }
    }
    return matched;
}

// A rule of several characters matched at i. A rule for its last character that reaches
// further into the text, with at least the same priority, takes precedence over it.
bool Walk::continuationWins(int i, int matches, int priority) const
{
    const unsigned char last = at(i + matches - 1);
    Range range;
    Range next;
    m_table.candidates(last, at(i + matches), &range, &next);
    int pos = range.first;
    int found = -1;
    while (pos >= 0 && startsWith(pos, last)) {
        if (pos > range.last) {
            if (next.first > 0) {
                pos = next.first;
                range = next;
                next = Range();
                continue;
            }
            return false;
        }
        if (!takesPart(pos)) {
            ++pos;
            continue;
        }
        const char *p = patternTail(pos);
        const int reach = matches + matchLetters(p, i + matches);
        int rulePriority = 5;
        while (*p == '-')
            ++p;
        if (*p == '<')
            ++p;
        if (isDigit(*p))
            rulePriority = *p++ - '0';
        if (*p == 0 || (*p == '$' && wordEndAt(i + reach))) {
            // Only a rule that reaches further, and is not of lower priority, counts.
            if (reach > matches && rulePriority >= priority) {
                found = pos;
                break;
            }
        }
        ++pos;
    }
    return found >= 0;
}

void Walk::replace(int rule, int matches, unsigned char &c)
{
    const char *tail = patternTail(rule);
    const QByteArray &text = m_rules[std::size_t(rule)].replacement[m_set];
    if (std::strchr(tail, '<') && m_zeta == 0) {
        // Write the replacement back into the text and walk over it again.
        if (!m_dest.empty() && !text.isEmpty() && ((unsigned char)m_dest.back() == c || m_dest.back() == text.at(0)))
            m_dest.pop_back();
        m_handled = true;
        ++m_zeta;
        int k = 0;
        while (k < text.size() && at(m_i + k) != 0) {
            m_src[m_i + k] = text.at(k);
            ++k;
        }
        if (k < matches)
            std::memmove(m_src + m_i + k, m_src + m_i + matches, std::strlen(m_src + m_i + matches) + 1);
        return;
    }
    m_i += matches - 1;
    m_zeta = 0;
    for (int k = 0; k + 1 < text.size(); ++k)
        append(text.at(k));
    c = text.isEmpty() ? 0 : (unsigned char)text.at(text.size() - 1);
    if (std::strstr(tail, "^^")) {
        // The rest of the text starts a new word.
        if (c)
            m_dest.push_back(char(c));
        std::memmove(m_src, m_src + m_i + 1, std::strlen(m_src + m_i + 1) + 1);
        m_i = 0;
        m_handled = true;
    }
}

std::string Walk::run()
{
    m_i = 0;
    m_zeta = 0;
    while (at(m_i) != 0) {
        const int i = m_i;
        unsigned char c = at(i);
        Range range;
        Range next;
        m_table.candidates(c, at(i + 1), &range, &next);
        m_handled = false;
        int pos = range.first;
        while (pos >= 0 && startsWith(pos, c)) {
            if (pos > range.last) {
                if (next.first > 0) {
                    pos = next.first;
                    range = next;
                    next = Range();
                    continue;
                }
                break;
            }
            if (!takesPart(pos)) {
                ++pos;
                continue;
            }
            const char *p = patternTail(pos);
            const int matched = 1 + matchLetters(p, i + 1);
            int matches = matched;
            const char mark = *p;
            // "-": the last letters stay for the next rule.
            while (*p == '-' && matches > 1) {
                --matches;
                ++p;
            }
            if (*p == '<')
                ++p;
            int priority = 5;
            if (isDigit(*p))
                priority = *p++ - '0';
            if (p[0] == '^' && p[1] == '^')
                ++p;
            const bool wordStart = i == 0 || !letterAt(i - 1);
            const bool applies = *p == 0 || (*p == '^' && wordStart && (p[1] != '$' || wordEndAt(i + matched)))
                                 || (*p == '$' && !wordStart && wordEndAt(i + matched));
            if (applies) {
                if (matches > 1 && at(i + matches) != 0 && mark != '-' && continuationWins(i, matches, priority)) {
                    ++pos;
                    continue;
                }
                replace(pos, matches, c);
                break;
            }
            ++pos;
            if (pos > range.last && next.first > 0) {
                pos = next.first;
                range = next;
                next = Range();
            }
        }
        if (!m_handled) {
            if (c)
                append(char(c));
            ++m_i;
            m_zeta = 0;
        }
    }
    return m_dest;
}

} // namespace

QString PhonetRules::configuredFile()
{
    Settings settings(QStringLiteral("search"));
    settings.setDefault(QStringLiteral("phonet-rules"), QStringLiteral(VELMORA_PHONET_RULES));
    return settings.value(QStringLiteral("phonet-rules")).toString();
}

void PhonetRules::useFile(const QString &path)
{
    RuleState &s = state();
    s.file = path;
    s.loaded = false;
    s.failed = false;
    s.tables.clear();
}

int phonet(const char *src, char *dest, int len, int mode)
{
    if (!dest || len < 1)
        return -1;
    dest[0] = 0;
    RuleState &s = state();
    int language = mode & ~secondRulesFlag;
    if (language != noLanguage && language != german)
        language = s.lastLanguage != 0 ? s.lastLanguage : german;
    if (!loadTables())
        return -3;
    const auto table = s.tables.constFind(language);
    if (table == s.tables.constEnd())
        return -2;
    s.lastLanguage = language;

    // The entry copy holds 263 bytes; a longer source is cut there.
    const int length = int(std::min(std::strlen(src), std::size_t(maxSource)));
    char fixed[fixedCopy + 1];
    std::unique_ptr<char[]> heap;
    char *work = fixed;
    if (length > fixedCopy) {
        heap.reset(new (std::nothrow) char[std::size_t(length) + 1]);
        if (!heap)
            return -4;
        work = heap.get();
    }
    for (int k = 0; k < length; ++k)
        work[k] = char(PhonetRuleTable::upper((unsigned char)src[k]));
    work[length] = 0;

    Walk walk(table.value(), (mode & secondRulesFlag) ? 1 : 0, work);
    const std::string key = walk.run();
    const int written = int(std::min(key.size(), std::size_t(len - 1)));
    std::memcpy(dest, key.data(), std::size_t(written));
    dest[written] = 0;
    return written;
}
