// Reads arbitrary bytes as a symbol catalogue of the globe: as a symbol-set file (the material
// icons and 3D pictograms, "TEXTURE" and "SYMBOL" lines and their settings) and as the
// German names of the traffic signs, line by line. The sheets they name are small pictures
// written once; their textures are not uploaded (no OpenGL context), as in the plain tests.
#include "CG3D_SymbolTable.h"
#include "FuzzFolder.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void WriteSheet(const std::string &path, int width, int height)
{
    QImage sheet(width, height, QImage::Format_ARGB32);
    sheet.fill(QColor(200, 40, 40, 180));
    if (!sheet.save(QString::fromStdString(path), "PNG"))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzFolder folder("fuzz-symbols");
    static const bool sheets = [] {
        // The sheet names of the sample's sets and of the traffic signs, and two short ones.
        for (const char *name : {"iconlist.png", "wneu.png", "signs1.png", "signs2.png", "a.png", "b.png"})
            WriteSheet(folder.Path(name), 96, 64);
        return true;
    }();
    (void)sheets;
    folder.Write("set.tabsv", data, size);

    CG3D_SymbolTable table;
    if (!table.ReadSymbolSet(folder.Path("set.tabsv").c_str()))
        std::abort(); // an existing file is always read
    for (const auto &[id, symbol] : table.mSymbolMap)
        if (symbol.mId != id || !symbol.mTexture)
            std::abort(); // a symbol without its sheet cannot be drawn and is left out
    for (const ESymbolType type : {ESYMBOLTYPE_TRAFFIC_SIGN, ESYMBOLTYPE_MATERIAL, ESYMBOLTYPE_3D, ESYMBOLTYPE_DEFAULT}) {
        unsigned listed = 0;
        CG3D_Symbol symbol;
        for (bool more = table.GetFirstStockSymbol(type, &symbol); more; more = table.GetNextStockSymbol(type, &symbol))
            ++listed;
        if (listed != table.GetStockSymbolCount(type))
            std::abort();
    }

    CG3D_SymbolTable signs;
    signs.InitTrafficSigns(folder.Path("signs1.png").c_str(), folder.Path("signs2.png").c_str(),
                           folder.Path("set.tabsv").c_str());
    if (signs.GetStockSymbolCount(ESYMBOLTYPE_TRAFFIC_SIGN) == 0)
        std::abort(); // the signs come from the sheets, whatever their names say
    signs.DeleteTrafficSignData();
    return 0;
}
