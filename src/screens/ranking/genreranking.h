// genreranking.h -- the genre master ranking of the attract sequence: the month's ten best
// players of each of eight genres in turn, an explanation first and, in the days after the month
// closed, each genre's master presented
//
//   GenreRanking_Create(attract);                     // the bank "v2_ranking" is loaded
//   each frame: if (GenreRanking_IsEnd()) GenreRanking_Kill();
//
// The screen loads its list itself on its first frame: "latestgenrerank(result).txt" on
// "ranking+", else the shipped "defaultgenrerank(result).txt" on "data+".
#pragma once

#include <cstdint>

#include "render/text/texttexture.h"
#include "screens/ranking/rankingrow.h"
#include "screens/screentask.h"

constexpr int32_t GENRERANKING_SLOTS = 10;
constexpr int32_t GENRERANKING_SHOWN = 8;
constexpr int32_t GENRERANKING_ENTRIES = 10;
// The genre table: slot k for the k-th genre section, entry i rank i + 1.
extern ranking::RankingEntry g_GenreRankTable[GENRERANKING_SLOTS][GENRERANKING_ENTRIES];

// 1 from the 1st to the 10th of the month and on the 11th before 07:00 (Japan time, the test
// menu's clock offset included): the closed month's result is shown.
int32_t Ranking_IsResultPeriod();

// The screen's phases (m_Phase), rows of its kPhases.
enum GenreRankingPhase : int32_t {
    GENRERANKING_LOAD = 0,   // the list read, the sprites set up
    GENRERANKING_TITLE = 1,  // the title with the explanation plays out
    GENRERANKING_LIST = 2,   // a genre's list enters, holds and leaves
    GENRERANKING_MASTER = 3, // the result period's genre master presented
    GENRERANKING_NEXT = 4,   // the rows gone: the next genre, or the end
    GENRERANKING_END = 5,
};

class CGenreRanking : public CScreenTask<CGenreRanking> {
public:
    explicit CGenreRanking(PnTask* parent);
    ~CGenreRanking() override;
    void Update() override;
    void Draw() override;

    // The genre table and the ranking date cleared, then the file (or its fallback) read.
    void LoadGenreRanking();
    // 1 when the text is a valid genre ranking file (its lists and date stored).
    static int32_t ParseGenreRanking(const char* text);
    void SetupHeader();
    void SetResult(int32_t apply, int32_t value)
    {
        if (apply != 0) {
            m_iResult = value;
        }
    }
    int32_t IsEnd() const { return m_Phase.Phase() == GENRERANKING_END ? 1 : 0; }

    CRankingRow m_Rows[GENRERANKING_ENTRIES];
    CSprite m_Title;
    CSprite m_Year;
    CSprite m_Month;
    CSprite m_ListBase;
    CSprite m_Master;
    int32_t m_iBasePhase = RANKINGROW_ENTERING;
    int32_t m_iMasterPhase = RANKINGROW_ENTERING;
    int32_t m_iGenre = 0;
    float m_fTextFade = -4.5f;
    int32_t m_iResult = 0;
    float m_fNameX = 0, m_fNameY = 0;
    float m_fPointX = 0, m_fPointY = 0;
    CTextTexture* m_pNameTex = nullptr;
    CTextTexture* m_pPointTex = nullptr;
    // What the two textures show (the master's name, "%ipt" of the points).
    char m_szMasterName[128] = {};
    char m_szMasterPoints[32] = {};

private:
    void Load();
    void ShowTitle();
    void ShowList();
    void PresentMaster();
    void NextGenre();
    static const ScreenPhase<CGenreRanking> kPhases[];
    static const ScreenPhase<CGenreRanking> kListSteps[2];
    void MoveRows();

    void ShowListBase();
    void ReleaseTexts();
    void DrawTexts();
};

void GenreRanking_Create(PnTask* parent);
int32_t GenreRanking_IsEnd();
void GenreRanking_Kill();
CGenreRanking* GenreRanking_Get();

// The previous month of the shared ranking date (January: December of the year before).
void RankingDate_BackOneMonth();
