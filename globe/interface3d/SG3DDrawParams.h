#pragma once

// Where a node is drawn: its window position (origin top-left), its scale and its size at
// that scale. Handed to a child's layout it is the frame the child aligns in.
struct SG3DDrawParams {
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float width = 0.0f;
    float height = 0.0f;
};
