// fastpanel_minimal.cpp -- the least visual reveal: its pattern from the question and seed, the
// panel count opened by the rate, the reveal sound and the cover, without drawing
#include "quiz/rules/fastpanel.h"

#include <cstring>

#include "framework/task/pntask.h"
#include "quiz/data/question.h"
#include "quiz/modes/quizfx.h"
#include "screens/flow/tutorial.h"

namespace {

constexpr int32_t kPanels = 100;
constexpr uint32_t kGroupWord = 0x30000;

struct RevealSound {
    int32_t pattern;
    const char* path;
    int32_t column;
};
const RevealSound kRevealSounds[] = {
    {5, "se/mozaiku.adx", 449},      {6, "se/camera_hanare.adx", 373}, {7, "se/spot_ido.adx", 507},
    {8, "se/spot_ido.adx", 507},     {9, "se/mozaiku.adx", 449},       {10, "se/camera_hanare.adx", 373},
    {13, "se/kanji_hanre.adx", 438},
};

class CFastPanelSystem : public PnTask {
public:
    explicit CFastPanelSystem(PnTask* parent);
    ~CFastPanelSystem() override;

    int32_t m_iPattern = 0;
    int32_t m_iPanelNum = 0;
    int32_t m_iOpenCount = 0;
    float m_fOpenRate = 0.0f;
    int32_t m_bCoverShow = 0;
    int32_t m_bRateShow = 0;
};

CFastPanelSystem* g_pPanel;

CFastPanelSystem::CFastPanelSystem(PnTask* parent) : PnTask(parent) { g_pPanel = this; }
CFastPanelSystem::~CFastPanelSystem()
{
    if (g_pPanel == this) {
        g_pPanel = nullptr;
    }
}

bool NoPanels(int32_t pattern) { return pattern >= 5 && pattern <= 13; }

} // namespace

// Minimal: pictures take the panel grid (pattern 4) and words their layout's pattern (0, 1, 3 or
// 13) without the league's effect weights; the panels, effects and frame are not drawn until the
// visual reveal's issue.
void FastPanelSystem_Create(PnTask* parent)
{
    if (g_pPanel == nullptr) {
        new CFastPanelSystem(parent);
    }
}
// Minimal: see FastPanelSystem_Create.
void FastPanelSystem_Delete()
{
    if (g_pPanel != nullptr) {
        g_pPanel->Kill();
        g_pPanel = nullptr;
    }
}
// Minimal: see FastPanelSystem_Create.
void FastPanelSystem_SetQuestion(int32_t, CQuizQuestion* question, int32_t seed)
{
    CFastPanelSystem* s = g_pPanel;
    if (s == nullptr) {
        return;
    }
    s->m_iOpenCount = 0;
    s->m_fOpenRate = 0.0f;
    if (Tutorial_IsRunning() || (question != nullptr && question->GetImage() != nullptr)) {
        s->m_iPattern = 4;
    } else {
        const char* word = question != nullptr && question->HasGroup(int32_t(kGroupWord))
                               ? question->GetChoiceInGroup(int32_t(kGroupWord), 0)->GetText()
                               : nullptr;
        const size_t bytes = word != nullptr ? strlen(word) : 0;
        s->m_iPattern = bytes <= 2 ? 0 : bytes <= 4 ? 1 : (seed % 2 != 0) ? 3 : 13;
    }
    s->m_iPanelNum = NoPanels(s->m_iPattern) ? 0 : kPanels;
}
// Minimal: see FastPanelSystem_Create.
void FastPanelSystem_ShowRate()
{
    if (g_pPanel != nullptr) {
        g_pPanel->m_bRateShow = 1;
    }
}
// Minimal: see FastPanelSystem_Create.
int32_t FastPanelSystem_SetOpenRate(float rate)
{
    CFastPanelSystem* s = g_pPanel;
    if (s == nullptr) {
        return 0;
    }
    s->m_fOpenRate = rate < 0.0f ? 0.0f : rate > 1.0f ? 1.0f : rate;
    if (s->m_iPanelNum == 0) {
        return 0;
    }
    // Linear to 60 of 100 at three quarters, then twice as fast.
    int32_t n = int32_t(float(s->m_iPanelNum - 20) * s->m_fOpenRate);
    if (n > s->m_iPanelNum - 40) {
        n = 2 * n - s->m_iPanelNum + 40;
    }
    n = n < 0 ? 0 : n > s->m_iPanelNum ? s->m_iPanelNum : n;
    for (; s->m_iOpenCount < n; s->m_iOpenCount++) {
        if (s->m_fOpenRate < 1.0f) {
            QuizFx_PlaySe("se/panel_turn.adx", 457);
        }
    }
    return n;
}
// Minimal: see FastPanelSystem_Create.
void FastPanelSystem_CloseFrame()
{
    if (g_pPanel != nullptr) {
        g_pPanel->m_bRateShow = 0;
    }
}
// Minimal: see FastPanelSystem_Create.
void FastPanelSystem_ShowCover()
{
    if (g_pPanel != nullptr) {
        g_pPanel->m_bCoverShow = 1;
    }
}
// Minimal: see FastPanelSystem_Create.
void FastPanelSystem_HideCover()
{
    if (g_pPanel != nullptr) {
        g_pPanel->m_bCoverShow = 0;
    }
}
// Minimal: see FastPanelSystem_Create.
int32_t FastPanelSystem_GetPattern() { return g_pPanel != nullptr ? g_pPanel->m_iPattern : 0; }
// Minimal: see FastPanelSystem_Create.
int32_t FastPanelSystem_GetOpenedCount()
{
    return g_pPanel != nullptr && !NoPanels(g_pPanel->m_iPattern) ? g_pPanel->m_iOpenCount : -1;
}
// Minimal: see FastPanelSystem_Create.
int32_t FastPanelSystem_PlayRevealSound()
{
    if (g_pPanel == nullptr) {
        return -1;
    }
    for (const RevealSound& r : kRevealSounds) {
        if (r.pattern == g_pPanel->m_iPattern) {
            return QuizFx_PlaySe(r.path, r.column);
        }
    }
    return -1;
}
// Minimal: see FastPanelSystem_Create.
int32_t FastPanelSystem_IsCoverShown() { return g_pPanel != nullptr ? g_pPanel->m_bCoverShow : 0; }
// Minimal: see FastPanelSystem_Create.
float FastPanelSystem_GetOpenRate() { return g_pPanel != nullptr ? g_pPanel->m_fOpenRate : 0.0f; }
