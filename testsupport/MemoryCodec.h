#pragma once

#include "CGraflibT.h"

#include <cstring>
#include <string>
#include <vector>

// A codec whose "files" are byte arrays: the row reader serves `source`, the row writer
// collects into `written`. It lets tests drive the codec base's row-mode operations
// without a file format, and gives the abstract base a concrete class to hold pictures.
template <class Rules>
class CMemoryCodec : public CGraflibT<Rules>
{
public:
    using Base = CGraflibT<Rules>;

    std::vector<unsigned char> source;
    int sourceWidth = 0;
    int sourceHeight = 0;
    unsigned sourceBits = 0;

    std::vector<unsigned char> written;
    std::string writtenPath;
    bool writeClosed = false;
    bool readClosed = false;

    bool Read(const char *, typename Base::SFileReadInfo *) override { return false; }

    bool OpenReadLine(const char *path) override
    {
        if (!path || source.empty())
            return false;
        this->mWidth = sourceWidth;
        this->mHeight = sourceHeight;
        this->mBits = sourceBits;
        mNext = 0;
        return true;
    }
    bool ReadLine(void *row) override
    {
        const size_t n = size_t(this->RowBytes());
        if (mNext + n > source.size())
            return false;
        std::memcpy(row, source.data() + mNext, n);
        mNext += n;
        return true;
    }
    void CloseReadLine() override { readClosed = true; }

    bool OpenWriteLine(const char *path) override
    {
        if (!path || !*path)
            return false;
        writtenPath = path;
        written.clear();
        return true;
    }
    bool WriteLine(const void *row) override
    {
        const unsigned char *p = static_cast<const unsigned char *>(row);
        written.insert(written.end(), p, p + this->RowBytes());
        return true;
    }
    void CloseWriteLine() override { writeClosed = true; }

protected:
    int WriteImage(const char *, typename Base::FileIO *) override { return 0; }

private:
    size_t mNext = 0;
};
