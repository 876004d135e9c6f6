#pragma once

// Image file types as guessed from a file name. The numbers are stored in segment and
// relief files and select the codec of a texture, so they never change.
enum EFileType {
    EFILETYPE_UNKNOWN = 0,
    EFILETYPE_JPEG = 2,
    EFILETYPE_TIFF = 3,
    EFILETYPE_PNG = 4,
    EFILETYPE_TGA = 5,
    EFILETYPE_RAW = 6,
    EFILETYPE_GIF = 7
};

// The atlas program's picture classes number the same types from 1.
enum ZEPH_EFileType {
    ZEPH_EFILETYPE_UNKNOWN = 0,
    ZEPH_EFILETYPE_JPEG = 1,
    ZEPH_EFILETYPE_TIFF = 2,
    ZEPH_EFILETYPE_PNG = 3,
    ZEPH_EFILETYPE_TGA = 4,
    ZEPH_EFILETYPE_RAW = 5,
    ZEPH_EFILETYPE_GIF = 6
};
