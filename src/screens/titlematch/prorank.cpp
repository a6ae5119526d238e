// prorank.cpp -- the weekly pro ranking's status task and its free functions
#include "screens/titlematch/prorank.h"

#include "game/game.h"
#include "player/playerdata.h"
#include "player/servrecords.h"

namespace {
// The one status task, set by its constructor and cleared by its destructor. The free functions
// below go through it and answer 0 or do nothing while it is null.
CProRankingStatus* g_pStatus = nullptr;
constexpr int32_t kNoClass = 99;
constexpr int32_t kProRank = 40;

// Can still return null when there is no own player either, so callers check the result.
const CPlayerData* OrOwn(const CPlayerData* p) { return p != nullptr ? p : Game_GetMyPlayerData(); }
} // namespace

CProRankingStatus::CProRankingStatus(PnTask* parent) : PnTask(parent) { g_pStatus = this; }

CProRankingStatus::~CProRankingStatus()
{
    // Not on the screen base: a resident status task the game root makes once; its getters answer
    // until it is destroyed.
    if (g_pStatus == this) {
        // Cleared only by the registered task; destroying an earlier instance must not drop a
        // newer one.
        g_pStatus = nullptr;
    }
}

void CProRankingStatus::Set(int32_t rankingId, int32_t startDate, int32_t endDate, int32_t prevRankingId)
{
    m_iRankingId = rankingId;
    m_iStartDate = startDate;
    m_iEndDate = endDate;
    m_iPrevRankingId = prevRankingId;
}

// The id of the ranking that closed last is kept, so it can still be asked for after a reset.
void CProRankingStatus::Reset() { m_iRankingId = m_iStartDate = m_iEndDate = 0; }

int32_t CProRankingStatus::GetRankingId(int32_t fromStatus) const
{
    if (fromStatus != 0) {
        return m_iRankingId;
    }
    const CPlayerData* me = Game_GetMyPlayerData();
    const int32_t id = me != nullptr ? int32_t(me->m_ServData.m_PlayData.ProRnkCurrentID) : m_iRankingId;
    // The filter covers the stored id and the fallback alike: 1299 becomes 0, 1203 stays.
    return id % 100 == kNoClass ? 0 : id;
}

// A second call while a task exists does nothing. The constructor does the registering, so the
// result of new is not stored here.
void ProRankingStatus_Create(PnTask* parent)
{
    if (g_pStatus == nullptr) {
        new CProRankingStatus(parent);
    }
}

void ProRankingStatus_Reset()
{
    if (g_pStatus != nullptr) {
        g_pStatus->Reset();
    }
}

// The pointer is left set until the destructor runs. Until then the getters still answer, and a
// create call makes no new task.
void ProRankingStatus_Kill()
{
    if (g_pStatus != nullptr) {
        g_pStatus->Kill();
    }
}

// Values set before the task exists are dropped, so it has to be created first.
void ProRankingStatus_Set(int32_t rankingId, int32_t startDate, int32_t endDate, int32_t prevRankingId)
{
    if (g_pStatus != nullptr) {
        g_pStatus->Set(rankingId, startDate, endDate, prevRankingId);
    }
}

int32_t ProRankingStatus_GetStartDate() { return g_pStatus != nullptr ? g_pStatus->m_iStartDate : 0; }
int32_t ProRankingStatus_GetEndDate() { return g_pStatus != nullptr ? g_pStatus->m_iEndDate : 0; }
int32_t ProRankingStatus_GetPrevRankingId() { return g_pStatus != nullptr ? g_pStatus->m_iPrevRankingId : 0; }
CProRankingStatus* ProRankingStatus_Get() { return g_pStatus; }

int32_t ProRanking_GetRankingId(int32_t fromStatus)
{
    return g_pStatus != nullptr ? g_pStatus->GetRankingId(fromStatus) : 0;
}

bool ProRanking_IsEntryAllowed(const CPlayerData* player)
{
    const CPlayerData* p = OrOwn(player);
    if (p == nullptr) {
        return false;
    }
    const uint32_t id = p->m_ServData.m_PlayData.ProRnkCurrentID;
    const PlayerStatus& s = p->m_ICCardData.m_PlayerStatus;
    // All four conditions must hold: a ranking id, a class other than 99, RankV3 of at least 40
    // and a Licence other than 1. Id 1203 can pass, 1299 cannot.
    return id != 0 && id % 100 != uint32_t(kNoClass) && s.RankV3 >= kProRank && s.Licence != 1;
}

int32_t ProRanking_GetPowerRate(const CPlayerData* player)
{
    const CPlayerData* p = OrOwn(player);
    return p != nullptr ? p->m_ServData.m_ProRanking.GetBonusRate() : 10;
}

const ProRankingServices* ProRanking_PlayerServices()
{
    // The table is static, so the returned pointer stays valid after the call. Its entries are
    // matched to the struct's fields by position, so their order must not change. The power rate
    // and entry check pass null, which means the own player.
    static const ProRankingServices kServices = {
        [] { return ProRanking_GetPowerRate(nullptr); },
        [] { return ProRanking_IsEntryAllowed(nullptr) ? int32_t(1) : int32_t(0); },
        [] { return ProRanking_GetRankingId(1); },
        // The term the records compare their last weekly result with: the ranking that closed last.
        ProRankingStatus_GetPrevRankingId,
        [] { return ProRanking_GetRankingId(0); },
    };
    return &kServices;
}
