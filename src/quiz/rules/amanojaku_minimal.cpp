// amanojaku_minimal.cpp -- the least of the avoid-the-same-answer rules: the seeded board, picks,
// judging, the CPU's pick and the own touch; the board's sprites come with the board screen
#include "quiz/rules/amanojaku.h"

#include "app/debuglog.h"
#include "app/misc/numeric.h"
#include "devices/touchpanel.h"
#include "game/game.h"
#include "game/param/cpuparam.h"
#include "game/param/gameparam.h"
#include "graphics/core/jbrandom.h"
#include "quiz/data/question.h"
#include "quiz/data/quizmgr.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizsound.h"
#include "quiz/rules/internal/pickweight.h"
#include "quiz/screen/scrdsp.h"
#include "screens/widgets/charatouch.h"

namespace {

constexpr int32_t kPictureFormat = 8;
constexpr int32_t kCpuCorrectParam = 78;
constexpr int32_t kCharaSlot = 70;
constexpr int32_t kSharedReaction = 4700;

// Board size and touch layout by the question: a picture question, or by the quiz level.
struct BoardRow {
    int32_t level; // -1: any other level
    int32_t slots;
    const char* layout;
};
// SetQuestion walks these rows in order and takes the first match, so the -1 row must stay last;
// placed earlier it would hide the rows below it. Level 2 gives 10 places, level 3 falls through
// to 6.
const BoardRow kBoards[] = {{1, 8, "quiz/amanojaku_8"}, {2, 10, "quiz/amanojaku"}, {-1, 6, "quiz/amanojaku_6"}};

// One place of the tutorial's fixed board. SetQuestion copies indexes 0 to 5, so the table needs
// at least six rows.
struct SampleSlot {
    const char* text;
    int32_t correct;
};
// Of the six, 宮城 lies on the sea.
const SampleSlot kSample[] = {{"栃木", 1}, {"山形", 0}, {"埼玉", 1}, {"石川", 0}, {"山梨", 1}, {"宮城", 0}};

} // namespace

// Minimal: no sprites yet; only the touch tester.
CAmanojakuSystem::CAmanojakuSystem(PnTask* parent) : PnTask(parent)
{
    TouchArea_Init(&m_TouchArea);
    // Replaces the header's default of 6. Until SetQuestion sets a size, IsPick accepts nothing
    // but NO_ANSWER, Judge gives every member 2 and no touch can hit a place.
    m_iSlotNum = 0;
    m_bLoaded = 1;
}

CAmanojakuSystem::~CAmanojakuSystem() { TouchArea_Destroy(&m_TouchArea); }

void CAmanojakuSystem::SetQuestion(CQuizQuestion* question, int32_t seed, int32_t tutorial)
{
    m_pQuestion = question;
    m_iSeed = seed;
    m_bTutorial = tutorial;
    // Seeding comes before the first draw, so the correct count follows from the seed alone.
    // Moving a draw, or adding one ahead of it, changes the board a given seed yields.
    jbSetRandomSeed(uint64_t(int64_t(seed)));
    int32_t correctTotal = 0;
    for (int32_t c = 0; question != nullptr && c < question->GetChoiceCount(); c++) {
        // Counts the question's correct choices, which cap the drawn count further down. Without a
        // question the loop never runs and the total stays 0.
        correctTotal += (question->GetChoice(c)->m_uFlags & CQuizChoice::kCorrect) != 0 ? 1 : 0;
    }
    const uint8_t* record = QuizMgr_GetCurIndexRecord();
    const char* layout = nullptr;
    // The record's format is tested before the level, so a picture question has six places at
    // every quiz level.
    if (record != nullptr && record[8] == kPictureFormat) {
        m_iSlotNum = 6;
        m_bPicture = 1;
        layout = "quiz/amanojaku_pic6";
    } else {
        const int32_t level = QuizMgr_GetQuizLevel();
        for (const BoardRow& b : kBoards) {
            if (b.level == level || b.level < 0) {
                m_iSlotNum = b.slots;
                layout = b.layout;
                break;
            }
        }
    }
    TouchArea_SetGroup(&m_TouchArea, layout);
    const int32_t league = Game_GetGameLeague();
    const int32_t r = int32_t(jbRandomInt(100));
    // One draw from 0 to 99 is cut by two cumulative shares of the league. With shares 30 and 50,
    // draws 0-29 give 3 correct places, 30-79 give 4 and 80-99 give 5.
    int32_t correct = r < GameParam_GetAmanojakuParam(league, 0)                                            ? 3
                      : r < GameParam_GetAmanojakuParam(league, 0) + GameParam_GetAmanojakuParam(league, 1) ? 4
                                                                                                            : 5;
    // The board can't hold more correct places than the question has correct choices: a draw of 4
    // with two correct choices becomes 2.
    correct = correct < correctTotal ? correct : correctTotal;
    // The tutorial takes its text and places from the constants and returns before the fill, so it
    // works with a null question. The seed and one draw are already used by then.
    if (tutorial) {
        rulepick::CopyText(m_szQuestion, "次のうち、\n海に面していない都道府県はどれ？");
        for (int32_t s = 0; s < 6; s++) {
            rulepick::CopyText(m_Slot[s].m_szText, kSample[s].text);
            m_Slot[s].m_bCorrect = kSample[s].correct;
        }
        return;
    }
    if (question == nullptr) {
        return;
    }
    rulepick::CopyText(m_szQuestion, question->GetText());
    // Both helpers reach the correct flag through the member pointer. The marking runs first,
    // because the fill is handed the places together with their flags.
    rulepick::MarkCorrect(m_Slot, m_iSlotNum, correct, &AmanojakuSlot::m_bCorrect);
    rulepick::FillSlots(question, m_iPickWeight, m_Slot, m_iSlotNum, &AmanojakuSlot::m_bCorrect);
}

void CAmanojakuSystem::ShowButtons() { m_bInputEnable = 1; }

// Takes picks for the own member and for the others alike. Only the own pick has side effects: it
// plays the decision sound and closes the touch input, so a second touch can't replace it.
void CAmanojakuSystem::SetSelectID(int32_t member, int32_t pick)
{
    if (member < 0 || member > 3) {
        DebugLog("[CAmanojakuSystem]SetSelectID:iMemberID is out of range. %d", member);
        return;
    }
    if (member == Game_GetMyMemberNo()) {
        // NO_ANSWER is 10 and the largest board has places 0 to 9, so it never passes as a place
        // and a time-out gets no decision sound.
        if (pick >= 0 && pick < m_iSlotNum) {
            QuizFx_PlaySe("se/20_Kettei.adx", 22);
        }
        m_bInputEnable = 0;
    }
    m_iSelectID[member] = pick;
    DebugLog("[CAmanojakuSystem]SetSelectID:%d,%d", member, pick);
}

int32_t CAmanojakuSystem::GetSelectID(int32_t member) const
{
    if (member < 0 || member > 3) {
        DebugLog("[CAmanojakuSystem]GetSelectID:iMemberID is out of range. %d", member);
        return -1;
    }
    return m_iSelectID[member];
}

// Only -1 counts as undecided. NO_ANSWER is a decision, so a member whose time ran out doesn't
// hold up the judging.
int32_t CAmanojakuSystem::CountUndecided() const
{
    int32_t n = 0;
    for (int32_t m = 0; m < 4; m++) {
        n += m_iSelectID[m] == -1 ? 1 : 0;
    }
    return n;
}

void CAmanojakuSystem::TimeUp()
{
    QuizFx_PlaySe("se/timeout.adx", 510);
    QuizFx_PlaySe("se/11_Zannen.adx", 12);
    // Going through SetSelectID rather than writing the array also closes the touch input.
    SetSelectID(Game_GetMyMemberNo(), NO_ANSWER);
}

// Decides first whether the CPU answers correctly, then picks evenly among the places of that
// kind. It draws from the generator that SetQuestion seeds, so calls must come after the board is
// built.
int32_t CAmanojakuSystem::GetCPUSelectID(int32_t member)
{
    CpuParam_SetSeat(member);
    const int32_t rate = WzMisc::Clamp(CpuParam_GetInt(kCpuCorrectParam), 0, 100);
    DebugLog("[CAmanojakuSystem]GetCPUSelectID iMemberID:%d,t_iCPUCorrect:%d", member, rate);
    // The draw is 0 to 99, so a rate of 0 never aims at a correct place and a rate of 100 always
    // does.
    const int32_t kind = int32_t(jbRandomInt(100)) < rate ? 1 : 0;
    int32_t count = 0;
    for (int32_t s = 0; s < m_iSlotNum; s++) {
        count += m_Slot[s].m_bCorrect == kind ? 1 : 0;
    }
    // With no place of the wanted kind, place 0 is the pick; this also keeps a zero range out of
    // the next draw.
    if (count == 0) {
        return 0;
    }
    int32_t k = int32_t(jbRandomInt(uint32_t(count)));
    for (int32_t s = 0; s < m_iSlotNum; s++) {
        // k is lowered only on places of the wanted kind, because the first test short-circuits.
        // For flags 1,0,1,0,1,0, kind 1 and k = 1, place 0 lowers k to 0 and place 2 is returned.
        if (m_Slot[s].m_bCorrect == kind && k-- == 0) {
            return s;
        }
    }
    return 0;
}

void CAmanojakuSystem::Judge()
{
    for (int32_t m = 0; m < 4; m++) {
        const int32_t p = m_iSelectID[m];
        // The range test must precede the slot access: -1 and NO_ANSWER are no indexes.
        if (p < 0 || p >= m_iSlotNum) {
            m_iResult[m] = 2; // no answer; a pick off the board counts as none
        } else if (!m_Slot[p].m_bCorrect) {
            m_iResult[m] = 1;
        } else {
            // The fewer share a correct pick, the higher the result: a sole picker gets 7 - 1 = 6,
            // all four together get 7 - 4 = 3.
            m_iResult[m] = 7 - GetSameAnswerNum(m);
        }
    }
    for (int32_t i = 0; i < 4; i++) {
        DebugLog("[CAmanojakuSystem] GetDispColorType(%d)%d", i, GetDispColorType(i));
        DebugLog("[CAmanojakuSystem] GetSameAnswerNum(%d)%d", i, GetSameAnswerNum(i));
        DebugLog("[CAmanojakuSystem] m_iResult[%d]%d", i, m_iResult[i]);
    }
}

// Compares raw picks without asking whether they are correct or even places, so two members with
// NO_ANSWER count as the same. Callers sort such picks out first.
int32_t CAmanojakuSystem::GetSameAnswerNum(int32_t member) const
{
    if (member < 0 || member > 3) {
        return 0;
    }
    int32_t n = 0;
    for (int32_t m = 0; m < 4; m++) {
        n += m_iSelectID[m] == m_iSelectID[member] ? 1 : 0;
    }
    return n;
}

int32_t CAmanojakuSystem::GetDispColorType(int32_t position) const
{
    const int32_t m = rulepick::PosToMember(position);
    if (m < 0 || m > 3 || m_iSelectID[m] == NO_ANSWER) {
        return 4;
    }
    // Scanning from the left gives all sharers one class. If positions equal member numbers, picks
    // 0, 2, 2, none give classes 0, 1, 1, 4. The scan finds the position itself at the latest.
    for (int32_t j = 0; j < 4; j++) {
        const int32_t o = rulepick::PosToMember(j);
        if (o >= 0 && o < 4 && m_iSelectID[o] == m_iSelectID[m]) {
            return o;
        }
    }
    return m;
}

// Reads Judge's results, where 6 means a correct pick nobody shared; before Judge it returns 0.
int32_t CAmanojakuSystem::HasUniqueCorrect() const
{
    for (int32_t m = 0; m < 4; m++) {
        if (m_iResult[m] == 6) {
            return 1;
        }
    }
    return 0;
}

// Minimal: the own touch on a board place (no board sprites yet).
void CAmanojakuSystem::Update()
{
    // Began stands first in the condition, so the touch is polled every frame, even in the
    // tutorial or while input is closed.
    if (!m_Touch.Began(&m_TouchArea) || m_bTutorial || !m_bInputEnable) {
        return;
    }
    int32_t id = -1;
    if (TouchArea_GetHitId(&m_TouchArea, "button", &id) && id >= 0 && id < m_iSlotNum) {
        SetSelectID(Game_GetMyMemberNo(), id);
    }
}

// Minimal: the sounds of the reveal; its sprites come with the board screen.
void CAmanojakuSystem::OpenAnnounce()
{
    QuizFx_PlaySe("se/quiz_hyoji.adx", 459);
    if (!m_bTutorial) {
        QuizFx_PlayVoice("system_mirk/400000143.adx", 471);
    }
}

void CAmanojakuSystem::TurnCards() { QuizFx_PlaySe("se/04_WindowTurn.adx", 3); }

// A pick held by one member counts as unique whether it is right or wrong. Shared picks make their
// seat react instead, and NO_ANSWER gets neither.
void CAmanojakuSystem::ShowNoDup()
{
    int32_t shown = 0;
    for (int32_t i = 0; i < 4; i++) {
        const int32_t m = rulepick::PosToMember(i);
        if (m < 0 || m > 3 || m_iSelectID[m] == NO_ANSWER) {
            continue;
        }
        if (GetSameAnswerNum(m) == 1) {
            shown = 1;
        } else {
            const int32_t words[5] = {kSharedReaction, 0, 0, 0, 0};
            // The request goes to the screen position, not the member number: position 2 uses slot
            // 72.
            ScrDspMgr_Request(kCharaSlot + i, 3, words);
        }
    }
    // Played after the loop, so several unique picks still make one sound.
    if (shown) {
        QuizFx_PlaySe("se/338_no_dup.adx", 27);
    }
}

void CAmanojakuSystem::ShowResultMarks()
{
    for (int32_t i = 0; i < 4; i++) {
        const int32_t m = rulepick::PosToMember(i);
        if (m < 0 || m > 3) {
            continue;
        }
        const int32_t r = m_iResult[m];
        if (m == Game_GetMyMemberNo()) {
            QuizSe_Play(r <= 2 ? QUIZSE_WRONG : QUIZSE_CORRECT, QUIZSE_MAX, 1);
            QuizFx_PlaySe(r <= 2 ? "se/11_Zannen.adx" : "se/09_Yorokobi.adx", r <= 2 ? 12 : 10);
        }
        // The timer belongs to the seat's position i, while the result was read by member m; the
        // two may differ.
        if (r == 1 || r == 2) {
            CharaTouch_SetSeatTimer(i, 1, 300.0f);
        }
    }
}
