// gamelife.cpp -- CGame's life: its construction (the data model's start values, the display side),
// the match reset and its destruction (the screens it ends)
#include "app/debuglog.h"
#include "app/links.h"
#include "devices/iccardmgr.h"
#include "devices/touchpanel.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/cgame.h"
#include "game/gamemgr.h"
#include "game/gamerange.h"
#include "game/partysession.h"
#include "game/playlog.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "player/profile.h"
#include "render/effects/glare.h"
#include "render/effects/postfilter.h"
#include "render/layers/depthtable.h"
#include "render/layers/lightset.h"
#include "render/render.h"
#include "render/sprites/screenfade.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/gameover/matchcomprunner.h"
#include "screens/results/gamescreens.h"
#include "screens/results/league.h"
#include "screens/titlematch/training.h"
#include "system/netmgr.h"
#include <cstring>

namespace {

// The constructor copies these into m_AssetName index by index, so the order here decides which
// slot holds which name.
constexpr const char* kAssetNames[2] = {"v2_select", "v2_nameentry"};

// Number of bar parts the constructor closes, numbered 0 to 6.
constexpr int32_t kGeneralBarParts = 7;

void ClearSeats(CGame& g)
{
    for (CPlayerData& s : g.m_Seat) {
        s.Clear();
    }
}

template <class T, size_t N>
void Fill(T (&a)[N], T v)
{
    for (T& x : a) {
        x = v;
    }
}

void ClearRivalInfo(CGame& g)
{
    // Both halves become -1 rather than 0, so a cleared pair can be told from one that holds index
    // 0.
    for (auto& pair : g.m_VsRivalInfo) {
        pair[0] = pair[1] = -1;
    }
}

} // namespace

CGame::CGame(PnTask* parent) : PnTask(parent)
{
    // The global is set before the members are filled, so code called from here on can already
    // find the object, though it is still incomplete.
    g_pGame = this;
    DepthTable_Create();
    m_TimeBase.SetNow();
    PlayLog_SetStartTime(uint32_t(m_TimeBase.m_iSec));
    SetCardSaveMode(4);
    ClearRivalInfo(*this);
    Fill(m_MemberResult, -1);
    m_MyPlayerData.Clear();
    ClearSeats(*this);
    m_MyPlayerData.m_iOrigin = 0;
    m_EventData.Reset();
    for (int32_t i = 0; i < 2; ++i) {
        // Copies at most one byte less than the array holds. A shorter name has the rest of that
        // range zero-filled, and the last byte is not written.
        strncpy(m_AssetName[i], kAssetNames[i], sizeof m_AssetName[i] - 1);
    }
    Init();
    // The display side.
    DrawLayer_BeginFrame();
    // Seven parts are closed with an empty block first; only part 0 is opened again, after the
    // fade and the touch panel have been set up.
    const GeneralBarParam empty{};
    for (int32_t part = 0; part < kGeneralBarParts; ++part) {
        App_Links().GeneralBar_SendCommand(part, GENERALBAR_CLOSE, &empty);
    }
    ScreenFade_Start(4, 1, 8.0f);
    TouchPanel_SelectState(0);
    LightSet_Reset();
    TouchPanel_InitEffects();
    App_Links().GeneralBar_SendCommand(0, GENERALBAR_OPEN, &empty);
    NetMgr_SetMode(2);
}

CGame::~CGame()
{
    // The screens go first, while g_pGame still points here, so their teardown can still reach the
    // game. The pointer is cleared only after them.
    Training_Delete();
    League_Delete();
    ScrDspMgr_Delete();
    MatchCompRunner_Delete();
    CloseDialog();
    DepthTable_Destroy();
    g_pGame = nullptr;
    TouchPanel_StopTouchWave();
    SoundMgr_StopBgm();
    NetMgr_SetMode(2);
    Glare_Off();
    PostFilter_Off();
}

// Resets what belongs to one match. The player's own data stays, apart from its start byte, and
// fields where 0 is a usable number, such as member and seat, go to -1.
void CGame::ClearMatchData()
{
    m_GameType = GAMETYPE_FOUR;
    m_CpuBattle = m_BattleType = m_EventEntry = 0;
    ClearSeats(*this);
    m_MatchCpuNum = m_MatchFakeCpuNum = m_CpuNum = 0;
    Fill(m_JoinWork, 0);
    memset(m_VsTable, 0, sizeof m_VsTable);
    m_MatchWaitTime = 0;
    m_GameMaster = 1;
    m_HumanNum = 0;
    m_VsRecordSet = m_VsNo = m_RoundCount = m_VsTableIndex = 0;
    m_GameLeague = 0;
    Fill(m_VsQuizKind, 0);
    Fill(m_VsQuizParam, 0);
    Fill(m_VsRivalType, 0);
    Fill(m_VsOpponentKind, 0);
    ClearRivalInfo(*this);
    Fill(m_MemberResult, -1);
    Fill(m_MemberInfoA, 0);
    Fill(m_MemberInfoB, 0);
    Fill(m_MemberInfoC, 0);
    Fill(m_MemberInfoD, 0);
    Fill(m_SeatCounted, 0);
    Fill(m_MemberMark, 0);
    m_MyMemberNo = m_RivalSeat = -1;
    Fill(m_DrawCountByKind, 0);
    m_PairResult = 3;
    m_SpChallengeEntry = m_SpecialQuizUsed = m_PlayLogPending = 0;
    m_PairFixed = m_DoublesTurn = 0;
    m_PartySeed = 0;
    Fill(m_HiddenCount, 0);
    Fill(m_HiddenCommand, 0);
    // A game-over counter that moved since the last reset keeps its value for one more credit.
    for (int32_t i = 0; i < 2; ++i) {
        // Example: count 2 with copy 1 keeps the 2 and sets the copy to 2. If nothing moves the
        // count, the next reset finds both equal and clears both to 0.
        if (m_GameOverCount[i] == m_GameOverCopy[i]) {
            m_GameOverCount[i] = 0;
        }
        m_GameOverCopy[i] = m_GameOverCount[i];
    }
    m_MyPlayerData.m_bStartByte = 0;
}
