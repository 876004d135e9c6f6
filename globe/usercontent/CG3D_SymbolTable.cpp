/*
 * Fills the symbol catalogue and answers queries on it. ReadSymbolSet and InitTrafficSigns need a
 * sheet loaded before they build a symbol whose mTexture points at it, and both store through
 * InsertSymbol, where the first symbol with an id wins. Set textures belong to the table's
 * mTextureMap, while the two sign sheets are shared by the whole program and only co-owned by a
 * table. The enumeration position is program-wide too, so GetFirstStockSymbol has to reset it
 * before another pass with GetNextStockSymbol.
 */
#include "CG3D_SymbolTable.h"

#include "CFileIO.h"
#include "NStringTool.h"


namespace {
constexpr unsigned kFirstSetId = 2000;
// The grid takes 13 * 9 = 117 ids, 1000 to 1116; the extra signs follow from 1117 and stay below
// kFirstSetId.
constexpr unsigned kFirstSignId = 1000;
constexpr int kSignColumns = 13;
constexpr int kSignRows = 9;
constexpr int kSignWidth = 75;
constexpr int kSignHeight = 90;

// The signs after the grid, in id order from 1117; index 0 is sheet 1, any other sheet 2.
constexpr CRectIndex kExtraSigns[] = {
    {0, 810, 75, 900, 0},     {75, 810, 150, 900, 0},   {150, 810, 225, 900, 0}, {225, 840, 320, 900, 0},
    {330, 810, 420, 900, 0},  {430, 810, 520, 900, 0},  {0, 900, 75, 990, 0},    {80, 930, 170, 990, 0},
    {180, 930, 270, 990, 0},  {280, 930, 390, 990, 0},  {390, 920, 500, 990, 0}, {530, 850, 600, 990, 0},
    {605, 850, 675, 990, 0},  {685, 895, 745, 990, 0},  {769, 847, 806, 986, 0}, {827, 877, 868, 986, 0},
    {904, 859, 980, 930, 0},  {903, 930, 977, 983, 0},  {0, 0, 69, 92, 1},       {78, 0, 143, 92, 1},
    {154, 0, 220, 92, 1},     {228, 0, 294, 92, 1},     {307, 0, 352, 92, 1},    {365, 34, 470, 92, 1},
    {489, 26, 596, 92, 1},    {619, 34, 707, 92, 1},    {-1, 0, 0, 0, 0}};

// The two sign sheets of the program.
std::shared_ptr<SSymbolTexture> &SignSheet(int n)
{
    // A later InitTrafficSigns replaces these, but the copies in mSignTextures keep the earlier
    // records alive for symbols that point at them.
    static std::shared_ptr<SSymbolTexture> sheets[2];
    return sheets[n];
}

// The enumeration position, one for the program: after the symbol `last` once an
// enumeration has handed one out, past every symbol at its end.
struct SStockPosition {
    // Needed beside `last`, since 0 is itself a possible id.
    bool started = false;
    bool atEnd = false;
    unsigned last = 0;
};

SStockPosition &StockPosition()
{
    static SStockPosition position;
    return position;
}

std::string FolderOf(const std::string &path)
{
    // A bare file name lies in the working folder.
    return path.find('/') == std::string::npos ? std::string(".") : NStringTool::Cut(path, '/');
}
} // namespace

const CRectIndex *CG3D_SymbolTable::ExtraSignRects()
{
    return kExtraSigns;
}

bool CG3D_SymbolTable::InsertSymbol(const CG3D_Symbol &symbol)
{
    // An existing entry is left untouched. Map nodes do not move, so placed entries can hold
    // pointers to these symbols while others are added.
    return mSymbolMap.emplace(symbol.mId, symbol).second;
}

bool CG3D_SymbolTable::ReadSymbolSet(const char *path)
{
    CFileIO file;
    if (!path || !file.OpenFileRead(path, std::ios::binary))
        return false;
    const std::string folder = FolderOf(path);
    // STARTID, SYMBOLTYPE and ICONSCALE set values that hold for the SYMBOL lines after them,
    // until changed; each file starts from these defaults.
    unsigned nextId = kFirstSetId;
    ESymbolType type = ESYMBOLTYPE_DEFAULT;
    float iconScale = 1.0f;
    std::string line;
    while (file.ReadLine(&line)) {
        std::vector<std::string> fields;
        NStringTool::Split(line, &fields, '\t');
        const std::string &keyword = fields[0];
        if (keyword == "TEXTURE") {
            if (fields.size() < 3)
                continue;
            const unsigned index = NStringTool::Cast<unsigned>(fields[1]);
            // The first sheet loaded for an index stays, also across files; a TEXTURE line must
            // come before the SYMBOL lines that use it.
            if (FindTexture(index))
                continue;
            if (auto record = SSymbolTexture::Load(folder + "/" + fields[2], index))
                mTextureMap.emplace(index, std::move(record));
        } else if (keyword == "ICONSCALE") {
            if (fields.size() >= 2)
                iconScale = NStringTool::Cast<float>(fields[1]);
        } else if (keyword == "STARTID") {
            if (fields.size() >= 2)
                nextId = unsigned(NStringTool::Cast<int>(fields[1]));
        } else if (keyword == "SYMBOLTYPE") {
            if (fields.size() >= 2)
                type = ESymbolType(NStringTool::Cast<int>(fields[1]));
        } else if (keyword == "SYMBOL") {
            if (fields.size() < 6)
                continue;
            // The id is used up even if the symbol is dropped below, so one missing sheet does not
            // shift the others: from 3000, a dropped second symbol leaves 3000 and 3002.
            const unsigned id = nextId++;
            CG3D_Symbol symbol;
            symbol.mId = id;
            symbol.mIconScale = iconScale;
            symbol.mType = type;
            symbol.mLinkType = NStringTool::Cast<int>(fields[2]);
            symbol.mNames[0] = fields[4];
            symbol.mNames[1] = fields[5];
            // Without its sheet or a whole rectangle the symbol could not be drawn.
            symbol.mTexture = FindTexture(NStringTool::Cast<unsigned>(fields[1]));
            // The texture check comes first because InitRects divides by the sheet's size.
            if (symbol.mTexture && CreateTexRect(symbol, fields[3]))
                InsertSymbol(symbol);
        }
    }
    return true;
}

SSymbolTexture *CG3D_SymbolTable::CreateTexRect(CG3D_Symbol &symbol, const std::string &rect)
{
    std::vector<std::string> fields;
    if (NStringTool::Split(rect, &fields, ',') != 4)
        return nullptr;
    CRectIndex r;
    r.left = NStringTool::Cast<int>(fields[0]);
    r.top = NStringTool::Cast<int>(fields[1]);
    r.right = NStringTool::Cast<int>(fields[2]);
    r.bottom = NStringTool::Cast<int>(fields[3]);
    symbol.InitRects(r);
    return symbol.mTexture;
}

void CG3D_SymbolTable::InitTrafficSigns(const char *png1, const char *png2, const char *names)
{
    std::vector<std::string> nameLines;
    CFileIO().ReadStringVector(names ? names : "", nameLines);

    // Both sheets are loaded before anything shared changes, so a failure leaves the earlier
    // sheets and the catalogue as they were.
    std::unique_ptr<SSymbolTexture> first = SSymbolTexture::Load(png1 ? png1 : "", 0);
    std::unique_ptr<SSymbolTexture> second = first ? SSymbolTexture::Load(png2 ? png2 : "", 0) : nullptr;
    if (!first || !second)
        return;
    // The sheets live as long as the program and its context; a later context may reuse
    // their names, so releasing them must not delete whatever holds those names then.
    first->mTex.mNoDelete = true;
    second->mTex.mNoDelete = true;
    SignSheet(0) = std::move(first);
    SignSheet(1) = std::move(second);
    mSignTextures.push_back(SignSheet(0));
    mSignTextures.push_back(SignSheet(1));

    // Counts signs over the grid and the extra rows, so name line n belongs to id 1000 + n; signs
    // beyond the last line get an empty name.
    size_t n = 0;
    const auto addSign = [&](unsigned id, const CRectIndex &rect, SSymbolTexture *sheet) {
        CG3D_Symbol sign;
        sign.mId = id;
        sign.mType = ESYMBOLTYPE_TRAFFIC_SIGN;
        sign.mNames[0] = n < nameLines.size() ? nameLines[n] : std::string();
        sign.mNames[1] = "Sign";
        sign.mTexture = sheet;
        sign.InitRects(rect);
        InsertSymbol(sign);
        ++n;
    };
    for (int r = 0; r < kSignRows; ++r) {
        for (int c = 0; c < kSignColumns; ++c) {
            // Row 1, column 2 gives id 1000 + 13 + 2 = 1015 and the rectangle 150, 90, 225, 180.
            const CRectIndex rect{kSignWidth * c, kSignHeight * r, kSignWidth * (c + 1), kSignHeight * (r + 1), 0};
            addSign(kFirstSignId + unsigned(kSignColumns * r + c), rect, SignSheet(0).get());
        }
    }
    unsigned id = kFirstSignId + kSignColumns * kSignRows;
    for (const CRectIndex *rect = kExtraSigns; rect->left >= 0; ++rect)
        addSign(id++, *rect, (rect->index == 0 ? SignSheet(0) : SignSheet(1)).get());
}

void CG3D_SymbolTable::DeleteTrafficSignData() const
{
    // The sheet records themselves stay, since the signs still point at them.
    for (int n = 0; n < 2; ++n) {
        if (SignSheet(n))
            SignSheet(n)->ReleasePicture();
    }
}

bool CG3D_SymbolTable::GetFirstStockSymbol(ESymbolType type, CG3D_Symbol *out) const
{
    StockPosition() = SStockPosition();
    return GetNextStockSymbol(type, out);
}

bool CG3D_SymbolTable::GetNextStockSymbol(ESymbolType type, CG3D_Symbol *out) const
{
    SStockPosition &position = StockPosition();
    if (position.atEnd)
        return false;
    // upper_bound continues after the last id handed out, so no iterator has to be kept between
    // calls.
    for (auto it = position.started ? mSymbolMap.upper_bound(position.last) : mSymbolMap.begin();
         it != mSymbolMap.end(); ++it) {
        if (it->second.mType == type) {
            *out = it->second;
            position.started = true;
            position.last = it->first;
            return true;
        }
    }
    // Stays set until GetFirstStockSymbol resets it, so further calls fail at once, for whatever
    // type.
    position.atEnd = true;
    return false;
}

unsigned CG3D_SymbolTable::GetStockSymbolCount(ESymbolType type) const
{
    unsigned count = 0;
    for (const auto &entry : mSymbolMap)
        count += entry.second.mType == type ? 1 : 0;
    return count;
}

CG3D_Symbol *CG3D_SymbolTable::FindSymbol(unsigned id)
{
    const auto it = mSymbolMap.find(id);
    return it == mSymbolMap.end() ? nullptr : &it->second;
}

SSymbolTexture *CG3D_SymbolTable::FindTexture(unsigned index)
{
    // Only sheets of symbol sets are listed here; the sign sheets are reached through the signs'
    // own mTexture.
    const auto it = mTextureMap.find(index);
    return it == mTextureMap.end() ? nullptr : it->second.get();
}
