#pragma once

#include <cstdint>
#include <map>
#include <string>

// Interface language of the globe program.
enum ELanguage { ELANGUAGE_GERMAN = 0, ELANGUAGE_ENGLISH = 1 };

// The process-wide table of interface texts by number, German and English, read from a
// tab-separated file (id, German text, English text). Filled once at start-up and read
// afterwards by every dialog and on-screen text.
class CStr
{
public:
    // Adds the file's entries; a repeated id appends its texts to those it has. True when
    // the file could be opened and held at least one entry line.
    static bool Init(const char *path);
    static void SetLanguage(ELanguage language);
    // The interface language.
    static ELanguage Language() { return sLanguage; }
    // The text in the current language, "?" for an unknown id. Valid until the table changes.
    static const char *t(unsigned id);

private:
    struct SEntry {
        std::string text[2];
    };
    static std::map<uint32_t, SEntry> sTexts;
    static ELanguage sLanguage;
};
