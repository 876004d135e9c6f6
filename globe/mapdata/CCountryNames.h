#pragma once

#include <map>
#include <string>

// German country names of the two-letter country codes of the server's town data (the
// FIPS 10-4 codes with a few of the server's own, such as KO Kosovo), for the place-search
// result window. Names are UTF-8.
class CCountryNames
{
public:
    static constexpr int kCount = 270;

    // Fills the table; later calls change nothing.
    void Init();
    // The name of the first two characters of `code`; "???" for an unknown or short code.
    const char *GetName(const char *code) const;
    int Count() const { return static_cast<int>(mNames.size()); }

private:
    std::map<std::string, const char *> mNames;
};
