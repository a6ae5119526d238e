// leagueperiod.cpp -- the league table's own VS record to the party: the period request of the
// party session, which the league table (game state, below the running match) cannot reach itself
#include <cstring>

#include "game/leaguetable.h"
#include "game/partysession.h"

int32_t CLeagueTable::SendOwnVs() const
{
    PartyPeriodRecord p = {};
    p.WritePos = GetOwnVsNo() * LEAGUE_VS_SIZE;
    p.Size = LEAGUE_VS_SIZE;
    memcpy(p.Data, &GetOwnVs(), LEAGUE_VS_SIZE);
    return PartySession_RequestPeriod(&p);
}
