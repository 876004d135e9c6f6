/*
 * Maps list indices to ring slots and has a frame loaded only when its content must change. Paths
 * and ids lie in two parallel lists that grow and empty together. Every filling method goes
 * through LoadFrame, which resolves the index with GetFilelistName and wraps the slot, so callers
 * may pass negative or too large values within one turn.
 */
#include "WheelLoadPlan.h"

#include "ZEPH_CFileIO.h"

void WheelLoadPlan::Clear()
{
    mFiles.clear();
    mIds.clear();
}

int WheelLoadPlan::AddFile(const std::string &path, const std::string &id)
{
    mFiles.push_back(path);
    mIds.push_back(id);
    return int(mFiles.size()) - 1;
}

bool WheelLoadPlan::AddFileList(const char *path)
{
    ZEPH_CFileIO file;
    if (!path || !file.OpenFileRead(path, 4))
        return false;
    Clear();
    std::string line;
    bool more = true;
    while (more) {
        line.clear();
        more = file.ReadLine(&line);
        // An unterminated last line is still an entry; the empty rest after the last line
        // end is none.
        if (more || !line.empty())
            AddFile(line, std::string());
    }
    return true;
}

// With 18 slots and 20 entries, index -3 becomes 17 and 21 becomes 1. With 3 entries nothing
// wraps, so -1 and 3 both give the placeholder. One wrap suffices because callers stay within half
// a ring of a valid index.
int WheelLoadPlan::GetFilelistName(int index, std::string *path, std::string *id) const
{
    const int n = FileCount();
    if (n >= mSlots.Count()) {
        if (index < 0)
            index += n;
        else if (index >= n)
            index -= n;
    }
    if (index >= 0 && index < n) {
        *path = mFiles[size_t(index)];
        *id = mIds[size_t(index)];
        return index;
    }
    *path = mResourcePath + "/" + kPlaceholderName;
    return kPlaceholder;
}

void WheelLoadPlan::LoadFrame(WheelFrameSlots &frames, int slot, int index) const
{
    std::string path;
    std::string id;
    const int r = GetFilelistName(index, &path, &id);
    slot = mSlots.Wrap(slot);
    // Compares the resolved index, not the requested one: in a list of 20, -1 and 19 are the same
    // picture and need no reload.
    if (frames.FileIndex(slot) != r)
        frames.Load(slot, r, path, id);
}

void WheelLoadPlan::LoadAll(WheelFrameSlots &frames) const
{
    const int half = mSlots.Count() / 2;
    LoadFrame(frames, 0, 0);
    for (int k = 1; k < half; ++k) {
        LoadFrame(frames, -k, -k);
        LoadFrame(frames, k, k);
    }
    // The ring has an even number of slots, so the one opposite the front has no partner and is
    // loaded alone.
    LoadFrame(frames, -half, -half);
}

void WheelLoadPlan::JumpTo(WheelFrameSlots &frames, int frontSlot, int index) const
{
    const int half = mSlots.Count() / 2;
    LoadFrame(frames, frontSlot, index);
    for (int k = 1; k < half; ++k) {
        LoadFrame(frames, frontSlot - k, index - k);
        LoadFrame(frames, frontSlot + k, index + k);
    }
    LoadFrame(frames, frontSlot - half, index - half);
}

// With 18 slots, front slot 4 and front index 30, moving higher puts entries 31 to 39 into slots 5
// to 13. The front frame itself is left alone.
void WheelLoadPlan::LoadAhead(WheelFrameSlots &frames, int frontSlot, int frontIndex, bool towardsHigher) const
{
    for (int k = 0; k < mSlots.Count() / 2; ++k) {
        if (towardsHigher)
            LoadFrame(frames, frontSlot + 1 + k, frontIndex + 1 + k);
        else
            LoadFrame(frames, frontSlot - 1 - k, frontIndex - 1 - k);
    }
}
