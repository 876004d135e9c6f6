/*
 * Builds the request header: checks that the three names fit, copies them in, sums their bytes and
 * sets the command last.
 */
#include "SServerFileHeader.h"

#include <cstddef>
#include <cstring>

namespace {

// Strictly less leaves room for the terminating zero.
bool Fits(const char *text, std::size_t field)
{
    return text && std::strlen(text) < field;
}

} // namespace

uint32_t SServerFileHeader::SetParams(EServerFileCommand command, const char *user, const char *folder,
                                      const char *file)
{
    *this = SServerFileHeader();
    if (!Fits(user, sizeof mUser) || !Fits(folder, sizeof mFolder) || !Fits(file, sizeof mFile))
        return 0;
    // The fields were zeroed above, so the bytes behind each name add nothing to the sum.
    std::strcpy(mUser, user);
    std::strcpy(mFolder, folder);
    std::strcpy(mFile, file);
    const uint32_t checksum = CreateChecksum();
    // Stored after the checksum, which does not cover it.
    mCommand = command;
    return checksum;
}

uint32_t SServerFileHeader::CreateChecksum()
{
    mChecksum = 0;
    const auto *bytes = reinterpret_cast<const unsigned char *>(this);
    // Unsigned bytes keep characters above 127 positive; user "ab" with empty other names gives 97
    // + 98 = 195.
    for (std::size_t i = offsetof(SServerFileHeader, mUser); i < sizeof(SServerFileHeader); ++i)
        mChecksum += bytes[i];
    return mChecksum;
}
