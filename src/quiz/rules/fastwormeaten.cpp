// fastwormeaten.cpp -- the technical buzzer quiz's hidden panels: the text and its panels' widths
// from worm.ini, the seeded opening order, the character weights and the board's looks
//
// worm.ini (read without regard to case):
//   [Const]  version = file version (only logged)
//   [%04d]   the last character index (8 panels):        00 ... 07 = panel widths in characters
//   [%04d]   the last character index + 1000 (16 panels): 00 ... 15 = panel widths
// A missing key is width 0.
#include "quiz/rules/fastwormeaten.h"

#include <cstdio>
#include <cstring>

#include "app/debuglog.h"
#include "app/misc/draw.h"
#include "app/misc/random.h"
#include "app/misc/text.h"
#include "displays/quizscreen/screenhelpers.h"
#include "game/game.h"
#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbrandom.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizfx.h"
#include "quiz/rules/internal/revealfx.h"
#include "quiz/rules/wormeaten.h"
#include "quizdata/question.h"
#include "render/text/fontprint.h"
#include "resource/inifile.h"

namespace {

// Lays the question text under a row of panels and opens them one step at a time. SetQuestion
// seeds the generator, draws the opening order, reads the widths for this text length and turns
// them into start positions; ShowBoard then brings the board in, and each OpenStep lifts the
// panels due at that step. The open score weighs the characters lying under opened panels. The
// text is printed over the 60 cells whenever m_Base1 is visible, opened or not, so hiding it rests
// on the panel sprites. One instance is held in g_pWorm, through which the free functions reach
// it.
constexpr char kWormIni[] = "../../data/wormpanel/worm.ini";
constexpr char kChart[] = "quiz_fasttech/PXC/Wzv2_Quiz_Technical4P";
constexpr char kTexture[] = "quiz_fasttech/TEX/Wzv2_Quiz_Technical4P";
constexpr char kBase0[] = "quiz_fasttech/PXA/Wz_Quiz_Techinical_Base0";
constexpr char kBase1[] = "quiz_fasttech/PXA/Wz_Quiz_Techinical_Base1";
constexpr char kGrid[] = "quiz_fasttech/PXA/Wz_Quiz_Techinical_PanelSetNull";
// The panel's look by its width 1-6; any other width takes the first.
const char* const kPanelAnims[6] = {
    "quiz_fasttech/PXA/Wz_Quiz_Techinical_Panel0", "quiz_fasttech/PXA/Wz_Quiz_Techinical_Panel1",
    "quiz_fasttech/PXA/Wz_Quiz_Techinical_Panel2", "quiz_fasttech/PXA/Wz_Quiz_Techinical_Panel3",
    "quiz_fasttech/PXA/Wz_Quiz_Techinical_Panel4", "quiz_fasttech/PXA/Wz_Quiz_Techinical_Panel5",
};
constexpr char kSampleText[] = "あいうえおかきくけこ\nさしすせそたちつてと";
constexpr int32_t kPriority = 5000;
constexpr int32_t kFrameVariantQuery = 12;
constexpr int32_t kFont = 1;
constexpr int32_t kGlyph = 38;

CFastWormEatenSystem* g_pWorm = nullptr;

} // namespace

// The classes are the worm-eaten quiz's: the total score's, kanji by their lead byte.
int32_t FastWormEatenSystem_CharWeight(const char* text)
{
    // The text must have two readable bytes. The casts matter where char is signed: a lead byte
    // such as 0x82 would otherwise arrive as a negative number.
    return WormEaten_CharWeight(uint8_t(text[0]), uint8_t(text[1]), 0);
}

CFastWormEatenSystem::CFastWormEatenSystem(PnTask* parent) : PnTask(parent) { g_pWorm = this; }

CFastWormEatenSystem::~CFastWormEatenSystem()
{
    if (g_pWorm == this) {
        g_pWorm = nullptr;
    }
}

// Clears the global already at the kill, not just at destruction, so the free functions stop
// reaching a dying system. The comparison, here and in the destructor, keeps a late end of the old
// system from wiping the pointer to its successor.
void CFastWormEatenSystem::Kill()
{
    PnTask::Kill();
    if (g_pWorm == this) {
        g_pWorm = nullptr;
    }
}

// The order of steps is fixed: the seed before the opening order is drawn, the text before the
// widths, since its length names the section, the panels emptied before ReadWidths, which can
// return early, and the widths before LoadLayout, which picks each panel's look by them. A null
// question takes the sample text.
void CFastWormEatenSystem::SetQuestion(CQuizQuestion* question, int32_t seed, int32_t mode)
{
    jbSetRandomSeed(uint64_t(int64_t(seed)));
    char plain[TEXT_BYTES];
    WzMisc::RemoveNewlines(question != nullptr ? question->GetText() : kSampleText, plain, TEXT_BYTES);
    WzMisc::ToFullWidth(plain, m_szText, TEXT_BYTES, 0);
    m_iMode = mode;
    m_iPanelNum = mode == 0 ? 8 : mode == 1 ? 16 : m_iPanelNum;
    WzMisc::RandomIndexTable(m_aiOrder, m_iPanelNum);
    // Two bytes a character: 24 bytes give 11, an empty text gives -1, so that CharCount is 0.
    m_iLastChar = int32_t(strlen(m_szText)) / 2 - 1;
    for (WormPanel& p : m_Panels) {
        p = WormPanel{};
    }
    ReadWidths();
    for (int32_t k = 0, first = 0; k < m_iPanelNum; k++) {
        m_Panels[k].first = first;
        first += m_Panels[k].width;
    }
    LoadLayout();
}

void CFastWormEatenSystem::ReadWidths()
{
    FILE* fp = fopen(kWormIni, "r");
    if (fp == nullptr) {
        DebugLog("[CFastWormEatenSystem] %sが開けませんでした", kWormIni);
        return;
    }
    fclose(fp);
    CIniFile ini;
    if (!ini.LoadShared(kWormIni)) {
        DebugLog("[CFastWormEatenSystem]init error from file.");
        return;
    }
    DebugLog("[CFastWormEatenSystem]version is %d.", ini.GetInt("Const", "version", 0));
    char section[16] = "";
    if (m_iMode == 0 || m_iMode == 1) {
        snprintf(section, sizeof section, "%04d", m_iLastChar + (m_iMode == 1 ? 1000 : 0));
    }
    if (ini.FindSection(section) != nullptr) {
        for (int32_t k = 0; k < m_iPanelNum && k < PANELS; k++) {
            char key[12];
            snprintf(key, sizeof key, "%02d", k);
            const int32_t w = ini.GetInt(section, key, 0);
            // A width past a row's cells or below 0 is bad data: kept to the cells there are.
            m_Panels[k].width = w < 0 ? 0 : w > MAX_WIDTH ? MAX_WIDTH : w;
            if (w != m_Panels[k].width) {
                DebugLog("[CFastWormEatenSystem]width %d of panel %d read as %d.", w, k, m_Panels[k].width);
            }
        }
    }
    ini.Release();
}

void CFastWormEatenSystem::LoadLayout()
{
    RevealFx::Setup(&m_Base0, kChart, kBase0, kTexture, 1, 1.0f, kPriority);
    WzMisc::DrawSpriteCell(&m_Base0, 3, Game_IsBattleSurvival() ? 1 : Game_IsBattleType2() ? 2 : 0);
    m_Base0.SetClip(2);
    m_Base0.SetPriority(kPriority);
    WzMisc::DrawSpriteCell(&m_Base0, 3, QuizMgr_GetParam(kFrameVariantQuery, 0));
    RevealFx::Park(&m_Base0, 2, kPriority);
    RevealFx::Setup(&m_Base1, kChart, kBase1, kTexture, 1, 1.0f, kPriority);
    // The priorities hang together: m_Base1 gets 2 less than m_Base0, the panels 4 less than
    // m_Base1, and Draw prints the text at 2 less than m_Base1, between the two.
    RevealFx::Park(&m_Base1, 5, m_Base0.GetPriority() - 2);
    RevealFx::Setup(&m_Grid, kChart, kGrid, kTexture, 1, 1.0f, kPriority);
    RevealFx::Park(&m_Grid, 0, kPriority);
    for (int32_t k = 0; k < PANELS; k++) {
        const int32_t w = m_Panels[k].width;
        RevealFx::Setup(&m_PanelSprites[k], kChart, kPanelAnims[w >= 1 && w <= 6 ? w - 1 : 0], kTexture, 1, 1.0f,
                        kPriority);
        RevealFx::Park(&m_PanelSprites[k], 2, m_Base1.GetPriority() - 4);
    }
}

void CFastWormEatenSystem::ShowBoard()
{
    RevealFx::ComeIn(&m_Base0);
    // 20 characters give 19 / 15 = 1, the second row, and clip 3. Text past the fourth row is held
    // at 3, clip 5.
    int32_t rows = m_iLastChar / ROW_CELLS;
    rows = rows < 0 ? 0 : rows > 3 ? 3 : rows;
    m_Base1.SetVisible(1);
    m_Base1.ClearNextClip();
    m_Base1.SetAutoHide(0);
    m_Base1.SetClip(rows + 2);
    m_Base1.SetFrame(0.0f);
    // Evaluated while the row clip is still selected; once clip 0 is set, the clip for the number
    // of rows would no longer be applied.
    m_Base1.Evaluate(0);
    m_Base1.SetClip(0);
    m_Base1.SetFrame(0.0f);
    for (int32_t k = 0; k < m_iPanelNum; k++) {
        RevealFx::ComeIn(&m_PanelSprites[k]);
    }
}

// m_aiOrder[k] is the step at which panel k opens, not the panel opened at step k: with 2, 0, 1
// the panels open as 1, 2, 0. Past the last step nothing matches, yet the counter still rises.
int32_t CFastWormEatenSystem::OpenStep()
{
    for (int32_t k = 0; k < m_iPanelNum; k++) {
        if (m_aiOrder[k] == m_iStep) {
            RevealFx::PlayOut(&m_PanelSprites[k], 3);
            m_Panels[k].opened = 1;
        }
    }
    return ++m_iStep;
}

void CFastWormEatenSystem::HideBoard()
{
    RevealFx::PlayOut(&m_Base0, 1);
    RevealFx::PlayOut(&m_Base1, 1);
    for (int32_t k = 0; k < m_iPanelNum; k++) {
        RevealFx::PlayOut(&m_PanelSprites[k], 1);
    }
}

// The panel ends do not fall from left to right, as widths are kept at 0 or more, so the first end
// past i is the right one. With widths 3, 2, 1 the ends are 3, 5, 6 and character 4 lies under
// panel 1. A panel of width 0 ends where the one before it does and is not found.
int32_t CFastWormEatenSystem::PanelOf(int32_t i) const
{
    for (int32_t k = 0; k < PANELS; k++) {
        if (m_Panels[k].first + m_Panels[k].width > i) {
            return k;
        }
    }
    return -1;
}

int32_t CFastWormEatenSystem::GetOpenScore() const
{
    int32_t score = 0;
    for (int32_t i = 0; i < CharCount(); i++) {
        const int32_t k = PanelOf(i);
        // A character under no panel adds nothing here though GetTotalScore counts it, so the open
        // score can stay below the total after the last step.
        if (k >= 0 && m_Panels[k].opened) {
            score += FastWormEatenSystem_CharWeight(&m_szText[2 * i]);
        }
    }
    return score;
}

int32_t CFastWormEatenSystem::GetTotalScore() const
{
    int32_t score = 0;
    for (int32_t i = 0; i < CharCount(); i++) {
        score += FastWormEatenSystem_CharWeight(&m_szText[2 * i]);
    }
    return score;
}

bool CFastWormEatenSystem::CellPos(int32_t i, float* x, float* y) const
{
    if (i < 0 || i >= CELLS) {
        return false;
    }
    // Cells lie 2 elements apart in a row and rows 31 apart, from element 2 on: cell 16 is row 1,
    // column 1 and takes element 2 + 2 + 31 = 35.
    const SpriteElementValues* v = m_Grid.GetElementValues(2 + 2 * (i % ROW_CELLS) + 31 * (i / ROW_CELLS));
    if (v == nullptr) {
        return false;
    }
    *x = v->x;
    *y = v->y;
    return true;
}

void CFastWormEatenSystem::Update()
{
    for (CSprite* s : {&m_Base0, &m_Base1}) {
        s->UpdateScaled(1.0f);
        s->Evaluate(0);
    }
    for (int32_t k = 0; k < m_iPanelNum; k++) {
        m_PanelSprites[k].UpdateScaled(1.0f);
        m_PanelSprites[k].Evaluate(0);
    }
}

void CFastWormEatenSystem::Draw()
{
    QuizDrawScope layer(QUIZ_DRAW_LAYER);
    m_Base0.Draw(nullptr);
    m_Base1.Draw(nullptr);
    for (int32_t k = 0; k < m_iPanelNum; k++) {
        // A panel starting past the grid has no cell to stand on.
        float x = 0.0f, y = 0.0f;
        if (m_Panels[k].first >= CELLS) {
            continue;
        }
        jbMatrix m;
        jbIdentityMatrix(&m);
        // Without a cell the matrix stays the identity, and the panel is drawn unmoved.
        if (CellPos(m_Panels[k].first, &x, &y)) {
            jbMakeTranslationMatrix(&m, x, y, 0.0f);
        }
        m_PanelSprites[k].Draw(&m);
    }
    FontPrint_Reset();
    if (!m_Base1.IsVisible()) {
        return;
    }
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetSize(kGlyph, kGlyph);
    FontPrint_SetFont(kFont);
    FontPrint_SetPriority(m_Base1.GetPriority() - 2);
    const int32_t n = CharCount() < CELLS ? CharCount() : CELLS;
    for (int32_t i = 0; i < n; i++) {
        float x, y;
        if (CellPos(i, &x, &y)) {
            const char one[3] = {m_szText[2 * i], m_szText[2 * i + 1], 0};
            FontPrint_Printf(int32_t(x), int32_t(y), "%s", one);
        }
    }
}

// ---- the free functions

void New_FastWormEatenSystem(PnTask* parent)
{
    if (g_pWorm == nullptr) {
        DebugLog("[New_WormEatenSystem]");
        // The result is not stored here because the constructor puts it into g_pWorm.
        new CFastWormEatenSystem(parent);
    }
}

void Delete_FastWormEatenSystem()
{
    if (g_pWorm != nullptr) {
        DebugLog("[Delete_WormEatenSystem]");
        g_pWorm->Kill();
        g_pWorm = nullptr;
    }
}

void FastWormEatenSystem_SetQuestion(CQuizQuestion* question, int32_t seed, int32_t mode)
{
    if (g_pWorm != nullptr) {
        g_pWorm->SetQuestion(question, seed, mode);
        g_pWorm->ShowBoard();
    }
}

void FastWormEatenSystem_SetSampleQuestion() { FastWormEatenSystem_SetQuestion(nullptr, 1, 0); }
int32_t FastWormEatenSystem_OpenStep() { return g_pWorm != nullptr ? g_pWorm->OpenStep() : 0; }

void FastWormEatenSystem_HideBoard()
{
    if (g_pWorm != nullptr) {
        g_pWorm->HideBoard();
    }
}

int32_t FastWormEatenSystem_GetPanelCount() { return g_pWorm != nullptr ? g_pWorm->m_iPanelNum : 1; }
int32_t FastWormEatenSystem_GetOpenScore() { return g_pWorm != nullptr ? g_pWorm->GetOpenScore() : 0; }
int32_t FastWormEatenSystem_GetTotalScore() { return g_pWorm != nullptr ? g_pWorm->GetTotalScore() : 0; }
CFastWormEatenSystem* FastWormEatenSystem_Get() { return g_pWorm; }
