// sound_minimal.cpp -- the least of the sound manager the game core needs: ports and a record
#include "resource/sound.h"

namespace {
std::vector<SoundPlayCall> g_calls;
}

// Minimal: port 0 is always free.
int32_t SoundMgr_GetPortSe() { return 0; }

// Minimal: recorded instead of played.
int32_t SoundMgr_PlayPort(int32_t port, const char* path, int32_t row, int32_t column, float pan, int32_t force)
{
    if (port < 0 || path == nullptr) {
        return 0;
    }
    g_calls.push_back({port, path, row, column, pan, force});
    return 1;
}

// Minimal: test hook.
std::vector<SoundPlayCall>& SoundMgr_PlayCalls() { return g_calls; }
