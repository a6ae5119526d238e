// cardreissue.cpp -- the card reissue's server transactions as the card manager runs them, and the
// records the request queue still holds
#include "netcmd/cardreissue.h"

#include <cstring>
#include <vector>

#include "app/links.h"
#include "netcmd/cardtrans.h"
#include "netcmd/netkinds.h"
#include "netcmd/netport.h"
#include "netcmd/playermsgs.h"
#include "player/playerdata.h"

namespace {

// The reissue's transactions and commit record. The request queue keeps the address of a record it
// was given until the record's status word leaves 0, so one still waiting for its reply is parked
// instead of freed, and freed at a later release once answered.
CBeginCardReissue* g_pBegin = nullptr;
CEndCardReissue* g_pEnd = nullptr;
BasicDataRecord* g_pCommit = nullptr;
std::vector<CBeginCardReissue*> g_parkedBegin;
std::vector<CEndCardReissue*> g_parkedEnd;
std::vector<BasicDataRecord*> g_parkedCommit;

bool Waiting(const CCardReissue* t) { return t->m_iStep == 3 && t->m_iStatus == 0; }
bool Waiting(const BasicDataRecord* r) { return r->Status == 0; }

template <class T>
void Retire(T*& t, std::vector<T*>& parked)
{
    std::erase_if(parked, [](T* p) {
        if (Waiting(p)) {
            return false;
        }
        delete p;
        return true;
    });
    if (t != nullptr && Waiting(t)) {
        parked.push_back(t);
    } else {
        delete t;
    }
    t = nullptr;
}

CPlayerData& ReissuePlayer()
{
    static CPlayerData player;
    return player;
}

template <class T>
int32_t Start(T*& t, std::vector<T*>& parked, uint32_t code, uint32_t accessCode)
{
    Retire(t, parked);
    t = new T;
    t->Init(2, int32_t(code), int32_t(accessCode));
    return t->m_iStep == 2 ? 1 : 0;
}

// Stepped until it has a result; after a success the transaction's step stands at 2 again.
int32_t Step(CCardReissue* t)
{
    if (t == nullptr) {
        return -1;
    }
    if (t->m_iResult == 0) {
        t->Update();
    }
    return t->m_iResult;
}

} // namespace

int32_t CardReissue_IsNetworkUp()
{
    return NetCmd_IsOnline() == 1 && App_Links().NetMgr_GetServerStatus() == 1 ? 1 : 0;
}

int32_t CardReissue_BeginStart(uint32_t code, uint32_t access) { return Start(g_pBegin, g_parkedBegin, code, access); }

int32_t CardReissue_EndStart(uint32_t code, uint32_t access) { return Start(g_pEnd, g_parkedEnd, code, access); }

int32_t CardReissue_BeginStep() { return Step(g_pBegin); }

int32_t CardReissue_EndStep() { return Step(g_pEnd); }

int32_t CardReissue_BeginImage(uint8_t* out) { return g_pBegin != nullptr ? g_pBegin->GetCardImage(out) : 0; }

int32_t CardReissue_CommitBasicData(uint32_t userId, const char* name16, int32_t chrNo, const uint8_t* image,
                                    int32_t length)
{
    Retire(g_pCommit, g_parkedCommit);
    g_pCommit = new BasicDataRecord{};
    BasicDataRecord& r = *g_pCommit;
    r.UserId = userId;
    memcpy(r.Name, name16, 16);
    r.CharaNo = chrNo;
    r.ImageLength = length < 0 ? 0 : (length > int32_t(sizeof(r.Image)) ? int32_t(sizeof(r.Image)) : length);
    memcpy(r.Image, image, size_t(r.ImageLength));
    if (NetCmd_Queue(NETREQ_COMMIT_BASIC_DATA, &r, NETITEM_PLAIN) != 1) {
        r.Status = -1; // a full ring would otherwise leave it waiting for ever
        return -1;
    }
    return 1;
}

int32_t CardReissue_CommitStatus(int32_t* result)
{
    if (g_pCommit == nullptr) {
        *result = 0;
        return -1;
    }
    *result = g_pCommit->ReplyCode;
    return g_pCommit->Status;
}

void CardReissue_Release()
{
    Retire(g_pBegin, g_parkedBegin);
    Retire(g_pEnd, g_parkedEnd);
    Retire(g_pCommit, g_parkedCommit);
}

void CardReissue_AssignPlayer(uint32_t /*serial*/, uint32_t accessCode)
{
    // The record has no field for the reader's card serial; the access code identifies the card.
    CPlayerData& p = ReissuePlayer();
    p.Clear();
    p.m_iAccessCode = accessCode;
    p.m_iCardKind = 1;
}

uint32_t CardReissue_UserId() { return uint32_t(ReissuePlayer().m_iUserId); }
