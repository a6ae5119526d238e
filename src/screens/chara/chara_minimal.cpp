// chara_minimal.cpp -- the least of the name-text record; the characters' voices
#include "render/modules/gamemodules.h"
#include "screens/chara/chara.h"

namespace {
void (*g_voice)(int32_t seat, int32_t voice) = nullptr;
} // namespace

// Minimal: no name-text record yet.
void NameTextPair_Create() {}
// Minimal: see NameTextPair_Create.
void NameTextPair_Destroy() {}
// The seat character's line from its voice set (nothing for a seat without a character or a voice
// set); a listener hears every request first.
void ChrVoice_PlaySeat(int32_t seat, int32_t voice)
{
    if (g_voice != nullptr) {
        g_voice(seat, voice);
    }
    Voice_PlaySeatLine(seat, voice);
}
void ChrVoice_SetPlayHook(void (*hook)(int32_t seat, int32_t voice)) { g_voice = hook; }
