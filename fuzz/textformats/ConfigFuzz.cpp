// Any bytes read as a configuration file: no crash, and what was read survives a write and a
// second read unchanged (the second write gives the same bytes as the first).
#include "CConfig.h"
#include "FuzzInputFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzInputFile input("fuzz_config_in");
    static const FuzzInputFile first("fuzz_config_first");
    static const FuzzInputFile second("fuzz_config_second");
    input.Write(data, size);

    CConfig read;
    if (!read.ReadConfig(input.Path()))
        std::abort();
    if (!read.WriteConfig(first.Path()))
        std::abort();

    CConfig reread;
    if (!reread.ReadConfig(first.Path()))
        std::abort();
    if (!reread.WriteConfig(second.Path()))
        std::abort();
    if (first.ReadAll() != second.ReadAll())
        std::abort();
    return 0;
}
