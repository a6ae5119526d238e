// fastget_minimal.cpp -- the least card-grab system: the board drawn from the question, the
// league's tables and the seed, the deal and pass of the cards, the grabs, and the CPU's decision
// and reaction time
#include "quiz/rules/fastget.h"

#include <cstring>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/random.h"
#include "framework/task/pntask.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/param/cpuparam.h"
#include "game/param/gameparam.h"
#include "graphics/core/jbrandom.h"
#include "host/log/vqlog.h"
#include "quiz/data/question.h"
#include "quiz/data/quizmgr.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizfx.h"

namespace {

// Build stops its scans at this many choices, so the marks in m_bChoiceUsed are not overrun. A
// choice at index 64 or above still counts towards the card limit but is not put on a card.
constexpr int32_t kChoiceMarks = 64;
constexpr int32_t kTextBytes = 64;
// Stands for no limit when there is no question to count choices in.
constexpr int32_t kNoQuestionLimit = 99;
constexpr float kLastCountAfter = 60.0f;

// One instance lives behind g_pFastGet, and the free functions below work on it. SetQuestion seeds
// the random generator and calls Build, which fixes the whole board. NextCard and PassCard then
// move m_iCardNo through it, while the CPU functions roll against rates fixed in the constructor.
class CFastGetSystem : public PnTask {
public:
    explicit CFastGetSystem(PnTask* parent);
    ~CFastGetSystem() override;
    void Update() override;
    void Build();

    int32_t m_iSeed = 0;
    CQuizQuestion* m_pQuestion = nullptr;
    int32_t m_iQuestionId = 0;
    char m_szCardText[FASTGET_CARDS][kTextBytes] = {};
    int32_t m_iCardChoice[FASTGET_CARDS] = {};
    int32_t m_bChoiceUsed[kChoiceMarks] = {};
    int32_t m_iCardNum = 0;
    // Counts from 1 for the card in play. 0 means none is dealt yet, and m_iCardNum + 1 means the
    // last one is over.
    int32_t m_iCardNo = 0;
    int32_t m_iCorrectNum = 0;
    int32_t m_bCardCorrect[FASTGET_CARDS] = {};
    float m_fTime = 0.0f;
    float m_fLastCount = 0.0f;
    // Starts at 1 so that the count sound stays silent until NextCard clears it.
    int32_t m_bLastCountPlayed = 1;
    int32_t m_iCardRandom[FASTGET_CARDS] = {};
    int32_t m_iCpuRateCorrect = 0;
    int32_t m_iCpuRateWrong = 0;
    float m_fCpuTime = 0.0f;
    int32_t m_iCpuRateEarly = 0;
    float m_fCpuFactor = 1.0f;
    int32_t m_bCardActive = 0;
};

CFastGetSystem* g_pFastGet;

CFastGetSystem::CFastGetSystem(PnTask* parent) : PnTask(parent)
{
    g_pFastGet = this;
    const uint8_t* rec = QuizMgr_GetCurIndexRecord();
    const int32_t b = rec != nullptr ? rec[9] : 0;
    // A missing record or a zero in it gives factor 1, which leaves the rates below as they are.
    // The check that follows keeps the division by the factor valid.
    m_fCpuFactor = b > 0 ? CpuParam_GetValue(b) : 1.0f;
    if (m_fCpuFactor <= 0.0f) {
        m_fCpuFactor = 1.0f;
    }
    // A larger factor makes the CPU take more correct cards and fewer wrong ones. With a factor of
    // 0.5, a correct rate of 80 becomes 40 and a wrong rate of 10 becomes 20. Fractions are cut
    // off.
    m_iCpuRateCorrect = int32_t(float(CpuParam_GetInt(50)) * m_fCpuFactor);
    m_iCpuRateWrong = int32_t(float(CpuParam_GetInt(49)) / m_fCpuFactor);
    m_fCpuTime = CpuParam_GetFloat(51);
    m_iCpuRateEarly = CpuParam_GetInt(52);
    // A special CPU far ahead stops grabbing correct cards.
    if (QuizMgr_IsRivalSpecialCpu() && GameMgr_GetMyScore() - GameMgr_GetRivalScore() < -19) {
        // A difference of -20 is enough, -19 is not. The rate for wrong cards stays as it was.
        m_iCpuRateCorrect = 0;
    }
}

CFastGetSystem::~CFastGetSystem()
{
    // FastGetSystem_Delete may have cleared the pointer already, and a newer system may hold it by
    // now, so only the system's own entry is cleared.
    if (g_pFastGet == this) {
        g_pFastGet = nullptr;
    }
}

void CFastGetSystem::Update()
{
    const float dt = FrameTimer_GetFrameDelta();
    m_fTime += dt;
    m_fLastCount += dt;
    // Plays once per dealt card, when more than 60 units of frame delta have passed since
    // NextCard.
    if (m_fLastCount > kLastCountAfter && !m_bLastCountPlayed) {
        m_bLastCountPlayed = 1;
        QuizFx_PlaySe("se/LastCount.adx", 295);
    }
}

// The first index whose running sum of weights exceeds r; -1 when none does.
int32_t FirstAbove(const int32_t* w, int32_t count, int32_t r)
{
    int32_t sum = 0;
    for (int32_t i = 0; i < count; i++) {
        sum += w[i];
        if (sum > r) {
            return i;
        }
    }
    // Reached when the weights add up to nothing, or when r lies beyond the entries the caller
    // lets it scan.
    return -1;
}

int32_t DrawWeighted(const int32_t* w, int32_t count)
{
    int32_t sum = 0;
    for (int32_t i = 0; i < count; i++) {
        sum += w[i];
    }
    // The result runs from 0 to the total less one, ready for FirstAbove. A total of zero still
    // asks for a range of 1, and FirstAbove then answers -1.
    return int32_t(jbRandomInt(uint32_t(sum > 0 ? sum : 1)));
}

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

void CFastGetSystem::Build()
{
    CQuizQuestion* q = m_pQuestion;
    const int32_t choices = q != nullptr ? q->GetChoiceCount() : 0;
    int32_t correctChoices = 0;
    for (int32_t i = 0; i < choices; i++) {
        correctChoices += (q->GetChoice(i)->m_uFlags & CQuizChoice::kCorrect) != 0 ? 1 : 0;
    }
    // The wrong choices plus one correct card. With 8 choices of which 2 are correct, at most 7
    // cards are laid.
    const int32_t maxCards = q == nullptr ? kNoQuestionLimit : choices - correctChoices + 1;
    DebugLog("[CFastGetSystem]PanelNum Max = %d", maxCards);
    const int32_t league = Game_GetGameLeague();
    int32_t w[FASTGET_CARDS] = {};
    for (int32_t i = 0; i < 7; i++) {
        // The seven weights stand for 2 to 8 cards, so the index that FirstAbove returns is the
        // card count itself.
        w[2 + i] = GameParam_GetCardDashTotalNumRate(league, i);
    }
    const int32_t cards = FirstAbove(w, FASTGET_CARDS, DrawWeighted(w, FASTGET_CARDS));
    // No usable weight gives a board of one card.
    m_iCardNum = cards < 0 ? 1 : Clamp(cards, 0, maxCards < FASTGET_CARDS ? maxCards : FASTGET_CARDS);
    const int32_t maxCorrect = q == nullptr ? kNoQuestionLimit : correctChoices;
    VqLogDebug("AnswerNum Max = %d", maxCorrect);
    int32_t u[FASTGET_CARDS] = {};
    // The rate table has a column per card count from 2 to 8, so 5 cards read column 3 and a
    // single card shares column 0.
    const int32_t column = Clamp(m_iCardNum, 2, 8) - 2;
    for (int32_t t = 1; t <= 3; t++) {
        u[t] = GameParam_GetCardDashCorrectNumRate(t - 1, column);
    }
    // The draw covers all the weights, but the scan ends at m_iCardNum, so there are never more
    // correct cards than cards. With weights 50, 30 and 20 and two cards, a draw of 85 passes the
    // scanned sum of 80, gives -1 and falls back to one correct card.
    const int32_t correct = FirstAbove(u, Clamp(m_iCardNum + 1, 1, FASTGET_CARDS), DrawWeighted(u, 4));
    m_iCorrectNum = correct < 0 ? 1 : Clamp(correct, 0, maxCorrect);
    // The first card: made correct, kept wrong, or (a negative rate) like the others.
    int32_t left = m_iCorrectNum;
    int32_t firstWrong = 0;
    const int32_t a = GameParam_GetCardDashCAAppearRate(league);
    if (a >= 0 && m_iCardNum > 0) {
        // A rate of 0 or more settles the first card here, before the shuffle. A failed roll bars
        // it from being correct at all.
        if (WzMisc::RandomPercent(a)) {
            if (left > 0) {
                m_bCardCorrect[0] = 1;
                left--;
            }
        } else {
            firstWrong = 1;
        }
    }
    int32_t order[FASTGET_CARDS] = {};
    // Going through the cards in shuffled order spreads the remaining correct ones over the board
    // without picking a card twice.
    WzMisc::RandomIndexTable(order, m_iCardNum);
    for (int32_t i = 0; i < m_iCardNum && left > 0; i++) {
        const int32_t card = order[i];
        if (firstWrong && card == 0) {
            continue;
        }
        if (m_bCardCorrect[card]) {
            break;
        }
        m_bCardCorrect[card] = 1;
        left--;
    }
    for (int32_t c = 0; c < m_iCardNum; c++) {
        const uint32_t want = m_bCardCorrect[c] ? CQuizChoice::kCorrect : 0;
        int32_t free = 0;
        for (int32_t i = 0; i < choices && i < kChoiceMarks; i++) {
            // Counts the unused choices that are as right or wrong as this card must be. The
            // second scan has to use the same test, because k is a position among exactly these.
            free += ((q->GetChoice(i)->m_uFlags & CQuizChoice::kCorrect) == want && !m_bChoiceUsed[i]) ? 1 : 0;
        }
        const int32_t k = int32_t(jbRandomInt(uint32_t(free)));
        int32_t chosen = 0;
        for (int32_t i = 0, seen = 0; i < choices && i < kChoiceMarks; i++) {
            // seen only goes up on a match, since the tests before it cut the expression short.
            // With matches at 1, 4 and 6 and k = 1, choice 4 is taken.
            if ((q->GetChoice(i)->m_uFlags & CQuizChoice::kCorrect) == want && !m_bChoiceUsed[i] && seen++ == k) {
                chosen = i;
                break;
            }
        }
        const char* text =
            choices > 0 && q->GetChoice(chosen)->GetText() != nullptr ? q->GetChoice(chosen)->GetText() : "";
        DebugLog(m_bCardCorrect[c] ? "[CFastGetSystem]正解:%s" : "[CFastGetSystem]不正解:%s", text);
        if (chosen < kChoiceMarks) {
            // Marking the choice keeps later cards from showing it again.
            m_bChoiceUsed[chosen] = 1;
        }
        m_iCardChoice[c] = chosen;
        // Copies at most 63 bytes. The last byte of the buffer stays zero from its initialiser, so
        // a longer text is cut but still ends properly.
        strncpy(m_szCardText[c], text, kTextBytes - 1);
        m_iCardRandom[c] = int32_t(jbRandomInt(1000000000u));
    }
}

} // namespace

// Minimal: the board, deal and CPU rules of the card-grab system; the dealt card's display, the
// pictures and the question text's drawing wait for the card system's issue.
void FastGetSystem_Create(PnTask* parent)
{
    // The constructor stores itself in g_pFastGet, so the result of new is not needed. A second
    // call while a system exists changes nothing.
    if (g_pFastGet == nullptr) {
        new CFastGetSystem(parent);
    }
}
// Minimal: see FastGetSystem_Create.
void FastGetSystem_Delete()
{
    if (g_pFastGet != nullptr) {
        g_pFastGet->Kill();
        // Cleared at once, so from here on the free functions give their answers for no system.
        g_pFastGet = nullptr;
    }
}
// Minimal: see FastGetSystem_Create.
void FastGetSystem_SetQuestionId(int32_t id)
{
    if (g_pFastGet != nullptr) {
        g_pFastGet->m_iQuestionId = id;
    }
}
// Minimal: see FastGetSystem_Create.
void FastGetSystem_SetQuestion(CQuizQuestion* question, int32_t seed)
{
    CFastGetSystem* s = g_pFastGet;
    if (s == nullptr) {
        return;
    }
    s->m_pQuestion = question;
    s->m_iSeed = seed;
    // Must come before Build, whose draws then repeat for the same seed. Adding or reordering a
    // draw in Build changes the board a seed gives. A negative seed is sign-extended.
    jbSetRandomSeed(uint64_t(int64_t(seed)));
    s->Build();
}
// Minimal: see FastGetSystem_Create.
void FastGetSystem_ResetTimer()
{
    if (g_pFastGet != nullptr) {
        // Leaves m_fLastCount alone, so the count sound is not put off.
        g_pFastGet->m_fTime = 0.0f;
    }
}
// Minimal: see FastGetSystem_Create.
void FastGetSystem_NextCard()
{
    CFastGetSystem* s = g_pFastGet;
    if (s == nullptr) {
        return;
    }
    // Stops at the last card. With 5 cards this goes from 0 up to 5, and the step to 6 belongs to
    // PassCard.
    if (s->m_iCardNo >= 0 && s->m_iCardNo < s->m_iCardNum) {
        VqLogDebug("NumChange  %d->%d", s->m_iCardNo, s->m_iCardNo + 1);
        s->m_fLastCount = 0.0f;
        s->m_bLastCountPlayed = 0;
        s->m_iCardNo++;
    }
}
// Minimal: see FastGetSystem_Create.
void FastGetSystem_PassCard()
{
    CFastGetSystem* s = g_pFastGet;
    if (s == nullptr || s->m_iCardNo < 0 || s->m_iCardNo > s->m_iCardNum) {
        return;
    }
    QuizFx_PlaySe("se/slide_in.adx", 498);
    // Passing an earlier card only makes the sound and leaves the number to NextCard. Passing the
    // last one moves beyond the board, which is what IsAllCardsDone tests.
    if (s->m_iCardNo == s->m_iCardNum) {
        VqLogDebug("NumChange  %d->%d", s->m_iCardNo, s->m_iCardNo + 1);
        s->m_iCardNo++;
        QuizFx_PlaySe("se/End.adx", 238);
    }
}
// Minimal: see FastGetSystem_Create.
void FastGetSystem_DashSelf()
{
    if (g_pFastGet != nullptr) {
        QuizFx_PlaySe("se/Card_Dassyu.adx", 218);
    }
}
// Minimal: see FastGetSystem_Create.
void FastGetSystem_DashRival() { FastGetSystem_DashSelf(); }
// Minimal: see FastGetSystem_Create.
void FastGetSystem_SetResult(int32_t) {}
// Minimal: see FastGetSystem_Create.
int32_t FastGetSystem_GetCardNo() { return g_pFastGet != nullptr ? g_pFastGet->m_iCardNo : 0; }
// Minimal: see FastGetSystem_Create.
int32_t FastGetSystem_IsCurrentCorrect()
{
    const CFastGetSystem* s = g_pFastGet;
    // The card number counts from 1 and the array from 0. Before the first card and after the last
    // the answer is 0.
    return s != nullptr && s->m_iCardNo >= 1 && s->m_iCardNo <= s->m_iCardNum ? s->m_bCardCorrect[s->m_iCardNo - 1] : 0;
}
// Minimal: see FastGetSystem_Create.
int32_t FastGetSystem_IsAllCardsDone()
{
    return g_pFastGet != nullptr && g_pFastGet->m_iCardNo > g_pFastGet->m_iCardNum ? 1 : 0;
}
// Minimal: see FastGetSystem_Create.
void FastGetSystem_SetCardActive(int32_t value)
{
    if (g_pFastGet != nullptr) {
        g_pFastGet->m_bCardActive = value;
    }
}
// Minimal: see FastGetSystem_Create.
void FastGetSystem_ClearCardActive() { FastGetSystem_SetCardActive(0); }
// Minimal: see FastGetSystem_Create.
int32_t FastGetSystem_IsCardActive() { return g_pFastGet != nullptr ? g_pFastGet->m_bCardActive : 1; }
// Minimal: see FastGetSystem_Create.
int32_t FastGetSystem_CpuWillGrab()
{
    if (g_pFastGet == nullptr) {
        return 0;
    }
    const int32_t rate = FastGetSystem_IsCurrentCorrect() ? g_pFastGet->m_iCpuRateCorrect : g_pFastGet->m_iCpuRateWrong;
    // Each call rolls again, so asking twice about one card can give two answers. A rate of 0
    // never grabs and one of 100 or more always does.
    return int32_t(jbRandomInt(100)) < rate ? 1 : 0;
}
// Minimal: see FastGetSystem_Create.
float FastGetSystem_GetCpuTime()
{
    if (g_pFastGet == nullptr) {
        return 2.0f;
    }
    // Takes one of two bases and adds up to 0.4. With a CPU time of 2.0 the early range is about
    // 1.5 to 1.9 and the usual one about 1.8 to 2.2.
    const float base = int32_t(jbRandomInt(100)) < g_pFastGet->m_iCpuRateEarly ? g_pFastGet->m_fCpuTime - 0.5f
                                                                               : g_pFastGet->m_fCpuTime - 0.2f;
    return base + jbRandomFloat(0.4f);
}
// Minimal: see FastGetSystem_Create.
int32_t FastGetSystem_FilterValue(int32_t value) { return g_pFastGet != nullptr ? value : 0; }
// Minimal: see FastGetSystem_Create.
int32_t FastGetSystem_GetCardNum() { return g_pFastGet != nullptr ? g_pFastGet->m_iCardNum : 0; }
// Minimal: see FastGetSystem_Create.
int32_t FastGetSystem_GetCorrectNum() { return g_pFastGet != nullptr ? g_pFastGet->m_iCorrectNum : 0; }
// Minimal: see FastGetSystem_Create.
const char* FastGetSystem_GetCardText(int32_t i)
{
    // The index counts from 0, unlike GetCardNo. The text belongs to the system and is overwritten
    // by the next SetQuestion.
    return g_pFastGet != nullptr && i >= 0 && i < FASTGET_CARDS ? g_pFastGet->m_szCardText[i] : "";
}
// Minimal: see FastGetSystem_Create.
int32_t FastGetSystem_IsCardCorrect(int32_t i)
{
    return g_pFastGet != nullptr && i >= 0 && i < FASTGET_CARDS ? g_pFastGet->m_bCardCorrect[i] : 0;
}
