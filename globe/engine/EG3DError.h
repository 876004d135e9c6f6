#pragma once

// Error codes of the engine's save operations.
enum EG3DError {
    EG3DERROR_NONE = 0,
    EG3DERROR_NAME_EXISTS = 1, // the list holds the name already
    EG3DERROR_NOT_WRITTEN = 2  // no list to save into, or the file could not be written
};
