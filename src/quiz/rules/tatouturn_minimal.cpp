// tatouturn_minimal.cpp -- the least of the turn survival rules: the seeded board, the turn's
// selection and judging, points and out flags, the CPU's selection, the turn marker and the own
// touch; the board's sprites and the word panel come with the board screen
#include "quiz/rules/tatouturn.h"

#include "app/debuglog.h"
#include "app/misc/numeric.h"
#include "devices/touchpanel.h"
#include "game/game.h"
#include "game/param/cpuparam.h"
#include "graphics/core/jbrandom.h"
#include "quiz/data/question.h"
#include "quiz/modes/quizfx.h"
#include "quiz/rules/internal/pickweight.h"
#include "quiz/screen/scrdsp.h"
#include "screens/items/nameplate.h"

namespace {

// Plays out a turn quiz for four members, who one at a time open a place on an eight-place board
// or drop out. SetQuestion seeds the generator and fills the board; a turn then runs SetTurn, one
// SetSelectID (from a touch in Update, from TimeUp or from the caller), Judge and ApplyResult,
// with ResetTurn before the next. The steps hand data on through the selection, result, point and
// out arrays, all indexed by member. Opened places stay opened from turn to turn, which is what
// the remaining counts and the CPU's odds are built on.
constexpr int32_t kCorrectSlots = 4;
constexpr int32_t kDropParam = 108, kCorrectParam = 109;
constexpr int32_t kTurnSlot = 90;
// Added for result 2 and taken away for result 3, so a member's points can go below zero.
constexpr int32_t kTurnPoints = 10;

struct SampleSlot {
    const char* text;
    int32_t correct;
};
// The tutorial copies these rows by index without a draw, so there must be one row per place; four
// are correct, as on a drawn board.
const SampleSlot kSample[CTatouTurnSystem::SLOTS] = {{"栃木", 1}, {"山形", 0}, {"埼玉", 1}, {"石川", 0},
                                                     {"山梨", 1}, {"宮城", 0}, {"奈良", 1}, {"広島", 0}};

int32_t IsMember(int32_t m) { return m >= 0 && m < 4 ? 1 : 0; }

} // namespace

// Minimal: no sprites yet; only the touch tester.
CTatouTurnSystem::CTatouTurnSystem(PnTask* parent) : PnTask(parent)
{
    TouchArea_Init(&m_TouchArea);
    TouchArea_SetGroup(&m_TouchArea, "quiz/tatou_turn_8");
    m_iLoaded = 1;
}

CTatouTurnSystem::~CTatouTurnSystem() { TouchArea_Destroy(&m_TouchArea); }

// The seed and the place count are set before either early return, so the counting and CPU loops
// cover eight places even when no question is given.
void CTatouTurnSystem::SetQuestion(CQuizQuestion* question, int32_t seed, int32_t tutorial)
{
    m_pQuestion = question;
    // Left seeded: the CPU's later draws of this question continue from here on every cabinet.
    jbSetRandomSeed(uint64_t(int64_t(seed)));
    m_iChoiceNum = SLOTS;
    m_iTutorial = tutorial;
    if (tutorial) {
        rulepick::CopyText(m_szQuestion, "次のうち、\n海に面していない都道府県はどれ？");
        for (int32_t s = 0; s < SLOTS; s++) {
            rulepick::CopyText(m_Choice[s].m_szText, kSample[s].text);
            m_Choice[s].m_iCorrect = kSample[s].correct;
        }
        return;
    }
    // Word questions are laid out as text until their word panel exists.
    if (question == nullptr) {
        return;
    }
    rulepick::CopyText(m_szQuestion, question->GetText());
    // The flags come first because FillSlots is handed m_iCorrect to match choices to places;
    // chosen then brings back which choice went where.
    rulepick::MarkCorrect(m_Choice, SLOTS, kCorrectSlots, &CTatouTurnChoice::m_iCorrect);
    int32_t chosen[SLOTS] = {};
    rulepick::FillSlots(question, m_iUseWeight, m_Choice, SLOTS, &CTatouTurnChoice::m_iCorrect, chosen);
    for (int32_t s = 0; s < SLOTS; s++) {
        m_Choice[s].m_iChoiceIndex = chosen[s];
    }
}

// Takes effect at once, before Judge: a drop sets the out flag here and a place counts as opened
// from here on. A selection outside the board, such as -1, is stored but opens nothing, and Judge
// later calls it wrong. Whether the place was already open is not tested here; Update does that
// for the own touch.
void CTatouTurnSystem::SetSelectID(int32_t member, int32_t selection)
{
    if (!IsMember(member)) {
        DebugLog("[CTatouTurnSystem]SetSelectID:iMemberID is out of range. %d", member);
        return;
    }
    m_iSelectID[member] = selection;
    if (selection == DROP) {
        m_iDrop[member] = 1;
        if (CNamePlateV2* plate = ScrDspMgr_FindNamePlate(member, 1)) {
            plate->SetDropMark(0);
        }
        QuizFx_PlaySe("se/20_Kettei.adx", 22);
    } else if (selection >= 0 && selection < SLOTS) {
        m_Choice[selection].m_iOpened = 1;
        if (selection < m_iChoiceNum) {
            QuizFx_PlaySe("se/20_Kettei.adx", 22);
        }
    }
    DebugLog("[CTatouTurnSystem]SetSelectID:%d,%d", member, selection);
}

int32_t CTatouTurnSystem::GetSelectID(int32_t member) const
{
    if (!IsMember(member)) {
        DebugLog("[CTatouTurnSystem]GetSelectID:iMemberID is out of range. %d", member);
        return -1;
    }
    return m_iSelectID[member];
}

// Draws in a fixed order: drop or not, right or wrong, then which place. Cabinets sharing a seed
// stay in step only while they make the same calls in the same order.
int32_t CTatouTurnSystem::GetCPUSelectID(int32_t member)
{
    CpuParam_SetSeat(member);
    const int32_t base = CpuParam_GetInt(kDropParam);
    const int32_t unopened = CountRemaining(-1);
    // The drop chance shrinks with the share of wrong places left. With a base of 40, a fresh
    // board gives 40 * 4 / 8 = 20; once three correct places are gone it is 40 * 4 / 5 = 32.
    // Multiplying before the integer division keeps the share from truncating to 0.
    const int32_t drop = WzMisc::Clamp(unopened > 0 ? base * CountRemaining(0) / unopened : 0, 0, 100);
    const int32_t correct = WzMisc::Clamp(CpuParam_GetInt(kCorrectParam), 0, 100);
    DebugLog("[CTatouTurnSystem]GetCPUSelectID iMemberID:%d,t_iCPUDrop:%d,t_iCPUCorrect:%d", member, drop, correct);
    if (int32_t(jbRandomInt(100)) < drop) {
        return DROP;
    }
    const int32_t kind = int32_t(jbRandomInt(100)) < correct ? 1 : 0;
    const int32_t count = CountRemaining(kind);
    if (count == 0) {
        return 0;
    }
    int32_t r = int32_t(jbRandomInt(uint32_t(count)));
    for (int32_t s = 0; s < m_iChoiceNum; s++) {
        // The decrement stands last in the chain, so only unopened places of the wanted kind use
        // up r: r = 2 passes two of them and returns the third.
        if (m_Choice[s].m_iCorrect == kind && !m_Choice[s].m_iOpened && r-- == 0) {
            return s;
        }
    }
    return 0;
}

void CTatouTurnSystem::TimeUp()
{
    QuizFx_PlaySe("se/timeout.adx", 510);
    QuizFx_PlaySe("se/11_Zannen.adx", 12);
    SetSelectID(Game_GetMyMemberNo(), DROP);
    // Closed so that a late touch cannot replace the drop.
    m_iTouchMode = 0;
}

void CTatouTurnSystem::SetTurn(int32_t member)
{
    const int32_t own = Game_GetMyMemberNo();
    // The first turn has no previous member (-1) and a repeated turn has no movement, so neither
    // sends a marker request.
    if (m_iTurnMember >= 0 && m_iTurnMember != member) {
        m_aiTurnPair[0] = rulepick::MemberToPos(m_iTurnMember);
        m_aiTurnPair[1] = rulepick::MemberToPos(member);
        ScrDspMgr_RequestP(kTurnSlot, 1, m_aiTurnPair);
    }
    if (member == own && !m_iTutorial) {
        if (m_iTurnMember == own) {
            QuizFx_PlayVoice("system_mirk/400000132.adx", 460);
        } else {
            QuizFx_PlayVoice("system_mirk/400000131.adx", 459);
        }
    }
    // Stored last, since the marker and the choice of voice both compare against the previous
    // turn's member.
    m_iTurnMember = member;
}

// Writes 1 for a drop, 2 for a correct place and 3 for anything else, including no selection. Only
// the turn member's entry changes; the others keep theirs until ResetTurn.
void CTatouTurnSystem::Judge()
{
    const int32_t t = m_iTurnMember;
    if (IsMember(t)) {
        const int32_t sel = m_iSelectID[t];
        m_iResult[t] = sel == DROP ? 1 : (sel >= 0 && sel < m_iChoiceNum && m_Choice[sel].m_iCorrect ? 2 : 3);
    }
    for (int32_t m = 0; m < 4; m++) {
        DebugLog("[CTatouTurnSystem] m_iResult[%d]%d", m, m_iResult[m]);
    }
}

// Run it once per Judge: results are not cleared here, so a second call would count the same
// points again. Result 1 needs nothing, as SetSelectID has already set the out flag.
void CTatouTurnSystem::ApplyResult()
{
    for (int32_t m = 0; m < 4; m++) {
        if (m_iResult[m] == 2) {
            m_iPoint[m] += kTurnPoints;
        } else if (m_iResult[m] == 3) {
            m_iPoint[m] -= kTurnPoints;
            m_iDrop[m] = 1;
        }
    }
    UpdateAnswerNum();
}

// Clears only what belongs to one turn; opened places, points and out flags carry over.
void CTatouTurnSystem::ResetTurn()
{
    for (int32_t m = 0; m < 4; m++) {
        m_iSelectID[m] = -1;
        m_iResult[m] = 0;
    }
}

void CTatouTurnSystem::ClearPoints()
{
    for (int32_t& p : m_iPoint) {
        p = 0;
    }
}

// Matches kind against the correct flag directly: a fresh board gives 8 for -1, 4 for 0 and 4 for
// 1.
int32_t CTatouTurnSystem::CountRemaining(int32_t kind) const
{
    int32_t n = 0;
    for (int32_t s = 0; s < m_iChoiceNum; s++) {
        n += !m_Choice[s].m_iOpened && (kind < 0 || m_Choice[s].m_iCorrect == kind) ? 1 : 0;
    }
    return n;
}

int32_t CTatouTurnSystem::IsDropped(int32_t member) const
{
    if (IsMember(member)) {
        return m_iDrop[member];
    }
    return CountSurvivors() == 0 ? 1 : 0;
}

int32_t CTatouTurnSystem::CountSurvivors() const
{
    int32_t n = 0;
    for (int32_t m = 0; m < 4; m++) {
        n += m_iDrop[m] ? 0 : 1;
    }
    return n;
}

// Minimal: the looks' sounds; their sprites come with the board screen.
void CTatouTurnSystem::ShowTextWindow() { QuizFx_PlaySe("se/Emblem_In.adx", 236); }
void CTatouTurnSystem::ShowPointChance() { QuizFx_PlaySe("se/PointChanse.adx", 330); }
void CTatouTurnSystem::ShowEnd() { QuizFx_PlaySe("se/Hitting.adx", 276); }

// Minimal: the own touch on an unopened place or the drop button.
void CTatouTurnSystem::Update()
{
    // Began is called first on purpose: it records whether the panel is held. Were the mode tested
    // before it, a finger already down when touch opens would count as a new touch.
    if (!m_Touch.Began(&m_TouchArea) || m_iTutorial || m_iTouchMode != 1) {
        return;
    }
    int32_t id = -1;
    if (TouchArea_IsHit(&m_TouchArea, "drop")) {
        SetSelectID(Game_GetMyMemberNo(), DROP);
        // One selection ends the own touch until it is started again.
        m_iTouchMode = 0;
    } else if (TouchArea_GetHitId(&m_TouchArea, "button", &id) && id >= 0 && id < m_iChoiceNum &&
               !m_Choice[id].m_iOpened) {
        SetSelectID(Game_GetMyMemberNo(), id);
        m_iTouchMode = 0;
    }
}
