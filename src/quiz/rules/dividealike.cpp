// dividealike.cpp -- the divide-the-points board: the seeded choices (or the fill-in-the-blank
// board), selections and double-ups, judging, the CPU's decisions, the tutorial's script and the
// own touch; its screen lives in dividealike_screen.cpp
#include "quiz/rules/dividealike.h"

#include "app/debuglog.h"
#include "app/misc/numeric.h"
#include "devices/touchpanel.h"
#include "displays/widgets/charatouch.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "gameparam/cpuparam.h"
#include "graphicscore/jbrandom.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizsound.h"
#include "quiz/rules/internal/pickweight.h"
#include "quiz/submgr/anaume.h"
#include "quizdata/question.h"
#include "quizdata/quizmgr.h"
#include "resource/soundmgr.h"

namespace {

// The first four numbers go to QuizMgr_SubQuery and the one below to QuizMgr_SubCommand; the
// hundred-odd ones go to CpuParam_GetInt, whose answer is then clamped to a percentage.
constexpr int32_t kRestQuery = 38, kRestingQuery = 39, kChanceQuery = 40, kFirstQuery = 41;
constexpr int32_t kUseChanceCommand = 76;
constexpr int32_t kCorrectParam = 118, kChanceParam = 119, kBigChanceParam = 120, kPassParam = 121;
// A percentage: a draw of 39 doubles, a draw of 40 keeps.
constexpr int32_t kDoubleUpRate = 40;
constexpr int32_t kFillInKind = 15;
// Answer masks of the fill-in-the-blank board: six buttons, one bit each.
constexpr int32_t kMaskLimit = 64;

// Choices and touch layout by the quiz level (the tutorial takes four).
struct LayoutRow {
    int32_t level; // -1: any other level
    int32_t choices;
    const char* layout;
};
// The search stops at the first match, so the -1 row has to stay last: level 2 gives five choices,
// level 3 falls through to three.
const LayoutRow kLayouts[] = {{1, 4, "quiz/divide_04"}, {2, 5, "quiz/divide_05"}, {-1, 3, "quiz/divide_03"}};

struct SampleChoice {
    const char* text;
    int32_t correct;
};
// Four entries, because the tutorial is forced to level 1 and so to four choices. Index 2 is the
// right one, which the scripted selections further down rely on.
const SampleChoice kSample[4] = {{"イカ", 0}, {"カニ", 0}, {"ウニ", 1}, {"いくら", 0}};

// Guards the four-entry member arrays, both for the own number and for what PosToMember returns.
int32_t IsMember(int32_t m) { return m >= 0 && m < 4 ? 1 : 0; }

} // namespace

CDivideAlikeSystem::CDivideAlikeSystem(PnTask* parent) : PnTask(parent)
{
    TouchArea_Init(&m_TouchArea);
    LoadLayout();
}

CDivideAlikeSystem::~CDivideAlikeSystem()
{
    // Null when no fill-in question came, which delete accepts. The question itself is not owned
    // and is left alone.
    delete m_pAnaume;
    TouchArea_Destroy(&m_TouchArea);
}

void CDivideAlikeSystem::SetQuestion(CQuizQuestion* question, int32_t, int32_t seed, int32_t tutorial)
{
    m_iSeed = seed;
    m_pQuestion = question;
    // The generator is seeded before anything is drawn, so cabinets given the same seed build the
    // same board as long as they draw in the same order. Adding or moving a draw below breaks
    // that. A negative seed is sign-extended to 64 bits.
    jbSetRandomSeed(uint64_t(int64_t(seed)));
    m_bTutorial = tutorial;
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
    jbRandomInt(100); // drawn and dropped, as every cabinet does
    if (tutorial) {
        // The tutorial's text, choices and correct flags are constants; neither the question
        // object nor the seed has a part in them.
        rulepick::CopyText(m_szQuestion, "「ムラサキ」「バフン」\nといった種類のある\n寿司ネタで有名な魚介類は何？");
        for (int32_t c = 0; c < 4; c++) {
            rulepick::CopyText(m_Choice[c].m_szText, kSample[c].text);
            m_Choice[c].m_bCorrect = kSample[c].correct;
        }
        return;
    }
    const uint8_t* record = QuizMgr_GetCurIndexRecord();
    // Without an index record the question is treated as an ordinary choice question.
    if (record != nullptr && record[8] == kFillInKind) {
        m_bAnaume = 1;
        delete m_pAnaume;
        m_pAnaume = new CAnaumeQuestion();
        m_pAnaume->SetQuestion(question, seed);
        return;
    }
    // This flag, not the pointer, tells which kind of question is running: a board from an earlier
    // question may still be allocated.
    m_bAnaume = 0;
    if (question == nullptr) {
        return;
    }
    rulepick::CopyText(m_szQuestion, question->GetText());
    // The correct flag is marked first because FillSlots works from it. The pick weights handed
    // over carry on from question to question until Reset clears them.
    rulepick::MarkCorrect(m_Choice, m_iChoiceNum, 1, &CDivideAlikeChoice::m_bCorrect);
    rulepick::FillSlots(question, m_iPickWeight, m_Choice, m_iChoiceNum, &CDivideAlikeChoice::m_bCorrect);
}

// Does no range check, so each caller has to check the member first. It writes the decision
// directly and sends no use-chance command.
void CDivideAlikeSystem::SetOwnDoubleUpZero(int32_t member)
{
    m_iSelectDoubleUp[member] = 0;
    DebugLog("[CDivideAlikeSystem]SetSelectDoubleUp:%d,%d", member, 0);
}

void CDivideAlikeSystem::SetSelectID(int32_t member, int32_t selection)
{
    if (!rulepick::CheckMember("[CDivideAlikeSystem]", "SetSelectID", member)) {
        return;
    }
    // Selections arrive from other cabinets too: anything this question cannot hold is dropped.
    if (!IsSelection(selection)) {
        DebugLog("[CDivideAlikeSystem]SetSelectID:iSelectID is out of range. %d,%d", member, selection);
        return;
    }
    // For the own member a pass, or having no chance left, settles the double-up at once as
    // "keep"; otherwise it stays undecided for the second step. The other members' decisions are
    // not touched here.
    if (member == Game_GetMyMemberNo() && (selection == PASS || QuizMgr_SubQuery(kChanceQuery, member, 0) <= 0)) {
        SetOwnDoubleUpZero(member);
    }
    m_iSelectID[member] = selection;
    DebugLog("[CDivideAlikeSystem]SetSelectID:%d,%d", member, selection);
}

// Takes 0 or 1; -1 is refused, so a decision cannot be withdrawn here, only by Reset.
void CDivideAlikeSystem::SetSelectDoubleUp(int32_t member, int32_t value)
{
    if (!rulepick::CheckMember("[CDivideAlikeSystem]", "SetSelectDoubleUp", member)) {
        return;
    }
    if (value != 0 && value != 1) {
        DebugLog("[CDivideAlikeSystem]SetSelectDoubleUp:value is out of range. %d,%d", member, value);
        return;
    }
    m_iSelectDoubleUp[member] = value;
    // The command goes out on each call with 1, so a repeated call sends it again.
    if (value == 1) {
        QuizMgr_SubCommand(kUseChanceCommand, member, 0);
    }
    DebugLog("[CDivideAlikeSystem]SetSelectDoubleUp:%d,%d", member, value);
}

// -1 stands for both "not chosen yet" and a bad member number.
int32_t CDivideAlikeSystem::GetSelectID(int32_t member) const
{
    if (!rulepick::CheckMember("[CDivideAlikeSystem]", "GetSelectID", member)) {
        return -1;
    }
    return m_iSelectID[member];
}

int32_t CDivideAlikeSystem::GetSelectDoubleUp(int32_t member) const
{
    if (!rulepick::CheckMember("[CDivideAlikeSystem]", "GetSelectDoubleUp", member)) {
        return -1;
    }
    return m_iSelectDoubleUp[member];
}

// Looks at all four entries; a pass or a rest counts as decided. Zero means the selections are
// complete.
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

void CDivideAlikeSystem::TimeUp()
{
    QuizFx_PlaySe("se/timeout.adx", 510);
    QuizFx_PlaySe("se/11_Zannen.adx", 12);
    // Closes the input, so Update takes no touch after the time-out.
    m_iInputState = 0;
    const int32_t own = Game_GetMyMemberNo();
    if (IsMember(own)) {
        SetOwnDoubleUpZero(own);
    }
    SetSelectID(own, PASS);
    ShowPassDecided();
}

// The selection made before stays valid; just the open keep-or-double decision is settled.
void CDivideAlikeSystem::TimeUpDoubleUp()
{
    QuizFx_PlaySe("se/timeout.adx", 510);
    m_iInputState = 0;
    const int32_t own = Game_GetMyMemberNo();
    if (IsMember(own)) {
        SetOwnDoubleUpZero(own);
    }
    ShowDoubleUpDecided(0); // keep: no double-up is used up
}

// With three choices 0 to 2, 254 and 255 hold, while 3 and -1 do not. Masks end at 63, so they
// cannot collide with the pass or rest values.
int32_t CDivideAlikeSystem::IsSelection(int32_t v) const
{
    const int32_t limit = m_bAnaume ? kMaskLimit : m_iChoiceNum;
    return (v >= 0 && v < limit) || v == PASS || v == REST ? 1 : 0;
}

int32_t CDivideAlikeSystem::PosToMemberNo(int32_t position) const { return rulepick::PosToMember(position); }

int32_t CDivideAlikeSystem::CountChoicesByFlag(int32_t v) const
{
    int32_t count = 0;
    for (int32_t c = 0; c < m_iChoiceNum; c++) {
        count += m_Choice[c].m_bCorrect == v ? 1 : 0;
    }
    return count;
}

int32_t CDivideAlikeSystem::GetChoiceByFlag(int32_t v, int32_t n) const
{
    for (int32_t c = 0; c < m_iChoiceNum; c++) {
        // n counts down on matching choices alone, as && skips the decrement otherwise. Flags
        // 0,0,1,0 with v = 0 and n = 2 give choice 3. The fallback 0 is also a real choice, so
        // check the count first, as PickChoice does.
        if (m_Choice[c].m_bCorrect == v && n-- == 0) {
            return c;
        }
    }
    return 0;
}

int32_t CDivideAlikeSystem::CountLeastUsedCandidates(int32_t v) const
{
    return rulepick::CountLeastUsed(m_pQuestion, m_iPickWeight, v);
}

// In the order of rising weight level, then candidate number.
int32_t CDivideAlikeSystem::GetLeastUsedCandidate(int32_t v, int32_t n) const
{
    // An n beyond the lowest level runs on into the next one. With weights 1,0,1,0 and all
    // candidates of kind v, n = 0 to 3 gives candidates 1, 3, 0, 2.
    const int32_t count = rulepick::CandidateCount(m_pQuestion);
    for (int32_t level = 0; level < 255; level++) {
        for (int32_t c = 0; c < count; c++) {
            // This is the masked flag value, so v has to be 0 or kCorrect itself.
            const int32_t kind = int32_t(m_pQuestion->GetChoice(c)->m_uFlags & CQuizChoice::kCorrect);
            if (m_iPickWeight[c] == level && kind == v && n-- == 0) {
                return c;
            }
        }
    }
    return 0;
}

// Kind 1 asks for a right answer, 0 for a wrong one. When no choice has that flag the result is a
// pass, which also keeps a zero range from the random draw.
int32_t CDivideAlikeSystem::PickChoice(int32_t kind)
{
    if (m_bAnaume) {
        return m_pAnaume != nullptr ? m_pAnaume->CpuPick(kind) : PASS;
    }
    const int32_t count = CountChoicesByFlag(kind);
    if (count == 0) {
        return PASS;
    }
    return GetChoiceByFlag(kind, int32_t(jbRandomInt(uint32_t(count))));
}

int32_t CDivideAlikeSystem::GetCPUSelectID(int32_t member)
{
    // Selects whose parameters are read; the CpuParam_GetInt calls below name no member, so this
    // comes first.
    CpuParam_SetSeat(member);
    const int32_t resting = QuizMgr_SubQuery(kRestingQuery, 0, 0);
    const int32_t param = resting == 2 ? kChanceParam : (resting == 3 ? kBigChanceParam : kCorrectParam);
    const int32_t correct = WzMisc::Clamp(CpuParam_GetInt(param), 0, 100);
    const int32_t pass = WzMisc::Clamp(CpuParam_GetInt(kPassParam), 0, 100);
    DebugLog("[CDivideAlikeSystem]GetCPUSelectID iMemberID:%d,t_iCPUCorrect:%d,t_iCPUPass:%d", member, correct, pass);
    // Two rolls in a row: the pass rate applies only to what the first roll leaves. With correct
    // 60 and pass 50, about 60 in 100 answers are right, 20 pass and 20 are wrong.
    if (int32_t(jbRandomInt(100)) < correct) {
        return PickChoice(1);
    }
    // The draw stands before the option test, so it is used up even when the option rules out
    // passing; swapping the two would shift later draws.
    if (int32_t(jbRandomInt(100)) < pass && GameMgr2_GetQuizOption() == 0) {
        return PASS;
    }
    return PickChoice(0);
}

int32_t CDivideAlikeSystem::GetCPUSelectDoubleUp(int32_t member)
{
    if (QuizMgr_SubQuery(kChanceQuery, member, 0) <= 0) {
        return 0;
    }
    const int32_t quiz = GameMgr2_GetQuizNo();
    // These two quiz numbers double without a draw, provided a chance is left.
    if (quiz == 4 || quiz == 5) {
        return 1;
    }
    return int32_t(jbRandomInt(100)) < kDoubleUpRate ? 1 : 0;
}

int32_t CDivideAlikeSystem::IsDoubleUpGuideNeeded() const { return QuizMgr_SubQuery(kFirstQuery, 0, 0) == 0 ? 1 : 0; }

void CDivideAlikeSystem::Judge()
{
    for (int32_t m = 0; m < 4; m++) {
        const int32_t p = m_iSelectID[m];
        // Pass and rest are sorted out before the value is read as a choice or mask. On a choice
        // board an undecided -1 fails the range test and is judged wrong; the same test keeps the
        // array index valid.
        if (p == PASS) {
            m_iResult[m] = 2;
        } else if (p == REST) {
            m_iResult[m] = 4;
        } else if (m_bAnaume ? m_pAnaume != nullptr && m_pAnaume->IsCorrectMask(p)
                             : p >= 0 && p < m_iChoiceNum && m_Choice[p].m_bCorrect) {
            m_iResult[m] = 3;
        } else {
            m_iResult[m] = 1;
        }
    }
    // The index is a position for GetDispColorType but a member number for the other two.
    for (int32_t i = 0; i < 4; i++) {
        DebugLog("[CDivideAlikeSystem] GetDispColorType(%d)%d", i, GetDispColorType(i));
        DebugLog("[CDivideAlikeSystem] GetSameAnswerNum(%d)%d", i, GetSameAnswerNum(i));
        DebugLog("[CDivideAlikeSystem] m_iResult[%d]%d", i, m_iResult[i]);
    }
}

int32_t CDivideAlikeSystem::CountResult(int32_t result) const
{
    int32_t n = 0;
    // Goes by position, so a position without a valid member adds nothing.
    for (int32_t p = 0; p < 4; p++) {
        const int32_t m = rulepick::PosToMember(p);
        n += IsMember(m) && m_iResult[m] == result ? 1 : 0;
    }
    return n;
}

int32_t CDivideAlikeSystem::GetSameAnswerNum(int32_t member) const
{
    if (!IsMember(member)) {
        return 0;
    }
    int32_t n = 0;
    // The member is counted too, so a valid one gets at least 1. Passes match passes: selections
    // 2, 0, 2, 254 give member 0 the value 2 and member 3 the value 1.
    for (int32_t v : m_iSelectID) {
        n += v == m_iSelectID[member] ? 1 : 0;
    }
    return n;
}

int32_t CDivideAlikeSystem::GetDispColorType(int32_t position) const
{
    const int32_t m = rulepick::PosToMember(position);
    if (!IsMember(m) || m_iSelectID[m] == PASS || m_iSelectID[m] == REST) {
        return 4;
    }
    // Members with the same answer share the number of the first of them in position order. If
    // positions 0 to 3 hold members 2, 3, 0, 1 and members 2 and 0 agree, positions 0 and 2 both
    // return 2. The value 4 is kept for no answer to show.
    for (int32_t j = 0; j < 4; j++) {
        const int32_t o = rulepick::PosToMember(j);
        if (IsMember(o) && m_iSelectID[o] == m_iSelectID[m]) {
            return o;
        }
    }
    return m;
}

// The values belong to positions 1, 2 and 3 in that order; position 0 is not set.
void CDivideAlikeSystem::SetTutorialSelects(const int32_t (&values)[3])
{
    for (int32_t p = 1; p <= 3; p++) {
        SetSelectID(rulepick::PosToMember(p), values[p - 1]);
    }
    for (int32_t p = 1; p <= 3; p++) {
        const int32_t m = rulepick::PosToMember(p);
        // SetOwnDoubleUpZero indexes the array unchecked, hence the check here.
        if (!rulepick::CheckMember("[CDivideAlikeSystem]", "SetSelectDoubleUp", m)) {
            continue;
        }
        SetOwnDoubleUpZero(m);
    }
}

// On the sample board position 2 is right, position 1 wrong, and position 3 passes.
void CDivideAlikeSystem::SetTutorialSelects1() { SetTutorialSelects({0, 2, PASS}); }
// Here positions 1 and 3 are wrong and position 2 passes, so none of the three is right.
void CDivideAlikeSystem::SetTutorialSelects2() { SetTutorialSelects({3, PASS, 0}); }

// Clears the answers and weights but leaves the question, its choices and the input state.
// Undecided has to be -1, since 0 is a valid choice.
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
    m_bCardsShown = 0;
    m_bResultShown = 0;
}

// The own touches on the choice (or fill-in-the-blank), pass, keep and double buttons.
void CDivideAlikeSystem::Update()
{
    if (!m_bActive) {
        return;
    }
    if (m_pAnaume != nullptr) {
        m_pAnaume->Update();
    }
    // Stepped before the touch checks, so the animation runs on while input is closed or the
    // tutorial plays.
    StepSprites();
    // The hit test comes last and runs only when input is open; the id and area lookups below
    // depend on it.
    if (m_bTutorial || m_iInputState == 0 || !TouchArea_HitTest(&m_TouchArea)) {
        return;
    }
    const int32_t own = Game_GetMyMemberNo();
    int32_t id = -1;
    if (m_iInputState == 1) {
        if (m_bAnaume) {
            TouchAnaume(own);
        } else {
            TouchChoices(own);
        }
    } else if (m_iInputState == 2) {
        // Id 0 keeps and 1 doubles, the same values SetSelectDoubleUp takes.
        if (TouchArea_GetHitId(&m_TouchArea, "fixbutton", &id) && (id == 0 || id == 1)) {
            ShowDoubleUpDecided(id);
            SetSelectDoubleUp(own, id);
            m_iInputState = 0;
        } else {
            TouchPanel_Release(0);
        }
    }
}

void CDivideAlikeSystem::TouchChoices(int32_t own)
{
    int32_t id = -1;
    if (TouchArea_GetHitId(&m_TouchArea, "button", &id)) {
        if (id >= 0 && id < m_iChoiceNum) {
            SetSelectID(own, id);
            ShowChoiceDecided(id);
            // Back to 0, so one touch decides and a later one cannot change it.
            m_iInputState = 0;
        }
    } else if (TouchArea_IsHit(&m_TouchArea, "passbutton")) {
        TouchPass(own);
    } else {
        TouchPanel_Release(0);
    }
}

void CDivideAlikeSystem::TouchAnaume(int32_t own)
{
    const int32_t tile = m_pAnaume != nullptr ? m_pAnaume->HitTest() : -1;
    if (tile >= 0) {
        m_pAnaume->Select(tile, 1);
        // Until both parts are chosen the input state stays 1 and nothing is sent, so the next
        // touch can add the other.
        if (!m_pAnaume->IsBothSelected()) {
            return;
        }
        m_pAnaume->ShowResult(0); // the unchosen tiles fade
        if (m_iChoiceNum > 0) {
            ShowChoiceDecided(0);
        }
        // The whole answer travels as one mask, which Judge later hands to IsCorrectMask.
        SetSelectID(own, m_pAnaume->GetSelectionMask());
        m_iInputState = 0;
    } else if (TouchArea_IsHit(&m_TouchArea, "passbutton")) {
        TouchPass(own);
        // State 0 shows that the pass was accepted; a refused one leaves it at 1 and the tiles
        // stay in play.
        if (m_iInputState == 0 && m_pAnaume != nullptr) {
            m_pAnaume->ShowResult(0);
        }
    } else if (!TouchArea_IsHit(&m_TouchArea, "button")) {
        TouchPanel_Release(0);
    }
}

// A pass refused by the quiz option only gives the touch back with its sound.
void CDivideAlikeSystem::TouchPass(int32_t own)
{
    // A non-zero option forbids passing. The state is left as it is, so the member can still
    // choose.
    if (GameMgr2_GetQuizOption() != 0) {
        TouchPanel_Release(1);
        return;
    }
    if (IsMember(own)) {
        SetOwnDoubleUpZero(own);
    }
    SetSelectID(own, PASS);
    m_iInputState = 0;
    ShowPassDecided();
}
