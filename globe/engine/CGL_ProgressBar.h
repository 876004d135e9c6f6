#pragma once

// A small bar in window pixels that shows how much of a queue is done, dark green behind a
// lighter filled part; once the queue is empty it stays for one frame and fades out over
// the next 49.
class CGL_ProgressBar
{
public:
    CGL_ProgressBar(float x, float y, float width, float height) : mX(x), mY(y), mWidth(width), mHeight(height) {}

    // A new queue: maximum and remaining become `value`, and fading stops.
    void SetMaximum(int value);
    void SetRemaining(int value) { mRemaining = value; }

    // Draws the bar (scaled by the display scale factor); true while it is still shown
    // after this call. Needs a current OpenGL context.
    bool Draw();

    int Maximum() const { return mMaximum; }
    int Remaining() const { return mRemaining; }
    bool Fading() const { return mFading; }
    // The alpha of the last drawing; -1 when the last call drew nothing.
    float LastAlpha() const { return mLastAlpha; }

    float mX;
    float mY;
    int mMaximum = 0;
    int mRemaining = 0;
    float mWidth;
    float mHeight;
    bool mFading = false;
    int mFadeCounter = 0;

private:
    // The alpha of this call; advances the fading.
    float FadeStep();

    float mLastAlpha = -1.0f;
};
