// rankingrow.cpp -- one ranking row: layout, values, the enter-hold-leave plate and its draw
#include "screens/ranking/rankingrow.h"

#include "app/frametimer.h"
#include "displays/widgets/generalbar.h"
#include "player/eventdata.h"
#include "render/layers/drawlayer.h"
#include "screens/ranking/rankingsprites.h"

namespace {

constexpr int32_t kLayer = 61;
constexpr int32_t kTextPriority = 2988;

// The plate's clip that shows the rank number, by style.
constexpr int32_t kRankClip[3] = {3, 4, 5};

// The digit and mark sprites and their attachment to the plate, by style (0 genre, else 1/2).
struct Part {
    CSprite CRankingRow::*sprite;
    const char* name;
    int32_t priority;
    // Plate element each part hangs on. SetupSprites picks column 0 for the genre style and column
    // 1 for the other styles; a part with -1 is set up but stays unattached.
    int32_t element[2]; // on the plate: style 0, styles 1 and 2 (-1 none)
};
const Part kParts[] = {
    {&CRankingRow::m_Position, "Total_Pos", 2994, {-1, -1}},
    {&CRankingRow::m_Points, "Genre_Maxpt", 2990, {9, 10}},
    {&CRankingRow::m_Power, "Genre_QuizPawer", 2990, {15, 15}},
    {&CRankingRow::m_Grade, "Genre_Rank", 2988, {13, 14}},
    {&CRankingRow::m_Arrow, "Genre_Arrow", 2990, {7, 7}},
    {&CRankingRow::m_Rate, "Genre_SeitouRitu", 2990, {11, 12}},
    {&CRankingRow::m_Area, "Genre_EventArea", 2990, {17, 17}},
    {&CRankingRow::m_Floor, "Genre_EventKai", 2988, {18, 18}},
};

// Clamps before the cast, because a negative value turned into uint64_t would become a huge number
// and fill every digit place.
uint64_t NotNegative(int64_t v) { return v < 0 ? 0 : uint64_t(v); }

} // namespace

// previousRank is 1-based and position 0-based, hence the + 1. For position 2 (place 3), a
// previous rank of 5 gives frame 1 (climbed), 3 gives 3 (unchanged) and 1 gives 2 (fell). A
// previous rank outside 1 to 10 gives 0.
int32_t RankingRow_ArrowFrame(int32_t previousRank, int32_t position)
{
    const int32_t c = position + 1;
    if (previousRank <= 0 || previousRank > 10) {
        return 0;
    }
    return previousRank > c ? 1 : previousRank == c ? 3 : 2;
}

// Lower rows start first: position 9 waits 0, position 8 waits 6, position 1 waits 48. Position 0
// alone gets the long wait; position 10 is an ordinary first row with 54.
float RankingRow_StartDelay(int32_t position) { return position == 0 ? 140.4f : float((9 - position % 10) * 6); }

CRankingRow::~CRankingRow()
{
    const GeneralBarParam change(-1);
    GeneralBar_SendCommand(1, GENERALBAR_CHANGE, &change);
}

void CRankingRow::Init(ranking::RankingEntry* entry, CSprite* listBase, int32_t hideArrow, uint8_t style)
{
    m_pListBase = listBase;
    m_iHideArrow = hideArrow;
    // The style later indexes kRankClip, so a value above RANKINGROW_EVENT falls back to the genre
    // style.
    m_byStyle = style <= RANKINGROW_EVENT ? style : uint8_t(RANKINGROW_GENRE);
    // Must be set before SetEntry, which otherwise only stores the pointer and returns.
    m_iInitialised = 1;
    SetEntry(entry);
}

void CRankingRow::SetupSprites()
{
    const int32_t s = m_byStyle == RANKINGROW_GENRE ? 0 : 1;
    Ranking_SetupSprite(&m_Plate, "Genre_Plate", 2996);
    for (const Part& p : kParts) {
        CSprite* sprite = &(this->*p.sprite);
        // A fresh set-up also forgets the places an earlier, longer number showed.
        Ranking_SetupSprite(sprite, p.name, p.priority);
        if (p.element[s] >= 0) {
            sprite->AttachTo(&m_Plate, p.element[s]);
        }
    }
    const int32_t position = m_pEntry->m_iPos;
    // The double modulo keeps the row index within 0 to 9 even for a negative position: 13 gives
    // element 15, -1 gives element 21. The pointer is kept and read again by PlaceTexts on each
    // Update, so it must stay valid while the row has an entry.
    m_pOrigin = m_pListBase != nullptr ? m_pListBase->GetElementValues(12 + (position % 10 + 10) % 10) : nullptr;
    jbMatrix at;
    Ranking_Translation(&at, m_pOrigin != nullptr ? m_pOrigin->x : 0.0f, m_pOrigin != nullptr ? m_pOrigin->y : 0.0f);
    m_Plate.SetMatrix(&at);
}

// Restarts the whole row for a new entry: sprites, phase, numbers and the done and leave flags.
// The entry is kept by pointer and read every frame, so it must outlive its use here; a null entry
// makes Update and Draw do nothing.
void CRankingRow::SetEntry(ranking::RankingEntry* entry)
{
    m_pEntry = entry;
    if (entry == nullptr || !m_iInitialised) {
        return;
    }
    SetupSprites();
    CSprite* all[] = {&m_Plate, &m_Points, &m_Grade, &m_Arrow, &m_Rate, &m_Power, &m_Floor, &m_Area};
    for (CSprite* s : all) {
        s->SetLoop(0);
        s->SetAutoHide(0);
        s->SetVisible(1);
        s->SetFrame(0.0f);
    }
    ChangePhase(kPhases, RANKINGROW_ENTERING);
    SetSpriteClipFrame(&m_Plate, kRankClip[m_byStyle], entry->m_iPos + 1);
    SetSpriteClipFrame(&m_Plate, 0, 0);
    Refresh();
    PlaceTexts();
    m_iDone = 0;
    m_iLeave = 0;
}

void CRankingRow::Refresh()
{
    ranking::RankingEntry* e = m_pEntry;
    if (e == nullptr) {
        return;
    }
    const int64_t rate = e->m_iGetPtRate > 10000 ? 10000 : e->m_iGetPtRate;
    Ranking_WriteNumber(&m_Rate, 0, 5, NotNegative(rate), 3);
    // The clamped grade is written back into the caller's entry (57 becomes 50), and Draw's test
    // for 40 reads that value.
    e->m_iRank = e->m_iRank < 0 ? 0 : e->m_iRank > 50 ? 50 : e->m_iRank;
    SetSpriteClipFrame(&m_Grade, 0, e->m_iRank);
    Ranking_WriteNumber(&m_Power, 0, 6, NotNegative(e->m_iPower));
    Ranking_WriteNumber(&m_Points, 0, 5, NotNegative(e->m_iMaxPt));
    if (m_byStyle == RANKINGROW_EVENT) {
        // In the event style m_iMaxPt carries a 1-based floor number, while the area lookup takes
        // it from 0: floor 1 asks for 0.
        const int32_t floor = e->m_iMaxPt;
        Ranking_WriteNumber(&m_Floor, 0, 3, NotNegative(floor));
        SetSpriteClipFrame(&m_Area, 0, EventFloor_GetArea(floor - 1));
    }
    SetSpriteClipFrame(&m_Arrow, 0, RankingRow_ArrowFrame(e->m_iLastPos, e->m_iPos));
    m_Plate.SetDelay(RankingRow_StartDelay(e->m_iPos));
    SetSpriteClipFrame(&m_Plate, 0, 0);
    m_Power.SetVisible(e->m_iRank >= 40);
    m_Grade.SetVisible(1);
}

// Element values are relative to the plate, so the row's origin is added. If an element is
// missing, the text keeps its last coordinates.
void CRankingRow::PlaceTexts()
{
    const float ox = m_pOrigin != nullptr ? m_pOrigin->x : 0.0f;
    const float oy = m_pOrigin != nullptr ? m_pOrigin->y : 0.0f;
    if (m_pEntry->m_szName[0] != '\0') {
        if (const SpriteElementValues* v = m_Plate.GetElementValues(8)) {
            m_fNameX = v->x + ox;
            m_fNameY = v->y + oy;
        }
    }
    if (m_pEntry->m_szPlace[0] != '\0') {
        if (const SpriteElementValues* v = m_Plate.GetElementValues(16)) {
            m_fPlaceX = v->x + ox;
            m_fPlaceY = v->y + oy;
        }
    }
}

// The plate enters (once its start delay and its clip have passed), holds until it is asked to
// leave, and leaves: done once its leave clip has played.
const ScreenPhase<CRankingRow> CRankingRow::kPhases[] = {
    {RANKINGROW_ENTERING, "entering", 0.0f, RANKINGROW_HOLDING, &CRankingRow::Entering},
    {RANKINGROW_HOLDING, "holding", 0.0f, RANKINGROW_LEAVING, &CRankingRow::Holding, &CRankingRow::EnterHolding},
    {RANKINGROW_LEAVING, "leaving", 0.0f, RANKINGROW_LEAVING, &CRankingRow::Leaving, &CRankingRow::EnterLeaving},
};

bool CRankingRow::ClipEnded() const { return m_Plate.GetFrame() >= float(m_Plate.GetClipLength()); }

void CRankingRow::Entering()
{
    // The clip's end alone is not enough: the start delay from Refresh must have run out too.
    if (ClipEnded() && m_Plate.GetDelay() <= 0.0f) {
        GoOn();
    }
}

void CRankingRow::Holding()
{
    // A leave request made during the entry is not lost: Entering ignores the flag and it is acted
    // on here.
    if (m_iLeave) {
        GoOn();
    }
}

void CRankingRow::Leaving()
{
    if (ClipEnded()) {
        // The phase leads back to itself, so the flag stays set until SetEntry clears it.
        m_iDone = 1;
    }
}

void CRankingRow::EnterHolding()
{
    SetSpriteClipFrame(&m_Plate, 2, 0);
    m_Plate.SetLoop(1);
}

void CRankingRow::EnterLeaving()
{
    SetSpriteClipFrame(&m_Plate, 1, 0);
    m_Plate.SetLoop(0);
    // SetEntry turns automatic hiding off again, so a reused row becomes visible.
    m_Plate.SetAutoHide(1);
}

void CRankingRow::Update()
{
    if (m_pEntry == nullptr) {
        return;
    }
    m_Plate.Update(FrameTimer_GetFrameDelta());
    m_Plate.Evaluate(0);
    m_Grade.Evaluate(0);
    RunRows(kPhases);
    // Comes after the plate's Evaluate so that the name and place follow its current animation.
    PlaceTexts();
}

void CRankingRow::Draw()
{
    if (m_pEntry == nullptr) {
        return;
    }
    // The caller's layer is put back at the end; otherwise whatever draws next would land on this
    // row's layer.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    m_Plate.Draw(nullptr);
    m_Rate.Draw(nullptr);
    m_Grade.Draw(nullptr);
    // The floor and area take the place of the points, although Refresh writes the points' digits
    // for every style.
    if (m_byStyle == RANKINGROW_EVENT) {
        m_Floor.Draw(nullptr);
        m_Area.Draw(nullptr);
    } else {
        m_Points.Draw(nullptr);
    }
    if (m_pEntry->m_iRank >= 40) {
        m_Power.Draw(nullptr);
    }
    if (!m_iHideArrow) {
        m_Arrow.Draw(nullptr);
    }
    if (m_pEntry->m_szName[0] != '\0') {
        Ranking_PrintText(m_fNameX, m_fNameY - 16.0f, {1.0f, kTextPriority, 0, 0, 1.0f}, m_pEntry->m_szName);
    }
    if (m_pEntry->m_szPlace[0] != '\0') {
        Ranking_PrintText(m_fPlaceX, m_fPlaceY - 11.0f, {0.75f, kTextPriority, 15, 1, 1.0f}, m_pEntry->m_szPlace);
    }
    DrawLayer_Select(old);
}
