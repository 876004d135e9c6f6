// Reads arbitrary bytes as a scene of the globe (a local scene file or the server's scene
// text): camera, texture, layers, atlas map, user texts, symbols and drawings. What was read
// is written again and read back: from then on writing and reading must not change it.
#include "CG3D_SymbolEntry.h"
#include "CHRZSzene.h"
#include "FuzzFolder.h"

#include <QDir>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The text a scene writes, after it read `text`.
std::string Reread(const std::string &text, std::vector<std::unique_ptr<CG3D_SymbolEntry>> &symbols)
{
    CHRZSzene scene;
    symbols.clear();
    scene.mSymbolEntryVec = &symbols;
    scene.ParseXmlContent(text.data(), int(text.size()));
    scene.CleanAfterParsing();
    return scene.SceneText(false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A text without a document is kept as "xmltest.txt" in the working folder: for the
    // reading, the working folder is ours (libFuzzer reads its corpus by relative paths).
    static const FuzzFolder folder("fuzz-globescene");
    const QString working = QDir::currentPath();
    if (!QDir::setCurrent(QString::fromStdString(folder.Path())))
        std::abort();
    std::vector<std::unique_ptr<CG3D_SymbolEntry>> symbols;
    CHRZSzene scene;
    scene.mSymbolEntryVec = &symbols;
    scene.ParseXmlContent(reinterpret_cast<const char *>(data), int(size));
    if (scene.mErrorCount != 0) {
        QDir::setCurrent(working);
        return 0;
    }
    scene.CleanAfterParsing();
    const std::string written = scene.SceneText(false);
    std::vector<std::unique_ptr<CG3D_SymbolEntry>> again;
    const std::string first = Reread(written, again);
    if (again.size() != symbols.size())
        std::abort(); // every symbol read is written and read back
    std::vector<std::unique_ptr<CG3D_SymbolEntry>> third;
    if (Reread(first, third) != first)
        std::abort();
    QDir::setCurrent(working);
    return 0;
}
