// vswindows_minimal.cpp -- the least of the genre window of a one-against-one VS: the genre select's choices and its
// name and state as text
#include "screens/flow/vswindows.h"

#include "app/frametimer.h"
#include "framework/task/pntask.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/player/playerdata.h"
#include "graphics/core/jbrandom.h"
#include "resource/soundmgr.h"
#include "screens/ingame/leastscreen.h"
#include "screens/ingame/standins.h"

namespace {

constexpr int32_t kGenres = 9;     // 0-7 the regular genres, 8 the special one
constexpr float kAutoChoice = 660; // 11 s
constexpr float kDecideDelay = 30.0f;
constexpr float kRivalPass = 120.0f;
constexpr float kRivalWait = 10800.0f;
constexpr float kShowFrames = 60.0f;

const char* const kGenreNames[kGenres + 1] = {"SOCIETY",       "SCIENCE",    "GEOGRAPHY", "HISTORY", "SPORTS",
                                              "ENTERTAINMENT", "DAILY LIFE", "LANGUAGE",  "SPECIAL", "NONE"};

const char* GenreName(int32_t g) { return g >= 0 && g <= kGenres ? kGenreNames[g] : "?"; }

// Minimal: the genre select without its board, comparison, balls, dialogue, handicap and the
// exchange of the choices with a human rival's cabinet: the own choice on the player's decision
// (the first genre the series still allows) or the time limit (a drawn one), the CPU rival's
// choice by the VS master, both shown, then the genre balls.
class CV2StoreGenreSelect : public PnTask {
public:
    explicit CV2StoreGenreSelect(PnTask* parent) : PnTask(parent)
    {
        const CPlayerData* own = Game_GetMyPlayerData();
        const CPlayerData* rival = Game_GetRivalPlayerData();
        if (own != nullptr && rival != nullptr) {
            m_iOwnSlot = own->m_iMemberNo < rival->m_iMemberNo ? 0 : 1;
        }
        m_iRivalSlot = 1 - m_iOwnSlot;
        for (int32_t g = 0; g < kGenres; ++g) {
            m_Available[g] = g < 8 ? 1 : 0;
        }
        const int32_t n = Game_GetGameType() == GAMETYPE_SHOP2P ? GameMgr_GetVsNo() : Game_GetVsNo();
        for (int32_t i = 0; i < n && i < 4; ++i) {
            int32_t a = -1, b = -1;
            Game_GetVsRivalInfo(i, &a, &b);
            if (a >= 0 && a < kGenres) {
                m_Available[a] = 0;
            }
        }
    }
    ~CV2StoreGenreSelect() override;
    void Update() override
    {
        const float dt = FrameTimer_GetFrameDelta();
        m_fTimer += dt;
        m_fRivalTimer += dt;
        DecideForRival();
        switch (m_iState) {
        case 5:
            m_fAuto -= dt;
            if (m_fTimer > kDecideDelay && LeastScreen_Decided()) {
                Choose(FirstAvailable());
            } else if (m_fAuto <= 0.0f) {
                m_fAuto = 0.0f;
                const int32_t g = int32_t(jbRandomInt(8));
                if (m_Available[g] != 0) {
                    Choose(g);
                }
            }
            if (m_Chosen[m_iOwnSlot] >= 0) {
                Next(9);
            }
            break;
        case 9:
            if (m_Chosen[m_iRivalSlot] >= 0 || m_fTimer > kRivalWait) {
                Next(12);
            }
            break;
        case 12:
            if (m_fTimer > kShowFrames) {
                GameMgr_ShowGenreBoard();
                Next(13);
            }
            break;
        case 13:
            if (m_fTimer > kShowFrames) {
                m_iFinished = 1;
                Next(15);
            }
            break;
        default: break;
        }
    }
    void Draw() override
    {
        LeastScreen_Print(0, "GENRE SELECT");
        if (m_iState == 5) {
            LeastScreen_Print(1, "TOUCH TO CHOOSE %s %d", GenreName(FirstAvailable()), int32_t(m_fAuto / 60.0f));
        } else {
            LeastScreen_Print(1, "YOU: %s", GenreName(m_Chosen[m_iOwnSlot]));
            LeastScreen_Print(2, "RIVAL: %s", m_Chosen[m_iRivalSlot] >= 0 ? GenreName(m_Chosen[m_iRivalSlot]) : "...");
        }
    }

    int32_t m_Chosen[2] = {-1, -1};
    int32_t m_iFinished = 0;

private:
    void Next(int32_t state)
    {
        m_iState = state;
        m_fTimer = 0.0f;
    }
    int32_t FirstAvailable() const
    {
        for (int32_t g = 0; g < kGenres; ++g) {
            if (m_Available[g] != 0) {
                return g;
            }
        }
        return 0;
    }
    void Choose(int32_t g)
    {
        SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/20_Kettei.adx", 2, 22, 512.0f, 0);
        m_Chosen[m_iOwnSlot] = g;
    }
    // The VS master chooses for a CPU rival, among the genres its earlier VSes left.
    void DecideForRival()
    {
        if (m_fRivalTimer <= kRivalPass) {
            return;
        }
        m_fRivalTimer = 0.0f;
        if (Game_IsVsMaster() == 0 || Game_GetRivalPlayerType() != PLAYERTYPE_CPU || m_Chosen[m_iRivalSlot] >= 0) {
            return;
        }
        int32_t candidates[kGenres];
        int32_t count = 0;
        const int32_t n = GameMgr_GetVsNo();
        for (int32_t g = 0; g < 8; ++g) {
            bool used = false;
            for (int32_t i = 0; i < n && i < 4; ++i) {
                int32_t a = -1, b = -1;
                Game_GetVsRivalInfo(i, &a, &b);
                used = used || b == g;
            }
            if (!used) {
                candidates[count++] = g;
            }
        }
        m_Chosen[m_iRivalSlot] = count > 0 ? candidates[jbRandomInt(uint32_t(count))] : 0;
    }

    int32_t m_iState = 5;
    float m_fTimer = 0.0f;
    float m_fAuto = kAutoChoice;
    float m_fRivalTimer = 0.0f;
    int32_t m_iOwnSlot = 0, m_iRivalSlot = 1;
    int32_t m_Available[kGenres] = {};
};

CV2StoreGenreSelect* g_pGenreSelect = nullptr;

CV2StoreGenreSelect::~CV2StoreGenreSelect()
{
    if (g_pGenreSelect == this) {
        g_pGenreSelect = nullptr;
    }
}

} // namespace

// Minimal: the genre select as text (see CV2StoreGenreSelect), one at a time.
void GenreSelect_Create(PnTask* parent)
{
    StandIn_Report("GenreSelect_Create");
    if (g_pGenreSelect == nullptr) {
        g_pGenreSelect = new CV2StoreGenreSelect(parent);
    }
}
void GenreSelect_Release()
{
    if (g_pGenreSelect != nullptr) {
        g_pGenreSelect->Kill();
        g_pGenreSelect = nullptr;
    }
}
int32_t GenreSelect_GetChoice(int32_t side)
{
    // Without the window the player's stand-in has chosen genre 0 at once.
    const int32_t own = g_pGenreSelect == nullptr ? 0 : side == 0 || side == 1 ? g_pGenreSelect->m_Chosen[side] : -1;
    return StandIn_Answer("GenreSelect_GetChoice", own, side);
}
int32_t GenreSelect_IsDone() { return g_pGenreSelect == nullptr || g_pGenreSelect->m_iFinished != 0 ? 1 : 0; }
