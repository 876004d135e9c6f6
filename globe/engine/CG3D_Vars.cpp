/*
 * Maps typed settings onto one text file: the integer and boolean calls convert to or from text
 * and go through GetVar and SaveVar, which pass the path and key to CVars.
 */
#include "CG3D_Vars.h"

#include "CPaths.h"
#include "CVars.h"
#include "GlobalIdentity.h"
#include "NStringTool.h"

std::string CG3D_Vars::MakeSettingsDir()
{
    return CPaths::GetBaseDir(GLOBAL_APP_NAME) + "/settings";
}

std::string CG3D_Vars::GetVarFile()
{
    return MakeSettingsDir() + "/vars.txt";
}

bool CG3D_Vars::GetVar(const char *key, std::string *value)
{
    return CVars::GetStr(GetVarFile().c_str(), key, value);
}

bool CG3D_Vars::GetVarInt(const char *key, int *value)
{
    std::string text;
    if (!GetVar(key, &text))
        return false;
    *value = NStringTool::Cast<int>(text);
    return true;
}

bool CG3D_Vars::GetBoolVar(const char *key, bool fallback)
{
    int value = 0;
    // The fallback covers only an absent key: a stored "2" gives true, while text without a
    // leading number reads as 0 and gives false.
    return GetVarInt(key, &value) ? value != 0 : fallback;
}

bool CG3D_Vars::SaveVar(const char *key, std::string value)
{
    return CVars::ChangeStr(GetVarFile().c_str(), key, value);
}

bool CG3D_Vars::SaveVarInt(const char *key, int value)
{
    return SaveVar(key, std::to_string(value));
}
