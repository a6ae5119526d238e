// totalresultpage.cpp -- the experience page: the total counted from its value before the game to
// its value after it through the 40 ranks, rank-up and rank-down shows at each threshold, the
// bonus-chance markers on the gauge and a stop at each lottery earned in this game
#include <cmath>
#include <cstdio>

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "devices/lamp.h"
#include "displays/chara/chrtrunk.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/entry/entryservices.h"
#include "screens/flow/flowscreens.h"
#include "screens/gameover/gameresult.h"
#include "screens/gameover/internal/pagekit.h"
#include "screens/gameover/internal/resultkit.h"
#include "screens/gameover/resultpages.h"

using namespace gameover;

namespace gameover {

// Joins the fixed animation folder and the given name into a 128-byte buffer and sets the sprite
// up on the shared chart and texture. The sprites of this page go through here, so a new one needs
// only its animation name, first clip and priority.
void TotalSprite(CSprite* s, const char* anim, int32_t clip, int32_t priority)
{
    char path[128];
    std::snprintf(path, sizeof(path), "v2_gameresult/PXA/%s", anim);
    SetupSprite(s, kTotalChart, path, kTotalTexture, clip, priority);
}

// Folds any index into the ring. C++ keeps the sign of a remainder, so the ring size is added and
// the remainder taken again: index -1 becomes BONUSCHANCE_RING - 1 instead of a slot before the
// array.
const BonusChanceResult* RingSlot(const BonusChanceResultRing* q, int32_t i)
{
    return &q->slots[((i % BONUSCHANCE_RING) + BONUSCHANCE_RING) % BONUSCHANCE_RING];
}

// The read and write indices run on without wrapping; only RingSlot folds them. That is why a
// plain comparison tells an empty queue, for which the result is null.
const BonusChanceResult* PendingPrize(const BonusChanceResultRing* q)
{
    return q == nullptr || q->read >= q->write ? nullptr : RingSlot(q, q->read);
}

// Looks one behind the read index and does not check that a prize was ever taken, so the answer
// means something only after the index has moved on. With a read index of 0 it is the ring's last
// slot.
const BonusChanceResult* LastTakenPrize(const BonusChanceResultRing* q)
{
    return q == nullptr ? nullptr : RingSlot(q, q->read - 1);
}

// Adds up the money of the prizes not yet taken; other prize types add nothing. LoadResultValues
// holds this sum back from the count and LotteryEnded gives it back prize by prize.
int64_t PendingBonus(const BonusChanceResultRing* q)
{
    int64_t sum = 0;
    if (q != nullptr) {
        for (int32_t i = q->read; i < q->write; ++i) {
            const BonusChanceResult& g = *RingSlot(q, i);
            sum += g.entry.type == BONUSCHANCE_MONEY ? g.entry.amount : 0;
        }
    }
    return sum;
}

// The total is 64-bit and the list search takes 32 bits, so the value is clamped instead of cut
// off. Callers read a negative index as no threshold found, which is also the answer without a
// list.
int32_t FindThreshold(const BonusChanceConditionList* list, int64_t v)
{
    return list == nullptr ? -1 : BonusChanceConditionList_FindNext(list, int32_t(Clamp64(v, INT32_MIN, INT32_MAX)));
}

// Guards the array's capacity, not the list's count; IsMarker checks the count itself. Outside the
// array the threshold is 0, which NextDistance takes as none.
int32_t ThresholdAt(const BonusChanceConditionList* list, int32_t n)
{
    return list != nullptr && n >= 0 && n < BONUSCHANCE_CONDITION_MAX ? list->money[n] : 0;
}

// Integer arithmetic keeps the digit splitting exact where a floating power could round. The
// result fits up to an exponent of 18; an exponent of 0 or less gives 1.
int64_t Pow10(int32_t e)
{
    int64_t p = 1;
    for (int32_t i = 0; i < e; ++i) {
        p *= 10;
    }
    return p;
}

// Sets the digits at rest, with digits[i] standing for the place 10^i. Clip 2 holds 40 frames a
// digit: for 1234 the tens give 123 % 10 = 3, frame 120. Places the value does not reach take clip
// 4. RollDigits uses the same clip and spacing for its slow places.
void StaticTotal(CSprite* digits, int64_t v)
{
    for (int32_t i = 0; i < 10; ++i) {
        CSprite* s = &digits[i];
        if (v / Pow10(i) >= 1) {
            s->SetClip(2);
            s->SetFrame(float(40 * ((v / Pow10(i)) % 10)));
            s->SetLoop(0);
        } else {
            s->SetClip(4);
            s->SetFrame(0.0f);
        }
        s->Evaluate(0);
    }
}

namespace {

// A number's place written: its clip evaluated at the place's frame. The sprite then rests on the
// last place written (the cell helper puts it back on its own clip and frame, the set-up's clip 0
// frame 0, which the page's evaluation each frame would write over the ones).
void WritePlace(CSprite* s, int32_t clip, int32_t frame)
{
    WzMisc::DrawSpriteCell(s, clip, frame);
    s->SetClip(clip);
    s->SetFrame(float(frame));
}

} // namespace

// Writes up to six places, one clip per place and one frame per digit, with frame 10 as the sign
// directly above the highest digit. For -345, high is 2: places 0 to 2 get 5, 4 and 3, and place 3
// gets frame 10.
void SignedNumber(CSprite* s, int64_t v)
{
    const int64_t a = v < 0 ? -v : v;
    // The logarithm of zero is minus infinity and must not reach the integer cast.
    const int32_t high = a > 0 ? int32_t(std::log10(double(a))) : 0;
    for (int32_t i = 0; i < 6; ++i) {
        if (a >= Pow10(i) || i == 0) {
            WritePlace(s, i, int32_t((a / Pow10(i)) % 10));
        } else if (v < 0 && i == high + 1) {
            WritePlace(s, i, 10);
        }
    }
}

// Writes the ones even for 0 and leaves out leading zeros: 120 writes 0, 2 and 1 to places 0, 1
// and 2. The value must not be negative, or the remainder would give a negative frame; ShowWindow
// clamps for that reason.
void PlainNumber(CSprite* s, int64_t v, int32_t places)
{
    for (int32_t l = 0; l < places; ++l) {
        if (l == 0 || Pow10(l) <= v) {
            WritePlace(s, l, int32_t((v / Pow10(l)) % 10));
        }
    }
}

// The larger of the two values decides how many of the six digits spin, so a place that only one
// of them reaches spins as well. The others take clip 4.
void SpinDigits(CSprite* digits, int64_t a, int64_t b)
{
    const int64_t v = a > b ? a : b;
    for (int32_t i = 0; i < 6; ++i) {
        digits[i].SetClip(v / Pow10(i) >= 1 ? 0 : 4);
        digits[i].SetLoop(1);
    }
}

// Drops a queued clip first, or one left from an earlier show would follow the new clip. A caller
// that wants a follow-up must therefore set it after this call, as Open and RankUp do.
void PlayClip(CSprite* s, int32_t clip, int32_t loop)
{
    s->ClearNextClip();
    s->SetClip(clip);
    s->SetFrame(0.0f);
    s->SetLoop(loop);
}

// The packed colour has red in the lowest byte and alpha in the highest. 0x80FF0000 gives blue
// 1.0, red and green 0 and an alpha of 128 / 255, about 0.5.
void ColourFrom(CSprite* s, const SpriteElementState* st)
{
    const uint32_t c = st->colour;
    s->SetRed(float(c & 0xFF) / 255.0f);
    s->SetGreen(float((c >> 8) & 0xFF) / 255.0f);
    s->SetBlue(float((c >> 16) & 0xFF) / 255.0f);
    s->SetAlpha(float(c >> 24) / 255.0f);
}

// A negative port means none is held. Resetting it to -1 makes a second stop harmless, so the page
// can stop at each interruption and again in its destructor.
void StopSoundPort(int32_t* port)
{
    if (*port >= 0) {
        SoundMgr_StopPort(*port);
    }
    *port = -1;
}

// The caller keeps the returned port and has to stop it through StopSoundPort.
int32_t PlayOnNewPort(const char* path, int32_t column)
{
    const int32_t port = SoundMgr_GetPortSe();
    SoundMgr_PlayPort(port, path, kSeRow, column, kPan, 0);
    return port;
}

} // namespace gameover

namespace {

constexpr int32_t kBasePriority = 6000;
// The largest number the ten digits of m_Total can show.
constexpr int64_t kTotalMax = 9999999999LL;
// The largest number the window's seven places can show; it also stands for no threshold ahead.
constexpr int64_t kWindowMax = 9999999;
// The most one skip moves the count. CountStep also uses it as the distance to the next rank at
// the top rank, where it never limits a step further than a skip would.
constexpr int64_t kSkipAmount = 999999;

// An element without values at the sprite's present pose counts as hidden, so callers need no null
// check.
bool ElementShown(const CSprite& s, int32_t element)
{
    const SpriteElementValues* v = s.GetElementValues(element);
    return v != nullptr && v->hide == 0;
}

} // namespace

// Keeps the list and the queue as plain pointers and does not free them, so both must outlive the
// page. The queue is read live: its read index moving on is what shifts the count to the next
// prize.
CResultExpPage::CResultExpPage(PnTask* parent, const ResultPageStart* start, const BonusChanceConditionList* list,
                               const BonusChanceResultRing* queue, int32_t examMark)
    : CResultPage2(parent, start), m_pList(list), m_pQueue(queue), m_iExamMark(examMark)
{
}

// The count's sound must not play on if the page goes away in the middle of a count.
CResultExpPage::~CResultExpPage() { StopPort(); }

void CResultExpPage::StopPort() { StopSoundPort(&m_iPort); }

// Picks the points per frame from the gain's size: twice a power of ten, kept within 1 to 100. A
// gain of 5000 gives 3.69 - 2 = 1.69, cut to 1, so 20 a frame; 50 gives 2; 1 gives 0.02, raised to
// 1; 100000 gives 2000, lowered to 100. A gain of zero keeps the size of the step passed in.
int32_t CResultExpPage::StepOf(int64_t gain, int32_t step)
{
    const int64_t a = gain < 0 ? -gain : gain;
    if (a > 0) {
        const int32_t e = int32_t(std::log10(double(a)) - 2.0); // truncated toward zero
        const double v = 2.0 * std::pow(10.0, double(e));
        step = Clamp(int32_t(v), 1, 100);
    }
    return step < 0 ? -step : step;
}

// Has to run before LoadResultValues, which works out the gain and the markers from the start and
// the maximum stored here.
void CResultExpPage::LoadStartValues()
{
    // One entry more than there are ranks, because the band of rank r ends at m_T[r + 1].
    for (int32_t i = 0; i <= RESULTEXP_RANKS; ++i) {
        m_T[i] = Clamp64(GameParam_GetRankUpExpForRank(g_pGameParam, i), 0, kTotalMax);
    }
    m_qwStart = m_qwCurrent = int64_t(m_Start.Exp);
    m_iExpMax = m_Start.ExpMax;
    m_iStartRank = m_Start.RankV3;
    // Clamped because it indexes m_T[m_iRank] and m_T[m_iRank + 1]; m_iStartRank keeps the raw
    // rank for the comparison in Draw.
    m_iRank = Clamp(m_iStartRank, 0, RESULTEXP_RANKS - 1);
}

// Without player data it returns early and leaves the fields as they were. It must run before
// Open, which takes its marker range and first numbers from here.
void CResultExpPage::LoadResultValues()
{
    CPlayerData* p = Game_GetMyPlayerData();
    if (p == nullptr) {
        return;
    }
    const PlayerStatus& s = p->m_ICCardData.m_PlayerStatus;
    m_qwTarget = int64_t(s.Exp);
    m_qwGain = m_qwTarget - m_qwStart;
    // Lottery money already in the final total is held back until its lottery has been shown. From
    // 1000 to 1600 with 500 pending, the gain is 600 but only 100 is counted at first;
    // LotteryEnded adds the 500.
    m_qwRemaining = m_qwGain - PendingBonus(m_pQueue);
    m_iStep = StepOf(m_qwGain, m_iStep);
    m_iRankAfter = Clamp(s.RankV3, 0, 49);
    // The search starts from the larger of the new total and m_iExpMax, so a total that fell below
    // the earlier maximum does not move the next threshold back.
    const int64_t high = m_qwTarget > m_iExpMax ? m_qwTarget : m_iExpMax;
    const int32_t n = FindThreshold(m_pList, high);
    m_iNextThreshold = n < 0 ? 0 : ThresholdAt(m_pList, n);
    m_iLastMarker = n + 1;
    // The marker range reaches two below the index found for the start and one above the index
    // found for the result. Indices 4 and 6 give markers 2 to 7. It can begin below zero; IsMarker
    // sorts those out.
    m_iFirstMarker = FindThreshold(m_pList, m_qwStart > m_iExpMax ? m_qwStart : m_iExpMax) - 2;
}

// A marker needs an index inside the range and the list, and a threshold not strictly between the
// start and m_iExpMax. With a start of 1000 and a maximum of 3000, 2000 has no marker, while 1000,
// 3000 and 3500 can have one.
int32_t CResultExpPage::IsMarker(int32_t m) const
{
    if (m < m_iFirstMarker || m > m_iLastMarker || m < 0 || m_pList == nullptr || m >= m_pList->count) {
        return 0;
    }
    const int64_t t = ThresholdAt(m_pList, m);
    return m_qwStart < t && t < m_iExpMax ? 0 : 1;
}

// Finds the band a value lies in, relying on ascending thresholds. A value equal to a threshold
// belongs to the band below it: with 0, 100, 300, the value 100 is in band 0 and 101 in band 1.
// The result stays low enough for callers to read m_T[band + 1].
int32_t CResultExpPage::Band(int64_t v) const
{
    for (int32_t j = 0; j < RESULTEXP_RANKS; ++j) {
        if (m_T[j] >= v) {
            return Clamp(j - 1, 0, RESULTEXP_RANKS - 1);
        }
    }
    return RESULTEXP_RANKS - 1;
}

// The part of the current rank's band already covered: 150 in a band from 100 to 300 is 0.25.
float CResultExpPage::RankShare() const
{
    const int64_t w = m_T[m_iRank + 1] - m_T[m_iRank];
    if (w <= 0) {
        return 1.0f; // two equal thresholds: a band of no width counts as full
    }
    return float(double(m_qwCurrent - m_T[m_iRank]) / double(w));
}

// A waiting prize goes before the list's next threshold. Its distance may be zero or negative once
// reached, which ShowWindow draws as 0; the distance to a list threshold stays at least 1.
int64_t CResultExpPage::NextDistance() const
{
    if (const BonusChanceResult* g = PendingPrize(m_pQueue)) {
        return int64_t(g->threshold) - m_qwCurrent;
    }
    if (m_iNextThreshold > 0) {
        return Clamp64(int64_t(m_iNextThreshold) - m_qwCurrent, 1, kWindowMax);
    }
    return kWindowMax;
}

// Maps a threshold index to its sprite slot, counted from m_iMarkFirst. An index outside the slots
// gets the spare sprite at RESULTEXP_MARKERS, so the arrays need that one extra element and
// callers always have a valid pointer.
CSprite* CResultExpPage::Marker(CSprite* array, int32_t m)
{
    const int32_t i = m - m_iMarkFirst;
    return i >= 0 && i < RESULTEXP_MARKERS ? &array[i] : &array[RESULTEXP_MARKERS];
}

void CResultExpPage::ShowWindow()
{
    const int64_t d = NextDistance();
    PlainNumber(&m_Window, d < 0 ? 0 : d, 7);
}

void CResultExpPage::PoseGauge()
{
    if (m_iRank >= RESULTEXP_RANKS) {
        return;
    }
    // Clip 2 of the gauges spends 60 frames on each rank: rank 3 half covered is 180 + 30 = 210.
    // Both gauges take the same frame so that they move as one.
    const float frame = 60.0f * float(m_iRank) + 60.0f * RankShare();
    WzMisc::DrawSpriteCellF(&m_GaugeLow, 2, frame);
    WzMisc::DrawSpriteCellF(&m_GaugeHigh, 2, frame);
}

void CResultExpPage::PlaceMarkers()
{
    for (int32_t m = m_iMarkFirst; m <= m_iMarkLast; ++m) {
        CSprite* g = Marker(m_MarkGauge, m);
        if (IsMarker(m) == 0 || g->IsVisible() == 0) {
            continue;
        }
        const int64_t t = ThresholdAt(m_pList, m);
        const int32_t b = Band(t);
        const int64_t w = m_T[b + 1] - m_T[b];
        // The part of the threshold's own band that lies above it: 0.5 for 250 in a band from 200
        // to 300, 0 at the band's top. Added to the gauge's position, it shifts the marker by up
        // to 60 frames against the gauge; the band itself is chosen by the element the number and
        // text hang on.
        const float inBand = w > 0 ? float(double(m_T[b + 1] - t) / double(w)) : 1.0f;
        // In a rank band of no width the markers stand at the gauge's start.
        const bool noWidth = m_T[m_iRank + 1] - m_T[m_iRank] <= 0;
        WzMisc::DrawSpriteCellF(g, 2, noWidth ? 0.0f : 60.0f * (float(m_iRank) + RankShare() + inBand));
        g->SetClip(0);
        g->SetFrame(float(g->GetClipLength()));
        g->SetLoop(0);
    }
}

// The result top's calls (Open, StartCount, Close) enter their states counted: the page's clock
// counted each frame before its step.
void CResultExpPage::Open()
{
    // Only the first call opens the page; a later one would set up every sprite again and restart
    // the clips.
    if (m_Phase.Phase() != RESULTEXP_UNOPENED) {
        return;
    }
    EnterCounted(kStates, RESULTEXP_OPENING);
    TotalSprite(&m_Base, "TotalResult_Exp_Base", 2, kBasePriority);
    WzMisc::DrawSpriteCell(&m_Base, 4, 0);
    for (int32_t i = 0; i < 10; ++i) {
        TotalSprite(&m_Total[i], "TotalResult_Goukei_Num", 3, kBasePriority - 2);
        m_Total[i].AttachTo(&m_Base, 88 + i);
    }
    TotalSprite(&m_Gain, "TotalResult_konkai_Num", 0, kBasePriority - 2);
    m_Gain.AttachTo(&m_Base, 98);
    TotalSprite(&m_Window, "TotalResult_CosWindow", 0, kBasePriority - 2);
    m_Window.AttachTo(&m_Base, 99);
    TotalSprite(&m_GaugeLow, "TotalResult_Exp_Gage", 2, kBasePriority + 6);
    TotalSprite(&m_GaugeHigh, "TotalResult_Exp_Gage_Semi", 2, kBasePriority + 4);
    for (int32_t i = 0; i <= RESULTEXP_RANKS; ++i) {
        CSprite* s = &m_RankNum[i];
        TotalSprite(s, "TotalResult_Cos_Gage_Num", 0, m_GaugeHigh.GetPriority() - 2);
        // Ranks up to 20 hang on the low gauge, the rest on the high one: rank 1 at element 104,
        // 20 at 123, 21 at 106, 40 at 125. Rank 0 shares element 104 with rank 1, and Draw starts
        // at 1. Draw repeats this formula, so both must change together.
        s->AttachTo(i <= 20 ? &m_GaugeLow : &m_GaugeHigh, i == 0 ? 104 : i <= 20 ? 103 + i : 85 + i);
        s->SetVisible(1);
        PlainNumber(s, m_T[i], 10);
    }
    TotalSprite(&m_Band, "TotalResult_Cos_Gage", 2, kBasePriority + 4);
    TotalSprite(&m_TotalFrame, "TotalResult_Goukei_waku", 2, kBasePriority - 4);
    // The markers of the thresholds in the shown range.
    m_iMarkFirst = m_iFirstMarker;
    m_iMarkLast = m_iLastMarker;
    // The range is now fixed for drawing: Marker counts its slots from m_iMarkFirst, so changing
    // that value later would point at other sprites.
    for (int32_t m = m_iMarkFirst; m <= m_iMarkLast; ++m) {
        if (IsMarker(m) == 0) {
            continue;
        }
        const int64_t t = ThresholdAt(m_pList, m);
        const int32_t b = Band(t);
        CSprite* g = Marker(m_MarkGauge, m);
        // The test includes m_T[20] because Band puts that value in band 19, the last of the low
        // gauge. Each gauge has 20 bands, hence b % 20 below: band 23 gives 3, so its text hangs
        // on element 9 and its number on 8.
        TotalSprite(g, t <= m_T[20] ? "TotalResult_Cos_Gage" : "TotalResult_Cos_Gage_Semi", 2, kBasePriority + 4);
        g->SetVisible(1);
        CSprite* text = Marker(m_MarkText, m);
        TotalSprite(text, "TotalResult_Cos_TxtLine", 0, m_Band.GetPriority() - 2);
        text->AttachTo(g, 3 + 2 * (b % 20));
        text->SetVisible(1);
        CSprite* num = Marker(m_MarkNum, m);
        TotalSprite(num, "TotalResult_Cos_Gage_Num", 0, m_Band.GetPriority() - 2);
        num->AttachTo(g, 2 + 2 * (b % 20));
        num->SetVisible(1);
        PlainNumber(num, t, 10);
    }
    StaticTotal(m_Total, m_qwStart);
    SignedNumber(&m_Gain, m_qwRemaining);
    // The opening clips.
    m_Base.SetVisible(1);
    PlayClip(&m_Base, 0, 0);
    WzMisc::DrawSpriteCellF(&m_Base, 5, 0.0f);
    m_Window.SetVisible(1);
    m_TotalFrame.SetVisible(1);
    PlayClip(&m_TotalFrame, 0, 1);
    m_TotalFrame.SetNextClip(2);
    for (CSprite* s : {&m_GaugeLow, &m_GaugeHigh, &m_Band}) {
        s->SetVisible(1);
        PlayClip(s, 0, 0);
    }
    for (CSprite& d : m_Total) {
        d.SetVisible(1);
    }
    StaticTotal(m_Total, m_qwCurrent);
    PoseGauge();
    PlaceMarkers();
    ShowWindow();
}

void CResultExpPage::StartCount()
{
    BeginCount();
    EnterCounted(kStates, RESULTEXP_COUNT);
}

// Starts or resumes the count. RankShown and LotteryEnded come through here too, since the shows
// before them stopped the sound and closed the skip bar.
void CResultExpPage::BeginCount()
{
    // The old port has to be stopped before its number is overwritten, or nothing could stop that
    // sound any more.
    StopPort();
    m_iPort = PlayOnNewPort(m_qwGain > 0 ? "se/361_prize_up.adx" : "se/360_prize_down.adx", m_qwGain > 0 ? 44 : 42);
    SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
    SignedNumber(&m_Gain, m_qwRemaining);
    StaticTotal(m_Total, m_qwCurrent);
}

void CResultExpPage::Close()
{
    // A repeated call must not restart the closing clips, whose end the closing state waits for.
    if (m_Phase.Phase() == RESULTEXP_CLOSING) {
        return;
    }
    EnterCounted(kStates, RESULTEXP_CLOSING);
    PlayClip(&m_Base, 1, 0);
    // Open queued clip 2 behind the opening; left in place, it would follow the closing clip.
    m_TotalFrame.ClearNextClip();
    m_TotalFrame.SetClip(1);
    m_TotalFrame.SetFrame(0.0f);
    for (CSprite* s : {&m_GaugeLow, &m_GaugeHigh, &m_Band}) {
        PlayClip(s, 1, 0);
    }
}

// Shows m_qwRemaining again without touching the count or the state, and puts the base's clip 5 on
// frame 1, where Open had it on 0.
void CResultExpPage::RefreshGain()
{
    m_Gain.SetVisible(1);
    SignedNumber(&m_Gain, m_qwRemaining);
    WzMisc::DrawSpriteCellF(&m_Base, 5, 1.0f);
}

void CResultExpPage::RankUp()
{
    // Stops at the last rank so that m_T[m_iRank + 1] stays inside the array. The sprite choice
    // below uses the new rank: stepping from 8 to 9 already takes frame 1, from 18 to 19 the other
    // animation.
    m_iRank = m_iRank + 1 < RESULTEXP_RANKS - 1 ? m_iRank + 1 : RESULTEXP_RANKS - 1;
    StopPort();
    SoundMgr_StopAllSe();
    PlaySe("se/09_Yorokobi.adx", 10);
    PlaySe("se/Levelup.adx", 301);
    CChrTrunkMgr_SetMomentumID(5000, -1, 0);
    PlayClip(&m_Base, 3, m_Base.GetLoop());
    m_Base.SetNextClip(2);
    if (m_iRank < 19) {
        TotalSprite(&m_Rank, "TotalResult_RankUp_kyu_Dan", 0, 4000);
        WzMisc::DrawSpriteCellF(&m_Rank, 1, m_iRank < 9 ? 0.0f : 1.0f);
    } else {
        TotalSprite(&m_Rank, "TotalResult_RankUp_Semi", 0, 4000);
        WzMisc::DrawSpriteCellF(&m_Rank, 1, 1.0f);
    }
    m_Rank.SetVisible(1);
    PlayClip(&m_Rank, 0, 0);
    m_Rank.Evaluate(0);
    ShowRankText(74);
    Lamp_SetPattern(24);
}

// The shared end of both rank shows. m_Rank must be set up before this, as the text is attached to
// it. The skip bar is closed and touch switched off here; RankShown undoes both once the show's
// clip has ended.
void CResultExpPage::ShowRankText(int32_t element)
{
    TotalSprite(&m_RankText, "TotalResult_Rank_Txt", 0, 3998);
    m_RankText.SetVisible(1);
    m_RankText.AttachTo(&m_Rank, element);
    ValueClip(&m_RankText, 0, m_iRank);
    StaticTotal(m_Total, m_qwCurrent);
    SkipBar_Close(0);
    ChrTrunkMgr_SetTouchEnabled(0);
    ChangePhase(kStates, RESULTEXP_RANK);
}

void CResultExpPage::RankDown()
{
    StopPort();
    SoundMgr_StopAllSe();
    PlaySe("se/11_Zannen.adx", 12);
    CChrTrunkMgr_SetMomentumID(6000, -1, 0);
    m_iRank = m_iRank > 0 ? m_iRank - 1 : 0;
    TotalSprite(&m_Rank, "TotalResult_RankDown", 0, 4000);
    m_Rank.SetVisible(1);
    m_Rank.SetLoop(0);
    ShowRankText(5);
}

// Only announces the prize. It leaves the queue's read index alone, so the prize is still pending
// when the lottery is created. The shortcut stays off until LotteryEnded switches it on again.
void CResultExpPage::ChanceGet()
{
    StopPort();
    SoundMgr_StopAllSe();
    PlaySe("se/09_Yorokobi.adx", 10);
    PlaySe("se/item_get.adx", 422);
    SoundMgr_QueueSe("se/436_item.adx", kSeRow, 91, 1, 198.0f);
    CChrTrunkMgr_SetMomentumID(20, -1, 0);
    WzMisc::DrawSpriteCell(&m_Window, 8, 0);
    TotalSprite(&m_Chance, "TotalResult_VL_Get", 0, 4000);
    m_Chance.SetVisible(1);
    PlayClip(&m_Chance, 0, 0);
    m_Chance.Evaluate(0);
    StaticTotal(m_Total, m_qwCurrent);
    SkipBar_Close(0);
    ChangePhase(kStates, RESULTEXP_CHANCE);
    CV2GameResult_SetShortcutActive(0);
}

// One frame of the count. Shows come before the end test, so a rank or prize reached exactly at
// the final value is still shown. If both fall on one value, the rank show runs first and the
// prize follows when the count resumes.
void CResultExpPage::CountStep()
{
    const BonusChanceResult* prize = PendingPrize(m_pQueue);
    // The top rank has no next threshold to reach. Elsewhere arriving exactly is enough, and the
    // limits further down make the count land exactly there.
    if (m_qwGain > 0 && m_iRank != RESULTEXP_RANKS - 1 && m_T[m_iRank + 1] - m_qwCurrent <= 0) {
        RankUp();
        return;
    }
    if (m_qwGain <= 0 && m_qwCurrent - m_T[m_iRank] <= 0 && m_iRank > 0) {
        RankDown();
        return;
    }
    if (prize != nullptr && int64_t(prize->threshold) - m_qwCurrent <= 0) {
        ChanceGet();
        return;
    }
    if (m_qwRemaining == 0) {
        StopPort();
        SoundMgr_StopAllSe();
        StaticTotal(m_Total, m_qwCurrent);
        ChangePhase(kStates, RESULTEXP_SHOWN);
        return;
    }
    const bool skip = SkipBar_CheckSkip() != 0;
    int64_t amount;
    if (m_qwRemaining > 0) {
        amount = m_iStep;
        if (skip) {
            // Closing and opening the bar arms it again, so the player can skip from stop to stop
            // while counting up.
            SkipBar_Close(0);
            SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
            amount = kSkipAmount;
        }
        // A step ends at the next rank, the next prize or the end of the count, whichever is
        // nearest. With the next rank at 500, a total of 490 and a step of 20, only 10 are added,
        // and the next frame finds the threshold reached.
        const int64_t toRank = m_iRank == RESULTEXP_RANKS - 1 ? kSkipAmount : m_T[m_iRank + 1] - m_qwCurrent;
        amount = amount < toRank ? amount : toRank;
        if (prize != nullptr) {
            const int64_t toPrize = int64_t(prize->threshold) - m_qwCurrent;
            amount = amount < toPrize ? amount : toPrize;
        }
        amount = amount < m_qwRemaining ? amount : m_qwRemaining;
    } else {
        amount = -m_iStep;
        if (skip) {
            SkipBar_Close(0);
            amount = -kSkipAmount;
        }
        // These amounts are negative, so the larger one is the shorter step: from 1030 with a
        // floor of 1000 and a step of 100, -30 wins over -100.
        const int64_t toFloor = m_T[m_iRank] - m_qwCurrent;
        amount = amount > toFloor ? amount : toFloor;
        amount = amount > m_qwRemaining ? amount : m_qwRemaining;
        if (amount == 0) {
            m_qwRemaining = 0; // at the bottom of rank 0 nothing is left to count down
        }
    }
    // Both values move by the same amount, so their sum stays the same through the count; only a
    // lottery's money raises it.
    m_qwCurrent += amount;
    m_qwRemaining -= amount;
    PoseGauge();
    PlaceMarkers();
    SignedNumber(&m_Gain, m_qwRemaining);
    ShowWindow();
    RollDigits(FrameTimer_GetFrameDelta());
}

// Turns each digit according to how many frames it has before it changes, 10^i / step. Up to 5 it
// just spins on clip 0, up to 40 it uses clip 1 with 5 frames a digit, above that clip 2 with 40.
// At a step of 20 the hundreds get 5 and spin, the thousands get 50 and roll slowly.
void CResultExpPage::RollDigits(float dt)
{
    const int32_t n = m_qwCurrent > 0 ? int32_t(std::log10(double(m_qwCurrent))) + 1 : 1;
    // With nothing remaining the sign is gone, so the gain tells which way the last digits still
    // roll.
    const bool up = m_qwRemaining > 0 || (m_qwRemaining == 0 && m_qwGain > 0);
    for (int32_t i = 0; i < 10; ++i) {
        CSprite* s = &m_Total[i];
        if (i >= n) {
            s->SetClip(4);
            continue;
        }
        const int64_t per = m_iStep > 0 ? Pow10(i) / m_iStep : Pow10(i);
        if (per <= 5) {
            if (s->GetClip() != 0) {
                s->SetClip(0);
                s->SetFrame(0.0f);
            }
            s->SetLoop(1);
            s->Advance(dt);
            continue;
        }
        const int32_t clip = per <= 40 ? 1 : 2;
        const int32_t frames = clip == 1 ? 5 : 40;
        if (s->GetClip() != clip) {
            s->SetClip(clip);
        }
        s->SetLoop(0);
        const float len = float(s->GetClipLength());
        const float frame = s->GetFrame();
        float next;
        if (up) {
            const int64_t v = m_qwCurrent < m_qwTarget ? m_qwCurrent : m_qwTarget;
            const int64_t group = v / Pow10(i);
            int64_t d = group % 10;
            // A carry rolls on past 9 to the strip's end instead of back to its start. When 199
            // becomes 200, the tens aim for 10 * 40 = 400, not 0; once the clip's length is
            // reached, the frame drops to the same digit at the start.
            if (group >= 10 && d == 0 && frame != 0.0f) {
                d = 10;
            }
            const float to = float(d * frames);
            next = to < frame + dt ? to : frame + dt;
            if (frame >= len) {
                next = float((d % 10) * frames);
            }
        } else {
            int64_t v = m_qwCurrent > m_qwTarget ? m_qwCurrent : m_qwTarget;
            // The digits do not roll below the floor of the current rank, where the count stops
            // for its rank-down show.
            v = v > m_T[m_iRank] ? v : m_T[m_iRank];
            int64_t d = (v / Pow10(i)) % 10;
            // The mirror of the carry: a 0 at the strip's start is moved to its end and held
            // there, so the next digit, 9, is reached by rolling backwards.
            if (d == 0 && frame >= len) {
                d = 10;
            }
            const float to = float(d * frames);
            next = to > frame - dt ? to : frame - dt;
            if (frame <= 0.0f) {
                next = len;
            }
        }
        s->SetFrame(next);
    }
}

// Each row: the state, its name, its frames, the state after as a rule (a step's branch chooses its
// own), its step each frame (its clock counted before the step once, as the runner's after: the same
// frames). The idle and the closed wait for the top; the count for its count, the rank, the
// chance and the closing for their clips, the lottery for the bonus chance.
const ScreenPhase<CResultPage2> CResultExpPage::kStates[10] = {
    {RESULTEXP_OPENING, "opening", 150.0f, RESULTEXP_IDLE, nullptr},
    {RESULTEXP_IDLE, "idle", 0.0f, RESULTEXP_IDLE, nullptr},
    {RESULTEXP_SHOWN, "shown", 120.0f, RESULTEXP_SHOWN, OwnStep(&CResultExpPage::Shown)},
    {RESULTEXP_HOLD, "hold", 180.0f, RESULTEXP_HOLD, OwnStep(&CResultExpPage::Holding)},
    {RESULTEXP_COUNT, "count", 0.0f, RESULTEXP_SHOWN, OwnStep(&CResultExpPage::CountStep)},
    {RESULTEXP_RANK, "rank", 0.0f, RESULTEXP_COUNT, OwnStep(&CResultExpPage::RankShown)},
    {RESULTEXP_CHANCE, "chance", 0.0f, RESULTEXP_LOTTERY, OwnStep(&CResultExpPage::ChanceShown)},
    {RESULTEXP_LOTTERY, "lottery", 0.0f, RESULTEXP_COUNT, OwnStep(&CResultExpPage::LotteryEnded)},
    {RESULTEXP_CLOSING, "closing", 0.0f, RESULTEXP_CLOSED, OwnStep(&CResultExpPage::Closing)},
    {RESULTEXP_CLOSED, "closed", 0.0f, RESULTEXP_CLOSED, nullptr},
};

// A skip, or more than its frames: on (to the hold while the pair list shows).
void CResultExpPage::Shown()
{
    // A skip uses up the bar, so it is closed and opened anew for the state that follows. When the
    // time runs out, the bar is left as it is.
    if (SkipBar_CheckSkip() != 0) {
        SkipBar_Close(0);
        ChangePhase(kStates, m_iHold != 0 ? RESULTEXP_HOLD : RESULTEXP_IDLE);
        SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
    } else if (RowOver()) {
        ChangePhase(kStates, m_iHold != 0 ? RESULTEXP_HOLD : RESULTEXP_IDLE);
    }
}

void CResultExpPage::Holding()
{
    const bool skip = SkipBar_CheckSkip() != 0;
    if (skip || RowOver()) {
        // The bar is closed on both ways out, since the idle state has no step that would read it.
        SkipBar_Close(0);
        ChangePhase(kStates, RESULTEXP_IDLE);
    }
}

void CResultExpPage::RankShown()
{
    if (m_Rank.IsEnd() != 0) {
        m_RankText.SetVisible(0);
        m_Rank.SetVisible(0);
        BeginCount();
        GoOn();
        ChrTrunkMgr_SetTouchEnabled(1);
    }
}

void CResultExpPage::ChanceShown()
{
    if (m_Chance.IsEnd() != 0) {
        GoOn();
        // The lottery is created as this page's child, and the state entered just before waits for
        // BonusChance_IsEnd.
        BonusChance_Create(this, 0);
    }
}

// The lottery's money prize is counted on.
void CResultExpPage::LotteryEnded()
{
    if (BonusChance_IsEnd() != 0) {
        const BonusChanceResult* last = LastTakenPrize(m_pQueue);
        if (last != nullptr && last->entry.type == BONUSCHANCE_MONEY) {
            // Must come before BeginCount, which draws the remaining gain. Prizes of other types
            // add nothing, matching what PendingBonus held back.
            m_qwRemaining += last->entry.amount;
        }
        BeginCount();
        GoOn();
        m_Chance.SetVisible(0);
        WzMisc::DrawSpriteCellF(&m_Window, 8, 1.0f);
        CV2GameResult_SetShortcutActive(1);
    }
}

void CResultExpPage::Closing()
{
    if (m_Base.IsEnd() != 0) {
        GoOn();
    }
}

void CResultExpPage::Update()
{
    if (m_Phase.Phase() == RESULTEXP_UNOPENED || m_Phase.Phase() == RESULTEXP_CLOSED) {
        return;
    }
    const float dt = FrameTimer_GetFrameDelta();
    // Clips move on before the state's step runs, so the IsEnd tests in the steps see this frame's
    // pose.
    for (CSprite* s : {&m_Base, &m_GaugeLow, &m_GaugeHigh, &m_Band, &m_TotalFrame, &m_Rank, &m_Chance}) {
        s->Update(dt);
        s->Evaluate(0);
    }
    // The total's digits are only evaluated; their frames belong to RollDigits, and advancing them
    // here as well would turn them twice.
    for (CSprite& d : m_Total) {
        d.Evaluate(0);
    }
    for (CSprite* s : {&m_Gain, &m_Window, &m_RankText}) {
        s->Evaluate(0);
    }
    for (CSprite& s : m_RankNum) {
        s.Evaluate(0);
    }
    RunRows(kStates);
}

void CResultExpPage::Draw()
{
    if (m_Phase.Phase() == RESULTEXP_UNOPENED || m_Phase.Phase() == RESULTEXP_CLOSED) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kResultLayer);
    m_Base.Draw(nullptr);
    if (m_Base.IsVisible() != 0) {
        // Element 0 of the base carries the page's fade and position. Its alpha is handed to the
        // numbers, the window and the marker texts so that they fade with the page, and its offset
        // moves the marker texts.
        if (const SpriteElementValues* e = m_Base.GetElementValues(0)) {
            const float a = float((e->colour >> 24) & 0xFF) / 255.0f;
            for (CSprite& d : m_Total) {
                d.SetAlpha(a);
            }
            m_Gain.SetAlpha(a);
            m_Window.SetAlpha(a);
            for (CSprite& s : m_RankNum) {
                s.SetAlpha(a);
            }
            jbMatrix unit, shift;
            jbIdentityMatrix(&unit);
            jbTranslateMatrixXYZ(&shift, &unit, e->x, e->y, 0.0f);
            for (int32_t m = m_iMarkFirst; m <= m_iMarkLast; ++m) {
                if (IsMarker(m) != 0) {
                    Marker(m_MarkText, m)->SetAlpha(a);
                    Marker(m_MarkNum, m)->SetAlpha(a);
                    Marker(m_MarkText, m)->SetMatrix(&shift);
                }
            }
        }
    }
    for (CSprite& d : m_Total) {
        d.Draw(nullptr);
    }
    m_Gain.Draw(nullptr);
    m_Window.Draw(nullptr);
    m_GaugeLow.Draw(nullptr);
    m_GaugeHigh.Draw(nullptr);
    for (int32_t i = 1; i <= RESULTEXP_RANKS; ++i) {
        const CSprite& gauge = i <= 20 ? m_GaugeLow : m_GaugeHigh;
        // A number is drawn only while its element on the gauge is shown, so those outside the
        // visible stretch drop out.
        if (ElementShown(gauge, i <= 20 ? 103 + i : 85 + i)) {
            m_RankNum[i].Draw(nullptr);
        }
    }
    m_Band.Draw(nullptr);
    m_TotalFrame.Draw(nullptr);
    m_Rank.Draw(nullptr);
    if (m_Rank.IsVisible() != 0) {
        // The element whose colour the rank text follows depends on the sprite in use: 69 after a
        // rise over the whole game, 5 otherwise. Without a state for it the text is not drawn this
        // frame.
        const int32_t element = m_iStartRank < m_iRankAfter ? 69 : 5;
        if (const SpriteElementState* st = m_Rank.GetElementState(element)) {
            ColourFrom(&m_RankText, st);
            m_RankText.Draw(nullptr);
        }
    }
    for (int32_t m = m_iMarkFirst; m <= m_iMarkLast; ++m) {
        if (IsMarker(m) == 0) {
            continue;
        }
        const CSprite* g = Marker(m_MarkGauge, m);
        const int32_t b = Band(ThresholdAt(m_pList, m));
        if (ElementShown(*g, 3 + 2 * (b % 20))) {
            Marker(m_MarkText, m)->Draw(nullptr);
        }
        if (ElementShown(*g, 2 + 2 * (b % 20))) {
            Marker(m_MarkNum, m)->Draw(nullptr);
        }
    }
    m_Chance.Draw(nullptr);
    // Puts back the layer that was current before, so later drawing does not land on the result
    // layer.
    DrawLayer_Select(old);
}
