// proresultpage.cpp -- the pro page: power counted one point every 24 frames with milestone calls,
// the provisional nationwide rank read from the delivered rank file, the experience total moved
// with the lotteries of the game, the pro class, a demotion and the pro explanation
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "game/game.h"
#include "graphicscore/jbmath.h"
#include "host/log/vqlog.h"
#include "host/sysroot.h"
#include "player/playerdata.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/gameover/gameresult.h"
#include "screens/gameover/internal/pagekit.h"
#include "screens/gameover/internal/resultkit.h"
#include "screens/gameover/resultpages.h"

using namespace gameover;

namespace {

// Shows a professional player's result as a chain of states: the power counts point by point, the
// experience total spins, lotteries may add to it, and a fall in rank is announced before the page
// rests. The start values must be loaded before Open, which displays them, and the result values
// before StartCount, which counts the difference. Update advances the shared sprites and then runs
// the current row of kStates, whose step moves the digits and picks the next state. The digits and
// labels live in one array, m_S, which Open fills and Draw walks in order. The rank comes from a
// text file, interpolated between its entries.
constexpr char kZanteiFile[] = "/home/disk1//share/ranking//zanteirank.txt";
// Doubles as the largest number that the five-digit rank display holds.
constexpr int32_t kNoRank = 99999;
constexpr int32_t kBasePriority = 5000;
// Ten digits, one for each of the ten sprites from kDigit0.
constexpr int64_t kTotalMax = 9999999999LL;
// Six digits, matching the six sprites from kPower0.
constexpr int32_t kPowerMax = 999999;
// The digit clips have 24 frames from one digit to the next, as ShowPower sets them, so a roll of
// this length ends on the next digit. The two must change together.
constexpr float kPointFrames = 24.0f;
// The explanation is shown once: one-time display flag 7 set means it was shown.
constexpr int32_t kExplainFlag = 7;

// Indices into m_S. The order carries meaning: Open fills 10 to 23 from a table in this order,
// Close hides everything up to kExam but the frame, and Draw goes up to kExplain.
enum ProSprite : int32_t {
    kDigit0 = 0,
    kPowerGain = 10,
    kExpToCome = 11,
    kPower0 = 12,
    kGlyph10000 = 18,
    kGlyph1000 = 19,
    kZantei = 20,
    kClass = 21,
    kFrame = 22,
    kWindow = 23,
    kExam = 24,
    kDemotion = 25,
    kExplain = 26,
};

// Indexed by the class less 4, clamped to 0 to 5. Classes up to 4 share clip 0 and differ by cell;
// class 7 takes clip 3 and class 8 takes clip 5.
constexpr int32_t kClassClips[6] = {0, 1, 2, 3, 5, 4};

// Valid for 0 to 17: tens of thousands first, then hundreds of thousands. Index 8 is 90000, 9 is
// 100000 and 17 is 900000.
int32_t Milestone(int32_t i) { return i < 9 ? 10000 * (i + 1) : 100000 * (i - 8); }

// One number as "%d" reads it: blanks and line ends first, an optional sign, then digits; false
// at anything else and for a number beyond an int (which "%d" would not read safely).
bool ParseInt(const char*& p, int32_t* out)
{
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') {
        ++p;
    }
    const bool minus = *p == '-';
    if (*p == '-' || *p == '+') {
        ++p;
    }
    if (*p < '0' || *p > '9') {
        return false;
    }
    int64_t v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + (*p - '0');
        // Lets 2147483648 through for now, because with a minus it is the lowest int. Without one
        // the check after the loop rejects it. Stopping here also keeps the 64-bit sum from
        // overflowing on a long run of digits.
        if (v > int64_t(INT32_MAX) + 1) {
            return false;
        }
        ++p;
    }
    if (!minus && v > INT32_MAX) {
        return false;
    }
    *out = int32_t(minus ? -v : v);
    return true;
}

} // namespace

// The pairs (rank, value), read one after another while both numbers parse; the file keeps them
// in rising rank order with falling values.
int32_t ResultPro_RankFromText(const char* text, int32_t v)
{
    int32_t prevRank = 0, prevValue = kNoRank, lastRank = kNoRank;
    // Null is read as empty text, which holds no pair and so ends in 99999.
    const char* p = text != nullptr ? text : "";
    int32_t rank = 0, value = 0;
    // A rank without a readable value after it ends the reading, and that half pair is dropped.
    while (ParseInt(p, &rank) && ParseInt(p, &value)) {
        // The first value strictly below v closes the interval, and the rank is interpolated from
        // the pair before it. With (100, 5000), (200, 4000) and v 4400, the offset is 100 * 600 /
        // 1000 = 60, so f is 160 and the result 161.
        if (value < v) {
            VqLogDebug("exp:%d", v);
            VqLogDebug("file_rank:%d", rank);
            VqLogDebug("file_exp:%d", value);
            VqLogDebug("rank_pre:%d", prevRank);
            VqLogDebug("rank_now:%d", rank);
            VqLogDebug("exp_pre:%d", prevValue);
            VqLogDebug("exp_now:%d", value);
            VqLogDebug("rank_d:%d", int32_t(int64_t(rank) - prevRank));
            VqLogDebug("exp_d:%d", int32_t(int64_t(prevValue) - value));
            // Equal values would divide by zero, so the distance becomes 1. The differences are
            // taken in 64 bits because two ints can lie further apart than an int holds.
            const float d = prevValue == value ? 1.0f : float(int64_t(prevValue) - value);
            const float f =
                float(prevRank) + jbRoundAway(float(int64_t(rank) - prevRank) * float(int64_t(prevValue) - v) / d);
            // The rank shows in five digits with 99999 for none: a rank past that is none, and a
            // value beyond an int is never converted.
            const int32_t r = f >= float(kNoRank - 1) ? kNoRank - 1 : f <= -1.0f ? -1 : int32_t(f);
            VqLogDebug("Rank%d", r);
            return r >= 0 ? r + 1 : kNoRank;
        }
        prevRank = rank;
        prevValue = value;
        lastRank = rank;
    }
    // No value was below v: the rank of the last pair read, or 99999 when there was none.
    return Clamp(lastRank, 0, kNoRank);
}

// Reads the file anew at each call. If it cannot be opened the result is 99999, the same as for no
// rank.
int32_t ResultPro_LookupRank(int32_t power)
{
    VqLogDebug("Reading...");
    FILE* fp = std::fopen(SysRoot_Path(kZanteiFile).c_str(), "rb");
    if (fp == nullptr) {
        DebugLog("ランキングファイルが開けませんでした");
        return kNoRank;
    }
    std::string text;
    char chunk[4096];
    // Stops at the end of the file or once 1 MiB has been gathered, so an oversized file cannot
    // fill the memory.
    for (size_t n; (n = std::fread(chunk, 1, sizeof(chunk), fp)) > 0 && text.size() < (1u << 20);) {
        text.append(chunk, n);
    }
    std::fclose(fp);
    return ResultPro_RankFromText(text.c_str(), power);
}

// The list and the queue are kept as pointers and not deleted by the page, so they must outlive
// it.
CResultProPage::CResultProPage(PnTask* parent, const ResultPageStart* start, const BonusChanceConditionList* list,
                               const BonusChanceResultRing* queue, int32_t examMark)
    : CResultPage2(parent, start), m_iExamShown(examMark != 0 ? 1 : 0), m_iExamMark(examMark), m_pList(list),
      m_pQueue(queue)
{
}

// Ends a counting or spinning sound that is still playing when the page is deleted midway.
CResultProPage::~CResultProPage() { StopSoundPort(&m_iPort); }

void CResultProPage::LoadStartValues()
{
    // The shown total starts at the start total and stays there until ExpPart sets it to the
    // target.
    m_qwStart = m_qwShown = Clamp64(m_Start.Exp, 0, kTotalMax);
    m_iStartPower = m_iShownPower = Clamp(m_Start.Power, 0, kPowerMax);
    m_iStartZantei = ResultPro_LookupRank(m_iStartPower);
}

void CResultProPage::LoadResultValues()
{
    CPlayerData* p = Game_GetMyPlayerData();
    // Without a player the result fields are left as they were.
    if (p == nullptr) {
        return;
    }
    const PlayerStatus& s = p->m_ICCardData.m_PlayerStatus;
    m_qwTarget = Clamp64(int64_t(s.Exp), 0, kTotalMax);
    // Clamped while still 64 bits wide; converting first could wrap a large value into a small
    // one.
    m_iNewPower = Clamp(int32_t(Clamp64(s.Power, 0, kPowerMax)), 0, kPowerMax);
    // Negative for a loss. From here on m_iShownPower plus m_iRemaining equals m_iNewPower, and
    // PowerCount keeps it so.
    m_iPowerGain = m_iRemaining = m_iNewPower - m_iStartPower;
    m_iStartZantei = ResultPro_LookupRank(m_iStartPower);
    m_iNewZantei = ResultPro_LookupRank(m_iNewPower);
    m_iExamShown = m_iExamMark != 0 ? 1 : 0;
    // Pro ranks begin at 40, so rank 43 is class 3; anything lower gives class 0.
    m_iNewClass = s.RankV3 >= 40 ? s.RankV3 - 40 : 0;
    m_iNewRank = s.RankV3;
    // The next threshold is sought above the best total so far, not just the present one, so a
    // total that had dropped does not bring back one already reached.
    const int64_t high = m_Start.ExpMax > m_qwTarget ? m_Start.ExpMax : m_qwTarget;
    const int32_t n = FindThreshold(m_pList, high);
    m_iNextThreshold = n < 0 ? 0 : ThresholdAt(m_pList, n);
    // Takes off the bonuses of prizes not yet drawn; Lottery() adds each back once it has been
    // shown. This comes after the threshold search, which needs the full total.
    m_qwTarget -= PendingBonus(m_pQueue);
}

// What the window shows: the way to the waiting prize, else to the next threshold, else 9999999.
// The first can be negative once the total has passed the threshold, so callers cut it to 0.
int64_t CResultProPage::Distance() const
{
    if (const BonusChanceResult* g = PendingPrize(m_pQueue)) {
        return int64_t(g->threshold) - m_qwShown;
    }
    if (m_iNextThreshold > 0) {
        return Clamp64(int64_t(m_iNextThreshold) - m_qwShown, 1, 9999999);
    }
    return 9999999;
}

void CResultProPage::ShowTotals()
{
    for (int32_t i = 0; i < 10; ++i) {
        m_S[kDigit0 + i].SetVisible(1);
    }
    StaticTotal(&m_S[kDigit0], m_qwShown);
    SignedNumber(&m_S[kExpToCome], m_qwTarget - m_qwShown);
    m_S[kWindow].SetVisible(1);
    const int64_t d = Distance();
    PlainNumber(&m_S[kWindow], d < 0 ? 0 : d, 7);
}

void CResultProPage::ShowClass(int32_t c)
{
    CSprite* s = &m_S[kClass];
    s->SetVisible(1);
    if (c <= 4) {
        WzMisc::DrawSpriteCell(s, 6, c);
    }
    PlayClip(s, kClassClips[Clamp(c - 4, 0, 5)], 0);
}

void CResultProPage::ShowPower(int32_t v)
{
    for (int32_t i = 0; i < 6; ++i) {
        CSprite* s = &m_S[kPower0 + i];
        // Leading zeros are hidden, but the ones digit stays so that 0 can be read. For 4052 the
        // hundreds digit stands at frame 0, the thousands digit at frame 96, and the two above are
        // hidden.
        const bool on = std::abs(v) >= Pow10(i) || i == 0;
        s->SetVisible(on ? 1 : 0);
        if (on) {
            s->SetClip(0);
            s->SetFrame(float(24 * ((std::abs(v) / Pow10(i)) % 10)));
            s->Evaluate(0);
        }
    }
    const struct {
        int32_t sprite, from, a, b;
    } glyphs[2] = {{kGlyph10000, 10000, 1, 2}, {kGlyph1000, 1000, 2, 1}};
    for (const auto& g : glyphs) {
        CSprite* s = &m_S[g.sprite];
        if (v < g.from) {
            s->SetVisible(0);
            continue;
        }
        BeginShow(s);
        WzMisc::DrawSpriteCell(s, 0, 0);
        WzMisc::DrawSpriteCell(s, g.a, 0);
        s->SetClip(g.b);
        // Puts the glyph at the end of its clip, its resting pose; PowerCount plays the clip when
        // the digit rolls.
        s->SetFrame(float(s->GetClipLength()));
        s->Evaluate(0);
        s->SetLoop(0);
    }
}

void CResultProPage::Open()
{
    // Opens once; a later call would set up the sprites again in the middle of the page.
    if (m_Phase.Phase() != RESULTPRO_UNOPENED) {
        return;
    }
    struct Row {
        const char* anim;
        int32_t element, clip, priority;
    };
    TotalSprite(&m_Base, "TotalResult_Exp_Base_Pro", 2, kBasePriority);
    const int32_t under = kBasePriority - 2;
    for (int32_t i = 0; i < 10; ++i) {
        TotalSprite(&m_S[i], "TotalResult_Goukei_Num", 3, under);
        m_S[i].AttachTo(&m_Base, 60 + i);
    }
    // One row for each sprite from kPowerGain to kWindow, in the order of ProSprite. Element -1
    // leaves the frame unattached, which is why Update and Close treat it beside the base.
    const Row rows[] = {{"TotalResult_konkai_Num", 72, 0, under},
                        {"TotalResult_konkai_Num", 70, 0, under},
                        {"TotalResult_ManPower_Num_01", 73, 0, under},
                        {"TotalResult_ManPower_Num_01", 74, 0, under},
                        {"TotalResult_ManPower_Num_01", 75, 0, under},
                        {"TotalResult_ManPower_Num_01", 76, 0, under},
                        {"TotalResult_ManPower_Num_01", 77, 0, under},
                        {"TotalResult_ManPower_Num_01", 78, 0, under},
                        {"TotalResult_ManPower_Num_02", 77, 2, under},
                        {"TotalResult_ManPower_Num_02", 76, 1, under},
                        {"TotalResult_ZenkokuRank_Num", 79, 0, under},
                        {"TotalResult_ProRank_Pat", 80, 0, under},
                        {"TotalResult_Goukei_waku", -1, 2, kBasePriority - 4},
                        {"TotalResult_CosWindow", 71, 0, under}};
    for (int32_t i = 0; i < 14; ++i) {
        CSprite* s = &m_S[kPowerGain + i];
        TotalSprite(s, rows[i].anim, rows[i].clip, rows[i].priority);
        if (rows[i].element >= 0) {
            s->AttachTo(&m_Base, rows[i].element);
        }
    }
    TotalSprite(&m_S[kDemotion], "TotalResult_Licence_Hakudatsu", 0, 3990);
    TotalSprite(&m_S[kExplain], "TotalResult_Pro_Setsumei", 2, 3990);
    ShowClass(m_Start.ProRank);
    if (m_iExamShown != 0) {
        CSprite* s = &m_S[kExam];
        TotalSprite(s, "TotalResult_TestChu", 0, kBasePriority - 10);
        s->AttachTo(&m_Base, 81);
        BeginShow(s);
        if (m_iExamMark >= 1 && m_iExamMark <= 5) {
            WzMisc::DrawSpriteCell(s, 6, m_iExamMark - 1);
        }
        // Marks 1 to 5 share clip 0 and differ by the cell set above; mark 7 takes entry 2 of the
        // table, clip 2.
        PlayClip(s, kClassClips[Clamp(m_iExamMark - 5, 0, 5)], 1);
        s->Evaluate(0);
    }
    EnterCounted(kStates, RESULTPRO_OPENING); // the result top's calls: the clock counted before the step
    // The opening.
    m_Base.SetVisible(1);
    m_Base.ClearNextClip();
    m_Base.SetClip(4);
    // From 100000 up the power has six digits and the base takes the end of clip 4 instead of its
    // start. Evaluate must apply that pose before clip 0 begins below.
    m_Base.SetFrame(m_iShownPower < 100000 ? 0.0f : float(m_Base.GetClipLength()));
    m_Base.Evaluate(0);
    WzMisc::DrawSpriteCell(&m_Base, 5, 0);
    PlayClip(&m_Base, 0, 0);
    CSprite* frame = &m_S[kFrame];
    BeginShow(frame);
    PlayClip(frame, 0, 0);
    frame->SetNextClip(2);
    frame->SetNextClipLoop(1);
    ShowPower(m_iShownPower);
    ShowTotals();
    m_S[kZantei].SetVisible(1);
    PlainNumber(&m_S[kZantei], m_iStartZantei, 5);
    m_S[kExpToCome].SetVisible(1);
}

// Needs LoadResultValues first: the count runs on m_iRemaining, and at 0 PowerCount goes straight
// on to the experience.
void CResultProPage::StartCount()
{
    EnterCounted(kStates, RESULTPRO_POWER);
    SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
}

void CResultProPage::Close()
{
    // Only the base and the frame have a leaving clip here; the numbers and labels vanish at once.
    // Closing() then waits for the base's clip.
    for (CSprite* s : {&m_Base, &m_S[kFrame]}) {
        PlayClip(s, 1, 0);
    }
    for (int32_t i = 0; i <= kExam; ++i) {
        if (i != kFrame) {
            m_S[i].SetVisible(0);
        }
    }
    if (m_Phase.Phase() != RESULTPRO_CLOSING) {
        EnterCounted(kStates, RESULTPRO_CLOSING);
    }
}

void CResultProPage::RefreshGain()
{
    m_S[kPowerGain].SetVisible(1);
    SignedNumber(&m_S[kPowerGain], m_iRemaining);
    WzMisc::DrawSpriteCellF(&m_Base, 5, 1.0f);
}

// Searches from the top, so a skip past several milestones calls just the highest: from 8000 to
// 35000 it finds index 2, 30000, and plays file 400000164. A milestone equal to the old value is
// not called again, and a falling power calls nothing.
void CResultProPage::Milestone(int32_t old)
{
    if (m_iShownPower < old) {
        return;
    }
    for (int32_t i = 17; i >= 0; --i) {
        if (old < ::Milestone(i) && ::Milestone(i) <= m_iShownPower) {
            char path[64];
            std::snprintf(path, sizeof(path), "system_mirk/%d.adx", 400000162 + i);
            PlayVoice(path, 490 + i);
            return;
        }
    }
}

// Stops the sound before starting the next, since m_iPort remembers a single port and the older
// one could no longer be stopped.
void CResultProPage::SpinTotal()
{
    SpinDigits(&m_S[kDigit0], m_qwTarget, m_qwStart);
    StopSoundPort(&m_iPort);
    m_iPort = PlayOnNewPort("se/361_prize_up.adx", 44);
}

void CResultProPage::PowerCount()
{
    const float dt = FrameTimer_GetFrameDelta();
    // Reached after the last point, after a skip, or at once when the power did not change. The
    // new rank appears here, together with the start of the spin.
    if (m_iRemaining == 0) {
        ChangePhase(kStates, RESULTPRO_EXP);
        SpinTotal();
        PlainNumber(&m_S[kZantei], m_iNewZantei, 5);
        return;
    }
    const bool down = m_iRemaining < 0;
    m_fTick += dt; // the point's own clock, begun again at each point
    const int32_t old = m_iShownPower;
    if (m_fTick > kPointFrames) {
        if (down) {
            StopSoundPort(&m_iPort);
            m_iPort = PlayOnNewPort("se/433_pro_count_down.adx", 88);
            m_iRemaining += 1;
            m_iShownPower -= 1;
        } else {
            StopSoundPort(&m_iPort);
            m_iPort = PlayOnNewPort("se/432_pro_count_up.adx", 87);
            m_iRemaining -= 1;
            m_iShownPower += 1;
        }
        ShowPower(m_iShownPower);
        SignedNumber(&m_S[kPowerGain], m_iRemaining);
        m_fTick = 0.0f;
        Milestone(old);
        return;
    }
    if (SkipBar_CheckSkip() != 0) {
        // Jumps to the end values; the next frame finds nothing remaining and moves on.
        m_iRemaining = 0;
        m_iShownPower = m_iNewPower;
        ShowPower(m_iShownPower);
        SignedNumber(&m_S[kPowerGain], m_iRemaining);
        Milestone(old);
        return;
    }
    // The digits that change at the next point roll.
    int32_t k = 1;
    // k counts the digits that change: trailing nines plus one going up, trailing zeros plus one
    // going down. 1299 going up and 1300 going down both give 3. It stops at 6, the number of
    // digit sprites.
    for (int32_t v = m_iShownPower; k < 6 && v % 10 == (down ? 0 : 9) && (down ? v > 0 : true); v /= 10) {
        ++k;
    }
    // The larger of the two values around this point, so h is the place of its leading digit. The
    // test for 0 keeps log10 from returning minus infinity.
    const int32_t base = down ? m_iShownPower : m_iShownPower + 1;
    const int32_t h = base > 0 ? int32_t(std::log10(double(base))) : 0;
    // The glyph plays while the thousands (4) or ten-thousands (5) digit is the highest one
    // rolling.
    if (k == 4 || k == 5) {
        CSprite* g = &m_S[k == 4 ? kGlyph1000 : kGlyph10000];
        if (k == 5) {
            WzMisc::DrawSpriteCell(g, 2, 0);
            WzMisc::DrawSpriteCell(g, 0, 0);
        }
        g->SetVisible(1);
        g->Update(dt);
        g->Evaluate(0);
    }
    // The leading digit exists on one side of this point only, as between 999 and 1000, so it uses
    // clip 1 in place of the rolling clip.
    if (k == h + 1 && (down ? m_iShownPower - 1 : m_iShownPower) / Pow10(h) == 0) {
        m_S[kPower0 + k - 1].SetVisible(1);
        m_S[kPower0 + k - 1].SetClip(1);
    }
    // Just the k lowest digits advance; the others stay on the frame that ShowPower gave them.
    for (int32_t i = 0; i < k; ++i) {
        m_S[kPower0 + i].Update(dt);
        m_S[kPower0 + i].Evaluate(0);
    }
}

void CResultProPage::ExpPart()
{
    const float dt = FrameTimer_GetFrameDelta();
    if (RowOver() || SkipBar_CheckSkip() != 0) {
        StopSoundPort(&m_iPort);
        PlaySe("se/363_bankbook_enter.adx", 47);
        // Set before Distance and ShowTotals are used, as both measure from the shown total.
        m_qwShown = m_qwTarget;
        // A waiting prize opens the lottery, and the shortcut stays off until Lottery() sees it
        // end.
        if (PendingPrize(m_pQueue) != nullptr) {
            BonusChance_Create(this, 0);
            ChangePhase(kStates, RESULTPRO_LOTTERY);
            CV2GameResult_SetShortcutActive(0);
        } else {
            ChangePhase(kStates, RESULTPRO_DEMOTION_CHECK);
        }
        ShowTotals();
        return;
    }
    for (int32_t i = 0; i < 10; ++i) {
        m_S[kDigit0 + i].Update(dt);
        m_S[kDigit0 + i].Evaluate(0);
    }
    // m_qwShown does not move during the spin, so the amount to come and the window hold their
    // values until the digits stop.
    SignedNumber(&m_S[kExpToCome], m_qwTarget - m_qwShown);
    const int64_t d = Distance();
    PlainNumber(&m_S[kWindow], d < 0 ? 0 : d, 7);
}

void CResultProPage::Lottery()
{
    if (BonusChance_IsEnd() == 0) {
        return;
    }
    CV2GameResult_SetShortcutActive(1);
    const BonusChanceResult* last = LastTakenPrize(m_pQueue);
    const bool bonus = last != nullptr && last->entry.type == BONUSCHANCE_MONEY;
    // A money prize raises the target and sends the page back to the spin, after which ExpPart
    // looks for the next prize. Any other prize skips the spin and the next is opened from here.
    if (bonus) {
        m_qwTarget += last->entry.amount;
    }
    m_S[kWindow].SetVisible(1);
    const int64_t d = Distance();
    PlainNumber(&m_S[kWindow], d < 0 ? 0 : d, 7);
    if (bonus) {
        ChangePhase(kStates, RESULTPRO_EXP);
        SpinTotal();
    } else if (PendingPrize(m_pQueue) != nullptr) {
        BonusChance_Create(this, 0);
        ChangePhase(kStates, RESULTPRO_LOTTERY);
        CV2GameResult_SetShortcutActive(0);
    } else {
        ChangePhase(kStates, RESULTPRO_DEMOTION_CHECK);
    }
}

// Each row: the state, its name, its frames, the state after as a rule (a step's branch chooses its
// own), its step each frame (its clock counted before the step once, as the runner's after: the same
// frames). The idle and the closed wait for the top; the opening and the closing for the base's
// clip, the power for its count, the lottery for the bonus chance.
const ScreenPhase<CResultPage2> CResultProPage::kStates[12] = {
    {RESULTPRO_OPENING, "opening", 0.0f, RESULTPRO_IDLE, OwnStep(&CResultProPage::Opened)},
    {RESULTPRO_EXPLAIN, "explain", 420.0f, RESULTPRO_IDLE, OwnStep(&CResultProPage::Explaining)},
    {RESULTPRO_POWER, "power", 0.0f, RESULTPRO_EXP, OwnStep(&CResultProPage::PowerCount)},
    {RESULTPRO_EXP, "exp", 60.0f, RESULTPRO_EXP, OwnStep(&CResultProPage::ExpPart)},
    {RESULTPRO_LOTTERY, "lottery", 0.0f, RESULTPRO_DEMOTION_CHECK, OwnStep(&CResultProPage::Lottery)},
    {RESULTPRO_DEMOTION_CHECK, "demotion check", 60.0f, RESULTPRO_DEMOTION_CHECK,
     OwnStep(&CResultProPage::DemotionCheck)},
    {RESULTPRO_DEMOTION, "demotion", 300.0f, RESULTPRO_DEMOTION, OwnStep(&CResultProPage::Demotion)},
    {RESULTPRO_IDLE, "idle", 0.0f, RESULTPRO_IDLE, nullptr},
    {RESULTPRO_SHOWN, "shown", 150.0f, RESULTPRO_SHOWN, OwnStep(&CResultProPage::Shown)},
    {RESULTPRO_HOLD, "hold", 180.0f, RESULTPRO_HOLD, OwnStep(&CResultProPage::Holding)},
    {RESULTPRO_CLOSING, "closing", 0.0f, RESULTPRO_CLOSED, OwnStep(&CResultProPage::Closing)},
    {RESULTPRO_CLOSED, "closed", 0.0f, RESULTPRO_CLOSED, nullptr},
};

// The explanation's steps: shown more than 360 frames, then its leaving clip until the state's end.
enum : int32_t { PROEXPLAIN_SHOWN = 0, PROEXPLAIN_LEAVING = 1 };
// The explain row lasts 420 frames, so the leaving clip has 60 left after these 360.
const ScreenPhase<CResultPage2> CResultProPage::kExplainSteps[2] = {
    {PROEXPLAIN_SHOWN, "shown", 360.0f, PROEXPLAIN_LEAVING, nullptr, nullptr, OwnStep(&CResultProPage::ExplainLeaves)},
    {PROEXPLAIN_LEAVING, "leaving", 0.0f, PROEXPLAIN_LEAVING, nullptr},
};

// The base's appearance ends: the explanation the first time on a card.
void CResultProPage::Opened()
{
    if (m_Base.IsEnd() != 0) {
        CPlayerData* p = Game_GetMyPlayerData();
        PlayerStatus* s = p != nullptr ? &p->m_ICCardData.m_PlayerStatus : nullptr;
        if (s != nullptr && s->IsEtcDispFlag(kExplainFlag) == 0) {
            // Set as the explanation begins, so closing the page during it does not bring it back
            // the next time.
            s->SetEtcDispFlag(kExplainFlag);
            ChangePhase(kStates, RESULTPRO_EXPLAIN);
            m_S[kExplain].SetVisible(1);
        } else {
            ChangePhase(kStates, RESULTPRO_IDLE);
        }
        PlayClip(&m_Base, 2, 1);
    }
}

void CResultProPage::Explaining() { RunSteps(kExplainSteps); }

void CResultProPage::ExplainLeaves() { PlayClip(&m_S[kExplain], 1, 0); }

// No demotion: shown at once; else its presentation once more than the row's frames have passed.
void CResultProPage::DemotionCheck()
{
    if (m_iNewRank >= m_Start.RankV3) {
        ChangePhase(kStates, RESULTPRO_SHOWN);
    } else if (RowOver()) {
        PlaySe("se/Extra_Shippai.adx", 244);
        CSprite* s = &m_S[kDemotion];
        s->SetVisible(1);
        // The notice names the rank that was lost, the one from before the game, while ShowClass
        // below already switches the page to the new one.
        WzMisc::DrawSpriteCell(s, 3, m_Start.RankV3 - 40);
        PlayClip(s, 0, 0);
        s->SetNextClip(2);
        ShowClass(m_iNewClass);
        ChangePhase(kStates, RESULTPRO_DEMOTION);
    }
}

// The state changes as the leaving clip starts; Update plays that clip on during the next state.
void CResultProPage::Demotion()
{
    if (RowOver()) {
        PlayClip(&m_S[kDemotion], 1, 0);
        ChangePhase(kStates, RESULTPRO_SHOWN);
    }
}

void CResultProPage::Shown()
{
    if (SkipBar_CheckSkip() != 0) {
        // Closing and reopening gives the next state a fresh bar, so this press does not count
        // there too. When the time simply runs out, the bar stays open for Holding().
        SkipBar_Close(0);
        ChangePhase(kStates, m_iHold != 0 ? RESULTPRO_HOLD : RESULTPRO_IDLE);
        SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
    } else if (RowOver()) {
        ChangePhase(kStates, m_iHold != 0 ? RESULTPRO_HOLD : RESULTPRO_IDLE);
    }
}

void CResultProPage::Holding()
{
    if (RowOver() || SkipBar_CheckSkip() != 0) {
        SkipBar_Close(0);
        ChangePhase(kStates, RESULTPRO_IDLE);
    }
}

void CResultProPage::Closing()
{
    if (m_Base.IsEnd() != 0) {
        GoOn();
    }
}

void CResultProPage::Update()
{
    if (m_Phase.Phase() == RESULTPRO_UNOPENED || m_Phase.Phase() == RESULTPRO_CLOSED) {
        return;
    }
    const float dt = FrameTimer_GetFrameDelta();
    // The digits and glyphs are missing here on purpose: PowerCount and ExpPart advance them, so
    // they roll only while counting.
    for (CSprite* s : {&m_Base, &m_S[kFrame], &m_S[kExam], &m_S[kDemotion], &m_S[kExplain], &m_S[kClass]}) {
        s->Update(dt);
        s->Evaluate(0);
    }
    RunRows(kStates);
}

void CResultProPage::Draw()
{
    if (m_Phase.Phase() == RESULTPRO_UNOPENED || m_Phase.Phase() == RESULTPRO_CLOSED) {
        return;
    }
    m_Base.Draw(nullptr);
    m_S[kFrame].Draw(nullptr);
    // The frame was drawn right after the base, so the loop leaves it out.
    for (int32_t i = 0; i <= kExplain; ++i) {
        if (i != kFrame) {
            m_S[i].Draw(nullptr);
        }
    }
}
