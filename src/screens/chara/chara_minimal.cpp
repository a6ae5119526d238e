// chara_minimal.cpp -- the least of the name-text record and the characters' voices
#include "screens/chara/chara.h"

namespace {
void (*g_voice)(int32_t seat, int32_t voice) = nullptr;
} // namespace

// Minimal: no name-text record yet.
void NameTextPair_Create() {}
// Minimal: see NameTextPair_Create.
void NameTextPair_Destroy() {}
// Minimal: no voices of the characters yet; the hook hears the request.
void ChrVoice_PlaySeat(int32_t seat, int32_t voice)
{
    if (g_voice != nullptr) {
        g_voice(seat, voice);
    }
}
// Minimal: test hook.
void ChrVoice_SetPlayHook(void (*hook)(int32_t seat, int32_t voice)) { g_voice = hook; }
