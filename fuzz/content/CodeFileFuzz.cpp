// Reads arbitrary bytes as the installation code file "index.dat" in a shared folder of its
// own: client mode and material folder, read twice, the second time over the first values.
#include "CodeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir *shared = [] {
        auto *dir = new QTemporaryDir;
        qputenv("VELMORA_SHARED_DIR", QFile::encodeName(dir->path()));
        QDir().mkpath(QFileInfo(CodeFile::path()).path());
        return dir;
    }();
    (void)shared;
    QFile file(CodeFile::path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();

    CodeFile code;
    if (!code.init())
        std::abort(); // a file of the owner's is always read
    const QString first = code.materialPath();
    if (first.contains(QLatin1Char('"')))
        std::abort(); // quotes are removed
    const bool client = code.clientMode();
    if (!code.init() || code.materialPath() != first || code.clientMode() != client)
        std::abort(); // reading again gives the same values
    return 0;
}
