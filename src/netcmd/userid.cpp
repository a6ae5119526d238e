// userid.cpp -- the user-id lookups by access code and by password
#include "netcmd/userid.h"

#include <cstring>

#include "app/debuglog.h"
#include "netcmd/netkinds.h"
#include "netcmd/netport.h"
#include "player/playerdata.h"

namespace {

constexpr int32_t kAcPending = 111;

// The answer of a finished (or still waiting) lookup by its result word.
int ByResult(int32_t result)
{
    switch (result) {
    case 1: return 1;
    case -1: return 2;
    case -2: return 3;
    default: return 0;
    }
}

void StoreUserId(CPlayerData* player, uint32_t userId)
{
    player->m_iUserId = int32_t(userId);
    player->m_ICCardData.m_PlayerStatus.UserId = userId;
}

} // namespace

bool NetCmd_HasKnownUserId(const CPlayerData* p)
{
    return p != nullptr && p->m_iUserId != 0 && uint32_t(p->m_iUserId) == p->m_ICCardData.m_PlayerStatus.UserId;
}

// --- by access code -------------------------------------------------------------------------

void GetUerIdAc::Init(CPlayerData* player)
{
    const int32_t online = NetCmd_IsOnline();
    DebugLog("GetUerIdAc::Init  %x %d", unsigned(reinterpret_cast<uintptr_t>(player)), online);
    m_pPlayer = player;
    if (player == nullptr) {
        m_iStep = 100;
        m_iResult = -1;
        return;
    }
    m_iStatus = 0;
    m_uAccessCode = 0;
    m_iReplyCode = 0;
    m_uUserId = 0;
    m_iReplyFlag = 0;
    if (NetCmd_HasKnownUserId(player)) {
        m_iStep = 100;
        m_iResult = 1;
    } else if (online) {
        m_iStep = 0;
        m_iResult = 0;
    } else {
        m_iStep = 100;
        m_iResult = -2;
    }
}

int GetUerIdAc::Step(bool returning)
{
    CPlayerData* p = m_pPlayer;
    if (p == nullptr) {
        return 2;
    }
    if (returning) {
        if (NetCmd_HasKnownUserId(p)) {
            return 1;
        }
        if (p->m_iCardKind == 0) {
            return 4;
        }
    }
    if (m_iStep == 0) {
        if (p->m_iUserId != 0 && p->m_ICCardData.m_PlayerStatus.UserId != 0) {
            m_iStep = 100; // both set, though apart: taken as known, neither changed
            m_iResult = 1;
            return 1;
        }
        if (p->m_iCardKind != 1 || p->m_iAccessCode == 0) {
            m_iStep = 2;
            m_iResult = -1;
            return 2;
        }
        m_iReplyCode = kAcPending;
        m_uAccessCode = p->m_iAccessCode;
        DebugLog("GetUerIdAc : request the user id of the card");
        NetCmd_Queue(NETREQ_GET_USERID_AC, this, NETITEM_PLAIN); // a refusal writes -1
        m_iStep = 1;
        return ByResult(m_iResult);
    }
    if (m_iStep == 1) {
        if (m_iStatus == 1) {
            m_iStep = 2;
            if (m_iReplyCode == 1 && m_uUserId != 0) {
                StoreUserId(p, m_uUserId);
                m_iResult = 1;
                return 1;
            }
            m_iResult = -1;
            return 2;
        }
        if (m_iStatus == -1) {
            m_iStep = 2;
            m_iResult = -2;
            return 3;
        }
    }
    return ByResult(m_iResult);
}

int GetUerIdAc::Update() { return Step(true); }
void GetUerIdAc::UpdateStep() { Step(false); }

UserIdResolve NetCmd_ResolveUserId(GetUerIdAc& lookup, CPlayerData* player)
{
    if (player == nullptr) {
        return USERID_FAILED;
    }
    if (NetCmd_HasKnownUserId(player)) {
        return USERID_KNOWN;
    }
    if (player->m_iCardKind == 0) {
        return USERID_NO_CARD;
    }
    switch (lookup.Update()) {
    case 1: return USERID_KNOWN;
    case 0: return USERID_PENDING;
    default: return USERID_FAILED;
    }
}

// --- by password ----------------------------------------------------------------------------

void GetUserIdPw::Init(CPlayerData* player, const char* password)
{
    m_pPlayer = player;
    const int32_t online = NetCmd_IsOnline();
    if (online) {
        m_iStatus = 0;
        memset(m_ReqPassword, 0, sizeof(m_ReqPassword));
        m_iReplyCode = 0;
        m_uUserId = 0;
        memset(m_ReplyPassword, 0, sizeof(m_ReplyPassword));
        m_iStep = 0;
        m_iResult = 0;
    } else {
        m_iStep = 100;
        m_iResult = -2;
    }
    memset(m_Password, 0, sizeof(m_Password));
    if (password != nullptr) {
        strncpy(m_Password, password, 16);
    }
    DebugLog("GetUserIdPw::Init  %x %d", unsigned(reinterpret_cast<uintptr_t>(player)), online);
}

int GetUserIdPw::Step(bool returning)
{
    CPlayerData* p = m_pPlayer;
    if (returning && p == nullptr) {
        return 2;
    }
    if (m_iStep == 0) {
        m_iStatus = 0;
        m_iReplyCode = 0;
        memset(m_ReqPassword, 0, sizeof(m_ReqPassword));
        memcpy(m_ReqPassword, m_Password, 16);
        DebugLog("GetUserIdPw : request the user id of a password");
        NetCmd_Queue(NETREQ_GET_USERID_PW, this, NETITEM_PLAIN);
        m_iStep = 1;
        return ByResult(m_iResult);
    }
    if (m_iStep == 1 && m_iStatus == 1) {
        m_iStep = 2;
        if (m_iReplyCode == 1 && m_uUserId != 0) {
            if (p != nullptr) {
                StoreUserId(p, m_uUserId);
            }
            memcpy(m_Password, m_ReplyPassword, 16);
            m_Password[16] = '\0';
            m_iResult = 1;
            return 1;
        }
        m_iResult = -1;
        return 2;
    }
    if (m_iStep == 1 && m_iStatus == -1) {
        m_iStep = 2;
        m_iResult = -2;
        return 3;
    }
    return ByResult(m_iResult);
}

int GetUserIdPw::Update() { return Step(true); }
void GetUserIdPw::UpdateStep() { Step(false); }

uint32_t CardUserId(const CPlayerData* player) { return player->m_ICCardData.m_PlayerStatus.UserId; }
