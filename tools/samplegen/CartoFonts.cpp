/*
 * Registers two font files with Qt and hands out QFont objects that ask for them by family name.
 * Because makeFont passes just the family, load has to succeed first, or Qt may pick another font.
 * load keeps its state in statics behind a mutex, so calls from several threads take turns.
 */
#include "CartoFonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMutex>
#include <QMutexLocker>
#include <QRawFont>

#include <algorithm>

namespace {

const char kFamily[] = "DejaVu Sans";

QFont makeFont(qreal pixelSize, bool bold)
{
    QFont font(QString::fromLatin1(kFamily));
    // Qt wants a pixel size above zero, so 0.3, which rounds to 0, becomes 1.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setBold(bold);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferAntialias));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

} // namespace

QStringList CartoFonts::fileNames()
{
    return {QStringLiteral("DejaVuSans.ttf"), QStringLiteral("DejaVuSans-Bold.ttf")};
}

bool CartoFonts::load(const QString &folder, QString *error)
{
    static QMutex mutex;
    static QString loadedFrom;
    QMutexLocker lock(&mutex);
    if (!loadedFrom.isEmpty() && loadedFrom == folder)
        return true;
    for (const QString &name : fileNames()) {
        const QString path = QDir(folder).filePath(name);
        if (!QFileInfo(path).isFile()) {
            *error = QStringLiteral("font file %1 is missing").arg(path);
            return false;
        }
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0) {
            *error = QStringLiteral("font file %1 cannot be used").arg(path);
            return false;
        }
    }
    // makeFont switches merging off, so a missing ß is not borrowed from another font.
    if (!QRawFont::fromFont(makeFont(20, false)).supportsCharacter(QChar(0x00df))) {
        *error = QStringLiteral("the font loaded from %1 has no ß").arg(folder);
        return false;
    }
    // Set after the last check, so a failed load is tried again on the next call.
    loadedFrom = folder;
    return true;
}

QFont CartoFonts::regular(qreal pixelSize)
{
    return makeFont(pixelSize, false);
}

QFont CartoFonts::bold(qreal pixelSize)
{
    return makeFont(pixelSize, true);
}

QFont CartoFonts::countryName(qreal pixelSize, qreal spacing)
{
    QFont font = bold(std::max<qreal>(8, pixelSize));
    font.setLetterSpacing(QFont::PercentageSpacing, spacing);
    return font;
}
