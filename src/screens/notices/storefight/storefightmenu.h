// storefightmenu.h -- CStoreFightMenu, the presentation task of an in-store battle: its fields, the
// page-handler table and the operations the pages share (the in-store battle's files, and the tests
// that step the battle's menu, its own and the game flow's)
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/spritegroup.h"
#include "render/sprites/toucharea.h"
#include "screens/notices/storefight.h"
#include "screens/notices/storefight/storefightrecord.h"
#include "screens/screentask.h"

class CAnimTrack;
class CChoiceWindow;
class CModelObj;
class CNamePlateV2;
struct AccessoryOutputEntry;
struct CSysDialog;
struct CTextTexture;

// Main group items (row 106), by the names after "TennaiVs_".
enum StoreFightItem : int32_t {
    SFI_RECORD_WINDOW = 0,
    SFI_TITLE_FADE = 1,
    SFI_PLATE_L = 2,
    SFI_PLATE_R = 3,
    SFI_CLASS_L = 4,
    SFI_CLASS_R = 5,
    SFI_CLASSGET_BG = 6,
    SFI_CLASSGET = 7,
    SFI_HISTORY = 8,
    SFI_WIN = 9,
    SFI_LOSE = 10,
    SFI_DRAW = 11,
    SFI_ROUND_INFO = 12,
    SFI_ROUND_ASCII = 13,
    SFI_ROUND_POS = 14,
    SFI_SCORE_FRAME = 15, // 15-17
    SFI_SCORE = 18,       // 18-20
    SFI_GENRE_WARNING = 21,
    SFI_RESULT_ICON = 24,
    SFI_CLASS_RIVAL = 27,
    SFI_CLASS_EXRIVAL = 28,
    SFI_LIST_POS = 29,
    SFI_CONT_NEXTCPU = 30,
    SFI_CONT_CPU = 31,
    SFI_CONT_CONTINUE = 32,
    SFI_CONT_REVENGE = 33,
    SFI_CONT_SMASH = 34,
    SFI_CONT_DECISION = 35,
    SFI_HANDI_BG = 36,
    SFI_HANDI_TITLE = 38,
    SFI_HANDI_WARNING = 39,
    SFI_HANDI_BUTTON = 40, // 40-42
    SFI_HANDI_NONE = 43,
    SFI_HANDI_CLASS = 44,
    SFI_HANDI_SHADE = 45,
    SFI_HANDI_WINDOW = 46,
    SFI_HANDI_INFO = 47,
    SFI_HANDI_YES = 49,
    SFI_HANDI_NO = 50,
    SFI_HANDI_ASCII_POS = 51,
    SFI_HANDI_BUTTON_POS = 52,
    SFI_SCORE_POS = 53,
    SFI_LIST_BG = 54,
    SFI_LIST_INFO = 55,
    SFI_LIST_DELETE = 56,
    SFI_LIST_DELETE_TEXT = 57,
    SFI_LIST_CONFIRM = 58,
    SFI_LIST_END = 59,
    SFI_LIST_CANCEL = 60,
    SFI_LIST_DELETE_POS = 61,
    SFI_MAIN_ITEMS = 62,
};

// The user state word of a sprite: how the pages sequence its animation.
enum StoreFightSpriteState : int32_t {
    SFS_HIDDEN = 0,
    SFS_OPENING = 1,
    SFS_PLAYING = 2,
    SFS_WAITING = 3,
    SFS_SELECTED = 4,
    SFS_UNSELECTED = 5,
    SFS_CLOSING = 6,
    SFS_IDLE = 7,
};

constexpr int32_t SF_GROUP_MAIN = 0, SF_GROUP_ICONS = 1, SF_GROUP_HANDI = 2, SF_GROUP_TOTAL = 3, SF_GROUP_LEAGUE = 4;
constexpr int32_t SF_GROUPS = 5, SF_RECORD_WINDOWS = 8;
// The round icons: a row per round of the quiz kinds and a question mark last (12 each), the slide's anchor.
constexpr int32_t SF_ROUND_ROW = 12, SF_ROUND_QUESTION = 35, SF_ROUND_ANCHOR = 36, SF_ROUND_ICONS = 37;
constexpr int32_t SF_TOUCH_HANDI = 0, SF_TOUCH_HANDI2 = 1, SF_TOUCH_SAVE = 2, SF_TOUCH_SAVE2 = 3, SF_TOUCH_SAVE3 = 4;
constexpr int32_t SF_TOUCH_AREAS = 5;
constexpr int32_t SF_NOT_RECEIVED = 0x0FFFFFFF;
constexpr int32_t SF_NO_POSE = 35;
// The model hooks' tracks at most (title camera, two stage, two seat, two fire).
constexpr int32_t SF_MODEL_TRACKS = 7;
// The match title waits this many frames at most for the seats' scenes.
constexpr float kTitleSeatWaitLimit = 60.0f;
// Handicap flags: the progress byte and the asked-side bit.
constexpr int32_t SF_HANDI_ASKED = 0x100;

// The handicap negotiation's steps (the menu's phases on page 4), by their numbers: the numbers
// between two steps are frame delays, each a row that holds as many frames as the numbers it spans
// (a delay entered at 32 goes on to 38 after 6 frames).
enum StoreFightHandicapStep : int32_t {
    SF_HANDI_HELLO = 0,            // the hello to the rival, the title
    SF_HANDI_TITLE = 1,            // the title's 300 frames
    SF_HANDI_RIVAL = 2,            // until the rival has said hello
    SF_HANDI_CHOICE_OPEN = 10,     // the requester's buttons
    SF_HANDI_CHOICE = 15,          // the requester's choice
    SF_HANDI_CHOICE_RESEND = 16,   // a failed send: again after 15 frames
    SF_HANDI_CHOICE_SEND = 31,     // sent
    SF_HANDI_CHOICE_SENT = 32,     // 6 frames to the acknowledgement
    SF_HANDI_CHOICE_ACK = 38,      // the asked side acknowledges it
    SF_HANDI_CHOICE_ACK_WAIT = 39, // the requester waits for the acknowledgement
    SF_HANDI_CHOICE_CLOSE = 40,
    SF_HANDI_CHOICE_CLOSED = 41,
    SF_HANDI_CHOICE_BRANCH = 62,    // no handicap chosen, or the request
    SF_HANDI_ANSWER_OPEN = 110,     // the request's window
    SF_HANDI_ANSWER = 115,          // the asked side's yes or no
    SF_HANDI_ANSWER_RESEND = 116,   // a failed send: again after 15 frames
    SF_HANDI_ANSWER_SEND = 131,     // sent
    SF_HANDI_ANSWER_SENT = 132,     // 6 frames to the acknowledgement
    SF_HANDI_ANSWER_ACK = 138,      // the requester acknowledges it
    SF_HANDI_ANSWER_ACK_WAIT = 139, // the asked side waits for the acknowledgement
    SF_HANDI_ANSWER_CLOSE = 140,
    SF_HANDI_ANSWER_CLOSED = 141,
    SF_HANDI_ANSWER_BRANCH = 162, // accepted or declined
    SF_HANDI_DECLINED = 210,
    SF_HANDI_DECLINED_SHOWN = 211,
    SF_HANDI_DECLINED_CLOSE = 330,
    SF_HANDI_DECLINED_CLOSED = 331,
    SF_HANDI_DECLINED_END = 355,
    SF_HANDI_RETRY_RESEND = 423, // a failed send: again after 15 frames
    SF_HANDI_RETRY_ACK = 438,    // the retry acknowledged
    SF_HANDI_RETRY_ACK_WAIT = 439,
    SF_HANDI_RETRY = 440, // the request again, its next wording
    SF_HANDI_ACCEPTED = 510,
    SF_HANDI_ACCEPTED_SHOWN = 511,
    SF_HANDI_ACCEPTED_CLOSE = 630,
    SF_HANDI_ACCEPTED_CLOSED = 631,
    SF_HANDI_ACCEPTED_END = 655,
    SF_HANDI_NONE = 710, // no handicap asked for
    SF_HANDI_NONE_SHOWN = 711,
    SF_HANDI_NONE_CLOSE = 830,
    SF_HANDI_NONE_CLOSED = 831,
    SF_HANDI_NONE_END = 855,
    SF_HANDI_AGREED = 900, // the handicap agreed and counted
    SF_HANDI_FINISH = 901, // the page runs to its end
    SF_HANDI_DONE = 999,
};

// Its banks go in its destructor, after the models and sprites it releases there.
class CStoreFightMenu : public CScreenTask<CStoreFightMenu> {
public:
    using Handler = void (CStoreFightMenu::*)();

    explicit CStoreFightMenu(PnTask* parent);
    ~CStoreFightMenu() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;

    // ---- the 3D parts (storefightmodels.cpp); the model hooks: 0 step, 1 update, 2 draw
    struct PlacedTrack {
        CAnimTrack* track;
        int32_t layer;
    };
    void RunModels(int32_t op);
    void RunModelsOnce(int32_t op);
    int32_t ModelTracks(PlacedTrack out[SF_MODEL_TRACKS]) const;
    int32_t OwnStageLayer() const;
    int32_t RivalStageLayer() const;
    void LoadMatchModel();
    void DeleteMatchModel();
    void LoadMotionSets();
    bool MotionSetsLoaded();
    bool BuildSeatModels(int32_t kind);
    void DeleteSeatModels();
    void BuildTitleModels();
    void DeleteTitleModels();
    void TitleCameraLayers(int32_t value);

    // ---- the page mechanism
    void RequestPage(int32_t page);
    void FinishPage(int32_t page, int32_t requestIdle);
    void ChangePage();
    bool PageEvent(float t) const { return m_fPageTime >= t && m_fPrevPageTime < t; }

    // ---- sprites
    CSprite* Item(int32_t group, int32_t i);
    CSprite* Main(int32_t i) { return Item(SF_GROUP_MAIN, i); }
    int32_t& State(const CSprite* s);
    void Open(CSprite* s);
    void Close(CSprite* s);
    void Hide(CSprite* s);
    bool Visible(const CSprite* s) const;
    void PlaceAt(CSprite* s, float x, float y);
    bool ElementXY(CSprite* s, int32_t element, float* x, float* y);
    void EvaluateClip(CSprite* s, int32_t clip, float frame);
    void Digits(CSprite* s, int32_t firstClip, int32_t places, int32_t value);

    // ---- the pairing (storefightmenu_pairing.cpp)
    void SetPlayers(CPlayerData* own, CPlayerData* rival);
    void LoadComRecord();
    void PrepareResultEntry();
    void ApplyResult();
    void SetRoundResults(int32_t r1, int32_t r2, int32_t r3);
    int32_t GetRoundStat(int32_t kind) const;
    void SendVsInfo();
    void RecomputeHistory();
    bool RivalIsCpu() const;
    bool HumanRival() const { return m_iCpuLevel < 0; }

    // ---- shared presentation (storefightmenu_pages.cpp)
    void SetMatchPose(int32_t pose);
    void ShowNamePlates(int32_t mode, int32_t sides);
    void ShowRecordWindow(bool windowOnly);
    void CloseRecordWindow(bool detailsOnly);
    void ShowClassMarks();
    void CloseClassMarks();
    void ShowTotalResult();
    void ReleasePlate(int32_t side);
    void DrawRecordTitle();
    void SkipAt(float from, float to);

    // ---- handicap (storefightmenu_handicap.cpp)
    int32_t HandicapOf(int32_t state, int32_t kind, int32_t vs) const;
    void CloseInfo(int32_t side);
    void ShowInfoWindow(int32_t side, int32_t type, int32_t straightWin, int32_t variant);
    void ShowHandicapButtons();
    void HideHandicapButtons();
    void CancelHandicap();
    void TakeSequence();
    int32_t Send(int32_t code, int32_t value);
    // The negotiation's steps, in the order of its table.
    void SendOrRetry(int32_t code, int32_t value, int32_t sent, int32_t failed);
    void WaitForAck(int32_t slot, int32_t next);
    void HandicapHello();
    void HandicapTitle();
    void HandicapWaitRival();
    void OpenHandicapChoice();
    void HandicapChoice();
    void SendHandicapChoice();
    void AckHandicapChoice();
    void WaitHandicapChoiceAck();
    void CloseHandicapChoice();
    void HandicapChoiceBranch();
    void OpenHandicapAnswer();
    void HandicapAnswer();
    void SendHandicapAnswer();
    void AckHandicapAnswer();
    void WaitHandicapAnswerAck();
    void CloseHandicapAnswer();
    void HandicapAnswerBranch();
    void ShowHandicapDeclined();
    void CloseHandicapDeclined();
    void AckHandicapRetry();
    void WaitHandicapRetryAck();
    void RetryHandicap();
    void ShowHandicapAccepted();
    void CloseHandicapAccepted();
    void ShowNoHandicap();
    void CloseNoHandicap();
    void AgreeHandicap();
    void FinishHandicap();
    static const ScreenPhase<CStoreFightMenu> kHandicapSteps[45];
    void CountDownSound(float before, float after);
    bool Asked() const { return (m_iHandicapFlags & SF_HANDI_ASKED) != 0; }
    void SetProgress(int32_t p) { m_iHandicapFlags = (m_iHandicapFlags & ~0xFF) | p; }
    int32_t Progress() const { return m_iHandicapFlags & 0xFF; }

    // ---- rival list (storefightmenu_list.cpp)
    const StoreFightEntry& ListEntry(int32_t window) const;
    int32_t MarkCount() const;
    bool ListSlotUsed(const StoreFightEntry& e, int32_t slot) const;
    void ListCloseUpSlide();
    void ListUpkeep();
    void SelectRecordWindow(int32_t window, bool selected);
    void FillRecordWindow(const StoreFightEntry& e, CSprite* button);
    void ShowListEntry(const StoreFightEntry& e, CSprite* window);
    void BuildRecordList(int32_t mode);
    void HideRecordList();
    void CloseUpList();

    // ---- the pages' handlers
    void EnterMatchStage();
    void EnterTitleData();
    void UpdateTitleData();
    void EnterTitle();
    void ExitTitle();
    void UpdateTitle();
    void DrawTitle();
    void EnterHandicap();
    void ExitHandicap();
    void UpdateHandicap();
    void DrawHandicap();
    void EnterRound();
    void ExitRound();
    void UpdateRound();
    void DrawRound();
    void EnterVsIntro();
    void ExitVsIntro();
    void UpdateVsIntro();
    void EnterLeaveVs();
    void ExitLeaveVs();
    void EnterTotal();
    void ExitTotal();
    void UpdateTotal();
    void EnterClassChange();
    void ExitClassChange();
    void UpdateClassChange();
    void DrawClassChange();
    void EnterList();
    void ExitList();
    void UpdateList();
    // The list's steps by its mode and step number.
    void ListEnd();
    void ListCountdown(int32_t timeoutStep, int32_t message, const char* text);
    void ListSaveTouch();
    void ListFullDialog();
    void ListFullChoice();
    void ListDialogWait();
    void ListMarkingStart();
    void ListMarking();
    void ListDeleteIntro();
    void ListConfirm();
    void ListConfirmNo();
    void ListConfirmYes();
    void ListDeleting();
    void DrawList();
    void EnterClosing();
    void ExitClosing();
    void EnterContinue();
    void ExitContinue();
    void UpdateContinue();

    int32_t RoundKind() const;
    int32_t RoundMark(int32_t round) const;
    void BuildRoundIcons(int32_t k);
    void UpdateRoundIcons(int32_t k);
    void SlideRound(int32_t k);
    void UpdateRoundInfo(int32_t k);

    // ---- fields
    int32_t m_iPage = -1;
    float m_fPageTime = 0.0f; // its own: the pages' clock, run by their handlers; skips move it, other pages read it
    float m_fPrevPageTime = 0.0f;
    int32_t m_iGroupsCreated = 0;
    int32_t m_iTitleDataReady = 0;
    int32_t m_iVsDataReady = 0;
    int32_t m_iHandicapStep = 0; // the rival list's step
    // Its own: the round page's music cue, a clock from the panel's slide on (the handicap's steps
    // hold the menu's phases, its waits their rows' frames).
    float m_fResendTimer = 0.0f;
    int32_t m_iListMode = 0;
    int32_t m_iSendRetries = 0;
    int32_t m_iRequestAttempt = 0;
    int32_t m_iHandicapFlags = 0;
    int32_t m_aReceived[STOREFIGHT_RECEIVED] = {};
    // Its own: the handicap exchange's resend and acknowledgement waits (its steps are the
    // exchange's, not the menu's phases), and the round page's music cue.
    int32_t m_iRoundVariant = 0, m_iRoundInfoVariantDue = 0;
    int32_t m_iRequestedPage = -1;
    int32_t m_aPageDone[STOREFIGHT_PAGES] = {};
    int32_t m_iContinueClosed = 0;
    int32_t m_iHandicapSoundPending = 0;
    int32_t m_iLastPose = SF_NO_POSE;
    CPlayerData* m_pOwn = nullptr;
    CPlayerData* m_pRival = nullptr;
    StoreFightEntry m_Pairing{};
    StoreFightEntry m_ResultEntry{};
    int32_t m_iEntryIndex = -1;
    float m_aMenuOffset[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float m_fCountdown = 0.0f;
    int32_t m_iFlowFlag = 0;
    int32_t m_aDeleteMarks[STOREFIGHT_SLOTS] = {};
    float m_fDeleteTextOffset = 0.0f;
    CChoiceWindow* m_pConfirm = nullptr; // the confirmation of the deletion (yes, no; no after 10 s)
    int32_t m_iConfirmResult = -1;       // 0 confirm, 1 back, -1 none yet
    int32_t m_iMatchDataHeld = 0;
    int32_t m_iTitleDataHeld = 0; // "storefight12mt" requested by this menu
    Handler m_aHandlers[4 * STOREFIGHT_PAGES] = {};
    CSpriteGroup m_Groups[SF_GROUPS];
    CSpriteGroup m_RecordWindows[SF_RECORD_WINDOWS];
    CTextTexture* m_pNameTexture = nullptr;
    CSysDialog* m_pDialog = nullptr;
    int32_t m_iDialogOpen = 0;
    int32_t m_iDialogResult = 0; // 0 none yet, 1 first button (yes), 2 second (no)
    CTouchArea m_Touch[SF_TOUCH_AREAS] = {};
    int32_t m_iCpuLevel = -1;
    int32_t m_iComFlag = 0;
    CNamePlateV2* m_pPlates[2] = {};
    int32_t m_iPlateMode = 0;
    int32_t m_aHistory[STOREFIGHT_HISTORY_SLOTS] = {};
    int32_t m_iGapFlag = -1;
    int32_t m_iClass = STOREFIGHT_CLASS_EVEN;
    int32_t m_aRoundMarks[3] = {SF_UNDECIDED, SF_UNDECIDED, SF_UNDECIDED};
    int32_t m_aRoundScores[3][2] = {};
    int32_t m_iMatchResult = SF_UNDECIDED;
    int32_t m_iMeetingKind = 0;
    int32_t m_iOwnHandicap = -1;
    int32_t m_iRivalHandicap = -1;
    int32_t m_iPanelIn = 0;
    float m_fPanelOffset = 0.0f;
    int32_t m_iBgmStep = 0;
    int32_t m_iVsModelsReady = 0;
    CModelObj* m_pMatchModel = nullptr;
    CAnimTrack* m_pStageTracks[2] = {}; // own (scene 0), rival (scene 1)
    CModelObj* m_pSeatModels[2] = {};
    CAnimTrack* m_pSeatTracks[2] = {};
    const AccessoryOutputEntry* m_pMotionSets[2] = {}; // the seats' four scene motions
    CModelObj* m_pTitleModel = nullptr;
    CAnimTrack* m_pTitleTrack = nullptr;
    CModelObj* m_pFireModel = nullptr;
    CAnimTrack* m_pFireTracks[2] = {};
    int32_t m_iTitleStep = 0; // page 3: 0 the seats' scenes, 1 the title's models, 2 built
    // Its own: the seats' scenes' wait within the title page's build; the pages run by their handlers,
    // not on rows (the menu's runner holds only the handicap's steps).
    float m_fTitleWait = 0.0f;

    // The user state words of the sprites, by group (main first) and item.
    int32_t m_aStates[SF_GROUPS + SF_RECORD_WINDOWS][SFI_MAIN_ITEMS] = {};
};

CStoreFightMenu* StoreFightMenu_Get();
// The count-down sound rule of the timed choices (old and new seconds).
void StoreFightMenu_CountDownSound(float before, float after);
