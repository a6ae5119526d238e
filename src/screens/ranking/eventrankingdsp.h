// eventrankingdsp.h -- the running event's national ranking in the attract sequence: a header
// with the event's name, period and pictures, the date of the data, then the 50 players ten at a
// time from ranks 41-50 up to 1-10; in the result period the arrows are hidden and rank 1 is
// presented at the end
//
//   if (IsDspChack()) new_v2_rankeventdsp(attract);  // the event table is loaded
//   each frame: if (isend_v2_rankeventdsp()) delete_v2_rankeventdsp();
#pragma once

#include <cstdint>

#include "render/text/texttexture.h"
#include "screens/ranking/rankingrow.h"
#include "screens/ranking/rankingsprites.h"
#include "screens/screentask.h"

class HyTexture;

// The display's phases (m_Phase), rows of its kPhases.
enum EventRankingPhase : int32_t {
    EVENTRANKING_HEADER = 0, // the event's header plays out
    EVENTRANKING_STAMP = 1,  // the list base enters with the update date
    EVENTRANKING_PAGE = 2,   // a page of ten holds
    EVENTRANKING_TURN = 3,   // the page leaves; the next one follows or the display ends
    EVENTRANKING_END = 4,
    EVENTRANKING_MASTER = 5, // the result period's rank 1 presented
};

class CEventRankingDsp : public CScreenTask<CEventRankingDsp> {
public:
    // Mode 0 the event ranking (the attract's), 1 the special-genre variant.
    CEventRankingDsp(PnTask* parent, int32_t mode);
    ~CEventRankingDsp() override;
    void Update() override;
    void Draw() override;
    void SetupHeader();
    int32_t IsEnd() const { return m_Phase.Phase() == EVENTRANKING_END ? 1 : 0; }

    CRankingRow m_Rows[10];
    CSprite m_Header;
    CSprite m_ListBase;
    CSprite m_Master;
    CSprite m_Stamp[RANKING_STAMP_PARTS];
    int32_t m_iBasePhase = RANKINGROW_ENTERING;
    int32_t m_iMasterPhase = RANKINGROW_ENTERING;
    int32_t m_iMode = 0;
    int32_t m_iTitleFrame = 9; // the list base's frame: 9 event, 8 special genre
    float m_fFade = 0.0f;
    PnTask* m_pParent = nullptr;
    HyTexture* m_pPicture[3] = {};
    // The period texts (start month, day, weekday, end month, day, weekday) and rank 1's two.
    CTextTexture m_Period[6];
    CTextTexture m_TopName, m_TopPoints;
    // What those textures show.
    char m_szPeriod[6][16] = {};
    char m_szTopName[128] = {};
    char m_szTopPoints[32] = {};

private:
    void ShowHeader();
    void ShowStamp();
    float PageFrames() const;
    void ShowPage();
    void TurnPage();
    void PresentMaster();
    static const ScreenPhase<CEventRankingDsp> kPhases[];

    int32_t FirstPosition() const;
    void LeaveList();
    void DrawPicture(int32_t i, float x, float y, float w, float h) const;
};
// The display's older name.
using CRankEventDsp = CEventRankingDsp;

void new_v2_rankeventdsp(PnTask* parent);
int32_t isend_v2_rankeventdsp();
void delete_v2_rankeventdsp();
CEventRankingDsp* v2_rankeventdsp_Get();
