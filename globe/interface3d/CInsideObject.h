#pragma once

class CG3DResource;

// Raised by the node under the pointer; ends the whole hit test at once.
struct CInsideObject {
    CG3DResource *mNode;
};
