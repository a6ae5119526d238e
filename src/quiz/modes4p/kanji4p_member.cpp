// kanji4p_member.cpp -- the kanji quiz's seat controller: answered, correct and passed counts, the
// question counter and marks, the stack of answers that fall and land, the placing, and the CPU's
// (a dropped member's, the lesson's seats') answers from a plan drawn from the seat's seed
#include <cstdio>
#include <cstring>

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/numeric.h"
#include "app/misc/random.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "displays/widgets/tabledsp.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "gameparam/cpuparam.h"
#include "graphicscore/jbrandom.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes4p/internal/modes4p_local.h"
#include "quiz/modes4p/kanji4p.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"

using namespace Modes4P;

namespace {

constexpr int32_t kRowCounter = 66, kRowResult = 67;
// Sprite numbers within the counter group. The three marks are consecutive because Setup attaches
// them in one loop from kMarkCorrect to kMarkPass.
constexpr int32_t kCounter = 0, kMarkCorrect = 1, kMarkWrong = 2, kMarkPass = 3, kCounterAnchor = 4;
// Sprite numbers within the result group. kFrames, kCorrectMarks and kWrongMarks are bases to
// which the question index 0-7 is added, so they cover 1-8, 9-16 and 17-24 and must stay at least
// eight apart.
constexpr int32_t kStackBase = 0, kFrames = 1, kCorrectMarks = 9, kWrongMarks = 17, kCount = 25, kRank = 27;
constexpr int32_t kResultPos = 28, kStackAnchor = 29;
// Attachment point on the stack anchor for each seat position, indexed by position 0-3.
constexpr int32_t kStackAnchorPoint[4] = {2, 6, 10, 14};
// Base of four gauge slots; the seat's position is added, giving 97 to 100.
constexpr int32_t kSlotGauge = 97;
constexpr int32_t kGaugeLevel = 6296357;
// Planned time of a question the CPU does not reach. It has to exceed every phase time, since
// UpdateCpu plays a question as soon as its planned time is at or below the clock.
constexpr int32_t kNever = 99999;
// CPU parameter numbers: the first two are read as percentages, the third as seconds per answer.
constexpr int32_t kCpuCorrect = 126, kCpuPass = 127, kCpuSeconds = 128;
// Both in frames: a scripted answer must fall before the first, and the lesson's CPU seats stop at
// the second.
constexpr float kTutorialLimit = 600.0f, kTutorialFinish = 630.0f;
// Frames the counter stays on an answered question, and frames left to a dropped seat once the CPU
// takes over.
constexpr float kNextQuestion = 90.0f, kHurried = 120.0f;
// Downward acceleration in pixels per frame squared. At a frame delta of 1 the speed after n steps
// is 0.75n and the distance 0.375n(n+1), so the 400-pixel drop is passed on step 33.
constexpr float kFall = 0.75f;

// Runs upwards only. Correct answers go through all the states, wrong and passed ones skip
// kFlashing. kNone must stay the lowest, because UpdateStack positions a frame only when its state
// is above it.
enum AnswerState : int32_t { kNone = 0, kFalling = 1, kFlashing = 2, kSettled = 3 };

// The lesson's CPU seats 1-3: results and the frames added before each answer.
struct ScriptedAnswer {
    int32_t result;
    float after;
};
// Indexed by seat - 1; a result of -1 ends a row early. The times add up within a row, so seat 1
// answers at frames 186, 348 and 492, and seat 3 at 192 and 402.
const ScriptedAnswer kScript[3][3] = {
    {{KANJI4P_CORRECT_ANSWER, 186}, {KANJI4P_PASSED, 162}, {KANJI4P_CORRECT_ANSWER, 144}},
    {{KANJI4P_CORRECT_ANSWER, 198}, {KANJI4P_CORRECT_ANSWER, 192}, {KANJI4P_CORRECT_ANSWER, 186}},
    {{KANJI4P_WRONG_ANSWER, 192}, {KANJI4P_PASSED, 210}, {-1, 0}},
};

void Place(CSprite* s, float x, float y)
{
    if (s != nullptr) {
        QuizFx_Place(s, x, y);
    }
}

} // namespace

CQuiz4PKanjiMember::CQuiz4PKanjiMember()
{
    m_CounterGroup.Create(kRowCounter);
    m_ResultGroup.Create(kRowResult);
    // Zero already means a wrong answer, so -1 marks a question without an answer; event 8 relies
    // on this to skip it.
    for (int32_t& k : m_aiAnswerKind) {
        k = -1;
    }
}

CQuiz4PKanjiMember::~CQuiz4PKanjiMember()
{
    for (PnString& s : m_aAnswerText) {
        s = nullptr;
    }
    m_CounterGroup.Release();
    m_ResultGroup.Release();
}

CQuiz4PKanji* CQuiz4PKanjiMember::Mode() const { return static_cast<CQuiz4PKanji*>(m_pMode); }

void CQuiz4PKanjiMember::Setup(CQuiz4PBase* mode, int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf,
                               int32_t seed)
{
    CQuiz4PMember::Setup(mode, seat, position, isCpu, isSelf, seed);
    // The answer time is in hundredths of a second and becomes frames at 60 per second: 6000 gives
    // 3600. PlanCpu replaces this value when event 3 arrives.
    m_fFinishTime = Mode() != nullptr ? float(Mode()->GetAnswerTime()) * 60.0f / 100.0f : 0.0f;
    CSprite* anchor = m_CounterGroup.GetSprite(kCounterAnchor);
    if (anchor != nullptr) {
        anchor->SetVisible(1);
        anchor->Evaluate(0);
    }
    // An absent seat gets no question counter, though its marks are still attached below.
    if (!m_iAbsent) {
        if (CSprite* s = m_CounterGroup.GetSprite(kCounter)) {
            s->SetVisible(1);
            WzMisc::DrawSpriteCell(s, 3, GameMgr2_GetQuizNo() + 1);
            WzMisc::DrawSpriteCell(s, 4, 1);
            s->SetClip(1);
            s->SetFrame(float(s->GetClipLength()));
            s->Evaluate(0);
            ShowClip(s, 0, 2);
            // The anchor's points for the counter and marks are numbered from 1, so positions 0-3
            // use points 1-4.
            s->AttachTo(anchor, position + 1);
        }
    }
    for (int32_t i = kMarkCorrect; i <= kMarkPass; i++) {
        if (CSprite* s = m_CounterGroup.GetSprite(i)) {
            s->AttachTo(anchor, position + 1);
        }
    }
    for (int32_t i : {kResultPos, kStackAnchor}) {
        if (CSprite* s = m_ResultGroup.GetSprite(i)) {
            s->SetVisible(1);
        }
    }
    if (CSprite* s = m_ResultGroup.GetSprite(kStackBase)) {
        s->AttachTo(m_ResultGroup.GetSprite(kStackAnchor), kStackAnchorPoint[position & 3]);
    }
}

// Builds the text that falls onto the stack and records its kind. Correct wins over pass, and keys
// is read only when both are zero, which is why the CPU passes 0 for it in those cases. An
// out-of-range question is ignored. The counts are not touched here; event 5 does that.
void CQuiz4PKanjiMember::SetAnswer(int32_t q, int32_t keys, int32_t correct, int32_t pass)
{
    const CQuiz4PKanji* mode = Mode();
    if (mode == nullptr || q < 0 || q >= KANJI4P_QUESTIONS) {
        return;
    }
    const Kanji4PQuestionSet& set = mode->m_Set;
    const char* before = set.before[q].GetText() != nullptr ? set.before[q].GetText() : "";
    const char* after = set.after[q].GetText() != nullptr ? set.after[q].GetText() : "";
    char text[256];
    if (correct) {
        snprintf(text, sizeof text, "%s%s%s", before,
                 set.answers[q].GetText() != nullptr ? set.answers[q].GetText() : "", after);
    } else if (pass) {
        snprintf(text, sizeof text, "%s", "ＰＡＳＳ");
    } else {
        // The entered keys are packed three bits each with position 0 lowest: keys = 17 means key
        // 1 first, then key 2. Each key adds at most two bytes, so eight positions fill 16 of the
        // 25 bytes.
        char typed[3 * KANJI4P_QUESTIONS + 1] = {};
        const KanjiKeyRecord& r = set.keys[q];
        for (int32_t p = 0; p < r.count && p < KANJI4P_QUESTIONS; p++) {
            strncat(typed, r.chars[(uint32_t(keys) >> (3 * p)) & 7], 2);
        }
        snprintf(text, sizeof text, "%s%s%s", before, typed, after);
    }
    m_aAnswerText[q] = text;
    m_avOffset[q][0] = m_avOffset[q][2] = m_avOffset[q][3] = 0.0f;
    // The answer starts 400 pixels above its resting place; UpdateStack lets it fall until this
    // offset passes zero.
    m_avOffset[q][1] = -400.0f;
    m_aiAnswerKind[q] = correct ? KANJI4P_CORRECT_ANSWER : pass ? KANJI4P_PASSED : KANJI4P_WRONG_ANSWER;
    CSprite* frame = m_ResultGroup.GetSprite(kFrames + q);
    ShowClip(frame, 0, 2);
    // Another seat's frame stays hidden so that its answer cannot be seen before event 8 shows it.
    if (frame != nullptr) {
        frame->SetVisible(m_iSelf ? 1 : 0);
    }
    if (m_iSelf) {
        m_aiAnswerState[q] = kFalling; // the other seats' answers wait for the reveal
    }
}

void CQuiz4PKanjiMember::ShowMark(int32_t item)
{
    if (CSprite* s = m_CounterGroup.GetSprite(item)) {
        ShowClip(s, 0, 1);
        s->SetAutoHide(1);
        s->Evaluate(0);
    }
}

// Drives the seat through its phases: event 3 starts answering (phase 2, or 3 at once for an
// absent seat), 4 sets the counter, 5 counts a result, 6 ends answering (phase 3), 7 opens the
// reveal (phase 4), 8 drops one answer, 9 places the seat and 10 closes the display. The CPU path
// sends itself 4, 5 and 6 through this same method.
int32_t CQuiz4PKanjiMember::OnEvent(int32_t type, int32_t a, int32_t b, int32_t c)
{
    CQuiz4PMember::OnEvent(type, a, b, c);
    CQuiz4PKanji* mode = Mode();
    const int32_t table = Tutorial_IsRunning() ? Game_PosToMemberNo(m_iPos) : m_iSeat;
    switch (type) {
    case 3:
        // The phase test keeps a repeated event from drawing a new plan. The plan is made for
        // human seats too, since UpdateCpu needs it if the member drops out later.
        if (m_iPhase == 0) {
            PlanCpu();
            SetPhase(m_iAbsent ? 3 : 2);
        }
        break;
    case 4:
        if (!m_iDropped) {
            if (CSprite* s = m_CounterGroup.GetSprite(kCounter)) {
                WzMisc::DrawSpriteCell(s, 3, GameMgr2_GetQuizNo() + 1);
                // The clamp matters after the eighth answer, when UpdateCpu's countdown asks for
                // question 9 and the counter must stay at 8.
                WzMisc::DrawSpriteCell(s, 4, WzMisc::Clamp(a, 1, 8));
            }
        }
        break;
    case 5:
        // The counts go on for a dropped seat, because placing depends on them; only the marks,
        // reactions and wall effects are held back.
        m_iAnswered++;
        if (a == KANJI4P_CORRECT_ANSWER) {
            m_iCorrect++;
            if (!m_iDropped) {
                ShowMark(kMarkCorrect);
                if (mode != nullptr) {
                    mode->CharaAction(m_iSeat, 16);
                }
                TableDspMgr_SetWallEffect(table, 1, 0);
            }
        } else if (a == KANJI4P_WRONG_ANSWER) {
            if (!m_iDropped) {
                ShowMark(kMarkWrong);
                if (mode != nullptr) {
                    mode->CharaAction(m_iSeat, 12);
                }
                TableDspMgr_SetWallEffect(table, 2, 0);
            }
        } else if (a == KANJI4P_PASSED) {
            m_iPasses++;
            if (!m_iDropped) {
                ShowMark(kMarkPass);
            }
        }
        break;
    case 6:
        SetPhase(3);
        if (mode != nullptr) {
            mode->CharaAction(m_iSeat, 0);
        }
        break;
    case 7:
        SetPhase(4);
        if (!m_iAbsent) {
            if (CSprite* s = m_CounterGroup.GetSprite(kCounter)) {
                ShowClip(s, 1);
                s->SetAutoHide(1);
            }
            if (CSprite* s = m_ResultGroup.GetSprite(kStackBase)) {
                s->SetVisible(1);
                s->SetLoop(0);
            }
            ShowClip(m_ResultGroup.GetSprite(kCount), 0, 2);
        }
        break;
    case 8:
        // The own answers have already fallen while answering, so only other seats react, and a
        // question without an answer has nothing to drop.
        if (!m_iSelf && a >= 0 && a < KANJI4P_QUESTIONS && m_aiAnswerKind[a] >= 0) {
            ShowClip(m_ResultGroup.GetSprite(kFrames + a), 0, 2);
            m_aiAnswerState[a] = kFalling;
        }
        break;
    case 9: {
        m_bFinalShown = 1;
        // The placing is the number of seats with strictly more correct answers, so ties share the
        // better place: 5, 5, 3 and 1 correct give 0, 0, 2 and 3. All seats' counts must be final
        // before this event.
        m_iPlacing = 0;
        for (int32_t s = 0; s < QUIZ4P_SEATS && mode != nullptr; s++) {
            const CQuiz4PKanjiMember* o = mode->KMember(s);
            m_iPlacing += o != nullptr && o != this && o->m_iCorrect > m_iCorrect ? 1 : 0;
        }
        if (m_iPlacing > 2 || m_iCorrect == 0) {
            CharaTouch_SetSeatTimer(m_iPos, 1, 480.0f);
        }
        if (!m_iAbsent) {
            ShowClip(m_ResultGroup.GetSprite(kCount), 4, 2);
        }
        break;
    }
    case 10:
        if (mode != nullptr) {
            mode->CloseMark(23, m_iPos);
        }
        for (int32_t i = 0; i < 30; i++) {
            // The rank stays on screen while the rest plays its closing clip. Sprites with a
            // single clip are left out because clip 1 does not exist for them.
            if (i != kRank) {
                CSprite* s = m_ResultGroup.GetSprite(i);
                if (s != nullptr && s->GetAnimation() != nullptr && SpriteScene_GetClipCount(s->GetAnimation()) > 1) {
                    ShowClip(s, 1);
                    s->ClearNextClip();
                    s->SetAutoHide(1);
                }
            }
        }
        break;
    default: break;
    }
    return 0;
}

// Fixes every answer's result and time in advance. All draws come from the seat's seed, so the
// same seed, parameters and questions give the same plan. Adding, removing or reordering a draw
// changes every later one.
void CQuiz4PKanjiMember::PlanCpu()
{
    const uint64_t savedInt = jbSetRandomSeed(uint64_t(int64_t(m_iSeed)));
    const uint64_t savedFloat = jbSetRandomFloatSeed(uint64_t(int64_t(m_iSeed + 100)));
    // Must come before the parameter reads below, which name no seat themselves.
    CpuParam_SetSeat(m_iSeat);
    m_iPlannedCount = 0;
    for (int32_t& t : m_aiPlannedTime) {
        t = kNever;
    }
    m_fFinishTime = 0.0f;
    if (Tutorial_IsRunning()) {
        float clock = 0.0f;
        const int32_t row = m_iSeat - 1;
        // The row test keeps seat 0, which has no script, out of the table; its times all stay at
        // kNever.
        for (int32_t j = 0; row >= 0 && row < 3 && j < 3 && kScript[row][j].result >= 0; j++) {
            m_aiPlannedResult[j] = kScript[row][j].result;
            const float t = clock + kScript[row][j].after;
            if (t < kTutorialLimit) {
                m_aiPlannedTime[j] = int32_t(t);
                m_iPlannedCount++;
                clock = t;
            }
        }
        m_fFinishTime = kTutorialFinish;
    } else {
        // The budget starts as the shared time limit in frames and grows with the keys entered: a
        // correct four-character answer adds 4 * 36 = 144 frames. A pass adds nothing, and a wrong
        // answer adds a random number of keys.
        float budget = Mode() != nullptr ? float(Mode()->GetAnswerTime()) * 60.0f / 100.0f : 0.0f;
        float clock = 0.0f;
        const float p = CpuParam_GetFloat(kCpuSeconds);
        for (int32_t k = 0; k < KANJI4P_QUESTIONS; k++) {
            const int32_t n = Mode() != nullptr ? Mode()->m_Set.keys[k].count : 0;
            if (WzMisc::RandomPercent(CpuParam_GetInt(kCpuCorrect))) {
                m_aiPlannedResult[k] = KANJI4P_CORRECT_ANSWER;
                budget += float(n * 36);
            } else if (WzMisc::RandomPercent(CpuParam_GetInt(kCpuPass))) {
                m_aiPlannedResult[k] = KANJI4P_PASSED;
            } else {
                m_aiPlannedResult[k] = KANJI4P_WRONG_ANSWER;
                if (n > 0) {
                    budget += float(int32_t(jbRandomInt(uint32_t(n))) * 36);
                }
            }
            // With a parameter of 5 seconds, each answer takes between 300 and 375 frames.
            const float d = WzMisc::RandomRangeF(p * 60.0f, p * 1.25f * 60.0f);
            // A question that does not fit keeps kNever and leaves the clock alone. UpdateCpu
            // plays strictly in order, so it waits at the first such question until the finish
            // time.
            if (clock + d < budget) {
                m_aiPlannedTime[k] = int32_t(clock + d);
                m_iPlannedCount++;
                clock += d;
            }
        }
        // Planned times all lie below the budget, so the margin of 30 frames lets the last one be
        // played before the seat finishes.
        m_fFinishTime = budget + 30.0f;
    }
    if (m_iCpu && Mode() != nullptr) {
        Mode()->CharaAction(m_iSeat, 6);
    }
    // Both seeds go back even though only the plan used them; other code drawing from the shared
    // generators must not notice that a plan was made.
    jbSetRandomSeed(savedInt);
    jbSetRandomFloatSeed(savedFloat);
}

// Returns the keys in the packing SetAnswer unpacks, three bits per position. The seed depends
// only on the seat and the question, so repeated calls give the same wrong answer. An invalid
// question or an empty record gives 0.
int32_t CQuiz4PKanjiMember::WrongKeys(int32_t q) const
{
    const CQuiz4PKanji* mode = Mode();
    if (mode == nullptr || q < 0 || q >= KANJI4P_QUESTIONS) {
        return 0;
    }
    const KanjiKeyRecord& r = mode->m_Set.keys[q];
    const int32_t n = r.count < KANJI4P_QUESTIONS ? r.count : KANJI4P_QUESTIONS;
    if (n < 1) {
        return 0;
    }
    const uint64_t saved = jbSetRandomSeed(uint64_t(int64_t(m_iSeed + q * 8)));
    int32_t altered[KANJI4P_QUESTIONS] = {};
    bool any = false;
    // Each position is altered with an even chance, and the round is repeated until at least one
    // is, as otherwise the result would be the right answer. The check for n < 1 above is what
    // keeps this loop from running forever.
    while (!any) {
        for (int32_t p = 0; p < n; p++) {
            altered[p] = WzMisc::RandomPercent(50);
            any = any || altered[p] != 0;
        }
    }
    int32_t keys = 0;
    for (int32_t p = 0; p < n; p++) {
        // A shift of 1 to 7 wrapped to three bits cannot end on the same key: key 6 plus 3 is 9,
        // which becomes 1.
        int32_t k = r.keyOf[p] + (altered[p] ? 1 + int32_t(jbRandomInt(7)) : 0);
        k = k < 0 ? 0 : k;
        keys |= (k & 7) << (3 * p);
    }
    jbSetRandomSeed(saved);
    return keys;
}

// Plays the plan against the phase clock, at most one question per call. It uses the mode without
// a null check, so Update tests that first.
void CQuiz4PKanjiMember::UpdateCpu()
{
    const float d = FrameTimer_GetFrameDelta();
    CQuiz4PKanji* mode = Mode();
    // Runs before the phase test so that the counter still moves on if the seat finishes during
    // the countdown.
    if (m_fNextCountdown > 0.0f) {
        m_fNextCountdown -= d;
        if (m_fNextCountdown <= 0.0f) {
            if (m_iCpu) {
                mode->CharaAction(m_iSeat, 6);
            }
            OnEvent(4, m_iPlayIndex + 1, 0, 0);
        }
    }
    if (m_iPhase != 2) {
        return;
    }
    if (m_iDropped && !m_bTakeoverDone) {
        // The seat's play hurried to the last frames before its finish.
        m_bTakeoverDone = 1;
        m_fNextCountdown = 0.0f;
        // Planned answers already due at the new time are then played one per call, and the later
        // ones follow at their own times. With a finish at 3000 the clock is set to 2880.
        m_fPhaseTime = m_fFinishTime - kHurried;
    }
    const int32_t t = int32_t(m_fPhaseTime);
    // The index test must come first, as it guards the array read.
    if (m_iPlayIndex < KANJI4P_QUESTIONS && m_aiPlannedTime[m_iPlayIndex] <= t) {
        const int32_t q = m_iPlayIndex;
        const int32_t result = m_aiPlannedResult[q];
        if (result == KANJI4P_CORRECT_ANSWER) {
            SetAnswer(q, 0, 1, 0);
        } else if (result == KANJI4P_PASSED) {
            SetAnswer(q, 0, 0, 1);
        } else {
            SetAnswer(q, WrongKeys(q), 0, 0);
        }
        // Counts the result only after SetAnswer has stored it. Event 4 then keeps the number of
        // the question just answered, and the next number follows when the countdown ends.
        OnEvent(5, result, 0, 0);
        OnEvent(4, q + 1, 0, 0);
        m_iPlayIndex++;
        m_fNextCountdown = kNextQuestion;
    }
    if (float(t) > m_fFinishTime || m_iPlayIndex > 7) {
        mode->CharaAction(m_iSeat, 0);
        OnEvent(6, 0, 0, 0);
    }
}

// Moves each answer from falling to settled and places its frame. The resting height depends on
// the question's index, not on the order of landing.
void CQuiz4PKanjiMember::UpdateStack()
{
    const float d = FrameTimer_GetFrameDelta();
    const CQuiz4PKanji* mode = Mode();
    for (int32_t k = 0; k < KANJI4P_QUESTIONS; k++) {
        CSprite* frame = m_ResultGroup.GetSprite(kFrames + k);
        if (m_aiAnswerState[k] == kFalling) {
            m_avVelocity[k][1] += d * kFall;
            for (int32_t i = 0; i < 4; i++) {
                m_avOffset[k][i] += m_avVelocity[k][i] * d;
            }
            if (m_avOffset[k][1] > 0.0f) {
                // Leaves the landing for the mode to pick up, as question index and result. The
                // own answers are not reported this way.
                if (!m_iSelf && mode != nullptr) {
                    const_cast<CQuiz4PKanji*>(mode)->m_iLandingSound = k;
                    const_cast<CQuiz4PKanji*>(mode)->m_iLandingJudge = m_aiAnswerKind[k];
                }
                for (float& v : m_avVelocity[k]) {
                    v = 0.0f;
                }
                m_iLanded++;
                if (m_aiAnswerKind[k] == KANJI4P_CORRECT_ANSWER) {
                    m_iLandedCorrect++;
                    // The gauge has nine steps for eight questions. The integer division gives 1
                    // to 7 for as many correct answers and jumps to 9 for the eighth.
                    Request(kSlotGauge + m_iPos, kActData, kGaugeLevel + m_iLandedCorrect * 9 / 8);
                    ShowClip(frame, 3, 4);
                    ShowClip(m_ResultGroup.GetSprite(kCorrectMarks + k), 0, 2);
                    m_aiAnswerState[k] = kFlashing;
                } else {
                    if (m_aiAnswerKind[k] == KANJI4P_WRONG_ANSWER) {
                        ShowClip(m_ResultGroup.GetSprite(kWrongMarks + k), 0, 2);
                    }
                    m_aiAnswerState[k] = kSettled;
                }
            }
        } else if (m_aiAnswerState[k] == kFlashing && frame != nullptr) {
            // Waits until the flash clip has started, lets it run out once and then holds clip 5.
            if (frame->GetClip() == 4) {
                frame->SetLoop(0);
                if (frame->IsEnd()) {
                    frame->SetFrame(0.0f);
                    frame->SetLoop(1);
                    frame->SetClip(5);
                    frame->ClearNextClip();
                    m_aiAnswerState[k] = kSettled;
                }
            }
        }
        if (m_aiAnswerState[k] > kNone && frame != nullptr) {
            // Each seat has a column 256 pixels wide, and each question sits 32 pixels above the
            // one before: outside the reveal, question index 3 rests at 600 - 96 = 504. The base
            // changes with phase 4, so answers already landed move with it.
            const float baseX = m_iPhase == 4 ? 172.0f : 128.0f, baseY = m_iPhase == 4 ? 700.0f : 600.0f;
            const int32_t x = int32_t(float(m_iPos * 256) + baseX + m_avOffset[k][0]);
            const int32_t y = int32_t(baseY - float(32 * k) + m_avOffset[k][1]);
            Place(frame, float(x), float(y));
            // Hides the frame near the top of its fall. Draw checks this flag too, so the text
            // appears together with its frame.
            frame->SetDrawEnable(y > 310 ? 1 : 0);
            m_aiStackPos[k][0] = x;
            m_aiStackPos[k][1] = y;
        }
    }
}

// Raises the correct count over about 25 frames and then shows the rank or the failure mark
// exactly once, guarded by m_bFinalDone. Nothing happens before event 9 or for an absent seat.
void CQuiz4PKanjiMember::UpdateFinal()
{
    if (!m_bFinalShown || m_iAbsent || m_bFinalDone) {
        return;
    }
    m_fFinalRise = std::min(1.0f, m_fFinalRise + FrameTimer_GetFrameDelta() * 0.04f);
    if (m_fFinalRise < 1.0f) {
        return;
    }
    m_bFinalDone = 1;
    // A rank needs at least one correct answer, and in a survival battle also a placing inside the
    // quota: with a quota of 2, placings 0 and 1 qualify. Outside survival, a seat with none
    // correct simply shows nothing.
    const bool shown =
        Game_IsBattleSurvival() ? m_iCorrect > 0 && m_iPlacing < CQuiz4PKanji::PassQuota() : m_iCorrect > 0;
    if (shown) {
        if (CSprite* s = m_ResultGroup.GetSprite(kRank)) {
            s->SetVisible(1);
            WzMisc::DrawSpriteCell(s, 3, m_iPlacing);
            ShowClip(s, 0, m_iPlacing == 0 ? 4 : -1);
            s->SetLoop(0);
            Place(s, float(m_iPos * 256 + 172), 400.0f);
        }
    } else if (Game_IsBattleSurvival() && Mode() != nullptr) {
        Mode()->PlayJudgeEffect(QJUDGE_SEAT_MARK, m_iPos, 400, 0);
    }
}

// The order matters: answers and positions are updated first, and the sprite groups are evaluated
// last so that they take up this frame's cells and places.
void CQuiz4PKanjiMember::Update()
{
    CQuiz4PMember::Update();
    // In the lesson, seats 1-3 follow the script even when they are not marked as CPU.
    if (Mode() != nullptr && (m_iCpu || m_iDropped || (Tutorial_IsRunning() && m_iSeat > 0))) {
        UpdateCpu();
    }
    UpdateStack();
    UpdateFinal();
    if (CSprite* s = m_ResultGroup.GetSprite(kRank)) {
        if (s->GetClip() == 4) {
            // First place runs from clip 0 into clip 4, which plays once; any other rank gets clip
            // 2 when clip 0 has ended.
            s->SetLoop(0);
        } else if (s->IsVisible() && s->GetClip() == 0 && s->IsEnd()) {
            ShowClip(s, 2);
        }
    }
    if (CSprite* s = m_ResultGroup.GetSprite(kCount)) {
        const float r = m_fFinalRise;
        // Blends from just above the landed answers to a fixed height of 600. With five landed the
        // count starts at 740 - 160 = 580, and halfway through the rise it is at 590.
        Place(s, float(m_iPos * 256 + 172), 600.0f * r + (740.0f - 32.0f * float(m_iLanded)) * (1.0f - r));
        WzMisc::DrawSpriteCell(s, 3, m_iLandedCorrect);
    }
    for (CSpriteGroup* g : {&m_CounterGroup, &m_ResultGroup}) {
        g->Evaluate();
        g->UpdateScaled(1.0f);
    }
}

void CQuiz4PKanjiMember::Draw()
{
    CQuiz4PMember::Draw();
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    m_CounterGroup.Draw();
    m_ResultGroup.Draw();
    for (int32_t k = 0; k < KANJI4P_QUESTIONS; k++) {
        const CSprite* frame = m_ResultGroup.GetSprite(kFrames + k);
        // The text is printed separately from the sprites, so a hidden frame has to be skipped
        // here or its text would show alone.
        if (m_aiAnswerState[k] == kNone || frame == nullptr || !frame->GetDrawEnable() || !frame->IsVisible()) {
            continue;
        }
        // The text follows the position stored by UpdateStack plus the frame's element 3, and
        // takes its scale from element 1, so it moves and grows with the frame's animation.
        const float x = float(m_aiStackPos[k][0]) + ElementX(frame, 3);
        const float y = float(m_aiStackPos[k][1]) + ElementY(frame, 3);
        const SpriteElementValues* e1 = frame->GetElementValues(1);
        const float scale = e1 != nullptr ? e1->scaleX : 1.0f;
        FontPrint_Reset();
        FontPrint_SetScale(0.85f * scale, 0.85f * scale);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetPriority(frame->GetPriority() - 2);
        FontPrint_SetMaxColumns(16);
        // The result colours wait until the answer has settled: yellow for correct, pale green for
        // a pass, and white at 160/256 of the frame's alpha for wrong, so 255 becomes 159.
        if (m_aiAnswerState[k] == kSettled) {
            const SpriteElementValues* e0 = frame->GetElementValues(0);
            const int32_t alpha = e0 != nullptr ? int32_t(e0->colour >> 24) : 255;
            switch (m_aiAnswerKind[k]) {
            case KANJI4P_WRONG_ANSWER: FontPrint_SetColor(255, 255, 255, alpha * 160 / 256); break;
            case KANJI4P_CORRECT_ANSWER: FontPrint_SetColor(255, 255, 0, alpha); break;
            default: FontPrint_SetColor(192, 255, 192, alpha); break;
            }
        }
        FontPrint_Printf(int32_t(x), int32_t(y), "%s",
                         m_aAnswerText[k].GetText() != nullptr ? m_aAnswerText[k].GetText() : "");
    }
}
