// matchcomp.h -- the match composition screen that opens a four-player or league match: the own
// league standing, the opponents introduced one by one with their home prefectures and special
// marks, the special-match notice, the battle-type logo and the round menu, then the close
//
// The controller makes it as its child, polls IsEnd every frame and deletes it.
#pragma once

#include <cstdint>

#include "render/sprites/sprite.h"
#include "screens/flow/fourstartmarks.h"
#include "screens/flow/mapstamp.h"
#include "screens/flow/mapstampdisplay.h"
#include "screens/screentask.h"

class HyScreen;

class CFourStartOrder;
class CV2SmNotice;

// What the screen collects of a display position (0 the own player, 1-3 the opponents).
struct MatchCompSeat {
    int32_t prefecture = 0; // 1-47
    int32_t playCount = 0;
    int32_t rate = 0; // advance rate 0-10000
    int32_t league = 0;
    int32_t rank = 0;
    int32_t sex = 0;
    int32_t accessory = 0; // the card character's accessory id
    int32_t ranker = 0;    // a champion, top-10 player, ranker or one shown as a CPU
    bool present = false;
};

// The prefecture voice of a code 1-47 (its file and volume column); false for other codes.
bool MatchComp_PrefVoice(int32_t code, char* path, int32_t size, int32_t* column);
// Which positions hold the top-rate flag: an opponent whose rate is above 0, above the own and not
// below any other position's (ties flag every tied opponent).
void MatchComp_TopRateFlags(const MatchCompSeat (&seats)[4], bool (&flags)[4]);
// The special-player record of a position from the special-mark table's row: the pro badge
// (unless a local event or the store game) and the counted marks.
struct MatchCompMarks {
    uint16_t kind[5] = {};
    uint16_t title[5] = {};
    uint16_t proKind = 0, proTitle = 0, proPosition = 0, proLevel = 0;
};
SpecialPlayerInfo MatchComp_SpecialInfo(const MatchCompMarks& marks, bool localEvent, bool shop4p);
// The digits of a value 0 or above, units first (at most count), stopping after the first digit
// whose remaining quotient is 0; how many.
int32_t MatchComp_Digits(int32_t value, int32_t count, int32_t* digits);
// Stamps a value's digits, units first, on clips first, first + 1 ... (at most count), stopping
// after the first digit whose remaining quotient is 0.
void MatchComp_StampDigits(CSprite* s, int32_t value, int32_t first, int32_t count);
// Whether an opponent's target mark stays up when it comes (the sheet lacks the prefecture's stamp,
// is past its first stage, and a later cycle only counts a pro); and whether its prefecture is the
// last its area lacks (the mark then stays up after the introduction).
bool MatchComp_TargetMarkShown(const MapStampCard& sheet, int32_t pref, int32_t rank);
bool MatchComp_TargetMarkHolds(const MapStampCard& sheet, int32_t pref);

class CV2LicenseTest;
class CAnimTrack;
class CModelObj;
class CNamePlateV2;
struct AccessoryOutputEntry;

// The phases, by their numbers.
enum MatchCompPhase : int32_t {
    MATCHCOMP_PREPARE = 0,       // the seats' render targets and avatars, the banks
    MATCHCOMP_SEAT_MOTIONS = 1,  // the avatars' motions, then the seats' cameras
    MATCHCOMP_SCENE_MOTIONS = 2, // the scene motions
    MATCHCOMP_OWN_MAP = 3,       // the fade in, the own standing and map with the opponents' stamps
    MATCHCOMP_TO_SEATS = 4,      // a frame, then the licence exam
    MATCHCOMP_LEAGUE_NOTICE = 5, // the promotion or relegation notice
    MATCHCOMP_LICENSE = 6,       // the rank-licence exam notice
    MATCHCOMP_SEAT_INTRO = 7,    // a position introduced: its plate, voice, map and camera
    MATCHCOMP_SEAT_MARKS = 8,    // its special marks and titles
    MATCHCOMP_SP_NOTICE = 9,     // the special-match notice
    MATCHCOMP_BATTLE_LOGO = 10,  // the battle-type logo and its tutorial window
    MATCHCOMP_ROUND_MENU = 11,   // the order and the round menu
    MATCHCOMP_VS_CLOSE = 12,     // the close into the match
    MATCHCOMP_LEAGUE_CLOSE = 13, // the league's close
    MATCHCOMP_FINISHED = 14,
};

// Not the one of its kind: its controller keeps it and deletes it.
class CMatchComp : public CPhaseTask<CMatchComp> {
public:
    static constexpr int32_t kFinalState = MATCHCOMP_FINISHED;
    static constexpr int32_t kSprites = 26;
    static constexpr int32_t kTracks = 10;
    // Frames the screen waits for the avatars and for their motions before it goes on without them.
    static constexpr float kAvatarWaitLimit = 600.0f;
    explicit CMatchComp(PnTask* parent);
    ~CMatchComp() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;
    bool IsEnd() const { return m_Phase.Phase() >= kFinalState; }

    void SetPhase(int32_t phase);
    void BuildLayout();
    // The matching model with its ten track slots and the map model with its track.
    void BuildScenes();
    // Phases 0-2: the seats' render targets and avatars, the avatars' motions, the scene motions.
    void PrepareSeats();
    bool AvatarsReady();
    bool SeatMotionsLoaded();
    bool SceneMotionsLoaded();
    // A track slot's draw layer.
    int32_t TrackLayer(int32_t slot) const;
    // Activates a layer of a track and sets its element 1.
    static void Activate(CAnimTrack* track, int32_t layer, int32_t value);
    void CollectSeats();
    void UpdatePhase();
    // The phases' steps, in the order of the table, each followed by its own steps' (their tables).
    void PrepareSeatsPhase();
    void PrepareStart();
    void PrepareWait();
    void LoadSeatMotions();
    void LoadSceneMotions();
    void ShowOwnMap();
    void OwnMapFade();
    void OwnMapFaded();
    void OwnMapIn();
    void StampOpponents();
    void OwnStanding();
    float StandingFrames() const;
    void ToTheSeats();
    void LeagueNotice();
    CSprite* Notice();
    void LeagueNoticeIn();
    void RelegationSe();
    void NoticeSlideIn();
    void NoticeShown();
    void NoticeOut();
    void NoticeGone();
    void AfterTheNotice();
    void LicenseNotice();
    void LicenseStart();
    void LicenseEnd();
    // The presented seat's (m_iSeat) entry.
    void IntroduceSeat();
    void SetUpSeat();
    void OpenSeatPlate();
    void LightSeat();
    void SeatShown();
    void ShowSeatMarks();
    void SeatMarks();
    bool SeatHasTitles() const;
    void SeatTitles();
    void SeatChildTurn();
    float ChildTurnFrames() const;
    void SeatChildDone();
    void LastSeat();
    void SpMatchNotice();
    void SpNoticeStart();
    void SpNoticeEnd();
    void BattleLogo();
    // The battle logo's steps, in the order of their table.
    void BattleLogoStart();
    void BattleLogoTitle();
    void BattleLogoWait();
    void BattleLogoShow();
    void BattleLogoTutorial();
    void BattleLogoClose();
    void BattleLogoClosing();
    void BattleLogoDone();
    // The tutorial window after the battle logo (step 3): its countdown's start, pages and voice.
    void OpenTutorialWindow(CSprite* window, bool late);
    void RoundMenu();
    void MenuStart();
    void MenuEnd();
    CSprite* Header();
    void ToTheFinalSe();
    void RatesAttention();
    void RatesShown();
    void CloseToTheMatch();
    void CloseDetails();
    void CloseEffect();
    void CloseFade();
    void CloseEnd();
    void CloseToTheLeague();
    void BuildTutorialLayout();
    void RequestTutorialBanks();
    // The tutorial's countdown of step 4: true once it has run out.
    bool TutorialCountdown(bool survival);
    // The battle's window (16 survival, 19 round robin), null when it is missing.
    CSprite* Window(bool survival) { return m_bHas[survival ? 16 : 19] ? &m_Sprite[survival ? 16 : 19] : nullptr; }
    // The step's clock passed n in this frame.
    bool Crossed(float n) const;

    // The phase (m_Phase) is one of MATCHCOMP_*, the step in it (m_Step) one of its table's, each
    // on the base's clock.
    // The tutorial's countdown: it runs down from its length, jumps to a page's mark as the page
    // turns and to 0 on a skip, and only in the tutorial's step, so it is no phase clock.
    float m_fTimer = 0.0f;
    float m_fWaited = 0.0f;
    int32_t m_iTutorialKind = 0;
    int32_t m_iTutorialBanks = 0; // 0 not asked, 1 asked, 2 the tutorial layout built
    float m_fMark = 0.0f;         // the tutorial countdown's previous value
    int32_t m_iPage = 0;          // the survival tutorial's page 1-4
    int32_t m_iSeat = 0;          // the position presented in phases 7 and 8
    float m_fDark = 0.0f;
    bool m_bHideLayers = false; // while the battle logo plays (the avatars' track passes rest)
    bool m_bBuilt = false;
    bool m_bLocalEvent = false;
    bool m_bShop4P = false;
    bool m_bSurvival = false;
    int32_t m_iGameType = 0;
    MatchCompSeat m_Seat[4];
    bool m_bTopRate[4] = {};
    int32_t m_iPromotion = -1, m_iRelegation = -1, m_iTargetLeague = -1;
    // The own player's place values (plain and power rows), whether they are shown, and the row
    // the place sprites show (the power row on a pro's sprites).
    bool m_bPlaces = false, m_bPower = false;
    int32_t m_aPlace[4] = {}, m_aPlacePower[4] = {};
    float m_fTitleFrame = 0.0f; // the VIP title's frame on clip 9, last frame
    bool m_bVip = false;
    // The own map and the seats' maps, each drawn while shown; the own stamp sheet the target marks
    // read; a target mark that is armed plays its closing clip at the battle logo's end.
    CMapStamp m_OwnMap, m_SeatMap[4];
    bool m_bOwnMap = false, m_bSeatMap[4] = {};
    MapStampCard m_Sheet;
    bool m_bArmed[3] = {};
    void StampPlace(int32_t k, int32_t value);
    void SetUpTargetMark(int32_t s);
    void UpdateTargetMark(int32_t s);
    void DrawMap(CMapStamp* map, float depth);
    CSprite m_Sprite[kSprites];
    bool m_bHas[kSprites] = {};
    MatchCompMarks m_Marks[4];
    SpecialPlayerInfo m_Info[4];
    CFourStartSpecialPlayer* m_pSpecial[4] = {};
    CV2SmNotice* m_pNotice = nullptr;
    CFourStartOrder* m_pOrder = nullptr;
    void* m_pLogo = nullptr;
    CV2LicenseTest* m_pLicense = nullptr;
    // The scenes: the matching model (track slot 0 its 2D scene, 1 the board, 2-5 the seats'
    // backgrounds), the seats' own models behind the camera tracks of slots 6-9, the map.
    CModelObj* m_pMatching = nullptr;
    CModelObj* m_pSeatModel[4] = {};
    CModelObj* m_pMap = nullptr;
    CAnimTrack* m_pTrack[kTracks] = {};
    CAnimTrack* m_pMapTrack = nullptr;
    bool m_bBoard = false;   // the board scene is active: slot 6 draws on layer 7
    bool m_bTargets = false; // the seats' render targets of layers 7-10 were made
    HyScreen* m_pSavedScreen[4] = {};
    float m_fAvatarWait = 0.0f;
    const AccessoryOutputEntry* m_pMotionSet[4] = {};
    CNamePlateV2* m_pPlate[4] = {};
    static const ScreenPhase<CMatchComp> kPhases[15];
    static const ScreenPhase<CMatchComp> kPrepareSteps[2];
    static const ScreenPhase<CMatchComp> kOwnMapSteps[6];
    static const ScreenPhase<CMatchComp> kLeagueNoticeSteps[6];
    static const ScreenPhase<CMatchComp> kLicenseSteps[2];
    static const ScreenPhase<CMatchComp> kSeatIntroSteps[5];
    static const ScreenPhase<CMatchComp> kSeatMarksSteps[5];
    static const ScreenPhase<CMatchComp> kSpNoticeSteps[2];
    static const ScreenPhase<CMatchComp> kBattleLogoSteps[8];
    static const ScreenPhase<CMatchComp> kRoundMenuSteps[5];
    static const ScreenPhase<CMatchComp> kCloseSteps[5];
};
