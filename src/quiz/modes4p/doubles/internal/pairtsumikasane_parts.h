// pairtsumikasane_parts.h -- what the stacking quiz's files share: the board's items and anchors,
// display slots, the answer's frames and camera, sprite moves and the centred sounds (only
// src/quiz/modes4p/doubles/pairtsumikasane*.cpp include this)
#pragma once

#include <cstdint>

#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/scrdsp.h"
#include "quiz/modes/quizfx.h"
#include "render/sprites/sprite.h"

namespace pairtsumi {

constexpr int32_t kLayer = 61;
// Display slots: a position's character, its per-position reveal display, the stage set.
constexpr int32_t kSlotChara = 70;
constexpr int32_t kSlotReveal = 97;
constexpr int32_t kSlotSet = 74;
constexpr int32_t kActionCode = 3;
// The tutorial's answer frames; the announcements' judge words of the own and the partner's turn.
constexpr float kTutorialFrames = 600.0f;
constexpr int32_t kJudgeOwnTurn = 11, kJudgePartnerTurn = 13;
// The character camera while answering.
constexpr float kAnswerCamera[8] = {226.0f, 306.0f, 795.0f, 718.0f, 0.0f, 0.0f, 0.0f, 0.0f};

// Items of the board (sprite group 126).
constexpr int32_t kItemBoard = 0;
constexpr int32_t kItemButtonAnchor = 1;
constexpr int32_t kItemStackAnchor = 2; // elements 1 alpha, 4 own stack, 8 the other's
constexpr int32_t kItemFirstButton = 3;
constexpr int32_t kItemTurnEnd = 13;
constexpr int32_t kItemAnnounce = 16;
constexpr int32_t kItemInterim = 17;
constexpr int32_t kItemRevealBoard = 18; // elements 7 and 8 the stacks, 9 and 10 the counts
constexpr int32_t kItemCount = 19;       // 19 own, 20 the other pair
constexpr int32_t kItemCorrectMark = 51; // + pair + 2 j
constexpr int32_t kItemWrongMark = 71;   // + pair, + 2 for a pair's second voided answerer
constexpr int32_t kItemWinEffect = 75;
constexpr int32_t kItemResultSign = 76;
constexpr int32_t kItemTotal = 78;  // 78 own, 79 the other pair
constexpr int32_t kItemBonus = 80;  // 80 first answerer, 81 second
constexpr int32_t kItemAnswer = 82; // 82 own side, 83 the other
constexpr int32_t kItemResultAnchor = 84;
constexpr int32_t kOwnStackElement = 4, kOtherStackElement = 8;
constexpr int32_t kRevealOwnElement = 7, kRevealOtherElement = 8;

// Which choice texts Draw prints.
constexpr int32_t kTextNone = 0, kTextAnswering = 1, kTextReveal = 2;

struct Voice {
    const char* path;
    int32_t column;
};
inline void PlayVoice(const Voice& v) { QuizFx_PlayVoice(v.path, v.column); }
// A tutorial line and its voice.
inline void Say(const char* text, const Voice& v)
{
    Tutorial_SetMessage(text);
    PlayVoice(v);
}

// A character or stage code on a display slot (action 3).
inline void SetCode(int32_t slot, int32_t code)
{
    const int32_t words[5] = {code, 0, 0, 0, 0};
    ScrDspMgr_Request(slot, kActionCode, words);
}

// Visible at a clip and frame, evaluated.
inline void Pose(CSprite* s, int32_t clip, float frame)
{
    if (s != nullptr) {
        s->SetVisible(1);
        s->SetClip(clip);
        s->SetFrame(frame);
        s->Evaluate(0);
    }
}
// Clip 0 from frame 0, then clip 2 in a loop.
inline void PlayIn(CSprite* s)
{
    if (s != nullptr) {
        s->SetVisible(1);
        s->SetAutoHide(0);
        s->SetClip(0);
        s->SetFrame(0.0f);
        s->SetNextClip(2);
        s->SetNextClipLoop(1);
    }
}
// Clip 0 from frame 0, then `next` (looping or once), left as visible as it was.
inline void Cue(CSprite* s, int32_t next, int32_t loop)
{
    if (s != nullptr) {
        s->SetClip(0);
        s->SetFrame(0.0f);
        s->SetNextClip(next);
        s->SetNextClipLoop(loop);
    }
}
// Clip 1 once from frame 0 and hidden: only a shown sprite.
inline void Close(CSprite* s)
{
    if (s != nullptr && s->IsVisible()) {
        QuizFx_Close(s);
    }
}

} // namespace pairtsumi
