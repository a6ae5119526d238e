// rensou.cpp -- the four-player association panel board: the hints from the seed, the opening
// round the panels, the cover, and the board's looks and texts
#include "quiz/rules/rensou.h"

#include <cstdio>

#include "app/debuglog.h"
#include "app/misc/draw.h"
#include "app/misc/random.h"
#include "displays/quizscreen/screenhelpers.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "graphicscore/jbrandom.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizfx.h"
#include "quiz/rules/internal/revealfx.h"
#include "quizdata/question.h"
#include "quizdata/quizmgr.h"
#include "render/text/fontprint.h"

namespace {

constexpr char kChart[] = "quiz_v2_rensou/PXC/Wzv2_Quiz_Rensou4P";
constexpr char kTexture[] = "quiz_v2_rensou/TEX/Wzv2_Quiz_Rensou4P";
constexpr char kBaseAnim[] = "quiz_v2_rensou/PXA/Wzv2_Quiz_Rensou4P_Base";
constexpr char kPosAnim[] = "quiz_v2_rensou/PXA/Wzv2_Quiz_Rensou4P_Pos";
constexpr char kPanelAnim[] = "quiz_v2_rensou/PXA/Wzv2_Quiz_Rensou4P_Panel";
constexpr char kCoverAnim[] = "quiz_v2_rensou/PXA/Wzv2_Quiz_Rensou4P_PanelCover";
constexpr char kPtNumAnim[] = "quiz_v2_rensou/PXA/Wzv2_Quiz_Rensou4P_PtNum";
constexpr int32_t kBasePriority = 5000;
constexpr int32_t kFrameVariantQuery = 12;
constexpr int32_t kPtNumElement = 19;
constexpr int32_t kWholeShape = 5; // the frame of clip 4 that shapes a piece as the whole panel

} // namespace

CRensouSystem::CRensouSystem(PnTask* parent) : PnTask(parent)
{
    // No order has been drawn yet. SetQuestion fills the rows, and until then -1 marks them as
    // empty.
    for (auto& row : m_iSubOrder) {
        for (int32_t& o : row) {
            o = -1;
        }
    }
    LoadLayout();
}

// Sets up every sprite and parks it. The priorities step down from the base at 5000 through the
// point number at 4998 and the pieces at 4996 to the cover at 4994. m_iLoaded is set last, as
// Update and Draw do nothing without it.
void CRensouSystem::LoadLayout()
{
    RevealFx::Setup(&m_sprBase, kChart, kBaseAnim, kTexture, 1, 1.0f, kBasePriority);
    WzMisc::DrawSpriteCell(&m_sprBase, 3, QuizMgr_GetParam(kFrameVariantQuery, 0));
    RevealFx::Park(&m_sprBase, 2, kBasePriority);
    RevealFx::Setup(&m_sprPos, kChart, kPosAnim, kTexture, 1, 1.0f, kBasePriority);
    RevealFx::Park(&m_sprPos, 0, kBasePriority);
    for (int32_t i = 0; i < PANELS; i++) {
        for (CSprite& p : m_sprPiece[i]) {
            RevealFx::Setup(&p, kChart, kPanelAnim, kTexture, 1, 1.0f, kBasePriority);
            // Every piece of a panel hangs on the same element i of m_sprPos, the one Draw reads
            // for the panel's hint, so piece and text share a place.
            p.AttachTo(&m_sprPos, i);
            RevealFx::Park(&p, 2, kBasePriority - 4);
        }
    }
    RevealFx::Setup(&m_sprCover, kChart, kCoverAnim, kTexture, 1, 1.0f, kBasePriority);
    const int32_t kind = QuizMgr_GetQuizKind();
    // The cover shows its frame 1 for the quiz kinds 32 to 40 when no pair flags are set, and
    // frame 0 in all other cases.
    WzMisc::DrawSpriteCell(&m_sprCover, 3, kind >= 32 && kind <= 40 && GameMgr2_GetPairFlags() == 0 ? 1 : 0);
    RevealFx::Park(&m_sprCover, 2, kBasePriority - 6);
    RevealFx::Setup(&m_sprPtNum, kChart, kPtNumAnim, kTexture, 1, 1.0f, kBasePriority);
    m_sprPtNum.AttachTo(&m_sprBase, kPtNumElement);
    RevealFx::Park(&m_sprPtNum, 2, kBasePriority - 2);
    m_iLoaded = 1;
}

void CRensouSystem::SetQuestion(CQuizQuestion* question, int32_t seed, int32_t)
{
    m_pQuestion = question;
    // Seeded before anything is drawn, so the same question and seed lead through the same
    // sequence of draws. Calls to the generator must not be added or reordered below.
    jbSetRandomSeed(uint64_t(int64_t(seed)));
    snprintf(m_szQuestion, sizeof m_szQuestion, "%s", question != nullptr ? question->GetText() : "");
    // A null question is allowed: the question text becomes empty and the helpers are still
    // called.
    const int32_t hints = RevealFx::HintCount(question, HINT_INDEXES);
    for (int32_t c = 0; c < PANELS; c++) {
        m_Hint[c].m_iPieceNum = 1;
        int32_t first, last;
        // Each panel has its own range of hints. PickHint draws within it and is given m_iUsed to
        // know the ones already used.
        RevealFx::HintRange(c, hints, &first, &last);
        const int32_t index = RevealFx::PickHint(m_iUsed, first, last);
        RevealFx::CopyHint(question, index, m_Hint[c].m_szText, int32_t(sizeof m_Hint[c].m_szText));
        DebugLog("[CRensouSystem]%d:%s", c, m_Hint[c].m_szText);
        // Only piece 0 is marked closed, in line with the piece count of 1, so each panel has one
        // piece for OpenNext to turn.
        m_iSubClose[c][0] = 1;
        WzMisc::RandomIndexTable(m_iSubOrder[c], m_Hint[c].m_iPieceNum); // one piece: the draw still happens
    }
}

void CRensouSystem::ShowPanels()
{
    RevealFx::ComeIn(&m_sprBase);
    m_sprBase.SetNextClipLoop(1);
    for (int32_t i = 0; i < PANELS; i++) {
        // Bounded by the piece count, so the unused sprites of a panel stay parked, and by PIECES
        // to stay within the array.
        for (int32_t k = 0; k < m_Hint[i].m_iPieceNum && k < PIECES; k++) {
            CSprite& p = m_sprPiece[i][k];
            WzMisc::DrawSpriteCell(&p, 4, kWholeShape);
            RevealFx::ComeIn(&p);
        }
    }
}

// Opens one closed piece, starting at m_iOpenPanel and going round past panels with nothing left.
// If all are open, the index has gone once round and is back where it began. The result is 0 in
// either case, so it does not tell whether a panel was opened.
int32_t CRensouSystem::OpenNext()
{
    for (int32_t step = 0; step < PANELS; step++, m_iOpenPanel = (m_iOpenPanel + 1) % PANELS) {
        const int32_t c = m_iOpenPanel;
        int32_t pick = -1;
        for (int32_t k = 0; k < PIECES; k++) {
            // Takes the closed piece with the lowest drawn order; pick < 0 lets the first one
            // found in.
            if (m_iSubClose[c][k] && (pick < 0 || m_iSubOrder[c][k] < m_iSubOrder[c][pick])) {
                pick = k;
            }
        }
        if (pick < 0) {
            continue;
        }
        QuizFx_PlaySe("se/panel_turn.adx", 457);
        RevealFx::PlayOut(&m_sprPiece[c][pick], 3);
        m_iSubClose[c][pick] = 0;
        // The return skips the loop's own increment, so the next panel is set here. After the last
        // panel it wraps to 0.
        m_iOpenPanel = (c + 1) % PANELS;
        return 0;
    }
    return 0;
}

void CRensouSystem::ShowCover() { RevealFx::ComeIn(&m_sprCover); }
void CRensouSystem::HideCover() { QuizFx_Close(&m_sprCover); }

// Leaves the cover alone, which is closed separately through HideCover.
void CRensouSystem::HideAll()
{
    QuizFx_Close(&m_sprBase);
    for (auto& panel : m_sprPiece) {
        for (CSprite& p : panel) {
            QuizFx_Close(&p);
        }
    }
    QuizFx_Close(&m_sprPtNum);
}

// m_sprPos is not stepped here or drawn in Draw, as it only supplies the places of the panels.
void CRensouSystem::Update()
{
    if (!m_iLoaded) {
        return;
    }
    auto step = [](CSprite& s) {
        s.UpdateScaled(1.0f);
        s.Evaluate(0);
    };
    step(m_sprBase);
    for (auto& panel : m_sprPiece) {
        for (CSprite& p : panel) {
            step(p);
        }
    }
    step(m_sprCover);
    step(m_sprPtNum);
}

void CRensouSystem::Draw()
{
    if (!m_iLoaded) {
        return;
    }
    QuizDrawScope layer(QUIZ_DRAW_LAYER);
    m_sprBase.Draw(nullptr);
    for (auto& panel : m_sprPiece) {
        for (CSprite& p : panel) {
            p.Draw(nullptr);
        }
    }
    m_sprCover.Draw(nullptr);
    // The point number is left out in the final round and in battle survival, though Update still
    // steps it.
    if (!GameMgr2_IsFinalRound() && !Game_IsBattleSurvival()) {
        m_sprPtNum.Draw(nullptr);
    }
    // From here on only text is printed, and it must not stay on screen without the base behind
    // it.
    if (!m_sprBase.IsVisible()) {
        return;
    }
    FontPrint_Reset();
    FontPrint_SetFont(1);
    FontPrint_SetColorF(0.0f, 0.0f, 0.0f, 1.0f);
    FontPrint_SetPriority(4002);
    FontPrint_SetVAlign(1);
    FontPrint_SetScale(0.5f, 0.5f);
    FontPrint_Printf(250, 113, "%s", m_szQuestion);
    // The hints appear only while the base plays clip 2, whereas the question above needs just a
    // visible base.
    if (m_sprBase.GetClip() == 2) {
        FontPrint_Reset();
        FontPrint_SetSize(28, 28);
        FontPrint_SetMaxColumns(13);
        FontPrint_SetOverflow(0);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        // With the base at 5000 this is 4998, between the base and the pieces at 4996. All hints
        // are printed, those of closed panels too, so hiding them rests on the pieces and this
        // order.
        FontPrint_SetPriority(m_sprBase.GetPriority() - 2);
        for (int32_t i = 0; i < PANELS; i++) {
            // A place without values is skipped, and its hint is simply not printed.
            if (const SpriteElementValues* v = m_sprPos.GetElementValues(i)) {
                FontPrint_Printf(int32_t(v->x), int32_t(v->y), "%s", m_Hint[i].m_szText);
            }
        }
    }
    // Puts the shared print settings back, so that size, columns and alignment do not carry over
    // to the next text.
    FontPrint_Reset();
}
