/*
 * Renders a fixed set of characters from a font file into one square picture of white glyphs with
 * a dark halo, and turns the result into data that can be compiled in. draw() comes first: it
 * fills the picture and the table of glyph rectangles that tga() and rectTable() then serialise.
 * embed() needs no picture of its own; it writes those two byte arrays out as C++ source. The
 * character code links everything, since it selects the glyph and the place of its rectangle in
 * the table.
 */
#include "ReliefFontPicture.h"

#include "CPixel32.h"
#include "CTgaKompressor.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QTextCodec>

#include <algorithm>
#include <cstring>

namespace {

// Row tops lie at 8, 28, 48 and so on up to 128 for the seventh row.
constexpr int kFirstRowTop = 8;
constexpr int kRowPitch = 20;
constexpr int kRows = 7;
// Room for the halo on both sides of a glyph.
constexpr int kGap = 2 * ReliefFontPicture::kHalo;

// Reads the code as one Windows-1252 byte, so 0x80 becomes the euro sign and not a control
// character.
QChar characterOf(int code)
{
    static QTextCodec *codec = QTextCodec::codecForName("Windows-1252");
    const char byte = char(code);
    return codec->toUnicode(&byte, 1).at(0);
}

void putLe32(QByteArray &bytes, int value)
{
    // Low byte first whatever the machine: 258 is written as 2, 1, 0, 0.
    for (int i = 0; i < 4; ++i)
        bytes.append(char((uint32_t(value) >> (8 * i)) & 0xff));
}

} // namespace

// The order of this list is the order of the glyphs in the picture. Codes left out keep a
// rectangle of four zeros.
std::vector<int> ReliefFontPicture::codes()
{
    std::vector<int> list;
    for (int c : { ' ', '$', '%', '\'', '(', ')', '*', '+', '-', '.', '/' })
        list.push_back(c);
    for (int c = '0'; c <= '9'; ++c)
        list.push_back(c);
    for (int c : { ':', '?', '@' })
        list.push_back(c);
    for (int c = 'A'; c <= 'Z'; ++c)
        list.push_back(c);
    for (int c = 'a'; c <= 'z'; ++c)
        list.push_back(c);
    for (int c : { int('|'), 0x80, 0xB0, 0xBF })
        list.push_back(c);
    auto range = [&list](int first, int last) {
        for (int c = first; c <= last; ++c)
            list.push_back(c);
    };
    // The ranges leave out 0xD7, 0xDE, 0xF7 and 0xFE.
    range(0xC0, 0xD6);
    range(0xD8, 0xDD);
    range(0xDF, 0xF6);
    range(0xF8, 0xFD);
    list.push_back(0xFF);
    return list;
}

// Returns false with a message in *error, which must not be null, when the font cannot be loaded
// or the glyphs need too many rows. The picture is replaced only on success, but the rectangles
// are cleared and refilled before the row check can fail.
bool ReliefFontPicture::draw(const QString &fontFile, QString *error)
{
    const int id = QFontDatabase::addApplicationFont(fontFile);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty()) {
        *error = QStringLiteral("cannot load the font %1").arg(fontFile);
        return false;
    }
    QFont font(families.first());
    font.setPixelSize(11);
    font.setHintingPreference(QFont::PreferFullHinting);
    const QFontMetrics metrics(font);

    // The glyphs in white on a transparent mask first; the halo grows from it.
    QImage glyphs(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    glyphs.fill(Qt::transparent);
    QPainter painter(&glyphs);
    painter.setFont(font);
    painter.setPen(Qt::white);
    mRects.fill(0);
    int row = 0;
    int x = kGap;
    for (int code : codes()) {
        const QChar ch = characterOf(code);
        // At least 3 pixels keep narrow characters usable, and 13 is the limit for wide ones.
        const int width = std::max(3, std::min(13, metrics.horizontalAdvance(ch)));
        // Wraps while there is still room for the halo right of the glyph, so no halo is cut at
        // the picture's edge.
        if (x + width + kGap > kSide) {
            ++row;
            x = kGap;
        }
        if (row >= kRows) {
            *error = QStringLiteral("the glyphs do not fit into %1 rows").arg(kRows);
            return false;
        }
        const int top = kFirstRowTop + row * kRowPitch;
        painter.drawText(QRect(x, top, width, kRowHeight), Qt::AlignHCenter | Qt::AlignVCenter, QString(ch));
        // Four entries per code: left, top, right, bottom, the last two just past the cell. 'A' is
        // code 65 and fills entries 260 to 263.
        mRects[std::size_t(code) * 4] = x;
        mRects[std::size_t(code) * 4 + 1] = top;
        mRects[std::size_t(code) * 4 + 2] = x + width;
        mRects[std::size_t(code) * 4 + 3] = top + kRowHeight;
        x += width + kGap;
    }
    painter.end();

    // White strokes over a black halo of half the strength of the strongest stroke within
    // kHalo pixels.
    mPicture = QImage(kSide, kSide, QImage::Format_ARGB32);
    for (int py = 0; py < kSide; ++py) {
        QRgb *out = reinterpret_cast<QRgb *>(mPicture.scanLine(py));
        for (int px = 0; px < kSide; ++px) {
            int halo = 0;
            for (int dy = -kHalo; dy <= kHalo; ++dy)
                for (int dx = -kHalo; dx <= kHalo; ++dx) {
                    const int sx = px + dx, sy = py + dy;
                    // Neighbours outside the picture count as empty.
                    if (sx >= 0 && sy >= 0 && sx < kSide && sy < kSide)
                        halo = std::max(halo, qAlpha(glyphs.pixel(sx, sy)));
                }
            const int stroke = qAlpha(glyphs.pixel(px, py));
            const int haloAlpha = halo / 2;
            // "Over" of white at `stroke` onto black at `haloAlpha`.
            const int alpha = stroke + haloAlpha * (255 - stroke) / 255;
            // Stroke 128 beside a strongest neighbour of 200 gives haloAlpha 100, alpha 128 + 49 =
            // 177 and grey 184. The grey is divided by alpha because this format is not
            // premultiplied; the test avoids dividing by zero where there is neither stroke nor
            // halo.
            const int grey = alpha > 0 ? stroke * 255 / alpha : 0;
            out[px] = qRgba(grey, grey, grey, alpha);
        }
    }
    return true;
}

// Needs a successful draw() before it. The header describes a run-length coded true-colour image
// of 32 bits per pixel, 8 of them alpha, with its origin at the bottom left, which is why the rows
// are flipped below.
QByteArray ReliefFontPicture::tga() const
{
    QByteArray bytes(18, '\0');
    bytes[2] = 10;
    bytes[12] = char(kSide & 0xff);
    bytes[13] = char(kSide >> 8);
    bytes[14] = char(kSide & 0xff);
    bytes[15] = char(kSide >> 8);
    bytes[16] = 32;
    bytes[17] = 0x08;
    // Rows bottom-up, pixels as blue, green, red, alpha (the byte order of QRgb in memory).
    std::vector<unsigned char> pixels(std::size_t(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        std::memcpy(&pixels[std::size_t(kSide - 1 - y) * kSide * 4], mPicture.constScanLine(y), kSide * 4);
    // Run-length packets can make uneven pixels longer than the raw data, hence the larger buffer;
    // only the returned length is appended.
    std::vector<unsigned char> packed(pixels.size() * 2);
    const int length = CTgaKompressor<CPixel32>().Compress(pixels.data(), packed.data(), kSide, kSide, 0);
    bytes.append(reinterpret_cast<const char *>(packed.data()), length);
    // The 26-byte TGA footer: two zero offsets for the absent extension and developer areas, the
    // 17-character signature, and a closing zero byte.
    putLe32(bytes, 0);
    putLe32(bytes, 0);
    bytes.append("TRUEVISION-XFILE.", 17);
    bytes.append('\0');
    return bytes;
}

// Writes the numbers in code order, four bytes apiece, the form embed() reads back.
QByteArray ReliefFontPicture::rectTable() const
{
    QByteArray bytes;
    for (int v : mRects)
        putLe32(bytes, v);
    return bytes;
}

// Both arrays become decimal lists. The rectangle array is declared with 1024 entries, 256 codes
// times 4, so rects may hold at most 4096 bytes or the generated source will not compile.
QByteArray ReliefFontPicture::embed(const QByteArray &tga, const QByteArray &rects)
{
    QByteArray out = "// Generated by tools/reliefont at build time.\n#include \"BuiltinFont.h\"\n\nnamespace NMap3D {\n\n";
    out += "const unsigned int Verdana10_graf_size = " + QByteArray::number(tga.size()) + ";\n";
    out += "const unsigned char Verdana10_graf[] = {";
    for (int i = 0; i < tga.size(); ++i) {
        if (i % 24 == 0)
            out += "\n   ";
        out += " " + QByteArray::number(uchar(tga.at(i))) + ",";
    }
    out += "\n};\n\nconst int Verdana10_rect[1024] = {";
    for (int i = 0; i + 3 < rects.size(); i += 4) {
        // 64 bytes are 16 numbers, so a source line holds the rectangles of four characters.
        if (i % 64 == 0)
            out += "\n   ";
        int32_t v = 0;
        std::memcpy(&v, rects.constData() + i, 4);
        out += " " + QByteArray::number(v) + ",";
    }
    out += "\n};\n\n} // namespace NMap3D\n";
    return out;
}
