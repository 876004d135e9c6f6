#pragma once

#include "CUserTextService.h"

class CG3D_Engine;

// The engine's own label service as scenes and layer buttons use it.
class CEngineUserTexts : public CUserTextService
{
public:
    explicit CEngineUserTexts(CG3D_Engine &engine) : mEngine(engine) {}

    void SwitchLayoutKat(int category, bool on) override;
    void GetUserText(std::vector<SUserText> &texts) const override;
    void DeleteUserStrings() override;
    void AddUserString(SRavaveParams *view, const SUserText &text) override;
    void CalcVisibleStrings(SRavaveParams *view) override;

private:
    CG3D_Engine &mEngine;
};
