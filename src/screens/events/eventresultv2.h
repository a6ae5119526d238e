// eventresultv2.h -- CEventResultV2: the event total result after the last match of an event play:
// grade, gold or quiz power with its change and bonuses, the best floor, wins, win rate and rank in
// the event, the season totals; the play's stamps and bonus-chance rights; the end-of-play save; a
// skippable 10-second countdown; then the game flow's "GAMEOVER2"
//
//   EventTotalResult_Create(game, startValue);   // the game flow's "EVENTRESULT"
//
// States (a wait "> n" leaves on the first frame the state time exceeds n): 0 get screens (and the
// pro-ranking panel) made, 1 the panel open, 2 > 60 stamps and save, 3 bonus-chance window, 4 > 180
// its slide-out, 5 > 30, 6 the extra part, 7 save finished, 8 countdown, 9 closing, 11-15 title-get
// and item-get ends, 16, 17 > 60 "GAMEOVER2", 18 waits to be killed.
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "netcmd/servercommit.h"
#include "render/sprites/sprite.h"
#include "screens/gameover/eventtotalresult.h"
#include "screens/screentask.h"
#include "screens/titlematch/resultsave.h"

struct CSysDialog;

enum EventResultPart : int32_t {
    EVRESULT_WINDOW,
    EVRESULT_GRADE,
    EVRESULT_GOLD,
    EVRESULT_POWER,
    EVRESULT_BONUS0, // four bonus amounts
    EVRESULT_FLOOR = EVRESULT_BONUS0 + 4,
    EVRESULT_WINS,
    EVRESULT_WINRATE,
    EVRESULT_RANK,
    EVRESULT_TOTAL_FLOORS,
    EVRESULT_TOTAL_WINS,
    EVRESULT_TOTAL_WINRATE,
    EVRESULT_CHANCE_WINDOW,
    EVRESULT_PARTS,
};

// The screen's phases (10 is none).
enum EventResultPhase : int32_t {
    EVR_OPEN = 0,
    EVR_SHOW = 1,
    EVR_STAMPS = 2,
    EVR_CHANCE = 3,
    EVR_CHANCE_SHOW = 4,
    EVR_CHANCE_OUT = 5,
    EVR_EXTRA = 6,
    EVR_SAVED = 7,
    EVR_COUNTDOWN = 8,
    EVR_CLOSE = 9,
    EVR_NICKNAME_END = 11,
    EVR_NICKNAME_WAIT = 12,
    EVR_ITEM = 13,
    EVR_ITEM_END = 14,
    EVR_ITEM_WAIT = 15,
    EVR_LEAVE = 16,
    EVR_NEXT_SEQUENCE = 17,
    EVR_DONE = 18,
};

class CEventResultV2 : public CScreenTask<CEventResultV2> {
public:
    CEventResultV2(PnTask* parent, int32_t startValue);
    ~CEventResultV2() override;
    void Update() override;
    void Draw() override;

    void SetData();
    void LoadLayout();
    void ShowResults();
    void CloseResults();
    int32_t SaveStep();

    ResultSave m_Save;
    int32_t m_iSaveRunning = 0, m_iSaveFinished = 0;
    float m_fCountdown = 600.0f;
    int32_t m_iTicks = 10;
    int32_t m_iGrade = 0, m_iPowerScale = 0;
    uint64_t m_qwGold = 0;
    int32_t m_iPower = 0;
    int32_t m_aBonus[4] = {};
    int32_t m_iFirstReach = 0;
    int32_t m_iBestFloor = 1, m_iArea = 0, m_iWins = 0, m_iWinRate = 0, m_iRank = 1, m_iPlayers = 1;
    int32_t m_iTotalFloors = 1, m_iTotalWins = 0, m_iTotalWinRate = 0;
    int32_t m_iGradeChange = 0, m_iGoldChange = 0, m_iPowerChange = 0, m_iNewBestFloor = 0, m_iNewTotalFloors = 0;
    int32_t m_iNoTotals = 0;
    int32_t m_iChances = 0, m_iLastThreshold = 0;
    CEventTotalResult m_Extra;
    int32_t m_iLoaded = 0;
    CSprite m_Parts[EVRESULT_PARTS];
    CServerCommit m_Commit;
    CSysDialog* m_pDialog = nullptr;
    int32_t m_iStartValue = 0;

private:
    void To(int32_t state);
    void OpenScreens();
    void ShowOnceReady();
    void StampsAndSave();
    void ShowChances();
    void HideChances();
    void Extra();
    void OpenCountdown();
    void Countdown();
    void Close();
    void EndNickname();
    void DeleteNickname();
    void EndItemGet();
    void DeleteItemGet();
    void NextSequence();
    void AddStamps();
    void CountChances(CPlayerData* p);

    static const ScreenPhase<CEventResultV2> kPhases[17];
};

CEventResultV2* EventTotalResult_Create(PnTask* parent, int32_t startValue);
CEventResultV2* EventTotalResult_Get();
// The game flow's name of the creation.
void EventResultV2_Create(PnTask* parent, int32_t value);
// The grade part's clip and frame for a RankV3 of r.
void EventResult_GradeClip(int32_t r, int32_t* clip, int32_t* frame);
// Bonus-chance rights: the thresholds (ascending, count of them) crossed from the larger of the
// play-start gold and the start value up to the gold now; *last the last threshold crossed.
int32_t EventResult_CountChances(const int32_t* thresholds, int32_t count, uint32_t start, uint32_t now, int32_t* last);
