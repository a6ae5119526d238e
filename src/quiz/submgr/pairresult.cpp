// pairresult.cpp -- the doubles result board of the explosion field: per-person scores, the
// pairs' running totals, the rival pair's answer marks and the gains sequence
#include "quiz/submgr/pairresult.h"

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "displays/ingame/tutorial.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "quiz/modes/quizsound.h"
#include "quiz/submgr/internal/subparts.h"
#include "resource/soundmgr.h"

namespace {

// Turns the four players' scores into a board of single numbers and two pair totals that count
// towards their new values. Update reads the scores, sets each pair's target and runs the timed
// gains sequence that ShowKind starts; Draw then places the numbers on the moving plate. Setup has
// to run before anything is drawn, and m_bSetUp guards the sprite work until then, while the
// scores, counters and sounds run without it. The rival pair's answer marks run beside this,
// started by ShowAnswer at places that Setup stored.
constexpr const char* kChart = "quiz_common/PXC/Wz_Quiz_Result";
constexpr const char* kTexture = "quiz_common/TEX/Wz_Quiz_Result";
constexpr int32_t kPersonDigits = 0;
constexpr int32_t kPersonMinusDigits = 3;
constexpr int32_t kTotalDigits = 6;
constexpr int32_t kPlusSign = 9;
constexpr int32_t kMinusSign = 11;
// Indexed by display position: the number of position 2 sits on plate element 9.
const int32_t kSlotElements[4] = {4, 5, 9, 10};
// Indexed by the Answer values, so the order has to match CORRECT, WRONG, TIMEOVER.
const char* const kMarkAnims[3] = {"quiz_common/PXA/Wzv3_Doubles_Quiz_Result_Maru",
                                   "quiz_common/PXA/Wzv3_Doubles_Quiz_Result_Batu",
                                   "quiz_common/PXA/Wzv3_Doubles_Result_TimeOver"};

// The gains sequence: marks (frames) and the sounds of states 1 and 2.
constexpr float kSecondSound = 30.0f;
constexpr float kBack = 180.0f;

void ElementPos(const CSprite& s, int32_t element, float* x, float* y)
{
    // An element without values falls back to the origin.
    const SpriteElementValues* v = s.GetElementValues(element);
    *x = v != nullptr ? v->x : 0.0f;
    *y = v != nullptr ? v->y : 0.0f;
}

// An element's alpha 0-255 (the fourth byte of its packed colour).
float ElementAlpha(const CSprite& s, int32_t element)
{
    const SpriteElementValues* v = s.GetElementValues(element);
    // The shift binds tighter than the mask: a colour of 0x80FFFFFF gives 128. A missing element
    // counts as opaque.
    return v != nullptr ? float(v->colour >> 24 & 0xFFu) : 255.0f;
}

// Half-open, so consecutive frames cannot both hit the same mark: with mark 30, the step 29 to 30
// misses and 30 to 31 hits. A step of no length never hits, so mark 0 waits until the clock has
// moved once.
bool Crossed(float prev, float now, float mark) { return prev <= mark && mark < now; }

void EndFrame(CSprite* s, int32_t clip)
{
    s->SetClip(clip);
    s->SetFrame(float(s->GetClipLength()));
}

} // namespace

CDoublesResultDisplay::CDoublesResultDisplay()
{
    // Entry 0 is the own pair (positions 0 and 1), entry 1 the rival pair (2 and 3).
    m_Totals[0].left = 1;
    m_Totals[1].left = 0;
    for (PairTotal& t : m_Totals) {
        t.shown = t.target = 0;
    }
}

void CDoublesResultDisplay::Setup()
{
    subparts::Setup(&m_Plate, kChart, "quiz_common/PXA/Wzv3_Doubles_EachPersonBace", kTexture, 4000);
    // The plate is posed in its resting clip 2 only so that the mark positions can be read from
    // its elements below. Hiding it again lets OpenPlate start the opening clip.
    m_Plate.SetVisible(1);
    m_Plate.SetClip(2);
    m_Plate.Evaluate(0);
    m_Plate.SetVisible(0);
    for (CSprite& n : m_Numbers) {
        subparts::Setup(&n, kChart, "quiz_common/PXA/Wzv3_Doubles_EachPersonPointNumber", kTexture, 3998);
        n.SetVisible(1);
        WzMisc::DrawNumber(&n, kPersonDigits, 0, 3);
    }
    const char* totals[2] = {"quiz_common/PXA/Quiz_Result_LagePoint_L", "quiz_common/PXA/Quiz_Result_LagePoint_R"};
    for (int32_t i = 0; i < 2; i++) {
        CSprite& s = m_Totals[i].sprite;
        subparts::Setup(&s, kChart, totals[i], kTexture, 3996);
        WzMisc::DrawNumber(&s, kTotalDigits, 0, 3);
        WzMisc::DrawSpriteCell(&s, kPlusSign, 0);
        s.SetVisible(1);
        EndFrame(&s, 5);
        s.Evaluate(0);
        subparts::Play(&s, 0, 2, 0);
    }
    // The marks keep these resting positions and do not follow the plate when it moves.
    for (int32_t p = 0; p < 4; p++) {
        float x = 0.0f, y = 0.0f;
        ElementPos(m_Plate, kSlotElements[p], &x, &y);
        m_Marks[p].pos[0] = x;
        m_Marks[p].pos[1] = y;
        m_Marks[p].pos[2] = m_Marks[p].pos[3] = 0.0f;
    }
    // Has to be set before the call below, as ShowKind ignores OPEN until the board is set up.
    m_bSetUp = 1;
    ShowKind(OPEN);
}

void CDoublesResultDisplay::OpenPlate()
{
    // Only a hidden plate, or one playing its out clip, is opened; a plate already open is not
    // restarted.
    if (!m_Plate.IsVisible() || m_Plate.GetClip() == 1) {
        m_Plate.SetVisible(1);
        subparts::Play(&m_Plate, 0, 2, 0);
    }
}

void CDoublesResultDisplay::ShowKind(int32_t kind)
{
    // Handled ahead of the set-up check, so the sequence and its sounds run even without sprites.
    if (kind == RIVAL_GAINS || kind == OWN_GAINS) {
        const int32_t state = kind == RIVAL_GAINS ? 1 : 2;
        // Asking for the running sequence again does not restart it, but switching between the
        // pairs starts the clock from 0.
        if (m_iState != state) {
            m_iState = state;
            m_fTime = m_fPrevTime = 0.0f;
        }
        return;
    }
    if (!m_bSetUp) {
        return;
    }
    if (kind == OPEN) {
        OpenPlate();
        for (PairTotal& t : m_Totals) {
            t.sprite.SetVisible(1);
            EndFrame(&t.sprite, 5);
            subparts::Play(&t.sprite, 0, 2, 0);
        }
    } else if (kind == CLOSE) {
        subparts::PlayOut(&m_Plate);
        for (PairTotal& t : m_Totals) {
            subparts::PlayOut(&t.sprite);
        }
    }
}

void CDoublesResultDisplay::ShowAnswer(int32_t position, int32_t kind)
{
    if (kind == CORRECT || kind == WRONG) {
        QuizSe_PlayFor(kind == CORRECT ? 2 : 5, position);
    } else if (kind == TIMEOVER && SoundMgr_CountPlaying("se/timeout.adx") == 0) {
        subparts::PlaySe("se/timeout.adx", 510);
    }
    // The sound is for any position, the mark only for 2 and 3. The kind is checked here because
    // it indexes kMarkAnims below.
    if (position < 2 || position > 3 || kind < CORRECT || kind > TIMEOVER) {
        return;
    }
    if (m_bSetUp) {
        CSprite& s = m_Marks[position].sprite;
        subparts::Setup(&s, kChart, kMarkAnims[kind], kTexture, 3994);
        s.SetVisible(1);
        // Played once from the start and then hidden, with no clip to follow.
        subparts::Play(&s, 0, -1, 1);
        jbMatrix m;
        jbMakeTranslationMatrix(&m, m_Marks[position].pos[0], m_Marks[position].pos[1], 0.0f);
        s.SetMatrix(&m);
    }
}

void CDoublesResultDisplay::AddTutorialScore(int32_t position, int32_t points)
{
    if (position >= 0 && position < 4) {
        m_aiTutorialScore[position] += points;
    }
}

void CDoublesResultDisplay::StepTotal(PairTotal& t)
{
    if (t.shown == t.target) {
        return;
    }
    const int32_t diff = t.target - t.shown;
    // A tenth of the gap plus one, so the counter slows down near the target yet still arrives.
    // From 0 to 100 it goes to 11, then 20; a gap of 5 closes by 1 per call. The step is never
    // larger than the gap, so it cannot overshoot, downwards either.
    t.shown += diff / 10 + (diff > 0 ? 1 : -1);
    if (m_bSetUp) {
        WzMisc::DrawNumber(&t.sprite, kTotalDigits, t.shown < 0 ? -t.shown : t.shown, 3);
        WzMisc::DrawSpriteCell(&t.sprite, t.shown < 0 ? kMinusSign : kPlusSign, 0);
    }
}

void CDoublesResultDisplay::Update()
{
    const float d = FrameTimer_GetFrameDelta();
    if (m_bSetUp) {
        m_Plate.Update(d);
        m_Plate.Evaluate(0);
    }
    // The counters step before the targets are refreshed below, so a changed score moves them from
    // the next Update on.
    for (PairTotal& t : m_Totals) {
        if (m_bSetUp) {
            t.sprite.Update(d);
            t.sprite.Evaluate(0);
        }
        StepTotal(t);
    }
    const bool tutorial = Tutorial_IsRunning() != 0;
    for (int32_t p = 0; p < 4; p++) {
        const int32_t s = tutorial ? m_aiTutorialScore[p] : GameMgr2_GetScore(Game_PosToMemberNo(p));
        if (m_bSetUp) {
            // Negative scores use their own set of digit clips and are drawn by absolute value;
            // the totals share one set and change a sign cell instead.
            WzMisc::DrawNumber(&m_Numbers[p], s < 0 ? kPersonMinusDigits : kPersonDigits, s < 0 ? -s : s, 3);
        }
        m_aiScore[p] = s;
    }
    m_Totals[0].target = m_aiScore[0] + m_aiScore[1];
    m_Totals[1].target = m_aiScore[2] + m_aiScore[3];
    if (m_bSetUp) {
        for (Mark& m : m_Marks) {
            m.sprite.Update(d);
            m.sprite.Evaluate(0);
        }
    }
    if (m_iState == 1 || m_iState == 2) {
        const bool rival = m_iState == 1;
        // Both times are 0 in the first Update after the start, so this fires in the second one,
        // once the clock has moved.
        if (Crossed(m_fPrevTime, m_fTime, 0.0f)) {
            if (m_bSetUp) {
                subparts::PlayOut(&m_Plate);
                for (PairTotal& t : m_Totals) {
                    subparts::Play(&t.sprite, 4, 3, 0);
                }
            }
            subparts::PlaySe(rival ? "se/PushOut_Lose.adx" : "se/Win.adx", rival ? 333 : 366);
        }
        if (Crossed(m_fPrevTime, m_fTime, kSecondSound)) {
            subparts::PlaySe(rival ? "se/p_aite_kakutoku.adx" : "se/p_kakutoku.adx", rival ? 454 : 455);
        }
        // The board returns to its resting state. Leaving early keeps both times at 0, as the
        // lines at the end would advance them again.
        if (Crossed(m_fPrevTime, m_fTime, kBack)) {
            if (m_bSetUp) {
                OpenPlate();
                for (PairTotal& t : m_Totals) {
                    subparts::Play(&t.sprite, 5, 2, 0);
                }
            }
            m_iState = 0;
            m_fTime = m_fPrevTime = 0.0f;
            return;
        }
    }
    m_fPrevTime = m_fTime;
    m_fTime += d;
}

void CDoublesResultDisplay::Draw()
{
    if (!m_bSetUp) {
        return;
    }
    if (m_Plate.IsVisible()) {
        m_Plate.Draw(nullptr);
        // The numbers take their alpha and positions from the plate's current pose, so they move
        // and fade with it and are not drawn while it is hidden.
        const float alpha = ElementAlpha(m_Plate, 1) / 255.0f;
        for (int32_t p = 0; p < 4; p++) {
            float x = 0.0f, y = 0.0f;
            ElementPos(m_Plate, kSlotElements[p], &x, &y);
            jbMatrix m;
            jbMakeTranslationMatrix(&m, x, y, 0.0f);
            m_Numbers[p].SetMatrix(&m);
            m_Numbers[p].SetAlpha(alpha);
            m_Numbers[p].Draw(nullptr);
        }
    }
    for (PairTotal& t : m_Totals) {
        t.sprite.Draw(nullptr);
    }
    for (Mark& m : m_Marks) {
        m.sprite.Draw(nullptr);
    }
}
