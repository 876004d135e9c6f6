#pragma once

#include <cstdint>

// Status bits of a placed child (and property bits of groups).
enum EG3DStatusBit : uint32_t {
    G3DSTAT_ACTIVE = 2,
    G3DSTAT_REKURSIV = 4,
    G3DSTAT_DEBUG = 8,
    G3DSTAT_DISABLED = 16,
    G3DSTAT_BACKDRAW = 32,
    G3DSTAT_INHERITSCALE = 256,
    G3DSTAT_HITTEST = 512,
    G3DSTAT_FRONTDRAW = 1024,
    G3DSTAT_REFERENCE = 2048,
    G3DSTAT_INVISIBLE = 8192,
    G3DSTAT_NODEACTIVATE = 0x4000,
    G3DSTAT_NOROLL = 32768,
    G3DSTAT_CLDACTIVE = 65536,
    G3DSTAT_SHOWN = 0x20000,
    G3DSTAT_REVERSE = 262144,
    G3DSTAT_USERSTAT = 524288,
    G3DSTAT_TRIGGER = 1048576,
    G3DSTAT_LINK = 2097152
};

// One 32-bit flag word.
class CG3DStatus
{
public:
    CG3DStatus() = default;
    CG3DStatus(uint32_t bits) : mBits(bits) {}
    CG3DStatus &operator=(uint32_t bits)
    {
        mBits = bits;
        return *this;
    }

    // True when any of the bits is set.
    bool Get(uint32_t bits) const { return (mBits & bits) != 0; }
    void Set(uint32_t bits) { mBits |= bits; }
    void Clr(uint32_t bits) { mBits &= ~bits; }
    void Set(uint32_t bits, bool on) { on ? Set(bits) : Clr(bits); }
    uint32_t Bits() const { return mBits; }

private:
    uint32_t mBits = 0;
};
