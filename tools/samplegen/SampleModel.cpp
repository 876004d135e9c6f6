/*
 * Turns an elevation mosaic and a crop of a day texture into one binary model file. write() loads
 * both pictures and hands them to build(), which samples the heights into a grid, collects
 * terrain, frame and water as loose triangles, and appends header, texture, materials and groups
 * to one byte array. The writer can't go back, so the order of its calls is the layout of the
 * file. Groups refer to their material by position, so the two lists have to be kept in step.
 */
#include "SampleModel.h"

#include "EquirectangularProjection.h"
#include "ReliefShading.h"
#include "SampleInputs.h"
#include "SampleLayout.h"
#include "SampleReliefs.h"

#include <QDir>
#include <QImageReader>
#include <QSaveFile>
#include <QVector3D>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Model units: the box is 100 wide; heights are exaggerated twice over the ground scale.
constexpr float kModelWidth = 100.0f;
// In model units: the frame's lower edge lies at z = -2, below the water plane at 0.
constexpr float kFrameDepth = 2.0f;

class Writer
{
public:
    QByteArray bytes;

    void raw(const void *data, int n) { bytes.append(static_cast<const char *>(data), n); }
    void i32(int32_t v) { raw(&v, 4); }
    void f(float v) { raw(&v, 4); }
    void text(const char *four) { raw(four, 4); }
    void name(const QByteArray &n)
    {
        // The length counts the closing zero, which QByteArray keeps behind its data: "alps.tga"
        // gives 9 and then 9 bytes.
        i32(n.size() + 1);
        raw(n.constData(), n.size() + 1);
    }
    void material(const QByteArray &texture, float opacity)
    {
        text("fmat");
        // No texture is a bare length of 0, whereas name() would write a length of 1 and a zero
        // byte.
        if (texture.isEmpty())
            i32(0);
        else
            name(texture);
        f(0);
        f(opacity);
        f(0);
        for (int colour = 0; colour < 4; ++colour)
            for (int k = 0; k < 3; ++k)
                f(0.8f);
    }
};

// A plain triangle list without shared vertices: three corners make a triangle, normals run
// parallel to corners, and texcoords holds two floats per corner or stays empty.
struct Triangles
{
    std::vector<QVector3D> corners, normals;
    std::vector<float> texcoords;

    // Two triangles of a quad a, b, c, d (counter-clockwise seen from its front).
    void quad(const QVector3D &a, const QVector3D &b, const QVector3D &c, const QVector3D &d,
              const float *st = nullptr)
    {
        // One normal, taken from a, b and c, serves all six corners, so both triangles are lit
        // alike even where d lies off that plane.
        const QVector3D n = QVector3D::normal(a, b, c);
        const QVector3D order[6] = { a, b, c, a, c, d };
        const int corner[6] = { 0, 1, 2, 0, 2, 3 };
        for (int i = 0; i < 6; ++i) {
            corners.push_back(order[i]);
            normals.push_back(n);
            if (st) {
                texcoords.push_back(st[corner[i] * 2]);
                texcoords.push_back(st[corner[i] * 2 + 1]);
            }
        }
    }
};

// The texture coordinates carry no count of their own, so a group whose flags include 1 must have
// filled them for each corner. Normals are written whatever the flags say.
void writeGroup(Writer *w, const char *name, uint32_t flags, uint32_t material, const Triangles &t)
{
    w->text("fgrp");
    // Zero-filled and copied up to 31 characters, so the fixed field ends in a zero even for a
    // longer name.
    char field[32] = {};
    std::strncpy(field, name, 31);
    w->raw(field, 32);
    w->i32(int32_t(flags));
    w->i32(int32_t(material));
    w->i32(int32_t(t.corners.size() / 3));
    for (const QVector3D &p : t.corners) {
        w->f(p.x());
        w->f(p.y());
        w->f(p.z());
    }
    if (flags & 1)
        for (float v : t.texcoords)
            w->f(v);
    for (const QVector3D &n : t.normals) {
        w->f(n.x());
        w->f(n.y());
        w->f(n.z());
    }
}

// An uncompressed 24-bit TGA, top row first, blue first.
QByteArray tga(const QImage &picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    QByteArray out(18, '\0');
    out[2] = 2;
    // Sizes are 16-bit values, low byte first: a width of 512 becomes the bytes 0 and 2.
    out[12] = char(rgb.width() & 0xff);
    out[13] = char(rgb.width() >> 8);
    out[14] = char(rgb.height() & 0xff);
    out[15] = char(rgb.height() >> 8);
    out[16] = 24;
    out[17] = 0x20;
    for (int y = 0; y < rgb.height(); ++y) {
        // Qt pads image rows to a multiple of four bytes, so each row is fetched by its own
        // pointer.
        const uchar *line = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            out.append(char(line[x * 3 + 2]));
            out.append(char(line[x * 3 + 1]));
            out.append(char(line[x * 3]));
        }
    }
    return out;
}

} // namespace

QByteArray SampleModel::build(const QImage &elevation, const QImage &texture, bool small)
{
    const QRectF box = window();
    const double middle = (box.top() + box.bottom()) / 2 * M_PI / 180;
    // Degrees of longitude shrink with the cosine of the latitude. For the 8 by 3 degree window
    // around 46.5 degrees north this gives 100 * 3 / (8 * 0.688), a depth of about 54.5.
    const float depth = kModelWidth * float(box.height() / (box.width() * std::cos(middle)));
    const int columns = small ? 32 : 160;
    // Keeps the cells nearly square: 160 columns give 87 rows, 32 give 17. The minimum of two
    // keeps the divisor rows - 1 above zero.
    const int rows = std::max(2, int(std::lround(columns * depth / kModelWidth)));
    const std::vector<int16_t> heights = SampleReliefs::heights(elevation, box, QSize(columns, rows));
    const float kmAcross = float(box.width() * 111.2262638888889 * std::cos(middle));
    // Model units per metre of height, doubled: at about 612.5 km across, 200 / 612,500 makes 3000
    // m about 0.98 units high.
    const float zScale = 2.0f * kModelWidth / (kmAcross * 1000.0f);

    // Row 0 of the heights is the north edge; y grows northwards.
    auto point = [&](int i, int j) {
        const float x = float(i) / float(columns - 1) * kModelWidth - kModelWidth / 2;
        const float y = depth / 2 - float(j) / float(rows - 1) * depth;
        return QVector3D(x, y, float(heights[std::size_t(j) * std::size_t(columns) + std::size_t(i)]) * zScale);
    };
    // The texture is stored top row first and flipped by the reader: t = 0 is the south edge.
    auto st = [&](int i, int j) { return std::make_pair(float(i) / float(columns - 1), 1.0f - float(j) / float(rows - 1)); };
    Triangles terrain, frame, water;
    for (int i = 0; i + 1 < columns; ++i)
        for (int j = 0; j + 1 < rows; ++j) {
            // South-west, south-east, north-east, north-west: counter-clockwise from above.
            const std::pair<int, int> c[4] = { { i, j + 1 }, { i + 1, j + 1 }, { i + 1, j }, { i, j } };
            float coords[8];
            for (int k = 0; k < 4; ++k) {
                const auto t = st(c[k].first, c[k].second);
                coords[k * 2] = t.first;
                coords[k * 2 + 1] = t.second;
            }
            terrain.quad(point(c[0].first, c[0].second), point(c[1].first, c[1].second),
                         point(c[2].first, c[2].second), point(c[3].first, c[3].second), coords);
        }
    // The frame: from the terrain's edge down below sea level, facing outwards.
    auto down = [](QVector3D p) {
        p.setZ(-kFrameDepth);
        return p;
    };
    // Each edge is walked so that its first point is on the left when seen from outside: south
    // from west to east, north from east to west. Swapping a pair would turn the normals inwards.
    for (int i = 0; i + 1 < columns; ++i) {
        const QVector3D sa = point(i, rows - 1), sb = point(i + 1, rows - 1);
        frame.quad(down(sa), down(sb), sb, sa);
        const QVector3D na = point(i + 1, 0), nb = point(i, 0);
        frame.quad(down(na), down(nb), nb, na);
    }
    for (int j = 0; j + 1 < rows; ++j) {
        const QVector3D ea = point(columns - 1, j + 1), eb = point(columns - 1, j);
        frame.quad(down(ea), down(eb), eb, ea);
        const QVector3D wa = point(0, j), wb = point(0, j + 1);
        frame.quad(down(wa), down(wb), wb, wa);
    }
    const float hx = kModelWidth / 2, hy = depth / 2;
    water.quad({ -hx, -hy, 0 }, { hx, -hy, 0 }, { hx, hy, 0 }, { -hx, hy, 0 });

    Writer w;
    w.text("3dfc");
    w.i32(0);
    // The numbers 1, 3 and 3 agree with the one texture, three material and three group blocks
    // appended below; change them together.
    w.i32(1);
    w.i32(3);
    w.i32(3);
    w.text("ftex");
    w.name("alps.tga");
    const QByteArray picture = tga(texture);
    w.i32(picture.size());
    w.raw(picture.constData(), picture.size());
    // The texture name has to match the one stored with the picture above. The groups below refer
    // to these materials as 0, 1 and 2.
    w.material("alps.tga", 1.0f);
    w.material(QByteArray(), 0.8f);
    w.material(QByteArray(), 0.5f);
    writeGroup(&w, "terrain", 3, 0, terrain);
    writeGroup(&w, "frame", 2, 1, frame);
    writeGroup(&w, "water", 6, 2, water);
    return w.bytes;
}

bool SampleModel::write(const SampleLayout &layout, const SampleInputs &inputs, bool small, QString *error)
{
    const QImage elevation = ReliefShading::elevation(inputs.elevationLevel(small ? 1 : 3), error);
    if (elevation.isNull())
        return false;
    QImageReader reader(inputs.dayTexture());
    const QImage day = reader.read();
    if (day.isNull()) {
        *error = QStringLiteral("cannot read %1: %2").arg(inputs.dayTexture(), reader.errorString());
        return false;
    }
    // Cut first, then stretched to a fixed 2:1 size. The window's 8:3 shape may be ignored because
    // the texture coordinates run from 0 to 1 across the whole grid.
    const QImage crop = EquirectangularProjection::cut(day, window())
                            .scaled(small ? QSize(64, 32) : QSize(512, 256), Qt::IgnoreAspectRatio,
                                    Qt::SmoothTransformation);
    const QString folder = layout.samplesFolder();
    QSaveFile file(QDir(folder).filePath(fileName()));
    // The conditions run in order: the folder has to exist before the file is opened, and
    // QSaveFile replaces an older model at commit(), so a failure before that leaves it in place.
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) || file.write(build(elevation, crop, small)) < 0
        || !file.commit()) {
        *error = QStringLiteral("cannot write %1").arg(QDir(folder).filePath(fileName()));
        return false;
    }
    return true;
}
