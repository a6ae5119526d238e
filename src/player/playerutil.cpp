// playerutil.cpp -- the player data's shared helpers
#include "player/internal/playerutil.h"

#include <cstring>

#include "app/debuglog.h"

// Bounds-checks numbers, both ends included, and copies text into fixed buffers.
int32_t PlayerRange(int32_t v, int32_t lo, int32_t hi, int32_t fallback)
{
    if (v < lo || v > hi) {
        DebugLog("This value is out of range!! %d, %d, %d", v, lo, hi);
        return fallback;
    }
    return v;
}

void PlayerCopyText(char* out, int32_t size, const char* text)
{
    if (size <= 0) {
        return;
    }
    // One byte is kept for the terminator: size 16 copies at most 15 bytes. Null text gives an
    // empty string.
    const size_t n = text != nullptr ? strnlen(text, size_t(size) - 1) : 0;
    if (n > 0) {
        memcpy(out, text, n);
    }
    out[n] = '\0';
}
