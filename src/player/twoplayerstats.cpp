// twoplayerstats.cpp -- two-player statistics and the mobile bonus
#include "player/twoplayerstats.h"

#include <cstring>

#include "app/debuglog.h"

namespace {

void Add(uint32_t& v, uint32_t n) { v = n >= 0xFFFFFFFFu - v ? 0xFFFFFFFFu : v + n; }
uint32_t Div(uint64_t a, uint32_t b) { return b ? uint32_t(a / b) : 0; }
float DivF(uint32_t a, uint32_t b) { return b ? float(a) / float(b) : 0.0f; }
bool IsBuzzerKind(int32_t kind) { return kind == 0 || kind == 3 || kind == 4 || kind == 7 || kind == 10; }

// Adds to a capped value: the sum when the value is below the cap and the addition (unsigned)
// below cap - value; else the cap.
int32_t AddCapped(int32_t v, int32_t n, int32_t cap)
{
    return v < cap && uint32_t(n) < uint32_t(cap - v) ? v + n : cap;
}

} // namespace

void VSPlayData::Reset()
{
    memset(this, 0, sizeof(*this));
    memset(History, 0xFF, sizeof(History));
}

uint32_t AnswerPlayData::AddAnswer(int32_t judge)
{
    Add(Number, 1);
    if (judge == 1) {
        Add(Right, 1);
        RightConti = RightConti < 0xFFFF ? uint16_t(RightConti + 1) : RightConti;
        RightContiMax = RightConti > RightContiMax ? RightConti : RightContiMax;
    } else {
        RightConti = 0;
    }
    return RightConti;
}

void VSKindPlayData::Reset()
{
    Vs.Reset();
    memset(&Answer, 0, sizeof(Answer));
    memset(Tail, 0, sizeof(Tail));
}

void CTwoPlayerStats::Reset(bool all)
{
    for (int32_t i = 0; i < (all ? RECORDS : ORDER_QUIZ); ++i) {
        Rec[i].Reset();
    }
}

void CTwoPlayerStats::SetAnswer(int32_t kind, int32_t judge, uint32_t value)
{
    if (kind < 0 || kind > 10) {
        return;
    }
    uint32_t* t = Rec[kind].Tail;
    if (IsBuzzerKind(kind)) {
        Add(t[2], value);
        Add(t[0], 1);
        if (judge == 1) {
            Add(t[1], 1);
        }
        t[1] = t[1] < t[0] ? t[1] : t[0];
    } else if (kind == 2 || kind == 5) {
        Add(t[0], 1);
        if (judge == 1) {
            Add(t[1], 1);
            Add(t[2], value); // the right answer's time (2) or the panels opened (5)
        }
        t[1] = t[1] < t[0] ? t[1] : t[0];
    }
}

void CTwoPlayerStats::AddOshidashi(int32_t flag)
{
    if (flag == 1) {
        Add(Rec[2].Tail[3], 1);
    }
}

void CTwoPlayerStats::SetAnswerCount(int32_t right, int32_t wrong)
{
    DebugLog("Tsumikasane SetAnswer Result %d %d", right, wrong);
    uint32_t* t = Rec[6].Tail;
    Add(t[0], uint32_t(right + wrong));
    Add(t[2], uint32_t(right));
    if (wrong == 0) {
        Add(t[1], uint32_t(right));
    }
}

void CTwoPlayerStats::SetAnswerOrder(int32_t right, int32_t miss, int32_t perfect)
{
    uint32_t* t = Rec[8].Tail;
    Add(t[0], uint32_t(right));
    Add(t[1], uint32_t(miss));
    Add(t[2], uint32_t(perfect));
}

void CTwoPlayerStats::SetAnswerDistance(int32_t difference)
{
    uint32_t* t = Rec[9].Tail;
    if (difference == 0) {
        Add(t[0], 1);
    } else if (difference < 0) {
        Add(t[1], 1);
        difference = -difference;
    }
    Add(t[2], uint32_t(difference));
}

void CTwoPlayerStats::AddFinish() { Add(Rec[1].Tail[0], 1); }
void CTwoPlayerStats::AddLose() { Add(Rec[1].Tail[1], 1); }
void CTwoPlayerStats::AddSelect(uint32_t n) { Add(Rec[1].Tail[2], n); }
void CTwoPlayerStats::AddMiss(uint32_t n) { Add(Rec[1].Tail[3], n); }
void CTwoPlayerStats::AddSelectMiss(uint32_t n, uint32_t m)
{
    AddSelect(n);
    AddMiss(m);
}

void CTwoPlayerStats::SetAnswerSelect(int32_t type)
{
    if (type == 1 || type == 2) {
        Add(Rec[ORDER_QUIZ].Tail[type], 1);
    }
    DebugLog("Junban SetAnswer Select");
}

void CTwoPlayerStats::SetAnswerResult(int32_t flag)
{
    if (flag != 0) {
        Add(Rec[ORDER_QUIZ].Tail[0], 1);
    }
    DebugLog("Junban SetAnswer Result");
}

uint32_t CTwoPlayerStats::AverageBuzzerTime(int32_t kind) const
{
    return IsBuzzerKind(kind) ? Div(Rec[kind].Tail[2], Rec[kind].Tail[0]) : 0;
}
float CTwoPlayerStats::AverageBuzzerTimeF(int32_t kind) const { return float(AverageBuzzerTime(kind)) / 100.0f; }
uint32_t CTwoPlayerStats::AverageRightTime() const { return Div(Rec[2].Tail[2], Rec[2].Tail[1]); }
uint32_t CTwoPlayerStats::PanelsPerRight() const { return Div(uint64_t(Rec[5].Tail[2]) * 100, Rec[5].Tail[1]); }
uint32_t CTwoPlayerStats::RightSelectsPerQuestion() const
{
    return Div(uint64_t(Rec[6].Tail[1]) * 100, Rec[6].Answer.Number);
}
uint32_t CTwoPlayerStats::SelectsPerQuestion() const
{
    return Div(uint64_t(Rec[6].Tail[0]) * 100, Rec[6].Answer.Number);
}
float CTwoPlayerStats::PanelsPerRightF() const { return DivF(Rec[5].Tail[2], Rec[5].Tail[1]); }
float CTwoPlayerStats::RightSelectsPerQuestionF() const { return DivF(Rec[6].Tail[1], Rec[6].Answer.Number); }
float CTwoPlayerStats::SelectsPerQuestionF() const { return DivF(Rec[6].Tail[0], Rec[6].Answer.Number); }
uint32_t CTwoPlayerStats::DistancePerQuestion() const
{
    return Div(uint64_t(Rec[9].Tail[2]) * 100, Rec[9].Answer.Number);
}

// --- mobile bonus -------------------------------------------------------------------------------

void MobileBonus::Init()
{
    memset(this, 0, sizeof(*this));
    Coefficient = 100;
}

void MobileBonus::Add(const MobileBonusEntry& e)
{
    if (State == 0) {
        State = 1;
    }
    Updated = 1;
    PlayNum = AddCapped(PlayNum, e.PlayCount, 99);
    ChampNum = AddCapped(ChampNum, e.ChampFlag, 99);
    DoublesNum = AddCapped(DoublesNum, e.DoublesFlag, 99);
    Continue = e.ContiDays;
    PlayBonus = AddCapped(PlayBonus, e.PlayBonus, 9999);
    ChampBonus = AddCapped(ChampBonus, e.ChampBonus, 9999);
    DoublesBonus = AddCapped(DoublesBonus, e.DoublesBonus, 9999);
    Coefficient = e.Coefficient;
    const int64_t total = (int64_t(e.PlayBonus) + e.ChampBonus + e.DoublesBonus) * e.Coefficient + Total;
    Total = int32_t(total < 9999999 ? total : 9999999);
    DebugLog("------ Mobile Bonus %d ----------", State);
    DebugLog("PlayNum       %d %d", PlayNum, e.PlayCount);
    DebugLog("ChampNum      %d %d", ChampNum, e.ChampFlag);
    DebugLog("DoublesNum    %d %d", DoublesNum, e.DoublesFlag);
    DebugLog("Continue      %d %d", Continue, e.ContiDays);
    DebugLog("PlayBonus     %d %d", PlayBonus, e.PlayBonus);
    DebugLog("ChampBonus    %d %d", ChampBonus, e.ChampBonus);
    DebugLog("DoublesBonus  %d %d", DoublesBonus, e.DoublesBonus);
    DebugLog("Coefficient   %d %d", Coefficient, e.Coefficient);
    DebugLog("Total         %d", Total);
    DebugLog("---------------------------------");
}

void MobileBonus::Fail()
{
    State = -1;
    DebugLog("--------- MobileBonus Failure!! ----------");
}
