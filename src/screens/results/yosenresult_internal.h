// yosenresult_internal.h -- the four-player and the doubles qualifying results' tasks, for their
// sources and tests
#pragma once

#include <cstdint>

#include "displays/plates/titleplate.h"
#include "framework/prop/pnstring.h"
#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"
#include "render/sprites/spritegroup.h"
#include "screens/screentask.h"

// The placings as the screen reads them once: league from the game flow, the other contests from
// the match manager's ranking (placing p: 0 first ... 3 fourth).
struct YosenRanking {
    int32_t league = 0, survival = 0, store = 0;
    int32_t member[4] = {};
    int32_t score[4] = {};
    int32_t secondKey[4] = {};
    int32_t thirdKey[4] = {};
    int32_t standing[4] = {};
    int32_t displayPos[4] = {};
    int32_t own = 0, ownFound = 0;
    char name[4][32] = {};

    void Read(int32_t gameType);
    int32_t MemberRank(int32_t m) const;
};

class CVs4PStoreResult : public PnTask {
public:
    explicit CVs4PStoreResult(PnTask* parent);
    ~CVs4PStoreResult() override = default;
    void Update() override;
    void Draw() override;
    void Close();
    int32_t IsClosed() const { return m_Sprites[0].IsVisible() == 0 ? 1 : 0; }
    CSprite m_Sprites[4]; // base, two counters, the gold counter
    int32_t m_aValue[3] = {};
};

// The four-player qualifying result's states, by their numbers.
enum YosenResultPhase : int32_t {
    YOSEN_MATCH_TITLE = 0,
    YOSEN_TITLE_CLOSE = 1,
    YOSEN_RESULT = 2,
    YOSEN_STAMPS = 3,
    YOSEN_CLOSE = 4,
    YOSEN_FADE = 5,
    YOSEN_STORE = 6,
    YOSEN_STORE_SHOWN = 7,
    YOSEN_STORE_CLOSE = 8,
    YOSEN_LEAGUE = 9,
    YOSEN_ROLL_UP = 10,
    YOSEN_LEAGUE_RESULT = 11,
    YOSEN_LEAGUE_FADE = 12,
};

// The newest made is the screen up (its state m_Phase one of YOSEN_*).
class CVs4PYosenResult : public CPhaseTask<CVs4PYosenResult> {
public:
    static constexpr int32_t kTitles = 12;
    explicit CVs4PYosenResult(PnTask* parent);
    ~CVs4PYosenResult() override;
    void Update() override;
    void UpdatePost() override;
    void Draw() override;
    void Kill() override;

    void Enter(int32_t state);
    int32_t ShowStampsAndTitles();
    void HideTitlePlates();

    CSpriteGroup m_Main, m_Banner, m_TitleBacks[kTitles];
    CTitlePlate m_Plates[kTitles];
    PnString m_Subtitle[4];
    int32_t m_iRollUp = 0;
    bool m_bSkip = false; // the frame's skip, from the result on
    int32_t m_iPort = -1;
    int32_t m_iSavedPerSeatLayer = 0;
    int32_t m_iTitlesExist = 0;
    int32_t m_aTitleShown[kTitles] = {};
    int32_t m_aTitle[kTitles] = {};
    int32_t m_aRowCount[2] = {};
    int32_t m_iPlatesActive = 0;
    int32_t m_iBannerShown = 0;
    float m_fTieFlash = 0.0f;
    int32_t m_iPendingJudge = -1;
    float m_fJudgeDelay = 0.0f; // its own: the judge comes 15 frames into its place's roll, as a cue
    int32_t m_iAllWins = 0, m_iTieLost = 0;
    int32_t m_iReveal = -1;
    float m_fRevealTimer = 0.0f; // its own: the reveal's steps run on across the phases
    int32_t m_aTied[4] = {}, m_aAnimating[4] = {};
    int32_t m_aRevealClip[2] = {};
    float m_fRevealFrame = 0.0f;
    int32_t m_aWins[4] = {}, m_aLosses[4] = {}, m_aDraws[4] = {}, m_aDiff[4] = {};
    int32_t m_iTextLimit = -1;
    int32_t m_iSoleDropOut = 0;
    CVs4PStoreResult* m_pStore = nullptr;
    YosenRanking m_Rank;
    // The areas whose stamp came out, and the banner item opened (-1 none): for the tests.
    int32_t m_aStamped[48] = {};
    int32_t m_iBannerItem = -1;

private:
    // The states' steps and what they do as they are entered and left.
    void EnterMatchTitle();
    void EnterTitleClose();
    void EnterStamps();
    void EnterClose();
    void EnterFade();
    void EnterStore();
    void EnterLeague();
    void EnterRollUp();
    void EnterLeagueResult();
    void EnterLeagueFade();
    void Skippable();
    void StepResult();
    void StepFade();
    void CloseStore();
    void StepStoreClose();
    void StepRollUp();
    void StepLeagueFade();
    static const ScreenPhase<CVs4PYosenResult> kPhases[13];
    void EnterResult();
    void RevealStep(int32_t step);
    void RankLines();
};

class CAnimTrackHolder;
class CModelObj;

// The doubles result's camera scene: the pairs' view (pair 0 seats 0 and 1, pair 1 seats 2 and 3),
// the stage under the board and, for a draw, the members' own motions. Its cues start a layer of a
// track and give its element 1 a value; what each shows is the scene data's.
class HyScreen;

class PairResultScene {
public:
    enum Mode : int32_t { MODE_NONE, MODE_WIN, MODE_LOSE, MODE_DRAW_SECOND, MODE_DRAW_FIRST };
    struct Member {
        CModelObj* model = nullptr;
        CAnimTrackHolder* track = nullptr;
        int32_t seat = -1;
    };

    PairResultScene();
    ~PairResultScene();
    PairResultScene(const PairResultScene&) = delete;
    PairResultScene& operator=(const PairResultScene&) = delete;

    void Build();
    void CueWin();
    void CueLose();
    void CueLoseLate();
    void CueDraw();
    // The two pair views in layers 7 and 8, a layer a seat, then the board's cues.
    void ShowTotals();
    void BuildMember(int32_t i, int32_t seat, int32_t motion);
    void Update();
    void Step();
    void Draw();
    // The sex code of two seats: 1 both male, 2 both female, 3 male and female, 4 female and male.
    static int32_t SexCode(int32_t a, int32_t b);
    // The layer pair i's tracks run in: 49 until the stage is on, then 7 or 8.
    int32_t PairLayer(int32_t i) const;

    int32_t m_iBuilt = 0;
    CModelObj* m_pCamera = nullptr;
    CAnimTrackHolder* m_pPair[2] = {};
    CAnimTrackHolder* m_pStage = nullptr;
    int32_t m_iMode = MODE_NONE;
    Member m_Member[4];
    // Layers 7 and 8's own screens while they draw the pair views.
    HyScreen* m_pSavedScreen[2] = {};

private:
    static void Cue(CAnimTrackHolder* track, int32_t layer, int32_t value, int32_t restart = 0);
    void CueLoseWith(int32_t outro);
    bool StageOn() const;
    template <class Fn>
    void EachTrack(Fn fn);
};

// The pair result's states, by their numbers.
enum PairResultPhase : int32_t {
    PAIRRESULT_WAIT = 0,   // 100 frames, then the fade
    PAIRRESULT_FADE = 1,   // 50 frames
    PAIRRESULT_LOAD = 2,   // the banks, then the set-up picks the result
    PAIRRESULT_WIN = 3,    // 240 frames
    PAIRRESULT_LOSE = 4,   // 420 frames
    PAIRRESULT_DRAW = 5,   // 240 frames
    PAIRRESULT_SCORES = 6, // 300 frames
    PAIRRESULT_TITLES = 7, // 330 frames or the skip bar
    PAIRRESULT_END = 8,    // the fade out, 60 frames
};

// The one up (its state m_Phase one of PAIRRESULT_*).
class CVsPairYosenResult : public CScreenTask<CVsPairYosenResult> {
public:
    explicit CVsPairYosenResult(PnTask* parent);
    ~CVsPairYosenResult() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;

    struct Position {
        int32_t placing = 0, score = 0, roundSum = 0, time = 0, tied = 0;
    };
    struct Panel {
        CSprite sprite;
        int32_t roundSum = 0, time = 0;
    };
    struct Label {
        CSprite sprite;
        int32_t placing = 0;
    };

    void SetUp();
    void SetupDetailPanel(Panel* p, CSprite* parent, int32_t element, int32_t roundSum, int32_t time);
    static void WriteTimeDigits(CSprite* s, int32_t time);
    static void WriteRoundSum(CSprite* s, int32_t sum);
    static void WriteScore(CSprite* s, int32_t score);
    void OpenTitle(int32_t i, int32_t k);
    // The pair views' layers and the characters' per-seat layers set for the board.
    void ShowTotals();

    CSprite m_Title, m_Base, m_Anchor, m_BannerSprite, m_Announce;
    CSprite m_Score[4];
    Panel m_Detail[4];
    Label m_Rank[4];
    Position m_Pos[4];
    int32_t m_iBannerMode = 0;
    float m_fPrev = 0.0f;      // the state's frames before the last frame's
    int32_t m_iResultKind = 0; // 0 win, 1 draw, 2 lose
    PairResultScene m_Scene;
    uint16_t m_aTitles[16] = {};
    CTitlePlate m_TitlePlates[4];
    CSprite m_TitleBacks[4];
    // What ShowTotals changed, put back when the screen ends.
    int32_t m_iTotalsShown = 0;
    int32_t m_iSavedPerSeatLayer = 0;
    // The qualifying state set up by its creator.
    int32_t m_bQualifySet = 0;

private:
    bool At(float n) const { return m_fPrev <= n && m_Phase.Frames() > n; }
    // The state's first frame.
    bool Entry() const { return m_fPrev <= 0.0f && m_Phase.Frames() > 0.0f; }
    void Go(int32_t state);
    // The states' steps, in the order of the table.
    void FadeStart();
    void LoadStep();
    void WinStep();
    void LoseStep();
    void DrawStep();
    void ScoresStep();
    void ReplayTiedTimes();
    void TitlesStep();
    void CloseSkipBar();
    void FadeOutStep();
    static const ScreenPhase<CVsPairYosenResult> kPhases[9];
};

CVs4PYosenResult* Vs4PYosenResult_Get();
CVsPairYosenResult* VsPairYosenResult_Get();
