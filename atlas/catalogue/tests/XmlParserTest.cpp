/*
 * Checks which files XmlParser::readXmlFile() accepts, using a subclass that records the hooks it
 * gets called on. The parameterised test puts one case's file into a fresh temporary folder, reads
 * it with the root tag "layers" and compares the return value, the hook calls and the results. A
 * separate test reads several times with one parser, to show what carries over between reads.
 */
#include "XmlParser.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDomElement>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// Records the calls of the base and the element names it was shown.
class RecordingParser : public XmlParser
{
public:
    QStringList calls;
    // Starts filled so that clearing shows: an accepted file must drop this entry, a refused one
    // must leave it.
    QStringList results{QStringLiteral("earlier result")};

protected:
    void initializeParameter() override
    {
        calls << QStringLiteral("initializeParameter");
        results.clear();
    }
    void parseElement(const QDomElement &root) override
    {
        calls << QStringLiteral("parseElement");
        for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            results << e.tagName();
    }
};

// FolderInPlace puts a folder at the file's path, so that the path exists but cannot be read as a
// file.
enum class StoredFile { Text, Missing, FolderInPlace };

struct XmlCase
{
    const char *name;
    StoredFile stored;
    const char *text;
    bool ok;
    QStringList results; // after the call
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const XmlCase &c, std::ostream *os)
{
    *os << c.name;
}

class XmlParserTest : public testing::TestWithParam<XmlCase>
{
};

TEST_P(XmlParserTest, ChecksFileAndRootTag)
{
    const XmlCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("E_test.xml"));
    if (c.stored == StoredFile::Text) {
        // Goes out of scope with this block, which closes the file and flushes the text before the
        // parser opens it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.text);
    } else if (c.stored == StoredFile::FolderInPlace) {
        ASSERT_TRUE(QDir().mkpath(file));
    }

    RecordingParser parser;
    EXPECT_EQ(parser.readXmlFile(file, QStringLiteral("layers")), c.ok);
    const QStringList expectedCalls = c.ok
        ? QStringList{QStringLiteral("initializeParameter"), QStringLiteral("parseElement")}
        : QStringList();
    EXPECT_EQ(parser.calls, expectedCalls);
    EXPECT_EQ(parser.results, c.results);
}

// Has to equal the initial value of RecordingParser::results.
const QStringList Untouched{QStringLiteral("earlier result")};

// The root tag is compared with its case, and XML that breaks off at the end is refused before a
// hook runs. The lambda names each test after its case, so the names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, XmlParserTest, testing::Values(
    XmlCase{"RightRoot", StoredFile::Text,
            "<?xml version=\"1.0\"?>\n<layers><layer/><legend/></layers>", true,
            {QStringLiteral("layer"), QStringLiteral("legend")}},
    XmlCase{"RootWithoutChildren", StoredFile::Text, "<layers/>", true, {}},
    XmlCase{"PrefixedChildrenWithoutNamespace", StoredFile::Text,
            "<layers><x:layer/></layers>", true, {QStringLiteral("x:layer")}},
    XmlCase{"OtherRoot", StoredFile::Text, "<lesson><layer/></lesson>", false, Untouched},
    XmlCase{"RootInOtherCase", StoredFile::Text, "<Layers><layer/></Layers>", false, Untouched},
    XmlCase{"Truncated", StoredFile::Text, "<layers><layer name=\"a\"/><lay", false, Untouched},
    XmlCase{"Unclosed", StoredFile::Text, "<layers><layer/>", false, Untouched},
    XmlCase{"Empty", StoredFile::Text, "", false, Untouched},
    XmlCase{"Missing", StoredFile::Missing, "", false, Untouched},
    XmlCase{"Unreadable", StoredFile::FolderInPlace, "", false, Untouched}),
    [](const testing::TestParamInfo<XmlCase> &info) { return std::string(info.param.name); });

TEST(XmlParserReuse, EachReadStartsAfresh)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("a.xml"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<layers><one/></layers>");
    // Closed by hand because the object lives until the end of the test, and the text could still
    // sit in its buffer.
    out.close();

    RecordingParser parser;
    ASSERT_TRUE(parser.readXmlFile(file, QStringLiteral("layers")));
    ASSERT_TRUE(parser.readXmlFile(file, QStringLiteral("layers")));
    // One entry, not two, since the second read cleared the first one's results.
    EXPECT_EQ(parser.results, QStringList{QStringLiteral("one")});
    EXPECT_FALSE(parser.readXmlFile(file, QStringLiteral("lesson")));
    EXPECT_EQ(parser.results, QStringList{QStringLiteral("one")});
}

} // namespace
