/*
 * Fills one segment container per map source with the tiles of level 3. Each source starts by
 * deleting its old container; then each tile is made by the tile maker and added under a key of
 * column, row, level and source. The first tile that fails ends the run. The second write() only
 * loads a tile maker and passes it to the first.
 */
#include "GlobeLevel3Tiles.h"

#include "CSegment.h"
#include "CSegmentContainer.h"
#include "CTileMaker.h"

#include <QByteArray>

#include <iostream>
#include <sstream>

namespace {

constexpr int kLevel = 3;
constexpr int kContainerBits = 6;

// The container writer reports every step on standard output; the generator keeps its
// own output to its progress lines.
class SilentStdout
{
public:
    // mSink must stay declared before mOld, since its buffer is already used here. The destructor
    // restores the old buffer before mSink dies, so std::cout never points to a dead one.
    SilentStdout() : mOld(std::cout.rdbuf(mSink.rdbuf())) {}
    ~SilentStdout() { std::cout.rdbuf(mOld); }

private:
    std::ostringstream mSink;
    std::streambuf *mOld;
};

} // namespace

bool GlobeLevel3Tiles::write(const QDir &root, const CTileMaker &maker, QString *error)
{
    const QString target = folder(root);
    if (!QDir().mkpath(target)) {
        *error = QStringLiteral("cannot create %1").arg(target);
        return false;
    }
    const std::string containers = target.toStdString();
    const int side = 1 << kLevel;
    for (int source : {0, 1}) {
        // Without this, a repeated run would add its tiles to the container of the previous one.
        QFile::remove(QDir(target).filePath(QStringLiteral("%1_3_0_0.scont").arg(source)));
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                QByteArray body;
                QByteArray type;
                if (!maker.Make(source, kLevel, x, y, &body, &type)) {
                    *error = QStringLiteral("cannot make the level-3 tile %1/%2/%3").arg(source).arg(x).arg(y);
                    return false;
                }
                const CSegment key(x, y, kLevel, source);
                SilentStdout quiet;
                // An empty result means that the tile was not added.
                if (NSegCont::CSegmentContainer::AddSegment(containers, kContainerBits, body.constData(),
                                                            unsigned(body.size()), &key)
                        .empty()) {
                    *error = QStringLiteral("cannot add the level-3 tile %1/%2/%3 to %4").arg(source).arg(x).arg(y).arg(target);
                    return false;
                }
            }
        }
    }
    return true;
}

bool GlobeLevel3Tiles::write(const QDir &root, const QString &marbleFolder, QString *error)
{
    CTileMaker maker;
    return maker.Load(marbleFolder, error) && write(root, maker, error);
}
