/*
 * These tests call the global trace hooks and compare what the recorder collected. Value traces
 * pass an area filter and land in the debug log, while the other hooks are recorded as typed lines
 * in call order.
 */
#include "TraceHooks.h"
#include "TraceRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TraceHooks : public ::testing::Test
{
protected:
    // The recorder outlives a single test, so its lines are cleared before and its enabled areas
    // reset after. The first check below relies on no area being enabled.
    void SetUp() override { TraceRecorder::clear(); }
    void TearDown() override { TraceRecorder::enableDebugAreas(0); }
};

TEST_F(TraceHooks, ValueTracesWriteOnlyForEnabledAreas)
{
    GlobalDebugT("silent=", 1, TRACE_XML);
    TraceRecorder::enableDebugAreas(TRACE_XML | TRACE_FILES);
    GlobalDebugT("count=", 42u, TRACE_XML);
    GlobalDebugT("name=", std::string("Koeln"), TRACE_FILES);
    GlobalDebugT("text=", static_cast<const char *>(nullptr), TRACE_FILES);
    GlobalDebugT("scale=", 1.5f, TRACE_CONFIG); // area not enabled
    GlobalDebugT2("key=", "Breite", 3, TRACE_XML);
    // Four of the six calls remain: "silent=" came before its area was enabled, and "scale="
    // belongs to one that was not.
    EXPECT_EQ(TraceRecorder::debugLogLines(),
              (std::vector<std::string>{"count=42", "name=Koeln", "text=(null)", "key=Breite 3"}));
}

TEST_F(TraceHooks, CallsAreRecordedInOrder)
{
    GlobalEnter("CConfig::ReadConfig START", TRACE_CONFIG);
    GlobalDebug("***** OpenFileRead failed:", "x.cfg", TRACE_FILES);
    std::stringstream line;
    line << "size=" << 3;
    GlobalDebug(line, TRACE_FILES);
    GlobalLeave("CConfig::ReadConfig OK", TRACE_CONFIG);
    GlobalShowError("Datei fehlt");
    GlobalShowOpenGLError("LoadTexture");

    const auto lines = TraceRecorder::lines();
    // All six calls arrive although this test enables no area.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].kind, TraceLine::Enter);
    EXPECT_EQ(lines[1].text, "***** OpenFileRead failed:x.cfg");
    EXPECT_EQ(lines[1].level, TRACE_FILES);
    EXPECT_EQ(lines[2].text, "size=3");
    EXPECT_EQ(lines[3].kind, TraceLine::Leave);
    EXPECT_EQ(TraceRecorder::texts(TraceLine::Error), (std::vector<std::string>{"Datei fehlt"}));
    EXPECT_EQ(lines[5].kind, TraceLine::OpenGLError);
}

} // namespace
