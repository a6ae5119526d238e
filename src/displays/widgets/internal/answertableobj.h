// answertableobj.h -- the answer-table task of one seat and the display manager that owns the
// four, as the widgets' own files and their tests see them
#pragma once

#include <cstdint>

#include "displays/widgets/itemmgr.h"
#include "framework/task/pntask.h"
#include "graphicscore/jbmatrix.h"
#include "render/sprites/sprite.h"

class HyModel;
class HyMotion;
class HyObject;
class HyTexture;
class HyTexSetFile;
class HyTexUnit;
class VqFileHandle;
class CPlayerData;

enum TableParts : int32_t {
    TABLEPARTS_MAIN = 0,
    TABLEPARTS_MARK = 1,
    TABLEPARTS_BACK = 2,
    TABLEPARTS_MAINBOARD = 3,
    TABLEPARTS_BACKBOARD = 4,
    TABLEPARTS_NUM = 5,
};

enum TableKind : int32_t { TABLEKIND_TWO = 0, TABLEKIND_FOUR = 1, TABLEKIND_SURVIVAL = 2, TABLEKIND_DOUBLES = 3 };

// The process-wide life flags the survival tables raise for the manager.
constexpr int32_t TABLE_LIFE_TAKEN = 1, TABLE_LIFE_GIVEN = 2;
int32_t& AnswerTable_LifeFlags();

constexpr int32_t TABLE_MAX_LIVES = 12;
constexpr int32_t TABLE_STARS = 5;

class CAnswerTable : public PnTask {
public:
    CAnswerTable(PnTask* manager, int32_t seat, int32_t kind, int32_t count);
    CAnswerTable(PnTask* manager, int32_t seat, const int32_t ids[TABLEPARTS_NUM], const char* name, int32_t kind,
                 int32_t count, const char* pairName);
    ~CAnswerTable() override;

    void Update() override;
    void Draw() override {}
    // The manager's draw, with its table mode.
    void DrawTable(int32_t mode);
    // The monitor's page sprites into the monitor layer (after the score).
    void DrawMonitorPage();
    void DrawKindCaptionTexts();

    int32_t IsReady() const { return m_iReady; }
    void SetDrawLayer(int32_t layer) { m_iDrawLayer = layer; }
    int32_t GetDrawLayer() const { return m_iDrawLayer; }

    // ---- scores, ranks and stars ----
    void SetScore(int32_t v);
    void SetRank(int32_t r);
    void SetRoundPoint(int32_t v);
    void StartAddSequence(int32_t total, int32_t added, int32_t bonus);
    void SetPairScore(int32_t v);
    int32_t IsAddRunning() const { return m_iAddState != 0; }

    // ---- lives and walls ----
    void SetLives(int32_t count, int32_t immediate);
    void HoldLives();
    void PlayLifeLoss(int32_t n);
    void PlayLifeFull();
    void SetWallEffect(int32_t type, int32_t kind);
    void SetDropOut() { m_iDroppedOut = 1; }

    // ---- the monitor ----
    void UpdateMonitor(int32_t page);

    // One step of the loading machine; 1 once done.
    int32_t StepLoad();

    int32_t m_iLoadState = 0;
    float m_fGroupWait = 0.0f; // frames a load state has waited for its groups
    float m_fMotionTime[TABLEPARTS_NUM] = {};
    int32_t m_iRankSleep = 0;
    int32_t m_iKind = 0;
    int32_t m_iLifeHold = 0;
    int32_t m_iDroppedOut = 0;
    int32_t m_iLifeCapacity = 0;
    int32_t m_iSeat = 0;
    int32_t m_iPos = 0;
    int32_t m_aPartId[TABLEPARTS_NUM] = {};
    int32_t m_aUseShipped[TABLEPARTS_NUM] = {};
    CItemData m_aItem[TABLEPARTS_NUM];
    HyObject* m_pObject[TABLEPARTS_NUM] = {};
    VqFileHandle* m_pFile[TABLEPARTS_NUM][3] = {};
    HyTexture* m_pTexSet[TABLEPARTS_NUM] = {};
    HyModel* m_pModel[TABLEPARTS_NUM] = {};
    HyMotion* m_pMotion[TABLEPARTS_NUM] = {};
    int32_t m_iMonitorSurface = 0;          // the body's third texture stands for the monitor layer's target
    HyTexUnit* m_pOwnMonitorUnit = nullptr; // the body set's own third texture meanwhile

    // the round-point add sequence
    int32_t m_iAddState = 0;
    float m_fAddTimer = 0.0f;
    int32_t m_iAddStart = 0, m_iAddSteps = 0, m_iAddBonus = 0, m_iAddIndex = 0, m_iAddShown = 0;
    int32_t m_iRoundPointShown = 0; // the round points the stars' number shows

    int32_t m_iLives = 0, m_iLivesBefore = 0;
    int32_t m_iMonitorReady = 0, m_iDisplaysReady = 0, m_iReady = 0;
    int32_t m_iDrawLayer = 49;
    // The layer of the last draw and the draws so far.
    int32_t m_iDrawnLayer = -1, m_iDraws = 0;

    // the round-point sprites
    CSprite m_StarEffectA, m_StarEffectB, m_StarTotal, m_StarNumber, m_StarPositions, m_Bonus;
    CSprite m_PlusStar[TABLE_STARS], m_MinusStar[TABLE_STARS];
    // the digit sprites
    CSprite m_Score, m_Rank, m_PairTotal;
    int32_t m_iPairShown = 0;
    // the doubles sprites
    CSprite m_DsEffect, m_DsStarNum, m_DsTotalStars, m_DsEffect2, m_DsWinRate, m_DsGauge[2];
    int32_t m_iDsStarValue = 0, m_iDsStarPrev = 0, m_iDsTotalFlag = 0, m_aDsGaugeFlag[2] = {};
    // the survival sprites
    CSprite m_LifeMonitor, m_LifePositions, m_LifeFull;
    CSprite m_LifeIcon[TABLE_MAX_LIVES], m_Explosion[TABLE_MAX_LIVES];
    int32_t m_aIconState[TABLE_MAX_LIVES] = {}, m_aExplosionStarted[TABLE_MAX_LIVES] = {};
    // the walls: circle, cross, drop-out
    CSprite m_Wall[3];
    // the monitor sprites, in priority order
    enum {
        MON_BASE,
        MON_RANK,
        MON_POWER,
        MON_STORETEAM,
        MON_RATECAPTION,
        MON_RATENUM,
        MON_POINTSNUM,
        MON_KINDCAPTION,
        MON_KINDRANK,
        MON_KINDSTAT,
        MON_TITLECAPTION,
        MON_TITLENUM,
        MON_GENRE,
        MON_TOUCH,
        MON_COUNT
    };
    CSprite m_Monitor[MON_COUNT];
    // The rank sprite's element that places the quiz power.
    static constexpr int32_t kRankPowerElement = 17;
    int32_t m_iRankToggle = 0, m_iStoreToggle = 0;

    char m_szName[64] = {};
    char m_szPairName[128] = {};
    jbMatrix m_LastMatrix;
    int32_t m_iPageShown = 99;
    float m_fPageTimer = 0.0f;
    int32_t m_iRedraw = 0, m_iOverlayHidden = 0, m_iCutIn = 0;
    // The base sprite's frame of the page shown (-1 none): which page and best marker it shows.
    int32_t m_iBaseFrame = -1;

    // The body's third texture becomes the target's picture, and back to the body's own.
    void TakeMonitorSurface(HyTexSetFile* target);
    void ReleaseMonitorSurface();

private:
    void Clear(int32_t seat, int32_t kind, int32_t count);
    bool GroupWaitOver(const char* what);
    bool ShowFigure(CSprite& s, int32_t v);
    void FixIds(int32_t doublesMarkAsGiven, int32_t backBoard);
    void FetchItems();
    void ResetParts();
    void ReleaseParts();
    int32_t CheckParts();
    void BuildMonitorSprites();
    void BuildDigitSprites();
    void BuildSurvivalSprites();
    void BuildDoublesSprites();
    void StepAddSequence();
    void StartStars();
    void RunStep(int32_t i);
    void ShowStarNumber(int32_t v);
    void StarTotalBy(int32_t v, int32_t clip);
    void DoublesStars(int32_t v);
    void UpdateSprites();
    void UpdateLifeSprites();
    void PutLifeOut(int32_t i, int32_t immediate);
    void ShowPage(int32_t page);
    int32_t MonitorLayer() const;
    CPlayerData* Player() const;
};

class TableDspMgr : public PnTask {
public:
    explicit TableDspMgr(PnTask* parent);
    ~TableDspMgr() override;
    void Update() override;
    void Draw() override {}

    void NewTables(int32_t kind, int32_t count);
    void NewTablesTest(int32_t kind, const int32_t ids[TABLEPARTS_NUM]);
    void DeleteTables();
    int32_t IsReady() const;
    void ResetMonitorPage();
    void DrawTables();
    CAnswerTable* Table(int32_t seat) const { return seat >= 0 && seat < 4 ? m_pTables[seat] : nullptr; }

    int32_t m_iTableMode = 0;
    CAnswerTable* m_pTables[4] = {};
    int32_t m_iMonitorPage = -1;
    int32_t m_iLightSet = 0;
    int32_t m_iDoublesFinal = 0;
    // The kind and count of the last TableDspMgr_NewTables (-1: none yet): the match's tables,
    // which a player's tutorial gives back after its own.
    int32_t m_iMatchKind = -1, m_iMatchCount = 0;

private:
    void KillTable(int32_t seat);
    void TouchPage();
    void PairTotals();
};

TableDspMgr* TableDspMgr_Get();

// The monitor's values: a page's value of a player (1 when there is one), the rate's mark (0-2),
// a level-1 CPU's title count by league, and whether a seat's value is the best of those shown
// (highest or lowest) while another seat's differs.
// Pages 4 and 5 show the figures of the kind given.
int32_t AnswerTable_PageValue(int32_t page, CPlayerData* player, int32_t kind, int32_t* out);
// The kind pages 4 and 5 show (the four-player manager's in the four-player game types, else the
// two-player manager's), page 5's mark of that kind's statistic (0-2), and whether a page's best
// value is its highest.
int32_t AnswerTable_CurrentKind();
int32_t AnswerTable_KindStatMark(int32_t kind);
// The page-5 caption of kinds 16-28; null for the others.
const char* AnswerTable_KindCaption(int32_t kind);
int32_t AnswerTable_PageHighestIsBest(int32_t page, int32_t kind);
int32_t AnswerTable_RateMark(int32_t rate);
int32_t AnswerTable_CpuTitleCount(int32_t league, int32_t cpuId);
int32_t AnswerTable_IsBest(const int32_t values[4], const int32_t has[4], int32_t seat, int32_t highest);
// The next monitor page after a hit (doubles: from round index 2 on pages 3 and up wrap).
int32_t TableDspMgr_NextPage(int32_t page, int32_t doubles, int32_t round, int32_t fourPlayerKind);
