// The engine's symbol operations over its one symbol table: loading the catalogue from the
// program's folder, placing at the view centre, the dialogs' modify steps and the getters.
#include "CG3D_Engine.h"
#include "CG3D_SymbolTable.h"
#include "GlTestContext.h"
#include "SymbolSheets.h"

#include <QDir>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

using namespace SymbolSheets;

namespace {
// Each test gets a GL context, a fresh engine without a symbol table and a temporary program
// folder with 143 signs and a one-picture catalogue. That folder becomes the current directory,
// because the engine is given relative paths such as daten/symbols/iconlist.tabsv. Tests that
// place symbols call LoadSymbolsTrafficSigns first, then AddAt.
class SymbolOpsGl : public GlTestContext
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        mEngine = std::make_unique<CG3D_Engine>();
        ASSERT_TRUE(mDir.isValid());
        const QString symbols = mDir.path() + "/daten/symbols";
        ASSERT_TRUE(QDir().mkpath(symbols));
        WriteSigns(symbols, 143);
        WriteSheet(symbols + "/icons.png", 64, 64, Qt::red);
        // This one-symbol list is what the tests later find under id 2000, with "Bild" as its
        // first name.
        WriteText(symbols + "/iconlist.tabsv", "SYMBOLTYPE\t1\nTEXTURE\t1\ticons.png\nSYMBOL\t1\t1\t0,0,64,64\tBild\tPicture\n");
        mWorking = QDir::currentPath();
        QDir::setCurrent(mDir.path());
    }
    void TearDown() override
    {
        // The old directory is restored before mDir, destroyed with the fixture, removes the
        // folder. The engine is released ahead of the base class, so its destructor runs while the
        // GL set-up still stands.
        QDir::setCurrent(mWorking);
        mEngine.reset();
        GlTestContext::TearDown();
    }
    // AddSymbol takes no position, so the view centre is moved first and the new entry lands
    // there. The table must be loaded already, and the returned reference holds only while the
    // entry stays in the table.
    CG3D_SymbolEntry &AddAt(double lon, double lat, unsigned id, ESymbolType type)
    {
        mEngine->mFrontLong = lon;
        mEngine->mFrontLati = lat;
        EXPECT_TRUE(mEngine->AddSymbol(id, type));
        return *mEngine->GetSymbolTable()->GetLastEntry();
    }

    std::unique_ptr<CG3D_Engine> mEngine;
    QTemporaryDir mDir;
    QString mWorking;
};
} // namespace

TEST_F(SymbolOpsGl, NothingWithoutTheTable)
{
    EXPECT_EQ(mEngine->GetSymbolTable(), nullptr);
    EXPECT_FALSE(mEngine->AddSymbol(1000, ESYMBOLTYPE_TRAFFIC_SIGN));
    // The file does exist, so the refusal comes from the missing table and not from the path.
    EXPECT_FALSE(mEngine->LoadSymbolTable("daten/symbols/iconlist.tabsv"));
    EXPECT_FALSE(mEngine->SymbolClicked(1, 1, true));
    EXPECT_FALSE(mEngine->DeleteSelectedSymbol());
    // Rotating and moving report true even with nothing to act on, unlike deleting and clicking,
    // so true doesn't prove that a symbol changed.
    EXPECT_TRUE(mEngine->RotateSelectedSymbol(1.0f));
    EXPECT_TRUE(mEngine->MoveSelectedSymbol(1.0, 1.0));
    EXPECT_EQ(mEngine->GetClickedSymbolType(), 0);
    EXPECT_EQ(mEngine->GetSelectedSymbol(), nullptr);
    EXPECT_EQ(mEngine->GetSelectedSymbolName(), "");
    EXPECT_EQ(mEngine->FindSymbol(1000), nullptr);
    mEngine->ModifySymbol(EMODIFY_ENLARGE);
    mEngine->DeleteSzeneSymbols();
    mEngine->DrawSymbols3D(true);
}

TEST_F(SymbolOpsGl, CatalogueFromTheProgramFolder)
{
    mEngine->LoadSymbolsTrafficSigns();
    CG3D_SymbolTable *table = mEngine->GetSymbolTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetStockSymbolCount(ESYMBOLTYPE_TRAFFIC_SIGN), 143u);
    EXPECT_TRUE(mEngine->LoadSymbolTable("daten/symbols/iconlist.tabsv"));
    EXPECT_FALSE(mEngine->LoadSymbolTable("daten/symbols/wneu.tabsv"));
    EXPECT_EQ(mEngine->FindSymbol(2000)->mNames[0], "Bild");
    // A second call keeps the table and its content.
    mEngine->LoadSymbolsTrafficSigns();
    EXPECT_EQ(mEngine->GetSymbolTable(), table);
    EXPECT_NE(mEngine->FindSymbol(2000), nullptr);
}

TEST_F(SymbolOpsGl, TrafficSignsAreSmallInTheDetailRegion)
{
    mEngine->LoadSymbolsTrafficSigns();
    struct Case {
        double lon, lat, scale;
    };
    // The detail region is a box whose corners belong to it: 18.955444 east at 56.61356 north
    // still gives 0.1, while one millionth of a degree further east gives 3.0.
    const Case cases[] = {{10.0, 50.0, 0.1},           {0.0, 50.0, 3.0},          {2.437195, 46.526382, 0.1},
                          {18.955444, 56.61356, 0.1},  {18.955445, 50.0, 3.0},    {10.0, 56.62, 3.0}};
    for (const Case &c : cases) {
        const CG3D_SymbolEntry &e = AddAt(c.lon, c.lat, 1000, ESYMBOLTYPE_TRAFFIC_SIGN);
        EXPECT_NEAR(e.mScale, c.scale, 1e-6) << c.lon << ", " << c.lat;
        EXPECT_EQ(e.mPos.x, c.lon);
        EXPECT_EQ(e.mPos.z, 25.0);
        EXPECT_TRUE(e.mFlags & CG3D_SymbolEntry::FLAG_3D);
    }
    mEngine->mAbstandErde = 200.0;
    // The same place gives a sign 0.1, so the scale depends on the type as well.
    EXPECT_NEAR(AddAt(10, 50, 1001, ESYMBOLTYPE_3D).mScale, 12.0, 1e-9);
    EXPECT_FALSE(mEngine->AddSymbol(999, ESYMBOLTYPE_TRAFFIC_SIGN));
}

TEST_F(SymbolOpsGl, ModifyStepsAndGetters)
{
    mEngine->LoadSymbolsTrafficSigns();
    mEngine->LoadSymbolTable("daten/symbols/iconlist.tabsv");
    CG3D_SymbolEntry &e = AddAt(10, 50, 2000, ESYMBOLTYPE_MATERIAL);
    EXPECT_EQ(mEngine->GetSelectedSymbolEntry(), &e);
    EXPECT_EQ(mEngine->GetSelectedSymbol(), mEngine->FindSymbol(2000));
    EXPECT_EQ(mEngine->GetSelectedSymbolName(), "Bild");

    e.mRotation = 0.0;
    mEngine->ModifySymbol(EMODIFY_ROTATE_LEFT);
    // A left step from 0 wraps to 6.2832 - 0.0785 = 6.2046. The expectation uses float constants,
    // since a double 2 pi would differ by more than the tolerance.
    EXPECT_NEAR(e.mRotation, double(6.2831855f) - double(0.0785398f), 1e-9);
    mEngine->ModifySymbol(EMODIFY_ROTATE_RIGHT);
    mEngine->ModifySymbol(EMODIFY_ROTATE_RIGHT);
    EXPECT_NEAR(e.mRotation, double(0.0785398f), 1e-6);
    e.mScale = 1.0;
    mEngine->ModifySymbol(EMODIFY_ENLARGE);
    EXPECT_NEAR(e.mScale, 1.1, 1e-6);
    mEngine->ModifySymbol(EMODIFY_SHRINK);
    // The two float factors are not exact inverses: enlarging and shrinking once leaves the scale
    // about 5e-8 above 1.
    EXPECT_NEAR(e.mScale, double(1.1f) * double(0.90909094f), 1e-12);
    const double scale = e.mScale, rotation = e.mRotation;
    for (EModifyMode other : {EMODIFY_MOVE_LEFT, EMODIFY_MOVE_DOWN, EModifyMode(0)})
        mEngine->ModifySymbol(other);
    EXPECT_EQ(e.mScale, scale);
    EXPECT_EQ(e.mRotation, rotation);

    mEngine->SetSelectedSymbolHeight(2549.0);
    // Heights are added to the globe radius of 25, with 254900 to one unit: 2549 / 254900 = 0.01.
    EXPECT_NEAR(e.mPos.z, 25.01, 1e-12);
    EXPECT_TRUE(mEngine->MoveSelectedSymbol(1.0, -2.0));
    EXPECT_EQ(e.mPos.x, 11.0);
    EXPECT_EQ(e.mPos.y, 48.0);

    CG3D_SymbolTable &table = *mEngine->GetSymbolTable();
    // The symbol is selected but not clicked, and the getter looks only at the click.
    EXPECT_EQ(mEngine->GetClickedSymbolType(), 0);
    table.mClickedSymbol = &e;
    EXPECT_EQ(mEngine->GetClickedSymbol(), &e);
    EXPECT_EQ(mEngine->GetClickedSymbolType(), 2);
    e.mFlags |= CG3D_SymbolEntry::FLAG_3D;
    EXPECT_EQ(mEngine->GetClickedSymbolType(), 3);

    mEngine->UnselectSymbol();
    EXPECT_EQ(mEngine->GetSelectedSymbolEntry(), nullptr);
    EXPECT_FALSE(e.mFlags & CG3D_SymbolEntry::FLAG_SELECTED);
    // Deleting the entry also clears the clicked pointer, which would otherwise dangle. The
    // reference e must not be used after this call.
    e.mFlags |= CG3D_SymbolEntry::FLAG_SZENE;
    mEngine->DeleteSzeneSymbols();
    EXPECT_EQ(table.GetLastEntry(), nullptr);
    EXPECT_EQ(mEngine->GetClickedSymbol(), nullptr);
}
