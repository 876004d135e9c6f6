#pragma once

#include "WheelSlots.h"

#include <string>
#include <vector>

// The frames a load plan fills: the ring's frames, each holding the list index of the
// picture it shows.
class WheelFrameSlots
{
public:
    virtual ~WheelFrameSlots() = default;
    // The list index the frame in `slot` holds: -1 none, -2 the placeholder.
    virtual int FileIndex(int slot) const = 0;
    // Loads the picture at `path` into the frame in `slot` under `index`, with `id`.
    virtual void Load(int slot, int index, const std::string &path, const std::string &id) = 0;
};

// Which picture of the file list belongs in which frame of the ring. The list may be of
// any length: from one entry per frame on it is cyclic (after the last entry the first
// comes round again); a shorter one is padded with the placeholder picture. A frame is
// loaded only when the list index it must show changes.
//
// Paths and ids are 8-bit strings in the local encoding.
class WheelLoadPlan
{
public:
    // The list index of the placeholder picture.
    static constexpr int kPlaceholder = -2;
    static constexpr const char *kPlaceholderName = "platzhalter_thumbnail.jpg";

    // `resourcePath` is the folder of the placeholder picture; both are the owner's and
    // outlive the plan.
    WheelLoadPlan(const WheelSlots &ring, const std::string &resourcePath)
        : mSlots(ring), mResourcePath(resourcePath)
    {
    }

    void Clear();
    // Appends an entry; answers its index.
    int AddFile(const std::string &path, const std::string &id);
    // Replaces the list by the lines of a text file, one path each, with empty ids; false
    // (the list unchanged) when the file cannot be opened.
    bool AddFileList(const char *path);
    int FileCount() const { return int(mFiles.size()); }
    const std::vector<std::string> &Files() const { return mFiles; }
    const std::vector<std::string> &Ids() const { return mIds; }

    // The path and id of list index `index`, and the index they belong to: wrapped once in
    // a cyclic list; the placeholder's path and kPlaceholder for an index outside a short
    // list, `id` then left as it is.
    int GetFilelistName(int index, std::string *path, std::string *id) const;

    // Loads list index `index` into the frame in `slot` (wrapped) unless it holds it.
    void LoadFrame(WheelFrameSlots &frames, int slot, int index) const;
    // The first filling of the ring: slot and index alike for 0, -1, 1, ..., 8, -9, so
    // that the front frame is loaded first and the ring fills outward from it.
    void LoadAll(WheelFrameSlots &frames) const;
    // Puts `index` in the front slot with the entries index - 9 to index + 8 around it.
    void JumpTo(WheelFrameSlots &frames, int frontSlot, int index) const;
    // The half of the ring ahead of the front frame (which holds `frontIndex`) in the
    // direction of travel gets the following (towards higher indices) or preceding entries.
    void LoadAhead(WheelFrameSlots &frames, int frontSlot, int frontIndex, bool towardsHigher) const;

private:
    const WheelSlots &mSlots;
    const std::string &mResourcePath;
    std::vector<std::string> mFiles;
    std::vector<std::string> mIds;
};
