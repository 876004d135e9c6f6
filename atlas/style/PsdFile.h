#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

#include <memory>

// The layers of one layered Photoshop file. The only reader of the format on the platform
// is ImageMagick's; this adapter is the one place that includes its headers, so the skin
// classes see names, edges and 32-bit pixels only.
//
// A file is always read as Photoshop, whatever its name or first bytes claim, so that a
// downloaded skin never reaches another of ImageMagick's coders.
class PsdFile
{
public:
    // What became of a load; the product deletes its skin file only on `Damaged`.
    enum Status {
        Loaded = 0,
        // The file does not exist or cannot be opened or read.
        Unreadable = 1,
        // The bytes are not a Photoshop file, or a damaged one.
        Damaged = 2,
        // The reader itself cannot run here: refused by the system's policy, over a
        // resource limit, or without its coder.
        ReaderFailed = 3,
    };

    PsdFile();
    ~PsdFile();
    PsdFile(const PsdFile &) = delete;
    PsdFile &operator=(const PsdFile &) = delete;

    // Reads the file; on anything but `Loaded` the layers stay empty and `error` says why.
    Status load(const QString &path, QString *error);

    int layerCount() const;
    QByteArray layerName(int index) const;
    // The layer's place on the canvas of the file.
    QRect layerRect(int index) const;
    // Width × height pixels of 32 bits in the layout of QImage::Format_ARGB32; exported on
    // the first request and kept as long as this object. Null for an index out of range.
    const uchar *layerPixels(int index) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
