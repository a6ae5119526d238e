// league.cpp -- the league details screen CLeague: the cross table of the four entrants, the
// win/loss counts and placings, the next VS announced, and the wait for the round's other VS
#include "screens/results/league.h"

#include <algorithm>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "framework/task/pntask.h"
#include "game/game.h"
#include "game/leaguetable.h"
#include "game/placing.h"
#include "render/sprites/screenfade.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/chara/chara.h"
#include "screens/chara/charaflow.h"
#include "screens/ingame/guide.h"

namespace {

const char* const kBanks[] = {"match", "v2_leaguedetails"};
constexpr int32_t kWorkingPhase = 3;
constexpr float kElapsedWait = 420.0f; // modes 2 and 3 hold at least this long
constexpr float kFadeIn = 20.0f;
constexpr float kStartEnd = 740.0f;
constexpr float kRoundShown = 240.0f, kFinalShown = 3.0f;
constexpr int32_t kMusic = 107;
constexpr int32_t kMusicCountdown = 3;
constexpr int32_t kScoreMax = 999;

class CLeague;
CLeague* g_league = nullptr;

class CLeague : public PnTask {
public:
    CLeague(PnTask* parent, int32_t type) : PnTask(parent), m_iType(std::clamp(type, 0, 3))
    {
        static constexpr int32_t kModeOfType[4] = {0, 2, 3, 4};
        m_iMode = kModeOfType[m_iType];
        DebugLog("CLeague Const %d %d", m_iType, m_iMode);
        GuideMgr_FadeOut();
        for (const char* b : kBanks) {
            if (DataBankMgr_IsLoaded(b) == 0) {
                DataBankMgr_ReqLoad(b, 0, 0);
            }
        }
        DataBankMgr_Flush();
        ChrMgr_SetPerSeatLayer(1);
        g_league = this;
    }
    ~CLeague() override
    {
        if (m_iPhase >= kWorkingPhase) {
            ChrMgr_ClearAll(); // seats 0-3
        }
        if (g_league == this) {
            g_league = nullptr;
        }
        for (const char* b : kBanks) {
            DataBankMgr_ReqFree(b, 0);
        }
    }

    void Update() override
    {
        const float dt = FrameTimer_GetFrameDelta();
        if (m_iPhase < kWorkingPhase) {
            if (DataBankMgr_IsLoaded("match") == 0) {
                return;
            }
            if (++m_iPhase < kWorkingPhase) {
                return;
            }
            SetRows();
            const CLeagueTable* t = Game_GetLeagueTable();
            if (m_iMode == 4 && t != nullptr && t->GetVs(CLeagueTable::GetEntrantVs(m_iRow[0], 2)).IsBattle()) {
                m_iPhase = kWorkingPhase - 1; // the own last VS is still being played here
                return;
            }
            LoadLayout();
        }
        m_fElapsed += dt;
        MainStep(dt);
        if (m_iMusicCountdown != 0 && --m_iMusicCountdown == 0) {
            SoundMgr_StopBgm();
            SoundMgr_PlayBgm(kMusic);
        }
    }

    void Draw() override
    {
        if (m_iPhase < kWorkingPhase || m_iHidden || m_iMode == 0) {
            return;
        }
        // Minimal: the cross table's sprites come with the bank "match"; the table is drawn as
        // its rows of names, results and figures.
        const CLeagueTable* t = Game_GetLeagueTable();
        FontPrint_Reset();
        FontPrint_SetColor(255, 255, 255, uint8_t(m_fAlpha * 255.0f));
        for (int32_t j = 0; j < 4; ++j) {
            const int32_t e = m_iRow[j];
            const char* name = Game_GetSeatName(e);
            int32_t w = 0, l = 0, d = 0, diff = 0;
            if (t != nullptr) {
                t->GetWinLoss(e, &w, &l, &d, &diff);
            }
            FontPrint_Printf(120, 200 + 60 * j, "%s  %d-%d-%d  %+d", name != nullptr ? name : "", w, l, d,
                             std::clamp(diff, -kScoreMax, kScoreMax));
        }
    }

    int32_t m_iType;
    int32_t m_iMode = 0;
    int32_t m_iPhase = 0;
    float m_fTimer = 0.0f, m_fElapsed = 0.0f, m_fAlpha = 0.0f;
    int32_t m_iFinished = 0, m_iHidden = 0;
    int32_t m_iMusicCountdown = 0;
    int32_t m_iNextVsMarker = -1;
    int32_t m_iPlacingShown = 0;
    int32_t m_iRow[4] = {};

private:
    void SetRows()
    {
        const int32_t own = Game_GetMyMemberNo() & 3;
        m_iRow[0] = own;
        const CLeagueTable* t = Game_GetLeagueTable();
        for (int32_t k = 1; k < 4; ++k) {
            if (t == nullptr) {
                m_iRow[k] = (own + k) % 4;
                continue;
            }
            const int32_t vs = CLeagueTable::GetEntrantVs(own, k - 1);
            const int32_t a = CLeagueTable::GetVsEntrant(vs, 0);
            m_iRow[k] = a == own ? CLeagueTable::GetVsEntrant(vs, 1) : a;
        }
    }

    void LoadLayout()
    {
        if (m_iType != 0) {
            ScreenFade_Start(1, 0, 25.6f);
        }
        m_fTimer = m_fElapsed = m_fAlpha = 0.0f;
        if (m_iType <= 2) {
            const int32_t kind = Game_GetVsQuizKind(m_iType);
            m_iNextVsMarker = kind >= 0 ? kind * 256 + m_iType * 16 : -1;
        }
        SetMode(m_iMode == 4 && !RoundTwoDone() ? 4 : m_iMode);
    }

    bool RoundTwoDone() const
    {
        const CLeagueTable* t = Game_GetLeagueTable();
        return t == nullptr || t->GetVs(4).IsDone() || t->GetVs(5).IsDone();
    }

    void SetMode(int32_t m)
    {
        m_iMode = m;
        m_fTimer = 0.0f;
        m_iPlacingShown = 0;
        if (m >= 2) {
            m_iMusicCountdown = kMusicCountdown;
        }
        static const char* const kAnnounce[] = {"", "Set Match AnimBank FadeIn_1", "Set Match AnimBank FadeIn_2",
                                                "Set Match AnimBank FadeIn_3", "Set Match AnimBank FadeIn_Result"};
        if (m >= 1) {
            DebugLog("%s", kAnnounce[m]);
        }
    }

    // Every VS of the round just played done (round 0 for the start's screen).
    bool RoundDone() const
    {
        const CLeagueTable* t = Game_GetLeagueTable();
        if (t == nullptr) {
            return true;
        }
        const int32_t round = m_iType == 0 ? 0 : m_iType - 1;
        for (int32_t e = 0; e < 4; ++e) {
            if (!t->GetVs(CLeagueTable::GetEntrantVs(e, round)).IsDone()) {
                return false;
            }
        }
        return true;
    }

    void MainStep(float dt)
    {
        m_fTimer += dt;
        // Held until the round's VS are in (modes 2 and 3 also for the first 420 frames).
        const bool hold =
            (m_iMode >= 2 && !RoundDone()) || ((m_iMode == 2 || m_iMode == 3) && m_fElapsed < kElapsedWait);
        if (hold && m_fTimer > LEAGUE_HOLD_FRAMES) {
            m_fTimer = LEAGUE_HOLD_FRAMES;
        }
        if (m_iMode == 0) {
            SetMode(1);
            return;
        }
        if (m_iFinished) {
            return;
        }
        if (m_iMode == 1) {
            if (m_fTimer > 3.0f && m_fTimer - dt <= 3.0f) {
                SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/window_hyouji.adx", 2, 515, 512.0f, 0);
            }
            m_fAlpha = m_fTimer < kFadeIn ? m_fTimer / kFadeIn : 1.0f;
            if (m_fTimer > kStartEnd) {
                Finish();
            }
            return;
        }
        const float shown = m_iMode == 4 ? kFinalShown : kRoundShown;
        m_fAlpha = m_fTimer < kFadeIn ? m_fTimer / kFadeIn : 1.0f;
        if ((m_iMode == 2 || m_iMode == 3) && !m_iPlacingShown && RoundDone()) {
            m_iPlacingShown = 1;
        }
        if (m_fTimer > shown + kFadeIn) {
            Finish();
        }
    }

    void Finish()
    {
        m_iFinished = 1;
        if (m_iMode <= 3 && m_iNextVsMarker >= 0) {
            m_iHidden = 1;
            ChrMgr_ClearAll(); // seats 0-3
        }
    }
};

} // namespace

int32_t League_ShownScore(int32_t stored)
{
    const int32_t v = stored > 32768 ? stored - 65536 : stored;
    return std::clamp(v, -kScoreMax, kScoreMax);
}

int32_t League_Create(PnTask* parent, int32_t type)
{
    if (g_league != nullptr) {
        return 0;
    }
    new CLeague(parent, type);
    return 1;
}

int32_t League_IsEnd() { return g_league == nullptr || g_league->m_iFinished ? 1 : 0; }

int32_t League_Delete()
{
    if (g_league == nullptr) {
        return 0;
    }
    g_league->Kill();
    g_league = nullptr;
    return 1;
}

int32_t League_GetMode() { return g_league != nullptr ? g_league->m_iMode : -1; }
float League_GetTimer() { return g_league != nullptr ? g_league->m_fTimer : -1.0f; }
