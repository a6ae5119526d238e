// vschampionship.cpp -- the championship intro CVsChampionship: the finals scene and one panel a
// player, before the versus intro that it creates itself when its part has run
#include <algorithm>

#include "app/frametimer.h"
#include "game/game.h"
#include "quiz/screen/scrdsp.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/chara/chara.h"
#include "screens/results/internal/versusintro_internal.h"
#include "screens/widgets/generalbar.h"

namespace {

const char* const kGroups[] = {"final", "vs1", "vs2", "vs3", "vs5", "vs6", "titleplate_c"};
constexpr float kCountdown = 88.0f;
constexpr int32_t kMusic = 42;
// Frames of phases 0-3: the scene, the own panel, the pause, the rival's panel.
constexpr float kPhaseFrames[4] = {570.0f, 450.0f, 220.0f, 450.0f};
constexpr int32_t kFinalsSlot = 28;
constexpr int32_t kPowerMax = 99999;

} // namespace

int32_t VsChampionship_BaseFrame(int32_t rank) { return rank <= 9 ? 0 : rank <= 39 ? 1 : 2; }
int32_t VsChampionship_PowerClip(int32_t rank) { return rank < 10 ? 14 : rank < 40 ? 13 : 3; }
int32_t VsChampionship_ShownPower(int64_t power) { return int32_t(std::clamp<int64_t>(power, 0, kPowerMax)); }

class CVsChampionship : public PnTask {
public:
    explicit CVsChampionship(PnTask* parent) : PnTask(parent)
    {
        const CPlayerData* own = Game_GetMyPlayerData();
        const CPlayerData* rival = Game_GetRivalPlayerData();
        m_iRank[0] = own != nullptr ? own->m_ICCardData.m_PlayerStatus.RankV3 : 0;
        m_iRank[1] = rival != nullptr ? rival->m_ICCardData.m_PlayerStatus.RankV3 : 0;
        const GeneralBarParam p(1);
        GeneralBar_SendCommand(3, GENERALBAR_OPEN, &p);
        g_VsIntro.champion = this;
    }
    ~CVsChampionship() override
    {
        const GeneralBarParam p(1);
        GeneralBar_SendCommand(3, GENERALBAR_CLOSE, &p);
        if (g_VsIntro.champion == this) {
            g_VsIntro.champion = nullptr;
        }
        for (const char* g : kGroups) {
            DataBankMgr_ReqFree(g, 0);
        }
    }

    void Phase1Pre() override
    {
        const float dt = FrameTimer_GetFrameDelta();
        if (!m_iLoaded) {
            bool all = true;
            for (const char* g : kGroups) {
                all = all && DataBankMgr_IsLoaded(g) != 0;
            }
            // As the versus intro: a group the data lacks holds it no longer than the limit.
            if (!all && (m_fLoadFrames += dt) < VSMGR_LOAD_LIMIT) {
                return;
            }
            m_iLoaded = 1;
            SoundMgr_PlayBgm(kMusic);
            m_fCountdown = kCountdown;
            const int32_t words[5] = {9, 0, 0, 0, 0};
            ScrDspMgr_Request(kFinalsSlot, 3, words);
        }
        if (m_iPhase > 3) {
            m_iFinished = 1;
        }
        if (m_fCountdown > 0.0f) {
            m_fCountdown -= dt;
            if (m_fCountdown <= 0.0f) {
                m_fCountdown = 0.0f;
                const int32_t words[5] = {1, 0, 0, 0, 0};
                ScrDspMgr_Request(kFinalsSlot, 1, words);
            }
        }
        if (m_iFinished && !m_iVsMgrCreated) {
            m_iVsMgrCreated = 1;
            if (g_VsIntro.manager == nullptr) {
                VsMgr_Create(this);
            }
            const GeneralBarParam p(0);
            GeneralBar_SendCommand(0, GENERALBAR_CLOSE, &p);
        }
        if (!m_iFinished) {
            m_fTimer += dt;
        }
    }

    void Update() override
    {
        if (!m_iLoaded || m_fCountdown > 0.0f || m_iFinished) {
            return;
        }
        switch (m_iPhase) {
        case 0:
        case 2: Next(m_iPhase); break;
        case 1:
        case 3:
            m_iBuilt[m_iPhase / 2] = 1;
            if (m_fTimer >= kPhaseFrames[m_iPhase]) {
                if (m_iPhase == 3) {
                    ChrMgr_SetMotion(0, nullptr, 0.0f, 0.0f);
                    ChrMgr_SetMotion(1, nullptr, 0.0f, 0.0f);
                    const int32_t words[5] = {};
                    ScrDspMgr_Request(kFinalsSlot, 2, words);
                } else {
                    const int32_t words[5] = {9, 0, 0, 0, 0};
                    ScrDspMgr_Request(kFinalsSlot, 3, words);
                }
                m_iPhase += 1;
                m_fTimer = 0.0f;
            }
            break;
        case 4: m_iPhase = 5; break;
        default: break;
        }
    }

    void Draw() override
    {
        if (!m_iLoaded || m_fCountdown > 0.0f || m_iFinished || m_iPhase > 3) {
            return;
        }
        // Minimal: the finals scene and the step sprites come with the bank "final"; each side's
        // panel is its name and its class of rank.
        FontPrint_Reset();
        FontPrint_SetHAlign(1);
        if (m_iBuilt[0]) {
            FontPrint_Printf(300, 300, "%s", Game_GetMyName());
        }
        if (m_iBuilt[1]) {
            FontPrint_Printf(724, 300, "%s", Game_GetRivalName());
        }
    }

    int32_t m_iFinished = 0, m_iVsMgrCreated = 0, m_iLoaded = 0;
    float m_fCountdown = 0.0f, m_fLoadFrames = 0.0f;
    int32_t m_iPhase = 0;
    float m_fTimer = 0.0f;
    int32_t m_iBuilt[2] = {};
    int32_t m_iRank[2] = {};

private:
    void Next(int32_t phase)
    {
        if (m_fTimer >= kPhaseFrames[phase]) {
            m_iPhase = phase + 1;
            m_fTimer = 0.0f;
        }
    }
};

int32_t VsChampionship_Create(PnTask* parent)
{
    if (g_VsIntro.champion != nullptr) {
        return 0;
    }
    g_VsIntro.championship = 1;
    for (const char* g : kGroups) {
        DataBankMgr_ReqLoad(g, 0, 0);
    }
    new CVsChampionship(parent);
    return 1;
}

int32_t VsChampionship_Release()
{
    CVsChampionship* c = g_VsIntro.champion;
    if (c == nullptr) {
        return 0;
    }
    g_VsIntro.championship = 0;
    if (g_VsIntro.manager != nullptr) {
        VsMgr_Release();
    }
    SoundMgr_StopBgm();
    c->Kill();
    g_VsIntro.champion = nullptr;
    return 1;
}

int32_t VsChampionship_IsEnd()
{
    const CVsChampionship* c = g_VsIntro.champion;
    if (c == nullptr) {
        return 1;
    }
    return c->m_iFinished ? VsMgr_IsEnd() : 0;
}
