/*
 * Writes three files for download into the "files" folder: a PDF worksheet, a PNG picture and a
 * shell script. Each one is first built completely in memory and then handed to Save(), so a
 * drawing or encoding error leaves no half-written file. The order is fixed, and the first error
 * stops the run with files already saved left in place.
 */
#include "GlobeMaterialFiles.h"

#include "PdfTimeStamp.h"

#include <QBuffer>
#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

// Germany's nine neighbours, clockwise from the north.
const char *const kNeighbours[] = {"Dänemark", "Polen",   "Tschechien", "Österreich", "Schweiz",
                                   "Frankreich", "Luxemburg", "Belgien", "Niederlande"};

bool Save(const QDir &folder, const QString &name, const QByteArray &bytes, QString *error)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(). If a step
    // fails, an existing file of that name stays as it was.
    QSaveFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1").arg(folder.filePath(name));
        return false;
    }
    return true;
}

// One A4 page: the question, a line for each neighbour's capital.
bool Worksheet(QByteArray *out, QString *error)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(150);
    pdf.setTitle(QStringLiteral("Arbeitsblatt – Deutschlands Nachbarn"));
    QPainter painter;
    if (!painter.begin(&pdf)) {
        *error = QStringLiteral("cannot draw the worksheet");
        return false;
    }
    const int margin = 100;
    // Page size and resolution must be set before this, because width() is given in dots of the
    // chosen resolution. The same goes for the positions below, which are laid out for 150 dpi.
    const int width = pdf.width() - 2 * margin;
    int y = margin;
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 18, QFont::Bold));
    painter.drawText(QRect(margin, y, width, 80), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Arbeitsblatt: Deutschlands Nachbarn"));
    y += 120;
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    painter.drawText(QRect(margin, y, width, 120), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     QStringLiteral("Deutschland grenzt an neun Staaten. Suche sie auf dem Globus und "
                                    "schreibe ihre Hauptstädte auf."));
    y += 140;
    // Each row is 70 dots high: the name stands in a box of 50, and the line for the answer runs
    // near its lower edge. Starting at y = 360, nine rows end at 990, well within the page.
    for (const char *country : kNeighbours) {
        painter.drawText(QRect(margin, y, 400, 50), Qt::AlignLeft | Qt::AlignBottom, QString::fromUtf8(country));
        painter.drawLine(margin + 420, y + 48, margin + width, y + 48);
        y += 70;
    }
    // The PDF is complete only after end(), so the buffer must not be read earlier. The time stamp
    // is then fixed, so that it does not differ from run to run.
    if (!painter.end()) {
        *error = QStringLiteral("cannot finish the worksheet");
        return false;
    }
    *out = WithFixedPdfTimeStamp(buffer.data());
    return true;
}

} // namespace

bool GlobeMaterialFiles::write(const QString &serverFolder, const QImage &map, QString *error)
{
    const QDir folder(QDir(serverFolder).filePath(QStringLiteral("files")));
    if (!folder.mkpath(QStringLiteral("."))) {
        *error = QStringLiteral("cannot create %1").arg(folder.path());
        return false;
    }
    QByteArray pdf;
    if (!Worksheet(&pdf, error) || !Save(folder, worksheet(), pdf, error))
        return false;
    if (map.isNull()) {
        *error = QStringLiteral("no picture for %1").arg(picture());
        return false;
    }
    QByteArray png;
    QBuffer pngBuffer(&png);
    pngBuffer.open(QIODevice::WriteOnly);
    // Wide maps shrink in proportion, so 960 x 480 becomes 480 x 240. Narrower ones are kept and
    // not enlarged.
    const QImage small = map.width() > 480 ? map.scaledToWidth(480, Qt::SmoothTransformation) : map;
    if (!small.save(&pngBuffer, "PNG")) {
        *error = QStringLiteral("cannot encode %1").arg(picture());
        return false;
    }
    if (!Save(folder, picture(), png, error))
        return false;
    // Anything a link names reaches the user's disk; a script must stay closed there.
    const QByteArray script = "#!/bin/sh\n"
                              "# Not a document: the globe program saves it and refuses to open it.\n"
                              "echo \"Velmora Ravave Online\"\n";
    // The class name is needed here, because the local variable `script` hides the method.
    return Save(folder, GlobeMaterialFiles::script(), script, error);
}
