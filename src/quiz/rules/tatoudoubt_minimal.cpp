// tatoudoubt_minimal.cpp -- the least of the bluffing rules: the seeded board, selections and
// doubts, the answer orders, judging by pairs, the CPU's answer and doubt, the tutorial's fixtures
// and the own touch; the board's sprites come with the bluffing board
#include "quiz/rules/tatoudoubt.h"

#include "app/debuglog.h"
#include "app/misc/numeric.h"
#include "devices/touchpanel.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/param/cpuparam.h"
#include "graphics/core/jbrandom.h"
#include "quiz/data/question.h"
#include "quiz/modes/quizfx.h"
#include "quiz/rules/internal/pickweight.h"
#include "resource/soundmgr.h"

namespace {

// Turns the answer masks and doubts of four members into ordered answer lists and judges them seat
// by seat. SetQuestion draws the board, then SetSelectID fills the per-slot bits that the counts
// and BuildAnswerOrder read. BuildAnswerOrder needs the bits of all four members, and
// ShowSameAnswers, DecideCpuDoubt and JudgeMember work on the lists it leaves. GetDoubtResult
// combines the stored doubts with the wrong-answer flag, so it has to follow JudgeMember. Picks
// and doubts are kept by member number but open flags by seat, hence the conversions between the
// two.
constexpr int32_t kHonestParam = 113, kSpreadParam = 114, kDoubtParam = 115;
constexpr int32_t kShuffleSwaps = 7;

struct SampleSlot {
    const char* text;
    int32_t correct;
};
const SampleSlot kSample[CTatouDoubtSystem::SLOTS] = {{"中トロ", 1}, {"大トロ", 1},   {"ほお肉", 1},
                                                      {"豚足", 0},   {"かしら肉", 1}, {"ハチノス", 0}};

// Correct places by a draw of 100: below 46 three, below 81 four, below 97 five, else six.
int32_t TargetCorrect(int32_t r) { return r < 46 ? 3 : (r < 81 ? 4 : (r < 97 ? 5 : 6)); }

// Guards member numbers before they index the four-entry arrays; seat conversions are checked with
// it too.
int32_t IsMember(int32_t m) { return m >= 0 && m < 4 ? 1 : 0; }

} // namespace

// Minimal: no sprites yet; only the touch tester.
CTatouDoubtSystem::CTatouDoubtSystem(PnTask* parent) : PnTask(parent)
{
    TouchArea_Init(&m_TouchArea);
    // Slot 0 is a real answer, so an empty place has to hold -1 rather than zero.
    for (auto& order : m_iAnswerOrder) {
        for (int32_t& o : order) {
            o = -1;
        }
    }
    m_iLoaded = 1;
}

CTatouDoubtSystem::~CTatouDoubtSystem() { TouchArea_Destroy(&m_TouchArea); }

int32_t CTatouDoubtSystem::SetQuestion(CQuizQuestion* question, int32_t seed, int32_t tutorial)
{
    m_pQuestion = question;
    // Seeding comes before the first draw, so the same seed and question state give the same
    // board. Adding or moving a draw below changes the board a seed produces. A negative seed is
    // sign-extended to 64 bits first.
    jbSetRandomSeed(uint64_t(int64_t(seed)));
    m_iTutorial = tutorial;
    m_iChoiceNum = SLOTS;
    SetTouchMode(1);
    if (tutorial) {
        m_iCorrectNum = SLOTS;
        rulepick::CopyText(m_szQuestion, "次のうち、\nマグロの部位を選びなさい。");
        for (int32_t s = 0; s < SLOTS; s++) {
            rulepick::CopyText(m_Choice[s].m_szText, kSample[s].text);
            m_Choice[s].m_iCorrect = kSample[s].correct;
        }
        return 0;
    }
    // Without a question the choice count and touch mode are already set, but texts and correct
    // flags stay as they were.
    if (question == nullptr) {
        return 0;
    }
    rulepick::CopyText(m_szQuestion, question->GetText());
    const int32_t target = TargetCorrect(int32_t(jbRandomInt(100)));
    // The drawn target is capped by what the question can supply: a target of 5 with a count of 4
    // gives 4 correct places.
    m_iCorrectNum = WzMisc::Clamp(target, 0, rulepick::CountLeastUsed(question, m_iUseWeight, 1));
    DebugLog("[CTatouDoubtSystem]m_iCorrectNum:%d", m_iCorrectNum);
    // The correct flags are marked first because FillSlots is handed the same m_iCorrect field to
    // work with.
    rulepick::MarkCorrect(m_Choice, SLOTS, m_iCorrectNum, &CTatouDoubtChoice::m_iCorrect);
    rulepick::FillSlots(question, m_iUseWeight, m_Choice, SLOTS, &CTatouDoubtChoice::m_iCorrect);
    return 0;
}

void CTatouDoubtSystem::SetSelect(int32_t button)
{
    rulepick::ToggleMark(m_Choice, m_iChoiceNum, button, "[CTatouDoubtSystem]");
}

int32_t CTatouDoubtSystem::GetSelectMask() const { return rulepick::MarkMask(m_Choice, m_iChoiceNum); }

// Stores the mask and spreads it into m_iSelectBit. The counts and the answer order read only the
// bits, so writing m_iSelectID alone would leave them on the old picks. For the own member this
// also ends the input. A mask of 0 counts as decided, since CountUndecided looks for -1.
void CTatouDoubtSystem::SetSelectID(int32_t member, int32_t mask)
{
    if (!IsMember(member)) {
        DebugLog("[CTatouDoubtSystem]SetSelectID:iMemberID is out of range. %d", member);
        return;
    }
    if (member == Game_GetMyMemberNo()) {
        QuizFx_PlaySe("se/20_Kettei.adx", 22);
        m_iInputEnable = 0;
    }
    m_iSelectID[member] = mask;
    rulepick::SpreadMask(m_iSelectBit[member], m_iChoiceNum, mask);
    DebugLog("[CTatouDoubtSystem]SetSelectID:%d,%d", member, mask);
}

int32_t CTatouDoubtSystem::GetSelectID(int32_t member) const
{
    if (!IsMember(member)) {
        DebugLog("[CTatouDoubtSystem]GetSelectID:iMemberID is out of range. %d", member);
        return -1;
    }
    return m_iSelectID[member];
}

void CTatouDoubtSystem::TimeUp()
{
    // The time-out sounds play only if nothing is marked; otherwise the current marks are handed
    // in as they stand.
    if (m_iChoiceNum < 1 || GetSelectMask() == 0) {
        QuizFx_PlaySe("se/timeout.adx", 510);
        QuizFx_PlaySe("se/11_Zannen.adx", 12);
    }
    SetSelectID(Game_GetMyMemberNo(), GetSelectMask());
    // SetSelectID returns early on a member number out of range, so the input is closed here as
    // well.
    m_iInputEnable = 0;
}

// Mode 1 takes the answer buttons and mode 2 the doubt buttons. Other values keep the last touch
// group, and UpdateTouch ignores touches in mode 0.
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
    if (!IsMember(member)) {
        DebugLog("[CTatouDoubtSystem]SetDoubtSelectID:iMemberID is out of range. %d", member);
        return;
    }
    m_iDoubtSelectID[member] = target;
    DebugLog("[CTatouDoubtSystem]SetDoubtSelectID:%d,%d", member, target);
}

int32_t CTatouDoubtSystem::GetDoubtSelectID(int32_t member) const
{
    if (!IsMember(member)) {
        DebugLog("[CTatouDoubtSystem]GetDoubtSelectID:iMemberID is out of range. %d", member);
        return -1;
    }
    return m_iDoubtSelectID[member];
}

int32_t CTatouDoubtSystem::GetJudgeDoubtSelectID(int32_t member) const
{
    if (!IsMember(member)) {
        DebugLog("[CTatouDoubtSystem]GetJudgeDoubtSelectID:iMemberID is out of range. %d", member);
        return -1;
    }
    const int32_t t = m_iDoubtSelectID[member];
    // A member who doubts nobody stores its own number. Folding that into -1 lets the callers
    // compare with a target without treating it as a doubt of oneself.
    return t == member ? -1 : t;
}

int32_t CTatouDoubtSystem::IsDoubted(int32_t seat) const
{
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

// Sorts each member's picks by how many members share them, then correct before wrong, then by
// slot. With slot 0 correct and picked once, slot 3 wrong and picked by three, and slot 4 correct
// and picked by three, the order is 4, 3, 0.
void CTatouDoubtSystem::BuildAnswerOrder()
{
    for (int32_t m = 0; m < 4; m++) {
        int32_t k = 0;
        // The count stops at 1 because a picked slot always has at least its own picker.
        for (int32_t c = 4; c >= 1; c--) {
            for (int32_t kind = 1; kind >= 0; kind--) {
                for (int32_t s = 0; s < m_iChoiceNum; s++) {
                    if (m_iSelectBit[m][s] && m_Choice[s].m_iCorrect == kind && CountPickers(s) == c) {
                        m_iAnswerOrder[m][k++] = s;
                    }
                }
            }
        }
        // The unused tail is reset to -1, so a shorter answer leaves nothing of an earlier order
        // behind.
        for (; k < SLOTS; k++) {
            m_iAnswerOrder[m][k] = -1;
        }
    }
}

// Mixes the lists of the other members, whose sorted order would otherwise hint at which answers
// are correct. Run it after BuildAnswerOrder and before ShowSameAnswers: open flags belong to
// places in the list, so a later swap would put them on other answers.
void CTatouDoubtSystem::ShuffleOtherOrders()
{
    const int32_t own = Game_GetMyMemberNo();
    for (int32_t p = 0; p < 4; p++) {
        const int32_t m = rulepick::PosToMember(p);
        const int32_t n = GetAnswerNum(m, 0);
        if (!IsMember(m) || m == own || n < 2) {
            continue;
        }
        // Swaps stay within the first n places, which keeps the -1 tail intact. Drawing the same
        // place twice just changes nothing.
        for (int32_t k = 0; k < kShuffleSwaps; k++) {
            const int32_t a = int32_t(jbRandomInt(uint32_t(n)));
            const int32_t b = int32_t(jbRandomInt(uint32_t(n)));
            const int32_t t = m_iAnswerOrder[m][a];
            m_iAnswerOrder[m][a] = m_iAnswerOrder[m][b];
            m_iAnswerOrder[m][b] = t;
        }
    }
}

// Opens the answers that the own member picked too. The own seat is part of the loop, so its
// answers all match themselves and open. The touch mode moves on to doubting even when nothing
// matched.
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
            for (int32_t k = 0; slot >= 0 && k < SLOTS; k++) {
                if (m_iAnswerOrder[own][k] == slot) {
                    m_iOpen[p][j] = 1;
                    marked = 1;
                    break;
                }
            }
        }
    }
    if (marked) {
        QuizFx_PlaySe("se/Emblem_In.adx", 236);
    }
    SetTouchMode(2);
}

// Opens a seat's answers without sounds and without touching the wrong-answer flag, unlike
// JudgeMember.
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

// Opens the answers in list order and leaves in m_iWrongAnswer whether at least one was wrong. A
// wrong answer does not stop the loop, so the rest are opened and sounded too.
int32_t CTatouDoubtSystem::JudgeMember(int32_t seat)
{
    const int32_t m = rulepick::PosToMember(seat);
    if (!IsMember(m)) {
        return 0;
    }
    m_iWrongAnswer[m] = 0;
    if (m_iChoiceNum < 1 || seat < 0 || seat > 3) {
        return 0;
    }
    const int32_t n = GetAnswerNum(m, 0);
    for (int32_t i = 0; i < n; i++) {
        m_iOpen[seat][i] = 1;
        const int32_t slot = m_iAnswerOrder[m][i];
        const int32_t correct = slot >= 0 && m_Choice[slot].m_iCorrect;
        // The sounds are queued 10 apart, so the third answer gets 20.
        SoundMgr_QueueSe(correct ? "se/463_correct.adx" : "se/464_not_correct.adx", QUIZ_ROW_SE, correct ? 118 : 119, 0,
                         float(10 * i));
        m_iWrongAnswer[m] = correct ? m_iWrongAnswer[m] : 1;
    }
    return n;
}

// Returns the code for one pair. Another member gets 6 for a doubt that hit, 7 for one that missed
// and 0 for no doubt. The judged member itself gets 2 or 4 when all is correct and 3 or 5 when
// something is wrong, the higher code when doubted. If member 0 doubts member 1, who has a wrong
// answer, (1, 0) gives 6 and (1, 1) gives 5.
int32_t CTatouDoubtSystem::GetDoubtResult(int32_t judged, int32_t other) const
{
    if (other != judged) {
        // With no doubt and a judged number of -1 the comparison alone would match, so the range
        // check is needed too.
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
        doubted |= GetJudgeDoubtSelectID(i) == judged ? 1 : 0;
    }
    if (m_iWrongAnswer[judged]) {
        return doubted ? 5 : 3;
    }
    return doubted ? 4 : 2;
}

int32_t CTatouDoubtSystem::GetAnswerNum(int32_t member, int32_t correctOnly) const
{
    return IsMember(member) ? rulepick::CountMarks(m_iSelectBit[member], m_Choice, m_iChoiceNum,
                                                   &CTatouDoubtChoice::m_iCorrect, -1, correctOnly != 0)
                            : 0;
}

int32_t CTatouDoubtSystem::GetPointAnswerNum(int32_t member) const
{
    // Collapse flags are kept by seat and picks by member. A collapsed stack counts for nothing
    // here, while GetAnswerNum still counts it.
    const int32_t seat = rulepick::MemberToPos(member);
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

// Counts the flags on the board instead of reading m_iCorrectNum; the tutorial board gives 4.
int32_t CTatouDoubtSystem::GetCorrectNum() const
{
    int32_t n = 0;
    for (int32_t s = 0; s < m_iChoiceNum; s++) {
        n += m_Choice[s].m_iCorrect ? 1 : 0;
    }
    return n;
}

// Checks masks in phase 1 and doubts in phase 2. It returns 0 in other phases, so a zero means
// everybody is ready only while one of these two runs.
int32_t CTatouDoubtSystem::CountUndecided() const
{
    if (m_iPhase != 1 && m_iPhase != 2) {
        return 0;
    }
    int32_t n = 0;
    for (int32_t m = 0; m < 4; m++) {
        n += (m_iPhase == 1 ? m_iSelectID[m] : m_iDoubtSelectID[m]) == -1 ? 1 : 0;
    }
    return n;
}

// Takes one random slot of the given kind that this CPU has not picked yet, and returns 0 if none
// is left.
int32_t CTatouDoubtSystem::PickCpu(int32_t kind, int32_t* mask)
{
    int32_t count = 0;
    for (int32_t s = 0; s < m_iChoiceNum; s++) {
        count += m_Choice[s].m_iCorrect == kind && !m_Choice[s].m_iCpuPick ? 1 : 0;
    }
    if (count == 0) {
        return 0;
    }
    int32_t r = int32_t(jbRandomInt(uint32_t(count)));
    for (int32_t s = 0; s < m_iChoiceNum; s++) {
        // The countdown runs only on matching slots: with 0, 3 and 4 free and r at 2, slot 4 is
        // taken.
        if (m_Choice[s].m_iCorrect == kind && !m_Choice[s].m_iCpuPick && r-- == 0) {
            m_Choice[s].m_iCpuPick = 1;
            *mask |= 1 << s;
            break;
        }
    }
    return 1;
}

int32_t CTatouDoubtSystem::GetCPUSelectID(int32_t member, int32_t*)
{
    CpuParam_SetSeat(member);
    // The parameter is the chance of a wrong pick: 30 gives 70, so draws 0 to 69 stay with correct
    // answers.
    const int32_t honest = WzMisc::Clamp(100 - CpuParam_GetInt(kHonestParam), 0, 100);
    const int32_t spread = WzMisc::Clamp(CpuParam_GetInt(kSpreadParam), 0, 6);
    int32_t n = WzMisc::Clamp(int32_t(jbRandomInt(uint32_t(spread + 1))), 0, m_iCorrectNum);
    // The pick flags sit in the shared choices, so those of the previous CPU member must go first.
    for (CTatouDoubtChoice& c : m_Choice) {
        c.m_iCpuPick = 0;
    }
    int32_t mask = 0;
    int32_t wrongLeft = 0;
    for (int32_t s = 0; s < m_iChoiceNum; s++) {
        wrongLeft += m_Choice[s].m_iCorrect ? 0 : 1;
    }
    // The honest way takes at least one correct answer. The other takes one wrong answer, half the
    // time a second, and then n correct ones, where n may be 0.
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

// Among members with an answer the CPU did not pick itself, prefers the highest score. It needs
// the answer orders to be built, and falls back to the member's own number, meaning no doubt.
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
            // An empty place counts as known. With own answers 0 and 2, a rival with 0 and 2 is
            // skipped, while one with 0, 1 and 2 qualifies through slot 1.
            bool inOwn = slot == -1;
            for (int32_t k = 0; !inOwn && k < SLOTS; k++) {
                inOwn = m_iAnswerOrder[member][k] == slot;
            }
            outside = outside || !inOwn;
        }
        if (!outside) {
            continue;
        }
        const int32_t score = GameMgr2_GetScore(i);
        if (score > best || (score == best && int32_t(jbRandomInt(100)) < 50)) {
            best = score;
            choice = i;
        }
        // Five or more answers draw the doubt half the time whatever the score. best stays
        // unchanged, so a later member can still replace this choice.
        if (GetAnswerNum(i, 0) >= 5 && int32_t(jbRandomInt(100)) < 50) {
            choice = i;
        }
    }
    if (int32_t(jbRandomInt(100)) < rate) {
        DebugLog("[CTatouDoubtSystem]CPU%d Doubt%i%% DoubtSelectID%i", member, rate, choice);
        return choice;
    }
    DebugLog("[CTatouDoubtSystem]CPU%d Doubt%i%% NonDoubt", member, rate);
    return member;
}

// Writes the bits directly and leaves m_iSelectID and the own seat alone; the answer orders have
// to be built afterwards.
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
    // Seats 1 and 2 doubt the own member. Seats 0 and 3 hold their own numbers, so they doubt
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
            // Only seat 2 doubts, and its target, seat 1, has picked slots 1 and 2, both correct
            // on the sample board.
            m_iDoubtSelectID[m] = p == 2 ? rulepick::PosToMember(1) : m;
        }
        m_iCollapse[p] = 0;
    }
}

void CTatouDoubtSystem::PressDoubtButton(int32_t button)
{
    if (button < 0 || button > 3) {
        DebugLog("[CTatouDoubtSystem]PressDoubtButton is out of range. %d", button);
        return;
    }
    QuizFx_PlaySe("se/20_Kettei.adx", 22);
}

// Minimal: the own touches (no board sprites yet).
void CTatouDoubtSystem::Update() { UpdateTouch(); }

void CTatouDoubtSystem::UpdateTouch()
{
    if (!m_Touch.Began(&m_TouchArea) || m_iTutorial || m_iTouchMode == 0) {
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
        // The touch is released whether or not it hit something in answer mode.
        TouchPanel_Release(0);
    } else if (m_iTouchMode == 2 && TouchArea_GetHitId(&m_TouchArea, "doubt", &id) && id >= 0 && id <= 3) {
        const int32_t target = rulepick::PosToMember(id);
        // Button 0 is the own seat and means no doubt, so it always works. A seat without a member
        // or answers is refused, and the mode stays on for another try.
        if (id != 0 && (!IsMember(target) || GetAnswerNum(target, 0) == 0)) {
            return;
        }
        if (id == 0) {
            DebugLog("[CTatouDoubtSystem]PressDoubtButton:%d", 0);
        }
        PressDoubtButton(id);
        SetDoubtSelectID(own, target);
        // One doubt per question: mode 0 ignores further touches.
        m_iTouchMode = 0;
    }
}
