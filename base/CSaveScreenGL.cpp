#include "CSaveScreenGL.h"

#include "CFileIO.h"
#include "CGraflibPng.h"
#include "CGraflibTga.h"
#include "TraceHooks.h"

#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>

namespace {

// Reads the w x h rectangle at (0, y) into `picture` as a 24-bit picture, top row first,
// blue, green, red. The picture owns no buffer afterwards: the caller's `pixels` does.
bool Capture(CGraflib &picture, std::unique_ptr<unsigned char[]> &pixels, int y, int w, int h)
{
    if (w < 1 || h < 1)
        return false;
    pixels.reset(new unsigned char[size_t(int64_t(w) * h * 3)]);
    // Unpadded rows into a buffer of exactly w * h * 3 bytes, whatever pixel-store settings
    // the program uses elsewhere; they are all restored afterwards.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glReadPixels(0, y, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.get());
    glPopClientAttrib();

    picture.mWidth = w;
    picture.mHeight = h;
    picture.mBits = 24;
    picture.mData = pixels.get();
    picture.Yflip();
    picture.SwapRedBlue();
    return true;
}

template <class Codec>
bool CaptureAndWrite(const char *path, int y, int w, int h)
{
    Codec codec;
    std::unique_ptr<unsigned char[]> pixels;
    if (!Capture(codec, pixels, y, w, h))
        return false;
    const bool written = codec.Write(path, nullptr) != 0;
    codec.mData = nullptr;
    return written;
}

} // namespace

bool CSaveScreenGL::SaveScreenPng(const char *path, int w, int h)
{
    GlobalDebug("CSaveScreenGL::SaveScreenPng START", TRACE_FILES);
    GlobalDebug("File  =", path ? path : "", TRACE_FILES);
    GlobalDebugT("Width =", w, TRACE_FILES);
    GlobalDebugT("Height=", h, TRACE_FILES);
    const bool written = path && CaptureAndWrite<CGraflibPng>(path, 0, w, h);
    GlobalDebug("glReadPixels OK", TRACE_FILES);
    GlobalDebug("CSaveScreenGL::SaveScreenPng OK", TRACE_FILES);
    return written;
}

bool CSaveScreenGL::SaveScreen(const char *folder, int w, int h)
{
    char name[kNameBufferSize];
    const int length = std::snprintf(name, sizeof(name), "%s/%s.tga", folder ? folder : "",
                                     CFileIO::Fill0str(mCount + 1, 6).c_str());
    ++mCount;
    // A cut name would write somewhere the caller did not ask for.
    if (length < 0 || length >= kNameBufferSize)
        return false;
    return CaptureAndWrite<CGraflibTga>(name, 0, w, h);
}

bool CSaveScreenGL::SaveMovieframePng(const std::string &folder, int frame, int w, int h, int y)
{
    const std::string name = folder + "/" + CFileIO::Fill0str(frame + 1, 6) + ".png";
    ++mCount;
    const bool written = CaptureAndWrite<CGraflibPng>(name.c_str(), y, w, h);
    std::ofstream protocol(folder + "protokoll.txt", std::ios::out | std::ios::app | std::ios::binary);
    if (protocol)
        protocol << name << '\n';
    return written;
}
