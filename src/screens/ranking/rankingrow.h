// rankingrow.h -- CRankingRow: one animated row of a ten-row ranking list (the genre, special-genre
// and event rankings): the plate with the rank, grade icon, name and place, best points (or the
// floor reached and its area), the rate, the quiz power of high grades and the movement arrow
//
//   row.Init(&table[i], &listBase, hideArrow, RANKINGROW_GENRE);   // once, by the layout
//   each frame: row.Update(); row.Draw();
//   row.m_iLeave = 1; ... wait for row.m_iDone; row.SetEntry(&table[i + 10]);
//
// A row is no task: its screen owns, updates and draws it.
#pragma once

#include <cstdint>

#include "render/sprites/sprite.h"
#include "screens/ranking/rankingfile.h"
#include "screens/screentask.h"

enum RankingRowStyle : uint8_t { RANKINGROW_GENRE = 0, RANKINGROW_SP_GENRE = 1, RANKINGROW_EVENT = 2 };
enum RankingRowPhase : int32_t { RANKINGROW_ENTERING = 1, RANKINGROW_LEAVING = 3, RANKINGROW_HOLDING = 4 };

class CRankingRow : public CPhaseRunner<CRankingRow> {
public:
    CRankingRow() { ChangePhase(kPhases, RANKINGROW_ENTERING); }
    ~CRankingRow();
    CRankingRow(const CRankingRow&) = delete;
    CRankingRow& operator=(const CRankingRow&) = delete;

    // The row's layout: its sprites, their priorities and attachments, its place on the list base
    // (element 12 + position mod 10), then the entry shown.
    void Init(ranking::RankingEntry* entry, CSprite* listBase, int32_t hideArrow, uint8_t style);
    // Another entry in the same row; the row enters again.
    void SetEntry(ranking::RankingEntry* entry);
    // Every sprite from the entry's values.
    void Refresh();
    void Update();
    void Leave() { m_iLeave = 1; }
    // In draw layer 61; the caller's layer is restored.
    void Draw();

    const SpriteElementValues* m_pOrigin = nullptr;
    ranking::RankingEntry* m_pEntry = nullptr;
    CSprite m_Plate;
    CSprite m_Position;
    CSprite m_Points;
    CSprite m_Power;
    CSprite m_Grade;
    CSprite m_Arrow;
    CSprite m_Rate;
    CSprite m_Area;
    CSprite m_Floor;
    int32_t m_iDone = 0;
    int32_t m_iLeave = 0;
    int32_t m_iHideArrow = 0;
    float m_fNameX = 0, m_fNameY = 0;
    float m_fPlaceX = 0, m_fPlaceY = 0;
    uint8_t m_byStyle = RANKINGROW_GENRE;

private:
    void SetupSprites();
    void PlaceTexts();
    // The phases' steps and enters, in the order of their table.
    bool ClipEnded() const;
    void Entering();
    void Holding();
    void Leaving();
    void EnterHolding();
    void EnterLeaving();
    static const ScreenPhase<CRankingRow> kPhases[3];
    CSprite* m_pListBase = nullptr;
    int32_t m_iInitialised = 0;
};

// Frame of the movement arrow: 0 none (previous rank 0 or less, or above 10), 1 up, 2 down, 3 the same.
int32_t RankingRow_ArrowFrame(int32_t previousRank, int32_t position);
// Frames before the row's plate starts: 140.4 for the table's top entry, else (9 - position mod 10) x 6.
float RankingRow_StartDelay(int32_t position);
