/*
 * Chains clicks on the globe into measuring legs, each click closing the current leg and opening
 * the next at the same point. DrawAll sums what the legs hold after drawing, so the totals are as
 * fresh as the last draw.
 */
#include "CMessKreisList.h"

#include "GlobalMetrics.h"
#include "RavaveViewFlags.h"
#include "SRavaveParams.h"

#include <GL/gl.h>

void CMessKreisList::AddPoint(double longitude, double latitude, double heightInMetres)
{
    // After Clear there is no leg to close, so the first click only opens one: three clicks give
    // three legs, two of them closed.
    if (mCurrent)
        mCurrent->AddVertex(longitude, latitude, heightInMetres);
    NewListElem()->AddVertex(longitude, latitude, heightInMetres);
}

CMessKreis *CMessKreisList::NewListElem()
{
    auto leg = std::make_unique<CMessKreis>();
    leg->mA = mA;
    leg->mB = mB;
    mList.push_back(std::move(leg));
    // The list owns the leg; this pointer survives growth of the vector, which moves the owning
    // pointers and not the legs.
    mCurrent = mList.back().get();
    return mCurrent;
}

void CMessKreisList::Clear()
{
    mList.clear();
    mCurrent = nullptr;
    mTotal = 0.0;
    mLoxoTotal = 0.0;
}

void CMessKreisList::DrawAll(const SRavaveParams *params)
{
    if (mList.empty())
        return;
    glPointSize(4.0f);
    glLineWidth(2.0f * GlobalRetinaScaleFactor());
    glDisable(GL_DEPTH_TEST);
    mTotal = 0.0;
    mLoxoTotal = 0.0;
    mLast = 0.0;
    const bool loxodrome = params->GetFlag(EG3D_FLAG_LOXODROM);
    for (auto &leg : mList) {
        leg->DrawMesskreis(params);
        if (leg->mState != CMessKreis::COMPLETE)
            continue;
        mTotal += leg->mLength;
        mLast = leg->mLength;
        if (loxodrome)
            mLoxoTotal += leg->mLoxoLength;
    }
    glPointSize(1.0f);
}

void CMessKreisList::GetMeasureLengths(double *total, double *rhumbTotal, double *last) const
{
    *total = mTotal;
    *rhumbTotal = mLoxoTotal;
    *last = mLast;
}

void CMessKreisList::InitCircle(double a, double b)
{
    mA = a;
    mB = b;
}
