#pragma once

// Height (globe units) added to every vertex of the user's lines and areas before they are
// projected, so they stay above the ground when the view is close; 0 otherwise. The main
// widget sets it before it draws the user content.
double GlobalLineOffset();
void SetGlobalLineOffset(double offset);
