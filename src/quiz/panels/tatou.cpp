// tatou.cpp -- the multiple-answer panel: the three layouts, choice and decide-button looks, the
// number of correct choices, touches with the selection limit, the selection from a mask (own,
// another cabinet's, the CPU's), the judge, the CPU's pick list and its reveal, and the drawing
//
// [layouts] [looks] [loading] [selection] [commands] [cpu] [update and draw]
#include "quiz/panels/tatou.h"

#include <cmath>

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/random.h"
#include "devices/touchpanel.h"
#include "displays/ingame/tutorial.h"
#include "game/game.h"
#include "gameparam/cpuparam.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbrandom.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizfx.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"

namespace {

// ---- [layouts]

constexpr int32_t kKindPairCount = 33;
constexpr int32_t kKindSinglePick = 32;

// One row per layout, indexed by m_iLayout, so the table's order (pair count, standard, single
// pick) has to match the TLAYOUT values.
struct LayoutRow {
    int32_t row;   // sprite layout row
    int32_t limit; // selections
    const char* touch10;
    const char* touch8;
    // SlotPos reads slotSprite8 only in the standard layout; the other two place eight and ten
    // buttons from the same sprite and differ by its clip.
    int32_t slotSprite8, slotSprite10; // the sprite whose elements place the buttons
    int32_t slotElementBase;           // element of choice 0
    // Clip set on SP_SLOTS for eight or ten choices; -1 leaves the clip alone.
    int32_t sprite2Clip8, sprite2Clip10;
    // Update sets these clips to the one shared m_fBlinkClock, so buttons that entered them at
    // different moments still blink together.
    int32_t inStep[4];  // button clips whose frames follow the blink clock
    int32_t textAnchor; // the button's element that places its text
};
const LayoutRow kLayouts[3] = {
    {41, 4, "quiz/tatou_pairtumi", "quiz/tatou_pairtumi_8", 2, 2, 0, 1, 0, {2, 6, 7, 4}, 17},
    {40, 3, "quiz/tatou", "quiz/tatou_8", 1, 2, 1, -1, -1, {2, 3, 5, 7}, 10},
    {42, 1, "quiz/amanojaku_pair_10", "quiz/amanojaku_pair_8", 2, 2, 1, 2, 3, {2, 6, 7, 4}, 9},
};

// Group sprites.
enum { SP_FRAME = 0, SP_SLOTS8 = 1, SP_SLOTS = 2, SP_RESULT = 3, SP_GUIDE = 4, SP_COUNTER = 5 };

// Weights of the number of correct choices of the doubles count quiz by level (w[5]-w[8]).
const int32_t kPairCountWeights[3][4] = {{10, 40, 40, 10}, {10, 40, 40, 10}, {25, 25, 25, 25}};

// The tutorial sample: prefectures among cities and a road.
const char kSampleText[] = "次のうち、\n日本の都道府県名であるものを\n選びなさい。";
struct SampleChoice {
    const char* text;
    bool correct;
};
const SampleChoice kSample[TATOU_CHOICES] = {
    {"新潟", true}, {"大阪", true}, {"神戸", false}, {"佐賀", true},  {"名古屋", false},
    {"島根", true}, {"長野", true}, {"広島", true},  {"横浜", false}, {"東海道", false},
};
// Must equal the number of true entries in kSample. All six stand among the first eight, so the
// count also holds when the panel has only eight choices.
constexpr int32_t kSampleCorrect = 6;

// CPU.
const int32_t kCpuOffset[3] = {2, 1, 2}; // by quiz level 0-2
// Bounds the redraw loop in CpuDrawChoice, which would otherwise never end when no choice on the
// board fits.
constexpr int32_t kCpuRedraws = 100000;

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// A float made an int32, out-of-range values held at the ends.
int32_t Trunc(float v)
{
    // Written as a negated comparison so that NaN, for which every comparison is false, also ends
    // here instead of reaching the cast.
    if (!(v > -2147483648.0f)) {
        return INT32_MIN;
    }
    return v >= 2147483648.0f ? INT32_MAX : int32_t(v);
}

// A missing sprite or element gives (0, 0), so callers need no check of their own.
void ElementPos(CSprite* s, int32_t element, float* x, float* y)
{
    const SpriteElementValues* v = s != nullptr ? s->GetElementValues(element) : nullptr;
    *x = v != nullptr ? v->x : 0.0f;
    *y = v != nullptr ? v->y : 0.0f;
}

// ---- [looks]

// A button look: the clip, the clip queued after it (-1 none), and looping.
struct Look {
    int32_t clip; // -1 keeps the clip
    int32_t next;
    int32_t loop;
};
// By state (1-9) and layout (pair count, standard, single pick); state 1 hides, 2 first fixes clip 2.
const Look kChoiceLooks[10][3] = {
    {{-1, -1, 1}, {-1, -1, 1}, {-1, -1, 1}}, // 0
    {{-1, -1, 1}, {-1, -1, 1}, {-1, -1, 1}}, // 1 hidden
    {{0, 2, 1}, {0, 2, 1}, {0, 2, 1}},       // 2 appear
    {{2, -1, 1}, {2, -1, 1}, {2, -1, 1}},    // 3 open, input on
    {{6, -1, 1}, {3, -1, 1}, {-1, -1, 0}},   // 4 open, input off
    {{6, -1, 1}, {4, -1, 1}, {-1, -1, 1}},   // 5 taken
    {{7, -1, 1}, {5, -1, 1}, {-1, -1, 1}},   // 6 disabled
    {{3, 4, 1}, {6, 7, 1}, {3, 4, 1}},       // 7 selected
    {{4, -1, 1}, {7, -1, 1}, {4, -1, 1}},    // 8 selected, held
    {{1, -1, 0}, {1, -1, 0}, {1, -1, 0}},    // 9 leave
};

// Decide-button looks by state; the stored state may differ from the one asked (2 -> 4, 7 -> 3).
struct DecideLook {
    int32_t clip; // -1: only stored
    int32_t next;
    int32_t loop;
    int32_t stored;
};
// The stored state is the one later calls are compared with. Asking for 2 plays clip 0, queues
// clip 4 and stores 4, so asking for 2 again restarts the appearance; asking for 7 plays clip 3,
// queues clip 2 and stores 3, so a following request for 3 changes nothing.
const DecideLook kDecideLooks[10] = {
    {-1, -1, 1, 0}, {-1, -1, 1, 1}, {0, 4, 1, 4}, {2, -1, 1, 3},  {4, -1, 1, 4},
    {-1, -1, 1, 5}, {-1, -1, 1, 6}, {3, 2, 1, 3}, {-1, -1, 1, 8}, {1, -1, 0, 9},
};

// Called before PlayLook, which leaves the queue alone when a look has no next clip; without the
// clearing here, a clip queued by the former look would still follow.
void Rewind(CSprite* s)
{
    s->SetFrame(0.0f);
    s->SetLoop(1);
    s->SetVisible(1);
    s->ClearNextClip();
}

void PlayLook(CSprite* s, const Look& l)
{
    if (l.clip >= 0) {
        s->SetClip(l.clip);
    }
    if (l.next >= 0) {
        s->SetNextClip(l.next);
    }
    s->SetLoop(l.loop);
}

// Visible from frame 0 of clip 0, clip 2 queued, looping.
void OpenSprite(CSprite* s)
{
    if (s != nullptr) {
        s->SetVisible(1);
        // Undoes the flag CloseSprite sets, which would otherwise still be on when the sprite
        // opens again.
        s->SetAutoHide(0);
        PlayLook(s, {0, 2, 1});
        s->SetFrame(0.0f);
    }
}
// Clip 1 once, hidden at its end.
void CloseSprite(CSprite* s)
{
    if (s != nullptr) {
        s->ClearNextClip();
        PlayLook(s, {1, -1, 0});
        s->SetFrame(0.0f);
        s->SetAutoHide(1);
    }
}

} // namespace

// ---- [layouts] construction

CAnswerPanelTatou::CAnswerPanelTatou(PnTask* parent) : CAnswerPanel(parent)
{
    TouchArea_Init(&m_TouchArea);
    const int32_t kind = QuizMgr_GetQuizKind();
    // The layout comes first because the row, the selection limit, SlotPos and RefreshCounter all
    // depend on it.
    m_iLayout = kind == kKindPairCount    ? TLAYOUT_PAIR_COUNT
                : kind == kKindSinglePick ? TLAYOUT_SINGLE_PICK
                                          : TLAYOUT_STANDARD;
    const LayoutRow& row = kLayouts[m_iLayout];
    m_Group.Create(row.row);
    m_iSelectMax = row.limit;
    if (m_iLayout == TLAYOUT_SINGLE_PICK) {
        if (CSprite* s = m_Group.GetSprite(SP_SLOTS)) {
            s->SetClip(3);
            s->SetVisible(1);
            s->Evaluate(0);
        }
    }
    const int32_t level = QuizMgr_GetQuizLevel();
    int32_t count;
    // Level 1 shows where the kinds differ: ten choices in the pair count and single pick quizzes,
    // eight in the standard one, which needs level 2 for ten. The tutorial gives ten only to the
    // first two.
    if (kind == kKindPairCount || kind == kKindSinglePick) {
        count = (Tutorial_IsRunning() || level > 0) ? TATOU_CHOICES : 8;
    } else {
        count = level > 1 ? TATOU_CHOICES : 8;
    }
    // Set before the button loop, since SlotPos reads m_iChoiceNum to choose between the eight and
    // ten slot sprites. m_iChoiceNumInit is the divisor of the CPU's success rate and must not be
    // zero.
    m_iChoiceNumInit = m_iChoiceNum = count;
    TouchArea_SetGroup(&m_TouchArea, count == TATOU_CHOICES ? row.touch10 : row.touch8);
    const int32_t clip2 = count == TATOU_CHOICES ? row.sprite2Clip10 : row.sprite2Clip8;
    if (CSprite* s = m_Group.GetSprite(SP_SLOTS); s != nullptr && clip2 >= 0) {
        s->SetClip(clip2);
    }
    // The slot sprites are evaluated after their clip is chosen and before SlotPos reads their
    // elements, so that the buttons are placed by the new clip.
    for (int32_t sprite : {SP_SLOTS8, SP_SLOTS}) {
        if (CSprite* s = m_Group.GetSprite(sprite)) {
            s->Evaluate(0);
        }
    }
    for (int32_t i = 0; i < TATOU_CHOICES; i++) {
        CSprite* b = Button(i);
        if (i < count) {
            int32_t x, y;
            SlotPos(i, &x, &y);
            QuizFx_Place(b, float(x), float(y));
            m_bEnable[i] = 1;
        } else {
            if (b != nullptr) {
                b->SetVisible(0);
            }
            m_bEnable[i] = 0;
        }
        m_bSelect[i] = 0;
        m_iChoiceState[i] = TSTATE_NONE;
    }
    m_iOpenNum = count;
    // Only a starting value for the counter; ANSCMD_INPUT_ON replaces it with m_iSelectMax.
    m_iSelectRest = m_iLayout == TLAYOUT_STANDARD ? 3 : 4;
    RefreshCounter();
}

CAnswerPanelTatou::~CAnswerPanelTatou()
{
    m_Group.Release();
    TouchArea_Destroy(&m_TouchArea);
}

// Finds the place of choice i from an element of the slot sprite. Choice 3 is element 4 of sprite
// 1 in the standard layout with eight choices, and element 3 of sprite 2 in the pair count. The
// index is clamped, so one out of range, as TATOUCMD_POINT may pass, gets the first or last slot.
void CAnswerPanelTatou::SlotPos(int32_t i, int32_t* x, int32_t* y)
{
    const LayoutRow& row = kLayouts[m_iLayout];
    const bool eight = m_iLayout == TLAYOUT_STANDARD && m_iChoiceNum != TATOU_CHOICES;
    const int32_t sprite = eight ? row.slotSprite8 : row.slotSprite10;
    const int32_t element = Clamp(i, 0, eight ? 7 : 9) + row.slotElementBase;
    float fx, fy;
    ElementPos(m_Group.GetSprite(sprite), element, &fx, &fy);
    *x = Trunc(fx);
    *y = Trunc(fy);
}

// ---- [looks]

void CAnswerPanelTatou::SetChoiceState(int32_t i, int32_t state)
{
    // Asking for the present state does nothing, so repeated commands don't restart a running
    // clip. TSTATE_NONE cannot be asked for; the constructor alone sets it.
    if (i < 0 || i >= TATOU_CHOICES || state < TSTATE_HIDDEN || state > TSTATE_LEAVE || m_iChoiceState[i] == state) {
        return;
    }
    // Stored before the sprite is looked up: TouchChoice reads the state, and it has to be right
    // even when the button has no sprite.
    m_iChoiceState[i] = state;
    CSprite* b = Button(i);
    if (b == nullptr) {
        return;
    }
    Rewind(b);
    if (state == TSTATE_HIDDEN) {
        b->SetVisible(0);
        return;
    }
    if (state == TSTATE_APPEAR) {
        WzMisc::DrawSpriteCell(b, 2, 0);
    }
    PlayLook(b, kChoiceLooks[state][m_iLayout]);
}

void CAnswerPanelTatou::SetDecideState(int32_t state)
{
    // In the single pick layout ShowFrame drives this sprite directly, so the state machine keeps
    // out. The comparison is with the stored state, which may not be the one last asked for.
    if (m_iLayout == TLAYOUT_SINGLE_PICK || state < 0 || state > TSTATE_LEAVE || m_iDecideState == state) {
        return;
    }
    const DecideLook& l = kDecideLooks[state];
    m_iDecideState = l.stored;
    CSprite* s = DecideButton();
    // A look without a clip changes only the stored state; hiding is let through because it needs
    // no clip.
    if (s == nullptr || (l.clip < 0 && state != TSTATE_HIDDEN)) {
        return;
    }
    Rewind(s);
    if (state == TSTATE_HIDDEN) {
        s->SetVisible(0);
        return;
    }
    if (state == TSTATE_APPEAR) {
        WzMisc::DrawSpriteCell(s, 4, 0);
    }
    PlayLook(s, {l.clip, l.next, l.loop});
}

void CAnswerPanelTatou::RefreshCounter()
{
    const int32_t n = m_iSelectRest;
    if (m_iLayout == TLAYOUT_STANDARD) {
        CSprite* s = m_Group.GetSprite(SP_COUNTER);
        // Clips 2 to 11 are the numbers 0 to 9: three selections left gives clip 5. A count
        // outside that range keeps the present clip.
        if (s != nullptr && n >= 0 && n <= 9) {
            s->SetClip(2 + n);
            s->Evaluate(0);
            if (s->IsVisible()) {
                s->SetLoop(1);
            }
        }
    } else if (m_iLayout == TLAYOUT_PAIR_COUNT) {
        WzMisc::DrawSpriteCell(m_Group.GetSprite(SP_FRAME), 3, n);
    }
}

// ---- [loading]

int32_t CAnswerPanelTatou::DrawCorrectNum(int32_t kind, int32_t level, int32_t league, uint64_t seed)
{
    // In the standard quiz, level 1 gives 5 to 7 and level 2 gives 6 to 8: seed 10 has remainder
    // 1, so 6 and 7. Other levels give a fixed 6.
    if (kind != kKindPairCount && kind != kKindSinglePick) {
        const int32_t base[3] = {6, 5, 6};
        return level == 1 || level == 2 ? base[level] + int32_t(seed % 3) : 6;
    }
    // The index is the number of correct choices and the value its weight; an index left at zero
    // weight is skipped by a draw that isn't negative.
    int32_t w[11] = {};
    if (kind == kKindPairCount) {
        const int32_t* row = kPairCountWeights[Clamp(level, 0, 2)];
        for (int32_t i = 0; i < 4; i++) {
            w[5 + i] = row[i];
        }
    } else {
        for (int32_t i = 0; i < 3; i++) {
            w[3 + i] = GameParam_GetW_AmaCorrectNum(league, i);
        }
    }
    int64_t sum = 0;
    for (int32_t v : w) {
        sum += v;
    }
    // Keeps the remainder below from dividing by zero when the league's weights are all zero.
    if (sum == 0) {
        return 4;
    }
    // The seed read unsigned, through a float, made positive and truncated; from 2^31 on it reads
    // as -2^31 (and so draws no correct choice beyond the first weight's).
    const float f = std::fabs(float(seed));
    // The way through a float is part of the result: above 2^24 it rounds the seed, so plain
    // integer arithmetic would draw other numbers.
    const int32_t r = f >= 2147483648.0f ? INT32_MIN : int32_t(f);
    // Pair count, level 0, seed 57: the weights sum to 100 and m is 57; the running sum is 10 at
    // five, 50 at six and 90 at seven, the first above 57, so seven correct choices are drawn.
    const int64_t m = int64_t(r) % sum;
    int64_t run = 0;
    for (int32_t k = 0; k < 11; k++) {
        run += w[k];
        if (run > m) {
            return k;
        }
    }
    return 4;
}

void CAnswerPanelTatou::LoadQuestion(int32_t id, uint64_t seed)
{
    const int32_t k = DrawCorrectNum(QuizMgr_GetQuizKind(), QuizMgr_GetQuizLevel(), Game_GetGameLeague(), seed);
    LoadQuestionSubset(id, seed, m_iChoiceNum, k, 1, -1);
    // A question with fewer correct choices than drawn brings all it has: the counts (the one the
    // board shows the player among them) are those on the panel, never more than are there to find.
    Recount();
    // Stays at the starting total while Recount lowers m_iCorrectOpen as choices go; CpuSelect
    // takes the two being equal to mean that no correct choice has gone yet.
    m_iCorrectNum = m_iCorrectOpen;
    m_bLoaded = 1;
}

void CAnswerPanelTatou::LoadSampleQuestion()
{
    m_Question.SetText(kSampleText);
    m_Question.SetChoiceCount(m_iChoiceNum);
    for (int32_t i = 0; i < m_iChoiceNum; i++) {
        CQuizChoice* c = m_Question.GetChoice(i);
        c->SetText(kSample[i].text);
        c->m_uFlags = kSample[i].correct ? CQuizChoice::kCorrect : 0u;
        c->m_iIndex = i;
    }
    m_iCorrectOpen = m_iCorrectNum = kSampleCorrect;
    m_bLoaded = 1;
}

// ---- [selection]

bool CAnswerPanelTatou::IsCorrect(int32_t i)
{
    // The test against the question's own count matters because the panel may have more slots than
    // the question has choices; such a slot counts as wrong.
    return i >= 0 && i < m_Question.GetChoiceCount() && (m_Question.GetChoice(i)->m_uFlags & CQuizChoice::kCorrect);
}

// The caller guarantees that i is in range and not yet counted: a second call for the same choice
// would count it twice. TouchChoice tests m_bSelect first, while Select and SetRemoteSelect start
// again from zero.
void CAnswerPanelTatou::SelectChoice(int32_t i)
{
    m_bSelect[i] = 1;
    SetChoiceState(i, TSTATE_SELECTED);
    m_iSelectNum++;
    // A mask of more choices than the limit leaves nothing to select, never a debt.
    m_iSelectRest = m_iSelectRest > 0 ? m_iSelectRest - 1 : 0;
}

// Leaves m_iSelectNum and m_iSelectRest alone: TouchChoice adjusts them itself and the mask
// functions reset them beforehand. A disabled choice keeps its disabled look.
void CAnswerPanelTatou::DeselectChoice(int32_t i)
{
    m_bSelect[i] = 0;
    if (m_bEnable[i]) {
        SetChoiceState(i, OpenState());
    }
}

// A selected choice is a hit or a miss even if disabled; an unselected one counts as open only
// while enabled. With eight choices, five of them correct, one correct one disabled and two
// correct ones selected, the result is 2 hits, 0 misses, 5 open and 2 correct open.
void CAnswerPanelTatou::Recount()
{
    m_iOpenNum = m_iCorrectOpen = m_iHitNum = m_iMissNum = 0;
    for (int32_t i = 0; i < m_iChoiceNum; i++) {
        const bool correct = IsCorrect(i);
        if (m_bSelect[i]) {
            (correct ? m_iHitNum : m_iMissNum)++;
        } else if (m_bEnable[i]) {
            m_iOpenNum++;
            m_iCorrectOpen += correct ? 1 : 0;
        }
    }
}

// One miss outweighs any number of hits. Without a miss the answer is complete when no correct
// choice is left open. The recount also refreshes the numbers that the counting commands return.
int32_t CAnswerPanelTatou::Judge()
{
    Recount();
    if (m_iMissNum > 0) {
        return JUDGE_WRONG;
    }
    return m_iCorrectOpen == 0 ? JUDGE_COMPLETE : JUDGE_CORRECT;
}

// The meaning depends on the layout: single pick gives the index of the choice or -1, the others a
// mask, where choices 0 and 3 give 1 + 8 = 9 and nothing selected gives 0.
int32_t CAnswerPanelTatou::GetSelect()
{
    if (m_iLayout == TLAYOUT_SINGLE_PICK) {
        for (int32_t i = 0; i < m_iChoiceNum; i++) {
            if (m_bSelect[i]) {
                return i;
            }
        }
        return -1;
    }
    int32_t mask = 0;
    for (int32_t i = 0; i < m_iChoiceNum; i++) {
        mask |= m_bSelect[i] ? 1 << i : 0;
    }
    return mask;
}

void CAnswerPanelTatou::Select(int32_t value)
{
    if (m_iLayout == TLAYOUT_SINGLE_PICK) {
        // Another cabinet's index: outside the choices or on an erased one it selects nothing.
        for (int32_t i = 0; i < m_iChoiceNum; i++) {
            if (i == value && m_bEnable[i]) {
                m_bSelect[i] = 1;
                SetChoiceState(i, TSTATE_SELECTED);
            } else {
                DeselectChoice(i);
            }
        }
    } else {
        // The counts start afresh because SelectChoice only adds to them; a selection already on
        // the board would otherwise be counted again.
        m_iSelectNum = 0;
        m_iSelectRest = m_iSelectMax;
        for (int32_t i = 0; i < m_iChoiceNum; i++) {
            // A mask from the rival's cabinet may name an erased choice: it stays off the board.
            if ((value >> i & 1) && m_bEnable[i]) {
                SelectChoice(i);
            } else {
                DeselectChoice(i);
            }
        }
        // Has to run before the Decide below, which ends the input this test looks at.
        if (m_bInputActive) {
            SetDecideState(TSTATE_SELECTED);
            RefreshCounter();
        }
        // Remembered for CpuPickNumber, which lowers its base value by 0.5 once an answer of one
        // choice has been given this way.
        if (m_iSelectNum == 1) {
            m_bSinglePick = 1;
        }
    }
    CAnswerPanel::Decide();
}

// Shows a selection in progress without deciding it. The counts are rebuilt from the mask each
// time, so receiving mask 5 twice still leaves two selected.
void CAnswerPanelTatou::SetRemoteSelect(int32_t mask)
{
    m_iSelectRest = m_iSelectMax;
    m_iSelectNum = 0;
    bool changed = false;
    for (int32_t i = 0; i < m_iChoiceNum; i++) {
        if (!m_bEnable[i]) {
            continue;
        }
        const int32_t on = mask >> i & 1;
        // Compared before SelectChoice or DeselectChoice overwrites m_bSelect; it keeps a repeated
        // mask from sounding again.
        changed = changed || on != m_bSelect[i];
        if (on) {
            SelectChoice(i);
        } else {
            DeselectChoice(i);
        }
    }
    if (m_bInputActive) {
        SetDecideState(m_iSelectNum == 3 ? TSTATE_OPEN_OFF : TSTATE_OPEN);
        RefreshCounter();
    }
    if (changed) {
        PlayTouchSound();
    }
}

// Takes choices off the board without touching m_bSelect or the counts, which follow at the next
// Recount.
void CAnswerPanelTatou::DisableChoices(int32_t mask)
{
    for (int32_t i = 0; i < m_iChoiceNum; i++) {
        if (mask >> i & 1) {
            m_bEnable[i] = 0;
            SetChoiceState(i, TSTATE_DISABLED);
        }
    }
}

void CAnswerPanelTatou::ResetSelect()
{
    CAnswerPanel::ResetSelect();
    // Makes the next CpuSelect draw new picks instead of revealing the old ones.
    m_bCpuPrepared = 0;
    // A taken answer leaves the board.
    for (int32_t i = 0; i < m_iChoiceNum; i++) {
        // With both flags cleared, Recount passes over these choices, so the next judgement covers
        // only the new selection.
        if (m_bSelect[i]) {
            m_bSelect[i] = 0;
            m_bEnable[i] = 0;
            SetChoiceState(i, TSTATE_DISABLED);
        }
    }
    m_iSelectNum = 0;
}

// ---- [commands]

void CAnswerPanelTatou::ShowFrame(int32_t open)
{
    CSprite* frame = m_Group.GetSprite(SP_FRAME);
    if (frame != nullptr) {
        // Done on every call, before the test for a change, so a frame that ShowResult froze at
        // speed 0 runs again even if it is already open.
        frame->SetFrame(0.0f);
        frame->SetSpeed(1.0f);
    }
    if ((open != 0) == (m_bFrameOpen != 0)) {
        return;
    }
    m_bFrameOpen = open != 0;
    if (open) {
        OpenSprite(frame);
    } else {
        CloseSprite(frame);
    }
    if (m_iLayout != TLAYOUT_SINGLE_PICK) {
        return;
    }
    // From here on single pick only: its decide sprite opens and closes together with the frame
    // instead of going through SetDecideState.
    const int32_t alternation = QuizMgr_SubQuery(42, 0, 0);
    WzMisc::DrawSpriteCell(frame, 3, alternation);
    WzMisc::DrawSpriteCell(DecideButton(), 3, alternation);
    CSprite* decide = DecideButton();
    if (open && decide != nullptr) {
        decide->SetVisible(1);
        PlayLook(decide, {alternation != 0 ? 4 : 0, 2, 1});
    } else {
        CloseSprite(decide);
        CloseBalloon();
    }
}

void CAnswerPanelTatou::ShowInputGuide(int32_t on)
{
    if ((on != 0) == (m_bGuideOpen != 0)) {
        return;
    }
    m_bGuideOpen = on != 0;
    if (m_iLayout == TLAYOUT_STANDARD) {
        CSprite* guide = m_Group.GetSprite(SP_GUIDE);
        CSprite* counter = m_Group.GetSprite(SP_COUNTER);
        if (on) {
            OpenSprite(guide);
            if (counter != nullptr) {
                // The number clip RefreshCounter has set is read before clip 0 replaces it, then
                // queued: with three left, clip 0 plays and clip 5 follows.
                const int32_t clip = counter->GetClip();
                counter->SetVisible(1);
                PlayLook(counter, {0, clip, 1});
            }
        } else {
            CloseSprite(guide);
            CloseSprite(counter);
        }
    }
    if (m_iLayout != TLAYOUT_SINGLE_PICK) {
        SetDecideState(on ? TSTATE_APPEAR : TSTATE_LEAVE);
    }
}

void CAnswerPanelTatou::ShowResult(int32_t open, int32_t value)
{
    CSprite* plate = m_Group.GetSprite(SP_RESULT);
    // The plate moves only on a change, but the pair count part below runs on every call.
    if (plate != nullptr && (open != 0) != (m_bResultOpen != 0)) {
        m_bResultOpen = open != 0;
        plate->SetFrame(0.0f);
        if (open) {
            OpenSprite(plate);
            if (m_iLayout != TLAYOUT_STANDARD) {
                WzMisc::DrawSpriteCell(plate, 3, value);
            }
        } else {
            CloseSprite(plate);
        }
    }
    if (m_iLayout != TLAYOUT_PAIR_COUNT) {
        return;
    }
    if (CSprite* frame = m_Group.GetSprite(SP_FRAME)) {
        // While the result is up, the pair count frame is held on frame 0 of clip 4, and closing
        // puts clip 2 back in motion. Testing the clip leaves a frame that is still appearing or
        // leaving alone.
        if (open && frame->GetClip() == 2) {
            frame->SetClip(4);
            frame->SetFrame(0.0f);
            frame->SetSpeed(0.0f);
        } else if (!open && frame->GetClip() == 4) {
            frame->SetClip(2);
            frame->SetFrame(0.0f);
            frame->SetSpeed(1.0f);
        }
    }
    m_Pointer.Hide();
}

void CAnswerPanelTatou::CloseResult() { ShowResult(0, 0); }

void CAnswerPanelTatou::OpenBalloon(int32_t n)
{
    CSprite* balloon = m_Group.GetSprite(SP_GUIDE);
    QuizFx_PlaySe("se/602_fukidashi.adx", 204);
    OpenSprite(balloon);
    m_bBalloonOpen = 1;
    WzMisc::DrawSpriteCell(balloon, 3, n % 2);
    WzMisc::DrawSpriteCell(balloon, 4, QuizMgr_SubQuery(42, 0, 0));
    // An index out of range keeps the former balloon place; Draw uses m_iBalloonNo to find the
    // button to point from.
    if (n >= 0 && n < TATOU_CHOICES) {
        m_iBalloonNo = n;
    }
}

void CAnswerPanelTatou::CloseBalloon()
{
    if (m_bBalloonOpen) {
        CloseSprite(m_Group.GetSprite(SP_GUIDE));
        m_bBalloonOpen = 0;
    }
}

int32_t CAnswerPanelTatou::Command(int32_t code, int32_t a, int32_t b)
{
    CAnswerPanel::Command(code, a, b);
    const bool counted = m_iLayout != TLAYOUT_SINGLE_PICK;
    switch (code) {
    case ANSCMD_OPEN:
        ShowFrame(1);
        // A positive argument overrides the cells ShowFrame has just drawn, so it has to come
        // after it: 1 draws cell 0 and 2 draws cell 1.
        if (m_iLayout == TLAYOUT_SINGLE_PICK && a > 0) {
            WzMisc::DrawSpriteCell(m_Group.GetSprite(SP_FRAME), 3, a - 1);
            WzMisc::DrawSpriteCell(DecideButton(), 3, a - 1);
            WzMisc::DrawSpriteCell(DecideButton(), a == 1 ? 0 : 4, 999);
        }
        return -1;
    case ANSCMD_CLOSE:
        ShowFrame(0);
        CloseResult();
        ShowInputGuide(0);
        // Sent through Command rather than looped here, so that the base class receives the code
        // as well.
        Command(ANSCMD_CHOICES_OFF, 0, 0);
        return -1;
    case ANSCMD_CHOICES_ON:
        for (int32_t i = 0; i < m_iChoiceNum; i++) {
            if (m_bEnable[i]) {
                SetChoiceState(i, TSTATE_APPEAR);
            }
        }
        return -1;
    case ANSCMD_CHOICES_OFF:
        for (int32_t i = 0; i < TATOU_CHOICES; i++) {
            SetChoiceState(i, TSTATE_LEAVE);
        }
        return -1;
    case ANSCMD_INPUT_ON:
        m_bDecided = 0;
        m_bChanged = 0;
        m_iSelectRest = m_iSelectMax;
        m_iSelectNum = 0;
        // Comes before ShowInputGuide, which queues whatever number clip the counter holds at that
        // moment.
        RefreshCounter();
        ShowInputGuide(1);
        // ShowInputGuide returns early when the guide is already open; this call makes the decide
        // button appear in that case too.
        SetDecideState(TSTATE_APPEAR);
        return -1;
    case ANSCMD_HIDE_ANSWER:
        CloseResult();
        if (counted) {
            for (int32_t i = 0; i < m_iChoiceNum; i++) {
                if (m_bEnable[i]) {
                    SetChoiceState(i, TSTATE_OPEN);
                }
            }
        }
        return -1;
    case ANSCMD_SHOW_ANSWER:
        ShowResult(1, a);
        m_iTouchedOff = m_iPointed = -1;
        if (counted) {
            for (int32_t i = 0; i < m_iChoiceNum; i++) {
                if (m_bEnable[i]) {
                    SetChoiceState(i, TSTATE_OPEN_OFF);
                }
            }
        }
        return -1;
    case ANSCMD_ANSWER_SHOWN: ShowInputGuide(0); return -1;
    case ANSCMD_MARK_WRONG:
        if (counted) {
            for (int32_t i = 0; i < m_iChoiceNum; i++) {
                // m_bSelect stays set, so GetSelect and Recount still see the answer until
                // ResetSelect clears it.
                if (m_bSelect[i]) {
                    m_bEnable[i] = 0;
                    SetChoiceState(i, TSTATE_TAKEN);
                }
            }
        }
        ShowInputGuide(0);
        return -1;
    case TATOUCMD_POINT:
        // The pointer is shown anew only when the target changes, so a mode may send this
        // repeatedly.
        if (a != m_iPointed) {
            m_iPointed = a;
            int32_t x, y;
            SlotPos(a, &x, &y);
            m_Pointer.SetScale(0.8f);
            m_Pointer.ShowAt(float(x - 100), float(y - 20));
        }
        return 1;
    // Reports the last touch that could not act, or -1 when there was none or it was on the choice
    // being pointed at.
    case TATOUCMD_TOUCHED_OFF: return m_iTouchedOff != m_iPointed ? m_iTouchedOff : -1;
    case TATOUCMD_DECIDE:
        // Ends the input with whatever is selected so far; with nothing selected it refuses and
        // the input stays on.
        if (m_iSelectNum <= 0) {
            return -1;
        }
        if (m_iDecideState == TSTATE_OPEN) {
            SetDecideState(TSTATE_SELECTED);
        }
        m_bInputActive = 0;
        m_bDecided = 1;
        return 1;
    case TATOUCMD_SELECT_NUM: return m_iSelectNum;
    case TATOUCMD_HIT_NUM: return m_iHitNum;
    case TATOUCMD_MISS_NUM: return m_iMissNum;
    // The number still to find is given out only at level 0; above it the caller gets -1.
    case TATOUCMD_CORRECT_OPEN: return QuizMgr_GetQuizLevel() > 0 ? -1 : m_iCorrectOpen;
    case TATOUCMD_CORRECT_NUM: return m_iCorrectNum;
    case TATOUCMD_BALLOON:
        if (m_iLayout == TLAYOUT_SINGLE_PICK && m_bFrameOpen && !m_bBalloonOpen) {
            OpenBalloon(a);
        }
        return 1;
    default: return -1;
    }
}

// ---- [cpu]

int32_t CAnswerPanelTatou::CpuPickNumber(int32_t open, int32_t offset)
{
    const int32_t level = QuizMgr_GetQuizLevel();
    // Takes all but four of the correct choices: 6 open gives 2. Fewer than four gives a negative
    // number, which CpuSelect raises to 1. The percentage is drawn before the last test, so
    // reordering the conditions would change the random stream.
    if (level == 0 && open >= 5 && open <= 7 && WzMisc::RandomPercent(CpuParam_GetInt(6)) && m_iCorrectOpen != 4) {
        return m_iCorrectOpen - 4;
    }
    float x = CpuParam_GetFloat(8);
    if (m_bSinglePick) {
        x -= 0.5f;
    }
    // With no choice beyond the offset every pick count ends at one.
    if (open - offset <= 0) {
        // The value is dropped, but the draw moves the stream on just as the normal path does.
        jbRandomFloat(2.0f);
        return 1;
    }
    // With x = 1, eight open and an offset of 2, t is 8 / 6 + 1 = 2.33; a random part of 1.2 then
    // gives 2.53, cut to 2.
    const float t = x * (float(open) / float(open - offset)) + 1.0f;
    return Trunc(t - 1.0f + jbRandomFloat(2.0f));
}

int32_t CAnswerPanelTatou::CpuDrawChoice(int32_t first, int32_t success)
{
    // Drawn even when the success path replaces it, so both outcomes use up this number; it is
    // also the fallback when no correct choice is left.
    int32_t c = int32_t(jbRandomInt(uint32_t(m_iChoiceNum)));
    if (success) {
        // Success takes the enabled correct choice with the lowest m_iIndex, which is not
        // necessarily the first on the board.
        int32_t best = -1;
        for (int32_t i = 0; i < m_iChoiceNum; i++) {
            if (m_bEnable[i] && IsCorrect(i) &&
                (best < 0 || m_Question.GetChoice(i)->m_iIndex < m_Question.GetChoice(best)->m_iIndex)) {
                best = i;
            }
        }
        return best >= 0 ? best : c;
    }
    // On a failure the first pick must be a wrong choice, which makes the whole answer a miss;
    // later picks only have to be on the board.
    for (int32_t n = 0; n < kCpuRedraws && (!m_bEnable[c] || (first && IsCorrect(c))); n++) {
        c = int32_t(jbRandomInt(uint32_t(m_iChoiceNum)));
    }
    return c;
}

void CAnswerPanelTatou::CpuShuffle()
{
    if (jbRandomInt(100) == 0) {
        return;
    }
    int32_t passes = 0;
    do {
        const int32_t a = int32_t(jbRandomInt(uint32_t(m_iCpuPickNum - 1)));
        const int32_t b = int32_t(jbRandomInt(uint32_t(m_iCpuPickNum - 1)));
        if (a != b) {
            const int32_t t = m_iCpuPick[a];
            m_iCpuPick[a] = m_iCpuPick[b];
            m_iCpuPick[b] = t;
        }
        passes++;
    } while (passes < int32_t(jbRandomInt(100)));
}

// Works in two stages. The first call after ResetSelect draws the pick list; that call and later
// ones reveal as many picks as m_iSelect says. A negative m_iSelect skips the reveal and answers
// at once.
void CAnswerPanelTatou::CpuSelect()
{
    if (!m_bCpuPrepared) {
        const int32_t level = QuizMgr_GetQuizLevel();
        const int32_t offset = kCpuOffset[Clamp(level, 0, 2)];
        const int32_t open = m_iOpenNum;
        const uint8_t* rec = QuizMgr_GetCurIndexRecord();
        const float rate = CpuParam_GetValue(rec != nullptr ? rec[9] : 0);
        m_iCpuPickNum = 0;
        int32_t n = CpuPickNumber(open, offset);
        if (m_iCorrectOpen == m_iCorrectNum && WzMisc::RandomPercent(75)) {
            n = 1;
        }
        // The inner clamp keeps the offset's share of choices unpicked, and the outer one holds
        // the result to 1 to 3 even when open - offset is zero or less: n = 5 with eight open and
        // offset 2 becomes 5, then 3.
        int32_t picks = Clamp(Clamp(n, 1, open - offset), 1, 3);
        // The mean of the CPU's skill and the share of choices still open: parameter 60 at rate 1
        // with 8 of 10 open gives (60 + 80) / 2 = 70. After the first turn one pick adds 15, two
        // add 11 and three add 7.
        float p = (float(CpuParam_GetInt(7)) * rate + float(open) / float(m_iChoiceNumInit) * 100.0f) * 0.5f;
        if (m_bCpuFirstDone) {
            p += float(15 - (picks - 1) * 4);
        }
        // Held between 5 and 95, so neither success nor failure is ever certain.
        p = p < 5.0f ? 5.0f : p > 95.0f ? 95.0f : p;
        const int32_t success = WzMisc::RandomPercent(Trunc(p));
        // A successful CPU does not pick more than there is to find, and may leave one: with three
        // correct open and three picks it takes three or two.
        if (success && picks >= m_iCorrectOpen) {
            picks = m_iCorrectOpen;
            if (WzMisc::RandomPercent(CpuParam_GetInt(9))) {
                picks = m_iCorrectOpen - 1 > 1 ? m_iCorrectOpen - 1 : 1;
            }
        }
        int32_t mask = 0;
        for (int32_t k = 0; k < picks && k < TATOU_CHOICES; k++) {
            const int32_t c = CpuDrawChoice(k == 0, success);
            m_iCpuPick[m_iCpuPickNum++] = c;
            mask |= 1 << c;
        }
        m_bCpuFirstDone = 1;
        if (m_iSelect < 0) {
            Select(mask);
            return;
        }
        m_bCpuPrepared = 1;
        // CpuShuffle draws below m_iCpuPickNum - 1, which would be zero for a single pick.
        if (m_iCpuPickNum >= 2) {
            CpuShuffle();
        }
    }
    // The reveal: the first (reveal count) picks, decided from the third on.
    if (m_iSelect <= 0) {
        SetRemoteSelect(0);
        return;
    }
    int32_t mask = 0;
    // Picks 4 and 1 appear as mask 16 at a count of one and 18 at two; a count beyond the list
    // shows all of it.
    for (int32_t k = 0; k < m_iSelect && k < m_iCpuPickNum; k++) {
        mask |= 1 << m_iCpuPick[k];
    }
    if (m_iSelect >= 3) {
        Select(mask);
    } else {
        SetRemoteSelect(mask);
    }
}

// ---- [update and draw]

void CAnswerPanelTatou::TouchChoice(int32_t i)
{
    if (!m_bEnable[i] || !m_bInputActive) {
        const int32_t state = m_iChoiceState[i];
        TouchPanel_Release(state != TSTATE_NONE && state != TSTATE_LEAVE && m_iLayout != TLAYOUT_PAIR_COUNT ? 1 : 0);
        // Starts a wait that Update counts down; until it has run out, further touches that cannot
        // act are not recorded.
        if (m_iTouchWait <= 0) {
            m_iTouchWait = 30;
            m_iTouchedOff = i;
        }
        return;
    }
    // At the limit a new choice is refused, but a selected one can still be touched to take it
    // back.
    if (!m_bSelect[i] && m_iSelectRest <= 0) {
        TouchPanel_Release(1);
        RefreshCounter();
        return;
    }
    QuizFx_PlaySe("se/19_Sentaku_Touch.adx", 21);
    if (!m_bSelect[i]) {
        // Tested before SelectChoice raises the count: the first selection is what lights the
        // decide button.
        if (m_iSelectNum == 0 && m_iLayout != TLAYOUT_SINGLE_PICK) {
            SetDecideState(TSTATE_OPEN);
        }
        SelectChoice(i);
        m_bChanged = 1;
        RefreshCounter();
        // Using up the limit answers at once in the standard and single pick layouts; the pair
        // count waits for its decide button.
        if (m_iSelectRest == 0 && m_iLayout != TLAYOUT_PAIR_COUNT) {
            DecideNow();
        }
        return;
    }
    DeselectChoice(i);
    m_iSelectRest++;
    m_iSelectNum--;
    if (m_iSelectNum == 0 && m_iLayout != TLAYOUT_SINGLE_PICK) {
        SetDecideState(TSTATE_OPEN_OFF);
    }
    m_bChanged = 1;
    RefreshCounter();
}

void CAnswerPanelTatou::DecideNow()
{
    if (m_iLayout == TLAYOUT_SINGLE_PICK) {
        CloseBalloon();
    } else {
        SetDecideState(TSTATE_SELECTED);
    }
    CAnswerPanel::Decide();
}

void CAnswerPanelTatou::Update()
{
    CAnswerPanel::Update();
    const float dt = FrameTimer_GetFrameDelta();
    m_fBlinkClock += dt;
    // Cleared before the touches are read, so a touch sets it for one frame.
    m_bChanged = 0;
    if (m_iTouchWait > 0) {
        // Truncation makes part of a frame cost a whole step: 30 - 0.5 is cut to 29.
        const int32_t w = Trunc(float(m_iTouchWait) - dt);
        m_iTouchWait = w > 0 ? w : 0;
    }
    const LayoutRow& row = kLayouts[m_iLayout];
    for (int32_t i = 0; i < TATOU_CHOICES; i++) {
        CSprite* b = Button(i);
        if (b == nullptr) {
            continue;
        }
        for (int32_t clip : row.inStep) {
            if (b->GetClip() == clip) {
                b->SetFrame(m_fBlinkClock);
                break;
            }
        }
    }
    m_Group.UpdateScaled(1.0f);
    m_Group.Evaluate();
    m_Pointer.Update();
    if (Tutorial_IsRunning() || !TouchArea_HitTest(&m_TouchArea)) {
        return;
    }
    int32_t id = -1;
    if (TouchArea_GetHitId(&m_TouchArea, "ANSWER", &id)) {
        if (id >= 0 && id < TATOU_CHOICES) {
            TouchChoice(id);
        }
        return;
    }
    if (TouchArea_IsHit(&m_TouchArea, "END_TURN")) {
        // The decide area works only with something selected and the input on; otherwise the touch
        // is just released.
        if (m_iSelectNum >= 1 && m_bInputActive) {
            DecideNow();
        } else {
            TouchPanel_Release(m_iDecideState != TSTATE_NONE && m_iDecideState != TSTATE_LEAVE ? 1 : 0);
        }
        return;
    }
    TouchPanel_Release(0);
}

void CAnswerPanelTatou::Draw()
{
    CAnswerPanel::Draw();
    // Placed before the group is drawn, since the balloon is one of its sprites and would
    // otherwise show at its former position.
    if (m_bBalloonOpen && m_iBalloonNo >= 0 && m_iBalloonNo < TATOU_CHOICES) {
        float sx, sy, bx, by;
        ElementPos(m_Group.GetSprite(SP_SLOTS), m_iBalloonNo + 1, &sx, &sy);
        ElementPos(Button(m_iBalloonNo), 9, &bx, &by);
        QuizFx_Place(m_Group.GetSprite(SP_GUIDE), sx + bx, sy + by + 7.0f);
    }
    m_Group.Draw();
    m_Pointer.Draw();
    if (m_bShowChoices) {
        DrawChoices();
    }
}

void CAnswerPanelTatou::DrawChoices()
{
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    const LayoutRow& row = kLayouts[m_iLayout];
    for (int32_t i = 0; i < m_Question.GetChoiceCount() && i < TATOU_CHOICES; i++) {
        const char* text = m_Question.GetChoice(i)->GetText();
        FontPrint_Reset();
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetOverflow(0); // shrunk to the column limit
        FontPrint_SetMaxColumns(15);
        FontPrint_SetPriority(5994);
        // Tested before the selection, so a choice that is both selected and disabled, as after
        // ANSCMD_MARK_WRONG, is drawn faded rather than yellow.
        if (!m_bEnable[i]) {
            FontPrint_SetColorF(1.0f, 1.0f, 1.0f, 0.5f);
        } else if (m_bSelect[i]) {
            FontPrint_SetColorF(1.0f, 1.0f, 0.0f, 1.0f);
        } else {
            // Only the pair count stays open once the limit is used up, so its remaining choices
            // fade to show that they can't be added.
            const bool spent = m_iLayout == TLAYOUT_PAIR_COUNT && m_iSelectRest <= 0;
            FontPrint_SetColorF(1.0f, 1.0f, 1.0f, spent ? 0.5f : 1.0f);
        }
        int32_t x, y;
        SlotPos(i, &x, &y);
        float ax, ay;
        // The text is placed at the slot plus the offset of the button's anchor element, so it
        // follows the button's animation.
        ElementPos(Button(i), row.textAnchor, &ax, &ay);
        FontPrint_Printf(x + Trunc(ax), y + Trunc(ay), "%s", text != nullptr ? text : "");
    }
}
