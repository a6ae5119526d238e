// dividealike_minimal.cpp -- the least of the divide-the-points rules: the seeded choices,
// selections and double-ups, judging, the CPU's decisions, the tutorial's script and the own
// touch; the screen's sprites (and the fill-in-the-blank board) come with the divide screen
#include "quiz/rules/dividealike.h"

#include "app/debuglog.h"
#include "app/misc/numeric.h"
#include "devices/touchpanel.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/param/cpuparam.h"
#include "graphics/core/jbrandom.h"
#include "quiz/data/question.h"
#include "quiz/data/quizmgr.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizsound.h"
#include "quiz/rules/internal/pickweight.h"
#include "resource/soundmgr.h"
#include "screens/widgets/charatouch.h"

namespace {

// Runs one divide-the-points question for four members, from the seeded choices to the result
// sounds. SetQuestion fills the choices; selections and double-ups then arrive through SetSelectID
// and SetSelectDoubleUp, whether from a touch in Update, a timeout or the tutorial's script. Judge
// turns the selections into result codes (1 wrong or undecided, 2 pass, 3 correct, 4 resting), and
// ShowResults, ShowSplit and UpdateDoubleUpEmblems read those codes, so it has to run before them.
// In both selection arrays -1 means undecided, which is what Reset writes.
constexpr int32_t kRestQuery = 38, kRestingQuery = 39, kChanceQuery = 40, kFirstQuery = 41;
constexpr int32_t kUseChanceCommand = 76;
constexpr int32_t kCorrectParam = 118, kChanceParam = 119, kBigChanceParam = 120, kPassParam = 121;
constexpr int32_t kDoubleUpRate = 40;

// Choices and touch layout by the quiz level (the tutorial takes four).
struct LayoutRow {
    int32_t level; // -1: any other level
    int32_t choices;
    const char* layout;
};
// The first matching row wins, so the -1 row has to stay last: level 2 gives five choices, while
// level 3 falls through to three.
const LayoutRow kLayouts[] = {{1, 4, "quiz/divide_04"}, {2, 5, "quiz/divide_05"}, {-1, 3, "quiz/divide_03"}};

struct SampleChoice {
    const char* text;
    int32_t correct;
};
// Only index 2 is correct, and the scripted selections in SetTutorialSelects1 and
// SetTutorialSelects2 count on this order.
const SampleChoice kSample[4] = {{"イカ", 0}, {"カニ", 0}, {"ウニ", 1}, {"いくら", 0}};

int32_t IsMember(int32_t m) { return m >= 0 && m < 4 ? 1 : 0; }

} // namespace

// Minimal: no sprites yet; only the touch tester.
CDivideAlikeSystem::CDivideAlikeSystem(PnTask* parent) : PnTask(parent)
{
    TouchArea_Init(&m_TouchArea);
    m_bActive = 1;
}

CDivideAlikeSystem::~CDivideAlikeSystem() { TouchArea_Destroy(&m_TouchArea); }

// Seeds the generator before anything is drawn, so the same seed and question lead to the same
// sequence of draws. The choice count has to be set before the stored selections are checked and
// before the choices are filled, since both depend on it.
void CDivideAlikeSystem::SetQuestion(CQuizQuestion* question, int32_t, int32_t seed, int32_t tutorial)
{
    m_iSeed = seed;
    m_pQuestion = question;
    jbSetRandomSeed(uint64_t(int64_t(seed)));
    m_bTutorial = tutorial;
    // The tutorial is pinned to level 1, whose four choices match the four entries of kSample.
    const int32_t level = tutorial ? 1 : QuizMgr_GetQuizLevel();
    for (const LayoutRow& r : kLayouts) {
        if (r.level == level || r.level < 0) {
            m_iChoiceNum = r.choices;
            TouchArea_SetGroup(&m_TouchArea, r.layout);
            break;
        }
    }
    // A selection received before the question came was checked against the count before: one
    // off this question's board is dropped, so the member chooses again (or times out).
    for (int32_t& v : m_iSelectID) {
        if (v != -1 && !IsSelection(v)) {
            v = -1;
        }
    }
    // Taking this draw out would shift every later number drawn from the seed.
    jbRandomInt(100); // drawn and dropped, as every cabinet does
    if (tutorial) {
        rulepick::CopyText(m_szQuestion, "「ムラサキ」「バフン」\nといった種類のある\n寿司ネタで有名な魚介類は何？");
        for (int32_t c = 0; c < 4; c++) {
            rulepick::CopyText(m_Choice[c].m_szText, kSample[c].text);
            m_Choice[c].m_bCorrect = kSample[c].correct;
        }
        return;
    }
    // Fill-in-the-blank questions are laid out as choices until their board exists.
    if (question == nullptr) {
        // The seed, choice count and touch layout are already set at this point; the question text
        // and the choices keep what they held.
        return;
    }
    rulepick::CopyText(m_szQuestion, question->GetText());
    // FillSlots is handed the flag that MarkCorrect sets, so the marking comes first.
    rulepick::MarkCorrect(m_Choice, m_iChoiceNum, 1, &CDivideAlikeChoice::m_bCorrect);
    rulepick::FillSlots(question, m_iPickWeight, m_Choice, m_iChoiceNum, &CDivideAlikeChoice::m_bCorrect);
}

// Indexes without a range check, so callers test the member first. The tutorial uses it for the
// scripted seats too, not just for the own member.
void CDivideAlikeSystem::SetOwnDoubleUpZero(int32_t member)
{
    m_iSelectDoubleUp[member] = 0;
    DebugLog("[CDivideAlikeSystem]SetSelectDoubleUp:%d,%d", member, 0);
}

// Stores the selection without checking it against the choice count; Judge counts an index off the
// board as wrong. For the own member, a pass or having no chance left also settles the double-up
// as 0, so it no longer counts as undecided. Otherwise the double-up stays open until
// SetSelectDoubleUp.
void CDivideAlikeSystem::SetSelectID(int32_t member, int32_t selection)
{
    if (!IsMember(member)) {
        DebugLog("[CDivideAlikeSystem]SetSelectID:iMemberID is out of range. %d", member);
        return;
    }
    if (member == Game_GetMyMemberNo() && (selection == PASS || QuizMgr_SubQuery(kChanceQuery, member, 0) <= 0)) {
        SetOwnDoubleUpZero(member);
    }
    m_iSelectID[member] = selection;
    DebugLog("[CDivideAlikeSystem]SetSelectID:%d,%d", member, selection);
}

void CDivideAlikeSystem::SetSelectDoubleUp(int32_t member, int32_t value)
{
    if (!IsMember(member)) {
        DebugLog("[CDivideAlikeSystem]SetSelectDoubleUp:iMemberID is out of range. %d", member);
        return;
    }
    m_iSelectDoubleUp[member] = value;
    // Each call with 1 issues the command again, so a double should be reported once per member
    // and question.
    if (value == 1) {
        QuizMgr_SubCommand(kUseChanceCommand, member, 0);
    }
    DebugLog("[CDivideAlikeSystem]SetSelectDoubleUp:%d,%d", member, value);
}

// The -1 for a bad member number is the same value as undecided, so a caller can't tell the two
// apart.
int32_t CDivideAlikeSystem::GetSelectID(int32_t member) const
{
    if (!IsMember(member)) {
        DebugLog("[CDivideAlikeSystem]GetSelectID:iMemberID is out of range. %d", member);
        return -1;
    }
    return m_iSelectID[member];
}

int32_t CDivideAlikeSystem::GetSelectDoubleUp(int32_t member) const
{
    if (!IsMember(member)) {
        DebugLog("[CDivideAlikeSystem]GetSelectDoubleUp:iMemberID is out of range. %d", member);
        return -1;
    }
    return m_iSelectDoubleUp[member];
}

int32_t CDivideAlikeSystem::CountUndecidedSelections() const
{
    int32_t n = 0;
    for (int32_t v : m_iSelectID) {
        n += v == -1 ? 1 : 0;
    }
    return n;
}

int32_t CDivideAlikeSystem::CountUndecidedDoubleUps() const
{
    int32_t n = 0;
    for (int32_t v : m_iSelectDoubleUp) {
        n += v == -1 ? 1 : 0;
    }
    return n;
}

// Closes the input before recording the pass, so a later touch can't replace it. If the own number
// is no member, SetSelectID only logs it.
void CDivideAlikeSystem::TimeUp()
{
    QuizFx_PlaySe("se/timeout.adx", 510);
    QuizFx_PlaySe("se/11_Zannen.adx", 12);
    m_iInputState = 0;
    const int32_t own = Game_GetMyMemberNo();
    if (IsMember(own)) {
        SetOwnDoubleUpZero(own);
    }
    SetSelectID(own, PASS);
    QuizFx_PlaySe("se/20_Kettei.adx", 22);
    ShowPassDecided();
}

// Here the selection already made stands; just the open double-up falls back to 0.
void CDivideAlikeSystem::TimeUpDoubleUp()
{
    QuizFx_PlaySe("se/timeout.adx", 510);
    m_iInputState = 0;
    const int32_t own = Game_GetMyMemberNo();
    if (IsMember(own)) {
        SetOwnDoubleUpZero(own);
    }
    QuizFx_PlaySe("se/20_Kettei.adx", 22);
}

// Counts the choices whose flag equals kind (1 correct, 0 wrong), draws k below that count and
// returns the k-th match. With flags 0,0,1,0, kind 0 and k = 1, index 0 lowers k to 0 and index 1
// is returned. With no match it passes and draws nothing.
int32_t CDivideAlikeSystem::PickChoice(int32_t kind)
{
    int32_t count = 0;
    for (int32_t c = 0; c < m_iChoiceNum; c++) {
        count += m_Choice[c].m_bCorrect == kind ? 1 : 0;
    }
    if (count == 0) {
        return PASS;
    }
    int32_t k = int32_t(jbRandomInt(uint32_t(count)));
    for (int32_t c = 0; c < m_iChoiceNum; c++) {
        // The && order matters: k goes down only on a matching choice.
        if (m_Choice[c].m_bCorrect == kind && k-- == 0) {
            return c;
        }
    }
    return PASS;
}

// Draws up to twice: first for a correct answer, then for a pass. With correct 60 and pass 25 that
// makes 60% correct, 10% pass (a quarter of the remaining 40%) and 30% wrong.
int32_t CDivideAlikeSystem::GetCPUSelectID(int32_t member)
{
    // CpuParam_GetInt takes no member, so the seat has to be selected before the parameters are
    // read.
    CpuParam_SetSeat(member);
    const int32_t resting = QuizMgr_SubQuery(kRestingQuery, 0, 0);
    const int32_t param = resting == 2 ? kChanceParam : (resting == 3 ? kBigChanceParam : kCorrectParam);
    const int32_t correct = WzMisc::Clamp(CpuParam_GetInt(param), 0, 100);
    const int32_t pass = WzMisc::Clamp(CpuParam_GetInt(kPassParam), 0, 100);
    DebugLog("[CDivideAlikeSystem]GetCPUSelectID iMemberID:%d,t_iCPUCorrect:%d,t_iCPUPass:%d", member, correct, pass);
    if (int32_t(jbRandomInt(100)) < correct) {
        return PickChoice(1);
    }
    // The draw stands left of the option test, so it is used up even when passing is refused.
    // Swapping the two would make the number of draws depend on the option.
    if (int32_t(jbRandomInt(100)) < pass && GameMgr2_GetQuizOption() == 0) {
        return PASS;
    }
    return PickChoice(0);
}

// Draws a random number only when a chance is left and the quiz number is neither 4 nor 5; those
// two always double.
int32_t CDivideAlikeSystem::GetCPUSelectDoubleUp(int32_t member)
{
    if (QuizMgr_SubQuery(kChanceQuery, member, 0) <= 0) {
        return 0;
    }
    const int32_t quiz = GameMgr2_GetQuizNo();
    if (quiz == 4 || quiz == 5) {
        return 1;
    }
    return int32_t(jbRandomInt(100)) < kDoubleUpRate ? 1 : 0;
}

int32_t CDivideAlikeSystem::IsDoubleUpGuideNeeded() const { return QuizMgr_SubQuery(kFirstQuery, 0, 0) == 0 ? 1 : 0; }

// With the tutorial's choices, selections 0, 2 and PASS give results 1, 3 and 2. PASS and REST are
// tested before the value is used as an index, and an undecided -1 ends up as wrong.
void CDivideAlikeSystem::Judge()
{
    for (int32_t m = 0; m < 4; m++) {
        const int32_t p = m_iSelectID[m];
        if (p == PASS) {
            m_iResult[m] = 2;
        } else if (p == REST) {
            m_iResult[m] = 4;
        } else if (p >= 0 && p < m_iChoiceNum && m_Choice[p].m_bCorrect) {
            m_iResult[m] = 3;
        } else {
            m_iResult[m] = 1;
        }
    }
    for (int32_t i = 0; i < 4; i++) {
        DebugLog("[CDivideAlikeSystem] GetDispColorType(%d)%d", i, GetDispColorType(i));
        DebugLog("[CDivideAlikeSystem] GetSameAnswerNum(%d)%d", i, GetSameAnswerNum(i));
        DebugLog("[CDivideAlikeSystem] m_iResult[%d]%d", i, m_iResult[i]);
    }
}

// Walks table positions rather than member numbers, so a position that maps to no member isn't
// counted.
int32_t CDivideAlikeSystem::CountResult(int32_t result) const
{
    int32_t n = 0;
    for (int32_t p = 0; p < 4; p++) {
        const int32_t m = rulepick::PosToMember(p);
        n += IsMember(m) && m_iResult[m] == result ? 1 : 0;
    }
    return n;
}

// The member is counted too, so a valid one gets at least 1. Selections 0, 2, 0, PASS give member
// 0 a count of 2 and member 3 a count of 1.
int32_t CDivideAlikeSystem::GetSameAnswerNum(int32_t member) const
{
    if (!IsMember(member)) {
        return 0;
    }
    int32_t n = 0;
    for (int32_t v : m_iSelectID) {
        n += v == m_iSelectID[member] ? 1 : 0;
    }
    return n;
}

// Takes a position but returns a member number: the first one in position order with the same
// selection, so members who agree share a value. If positions equal members, selections 2, 0, 2,
// PASS give 0, 1, 0, 4, where 4 stands for pass, rest or no member.
int32_t CDivideAlikeSystem::GetDispColorType(int32_t position) const
{
    const int32_t m = rulepick::PosToMember(position);
    if (!IsMember(m) || m_iSelectID[m] == PASS || m_iSelectID[m] == REST) {
        return 4;
    }
    for (int32_t j = 0; j < 4; j++) {
        const int32_t o = rulepick::PosToMember(j);
        if (IsMember(o) && m_iSelectID[o] == m_iSelectID[m]) {
            return o;
        }
    }
    return m;
}

void CDivideAlikeSystem::SetTutorialSelects(const int32_t (&values)[3])
{
    for (int32_t p = 1; p <= 3; p++) {
        SetSelectID(rulepick::PosToMember(p), values[p - 1]);
    }
    for (int32_t p = 1; p <= 3; p++) {
        const int32_t m = rulepick::PosToMember(p);
        if (!IsMember(m)) {
            DebugLog("[CDivideAlikeSystem]SetSelectDoubleUp:iMemberID is out of range. %d", m);
            continue;
        }
        // SetSelectID clears the double-up just for the own member, so the scripted ones are
        // settled here.
        SetOwnDoubleUpZero(m);
    }
}

void CDivideAlikeSystem::SetTutorialSelects1() { SetTutorialSelects({0, 2, PASS}); }
// None of these three is correct, so position 0 alone decides whether anyone is.
void CDivideAlikeSystem::SetTutorialSelects2() { SetTutorialSelects({3, PASS, 0}); }

// Result 0 means not judged yet. The choices, the input state and the ball sound flag are left
// alone.
void CDivideAlikeSystem::Reset()
{
    for (int32_t& w : m_iPickWeight) {
        w = 0;
    }
    for (int32_t m = 0; m < 4; m++) {
        m_iSelectID[m] = -1;
        m_iSelectDoubleUp[m] = -1;
        m_iResult[m] = 0;
    }
}

// Minimal: the looks' sounds; their sprites come with the divide screen.
void CDivideAlikeSystem::ShowRule() { QuizFx_PlaySe("se/Emblem_In.adx", 236); }

int32_t CDivideAlikeSystem::ShowChanceEmblem()
{
    const int32_t resting = QuizMgr_SubQuery(kRestingQuery, 0, 0);
    if (resting == 2) {
        QuizFx_PlaySe("se/Emblem_In.adx", 236);
    } else if (resting == 3) {
        QuizFx_PlaySe("se/484_big_chance.adx", 132);
    }
    return resting == 2 || resting == 3 ? 1 : 0;
}

void CDivideAlikeSystem::ShowResults()
{
    for (int32_t p = 0; p < 4; p++) {
        const int32_t m = rulepick::PosToMember(p);
        if (IsMember(m) && m_iResult[m] == 1) {
            // The timer goes by position while the result goes by member, hence both p and m.
            CharaTouch_SetSeatTimer(p, 1, 300.0f);
        }
    }
    const int32_t own = Game_GetMyMemberNo();
    if (!IsMember(own)) {
        return;
    }
    switch (m_iResult[own]) {
    case 1:
        QuizSe_Play(QUIZSE_WRONG, QUIZSE_MAX, 1);
        SoundMgr_PlaySeMax("se/11_Zannen.adx", QUIZ_ROW_SE, 12, 1);
        break;
    case 3:
        QuizSe_Play(QUIZSE_CORRECT, QUIZSE_MAX, 1);
        SoundMgr_PlaySeMax("se/09_Yorokobi.adx", QUIZ_ROW_SE, 10, 1);
        break;
    case 2:
    case 4:
        // An own member who passed or rested hears how the others did. One correct member
        // outweighs any wrong ones, and if nobody answered there is no sound.
        if (CountResult(3) > 0) {
            QuizSe_PlaySeat(QUIZSE_CORRECT, 0, QUIZSE_MAX, 1);
        } else if (CountResult(1) > 0) {
            QuizSe_PlaySeat(QUIZSE_WRONG, 0, QUIZSE_MAX, 1);
        }
        break;
    default: break;
    }
}

void CDivideAlikeSystem::ShowMiss() { QuizFx_PlaySe("se/338_no_dup.adx", 27); }

void CDivideAlikeSystem::ShowSplit(int32_t quiet)
{
    static const char* const kVoices[4] = {"system_mirk/600000109.adx", "system_mirk/600000108.adx",
                                           "system_mirk/600000107.adx", "system_mirk/600000106.adx"};
    const int32_t n = CountResult(3);
    if (n == 1) {
        QuizFx_PlaySe("se/492_ball_shine.adx", 138);
    } else {
        QuizFx_PlaySe("se/490_ball_split.adx", 136);
    }
    if (!quiet && n >= 1 && n <= 4) {
        // The column falls as the count rises: 845 for one correct member, 842 for four.
        QuizFx_PlayVoice(kVoices[n - 1], 846 - n);
    }
}

void CDivideAlikeSystem::MoveBalls(float elapsed)
{
    // May be called repeatedly: the flag lets the sound start once.
    if (elapsed > 4.0f && !m_bBallSound) {
        QuizFx_PlaySe("se/491_ball_move.adx", 137);
        m_bBallSound = 1;
    }
}

int32_t CDivideAlikeSystem::UpdateDoubleUpEmblems()
{
    for (int32_t m = 0; m < 4; m++) {
        if (m_iResult[m] == 3 && m_iSelectDoubleUp[m] == 1) {
            return 1;
        }
    }
    return 0;
}

// Minimal: the own touches on the choice, pass, keep and double buttons.
void CDivideAlikeSystem::Update()
{
    // Began stands first in the test, so it runs on every update, even while the input is closed.
    // State 0 is closed, 1 takes the choice or pass, 2 takes keep or double.
    if (!m_Touch.Began(&m_TouchArea) || m_bTutorial || m_iInputState == 0) {
        return;
    }
    const int32_t own = Game_GetMyMemberNo();
    int32_t id = -1;
    if (m_iInputState == 1) {
        if (TouchArea_GetHitId(&m_TouchArea, "button", &id)) {
            // A hit on a button beyond the choice count does nothing and leaves the input open.
            if (id >= 0 && id < m_iChoiceNum) {
                SetSelectID(own, id);
                QuizFx_PlaySe("se/20_Kettei.adx", 22);
                ShowChoiceDecided(id);
                m_iInputState = 0;
            }
        } else if (TouchArea_IsHit(&m_TouchArea, "passbutton")) {
            if (GameMgr2_GetQuizOption() != 0) {
                TouchPanel_Release(1);
                return;
            }
            if (IsMember(own)) {
                SetOwnDoubleUpZero(own);
            }
            SetSelectID(own, PASS);
            m_iInputState = 0;
            QuizFx_PlaySe("se/20_Kettei.adx", 22);
            ShowPassDecided();
        } else {
            TouchPanel_Release(0);
        }
    } else if (m_iInputState == 2) {
        // Id 0 keeps and 1 doubles; the same number is stored as the double-up value.
        if (TouchArea_GetHitId(&m_TouchArea, "fixbutton", &id) && (id == 0 || id == 1)) {
            QuizFx_PlaySe("se/20_Kettei.adx", 22);
            ShowDoubleUpDecided(id);
            SetSelectDoubleUp(own, id);
            m_iInputState = 0;
        } else {
            TouchPanel_Release(0);
        }
    }
}
