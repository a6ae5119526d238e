// resultpage.h -- the result pages' base (a page its owner polls with IsNextReady and IsEnd and
// then kills) and the result detail page, the bankbook of the prize money earned in a game
//
//   CResultDetailPage* page = new CResultDetailPage(owner, doubles);   // opens, skip bar open
//   each frame: if (page->IsNextReady()) ...; if (page->IsEnd()) { page->Kill(); page = nullptr; }
//
// The bankbook shows the place prize (row 0), the bravo bonus (row 1, may stay empty), then the
// challenge bonus, the prize kinds, the doubles prizes and the day bonuses four to a page (at most
// 22 rows), the total, and ends with a prize-move clip chosen by the total.
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"
#include "screens/screentask.h"

// A page's states are its rows (their steps the page's own, OwnStep), run on the base's runner.
class CResultPage : public CPhaseTask<CResultPage> {
public:
    explicit CResultPage(PnTask* parent) : CPhaseTask(parent) {}
    // The page has finished; its owner may kill it.
    virtual int32_t IsEnd() = 0;
    // Its ending has gone far enough for what follows it to begin.
    virtual int32_t IsNextReady() = 0;
    // Starts its closing presentation.
    virtual void StartClose() = 0;
};

constexpr int32_t RESULTDETAIL_ROWS = 22;
constexpr int32_t RESULTDETAIL_TEXT = 128;

enum ResultDetailState : int32_t {
    RESULTDETAIL_OPENING,
    RESULTDETAIL_OPEN,
    RESULTDETAIL_ROWS_APPEARING,
    RESULTDETAIL_TOTAL,
    RESULTDETAIL_PRIZE_MOVE,
    RESULTDETAIL_FINISHED,
};

struct ResultDetailRow {
    char text[RESULTDETAIL_TEXT];
    int32_t amount;
};

class CResultDetailPage : public CResultPage {
public:
    CResultDetailPage(PnTask* parent, int32_t isDoubles);
    ~CResultDetailPage() override;
    void Update() override;
    void Draw() override;
    int32_t IsEnd() override { return m_Phase.Phase() == RESULTDETAIL_FINISHED ? 1 : 0; }
    int32_t IsNextReady() override
    {
        return m_Phase.Phase() == RESULTDETAIL_PRIZE_MOVE && m_Phase.Frames() > 95.0f ? 1 : 0;
    }
    void StartClose() override;

    // The rows from the own player data (or the display test's rows without it).
    void BuildRows();
    // The sum of the used rows' amounts.
    int32_t Total() const;

    CSprite m_Board;
    CSprite m_RowNumbers[RESULTDETAIL_ROWS];
    CSprite m_TotalNumber;
    int32_t m_iHighRank = 0;
    ResultDetailRow m_Rows[RESULTDETAIL_ROWS] = {};
    int32_t m_RowVisible[RESULTDETAIL_ROWS] = {};
    int32_t m_iRowCount = 0;
    char m_szBankName[40] = {};
    int32_t m_iRevealRow = 0;
    float m_fRowTime = 0.0f; // the row's own clock, begun again at each row with its first frame
    int32_t m_iDoubles = 0;

private:
    // Into another state than the one it is in.
    void SetState(int32_t state);
    void SetupLayout();
    void ShowRow(int32_t r, int32_t on);
    void ShowNumber(CSprite* s, int32_t v);
    // the states' steps and the rows' start, in the order of their table
    void Opening();
    void StartRows();
    void RevealRows();
    void TotalShown();
    static const ScreenPhase<CResultPage> kStates[6];
    void EnterRow();
    void Skip();
    int32_t AddRow(int32_t amount, const char* fmt, const char* label, int32_t count);
};

// The label of prize kind 0-21 as the bankbook prints it (null: kinds 8-13 and 21 have none).
const char* ResultDetail_PrizeLabel(int32_t kind);
