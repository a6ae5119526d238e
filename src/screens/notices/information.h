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

#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"
#include "screens/notices/picture.h"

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

class CInformation : public PnTask {
public:
    explicit CInformation(PnTask* parent);
    ~CInformation() override;
    void Update() override;
    void Draw() override;
    void Draw2() override {}

    // The result hand-over: 1 when a pending entry was taken (its values in the fields).
    int32_t TakeWeeklyResult();
    void CloseWeeklyResults();
    int32_t TakeEventResult();
    int32_t TakeChallengeResult();

    int32_t m_iState = 0;
    float m_fTimer = 0.0f;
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
    float m_fVoiceDelay = 0.0f, m_fVoiceElapsed = 0.0f;
    int32_t m_iPictureShown = 0;

private:
    void SetState(int32_t state);
    void Step();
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
};

void Information_Create(PnTask* parent);
// The screen, null without one.
CInformation* Information_Get();
