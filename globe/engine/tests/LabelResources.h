#pragma once

#include <string>
#include <vector>

// The label resources the string-list interface reads, written into the current folder:
// the eight fonts of "Resource1x/Fonts-Layout/" (white 512 x 512 pictures, glyph g in the
// 32-pixel cell of column g % 16 and row g / 16, 20 x 30 pixels) and the two layout files
// "Resource1x/Layout/Layout_german.lst" and "Layout.lst" (the English names start "En").
// Layout labels: "Land" (category 1, font 0), "Meer" (category 9, font 12), "Gebirge"
// (category 5, font 0), "Strom" (category 7, font 2), "Tiefe" (sea floor, font 1), all
// shown from 0 to 20,000 km, from longitude 10 onwards at latitude 50.
namespace LabelResources {

void Write();
void WriteFile(const std::string &path, const std::vector<unsigned char> &bytes);
std::vector<unsigned char> LayoutFile(const char *prefix);

} // namespace LabelResources
