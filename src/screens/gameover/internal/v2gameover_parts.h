// v2gameover_parts.h -- what the game over's files share: the member's rest limit, the player checks, the
// general bar's command, the timer display and the windows' open, close and clip moves (only
// src/screens/gameover/v2gameover*.cpp include this)
#pragma once

#include <cstdint>
#include <cstring>

#include "app/services/credit.h"
#include "devices/iccardmgr.h"
#include "devices/touchpanel.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/generalbar.h"
#include "game/cgame.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "render/render.h"
#include "render/sprites/sprite.h"
#include "resource/bankobjects.h"
#include "screens/card/makeiccard.h"
#include "screens/entry/modeselect.h"
#include "screens/flow/flowscreens.h"
#include "screens/gameover/internal/resultkit.h"
#include "screens/gameover/resultpages.h"
#include "system/netmgr.h"

namespace v2gameover {

using gameover::BeginShow;

// Small helpers for the game over: player and credit checks, and thin wrappers that put commands
// and sprite clips in the form the bar, the timer display and the windows take. OpenWindow and
// CloseWindow belong together, as closing has to undo the clip that opening queued.
constexpr int32_t kRestLimit = 300;
inline bool IsLimitCard()
{
    const CPlayerData* p = Game_GetMyPlayerDataSafe();
    // Only a count of exactly 300 matches; without player data the answer is false.
    return p != nullptr && p->m_ICCardData.m_PlayerStatus.Rest == kRestLimit;
}
inline bool IsCardUser() { return Game_IsICCardUser() != 0; }
inline bool CreditEnough() { return Credit_IsFreePlay() != 0 || Credit_IsEnough(0, 1) == 2; }

inline void Bar(int32_t part, int32_t command, int32_t value = 0)
{
    const GeneralBarParam block{value};
    GeneralBar_SendCommand(part, command, &block);
}

inline void TimerDisplay(int32_t action, const float values[5])
{
    int32_t words[5];
    // Copies the bits and converts nothing: 1.0f arrives as 0x3F800000, not as 1.
    std::memcpy(words, values, sizeof words);
    ScrDspMgr_Request(DSP_TIMER_99, action, words);
}

inline void OpenWindow(CSprite* s, bool queueIdle = true)
{
    BeginShow(s);
    s->SetClip(0);
    s->SetFrame(0.0f);
    if (queueIdle) {
        s->SetNextClip(2);
    }
}

inline void CloseWindow(CSprite* s)
{
    // Drops the idle clip OpenWindow may have queued, which would otherwise follow clip 1 and keep
    // the window from ending there.
    s->ClearNextClip();
    s->SetClip(1);
    s->SetFrame(0.0f);
    s->SetAutoHide(1);
}

inline void PlayClip(CSprite* s, int32_t clip, int32_t loop)
{
    s->SetClip(clip);
    s->SetFrame(0.0f);
    s->SetLoop(loop);
}

} // namespace v2gameover
