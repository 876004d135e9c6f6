#pragma once

#include <QColor>
#include <QString>

#include <string>

// Picture sheets and files for the symbol tests, written into a folder: the two sign
// sheets with every sign's cell in a colour of its own, the sign names, and symbol sets.
namespace SymbolSheets {

// The flat colour of sign `id` (1000 to 1142) on its sheet.
QColor SignColour(unsigned id);
// "signs1.png" (980 x 990), "signs2.png" (707 x 92) and "signs.txt" with `names` lines
// "Zeichen <n>" (n from 1), in `folder`.
void WriteSigns(const QString &folder, int names);
// A w x h sheet in one colour, or with its left half `colour` and right half `right`.
void WriteSheet(const QString &path, int w, int h, const QColor &colour, const QColor &right = QColor());
// Writes the bytes as they are.
void WriteText(const QString &path, const std::string &text);
std::string Path(const QString &folder, const char *name);

} // namespace SymbolSheets
