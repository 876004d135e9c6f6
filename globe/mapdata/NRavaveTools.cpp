/*
 * Packs and unpacks page codes, reads atlas numbers out of names and converts positions to model
 * space. The functions keep no state. Those that split a text check the number of pieces before
 * writing, so a false result leaves the output as it was; whether the pieces are digits is not
 * checked.
 */
#include "NRavaveTools.h"

#include "NStringTool.h"
#include "TraceHooks.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

namespace NRavaveTools {

namespace {

std::vector<std::string> Pieces(const std::string &text, char separator)
{
    std::vector<std::string> pieces;
    NStringTool::Split(text, &pieces, separator);
    return pieces;
}

int ReadInt(const std::string &piece)
{
    return NStringTool::Cast<int>(piece);
}

} // namespace

int MakeSeitencode(unsigned part, unsigned page, unsigned map, unsigned sub)
{
    // Part 1, page 12, map 3 and sub-map 1 give 0x400C0301.
    return int((part == 1 ? 1u << 30 : 0u) | page << 16 | map << 8 | sub);
}

int GetSeitenzahl(int code)
{
    return (code >> 16) & 0xFFF;
}

int GetKartenNummer(int code)
{
    return (code >> 8) & 0xFF;
}

int GetTeilNummer(int code)
{
    // Only part 1 can be told apart; the code does not hold any other part number.
    return (code & (1 << 30)) ? 0 : 1;
}

int MakeSubSeiten(int code, int *page, int *map, int *sub)
{
    *page = (code >> 16) & 0xFFF;
    *map = (code >> 8) & 0xFF;
    *sub = code & 0xFF;
    return *page;
}

bool ExtractAtlascodeFilename(const std::string &name, int *code)
{
    const std::vector<std::string> pieces = Pieces(name, '_');
    if (pieces.size() < 2)
        return false;
    *code = ReadInt(pieces[0]);
    return true;
}

bool ExtractAtlascodeIsbn(const std::string &isbn, int *code)
{
    const std::vector<std::string> pieces = Pieces(isbn, '-');
    // An ISBN-10 with its four groups is refused; "1-2-3-4567-8" gives 4567.
    if (pieces.size() != 5)
        return false;
    *code = ReadInt(pieces[3]);
    return true;
}

std::string CreateKmzString(int atlas, int page, int map, int letter)
{
    std::ostringstream s;
    s << atlas << '_';
    // Atlas 570260, page 7, map 2 and letter 1 give "570260_007_2a", since 1 + 96 is the code of
    // 'a'.
    if (page <= 9)
        s << "00";
    else if (page <= 99)
        s << '0';
    s << page << '_' << map;
    if (letter > 0)
        s << char(letter + 96);
    return s.str();
}

bool MapCodeToAtlasKarte(const std::string &mapCode, SAtlasKarte *out)
{
    const std::vector<std::string> pieces = Pieces(mapCode, '_');
    GlobalDebugT("MapCode.size()=", pieces.size(), 2);
    if (pieces.size() < 5)
        return false;
    out->mAtlas = ReadInt(pieces[0]);
    out->mTeil = ReadInt(pieces[1]);
    out->mSeite = ReadInt(pieces[2]);
    out->mKarte = ReadInt(pieces[3]);
    out->mVariante = ReadInt(pieces[4]);
    return true;
}

bool TestFile(const char *path)
{
    std::FILE *file = path ? std::fopen(path, "rb") : nullptr;
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

double HeightToModelspace(double metres)
{
    // At this scale the radius of 25 units is 6372500 m, about that of the Earth.
    return metres / 254900.0;
}

void ProjectVertex(const CVector3<double> &lonLatHeight, CVector3<double> *out, double radius, float heightScale)
{
    constexpr double kDegreesPerRadian = 57.29577951308232;
    // The height scale has to turn metres into the units of `radius`.
    const double r = radius + heightScale * lonLatHeight.z;
    const double latitude = lonLatHeight.y / kDegreesPerRadian;
    // Longitude 0 lies at -x, 90 at +z and 180 at +x, with +y towards the north pole. The input is
    // read completely before `out` is written, so both may be the same vector.
    const double a = (180.0 - lonLatHeight.x) / kDegreesPerRadian;
    const double p = r * std::cos(latitude);
    out->y = r * std::sin(latitude);
    out->x = float(p * std::cos(a));
    out->z = float(p * std::sin(a));
}

} // namespace NRavaveTools
