// Opens arbitrary bytes as a packed file container and reads every entry its index
// names, through both the container's own stream and a stdio stream.
#include "CReadContainer.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The reader works on files, so every input goes through one temporary file.
class InputFile
{
public:
    InputFile()
    {
        const int fd = mkstemp(&m_path[0]);
        if (fd < 0)
            std::abort();
        close(fd);
    }
    ~InputFile() { unlink(m_path.c_str()); }

    const std::string &path() const { return m_path; }

private:
    std::string m_path = "/tmp/velmora-fuzz-container-XXXXXX";
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const InputFile input;
    const std::string &path = input.path();
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    CReadContainer container;
    if (!container.OpenContainer(path.c_str()))
        return 0;
    for (const SFsrcRecord &record : container.GetRecords()) {
        int entrySize = 0;
        delete[] container.GetFile(record.name.c_str(), nullptr, &entrySize);
        if (FILE *stream = container.OpenFileReadC(record.name.c_str(), &entrySize)) {
            std::vector<char> bytes(static_cast<size_t>(entrySize));
            if (std::fread(bytes.data(), 1, bytes.size(), stream) != bytes.size())
                std::abort();   // the index promised bytes the file does not hold
            std::fclose(stream);
        }
    }
    return 0;
}
