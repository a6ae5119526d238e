// gameselect.cpp -- the mode select (SELECT) and the matching wait (TRAINING): the per-match reset,
// the hidden touch commands, the training while the party join runs, the join polls and the draws
// once the party is formed
#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/links.h"
#include "devices/touchpanel.h"
#include "displays/chara/chara.h"
#include "displays/chara/charaflow.h"
#include "displays/ingame/traininghud.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/cgame.h"
#include "game/gamemgr.h"
#include "game/partysession.h"
#include "game/vslog.h"
#include "gameparam/gameparam.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/entry/modeselect.h"
#include "screens/flow/flowscreens.h"
#include "screens/items/titles.h"
#include "screens/notices/notices.h"
#include "screens/titlematch/training.h"
#include "system/netmgr.h"

namespace {

// The corner command: a touch held ten frames in the top left square.
constexpr float kCornerMin = 2.0f, kCornerMax = 72.0f;
constexpr int32_t kHoldFrames = 10;
// The frame count lives in the low byte of m_HiddenCount[1], with the zone above it. Stopping at
// 240 keeps the count below 256, so a long hold can't carry into the zone byte.
constexpr int32_t kHoldMax = 240;
constexpr int32_t kPartyWatchSeconds = 10;
constexpr int32_t kSlowParty = 120;  // seconds: the in-store party waited too long
constexpr int32_t kRejoinFrames = 5; // frames before the in-store join is tried again
// Stands for a seat without a usable time and is also the ceiling of ShortestMatchingTime: a
// longer recorded time is returned as 18000.
constexpr int32_t kNoMatchingTime = 18000;
constexpr int32_t kTrainingBgm = 98;

// The panel command's three zones, all from y 672 to 712, and the sound of each.
struct Zone {
    float x0, x1;
    const char* sound;
    int32_t column;
};
constexpr float kZoneY0 = 672.0f, kZoneY1 = 712.0f;
const Zone kZones[3] = {{306.0f, 474.0f, "se/334_get_stars.adx", 24},
                        {485.0f, 635.0f, "se/510_life_haifu.adx", 158},
                        {664.0f, 832.0f, "se/361_prize_up_le.adx", 45}};

void PlaySe(const char* path, int32_t column) { SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, 2, column, 512.0f, 0); }

// General-bar part 0: change its parameters when open, else open it.
void GeneralBarOpenOrChange()
{
    // Both commands take a parameter block, so an empty one is passed; the part's state alone
    // picks between opening and changing.
    const GeneralBarParam empty{};
    const AppLinks& a = App_Links();
    a.GeneralBar_SendCommand(0, a.GeneralBar_GetPartState(0) != 0 ? GENERALBAR_CHANGE : GENERALBAR_OPEN, &empty);
}

// Whether the held point is inside a rectangle.
bool Held(float x0, float y0, float x1, float y1, const float pos[4])
{
    // All four edges belong to the rectangle, so x 474 still counts as zone 1 and y 713 is below
    // the zones. Only the first two floats of pos are read.
    return pos[0] >= x0 && pos[0] <= x1 && pos[1] >= y0 && pos[1] <= y1;
}

} // namespace

// --- SELECT

void CGame::EnterSelect()
{
    NetMgr_SetMode(2);
    PartySession_ResetComm();
    // The display manager is created only together with the load request, so coming back to SELECT
    // with the data loaded leaves both alone.
    if (!DataBankMgr_IsLoaded("quiz_common")) {
        DataBankMgr_ReqLoad("quiz_common", 0, 0);
        ScrDspMgr_Create(this);
    }
    m_EventData.Reset();
    m_EventData.Setup(&m_MyPlayerData.m_ServData.m_Event[1]);
    LocalEventCtrl_GetInfo(m_LocalEventInfo);
    const int32_t national = m_MyPlayerData.IsNationalEntryOk();
    DebugLog("Zenkoku Entry Check %d", national);
    m_ZenkokuEntry = national != 0 ? 1 : 0;
    // The seven answers are gathered before they are judged, so the log line shows each of them
    // even when an early one fails.
    int32_t c[7];
    c[0] = m_EventData.CheckContentVersions();
    c[1] = m_EventData.m_pEvent != nullptr ? 1 : 0;
    c[2] = m_EventData.IsEventOpen();
    c[3] = m_EventData.CheckEntry(&m_MyPlayerData);
    c[4] = m_EventData.GetOpenFlag();
    c[5] = m_ICCardUser;
    c[6] = m_MyPlayerData.IsEventEntryOk();
    DebugLog("Event Entry Check %d %d %d %d %d %d %d", c[0], c[1], c[2], c[3], c[4], c[5], c[6]);
    // The event entry needs the national entry and all seven checks nonzero. With 1 1 1 1 1 0 1, a
    // player without a card user flag, the result is 0 although the other six passed.
    bool all = m_ZenkokuEntry != 0;
    for (int32_t v : c) {
        all = all && v != 0;
    }
    m_EventEntryOk = all ? 1 : 0;
    ClearMatchData();
    NamePlate_ApplyOwn(&m_MyPlayerData);
    ModeSelect_Create(this);
    GeneralBarOpenOrChange();
    g_VsLogHolder.Reset();
}

void CGame::FrameSelect()
{
    // Once the command is taken the frame ends here, so the sound plays once and the count stands
    // still.
    if (m_HiddenCommand[0] != 0) {
        return;
    }
    float pos[4];
    if (!TouchPanel_GetRect(pos)) {
        return; // no touch leaves the count
    }
    if (!Held(kCornerMin, kCornerMin, kCornerMax, kCornerMax, pos)) {
        // Only a touch outside the square restarts the count. Nine frames inside, a pause without
        // touch and one more frame inside still give the command.
        m_HiddenCount[0] = 0;
        return;
    }
    if (++m_HiddenCount[0] >= kHoldFrames) {
        m_HiddenCommand[0] = 1;
        PlaySe("se/351_rank_1st.adx", 37);
    }
}

// The panel command of TRAINING: a zone held ten frames (second byte of the counter: the zone).
void CGame::StepPanelCommand()
{
    float pos[4];
    if (!TouchPanel_GetRect(pos)) {
        return;
    }
    // The count packs zone and frames as zone << 8 | frames: zone 2 held for five frames is 0x205.
    // A frame without touch returned above and leaves it as it is.
    int32_t& count = m_HiddenCount[1];
    for (int32_t z = 0; z < 3; ++z) {
        const int32_t zone = z + 1;
        // The zone is read again on each pass because an earlier pass may have changed the count.
        // Going from zone 3 to zone 1, pass 0 stores 0x101; pass 2 then reads zone 1, not 3, and
        // so doesn't clear the new count.
        const int32_t held = count >> 8 & 0xFF;
        if (Held(kZones[z].x0, kZoneY0, kZones[z].x1, kZoneY1, pos)) {
            const int32_t frames = held == zone ? count & 0xFF : 0;
            count = zone << 8 | (frames < kHoldMax ? frames + 1 : kHoldMax);
        } else if (held == zone) {
            count = 0;
        }
    }
    const int32_t zone = count >> 8 & 0xFF;
    // The first zone to reach ten frames wins. Later holds still move the count but can't replace
    // the command until it is 0 again.
    if (m_HiddenCommand[1] == 0 && (count & 0xFF) >= kHoldFrames && zone >= 1 && zone <= 3) {
        m_HiddenCommand[1] = zone;
        PlaySe(kZones[zone - 1].sound, kZones[zone - 1].column);
    }
}

// --- TRAINING

void CGame::EnterTraining()
{
    if (m_GameType == GAMETYPE_SHOP4P && m_HiddenCommand[0] != 0) {
        m_MyPlayerData.m_iHiddenCommand = 16;
    }
    m_FourFirstFlag = 0;
    // The low four bits mark that this player has entered the four-player mode; the high four are
    // kept. 0x30 becomes 0x31 and sets m_FourFirstFlag, while a later entry with 0x31 leaves the
    // flag 0.
    if (m_GameType == GAMETYPE_FOUR && (m_MyPlayerData.m_bProfFlag & 0x0F) == 0) {
        m_FourFirstFlag = 1;
        m_MyPlayerData.m_bProfFlag = uint8_t((m_MyPlayerData.m_bProfFlag & 0xF0) | 1);
    }
    GameMgr_ClearTables();
    GameMgr2_ClearTables();
    m_SeqWork1 = 0;
    m_SeqFrames = 0.0f;
    // A set local event or the four-player shop match takes the in-store path, steps 10 to 15 and
    // 131. It shows the store screen in place of the training, and its zero wait lets step 10
    // depend on that screen being ready.
    const bool national = LocalEventCtrl_IsEventSet(0) != 0;
    if (national || m_GameType == GAMETYPE_SHOP4P) {
        m_SubStep = 10;
        m_MatchCpuNum = m_MatchFakeCpuNum = m_MatchWaitTime = 0;
        ChrMgr_SetMotion(0, nullptr, 0.0f, 0.0f);
        ChrMgr_SetMotion(1, nullptr, 0.0f, 0.0f);
        ChrMgr_SetCustomData(0, &m_MyPlayerData.m_ICCardData.m_ICChrData);
        ChrMgr_SetCharacter(0);
        SoundMgr_StopBgm();
        SoundMgr_PlayBgm(kTrainingBgm);
        StoreFight4P_Create(this);
        return;
    }
    // This CPU battle creates no training and waits for nobody: step 0 goes straight to step 3
    // with the session ready. Step 3 therefore asks Training_IsEnd and calls Training_Delete
    // without a training.
    if (m_CpuBattle == 2) {
        m_MatchCpuNum = 3;
        m_MatchFakeCpuNum = 0;
        m_MatchWaitTime = 0;
        m_SubStep = 0;
        return;
    }
    if (m_CpuBattle == 1) {
        m_MatchCpuNum = 3;
        m_MatchFakeCpuNum = 0;
        m_MatchWaitTime = 30;
    } else {
        const int32_t group = m_MyPlayerData.m_ICCardData.m_PlayerStatus.GetLeagueGroup();
        m_MatchCpuNum = GameParam_GetPartyJoinCpuNum(group);
        // Fake CPUs are left out before noon and in a special challenge: hour 11 gives 0, hour 12
        // takes the player's own number. The same hour also picks the join wait.
        const int32_t hour = m_TimeBase.GetLocalTm().hour;
        m_MatchFakeCpuNum = m_SpChallengeEntry != 0 || hour < 12 ? 0 : m_MyPlayerData.GetFakeCpuNum();
        // The second table is for players the record marks; that mark is not identified: table 0.
        m_MatchWaitTime = GameParam_GetJoinWaitTime(0, hour);
    }
    m_MyPlayerData.PrepareForMatch();
    GeneralBarOpenOrChange();
    m_SubStep = 0;
    Training_Create(this, TRAINING_SINGLE);
    Training_RequestEnd();
    ChrTrunkMgr_Delete();
}

void CGame::FrameTraining()
{
    // The panel command counts only while the join has not gone through; step 1 reads the result
    // when it leaves, so a later hold would have no effect.
    if ((m_SubStep == 0 || m_SubStep == 1) && m_CpuBattle == 0) {
        StepPanelCommand();
    }
    switch (m_SubStep) {
    case 0:
        m_SeqFrames += FrameTimer_GetFrameDelta();
        // The wait is in seconds and the sum in sixtieths, and the comparison is strict: for 30
        // seconds the sum must pass 1800, so 1800 frames of 1/60 s stay here and the next one
        // moves on.
        if (m_SeqFrames > float(m_MatchWaitTime * 60)) {
            BuildJoinConditions(0);
            PartySession_SetReady(m_CpuBattle == 2 ? 1 : 0);
            m_SubStep = m_CpuBattle == 2 ? 3 : 1;
        }
        break;
    case 1:
        if (JoinPoll() == 2) {
            Training_StartTimer();
            m_SubStep = 2;
            // Zones 1 to 3 become the hidden commands 33 to 35, so zone 2 stores 34. With no zone
            // held long enough the player's value is left unchanged.
            if (m_GameType == GAMETYPE_FOUR && m_CpuBattle == 0 && m_HiddenCommand[1] >= 1 && m_HiddenCommand[1] <= 3) {
                m_MyPlayerData.m_iHiddenCommand = 32 + m_HiddenCommand[1];
            }
        }
        break;
    case 2:
        if (Training_IsReady()) {
            PartySession_SetReady(1);
            // Setting 1 hands the commit to CGame::Update, which starts it and steps it from there
            // on. The test for 0 keeps a commit that is still running from being started over.
            if (!LocalEventCtrl_IsEventSet(0) && m_GameType != GAMETYPE_SHOP4P && m_CustomCommitState == 0) {
                m_CustomCommitState = 1;
            }
            m_SubStep = 3;
        }
        break;
    case 3:
        // JoinPoll stands first because it does work as well as answer: it forms the party when
        // the session plays. Behind Training_IsEnd it would not run until the training had ended.
        if (JoinPoll() == 1 && Training_IsEnd()) {
            Training_Delete();
            Request(m_GameType == GAMETYPE_LEAGUE ? GAMESEQ_LEAGUESTARTINTRO : GAMESEQ_FOURSTART);
            if (SpChallenge_IsOpen()) {
                const int32_t humans = PartySession_GetHumanMemberNum();
                // The clamp keeps the CPU count between 0 and 3: two humans give 2 CPUs, and a
                // session that reports 0 humans gives 3, as for one player alone.
                const int32_t clamped = humans < 1 ? 1 : humans > 4 ? 4 : humans;
                SpChallenge_SetCpuCount(m_SpChallengeEntry, 4 - clamped);
            }
        }
        break;
    case 10:
        m_SeqFrames += FrameTimer_GetFrameDelta();
        if (m_SeqFrames > float(m_MatchWaitTime * 60) && StoreFight4P_IsReady()) {
            // SELECT set network mode 2; the shop match changes it to 1 before the join. A local
            // event keeps the mode but plays as an ordinary four-player match.
            if (m_GameType == GAMETYPE_SHOP4P) {
                NetMgr_SetMode(1);
            } else {
                m_GameType = GAMETYPE_FOUR;
                m_BattleType = 0;
            }
            BuildJoinConditions(0);
            PartySession_SetReady(1);
            m_SubStep = 13;
        }
        break;
    case 13: {
        // Only a formed party (1) or a watch report (3) leaves this step. Joined, waiting and
        // refused poll again on the next frame.
        const int32_t r = ShortPoll();
        if (r == 1) {
            const int32_t humans = PartySession_GetHumanMemberNum();
            // The screen is given the other players, without the own one: three humans show 2.
            StoreFight4P_SetMatchedNum((humans < 1 ? 1 : humans > 4 ? 4 : humans) - 1);
            if (humans >= 4) {
                StoreFight4P_CloseWithDialog();
                // With fewer than four humans the party is kept only if someone in it has a
                // matching time of at most 120. Otherwise step 131 leaves the session and the join
                // starts again.
                m_SubStep = 14;
            } else if (ShortestMatchingTime() > kSlowParty) {
                m_SeqTimer = 0;
                m_SubStep = 131;
            } else {
                StoreFight4P_Close();
                m_SubStep = 14;
            }
        } else if (r == 3) {
            m_SeqTimer = 0;
            m_SubStep = 131;
        }
        break;
    }
    case 14:
        if (StoreFight4P_IsEnd()) {
            StoreFight4P_Delete();
            m_SubStep = 15;
        }
        break;
    case 15: Request(m_GameType == GAMETYPE_LEAGUE ? GAMESEQ_LEAGUESTARTINTRO : GAMESEQ_FOURSTART); break;
    case 131:
        // The counter starts at 0 and must pass 5, so the session is left on the sixth frame. Step
        // 10 then counts its wait from zero and joins anew.
        if (++m_SeqTimer > kRejoinFrames) {
            PartySession_Leave();
            m_SeqFrames = 0.0f;
            m_SubStep = 10;
        }
        break;
    default: break;
    }
}

// 0 waiting, 1 matched, 2 joined, 5 rejoined (state 13), -1 refused.
int32_t CGame::JoinPoll()
{
    int32_t result = 0;
    if (m_MatchState == 2) {
        result = 1;
    } else if (m_MatchState == 5) {
        if (PartySession_GetState() == PTSSN_REJOINED) {
            result = 5;
        } else {
            // The session has moved on from the rejoin. This call still answers 0; the next one
            // reads the session's state afresh.
            m_MatchState = 0;
        }
    } else if (m_MatchState == 0) {
        switch (PartySession_GetState()) {
        case PTSSN_JOINED:
            StoreMatchingTime();
            result = 2;
            break;
        case PTSSN_PLAYING:
            FormParty(true);
            result = 1;
            break;
        case PTSSN_REJOINED:
            m_MatchState = 5;
            result = 5;
            break;
        case PTSSN_REFUSED: result = -1; break;
        default: break;
        }
    }
    // The watch is checked on each call, whatever the answer, and its result is not used here.
    // ShortPoll checks it only while neither joined nor playing, and passes a report on as 3.
    m_MatchWatch.CheckTimeOut(NETDOWN_PARTYJOIN);
    return result;
}

// The in-store path's poll: 1 matched, 2 joined, 3 the watch reported, -1 refused, 0 waiting.
int32_t CGame::ShortPoll()
{
    if (m_MatchState == 2) {
        return 1;
    }
    if (m_MatchState != 0) {
        return 0;
    }
    const int32_t state = PartySession_GetState();
    if (state == PTSSN_JOINED) {
        StoreMatchingTime();
        return 2;
    }
    if (state == PTSSN_PLAYING) {
        FormParty(false);
        return 1;
    }
    // The watch comes before the refusal, so a refused session whose watch reports answers 3 and
    // is retried, where -1 would leave step 13 polling.
    if (m_MatchWatch.CheckTimeOutNoSeq(NETDOWN_PARTYJOIN) != 0) {
        return 3;
    }
    return state == PTSSN_REFUSED ? -1 : 0;
}

int32_t CGame::ShortestMatchingTime() const
{
    // An own number outside 0 to 3 falls back to seat 0, so one seat is still measured by the own
    // record.
    int32_t ownSeat = OwnMemberNo();
    if (ownSeat < 0 || ownSeat > 3) {
        ownSeat = 0;
    }
    int32_t shortest = kNoMatchingTime;
    for (int32_t s = 0; s < 4; ++s) {
        const int32_t t = Game_RecordMatchingTime(m_Seat[s]);
        DebugLog("Matching Time %d", t);
        int32_t v = kNoMatchingTime;
        // The own time comes from the player's own record, not from the seat; CPU seats count as
        // 18000. With own 300, one human at 90 and two CPUs the result is 90, which step 13
        // doesn't treat as slow.
        if (s == ownSeat) {
            v = Game_RecordMatchingTime(m_MyPlayerData);
        } else if (m_Seat[s].m_iPlayerType == PLAYERTYPE_HUMAN) {
            v = t;
        }
        shortest = v < shortest ? v : shortest;
    }
    return shortest;
}
