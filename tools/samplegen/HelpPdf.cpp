/*
 * Lays out a title and a two-column table of button names and explanations as a PDF. write()
 * paints into a memory buffer, passes the finished bytes through WithFixedPdfTimeStamp and only
 * then opens the target file. An existing file at the path therefore stays as it was when painting
 * fails. Drawing text needs a running QGuiApplication for the fonts.
 */
#include "HelpPdf.h"

#include "PdfTimeStamp.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>

namespace {

struct Entry
{
    const char *button;
    const char *text;
};

// The toolbar's buttons in the order they stand on the bar.
const Entry kEntries[] = {
    { "Verlauf", "Zeigt die zuletzt angesehenen Karten im Kartenbrowser." },
    { "Szene speichern", "Speichert die aktuelle Kartenansicht mit Zeichnungen und Notizen als Szene." },
    { "Favorit", "Nimmt die aktuelle Karte in die Favoriten auf oder entfernt sie daraus." },
    { "Geteilte Ansicht", "Zeigt zwei Karten nebeneinander oder übereinander; ein zweiter Klick hebt die Teilung auf." },
    { "Synchronisieren", "Verschiebt und zoomt beide Karten der geteilten Ansicht gemeinsam." },
    { "Vertikal / horizontal", "Teilt die Ansicht nebeneinander oder übereinander." },
    { "3D-Relief", "Zeigt das Gelände der Karte als dreidimensionales Relief." },
    { "Globus", "Zeigt die aktuelle Karte auf dem Velmora Ravave Online." },
    { "Webseite", "Öffnet die Velmora-Webseite mit weiteren Informationen zur Karte." },
    { "Coach", "Öffnet den Velmora Coach für die aktuelle Karte." },
    { "Paletten", "Blendet die Paletten ein oder aus; der Pfeil daneben wählt, welche Paletten erscheinen." },
    { "Aufgaben", "Startet die Aufgaben zur aktuellen Karte." },
};

} // namespace

QString HelpPdf::fileName()
{
    return QStringLiteral("vl_Hilfe.pdf");
}

bool HelpPdf::write(const QString &path, QString *error)
{
    if (!QDir().mkpath(QFileInfo(path).path())) {
        *error = QStringLiteral("cannot create the folder of ") + path;
        return false;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // Set before the width is read, because the lengths below count dots at this resolution: the
    // margin of 100 is 100/150 inch, about 17 mm.
    pdf.setResolution(150);
    pdf.setTitle(QStringLiteral("Velmora Atlas – Hilfe"));
    QPainter painter;
    if (!painter.begin(&pdf)) {
        *error = QStringLiteral("cannot write ") + path;
        return false;
    }
    const int width = pdf.width();
    const int margin = 100;
    int y = margin;
    QFont title(QStringLiteral("DejaVu Sans"), 18, QFont::Bold);
    painter.setFont(title);
    painter.drawText(QRect(margin, y, width - 2 * margin, 80), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Die Werkzeugleiste der Karte"));
    y += 120;
    const QFont bold(QStringLiteral("DejaVu Sans"), 11, QFont::Bold);
    const QFont body(QStringLiteral("DejaVu Sans"), 11);
    const int column = 420;
    // Nothing here starts a second page, so the rows of all entries must fit below the title on
    // one.
    for (const Entry &entry : kEntries) {
        painter.setFont(bold);
        painter.drawText(QRect(margin, y, column - 20, 200), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         QString::fromUtf8(entry.button));
        painter.setFont(body);
        QRect used;
        painter.drawText(QRect(margin + column, y, width - 2 * margin - column, 300),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QString::fromUtf8(entry.text), &used);
        // The wrapped explanation sets the row height: text 26 dots high counts as 40 and moves y
        // by 70, text 55 high moves it by 85.
        y += qMax(used.height(), 40) + 30;
    }
    // The end of the PDF is written only here, so the buffer must not be read earlier.
    if (!painter.end()) {
        *error = QStringLiteral("cannot finish ") + path;
        return false;
    }
    const QByteArray bytes = WithFixedPdfTimeStamp(buffer.data());
    QFile file(path);
    // A short write counts as a failure too, hence the comparison with the full size.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        *error = QStringLiteral("cannot write ") + path;
        return false;
    }
    return true;
}
