#pragma once

#include <dirent.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Fixture helpers of the codec tests: pictures made in code, file bytes to damage by hand,
// and the count of open file descriptors to prove a codec closed its files.
namespace ImageFixtures {

using Bytes = std::vector<unsigned char>;

// A smooth RGB gradient (red along x, green along y, blue diagonal).
inline Bytes Gradient(int w, int h)
{
    Bytes px(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char *p = &px[(size_t(y) * w + x) * 3];
            p[0] = static_cast<unsigned char>(x * 255 / (w > 1 ? w - 1 : 1));
            p[1] = static_cast<unsigned char>(y * 255 / (h > 1 ? h - 1 : 1));
            p[2] = static_cast<unsigned char>((x + y) * 255 / (w + h > 2 ? w + h - 2 : 1));
        }
    return px;
}

inline Bytes ReadAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string &path, const Bytes &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

inline int OpenFileDescriptors()
{
    int n = 0;
    if (DIR *d = opendir("/proc/self/fd")) {
        while (readdir(d))
            ++n;
        closedir(d);
    }
    return n;
}

// Peak signal-to-noise ratio of two equally long 8-bit sample arrays, in dB.
inline double Psnr(const Bytes &a, const Bytes &b)
{
    double sum = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const double d = double(a[i]) - double(b[i]);
        sum += d * d;
    }
    const double mse = sum / double(a.size());
    return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

} // namespace ImageFixtures
