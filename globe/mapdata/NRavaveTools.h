#pragma once

#include "CVector3.h"
#include "SAtlasKarte.h"

#include <string>

// Naming and placing atlas maps on the globe: the packed page code that scenes store,
// atlas numbers from server file names and ISBNs, KMZ file names, map codes, and two
// conversions into the globe's model space (a sphere of radius 25).
//
// Page code bits: 0-7 sub-map, 8-15 map, 16-27 page, 30 set for regional part 1. Texts are
// split at their separator and each piece read by decimal stream extraction (leading
// digits, the rest ignored, 0 when there is no number).
namespace NRavaveTools {

// Values are not masked: a page above 4095 or a map above 255 spills into the next field.
int MakeSeitencode(unsigned part, unsigned page, unsigned map, unsigned sub);
int GetSeitenzahl(int code);
int GetKartenNummer(int code);
// The part index of map requests: 0 when bit 30 is set (regional part 1), else 1.
int GetTeilNummer(int code);
// Page, map and sub-map of a code; returns the page.
int MakeSubSeiten(int code, int *page, int *map, int *sub);

// The atlas number before the first "_" of a server file name; false (code untouched)
// without a "_".
bool ExtractAtlascodeFilename(const std::string &name, int *code);
// The fourth of exactly five "-"-separated groups of an ISBN; false (code untouched) otherwise.
bool ExtractAtlascodeIsbn(const std::string &isbn, int *code);
// "<atlas>_<page, three digits>_<map>" and, for letter > 0, the letter ('a' for 1).
std::string CreateKmzString(int atlas, int page, int map, int letter);
// The first five "_"-separated numbers of a map code; false (out untouched) with fewer.
bool MapCodeToAtlasKarte(const std::string &mapCode, SAtlasKarte *out);

// Whether the file can be opened for reading.
bool TestFile(const char *path);

// Metres of height in model units (254900 m to one unit).
double HeightToModelspace(double metres);
// The point of (longitude, latitude, height) in degrees and metres on a sphere of `radius`,
// the height multiplied by `heightScale`; x and z keep single precision.
void ProjectVertex(const CVector3<double> &lonLatHeight, CVector3<double> *out, double radius, float heightScale);

} // namespace NRavaveTools
