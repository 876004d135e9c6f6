#include "PsdFile.h"

#include <Magick++.h>

#include <QFile>
#include <QVector>
#include <QtEndian>

#include <cstring>
#include <mutex>
#include <vector>

namespace {

void initialiseMagick()
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { Magick::InitializeMagick(nullptr); });
}

// Walks the section lengths of the file head: signature, version, the colour-mode,
// resource and layer sections, and the start of the merged picture. A cut file or one
// whose lengths point past its end is damaged before any pixel is decoded.
PsdFile::Status checkSections(QFile &file, QString *error)
{
    const qint64 size = file.size();
    const QByteArray header = file.read(26);
    if (header.size() < 4 || !header.startsWith("8BPS")) {
        *error = QStringLiteral("not a Photoshop file");
        return PsdFile::Damaged;
    }
    if (header.size() < 26) {
        *error = QStringLiteral("the file header is cut");
        return PsdFile::Damaged;
    }
    const auto *bytes = reinterpret_cast<const uchar *>(header.constData());
    const quint16 version = qFromBigEndian<quint16>(bytes + 4);
    if (version != 1 && version != 2) {
        *error = QStringLiteral("unknown Photoshop file version %1").arg(version);
        return PsdFile::Damaged;
    }
    qint64 offset = 26;
    // Colour-mode data and image resources carry 32-bit lengths; the layer section of the
    // large-document version a 64-bit one.
    for (int section = 0; section < 3; ++section) {
        const int width = (section == 2 && version == 2) ? 8 : 4;
        if (!file.seek(offset)) {
            *error = QStringLiteral("cannot read the file");
            return PsdFile::Unreadable;
        }
        const QByteArray field = file.read(width);
        if (field.size() < width) {
            *error = QStringLiteral("the file is cut in its sections");
            return PsdFile::Damaged;
        }
        const auto *f = reinterpret_cast<const uchar *>(field.constData());
        const quint64 length = width == 8 ? qFromBigEndian<quint64>(f) : qFromBigEndian<quint32>(f);
        if (length > quint64(size)) {
            *error = QStringLiteral("a section is longer than the file");
            return PsdFile::Damaged;
        }
        offset += width + qint64(length);
    }
    // The merged picture starts with its compression.
    if (offset + 2 > size) {
        *error = QStringLiteral("the file is cut before its picture data");
        return PsdFile::Damaged;
    }
    return PsdFile::Loaded;
}

PsdFile::Status statusOf(const Magick::Exception &exception)
{
    // A picture larger than the limits of the reader's configuration comes as an image
    // error too, but the file may be sound.
    if (std::strstr(exception.what(), "exceeds limit"))
        return PsdFile::ReaderFailed;
    if (dynamic_cast<const Magick::ErrorCorruptImage *>(&exception)
        || dynamic_cast<const Magick::ErrorCoder *>(&exception)
        || dynamic_cast<const Magick::ErrorImage *>(&exception))
        return PsdFile::Damaged;
    if (dynamic_cast<const Magick::ErrorFileOpen *>(&exception)
        || dynamic_cast<const Magick::ErrorBlob *>(&exception))
        return PsdFile::Unreadable;
    // Policy, resource limits, missing coder or module and whatever else: the file may be
    // fine, the reader is not.
    return PsdFile::ReaderFailed;
}

} // namespace

struct PsdFile::Private
{
    std::vector<Magick::Image> layers; // emptied one by one as their pixels are exported
    QVector<QByteArray> names;
    QVector<QRect> rects;
    mutable QVector<QByteArray> pixels; // ARGB32, filled on first request
};

PsdFile::PsdFile() : d(std::make_unique<Private>())
{
}

PsdFile::~PsdFile() = default;

PsdFile::Status PsdFile::load(const QString &path, QString *error)
{
    d = std::make_unique<Private>();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return Unreadable;
    }
    const Status sections = checkSections(file, error);
    file.close();
    if (sections != Loaded)
        return sections;

    initialiseMagick();
    std::vector<Magick::Image> pictures;
    try {
        Magick::ReadOptions options;
        // Warnings alone (an odd resource block, say) do not fail the load.
        options.quiet(true);
        Magick::readImages(&pictures, "psd:" + std::string(QFile::encodeName(path).constData()), options);
    } catch (const Magick::Exception &exception) {
        *error = QString::fromLocal8Bit(exception.what());
        return statusOf(exception);
    }
    if (pictures.empty()) {
        *error = QStringLiteral("the file holds no picture");
        return Damaged;
    }
    // A layered file comes as its merged picture followed by the layers in file order,
    // each named by its label and placed by its page offset. A file without layers is
    // the merged picture alone.
    for (size_t i = 1; i < pictures.size(); ++i) {
        Magick::Image &picture = pictures[i];
        const Magick::Geometry page = picture.page();
        d->names.append(QByteArray::fromStdString(picture.label()));
        d->rects.append(QRect(int(page.xOff()), int(page.yOff()), int(picture.columns()), int(picture.rows())));
        d->layers.push_back(picture);
    }
    d->pixels.resize(d->names.size());
    return Loaded;
}

int PsdFile::layerCount() const
{
    return d->names.size();
}

QByteArray PsdFile::layerName(int index) const
{
    return d->names.value(index);
}

QRect PsdFile::layerRect(int index) const
{
    return d->rects.value(index);
}

const uchar *PsdFile::layerPixels(int index) const
{
    if (index < 0 || index >= d->names.size())
        return nullptr;
    QByteArray &pixels = d->pixels[index];
    if (pixels.isNull()) {
        const QRect &rect = d->rects.at(index);
        pixels = QByteArray(rect.width() * rect.height() * 4, Qt::Uninitialized);
        // Format_ARGB32 keeps each pixel as one 32-bit value, so its bytes in memory follow
        // the machine's byte order.
        const char *order = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "BGRA" : "ARGB";
        Magick::Image &picture = d->layers[size_t(index)];
        try {
            picture.write(0, 0, size_t(rect.width()), size_t(rect.height()), order, Magick::CharPixel,
                          pixels.data());
        } catch (const Magick::Exception &) {
            // Pixels that cannot be exported read as transparent rather than as garbage.
            pixels.fill('\0');
        }
        picture = Magick::Image(); // the exported copy is the one kept
    }
    return reinterpret_cast<const uchar *>(pixels.constData());
}
