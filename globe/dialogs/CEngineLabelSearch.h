/*
 * Declares the adapter that lets code written against CLabelSearchSource search the labels of a
 * CG3D_Engine, which is only forward declared so that users of this header need not include the
 * engine's.
 */
#pragma once

#include "CLabelSearchSource.h"

class CG3D_Engine;

// The engine's label search as the result window reads it.
class CEngineLabelSearch : public CLabelSearchSource
{
public:
    explicit CEngineLabelSearch(CG3D_Engine &engine) : mEngine(engine) {}

    int FindLayoutStrings(const char *text) override;
    int GetFirstFoundString() override;
    int GetNextFoundString() override;
    std::string GetLayoutStringName(int id) override;
    bool GetLayoutStringKategorie(int id, std::string *category) override;
    bool GetLayoutStringPosition(int id, double *longitude, double *latitude) override;
    double GetLayoutStringGrenzeVon(int id) override;
    void SetLayoutStringVisible(int id, bool visible) override;

private:
    // Held by reference and not owned: the engine must outlive this object.
    CG3D_Engine &mEngine;
};
