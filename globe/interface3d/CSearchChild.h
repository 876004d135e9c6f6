#pragma once

class CG3DResChild;

// Raised by the first placed child found by name; ends the search at once.
struct CSearchChild {
    CG3DResChild *mChild;
};
