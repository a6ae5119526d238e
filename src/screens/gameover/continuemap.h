// continuemap.h -- CContinueMap, the continue offer of an ordinary game's end: this play's map
// stamps, the reasons that forbid or qualify a continue, the countdown, the credits, YES/NO, and on
// YES the continue's stamps, the continued play's start and the card write (ContinueMap_Create
// makes it; tests reach its states through this header)
#pragma once

#include <cstdint>

#include "app/dialog/sysdialog.h"
#include "displays/plates/nameplate.h"
#include "displays/plates/titleplate.h"
#include "graphics/hyscreen.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"
#include "screens/flow/mapstamp.h"
#include "screens/flow/mapstampdisplay.h"
#include "screens/gameover/gameover.h"
#include "screens/gameover/internal/continuesave.h"
#include "screens/gameover/internal/saveplay.h"
#include "screens/screentask.h"

// Row 136 (bank "mapstamp"), row 137 (bank "continue"), then rows 135, 138 and 139 ("continue_map").
enum ContinueMapSprite : int32_t {
    CM_BLACK,
    CM_GEKIHA_BASE,
    CM_PLATE_BASE,                   // 2-4
    CM_GEKIHA_R = CM_PLATE_BASE + 3, // 5-7
    CM_TIMER = CM_GEKIHA_R + 3,      // 8
    CM_BASE,
    CM_CONTINUE_BASE,
    CM_SERVICE,
    CM_BONUS,
    CM_BONUS_SPMATCH,
    CM_BONUS_GENTEI,
    CM_DAY_BONUS,
    CM_YES,
    CM_NO,
    CM_JP, // row 135: + 0 the background, + 1..8 the level sprites, + 9..16 the region captions
    CM_JP_DOMINATE10TO40 = CM_JP + 17,
    CM_JP_NATIONAL,
    CM_JP_ALL,
    CM_JP_LIZHI,
    CM_JP_PREFECTURES,
    CM_JP_WORLD,
    CM_JP_SPARKLE,                      // 23-34 of the row
    CM_JP_WORDPOS = CM_JP_SPARKLE + 12, // 35-37 of the row
    CM_INFO_STAMP = CM_JP_WORDPOS + 3,
    CM_INFO_RIVAL,
    CM_SPRITES
};

// Why a continue is not offered or is qualified (0 none): a full card, closing time, the reboot's
// countdown, maintenance, offline, a nearly full card (a notice before the offer).
enum : int32_t {
    CM_END_NONE,
    CM_END_FULL,
    CM_END_CLOSING,
    CM_END_REBOOT,
    CM_END_MAINTE,
    CM_END_OFFLINE,
    CM_END_NEARFULL
};

class CModelObj;
struct HyFBOFrameBuffer;

// The states, by their numbers.
enum ContinueMapPhase : int32_t {
    CMAP_MAP = 0,
    CMAP_LEVEL = 1,
    CMAP_LEVEL_SHRINK = 2,
    CMAP_DEFEATED = 3,
    CMAP_DEFEATED_HOLD = 4,
    CMAP_STAMPING_OPEN = 5,
    CMAP_STAMPING = 6,
    CMAP_SERVICE = 7,
    CMAP_SERVICE_ADD = 8,
    CMAP_SAVE_WAIT = 9,
    CMAP_OFFER = 10,
    CMAP_DECISION = 11,
    CMAP_CONTINUE_PANEL = 12,
    CMAP_CONTINUE_ADD = 13,
    CMAP_CLOSE = 14,
    CMAP_SAVING = 15,
    CMAP_SAVED = 16,
    CMAP_BACKUP = 17,
    CMAP_GUEST = 18,
    CMAP_INFO_DELAY = 19,
    CMAP_RIVAL_INFO = 20,
    CMAP_RIVAL_INFO_OK = 21,
    CMAP_RIVAL_INFO_LEAVE = 22,
    CMAP_STAMP_INFO = 23,
    CMAP_STAMP_INFO_OK = 24,
    CMAP_STAMP_INFO_LEAVE = 25,
    CMAP_CARD_FULL = 26,
    CMAP_FULL_BONUS = 27,
    CMAP_FULL_BONUS_END = 28,
    CMAP_ANNOUNCE = 29,
    CMAP_ANNOUNCE_AREA = 30,
    CMAP_ANNOUNCE_LEAVE = 31,
    CMAP_SUPER_CHANCE = 32,
    CMAP_VIP_CARD = 33,
    CMAP_REACH = 34,
    CMAP_REACH_LEAVE = 35,
    CMAP_REACH_STAMPED = 36,
    CMAP_END_MESSAGE = 37,
};

// The screen up (its state m_Phase, before its set-up -1).
class CContinueMap : public CScreenTask<CContinueMap> {
public:
    explicit CContinueMap(PnTask* parent);
    ~CContinueMap() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;
    void Kill() override;

    CSprite m_Sprites[CM_SPRITES];
    CTouchArea m_Touch;
    CSysDialog* m_pDialog = nullptr;
    // The next day title's notice beside the offer (code, title id, bonus; code 0: none) and the
    // plate of the title it rewards.
    int32_t m_aDayBonus[3] = {};
    CTitlePlate m_TitlePlate;
    MapStampCard m_Stamps;
    CMapStamp m_Map;
    CMapStampGauge m_Card;
    gameover::ContinueSave m_Save;
    int32_t m_iSub = 0;
    int32_t m_bSetUp = 0, m_bCreditsReady = 0, m_iDecision = 0, m_iCountdown = 0;
    int32_t m_iContinueStamps = 0, m_iBonusStamps = 0, m_bFirstPlayService = 0;
    int32_t m_iEndReason = CM_END_NONE, m_iEndMessage = 0;
    int32_t m_bICCardUser = 0, m_bMapDim = 0;
    // The presentation: the defeated opponents (at most 3) with their areas, rank marks and
    // statuses (0 stamped now, 1 stamped before, 2 not stamped); the level sprites; the stamps
    // added so far; where a full card returns to; the announcements; the pending rewards.
    int32_t m_iDefeated = 0, m_aArea[3] = {}, m_aRankMark[3] = {}, m_aStatus[3] = {};
    int32_t m_iBigLevel = 2, m_iSmallLevel = 1, m_iAdded = 0, m_iFullTarget = 0;
    int32_t m_iAnnounce = 0, m_bAnnounced = 0, m_iPendingRewards = 0, m_bSkipped = 0;
    // Their own delays: they run on past the skips that end their states.
    float m_fBonusSoundDelay = 0.0f, m_fReachSoundDelay = 0.0f;
    // The sparkles of a conquest: running, fading, their frame and alpha.
    int32_t m_bSuccessActive = 0, m_bSuccessFading = 0;
    float m_fSuccessFrame = 0.0f, m_fSuccessAlpha = 0.0f;
    CTouchArea m_InfoTouch;
    // One defeat motion per defeated opponent, drawn on layers 7-9; the clear colour and those
    // layers' targets as they were before the first one, put back when the screen goes.
    struct DefeatMotion {
        int32_t created = 0, active = 0, member = 0, x = 0, y = 0, draws = 0;
        CModelObj* model = nullptr;
    } m_aMotion[3];
    // The defeated opponents' name plates (kind 8) and where they stand; open from the defeated
    // panel until the stamping starts.
    CNamePlateV2 m_aPlates[3];
    int32_t m_aPlateOn[3] = {};
    float m_aPlatePos[3][2] = {};
    int32_t m_bSceneSaved = 0, m_bPlateBank = 0;
    // The save after the rewards: 0 idle, 1 asked for, 2 saving, 3 saved, 4 failed; the operation
    // guide's sprite while it runs.
    gameover::PlayerDataSave m_PlayerSave;
    int32_t m_iSaveDisplay = 0;
    float m_fSaveTimer = 0.0f; // the save's own time: it runs while the save does, across the states
    CSprite m_Guide;
    float m_aClearColour[4] = {};
    HyFBOFrameBuffer* m_aLayerTarget[3] = {};
    // Viewports and cameras 0-2 (the defeat scenes' own while they show) as they were.
    HyScreen m_aViewport[3];
    struct SavedCamera {
        float position[3] = {}, target[3] = {};
        int32_t fovy = 0;
    } m_aCamera[3];

private:
    void Next(int32_t state);
    // The state's clock from 0 again (a step within the state).
    void RestartClock();
    void StartSteps();
    void SkipOn();
    void Step();
    // The states' steps, and what they do as they are entered and left.
    void EnterMap();
    void EnterLevel();
    void EnterLevelShrink();
    void EnterDefeated();
    void EnterStamping();
    void EnterStamped();
    void EnterServicePanel();
    void EnterDecision();
    void EnterContinuePanel();
    void EnterClose();
    void EnterBackUp();
    void EnterGuest();
    void EnterInfo();
    void EnterInfoOk();
    void EnterInfoLeave();
    void EnterCardFull();
    void EnterFullBonus();
    void EnterFullBonusEnd();
    void EnterAnnounce();
    void EnterAnnounceArea();
    void EnterSuperChance();
    void EnterVipCard();
    void EnterAnnounceLeave();
    void EnterConquestLeave();
    void EnterReach();
    void EnterEndMessage();
    void LeaveServicePanel();
    void LeaveOffer();
    void LeaveDecision();
    void LeaveFullBonus();
    float LevelFrames() const;
    void LevelShown();
    void LevelShrunk();
    void Stamping();
    void AddServiceStamps();
    void AddContinueStamps();
    void Decided();
    void Closing();
    void Saving();
    void Saved();
    void InfoShown();
    void RivalInfoDone();
    void StampInfoDone();
    void Announce();
    void AnnounceLeft();
    void SuperChance();
    void VipCard();
    void StampedAfterAnnounce();
    void DialogClosed();
    void Build();
    void ApplyThisPlay();
    void EnterOffer();
    void OfferStep();
    void Continuing();
    void ToTheEnd() { Next(m_iEndReason != CM_END_NONE ? CMAP_END_MESSAGE : CMAP_SAVE_WAIT); }
    void ShowDayBonus();
    void SetUpPresentation();
    void Dim(int32_t on);
    void OpenSkipBar();
    void CloseSkipBar();
    bool IsSkipped();
    bool NoBonusStamps() const { return m_iBonusStamps <= 0; }
    bool CardFull() const { return m_Card.GetCount() >= kCardSlots; }
    bool NewToAnnounce() const;
    void AfterLevel();
    void AfterStamping(bool showFull);
    void EnterPanel(int32_t stamps, int32_t channel);
    // Adds stamps once every 10 frames (all while a skip holds); true once the card is full.
    bool StampStep(int32_t total, float wait);
    void CardFullStep();
    void AnnounceStep(bool reach);
    void PlaceSuccessEffects(int32_t region);
    void FadeSuccessEffects();
    void StepSuccessEffects(float dt);
    void Reward();
    void StartDefeatMotion(int32_t i, int32_t x, int32_t y);
    void RestoreScene();
    // The defeated panel in its idle clip: the defeat scenes are drawn.
    bool DefeatScenesShown() const
    {
        return m_Sprites[CM_GEKIHA_BASE].IsVisible() != 0 && m_Sprites[CM_GEKIHA_BASE].GetClip() == 2;
    }
    void SaveStep(float dt);
    void SaveWait();
    static const ScreenPhase<CContinueMap> kPhases[38];
};

// The screen, or null (tests).
CContinueMap* ContinueMap_Get();
