// The engine's scene lists: filling from the server and the local list, sorting and
// look-ups. The engine makes a texture when it is built, so every case has a GL context.
#include "CG3D_Engine.h"
#include "CG3D_LocalScene.h"
#include "GlTestContext.h"
#include "NStringTool.h"
#include "TraceRecorder.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {
class ScenesGl : public GlTestContext
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        ASSERT_TRUE(mDir.isValid());
        mEngine = std::make_unique<CG3D_Engine>();
        mEngine->mPaths.mScenes = mDir.path().toStdString();
    }
    void TearDown() override
    {
        mEngine.reset();
        GlTestContext::TearDown();
    }
    static std::vector<SSzeneFile> Named(const std::vector<std::string> &names)
    {
        std::vector<SSzeneFile> list;
        for (const std::string &n : names)
            list.push_back({n, "", 0});
        return list;
    }
    static std::vector<std::string> Names(const std::vector<SSzeneFile> &list)
    {
        std::vector<std::string> names;
        for (const SSzeneFile &e : list)
            names.push_back(e.mName);
        return names;
    }

    QTemporaryDir mDir;
    std::unique_ptr<CG3D_Engine> mEngine;
};
} // namespace

TEST_F(ScenesGl, ServerListsByKind)
{
    const std::string text = std::string("USERDIR\tSTART\nFILE\tx\t2\nUSERDIR\tEND\n") + '\0';
    EXPECT_FALSE(mEngine->ParseSzeneList(ENETDATA_REDUZURUVEVEV, text.data(), unsigned(text.size())));
    ASSERT_EQ(mEngine->mVelmoraSzeneList.size(), 1u);
    EXPECT_TRUE(mEngine->ParseSzeneList(ENETDATA_USERSZENEN, text.data(), unsigned(text.size())));
    ASSERT_EQ(mEngine->mUserSzeneList.size(), 1u);
    EXPECT_TRUE(mEngine->UserSceneHasName("x"));
    EXPECT_FALSE(mEngine->UserSceneHasName("X"));
    EXPECT_FALSE(mEngine->UserSceneHasName("x "));
    TraceRecorder::clear();
    EXPECT_FALSE(mEngine->ParseSzeneList(ENETDATA_SZENE, text.data(), unsigned(text.size())));
    const auto errors = TraceRecorder::texts(TraceLine::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "Unhandled switch in CG3D_Engine::ParseSzeneList");

    SSzeneFile out{"untouched", "", 9};
    EXPECT_TRUE(mEngine->GetSzenename(ESZENE_VELMORA, 0, &out));
    EXPECT_EQ(out.mName, "x");
    EXPECT_EQ(out.mNumber, 2u);
    out = {"untouched", "", 9};
    EXPECT_FALSE(mEngine->GetSzenename(ESZENE_USER, -1, &out));
    EXPECT_FALSE(mEngine->GetSzenename(ESZENE_USER, 1, &out));
    EXPECT_FALSE(mEngine->GetSzenename(static_cast<ESzeneType>(2), 0, &out));
    EXPECT_EQ(out.mName, "untouched");
}

TEST_F(ScenesGl, LocalScenes)
{
    mEngine->InitSzenenLokal(); // no list file: an empty list
    ASSERT_NE(mEngine->mSzenenLokal, nullptr);
    mEngine->mSzenenLokal->AddScene("Alpen");
    mEngine->mSzenenLokal->AddScene("Rhein");
    mEngine->InitSzenenLokal();
    mEngine->FillUserSzeneList();
    ASSERT_EQ(mEngine->mUserSzeneList.size(), 2u);
    EXPECT_EQ(mEngine->mUserSzeneList[1].mName, "Rhein");
    EXPECT_EQ(mEngine->mUserSzeneList[1].mOwner, "lokal");
    EXPECT_EQ(mEngine->mUserSzeneList[1].mNumber, 0u);
}

TEST_F(ScenesGl, Sorting)
{
    std::vector<SSzeneFile> byNumber = {{"a", "", 2}, {"b", "", 5}, {"c", "", 5}};
    CG3D_Engine::SortUserSzeneList(&byNumber, ESORT_NUMBER);
    EXPECT_EQ(byNumber[0].mNumber, 5u);
    EXPECT_EQ(byNumber[2].mNumber, 2u);
    // Numbers are unsigned: a huge one is the highest.
    std::vector<SSzeneFile> huge = {{"a", "", 1}, {"b", "", 4294967295u}};
    CG3D_Engine::SortUserSzeneList(&huge, ESORT_NUMBER);
    EXPECT_EQ(huge[0].mName, "b");

    std::vector<SSzeneFile> byName = Named({"Berge", "Alpen", "alpen 1", "\xC4rger", "Alpen 2", "Zugspitze"});
    CG3D_Engine::SortUserSzeneList(&byName, ESORT_NAME);
    const std::vector<std::string> names = Names(byName);
    const auto at = [&names](const std::string &n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_LT(at("alpen 1"), at("Berge"));
    EXPECT_LT(at("Alpen 2"), at("Alpen"));
    EXPECT_LT(at("\xC4rger"), at("Berge")); // Ä folds to A
    EXPECT_GT(at("\xC4rger"), at("Alpen"));
    EXPECT_EQ(names.back(), "Zugspitze");

    // Many equal names: a strict order, nothing read outside the list.
    std::vector<std::string> many;
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i)
        many.push_back("Szene " + std::to_string(random() % 30));
    std::vector<SSzeneFile> list = Named(many);
    CG3D_Engine::SortUserSzeneList(&list, ESORT_NAME);
    ASSERT_EQ(list.size(), 2000u);
    for (size_t i = 1; i < list.size(); ++i)
        EXPECT_TRUE(NStringTool::CompareStrings(list[i - 1].mName, list[i].mName, true)) << i;

    // Other sort values and kinds change nothing.
    std::vector<SSzeneFile> same = Named({"b", "a"});
    CG3D_Engine::SortUserSzeneList(&same, static_cast<ESortType>(7));
    EXPECT_EQ(Names(same), (std::vector<std::string>{"b", "a"}));
    mEngine->mUserSzeneList = Named({"b", "a"});
    mEngine->SortSzeneList(static_cast<ESzeneType>(5), ESORT_NAME);
    EXPECT_EQ(Names(mEngine->mUserSzeneList), (std::vector<std::string>{"b", "a"}));
    mEngine->SortSzeneList(ESZENE_USER, ESORT_NAME);
    EXPECT_EQ(Names(mEngine->mUserSzeneList), (std::vector<std::string>{"a", "b"}));
}
