// information.h -- CInformation, the notice screen between the card-in and the mode select: the day's
// pictures, the notice text of information35.txt, the weekly pro ranking's explanation, the store
// ranking information, the pending weekly, special-genre, event and special-challenge results, and the
// title, item and costume gets; at its end it asks the game for the mode select
//
//   Information_Create(this);   // the game's INFORMATION sequence; the screen goes by itself
//
// The result stages take the own player's pending entries (state 2), mark them shown (3) and settle
// what they are worth (informationresults.cpp).
#pragma once

#include <cstdint>

#include "render/sprites/sprite.h"
#include "screens/notices/picture.h"
#include "screens/screentask.h"

class HyTexture;
class CPlayerData;

constexpr int32_t INFORMATION_PAGES = 10;
constexpr int32_t INFORMATION_PAGE_BYTES = 1024;
constexpr int32_t INFORMATION_LINES = 16;
constexpr int32_t INFORMATION_PRIZES = 20;

// The sprites of the layout, in field order.
enum InformationSprite : int32_t {
    INFO_SPR_PLATE,
    INFO_SPR_PAGE,
    INFO_SPR_PAGES,
    INFO_SPR_TITLE,
    INFO_SPR_PICTURE,
    INFO_SPR_SPG_BASE,
    INFO_SPR_SPG_SCORE,
    INFO_SPR_SPG_RATE,
    INFO_SPR_SPG_RANK,
    INFO_SPR_EVENT_BASE,
    INFO_SPR_AREA,
    INFO_SPR_WINNING,
    INFO_SPR_RANKING,
    INFO_SPR_EXPLAIN,
    INFO_SPRITES
};

// The notice text of the day as information35.txt gives it.
struct InformationNotice {
    int32_t found = 0;
    uint32_t start = 0, end = 0;
    char pages[INFORMATION_PAGES][INFORMATION_PAGE_BYTES] = {};
    uint16_t lastPage = 0;
};
// Reads the file's first applying line for the game date (texts decoded); 0 without one.
int32_t Information_ReadNotice(const char* path, uint32_t today, InformationNotice* out);

// The stages, by the numbers the screen's logs give (the notices of the results came later, so their
// numbers follow the gets').
enum InformationPhase : int32_t {
    INFOPHASE_START = 0,
    INFOPHASE_MONITOR = 53, // the mode monitor to its information mode
    INFOPHASE_MONITOR_WAIT = 54,
    INFOPHASE_MONITOR_DONE = 55,
    INFOPHASE_PICTURES = 1, // the day's pictures, after the greeting
    INFOPHASE_GREETING = 2,
    INFOPHASE_GREETING_WAIT = 3,
    INFOPHASE_PICTURE_GAP = 4,
    INFOPHASE_PICTURE_OPEN = 5,
    INFOPHASE_PICTURE = 6, // its seconds or the skip bar
    INFOPHASE_PICTURE_CLOSE = 7,
    INFOPHASE_PICTURES_END = 8,
    INFOPHASE_NOTICE_CHECK = 9, // the notice text of the day
    INFOPHASE_NOTICE_OPEN = 10,
    INFOPHASE_NOTICE_PAGE = 11, // a page: 420 frames or the skip bar
    INFOPHASE_NOTICE_TURN = 12,
    INFOPHASE_NOTICE_CLOSE = 13,
    INFOPHASE_EXPLAIN_CHECK = 14, // the weekly pro ranking's explanation
    INFOPHASE_EXPLAIN_OPEN = 15,
    INFOPHASE_EXPLAIN = 16,
    INFOPHASE_EXPLAIN_CLOSE = 17,
    INFOPHASE_RANKING_CHECK = 33, // the store ranking information
    INFOPHASE_RANKING_OPEN = 34,
    INFOPHASE_RANKING = 35,
    INFOPHASE_WEEKLY_TAKE = 36, // the pending weekly results, one by one
    INFOPHASE_WEEKLY_OPEN = 37,
    INFOPHASE_WEEKLY = 38,
    INFOPHASE_SPG_CHECK = 18, // the special-genre result
    INFOPHASE_SPG_OPEN = 19,
    INFOPHASE_SPG = 20, // 600 frames or the skip bar
    INFOPHASE_SPG_CLOSE = 21,
    INFOPHASE_EVENT_TAKE = 22, // the pending event results, each with its title and item gets
    INFOPHASE_EVENT_OPEN = 23,
    INFOPHASE_EVENT = 24, // 600 frames or the skip bar
    INFOPHASE_EVENT_CLOSE = 25,
    INFOPHASE_EVENT_TITLE = 26,
    INFOPHASE_EVENT_TITLE_WAIT = 27,
    INFOPHASE_EVENT_ITEM = 28,
    INFOPHASE_EVENT_ITEM_WAIT = 29,
    INFOPHASE_CHALLENGE_TAKE = 30, // the pending special-challenge results
    INFOPHASE_CHALLENGE_OPEN = 31,
    INFOPHASE_CHALLENGE = 32,
    INFOPHASE_GETS = 39, // the title get of the card-in
    INFOPHASE_TITLE_GET = 40,
    INFOPHASE_TITLE_GET_WAIT = 41,
    INFOPHASE_TITLE_GET_END = 42,
    INFOPHASE_PRIZE_TAKE = 43, // the challenges' prizes, one item get each
    INFOPHASE_PRIZE = 44,
    INFOPHASE_ITEMS = 45, // the item get
    INFOPHASE_ITEM_GET = 46,
    INFOPHASE_ITEM_GET_WAIT = 47,
    INFOPHASE_ITEM_GET_END = 48,
    INFOPHASE_COSTUMES = 49, // the costume get
    INFOPHASE_COSTUME_GET = 50,
    INFOPHASE_COSTUME_GET_WAIT = 51,
    INFOPHASE_COSTUME_GET_END = 52,
    INFOPHASE_TO_SELECT = 56, // the game asked for the mode select
    INFOPHASE_DONE = 57,
};

// The screen up is the newest made (its phase m_Phase one of INFOPHASE_*).
class CInformation : public CScreenTask<CInformation> {
public:
    explicit CInformation(PnTask* parent);
    ~CInformation() override;
    void Update() override;
    void AfterStep();
    void Draw() override;
    void Draw2() override {}

    // The result hand-over: 1 when a pending entry was taken (its values in the fields).
    int32_t TakeWeeklyResult();
    void CloseWeeklyResults();
    int32_t TakeEventResult();
    int32_t TakeChallengeResult();

    InformationNotice m_Notice;
    uint16_t m_uCurrentPage = 0;
    CSprite m_Sprites[INFO_SPRITES];
    int32_t m_iExplainShown = 0;
    // The special-genre result.
    int32_t m_iSpgPresent = 0, m_iSpgScore = 0, m_iSpgRate = 0, m_iSpgRank = 0;
    HyTexture* m_pSpgBanner = nullptr;
    // The event stage.
    int32_t m_iEventCursor = 0, m_iEventId = 0, m_iAreaCount = 0, m_iWinningRate = 0, m_iEventRanking = 0,
            m_iPictureEventId = 0;
    // The special-challenge stage.
    int32_t m_iChallengeCursor = 0, m_iChallengeNo = 0, m_iChallengeScore = 0, m_iChallengeRank = 0,
            m_iChallengeParticipants = 0, m_iChallengeRate = 0, m_iPrizeMoney = 0;
    // The prize ring (challenge number, rank), emptied by the item gets.
    int32_t m_aPrizes[INFORMATION_PRIZES][2] = {};
    int32_t m_iPrizeWrite = 0, m_iPrizeRead = 0;
    // The weekly stage.
    int32_t m_iWeeklyCursor = 0, m_iRankingId = 0, m_iHighestSeason = 0, m_iWeeklyScore = 0, m_iWeeklyRank = 0,
            m_iWeeklyParticipants = 0, m_iWeeklyRate = 0, m_iPercentile = 0, m_aWeeklyExtra[3] = {};
    int32_t m_iLayoutBuilt = 0, m_iNamePlateShown = 0, m_iBarCaption = 0;
    HyTexture* m_pPicture = nullptr;
    int32_t m_iPictureIndex = 0;
    PictureEntry m_Pictures[PICTURE_MAX] = {};
    // The delayed voice of the special-genre window.
    int32_t m_iVoiceActive = 0;
    // A timer of its own: the greeting's voice is delayed across the stages that follow it.
    float m_fVoiceDelay = 0.0f, m_fVoiceElapsed = 0.0f;
    int32_t m_iPictureShown = 0;

private:
    // The stages' steps, in the order of the table.
    void SwitchMonitor();
    void MonitorWait();
    void FirstPicture();
    void GreetingStep();
    void GreetingDone();
    void PictureOpen();
    float PictureFrames() const;
    void PictureClose();
    void PicturesEnd();
    void NoticeCheck();
    void NoticeOpen();
    void NoticeTurn();
    void NoticeClose();
    void ExplainCheck();
    void ExplainOpen();
    void ExplainSkip();
    void CloseExplain();
    void RankingCheck();
    void RankingOpen();
    void RankingShown();
    void WeeklyTake();
    void WeeklyOpen();
    void WeeklyShown();
    void SpGenreCheck();
    void SpGenreOpen();
    void SpGenreClose();
    void EventTake();
    void EventOpen();
    void EventShown();
    void EventTitle();
    void EventTitleWait();
    void EventItem();
    void EventItemWait();
    void ChallengeTake();
    void ChallengeOpen();
    void ChallengeShown();
    void TitleGet();
    void TitleGetWait();
    void TitleGetEnd();
    void PrizeTake();
    void PrizeShown();
    void ItemGet();
    void ItemGetWait();
    void ItemGetEnd();
    void CostumeGet();
    void CostumeGetWait();
    void CostumeGetEnd();
    void ToSelect();
    void BuildLayout();
    void Greeting();
    void BarCaption();
    int32_t LoadPicture(int32_t index);
    void OpenPicture();
    void ClosePicture();
    void OpenNotice();
    void NextPage();
    void CloseNotice();
    void OpenExplain();
    void OpenSpGenre();
    void OpenEventFinal();
    void CloseResultWindow(int32_t base, int32_t first, int32_t last);
    void PutPrize(int32_t number, int32_t rank);
    static const ScreenPhase<CInformation> kPhases[58];
};

void Information_Create(PnTask* parent);
// The screen, null without one.
CInformation* Information_Get();
