// wormeaten_minimal.cpp -- the hidden-panel quiz's rules: the text and its eight panels, the
// phases and touches, the open order, the weighted scores and the CPU's decision. The screen is a
// plain text with the closed panels blacked out until the worm-eaten screen's layouts exist.
#include "quiz/rules/wormeaten.h"

#include <cstring>

#include "app/debuglog.h"
#include "app/misc/random.h"
#include "devices/touchpanel.h"
#include "framework/task/pntask.h"
#include "game/param/cpuparam.h"
#include "graphics/core/jbrandom.h"
#include "host/log/vqlog.h"
#include "quiz/data/question.h"
#include "quiz/data/quizmgr.h"
#include "quiz/modes/quizfx.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"

namespace {

constexpr int32_t kLine = 15;
constexpr int32_t kRowsMax = 6;
constexpr int32_t kTextMax = 512;
const char kSampleText[] = "あいうえおかきくけこさしすせそたちつてとなにぬねの？";

// The bytes 0xA0-0xDF between the two ranges stand for one-byte characters in Shift-JIS, so a byte
// there must not take the next one with it.
bool IsLead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

struct Range {
    uint16_t lo, hi;
    int32_t weight;
};
// Codes are the lead byte times 256 plus the trail byte, and both bounds belong to the range. The
// ranges do not overlap, so their order does not matter.
const Range kWeights[] = {
    {0x82A0, 0x82F1, 1}, // hiragana
    {0x8340, 0x8396, 2}, // katakana
    {0x824F, 0x8258, 2}, // full-width digits
};

bool IsKanjiLead(uint8_t b)
{
    return (b >= 0x88 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEA) || (b >= 0xF0 && b <= 0xF3) || (b >= 0xFA && b <= 0xFC);
}

} // namespace

int32_t WormEaten_CharWeight(uint8_t lead, uint8_t trail, int32_t forOpen)
{
    // Lead 0x82 and trail 0xA0 give 0x82A0, the first hiragana entry of the table, hence weight 1.
    const uint16_t c = uint16_t(lead << 8 | trail);
    for (const Range& r : kWeights) {
        if (c >= r.lo && c <= r.hi) {
            return r.weight;
        }
    }
    // The two scores differ on kanji: 0x989F has lead 0x98 and adds 3 to the total, but lies above
    // 0x9872 and adds 0 to the open score. A text with such a character keeps its open score below
    // its total even with all panels open.
    if (forOpen ? (c >= 0x889F && c <= 0x9872) : IsKanjiLead(lead)) {
        return 3;
    }
    return 0;
}

// The state behind the free functions, which read and write the fields directly. Panel positions
// count characters, not bytes, and a panel keeps its start and length after it opens; just its
// closed flag changes.
class CWormEatenSystem : public PnTask {
public:
    explicit CWormEatenSystem(PnTask* parent);
    ~CWormEatenSystem() override;
    void Update() override;
    void Draw() override;

    void SetQuestion(const CQuizQuestion* q);
    void SetupPanels();
    void OpenPanel(int32_t n);
    int32_t Covered(int32_t index) const;
    int32_t Score(int32_t open) const;
    void InitCpu();

    int32_t m_iRows = 0;
    int32_t m_iCharaLength = 0;
    int32_t m_aStart[WORM_PANELS] = {};
    int32_t m_aLength[WORM_PANELS] = {};
    int32_t m_aClosed[WORM_PANELS] = {};
    // The step at which panel p opens, not the panel opened at step p:
    // WormEatenSystem_OrderDiscover searches it for the current m_iStep.
    int32_t m_aOrder[WORM_PANELS] = {};
    int32_t m_iStep = 0;
    char m_szText[kTextMax] = {};
    int32_t m_bOpened = 0;
    int32_t m_iSelect = WORM_NO_SELECT;
    int32_t m_bShown = 0;
    int32_t m_iPhase = 0;
    int32_t m_iSeed = 0;
    int32_t m_iChoice = 0;
    int32_t m_bChoiceMade = 0;
    int32_t m_bButtons = 0;
    int32_t m_iHoldBackPercent = 0;
    int32_t m_bHoldBack = 0;
    int32_t m_iThreshold = 0;
    int32_t m_iCorrectRate = 0;
    float m_fFactor = 1.0f;
    int32_t m_iTotalScore = 0;
    int32_t m_iOpenScore = 0;
    int32_t m_bBoard = 0;
    int32_t m_bAllShown = 0;
};

namespace {
CWormEatenSystem* g_pWorm;
} // namespace

CWormEatenSystem::CWormEatenSystem(PnTask* parent) : PnTask(parent)
{
    // Registered here because New_WormEatenSystem does not keep the pointer it gets from new.
    g_pWorm = this;
    InitCpu();
    m_iPhase = 1;
}

CWormEatenSystem::~CWormEatenSystem()
{
    // Delete_WormEatenSystem clears the pointer itself, and a newer instance may have registered
    // by the time this one is destroyed; that one must stay reachable.
    if (g_pWorm == this) {
        g_pWorm = nullptr;
    }
}

// Sets the CPU's behaviour once per instance. The factor divides the hold-back chance and the
// threshold and multiplies the correct rate, so a larger factor makes a CPU that answers sooner
// and is right more often.
void CWormEatenSystem::InitCpu()
{
    const uint8_t* rec = QuizMgr_GetCurIndexRecord();
    const float v = CpuParam_GetValue(rec != nullptr ? rec[9] : 0);
    // A missing or non-positive value becomes 1, which leaves the parameters unscaled and keeps
    // the divisions below from dividing by zero.
    m_fFactor = v > 0.0f ? v : 1.0f;
    m_iHoldBackPercent = int32_t(float(CpuParam_GetInt(46)) / m_fFactor);
    // One draw decides for the life of the instance: with a parameter of 30 and a factor of 1.5
    // the limit is 20, and a draw below 20 makes WormEatenSystem_IsCpuAnswer return 0 from then
    // on.
    m_bHoldBack = int32_t(jbRandomInt(100)) < m_iHoldBackPercent ? 1 : 0;
    m_iThreshold = int32_t(float(CpuParam_GetInt(47)) / m_fFactor);
    m_iCorrectRate = int32_t(float(CpuParam_GetInt(48)) * m_fFactor);
    CpuParam_SetAnswerRate(m_iCorrectRate);
}

// The order matters: the text gives the length, the length gives the panels, and the open score
// needs the panels. m_iSeed must be set before the call, as SetupPanels reads it.
void CWormEatenSystem::SetQuestion(const CQuizQuestion* q)
{
    memset(m_szText, 0, sizeof m_szText);
    if (q != nullptr) {
        const char* t = q->GetText();
        int32_t o = 0;
        // The output index never passes the input index, so stopping at kTextMax - 1 also bounds
        // the copy, and the memset above leaves the terminator in place.
        for (int32_t i = 0; t[i] != 0 && i < kTextMax - 1; i++) {
            if (t[i] != '\n') {
                m_szText[o++] = t[i];
            }
        }
    } else {
        strcpy(m_szText, kSampleText);
    }
    int32_t w = 0;
    for (int32_t i = 0; m_szText[i] != 0; i++) {
        // A lead byte right before the terminator counts as one byte; skipping past it would carry
        // the loop over the end of the text.
        if (IsLead(uint8_t(m_szText[i])) && m_szText[i + 1] != 0) {
            w += 2;
            i++;
        } else {
            w += 1;
        }
    }
    // Widths are in half characters and an odd one is rounded down: three two-byte characters and
    // a one-byte one give 7 / 2 = 3.
    m_iCharaLength = w / 2;
    m_iRows = m_iCharaLength / kLine + (m_iCharaLength % kLine != 0 ? 1 : 0);
    // 31 characters give 2 full lines and a rest, so 3 rows; an empty text still gets 1 row, and
    // 120 characters would need 8 but are held to 6.
    m_iRows = m_iRows < 1 ? 1 : m_iRows > kRowsMax ? kRowsMax : m_iRows;
    SetupPanels();
    m_iTotalScore = Score(0);
    VqLogDebug("score : %d", m_iTotalScore);
    // All panels have just been closed, so this first open score counts just the characters that
    // lie under no panel.
    m_iOpenScore = Score(1);
    VqLogDebug("score : %d", m_iOpenScore);
}

// Minimal: until the pattern files (wormptn1/2.txt) are read, the text is cut into eight runs of
// equal length, each ending at its line's end, and the open order is shuffled from the seed.
void CWormEatenSystem::SetupPanels()
{
    DebugLog("--------------------------------");
    // Seeding right before the shuffle makes the open order depend on the seed and not on earlier
    // draws, such as the one in InitCpu. The cast through int64_t sign-extends a negative seed.
    jbSetRandomSeed(uint64_t(int64_t(m_iSeed)));
    DebugLog("RandomSeed     :%d", m_iSeed);
    DebugLog("m_iCharaLength :%d", m_iCharaLength);
    const int32_t n = m_iCharaLength;
    for (int32_t p = 0; p < WORM_PANELS; p++) {
        const int32_t start = p * n / WORM_PANELS;
        int32_t end = (p + 1) * n / WORM_PANELS;
        const int32_t lineEnd = (start / kLine + 1) * kLine;
        // With 32 characters panel 3 starts at 12 and would end at 16; the line ends at 15, so its
        // length becomes 3. PanelRect describes a single line, so a panel must not run on into the
        // next.
        end = end > lineEnd ? lineEnd : end;
        m_aStart[p] = start;
        // A text shorter than eight characters gives some panels length 0: with 5 characters panel
        // 0 runs from 0 to 0. Such a panel is still closed and counted, but Update does not let it
        // be touched.
        m_aLength[p] = end > start ? end - start : 0;
        m_aClosed[p] = 1;
    }
    WzMisc::RandomIndexTable(m_aOrder, WORM_PANELS);
    m_bShown = 1;
}

int32_t CWormEatenSystem::Covered(int32_t index) const
{
    for (int32_t p = 0; p < WORM_PANELS; p++) {
        if (m_aClosed[p] && m_aStart[p] <= index && index < m_aStart[p] + m_aLength[p]) {
            return 1;
        }
    }
    return 0;
}

// Walks the text in byte pairs, so that byte i belongs to character i / 2; this relies on a text
// of two-byte characters. With open 0 the panels are ignored and the result is the total.
int32_t CWormEatenSystem::Score(int32_t open) const
{
    int32_t sum = 0;
    const int32_t len = int32_t(strlen(m_szText));
    for (int32_t i = 0; i + 1 < len; i += 2) {
        if (open && Covered(i / 2)) {
            continue;
        }
        sum += WormEaten_CharWeight(uint8_t(m_szText[i]), uint8_t(m_szText[i + 1]), open);
    }
    return sum;
}

void CWormEatenSystem::OpenPanel(int32_t n)
{
    if (n < 0 || n >= WORM_PANELS) {
        return;
    }
    // Ends the wait of phases 1 and 2 in WormEatenSystem_IsDecided until the next SetPhase clears
    // it. Opening a panel that is already open sets it too, while the score stays the same.
    m_bOpened = 1;
    m_iSelect = WORM_NO_SELECT;
    m_aClosed[n] = 0;
    // Summed anew instead of adding the panel's own weights, since another closed panel may still
    // cover the same characters.
    m_iOpenScore = Score(1);
    VqLogDebug("score : %d", m_iOpenScore);
}

void CWormEatenSystem::Update()
{
    // The rectangle tests take only a touch that began in this frame.
    float r[4];
    if (m_iPhase == 1) {
        // The highest closed panel under the touch wins.
        for (int32_t p = 0; p < WORM_PANELS; p++) {
            WormEatenSystem_PanelRect(p, r);
            if (m_aClosed[p] && m_aLength[p] > 0 && TouchPanel_IsInRectXY(r[0], r[1], r[2], r[3])) {
                // There is no break, so a later hit replaces an earlier one. The touch just
                // selects; the panel stays closed until OpenPanel is called, and a frame without a
                // hit leaves the selection as it was.
                m_iSelect = p;
            }
        }
        return;
    }
    if (m_iPhase == 3 && m_bButtons) {
        for (int32_t answer = 1; answer >= 0; answer--) {
            WormEatenSystem_ButtonRect(answer, r);
            if (TouchPanel_IsInRectXY(r[0], r[1], r[2], r[3])) {
                TouchPanel_Lock();
                m_bChoiceMade = 1;
                m_iChoice = answer;
                return;
            }
        }
    }
}

// Minimal: the text in lines of 15, the characters under closed panels blacked out.
void CWormEatenSystem::Draw()
{
    if (!m_bBoard) {
        return;
    }
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    FontPrint_Reset();
    const int32_t len = int32_t(strlen(m_szText));
    for (int32_t line = 0; line < m_iRows; line++) {
        // Room for 15 two-byte characters and the terminator, which the zero fill provides for a
        // short last line as well.
        char buf[kLine * 2 + 1] = {};
        int32_t o = 0;
        for (int32_t c = 0; c < kLine; c++) {
            const int32_t i = (line * kLine + c) * 2;
            if (i + 1 >= len) {
                break;
            }
            const bool hide = m_bShown && !m_bAllShown && Covered(i / 2);
            buf[o++] = hide ? char(0x81) : m_szText[i];
            buf[o++] = hide ? char(0xA1) : m_szText[i + 1]; // "■"
        }
        // The same origin and 48-pixel line step as in WormEatenSystem_PanelRect; change both
        // together, or touches no longer match the text.
        FontPrint_Printf(280, 131 + 48 * line, "%s", buf);
    }
}

// ---- the free functions

void New_WormEatenSystem(PnTask* parent)
{
    if (g_pWorm == nullptr) {
        DebugLog("[New_WormEatenSystem]");
        new CWormEatenSystem(parent);
    }
}

void Delete_WormEatenSystem()
{
    if (g_pWorm != nullptr) {
        DebugLog("[Delete_WormEatenSystem]");
        g_pWorm->Kill();
        // Cleared at once, so that New_WormEatenSystem can make another instance straight away.
        g_pWorm = nullptr;
    }
}

void WormEatenSystem_SetQuestion(CQuizQuestion* question, int32_t seed)
{
    if (g_pWorm != nullptr) {
        g_pWorm->m_iSeed = seed;
        g_pWorm->SetQuestion(question);
        WormEatenSystem_ShowBoard();
    }
}

void WormEatenSystem_SetSampleQuestion()
{
    if (g_pWorm != nullptr) {
        g_pWorm->m_iSeed = 1;
        g_pWorm->SetQuestion(nullptr);
        WormEatenSystem_ShowBoard();
    }
}

void WormEatenSystem_SetPhase(int32_t phase)
{
    if (g_pWorm != nullptr) {
        // Resets the decision but not the selection, the opened panels or the buttons. Setting the
        // current phase again also discards a choice already made.
        g_pWorm->m_iPhase = phase;
        g_pWorm->m_bOpened = 0;
        g_pWorm->m_iChoice = 0;
        g_pWorm->m_bChoiceMade = 0;
    }
}

int32_t WormEatenSystem_IsDecided()
{
    const CWormEatenSystem* s = g_pWorm;
    if (s == nullptr) {
        return 0;
    }
    return s->m_iPhase == 1 || s->m_iPhase == 2   ? s->m_bOpened
           : s->m_iPhase == 3 || s->m_iPhase == 4 ? s->m_bChoiceMade
                                                  : 0;
}

// 0 stands for pass, but also for no choice yet, so WormEatenSystem_IsDecided has to be asked
// first.
int32_t WormEatenSystem_GetChoice() { return g_pWorm != nullptr ? g_pWorm->m_iChoice : 0; }

void WormEatenSystem_OpenPanel(int32_t n)
{
    if (g_pWorm != nullptr) {
        g_pWorm->OpenPanel(n);
    }
}

int32_t WormEatenSystem_IsClosed(int32_t n)
{
    return g_pWorm != nullptr && n >= 0 && n < WORM_PANELS ? g_pWorm->m_aClosed[n] : 0;
}

int32_t WormEatenSystem_GetClosedCount()
{
    int32_t n = 0;
    for (int32_t p = 0; g_pWorm != nullptr && p < WORM_PANELS; p++) {
        n += g_pWorm->m_aClosed[p] ? 1 : 0;
    }
    return n;
}

// The closed count is 0 without an instance too, hence the separate test.
int32_t WormEatenSystem_IsAllOpen() { return g_pWorm != nullptr && WormEatenSystem_GetClosedCount() == 0 ? 1 : 0; }

int32_t WormEatenSystem_GetSelect() { return g_pWorm != nullptr ? g_pWorm->m_iSelect : 0; }

void WormEatenSystem_SetSelect(int32_t n)
{
    if (g_pWorm != nullptr) {
        g_pWorm->m_iSelect = n;
    }
}

void WormEatenSystem_ClearSelect() { WormEatenSystem_SetSelect(WORM_NO_SELECT); }

int32_t WormEatenSystem_HasSelect() { return g_pWorm != nullptr && g_pWorm->m_iSelect != WORM_NO_SELECT ? 1 : 0; }

int32_t WormEatenSystem_IsCpuAnswer()
{
    const CWormEatenSystem* s = g_pWorm;
    // Without a weighted character the CPU answers once it may: nothing more will show.
    if (s == nullptr || s->m_bHoldBack) {
        return 0;
    }
    if (s->m_iTotalScore <= 0) {
        return 1;
    }
    // A whole-number percentage that must exceed the threshold: with 30 of 90 points open it is
    // 33, which does not pass a threshold of 33, while 31 of 90 gives 34 and does.
    return s->m_iOpenScore * 100 / s->m_iTotalScore > s->m_iThreshold ? 1 : 0;
}

int32_t WormEatenSystem_OrderDiscover()
{
    CWormEatenSystem* s = g_pWorm;
    if (s == nullptr) {
        return 0;
    }
    DebugLog("[WormEatenSystem_OrderDiscover]");
    for (int32_t p = 0; p < WORM_PANELS; p++) {
        if (s->m_aOrder[p] == s->m_iStep) {
            s->OpenPanel(p);
        }
    }
    // Returns the number of steps taken so far, so the first call opens the panel marked 0 and
    // returns 1.
    return ++s->m_iStep;
}

void WormEatenSystem_SetPanelsShown(int32_t flag)
{
    if (g_pWorm != nullptr) {
        g_pWorm->m_bShown = flag;
    }
}

void WormEatenSystem_ShowBoard()
{
    if (g_pWorm != nullptr) {
        g_pWorm->m_bBoard = 1;
    }
}

void WormEatenSystem_HideBoard()
{
    if (g_pWorm != nullptr) {
        g_pWorm->m_bBoard = 0;
    }
}

// Minimal: the turn marks, the arrow and the rival's sign are not drawn yet.
void WormEatenSystem_ShowMyTurn() {}
// Minimal: see WormEatenSystem_ShowMyTurn.
void WormEatenSystem_ShowRivalTurn() {}
// Minimal: see WormEatenSystem_ShowMyTurn.
void WormEatenSystem_ShowArrow() {}
// Minimal: see WormEatenSystem_ShowMyTurn.
void WormEatenSystem_HideArrow() {}
// Minimal: see WormEatenSystem_ShowMyTurn.
void WormEatenSystem_ShowRivalChoice() {}
// Minimal: see WormEatenSystem_ShowMyTurn.
void WormEatenSystem_HideRivalChoice() {}

void WormEatenSystem_ShowButtons()
{
    if (g_pWorm != nullptr) {
        // Update ignores touches in phase 3 until this is set.
        g_pWorm->m_bButtons = 1;
        QuizFx_PlaySe("se/Moji.adx", 309);
    }
}

void WormEatenSystem_HideButtons()
{
    if (g_pWorm != nullptr) {
        g_pWorm->m_bButtons = 0;
    }
}

void WormEatenSystem_PressButton(int32_t)
{
    if (g_pWorm != nullptr) {
        QuizFx_PlaySe("se/19_Sentaku_Touch.adx", 21);
    }
}

// The whole text shows; the closed flags stay, since the opened count goes into the points.
void WormEatenSystem_ShowAllOpen(int32_t voice)
{
    if (g_pWorm == nullptr) {
        return;
    }
    g_pWorm->m_bAllShown = 1;
    if (voice) {
        QuizFx_PlayVoice("system_mirk/mirk_000000141.adx", 1369);
    }
}

void WormEatenSystem_PlayOpenAll(int32_t)
{
    if (g_pWorm != nullptr) {
        QuizFx_PlaySe("se/open_all.adx", 452);
    }
}

int32_t WormEatenSystem_View(WormView* out)
{
    const CWormEatenSystem* s = g_pWorm;
    if (s == nullptr) {
        return 0;
    }
    for (int32_t p = 0; p < WORM_PANELS; p++) {
        out->start[p] = s->m_aStart[p];
        out->length[p] = s->m_aLength[p];
    }
    out->openScore = s->m_iOpenScore;
    out->totalScore = s->m_iTotalScore;
    out->charaLength = s->m_iCharaLength;
    out->rows = s->m_iRows;
    return 1;
}

void WormEatenSystem_PanelRect(int32_t n, float out[4])
{
    const CWormEatenSystem* s = g_pWorm;
    const int32_t start = s != nullptr && n >= 0 && n < WORM_PANELS ? s->m_aStart[n] : 0;
    const int32_t length = s != nullptr && n >= 0 && n < WORM_PANELS ? s->m_aLength[n] : 0;
    const int32_t column = start % kLine, line = start / kLine;
    out[0] = float(column * 32 + 280);
    out[1] = float(line * 48 + 131);
    out[2] = float((column + length % kLine) * 32 + 280);
    out[3] = float(line * 48 + 179);
}

// Minimal: the buttons stand where the tutorial points at them.
void WormEatenSystem_ButtonRect(int32_t answer, float out[4])
{
    // The answer button spans x 260-460 and the pass button 510-710, both at y 413-493, so one
    // touch cannot hit both.
    const float x = answer ? 360.0f : 610.0f;
    out[0] = x - 100.0f;
    out[1] = 453.0f - 40.0f;
    out[2] = x + 100.0f;
    out[3] = 453.0f + 40.0f;
}
