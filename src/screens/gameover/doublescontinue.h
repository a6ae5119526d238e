// doublescontinue.h -- CDoublesContinue, the doubles and four-player continue (DoublesContinue_Create
// makes it; tests reach its states and the lottery through this header)
#pragma once

#include <cstdint>

#include "app/dialog/sysdialog.h"
#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"
#include "screens/gameover/gameover.h"
#include "screens/screentask.h"

enum : int32_t { DC_KIND_DOUBLES = 1, DC_KIND_FOUR = 2, DC_KIND_SOLO = 3 };

enum DoublesContinueSprite : int32_t {
    DC_TITLE_SOLO,
    DC_TITLE_DOUBLES,
    DC_TITLE_FOUR,
    DC_CAPTION,
    DC_MESSAGE,
    DC_BARPOS,
    DC_BAR,                    // 6-9
    DC_CREDITS = DC_BAR + 4,   // 10-13
    DC_BADGE = DC_CREDITS + 4, // 14-17
    DC_SHADE = DC_BADGE + 4,   // 18-21
    DC_WINDOW = DC_SHADE + 4,  // 22
    DC_YES,
    DC_NO,
    DC_BALLOON,
    DC_BONUS_EFFECT,
    DC_TIMER,
    DC_INFOS,
    DC_INFOD,
    DC_SPRITES
};

// The free-continue lottery for a placing, drawn from the match's seed (every cabinet alike) with
// the game's own random stream put back afterwards: 1 granted.
int32_t DoublesContinue_DrawFree(int32_t kind, int32_t placing);

// The screen's states, by their numbers: each does its work as it is entered.
enum DoublesContinueState : int32_t {
    DCSTATE_LOAD = 1,
    DCSTATE_INTRO = 2,
    DCSTATE_ANNOUNCEMENT = 3,
    DCSTATE_OFFER = 4,
    DCSTATE_NOTICE = 5,
    DCSTATE_DECIDE = 6,
    DCSTATE_DECIDED = 7,
    DCSTATE_LEAVE = 8,
    DCSTATE_FADE = 9,
    DCSTATE_LIMIT_NOTICE = 10,
};

// The free continue's announcement's steps: until its sound, until the chime, the chime played.
enum DoublesContinueAnnouncement : int32_t {
    DCANNOUNCE_START = 0,
    DCANNOUNCE_SHOWN = 1,
    DCANNOUNCE_CHIMED = 2,
};

class CDoublesContinue : public CScreenTask<CDoublesContinue> {
public:
    explicit CDoublesContinue(PnTask* parent);
    ~CDoublesContinue() override;
    void Update() override;
    void Draw() override;
    void Kill() override;

    CSprite m_Sprites[DC_SPRITES];
    CTouchArea m_Touch;
    CSysDialog* m_pDialog = nullptr;
    int32_t m_iKind = DC_KIND_DOUBLES, m_iCount = 2, m_iFirstElement = 2;
    int32_t m_bFree = 0, m_iDecision = 0, m_bCreditsReady = 0, m_iCountdown = 0;
    int32_t m_aPlacing[4] = {}, m_aMember[4] = {}, m_aGranted[4] = {};
    int32_t m_iOwnPlacing = 0, m_iOwnBar = 0, m_iTitle = DC_TITLE_DOUBLES;
    // A timer of its own: the music's delay runs on over the states that follow the announcement.
    float m_fMusicDelay = 0.0f;
    int32_t m_bOffline = 0, m_bMaintenance = 0, m_bBuilt = 0;

private:
    void Box(int32_t number);
    void Build();
    bool Online() const;
    // The states, in the order of their table: what each does as it is entered and each frame (the
    // state's frames counted before its step).
    void LoadBank();
    void BankLoaded();
    void EnterIntro();
    float IntroFrames() const;
    void IntroShown();
    int32_t BadgeVariant(int32_t placing) const;
    void EnterAnnouncement();
    void AnnouncementStep();
    void AnnouncementSound();
    void Chime();
    void EnterOffer();
    void ShowBalloon();
    void EnterNotice();
    void NoticeShown();
    void StartCountdown();
    void DecisionStep();
    void EnterDecided();
    void EnterLeave();
    void LeaveStep();
    void AfterLeave();
    void StartFade();
    void FadeDone();
    void OpenLimitNotice();
    void LimitNoticeShown();
    void Go(int32_t state) { ChangePhase(kPhases, state); }
    static const ScreenPhase<CDoublesContinue> kPhases[10];
    static const ScreenPhase<CDoublesContinue> kAnnouncementSteps[3];
};

// The screen, or null (tests).
CDoublesContinue* DoublesContinue_Get();
