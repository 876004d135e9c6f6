#pragma once

// The vertex grid size of the last night patch built: columns S + 1 and rows T + 1.
struct CVertexArrays {
    int mColumns = 0;
    int mRows = 0;
};
