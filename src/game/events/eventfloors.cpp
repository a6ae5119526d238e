// eventfloors.cpp -- CEventData's floor population window (the server's counts around the player),
// the counts above and below a floor, the entrants, the player's rank and the window to ask for
//
// counts[f] for window floors low .. high (1 .. 998); counts[0] players below the window,
// counts[999] players above it; -1 unknown.
#include <cstdint>

#include "game/events/eventdata.h"
#include "game/game.h"
#include "player/eventdata.h"
#include "player/playerdata.h"

namespace {
constexpr int32_t kRankCap = 99998;
} // namespace

void CEventData::ClearFloorPeople()
{
    for (int32_t& c : m_aFloorPeople) {
        c = -1;
    }
}

void CEventData::SetFloorWindow(int32_t low, int32_t high)
{
    m_iFloorLow = low <= 0 ? 1 : low;
    m_iFloorHigh = uint32_t(high) >= 999u ? 998 : high;
}

int32_t* CEventData::GetFloorPeoplePtr(int32_t floor)
{
    return floor >= 0 && floor < FLOORS ? &m_aFloorPeople[floor] : nullptr;
}

int32_t CEventData::GetFloorPeople(int32_t floor) const
{
    return floor >= 0 && floor < FLOORS && m_aFloorPeople[floor] != -1 ? m_aFloorPeople[floor] : 0;
}

int32_t CEventData::SumCounts(int32_t from, int32_t to) const
{
    int32_t sum = 0;
    for (int32_t f = from < 0 ? 0 : from; f <= to && f < FLOORS; ++f) {
        sum += m_aFloorPeople[f];
    }
    return sum;
}

int32_t CEventData::GetPeopleAbove(int32_t floor) const
{
    if (floor < 0 || floor >= FLOORS || floor < m_iFloorLow || floor > m_iFloorHigh + 1) {
        return -1;
    }
    return m_aFloorPeople[999] + (floor == m_iFloorHigh + 1 ? 0 : SumCounts(floor, m_iFloorHigh));
}

int32_t CEventData::GetPeopleBelow(int32_t floor) const
{
    if (floor < 0 || floor >= FLOORS || floor < m_iFloorLow - 1 || floor > m_iFloorHigh) {
        return -1;
    }
    return m_aFloorPeople[0] + (floor == m_iFloorLow - 1 ? 0 : SumCounts(m_iFloorLow, floor));
}

int32_t CEventData::GetPlayerCount() const
{
    int32_t n = 1;
    auto add = [&n](int32_t c) {
        if (c == -1 || n == -1) {
            n = -1;
        } else {
            n += c;
        }
    };
    if (m_iFloorLow >= 1) {
        add(m_aFloorPeople[0]);
    }
    for (int32_t f = m_iFloorLow; f <= m_iFloorHigh && f < FLOORS; ++f) {
        add(m_aFloorPeople[f]);
    }
    add(m_aFloorPeople[999]);
    return n;
}

int32_t CEventData::GetRankAtFloor(int32_t b) const
{
    int32_t r;
    if (b == 0) {
        const int32_t n = GetPlayerCount();
        r = n == -1 ? -1 : n - 1;
    } else if (b < 0 || b > 999 || b > m_iFloorHigh + 1 || b < m_iFloorLow) {
        r = -1;
    } else {
        r = m_aFloorPeople[999] + (b == m_iFloorHigh + 1 ? 0 : SumCounts(b, m_iFloorHigh));
    }
    return r != -1 && uint32_t(r) > uint32_t(kRankCap) ? kRankCap : r;
}

int32_t CEventData::GetRankOf(const EventPlayerData* p) const
{
    if (p != nullptr && (p->VsWin != 0 || p->VsLose != 0 || p->VsDraw != 0)) {
        return GetRankAtFloor(p->FloorMax);
    }
    return GetPlayerCount() - 1;
}

int32_t CEventData::GetShowRange(int32_t* lowOut, int32_t* highOut, int32_t result) const
{
    const int32_t f = m_pPlayer != nullptr ? m_pPlayer->Floor : 0;
    int32_t low = f <= 8 ? 0 : f - 8;
    int32_t high = low + 16;
    if (result < 0) {
        if (const EventVsRecord* prev = GetPreviousVs()) {
            const int32_t d = prev->startFloor <= 8 ? 0 : prev->startFloor - 8;
            high = high > d + 16 ? high : d + 16;
            low = low < d ? low : d;
        }
    } else if (f >= 0 && m_iVsIndex >= 0) {
        const EventVsRecord& r = m_aVs[m_iVsIndex];
        int32_t g = ResultGain(r.startFloor, r.opponentType, result);
        const CPlayerData* rival = Game_GetRivalPlayerData();
        if (result <= 2 && rival != nullptr && rival->GetPlayerType() == 3 && m_pPlayer != nullptr) {
            g = GetVsComGain(m_pPlayer->GetArea(), result);
        }
        high = high > low + g + 16 ? high : low + g + 16;
        if (g < 0) {
            low += g;
        }
    }
    const int32_t best = m_pPlayer != nullptr ? m_pPlayer->FloorMax : 0;
    if (best < low) {
        low = best;
    }
    high = high > best ? high : best;
    high = high > 998 ? 998 : high;
    if (lowOut != nullptr) {
        *lowOut = low < 2 ? 1 : low;
    }
    if (highOut != nullptr) {
        *highOut = high;
    }
    return high;
}

void CEventData::TakeFloorStatus(int32_t low, int32_t high, const int32_t* counts, int32_t above, int32_t total)
{
    if (counts == nullptr || low < 0 || high > 998 || low > high) {
        return;
    }
    ClearFloorPeople();
    for (int32_t f = low; f <= high; ++f) {
        m_aFloorPeople[f] = counts[f - low];
    }
    SetFloorWindow(low, high);
    const int32_t own = m_iFirstVsBestFloor;
    if (own >= m_iFloorLow && own <= m_iFloorHigh && m_aFloorPeople[own] != -1 && m_aFloorPeople[own] != 0) {
        m_aFloorPeople[own] -= 1; // the player himself
    }
    if (high < 997) {
        m_aFloorPeople[999] = above;
    }
    if (low > 0) {
        m_aFloorPeople[0] = total - above - SumCounts(low, high);
    }
    m_iEntrantTotal = total;
}
