#pragma once

// The base library exists in three sets that differ in a few rules: the set of the globe
// program and of all shared code, and the atlas program's two sets, ZEPH_ for its pictures
// (map browser frames, RGBA pictures) and KRV_ for its map tiles (picture containers,
// compositing). Each class is written once as a template over one of the rule structs
// below; the set names are aliases of its instances:
//
//   rules                  file object     string tools
//   SGlobeRules            CFileIO         NStringTool, CStringTool
//   SZephRules             ZEPH_CFileIO    ZEPH_NStringTool
//   SKrvRules              KRV_CFileIO     KRV_NStringTool
//   SReliefRules           NMap3D::CFileIO NMap3D::NStringTool
//
// How each program picks its set:
//   - The globe program, its subsystems and every library shared by both programs use the
//     unprefixed names.
//   - The atlas program's picture code uses the ZEPH_ names and its tile code the KRV_
//     names. Where the atlas program's code calls the unprefixed string tools, it means
//     the atlas behaviour (no umlaut folding), which is KRV_NStringTool: atlas code
//     writes KRV_NStringTool there.
//   - The ZEPH_ and KRV_ file objects and string tools live with the atlas additions
//     (base/atlas), which add the few operations only those sets have.
//   - The atlas program's 3D relief engine has a set of its own in namespace NMap3D
//     (atlas/relief/engine), which adds the engine's own operations.

// The globe program's rules, which are also those of every shared library.
struct SGlobeRules {
    // A carriage return ends a line (so CR LF gives an extra empty line).
    static constexpr bool kCarriageReturnEndsLine = true;
    // ReadSplitLine at the end of the file: the fields hold the last partial line.
    static constexpr bool kSplitLineKeepsFieldsAtEnd = false;
    // GetChar at the end of the file.
    static constexpr int kGetCharAtEnd = -1;
    // GuessFileFormat numbers JPEG 2 ... GIF 7 (EFileType).
    static constexpr bool kFileTypesFromOne = false;
    static constexpr bool kResolvesWildCards = true;
    static constexpr bool kCreatesFolders = true;
    // FileCopy reports success as soon as the source could be read.
    static constexpr bool kCopySucceedsWhenRead = false;
    // Trace hooks are called (ClearDir).
    static constexpr bool kTraces = true;
    // The name the counting wildcard search prints.
    static constexpr const char *kWildCardTraceName = "CFileIO";

    // String tools: umlauts are folded by FilterUmlaut, RemoveUmlaut and CompareStrings.
    static constexpr bool kFoldsUmlauts = true;
    // Split appends nothing when the separator does not occur.
    static constexpr bool kSplitNeedsSeparator = false;
    // Pathname cuts at '/' whatever separator it is given.
    static constexpr bool kPathnameAtSlash = false;
};

// The atlas program's picture set.
struct SZephRules {
    static constexpr bool kCarriageReturnEndsLine = false;
    static constexpr bool kSplitLineKeepsFieldsAtEnd = true;
    static constexpr int kGetCharAtEnd = 0;
    static constexpr bool kFileTypesFromOne = true;
    static constexpr bool kResolvesWildCards = false;
    static constexpr bool kCreatesFolders = false;
    static constexpr bool kCopySucceedsWhenRead = false;
    static constexpr bool kTraces = false;
    static constexpr const char *kWildCardTraceName = "ZEPH_CFileIO";

    static constexpr bool kFoldsUmlauts = false;
    static constexpr bool kSplitNeedsSeparator = true;
    static constexpr bool kPathnameAtSlash = false;
};

// The atlas program's tile set.
struct SKrvRules {
    static constexpr bool kCarriageReturnEndsLine = true;
    static constexpr bool kSplitLineKeepsFieldsAtEnd = false;
    static constexpr int kGetCharAtEnd = 0;
    static constexpr bool kFileTypesFromOne = false;
    static constexpr bool kResolvesWildCards = true;
    static constexpr bool kCreatesFolders = true;
    static constexpr bool kCopySucceedsWhenRead = true;
    static constexpr bool kTraces = false;
    static constexpr const char *kWildCardTraceName = "KRV_CFileIO";

    static constexpr bool kFoldsUmlauts = false;
    static constexpr bool kSplitNeedsSeparator = false;
    static constexpr bool kPathnameAtSlash = false;
};

// The 3D relief engine's set: the shared rules, except that lines end at a line feed only
// (carriage returns are dropped), nothing is traced and paths are cut at '/'.
struct SReliefRules : SGlobeRules {
    static constexpr bool kCarriageReturnEndsLine = false;
    static constexpr bool kTraces = false;
    static constexpr bool kPathnameAtSlash = true;
};
