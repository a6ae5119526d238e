// storeranking.h -- the store ranking screen of the attract sequence: one ranking list paged ten
// rows at a time (this shop's top ten, the special challenge's 50, and the genre, special-genre
// and event kinds on the same tables), with its title, date, caption, pictures and, on result
// lists, the winner panel
//
//   StoreRanking_Create(attract, ranking::RANKING_SHOP);   // the bank "v2_ranking" is loaded
//   each frame: if (StoreRanking_IsEnd()) StoreRanking_Kill();
#pragma once

#include <cstdint>

#include "render/sprites/sprite.h"
#include "render/text/texttexture.h"
#include "screens/ranking/rankingfile.h"
#include "screens/ranking/rankingsprites.h"
#include "screens/screentask.h"

// One row of the list: the plate with the position and its ten sprites.
class CStoreRankingRow {
public:
    CStoreRankingRow() = default;
    ~CStoreRankingRow();
    CStoreRankingRow(const CStoreRankingRow&) = delete;
    CStoreRankingRow& operator=(const CStoreRankingRow&) = delete;
    void Setup(int32_t index, CSprite* parent, int32_t result, int32_t kind);
    void SetRecord(ranking::RankingRecord* record);
    void Fill();
    void Update();
    void Draw();

    ranking::RankingRecord* m_pRecord = nullptr;
    const SpriteElementValues* m_pOrigin = nullptr;
    CSprite m_Main, m_Maxpt, m_Power, m_Gold, m_Rank, m_Arrow, m_Rate, m_Area, m_Floor, m_Total;
    int32_t m_iPhase = 1;
    int32_t m_iDone = 0;
    int32_t m_iOut = 0;
    int32_t m_iHideArrow = 1;
    uint8_t m_byKind = 0;
    int32_t m_iSetup = 0;
};

// The store ranking's states, by their numbers (the screen starts at 3).
enum StoreRankingPhase : int32_t {
    SRANK_FADE_IN = 3,
    SRANK_BASE = 4,
    SRANK_HEADER = 5,
    SRANK_TITLE = 6,
    SRANK_ROWS = 7,
    SRANK_ROWS_SET = 8,
    SRANK_HOLD = 9,
    SRANK_WINNER = 10,
    SRANK_OUT = 11,
    SRANK_ROWS_OUT = 12,
    SRANK_OUT_WAIT = 13,
    SRANK_NEXT_PAGE = 14,
    SRANK_END = 15,
};

// The one up (its state m_Phase one of SRANK_*).
class CStoreRanking : public CScreenTask<CStoreRanking> {
public:
    CStoreRanking(PnTask* parent, int32_t kind);
    ~CStoreRanking() override;
    void Update() override;
    void Draw() override;
    void SetupHeader();
    int32_t CheckSpChallengeRanking();
    int32_t IsEnd() const { return m_iEnd; }

    CStoreRankingRow m_Rows[10];
    CSprite m_Base, m_Title, m_Panel;
    CSprite* m_pDate[6] = {};
    // The update stamp; its text and three numbers are the four extra sprites.
    CSprite m_Stamp[RANKING_STAMP_PARTS];
    int32_t m_iKind = 0;
    int32_t m_iSubPage = 0;
    int32_t m_iPage = 1;
    float m_fCaptionFade = -1.0f;
    int32_t m_iResult = 0;
    int32_t m_iEnd = 0;
    int32_t m_iPanelPhase = 1;
    CTextTexture* m_pNameTex = nullptr;
    CTextTexture* m_pPointTex = nullptr;
    CTextTexture* m_pCaptionTex = nullptr;
    const char* m_pCaption = nullptr;
    const char* m_pExplain = nullptr;
    ranking::RankingTable m_Table;
    ranking::RankingRecord* m_pRecords = nullptr;
    int32_t m_iYear = 0, m_iMonth = 0, m_iDay = 0;
    HyTexture* m_pPicture[3] = {};
    // What the winner panel's textures show.
    char m_szWinnerName[128] = {};
    char m_szWinnerPoints[32] = {};
    // The general bar's title number sent when the list opened (-1 before).
    int32_t m_iBarTitle = -1;

private:
    void ReleaseTexts();
    void DrawTexts();
    // The states' steps, in the order of the table.
    void FadeIn();
    void BaseOpened();
    void OpenHeader();
    void OpenTitle();
    float RowsFrames() const;
    void FillRows();
    float HoldFrames() const;
    void HoldPage();
    void OpenWinner();
    void PageOut();
    void RowsOut();
    void NextPage();
    void EndRanking();
    static const ScreenPhase<CStoreRanking> kPhases[13];
};

// The page table's row of a kind.
struct StoreRankingKind {
    int32_t titleFrame, lastSubPage, lastPage, extras, layoutMode, winnerPanel, children, hold;
};
const StoreRankingKind& StoreRanking_KindRow(int32_t kind);
// The result list of a special challenge that ended (yyyymmdd) may be shown today (yyyymmdd): the
// end one to seven days before; 0 after its log line.
int32_t StoreRanking_ResultDaysOk(int32_t today, int32_t end);

void StoreRanking_Create(PnTask* parent, int32_t kind);
int32_t StoreRanking_IsEnd();
void StoreRanking_Kill();
CStoreRanking* StoreRanking_Get();
