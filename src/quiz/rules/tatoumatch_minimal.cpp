// tatoumatch_minimal.cpp -- the multiple-answer match's rules: the slots drawn from the question,
// the selections, the CPU rival, the stack order and reveal, the result and the perfect bonus. The
// screen is a plain text list until the stacking screen's layouts exist.
#include "quiz/rules/tatoumatch.h"

#include <cstdio>
#include <cstring>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "devices/touchpanel.h"
#include "framework/task/pntask.h"
#include "game/param/cpuparam.h"
#include "graphics/core/jbrandom.h"
#include "quiz/data/question.h"
#include "quiz/data/quizmgr.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizfx.h"
#include "quiz/screen/scrdsp.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"

namespace {

// Runs one match between two sides, index 0 for the own player and 1 for the rival, in a single
// task reached through g_pTatou. SetQuestion seeds the random draws and builds the slots, then
// toggles fill the selections until each side is decided by touch, by a received bit mask or by
// the CPU draw. StartReveal numbers both stacks against each other, and RevealStep is then called
// with rising levels, adding to or collapsing each side's count. GetResult compares the counts and
// starts the perfect bonus, which Update pays later. Without an instance, the free functions that
// need one do nothing or return 0.
constexpr int32_t kTextMax = 64;
// Weights of k + 1 correct slots by quiz level (0, 1, any other).
const int32_t kCorrectRate[3][TATOU_SLOTS_MAX] = {
    {0, 0, 0, 0, 30, 30, 25, 15, 0, 0},
    {0, 0, 0, 0, 10, 20, 25, 20, 15, 10},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 100},
};
// Second argument of QuizFx_PlaySe for step n, kept parallel to the file number n + 1 in
// RevealStep. The tenth entry breaks the rising sequence, so it can't be replaced by arithmetic on
// n.
const int32_t kStackColumns[10] = {423, 425, 426, 427, 428, 429, 430, 431, 432, 424};
// Cue level of a revealed level n by the steps R (n itself where the row gives none).
const int8_t kCueLevel[10][10] = {
    {},
    {9},
    {4, 9},
    {2, 5, 9},
    {1, 3, 6, 9},
    {1, 3, 5, 7, 9},
    {0, 1, 3, 5, 7, 9},
    {0, 1, 2, 3, 5, 7, 9},
    {0, 1, 2, 3, 4, 5, 7, 9},
    {0, 1, 2, 3, 4, 5, 6, 7, 9},
};
constexpr float kBonusFrames = 90.0f;
constexpr int32_t kBonusPoints = 5;
constexpr int32_t kSlotCamera = 23;

struct TutorialSlot {
    const char* text;
    int32_t correct;
};
// Five entries are marked correct, which has to agree with the m_iCorrectAnswerNum of 5 that
// SetQuestion sets beside them, because GetResult compares a perfect count with that number.
const TutorialSlot kTutorial[8] = {{"栃木", 1}, {"山形", 0}, {"埼玉", 1}, {"石川", 0},
                                   {"山梨", 1}, {"滋賀", 1}, {"奈良", 1}, {"広島", 0}};

// State of one side. The arrays are indexed by slot, while stackNo holds a level, so a level is
// found by searching the slots.
struct Side {
    int32_t select[TATOU_SLOTS_MAX] = {};
    // Meaningful just where select is set. Unselected slots may hold 0 too, which is also the
    // lowest level, so readers test select first.
    int32_t stackNo[TATOU_SLOTS_MAX] = {};
    int32_t decided = 0;
    // Correct levels revealed so far; a wrong one sets it back to 0, so a collapsed side scores
    // nothing for what it had stacked.
    int32_t count = 0;
    int32_t collapsed = 0;
    int32_t failStep = 0;
    // 0 for none, 1 while the display time runs, 2 once paid. Update acts on 1 alone, which keeps
    // the payment to a single one.
    int32_t bonus = 0;
    float bonusTime = 0.0f;
};

} // namespace

// Holds the whole match. Building the board relies on the zeroes from the member initialisers,
// since SetQuestion clears neither the correct flags, the used choices nor the two sides.
class CTatouMatchSystem : public PnTask {
public:
    explicit CTatouMatchSystem(PnTask* parent);
    ~CTatouMatchSystem() override;
    void Update() override;
    void Draw() override;

    void SetQuestion(CQuizQuestion* q, int32_t seed, int32_t tutorial);
    void ChooseCorrectAnswerNum(CQuizQuestion* q);
    void FillChoices(CQuizQuestion* q);
    void Toggle(int32_t slot, int32_t sound);
    void Decide();
    void SetStackOrder(int32_t side);
    void DecideCpu();
    int32_t RevealSteps() const;
    void RevealStep(int32_t n);
    void GetResult();
    int32_t SelectNum(int32_t side) const;
    int32_t WrongNum(int32_t side) const;
    // The k-th slot (0-based, slot order) whose correct flag is want and that side s has not taken.
    int32_t NthFree(int32_t want, const int32_t* taken, int32_t k) const;

    CQuizQuestion* m_pQuestion = nullptr;
    char m_szQuestion[512] = {};
    char m_szChoice[TATOU_SLOTS_MAX][kTextMax] = {};
    // Exactly 0 or 1, because SetStackOrder and NthFree compare it with == instead of testing it
    // for truth.
    int32_t m_iCorrect[TATOU_SLOTS_MAX] = {};
    // Indexed by the question's choice number, not by slot. Its size is the reason both readers
    // cap the choice count at 64.
    int32_t m_iChoiceUsed[64] = {};
    Side m_Side[2];
    int32_t m_iCpuCorrect = 0;
    // Widths of three neighbouring bands on a percent draw. Whatever they leave below 100 falls to
    // amount kind 3.
    int32_t m_iCpuNumRate[3] = {};
    float m_fCpuValue = 0.0f;
    int32_t m_iCpuMode = 0;
    int32_t m_iCpuNumKind = 0;
    int32_t m_iLevel = 0;
    int32_t m_iChoiceNum = 0;
    int32_t m_iCorrectAnswerNum = 0;
    int32_t m_cResult = 0;
    int32_t m_bTutorial = 0;
    int32_t m_bInput = 0;
    int32_t m_bLoaded = 0;
};

namespace {
// Set by the constructor, not by TatouMatchSystem_Create, and cleared early by
// TatouMatchSystem_Delete.
CTatouMatchSystem* g_pTatou;
} // namespace

CTatouMatchSystem::CTatouMatchSystem(PnTask* parent) : PnTask(parent)
{
    g_pTatou = this;
    // When this check fails, the CPU values stay 0. DecideCpu then lands on amount kind 3, and on
    // mode 1 unless every slot is correct.
    if (QuizMgr_CheckGameKind()) {
        const uint8_t* rec = QuizMgr_GetCurIndexRecord();
        m_fCpuValue = CpuParam_GetValue(rec != nullptr ? rec[9] : 0);
        // The scaled percentage is truncated: a parameter of 75 with a value of 0.5 gives 37.
        m_iCpuCorrect = int32_t(float(CpuParam_GetInt(53)) * m_fCpuValue);
        for (int32_t i = 0; i < 3; i++) {
            m_iCpuNumRate[i] = CpuParam_GetInt(54 + i);
        }
    }
}

CTatouMatchSystem::~CTatouMatchSystem()
{
    // An object destroyed after its successor was created must not clear the successor's pointer.
    if (g_pTatou == this) {
        g_pTatou = nullptr;
    }
}

void CTatouMatchSystem::SetQuestion(CQuizQuestion* q, int32_t seed, int32_t tutorial)
{
    // The board and the later CPU draws come from this one sequence, so adding, removing or
    // reordering a jbRandomInt call changes what a given seed produces. The cast through int64_t
    // sign-extends a negative seed.
    jbSetRandomSeed(uint64_t(int64_t(seed)));
    m_pQuestion = q;
    // A null question also gets the tutorial board and sets m_bTutorial, so Update ignores touches
    // for it; selections then come through the free functions.
    if (tutorial || q == nullptr) {
        m_iLevel = 0;
        m_iChoiceNum = 8;
        m_iCorrectAnswerNum = 5;
        strcpy(m_szQuestion, "次のうち、海に面していない都道府県はどれ？");
        for (int32_t i = 0; i < 8; i++) {
            strcpy(m_szChoice[i], kTutorial[i].text);
            m_iCorrect[i] = kTutorial[i].correct;
        }
        m_bTutorial = 1;
    } else {
        snprintf(m_szQuestion, sizeof m_szQuestion, "%s", q->GetText());
        m_iLevel = QuizMgr_GetQuizLevel();
        // Eight slots agree with the level 0 row of kCorrectRate, whose weights already reach 100
        // at the eighth column.
        m_iChoiceNum = m_iLevel == 0 ? 8 : 10;
        ChooseCorrectAnswerNum(q);
        FillChoices(q);
    }
    m_bLoaded = 1;
}

// Draws how many slots are correct, adjusts that to what the question can supply, then scatters
// the correct flags. It has to run before FillChoices, which picks texts by those flags.
void CTatouMatchSystem::ChooseCorrectAnswerNum(CQuizQuestion* q)
{
    const int32_t* rate = kCorrectRate[m_iLevel == 0 ? 0 : m_iLevel == 1 ? 1 : 2];
    const int32_t r = int32_t(jbRandomInt(100));
    // Running sum of the weights; the first sum above r wins. At level 0 with r = 65 the sums are
    // 30, 60 and 85 at k = 4, 5 and 6, so seven slots are correct.
    int32_t sum = 0;
    for (int32_t k = 0; k < m_iChoiceNum; k++) {
        sum += rate[k];
        if (r < sum) {
            m_iCorrectAnswerNum = k + 1;
            break;
        }
    }
    DebugLog("[CTatouMatchSystem]m_iCorrectAnswerNum:%d", m_iCorrectAnswerNum);
    if (m_iCorrectAnswerNum > m_iChoiceNum) {
        m_iCorrectAnswerNum = m_iChoiceNum;
    }
    // Stock of unused choices, c correct and w wrong, within the range m_iChoiceUsed covers.
    int32_t c = 0, w = 0;
    const int32_t n = q->GetChoiceCount() < 64 ? q->GetChoiceCount() : 64;
    for (int32_t i = 0; i < n; i++) {
        if (!m_iChoiceUsed[i]) {
            (q->GetChoice(i)->m_uFlags & CQuizChoice::kCorrect ? c : w)++;
        }
    }
    // With too few correct choices the number drops to c. Otherwise, a shortage of wrong ones
    // raises it: ten slots, six drawn and three wrong choices give 10 - 3 = 7 correct.
    if (c < m_iCorrectAnswerNum) {
        DebugLog("[CTatouMatchSystem]m_iCorrectAnswerNum over data　%d<%d", c, m_iCorrectAnswerNum);
        m_iCorrectAnswerNum = c;
    } else if (w < m_iChoiceNum - m_iCorrectAnswerNum) {
        DebugLog("[CTatouMatchSystem]m_iCorrectAnswerNum over data　%d<%d", c, m_iCorrectAnswerNum);
        m_iCorrectAnswerNum = m_iChoiceNum - w;
    }
    for (int32_t placed = 0; placed < m_iCorrectAnswerNum; placed++) {
        int32_t empty = 0;
        for (int32_t i = 0; i < m_iChoiceNum; i++) {
            empty += m_iCorrect[i] ? 0 : 1;
        }
        if (empty == 0) {
            break;
        }
        // Picks the m-th slot not yet marked. The countdown runs on unmarked slots alone, thanks
        // to the short-circuit: with slot 0 marked and m = 1, slot 1 brings m to 0 and slot 2 is
        // marked.
        int32_t m = int32_t(jbRandomInt(uint32_t(empty)));
        for (int32_t i = 0; i < m_iChoiceNum; i++) {
            if (!m_iCorrect[i] && m-- == 0) {
                m_iCorrect[i] = 1;
                break;
            }
        }
    }
    DebugLog("[CTatouMatchSystem]m_iCorrectAnswerNum:%d", m_iCorrectAnswerNum);
}

// Gives each slot a random unused choice whose correct flag matches the slot's.
void CTatouMatchSystem::FillChoices(CQuizQuestion* q)
{
    const int32_t n = q->GetChoiceCount() < 64 ? q->GetChoiceCount() : 64;
    for (int32_t s = 0; s < m_iChoiceNum; s++) {
        const uint32_t want = m_iCorrect[s] ? CQuizChoice::kCorrect : 0;
        auto fits = [&](int32_t i) { return (q->GetChoice(i)->m_uFlags & CQuizChoice::kCorrect) == want; };
        int32_t free = 0, first = -1;
        for (int32_t i = 0; i < n; i++) {
            if (fits(i)) {
                free += m_iChoiceUsed[i] ? 0 : 1;
                first = first < 0 ? i : first;
            }
        }
        // Fallback when no unused choice of the wanted kind is left: the first of that kind is
        // repeated, or choice 0 if the kind doesn't occur.
        int32_t pick = first < 0 ? 0 : first;
        if (free > 0) {
            int32_t k = int32_t(jbRandomInt(uint32_t(free)));
            for (int32_t i = 0; i < n; i++) {
                if (fits(i) && !m_iChoiceUsed[i] && k-- == 0) {
                    pick = i;
                    break;
                }
            }
        }
        // With an empty question n is 0, so this keeps GetChoice from being called and the slot's
        // text stays empty.
        if (pick < n) {
            m_iChoiceUsed[pick] = 1;
            snprintf(m_szChoice[s], kTextMax, "%s", q->GetChoice(pick)->GetText());
        }
        DebugLog(m_iCorrect[s] ? "[CTatouMatchSystem]O:%s" : "[CTatouMatchSystem]X:%s", m_szChoice[s]);
    }
}

// Flips one of the own side's slots. The m_bInput test sits in Update, so the free functions can
// preset a selection while input is closed.
void CTatouMatchSystem::Toggle(int32_t slot, int32_t sound)
{
    if (slot < 0 || slot >= m_iChoiceNum) {
        return;
    }
    int32_t& sel = m_Side[0].select[slot];
    sel = !sel;
    if (sound) {
        if (sel) {
            QuizFx_PlaySe("se/19_Sentaku_Touch.adx", 21);
        } else {
            QuizFx_PlaySe("se/Cancel.adx", 217);
        }
    }
}

// Locks in the own side. The order numbered here reflects the rival's selection as it stands now;
// StartReveal numbers again once both are known.
void CTatouMatchSystem::Decide()
{
    QuizFx_PlaySe("se/20_Kettei.adx", 22);
    SetStackOrder(0);
    m_Side[0].decided = 1;
    m_bInput = 0;
}

// Numbers the selected slots from 0 without gaps. The shared passes come first and walk the same
// slots for either side, so common answers get equal levels on both stacks. On the tutorial board,
// own slots 0, 4, 5, 7 against rival slots 0, 2 give slot 0 level 0, slots 4 and 5 levels 1 and 2,
// and the wrong slot 7 level 3. It depends on both selections, so a change to either calls for a
// new numbering.
void CTatouMatchSystem::SetStackOrder(int32_t side)
{
    Side& own = m_Side[side];
    const Side& other = m_Side[1 - side];
    int32_t level = 0;
    // Both sides' correct, both sides' wrong, own correct, own wrong.
    for (int32_t pass = 0; pass < 4; pass++) {
        const int32_t shared = pass < 2 ? 1 : 0;
        const int32_t correct = pass % 2 == 0 ? 1 : 0;
        for (int32_t i = 0; i < m_iChoiceNum; i++) {
            if (own.select[i] && (other.select[i] ? 1 : 0) == shared && m_iCorrect[i] == correct) {
                own.stackNo[i] = level++;
            }
        }
    }
}

// The countdown on k moves on matching slots alone. Returns -1 when there are k or fewer matches,
// so callers that index with the result must keep k below the number of free slots.
int32_t CTatouMatchSystem::NthFree(int32_t want, const int32_t* taken, int32_t k) const
{
    for (int32_t i = 0; i < m_iChoiceNum; i++) {
        if (m_iCorrect[i] == want && !taken[i] && k-- == 0) {
            return i;
        }
    }
    return -1;
}

// Selects for the rival relative to the own side's number of picks, so the own selection must be
// complete before this runs. Mode 0 picks correct slots alone; mode 1 adds one wrong slot.
void CTatouMatchSystem::DecideCpu()
{
    Side& cpu = m_Side[1];
    cpu.decided = 1;
    const int32_t r1 = int32_t(jbRandomInt(100));
    // When every slot is correct there is no wrong one to add, so mode 0 is forced.
    m_iCpuMode = r1 < m_iCpuCorrect || m_iCorrectAnswerNum == m_iChoiceNum ? 0 : 1;
    const int32_t r2 = int32_t(jbRandomInt(100));
    const int32_t* rate = m_iCpuNumRate;
    // With rates 20, 30 and 40 the limits are 20, 50 and 90: a draw of 55 gives kind 2, and 95
    // gives kind 3.
    m_iCpuNumKind = r2 < rate[0] ? 0 : r2 < rate[0] + rate[1] ? 1 : r2 < rate[0] + rate[1] + rate[2] ? 2 : 3;
    auto freeOf = [&](int32_t want) {
        int32_t n = 0;
        for (int32_t i = 0; i < m_iChoiceNum; i++) {
            n += m_iCorrect[i] == want && !cpu.select[i] ? 1 : 0;
        }
        return n;
    };
    // Does nothing once the wanted kind is used up, so asking for more picks than there are free
    // slots is harmless.
    auto pickOne = [&](int32_t want) {
        const int32_t a = freeOf(want);
        if (a > 0) {
            cpu.select[NthFree(want, cpu.select, int32_t(jbRandomInt(uint32_t(a))))] = 1;
        }
    };
    const int32_t s = SelectNum(0);
    // Picks of the amount kinds in mode 0 and mode 1; kind 0 draws a random count of correct ones.
    const int32_t kAmount[4][2] = {{0, 0}, {1, 0}, {0, -1}, {-1, -2}};
    // May end up zero or negative, and the pick loop then doesn't run. With one own pick, kind 3
    // in mode 1 gives 1 - 2 = -1, leaving just the wrong slot.
    int32_t n = 0;
    bool skipToSeven = false, skipToSix = false;
    if (m_iCpuNumKind == 0) {
        const int32_t a = freeOf(1);
        if (a == 0) {
            (m_iCpuMode == 0 ? skipToSeven : skipToSix) = true;
        } else {
            n = int32_t(jbRandomInt(uint32_t(a)));
        }
    } else {
        n = s + kAmount[m_iCpuNumKind][m_iCpuMode];
    }
    if (!skipToSeven && !skipToSix) {
        for (int32_t t = 0; t < n; t++) {
            pickOne(1);
        }
    }
    if (!skipToSeven && m_iCpuMode == 1) {
        pickOne(0);
    }
    // Keeps the rival from standing with an empty stack, for instance after kind 0 in mode 0 drew
    // a count of 0.
    if (SelectNum(1) == 0) {
        pickOne(1);
    }
    SetStackOrder(1);
}

// The height of the taller stack still standing. It can shrink during the reveal, so a loop should
// ask again after every step: with four own levels and two rival ones, a collapse at n = 3 lowers
// it from 4 to 2.
int32_t CTatouMatchSystem::RevealSteps() const
{
    const int32_t own = m_Side[0].collapsed ? 0 : SelectNum(0);
    const int32_t rival = m_Side[1].collapsed ? 0 : SelectNum(1);
    return own > rival ? own : rival;
}

// Reveals level n on both sides. Levels must come in order from 0, since the count grows by one
// per correct level and a collapse ends that side for good.
void CTatouMatchSystem::RevealStep(int32_t n)
{
    const int32_t col = kStackColumns[n < 9 ? n : 9];
    char path[32];
    snprintf(path, sizeof path, "se/k_tsumiage%d.adx", n < 9 ? n + 1 : 10);
    QuizFx_PlaySe(path, col);
    int32_t code[2] = {};
    for (int32_t side = 0; side < 2; side++) {
        Side& s = m_Side[side];
        if (s.collapsed) {
            continue;
        }
        // The rival's sound is left out while the own stack still plays the same level.
        const bool sound = side == 0 || m_Side[0].collapsed || SelectNum(0) <= n;
        for (int32_t i = 0; i < m_iChoiceNum; i++) {
            if (!s.select[i] || s.stackNo[i] != n) {
                continue;
            }
            if (m_iCorrect[i]) {
                if (sound) {
                    QuizFx_PlaySe("se/08_Seikai.adx", 8);
                }
                s.count++;
                // Cue code of a correct level; a side that has collapsed or has no such level
                // keeps 0.
                code[side] = 1001 + side + 100 * n;
            } else {
                if (sound) {
                    QuizFx_PlaySe("se/10_Fuseikai.adx", 11);
                }
                s.collapsed = 1;
                s.count = 0;
                s.failStep = n;
            }
        }
    }
    DebugLog("%d,%d", code[0], code[1]);
    // Read after both sides were handled, so a stack that collapsed in this very step no longer
    // counts towards the height.
    const int32_t r = RevealSteps();
    for (int32_t& c : code) {
        if (c != 0 && r >= 1 && r <= 9 && n < r) {
            // Swaps the level inside the code for the table's. With r = 3 and n = 1 the row gives
            // 5, so the own code 1101 gains 400 and becomes 1501.
            c += 100 * (kCueLevel[r][n] - n);
        }
    }
    // Own code in the low 16 bits, rival's in the high ones. The largest code is 1902, so neither
    // half spills over.
    const int32_t data[5] = {code[0] + 65536 * code[1], 0, 0, 0, 0};
    ScrDspMgr_Request(kSlotCamera, 3, data);
}

// Call it once, after the last reveal step: it sets bonus to 1, and Update pays for each such
// start. The bonus doesn't depend on winning, so in a draw of two perfect stacks both sides get
// it.
void CTatouMatchSystem::GetResult()
{
    const int32_t p = m_Side[0].count, r = m_Side[1].count;
    if (p > r) {
        m_cResult = 1;
        QuizFx_PlaySe("se/Win.adx", 366);
    } else if (r > p) {
        m_cResult = 2;
        QuizFx_PlaySe("se/Lose.adx", 306);
    } else {
        m_cResult = 0;
        QuizFx_PlaySe("se/Draw.adx", 234);
        QuizFx_PlayVoice("system_mirk/mirk_000000062.adx", 1323);
    }
    DebugLog("GetResult():%d", m_cResult);
    if (p == m_iCorrectAnswerNum) {
        QuizFx_PlaySe("se/title_kagayaki.adx", 512);
        QuizFx_PlayVoice("system_mirk/300000062.adx", 187);
        m_Side[0].bonus = 1;
    }
    if (r == m_iCorrectAnswerNum) {
        m_Side[1].bonus = 1;
    }
}

int32_t CTatouMatchSystem::SelectNum(int32_t side) const
{
    int32_t n = 0;
    for (int32_t i = 0; i < m_iChoiceNum; i++) {
        n += m_Side[side].select[i] ? 1 : 0;
    }
    return n;
}

int32_t CTatouMatchSystem::WrongNum(int32_t side) const
{
    int32_t n = 0;
    for (int32_t i = 0; i < m_iChoiceNum; i++) {
        n += m_Side[side].select[i] && !m_iCorrect[i] ? 1 : 0;
    }
    return n;
}

void CTatouMatchSystem::Update()
{
    // The bonus display runs out after 90 frames and then pays its side.
    for (int32_t side = 0; side < 2; side++) {
        Side& s = m_Side[side];
        if (s.bonus != 1) {
            continue;
        }
        s.bonusTime += FrameTimer_GetFrameDelta();
        // Strictly greater, so with a delta of 1 per frame a sum of exactly 90 still waits and the
        // payment comes on the 91st update.
        if (s.bonusTime > kBonusFrames) {
            s.bonus = 2;
            DebugLog(side == 0 ? "[CTatouMatchSystem] m_bBonusOut_P %d" : "[CTatouMatchSystem] m_bBonusOut_R %d", 1);
            QuizMgr_Event(side == 0 ? 2 : 3, kBonusPoints, 0, 4);
        }
    }
    // Placed after the bonus loop because the bonus has to run out while input is closed, and on
    // the tutorial board too.
    if (!m_bLoaded || m_bTutorial || !m_bInput) {
        return;
    }
    float r[4];
    for (int32_t i = 0; i < m_iChoiceNum; i++) {
        TatouMatchSystem_SlotRect(i, r);
        if (TouchPanel_IsInRectXY(r[0], r[1], r[2], r[3])) {
            // Locking and returning at once let one touch toggle a single slot and keep it from
            // reaching the decide button as well.
            TouchPanel_Lock();
            Toggle(i, 1);
            return;
        }
    }
    TatouMatchSystem_DecideRect(r);
    // An empty selection can't be decided by touch.
    if (SelectNum(0) > 0 && TouchPanel_IsInRectXY(r[0], r[1], r[2], r[3])) {
        TouchPanel_Lock();
        Decide();
    }
}

// Minimal: the slots as text, a selected one marked, until the stacking screen exists.
void CTatouMatchSystem::Draw()
{
    // The list is tied to open input, so it disappears as soon as Decide clears m_bInput.
    if (!m_bLoaded || !m_bInput) {
        return;
    }
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    FontPrint_Reset();
    FontPrint_SetHAlign(1);
    float r[4];
    for (int32_t i = 0; i < m_iChoiceNum; i++) {
        TatouMatchSystem_SlotRect(i, r);
        FontPrint_Printf(int32_t((r[0] + r[2]) / 2), int32_t((r[1] + r[3]) / 2), m_Side[0].select[i] ? "[%s]" : "%s",
                         m_szChoice[i]);
    }
}

// ---- the free functions

void TatouMatchSystem_Create(PnTask* parent)
{
    if (g_pTatou == nullptr) {
        new CTatouMatchSystem(parent);
    }
}

void TatouMatchSystem_Delete()
{
    if (g_pTatou != nullptr) {
        // The pointer is cleared right after Kill, so a new match can be created without waiting
        // for the old object's destructor.
        g_pTatou->Kill();
        g_pTatou = nullptr;
    }
}

void TatouMatchSystem_SetQuestion(CQuizQuestion* question, int32_t seed, int32_t tutorial)
{
    if (g_pTatou != nullptr) {
        g_pTatou->SetQuestion(question, seed, tutorial);
    }
}

void TatouMatchSystem_OpenInput()
{
    if (g_pTatou != nullptr) {
        g_pTatou->m_bInput = 1;
    }
}

void TatouMatchSystem_CloseInput()
{
    if (g_pTatou != nullptr) {
        g_pTatou->m_bInput = 0;
    }
}

void TatouMatchSystem_ToggleSelect(int32_t slot)
{
    if (g_pTatou != nullptr) {
        g_pTatou->Toggle(slot, 1);
    }
}

void TatouMatchSystem_PresetSelect(int32_t slot)
{
    if (g_pTatou != nullptr) {
        g_pTatou->Toggle(slot, 0);
    }
}

void TatouMatchSystem_Decide()
{
    if (g_pTatou != nullptr) {
        g_pTatou->Decide();
    }
}

int32_t TatouMatchSystem_IsDecided() { return g_pTatou != nullptr ? g_pTatou->m_Side[0].decided : 0; }

int32_t TatouMatchSystem_IsBothDecided()
{
    return g_pTatou != nullptr && g_pTatou->m_Side[0].decided && g_pTatou->m_Side[1].decided ? 1 : 0;
}

// Bit i stands for slot i, the form TatouMatchSystem_SetRivalSelectBits takes: slots 0 and 2 give
// 5.
uint16_t TatouMatchSystem_GetSelectBits()
{
    uint16_t bits = 0;
    for (int32_t i = 0; g_pTatou != nullptr && i < g_pTatou->m_iChoiceNum; i++) {
        bits = uint16_t(bits | (g_pTatou->m_Side[0].select[i] ? 1u << i : 0u));
    }
    return bits;
}

void TatouMatchSystem_SetRivalSelectBits(uint16_t mask)
{
    CTatouMatchSystem* s = g_pTatou;
    if (s == nullptr) {
        return;
    }
    // Needs the board first, as m_iChoiceNum is 0 before SetQuestion. Bits beyond the board are
    // ignored; 0x81 selects slots 0 and 7.
    for (int32_t i = 0; i < s->m_iChoiceNum; i++) {
        s->m_Side[1].select[i] = mask >> i & 1;
    }
    s->m_Side[1].decided = 1;
    s->SetStackOrder(1);
}

void TatouMatchSystem_DecideCpu()
{
    if (g_pTatou != nullptr) {
        g_pTatou->DecideCpu();
    }
}

void TatouMatchSystem_StartReveal()
{
    if (g_pTatou != nullptr) {
        // Both stacks are numbered anew, since either may have been ordered before the other
        // side's selection was known.
        g_pTatou->SetStackOrder(0);
        g_pTatou->SetStackOrder(1);
    }
}

int32_t TatouMatchSystem_GetRevealSteps() { return g_pTatou != nullptr ? g_pTatou->RevealSteps() : 0; }

void TatouMatchSystem_RevealStep(int32_t n)
{
    if (g_pTatou != nullptr && n >= 0 && n < TATOU_SLOTS_MAX) {
        g_pTatou->RevealStep(n);
    }
}

void TatouMatchSystem_GetResult()
{
    if (g_pTatou != nullptr) {
        g_pTatou->GetResult();
    }
}

int32_t TatouMatchSystem_GetResultCode()
{
    if (g_pTatou == nullptr) {
        return 0;
    }
    const int32_t p = g_pTatou->m_Side[0].count, r = g_pTatou->m_Side[1].count;
    // Worked out from the counts each time, so it can be asked before GetResult has run.
    return p > r ? 1 : r > p ? 2 : 0;
}

int32_t TatouMatchSystem_GetCorrectAnswerNum() { return g_pTatou != nullptr ? g_pTatou->m_iCorrectAnswerNum : 0; }

int32_t TatouMatchSystem_GetChoiceNum() { return g_pTatou != nullptr ? g_pTatou->m_iChoiceNum : 0; }

int32_t TatouMatchSystem_GetSelectNum(int32_t side)
{
    return g_pTatou != nullptr && (side == 0 || side == 1) ? g_pTatou->SelectNum(side) : 0;
}

int32_t TatouMatchSystem_GetWrongNum(int32_t side)
{
    return g_pTatou != nullptr && (side == 0 || side == 1) ? g_pTatou->WrongNum(side) : 0;
}

int32_t TatouMatchSystem_GetCount(int32_t side)
{
    return g_pTatou != nullptr && (side == 0 || side == 1) ? g_pTatou->m_Side[side].count : 0;
}

int32_t TatouMatchSystem_IsCorrect(int32_t slot)
{
    return g_pTatou != nullptr && slot >= 0 && slot < TATOU_SLOTS_MAX ? g_pTatou->m_iCorrect[slot] : 0;
}

// Minimal: two columns, 80 pixels a row, the tutorial pointer's places; the stacking screen's
// layout replaces them.
void TatouMatchSystem_SlotRect(int32_t slot, float out[4])
{
    // Slots run left to right, then down. Slot 5 has its centre at 647, 534, giving left 527, top
    // 504, right 767 and bottom 564. Update and Draw share these rectangles, so touch and text
    // move together.
    const float x = 375.0f + 272.0f * float(slot % 2);
    const float y = 374.0f + 80.0f * float(slot / 2);
    out[0] = x - 120.0f;
    out[1] = y - 30.0f;
    out[2] = x + 120.0f;
    out[3] = y + 30.0f;
}

// Minimal: see TatouMatchSystem_SlotRect.
void TatouMatchSystem_DecideRect(float out[4])
{
    // Spans 795 to 955 across, clear of the right column's edge at 767, so no point belongs to
    // both a slot and this button.
    out[0] = 875.0f - 80.0f;
    out[1] = 616.0f - 30.0f;
    out[2] = 875.0f + 80.0f;
    out[3] = 616.0f + 30.0f;
}
