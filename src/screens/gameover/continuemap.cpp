// continuemap.cpp -- the continue map (this play's stamps on the player's map, the end reasons, the
// offer with its countdown and credits, and the continue itself): its module calls, its parts built
// once the banks are in, the frame's update and the draw. The presentation is in
// continuemap_presentation.cpp, the states and their steps in continuemap_states.cpp.
#include "screens/gameover/continuemap.h"

#include <string>

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/services/closetime.h"
#include "app/services/credit.h"
#include "app/services/reboot.h"
#include "displays/chara/chrscene.h"
#include "game/cgame.h"
#include "game/game.h"
#include "graphics/hycamera.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/modules/modelobj.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "screens/flow/flowscreens.h"
#include "screens/gameover/internal/continuemap_parts.h"
#include "screens/gameover/internal/resultkit.h"
#include "screens/items/bonuschancescreen.h"
#include "screens/items/nicknameget.h"
#include "screens/items/nicknamemgr.h"
#include "screens/notices/notices.h"
#include "system/netmgr.h"

using namespace gameover;
using namespace continuemap;

namespace {

// A Rest of exactly 300 gives CM_END_FULL. With no earlier reason holding and the network up, 291
// to 299 gives CM_END_NEARFULL, while 290 still gives no reason at all.
constexpr int32_t kRestLimit = 300, kRestWarn = 290;
// Draw puts the save's guide on layer 62. Layer 64 takes the timer and also the dialog, the title
// plate and the day bonus text drawn after it.
constexpr int32_t kTimerLayer = 64, kGuideLayer = 62;

// Build joins these names into bank paths, so bank is the first part of the path and sheet names
// both the chart and the texture.
struct Item {
    const char* bank;
    const char* sheet;
    const char* anim;
    int32_t priority;
};
// The rows stand in the order of ContinueMapSprite, because Build uses one index for the row and
// for m_Sprites. A new sprite needs its enum entry and its row at the same place; a row too few
// would leave null names for Build to read. Code elsewhere also computes indices: the caption of
// region 3 is CM_JP + 8 + 3 = 29, the Hokuriku row.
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

// Only the banks behind kItems are waited for. The name plates' bank is asked for later, in Build,
// and does not hold up the first state.
bool Loaded()
{
    return DataBankMgr_IsLoaded("mapstamp") != 0 && DataBankMgr_IsLoaded("continue") != 0 &&
           DataBankMgr_IsLoaded("continue_map") != 0;
}

// The continue's stamps by how often this credit has continued.
int32_t ContinueStamps()
{
    // A count of 0 or less reads entry 2 of the stamp numbers, 1 reads entry 3, 2 reads entry 4,
    // and 3 or more stays at entry 5. The constructor takes the result once, so the number the
    // offer shows is the number Continuing adds.
    const int32_t n = Game_GetContinueCount0();
    return MapStamp_GetStampNum(n <= 0 ? 2 : n == 1 ? 3 : n == 2 ? 4 : 5);
}

} // namespace

// ---- module

void ContinueMap_Create(PnTask* parent)
{
    // Cleared before the new screen exists, so an answer from an earlier offer cannot be read as
    // this one's. It lives outside the screen, so ContinueMap_IsContinued still answers after the
    // screen is gone.
    g_continued = 0;
    CContinueMap::Create(parent);
}
// Also 1 before any screen was created, so it tells an ended offer from a running one only after
// ContinueMap_Create.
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
    m_Phase.Go(-1); // until the set-up (no phase of the table: entered and left before the first frame, untraced)
    TouchArea_Init(&m_Touch);
    // These are only requests: nothing here may build sprites from the three banks. Update polls
    // Loaded and calls Build once they are in.
    for (const char* bank : {"mapstamp", "continue_map", "continue"}) {
        DataBankMgr_ReqLoad(bank, 0, 0);
    }
    DataBankMgr_Flush();
    // This and the loading of m_Stamps come before SetUpPresentation, which reads the defeated
    // entries and the card's level and marks newly stamped areas in m_Stamps.
    MapStamp_SetupDefeated();
    m_bICCardUser = Game_IsICCardUser();
    m_Stamps.Reset();
    m_Stamps.LoadOwn(Game_GetOwnPlayerData());
    TouchArea_SetGroup(&m_Touch, "stamp/stamp_map");
    TouchArea_Init(&m_InfoTouch);
    TouchArea_SetGroup(&m_InfoTouch, "vs_result/star_explain");
    // A starting value only: EnterOffer sets 11 and shows one less, so the player first sees 10.
    m_iCountdown = 12;
    // The operation guide's sprite of the save, hidden until a save runs.
    m_Guide.Setup(DataBankMgr_GetPxc("guide/PXC/Wzv2_OperationGuid"), DataBankMgr_GetPxa("guide/PXA/OperationGuid_H"),
                  DataBankMgr_GetTex("guide/TEX/Wzv2_OperationGuid"), 1, 1.0f, 5000);
    m_Guide.SetClip(2);
    m_Guide.SetPriority(1988);
    m_Guide.SetFrame(0.0f);
    m_Guide.Evaluate(0);
    m_Guide.SetVisible(0);
    // Leaves the hidden guide on clip 0 with clip 2 to follow, so Reward only has to make it
    // visible. SaveStep later switches it to clip 1 and lets it hide itself.
    m_Guide.SetClip(0);
    m_Guide.SetNextClip(2);
    // The service stamps of this play.
    CPlayerData* own = Game_GetOwnPlayerData();
    // The game's first-play flag (the player's first network four-player game), not the card's
    // mark, which every settled play sets.
    if (Game_IsFourFirstPlay() != 0) {
        m_bFirstPlayService = 1;
        m_iBonusStamps = MapStamp_GetStampNum(0);
    }
    const int32_t* current = LimitedSpMatch_GetCurrent();
    // Tested after the first play so that it wins when both hold: the amount then comes from entry
    // 7 instead of 0, and the cleared flag makes AfterStamping pass over the explanations. A
    // history value equal to current[1] does not qualify.
    if (own != nullptr && LimitedSpMatch_IsEnabled() != 0 && current != nullptr &&
        own->m_ICCardData.m_PlayData.GetHistory(0) < current[1]) {
        m_bFirstPlayService = 0;
        m_iBonusStamps = MapStamp_GetStampNum(7);
    }
    m_iContinueStamps = ContinueStamps();
    SetUpPresentation();
    // The end reason: the first that holds.
    const int32_t rest = own != nullptr ? own->m_ICCardData.m_PlayerStatus.Rest : 0;
    // The order decides what the player is told: a card at 300 during closing time reports the
    // full card. The nearly full notice is reached only with the network up, so a rest of 295
    // while offline gives CM_END_OFFLINE. Any reason other than CM_END_NONE makes ToTheEnd go
    // through the end message first.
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
    // Without player data m_aDayBonus stays all zero, and a code of 0 makes ShowDayBonus and Draw
    // leave the notice out.
    if (own != nullptr) {
        NickNameMgr_GetDayTitlePreview(own, m_aDayBonus);
    }
    // The flag starts at 0 for every offer, so a play that is not continued does not inherit an
    // earlier one's. The call also records the current game type.
    Continue_ClearContinued();
}

CContinueMap::~CContinueMap()
{
    for (CNamePlateV2& plate : m_aPlates) {
        plate.Release();
    }
    // Does nothing unless a defeat scene was started. It releases just the layer targets whose
    // motion was created, then puts back the saved targets, cameras, viewports and clear colour.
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
    // The counterpart of the constructor's requests. The destructor does not free banks, so the
    // screen has to go through Kill for them to be given back.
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
        // For CM_TIMER, index 8, this gives the chart mapstamp/PXC/Wzv3_MatchComp_Map, the texture
        // mapstamp/TEX/Wzv3_MatchComp_Map and the animation mapstamp/PXA/Map_Timer.
        const std::string chart = std::string(it.bank) + "/PXC/" + it.sheet;
        const std::string tex = std::string(it.bank) + "/TEX/" + it.sheet;
        const std::string anim = std::string(it.bank) + "/PXA/" + it.anim;
        SetupSprite(&m_Sprites[i], chart.c_str(), anim.c_str(), tex.c_str(), 0, it.priority);
        m_Sprites[i].SetLoop(0);
    }
    DataBankMgr_ReqLoad("nameplateV2_e", 0, 0);
    DataBankMgr_Flush();
    m_bPlateBank = 1;
    // Update, Draw and Draw2 all test this before they touch a sprite, so it is set last.
    m_bSetUp = 1;
}

// This play's stamps go onto the player's record once (the result top may have done it).
void CContinueMap::ApplyThisPlay()
{
    CPlayerData* own = Game_GetOwnPlayerData();
    // Skips a play already saved, a missing player and a player with an SpPlayerId; Continuing
    // makes the same SpPlayerId test before it adds stamps.
    if (MapStamp_IsSaved() != 0 || own == nullptr || own->m_ICCardData.m_PlayerStatus.SpPlayerId != 0) {
        return;
    }
    // A fresh card is loaded from the player's record instead of using m_Stamps, which
    // SetUpPresentation has already marked for display. MapStamp_SetSaved follows the save, so
    // later calls return early.
    MapStampCard live;
    live.Reset();
    live.LoadLive(own);
    live.ApplyMatchResult();
    live.Save(0);
    MapStamp_SetSaved();
}

// Into a state: the one left does as it is left, then the state does as it is entered.
void CContinueMap::Next(int32_t state) { ChangePhase(kPhases, state); }

// Adding the negated time brings the clock to 0 without running the state's leave and enter steps.
// StampStep paces its stamps with it, and SaveWait holds its row's time back with it.
void CContinueMap::RestartClock() { m_Phase.Add(-m_Phase.Frames()); }

void CContinueMap::Update()
{
    if (m_bSetUp == 0) {
        if (!Loaded()) {
            return;
        }
        Build();
        // There is no return after this: the frame that builds the sprites also runs the first
        // step of CMAP_MAP.
        EnterCounted(kPhases, CMAP_MAP);
    }
    const float dt = FrameTimer_GetFrameDelta();
    // Runs before everything below, so sprites, delays and saves that a state starts are already
    // advanced in the same frame.
    Step();
    // The bonus's and the reach's sounds keep their own delays: they run on past the skips that end
    // their states.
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
            // Opening the bar also clears m_bSkipped, so a skip made before this sound does not
            // carry over to the stamps that follow.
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
            // Each model is stepped with its own layer, 7 to 9, selected, as it is when drawn.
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
    // Called in every state, since a save may outlast the one that asked for it; SaveWait later
    // holds the offer until it is through.
    SaveStep(dt);
    m_Map.SetMode(1);
    m_Map.Update();
    m_Card.Update();
    for (CSprite& s : m_Sprites) {
        s.UpdateScaled(1.0f);
        s.Evaluate(0);
    }
    // Has to follow the sprite loop: it overwrites the frame the loop has just advanced for the
    // twelve sparkles and evaluates them again, which keeps them in step with each other.
    StepSuccessEffects(dt);
    m_Guide.Evaluate(0);
    m_Guide.UpdateScaled(1.0f);
    m_TitlePlate.Update();
}

void CContinueMap::Draw()
{
    if (m_bSetUp == 0) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kResultLayer);
    for (int32_t i = 0; i < 3; ++i) {
        // Plate positions start at 0, so a plate that is switched on but not yet placed is not
        // drawn.
        if (m_aPlateOn[i] != 0 && m_aPlatePos[i][1] > 0.0f) {
            m_aPlates[i].Draw(m_aPlatePos[i]);
        }
    }
    m_Map.Draw();
    m_Card.Draw();
    for (int32_t i = 0; i < CM_SPRITES; ++i) {
        // The timer is left out here because it goes on a higher layer below.
        if (i != CM_TIMER && m_Sprites[i].IsVisible() != 0) {
            m_Sprites[i].Draw(nullptr);
        }
    }
    const bool idle = DefeatScenesShown();
    for (int32_t i = 0; i < 3; ++i) {
        DefeatMotion& m = m_aMotion[i];
        // Set after the sprite loop above, so a change shows in that loop on the next Draw.
        m_Sprites[CM_GEKIHA_R + i].SetVisible(idle && m.active != 0 ? 1 : 0);
        if (idle && m.active != 0 && m.model != nullptr) {
            DrawLayer_Select(7 + i);
            m.model->Draw();
            // Only Draw counts; Draw2 renders the same model again without adding to it, and reads
            // it to time the costume.
            ++m.draws;
            // The layer's picture on the result layer, its texels sampled at their centres (the
            // target's rows run upwards).
            DrawLayer_Select(kResultLayer);
            // Half a texel is cut off each edge. For the 232 x 174 target, u starts at about
            // 0.0022 and spans 0.9957; v starts at 0.9971 and spans -0.9943, ending near 0.0029,
            // which turns the picture upright.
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
    // Selected even when the timer is hidden, because the dialog, the title plate and the day
    // bonus text below draw on this layer too.
    DrawLayer_Select(kTimerLayer);
    if (m_Sprites[CM_TIMER].IsVisible() != 0) {
        m_Sprites[CM_TIMER].Draw(nullptr);
    }
    DrawDialog(m_pDialog);
    m_TitlePlate.Draw();
    if (m_Sprites[CM_DAY_BONUS].IsVisible() != 0 && m_aDayBonus[0] != 0) {
        // Two below the panel's priority, the same offset ShowDayBonus gives the title plate; for
        // the table's 2996 that is 2994.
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
            // An exact match, so the call stops once Draw has counted a third frame. The opponents
            // use character slots 1 to 3, hence i + 1.
            if (m.draws == 2) {
                ChrMgr_SetPartsVisible(i + 1, 1);
            }
        }
    }
    DrawLayer_Select(old);
}
