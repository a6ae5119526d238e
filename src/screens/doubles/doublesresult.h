// doublesresult.h -- the doubles result page of the game result (the pair points poured into the
// pair gauge with class changes and missions, the affinity bonuses and gauge with its chances) and
// its companion, the name plates of the card holder's pair
//
//   DoublesResultPlates_Create(result);               // early, details closed
//   DoublesResult_Create(result, before, after);      // two DoublesPairSnapshot, five words each
//   each frame: if (DoublesResult_IsEnd()) DoublesResult_Kill();
#pragma once

#include <cstdint>

#include "app/misc/fileholder.h"
#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"
#include "render/sprites/spritegroup.h"
#include "screens/doubles/pairclass.h"
#include "screens/doubles/pairrules.h"
#include "screens/screentask.h"

class CNamePlateV2;
class CPlayerData;

// The pair record's values before and after a game, as the game result takes them.
struct DoublesPairSnapshot {
    int32_t pairPoints;
    int32_t affinityLevel;
    int32_t affinityPoints;
    int32_t missionSet;
    int32_t missionProgress;
};
static_assert(sizeof(DoublesPairSnapshot) == 5 * sizeof(int32_t));

void DoublesResult_Create(PnTask* parent, const int32_t* before, const int32_t* after);
int32_t DoublesResult_IsEnd();
void DoublesResult_Kill();
inline void DoublesResult_Delete() { DoublesResult_Kill(); }

class CDoublesResultPlates : public CScreenTask<CDoublesResultPlates> {
public:
    explicit CDoublesResultPlates(PnTask* parent);
    ~CDoublesResultPlates() override;
    void Update() override;
    void Draw() override;

    CDataBankRef m_Bank{"nameplateV2_e"};
    CNamePlateV2* m_pPlates[2] = {};
    int32_t m_iBuilt = 0;
};
void DoublesResultPlates_Create(PnTask* parent);
int32_t DoublesResultPlates_IsReady();
void DoublesResultPlates_Show();
void DoublesResultPlates_CloseDetail();
// The game result's names.
inline void DoublesNamePlate_Create(PnTask* parent) { DoublesResultPlates_Create(parent); }
inline int32_t DoublesNamePlate_IsReady() { return DoublesResultPlates_IsReady(); }

// The doubles result's states, by their numbers.
enum DoublesResultPhase : int32_t {
    DRESULT_LOAD = 0,
    DRESULT_PANEL = 1,
    DRESULT_TYPING = 2,
    DRESULT_TYPING2 = 3,
    DRESULT_OUTCOME = 4,
    DRESULT_POINTS = 5,
    DRESULT_FIRST_INFO = 6,
    DRESULT_BONUS_LIST = 7,
    DRESULT_BONUS = 8,
    DRESULT_BONUS_TOTAL = 9,
    DRESULT_PAGE = 10,
    DRESULT_GAUGE_PAGE = 11,
    DRESULT_GAUGE_OPEN = 12,
    DRESULT_PAIR_GAUGE = 13,
    DRESULT_CLASS = 14,
    DRESULT_GRADE_UP = 15,
    DRESULT_GRADE_DOWN = 16,
    DRESULT_NEW_CLASS = 17,
    DRESULT_MISSION_NEW = 18,
    DRESULT_MISSION = 19,
    DRESULT_AFFINITY = 20,
    DRESULT_CHANCES = 21,
    DRESULT_AFFINITY_GAUGE = 22,
    DRESULT_AFFINITY_CHANCE = 24,
    DRESULT_BONUS_CHANCE = 25,
    DRESULT_GAUGE_STOP = 26,
    DRESULT_CLOSING = 27,
    DRESULT_DONE = 28,
};

// The one up (its state m_Phase one of DRESULT_*).
class CDoublesResult : public CScreenTask<CDoublesResult> {
public:
    static constexpr int32_t kLines = 17, kMarkers = 10;
    enum ResultKind { WON, WON_HIGHER, LOST, LOST_LOWER, DRAWN };

    CDoublesResult(PnTask* parent, const DoublesPairSnapshot& before, const DoublesPairSnapshot& after);
    ~CDoublesResult() override;
    void Update() override;
    void Draw() override;

    CSpriteGroup m_Sprites;
    struct Marker {
        CSprite* parent = nullptr;
        CSprite sprite;
        int32_t word = 0;
    } m_Markers[kMarkers];
    CSprite m_MissionCard, m_MissionStamp, m_MissionBack;
    int32_t m_iPanelKind = 0, m_iMissionTarget = 0, m_iProgressBefore = 0, m_iProgressAfter = 0;
    int32_t m_iOutcome = 0;
    int32_t m_iPanelState = 0; // 0 idle, 1 running, 2 finished
    // Its own: the mission panel's cue clock, run after the runner each frame; the mission phases
    // wait on the panel's state, which they see a frame behind.
    float m_fPanelTime = 0.0f, m_fPanelPrev = -1.0f;
    // Its own: the bonus list's and the gauges' clock, begun again at each line and piece within one state.
    float m_fStateTime = 0.0f, m_fPrevStateTime = 0.0f;
    int32_t m_iPrevState = 0;
    DoublesPairSnapshot m_Before{}, m_After{};
    int32_t m_iFalling = 0;
    int32_t m_iAffinitySum = 0;
    int32_t m_iResultKind = WON;
    struct Line {
        char text[64] = {};
        int32_t amount = 0;
        int32_t fade = 0; // 0 hidden, 1 fading in, 2 fading out
        float time = 0.0f, prevTime = -1.0f;
    } m_Lines[kLines];
    int32_t m_iLineCount = 0;
    int32_t m_iLastLine = -1;
    int32_t m_iShownGain = 0, m_iBaseGain = 0, m_iBonusGain = 0, m_iWithheld = 0;
    DoublesPairPos m_Pos;
    int32_t m_iRelationship = 0;
    int32_t m_iChances = 0;
    CDoublesPairClass m_BadgeA, m_BadgeB;
    CSprite m_PairCover, m_AffinityCover;
    DoublesPairRules m_Rules;
    int32_t m_iSkipLatch = 0;
    int32_t m_iGaugePort = -1;
    int32_t m_iChanceKind = 2;
    int32_t m_iNewPair = 0;

    // A line's text, cut to its field on a character boundary.
    void SetLineText(int32_t line, const char* text);
    int32_t Remaining(int32_t points) const;
    void ChangeState(int32_t n);

private:
    CSprite* S(int32_t i) { return m_Sprites.GetSprite(i); }
    float PanelFrames() const;
    float m_fPanelFrames = 0.0f; // the panel's clip 0 as it was entered, and 90 frames
    bool At(float t) const { return m_fStateTime > t; }
    bool Crossed(float t) const { return m_fPrevStateTime <= t && t < m_fStateTime; }
    bool Skip(bool latch);
    void Run();
    // The states' steps and what they do as they are entered.
    void EnterTyping();
    void EnterTyping2();
    void EnterOutcome();
    void EnterPoints();
    void EnterBonus();
    void EnterBonusList();
    void EnterBonusTotal();
    void EnterPage();
    void EnterGaugeOpen();
    void EnterPairGauge();
    void EnterClass();
    void EnterMissionNew();
    void EnterMission();
    void EnterAffinity();
    void EnterChances();
    void EnterBonusChance();
    void EnterGaugeStop();
    void RunLoad();
    void RunResultPanel();
    void RunTyping();
    void RunOutcome();
    void RunPoints();
    void RunBonus();
    void RunFirstInfo();
    void RunBonusTotal();
    void RunPage();
    void RunGaugePage();
    void RunGaugeOpen();
    void RunClass();
    void RunGradeUp();
    void RunNewClass();
    void RunMissionNew();
    void RunAffinity();
    void RunChances();
    void RunAffinityChance();
    void RunBonusChance();
    void RunGaugeStop();
    void RunClosing();
    void ReadLines(const CPlayerData* p);
    void Rescale();
    void Build();
    void ResultPanel();
    void FinishPanel();
    void ShowCounter(int32_t signClip, int32_t onesClip, int32_t tensClip, int32_t value);
    void ShowGainCounter(int32_t v);
    void ShowAffinityCounter(int32_t v);
    void ShowLine(int32_t line);
    void BonusListFrame();
    void FirstInfo();
    void GaugePage();
    void LightPieces(int32_t points, bool flag);
    void ShowAffinityGauge(float points);
    void PlaceMarkers(int32_t points);
    void PourPairGauge();
    void StepPoints();
    void PieceTone(int32_t points);
    void GradeUp();
    void GradeDown();
    void NewClassShown();
    void StartPanel(int32_t kind);
    void RunPanel();
    void PourAffinity();
    void PourAffinityFrame();
    void ShowLevel();
    void DrawLines();
    void AffinityChance();
    void Closing();
    int32_t ClassFrame() const;
    void Se(const char* path, int32_t column);
    static const ScreenPhase<CDoublesResult> kPhases[28];
};
CDoublesResult* DoublesResult_Get();
