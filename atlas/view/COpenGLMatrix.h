#pragma once

// 2D drawing in viewport coordinates: one unit per logical pixel, origin top-left, y down,
// over a viewport that covers the physical pixels. Start and finish come in pairs; the
// matrix mode in force at the start is restored at the finish.
class COpenGLMatrix
{
public:
    static void StartProjectionView(int width, int height, double pixelRatio);
    static void FinishProjectionView();

private:
    static int s_savedMatrixMode;
};
