// The three library sets side by side: one typed test per rule, with what each set must
// give in its traits.
#include "CFileIO.h"
#include "KRV_CFileIO.h"
#include "KRV_NStringTool.h"
#include "NStringTool.h"
#include "ZEPH_CFileIO.h"
#include "ZEPH_NStringTool.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::pair<std::string, bool>>;
using Fields = std::vector<std::string>;

// The tests reach a set through TypeParam, so each set must offer these same member names with its
// own values.
struct GlobeSet {
    using File = CFileIO;
    using Strings = NStringTool;
    // Each pair holds a line and what ReadLine returned with it. In "a\r\nb" the \r and the \n
    // each end a line for this set, which puts an empty line between "a" and "b"; false goes with
    // "b", which no line end follows.
    static Lines crLfLines() { return {{"a", true}, {"", true}, {"b", false}}; }
    static constexpr int getCharAtEnd = -1;
    static Fields fieldsAfterPartialLine() { return {"c", "d"}; }
    static constexpr int jpeg = 2, gif = 7;
    static constexpr bool resolvesWildCards = true, createsFolders = true, copiesEmptyFile = false;
    static Fields splitWithoutSeparator() { return {"abc"}; }
    static constexpr bool foldsUmlauts = true;
};

struct ZephSet {
    using File = ZEPH_CFileIO;
    using Strings = ZEPH_NStringTool;
    // The two characters \r\n count as one line end in this set, so no empty line appears.
    static Lines crLfLines() { return {{"a", true}, {"b", false}}; }
    static constexpr int getCharAtEnd = 0;
    static Fields fieldsAfterPartialLine() { return {"a", "b"}; }
    static constexpr int jpeg = 1, gif = 6;
    // createsFolders speaks of the folder on disk, not of CreateDir's return value, which the test
    // expects to be true for all three sets.
    static constexpr bool resolvesWildCards = false, createsFolders = false, copiesEmptyFile = false;
    static Fields splitWithoutSeparator() { return {}; }
    static constexpr bool foldsUmlauts = false;
};

struct KrvSet {
    using File = KRV_CFileIO;
    using Strings = KRV_NStringTool;
    static Lines crLfLines() { return {{"a", true}, {"", true}, {"b", false}}; }
    static constexpr int getCharAtEnd = 0;
    static Fields fieldsAfterPartialLine() { return {"c", "d"}; }
    static constexpr int jpeg = 2, gif = 7;
    static constexpr bool resolvesWildCards = true, createsFolders = true, copiesEmptyFile = true;
    static Fields splitWithoutSeparator() { return {"abc"}; }
    static constexpr bool foldsUmlauts = false;
};

class SetNames
{
public:
    // gtest passes the type's index, which isn't needed. A type that is neither GlobeSet nor
    // ZephSet is called "Krv", so a further set needs its own branch.
    template <typename T>
    static std::string GetName(int)
    {
        if (std::is_same_v<T, GlobeSet>)
            return "Globe";
        return std::is_same_v<T, ZephSet> ? "Zeph" : "Krv";
    }
};

template <typename Set>
class FileIOVariants : public ::testing::Test
{
protected:
    std::string write(const std::string &name, const std::string &bytes) const
    {
        const std::string p = path(name);
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the caller opens the path. Binary mode keeps "\r\n" as given.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    std::string path(const std::string &name) const { return mDir.path().toStdString() + "/" + name; }

    QTemporaryDir mDir;
};

using Sets = ::testing::Types<GlobeSet, ZephSet, KrvSet>;
TYPED_TEST_SUITE(FileIOVariants, Sets, SetNames);

TYPED_TEST(FileIOVariants, LineRule)
{
    typename TypeParam::File file;
    ASSERT_TRUE(file.OpenFileRead(this->write("crlf", "a\r\nb").c_str(), std::ios::binary));
    Lines got;
    std::string line;
    // The line of the call that returns false is stored too, since `more` is tested afterwards.
    // The limit of five ends the loop if ReadLine keeps returning true.
    for (bool more = true; more && got.size() < 5;) {
        more = file.ReadLine(&line);
        got.emplace_back(line, more);
    }
    EXPECT_EQ(got, TypeParam::crLfLines());
    EXPECT_EQ(file.GetChar(), TypeParam::getCharAtEnd);
}

TYPED_TEST(FileIOVariants, ReadSplitLineAtTheEnd)
{
    typename TypeParam::File file;
    ASSERT_TRUE(file.OpenFileRead(this->write("split", "a,b\nc,d").c_str(), std::ios::binary));
    Fields fields;
    EXPECT_TRUE(file.ReadSplitLine(&fields, ','));
    EXPECT_EQ(fields, (Fields{"a", "b"}));
    // The list isn't cleared between the two calls, so the next check shows whether a last line
    // without a line end replaces the old fields or leaves them.
    EXPECT_FALSE(file.ReadSplitLine(&fields, ','));
    EXPECT_EQ(fields, TypeParam::fieldsAfterPartialLine());
}

TYPED_TEST(FileIOVariants, FileTypeNumbers)
{
    EXPECT_EQ(static_cast<int>(TypeParam::File::GuessFileFormat("a.jpg")), TypeParam::jpeg);
    EXPECT_EQ(static_cast<int>(TypeParam::File::GuessFileFormat("x.GIF")), TypeParam::gif);
    EXPECT_EQ(static_cast<int>(TypeParam::File::GuessFileFormat(".PNG")), 0);
}

TYPED_TEST(FileIOVariants, FoldersAndWildCards)
{
    this->write("k.tga", "");
    const std::string dir = this->mDir.path().toStdString();
    // "stale" tells a list that was filled anew from one left untouched. The file is k.tga and the
    // pattern *.TGA, so a match has to ignore case.
    Fields names{"stale"};
    EXPECT_EQ(TypeParam::File::ResolveWildCard(dir.c_str(), "*.TGA", &names), TypeParam::resolvesWildCards);
    EXPECT_EQ(names, TypeParam::resolvesWildCards ? Fields{"k.tga"} : Fields{"stale"});

    typename TypeParam::File file;
    int count = -7;
    char **list = file.ResolveWildCard(dir.c_str(), "*.tga", &count);
    EXPECT_EQ(list != nullptr, TypeParam::resolvesWildCards);
    EXPECT_EQ(count, TypeParam::resolvesWildCards ? 1 : -7);
    // For ZephSet the list is null at this point, so its DeleteStringList has to accept null.
    file.DeleteStringList(list);

    EXPECT_TRUE(TypeParam::File::CreateDir(this->path("made")));
    struct stat st;
    EXPECT_EQ(::stat(this->path("made").c_str(), &st) == 0, TypeParam::createsFolders);
}

TYPED_TEST(FileIOVariants, WholeFiles)
{
    // Starting from 5 shows that ReadFile really sets the size to 0. An empty file must still give
    // a buffer, which is then freed with delete[].
    int size = 5;
    std::unique_ptr<char[]> empty(TypeParam::File::ReadFile(this->write("empty", "").c_str(), &size));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_FALSE(TypeParam::File::WriteFile(this->path("none").c_str(), "x", 0));
    // Copies the file written at the top of this test. Where that succeeds, "copy" already exists,
    // and the next copy has to succeed over it.
    EXPECT_EQ(TypeParam::File::FileCopy(this->path("empty"), this->path("copy")), TypeParam::copiesEmptyFile);
    EXPECT_TRUE(TypeParam::File::FileCopy(this->write("full", "xy"), this->path("copy")));
    EXPECT_FALSE(TypeParam::File::FileCopy(this->path("missing"), this->path("copy")));
}

TYPED_TEST(FileIOVariants, StringRules)
{
    Fields fields;
    TypeParam::Strings::Split("abc", &fields, ',');
    EXPECT_EQ(fields, TypeParam::splitWithoutSeparator());
    // Emptied first, so the check holds whether Split appends to the list or replaces it.
    fields.clear();
    TypeParam::Strings::Split("a,,b", &fields, ',');
    EXPECT_EQ(fields, (Fields{"a", "", "b"}));

    // "apfel" against "Äpfel": equal once folded, 'a' after the high byte otherwise.
    EXPECT_EQ(TypeParam::Strings::CompareStrings("apfel", "\xC4pfel", true), TypeParam::foldsUmlauts);
    EXPECT_EQ(TypeParam::Strings::FilterUmlaut("\xC4"), TypeParam::foldsUmlauts ? "Ae" : "\xC4");
    char c = 'x';
    // Works on one character, not on a terminated string. With true, a plain letter is also turned
    // into upper case in the set that folds umlauts.
    TypeParam::Strings::RemoveUmlaut(&c, true);
    EXPECT_EQ(c, TypeParam::foldsUmlauts ? 'X' : 'x');
    EXPECT_EQ(TypeParam::Strings::Cut("a/b", '/'), "a");
    EXPECT_EQ(TypeParam::Strings::Trim(" a ", " "), "a");
}

} // namespace
