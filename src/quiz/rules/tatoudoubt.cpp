// tatoudoubt.cpp -- the bluffing rules and board: the seeded board, selections and doubts, the
// answer orders, judging by pairs, the CPU's answer and doubt, the tutorial's fixtures, the own
// touch; the board's sprites, columns, doubt marks, collapse and texts
#include "quiz/rules/tatoudoubt.h"

#include <string>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/numeric.h"
#include "devices/touchpanel.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "gameparam/cpuparam.h"
#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbrandom.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizsound.h"
#include "quiz/rules/internal/boardlooks.h"
#include "quiz/rules/internal/pickweight.h"
#include "quizdata/question.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/draw2d.h"
#include "render/text/fontprint.h"
#include "resource/soundmgr.h"

namespace {

// Runs a four-member bluffing question and its board. SetQuestion fills the choices, SetSelectID
// turns each member's mask into pick bits, and BuildAnswerOrder sorts those bits into the columns
// that opening, judging, the CPU's doubt and Draw read. The picks of all four must therefore be in
// before the orders are built, and JudgeMember must run before anything that asks whether a member
// was wrong. Picks, doubts, orders and the wrong flag are indexed by member number, while sprites,
// open flags and collapses go by seat, so PosToMember and MemberToPos stand between the two.
constexpr int32_t kHonestParam = 113, kSpreadParam = 114, kDoubtParam = 115;
// Random swaps for each shuffled column.
constexpr int32_t kShuffleSwaps = 7;

struct SampleSlot {
    const char* text;
    int32_t correct;
};
// The tutorial's board, in slot order: slots 3 and 5 are the wrong ones, which the fixed picks in
// SetTutorialBits count on.
const SampleSlot kSample[CTatouDoubtSystem::SLOTS] = {{"中トロ", 1}, {"大トロ", 1},   {"ほお肉", 1},
                                                      {"豚足", 0},   {"かしら肉", 1}, {"ハチノス", 0}};

// Correct places by a draw of 100: below 46 three, below 81 four, below 97 five, else six.
int32_t TargetCorrect(int32_t r) { return r < 46 ? 3 : (r < 81 ? 4 : (r < 97 ? 5 : 6)); }

// Guards array indexes: results of PosToMember and Game_GetMyMemberNo are tested with this before
// they index a member's data.
int32_t IsMember(int32_t m) { return m >= 0 && m < 4 ? 1 : 0; }

} // namespace

CTatouDoubtSystem::CTatouDoubtSystem(PnTask* parent) : PnTask(parent)
{
    TouchArea_Init(&m_TouchArea);
    // Empty places are -1, since 0 is a valid slot.
    for (auto& order : m_iAnswerOrder) {
        for (int32_t& o : order) {
            o = -1;
        }
    }
    LoadLayout();
}

CTatouDoubtSystem::~CTatouDoubtSystem() { TouchArea_Destroy(&m_TouchArea); }

int32_t CTatouDoubtSystem::SetQuestion(CQuizQuestion* question, int32_t seed, int32_t tutorial)
{
    m_pQuestion = question;
    // Seeded before the draws below, so the same seed, question and use weights lead to the same
    // board. A draw added between here and FillSlots changes the boards of existing seeds.
    jbSetRandomSeed(uint64_t(int64_t(seed)));
    m_iTutorial = tutorial;
    m_iChoiceNum = SLOTS;
    SetTouchMode(1);
    // The tutorial board is fixed: it returns before the random draws and does not need a
    // question.
    if (tutorial) {
        m_iCorrectNum = SLOTS;
        rulepick::CopyText(m_szQuestion, "次のうち、\nマグロの部位を選びなさい。");
        for (int32_t s = 0; s < SLOTS; s++) {
            rulepick::CopyText(m_Choice[s].m_szText, kSample[s].text);
            m_Choice[s].m_iCorrect = kSample[s].correct;
        }
        return 0;
    }
    if (question == nullptr) {
        return 0;
    }
    rulepick::CopyText(m_szQuestion, question->GetText());
    const int32_t target = TargetCorrect(int32_t(jbRandomInt(100)));
    // The drawn target is a wish, capped by the count that comes back for this question: a draw of
    // 50 aims at four correct places, but a count of 3 makes it three.
    m_iCorrectNum = WzMisc::Clamp(target, 0, rulepick::CountLeastUsed(question, m_iUseWeight, 1));
    DebugLog("[CTatouDoubtSystem]m_iCorrectNum:%d", m_iCorrectNum);
    // The correct marks come first, because FillSlots is handed the same member to tell which
    // slots take a correct choice.
    rulepick::MarkCorrect(m_Choice, SLOTS, m_iCorrectNum, &CTatouDoubtChoice::m_iCorrect);
    rulepick::FillSlots(question, m_iUseWeight, m_Choice, SLOTS, &CTatouDoubtChoice::m_iCorrect);
    return 0;
}

void CTatouDoubtSystem::SetSelect(int32_t button)
{
    rulepick::ToggleMark(m_Choice, m_iChoiceNum, button, "[CTatouDoubtSystem]");
    // The look indexes the button sprites directly, so a button outside the choices must not reach
    // it.
    if (button >= 0 && button < m_iChoiceNum) {
        SetButtonLook(button);
    }
}

int32_t CTatouDoubtSystem::GetSelectMask() const { return rulepick::MarkMask(m_Choice, m_iChoiceNum); }

void CTatouDoubtSystem::SetSelectID(int32_t member, int32_t mask)
{
    if (!rulepick::CheckMember("[CTatouDoubtSystem]", "SetSelectID", member)) {
        return;
    }
    // The mask goes in by address, so what is stored and spread below is the mask as CutMask
    // leaves it.
    if (!rulepick::CutMask("[CTatouDoubtSystem]", m_iChoiceNum, &mask)) {
        return;
    }
    // Only the own decision sounds, locks the input and presses the button. Other members'
    // decisions are just recorded.
    if (member == Game_GetMyMemberNo()) {
        QuizFx_PlaySe("se/20_Kettei.adx", 22);
        m_iInputEnable = 0;
        boardlook::Press(&m_sprDecide);
    }
    // The mask tells that the member has decided, the bits serve counting and ordering. Both are
    // written here together so that they agree.
    m_iSelectID[member] = mask;
    rulepick::SpreadMask(m_iSelectBit[member], m_iChoiceNum, mask);
    DebugLog("[CTatouDoubtSystem]SetSelectID:%d,%d", member, mask);
}

int32_t CTatouDoubtSystem::GetSelectID(int32_t member) const
{
    if (!rulepick::CheckMember("[CTatouDoubtSystem]", "GetSelectID", member)) {
        return -1;
    }
    // -1 means not decided yet, which is what CountUndecided looks for; a bad member number gives
    // the same value.
    return m_iSelectID[member];
}

void CTatouDoubtSystem::TimeUp()
{
    if (m_iChoiceNum < 1 || GetSelectMask() == 0) {
        QuizFx_PlaySe("se/timeout.adx", 510);
        QuizFx_PlaySe("se/11_Zannen.adx", 12);
    }
    // Whatever is marked becomes the answer. With nothing marked the mask is 0, which still counts
    // as decided because it differs from -1.
    SetSelectID(Game_GetMyMemberNo(), GetSelectMask());
    m_iInputEnable = 0;
}

// Mode 1 loads the areas for choosing, mode 2 those for doubting. Other values leave the area
// group alone, and 0 makes UpdateTouch ignore touches.
void CTatouDoubtSystem::SetTouchMode(int32_t mode)
{
    m_iTouchMode = mode;
    if (mode == 1) {
        TouchArea_SetGroup(&m_TouchArea, "quiz/tatou_doubt_6");
    } else if (mode == 2) {
        TouchArea_SetGroup(&m_TouchArea, "quiz/tatou_doubt");
    }
}

void CTatouDoubtSystem::SetDoubtSelectID(int32_t member, int32_t target)
{
    if (!rulepick::CheckMember("[CTatouDoubtSystem]", "SetDoubtSelectID", member)) {
        return;
    }
    // A member's own number is a valid target and stands for no doubt, so passing on a doubt still
    // ends the wait for that member.
    if (!IsMember(target)) {
        DebugLog("[CTatouDoubtSystem]SetDoubtSelectID:target is out of range. %d", target);
        return;
    }
    m_iDoubtSelectID[member] = target;
    DebugLog("[CTatouDoubtSystem]SetDoubtSelectID:%d,%d", member, target);
}

int32_t CTatouDoubtSystem::GetDoubtSelectID(int32_t member) const
{
    if (!rulepick::CheckMember("[CTatouDoubtSystem]", "GetDoubtSelectID", member)) {
        return -1;
    }
    return m_iDoubtSelectID[member];
}

int32_t CTatouDoubtSystem::GetJudgeDoubtSelectID(int32_t member) const
{
    if (!rulepick::CheckMember("[CTatouDoubtSystem]", "GetJudgeDoubtSelectID", member)) {
        return -1;
    }
    const int32_t t = m_iDoubtSelectID[member];
    // Member 2 pointing at 2 gives -1, pointing at 0 gives 0. Undecided is -1 already, so the
    // judging code sees both as no doubt.
    return t == member ? -1 : t;
}

int32_t CTatouDoubtSystem::IsDoubted(int32_t seat) const
{
    // The caller gives a seat, but doubts are stored by member number.
    const int32_t target = rulepick::PosToMember(seat);
    for (int32_t m = 0; m < 4; m++) {
        if (m != target && GetJudgeDoubtSelectID(m) == target) {
            return 1;
        }
    }
    return 0;
}

int32_t CTatouDoubtSystem::CountPickers(int32_t slot) const
{
    int32_t n = 0;
    for (int32_t m = 0; m < 4; m++) {
        n += m_iSelectBit[m][slot] ? 1 : 0;
    }
    return n;
}

// Sorts each member's picks by how many members share them, most first, then correct before wrong,
// then by slot. If slot 0 is correct with one picker, slot 2 wrong with three and slot 5 correct
// with three, a member holding all of them gets 5, 2, 0. A slot matches one picker count and one
// kind, so it is entered once.
void CTatouDoubtSystem::BuildAnswerOrder()
{
    for (int32_t m = 0; m < 4; m++) {
        int32_t k = 0;
        for (int32_t c = 4; c >= 1; c--) {
            for (int32_t kind = 1; kind >= 0; kind--) {
                for (int32_t s = 0; s < m_iChoiceNum; s++) {
                    if (m_iSelectBit[m][s] && m_Choice[s].m_iCorrect == kind && CountPickers(s) == c) {
                        m_iAnswerOrder[m][k++] = s;
                    }
                }
            }
        }
        // Fills the rest of the column, which also wipes a longer order from an earlier build.
        for (; k < SLOTS; k++) {
            m_iAnswerOrder[m][k] = -1;
        }
    }
}

// The built order would give away which hidden answers are shared or correct, so the other
// members' columns are mixed. It has to follow BuildAnswerOrder, which would sort them again. The
// own column keeps its order.
void CTatouDoubtSystem::ShuffleOtherOrders()
{
    const int32_t own = Game_GetMyMemberNo();
    for (int32_t p = 0; p < 4; p++) {
        const int32_t m = rulepick::PosToMember(p);
        const int32_t n = GetAnswerNum(m, 0);
        // Fewer than two answers leave nothing to swap.
        if (!IsMember(m) || m == own || n < 2) {
            continue;
        }
        for (int32_t k = 0; k < kShuffleSwaps; k++) {
            // Both indexes stay below the answer count, so the -1 places remain at the end. They
            // may be equal, and then the swap changes nothing.
            const int32_t a = int32_t(jbRandomInt(uint32_t(n)));
            const int32_t b = int32_t(jbRandomInt(uint32_t(n)));
            const int32_t t = m_iAnswerOrder[m][a];
            m_iAnswerOrder[m][a] = m_iAnswerOrder[m][b];
            m_iAnswerOrder[m][b] = t;
        }
    }
}

// Opens the answers in each column that the own member picked too. The own seat is one of the
// four, so its column opens completely. Columns must be built, and shuffled if they are to be,
// beforehand, as the open flags belong to rows and not to slots.
void CTatouDoubtSystem::ShowSameAnswers()
{
    const int32_t own = Game_GetMyMemberNo();
    int32_t marked = 0;
    for (int32_t p = 0; p < 4 && IsMember(own); p++) {
        const int32_t m = rulepick::PosToMember(p);
        if (!IsMember(m)) {
            continue;
        }
        for (int32_t j = 0; j < GetAnswerNum(m, 0); j++) {
            const int32_t slot = m_iAnswerOrder[m][j];
            // Empty places hold -1 in both columns and would match each other without the test on
            // slot.
            for (int32_t k = 0; slot >= 0 && k < SLOTS; k++) {
                if (m_iAnswerOrder[own][k] == slot) {
                    m_iOpen[p][j] = 1;
                    marked = 1;
                    m_sprAnswerFrame[p][j].SetClip(4);
                    m_sprAnswerFrame[p][j].SetFrame(0.0f);
                    m_sprAnswerFrame[p][j].SetLoop(0);
                    break;
                }
            }
        }
    }
    if (marked) {
        QuizFx_PlaySe("se/Emblem_In.adx", 236);
    }
    // Doubting begins here even when no answer was shared.
    SetTouchMode(2);
}

void CTatouDoubtSystem::OpenMemberAnswers(int32_t seat)
{
    const int32_t m = rulepick::PosToMember(seat);
    if (seat < 0 || seat > 3) {
        return;
    }
    for (int32_t i = 0; i < GetAnswerNum(m, 0); i++) {
        m_iOpen[seat][i] = 1;
    }
}

// Opens and judges one seat's column from row 0 up, each row 10 later than the one before: three
// answers start at 0, 10 and 20. The result is the number of rows opened, 0 for a seat without a
// member.
int32_t CTatouDoubtSystem::JudgeMember(int32_t seat)
{
    const int32_t m = rulepick::PosToMember(seat);
    if (!IsMember(m)) {
        return 0;
    }
    // Cleared before the remaining checks, so a result from an earlier judging cannot linger.
    m_iWrongAnswer[m] = 0;
    if (m_iChoiceNum < 1 || seat < 0 || seat > 3) {
        return 0;
    }
    const int32_t n = GetAnswerNum(m, 0);
    for (int32_t i = 0; i < n; i++) {
        m_iOpen[seat][i] = 1;
        const int32_t slot = m_iAnswerOrder[m][i];
        const int32_t correct = slot >= 0 && m_Choice[slot].m_iCorrect;
        SoundMgr_QueueSe(correct ? "se/463_correct.adx" : "se/464_not_correct.adx", QUIZ_ROW_SE, correct ? 118 : 119, 0,
                         float(10 * i));
        CSprite& frame = m_sprAnswerFrame[seat][i];
        frame.SetClip(3);
        frame.SetFrame(0.0f);
        frame.SetLoop(0);
        frame.SetDelay(float(10 * i));
        CSprite& mark = correct ? m_sprCircle[seat][i] : m_sprCross[seat][i];
        boardlook::Open(&mark);
        mark.SetDelay(float(10 * i));
        // One wrong answer is enough: the flag stays 1 even if later rows are correct.
        m_iWrongAnswer[m] = correct ? m_iWrongAnswer[m] : 1;
    }
    return n;
}

// For the judged member itself: 0 no answers, 2 all correct, 3 a wrong one, 4 all correct though
// doubted, 5 a wrong one and doubted. For another member: 0 did not doubt the judged one, 6 the
// doubt was right, 7 it was mistaken. Takes member numbers, not seats, and relies on JudgeMember
// having set the wrong flag.
int32_t CTatouDoubtSystem::GetDoubtResult(int32_t judged, int32_t other) const
{
    if (other != judged) {
        if (GetJudgeDoubtSelectID(other) != judged || !IsMember(judged)) {
            return 0;
        }
        return m_iWrongAnswer[judged] ? 6 : 7;
    }
    if (!IsMember(judged) || m_iChoiceNum < 1 || GetAnswerNum(judged, 0) == 0) {
        return 0;
    }
    int32_t doubted = 0;
    for (int32_t i = 0; i < 4; i++) {
        // The judged member's own entry cannot match, as pointing at oneself reads as -1.
        doubted |= GetJudgeDoubtSelectID(i) == judged ? 1 : 0;
    }
    if (m_iWrongAnswer[judged]) {
        return doubted ? 5 : 3;
    }
    return doubted ? 4 : 2;
}

int32_t CTatouDoubtSystem::GetAnswerNum(int32_t member, int32_t correctOnly) const
{
    // A number outside 0 to 3 counts as no answers, so callers can pass the result of PosToMember
    // without testing it first.
    return IsMember(member) ? rulepick::CountMarks(m_iSelectBit[member], m_Choice, m_iChoiceNum,
                                                   &CTatouDoubtChoice::m_iCorrect, -1, correctOnly != 0)
                            : 0;
}

int32_t CTatouDoubtSystem::GetPointAnswerNum(int32_t member) const
{
    const int32_t seat = rulepick::MemberToPos(member);
    // A collapsed column earns nothing. Collapses are kept by seat, so the seat is range-checked
    // before it indexes them.
    if (!IsMember(member) || (seat >= 0 && seat < 4 && m_iCollapse[seat])) {
        return 0;
    }
    return GetAnswerNum(member, 0);
}

int32_t CTatouDoubtSystem::GetMemberAnswerNum(int32_t member, int32_t value) const
{
    return IsMember(member) ? rulepick::CountMarks(m_iSelectBit[member], m_Choice, m_iChoiceNum,
                                                   &CTatouDoubtChoice::m_iCorrect, value, false)
                            : 0;
}

int32_t CTatouDoubtSystem::GetCorrectNum() const
{
    // Counted from the marks on the board: the tutorial's fixed choices give 4.
    int32_t n = 0;
    for (int32_t s = 0; s < m_iChoiceNum; s++) {
        n += m_Choice[s].m_iCorrect ? 1 : 0;
    }
    return n;
}

int32_t CTatouDoubtSystem::CountUndecided() const
{
    // Phase 1 waits for the picks and phase 2 for the doubts; in other phases nobody is waited
    // for.
    if (m_iPhase != 1 && m_iPhase != 2) {
        return 0;
    }
    int32_t n = 0;
    for (int32_t m = 0; m < 4; m++) {
        n += (m_iPhase == 1 ? m_iSelectID[m] : m_iDoubtSelectID[m]) == -1 ? 1 : 0;
    }
    return n;
}

// Picks one more choice of the kind, 1 correct or 0 wrong, and adds it to the mask. The CPU pick
// mark on the choice keeps a second call from taking the same one.
int32_t CTatouDoubtSystem::PickCpu(int32_t kind, int32_t* mask)
{
    return rulepick::PickUnpicked(m_Choice, m_iChoiceNum, &CTatouDoubtChoice::m_iCorrect,
                                  &CTatouDoubtChoice::m_iCpuPick, kind, mask)
               ? 1
               : 0;
}

// Builds a CPU's answer: an honest one has at least one correct pick asked for, a bluff has one or
// two wrong picks and possibly no correct one. A first parameter of 30 gives 70 percent honest
// answers.
int32_t CTatouDoubtSystem::GetCPUSelectID(int32_t member, int32_t*)
{
    CpuParam_SetSeat(member);
    const int32_t honest = WzMisc::Clamp(100 - CpuParam_GetInt(kHonestParam), 0, 100);
    const int32_t spread = WzMisc::Clamp(CpuParam_GetInt(kSpreadParam), 0, 6);
    // With a spread of 6 the draw runs from 0 to 6. On a board of four correct places, 5 and 6
    // both become 4, so the full set comes up more often.
    int32_t n = WzMisc::Clamp(int32_t(jbRandomInt(uint32_t(spread + 1))), 0, m_iCorrectNum);
    // Marks left by the CPU member before would block those choices for this one.
    for (CTatouDoubtChoice& c : m_Choice) {
        c.m_iCpuPick = 0;
    }
    int32_t mask = 0;
    int32_t wrongLeft = 0;
    for (int32_t s = 0; s < m_iChoiceNum; s++) {
        wrongLeft += m_Choice[s].m_iCorrect ? 0 : 1;
    }
    // The draw stands before the test for wrong choices, so the generator moves on by the same
    // amount whether or not a bluff is possible.
    if (int32_t(jbRandomInt(100)) < honest || wrongLeft == 0) {
        n = n < 1 ? 1 : n;
    } else {
        PickCpu(0, &mask);
        if (int32_t(jbRandomInt(100)) < 50) {
            PickCpu(0, &mask);
        }
    }
    for (int32_t k = 0; k < n; k++) {
        PickCpu(1, &mask);
    }
    return mask;
}

// Looks for the best member to doubt, then lets the rate decide whether to doubt at all. Returning
// the member's own number means no doubt. It reads the answer columns, so these must be built
// first.
int32_t CTatouDoubtSystem::DecideCpuDoubt(int32_t member)
{
    CpuParam_SetSeat(member);
    const int32_t rate = WzMisc::Clamp(CpuParam_GetInt(kDoubtParam), 0, 100);
    int32_t best = -1000;
    int32_t choice = member;
    for (int32_t i = 0; i < 4 && IsMember(member); i++) {
        if (i == member) {
            continue;
        }
        bool outside = false;
        for (int32_t j = 0; j < SLOTS; j++) {
            const int32_t slot = m_iAnswerOrder[i][j];
            // Empty places count as held, so an empty column gives no reason for a doubt.
            bool inOwn = slot == -1;
            for (int32_t k = 0; !inOwn && k < SLOTS; k++) {
                inOwn = m_iAnswerOrder[member][k] == slot;
            }
            outside = outside || !inOwn;
        }
        // If this CPU holds all of the other's answers itself, that member is passed over; one
        // answer it does not hold is enough to go on.
        if (!outside) {
            continue;
        }
        const int32_t score = GameMgr2_GetScore(i);
        // The higher score wins and a coin decides a tie. The coin is drawn only on a tie, as the
        // comparison before it stops the test.
        if (score > best || (score == best && int32_t(jbRandomInt(100)) < 50)) {
            best = score;
            choice = i;
        }
        // Five or more answers can draw the doubt whatever the score. The best score is left as it
        // is, so a later member with a higher one still takes over.
        if (GetAnswerNum(i, 0) >= 5 && int32_t(jbRandomInt(100)) < 50) {
            choice = i;
        }
    }
    // A rate of 0 never doubts and 100 passes every draw. If no target was found, the choice is
    // still the member itself, which is again no doubt.
    if (int32_t(jbRandomInt(100)) < rate) {
        DebugLog("[CTatouDoubtSystem]CPU%d Doubt%i%% DoubtSelectID%i", member, rate, choice);
        return choice;
    }
    DebugLog("[CTatouDoubtSystem]CPU%d Doubt%i%% NonDoubt", member, rate);
    return member;
}

// Gives the three other seats fixed picks; the player's own picks on seat 0 stay. Bit s stands for
// slot s, and of these picks only slot 5, held by seat 2, is wrong on the tutorial board.
void CTatouDoubtSystem::SetTutorialBits()
{
    static const int32_t kBits[3] = {0x06, 0x23, 0x05}; // seats 1-3: {1, 2}, {0, 1, 5}, {0, 2}
    for (int32_t p = 1; p <= 3; p++) {
        const int32_t m = rulepick::PosToMember(p);
        for (int32_t s = 0; IsMember(m) && s < SLOTS; s++) {
            m_iSelectBit[m][s] = (kBits[p - 1] >> s) & 1;
        }
    }
}

void CTatouDoubtSystem::SetTutorialCase1()
{
    SetTutorialBits();
    const int32_t own = rulepick::PosToMember(0);
    // Seats 1 and 2 doubt the player, while the player and seat 3 point at themselves and so doubt
    // nobody.
    const int32_t targets[4] = {own, own, own, rulepick::PosToMember(3)};
    for (int32_t p = 0; p < 4; p++) {
        const int32_t m = rulepick::PosToMember(p);
        if (IsMember(m)) {
            m_iDoubtSelectID[m] = targets[p];
        }
    }
}

void CTatouDoubtSystem::SetTutorialCase2()
{
    SetTutorialBits();
    for (int32_t p = 0; p < 4; p++) {
        const int32_t m = rulepick::PosToMember(p);
        if (IsMember(m)) {
            // Only seat 2 doubts, and its target, seat 1, holds the correct slots 1 and 2. Judging
            // seat 1 therefore gives 7 for the doubter and 4 for the judged.
            m_iDoubtSelectID[m] = p == 2 ? rulepick::PosToMember(1) : m;
        }
        // A collapse left set would make GetPointAnswerNum return 0 for that seat.
        m_iCollapse[p] = 0;
    }
}

// Turns a touch into a toggle, a decision or a doubt, depending on the touch mode. The tutorial
// takes no touches here.
void CTatouDoubtSystem::UpdateTouch()
{
    if (m_iTutorial || m_iTouchMode == 0 || !TouchArea_HitTest(&m_TouchArea)) {
        return;
    }
    const int32_t own = Game_GetMyMemberNo();
    int32_t id = -1;
    if (m_iTouchMode == 1 && m_iInputEnable) {
        if (TouchArea_GetHitId(&m_TouchArea, "button", &id)) {
            if (id < m_iChoiceNum) {
                SetSelect(id);
                UpdatePointsDisplay();
            }
        } else if (TouchArea_IsHit(&m_TouchArea, "decide") && GetSelectMask() != 0) {
            SetSelectID(own, GetSelectMask());
        }
        TouchPanel_Release(0);
    } else if (m_iTouchMode == 2 && TouchArea_GetHitId(&m_TouchArea, "doubt", &id) && id >= 0 && id <= 3) {
        // The id is a seat. Seat 0 is the player's own button and records no doubt; another seat
        // needs a member with answers, and a refused touch leaves the mode at 2 for another try.
        const int32_t target = rulepick::PosToMember(id);
        if (id != 0 && (!IsMember(target) || GetAnswerNum(target, 0) == 0)) {
            return;
        }
        PressDoubtButton(id);
        SetDoubtSelectID(own, target);
        // One doubt is taken; further touches are ignored until SetTouchMode is called again.
        m_iTouchMode = 0;
    }
}

// ---- the board

namespace {

constexpr const char* kChart = "quiz_tatou_doubt/PXC/Wzv2_Quiz_Doubt4P";
constexpr const char* kTexture = "quiz_tatou_doubt/TEX/Wzv2_Quiz_Doubt4P";
constexpr int32_t kBase = 7000;
constexpr int32_t kBoardLayer = 61;
constexpr float kCollapseFrames = 60.0f;
constexpr float kDoubtButtonAt[4][2] = {{130, 655}, {385, 655}, {640, 655}, {898, 655}};
constexpr float kResultAt[4][2] = {{125, 360}, {383, 360}, {640, 360}, {900, 360}};
constexpr float kMarkHitX[4] = {140, 390, 650, 910}, kMarkMissX[4] = {130, 380, 640, 900};
constexpr float kMarkHitY = 360, kMarkMissY = 425;
// Elements of the answer layout, five apart from seat to seat: the columns are 2 + 5 * seat.
constexpr int32_t kColumnElement[4] = {2, 7, 12, 17}, kSeatBaseElement[4] = {3, 8, 13, 18},
                  kCountElement[4] = {1, 6, 11, 16};

std::string DoubtAnim(const char* part) { return std::string("quiz_tatou_doubt/PXA/Wzv2_Quiz_Doubt4P_") + part; }

void SetupDoubt(CSprite* s, const char* part, int32_t clip, int32_t priority)
{
    boardlook::Setup(s, kChart, DoubtAnim(part).c_str(), kTexture, clip, priority, 0);
}

void Place(CSprite* s, float x, float y)
{
    jbMatrix m;
    jbIdentityMatrix(&m);
    jbTranslateMatrixXYZ(&m, &m, x, y, 0.0f);
    s->SetMatrix(&m);
}

// A two-digit number: the ones and tens cells posed, then the display clip.
void ShowNumber(CSprite* s, int32_t n, int32_t clip)
{
    s->SetVisible(1);
    // For 18, element 3 shows 8 and element 4 shows 1. The tens are not wrapped, so n has to stay
    // below 100; the largest in this code is 18, three for each of six places.
    boardlook::Pose(s, 3, float(n % 10));
    boardlook::Pose(s, 4, float(n / 10));
    s->SetClip(clip);
    s->SetFrame(0.0f);
}

using boardlook::ElementX;
using boardlook::ElementY;
using boardlook::TextAlpha;

// Callback for the button texts: the owner is the board that Draw passes as this.
const char* SlotText(const void* owner, int32_t i)
{
    return static_cast<const CTatouDoubtSystem*>(owner)->m_Choice[i].m_szText;
}

} // namespace

// Sets up the sprites. The two position sheets come before what hangs on them, since buttons, seat
// bases and counts attach to their elements and the column positions are read from them.
void CTatouDoubtSystem::LoadLayout()
{
    SetupDoubt(&m_sprBase, "Base", 2, kBase);
    SetupDoubt(&m_sprText, "text", 2, kBase - 2);
    SetupDoubt(&m_sprScoreboard, "Scoreboard", 0, kBase - 2);
    WzMisc::DrawSpriteCell(&m_sprScoreboard, 3, QuizMgr_GetParam(12, 0));
    SetupDoubt(&m_sprPosButton, "Pos_Button", 0, kBase);
    for (int32_t k = 0; k < SLOTS; k++) {
        SetupDoubt(&m_sprButton[k], "Button", 2, kBase - 2);
        m_sprButton[k].AttachTo(&m_sprPosButton, k);
    }
    SetupDoubt(&m_sprDecide, "ButtonEnd", 2, kBase - 2);
    m_sprDecide.AttachTo(&m_sprPosButton, SLOTS);
    SetupDoubt(&m_sprWait, "Wait", 2, kBase - 20);
    SetupDoubt(&m_sprWaitButton, "WaitButton", 2, kBase - 20);
    SetupDoubt(&m_sprPosAnswer, "Pos_Answer", 0, kBase);
    for (int32_t seat = 0; seat < 4; seat++) {
        SetupDoubt(&m_sprSeatBase[seat], "Base_01", 2, kBase);
        m_sprSeatBase[seat].AttachTo(&m_sprPosAnswer, kSeatBaseElement[seat]);
        SetupDoubt(&m_sprCountNumber[seat], "CountNumber", 2, kBase - 2);
        m_sprCountNumber[seat].AttachTo(&m_sprPosAnswer, kCountElement[seat]);
        const float x = ElementX(m_sprPosAnswer, kColumnElement[seat]);
        const float y = ElementY(m_sprPosAnswer, kColumnElement[seat]);
        for (int32_t j = 0; j < SLOTS; j++) {
            const int32_t frame = m_sprSeatBase[seat].GetPriority() - 4;
            SetupDoubt(&m_sprAnswerFrame[seat][j], "AnswerWaku", 2, frame);
            // Seats are 20 apart and rows 2 apart, so six rows span 10 and seats never share a
            // value: with frames at 6996, seat 1 row 2 gets 6962.
            const int32_t mark = frame - 20 * seat - 2 * j - 10;
            SetupDoubt(&m_sprCircle[seat][j], "maru", 2, mark);
            SetupDoubt(&m_sprCross[seat][j], "batu", 2, mark);
            // Rows go up from the layout's column point: row 5 stands 125 above row 0. Draw uses
            // these positions for frames, marks and texts, and the collapse moves them.
            m_vAnswerPos[seat][j] = {x, y - 25.0f * float(j), 0.0f};
            // The sideways speed differs from row to row around 0, so the answers drift apart when
            // the column falls.
            m_vCollapseSpeed[seat][j] = {jbRandomFloat(10.0f) - 5.0f, -10.0f, 0.0f};
        }
        // The player's own seat carries the button for no doubt.
        SetupDoubt(&m_sprDoubtButton[seat], seat == 0 ? "NoButton" : "DoubtButton", 0, kBase - 16);
        Place(&m_sprDoubtButton[seat], kDoubtButtonAt[seat][0], kDoubtButtonAt[seat][1]);
        SetupDoubt(&m_sprAnswerResult[seat], "Answer4P", 0, kBase - 200);
        Place(&m_sprAnswerResult[seat], kResultAt[seat][0], kResultAt[seat][1]);
        SetupDoubt(&m_sprDoubtMark[seat], "DoubtMark", 0, kBase - 200);
        boardlook::Pose(&m_sprDoubtMark[seat], 3, 4.0f);
        SetupDoubt(&m_sprFirst[seat], "1st", 0, 2800);
        boardlook::Pose(&m_sprFirst[seat], 15, float(seat));
    }
    SetupDoubt(&m_sprTextTouch, "TextTouch", 0, kBase - 16);
    SetupDoubt(&m_sprPointsUp, "PointsUp", 0, kBase - 40);
    SetupDoubt(&m_sprJudg, "Judg", 0, kBase - 60);
    // Update and Draw do nothing until this is set.
    m_iLoaded = 1;
}

void CTatouDoubtSystem::SetButtonLook(int32_t button)
{
    boardlook::ToggleLook(&m_sprButton[button], m_Choice[button].m_iSelected);
    // The decide button follows the whole selection, so dropping the last mark disables it again.
    boardlook::DecideLook(&m_sprDecide, GetSelectMask() != 0);
}

void CTatouDoubtSystem::StartSelect()
{
    for (CSprite* sp : {&m_sprBase, &m_sprText, &m_sprScoreboard}) {
        boardlook::Open(sp);
    }
    for (CSprite& b : m_sprButton) {
        boardlook::Open(&b);
    }
    // Opens without a following clip and without a loop, so it rests at the end until
    // SetButtonLook changes it.
    boardlook::PlayFrom(&m_sprDecide, 0, -1);
    m_sprDecide.SetLoop(0);
    m_sprPosButton.SetVisible(1);
    m_sprPosButton.Evaluate(0);
    ShowNumber(&m_sprPointsUp, 0, 0);
    m_iInputEnable = 1;
}

void CTatouDoubtSystem::EndSelect()
{
    boardlook::CloseSelection(&m_sprBase, &m_sprText, m_sprButton, SLOTS, &m_sprDecide);
    boardlook::Close(&m_sprPointsUp);
}

void CTatouDoubtSystem::UpdatePointsDisplay()
{
    int32_t on = 0;
    for (int32_t k = 0; k < m_iChoiceNum; k++) {
        on += m_Choice[k].m_iSelected ? 1 : 0;
    }
    // Three points a mark: four marks show 12.
    ShowNumber(&m_sprPointsUp, 3 * on, 2);
}

// Safe to repeat for a seat already shown: the visibility tests keep its opening clips from
// starting over. Frames appear for the answers given, and the count shows three a piece, so five
// answers show 15.
void CTatouDoubtSystem::ShowPlaces(int32_t seat)
{
    const int32_t m = rulepick::PosToMember(seat);
    const int32_t count = GetAnswerNum(m, 0);
    if (!m_sprSeatBase[seat].IsVisible()) {
        // The seat's base opens once and stays at the end of its opening clip.
        boardlook::PlayFrom(&m_sprSeatBase[seat], 0, -1);
        m_sprSeatBase[seat].SetLoop(0);
    }
    for (int32_t j = 0; j < count && j < SLOTS; j++) {
        if (!m_sprAnswerFrame[seat][j].IsVisible()) {
            boardlook::Open(&m_sprAnswerFrame[seat][j]);
        }
    }
    if (!m_sprCountNumber[seat].IsVisible()) {
        ShowNumber(&m_sprCountNumber[seat], 3 * count, 0);
        m_sprCountNumber[seat].SetNextClip(2);
    }
}

void CTatouDoubtSystem::ShowOwnAnswers()
{
    const int32_t seat = rulepick::MemberToPos(Game_GetMyMemberNo());
    if (seat < 0 || seat > 3) {
        return;
    }
    ShowPlaces(seat);
    // The player sees the own answers at once; for other seats ShowMemberAnswers leaves the open
    // flags alone and the texts stay hidden.
    for (int32_t j = 0; j < GetAnswerNum(Game_GetMyMemberNo(), 0) && j < SLOTS; j++) {
        m_iOpen[seat][j] = 1;
    }
}

void CTatouDoubtSystem::ShowMemberAnswers(int32_t seat)
{
    if (seat >= 0 && seat < 4) {
        ShowPlaces(seat);
    }
}

void CTatouDoubtSystem::HideMemberAnswers(int32_t seat)
{
    if (seat < 0 || seat > 3) {
        return;
    }
    boardlook::Close(&m_sprSeatBase[seat]);
    boardlook::Close(&m_sprCountNumber[seat]);
    for (int32_t j = 0; j < SLOTS; j++) {
        boardlook::Close(&m_sprAnswerFrame[seat][j]);
        boardlook::Close(&m_sprCircle[seat][j]);
        boardlook::Close(&m_sprCross[seat][j]);
    }
}

void CTatouDoubtSystem::ShowWait()
{
    // Nothing is shown when everyone has decided or the phase waits for nobody.
    if (CountUndecided() <= 0) {
        return;
    }
    m_sprWait.SetVisible(1);
    boardlook::Pose(&m_sprWait, 3, float(CountUndecided()));
    boardlook::PlayFrom(&m_sprWait, 0, 2);
    if (m_iPhase == 2) {
        boardlook::Open(&m_sprWaitButton);
    }
}

void CTatouDoubtSystem::UpdateWait() { boardlook::RefreshCount(&m_sprWait, CountUndecided()); }

void CTatouDoubtSystem::HideWait()
{
    boardlook::Close(&m_sprWait);
    // The button was opened in phase 2 alone, so this has to run before the phase moves on, or the
    // button stays.
    if (m_iPhase == 2) {
        boardlook::Close(&m_sprWaitButton);
    }
}

void CTatouDoubtSystem::ShowDoubtButtons()
{
    for (int32_t seat = 0; seat < 4; seat++) {
        const int32_t m = rulepick::PosToMember(seat);
        // The same condition as in UpdateTouch, so a button that looks open is also one that takes
        // a touch. The rest play clip 5 and go on to 4.
        if (seat == 0 || (IsMember(m) && GetAnswerNum(m, 0) > 0)) {
            boardlook::Open(&m_sprDoubtButton[seat]);
        } else {
            boardlook::PlayFrom(&m_sprDoubtButton[seat], 5, 4);
        }
    }
    boardlook::Open(&m_sprTextTouch);
}

void CTatouDoubtSystem::HideDoubtButtons()
{
    for (CSprite& b : m_sprDoubtButton) {
        boardlook::Close(&b);
    }
    boardlook::Close(&m_sprTextTouch);
}

// Plays the sound and the pressed look only; the doubt itself is recorded through
// SetDoubtSelectID.
void CTatouDoubtSystem::PressDoubtButton(int32_t button)
{
    if (button < 0 || button > 3) {
        DebugLog("[CTatouDoubtSystem]PressDoubtButton is out of range. %d", button);
        return;
    }
    QuizFx_PlaySe("se/20_Kettei.adx", 22);
    boardlook::PlayFrom(&m_sprDoubtButton[button], 3, 4);
    DebugLog("[CTatouDoubtSystem]PressDoubtButton:%d", button);
}

void CTatouDoubtSystem::MoveFocus(int32_t step)
{
    // The focus plays its move, then its standing clip once.
    if (step == 0) {
        boardlook::PlayFrom(&m_sprJudg, 0, 2);
        m_sprJudg.SetNextClipLoop(0);
        SoundMgr_QueueSe("se/418_focus_stop.adx", QUIZ_ROW_SE, 76, 0, 30.0f);
    } else if (step >= 1 && step <= 3) {
        boardlook::PlayFrom(&m_sprJudg, 2 + step, 2);
        m_sprJudg.SetNextClipLoop(0);
        QuizFx_PlaySe("se/417_focus_move.adx", 75);
        SoundMgr_QueueSe("se/418_focus_stop.adx", QUIZ_ROW_SE, 76, 0, 15.0f);
    } else if (step == 4) {
        boardlook::Close(&m_sprJudg);
    }
}

void CTatouDoubtSystem::ShowDoubtMark(int32_t seat, int32_t hit)
{
    if (seat < 0 || seat > 3) {
        return;
    }
    CSprite& s = m_sprDoubtMark[seat];
    s.SetVisible(1);
    boardlook::Pose(&s, 3, hit ? 1.0f : 0.0f);
    // A hit stands 10 to the right of a miss and 65 higher.
    Place(&s, hit ? kMarkHitX[seat] : kMarkMissX[seat], hit ? kMarkHitY : kMarkMissY);
    boardlook::Open(&s);
}

// Takes the codes of GetDoubtResult: 6 and 7 play the mark's right or mistaken clip, others leave
// it alone. The code comes back unchanged.
int32_t CTatouDoubtSystem::ShowDoubtOutcome(int32_t seat, int32_t code)
{
    if (seat >= 0 && seat < 4 && (code == 6 || code == 7)) {
        boardlook::PlayFrom(&m_sprDoubtMark[seat], code == 6 ? 4 : 5, 6);
    }
    return code;
}

void CTatouDoubtSystem::HideDoubtMark(int32_t seat)
{
    if (seat >= 0 && seat < 4 && m_sprDoubtMark[seat].IsVisible()) {
        boardlook::Close(&m_sprDoubtMark[seat]);
        m_sprDoubtMark[seat].SetLoop(0);
    }
}

void CTatouDoubtSystem::ShowAnswerResult(int32_t seat)
{
    if (seat < 0 || seat > 3) {
        return;
    }
    const int32_t m = rulepick::PosToMember(seat);
    CSprite& s = m_sprAnswerResult[seat];
    // Clip 2 is for a member without answers and has no sound. Answers all correct take clip 0,
    // and a wrong one takes clip 1.
    int32_t clip = 2;
    if (GetAnswerNum(m, 0) > 0 && IsMember(m) && m_iWrongAnswer[m]) {
        clip = 1;
        // A wrong answer that somebody doubted has the seat's own sound; an undoubted one has
        // another.
        if (IsDoubted(seat)) {
            QuizSe_PlaySeat(5, seat == 0 ? 1 : 0, 0, 1);
        } else {
            QuizFx_PlaySe("se/338_no_dup.adx", 27);
        }
    } else if (GetAnswerNum(m, 0) > 0) {
        clip = 0;
        QuizSe_PlaySeat(2, seat == 0 ? 1 : 0, 0, 1);
    }
    boardlook::PlayFrom(&s, clip, 4);
    s.SetLoop(0);
}

void CTatouDoubtSystem::HideAnswerResult(int32_t seat)
{
    if (seat >= 0 && seat < 4) {
        boardlook::PlayFrom(&m_sprAnswerResult[seat], 5, -1);
        m_sprAnswerResult[seat].SetAutoHide(1);
    }
}

// Marks the seat that leads alone with a score above 0. Scores of 6, 6, 3, 0 mark nobody, while 9,
// 6, 3, 0 mark member 0's seat.
void CTatouDoubtSystem::UpdateFirstMarks()
{
    int32_t best = 0, holders = 0, top = -1;
    for (int32_t m = 0; m < 4; m++) {
        const int32_t sc = GameMgr2_GetScore(m);
        // Member 0 sets the first best, so the comparison does not depend on a starting value.
        if (m == 0 || sc > best) {
            best = sc;
            holders = 1;
            top = m;
        } else if (sc == best) {
            holders++;
        }
    }
    const int32_t seat = holders == 1 && best > 0 ? rulepick::MemberToPos(top) : -1;
    for (int32_t p = 0; p < 4; p++) {
        CSprite& s = m_sprFirst[p];
        if (p == seat) {
            // Called again with the same leader, the mark keeps running instead of opening anew.
            if (!s.IsVisible()) {
                boardlook::PlayFrom(&s, 0, 2);
                s.SetNextClipLoop(0);
            }
        } else if (s.IsVisible()) {
            boardlook::Close(&s);
        }
    }
}

void CTatouDoubtSystem::HideFirstMarks()
{
    for (CSprite& s : m_sprFirst) {
        boardlook::Close(&s);
    }
}

void CTatouDoubtSystem::UpdateSprites()
{
    // One blink frame is shared by the buttons, so they blink in step.
    m_fBlinkFrame = boardlook::NextBlink(m_fBlinkFrame, FrameTimer_GetFrameDelta());
    for (CSprite* sp : {&m_sprBase, &m_sprText, &m_sprScoreboard, &m_sprPosButton, &m_sprDecide, &m_sprWait,
                        &m_sprWaitButton, &m_sprPosAnswer, &m_sprTextTouch, &m_sprPointsUp, &m_sprJudg}) {
        boardlook::Step(sp);
    }
    boardlook::StepButtons(m_sprButton, SLOTS, m_fBlinkFrame);
    for (int32_t seat = 0; seat < 4; seat++) {
        for (CSprite* sp : {&m_sprSeatBase[seat], &m_sprCountNumber[seat], &m_sprDoubtButton[seat],
                            &m_sprAnswerResult[seat], &m_sprDoubtMark[seat], &m_sprFirst[seat]}) {
            boardlook::Step(sp);
        }
        for (int32_t j = 0; j < SLOTS; j++) {
            boardlook::Step(&m_sprAnswerFrame[seat][j]);
            boardlook::Step(&m_sprCircle[seat][j]);
            boardlook::Step(&m_sprCross[seat][j]);
        }
    }
}

void CTatouDoubtSystem::Update()
{
    if (!m_iLoaded) {
        return;
    }
    const float dt = FrameTimer_GetFrameDelta();
    for (int32_t seat = 0; seat < 4; seat++) {
        if (!m_iCollapse[seat]) {
            continue;
        }
        m_fCollapseTime[seat] += dt;
        // A collapsing column first stands for 60 frames of summed frame time, then falls on each
        // update.
        if (m_fCollapseTime[seat] <= kCollapseFrames) {
            continue;
        }
        // The sound and the count's clip change must happen once, while the fall below repeats.
        if (!m_iCollapseSe[seat]) {
            m_iCollapseSe[seat] = 1;
            QuizFx_PlaySe("se/kaito_kuzure2.adx", 435);
            m_sprCountNumber[seat].SetClip(2);
            m_sprCountNumber[seat].SetFrame(0.0f);
        }
        boardlook::Fall(m_vAnswerPos[seat], m_vCollapseSpeed[seat], SLOTS, dt);
    }
    UpdateSprites();
    // Touches come after the sprites were stepped, so a look changed by a touch starts moving on
    // the next update.
    UpdateTouch();
}

void CTatouDoubtSystem::Draw()
{
    if (!m_iLoaded) {
        return;
    }
    // The layer is saved here and put back at the end, so drawing the board does not change it for
    // what is drawn next.
    const int32_t oldLayer = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kBoardLayer);
    for (CSprite* sp : {&m_sprBase, &m_sprText, &m_sprScoreboard}) {
        sp->Draw(nullptr);
    }
    for (CSprite& b : m_sprButton) {
        b.Draw(nullptr);
    }
    m_sprDecide.Draw(nullptr);
    for (int32_t seat = 0; seat < 4; seat++) {
        m_sprSeatBase[seat].Draw(nullptr);
        for (int32_t j = 0; j < SLOTS; j++) {
            jbMatrix at;
            jbIdentityMatrix(&at);
            jbTranslateMatrixInPlace(&at, &m_vAnswerPos[seat][j]);
            m_sprAnswerFrame[seat][j].Draw(&at);
            // The circle and cross sit on element 4 of their frame. The offset is added after the
            // frame is drawn, as both use the same matrix; without the element they stay at the
            // row's own point.
            const SpriteElementValues* e4 = m_sprAnswerFrame[seat][j].GetElementValues(4);
            if (e4 != nullptr) {
                jbTranslateMatrixXYZ(&at, &at, e4->x, e4->y, 0.0f);
            }
            m_sprCircle[seat][j].Draw(&at);
            m_sprCross[seat][j].Draw(&at);
        }
        m_sprCountNumber[seat].Draw(nullptr);
    }
    m_sprWait.Draw(nullptr);
    m_sprWaitButton.Draw(nullptr);
    for (int32_t seat = 0; seat < 4; seat++) {
        for (CSprite* sp :
             {&m_sprDoubtButton[seat], &m_sprAnswerResult[seat], &m_sprDoubtMark[seat], &m_sprFirst[seat]}) {
            sp->Draw(nullptr);
        }
    }
    for (CSprite* sp : {&m_sprPointsUp, &m_sprTextTouch, &m_sprJudg}) {
        sp->Draw(nullptr);
    }

    // Font settings are shared state, so they are reset before the board sets its own. The column
    // limit is changed again below for the narrower answer rows.
    FontPrint_Reset();
    FontPrint_SetMaxColumns(14);
    FontPrint_SetOverflow(0);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    boardlook::PrintButtonTexts(m_sprButton, m_sprPosButton, m_iChoiceNum < SLOTS ? m_iChoiceNum : SLOTS, 9, SlotText,
                                this);
    FontPrint_SetMaxColumns(12);
    for (int32_t seat = 0; seat < 4; seat++) {
        const int32_t m = rulepick::PosToMember(seat);
        for (int32_t j = 0; j < m_iChoiceNum && j < SLOTS; j++) {
            CSprite& f = m_sprAnswerFrame[seat][j];
            // No text without its frame, so rows beyond a member's answers print nothing.
            if (!f.IsVisible()) {
                continue;
            }
            const SpriteElementValues* e0 = f.GetElementValues(0);
            const SpriteElementValues* e1 = f.GetElementValues(1);
            const SpriteElementValues* e3 = f.GetElementValues(3);
            // Orders go by member, frames and open flags by seat. A seat without a member has no
            // slot and prints as hidden.
            const int32_t slot = IsMember(m) ? m_iAnswerOrder[m][j] : -1;
            // Puts the text at 6988 for a frame at 6996, between the frame and its marks, which
            // start at 6986.
            FontPrint_SetPriority(f.GetPriority() - 8);
            if (e1 != nullptr) {
                FontPrint_SetScale(e1->scaleX, e1->scaleY);
            }
            FontPrint_SetColorF(1.0f, 1.0f, 1.0f, TextAlpha(e0));
            // Built on the moving row position, so the text falls with its frame.
            const float x = m_vAnswerPos[seat][j].x + (e3 != nullptr ? e3->x : 0.0f);
            const float y = m_vAnswerPos[seat][j].y + (e3 != nullptr ? e3->y : 0.0f);
            FontPrint_Printf(int32_t(x), int32_t(y), "%s",
                             m_iOpen[seat][j] && slot >= 0 ? m_Choice[slot].m_szText : "？？？");
        }
    }
    if (m_iSeparator) {
        boardlook::DrawDividers();
    }
    DrawLayer_Select(oldLayer);
}
