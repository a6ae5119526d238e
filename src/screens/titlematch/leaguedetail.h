// leaguedetail.h -- the league details list: one page per round of a two-player league (the
// played rounds' scores, the coming rounds' statistics), their tabs, the two players' avatars,
// name plates and winning streaks; the play-off's single page
//
//   for (r = 0..2) LeagueDetail_SetTab(r, Game_GetVsQuizKind(r), rival[r], played ? score : nullptr);
//   LeagueDetail_SetPlayers();
//   CV2LeagueDetailList* list = new CV2LeagueDetailList(roundsPlayed, 5200.0f, 61, own);
//   every frame: list->Update(); in the draw: list->Draw();   a tab's touch: list->SelectTab(t);
//   delete list;
#pragma once

#include <cstdint>

#include "displays/plates/nameplate.h"
#include "displays/widgets/partanimwidget.h"

class CAnimTrack;
class CModelObj;
class CPlayerData;

constexpr int32_t LEAGUEDETAIL_TABS = 4; // tab 3: the play-off page
constexpr int32_t LEAGUEDETAIL_PLAYOFF = 7;

// The tab table the pages read (shared by every list).
struct LeagueDetailTab {
    int32_t quizType; // -1 outside 0-40
    int32_t rivalSeat;
    int32_t score[2]; // own, opponent; only for rounds played
    int32_t hasScore;
};
// A tab outside 0-3 is taken as 0; scores null: the round is not played.
void LeagueDetail_SetTab(int32_t tab, int32_t quizType, int32_t rivalSeat, const int32_t* scores);
void LeagueDetail_SetPlayers();
const LeagueDetailTab* LeagueDetail_GetTab(int32_t tab);
// Front, second and third tab.
const int32_t* LeagueDetail_GetOrder();

// Page states.
enum LeagueDetailPageState : int32_t {
    LEAGUEPAGE_FRONT = 0,
    LEAGUEPAGE_COMING = 1,
    LEAGUEPAGE_GOING = 2,
    LEAGUEPAGE_BACK = 3,
    LEAGUEPAGE_STAYING = 5,
};

// A score's five parts (sign, hundreds, tens, ones, suffix): shown, and the frame of clip 7.
struct LeagueScorePart {
    int32_t shown;
    float frame;
};
constexpr float LEAGUESCORE_MINUS = 10.0f, LEAGUESCORE_SUFFIX = 11.0f;
// Fills the parts; returns the x offset o of the number (its parts stand 44 apart from 390 + o
// for the own score, 634 + o for the opponent's).
float LeagueDetail_ScoreParts(int32_t score, LeagueScorePart out[5]);
// The characters' pose on a page: 1000 statistics; on a result page 2000 the higher score, 3000
// the other, 4000 both on a draw.
int32_t LeagueDetail_Pose(int32_t isResult, int32_t own, int32_t rival, int32_t side);

class CV2LeagueDetailPage {
public:
    CV2LeagueDetailPage() = default;
    virtual ~CV2LeagueDetailPage();
    CV2LeagueDetailPage(const CV2LeagueDetailPage&) = delete;
    CV2LeagueDetailPage& operator=(const CV2LeagueDetailPage&) = delete;
    virtual void Update();
    virtual void Draw();

    void Init(int32_t tab, int32_t listType, float priorityBase, int32_t ownSeat);
    void SetState(int32_t state);
    void BuildLayout();
    void RefreshStats();
    void RefreshStreaks();
    void SetQuizType(int32_t quizType);

    int32_t m_iNoDataOwn = 1, m_iNoDataRival = 1;
    int32_t m_iStreak[2] = {-1, -1};
    int32_t m_iBuilt = 0;
    int32_t m_iListType = 0;
    int32_t m_iOwnSeat = 0, m_iRivalSeat = 0;
    float m_fStats[6] = {};
    int32_t m_iState = LEAGUEPAGE_BACK;
    float m_fPriority = 0.0f;
    int32_t m_iTab = 0;
    int32_t m_iFront = 0;
    int32_t m_iResult = 0;
    CNamePlateV2 m_Plate[2];
    CPartAnimWidget m_Frame, m_RankIcon, m_TypeIcon, m_RoundMark;
    CPartAnimWidget m_ResultMark, m_Score[2][5];
    CPartAnimWidget m_Counts[2], m_WinRates[2], m_FinalRates[2], m_StatNums[6];
    CPartAnimWidget m_StreakPanel[2], m_StreakDigit[2][3];
    CPartAnimWidget m_StatPanel, m_Marks[3];
    int32_t m_iMarkClip[3] = {};
    float m_fMarkPos[3][2] = {};
    float m_fAnchor[15][2] = {};
    CModelObj* m_pModel = nullptr;
    CAnimTrack* m_pTrack[2] = {};

private:
    const CPlayerData* Player(int32_t side) const;
    void ShowNumbers();
    void BuildScene();
    void DrawStats(float dy);
    void DrawScores();
    int32_t IsStatsPage() const { return m_iBuilt && !m_iResult; }
};

class CV2LeagueDetailList {
public:
    CV2LeagueDetailList(int32_t listType, float priorityBase, int32_t layer, int32_t ownSeat);
    virtual ~CV2LeagueDetailList();
    CV2LeagueDetailList(const CV2LeagueDetailList&) = delete;
    CV2LeagueDetailList& operator=(const CV2LeagueDetailList&) = delete;
    virtual void Update();
    virtual void Draw();

    // Tab 0-2: 0 when it is in front already, else 1.
    int32_t SelectTab(int32_t tab);
    void SetPlayoffQuizType(int32_t quizType);

    int32_t m_iListType;
    float m_fPriority;
    int32_t m_iLayer;
    CV2LeagueDetailPage m_Page[3];
};
