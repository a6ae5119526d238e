// inflation2_minimal.cpp -- the ordering quiz's rules: the card draw, the stages, the selections,
// the CPU rival, judging and the perfect bonus. The screen is a plain text column until the
// ordering screen's layouts exist.
#include "quiz/rules/inflation2.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "app/debuglog.h"
#include "app/misc/numeric.h"
#include "devices/touchpanel.h"
#include "framework/task/pntask.h"
#include "game/param/cpuparam.h"
#include "graphics/core/jbrandom.h"
#include "quiz/data/question.h"
#include "quiz/data/quizmgr.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizsound.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"

namespace {

constexpr int32_t kCardTextMax = 64;
// Seven cards in play would leave six gaps, numbered 0 to 5; SetSelect counts any value outside
// that range as a time-out.
constexpr int32_t kGapsMax = 6;
constexpr int32_t kGroupOrder = 3 << 16;
// Until the layout's position sprite exists, its anchor element stands here.
constexpr float kAnchorX = 512.0f;
constexpr float kAnchorY = 400.0f;
constexpr int32_t kBonusPoints = 5;

struct SampleCard {
    const char* text;
    int32_t index;
};
// Laid out like a finished draw, lowest index first and highest second, so SetQuestion copies it
// without sorting. Each index from 0 to 6 occurs once, which lets it double as the rank.
const SampleCard kSample[INFLATION2_CARDS] = {
    {"北海道", 0}, {"沖縄", 6}, {"東京", 3}, {"宮城", 2}, {"鹿児島", 5}, {"広島", 4}, {"青森", 1},
};

// index is the choice's number in the question and the key by which cards are compared; rank is
// the place among all drawn cards and serves to find the two end cards.
struct Card {
    char text[kCardTextMax] = {};
    int32_t rank = -1;
    int32_t index = 0;
};

// A null source gives an empty string; a longer text is cut to size - 1 bytes and still
// terminated.
void CopyText(char* dst, const char* src, size_t size) { snprintf(dst, size, "%s", src != nullptr ? src : ""); }

} // namespace

// SetQuestion draws the cards for all stages at once, then each NextStage puts one more of them in
// play and works out the gap where the following card belongs. Once ShowButtons has opened the
// input, Update turns a touch into SetSelect(0, gap), while DecideCpu or the caller fills side 1.
// Judge compares both selections with m_iAnswer, so it must come after them and before the next
// NextStage, which replaces the answer and clears the selections. The Show and Hide functions
// below just set flags that Draw and Update read.
class CInflation2System : public PnTask {
public:
    explicit CInflation2System(PnTask* parent);
    ~CInflation2System() override;
    void Update() override;
    void Draw() override;

    void SetQuestion(CQuizQuestion* question, int32_t seed, int32_t sample);
    void NextStage();
    void SetSelect(int32_t side, int32_t value);
    void DecideCpu();
    void Judge();
    void FadeOutPerfectBonus();
    void SetupStage();
    int32_t CardNum() const { return m_iCardNum; }
    // The gap button g's touch rectangle (left, top, right, bottom).
    void GapRect(int32_t g, float r[4]) const;

    CQuizQuestion* m_pQuestion = nullptr;
    char m_szOrderText[512] = {};
    char m_szThemeText[512] = {};
    // One flag per choice number taken by a card; the array's size is why the draw stops at choice
    // 63.
    int32_t m_iUsed[64] = {};
    Card m_Card[INFLATION2_CARDS];
    int32_t m_iCardNum = 0;
    int32_t m_iSample = 0;
    int32_t m_iInputEnable = 0;
    int32_t m_iStage = 0;
    // Gap g lies between the cards at ascending places g and g + 1, counted from 0 at the low end.
    int32_t m_iAnswer = 0;
    // Side 0 is the own player, side 1 the rival. NextStage sets -1 for no choice yet; later it is
    // a gap number or INFLATION2_TIMEOUT.
    int32_t m_iSelect[2] = {};
    // 0 until the first Judge, then 1 for right and 2 for wrong; NextStage leaves it, so it holds
    // until Judge runs again.
    int32_t m_iResult[2] = {};
    int32_t m_iCPUCorrectRate = 0;
    int32_t m_iCPUWrongRate = 0;
    int32_t m_iCPUChangeRate = 0;
    float m_fCPUModulus = 0.0f;
    int32_t m_bLoaded = 0;
    // The looks the screen would show: base, cards in play, question panel, bonuses.
    int32_t m_bBase = 0;
    int32_t m_iCardsShown = 0; // bit per card
    int32_t m_bQuestion = 0;
    int32_t m_bBonus[2] = {};
};

namespace {
CInflation2System* g_pInflation2;
} // namespace

CInflation2System::CInflation2System(PnTask* parent) : PnTask(parent) { g_pInflation2 = this; }

// Clears the pointer only if it still names this object, so an old system destroyed after a new
// one was created does not unregister the new one.
CInflation2System::~CInflation2System()
{
    if (g_pInflation2 == this) {
        g_pInflation2 = nullptr;
    }
}

void CInflation2System::SetQuestion(CQuizQuestion* question, int32_t seed, int32_t sample)
{
    // The card draw follows the seeding with no draw between: both cabinets get the same cards.
    jbSetRandomSeed(uint64_t(int64_t(seed)));
    m_pQuestion = question;
    const int32_t count = question != nullptr ? question->GetChoiceCount() : 0;
    for (int32_t i = 0; i < count; i++) {
        DebugLog("[CInflation2System]GetAttribute %d", int32_t(question->GetChoice(i)->m_uFlags));
    }
    if (sample || question == nullptr) {
        m_iSample = 1;
        CopyText(m_szThemeText, "都道府県", sizeof m_szThemeText);
        CopyText(m_szOrderText, "北から順", sizeof m_szOrderText);
        for (int32_t t = 0; t < INFLATION2_CARDS; t++) {
            CopyText(m_Card[t].text, kSample[t].text, kCardTextMax);
            m_Card[t].index = kSample[t].index;
            m_Card[t].rank = kSample[t].index;
        }
    } else {
        CopyText(m_szThemeText, question->GetText(), sizeof m_szThemeText);
        CopyText(m_szOrderText, question->GetChoiceInGroup(kGroupOrder, 0)->GetText(), sizeof m_szOrderText);
        memset(m_iUsed, 0, sizeof m_iUsed);
        // Choice 0 is left out of the draw, and the cap keeps every pick inside m_iUsed.
        const int32_t c = count < 64 ? count : 64;
        for (Card& card : m_Card) {
            int32_t free = 0;
            for (int32_t i = 1; i < c; i++) {
                free += m_iUsed[i] ? 0 : 1;
            }
            // Stays 0 when choices 1 and up have run out, so with too few choices the remaining
            // cards repeat choice 0.
            int32_t pick = 0;
            if (c > 1 && free > 0) {
                int32_t r = int32_t(jbRandomInt(uint32_t(free)));
                // Walks to the r-th unused choice; used ones do not count down r. With c = 5,
                // choice 2 taken and r = 2, choices 1 and 3 use up the count and 4 is picked.
                for (int32_t i = 1; i < c; i++) {
                    if (!m_iUsed[i] && r-- == 0) {
                        pick = i;
                        break;
                    }
                }
            }
            card.index = pick;
            CopyText(card.text, count > 0 ? question->GetChoice(pick)->GetText() : "", kCardTextMax);
            m_iUsed[pick] = 1;
        }
        for (Card& card : m_Card) {
            card.rank = 0;
            for (const Card& other : m_Card) {
                card.rank += other.index < card.index ? 1 : 0;
            }
        }
        // The lowest card goes first, the highest second: every later card lies between them.
        for (Card& card : m_Card) {
            if (card.rank == 0) {
                // The whole card is swapped, so text, index and rank stay together. One pass is
                // enough even if the highest card starts in slot 0: it moves to slot 1 at once,
                // and the lowest takes slot 0 when the loop reaches it.
                std::swap(card, m_Card[0]);
            } else if (card.rank == INFLATION2_CARDS - 1) {
                std::swap(card, m_Card[1]);
            }
        }
    }
    // One before the first stage, because NextStage increments before it sets the stage up.
    m_iStage = -1;
    m_bLoaded = 1;
}

// Works from m_iStage, which must already be advanced. When QuizMgr_CheckGameKind returns 0, the
// CPU rates keep their previous values.
void CInflation2System::SetupStage()
{
    // Stage 0 plays cards 0 to 2 and asks card 3; stage 3 plays six and asks the seventh, the last
    // one drawn.
    m_iCardNum = m_iStage + 3;
    const int32_t n = m_iCardNum;
    if (QuizMgr_CheckGameKind()) {
        const uint8_t* rec = QuizMgr_GetCurIndexRecord();
        m_fCPUModulus = CpuParam_GetValue(rec != nullptr ? rec[9] : 0);
        const int32_t p58 = CpuParam_GetInt(58), p59 = CpuParam_GetInt(59), p60 = CpuParam_GetInt(60);
        m_iCPUChangeRate = WzMisc::Clamp(int32_t(float(p60) * m_fCPUModulus), 0, 100);
        // The change rate moves chance from right to wrong as stages pass. With parameters 80, 15
        // and 5 and a modulus of 1, stage 2 gives 80 - 10 = 70 right and 15 + 10 = 25 wrong,
        // leaving 5 for a random gap. A larger modulus raises the right rate and lowers the wrong
        // base.
        m_iCPUCorrectRate =
            m_iStage == 0 ? 95
                          : WzMisc::Clamp(int32_t(float(p58) * m_fCPUModulus) - m_iCPUChangeRate * m_iStage, 0, 100);
        // The check avoids dividing by a zero modulus; the base is then 0.
        const int32_t wrong = m_fCPUModulus != 0.0f ? int32_t(float(p59) / m_fCPUModulus) : 0;
        m_iCPUWrongRate = WzMisc::Clamp(wrong + m_iCPUChangeRate * m_iStage, 0, 100);
        DebugLog("[CInflation2System]-------------------------");
        DebugLog("[CInflation2System]m_fCPUModulus    :%f", double(m_fCPUModulus));
        DebugLog("[CInflation2System]m_iCPUChangeRate :%d", m_iCPUChangeRate);
        DebugLog("[CInflation2System]m_iCPUCorrectRate:%d", m_iCPUCorrectRate);
        DebugLog("[CInflation2System]m_iCPUWrongRate  :%d", m_iCPUWrongRate);
        DebugLog("[CInflation2System]-------------------------");
    }
    int32_t smaller = 0;
    for (int32_t j = 0; j < n; j++) {
        smaller += m_Card[j].index < m_Card[n].index ? 1 : 0;
    }
    // Card 0 is the lowest and card 1 the highest, so smaller is 1 to n - 1 and the answer 0 to n
    // - 2. In the sample's stage 0, cards 0, 6 and 3 are in play and 2 is asked: one is smaller,
    // so the answer is gap 0.
    m_iAnswer = smaller - 1;
}

void CInflation2System::NextStage()
{
    m_iStage++;
    QuizMgr_SubCommand(29, 0, 0);
    SetupStage();
    m_iSelect[0] = m_iSelect[1] = -1;
    memset(m_iUsed, 0, sizeof m_iUsed);
    m_iCardsShown = 0;
}

void CInflation2System::GapRect(int32_t g, float r[4]) const
{
    // Centres the gaps on the anchor, 64 apart and halfway between the cards Draw prints. Three
    // cards stand at 336, 400 and 464, their two gaps at 368 and 432.
    const float y = kAnchorY + 64.0f * float(g) - 32.0f * float(m_iCardNum - 2);
    r[0] = kAnchorX - 370.0f;
    r[1] = y - 25.0f;
    r[2] = kAnchorX - 130.0f;
    r[3] = y + 10.0f;
}

// Shared by touch, time-out and CPU. Sounds play for the own side alone, and an unknown side is
// ignored.
void CInflation2System::SetSelect(int32_t side, int32_t value)
{
    if (side != 0 && side != 1) {
        return;
    }
    if (value < 0 || value >= kGapsMax) {
        m_iSelect[side] = INFLATION2_TIMEOUT;
        if (side == 0) {
            QuizFx_PlaySe("se/timeout.adx", 510);
            QuizFx_PlaySe("se/11_Zannen.adx", 12);
        }
    } else {
        m_iSelect[side] = value;
        if (side == 0) {
            QuizFx_PlaySe("se/19_Sentaku_Touch.adx", 21);
        }
    }
    if (side == 0) {
        // Any own result, a time-out included, closes the input, so Update accepts one pick per
        // ShowButtons.
        m_iInputEnable = 0;
    }
}

void CInflation2System::DecideCpu()
{
    const int32_t n = m_iCardNum;
    const int32_t gaps = n - 1;
    const bool valid = m_iAnswer >= 0 && m_iAnswer <= n - 2;
    // One draw from 0 to 99 chooses the band: below the correct rate right, the next
    // m_iCPUWrongRate values wrong, the rest any gap. If the two rates reach 100 together, the
    // last band is empty.
    const int32_t r = int32_t(jbRandomInt(100));
    if (r < m_iCPUCorrectRate) {
        if (!valid) {
            SetSelect(1, 0);
            return;
        }
        jbRandomInt(1); // the k-th correct gap: there is one
        SetSelect(1, m_iAnswer);
        return;
    }
    if (r < m_iCPUCorrectRate + m_iCPUWrongRate) {
        const int32_t wrong = gaps <= 0 ? 0 : valid ? gaps - 1 : gaps;
        if (n <= 1 || wrong <= 0) {
            SetSelect(1, 0);
            return;
        }
        // Picks the k-th gap while skipping the answer. With four gaps, answer 1 and k = 1, gap 0
        // uses up the count, gap 1 is skipped and gap 2 is chosen.
        int32_t k = int32_t(jbRandomInt(uint32_t(wrong)));
        for (int32_t g = 0; g < gaps; g++) {
            if (g != m_iAnswer && k-- == 0) {
                SetSelect(1, g);
                return;
            }
        }
        return;
    }
    // This band can hit the answer by luck, so the CPU is right somewhat more often than its
    // correct rate.
    SetSelect(1, n <= 0 ? 0 : int32_t(jbRandomInt(uint32_t(gaps))));
}

void CInflation2System::Judge()
{
    if (m_iSelect[0] == m_iAnswer) {
        QuizSe_Play(2, 0, 1);
        QuizFx_PlaySe("se/09_Yorokobi.adx", 10);
        m_iResult[0] = 1;
    } else {
        // SetSelect already played the time-out's sounds, so a timed-out side is judged wrong
        // silently.
        if (m_iSelect[0] != INFLATION2_TIMEOUT) {
            QuizSe_Play(5, 0, 1);
            QuizFx_PlaySe("se/11_Zannen.adx", 12);
        }
        m_iResult[0] = 2;
    }
    m_iResult[1] = m_iSelect[1] == m_iAnswer ? 1 : 2;
}

void CInflation2System::FadeOutPerfectBonus()
{
    for (int32_t side = 0; side < 2; side++) {
        if (!m_bBonus[side]) {
            continue;
        }
        // Cleared before paying, so a second call pays nothing until the bonus is shown again.
        m_bBonus[side] = 0;
        QuizMgr_Event(side == 0 ? 2 : 3, kBonusPoints, 0, 4);
        DebugLog("[CInflation2System] FadeOutPerfectBonus %d", side);
    }
}

void CInflation2System::Update()
{
    if (!m_bLoaded || m_iSample || !m_iInputEnable) {
        return;
    }
    // n cards leave n - 1 gaps, hence the last index n - 2.
    for (int32_t g = 0; g <= m_iCardNum - 2 && g < kGapsMax; g++) {
        float r[4];
        GapRect(g, r);
        if (TouchPanel_IsInRectXY(r[0], r[1], r[2], r[3])) {
            TouchPanel_Lock();
            SetSelect(0, g);
            break;
        }
    }
    if (TouchPanel_IsTrigger()) {
        QuizFx_PlayVoice("system_mirk/mirk_000000064.adx", 1325);
    }
}

// Minimal: the column of cards in play as text, in ascending order, until the layouts exist.
void CInflation2System::Draw()
{
    if (!m_bLoaded || !m_bBase) {
        return;
    }
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    FontPrint_Reset();
    FontPrint_SetHAlign(1);
    for (int32_t j = 0; j < m_iCardNum && j < INFLATION2_CARDS; j++) {
        if ((m_iCardsShown >> j & 1) == 0) {
            continue;
        }
        // Place among all cards in play, shown or not, so a hidden card leaves its row empty and
        // the others do not shift when it appears.
        int32_t k = 0;
        for (int32_t i = 0; i < m_iCardNum; i++) {
            k += m_Card[i].index < m_Card[j].index ? 1 : 0;
        }
        FontPrint_Printf(int32_t(kAnchorX), int32_t(kAnchorY) + 64 * k - 32 * (m_iCardNum - 1), "%s", m_Card[j].text);
    }
    if (m_bQuestion && m_iCardNum < INFLATION2_CARDS) {
        FontPrint_Printf(int32_t(kAnchorX) + 300, int32_t(kAnchorY), "%s", m_Card[m_iCardNum].text);
    }
}

// ---- the free functions

CInflation2System* Inflation2System_Get() { return g_pInflation2; }

void Inflation2System_Create(PnTask* parent)
{
    if (g_pInflation2 == nullptr) {
        // The constructor stores the pointer itself, so the result of new is not needed here.
        new CInflation2System(parent);
    }
}

void Inflation2System_Delete()
{
    if (g_pInflation2 != nullptr) {
        g_pInflation2->Kill();
        // Dropped at once, so the other functions do nothing from here on and Create can make a
        // new system.
        g_pInflation2 = nullptr;
    }
}

void Inflation2System_SetQuestion(CQuizQuestion* question, int32_t seed, int32_t sample)
{
    if (g_pInflation2 != nullptr) {
        g_pInflation2->SetQuestion(question, seed, sample);
    }
}

void Inflation2System_NextStage()
{
    if (g_pInflation2 != nullptr) {
        g_pInflation2->NextStage();
    }
}

void Inflation2System_ShowBase()
{
    if (g_pInflation2 != nullptr) {
        g_pInflation2->m_bBase = 1;
    }
}

void Inflation2System_ShowCards()
{
    if (g_pInflation2 != nullptr) {
        // Sets the lowest CardNum bits: three cards give binary 111.
        g_pInflation2->m_iCardsShown = (1 << g_pInflation2->CardNum()) - 1;
    }
}

// n is the ascending place among the cards in play, but the bit set is the card's draw position.
// In the sample's stage 0, place 1 is the card with index 3, drawn third, so bit 2 is set. A place
// out of range shows nothing.
void Inflation2System_ShowCardAtRank(int32_t n)
{
    CInflation2System* s = g_pInflation2;
    if (s == nullptr) {
        return;
    }
    for (int32_t j = 0; j < s->CardNum(); j++) {
        int32_t k = 0;
        for (int32_t i = 0; i < s->CardNum(); i++) {
            k += s->m_Card[i].index < s->m_Card[j].index ? 1 : 0;
        }
        if (k == n) {
            s->m_iCardsShown |= 1 << j;
            return;
        }
    }
}

void Inflation2System_ShowQuestion()
{
    if (g_pInflation2 == nullptr) {
        return;
    }
    g_pInflation2->m_bQuestion = 1;
    static const char* const kStageSounds[5] = {"se/inf_1.adx", "se/inf_2.adx", "se/inf_3.adx", "se/inf_4.adx",
                                                "se/inf_5.adx"};
    const int32_t stage = g_pInflation2->m_iStage;
    // Stages 0 to 3 have their own sound; any other value, the -1 before the first stage included,
    // takes the fifth.
    const int32_t i = stage >= 0 && stage < 4 ? stage : 4;
    QuizFx_PlaySe(kStageSounds[i], 417 + i);
}

void Inflation2System_HideQuestion()
{
    if (g_pInflation2 != nullptr) {
        g_pInflation2->m_bQuestion = 0;
    }
}

void Inflation2System_ShowButtons()
{
    if (g_pInflation2 != nullptr) {
        g_pInflation2->m_iInputEnable = 1;
    }
}

void Inflation2System_SetSelect(int32_t side, int32_t value)
{
    if (g_pInflation2 != nullptr) {
        g_pInflation2->SetSelect(side, value);
    }
}

void Inflation2System_SelfTimeUp() { Inflation2System_SetSelect(0, INFLATION2_TIMEOUT); }

// Without a system or with an unknown side this returns 0, which also reads as gap 0.
int32_t Inflation2System_GetSelect(int32_t side)
{
    return g_pInflation2 != nullptr && (side == 0 || side == 1) ? g_pInflation2->m_iSelect[side] : 0;
}

void Inflation2System_DecideCpu()
{
    if (g_pInflation2 != nullptr) {
        g_pInflation2->DecideCpu();
    }
}

// Minimal: the answers are known to the judge; the reveal move comes with the screen.
void Inflation2System_RevealAnswers()
{
    if (g_pInflation2 != nullptr) {
        QuizFx_PlaySe("se/350_insert_selection.adx", 36);
    }
}

void Inflation2System_Judge()
{
    if (g_pInflation2 != nullptr) {
        g_pInflation2->Judge();
    }
}

int32_t Inflation2System_GetResult(int32_t side)
{
    return g_pInflation2 != nullptr && (side == 0 || side == 1) ? g_pInflation2->m_iResult[side] : 0;
}

int32_t Inflation2System_GetCardNum() { return g_pInflation2 != nullptr ? g_pInflation2->CardNum() : 0; }

int32_t Inflation2System_GetStage() { return g_pInflation2 != nullptr ? g_pInflation2->m_iStage : 0; }

void Inflation2System_ClearStage()
{
    if (g_pInflation2 != nullptr) {
        g_pInflation2->m_iCardsShown = 0;
        g_pInflation2->m_iInputEnable = 0;
    }
}

// Minimal: the marks and the wait sign are not drawn yet.
void Inflation2System_HideMarks() {}
// Minimal: see Inflation2System_HideMarks.
void Inflation2System_HideWait() {}

void Inflation2System_ShowPerfectBonus(int32_t side)
{
    if (g_pInflation2 == nullptr || (side != 0 && side != 1)) {
        return;
    }
    g_pInflation2->m_bBonus[side] = 1;
    if (side == 0) {
        QuizFx_PlaySe("se/title_kagayaki.adx", 512);
        QuizFx_PlayVoice("system_mirk/300000062.adx", 187);
    }
}

void Inflation2System_FadeOutPerfectBonus()
{
    if (g_pInflation2 != nullptr) {
        g_pInflation2->FadeOutPerfectBonus();
    }
}

// The question flag is left as it was; it has no effect while the base is hidden, but ShowBase
// would bring the question card back unless HideQuestion ran.
void Inflation2System_HideAll()
{
    if (g_pInflation2 != nullptr) {
        g_pInflation2->m_bBase = 0;
        g_pInflation2->m_iCardsShown = 0;
        g_pInflation2->m_iInputEnable = 0;
    }
}

// Returns 0 and leaves out untouched when there is no system.
int32_t Inflation2System_View(Inflation2View* out)
{
    const CInflation2System* s = g_pInflation2;
    if (s == nullptr) {
        return 0;
    }
    out->answer = s->m_iAnswer;
    out->correctRate = s->m_iCPUCorrectRate;
    out->wrongRate = s->m_iCPUWrongRate;
    out->changeRate = s->m_iCPUChangeRate;
    for (int32_t t = 0; t < INFLATION2_CARDS; t++) {
        out->cardText[t] = s->m_Card[t].text;
        out->cardIndex[t] = s->m_Card[t].index;
    }
    out->bonusShown[0] = s->m_bBonus[0];
    out->bonusShown[1] = s->m_bBonus[1];
    out->inputEnable = s->m_iInputEnable;
    return 1;
}
