// Stands in for the globe program in tests: appends one line per argument and then the
// bytes of the file named by the first argument, in hex, to the log file named by
// GLOBE_STANDIN_LOG. The log is written to a side file and renamed at the end, so a test
// that sees the log sees all of it.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    const char *log = std::getenv("GLOBE_STANDIN_LOG");
    if (!log)
        return 2;
    const std::string partial = std::string(log) + ".part";
    std::ofstream out(partial, std::ios::trunc);
    out << "argc " << argc - 1 << '\n';
    for (int i = 1; i < argc; ++i)
        out << "arg " << argv[i] << '\n';
    if (argc > 1) {
        std::ifstream in(argv[1], std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        out << "bytes ";
        char hex[3];
        for (char c : bytes) {
            std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
            out << hex;
        }
        out << '\n';
    }
    out.close();
    return std::rename(partial.c_str(), log) == 0 ? 0 : 1;
}
