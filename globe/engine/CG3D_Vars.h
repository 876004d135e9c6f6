#pragma once

#include <string>

// The globe program's per-user variables in "vars.txt" of the settings folder: one line
// per variable, the key, a TAB and the value. Every call reads or writes the file itself.
class CG3D_Vars
{
public:
    // The settings folder of the per-user tree (not created here).
    static std::string MakeSettingsDir();
    static std::string GetVarFile();

    // True and the value when the key is present.
    static bool GetVar(const char *key, std::string *value);
    // The value read as a decimal integer (0 when it does not begin with one); `value` is
    // left alone when the key is absent.
    static bool GetVarInt(const char *key, int *value);
    // The integer value is not 0; `fallback` when the key is absent.
    static bool GetBoolVar(const char *key, bool fallback);

    // Set the key, adding it when new. The file is replaced as a whole (never half
    // written); false when it cannot be written or key or value hold a TAB or a line break.
    static bool SaveVar(const char *key, std::string value);
    static bool SaveVarInt(const char *key, int value);
};
