// continuemap.cpp -- the continue map: this play's stamps on the player's map, the end reasons, the
// offer with its countdown and credits, and the continue itself
#include "screens/gameover/continuemap.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/services/closetime.h"
#include "app/services/credit.h"
#include "app/services/reboot.h"
#include "devices/iccardmgr.h"
#include "devices/touchpanel.h"
#include "displays/chara/chrscene.h"
#include "displays/ingame/guide.h"
#include "game/cgame.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "graphics/core/jbrandom.h"
#include "graphics/objects/hyapplication.h"
#include "graphics/objects/hycamera.h"
#include "player/playerdata.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/modules/modelobj.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/gameover/internal/resultkit.h"
#include "screens/items/bonuschancescreen.h"
#include "screens/items/nicknameget.h"
#include "screens/items/nicknamemgr.h"
#include "screens/notices/notices.h"
#include "system/netmgr.h"

using namespace gameover;

namespace {

int32_t g_continued = 0;

constexpr int32_t kRestLimit = 300, kRestWarn = 290;
constexpr int32_t kTimerLayer = 64, kGuideLayer = 62;
// The defeat scenes: a 232 x 174 picture each of a square 768 logical screen, the camera 17 units
// before the model's middle at 12.2 units up, a field of view of 3640 (20 degrees); shown beside the
// name plates' bases.
constexpr char kMotionScene[] = "continue_map/ABD/Gekiha_result_v300_01";
constexpr char kMotionResource[] = "continue_map/ABR/Gekiha_result_v300_01";
constexpr int32_t kMotionW = 232, kMotionH = 174, kMotionFovy = 3640, kMotionPriority = 3010;
constexpr float kMotionScreen = 768.0f;
constexpr float kMotionEye[3] = {0.0f, 12.2f, 17.0f};

struct Item {
    const char* bank;
    const char* sheet;
    const char* anim;
    int32_t priority;
};
const Item kItems[CM_SPRITES] = {
    {"mapstamp", "Wzv3_MatchComp_Map", "Map_Black", 3040},
    {"mapstamp", "Wzv3_MatchComp_Map", "Map_Gekiha_Base", 3020},
    {"mapstamp", "Wzv3_MatchComp_Map", "Map_Gekiha_NamePlateBase", 3010},
    {"mapstamp", "Wzv3_MatchComp_Map", "Map_Gekiha_NamePlateBase", 3010},
    {"mapstamp", "Wzv3_MatchComp_Map", "Map_Gekiha_NamePlateBase", 3010},
    {"mapstamp", "Wzv3_MatchComp_Map", "Map_Gekiha_R", 3006},
    {"mapstamp", "Wzv3_MatchComp_Map", "Map_Gekiha_R", 3006},
    {"mapstamp", "Wzv3_MatchComp_Map", "Map_Gekiha_R", 3006},
    {"mapstamp", "Wzv3_MatchComp_Map", "Map_Timer", 2960},
    {"continue", "Wz_Continue_Stamp", "Continue_Stamp_Base", 3004},
    {"continue", "Wz_Continue_Stamp", "Continue_Stamp_ContinueBase", 3002},
    {"continue", "Wz_Continue_Stamp", "Continue_Stamp_Service", 3000},
    {"continue", "Wz_Continue_Stamp", "Continue_Stamp_Bonus", 3000},
    {"continue", "Wz_Continue_Stamp", "Continue_Stamp_Bonus_SPmatch", 3000},
    {"continue", "Wz_Continue_Stamp", "Continue_Stamp_Bonus_Gentei", 3000},
    {"continue", "Wz_Continue_Stamp", "Continue_Stamp_1DAY_Bonus", 2996},
    {"continue", "Wz_Continue_Stamp", "Continue_Stamp_Yes_Button", 2998},
    {"continue", "Wz_Continue_Stamp", "Continue_Stamp_No_Button", 2998},
#define JP(anim, priority)                                                                                             \
    {                                                                                                                  \
        "continue_map", "Wzv3_Continue_JPMap", anim, priority                                                          \
    }
    JP("Wzv3_CN_MissionBG_ALL", 3020),
    JP("Wzv3_CN_Mission10to40S_ALL", 3998),
    JP("Wzv3_CN_Mission10to40L_ALL", 3998),
    JP("Wzv3_CN_MissionNationalS_ALL", 3998),
    JP("Wzv3_CN_MissionNationalL_ALL", 3998),
    JP("Wzv3_CN_Mission10to40ProS_ALL", 3998),
    JP("Wzv3_CN_Mission10to40ProL_ALL", 3998),
    JP("Wzv3_CN_MissionNationalProS_ALL", 3998),
    JP("Wzv3_CN_MissionNationalProL_ALL", 3998),
    JP("Wzv3_CN_DominateHokkaido_ALL", 2990),
    JP("Wzv3_CN_DominateKanto_ALL", 2990),
    JP("Wzv3_CN_DominateHokuriku_ALL", 2990),
    JP("Wzv3_CN_DominateToukai_ALL", 2990),
    JP("Wzv3_CN_DominateKinki_ALL", 2990),
    JP("Wzv3_CN_DominateCyugoku_ALL", 2990),
    JP("Wzv3_CN_DominateSikoku_ALL", 2990),
    JP("Wzv3_CN_DominateKyusyu_ALL", 2990),
    JP("Wzv3_CN_Dominate10to40_ALL", 2990),
    JP("Wzv3_CN_DominateNational_ALL", 2990),
    JP("Wzv3_CN_Dominate_ALL", 2990),
    JP("Wzv3_CN_DominateLizhi_ALL", 2990),
    JP("Wzv3_CN_DominatePrefectures_ALL", 2990),
    JP("Wzv3_CN_DominateWorld_ALL", 2990),
    JP("Wzv3_CN_DominateSuccessEFF01_ALL", 2992),
    JP("Wzv3_CN_DominateSuccessEFF01_ALL", 2992),
    JP("Wzv3_CN_DominateSuccessEFF01_ALL", 2992),
    JP("Wzv3_CN_DominateSuccessEFF01_ALL", 2992),
    JP("Wzv3_CN_DominateSuccessEFF01_ALL", 2992),
    JP("Wzv3_CN_DominateSuccessEFF01_ALL", 2992),
    JP("Wzv3_CN_DominateSuccessEFF02_ALL", 2992),
    JP("Wzv3_CN_DominateSuccessEFF02_ALL", 2992),
    JP("Wzv3_CN_DominateSuccessEFF02_ALL", 2992),
    JP("Wzv3_CN_DominateSuccessEFF02_ALL", 2992),
    JP("Wzv3_CN_DominateSuccessEFF02_ALL", 2992),
    JP("Wzv3_CN_DominateSuccessEFF02_ALL", 2992),
    JP("Wzv3_CN_Dominate2Word_POS", 2992),
    JP("Wzv3_CN_Dominate5Word_POS", 2992),
    JP("Wzv3_CN_Dominate6Word_POS", 2992),
#undef JP
    {"continue_map", "Wzv2_1stInfo_Stamp", "1stInfo_Stamp", 2000},
    {"continue_map", "Wzv3_1stInfo_Rival", "1stInfo_GenrePoint", 2000},
};

// Enters at clip, the next clip queued.
void EnterAt(CSprite* s, int32_t clip, int32_t next)
{
    BeginShow(s);
    s->SetClip(clip);
    s->SetFrame(0.0f);
    s->SetNextClip(next);
}

void Leave(CSprite* s)
{
    if (s->IsVisible() != 0) {
        Hide(s);
    }
}

bool Loaded()
{
    return DataBankMgr_IsLoaded("mapstamp") != 0 && DataBankMgr_IsLoaded("continue") != 0 &&
           DataBankMgr_IsLoaded("continue_map") != 0;
}

// The voices of the level (0-9), the regions' conquest and reach (1-8), the laps' goal and reach (0-3).
const int32_t kRegionVoices[9] = {0, 173, 174, 177, 178, 179, 181, 182, 183};
const int32_t kReachVoices[9] = {0, 137, 138, 141, 142, 143, 145, 146, 147};

void Voice(int32_t number, int32_t column)
{
    char path[40];
    snprintf(path, sizeof path, "system_mirk/%09d.adx", number);
    PlayVoice(path, column);
}

int32_t CreditsMissing() { return std::max(Credit_GetConfigByte(1) - Credit_GetCredits(0), 0); }

bool CreditsReady() { return Credit_IsFreePlay() != 0 || Credit_IsEnough(0, 1) == 2; }

// The continue's stamps by how often this credit has continued.
int32_t ContinueStamps()
{
    const int32_t n = Game_GetContinueCount0();
    return MapStamp_GetStampNum(n <= 0 ? 2 : n == 1 ? 3 : n == 2 ? 4 : 5);
}

const char* const kStampVoices[6] = {"system_mirk/300000093.adx", "system_mirk/200000094.adx",
                                     "system_mirk/200000095.adx", "system_mirk/300000094.adx",
                                     "system_mirk/300000095.adx", "system_mirk/300000096.adx"};
const int32_t kStampVoiceColumns[6] = {218, 95, 96, 219, 220, 221};

} // namespace

// ---- module

void ContinueMap_Create(PnTask* parent)
{
    g_continued = 0;
    CContinueMap::Create(parent);
}
int32_t ContinueMap_IsEnd() { return CContinueMap::Get() == nullptr ? 1 : 0; }
int32_t ContinueMap_IsContinued() { return g_continued; }
void ContinueMap_Kill()
{
    if (CContinueMap* screen = CContinueMap::Get()) {
        screen->Kill();
    }
}
CContinueMap* ContinueMap_Get() { return CContinueMap::Get(); }

// ---- the screen

CContinueMap::CContinueMap(PnTask* parent) : CScreenTask(parent)
{
    m_Phase.Go(-1); // until the set-up
    TouchArea_Init(&m_Touch);
    for (const char* bank : {"mapstamp", "continue_map", "continue"}) {
        DataBankMgr_ReqLoad(bank, 0, 0);
    }
    DataBankMgr_Flush();
    MapStamp_SetupDefeated();
    m_bICCardUser = Game_IsICCardUser();
    m_Stamps.Reset();
    m_Stamps.LoadOwn(Game_GetOwnPlayerData());
    TouchArea_SetGroup(&m_Touch, "stamp/stamp_map");
    TouchArea_Init(&m_InfoTouch);
    TouchArea_SetGroup(&m_InfoTouch, "vs_result/star_explain");
    m_iCountdown = 12;
    // The operation guide's sprite of the save, hidden until a save runs.
    m_Guide.Setup(DataBankMgr_GetPxc("guide/PXC/Wzv2_OperationGuid"), DataBankMgr_GetPxa("guide/PXA/OperationGuid_H"),
                  DataBankMgr_GetTex("guide/TEX/Wzv2_OperationGuid"), 1, 1.0f, 5000);
    m_Guide.SetClip(2);
    m_Guide.SetPriority(1988);
    m_Guide.SetFrame(0.0f);
    m_Guide.Evaluate(0);
    m_Guide.SetVisible(0);
    m_Guide.SetClip(0);
    m_Guide.SetNextClip(2);
    // The service stamps of this play.
    CPlayerData* own = Game_GetOwnPlayerData();
    if (own != nullptr && own->m_ICCardData.m_PlayerStatus.FirstPlayService != 0) {
        m_bFirstPlayService = 1;
        m_iBonusStamps = MapStamp_GetStampNum(0);
    }
    const int32_t* current = LimitedSpMatch_GetCurrent();
    if (own != nullptr && LimitedSpMatch_IsEnabled() != 0 && current != nullptr &&
        own->m_ICCardData.m_PlayData.GetHistory(0) < current[1]) {
        m_bFirstPlayService = 0;
        m_iBonusStamps = MapStamp_GetStampNum(7);
    }
    m_iContinueStamps = ContinueStamps();
    SetUpPresentation();
    // The end reason: the first that holds.
    const int32_t rest = own != nullptr ? own->m_ICCardData.m_PlayerStatus.Rest : 0;
    if (rest == kRestLimit) {
        m_iEndReason = CM_END_FULL, m_iEndMessage = 15;
    } else if (CloseTime_GetStatus() >= 2) {
        m_iEndReason = CM_END_CLOSING, m_iEndMessage = 16;
    } else if (RebootScheduler_IsCountdown() != 0) {
        m_iEndReason = CM_END_REBOOT, m_iEndMessage = 31;
    } else if (RebootScheduler_IsMainteTime() != 0) {
        m_iEndReason = CM_END_MAINTE, m_iEndMessage = 29;
    } else if (NetMgr_GetNetStatus() == 2 && NetMgr_GetServerStatus() == 1) {
        if (rest > kRestWarn) {
            m_iEndReason = CM_END_NEARFULL, m_iEndMessage = 14;
        }
    } else {
        m_iEndReason = CM_END_OFFLINE, m_iEndMessage = 61;
    }
    if (own != nullptr) {
        NickNameMgr_GetDayTitlePreview(own, m_aDayBonus);
    }
    Continue_ClearContinued();
}

CContinueMap::~CContinueMap()
{
    for (CNamePlateV2& plate : m_aPlates) {
        plate.Release();
    }
    RestoreScene();
    for (DefeatMotion& m : m_aMotion) {
        ModelObj_Delete(m.model);
    }
    CloseDialog(&m_pDialog);
    TouchArea_Destroy(&m_Touch);
    TouchArea_Destroy(&m_InfoTouch);
    m_TitlePlate.Release();
}

void CContinueMap::Kill()
{
    CloseDialog(&m_pDialog);
    SkipBar_Close(0);
    for (const char* bank : {"mapstamp", "continue_map", "continue"}) {
        DataBankMgr_ReqFree(bank, 0);
    }
    // The plates' bank the set-up asked for goes with the screen.
    if (m_bPlateBank != 0) {
        m_bPlateBank = 0;
        DataBankMgr_ReqFree("nameplateV2_e", 0);
    }
    CScreenTask::Kill();
}

void CContinueMap::Build()
{
    for (int32_t i = 0; i < CM_SPRITES; ++i) {
        const Item& it = kItems[i];
        const std::string chart = std::string(it.bank) + "/PXC/" + it.sheet;
        const std::string tex = std::string(it.bank) + "/TEX/" + it.sheet;
        const std::string anim = std::string(it.bank) + "/PXA/" + it.anim;
        SetupSprite(&m_Sprites[i], chart.c_str(), anim.c_str(), tex.c_str(), 0, it.priority);
        m_Sprites[i].SetLoop(0);
    }
    DataBankMgr_ReqLoad("nameplateV2_e", 0, 0);
    DataBankMgr_Flush();
    m_bPlateBank = 1;
    m_bSetUp = 1;
}

// This play's stamps go onto the player's record once (the result top may have done it).
void CContinueMap::ApplyThisPlay()
{
    CPlayerData* own = Game_GetOwnPlayerData();
    if (MapStamp_IsSaved() != 0 || own == nullptr || own->m_ICCardData.m_PlayerStatus.SpPlayerId != 0) {
        return;
    }
    MapStampCard live;
    live.Reset();
    live.LoadLive(own);
    live.ApplyMatchResult();
    live.Save(0);
    MapStamp_SetSaved();
}

// Into a state: the one left does as it is left, the steps and clock start over, then the state
// does as it is entered.
void CContinueMap::Next(int32_t state)
{
    m_iSub = 0;
    m_fTimer = 0.0f;
    ChangePhase(kPhases, state);
}

// ---- the presentation

void CContinueMap::SetUpPresentation()
{
    const int32_t level = m_Stamps.GetLevel();
    m_iBigLevel = level <= 3 ? 2 : level == 4 ? 4 : level > 8 ? 8 : 6;
    m_iSmallLevel = m_iBigLevel - 1;
    m_iDefeated = std::min(MapStamp_GetDefeatedCount(), 3);
    for (int32_t i = 0; i < m_iDefeated; ++i) {
        m_aArea[i] = MapStamp_GetDefeatedArea(i);
        m_aRankMark[i] = MapStamp_GetDefeatedRankMark(i);
        if (m_Stamps.IsStamped(m_aArea[i]) != 0) {
            m_aStatus[i] = 1;
        } else if (MapStamp_IsRankedDefeated(i) != 0 || m_Stamps.IsCountOver() == 0) {
            m_aStatus[i] = 0;
            m_Stamps.SetStamped(m_aArea[i], 1);
        } else {
            m_aStatus[i] = 2;
        }
    }
    for (int32_t a = 1; a <= kMapAreas; ++a) {
        m_iPendingRewards += m_Stamps.IsRegionComplete(a, 1);
    }
    m_iPendingRewards += m_Stamps.IsLapGoalReached() != 0 && m_Stamps.GetLap() != 4 ? 1 : 0;
}

void CContinueMap::Dim(int32_t on)
{
    CSprite& black = m_Sprites[CM_BLACK];
    if (on != 0 && m_bMapDim == 0) {
        EnterAt(&black, 0, 2);
    } else if (on == 0 && m_bMapDim != 0) {
        Leave(&black);
    }
    m_bMapDim = on;
}

void CContinueMap::OpenSkipBar()
{
    SkipBar_Close(1);
    SkipBar_Open(2000, 932.0f, 688.0f);
    m_bSkipped = 0;
}

void CContinueMap::CloseSkipBar() { SkipBar_Close(0); }

bool CContinueMap::IsSkipped()
{
    if (m_bSkipped == 0 && SkipBar_CheckSkip() != 0) {
        m_bSkipped = 1;
        CloseSkipBar();
    }
    return m_bSkipped != 0;
}

bool CContinueMap::NewToAnnounce() const
{
    return m_bAnnounced == 0 && (m_Stamps.HasNewCompletion() != 0 || m_Stamps.HasNewReach() != 0);
}

// After the stamps and the announcements: the first play's explanations, a full card's bonus, the
// bonus stamps, or the end.
void CContinueMap::AfterStamping(bool showFull)
{
    if (m_bFirstPlayService != 0) {
        Next(CMAP_INFO_DELAY);
    } else if (CardFull()) {
        if (showFull) {
            m_Card.ShowFull();
            m_Sprites[CM_BLACK].SetPriority(3996);
        }
        m_iFullTarget = 0;
        Next(CMAP_CARD_FULL);
    } else if (NoBonusStamps()) {
        ToTheEnd();
    } else {
        Next(CMAP_SERVICE);
    }
}

void CContinueMap::AfterLevel()
{
    if (m_iDefeated > 0) {
        Next(CMAP_DEFEATED);
    } else if (NoBonusStamps()) {
        ToTheEnd();
    } else {
        Next(CMAP_SERVICE);
    }
}

// The service panel with its stamps (channel 2: 0 service, 1 continue, 2 consolation).
void CContinueMap::EnterPanel(int32_t stamps, int32_t channel)
{
    CSprite& panel = m_Sprites[CM_SERVICE];
    BeginShow(&panel);
    WzMisc::DrawSpriteCell(&panel, 2, channel);
    WzMisc::DrawNumber(&panel, 3, stamps, 2);
    panel.SetClip(6);
    panel.SetFrame(40.0f);
    panel.SetLoop(0);
}

bool CContinueMap::StampStep(int32_t total, float wait)
{
    if (m_iSub == 0) {
        if (m_iAdded < total) {
            if (m_fTimer >= 10.0f || IsSkipped()) {
                do {
                    m_Card.AddStamp(MAPCARD_SPECIAL);
                    ++m_iAdded;
                } while (m_bSkipped != 0 && m_iAdded < total && !CardFull());
                m_fTimer = 0.0f;
                if (CardFull()) {
                    CloseSkipBar();
                    Dim(1);
                    return true;
                }
            }
            return false;
        }
        m_iSub = 1;
        m_fTimer = 0.0f;
    }
    if (m_iSub == 1 && (m_fTimer >= wait || (m_fTimer >= 30.0f && IsSkipped()))) {
        m_iSub = 2;
    }
    return false;
}

void CContinueMap::CardFullStep()
{
    if (m_fTimer < 60.0f) {
        return;
    }
    // The full card starts over.
    m_Card.SetCount(0);
    for (int32_t s = 0; s < kCardSlots; ++s) {
        m_Card.m_Items[CMapStampGauge::STAMP0 + s].SetVisible(0);
    }
    OpenSkipBar();
    switch (m_iFullTarget) {
    case 0: {
        int32_t kinds[3] = {};
        for (int32_t i = 0; i < m_iDefeated; ++i) {
            kinds[i] = m_aStatus[i];
        }
        m_Map.StartStamping(m_iDefeated, m_aArea, kinds);
        Next(CMAP_STAMPING);
        break;
    }
    case 1:
        m_Phase.Go(CMAP_SERVICE_ADD); // back to adding, where it was
        m_iSub = 0;
        m_fTimer = 0.0f;
        LeaveFullBonus(); // as the full bonus is left
        break;
    default:
        m_Phase.Go(CMAP_CONTINUE_ADD);
        m_iSub = 0;
        m_fTimer = 0.0f;
        LeaveFullBonus(); // as the full bonus is left
        break;
    }
}

// The next completed (or, for reach, nearly completed) region after the last announced, then the
// lap's goal (index 9); nothing left moves on.
void CContinueMap::AnnounceStep(bool reach)
{
    OpenSkipBar();
    if (reach) {
        Dim(1);
    }
    for (int32_t r = m_iAnnounce + 1; r <= kMapAreas; ++r) {
        if ((reach ? m_Stamps.IsRegionReach(r, 1) : m_Stamps.IsRegionComplete(r, 1)) == 0) {
            continue;
        }
        Dim(1);
        if (reach) {
            m_fReachSoundDelay = 12.0f;
            m_Map.ShowReachIcon(r);
            Voice(700000000 + kReachVoices[r], 995 + kReachVoices[r] - 137);
            EnterAt(&m_Sprites[CM_JP_LIZHI], 0, 2);
            CSprite& prefs = m_Sprites[CM_JP_PREFECTURES];
            EnterAt(&prefs, 0, 2);
            prefs.SetDelay(60.0f);
            WzMisc::DrawSpriteCell(&prefs, 3, std::clamp(m_Stamps.GetMissingPrefecture(r) - 1, 0, 46));
        } else {
            PlaySe("se/546_chiho_seiha.adx", 183);
            Voice(700000000 + kRegionVoices[r], 1031 + kRegionVoices[r] - 173);
            EnterAt(&m_Sprites[CM_JP_ALL], 0, 2);
        }
        EnterAt(&m_Sprites[CM_JP + 8 + r], 0, 2);
        m_iAnnounce = r;
        return;
    }
    const int32_t lap = m_Stamps.GetLap();
    if (m_iAnnounce < 9 && (reach ? m_Stamps.IsLapGoalReach(1) : m_Stamps.IsLapGoalReached()) != 0) {
        Dim(1);
        if (lap == 4) {
            if (reach) {
                Voice(700000148, 1006);
                EnterAt(&m_Sprites[CM_JP_NATIONAL], 0, 2);
                EnterAt(&m_Sprites[CM_JP_LIZHI], 0, 2);
            } else {
                PlaySe("se/547_zenkoku_seiha.adx", 184);
                Voice(700000184, 1042);
                EnterAt(&m_Sprites[CM_JP_WORLD], 0, 2);
            }
        } else {
            if (reach) {
                m_fReachSoundDelay = 12.0f;
                Voice(700000285 + lap, 1143 + lap);
                EnterAt(&m_Sprites[CM_JP_LIZHI], 0, 2);
            } else {
                PlaySe("se/546_chiho_seiha.adx", 183);
                Voice(700000195 + lap, 1053 + lap);
                EnterAt(&m_Sprites[CM_JP_ALL], 0, 2);
            }
            CSprite& laps = m_Sprites[CM_JP_DOMINATE10TO40];
            EnterAt(&laps, 0, 2);
            WzMisc::DrawSpriteCell(&laps, 3, lap);
        }
        m_iAnnounce = 9;
        return;
    }
    m_iAnnounce = 0;
    if (reach) {
        if (CardFull() && !NoBonusStamps()) {
            Dim(0);
        }
        m_Phase.Go(CMAP_REACH_STAMPED); // entered at once, without the reach state's exit
        m_iSub = 0;
        m_fTimer = 0.0f;
        CloseSkipBar();
    } else {
        m_Phase.Go(CMAP_REACH);
        m_iSub = 0;
        m_fTimer = 0.0f;
        CloseSkipBar();
        AnnounceStep(true);
    }
}

// The opponent's small defeat scene: its model rendered on layer 7 + i into a 232 x 174 target
// through viewport and camera i (a square logical screen), under the scene's clear colour.
void CContinueMap::StartDefeatMotion(int32_t i, int32_t x, int32_t y)
{
    DefeatMotion& m = m_aMotion[i];
    if (m.created != 0) {
        return;
    }
    m.created = 1;
    m.member = MapStamp_GetDefeatedMember(i) + 1;
    m.x = x;
    m.y = y;
    if (m_bSceneSaved == 0) {
        m_bSceneSaved = 1;
        HyGetClearColor(m_aClearColour);
        for (int32_t k = 0; k < 3; ++k) {
            m_aLayerTarget[k] = DrawLayer_GetRenderTarget(7 + k);
            if (const HyScreen* v = CameraMgr_GetViewport(k)) {
                m_aViewport[k].CopyFrom(v);
            }
            if (const HyCamera* c = CameraMgr_GetCamera(k)) {
                jbVector4 at = {}, to = {};
                c->GetPositionVector(&at);
                c->GetTargetVector(&to);
                m_aCamera[k] = {{at.x, at.y, at.z}, {to.x, to.y, to.z}, c->GetFovy()};
            }
        }
    }
    if (HyScreen* v = CameraMgr_GetViewport(i)) {
        v->SetViewport(0.0f, 0.0f, kMotionScreen, kMotionScreen);
        v->SetCenter(kMotionScreen / 2.0f, kMotionScreen / 2.0f);
        v->SetScissor(0.0f, 0.0f, float(kMotionW), float(kMotionH));
    }
    if (HyCamera* c = CameraMgr_GetCamera(i)) {
        c->SetPosition(kMotionEye[0], kMotionEye[1], kMotionEye[2]);
        c->SetTarget(kMotionEye[0], kMotionEye[1], 0.0f);
        c->SetFovy(kMotionFovy);
    }
    DrawLayer_CreateTarget(7 + i, kMotionW, kMotionH, 0);
    const CPlayerData* p = Game_GetMemberPlayerData(m.member - 1);
    const int32_t female = p != nullptr && p->m_ICCardData.m_ICChrData.Sex != 0 ? 1 : 0;
    m.model = ModelObj_FromBank(kMotionScene, kMotionResource, "gekiha");
    if (m.model != nullptr) {
        m.model->SetLayerActive(3 + 2 * i + female, 1);
        m.model->SetElementValue(3 + 2 * i + female, 1, 1);
        m.model->Update(jbRandomFloat(100.0f));
    }
    HySetClearColor(1.0f, 0.796f, 0.906f, 0.0f);
    m.active = 1;
}

// The clear colour, the targets of layers 7-9 and viewports and cameras 0-2 as the screen found them.
void CContinueMap::RestoreScene()
{
    if (m_bSceneSaved == 0) {
        return;
    }
    HySetClearColor(m_aClearColour[0], m_aClearColour[1], m_aClearColour[2], m_aClearColour[3]);
    for (int32_t k = 0; k < 3; ++k) {
        if (m_aMotion[k].created != 0) {
            DrawLayer_ReleaseTarget(7 + k);
        }
        DrawLayer_SetRenderTarget(7 + k, m_aLayerTarget[k]);
        if (HyScreen* v = CameraMgr_GetViewport(k)) {
            v->CopyFrom(&m_aViewport[k]);
        }
        if (HyCamera* c = CameraMgr_GetCamera(k)) {
            const SavedCamera& saved = m_aCamera[k];
            c->SetPosition(saved.position[0], saved.position[1], saved.position[2]);
            c->SetTarget(saved.target[0], saved.target[1], saved.target[2]);
            c->SetFovy(saved.fovy);
        }
    }
    m_bSceneSaved = 0;
}

// One reward granted; with the last one this play's stamps go onto the player's record.
void CContinueMap::Reward()
{
    if (m_iPendingRewards > 0) {
        --m_iPendingRewards;
    }
    if (m_iPendingRewards == 0) {
        ApplyThisPlay();
        // A card player's play is saved with it (the offer waits for the save).
        const CPlayerData* own = Game_GetOwnPlayerData();
        if (own != nullptr && own->m_iCardKind != 0 && m_iSaveDisplay == 0) {
            m_iSaveDisplay = 1;
            GuideMgr_SetErrorEnable(0);
            m_Guide.SetVisible(1);
        }
    }
}

// The save display: started when asked for, a step a frame, its end heard and the guide let go.
void CContinueMap::SaveStep(float dt)
{
    if (m_iSaveDisplay == 1) {
        m_PlayerSave.Start();
        m_iSaveDisplay = 2;
        return;
    }
    if (m_iSaveDisplay != 2) {
        return;
    }
    m_fSaveTimer += dt;
    const int32_t r = m_PlayerSave.Update();
    if (r == PLAYERSAVE_RUNNING) {
        return;
    }
    PlaySe(r == PLAYERSAVE_SAVED ? "se/save_end.adx" : "se/save_not_end.adx", r == PLAYERSAVE_SAVED ? 482 : 483);
    GuideMgr_SetErrorEnable(0);
    m_Guide.ClearNextClip();
    m_Guide.SetClip(1);
    m_Guide.SetFrame(0.0f);
    m_Guide.SetAutoHide(1);
    m_iSaveDisplay = r == PLAYERSAVE_SAVED ? 3 : 4;
}

// State 9: the offer waits for a running save; after a failed one its message first (m_iSub 1 once
// opened).
void CContinueMap::SaveWait()
{
    if (m_pDialog != nullptr) {
        return;
    }
    if (m_iSub == 1) {
        Next(CMAP_OFFER);
        return;
    }
    if (m_iSaveDisplay == 1 || m_iSaveDisplay == 2) {
        m_fTimer = 0.0f;
        return;
    }
    if (m_iSaveDisplay != 4) {
        if (m_fTimer >= 60.0f || TouchPanel_IsTrigger() != 0) {
            Next(CMAP_OFFER);
        }
        return;
    }
    const CPlayerData* own = Game_GetOwnPlayerData();
    const int32_t error = m_PlayerSave.GetError();
    int32_t message = 16;
    if (error == 3 || error == 4) {
        message = 67;
        BackUpUnsavedCard();
    } else if (own == nullptr) {
        message = 16;
    } else if (Game_IsCardSaveFailed() != 0) {
        message = 67;
    } else if (own->m_iHasMobileProperty != 0) {
        message = 61;
    }
    OpenDialog(&m_pDialog, 2, message);
    m_iSub = 1;
}

void CContinueMap::EnterOffer()
{
    m_bMapDim = 1;
    if (m_iContinueStamps > 0) {
        const int32_t v = std::min(m_iContinueStamps, 6) - 1;
        PlayVoice(kStampVoices[v], kStampVoiceColumns[v]);
    }
    m_iDecision = 0;
    m_iCountdown = 11;
    m_bCreditsReady = CreditsReady() ? 1 : 0;
    CSprite& base = m_Sprites[CM_BASE];
    EnterAt(&base, 8, 9);
    ValueClip(&base, 3, m_iContinueStamps);
    ValueClip(&base, 4, MapStamp_GetStampNum(6) > 0 ? 1 : 0);
    base.SetClip(8);
    if (m_bCreditsReady == 0) {
        CSprite& cb = m_Sprites[CM_CONTINUE_BASE];
        EnterAt(&cb, 5, 7);
        ValueClip(&cb, 3, CreditsMissing());
        ValueClip(&cb, 4, Credit_GetCredits(0) > 0 ? 1 : 0);
        cb.SetClip(5);
    }
    EnterAt(&m_Sprites[CM_YES], 0, m_bCreditsReady != 0 ? 2 : 4);
    EnterAt(&m_Sprites[CM_NO], 0, 2);
    m_Sprites[CM_YES].AttachTo(&base, 47);
    m_Sprites[CM_NO].AttachTo(&base, 48);
    CSprite& timer = m_Sprites[CM_TIMER];
    timer.SetVisible(1);
    timer.SetAutoHide(0);
    timer.ClearNextClip();
    timer.SetClip(0);
    timer.SetFrame(0.0f);
    timer.SetLoop(0);
    Digits(&timer, m_iCountdown - 1, 2, 2);
    timer.SetClip(0);
    timer.SetFrame(0.0f);
    ShowDayBonus();
}

// The next day title's notice beside the offer: its bonus, the title it rewards on a plate.
void CContinueMap::ShowDayBonus()
{
    if (m_aDayBonus[0] <= 0) {
        return;
    }
    PlayVoice("se/GP_Levelup.adx", 254);
    CSprite& d = m_Sprites[CM_DAY_BONUS];
    BeginShow(&d);
    for (int32_t channel = 5; channel <= 9; ++channel) {
        ValueClip(&d, channel, 10);
    }
    const CPlayerData* own = Game_GetOwnPlayerData();
    const bool high = own != nullptr && own->m_ICCardData.m_PlayerStatus.RankV3 >= 40;
    ValueClip(&d, 4, high ? 1 : 0);
    if (high) {
        Digits(&d, m_aDayBonus[2], 3, 7);
    } else {
        Digits(&d, m_aDayBonus[2], 5, 5);
    }
    // The licence level the panel tests is the one the play started with.
    const bool licence = own != nullptr && own->HasLicence() != 0 && own->m_iLicenceAtStart >= 2;
    ValueClip(&d, 10, licence ? 2 : 0);
    const float lift = licence ? 120.0f : 128.0f;
    if (m_aDayBonus[1] > 0) {
        d.Evaluate(0);
        m_TitlePlate.Set(m_aDayBonus[1], 0, d.GetPriority() - 2, 1, 0);
        const SpriteElementValues* at = d.GetElementValues(48);
        m_TitlePlate.SetPos(at != nullptr ? at->x - 13.0f : 0.0f, at != nullptr ? at->y - lift : 0.0f, 1.0f, 1.0f);
        m_TitlePlate.FadeIn(0);
        ValueClip(&d, 3, 0);
    } else {
        ValueClip(&d, 3, 1);
    }
    d.SetClip(11);
    d.SetFrame(0.0f);
    d.SetNextClip(2);
    d.Evaluate(0);
}

// The countdown, a coin's restart, the credits becoming ready, and YES/NO.
void CContinueMap::OfferStep()
{
    CSprite& timer = m_Sprites[CM_TIMER];
    if (ContinueOffer_CountdownStep(&timer, &m_iCountdown)) {
        m_iDecision = 2;
    }
    if (Credit_IsTextChanged() != 0) {
        ContinueOffer_RestartCountdown(&timer, &m_iCountdown, 10);
    }
    if (m_bCreditsReady == 0) {
        if (CreditsReady()) {
            m_bCreditsReady = 1;
            CSprite& cb = m_Sprites[CM_CONTINUE_BASE];
            cb.ClearNextClip();
            cb.SetClip(6);
            cb.SetFrame(0.0f);
            cb.SetAutoHide(1);
            CSprite& yes = m_Sprites[CM_YES];
            yes.ClearNextClip();
            yes.SetClip(2);
            yes.SetFrame(0.0f);
        } else {
            ValueClip(&m_Sprites[CM_CONTINUE_BASE], 3, CreditsMissing());
            ValueClip(&m_Sprites[CM_CONTINUE_BASE], 4, Credit_GetCredits(0) > 0 ? 1 : 0);
            m_Sprites[CM_CONTINUE_BASE].SetClip(7);
        }
    }
    if (m_iDecision == 0) {
        m_iDecision = ContinueOffer_Decide(&m_Touch, [this] { return m_bCreditsReady != 0 && Credit_Pay(0, 1) != 0; });
    }
    if (m_iDecision != 0) {
        Next(CMAP_DECISION);
    }
}

// A paid YES: the continue's stamps on the card, the continued play's start, the card written.
void CContinueMap::Continuing()
{
    CPlayerData* own = Game_GetOwnPlayerData();
    if (own != nullptr && own->m_ICCardData.m_PlayerStatus.SpPlayerId == 0) {
        MapStampCard card;
        card.Reset();
        card.LoadLive(own);
        card.AddCardStamps(m_iContinueStamps, MAPCARD_SPECIAL);
        card.Store(own, 1);
    }
    CGame::ContinueEnd();
    ContinueSave_StartPlay(SAVE_MAP, 0);
    m_Save.form = SAVE_MAP;
    if (m_bICCardUser != 0 && g_pGame != nullptr && ContinueSave_Start(&m_Save, &m_pDialog)) {
        Next(CMAP_SAVING);
    } else {
        Next(CMAP_SAVED);
    }
}

void CContinueMap::Update()
{
    if (m_bSetUp == 0) {
        if (!Loaded()) {
            return;
        }
        Build();
        Next(CMAP_MAP);
    }
    const float dt = FrameTimer_GetFrameDelta();
    m_fTimer += dt;
    Step();
    if (m_fBonusSoundDelay > 0.0f) {
        m_fBonusSoundDelay -= dt;
        if (m_fBonusSoundDelay <= 0.0f) {
            m_fBonusSoundDelay = 0.0f;
            PlaySe("se/bonus_stamp.adx", 372);
            Dim(0);
            if (LimitedSpMatch_IsOpen() != 0) {
                PlayVoice("system_mirk/500000025.adx", 570);
            } else {
                PlayVoice("system_mirk/500000024.adx", 569);
            }
            OpenSkipBar();
        }
    }
    if (m_fReachSoundDelay > 0.0f) {
        m_fReachSoundDelay -= dt;
        if (m_fReachSoundDelay <= 0.0f) {
            m_fReachSoundDelay = 0.0f;
            PlaySe("se/545_chiho_reach.adx", 182);
        }
    }
    for (int32_t i = 0; i < 3; ++i) {
        if (m_aMotion[i].active != 0 && m_aMotion[i].model != nullptr) {
            const int32_t old = DrawLayer_GetCurrentIndex();
            DrawLayer_Select(7 + i);
            m_aMotion[i].model->Update(dt);
            DrawLayer_Select(old);
        }
    }
    for (int32_t i = 0; i < 3; ++i) {
        if (m_aPlateOn[i] != 0) {
            m_aPlates[i].Update();
        }
    }
    SaveStep(dt);
    m_Map.SetMode(1);
    m_Map.Update();
    m_Card.Update();
    for (CSprite& s : m_Sprites) {
        s.UpdateScaled(1.0f);
        s.Evaluate(0);
    }
    m_Guide.Evaluate(0);
    m_Guide.UpdateScaled(1.0f);
    m_TitlePlate.Update();
}

// ---- the states
//
// Each row: what the state does each frame, what it does as it is entered and as it is left. The
// state clock (m_fTimer) counts before the step; a state's steps also count in m_iSub and start the
// clock over, so it is the screen's own.

const ScreenPhase<CContinueMap> CContinueMap::kPhases[] = {
    {CMAP_MAP, "map", 0.0f, CMAP_LEVEL, &CContinueMap::MapShown, &CContinueMap::EnterMap},
    {CMAP_LEVEL, "level", 0.0f, CMAP_LEVEL_SHRINK, &CContinueMap::LevelShown, &CContinueMap::EnterLevel},
    {CMAP_LEVEL_SHRINK, "level shrink", 0.0f, CMAP_DEFEATED, &CContinueMap::LevelShrunk,
     &CContinueMap::EnterLevelShrink},
    {CMAP_DEFEATED, "defeated", 0.0f, CMAP_DEFEATED_HOLD, &CContinueMap::DefeatedShown, &CContinueMap::EnterDefeated},
    {CMAP_DEFEATED_HOLD, "defeated hold", 0.0f, CMAP_STAMPING_OPEN, &CContinueMap::DefeatedHeld},
    {CMAP_STAMPING_OPEN, "stamping open", 0.0f, CMAP_STAMPING, &CContinueMap::StampingOpened,
     &CContinueMap::EnterStamping},
    {CMAP_STAMPING, "stamping", 0.0f, CMAP_SERVICE, &CContinueMap::Stamping, &CContinueMap::EnterStamped,
     &CContinueMap::CloseSkipBar},
    {CMAP_SERVICE, "service panel", 0.0f, CMAP_SERVICE_ADD, &CContinueMap::ServicePanel,
     &CContinueMap::EnterServicePanel, &CContinueMap::LeaveServicePanel},
    {CMAP_SERVICE_ADD, "service stamps", 0.0f, CMAP_STAMP_INFO, &CContinueMap::AddServiceStamps},
    {CMAP_SAVE_WAIT, "save wait", 0.0f, CMAP_OFFER, &CContinueMap::SaveWait},
    {CMAP_OFFER, "offer", 0.0f, CMAP_DECISION, &CContinueMap::OfferStep, &CContinueMap::EnterOffer,
     &CContinueMap::LeaveOffer},
    {CMAP_DECISION, "decision", 0.0f, CMAP_CONTINUE_PANEL, &CContinueMap::Decided, &CContinueMap::EnterDecision,
     &CContinueMap::LeaveDecision},
    {CMAP_CONTINUE_PANEL, "continue panel", 0.0f, CMAP_CONTINUE_ADD, &CContinueMap::ServicePanel,
     &CContinueMap::EnterContinuePanel, &CContinueMap::LeaveServicePanel},
    {CMAP_CONTINUE_ADD, "continue stamps", 0.0f, CMAP_CLOSE, &CContinueMap::AddContinueStamps},
    {CMAP_CLOSE, "close", 0.0f, CMAP_CLOSE, &CContinueMap::Closing, &CContinueMap::EnterClose},
    {CMAP_SAVING, "saving", 0.0f, CMAP_SAVED, &CContinueMap::Saving},
    {CMAP_SAVED, "saved", 0.0f, CMAP_SAVED, &CContinueMap::Saved},
    {CMAP_BACKUP, "backup", 0.0f, CMAP_GUEST, &CContinueMap::DialogClosed, &CContinueMap::EnterBackUp},
    {CMAP_GUEST, "guest", 0.0f, CMAP_SAVED, &CContinueMap::DialogClosed, &CContinueMap::EnterGuest},
    {CMAP_INFO_DELAY, "info delay", 0.0f, CMAP_RIVAL_INFO, &CContinueMap::InfoDelay},
    {CMAP_RIVAL_INFO, "rival info", 0.0f, CMAP_RIVAL_INFO_OK, &CContinueMap::InfoShown, &CContinueMap::EnterInfo},
    {CMAP_RIVAL_INFO_OK, "rival info ok", 0.0f, CMAP_RIVAL_INFO_LEAVE, &CContinueMap::InfoOk,
     &CContinueMap::EnterInfoOk},
    {CMAP_RIVAL_INFO_LEAVE, "rival info leave", 0.0f, CMAP_SERVICE, &CContinueMap::RivalInfoDone,
     &CContinueMap::EnterInfoLeave},
    {CMAP_STAMP_INFO, "stamp info", 0.0f, CMAP_STAMP_INFO_OK, &CContinueMap::InfoShown, &CContinueMap::EnterInfo},
    {CMAP_STAMP_INFO_OK, "stamp info ok", 0.0f, CMAP_STAMP_INFO_LEAVE, &CContinueMap::InfoOk,
     &CContinueMap::EnterInfoOk},
    {CMAP_STAMP_INFO_LEAVE, "stamp info leave", 0.0f, CMAP_SAVE_WAIT, &CContinueMap::StampInfoDone,
     &CContinueMap::EnterInfoLeave},
    {CMAP_CARD_FULL, "card full", 0.0f, CMAP_FULL_BONUS, &CContinueMap::CardFullDelay, &CContinueMap::EnterCardFull},
    {CMAP_FULL_BONUS, "full bonus", 0.0f, CMAP_FULL_BONUS_END, &CContinueMap::FullBonus, &CContinueMap::EnterFullBonus},
    {CMAP_FULL_BONUS_END, "full bonus end", 0.0f, CMAP_SERVICE_ADD, &CContinueMap::CardFullStep,
     &CContinueMap::EnterFullBonusEnd, &CContinueMap::LeaveFullBonus},
    {CMAP_ANNOUNCE, "announce", 0.0f, CMAP_ANNOUNCE_AREA, &CContinueMap::Announce, &CContinueMap::EnterAnnounce},
    {CMAP_ANNOUNCE_AREA, "announce area", 0.0f, CMAP_ANNOUNCE_LEAVE, &CContinueMap::AnnounceArea,
     &CContinueMap::EnterAnnounceArea, &CContinueMap::CloseSkipBar},
    {CMAP_ANNOUNCE_LEAVE, "announce leave", 0.0f, CMAP_SUPER_CHANCE, &CContinueMap::AnnounceLeft,
     &CContinueMap::EnterAnnounceLeave},
    {CMAP_SUPER_CHANCE, "super chance", 0.0f, CMAP_ANNOUNCE, &CContinueMap::SuperChance,
     &CContinueMap::EnterSuperChance},
    {CMAP_VIP_CARD, "vip card", 0.0f, CMAP_ANNOUNCE, &CContinueMap::VipCard, &CContinueMap::EnterVipCard},
    {CMAP_REACH, "reach", 0.0f, CMAP_REACH_LEAVE, &CContinueMap::Reach, &CContinueMap::EnterReach,
     &CContinueMap::CloseSkipBar},
    {CMAP_REACH_LEAVE, "reach leave", 0.0f, CMAP_REACH, &CContinueMap::ReachLeft, &CContinueMap::EnterAnnounceLeave},
    {CMAP_REACH_STAMPED, "reach stamped", 0.0f, CMAP_SERVICE, &CContinueMap::StampedAfterAnnounce},
    {CMAP_END_MESSAGE, "end message", 0.0f, CMAP_SAVE_WAIT, &CContinueMap::DialogClosed,
     &CContinueMap::EnterEndMessage},
};

void CContinueMap::EnterMap()
{
    for (int32_t i = 0; i < m_iDefeated; ++i) {
        m_aPlates[i].Init(8);
        m_aPlates[i].SetPriority(2000);
        m_aPlates[i].SetPlayer(MapStamp_GetDefeatedMember(i), 0, 1);
        m_aPlateOn[i] = 1;
    }
    m_Map.LoadLayout();
    m_Map.SetMode(1);
    m_Map.InitFromPlayer(1);
    m_Map.SetGauge(&m_Card);
    m_Card.Load();
    m_Card.Open();
    EnterAt(&m_Sprites[CM_JP], 0, 2);
}

void CContinueMap::EnterLevel()
{
    const int32_t lap = m_Stamps.GetLap();
    if (MapStamp_IsLevelIntro() == 0) {
        CSprite& small = m_Sprites[CM_JP + m_iSmallLevel];
        BeginShow(&small);
        small.SetClip(2);
        if (lap != 4) {
            WzMisc::DrawSpriteCell(&small, 3, lap);
        }
    } else {
        PlaySe("se/536_seihasiro_logo_appear.adx", 179);
        CSprite& big = m_Sprites[CM_JP + m_iBigLevel];
        EnterAt(&big, 0, 2);
        big.SetLoop(1);
        const int32_t level = std::clamp(m_Stamps.GetLevel(), 0, 9);
        Voice(700000185 + level, 1043 + level);
        if (lap != 4) {
            WzMisc::DrawSpriteCell(&big, 3, lap);
        }
        OpenSkipBar();
    }
}

void CContinueMap::EnterLevelShrink()
{
    CloseSkipBar();
    PlaySe("se/536_seihasiro_logo_shrink.adx", 180);
    Leave(&m_Sprites[CM_JP + m_iBigLevel]);
    CSprite& small = m_Sprites[CM_JP + m_iSmallLevel];
    EnterAt(&small, 0, 2);
    if (m_Stamps.GetLap() != 4) {
        WzMisc::DrawSpriteCell(&small, 3, m_Stamps.GetLap());
    }
}

void CContinueMap::EnterDefeated()
{
    PlaySe("se/yoro_window.adx", 516);
    Voice(700000170, 1028);
    Dim(1);
    CSprite& base = m_Sprites[CM_GEKIHA_BASE];
    EnterAt(&base, 0, 2);
    WzMisc::DrawSpriteCell(&base, 4, m_iDefeated);
    base.Evaluate(0);
    for (int32_t i = 0; i < m_iDefeated; ++i) {
        CSprite& plate = m_Sprites[CM_PLATE_BASE + i];
        EnterAt(&plate, 0, 1);
        WzMisc::DrawSpriteCell(&plate, m_aStatus[i] == 1 ? 3 : m_aStatus[i] == 2 ? 4 : 2, m_aArea[i]);
        WzMisc::DrawSpriteCell(&plate, 6, m_aRankMark[i]);
        plate.AttachTo(&base, 76 + i);
        CSprite& mark = m_Sprites[CM_GEKIHA_R + i];
        mark.SetVisible(1);
        mark.AttachTo(&base, 76 + i);
    }
    for (int32_t i = 0; i < m_iDefeated; ++i) {
        const int32_t x = m_iDefeated == 1 ? 512 : m_iDefeated == 2 ? 332 + 360 * i : 258 + 254 * i;
        StartDefeatMotion(i, x, 336);
    }
    for (int32_t i = 0; i < m_iDefeated; ++i) {
        m_aPlatePos[i][0] = float(m_iDefeated == 1 ? 512 : m_iDefeated == 2 ? 332 + 360 * i : 258 + 254 * i);
        m_aPlatePos[i][1] = 540.0f;
        m_aPlates[i].OpenDetail();
    }
    OpenSkipBar();
}

void CContinueMap::EnterStamping()
{
    CSprite& base = m_Sprites[CM_GEKIHA_BASE];
    base.SetLoop(0);
    base.SetClip(3);
    base.SetFrame(0.0f);
    base.ClearNextClip();
    for (int32_t i = 0; i < m_iDefeated; ++i) {
        CSprite& plate = m_Sprites[CM_PLATE_BASE + i];
        plate.ClearNextClip();
        plate.SetClip(5);
        plate.SetFrame(0.0f);
        plate.SetAutoHide(1);
        m_Sprites[CM_GEKIHA_R + i].SetVisible(0);
        m_aMotion[i].active = 0;
        m_aPlates[i].Release();
        m_aPlateOn[i] = 0;
    }
    int32_t kinds[3] = {};
    for (int32_t i = 0; i < m_iDefeated; ++i) {
        kinds[i] = m_aStatus[i];
    }
    m_Map.StartStamping(m_iDefeated, m_aArea, kinds);
    OpenSkipBar();
}

void CContinueMap::EnterStamped()
{
    Leave(&m_Sprites[CM_GEKIHA_BASE]);
    Dim(0);
    m_Map.m_fHold = 0.0f;
}

void CContinueMap::EnterServicePanel()
{
    m_iAdded = 0;
    if (m_bFirstPlayService != 0) {
        PlaySe("se/service_stamp.adx", 491);
        Voice(200000092, 93);
    } else {
        PlaySe("se/552_zannen.adx", 188);
        Voice(500000028, 573);
    }
    EnterPanel(m_iBonusStamps, m_bFirstPlayService != 0 ? 0 : 2);
    OpenSkipBar();
}

void CContinueMap::EnterDecision()
{
    if (m_iDecision == 1) {
        PlaySe("se/20_Kettei.adx", 22);
        m_Sprites[CM_YES].SetClip(3);
    } else {
        PlaySe("se/Cancel.adx", 217);
        m_Sprites[CM_NO].SetClip(3);
    }
    m_Sprites[CM_YES].SetFrame(0.0f);
    m_Sprites[CM_NO].SetFrame(0.0f);
}

void CContinueMap::EnterContinuePanel()
{
    m_iAdded = 0;
    Voice(200000093, 94);
    PlaySe("se/Levelup_Logo.adx", 302);
    EnterPanel(m_iContinueStamps, 1);
    OpenSkipBar();
}

void CContinueMap::EnterClose()
{
    Dim(0);
    PlaySe("se/slide_out.adx", 499);
    Leave(&m_Sprites[CM_JP + m_iSmallLevel]);
    m_Map.CloseAll();
    m_Card.Close();
}

void CContinueMap::EnterBackUp() { ContinueSave_BackUp(&m_pDialog); }

void CContinueMap::EnterGuest()
{
    m_bICCardUser = 0;
    ContinueSave_MakeGuest(&m_Save, &m_pDialog);
}

void CContinueMap::EnterInfo()
{
    PlaySe("se/Kikon.adx", 294);
    EnterAt(&m_Sprites[m_Phase.Phase() == 20 ? CM_INFO_RIVAL : CM_INFO_STAMP], 0, 2);
}

void CContinueMap::EnterInfoOk()
{
    PlaySe("se/20_Kettei.adx", 22);
    CSprite& panel = m_Sprites[m_Phase.Phase() == 21 ? CM_INFO_RIVAL : CM_INFO_STAMP];
    panel.ClearNextClip();
    panel.SetLoop(0);
    panel.SetClip(3);
    panel.SetFrame(0.0f);
}

void CContinueMap::EnterInfoLeave() { Leave(&m_Sprites[m_Phase.Phase() == 22 ? CM_INFO_RIVAL : CM_INFO_STAMP]); }

void CContinueMap::EnterCardFull()
{
    CloseSkipBar();
    m_Sprites[CM_BLACK].SetPriority(3996);
}

void CContinueMap::EnterFullBonus()
{
    m_fBonusSoundDelay = 90.0f;
    if (LimitedSpMatch_IsOpen() != 0) {
        CSprite& panel = m_Sprites[CM_BONUS_GENTEI];
        EnterAt(&panel, 0, 2);
        MapStamp_ShowLimitedMatchDates(&panel, 11, 3);
    } else {
        EnterAt(&m_Sprites[CM_BONUS_SPMATCH], 0, 2);
    }
}

void CContinueMap::EnterFullBonusEnd()
{
    for (int32_t s : {CM_BONUS_GENTEI, CM_BONUS_SPMATCH}) {
        CSprite& panel = m_Sprites[s];
        if (panel.IsVisible() != 0) {
            panel.JumpToEnd();
            panel.Evaluate(0);
            Leave(&panel);
        }
    }
    CloseSkipBar();
}

void CContinueMap::EnterAnnounce() { m_bAnnounced = 1; }

void CContinueMap::EnterAnnounceArea() { AnnounceStep(false); }

void CContinueMap::EnterSuperChance() { BonusChance_Create(this, 1); }

void CContinueMap::EnterVipCard() { NickNameGet_Create(this, 10000, GameParam_GetVipCardParam2(2)); }

void CContinueMap::EnterAnnounceLeave()
{
    for (int32_t s = CM_JP + 9; s <= CM_JP_WORLD; ++s) {
        Leave(&m_Sprites[s]);
    }
}

void CContinueMap::EnterReach() { AnnounceStep(true); }

void CContinueMap::EnterEndMessage()
{
    CloseDialog(&m_pDialog);
    PlaySe("se/Kikon.adx", 294);
    Dim(1);
    m_pDialog = new CSysDialog{};
    SysDialog_Open(m_pDialog, 1, m_iEndMessage, 2000, m_iEndMessage == 29 ? SysDialog_FormatAmPm() : nullptr, 0);
}

void CContinueMap::LeaveServicePanel()
{
    CSprite& panel = m_Sprites[CM_SERVICE];
    panel.JumpToEnd();
    panel.Evaluate(0);
    Leave(&panel);
}

void CContinueMap::LeaveOffer() { Leave(&m_Sprites[CM_TIMER]); }

void CContinueMap::LeaveDecision()
{
    Dim(0);
    for (int32_t s : {CM_BASE, CM_CONTINUE_BASE, CM_YES, CM_NO, CM_DAY_BONUS}) {
        Leave(&m_Sprites[s]);
    }
    m_TitlePlate.FadeOut(0);
}

void CContinueMap::LeaveFullBonus() { m_Sprites[CM_BLACK].SetPriority(3950); }

void CContinueMap::MapShown()
{
    if (m_fTimer >= 30.0f) {
        Next(CMAP_LEVEL);
    }
}

void CContinueMap::LevelShown()
{
    if (MapStamp_IsLevelIntro() == 0) {
        if (m_fTimer >= 60.0f) {
            AfterLevel();
        }
    } else {
        CSprite& big = m_Sprites[CM_JP + m_iBigLevel];
        if (big.GetClip() == 2) {
            big.SetLoop(0);
        }
        if (m_fTimer >= 180.0f || IsSkipped()) {
            Next(CMAP_LEVEL_SHRINK);
        }
    }
}

void CContinueMap::LevelShrunk()
{
    if (m_fTimer >= 90.0f) {
        AfterLevel();
    }
}

void CContinueMap::DefeatedShown()
{
    if (m_fTimer >= 60.0f || IsSkipped()) {
        Next(CMAP_DEFEATED_HOLD);
    }
}

void CContinueMap::DefeatedHeld()
{
    if (m_fTimer >= 90.0f || IsSkipped()) {
        Next(CMAP_STAMPING_OPEN);
    }
}

void CContinueMap::StampingOpened()
{
    if (m_fTimer >= 90.0f || IsSkipped()) {
        Next(CMAP_STAMPING);
    }
}

void CContinueMap::Stamping()
{
    if (IsSkipped()) {
        m_Map.FinishStamping();
    }
    if ((CardFull() || m_Map.IsLevelUp() != 0) && m_bAnnounced == 0) {
        Dim(1);
        m_Sprites[CM_BLACK].SetPriority(CardFull() ? 3996 : 3950);
    }
    if (m_Map.IsStampingDone() != 0) {
        if (NewToAnnounce()) {
            Next(CMAP_ANNOUNCE);
        } else {
            AfterStamping(false);
        }
    }
}

void CContinueMap::ServicePanel()
{
    if (m_fTimer >= 150.0f || IsSkipped()) {
        OpenSkipBar();
        Next(m_Phase.Phase() + 1);
    }
}

void CContinueMap::AddServiceStamps()
{
    if (StampStep(m_iBonusStamps, 90.0f)) {
        m_iFullTarget = 1;
        Next(CMAP_CARD_FULL);
    } else if (m_iSub == 2) {
        CloseSkipBar();
        if (m_bFirstPlayService != 0) {
            Next(CMAP_STAMP_INFO);
        } else {
            ToTheEnd();
        }
    }
}

void CContinueMap::AddContinueStamps()
{
    if (StampStep(m_iContinueStamps, 90.0f)) {
        m_iFullTarget = 2;
        Next(CMAP_CARD_FULL);
    } else if (m_iSub == 2) {
        CloseSkipBar();
        Next(CMAP_CLOSE);
    }
}

void CContinueMap::Decided()
{
    if (m_fTimer >= 40.0f) {
        if (m_iDecision == 1) {
            g_continued = 1;
            Continue_SetContinued();
            Next(CMAP_CONTINUE_PANEL);
        } else {
            Next(CMAP_CLOSE);
        }
    }
}

void CContinueMap::Closing()
{
    if (m_fTimer >= 30.0f) {
        if (m_iDecision == 1) {
            Continuing();
        } else {
            Kill();
        }
    }
}

void CContinueMap::Saving()
{
    switch (ContinueSave_Step(&m_Save, &m_pDialog)) {
    case SAVE_WRITTEN: Next(CMAP_SAVED); break;
    case SAVE_FAILED: Next(CMAP_BACKUP); break;
    default: break;
    }
}

void CContinueMap::Saved()
{
    if (m_pDialog == nullptr && m_fTimer >= 30.0f) {
        Kill();
    }
}

void CContinueMap::InfoDelay()
{
    if (m_fTimer > 90.0f) {
        Next(CMAP_RIVAL_INFO);
    }
}

void CContinueMap::InfoShown()
{
    if ((TouchArea_HitTest(&m_InfoTouch) != 0 && TouchArea_IsHit(&m_InfoTouch, "OK") != 0) ||
        TouchPanel_IsTrigger() != 0) {
        Next(m_Phase.Phase() + 1);
    } else if (m_fTimer > 420.0f) {
        Next(m_Phase.Phase() + 2);
    }
}

void CContinueMap::InfoOk()
{
    if (m_fTimer > 30.0f) {
        Next(m_Phase.Phase() + 1);
    }
}

void CContinueMap::RivalInfoDone()
{
    if (m_fTimer > 30.0f) {
        if (NewToAnnounce()) {
            Next(CMAP_ANNOUNCE);
        } else if (NoBonusStamps()) {
            ToTheEnd();
        } else {
            Next(CMAP_SERVICE);
        }
    }
}

void CContinueMap::StampInfoDone()
{
    if (m_fTimer > 30.0f) {
        ToTheEnd();
    }
}

void CContinueMap::CardFullDelay()
{
    if (m_fTimer >= 60.0f) {
        Next(CMAP_FULL_BONUS);
    }
}

void CContinueMap::FullBonus()
{
    if (m_fTimer >= 360.0f || IsSkipped()) {
        Next(CMAP_FULL_BONUS_END);
    }
}

void CContinueMap::Announce()
{
    if (m_fTimer >= 90.0f || TouchPanel_IsTrigger() != 0) {
        Next(CMAP_ANNOUNCE_AREA);
    }
}

void CContinueMap::AnnounceArea()
{
    if (m_fTimer >= 200.0f || IsSkipped()) {
        Next(CMAP_ANNOUNCE_LEAVE);
    }
}

void CContinueMap::AnnounceLeft()
{
    if (m_fTimer >= 40.0f) {
        Next(m_iAnnounce == 9 && m_Stamps.GetLap() == 4 ? CMAP_VIP_CARD : CMAP_SUPER_CHANCE);
    }
}

void CContinueMap::SuperChance()
{
    // The super chance: m_iSub is the reward-shown flag. A chance that made no screen, or whose
    // screen went before a box was chosen, still counts its reward (its prize was granted).
    if (m_iSub == 0 && (BonusChance_IsDecided() != 0 || BonusChance_IsEnd() != 0)) {
        m_iSub = 1;
        Reward();
    }
    if (BonusChance_IsEnd() != 0) {
        Next(CMAP_ANNOUNCE);
    }
}

void CContinueMap::VipCard()
{
    // The whole country's VIP card (its reward was the region's that completed it).
    if (NickNameGet_IsEnd() != 0) {
        NickNameGet_Delete();
        Next(CMAP_ANNOUNCE);
    }
}

void CContinueMap::Reach()
{
    if (m_fTimer >= 180.0f || IsSkipped()) {
        Next(CMAP_REACH_LEAVE);
    }
}

void CContinueMap::ReachLeft()
{
    if (m_fTimer >= 40.0f) {
        Next(CMAP_REACH);
    }
}

void CContinueMap::StampedAfterAnnounce() { AfterStamping(true); }

void CContinueMap::DialogClosed()
{
    if (m_pDialog == nullptr) {
        if (m_Phase.Phase() == 17) {
            Next(CMAP_GUEST);
        } else if (m_Phase.Phase() == 18) {
            Next(CMAP_SAVED);
        } else if (m_iEndReason == CM_END_FULL || m_iEndReason == CM_END_CLOSING) {
            m_iDecision = 2;
            Next(CMAP_CLOSE);
        } else {
            Next(CMAP_SAVE_WAIT);
        }
    }
}

void CContinueMap::Step()
{
    RunPhases(kPhases);
    StepDialog(&m_pDialog);
}

void CContinueMap::Draw()
{
    if (m_bSetUp == 0) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kResultLayer);
    for (int32_t i = 0; i < 3; ++i) {
        if (m_aPlateOn[i] != 0 && m_aPlatePos[i][1] > 0.0f) {
            m_aPlates[i].Draw(m_aPlatePos[i]);
        }
    }
    m_Map.Draw();
    m_Card.Draw();
    for (int32_t i = 0; i < CM_SPRITES; ++i) {
        if (i != CM_TIMER && m_Sprites[i].IsVisible() != 0) {
            m_Sprites[i].Draw(nullptr);
        }
    }
    const bool idle = DefeatScenesShown();
    for (int32_t i = 0; i < 3; ++i) {
        DefeatMotion& m = m_aMotion[i];
        m_Sprites[CM_GEKIHA_R + i].SetVisible(idle && m.active != 0 ? 1 : 0);
        if (idle && m.active != 0 && m.model != nullptr) {
            DrawLayer_Select(7 + i);
            m.model->Draw();
            ++m.draws;
            // The layer's picture on the result layer, its texels sampled at their centres (the
            // target's rows run upwards).
            DrawLayer_Select(kResultLayer);
            const float u = 0.5f / float(kMotionW), v = 0.5f / float(kMotionH);
            WzMisc::DrawTexQuadUv(float(m.x), float(m.y), float(kMotionW), float(kMotionH), u, 1.0f - v,
                                  1.0f - 2.0f * u, -(1.0f - 2.0f * v), DrawLayer_GetTexture(7 + i), kMotionPriority,
                                  0xFFFFFFFFu);
        }
    }
    if (m_Guide.IsVisible() != 0) {
        DrawLayer_Select(kGuideLayer);
        m_Guide.Draw(nullptr);
    }
    DrawLayer_Select(kTimerLayer);
    if (m_Sprites[CM_TIMER].IsVisible() != 0) {
        m_Sprites[CM_TIMER].Draw(nullptr);
    }
    DrawDialog(m_pDialog);
    m_TitlePlate.Draw();
    if (m_Sprites[CM_DAY_BONUS].IsVisible() != 0 && m_aDayBonus[0] != 0) {
        PrintDayNotice(m_Sprites[CM_DAY_BONUS], m_aDayBonus[0], m_Sprites[CM_DAY_BONUS].GetPriority() - 2);
    }
    DrawLayer_Select(old);
}

// The defeat scenes once more; the defeated opponent's costume shows from its scene's second frame.
void CContinueMap::Draw2()
{
    if (m_bSetUp == 0) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    for (int32_t i = 0; i < 3; ++i) {
        DefeatMotion& m = m_aMotion[i];
        if (DefeatScenesShown() && m.active != 0 && m.model != nullptr) {
            DrawLayer_Select(7 + i);
            m.model->Draw();
            if (m.draws == 2) {
                ChrMgr_SetPartsVisible(i + 1, 1);
            }
        }
    }
    DrawLayer_Select(old);
}
