#pragma once

// The second base of every node that can fade: its opacity and the limits commands keep it in.
class CG3DResourceFader
{
public:
    virtual ~CG3DResourceFader() = default;
    virtual void SetTransparenz(float value) = 0;

    // Cuts the value to the maximum, then to the minimum.
    void ClampTransp(float &value) const
    {
        if (value > mTranspMax)
            value = mTranspMax;
        if (value < mTranspMin)
            value = mTranspMin;
    }

    float mTranspMax = 1.0f;
    float mTranspMin = 0.0f;
};
