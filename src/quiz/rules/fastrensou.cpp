// fastrensou.cpp -- the association buzzer panel board: the board type and hints from the seed,
// the split into sub-panels, the opening steps, the cover and the board's looks
#include "quiz/rules/fastrensou.h"

#include <cstring>

#include "app/debuglog.h"
#include "app/misc/draw.h"
#include "app/misc/numeric.h"
#include "app/misc/random.h"
#include "displays/quizscreen/screenhelpers.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizfx.h"
#include "quiz/rules/internal/revealfx.h"
#include "quizdata/question.h"
#include "render/text/fontprint.h"

namespace {

// Builds and animates a nine-panel hint board from a question and a seed. A free function forwards
// to the single instance in g_pRensou, and SetQuestion runs BuildPanels, which fixes the type,
// splits, hints and opening order, before ShowPanels starts the sprites. Each OpenNext call then
// clears one closed flag in m_iPanelClose or m_iSubClose and plays that panel's opening clip. The
// cover changes only looks, never those flags. Update steps the sprites and Draw prints every hint
// each frame, leaving the draw priorities to hide those still covered.
constexpr char kChart[] = "quiz_fastrensou/PXC/Wz_Quiz_RensouHayaoshi";
constexpr char kTexture[] = "quiz_fastrensou/TEX/Wz_Quiz_RensouHayaoshi";
constexpr char kBaseAnim[] = "quiz_fastrensou/PXA/Wz_Quiz_RensouHayaoshi_PanelBase";
constexpr char kSetAnim[] = "quiz_fastrensou/PXA/Wz_Quiz_RensouHayaoshi_PanelSetNull";
constexpr char kPanelAnim[] = "quiz_fastrensou/PXA/Wz_Quiz_RensouHayaoshi_Panel2";
constexpr char kCoverAnim[] = "quiz_fastrensou/PXA/Wz_Quiz_RensouHayaoshi_PanelCover";
constexpr int32_t kBasePriority = 5000;
constexpr int32_t kFrameVariantQuery = 12;
// Clip 0, written as a plain number below, is the one started when the base, the sub-panels and
// the cover appear.
constexpr int32_t kClosedClip = 2, kOpenClip = 3, kShapeClip = 4;
constexpr int32_t kShortHint = 5; // bytes: a shorter hint always has two sub-panels
// The sub-panels' shapes: frames of clip 4 for two and for three sub-panels.
constexpr int32_t kTwoShapes[2] = {3, 4};
constexpr int32_t kThreeShapes[3] = {0, 1, 2};

CFastRensouSystem* g_pRensou = nullptr;

// Turns an m_iSplit value into a sub-panel count: 1 gives 2 and anything else gives 3. An unset 0
// would also count as 3, so callers use it only on the split board.
int32_t Subs(int32_t split) { return split == 1 ? 2 : 3; }

} // namespace

CFastRensouSystem::CFastRensouSystem(PnTask* parent) : PnTask(parent)
{
    // -1 marks places without an opening order; a panel with two sub-panels has no use for its
    // third.
    for (auto& row : m_iSubOrder) {
        for (int32_t& o : row) {
            o = -1;
        }
    }
    g_pRensou = this;
}

CFastRensouSystem::~CFastRensouSystem()
{
    // Delete clears the pointer before the killed task is destroyed, so a newer instance may
    // already be registered here and must not be forgotten.
    if (g_pRensou == this) {
        g_pRensou = nullptr;
    }
}

// The three values are stored first because BuildPanels reads them, and ShowPanels comes last
// because it needs the final type and split counts. The question is borrowed, not owned; Draw uses
// the copies in m_szHint.
void CFastRensouSystem::SetQuestion(CQuizQuestion* question, int32_t seed, int32_t noSplit)
{
    m_pQuestion = question;
    m_iSeed = seed;
    m_iNoSplit = noSplit;
    BuildPanels();
    ShowPanels();
}

void CFastRensouSystem::ChooseType()
{
    const int32_t league = Game_GetGameLeague();
    // Both league values are clamped before use. The second must not pass PANELS, since each
    // two-way split takes a panel not yet chosen.
    m_iBunkatsuRate = WzMisc::Clamp(GameParam_GetRensouPanelParam(league, 0), 0, 100);
    m_iBunkatsu2Num = WzMisc::Clamp(GameParam_GetRensouPanelParam(league, 1), 0, PANELS);
    DebugLog("[CFastRensouSystem]m_iBunkatsuRate %d", m_iBunkatsuRate);
    DebugLog("[CFastRensouSystem]m_iBunkatsu2Num %d", m_iBunkatsu2Num);
    if (m_iNoSplit) {
        m_iType = TYPE_WHOLE; // no draw for the type
        return;
    }
    // The rate is a percentage: at 30, a draw of 29 splits the board and a draw of 30 leaves it
    // whole.
    m_iType = int32_t(jbRandomInt(100)) < m_iBunkatsuRate ? TYPE_SPLIT : TYPE_WHOLE;
}

void CFastRensouSystem::BuildPanels()
{
    // Seeding comes before ChooseType, the first draw. Adding, dropping or reordering draws below
    // changes the board that a given seed produces, so machines sharing a seed would no longer
    // match.
    jbSetRandomSeed(uint64_t(int64_t(m_iSeed)));
    memset(m_iUsed, 0, sizeof m_iUsed);
    memset(m_iSplit, 0, sizeof m_iSplit);
    memset(m_iSubClose, 0, sizeof m_iSubClose);
    m_iSubPanelNum = 0;
    m_iOpenPanel = 0;
    ChooseType();
    // Needs the type from ChooseType, because the sub-panel sprites are set up only for a split
    // board.
    LoadLayout();
    for (int32_t& c : m_iPanelClose) {
        c = 1;
    }
    const bool split = m_iType == TYPE_SPLIT;
    if (split) {
        for (int32_t n = 0; n < m_iBunkatsu2Num; n++) {
            int32_t free = 0;
            for (int32_t s : m_iSplit) {
                free += s == 0 ? 1 : 0;
            }
            int32_t panel = 0;
            if (free > 0) {
                // Picks the r-th panel that is still unsplit. With panels 0 and 3 taken and r = 2,
                // the scan passes 1 and 2 and stops at 4; taken panels do not lower r.
                int32_t r = int32_t(jbRandomInt(uint32_t(free)));
                for (int32_t c = 0; c < PANELS; c++) {
                    if (m_iSplit[c] == 0 && r-- == 0) {
                        panel = c;
                        break;
                    }
                }
            }
            m_iSplit[panel] = 1;
        }
        // Panels not picked for two sub-panels get the value 2, meaning three sub-panels.
        for (int32_t& s : m_iSplit) {
            s = s == 0 ? 2 : s;
        }
    }
    const int32_t hints = RevealFx::HintCount(m_pQuestion, HINT_INDEXES);
    for (int32_t c = 0; c < PANELS; c++) {
        int32_t first = 0, last = hints - 1;
        // On the whole board each panel draws from its own range of hints; on the split board
        // every panel draws from the full list.
        if (!split) {
            RevealFx::HintRange(c, hints, &first, &last);
        }
        const int32_t index = RevealFx::PickHint(m_iUsed, first, last);
        RevealFx::CopyHint(m_pQuestion, index, m_szHint[c], HINT_BYTES);
        DebugLog("[CFastRensouSystem]%d:%s", c, m_szHint[c]);
        // This can raise the number of two-way panels above m_iBunkatsu2Num, so the count is taken
        // only afterwards. With 4 picked and one more panel given a 4-byte hint, the board has 5 ×
        // 2 + 4 × 3 = 22 steps. On a whole board the value is not read.
        if (strlen(m_szHint[c]) < size_t(kShortHint)) {
            m_iSplit[c] = 1;
        }
        if (split) {
            const int32_t n = Subs(m_iSplit[c]);
            m_iSubPanelNum += n;
            for (int32_t k = 0; k < n; k++) {
                m_iSubClose[c][k] = 1;
            }
            WzMisc::RandomIndexTable(m_iSubOrder[c], n);
        }
    }
}

void CFastRensouSystem::LoadLayout()
{
    RevealFx::Setup(&m_sprPanelBase, kChart, kBaseAnim, kTexture, 1, 1.0f, kBasePriority);
    WzMisc::DrawSpriteCell(&m_sprPanelBase, kShapeClip, QuizMgr_GetParam(kFrameVariantQuery, 0));
    RevealFx::Park(&m_sprPanelBase, 0, kBasePriority);
    RevealFx::Setup(&m_sprPanelSet, kChart, kSetAnim, kTexture, 1, 1.0f, kBasePriority);
    RevealFx::Park(&m_sprPanelSet, 0, kBasePriority);
    for (int32_t i = 0; i < PANELS; i++) {
        RevealFx::Setup(&m_sprPanel[i], kChart, kPanelAnim, kTexture, 1, 1.0f, kBasePriority);
        // Element i of the set sprite is the place of panel i; Draw reads the same element to
        // position the hint.
        m_sprPanel[i].AttachTo(&m_sprPanelSet, i);
        // Smaller priorities lie in front: base 5000, hints 4998, panels 4996, cover 4992.
        RevealFx::Park(&m_sprPanel[i], kClosedClip, kBasePriority - 4);
    }
    RevealFx::Setup(&m_sprCover, kChart, kCoverAnim, kTexture, 1, 1.0f, kBasePriority);
    RevealFx::Park(&m_sprCover, kClosedClip, kBasePriority - 8);
    if (m_iType != TYPE_SPLIT) {
        return;
    }
    for (int32_t i = 0; i < PANELS; i++) {
        for (CSprite& s : m_sprSubPanel[i]) {
            RevealFx::Setup(&s, kChart, kPanelAnim, kTexture, 1, 1.0f, kBasePriority);
            s.AttachTo(&m_sprPanelSet, i);
            RevealFx::Park(&s, kClosedClip, kBasePriority - 4);
        }
    }
}

void CFastRensouSystem::ShowPanels()
{
    m_sprPanelBase.SetVisible(1);
    m_sprPanelBase.SetClip(0);
    m_sprPanelBase.SetFrame(0.0f);
    m_sprPanelBase.SetNextClip(3);
    for (int32_t i = 0; i < PANELS; i++) {
        CSprite& p = m_sprPanel[i];
        if (m_iType != TYPE_SPLIT) {
            p.SetVisible(1);
            p.SetClip(kClosedClip);
            p.SetLoop(1);
            continue;
        }
        // The whole panel is hidden on a split board, where its sub-panels take its place.
        p.SetVisible(0);
        const int32_t n = Subs(m_iSplit[i]);
        for (int32_t k = 0; k < n; k++) {
            CSprite& s = m_sprSubPanel[i][k];
            WzMisc::DrawSpriteCell(&s, kShapeClip, n == 2 ? kTwoShapes[k] : kThreeShapes[k]);
            s.SetVisible(1);
            s.SetClip(0);
            s.SetFrame(0.0f);
            s.SetLoop(0);
        }
    }
}

void CFastRensouSystem::OpenNext()
{
    if (m_iType != TYPE_SPLIT) {
        for (int32_t i = 0; i < PANELS; i++) {
            // Whole panels open in index order; once all nine are open, a call does nothing and
            // plays no sound.
            if (m_iPanelClose[i]) {
                QuizFx_PlaySe("se/panel_open.adx", 456);
                m_sprPanel[i].SetClip(kOpenClip);
                m_sprPanel[i].SetFrame(0.0f);
                m_sprPanel[i].SetLoop(0);
                m_iPanelClose[i] = 0;
                return;
            }
        }
        return;
    }
    // Starts at the panel whose turn it is and tries each panel at most once. If all are open, the
    // turn comes back to where it began and nothing plays.
    for (int32_t step = 0; step < PANELS; step++, m_iOpenPanel = (m_iOpenPanel + 1) % PANELS) {
        const int32_t c = m_iOpenPanel;
        int32_t pick = -1;
        for (int32_t k = 0; k < SUBS; k++) {
            // Takes the closed sub-panel with the lowest order: {2, 0, 1} opens sub-panel 1, then
            // 2, then 0. An unused third one has its closed flag at 0, so its order is never
            // compared.
            if (m_iSubClose[c][k] && (pick < 0 || m_iSubOrder[c][k] < m_iSubOrder[c][pick])) {
                pick = k;
            }
        }
        if (pick < 0) {
            continue; // fully open: the next panel's turn
        }
        QuizFx_PlaySe("se/panel_turn.adx", 457);
        RevealFx::PlayOut(&m_sprSubPanel[c][pick], kOpenClip);
        m_iSubClose[c][pick] = 0;
        // The return skips the loop's own increment, so the turn is passed on here; after panel 8
        // comes panel 0.
        m_iOpenPanel = (c + 1) % PANELS;
        return;
    }
}

// Runs whenever the cover comes or goes. Panels already opened are left alone, so they do not
// appear to close again.
void CFastRensouSystem::CloseLooks()
{
    for (int32_t i = 0; i < PANELS; i++) {
        if (m_iType != TYPE_SPLIT && m_iPanelClose[i]) {
            m_sprPanel[i].SetClip(kClosedClip);
            m_sprPanel[i].SetLoop(1);
        }
        for (int32_t k = 0; m_iType == TYPE_SPLIT && k < SUBS; k++) {
            if (m_iSubClose[i][k]) {
                m_sprSubPanel[i][k].SetClip(kClosedClip);
                m_sprSubPanel[i][k].SetLoop(1);
            }
        }
    }
}

void CFastRensouSystem::ShowCover()
{
    // A repeated call must not restart the cover's opening clip.
    if (m_iCover) {
        return;
    }
    m_iCover = 1;
    m_sprCover.SetVisible(1);
    m_sprCover.SetAutoHide(0);
    m_sprCover.SetClip(0);
    m_sprCover.SetFrame(0.0f);
    m_sprCover.SetNextClip(2);
    CloseLooks();
}

void CFastRensouSystem::HideCover()
{
    if (!m_iCover) {
        return;
    }
    m_iCover = 0;
    QuizFx_Close(&m_sprCover);
    CloseLooks();
}

void CFastRensouSystem::Update()
{
    const bool split = m_iType == TYPE_SPLIT;
    auto step = [](CSprite& s) {
        s.UpdateScaled(1.0f);
        s.Evaluate(0);
    };
    step(m_sprPanelBase);
    for (CSprite& p : m_sprPanel) {
        step(p);
    }
    // Sub-panel sprites are not set up for a whole board, so they are stepped and drawn only on a
    // split one.
    for (int32_t i = 0; split && i < PANELS; i++) {
        for (CSprite& s : m_sprSubPanel[i]) {
            step(s);
        }
    }
    step(m_sprCover);
}

void CFastRensouSystem::Draw()
{
    QuizDrawScope layer(QUIZ_DRAW_LAYER);
    m_sprPanelBase.Draw(nullptr);
    for (CSprite& p : m_sprPanel) {
        p.Draw(nullptr);
    }
    for (int32_t i = 0; m_iType == TYPE_SPLIT && i < PANELS; i++) {
        for (CSprite& s : m_sprSubPanel[i]) {
            s.Draw(nullptr);
        }
    }
    m_sprCover.Draw(nullptr);
    FontPrint_Reset();
    FontPrint_SetOverflow(0);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetSizeF(29.25f, 28.0f);
    FontPrint_SetMaxColumns(12);
    // Puts the text between base and panels although it is printed last; without it, hints could
    // show through closed panels.
    FontPrint_SetPriority(m_sprPanelBase.GetPriority() - 2);
    for (int32_t i = 0; i < PANELS; i++) {
        if (const SpriteElementValues* v = m_sprPanelSet.GetElementValues(i)) {
            // The hint is passed as an argument, so a percent sign in it is not read as a format.
            FontPrint_Printf(int32_t(v->x), int32_t(v->y), "%s", m_szHint[i]);
        }
    }
    // Keeps this board's font settings from carrying over to later text.
    FontPrint_Reset();
}

// ---- the free functions

void FastRensouSystem_Create(PnTask* parent)
{
    if (g_pRensou == nullptr) {
        // The constructor registers the instance in g_pRensou, so the result of new is not kept
        // here.
        new CFastRensouSystem(parent);
    }
}

void FastRensouSystem_Delete()
{
    if (g_pRensou != nullptr) {
        g_pRensou->Kill();
        // Forgetting the instance at once turns later calls into no-ops and lets Create make a new
        // one.
        g_pRensou = nullptr;
    }
}

void FastRensouSystem_SetQuestion(CQuizQuestion* question, int32_t seed, int32_t noSplit)
{
    if (g_pRensou != nullptr) {
        g_pRensou->SetQuestion(question, seed, noSplit);
    }
}

int32_t FastRensouSystem_GetType() { return g_pRensou != nullptr ? g_pRensou->m_iType : 0; }
int32_t FastRensouSystem_GetPanelNum() { return g_pRensou != nullptr ? g_pRensou->GetPanelNum() : 0; }

void FastRensouSystem_OpenNext()
{
    if (g_pRensou != nullptr) {
        g_pRensou->OpenNext();
    }
}

void FastRensouSystem_ShowCover()
{
    if (g_pRensou != nullptr) {
        g_pRensou->ShowCover();
    }
}

void FastRensouSystem_HideCover()
{
    if (g_pRensou != nullptr) {
        g_pRensou->HideCover();
    }
}

CFastRensouSystem* FastRensouSystem_Get() { return g_pRensou; }
