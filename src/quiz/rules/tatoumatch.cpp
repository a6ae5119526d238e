// tatoumatch.cpp -- the multiple-answer match: the slots drawn from the question, the selections,
// the CPU rival, the stack order and reveal, the result and the perfect bonus, and its screen: the
// buttons, the two stacks with their marks, the falling stacks, the counts and the result
#include "quiz/rules/tatoumatch.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "devices/touchpanel.h"
#include "displays/quizscreen/scrdsp.h"
#include "framework/task/pntask.h"
#include "gameparam/cpuparam.h"
#include "graphics/hyenv.h"
#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbrandom.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizfx.h"
#include "quiz/submgr/internal/subparts.h"
#include "quizdata/question.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"
#include "render/text/fontprint.h"

namespace {

// Runs a two-sided match in which each side stacks its chosen answers and loses the whole stack at
// its first wrong one. The free functions drive a single system object through g_pTatou and do
// nothing, or return 0, without one. SetQuestion draws the board, both selections are fixed,
// StartReveal orders the stacks, and RevealStep is then called level by level before GetResult.
// Both sides keep their state in m_Side, 0 for the player and 1 for the rival. Update carries on
// what these calls start: the wait before a fall, the fall itself, the moving counts and the
// payment of the bonus.
constexpr int32_t kTextMax = 64;
// Weights of k + 1 correct slots by quiz level (0, 1, any other).
const int32_t kCorrectRate[3][TATOU_SLOTS_MAX] = {
    {0, 0, 0, 0, 30, 30, 25, 15, 0, 0},
    {0, 0, 0, 0, 10, 20, 25, 20, 15, 10},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 100},
};
// Sound column for each 0-based level, paired with the k_tsumiage files 1 to 10; the last entry
// serves level 9.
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
// A collapsed stack waits before it falls: the own one 90 frames, the rival's 91.
constexpr float kCollapseWait[2] = {90.0f, 91.0f};
// Velocities are in pixels per frame, with y growing downwards. An item starts at 10 upwards,
// slows by 1 each frame and then drops.
constexpr float kFallSpread = 10.0f, kFallUp = -10.0f, kGravity = 1.0f;
constexpr int32_t kBonusPoints = 5;
constexpr int32_t kSlotCamera = 23;

struct TutorialSlot {
    const char* text;
    int32_t correct;
};
// Five entries are correct; SetQuestion sets m_iCorrectAnswerNum to 5 by hand, so the two must
// change together.
const TutorialSlot kTutorial[8] = {{"栃木", 1}, {"山形", 0}, {"埼玉", 1}, {"石川", 0},
                                   {"山梨", 1}, {"滋賀", 1}, {"奈良", 1}, {"広島", 0}};

// State of one side. The arrays run by slot, except stackPos, which runs by level in the stack.
struct Side {
    int32_t select[TATOU_SLOTS_MAX] = {};
    // Level from the bottom, starting at 0. It means something only where select is set, as other
    // slots keep 0 or an old value.
    int32_t stackNo[TATOU_SLOTS_MAX] = {};
    int32_t decided = 0;
    // Correct answers revealed so far, and the side's score. A collapse sets it back to 0.
    int32_t count = 0;
    int32_t collapsed = 0;
    int32_t failStep = 0; // m_iFailStep_P / m_iFailStep_R: the level that broke the stack
    int32_t bonus = 0;    // the perfect bonus display was started
    int32_t bonusOut = 0; // its out animation plays; the points follow when it has hidden
    // Where each slot's item is drawn now. SetStackOrder copies the place of its level here, and
    // the fall moves it on from there.
    float itemPos[TATOU_SLOTS_MAX][3] = {};
    float stackPos[TATOU_SLOTS_MAX][3] = {};
    float countPos[3] = {};
    float fallVel[TATOU_SLOTS_MAX][3] = {};
    // Set from the collapse until the fall begins; the broken item is drawn larger during that
    // time.
    int32_t collapseWait = 0;
    float waitTime = 0.0f;
    int32_t falling = 0;
};

// The numbered sprites of the screen.
enum : int32_t {
    SPR_BUTTON = 0,      // 0-9 the player's buttons
    SPR_ITEM = 10,       // 10-19 the player's stacked items
    SPR_END = 20,        // the end button
    SPR_PLATE = 21,      // the instruction plate
    SPR_POS_ANSWER = 22, // elements 0 and 1 the stack bases, 2 and 3 the selection counts
    SPR_ANSWER_BASE = 23,
    SPR_WAIT = 24,
    SPR_SELCOUNT = 25, // 25 the player's selection count, 26 the rival's
    SPR_COUNT_P = 27,  // the running count and result panel of the player (27, 28) and the rival (29, 30)
    SPR_MARU = 31,     // 31-40 the player's circle marks, 71-80 the rival's
    SPR_BATU = 41,     // 41-50 the player's cross marks, 81-90 the rival's
    SPR_BUTTON_R = 51, // never shown
    SPR_ITEM_R = 61,
    SPR_WIN = 91,
    SPR_SIGN = 92,
    SPR_WORDS = 94,      // you win, you lose, draw
    SPR_POS_RESULT = 97, // elements 2 and 3 place the bonus displays
    SPR_BONUS = 98,      // 98 the player's bonus display, 99 the rival's
};
// Per side: the first item, circle and cross mark, the running count.
constexpr int32_t kItem[2] = {SPR_ITEM, SPR_ITEM_R};
constexpr int32_t kMaru[2] = {SPR_MARU, SPR_MARU + 40};
constexpr int32_t kBatu[2] = {SPR_BATU, SPR_BATU + 40};
constexpr int32_t kRunning[2] = {SPR_COUNT_P, SPR_COUNT_P + 2};
// The count stands 50 to the right of the player's stack and 50 to the left of the rival's.
constexpr float kCountOffset[2][2] = {{50.0f, -25.0f}, {-50.0f, -25.0f}};
constexpr float kCountTarget[2][2] = {{342.0f, 532.0f}, {682.0f, 532.0f}};
constexpr float kMarkOffset[2] = {100.0f, -100.0f};
constexpr float kStackStep = 41.0f, kBlinkFrames = 100.0f, kMoveInFrames = 20.0f, kReplayDelay = 12.0f;

// The sprite table: first sprite, count, animation, start clip, priority, the sprite (and its
// first element, two elements apart for several) it hangs on; common: the result words' group.
struct MatchSprite {
    int32_t first, count;
    const char* anim;
    int32_t clip, priority;
    // -1 hangs on nothing, kFrame on the button frame, and other values are an index into m_Spr.
    int32_t attach, element;
    bool common;
};
constexpr int32_t kFrame = -2; // hangs on the button frame
const MatchSprite kMatchSprites[] = {
    {SPR_BUTTON, 10, "Quiz_Tumikasane_Button", 2, 4996, kFrame, 0, false},
    {SPR_ITEM, 10, "Quiz_Tumikasane_InactiveButton", 2, 4998, -1, 0, false},
    {SPR_END, 1, "Quiz_Tumikasane_ButtonEnd", 2, 4996, kFrame, 20, false},
    {SPR_PLATE, 1, "Quiz_Tumikasane_text", 2, 4996, -1, 0, false},
    {SPR_POS_ANSWER, 1, "Quiz_Tumikasane_Pos_Answer", 0, 5000, -1, 0, false},
    {SPR_ANSWER_BASE, 1, "Quiz_Tumikasane_Base_03", 2, 5000, -1, 0, false},
    {SPR_WAIT, 1, "Quiz_Tumikasane_Wait", 2, 4998, -1, 0, false},
    {SPR_SELCOUNT, 2, "Quiz_Tumikasane_CountNumber", 2, 4996, SPR_POS_ANSWER, 2, false},
    {SPR_COUNT_P, 1, "Quiz_Tumikasane_ResultNumber", 2, 3990, -1, 0, false},
    {SPR_COUNT_P + 1, 1, "Quiz_Tumikasane_Answer", 0, 3990, -1, 0, false},
    {SPR_COUNT_P + 2, 1, "Quiz_Tumikasane_ResultNumber", 2, 3990, -1, 0, false},
    {SPR_COUNT_P + 3, 1, "Quiz_Tumikasane_Answer", 0, 3990, -1, 0, false},
    {SPR_MARU, 10, "Quiz_Tumikasane_maru", 2, 4992, -1, 0, false},
    {SPR_BATU, 10, "Quiz_tumikasane_batu", 2, 4992, -1, 0, false},
    {SPR_BUTTON_R, 10, "Quiz_Tumikasane_Button", 2, 4996, -1, 0, false},
    {SPR_ITEM_R, 10, "Quiz_Tumikasane_InactiveButton", 2, 4998, -1, 0, false},
    {SPR_MARU + 40, 10, "Quiz_Tumikasane_maru", 2, 4000, -1, 0, false},
    {SPR_BATU + 40, 10, "Quiz_tumikasane_batu", 2, 4000, -1, 0, false},
    {SPR_WIN, 1, "Quiz_Tumikasane_WinEfect", 0, 3998, -1, 0, false},
    {SPR_SIGN, 1, "Quiz_Tumikasane_ResultSign", 2, 3998, -1, 0, false},
    {SPR_WORDS, 1, "Quiz_Result_YouWin", 0, 3000, -1, 0, true},
    {SPR_WORDS + 1, 1, "Quiz_Result_YouLose", 0, 3000, -1, 0, true},
    {SPR_WORDS + 2, 1, "Quiz_Result_Draw", 0, 3000, -1, 0, true},
    {SPR_POS_RESULT, 1, "Quiz_Tumikasane_Pos_Result", 0, 5000, -1, 0, false},
    {SPR_BONUS, 2, "Quiz_Tumikasane_BonusPt", 2, 3000, SPR_POS_RESULT, 2, false},
};

void SetupMatchSprite(CSprite* s, const char* anim, int32_t clip, int32_t priority, bool common)
{
    const std::string a = std::string(common ? "quiz_common/PXA/" : "quiz_tsumikasane/PXA/") + anim;
    subparts::SetupHidden(
        s, common ? "quiz_common/PXC/Wz_Quiz_Result" : "quiz_tsumikasane/PXC/Wzv2_Quiz_Tumikasane", a.c_str(),
        common ? "quiz_common/TEX/Wz_Quiz_Result" : "quiz_tsumikasane/TEX/Wzv2_Quiz_Tumikasane", priority, clip);
}

// Visible, clip c from frame 0 then n (n -1: nothing queued, looping off), hiding at its end when
// asked.
void ShowClip(CSprite* s, int32_t clip, int32_t next, int32_t autoHide = 0)
{
    s->SetVisible(1);
    // A clip queued earlier would otherwise still follow the new one. Auto-hide is rewritten each
    // time for the same reason.
    s->ClearNextClip();
    s->SetClip(clip);
    s->SetFrame(0.0f);
    s->SetAutoHide(autoHide);
    if (next >= 0) {
        s->SetNextClip(next);
    } else {
        s->SetLoop(0);
    }
}

// A number shown on its number clip, then back on the clip it plays.
void ShowNumber(CSprite* s, int32_t numberClip, int32_t value)
{
    const int32_t clip = s->GetClip();
    const float frame = s->GetFrame();
    WzMisc::DrawSpriteCell(s, numberClip, value);
    s->SetClip(clip);
    s->SetFrame(frame);
}

// Builds a new matrix on each call, so the position is absolute and does not add up from frame to
// frame.
void Translate(CSprite* s, float x, float y, float scale = 1.0f)
{
    jbMatrix m;
    jbMakeTranslationMatrix(&m, x, y, 0.0f);
    jbScaleMatrix(&m, &m, scale, scale, 1.0f);
    s->SetMatrix(&m);
}

void XY(const CSprite& s, int32_t element, float* out)
{
    // A missing element gives the origin instead of stopping the layout.
    const SpriteElementValues* v = s.GetElementValues(element);
    out[0] = v != nullptr ? v->x : 0.0f;
    out[1] = v != nullptr ? v->y : 0.0f;
    out[2] = 0.0f;
}

} // namespace

class CTatouMatchSystem : public PnTask {
public:
    explicit CTatouMatchSystem(PnTask* parent);
    ~CTatouMatchSystem() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;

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
    void Collapse(int32_t side);
    void UpdateBonus();
    void UpdateCollapse(float dt);
    // ---- the screen
    void LoadLayout();
    void OpenInput();
    void CloseInput();
    void ShowToggle(int32_t slot);
    void ShowDecide();
    void ShowReveal();
    void RevealItem(int32_t side, int32_t slot, int32_t level, int32_t correct);
    void UpdateCountNumbers();
    void ShowResult();
    void UpdateSprites(float dt);
    void TouchInput();
    void DrawItems(int32_t side);
    void DrawTexts(int32_t side);
    CSprite* Spr(int32_t i) { return i >= 0 && i < kSprites ? &m_Spr[i] : nullptr; }

    CQuizQuestion* m_pQuestion = nullptr;
    char m_szQuestion[512] = {};
    char m_szChoice[TATOU_SLOTS_MAX][kTextMax] = {};
    int32_t m_iCorrect[TATOU_SLOTS_MAX] = {};
    // Covers the first 64 choices of a question; the loops over choices stop at the same number.
    int32_t m_iChoiceUsed[64] = {};
    Side m_Side[2];
    int32_t m_iCpuCorrect = 0;
    int32_t m_iCpuNumRate[3] = {};
    float m_fCpuValue = 0.0f;
    // 0 picks correct answers only, 1 adds one wrong answer.
    int32_t m_iCpuMode = 0;
    // Size of the CPU's answer against the player's: 0 random, 1 one more, 2 the same, 3 one
    // fewer.
    int32_t m_iCpuNumKind = 0;
    int32_t m_iLevel = 0;
    int32_t m_iChoiceNum = 0;
    int32_t m_iCorrectAnswerNum = 0;
    // 0 for a draw, 1 when the player wins, 2 when the rival wins.
    int32_t m_cResult = 0;
    int32_t m_bTutorial = 0;
    int32_t m_bInput = 0;
    int32_t m_bLoaded = 0;
    float m_fBonusTime = 0.0f;
    CTouchArea m_TouchArea;
    // The screen: the button frame (element 2i places button i, 20 the end button), the question
    // base and the numbered sprites (SPR_*).
    static constexpr int32_t kSprites = 100;
    CSprite m_ButtonFrame;
    CSprite m_QuestionBase;
    CSprite m_Spr[kSprites];
    int32_t m_bMoveIn = 0;
    float m_fMoveInTime = 0.0f;
    // Level whose stacking sound is to be repeated, or -1 when none is waiting.
    int32_t m_iReplaySound = -1;
    float m_fReplayTime = 0.0f;
    float m_fBlinkTime = 0.0f;
};

namespace {
CTatouMatchSystem* g_pTatou;
} // namespace

CTatouMatchSystem::CTatouMatchSystem(PnTask* parent) : PnTask(parent)
{
    g_pTatou = this;
    TouchArea_Init(&m_TouchArea);
    // The CPU values are read only for this game kind and stay 0 otherwise.
    if (QuizMgr_CheckGameKind()) {
        const uint8_t* rec = QuizMgr_GetCurIndexRecord();
        m_fCpuValue = CpuParam_GetValue(rec != nullptr ? rec[9] : 0);
        // The chance of an all-correct answer in percent, scaled and cut to a whole number: 60
        // with a value of 0.5 gives 30.
        m_iCpuCorrect = int32_t(float(CpuParam_GetInt(53)) * m_fCpuValue);
        for (int32_t i = 0; i < 3; i++) {
            m_iCpuNumRate[i] = CpuParam_GetInt(54 + i);
        }
    }
}

CTatouMatchSystem::~CTatouMatchSystem()
{
    TouchArea_Destroy(&m_TouchArea);
    // Delete clears the pointer before the task is gone, and Create may have set a new one since.
    // Only the object still registered may clear it.
    if (g_pTatou == this) {
        g_pTatou = nullptr;
    }
}

// Expects a new object: the correct and used flags are not cleared here, and the draw adds to what
// is set. A null question gets the tutorial board as well.
void CTatouMatchSystem::SetQuestion(CQuizQuestion* q, int32_t seed, int32_t tutorial)
{
    // The draws for the number, the places and the texts all follow from this seed, so their order
    // is part of the result.
    jbSetRandomSeed(uint64_t(int64_t(seed)));
    m_pQuestion = q;
    if (tutorial || q == nullptr) {
        m_iLevel = 0;
        m_iChoiceNum = 8;
        m_iCorrectAnswerNum = 5;
        strcpy(m_szQuestion, "次のうち、海に面していない都道府県はどれ？");
        for (int32_t i = 0; i < 8; i++) {
            strcpy(m_szChoice[i], kTutorial[i].text);
            m_iCorrect[i] = kTutorial[i].correct;
        }
        // Turns touch input off for good on this object; the tutorial selects through the free
        // functions.
        m_bTutorial = 1;
        TouchArea_SetGroup(&m_TouchArea, "quiz/tatou_match_8");
    } else {
        snprintf(m_szQuestion, sizeof m_szQuestion, "%s", q->GetText());
        m_iLevel = QuizMgr_GetQuizLevel();
        // Level 0 plays with 8 slots and the others with 10. The touch group and the frame clip in
        // LoadLayout have to match this number.
        m_iChoiceNum = m_iLevel == 0 ? 8 : 10;
        TouchArea_SetGroup(&m_TouchArea, m_iChoiceNum == 8 ? "quiz/tatou_match_8" : "quiz/tatou_match");
        ChooseCorrectAnswerNum(q);
        FillChoices(q);
    }
    // The layout comes after the level is known, because the button frame starts on another clip
    // for level 0.
    LoadLayout();
    m_bLoaded = 1;
}

// Draws how many slots are correct, adjusts that to what the question can supply, and marks random
// slots. FillChoices relies on these marks.
void CTatouMatchSystem::ChooseCorrectAnswerNum(CQuizQuestion* q)
{
    const int32_t* rate = kCorrectRate[m_iLevel == 0 ? 0 : m_iLevel == 1 ? 1 : 2];
    const int32_t r = int32_t(jbRandomInt(100));
    int32_t sum = 0;
    for (int32_t k = 0; k < m_iChoiceNum; k++) {
        // Running sum over the weights. On level 0 a draw of 65 passes 30 and 60 and stops at 85,
        // which is k = 6 and so 7 correct slots.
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
    int32_t c = 0, w = 0;
    const int32_t n = q->GetChoiceCount() < 64 ? q->GetChoiceCount() : 64;
    for (int32_t i = 0; i < n; i++) {
        // Counts the correct and wrong choices not used yet.
        if (!m_iChoiceUsed[i]) {
            (q->GetChoice(i)->m_uFlags & CQuizChoice::kCorrect ? c : w)++;
        }
    }
    // Too few correct choices lower the number to c. Otherwise too few wrong ones raise it: with
    // 10 slots, 5 correct wanted and only 3 wrong choices left, it becomes 7.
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
        // Draws among the slots still unmarked, so no slot is marked twice. The countdown below
        // walks to the drawn one, counting unmarked slots only.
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

// Gives each slot a random unused choice of its kind. When the unused ones of that kind run out,
// the first choice of the kind is repeated.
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
        int32_t pick = first < 0 ? 0 : first;
        if (free > 0) {
            int32_t k = int32_t(jbRandomInt(uint32_t(free)));
            for (int32_t i = 0; i < n; i++) {
                // The countdown moves only on usable choices: with 2, 5 and 7 usable and k at 1,
                // choice 5 is taken.
                if (fits(i) && !m_iChoiceUsed[i] && k-- == 0) {
                    pick = i;
                    break;
                }
            }
        }
        // With an empty choice list n is 0, and the slot keeps its text instead of reading a
        // choice.
        if (pick < n) {
            m_iChoiceUsed[pick] = 1;
            snprintf(m_szChoice[s], kTextMax, "%s", q->GetChoice(pick)->GetText());
        }
        DebugLog(m_iCorrect[s] ? "[CTatouMatchSystem]O:%s" : "[CTatouMatchSystem]X:%s", m_szChoice[s]);
    }
}

// Works on the player's side only. It does not look at m_bInput or decided; TouchInput does the
// input check for touches.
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
    // Called after the flag has changed, because ShowToggle reads the flag and the new count.
    ShowToggle(slot);
}

void CTatouMatchSystem::Decide()
{
    QuizFx_PlaySe("se/20_Kettei.adx", 22);
    // Moves the chosen items to their stack places before ShowDecide makes them visible. The
    // rival's picks may still be missing, so this order is provisional until StartReveal sorts
    // again.
    SetStackOrder(0);
    ShowDecide();
    m_Side[0].decided = 1;
    m_bInput = 0;
}

// Assigns levels from the bottom in four passes. If the own side has 0, 2 and 5, the other has 2
// and 5, and only 5 is wrong, slot 2 gets level 0, slot 5 level 1 and slot 0 level 2. Shared picks
// come first in the same order on both sides, so they sit at equal levels. Calling it again simply
// replaces the earlier order.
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
                memcpy(own.itemPos[i], own.stackPos[level], sizeof(own.itemPos[i]));
                own.stackNo[i] = level++;
            }
        }
    }
}

int32_t CTatouMatchSystem::NthFree(int32_t want, const int32_t* taken, int32_t k) const
{
    for (int32_t i = 0; i < m_iChoiceNum; i++) {
        if (m_iCorrect[i] == want && !taken[i] && k-- == 0) {
            return i;
        }
    }
    // Fewer than k + 1 slots were free; pickOne avoids this by drawing k below the free count.
    return -1;
}

// Chooses the rival's slots relative to the player's count, so the player's selection has to be
// final by now. It only adds picks and expects the rival's side to be empty at the start.
void CTatouMatchSystem::DecideCpu()
{
    Side& cpu = m_Side[1];
    cpu.decided = 1;
    const int32_t r1 = int32_t(jbRandomInt(100));
    // With every slot correct there is no wrong one to add, so mode 0 is forced.
    m_iCpuMode = r1 < m_iCpuCorrect || m_iCorrectAnswerNum == m_iChoiceNum ? 0 : 1;
    const int32_t r2 = int32_t(jbRandomInt(100));
    const int32_t* rate = m_iCpuNumRate;
    // The three rates are laid end to end over the draw. With 20, 30 and 30, a draw of 45 gives
    // kind 1, and draws from 80 on give kind 3.
    m_iCpuNumKind = r2 < rate[0] ? 0 : r2 < rate[0] + rate[1] ? 1 : r2 < rate[0] + rate[1] + rate[2] ? 2 : 3;
    auto freeOf = [&](int32_t want) {
        int32_t n = 0;
        for (int32_t i = 0; i < m_iChoiceNum; i++) {
            n += m_iCorrect[i] == want && !cpu.select[i] ? 1 : 0;
        }
        return n;
    };
    auto pickOne = [&](int32_t want) {
        const int32_t a = freeOf(want);
        // Does nothing when no slot of the kind is left, so a request for too many picks ends up
        // with all there are.
        if (a > 0) {
            cpu.select[NthFree(want, cpu.select, int32_t(jbRandomInt(uint32_t(a))))] = 1;
        }
    };
    const int32_t s = SelectNum(0);
    // Picks of the amount kinds in mode 0 and mode 1; kind 0 draws a random count of correct ones.
    const int32_t kAmount[4][2] = {{0, 0}, {1, 0}, {0, -1}, {-1, -2}};
    int32_t n = 0;
    bool skipToSeven = false, skipToSix = false;
    if (m_iCpuNumKind == 0) {
        const int32_t a = freeOf(1);
        if (a == 0) {
            (m_iCpuMode == 0 ? skipToSeven : skipToSix) = true;
        } else {
            // The draw is below a, so this kind may ask for none and never for all the free
            // correct slots.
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
    // A negative or zero amount can leave the rival empty-handed, so one correct slot is taken
    // then.
    if (SelectNum(1) == 0) {
        pickOne(1);
    }
    SetStackOrder(1);
}

// Height of the tallest stack still standing. A collapsed side counts as 0, so the value can
// shrink during the reveal: with 3 against 5, it drops to 3 once the rival falls. A caller that
// loops over the levels should ask again after each step.
int32_t CTatouMatchSystem::RevealSteps() const
{
    const int32_t own = m_Side[0].collapsed ? 0 : SelectNum(0);
    const int32_t rival = m_Side[1].collapsed ? 0 : SelectNum(1);
    return own > rival ? own : rival;
}

// Reveals level n on both sides: plays the stacking sound, marks the items, raises the counts or
// collapses the stack, and sends the cue for the camera slot. Both stack orders must be final.
void CTatouMatchSystem::RevealStep(int32_t n)
{
    const int32_t col = kStackColumns[n < 9 ? n : 9];
    char path[32];
    snprintf(path, sizeof path, "se/k_tsumiage%d.adx", n < 9 ? n + 1 : 10);
    QuizFx_PlaySe(path, col);
    // The last level's sound is played a second time by Update after a short delay. The test runs
    // before the collapses of this step.
    if (n == RevealSteps() - 1) {
        m_iReplaySound = n;
        m_fReplayTime = 0.0f;
    }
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
            RevealItem(side, i, n, m_iCorrect[i]);
            if (m_iCorrect[i]) {
                if (sound) {
                    QuizFx_PlaySe("se/08_Seikai.adx", 8);
                }
                s.count++;
                // Thousands mark a hit, hundreds carry the level and the last digit the side: the
                // rival at level 3 gives 1302. A side with no correct item at this level keeps 0.
                code[side] = 1001 + side + 100 * n;
            } else {
                if (sound) {
                    QuizFx_PlaySe("se/10_Fuseikai.adx", 11);
                }
                // Collapse clears the count, so the correct answers below the wrong one are lost
                // too. failStep then tells the drawing which item broke the stack.
                Collapse(side);
                s.failStep = n;
            }
        }
    }
    UpdateCountNumbers();
    DebugLog("%d,%d", code[0], code[1]);
    // Read again, because a collapse in this step may have lowered the number.
    const int32_t r = RevealSteps();
    for (int32_t& c : code) {
        if (c != 0 && r >= 1 && r <= 9 && n < r) {
            // Swaps the plain level for the one in the cue table. With 5 steps, level 1 becomes 3,
            // so 1101 turns into 1301. A reveal of 10 steps has no row and keeps n.
            c += 100 * (kCueLevel[r][n] - n);
        }
    }
    // The player's code goes into the low 16 bits and the rival's into the high ones. The largest
    // code is 1902, so neither half overflows.
    const int32_t data[5] = {code[0] + 65536 * code[1], 0, 0, 0, 0};
    ScrDspMgr_Request(kSlotCamera, 3, data);
}

// Compares the final counts, starts the bonus displays and hands over to ShowResult, which reads
// m_cResult. Call it once after the last step, since each call starts the displays again.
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
    }
    // The bonus displays show 5 (the units digit only) and stand in their loop.
    for (int32_t side = 0; side < 2; side++) {
        if (m_Side[side].count != m_iCorrectAnswerNum) {
            continue;
        }
        CSprite& b = m_Spr[SPR_BONUS + side];
        // The digit is set before ShowClip, since setting it can change the clip being played.
        WzMisc::DrawSpriteCell(&b, 3, kBonusPoints);
        ShowClip(&b, 0, 2);
        m_Side[side].bonus = 1;
    }
    m_fBonusTime = 0.0f;
    ShowResult();
}

// Marks the side as fallen at once but only prepares the movement. UpdateCollapse starts the fall
// after the wait.
void CTatouMatchSystem::Collapse(int32_t side)
{
    Side& s = m_Side[side];
    s.collapsed = 1;
    s.count = 0;
    for (int32_t i = 0; i < m_iChoiceNum; i++) {
        // Centres the random part, so a draw from 0 to 10 gives a sideways speed from -5 to 5.
        s.fallVel[i][0] = jbRandomFloat(kFallSpread) - kFallSpread / 2.0f;
        s.fallVel[i][1] = kFallUp;
        s.fallVel[i][2] = 0.0f;
    }
    s.collapseWait = 1;
    s.waitTime = 0.0f;
}

// Once a display has stood 90 frames its out animation starts; its side is paid when it has hidden.
void CTatouMatchSystem::UpdateBonus()
{
    // Both displays share one timer, which runs only while at least one of them is visible.
    if (m_Spr[SPR_BONUS].IsVisible() || m_Spr[SPR_BONUS + 1].IsVisible()) {
        m_fBonusTime += FrameTimer_GetFrameDelta();
        if (m_fBonusTime > kBonusFrames) {
            for (int32_t side = 0; side < 2; side++) {
                Side& s = m_Side[side];
                // bonus goes from 1 to 2 here, so the out animation is started once for each side.
                if (s.bonus == 1 && !s.bonusOut) {
                    CSprite& b = m_Spr[SPR_BONUS + side];
                    b.ClearNextClip();
                    b.SetClip(1);
                    b.SetFrame(0.0f);
                    b.SetLoop(1);
                    b.SetAutoHide(1);
                    s.bonusOut = 1;
                    s.bonus = 2;
                }
            }
            m_fBonusTime = 0.0f;
        }
    }
    for (int32_t side = 0; side < 2; side++) {
        Side& s = m_Side[side];
        // Without an animation the display has nothing to play out.
        CSprite& b = m_Spr[SPR_BONUS + side];
        // Pays when the out animation has hidden the display. Clearing bonusOut afterwards keeps
        // the points from being paid again on the next frame.
        if (s.bonusOut && (!b.IsVisible() || b.GetClipLength() <= 0)) {
            b.SetVisible(0);
            QuizMgr_Event(side == 0 ? 2 : 3, kBonusPoints, 0, 4);
            DebugLog(side == 0 ? "[CTatouMatchSystem] m_bBonusOut_P %d" : "[CTatouMatchSystem] m_bBonusOut_R %d", 1);
            s.bonusOut = 0;
        }
    }
}

// Counts down the wait of each collapsed side and then releases its stack. The crash sound belongs
// to the player's side only and depends on whether there was a stack or a single item.
void CTatouMatchSystem::UpdateCollapse(float dt)
{
    for (int32_t side = 0; side < 2; side++) {
        Side& s = m_Side[side];
        if (!s.collapseWait) {
            continue;
        }
        s.waitTime += dt;
        if (s.waitTime > kCollapseWait[side]) {
            if (side == 0) {
                if (SelectNum(0) >= 2) {
                    QuizFx_PlaySe("se/kaito_kuzure.adx", 434);
                } else {
                    QuizFx_PlaySe("se/kaito_kuzure2.adx", 435);
                }
            }
            s.collapseWait = 0;
            s.falling = 1;
        }
    }
}

// Counts the selection itself and stays the same after a collapse, unlike count.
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

// Advances the screen by one frame. UpdateCollapse comes last, so a stack released in this frame
// starts to move in the next one.
void CTatouMatchSystem::Update()
{
    const float dt = FrameTimer_GetFrameDelta();
    UpdateSprites(dt);
    UpdateBonus();
    DrawLayer_Select(49);
    for (Side& side : m_Side) {
        if (!side.falling) {
            continue;
        }
        for (int32_t i = 0; i < m_iChoiceNum; i++) {
            // Speed changes before position. With dt at 1 the first steps are 9, 8 and 7 pixels
            // upwards, 45 in all at the top, and then the item drops.
            side.fallVel[i][1] += kGravity * dt;
            for (int32_t k = 0; k < 3; k++) {
                side.itemPos[i][k] += side.fallVel[i][k] * dt;
            }
        }
    }
    // Repeats the last stacking sound once and then clears the request.
    if (m_iReplaySound >= 0) {
        m_fReplayTime += dt;
        if (m_fReplayTime > kReplayDelay) {
            const int32_t n = m_iReplaySound;
            char path[32];
            snprintf(path, sizeof path, "se/k_tsumiage%d.adx", n < 9 ? n + 1 : 10);
            QuizFx_PlaySe(path, kStackColumns[n < 9 ? n : 9]);
            m_iReplaySound = -1;
        }
    }
    TouchInput();
    if (m_bMoveIn) {
        m_fMoveInTime += dt;
        for (int32_t side = 0; side < 2; side++) {
            float* c = m_Side[side].countPos;
            for (int32_t k = 0; k < 2; k++) {
                // Divides the remaining way by the remaining frames, which gives an even speed:
                // 190 pixels with 19 frames left moves 10, then 180 with 18 left moves 10 again.
                // The lower limit of 1 prevents overshooting, and from frame 20 on the target is
                // set exactly.
                c[k] = m_fMoveInTime >= kMoveInFrames
                           ? kCountTarget[side][k]
                           : c[k] + (kCountTarget[side][k] - c[k]) / std::max(1.0f, kMoveInFrames - m_fMoveInTime);
            }
        }
        m_bMoveIn = m_fMoveInTime >= kMoveInFrames ? 0 : 1;
    }
    UpdateCollapse(dt);
}

// Input counts only on a loaded board outside the tutorial and while m_bInput is set. Decide
// clears that flag, so no selection can be touched afterwards.
void CTatouMatchSystem::TouchInput()
{
    if (!m_bLoaded || m_bTutorial || !m_bInput) {
        return;
    }
    // The voice answers a new touch anywhere on the panel, before the hit test.
    if (TouchPanel_IsTrigger()) {
        QuizFx_PlayVoice("system_mirk/mirk_000000064.adx", 1325);
    }
    if (!TouchArea_HitTest(&m_TouchArea)) {
        return;
    }
    int32_t id = -1;
    if (TouchArea_GetHitId(&m_TouchArea, "panel", &id)) {
        if (id >= 0 && id < m_iChoiceNum) {
            Toggle(id, 1);
        }
    } else if (TouchArea_IsHit(&m_TouchArea, "end") && SelectNum(0) > 0) {
        Decide();
    }
}

// ---- the screen

void CTatouMatchSystem::LoadLayout()
{
    const char* frameAnim = "quiz_tsumikasane/PXA/Quiz_Tumikasane_Pos_Button";
    subparts::SetupHidden(&m_ButtonFrame, "quiz_tsumikasane/PXC/Wzv2_Quiz_Tumikasane", frameAnim,
                          "quiz_tsumikasane/TEX/Wzv2_Quiz_Tumikasane", 5000, m_iLevel == 0 ? 1 : 0);
    SetupMatchSprite(&m_QuestionBase, "Quiz_Tumikasane_Base_01", 2, 5000, false);
    for (const MatchSprite& row : kMatchSprites) {
        for (int32_t k = 0; k < row.count; k++) {
            CSprite* sp = Spr(row.first + k);
            // The stacked items lie 2 above their buttons.
            const int32_t priority = row.first == SPR_ITEM || row.first == SPR_ITEM_R ? 4996 + 2 : row.priority;
            SetupMatchSprite(sp, row.anim, row.clip, priority, row.common);
            if (row.attach == kFrame) {
                // Several sprites take every second element, so button 3 hangs on element 6. The
                // single end button names its element itself.
                sp->AttachTo(&m_ButtonFrame, row.count > 1 ? 2 * k : row.element);
            } else if (row.attach >= 0) {
                sp->AttachTo(Spr(row.attach), row.element + k);
            }
        }
    }
    m_Spr[SPR_WAIT].SetPriority(m_Spr[SPR_ANSWER_BASE].GetPriority() - 2);
    for (int32_t i = 0; i < TATOU_SLOTS_MAX; i++) {
        Side& p = m_Side[0];
        Side& r = m_Side[1];
        // The player's items start on their buttons, which also places the button texts until the
        // selection is decided.
        XY(m_ButtonFrame, 2 * i, p.itemPos[i]);
        XY(m_Spr[SPR_POS_ANSWER], 0, p.stackPos[i]);
        // Each level lies 41 pixels above the one below, so level 3 is 123 above the base.
        p.stackPos[i][1] -= kStackStep * float(i);
        XY(m_Spr[SPR_POS_ANSWER], 1, r.stackPos[i]);
        r.stackPos[i][1] -= kStackStep * float(i);
        // The rival has no buttons to start from; SetStackOrder gives its items their places.
        memset(r.itemPos[i], 0, sizeof(r.itemPos[i]));
        memset(p.fallVel[i], 0, sizeof(p.fallVel[i]));
        memset(r.fallVel[i], 0, sizeof(r.fallVel[i]));
    }
    for (int32_t side = 0; side < 2; side++) {
        m_Side[side].countPos[0] = m_Side[side].stackPos[0][0] + kCountOffset[side][0];
        m_Side[side].countPos[1] = m_Side[side].stackPos[0][1] + kCountOffset[side][1];
    }
}

// Plays the board in with an empty selection shown, and then accepts touches.
void CTatouMatchSystem::OpenInput()
{
    ShowClip(&m_QuestionBase, 0, 2);
    ShowClip(&m_Spr[SPR_PLATE], 0, 2);
    for (int32_t i = 0; i < m_iChoiceNum; i++) {
        ShowClip(&m_Spr[SPR_BUTTON + i], 0, 2);
    }
    CSprite& end = m_Spr[SPR_END];
    WzMisc::DrawSpriteCell(&end, 3, 0);
    ShowClip(&end, 0, -1); // disabled until a slot is selected
    WzMisc::DrawSpriteCell(&m_Spr[SPR_SELCOUNT], 3, 0);
    ShowClip(&m_Spr[SPR_SELCOUNT], 0, 2);
    m_bInput = 1;
}

// Plays the board out without deciding: the selection and the decided flag stay as they are.
void CTatouMatchSystem::CloseInput()
{
    subparts::PlayOut(&m_QuestionBase);
    subparts::PlayOut(&m_Spr[SPR_PLATE]);
    for (int32_t i = 0; i < m_iChoiceNum; i++) {
        subparts::PlayOut(&m_Spr[SPR_BUTTON + i]);
        subparts::PlayOut(&m_Spr[SPR_BUTTON_R + i]);
    }
    m_bInput = 0;
}

// A selected button plays clip 3 and stays on 4, an unselected one goes back to 2. The end button
// uses clip 2 when it can be pressed and 3 when nothing is selected.
void CTatouMatchSystem::ShowToggle(int32_t slot)
{
    CSprite& b = m_Spr[SPR_BUTTON + slot];
    if (m_Side[0].select[slot]) {
        ShowClip(&b, 3, 4);
    } else {
        b.SetFrame(0.0f);
        b.SetClip(2);
    }
    CSprite& end = m_Spr[SPR_END];
    end.SetClip(SelectNum(0) > 0 ? 2 : 3);
    end.SetFrame(0.0f);
    end.SetLoop(1);
    ShowNumber(&m_Spr[SPR_SELCOUNT], 3, SelectNum(0));
}

// Replaces the buttons with the chosen items, which SetStackOrder has already moved into the
// stack.
void CTatouMatchSystem::ShowDecide()
{
    ShowClip(&m_Spr[SPR_END], 4, -1, 1);
    subparts::PlayOut(&m_QuestionBase);
    subparts::PlayOut(&m_Spr[SPR_PLATE]);
    for (int32_t i = 0; i < m_iChoiceNum; i++) {
        subparts::PlayOut(&m_Spr[SPR_BUTTON + i]);
    }
    ShowClip(&m_Spr[SPR_ANSWER_BASE], 0, 2);
    ShowClip(&m_Spr[SPR_WAIT], 0, 2);
    for (int32_t i = 0; i < m_iChoiceNum; i++) {
        if (m_Side[0].select[i] && !m_Spr[SPR_ITEM + i].IsVisible()) {
            ShowClip(&m_Spr[SPR_ITEM + i], 0, -1);
        }
    }
}

void CTatouMatchSystem::ShowReveal()
{
    QuizFx_PlaySe("se/r_kaito.adx", 460);
    subparts::PlayOut(&m_Spr[SPR_WAIT]);
    // The base is still hidden when the player never decided, because ShowDecide normally shows
    // it.
    if (!m_Spr[SPR_ANSWER_BASE].IsVisible()) {
        ShowClip(&m_Spr[SPR_ANSWER_BASE], 0, 2);
    }
    // The rival's number of picks becomes visible only here.
    ShowNumber(&m_Spr[SPR_SELCOUNT + 1], 3, SelectNum(1));
    m_Spr[SPR_SELCOUNT + 1].SetVisible(1);
    for (int32_t side = 0; side < 2; side++) {
        CSprite& count = m_Spr[kRunning[side]];
        count.SetVisible(1);
        ShowNumber(&count, 4, 0);
        for (int32_t i = 0; i < m_iChoiceNum; i++) {
            CSprite& item = m_Spr[kItem[side] + i];
            // Items already shown by ShowDecide are left alone, so their clip does not start over.
            if (m_Side[side].select[i] && !item.IsVisible()) {
                ShowClip(&item, 0, -1);
            }
        }
    }
}

void CTatouMatchSystem::RevealItem(int32_t side, int32_t slot, int32_t level, int32_t correct)
{
    CSprite& item = m_Spr[kItem[side] + slot];
    // Clip 2 is also what DrawTexts waits for, so an item's name appears only with its reveal.
    item.SetClip(2);
    item.SetFrame(0.0f);
    item.SetLoop(0);
    ShowClip(&m_Spr[(correct ? kMaru : kBatu)[side] + slot], 0, 2, 1);
    Side& s = m_Side[side];
    const int32_t at = level > 0 ? level : 0;
    // The running count climbs along with the stack and stops beside the level just revealed.
    s.countPos[0] = s.stackPos[at][0] + kCountOffset[side][0];
    s.countPos[1] = s.stackPos[at][1] + kCountOffset[side][1];
}

void CTatouMatchSystem::UpdateCountNumbers()
{
    for (int32_t side = 0; side < 2; side++) {
        ShowNumber(&m_Spr[kRunning[side]], 4, m_Side[side].count);
    }
}

// Starts the move of both counts to their final places, the result word and the sign. It expects
// m_cResult and both counts to be settled.
void CTatouMatchSystem::ShowResult()
{
    m_bMoveIn = 1;
    m_fMoveInTime = 0.0f;
    m_Spr[kRunning[0]].SetFrame(0.0f);
    CSprite& word = m_Spr[SPR_WORDS + (m_cResult == 1 ? 0 : m_cResult == 2 ? 1 : 2)];
    ShowClip(&word, 0, -1, 1);
    word.SetDelay(30.0f);
    for (int32_t side = 0; side < 2; side++) {
        ShowClip(&m_Spr[kRunning[side]], 3, -1);
        CSprite& panel = m_Spr[kRunning[side] + 1];
        // A side with nothing left uses clip 4 instead of 3; the number shown is that of the
        // correct slots on the board.
        WzMisc::DrawSpriteCell(&panel, m_Side[side].count == 0 ? 4 : 3, m_iCorrectAnswerNum);
        ShowClip(&panel, 0, -1);
    }
    CSprite& sign = m_Spr[SPR_SIGN];
    sign.SetFrame(float(m_cResult == 1 ? 1 : m_cResult == 2 ? 0 : 2));
    sign.Evaluate(0);
    ShowClip(&sign, 0, 2);
    // A draw has no winner to put the effect on, and Draw then leaves its position alone.
    if (m_cResult != 0) {
        ShowClip(&m_Spr[SPR_WIN], 0, -1);
    }
}

void CTatouMatchSystem::UpdateSprites(float dt)
{
    m_ButtonFrame.UpdateScaled(1.0f);
    m_QuestionBase.UpdateScaled(1.0f);
    m_Spr[SPR_PLATE].UpdateScaled(1.0f);
    m_fBlinkTime += dt;
    if (m_fBlinkTime > kBlinkFrames) {
        m_fBlinkTime = 0.0f;
    }
    // Idle buttons pulse together.
    for (int32_t i = 0; i < TATOU_SLOTS_MAX; i++) {
        CSprite& b = m_Spr[SPR_BUTTON + i];
        // Clips 2 and 4 are the standing loops. They take their frame from one shared timer, so
        // buttons selected at different times still pulse in step.
        if (b.GetClip() == 2 || b.GetClip() == 4) {
            b.SetFrame(m_fBlinkTime);
        } else {
            b.UpdateScaled(1.0f);
        }
        m_Spr[SPR_ITEM + i].UpdateScaled(1.0f);
        m_Spr[SPR_BUTTON_R + i].UpdateScaled(1.0f);
        m_Spr[SPR_ITEM_R + i].UpdateScaled(1.0f);
    }
    CSprite& end = m_Spr[SPR_END];
    if (end.GetClip() == 2) {
        end.SetFrame(m_fBlinkTime);
    } else {
        end.UpdateScaled(1.0f);
    }
    // Sprites 51 to 70 are left out because the loop above has already advanced them, and a second
    // update would run them at double speed. The two position sprites do not need to move either.
    for (int32_t i = SPR_ANSWER_BASE; i < kSprites; i++) {
        const bool moving = (i >= SPR_ANSWER_BASE && i <= SPR_COUNT_P + 3) || (i >= SPR_MARU && i < SPR_BUTTON_R) ||
                            (i >= SPR_MARU + 40 && i < SPR_WIN) || i == SPR_WIN || i == SPR_SIGN ||
                            (i >= SPR_WORDS && i < SPR_POS_RESULT) || i >= SPR_BONUS;
        if (moving) {
            m_Spr[i].UpdateScaled(1.0f);
        }
    }
    // The frame is evaluated before the buttons that hang on it, and the index order puts the
    // other parents ahead of their children too.
    m_ButtonFrame.Evaluate(0);
    m_QuestionBase.Evaluate(0);
    for (CSprite& sp : m_Spr) {
        sp.Evaluate(0);
    }
}

void CTatouMatchSystem::DrawItems(int32_t side)
{
    const Side& s = m_Side[side];
    for (int32_t i = 0; i < m_iChoiceNum; i++) {
        CSprite& item = m_Spr[kItem[side] + i];
        // The select test is needed because unselected slots keep stackNo 0 and would match a
        // break at the lowest level.
        const bool breaking = s.collapseWait && s.stackNo[i] == s.failStep && s.select[i];
        // The item that broke the stack is drawn at one and a half times its size during the wait,
        // and at normal size again once it falls.
        Translate(&item, s.itemPos[i][0], s.itemPos[i][1], breaking ? 1.5f : 1.0f);
        if (breaking) {
            item.SetPriority(m_Spr[SPR_BUTTON + i].GetPriority());
        }
        item.Draw(nullptr);
    }
}

void CTatouMatchSystem::Draw()
{
    if (!m_bLoaded) {
        return;
    }
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    m_QuestionBase.Draw(nullptr);
    m_Spr[SPR_PLATE].Draw(nullptr);
    for (int32_t i = 0; i < m_iChoiceNum; i++) {
        m_Spr[SPR_BUTTON + i].Draw(nullptr);
        m_Spr[SPR_BUTTON_R + i].Draw(nullptr);
    }
    DrawItems(0);
    DrawItems(1);
    for (int32_t i : {int32_t(SPR_END), int32_t(SPR_ANSWER_BASE), int32_t(SPR_WAIT), int32_t(SPR_SELCOUNT),
                      int32_t(SPR_SELCOUNT + 1)}) {
        m_Spr[i].Draw(nullptr);
    }
    // Counts follow countPos and marks follow their item, so a circle or cross falls together with
    // the collapsed stack.
    for (int32_t side = 0; side < 2; side++) {
        const float* c = m_Side[side].countPos;
        for (int32_t k = 0; k < 2; k++) {
            Translate(&m_Spr[kRunning[side] + k], c[0], c[1]);
            m_Spr[kRunning[side] + k].Draw(nullptr);
        }
        for (int32_t i = 0; i < m_iChoiceNum; i++) {
            const float* at = m_Side[side].itemPos[i];
            for (CSprite* mark : {&m_Spr[kMaru[side] + i], &m_Spr[kBatu[side] + i]}) {
                Translate(mark, at[0] + kMarkOffset[side], at[1]);
                mark->Draw(nullptr);
            }
        }
    }
    const int32_t p = m_Side[0].count, r = m_Side[1].count;
    // Puts the win effect at the final count place of the side that is ahead.
    if (p != r) {
        Translate(&m_Spr[SPR_WIN], kCountTarget[p > r ? 0 : 1][0], kCountTarget[p > r ? 0 : 1][1]);
    }
    m_Spr[SPR_WIN].Draw(nullptr);
    Translate(&m_Spr[SPR_SIGN], 0.0f, 15.0f);
    m_Spr[SPR_SIGN].Draw(nullptr);
    Translate(&m_Spr[SPR_WORDS], 512.0f, 700.0f);
    Translate(&m_Spr[SPR_WORDS + 1], 512.0f, 700.0f);
    Translate(&m_Spr[SPR_WORDS + 2], 0.0f, 300.0f);
    for (int32_t i = SPR_WORDS; i < SPR_POS_RESULT; i++) {
        m_Spr[i].Draw(nullptr);
    }
    m_Spr[SPR_BONUS].Draw(nullptr);
    m_Spr[SPR_BONUS + 1].Draw(nullptr);

    FontPrint_Reset();
    // Only the tutorial prints the question text here.
    if (m_bTutorial) {
        FontPrint_SetSize(34, 34);
        FontPrint_SetMaxColumns(37);
        FontPrint_SetOverflow(1);
        FontPrint_SetPriority(4996);
        FontPrint_Printf(235, 104, "%s", m_szQuestion);
    }
    // These font settings hold for both DrawTexts calls, which change just size and colour.
    FontPrint_SetMaxColumns(17);
    FontPrint_SetOverflow(0);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetPriority(4994);
    DrawTexts(0);
    DrawTexts(1);
}

void CTatouMatchSystem::DrawTexts(int32_t side)
{
    const Side& s = m_Side[side];
    for (int32_t i = 0; i < m_iChoiceNum; i++) {
        CSprite& b = m_Spr[(side == 0 ? SPR_BUTTON : SPR_BUTTON_R) + i];
        CSprite& item = m_Spr[kItem[side] + i];
        const float* at = s.itemPos[i];
        // Button names are printed until the side has decided. The rival's buttons are never
        // shown, so for that side only the item branch below applies.
        if (b.IsVisible() && !s.decided) {
            const SpriteElementValues* e1 = b.GetElementValues(1);
            float off[3];
            XY(b, 9, off);
            // The colour holds alpha in the top byte and red in the lowest. Taking the alpha from
            // the button lets the text fade in and out with it.
            const uint32_t c = e1 != nullptr ? e1->colour : 0xFFFFFFFFu;
            const bool selected = b.GetClip() == 3 || b.GetClip() == 4;
            if (side == 0) {
                // Dropping blue to 0 turns the name of a selected button yellow.
                FontPrint_SetColorF(1.0f, 1.0f, selected ? 0.0f : 1.0f, float(c >> 24) / 255.0f);
            } else {
                FontPrint_SetColor(int32_t(c & 0xFF), int32_t(c >> 8 & 0xFF), int32_t(c >> 16 & 0xFF),
                                   int32_t(c >> 24));
            }
            FontPrint_SetSize(30, 30);
            FontPrint_Printf(int32_t(at[0] + off[0]), int32_t(at[1] + off[1]), "%s", m_szChoice[i]);
        } else if (!b.IsVisible() && item.IsVisible() && item.GetClip() == 2) {
            const bool breaking = s.collapseWait && s.stackNo[i] == s.failStep && s.select[i];
            // 33 is one and a half times 22 and matches the enlarged item.
            const int32_t size = breaking ? 33 : 22;
            FontPrint_SetColorF(1.0f, 1.0f, 1.0f, 1.0f);
            FontPrint_SetSize(size, size);
            FontPrint_Printf(int32_t(at[0]), int32_t(at[1]), "%s", m_szChoice[i]);
        }
    }
}

void CTatouMatchSystem::Draw2()
{
    // Layer 49 goes back to the identity for the frame's later draws.
    if (HyEnv* env = DrawLayer_Select(49)) {
        jbMatrix identity;
        jbIdentityMatrix(&identity);
        env->LoadMatrix(&identity);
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
        g_pTatou->Kill();
        // Cleared at once, so the other functions stop reaching the object and Create can build
        // the next one.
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
        g_pTatou->OpenInput();
    }
}

void TatouMatchSystem_CloseInput()
{
    if (g_pTatou != nullptr) {
        g_pTatou->CloseInput();
    }
}

void TatouMatchSystem_ToggleSelect(int32_t slot)
{
    if (g_pTatou != nullptr) {
        g_pTatou->Toggle(slot, 1);
    }
}

// Selects without the touch sound. It is a toggle as well, so calling it twice for a slot takes
// the selection back.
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

// Bit i stands for slot i: slots 0, 2 and 5 give 0x25. Ten slots fit the 16 bits, and without a
// system the result is 0.
uint16_t TatouMatchSystem_GetSelectBits()
{
    uint16_t bits = 0;
    for (int32_t i = 0; g_pTatou != nullptr && i < g_pTatou->m_iChoiceNum; i++) {
        bits = uint16_t(bits | (g_pTatou->m_Side[0].select[i] ? 1u << i : 0u));
    }
    return bits;
}

// Replaces the rival's whole selection and marks it as decided. On a board of 8 slots a mask of
// 0x105 is logged, and slots 0 and 2 are taken from it.
void TatouMatchSystem_SetRivalSelectBits(uint16_t mask)
{
    CTatouMatchSystem* s = g_pTatou;
    if (s == nullptr) {
        return;
    }
    // The mask comes from the other cabinet: bits beyond the board's slots are not taken.
    if ((uint32_t(mask) >> s->m_iChoiceNum) != 0) {
        DebugLog("[CTatouMatchSystem]SetRivalSelectBits:mask is out of range. %d", int32_t(mask));
    }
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

// Each order depends on both selections, so both sides are sorted again now that the two are
// known. This has to happen before the items are shown and before the first RevealStep.
void TatouMatchSystem_StartReveal()
{
    if (g_pTatou != nullptr) {
        g_pTatou->SetStackOrder(0);
        g_pTatou->SetStackOrder(1);
        g_pTatou->ShowReveal();
    }
}

int32_t TatouMatchSystem_GetRevealSteps() { return g_pTatou != nullptr ? g_pTatou->RevealSteps() : 0; }

// Levels outside the tables are ignored; a level above both stacks still plays its sound.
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

// Works from the current counts rather than from m_cResult, so it can be asked before GetResult
// has run.
int32_t TatouMatchSystem_GetResultCode()
{
    if (g_pTatou == nullptr) {
        return 0;
    }
    const int32_t p = g_pTatou->m_Side[0].count, r = g_pTatou->m_Side[1].count;
    return p > r ? 1 : r > p ? 2 : 0;
}

int32_t TatouMatchSystem_GetCorrectAnswerNum() { return g_pTatou != nullptr ? g_pTatou->m_iCorrectAnswerNum : 0; }

int32_t TatouMatchSystem_GetChoiceNum() { return g_pTatou != nullptr ? g_pTatou->m_iChoiceNum : 0; }

int32_t TatouMatchSystem_GetSelectNum(int32_t side)
{
    return g_pTatou != nullptr && (side == 0 || side == 1) ? g_pTatou->SelectNum(side) : 0;
}

// Counts wrong picks in the selection, whether or not they have been revealed.
int32_t TatouMatchSystem_GetWrongNum(int32_t side)
{
    return g_pTatou != nullptr && (side == 0 || side == 1) ? g_pTatou->WrongNum(side) : 0;
}

// Gives the revealed score: 0 before the first step and again after a collapse, while GetSelectNum
// keeps the full number.
int32_t TatouMatchSystem_GetCount(int32_t side)
{
    return g_pTatou != nullptr && (side == 0 || side == 1) ? g_pTatou->m_Side[side].count : 0;
}

int32_t TatouMatchSystem_IsCorrect(int32_t slot)
{
    return g_pTatou != nullptr && slot >= 0 && slot < TATOU_SLOTS_MAX ? g_pTatou->m_iCorrect[slot] : 0;
}

// The touch layout's panels: two columns, 80 pixels a row (the tutorial's pointer points there).
void TatouMatchSystem_SlotRect(int32_t slot, float out[4])
{
    const float x = 375.0f + 272.0f * float(slot % 2);
    const float y = 374.0f + 80.0f * float(slot / 2);
    out[0] = x - 120.0f;
    out[1] = y - 30.0f;
    out[2] = x + 120.0f;
    out[3] = y + 30.0f;
}

// The touch layout's end button.
void TatouMatchSystem_DecideRect(float out[4])
{
    out[0] = 875.0f - 80.0f;
    out[1] = 616.0f - 30.0f;
    out[2] = 875.0f + 80.0f;
    out[3] = 616.0f + 30.0f;
}
