#include "GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

bool HugePagesOnRequest()
{
    std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string text;
    std::getline(mode, text);
    return text.find("[madvise]") != std::string::npos || text.find("[always]") != std::string::npos;
}

// The flags of the mapping that holds `address`, from /proc/self/smaps.
std::string MappingFlags(std::uintptr_t address)
{
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t from = 0;
        std::uintptr_t to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-')
            inside = address >= from && address < to;
        else if (inside && line.rfind("VmFlags:", 0) == 0)
            return line;
    }
    return std::string();
}

} // namespace

// The start's heap is there at once and stays when blocks are freed: a free that gave it
// back would leave the start on small pages again.
TEST(GlobalMemoryTest, ReservesTheStartHeapAndKeepsIt)
{
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    GlobalKeepFreedMemory();
    const auto reserved = reinterpret_cast<std::uintptr_t>(sbrk(0));
    ASSERT_GE(reserved - before, std::uintptr_t(64) * 1024 * 1024);

    void *volatile block = std::malloc(2 * 1024 * 1024);
    std::free(block);
    EXPECT_GE(reinterpret_cast<std::uintptr_t>(sbrk(0)), reserved);

    if (!HugePagesOnRequest())
        GTEST_SKIP() << "the system gives no huge pages on request";
    EXPECT_NE(MappingFlags(reserved - 1).find(" hg"), std::string::npos) << MappingFlags(reserved - 1);
}
