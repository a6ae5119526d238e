// sound.h -- the sound manager's ports as screens play sound effects on them
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A free sound-effect port 0-7, or -1 after logging "SOUNDMGR GETPORTSE OVER!!".
int32_t SoundMgr_GetPortSe();
// Plays a file under the bgm+ drive on a port with a volume-table row and column, pan 0..1024
// (512 centre) and force; non-zero when the sound started. Port -1 is refused.
int32_t SoundMgr_PlayPort(int32_t port, const char* path, int32_t row, int32_t column, float pan, int32_t force);

// Test hooks of the stand-in: every sound started, in order.
struct SoundPlayCall {
    int32_t port;
    std::string path;
    int32_t row, column;
    float pan;
    int32_t force;
};
std::vector<SoundPlayCall>& SoundMgr_PlayCalls();
