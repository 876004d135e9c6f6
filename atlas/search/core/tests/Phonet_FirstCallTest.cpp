// A process whose first call of phonet names no known language gets the German table.
#include "PhonetRuleFile.h"

#include <gtest/gtest.h>

TEST(PhonetFirstCall, UnknownLanguageBeforeAnyCallIsGerman)
{
    QTemporaryDir dir;
    PhonetRules::useFile(writePhonetRules(dir, {{1, {"A\t=L\t=M"}}, {2, {"A\t=G\t=S"}}}));
    EXPECT_EQ(phonetKey("A", 7), QByteArray("G"));
}
