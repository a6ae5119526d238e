// versusintro_internal.h -- the versus intro's classes and shared words (only src/screens/results
// includes this)
#pragma once

#include <cstdint>
#include <memory>

#include "displays/plates/nameplate.h"
#include "displays/plates/titleplate.h"
#include "framework/task/pntask.h"
#include "player/playerdata.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"
#include "render/text/texttexture.h"
#include "screens/notices/infobar.h"
#include "screens/results/versusintro.h"
#include "screens/screentask.h"

class VSMGR;
class CEvent_VS;
class CVsChampionship;
class CAnimTrack;
class CModelObj;
class CStepSprite;

// A championship side's four sprites (base, quiz power, national and champion numbers) set for
// its rank (RankV3) and player (null: none).
void VsChampionship_BuildPanel(CStepSprite* const (&sprites)[4], int32_t rank, const CPlayerData* player);

// One scene of a model object played by a track in one draw layer: the intro's 2D, 3D and seat
// scenes, the finals' scene. Without its data the track is absent and every call does nothing.
struct VsSceneTrack {
    CModelObj* model = nullptr;
    CAnimTrack* track = nullptr;
    int32_t layer = 61;

    // "<bank>/VBD/<name>" and "<bank>/VBR/<name>", the track on the bank's scene of that name.
    void Load(const char* bank, const char* name, int32_t drawLayer);
    // A data pair another part loaded (the seats' scenes), scene 0.
    void LoadFrom(const void* vbd, const void* vbr, int32_t drawLayer, const char* what);
    void Release();
    void Show(int32_t layerId);                 // starts the layer (-1 every layer) unless it runs
    void Hide(int32_t layerId);                 // suspends it: neither stepped nor drawn
    void Stop(int32_t layerId);                 // ends it
    void Value(int32_t layerId, int32_t value); // element 1 of the layer (-1 every layer)
    // In its layer: advanced by dt (a track at its end released: 1), queued, stepped.
    int32_t Update(float dt);
    void Draw();
    void Step();
};

// The one instance of each and the words they share.
struct VsIntroModule {
    VSMGR* manager = nullptr;
    CEvent_VS* eventPanel = nullptr;
    CVsChampionship* champion = nullptr;
    int32_t championship = 0; // a championship intro exists: the intro's effects and music are silent
    int32_t skipAllowed = 0;
    int32_t special = VSMGR_NO_SPECIAL;
    int32_t second = VSMGR_NO_SPECIAL;
    int32_t firePort = -1;
};
extern VsIntroModule g_VsIntro;

// The bonus power a pro class match announces (kind 8's figure, in units of 10,000).
int32_t VsIntro_BonusPower(const CPlayerData* own);
// The reward kind 6 announces: the own current event floor's gold below class 40, else its power.
int32_t VsIntro_FloorReward(int32_t ownRankV3);

// The light set the seats' scenes use, made when the program has none: under the top of the
// task's tree, not under the intro, whose end would take it (and the layers' lights) away.
void VsIntro_EnsureLightSet(PnTask* task);

// Camera 11 for the seats' 3D scenes, attached to draw layer 49 with its own render state (the
// versus intro and the championship intro set it alike).
void VsIntro_SetupSeatCamera();

// The requests of the manager's asset groups of a game type (VsMgr_Create, the championship's).
void VsMgr_RequestGroups(int32_t type);

enum VsSceneState : int32_t {
    VSSCENE_IDLE = 0,
    VSSCENE_OPENING = 100,
    VSSCENE_EVENT_PANEL = 101,
    VSSCENE_TITLEMATCH = 250,
    VSSCENE_TITLEMATCH_RUN = 251,
    VSSCENE_ANNOUNCE = 2,
    VSSCENE_SECOND_WAIT = 222,
    VSSCENE_SECOND = 22,
    VSSCENE_OUTRO = 3,
    VSSCENE_DONE = 30,
    VSSCENE_CONNECTING = 31,
};

struct EventPlayerData;
// A side's figures on the event panel from its event record (null: none): human wins and losses,
// the win rate, the ranking position (-1 none) and the highest floor reached.
void EventVs_WriteFigures(CSprite* wins, CSprite* rate, CSprite* rank, CSprite* floor, const EventPlayerData* event,
                          int32_t ranking);

// The own current floor of the event and that floor's kind (the first word of its record): 1 and
// 0 without event data.
void EventVs_OwnFloor(int32_t* floor, int32_t* kind);

// The display text of an item prize (its name); empty for none.
class EventPrizeText {
public:
    void Set(int32_t kind, int32_t id);
    const char* Text() const { return m_szText; }

private:
    char m_szText[128] = {};
};

// The checkpoint reward's frame of its kinds (1 an item, 2 a title, 4 gold, 8 power); 0 for none.
int32_t EventVs_CheckpointFrame(int32_t flags);
// The reward's frame and its amount (capped at 99999): the units in clip 3, the tens up in 4-7 while
// the higher part is not 0.
void EventVs_WriteCheckpoint(CSprite* part, int32_t flags, int32_t amount);
// A side's event ranking position (-1 unknown) from its event record.
int32_t EventVs_RankingOf(const EventPlayerData* event);

// The event versus panel's states (m_iState).
enum EventVsState : int32_t {
    EVENTVS_OPEN = 0, // the explanation's window, the close without a choice, or the countdown
    EVENTVS_EXPLAIN = 5,
    EVENTVS_EXPLAIN_CLOSE = 7,
    EVENTVS_EXPLAIN_CLOSED = 8,
    EVENTVS_COUNTDOWN = 10,
    EVENTVS_DECIDED = 20,
    EVENTVS_WAIT_RIVAL = 30,
    EVENTVS_BOTH_SHOWN = 40,
    EVENTVS_CPU_CLOSE = 45,
    EVENTVS_DONE = 50, // the checkpoint's reward comes with the announcement
    EVENTVS_ENDED = 51,
};

// The event versus panel (eventvs.cpp).
class CEvent_VS : public CPhaseRunner<CEvent_VS> {
public:
    // The own current floor and its floor record come from the event data (floor 1 without it).
    explicit CEvent_VS(float basePriority);
    virtual ~CEvent_VS();
    void Build();
    virtual void Update();
    virtual void Draw();
    void Close();
    void SlideOut();
    void HideAll();
    void RiskMoves(int32_t high[3], int32_t low[3]) const;
    void ShowMove(CSprite* icon, int32_t i, int32_t m) const;

    float m_fBasePriority;
    int32_t m_iMyMemberNo = 0, m_iRivalNo = 0;
    int32_t m_iFloor = 1;
    int32_t m_aFloorRecord[9] = {};
    int32_t m_aHighMoves[3] = {}, m_aLowMoves[3] = {};
    EventPrizeText m_PrizeText;
    std::unique_ptr<CTitlePlate> m_pCheckpointTitle;
    int32_t m_iOwnChoice = -1, m_iRivalChoice = -1, m_iRivalRisk = 0;
    int32_t m_iNoChoice = 0, m_iCpuRival = 0, m_iAutoChosen = 0;
    int32_t m_iOwnDone = 0, m_iRivalDone = 0;
    int32_t m_iSkipRequest = 0, m_iCloseRequest = 0, m_iDoneRequest = 0;
    int32_t m_iBuilt = 0, m_iExplain = 0;
    int32_t m_iCount = 0;
    int32_t m_iTouchedHigh = 0; // the countdown's touch: 1 high risk, 0 low (also the gauge's end)
    // The panel is no task (the intro runs it): its states (m_Phase) run on the parts' runner.
    int32_t m_iTimedOut = 0;
    static constexpr int32_t kNoPending = -100;
    int32_t m_iPendingChoice = kNoPending; // a record the session did not take, sent again
    const char* m_pPendingWhat = "";

    // The panel's parts (bank "vs4"), in the order of their table.
    enum Part : int32_t {
        P_BASE,
        P_TIMER,
        P_HIGH,
        P_LOW,
        P_RISK_OWN,
        P_RISK_RIVAL,
        P_ICON,
        P_DETAILS = P_ICON + 6,
        P_WINS_OWN,
        P_WINS_RIVAL,
        P_RATE_OWN,
        P_RATE_RIVAL,
        P_RANK_OWN,
        P_RANK_RIVAL,
        P_FLOOR_OWN,
        P_FLOOR_RIVAL,
        P_WINDOW,
        P_YES,
        P_CHECKPOINT,
        P_PARTS
    };
    CSprite m_Part[P_PARTS];
    CTouchArea m_Buttons, m_Explanation;

private:
    void Send(int32_t choice, const char* what);
    void Choose(int32_t high);
    void SetupParts();
    void SetupCheckpoint();
    void DrawCheckpoint();
    void ShowRiskPanels();
    void To(int32_t state);
    // the states' steps, in the order of their table
    void Opening();
    void Explaining();
    void ExplainTaken();
    void ExplainClose();
    void ExplainClosed();
    void CountDown();
    void Chosen();
    void WaitForRival();
    void Done();
    void DoneRequested();
    static const ScreenPhase<CEvent_VS> kStates[11];
};

class CVsIntroScene : public CPhaseRunner<CVsIntroScene> {
public:
    CVsIntroScene();
    ~CVsIntroScene();
    CVsIntroScene(const CVsIntroScene&) = delete;
    CVsIntroScene& operator=(const CVsIntroScene&) = delete;
    void Layout(int32_t gameType, const CPlayerData& own, const CPlayerData& rival);
    // The seats' scenes (the direct path): 1 once both are there.
    int32_t LoadSeatScenes(const CPlayerData& own, const CPlayerData& rival);
    void Start();
    int32_t Update();
    void Draw();
    void Draw2();

    // The scene is no task but a part the intro's manager embeds and runs from its own phases: its
    // states (m_Phase) run on the parts' runner.
    int32_t m_iDone = 0;
    int32_t m_iGameType = 0;
    int32_t m_iShowInfobar = 0;
    std::unique_ptr<CInfobar> m_pInfobar; // made by the layout when the bar is shown
    int32_t m_iTextKind = 0, m_iTextShown = 0;
    // The announcement text's delay and fade, run by the draw: a fade that outlasts the state it began in.
    float m_fTextLevel = 0.0f, m_fTextDelay = 0.0f;
    char m_sLine[2][64] = {};
    int32_t m_iFadePending = 0;
    // From the outro's start, its own frame counted (the fade is due 25 frames on, the frame of the
    // start the first): a frame ahead of the state's clock, which counts from the frame after.
    float m_fFadeTimer = 0.0f;
    int32_t m_iAnnounceLayer = -1, m_iMainLayer = -1;
    int32_t m_iGeneralBarRequest = 0;
    int32_t m_iLastCue = 0;
    int32_t m_iTitlePlates = 0;
    CEvent_VS* m_pEvent = nullptr; // owned through the module's event panel
    // The scenes: the 2D versus scene (layer 61), the 3D background (0), a seat scene each (49).
    enum { TRACK_MAIN, TRACK_3D, TRACK_SEAT0, TRACK_SEAT1, TRACKS };
    VsSceneTrack m_Track[TRACKS];
    int32_t m_iSeatLayer[2] = {1, 3};
    int32_t m_iPose[2] = {1, 1};
    int32_t m_iNoAccessory = 0;
    CSprite m_Connecting;
    CTextTexture m_Line[2];
    int32_t m_iLinesMade = 0;

private:
    void Set(int32_t state);
    bool Skipped() const;
    // The states' steps and enters, in the order of their table.
    void UpdateOpening();
    void UpdateEventPanel();
    void StartTitleMatch();
    void RunTitleMatch();
    void FirstAnnounce();
    void SecondWait();
    void SecondAnnounce();
    void Finished();
    void ShowConnecting();
    static const ScreenPhase<CVsIntroScene> kStates[11];
    void UpdateAnnounce(float hold, int32_t next);
    static float TextHold(int32_t kind, bool second);
    void MainEnd();
    void Announce(int32_t code, int32_t state);
    void SetText(int32_t kind);
    void MakeLines(int32_t kind);
    void Outro();
};

class VSMGR : public PnTask {
public:
    explicit VSMGR(PnTask* parent);
    ~VSMGR() override;
    void Phase1Pre() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;
    void ComputeSpecial(bool genrePath);
    void DeletePlates();
    template <class Fn>
    static void ForEachGroup(int32_t type, Fn fn);

    CVsIntroScene m_Scene;
    int32_t m_iGameType = 0;
    int32_t m_iFinished = 0;
    int32_t m_iGenreIndexOwn = 0, m_iGenreIndexRival = 1;
    int32_t m_iRivalIsCpu = 0, m_iRivalFakeHuman = 0;
    int32_t m_iGenreSelectCreated = 0;
    int32_t m_iGenreOwn = -1, m_iGenreRival = -1;
    int32_t m_iNoGenreWait = 0;
    CPlayerData m_RivalData, m_OwnData;
    CNamePlateV2* m_pNamePlate[2] = {}; // seat 0 the own player, 1 the rival
    int32_t m_iLoaded = 0;
    int32_t m_iGenresStored = 0, m_iSpecialDone = 0, m_iStarted = 0, m_iSeatsLoaded = 0;
    // Their own: the waits for the banks and the genres before the intro starts its scene.
    float m_fDelay = 0.0f, m_fLoadFrames = 0.0f, m_fGenreWait = 0.0f;
    // The opening sounds: paused until the presentation starts, then counted frame by frame.
    int32_t m_iCuePaused = 1;
    int32_t m_iCueFrame = 0;

private:
    void Load();
    void SetupLayout();
    void StartDirect();
    void StartGenre();
    void Begin();
};
