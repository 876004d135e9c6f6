/*
 * Works out from source file names which kind of application object the tests of a run need, and
 * prints the tests grouped by source file. testKindOfSelectedTests walks GoogleTest's registry,
 * applies the filter with the matching functions here and keeps the highest kind it meets;
 * printTestsByFile walks the same registry without a filter. InitGoogleTest must come before both,
 * since it sets the filter flag and registers the parameterized tests.
 */
#include "TestListing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool endsWith(const std::string &text, const char *suffix)
{
    const size_t length = std::strlen(suffix);
    // The size is compared first, because the subtraction would wrap around for a text shorter
    // than the suffix.
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

// GoogleTest's own wildcard rules of a filter pattern: '*' any string, '?' one character.
bool patternMatches(const char *pattern, const char *text)
{
    switch (*pattern) {
    case '\0':
    case ':':
        return *text == '\0';
    case '?':
        return *text != '\0' && patternMatches(pattern + 1, text + 1);
    case '*':
        // A star either swallows one character and stays, or matches nothing more and hands over
        // to the rest of the pattern.
        return (*text != '\0' && patternMatches(pattern, text + 1)) || patternMatches(pattern + 1, text);
    default:
        return *pattern == *text && patternMatches(pattern + 1, text + 1);
    }
}

// A ':'-separated list of patterns.
bool anyPatternMatches(const std::string &patterns, const std::string &name)
{
    size_t start = 0;
    for (;;) {
        // The pattern need not be cut out of the list, since patternMatches treats ':' as its end.
        if (patternMatches(patterns.c_str() + start, name.c_str()))
            return true;
        const size_t colon = patterns.find(':', start);
        if (colon == std::string::npos)
            return false;
        start = colon + 1;
    }
}

bool filterSelects(const std::string &filter, const std::string &name)
{
    // The first '-' parts what to run from what to leave out: "A.*-A.Slow" selects A.Fast but not
    // A.Slow.
    const size_t dash = filter.find('-');
    std::string positive = filter.substr(0, dash);
    // A filter such as "-A.Slow" names only exclusions and so starts from all tests.
    if (positive.empty())
        positive = "*";
    const std::string negative = dash == std::string::npos ? std::string() : filter.substr(dash + 1);
    return anyPatternMatches(positive, name) && !(!negative.empty() && anyPatternMatches(negative, name));
}

// As GoogleTest prints a type or value parameter in its test list: on one line, cut after
// 250 characters. The test discovery takes the names from exactly this form.
void printOnOneLine(const char *text)
{
    const int maxLength = 250;
    int length = 0;
    for (; *text != '\0'; ++text) {
        // An escaped newline counts as two characters, so one met at length 249 brings the text to
        // 251 before the dots.
        if (length >= maxLength) {
            std::printf("...");
            break;
        }
        if (*text == '\n') {
            std::printf("\\n");
            length += 2;
        } else {
            std::printf("%c", *text);
            ++length;
        }
    }
}

} // namespace

TestKind testKindOfFile(const char *path)
{
    // A null path becomes an empty name and so ends up as Plain.
    const std::string file(path ? path : "");
    if (endsWith(file, "GlTest.cpp"))
        return TestKind::Gl;
    if (endsWith(file, "WidgetTest.cpp"))
        return TestKind::Widget;
    return TestKind::Plain;
}

TestKind testKindOfSelectedTests()
{
    const std::string filter = testing::GTEST_FLAG(filter);
    const testing::UnitTest &unitTest = *testing::UnitTest::GetInstance();
    TestKind kind = TestKind::Plain;
    for (int s = 0; s < unitTest.total_test_suite_count(); ++s) {
        const testing::TestSuite &suite = *unitTest.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo &test = *suite.GetTestInfo(t);
            const std::string name = std::string(test.test_suite_name()) + '.' + test.name();
            if (filterSelects(filter, name)) {
                const TestKind fileKind = testKindOfFile(test.file());
                // This relies on the order of the enumerators: Plain, Widget, Gl.
                if (fileKind > kind)
                    kind = fileKind;
            }
        }
    }
    return kind;
}

bool listTestsByFileRequested(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kListTestsByFileOption) == 0)
            return true;
    }
    return false;
}

void printTestsByFile()
{
    const testing::UnitTest &unitTest = *testing::UnitTest::GetInstance();
    std::string file;
    for (int s = 0; s < unitTest.total_test_suite_count(); ++s) {
        const testing::TestSuite &suite = *unitTest.GetTestSuite(s);
        bool suitePrinted = false;
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo &test = *suite.GetTestInfo(t);
            // A suite may have tests in several files; its heading is then printed again under
            // each new "@file" line, so that no test stands there without its suite.
            if (file != test.file()) {
                file = test.file();
                std::printf("@file %s\n", file.c_str());
                suitePrinted = false;
            }
            if (!suitePrinted) {
                std::printf("%s.", suite.name());
                if (suite.type_param() != nullptr) {
                    std::printf("  # TypeParam = ");
                    printOnOneLine(suite.type_param());
                }
                std::printf("\n");
                suitePrinted = true;
            }
            std::printf("  %s", test.name());
            if (test.value_param() != nullptr) {
                std::printf("  # GetParam() = ");
                printOnOneLine(test.value_param());
            }
            std::printf("\n");
        }
    }
    std::fflush(stdout);
}
