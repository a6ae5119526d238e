// revealfx.cpp -- the reveal systems' shared angles, ease, levels and sprite looks
#include "quiz/rules/internal/revealfx.h"

#include <cstdio>

#include "app/misc/numeric.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbmath.h"
#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbrandom.h"
#include "quizdata/question.h"
#include "quizdata/quizmgr.h"
#include "render/sprites/sprite.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"

namespace {
// Sine and cosine take whole angle units with 65536 to the turn: 90 degrees becomes 16384, and the
// cast drops the fraction.
constexpr float kDegreeToAngle = 182.04445f; // 65536 / 360
constexpr int32_t kTopLevel = 2;
} // namespace

namespace RevealFx {

float SinDeg(float degrees) { return jbSin(int32_t(degrees * kDegreeToAngle)); }
float CosDeg(float degrees) { return jbCos(int32_t(degrees * kDegreeToAngle)); }
// A quarter sine: quick at first, slowing to rest. Rate 0 gives 0, 0.5 about 0.71, 1 gives 1.
float Ease(float rate) { return SinDeg(rate * 90.0f); }

int32_t Level()
{
    const int32_t level = QuizMgr_GetQuizLevel();
    return level < 0 ? 0 : level > kTopLevel ? kTopLevel : level;
}

// The divisor falls from m + 1 at s = 0 to 1 at s = 1. Rounding down to whole cells makes them
// fill the side exactly: side 100, m 9, s 0.5 gives 100 / 5.5, so 18 cells of about 5.56. A side
// shorter than the divisor would give 0 cells, hence the fallback to one whole side.
float MosaicCell(float side, float m, float s)
{
    const int32_t cells = int32_t(side / (m + 1.0f - s * m));
    return cells > 0 ? side / float(cells) : side;
}

void Setup(CSprite* s, const char* chart, const char* anim, const char* texture, int32_t loop, float speed,
           int32_t priority)
{
    s->Setup(DataBankMgr_GetPxc(chart), DataBankMgr_GetPxa(anim), DataBankMgr_GetTex(texture), loop, speed, priority);
}

void Park(CSprite* s, int32_t clip, int32_t priority)
{
    s->SetClip(clip);
    s->SetPriority(priority);
    s->SetFrame(0.0f);
    s->Evaluate(0);
    s->SetVisible(0);
}

void PlayOut(CSprite* s, int32_t clip)
{
    s->ClearNextClip();
    s->SetClip(clip);
    s->SetFrame(0.0f);
    s->SetAutoHide(1);
}

// Undoes what Park and PlayOut leave behind, hiding and auto-hide, then queues clip 2 to follow.
// The queue is cleared first, so the new entry must be set last.
void ComeIn(CSprite* s, int32_t clip)
{
    s->SetVisible(1);
    s->ClearNextClip();
    s->SetAutoHide(0);
    s->SetClip(clip);
    s->SetFrame(0.0f);
    s->SetNextClip(2);
}

void Place(CSprite* s, float x, float y)
{
    jbMatrix m;
    jbMakeTranslationMatrix(&m, x, y, 0.0f);
    s->SetMatrix(&m);
}

int32_t HintCount(CQuizQuestion* q, int32_t table)
{
    const int32_t n = q != nullptr ? q->CountChoices(HINT_GROUP) : 0;
    return n < table ? n : table;
}

// Three panels share a pair of parameters: panels 0-2 read 0 and 1, panels 3-5 read 2 and 3. With
// no hints the result is 0 to -1, an empty range that PickHint's loops skip.
void HintRange(int32_t panel, int32_t hints, int32_t* first, int32_t* last)
{
    const int32_t league = Game_GetGameLeague();
    const int32_t range = panel / 3;
    const int32_t top = hints > 0 ? hints - 1 : 0;
    *first = WzMisc::Clamp(GameParam_GetRensouHintChoice(league, 2 * range), 0, top);
    *last = WzMisc::Clamp(GameParam_GetRensouHintChoice(league, 2 * range + 1), 0, top);
    if (hints <= 0) {
        *last = -1; // nothing free
    }
}

// Draws among the unused entries by counting them, then walking to the r-th. With used {1, 0, 0}
// and r = 1, entry 1 takes r to 0 and entry 2 is picked. If none is free, entry 0 is returned and
// marked, even outside the range, so used needs at least one entry.
int32_t PickHint(int32_t* used, int32_t first, int32_t last)
{
    int32_t free = 0;
    for (int32_t i = first; i <= last; i++) {
        free += used[i] ? 0 : 1;
    }
    int32_t index = 0;
    if (free > 0) {
        int32_t r = int32_t(jbRandomInt(uint32_t(free)));
        for (int32_t i = first; i <= last; i++) {
            // r goes down on unused entries alone, because && skips the decrement for used ones.
            if (!used[i] && r-- == 0) {
                index = i;
                break;
            }
        }
    }
    used[index] = 1;
    return index;
}

// A null question, one without choices or a missing hint gives an empty string; longer text is cut
// to size.
void CopyHint(CQuizQuestion* q, int32_t i, char* out, int32_t size)
{
    const CQuizChoice* c = q != nullptr && q->GetChoiceCount() > 0 ? q->GetChoiceInGroup(HINT_GROUP, i) : nullptr;
    snprintf(out, size_t(size), "%s", c != nullptr ? c->GetText() : "");
}

} // namespace RevealFx
