// inflation2.cpp -- the ordering quiz's system: the card draw, the stages, the selections, the CPU
// rival, the reveal, judging and the perfect bonus; its screen: the column of cards, the gap
// buttons, tags, marks, answer copies, the arrow with its end labels, the texts over them
//
// [rules] SetQuestion, SetupStage, NextStage, selections, DecideCpu, RevealAnswers, Judge, bonus
// [screen] LoadLayout, Update (the reveal move), Draw (sprites, texts), the show and hide looks
// [free functions]
#include "quiz/rules/inflation2.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/numeric.h"
#include "devices/touchpanel.h"
#include "framework/task/pntask.h"
#include "gameparam/cpuparam.h"
#include "graphics/hyenv.h"
#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbrandom.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizsound.h"
#include "quiz/rules/internal/boardsprites.h"
#include "quizdata/question.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/sprite.h"
#include "render/text/fontprint.h"
#include "render/text/texttexture.h"

namespace {

constexpr int32_t kCardTextMax = 64;
// Seven cards leave six gaps between neighbours, so gap numbers run 0 to 5. SetSelect takes a
// number outside that range as a timeout.
constexpr int32_t kGapsMax = 6;
constexpr int32_t kUsedMax = 64;
// The reveal lays out nine rows for at most seven cards. SortedPos stays below seven for a card,
// so the spare rows are computed without a card landing in them, and the last one parks the
// markers when nobody answered.
constexpr int32_t kRevealRows = 9;
constexpr int32_t kGroupOrder = 3 << 16;
constexpr int32_t kBonusPoints = 5;
// The reveal slide is measured in frames. The marker speed of 25.6 per frame in UpdateMove depends
// on it: 20 * 25.6 = 512, half of the 1024 between the two starting edges, so both constants have
// to change together.
constexpr float kMoveFrames = 20.0f;
// Final height of the markers when neither side answered, which takes them out of the picture.
constexpr float kOffScreenY = -512.0f;
constexpr int32_t kTextLayer = 49;

constexpr char kChart[] = "quiz_inflation2/PXC/Wz_Quiz_JunbanInfla2";
constexpr char kTexture[] = "quiz_inflation2/TEX/Wz_Quiz_JunbanInfla2";
#define INF2_PXA(name) "quiz_inflation2/PXA/Quiz_JunbanInfla_" name

struct SampleCard {
    const char* text;
    int32_t index;
};
// The indices are a permutation of 0 to 6, so SetQuestion can use each one as the rank too. The
// lowest card stands first and the highest second, the same arrangement the draw from a real
// question ends with.
const SampleCard kSample[INFLATION2_CARDS] = {
    {"北海道", 0}, {"沖縄", 6}, {"東京", 3}, {"宮城", 2}, {"鹿児島", 5}, {"広島", 4}, {"青森", 1},
};

// index is the choice's number in the question, and the choices are stored in the correct order,
// so comparing two indices compares two cards. rank is the place among the seven drawn cards, 0 to
// 6. pos is the current place on screen, which the reveal changes.
struct CInflation2Card {
    char text[kCardTextMax] = {};
    float pos[3] = {};
    int32_t rank = -1;
    int32_t index = 0;
};

// Null becomes an empty string, and snprintf always terminates, so a text longer than the buffer
// is cut: a 64-byte card text keeps 63 bytes.
void CopyText(char* dst, const char* src, size_t size) { snprintf(dst, size, "%s", src != nullptr ? src : ""); }

// show: visible, no queued clip, no hide at the end, the clip; then next queued (-1 none).
void Show(CSprite* s, int32_t clip, int32_t next)
{
    // All settings an earlier look may have left behind are reset here, so a caller that wants
    // auto-hide or a loop setting of its own must apply it after Show.
    s->SetVisible(1);
    s->ClearNextClip();
    s->SetAutoHide(0);
    s->SetFrame(0.0f);
    s->SetClip(clip);
    if (next >= 0) {
        s->SetNextClip(next);
    }
}

// show clip 0 once: it stays on its last frame.
void ShowOnce(CSprite* s)
{
    Show(s, 0, -1);
    s->SetLoop(0);
}

// out c: clip c played once and hidden at its end.
void Out(CSprite* s, int32_t clip) { board::Leave(s, clip); }

// Evaluated once at the clip and frame, then played from clip first with next queued.
void FlashThen(CSprite* s, int32_t evalClip, int32_t evalFrame, int32_t first, int32_t next)
{
    // The cell is drawn after Show, so the sprite is already visible and set to its first clip
    // when the other cell is evaluated.
    Show(s, first, next);
    WzMisc::DrawSpriteCell(s, evalClip, evalFrame);
}

} // namespace

// The one system of the ordering quiz, reached by the free functions through g_pInflation2. The
// expected order is SetQuestion, then for each stage NextStage, the selections of both sides,
// RevealAnswers and Judge. Each step reads what the earlier ones stored: the stage gives the card
// count, that gives the answer, and the selections give the rows of the reveal.
class CInflation2System : public PnTask {
public:
    explicit CInflation2System(PnTask* parent);
    ~CInflation2System() override;
    void Update() override;
    void Draw() override;

    void SetQuestion(CQuizQuestion* question, int32_t seed, int32_t sample);
    void NextStage();
    void SetupStage();
    void SetSelect(int32_t side, int32_t value);
    void DecideCpu();
    void RevealAnswers();
    void Judge();
    void ShowPerfectBonus(int32_t side);
    void FadeOutPerfectBonus();
    void LoadLayout();
    void ReleaseTextures();
    void UpdateMove();
    void DrawSprites();
    void DrawTexts();
    void ShowCard(int32_t j);
    int32_t SortedPos(int32_t j) const;
    int32_t CardNum() const { return m_iCardNum; }
    void GapRect(int32_t g, float r[4]) const { memcpy(r, m_rcButton[g], sizeof m_rcButton[g]); }
    CSprite* Sprites(Inflation2Sprite which, int32_t index);

    CQuizQuestion* m_pQuestion = nullptr;
    char m_szOrderText[512] = {};
    char m_szThemeText[512] = {};
    // The system owns the three textures. They are created by SetQuestion and freed by
    // ReleaseTextures.
    CTextTexture* m_pOrderTex = nullptr;
    CTextTexture* m_pUpperTex = nullptr;
    CTextTexture* m_pLowerTex = nullptr;
    // One flag per choice number, which keeps SetQuestion from drawing the same choice twice.
    int32_t m_iUsed[kUsedMax] = {};
    // The first m_iCardNum cards lie on the table in this array's order, not sorted; SortedPos
    // gives their row. The card at m_iCardNum is the one to insert in the current stage.
    CInflation2Card m_Card[INFLATION2_CARDS];
    int32_t m_iCardNum = 0;
    int32_t m_iSample = 0;
    int32_t m_iInputEnable = 0;
    // It is -1 between SetQuestion and the first NextStage. Stage 0 starts with three cards on the
    // table, so with seven cards stages 0 to 3 each have one left to insert.
    int32_t m_iStage = 0;
    // The correct gap, where gap g lies between the sorted rows g and g + 1.
    int32_t m_iAnswer = 0;
    // The chosen gap of the own side (0) and the rival (1): -1 from the start of a stage,
    // INFLATION2_TIMEOUT after a timeout.
    int32_t m_iSelect[2] = {};
    // 0 before the first verdict, then 1 for right and 2 for wrong. NextStage does not clear it,
    // so the value of the last stage stands until Judge runs again.
    int32_t m_iResult[2] = {};
    int32_t m_iCPUCorrectRate = 0;
    int32_t m_iCPUWrongRate = 0;
    int32_t m_iCPUChangeRate = 0;
    float m_fCPUModulus = 0.0f;
    int32_t m_bMoving = 0;
    // Frames since the reveal slide began. NextStage sets it to zero, and UpdateMove advances it
    // while m_bMoving is set.
    float m_fMoveTime = 1.0f;
    int32_t m_bLoaded = 0;
    // screen
    CSprite m_sprPos;
    CSprite m_sprTextBase;
    CSprite m_sprPrompt;
    CSprite m_sprBase;
    CSprite m_sprCard[INFLATION2_CARDS];
    CSprite m_sprButton[kGapsMax];
    float m_vButtonPos[kGapsMax][3] = {};
    // The middle of each gap in the resting column. The buttons themselves stand 250 to the left;
    // the slide takes its vertical distance from here.
    float m_vButtonHome[kGapsMax][3] = {};
    // Resting rows of the card column by sorted place, the starting points of the slide.
    float m_vSlotPos[INFLATION2_CARDS][3] = {};
    float m_vRevealPos[kRevealRows][3] = {};
    float m_rcButton[kGapsMax][4] = {};
    CSprite m_sprTag[2];
    CSprite m_sprWait;
    CSprite m_sprArrow;
    CSprite m_sprLevelUp;
    CSprite m_sprCopy[2];
    // Where the markers are now, as the slide moves them in from the sides.
    float m_vMarkerPos[2][3] = {};
    // The row each marker ends at, which also guides the buttons: they all slide to the own side's
    // value.
    float m_fMarkerY[2] = {};
    CSprite m_sprMaru[2];
    CSprite m_sprBatu[2];
    CSprite m_sprTimeOver[2];
    CSprite m_sprBonus[2];
    float m_fAnchorX = 0.0f, m_fAnchorY = 0.0f;
};

namespace {
// Set by the constructor, cleared by the destructor or by Inflation2System_Delete. The free
// functions below test it, so calling them with no system does nothing or returns a neutral value.
CInflation2System* g_pInflation2;
} // namespace

// ---- [rules]

CInflation2System::CInflation2System(PnTask* parent) : PnTask(parent) { g_pInflation2 = this; }

// Each pointer is nulled after its delete, so a second call does nothing, and DrawTexture skips a
// null texture.
void CInflation2System::ReleaseTextures()
{
    for (CTextTexture** t : {&m_pOrderTex, &m_pUpperTex, &m_pLowerTex}) {
        if (*t != nullptr) {
            TextTexture_Release(*t);
            delete *t;
            *t = nullptr;
        }
    }
}

CInflation2System::~CInflation2System()
{
    ReleaseTextures();
    // The pointer is cleared only while it still names this system. Inflation2System_Delete has
    // already nulled it, and another system may have registered since.
    if (g_pInflation2 == this) {
        g_pInflation2 = nullptr;
    }
}

namespace {
// The caller takes ownership of the texture. A null text gives an empty one.
CTextTexture* MakeTexture(int32_t w, int32_t h, const char* text, float size)
{
    auto* t = new CTextTexture;
    TextTexture_Init(t, w, h);
    TextTexture_SetText(t, 1, text != nullptr ? text : "", size);
    return t;
}
} // namespace

// Prepares the whole question at once: texts, all seven cards, label textures and sprites. The
// same question and seed give the same cards in the same order. It leaves the stage at -1, so
// NextStage has to follow before the positions and the answer mean anything.
void CInflation2System::SetQuestion(CQuizQuestion* question, int32_t seed, int32_t sample)
{
    // The card draw follows the seeding with no draw between: both cabinets get the same cards.
    jbSetRandomSeed(uint64_t(int64_t(seed)));
    m_pQuestion = question;
    const int32_t count = question != nullptr ? question->GetChoiceCount() : 0;
    for (int32_t i = 0; i < count; i++) {
        DebugLog("[CInflation2System]GetAttribute %d", int32_t(question->GetChoice(i)->m_uFlags));
    }
    const char* upper = "北";
    const char* lower = "南";
    // Without a question the built-in sample is used, whatever the sample argument says. m_iSample
    // also makes Update ignore touches, so a sample round is driven by the caller's SetSelect.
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
        // A question needs at least one choice in this group, since its text becomes the order
        // line.
        CopyText(m_szOrderText, question->GetChoiceInGroup(kGroupOrder, 0)->GetText(), sizeof m_szOrderText);
        upper = question->GetText2();
        lower = question->GetText3();
        memset(m_iUsed, 0, sizeof m_iUsed);
        // The used flags hold 64 choices: a longer list draws from its first 64.
        const int32_t c = count < kUsedMax ? count : kUsedMax;
        for (CInflation2Card& card : m_Card) {
            // The unused choices are counted first, so a single random number is enough for each
            // card. Choice 0 is left out of the draw.
            int32_t free = 0;
            for (int32_t i = 1; i < c; i++) {
                free += m_iUsed[i] ? 0 : 1;
            }
            // Choice 0 is the fallback when no unused choice is left, so a question with too few
            // choices repeats it and the repeated cards share an index.
            int32_t pick = 0;
            if (c > 1 && free > 0) {
                // Picks the r-th unused choice by counting down over the unused ones. With ten
                // choices, 2 and 5 used and r = 3, the countdown passes 1, 3 and 4 and stops at 6.
                int32_t r = int32_t(jbRandomInt(uint32_t(free)));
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
        for (CInflation2Card& card : m_Card) {
            // The rank is the number of cards with a smaller index. The comparison is strict, so a
            // card does not count itself and seven different indices give exactly 0 to 6.
            card.rank = 0;
            for (const CInflation2Card& other : m_Card) {
                card.rank += other.index < card.index ? 1 : 0;
            }
        }
        // The lowest card goes first, the highest second: every later card lies between them.
        for (CInflation2Card& card : m_Card) {
            // One pass is enough. If the highest card starts in place 0, the first step already
            // sends it to place 1, so a later swap into place 0 cannot push it out to a place
            // already visited.
            if (card.rank == 0) {
                std::swap(card, m_Card[0]);
            } else if (card.rank == INFLATION2_CARDS - 1) {
                std::swap(card, m_Card[1]);
            }
        }
    }
    // A question set again replaces the textures of the one before.
    ReleaseTextures();
    m_pOrderTex = MakeTexture(2048, 64, m_szOrderText, 64.0f);
    m_pUpperTex = MakeTexture(1280, 40, upper, 40.0f);
    m_pLowerTex = MakeTexture(1280, 40, lower, 40.0f);
    // NextStage increments before it sets up, so this makes the first stage number 0.
    m_iStage = -1;
    LoadLayout();
}

// The number of table cards with a smaller index than card j. For a card on the table this is its
// row from 0. With the sample's first three cards, indices 0, 6 and 3, cards 0, 1 and 2 get rows
// 0, 2 and 1.
int32_t CInflation2System::SortedPos(int32_t j) const
{
    int32_t k = 0;
    for (int32_t i = 0; i < m_iCardNum && i < INFLATION2_CARDS; i++) {
        k += m_Card[i].index < m_Card[j].index ? 1 : 0;
    }
    return k;
}

// Derives everything that depends on the stage number. It also puts cards and buttons back to
// their resting places, which undoes the slide of the stage before.
void CInflation2System::SetupStage()
{
    m_iCardNum = m_iStage + 3;
    const int32_t n = m_iCardNum;
    // Without the anchor element the positions keep their values; the rectangles follow them.
    if (board::ElementXY(&m_sprPos, 0, &m_fAnchorX, &m_fAnchorY)) {
        for (int32_t i = 0; i < INFLATION2_CARDS; i++) {
            m_vSlotPos[i][0] = m_fAnchorX;
            // Rows 64 apart, centred on the anchor for n cards: three cards lie at -64, 0 and +64
            // from it.
            m_vSlotPos[i][1] = m_fAnchorY + 64.0f * float(i) - 32.0f * float(n - 1);
        }
        for (int32_t j = 0; j < INFLATION2_CARDS; j++) {
            const int32_t k = SortedPos(j);
            // All seven cards get a place, also those not yet on the table, whose sprites have not
            // been shown.
            memcpy(m_Card[j].pos, m_vSlotPos[k], sizeof m_Card[j].pos);
        }
        for (int32_t g = 0; g < kGapsMax; g++) {
            m_vButtonHome[g][0] = m_fAnchorX;
            // One gap fewer than cards, at the same spacing, puts each gap halfway between two
            // cards: for three cards at -32 and +32.
            m_vButtonHome[g][1] = m_fAnchorY + 64.0f * float(g) - 32.0f * float(n - 2);
            m_vButtonPos[g][0] = m_fAnchorX - 250.0f;
            m_vButtonPos[g][1] = m_vButtonHome[g][1];
        }
    }
    for (int32_t g = 0; g < kGapsMax; g++) {
        // Adding the 250 back gives the anchor line, so the touch area is 240 wide around the
        // button, from 370 to 130 left of the anchor. Its height of 35 is less than the spacing of
        // 64, so neighbouring areas do not overlap. The areas are set here and do not follow the
        // buttons during the slide.
        const float x = m_vButtonPos[g][0] + 250.0f, y = m_vButtonPos[g][1];
        const float r[4] = {x - 370.0f, y - 25.0f, x - 130.0f, y + 10.0f};
        memcpy(m_rcButton[g], r, sizeof r);
    }
    // When this check fails the CPU rates keep their former values. When it holds, each stage
    // recomputes them and overwrites rates given through Inflation2System_SetCpuRates.
    if (QuizMgr_CheckGameKind()) {
        const uint8_t* rec = QuizMgr_GetCurIndexRecord();
        m_fCPUModulus = CpuParam_GetValue(rec != nullptr ? rec[9] : 0);
        const int32_t p58 = CpuParam_GetInt(58), p59 = CpuParam_GetInt(59), p60 = CpuParam_GetInt(60);
        // The change rate shifts the CPU from right to wrong as the stages go on. If p58, p59 and
        // p60 were 70, 20 and 10 with a modulus of 1, stage 2 would give 70 - 20 = 50 percent
        // right and 20 + 20 = 40 percent wrong. Stage 0 is fixed at 95 percent right.
        m_iCPUChangeRate = int32_t(WzMisc::Clamp64(int64_t(float(p60) * m_fCPUModulus), 0, 100));
        m_iCPUCorrectRate =
            m_iStage == 0 ? 95
                          : int32_t(WzMisc::Clamp64(
                                int64_t(float(p58) * m_fCPUModulus) - int64_t(m_iCPUChangeRate) * m_iStage, 0, 100));
        // The wrong rate divides by the modulus where the correct rate multiplies, so a larger
        // modulus lowers this base. The test avoids a division by zero.
        const int64_t wrong = m_fCPUModulus != 0.0f ? int64_t(float(p59) / m_fCPUModulus) : 0;
        m_iCPUWrongRate = int32_t(WzMisc::Clamp64(wrong + int64_t(m_iCPUChangeRate) * m_iStage, 0, 100));
        DebugLog("[CInflation2System]-------------------------");
        DebugLog("[CInflation2System]m_fCPUModulus    :%f", double(m_fCPUModulus));
        DebugLog("[CInflation2System]m_iCPUChangeRate :%d", m_iCPUChangeRate);
        DebugLog("[CInflation2System]m_iCPUCorrectRate:%d", m_iCPUCorrectRate);
        DebugLog("[CInflation2System]m_iCPUWrongRate  :%d", m_iCPUWrongRate);
        DebugLog("[CInflation2System]-------------------------");
    }
    // Counts the table cards that belong before card n, the one to insert. The lowest and highest
    // cards are on the table from stage 0, so with distinct indices the count is 1 to n - 1 and
    // the answer a real gap, 0 to n - 2. In the sample's stage 0 the card with index 2 faces 0, 6
    // and 3: one is smaller, so the answer is gap 0.
    int32_t smaller = 0;
    for (int32_t j = 0; j < n; j++) {
        smaller += m_Card[j].index < m_Card[n].index ? 1 : 0;
    }
    m_iAnswer = smaller - 1;
}

void CInflation2System::NextStage()
{
    // The increment comes first because SetupStage takes the card count, the rates and the answer
    // from the new stage number.
    m_iStage++;
    QuizMgr_SubCommand(29, 0, 0);
    // The first stage is not a step up, so the level-up look begins with the second.
    if (m_iStage >= 1) {
        Show(&m_sprLevelUp, 0, -1);
        WzMisc::DrawSpriteCell(&m_sprLevelUp, 1, 10);
        // Show has just switched auto-hide off, so it must be switched on after that call.
        m_sprLevelUp.SetAutoHide(1);
        m_sprLevelUp.SetLoop(1);
    }
    SetupStage();
    // -1 is no gap number, so a side that has not chosen yet cannot match an answer of 0 or more.
    m_iSelect[0] = m_iSelect[1] = -1;
    for (int32_t s = 0; s < 2; s++) {
        for (CSprite* sp : {&m_sprMaru[s], &m_sprBatu[s], &m_sprTag[s], &m_sprCopy[s]}) {
            Out(sp, 1);
        }
    }
    memset(m_iUsed, 0, sizeof m_iUsed);
    // Without this reset the clock would still hold the last reveal's 20 frames or more, and the
    // next reveal would jump to its end instead of sliding.
    m_fMoveTime = 0.0f;
    Show(&m_sprArrow, 0, 2);
}

// Common entry for a touch, the CPU's decision and a timeout of either side. It stores the choice
// and starts its looks, but judges nothing.
void CInflation2System::SetSelect(int32_t side, int32_t value)
{
    if (side != 0 && side != 1) {
        return;
    }
    // A value that is no gap number is stored as INFLATION2_TIMEOUT, so the later tests compare
    // with one constant. The range is the six possible gaps, not the gaps of the current stage.
    if (value < 0 || value >= kGapsMax) {
        m_iSelect[side] = INFLATION2_TIMEOUT;
        if (side == 0) {
            QuizFx_PlaySe("se/timeout.adx", 510);
            QuizFx_PlaySe("se/11_Zannen.adx", 12);
        }
        Show(&m_sprTimeOver[side], 0, -1);
        m_sprTimeOver[side].SetAutoHide(1);
        m_sprTimeOver[side].SetLoop(1);
    } else {
        m_iSelect[side] = value;
        // The sound and the pressed look are for the own side. A rival's choice changes nothing on
        // screen until RevealAnswers, unless it is a timeout.
        if (side == 0) {
            CSprite* b = &m_sprButton[value];
            b->ClearNextClip();
            b->SetFrame(0.0f);
            b->SetLoop(0);
            b->SetClip(4);
            QuizFx_PlaySe("se/19_Sentaku_Touch.adx", 21);
        }
    }
    // The own choice is final: input closes here, so Update stops testing the gaps until
    // ShowButtons opens it again.
    if (side == 0) {
        Show(&m_sprWait, 0, 2);
        m_iInputEnable = 0;
    }
}

// One number from 0 to 99 falls in one of three bands. With 50 percent right and 40 wrong, 0 to 49
// takes the correct gap, 50 to 89 a wrong one, and 90 to 99 any gap at random.
void CInflation2System::DecideCpu()
{
    const int32_t n = m_iCardNum;
    const int32_t gaps = n - 1;
    const bool valid = m_iAnswer >= 0 && m_iAnswer <= n - 2;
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
        // The correct gap is taken out of the count, so the draw below covers exactly the wrong
        // ones.
        const int32_t wrong = gaps <= 0 ? 0 : valid ? gaps - 1 : gaps;
        if (n <= 1 || wrong <= 0) {
            SetSelect(1, 0);
            return;
        }
        // Picks the k-th wrong gap by stepping over the correct one. With three gaps, answer 1 and
        // k = 1, gap 0 uses up the count, gap 1 is skipped and gap 2 is chosen.
        int32_t k = int32_t(jbRandomInt(uint32_t(wrong)));
        for (int32_t g = 0; g < gaps; g++) {
            if (g != m_iAnswer && k-- == 0) {
                SetSelect(1, g);
                return;
            }
        }
        return;
    }
    // This band may hit the correct gap too, so the CPU is right a little more often than its rate
    // says: with 10 percent left and four gaps, 2.5 points more.
    SetSelect(1, n <= 0 ? 0 : int32_t(jbRandomInt(uint32_t(gaps))));
}

// Opens the column so that each answer gets a row of its own among the cards, and starts the slide
// towards it. It fixes the target rows from the two selections, so both must be in before the
// call. UpdateMove does the moving.
void CInflation2System::RevealAnswers()
{
    const int32_t own = m_iSelect[0], rival = m_iSelect[1];
    if (own != INFLATION2_TIMEOUT) {
        Show(&m_sprTag[0], 0, 2);
    }
    if (rival != INFLATION2_TIMEOUT) {
        Show(&m_sprTag[1], 0, 2);
        FlashThen(&m_sprCopy[1], 4, 1, 0, 2);
    }
    // The chosen button stays, as it carries the own answer into the column; the others leave.
    for (int32_t g = 0; g < kGapsMax; g++) {
        if (g == own) {
            m_sprButton[g].SetFrame(0.0f);
            m_sprButton[g].SetLoop(0);
            m_sprButton[g].SetClip(4);
        } else {
            Out(&m_sprButton[g], 2);
        }
    }
    Out(&m_sprArrow, 1);
    QuizFx_PlaySe("se/350_insert_selection.adx", 36);
    const int32_t n = m_iCardNum;
    const float x = m_fAnchorX, y0 = m_fAnchorY;
    // Rows are 50 apart and rows is the number of the last one, which centres the column on the
    // anchor. Three cards and one answer use rows 0 to 3 with a last row of 3: -75, -25, +25 and
    // +75.
    auto rowY = [&](int32_t a, int32_t rows) { return y0 + 50.0f * float(a) - 25.0f * float(rows); };
    for (float* r : m_vRevealPos) {
        r[0] = x;
        r[2] = 0.0f;
    }
    const bool ownIn = own != INFLATION2_TIMEOUT, rivalIn = rival != INFLATION2_TIMEOUT;
    // With no answer to place, the markers stay level with the last spare row during the slide and
    // go to kOffScreenY when it ends.
    if (!ownIn && !rivalIn) {
        for (int32_t i = 0; i < kRevealRows; i++) {
            m_vRevealPos[i][1] = rowY(i, n);
        }
        for (int32_t s = 0; s < 2; s++) {
            m_vMarkerPos[s][1] = m_vRevealPos[kRevealRows - 1][1];
            m_fMarkerY[s] = kOffScreenY;
        }
    } else if (!ownIn || !rivalIn || own == rival) {
        // One answer, or two equal ones, need a single extra row. Gap g lies before sorted card g
        // + 1, so the marker takes its row just ahead of that card. With three cards and gap 0 the
        // order is card 0, marker, card 1, card 2.
        const int32_t g = ownIn ? own : rival;
        int32_t a = 0;
        float markerY = 0.0f;
        for (int32_t i = 0; i < kRevealRows; i++) {
            if (i == g + 1) {
                markerY = rowY(a++, n);
            }
            m_vRevealPos[i][1] = rowY(a++, n);
        }
        // A side that timed out takes the same row, because its cross is drawn at its marker as
        // well.
        for (int32_t s = 0; s < 2; s++) {
            m_vMarkerPos[s][1] = markerY;
            m_fMarkerY[s] = markerY;
        }
    } else {
        // Two different answers need two extra rows, hence n + 1 as the last row. With three
        // cards, own gap 1 and rival gap 0, the order is card 0, rival, card 1, own, card 2, at
        // -100, -50, 0, +50 and +100 from the anchor.
        int32_t a = 0;
        for (int32_t i = 0; i < kRevealRows; i++) {
            for (int32_t s = 0; s < 2; s++) {
                if (i == m_iSelect[s] + 1) {
                    m_fMarkerY[s] = rowY(a++, n + 1);
                    m_vMarkerPos[s][1] = m_fMarkerY[s];
                }
            }
            m_vRevealPos[i][1] = rowY(a++, n + 1);
        }
    }
    // The markers enter from opposite sides of the 1024-wide picture and meet at 512.
    m_vMarkerPos[0][0] = 0.0f;
    m_vMarkerPos[1][0] = 1024.0f;
    m_bMoving = 1;
}

// Compares each selection with m_iAnswer and records 1 or 2 per side. The looks use the marker
// positions, so the marks land beside the rows that RevealAnswers laid out.
void CInflation2System::Judge()
{
    const int32_t own = m_iSelect[0];
    if (own == m_iAnswer) {
        QuizSe_Play(2, 0, 1);
        QuizFx_PlaySe("se/09_Yorokobi.adx", 10);
        m_sprButton[own].SetLoop(1);
        m_sprButton[own].SetClip(5);
        ShowOnce(&m_sprMaru[0]);
        m_iResult[0] = 1;
    } else {
        // After a timeout the sounds are left out, since SetSelect has already played those of the
        // missed time, and there is no button to mark.
        if (own != INFLATION2_TIMEOUT) {
            QuizSe_Play(5, 0, 1);
            QuizFx_PlaySe("se/11_Zannen.adx", 12);
            if (own >= 0 && own < kGapsMax) {
                m_sprButton[own].SetLoop(1);
                m_sprButton[own].SetClip(6);
            }
        }
        ShowOnce(&m_sprBatu[0]);
        m_iResult[0] = 2;
    }
    // The rival's verdict is shown without sounds, and on the answer copy instead of a button.
    const int32_t rival = m_iSelect[1];
    if (rival == m_iAnswer) {
        FlashThen(&m_sprCopy[1], 4, 0, 3, -1);
        m_sprCopy[1].SetLoop(1);
        ShowOnce(&m_sprMaru[1]);
        m_iResult[1] = 1;
    } else {
        if (rival != INFLATION2_TIMEOUT) {
            FlashThen(&m_sprCopy[1], 4, 2, 2, -1);
        }
        ShowOnce(&m_sprBatu[1]);
        m_iResult[1] = 2;
    }
}

void CInflation2System::ShowPerfectBonus(int32_t side)
{
    CSprite* b = &m_sprBonus[side];
    Show(b, 0, 2);
    // The digit cells of the value: the ones at clip 3, the tens at clip 4 from 10 on.
    WzMisc::DrawSpriteCell(b, 3, kBonusPoints % 10);
    // With a bonus of 5 this is not reached: the value has no tens digit to draw.
    if (kBonusPoints >= 10) {
        WzMisc::DrawSpriteCell(b, 4, kBonusPoints / 10 % 10);
    }
    if (side == 0) {
        QuizFx_PlaySe("se/title_kagayaki.adx", 512);
        QuizFx_PlayVoice("system_mirk/300000062.adx", 187);
    }
}

void CInflation2System::FadeOutPerfectBonus()
{
    // Only a bonus on show is paid.
    for (int32_t side = 0; side < 2; side++) {
        if (!m_sprBonus[side].IsVisible()) {
            continue;
        }
        // The points are handed over here and not in ShowPerfectBonus, so a bonus that is shown
        // but never faded out is not credited.
        Out(&m_sprBonus[side], 1);
        QuizMgr_Event(side == 0 ? 2 : 3, kBonusPoints, 0, 4);
        DebugLog("[CInflation2System] FadeOutPerfectBonus %d", side);
    }
}

// ---- [screen]

void CInflation2System::LoadLayout()
{
    struct Entry {
        CSprite* s;
        const char* anim;
        int32_t clip, priority;
    };
    // With the base at 5000 the arrow stands at 4998; the others by the arrow.
    const int32_t arrow = 4998;
    const Entry table[] = {
        {&m_sprPos, INF2_PXA("Pos"), 0, 5000},
        {&m_sprTextBase, INF2_PXA("TextBase"), 2, arrow - 20},
        {&m_sprPrompt, INF2_PXA("Button"), 3, arrow - 22},
        {&m_sprBase, INF2_PXA("Base"), 2, 5000},
        {&m_sprTag[0], INF2_PXA("Button3"), 2, arrow - 4},
        {&m_sprTag[1], INF2_PXA("Button2"), 2, arrow - 4},
        {&m_sprWait, INF2_PXA("Wait"), 2, arrow - 14},
        {&m_sprArrow, INF2_PXA("AnArrow"), 2, arrow},
        {&m_sprLevelUp, INF2_PXA("LvUp"), 0, 4000},
        {&m_sprCopy[0], INF2_PXA("AnswerCard"), 2, arrow - 12},
        {&m_sprCopy[1], INF2_PXA("AnswerCard"), 2, arrow - 8},
    };
    // The clip and priority are set before the evaluation, so that it works on the chosen clip.
    // Every sprite ends hidden and appears when one of the show functions asks for it.
    auto setup = [](CSprite* s, const char* anim, int32_t clip, int32_t priority, const char* chart = kChart,
                    const char* tex = kTexture) {
        board::Setup(s, chart, anim, tex, 5000);
        s->SetClip(clip);
        s->SetPriority(priority);
        s->SetFrame(0.0f);
        board::EvaluateNow(s);
        s->SetVisible(0);
    };
    for (const Entry& e : table) {
        setup(e.s, e.anim, e.clip, e.priority);
    }
    for (CSprite& c : m_sprCard) {
        setup(&c, INF2_PXA("AnswerCard"), 2, arrow - 4);
    }
    for (CSprite& b : m_sprButton) {
        setup(&b, INF2_PXA("Button"), 3, arrow - 12);
    }
    for (int32_t s = 0; s < 2; s++) {
        setup(&m_sprMaru[s], INF2_PXA("Maru"), 2, arrow - 16);
        setup(&m_sprBatu[s], INF2_PXA("Batu"), 2, arrow - 16);
        setup(&m_sprTimeOver[s], "quiz_common/PXA/Quiz_Result_TimeOver", 0, arrow - 16,
              "quiz_common/PXC/Wz_Quiz_Result", "quiz_common/TEX/Wz_Quiz_Result");
        // Each bonus hangs on an element of the position sprite, 5 for the own side and 6 for the
        // rival, so DrawSprites can draw it without a matrix of its own.
        m_sprBonus[s].AttachTo(&m_sprPos, s == 0 ? 5 : 6);
        setup(&m_sprBonus[s], INF2_PXA("BonusPt"), 2, arrow - 18);
    }
    // Update and Draw do nothing before this point, so a system without a question is harmless to
    // run.
    m_bLoaded = 1;
}

// Moves cards, buttons and markers by a share of their whole distance each frame. The shares are
// fixed by the start and target places, so these must not change while m_bMoving is set.
void CInflation2System::UpdateMove()
{
    if (!m_bMoving) {
        return;
    }
    const float dt = FrameTimer_GetFrameDelta();
    m_fMoveTime += dt;
    if (m_fMoveTime < kMoveFrames) {
        // The two markers close in from 0 and 1024 at the same speed, each covering 512 in 20
        // frames.
        m_vMarkerPos[0][0] += 25.6f * dt;
        m_vMarkerPos[1][0] -= 25.6f * dt;
        for (int32_t j = 0; j < INFLATION2_CARDS; j++) {
            const int32_t k = SortedPos(j);
            m_Card[j].pos[0] += dt * (512.0f - m_fAnchorX) / kMoveFrames;
            m_Card[j].pos[1] += dt * (m_vRevealPos[k][1] - m_vSlotPos[k][1]) / kMoveFrames;
        }
        for (int32_t g = 0; g < kGapsMax; g++) {
            // The buttons start 250 left of the anchor, so the way to 512 is 512 - (anchor - 250),
            // that is 762 - anchor.
            m_vButtonPos[g][0] += dt * (762.0f - m_fAnchorX) / kMoveFrames;
            m_vButtonPos[g][1] += dt * (m_fMarkerY[0] - m_vButtonHome[g][1]) / kMoveFrames;
        }
        return;
    }
    // Frame deltas need not add up to exactly 20, and the frame that passes the limit adds no
    // step. The end places are therefore set outright, which also removes the rounding of the
    // summed steps.
    for (int32_t s = 0; s < 2; s++) {
        m_vMarkerPos[s][0] = 512.0f;
        m_vMarkerPos[s][1] = m_fMarkerY[s];
    }
    for (int32_t j = 0; j < INFLATION2_CARDS; j++) {
        m_Card[j].pos[0] = 512.0f;
        m_Card[j].pos[1] = m_vRevealPos[SortedPos(j)][1];
    }
    for (float* b : m_vButtonPos) {
        b[0] = 512.0f;
        b[1] = m_fMarkerY[0];
    }
    m_bMoving = 0;
}

void CInflation2System::Update()
{
    if (!m_bLoaded) {
        return;
    }
    UpdateMove();
    // Walks every sprite kind with seven indices and relies on Sprites returning null past a
    // kind's count. A new kind must lie between INF2_SPR_POS and INF2_SPR_BONUS and be in that
    // table, or it is not advanced.
    for (int32_t w = INF2_SPR_POS; w <= INF2_SPR_BONUS; w++) {
        for (int32_t i = 0; i < INFLATION2_CARDS; i++) {
            CSprite* s = Sprites(Inflation2Sprite(w), i);
            if (s != nullptr) {
                s->UpdateScaled(1.0f);
                s->Evaluate(0);
            }
        }
    }
    DrawLayer_Select(kTextLayer);
    if (m_iSample || !m_iInputEnable) {
        return;
    }
    // Tests the gaps of the current stage: n cards give the gaps 0 to n - 2. The first hit is
    // taken, and SetSelect closes the input for the frames after.
    for (int32_t g = 0; g <= m_iCardNum - 2 && g < kGapsMax; g++) {
        const TouchRect r = {m_rcButton[g][0], m_rcButton[g][1], m_rcButton[g][2], m_rcButton[g][3]};
        if (TouchPanel_IsInRect(r)) {
            TouchPanel_Lock();
            SetSelect(0, g);
            break;
        }
    }
    if (TouchPanel_IsTrigger()) {
        QuizFx_PlayVoice("system_mirk/mirk_000000064.adx", 1325);
    }
}

namespace {
void DrawAt(CSprite* s, float x, float y, float z = 0.0f, float sx = 1.0f, float sy = 1.0f)
{
    jbMatrix m;
    jbIdentityMatrix(&m);
    jbTranslateMatrixXYZ(&m, &m, x, y, z);
    jbScaleMatrix(&m, &m, sx, sy, 1.0f);
    s->Draw(&m);
}
} // namespace

void CInflation2System::DrawSprites()
{
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    m_sprBase.Draw(nullptr);
    for (int32_t j = 0; j < INFLATION2_CARDS; j++) {
        DrawAt(&m_sprCard[j], m_Card[j].pos[0], m_Card[j].pos[1], m_Card[j].pos[2]);
    }
    for (int32_t g = 0; g < kGapsMax; g++) {
        DrawAt(&m_sprButton[g], m_vButtonPos[g][0], m_vButtonPos[g][1], m_vButtonPos[g][2]);
    }
    // The name tags keep a fixed column and follow just the height of their marker, while the
    // marks below follow both coordinates.
    DrawAt(&m_sprTag[0], 302.0f, m_vMarkerPos[0][1]);
    DrawAt(&m_sprTag[1], 722.0f, m_vMarkerPos[1][1]);
    m_sprWait.Draw(nullptr);
    m_sprArrow.Draw(nullptr);
    // The own marks stand 200 left of the own marker and the rival's 200 right of theirs, so after
    // the slide they sit at 312 and 712 on either side of the column.
    DrawAt(&m_sprMaru[0], m_vMarkerPos[0][0] - 200.0f, m_vMarkerPos[0][1]);
    DrawAt(&m_sprBatu[0], m_vMarkerPos[0][0] - 200.0f, m_vMarkerPos[0][1]);
    DrawAt(&m_sprTimeOver[0], 0.0f, 0.0f);
    m_sprBonus[0].Draw(nullptr);
    DrawAt(&m_sprCopy[1], m_vMarkerPos[1][0], m_vMarkerPos[1][1]);
    DrawAt(&m_sprMaru[1], m_vMarkerPos[1][0] + 200.0f, m_vMarkerPos[1][1]);
    DrawAt(&m_sprBatu[1], m_vMarkerPos[1][0] + 200.0f, m_vMarkerPos[1][1]);
    // The rival's time-over look is the same animation at half size, moved to its own place.
    DrawAt(&m_sprTimeOver[1], 632.0f, 404.0f, 1.0f, 0.5f, 0.5f);
    m_sprBonus[1].Draw(nullptr);
    m_sprTextBase.Draw(nullptr);
    float px, py;
    // The prompt follows an element of the text base, so it is skipped while that element cannot
    // be read.
    if (board::ElementXY(&m_sprTextBase, 0, &px, &py)) {
        DrawAt(&m_sprPrompt, px - 135.0f, py);
    }
}

namespace {

void TextPriority(const CSprite* s, int32_t alphaElement)
{
    // Text takes a priority two below its sprite's, which ties the order of the text to the sprite
    // it belongs to. A negative element number leaves the font's alpha as it is.
    FontPrint_SetPriority(s->GetPriority() - 2);
    if (alphaElement >= 0) {
        FontPrint_SetAlpha(board::ElementAlpha(s, alphaElement));
    }
}

void DrawTexture(CTextTexture* t, float x, float y, uint32_t colour, int32_t priority)
{
    if (t == nullptr) {
        return;
    }
    t->colourA = t->colourB = colour;
    // Turns a sprite priority into the depth the texture is drawn at. The arrow's 4998 gives -1.01
    // - 0.4996 = -1.5096.
    TextTexture_Draw(t, x, y, -1.01f - float(priority - 2) * 0.0001f, 1, 1, 0);
}

// The element's colour as the texture takes it: alpha in the top byte, then red, green, blue.
uint32_t ElementColour(const CSprite* s, int32_t e)
{
    const SpriteElementValues* v = board::Element(s, e);
    // A missing element gives opaque white, so the label is still drawn in a plain colour.
    if (v == nullptr) {
        return 0xFFFFFFFFu;
    }
    const uint32_t c = v->colour; // bytes red, green, blue, alpha
    const uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF, a = (c >> 24) & 0xFF;
    // Swaps red and blue and keeps alpha and green: 0x80332211 becomes 0x80112233.
    return a << 24 | r << 16 | g << 8 | b;
}

} // namespace

void CInflation2System::DrawTexts()
{
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    FontPrint_Reset();
    FontPrint_SetMaxColumns(37);
    FontPrint_SetPriority(4996);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(0);
    FontPrint_SetOverflow(0);
    // The card to insert is the one after the last on the table. The range test gives an empty
    // text when no card is left.
    const char* insert = m_iCardNum >= 0 && m_iCardNum < INFLATION2_CARDS ? m_Card[m_iCardNum].text : "";
    if (m_sprBase.IsVisible()) {
        FontPrint_SetMaxColumns(41);
        FontPrint_SetVAlign(1);
        FontPrint_SetSize(32, 32);
        FontPrint_SetColor(255, 255, 255, 255);
        FontPrint_Printf(512, 125, "%s", m_szThemeText);
        if (m_pOrderTex != nullptr) {
            // Shrunk to 512 pixels at most, never enlarged.
            if (m_pOrderTex->textWidth != 0) {
                // A text 1024 wide gets a scale of 0.5; one 300 wide would get about 1.7 and is
                // held at 1. A width of zero is kept out of the division.
                const float fit = 512.0f / float(m_pOrderTex->textWidth);
                m_pOrderTex->scaleX = fit < 1.0f ? fit : 1.0f;
            }
            m_pOrderTex->scaleY = 1.0f;
            m_pOrderTex->mode = 2;
            m_pOrderTex->colourA = 0xFFFFFFFFu;
            m_pOrderTex->colourB = 0xFFEECC99u;
            TextTexture_Draw(m_pOrderTex, 512.0f, 190.0f, -1.01f - float(m_sprBase.GetPriority() - 2) * 0.0001f, 1, 1,
                             0);
        }
    }
    float ex, ey;
    if (m_sprPrompt.IsVisible() && board::ElementXY(&m_sprTextBase, 1, &ex, &ey)) {
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetMaxColumns(15);
        FontPrint_SetSize(30, 30);
        TextPriority(&m_sprPrompt, -1);
        const float alpha = board::ElementAlpha(&m_sprPrompt, 0);
        FontPrint_SetColorF(1.0f, 1.0f, 1.0f, alpha);
        // The prompt is printed in two halves, the card's text 135 left of the element and the
        // fixed request 135 right of it, both with the prompt sprite's alpha so they fade
        // together.
        FontPrint_Printf(int32_t(ex - 135.0f), int32_t(ey), "%s", insert);
        FontPrint_SetColorF(1.0f, 0.8f, 0.2f, alpha);
        FontPrint_SetSize(36, 36);
        FontPrint_SetFont(0);
        FontPrint_Printf(int32_t(ex + 135.0f), int32_t(ey), "%s", "が入る位置を選べ");
    }
    FontPrint_SetFont(1);
    FontPrint_SetSize(30, 30);
    FontPrint_SetMaxColumns(15);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    if (m_sprCopy[1].IsVisible()) {
        TextPriority(&m_sprCopy[1], -1);
        FontPrint_SetColorF(0.0f, 0.0f, 0.0f, board::ElementAlpha(&m_sprCopy[1], 0));
        FontPrint_Printf(int32_t(m_vMarkerPos[1][0]), int32_t(m_vMarkerPos[1][1]), "%s", insert);
    }
    for (int32_t i = 0; i < INFLATION2_CARDS; i++) {
        if (m_sprCard[i].IsVisible()) {
            TextPriority(&m_sprCard[i], -1);
            FontPrint_SetColorF(0.0f, 0.0f, 0.0f, board::ElementAlpha(&m_sprCard[i], 0));
            FontPrint_Printf(int32_t(m_Card[i].pos[0]), int32_t(m_Card[i].pos[1]), "%s", m_Card[i].text);
        }
    }
    for (int32_t g = 0; g < kGapsMax; g++) {
        CSprite* b = &m_sprButton[g];
        if (!b->IsVisible()) {
            continue;
        }
        // The standing looks read white, the decided and later ones black.
        const bool standing = b->GetClip() == 0 || b->GetClip() == 3;
        // The offsets stay zero if the element cannot be read, which puts the text at the button's
        // own position.
        float ox = 0.0f, oy = 0.0f;
        board::ElementXY(b, standing ? 17 : 16, &ox, &oy);
        FontPrint_SetFont(standing ? 0 : 1);
        TextPriority(b, -1);
        const float alpha = board::ElementAlpha(b, 0);
        FontPrint_SetColorF(standing ? 1.0f : 0.0f, standing ? 1.0f : 0.0f, standing ? 1.0f : 0.0f, alpha);
        FontPrint_Printf(int32_t(m_vButtonPos[g][0] + ox), int32_t(m_vButtonPos[g][1] + oy), "%s", insert);
    }
    FontPrint_SetFont(1);
    const char* names[2] = {"あなた", "対戦者"};
    const float tagX[2] = {302.0f, 722.0f};
    for (int32_t s = 0; s < 2; s++) {
        if (!m_sprTag[s].IsVisible()) {
            continue;
        }
        const SpriteElementValues* v = board::Element(&m_sprTag[1], 5);
        const float ox = v != nullptr ? v->x : 0.0f, oy = v != nullptr ? v->y : 0.0f;
        TextPriority(&m_sprTag[s], -1);
        FontPrint_SetColorF(0.0f, 0.0f, 0.0f, board::ElementAlpha(&m_sprTag[1], 5));
        FontPrint_Printf(int32_t(tagX[s] + ox), int32_t(m_vMarkerPos[s][1] + oy), "%s", names[s]);
    }
    if (m_sprArrow.IsVisible()) {
        float x, y;
        if (board::ElementXY(&m_sprArrow, 2, &x, &y)) {
            DrawTexture(m_pUpperTex, x, y, ElementColour(&m_sprArrow, 2), m_sprArrow.GetPriority());
        }
        if (board::ElementXY(&m_sprArrow, 3, &x, &y)) {
            DrawTexture(m_pLowerTex, x, y, ElementColour(&m_sprArrow, 3), m_sprArrow.GetPriority());
        }
    }
}

void CInflation2System::Draw()
{
    if (!m_bLoaded) {
        return;
    }
    DrawSprites();
    // The sprites may leave another matrix on the environment, so the text layer starts from the
    // identity.
    HyEnv* env = DrawLayer_Select(kTextLayer);
    if (env != nullptr) {
        jbMatrix m;
        jbIdentityMatrix(&m);
        env->LoadMatrix(&m);
    }
    DrawTexts();
}

void CInflation2System::ShowCard(int32_t j)
{
    CSprite* c = &m_sprCard[j];
    Show(c, 0, 2);
    WzMisc::DrawSpriteCell(c, 4, 0);
}

// Looks up a sprite by kind and index, with null for an unknown kind or an index past its count.
// Update and Inflation2System_Sprite both depend on that null.
CSprite* CInflation2System::Sprites(Inflation2Sprite which, int32_t index)
{
    struct Entry {
        Inflation2Sprite which;
        CSprite* first;
        int32_t count;
    };
    const Entry table[] = {
        {INF2_SPR_POS, &m_sprPos, 1},       {INF2_SPR_TEXTBASE, &m_sprTextBase, 1},
        {INF2_SPR_PROMPT, &m_sprPrompt, 1}, {INF2_SPR_BASE, &m_sprBase, 1},
        {INF2_SPR_CARD, m_sprCard, 7},      {INF2_SPR_BUTTON, m_sprButton, kGapsMax},
        {INF2_SPR_TAG, m_sprTag, 2},        {INF2_SPR_WAIT, &m_sprWait, 1},
        {INF2_SPR_ARROW, &m_sprArrow, 1},   {INF2_SPR_LEVELUP, &m_sprLevelUp, 1},
        {INF2_SPR_COPY, m_sprCopy, 2},      {INF2_SPR_MARU, m_sprMaru, 2},
        {INF2_SPR_BATU, m_sprBatu, 2},      {INF2_SPR_TIMEOVER, m_sprTimeOver, 2},
        {INF2_SPR_BONUS, m_sprBonus, 2},
    };
    for (const Entry& e : table) {
        if (e.which == which) {
            return index >= 0 && index < e.count ? e.first + index : nullptr;
        }
    }
    return nullptr;
}

// ---- [free functions]

CInflation2System* Inflation2System_Get() { return g_pInflation2; }

void Inflation2System_Create(PnTask* parent)
{
    if (g_pInflation2 == nullptr) {
        // The result of new is not kept here because the constructor registers the object in
        // g_pInflation2. A second call while a system exists changes nothing.
        new CInflation2System(parent);
    }
}

void Inflation2System_Delete()
{
    if (g_pInflation2 != nullptr) {
        g_pInflation2->Kill();
        // The pointer is dropped at once, so the free functions stop reaching the system as soon
        // as it is told to end.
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
        Show(&g_pInflation2->m_sprBase, 0, 2);
    }
}

void Inflation2System_ShowCards()
{
    CInflation2System* s = g_pInflation2;
    if (s == nullptr) {
        return;
    }
    for (int32_t j = 0; j < s->CardNum() && j < INFLATION2_CARDS; j++) {
        s->ShowCard(j);
    }
    QuizFx_PlaySe("se/18_Keishiki.adx", 20);
}

// n is the sorted row among the cards now on the table, not the card's rank among all seven. The
// sound plays even when no card has that row.
void Inflation2System_ShowCardAtRank(int32_t n)
{
    CInflation2System* s = g_pInflation2;
    if (s == nullptr) {
        return;
    }
    for (int32_t j = 0; j < s->CardNum() && j < INFLATION2_CARDS; j++) {
        if (s->SortedPos(j) == n) {
            s->ShowCard(j);
            break;
        }
    }
    QuizFx_PlaySe("se/18_Keishiki.adx", 20);
}

void Inflation2System_ShowQuestion()
{
    CInflation2System* s = g_pInflation2;
    if (s == nullptr) {
        return;
    }
    static const char* const kStageSounds[5] = {"se/inf_1.adx", "se/inf_2.adx", "se/inf_3.adx", "se/inf_4.adx",
                                                "se/inf_5.adx"};
    // Stages 0 to 3 have a sound each; any other value uses the fifth. The id follows the same
    // index, 417 to 421.
    const int32_t i = s->m_iStage >= 0 && s->m_iStage < 4 ? s->m_iStage : 4;
    QuizFx_PlaySe(kStageSounds[i], 417 + i);
    Show(&s->m_sprTextBase, 0, 2);
    Show(&s->m_sprPrompt, 1, -1);
    s->m_sprPrompt.SetLoop(0);
}

void Inflation2System_HideQuestion()
{
    if (g_pInflation2 != nullptr) {
        Out(&g_pInflation2->m_sprTextBase, 1);
        Out(&g_pInflation2->m_sprPrompt, 2);
    }
}

void Inflation2System_ShowButtons()
{
    CInflation2System* s = g_pInflation2;
    if (s == nullptr) {
        return;
    }
    // Input opens together with the buttons, and one button is shown for each gap of the stage.
    s->m_iInputEnable = 1;
    for (int32_t g = 0; g <= s->CardNum() - 2 && g < kGapsMax; g++) {
        Show(&s->m_sprButton[g], 0, 3);
    }
}

void Inflation2System_SetSelect(int32_t side, int32_t value)
{
    if (g_pInflation2 != nullptr) {
        g_pInflation2->SetSelect(side, value);
    }
}

void Inflation2System_SelfTimeUp() { Inflation2System_SetSelect(0, INFLATION2_TIMEOUT); }

int32_t Inflation2System_GetSelect(int32_t side)
{
    // Without a system or with a bad side the result is 0, which is also a gap number, so a caller
    // has to know that a system exists.
    return g_pInflation2 != nullptr && (side == 0 || side == 1) ? g_pInflation2->m_iSelect[side] : 0;
}

void Inflation2System_DecideCpu()
{
    if (g_pInflation2 != nullptr) {
        g_pInflation2->DecideCpu();
    }
}

void Inflation2System_RevealAnswers()
{
    if (g_pInflation2 != nullptr) {
        g_pInflation2->RevealAnswers();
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

// Clears the cards, buttons, marks, tags and answer copies for the next stage, while the base
// stays. Inflation2System_HideAll takes the base away but leaves the marks, tags and copies alone.
void Inflation2System_ClearStage()
{
    CInflation2System* s = g_pInflation2;
    if (s == nullptr) {
        return;
    }
    for (int32_t j = 0; j < s->CardNum() && j < INFLATION2_CARDS; j++) {
        Out(&s->m_sprCard[j], 1);
    }
    for (CSprite& b : s->m_sprButton) {
        Out(&b, 2);
    }
    for (int32_t side = 0; side < 2; side++) {
        for (CSprite* sp : {&s->m_sprMaru[side], &s->m_sprBatu[side], &s->m_sprTag[side], &s->m_sprCopy[side]}) {
            Out(sp, 1);
        }
    }
    s->m_iInputEnable = 0;
}

void Inflation2System_HideMarks()
{
    for (int32_t side = 0; g_pInflation2 != nullptr && side < 2; side++) {
        Out(&g_pInflation2->m_sprMaru[side], 1);
        Out(&g_pInflation2->m_sprBatu[side], 1);
    }
}

void Inflation2System_HideWait()
{
    if (g_pInflation2 != nullptr) {
        Out(&g_pInflation2->m_sprWait, 1);
    }
}

void Inflation2System_ShowPerfectBonus(int32_t side)
{
    if (g_pInflation2 != nullptr && (side == 0 || side == 1)) {
        g_pInflation2->ShowPerfectBonus(side);
    }
}

void Inflation2System_FadeOutPerfectBonus()
{
    if (g_pInflation2 != nullptr) {
        g_pInflation2->FadeOutPerfectBonus();
    }
}

void Inflation2System_HideAll()
{
    CInflation2System* s = g_pInflation2;
    if (s == nullptr) {
        return;
    }
    Out(&s->m_sprBase, 1);
    for (int32_t j = 0; j < s->CardNum() && j < INFLATION2_CARDS; j++) {
        Out(&s->m_sprCard[j], 1);
    }
    for (CSprite& b : s->m_sprButton) {
        Out(&b, 2);
    }
    s->m_iInputEnable = 0;
}

// Fills a snapshot and returns 1, or returns 0 and leaves out untouched when there is no system.
// The card texts are pointers into the system's own cards, so they change with the next
// SetQuestion and end with the system.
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
    out->bonusShown[0] = s->m_sprBonus[0].IsVisible();
    out->bonusShown[1] = s->m_sprBonus[1].IsVisible();
    out->inputEnable = s->m_iInputEnable;
    out->markerY[0] = s->m_fMarkerY[0];
    out->markerY[1] = s->m_fMarkerY[1];
    for (int32_t i = 0; i < kRevealRows; i++) {
        out->revealY[i] = s->m_vRevealPos[i][1];
    }
    out->moving = s->m_bMoving;
    return 1;
}

const CSprite* Inflation2System_Sprite(Inflation2Sprite which, int32_t index)
{
    return g_pInflation2 != nullptr ? g_pInflation2->Sprites(which, index) : nullptr;
}

void Inflation2System_GapRect(int32_t g, float out[4])
{
    for (int32_t i = 0; i < 4; i++) {
        // An invalid gap or a missing system gives a rectangle of zeros, so out is always filled.
        out[i] = g_pInflation2 != nullptr && g >= 0 && g < kGapsMax ? g_pInflation2->m_rcButton[g][i] : 0.0f;
    }
}

// Takes effect for the next DecideCpu. It has to come after NextStage, which may compute the rates
// anew. The values are stored without clamping.
void Inflation2System_SetCpuRates(int32_t correct, int32_t wrong)
{
    if (g_pInflation2 != nullptr) {
        g_pInflation2->m_iCPUCorrectRate = correct;
        g_pInflation2->m_iCPUWrongRate = wrong;
    }
}
