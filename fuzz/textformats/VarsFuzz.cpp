// Any bytes read as a variables file: no crash, and the lookups agree with the rows read.
#include "CVars.h"
#include "FuzzInputFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzInputFile input("fuzz_vars_in");
    input.Write(data, size);

    CVars::Rows rows;
    if (!CVars::Read(input.Path(), &rows))
        std::abort();
    for (const auto &row : rows) {
        const std::string &name = row.front();
        // A name with a zero byte cannot be asked for through a C string.
        if (name.find('\0') != std::string::npos)
            continue;
        const int index = CVars::GetIndex(&rows, name.c_str());
        std::string value = "\t"; // no value read from a file can hold a tab
        const bool found = CVars::GetStr(input.Path(), name.c_str(), &value);
        if (found != (index >= 0))
            std::abort();
        if (found && value != rows[static_cast<size_t>(index)][1])
            std::abort();
        if (row.size() == 2 && (index < 0 || rows[static_cast<size_t>(index)][0] != name))
            std::abort();
    }
    return 0;
}
