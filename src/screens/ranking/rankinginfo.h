// rankinginfo.h -- the ranking information after a card game: two short pages telling the card
// holder their place in today's store ranking (from the server's answer, or estimated from the
// provisional store file) and their best genre in the month's genre master ranking
//
//   Rankinginfo_Create(parent);                       // the result top, with a card
//   each frame: if (Rankinginfo_IsFinished()) Rankinginfo_Delete();
//
// The screen loads its own bank "ranking_info"; the provisional files are read from "ranking+"
// ("zanteirank_s<place id>.txt", "zanteigenrerank_<genre>.txt").
#pragma once

#include <cstdint>

#include "render/sprites/sprite.h"
#include "screens/screentask.h"

constexpr char RANKINGINFO_BANK[] = "ranking_info";
constexpr int32_t RANKINGINFO_OUT = 99999; // a rank outside every list

// A page's phases (m_Phase), rows of kPhases; each page goes through all three.
enum RankinginfoPhase : int32_t {
    RANKINGINFO_PREPARE = 0, // the page's values read, its sprites laid out (or the page skipped)
    RANKINGINFO_SHOW = 1,    // the page holds: the skip bar after 60 frames, at most 600
    RANKINGINFO_CLOSE = 2,   // the page leaves for 60 frames
};

class Rankinginfo : public CScreenTask<Rankinginfo> {
public:
    explicit Rankinginfo(PnTask* parent);
    ~Rankinginfo() override;
    void Update() override;
    void Draw() override;

    // 1 to show the page m_iPage, 0 to skip it (its values, band and message are set).
    int32_t PreparePage();
    void SetupLayout();
    void DrawText();
    // The estimated 1-based place of a player with this Power and Exp in the provisional store
    // file, or RANKINGINFO_OUT; the tenth place's Power and Exp into the outputs when listed.
    static int32_t ReadStoreRankFile(int32_t power, uint64_t exp, int32_t* tenthPower, uint64_t* tenthExp);
    // The first and tenth places' points of the genre's provisional file (defaults 1 and 0).
    static void ReadGenreRankFile(int32_t genre, int32_t points, int32_t* topPoint, int32_t* tenthPoint);
    // The two files' texts (NUL-terminated; their line ends are overwritten).
    static int32_t EstimateStoreRank(char* text, int32_t power, uint64_t exp, int32_t* tenthPower, uint64_t* tenthExp);
    static void ScanGenreRank(char* text, int32_t points, int32_t* topPoint, int32_t* tenthPoint);

    CSprite m_sprBase;
    CSprite m_sprStoreNotice;
    CSprite m_sprProvNotice;
    CSprite m_sprRank;
    CSprite m_sprGold;
    CSprite m_sprQuizPower;
    CSprite m_sprFinalRate;
    CSprite m_sprGenre;
    CSprite m_sprGenreRate;
    CSprite m_sprGenrePoint;
    CSprite m_sprGenreName;
    int32_t m_iPageKind = 1;
    int32_t m_iRankBand = 0;
    int32_t m_iRank = 0;
    int32_t m_iTopPoint = 0;
    int32_t m_iTenthPoint = 0;
    int32_t m_iFinalRate = 0;
    uint8_t m_ucRankV3 = 0;
    int32_t m_iPower = 0;
    uint64_t m_ullExp = 0;
    int32_t m_iGenrePoint = 0;
    int32_t m_iGenreRate = 0;
    int32_t m_iGenre = 0;
    int32_t m_iPage = 0;
    const char* m_pShopName = nullptr;
    char m_szMessage[256] = {};

private:
    void OpenPage();
    void ShowPage();
    void LeavePage();
    void NextPage();
    static const ScreenPhase<Rankinginfo> kPhases[];

    // The page kind's anchor element (the rank digits' parent and the alpha source).
    const SpriteElementValues* Anchor() const;
};

void Rankinginfo_Create(PnTask* parent);
void Rankinginfo_Delete();
int32_t Rankinginfo_IsFinished();
Rankinginfo* Rankinginfo_Get();

// The digits of a number on a sprite: clips[0] at frame 0 first (a 0 shows one 0), then every
// place up to the highest non-zero one on its clip (no leading zeros).
void SetSpriteDigits(CSprite* sprite, const int32_t* clips, uint64_t number, int32_t places);
// Band of a store rank (1-based): 0 first, 1 second or third, 2 to tenth, 3 to 50th, 4 beyond.
int32_t Rankinginfo_StoreBand(uint32_t rank);
