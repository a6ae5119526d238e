// chara.cpp -- the name-text pair record; the characters' voices
#include "displays/chara/chara.h"

#include "render/modules/gamemodules.h"

namespace {
void (*g_voice)(int32_t seat, int32_t voice) = nullptr;
NameTextPair* g_nameTexts = nullptr;
} // namespace

void NameTextPair_Create()
{
    if (g_nameTexts == nullptr) {
        g_nameTexts = new NameTextPair();
    }
}

void NameTextPair_Destroy()
{
    delete g_nameTexts;
    g_nameTexts = nullptr;
}

NameTextPair* NameTextPair_Get() { return g_nameTexts; }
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
