// wallmsg.cpp -- the in-store messages: two pools of ten, the senders of each role, and what a
// received message does
#include "netcmd/wallmsg.h"

#include <cstring>

#include "app/config/configmgr.h"
#include "app/config/configrecords.h"
#include "app/modecontrol.h"
#include "app/sysinfo.h"
#include "netcmd/netrequest.h"

namespace {

// Passes fixed-size messages between the cabinets and turns received ones into configuration
// changes and calls on a table of screen functions. A sender takes a free entry from the send
// pool, fills its body and queues it; the entry stays taken until Update finds its status at 1 or
// -1. Received bodies are copied into a second pool and wait for Update, which hands them to
// Dispatch, where machine role, mode and message type decide the effect. The free functions at the
// end forward to the registered manager.
CWallMsgMgr* g_pWallMsg = nullptr;

constexpr int32_t kLive = 1;
constexpr int32_t kDaredazuv = 2;
constexpr int32_t kAttractMode = 2;
// One mode byte, one every-day code and seven weekday codes, 1 + 1 + 7. These fields must stay
// adjacent, because they are copied as one run starting at closeMode.
constexpr size_t kCloseBlock = 9; // settings bytes 20-28

int32_t No() { return 0; }
void Ignore(int32_t) {}
void IgnoreQuiz(int32_t, int32_t) {}
void NoTodaysQuiz(int32_t, int32_t* line, int32_t* id)
{
    *line = 0;
    *id = 0;
}
// Listed in the field order of WallMsgServices; several slots share one signature, so a swapped
// pair would still compile. Only the mode has a real source from the start.
constexpr WallMsgServices kNoScreens = {No,         Ignore, Ignore, Ignore,       Ignore,
                                        IgnoreQuiz, Ignore, Ignore, NoTodaysQuiz, ModeControl_GetMode};
WallMsgServices g_services = kNoScreens;

template <class F>
void Take(F& slot, F given, F neutral)
{
    slot = given != nullptr ? given : neutral;
}

// Uses memcpy because the body need not be aligned. Here n counts words, while at in Half counts
// bytes: Word(body, 4) reads bytes 16-19, Half(body, 4) the signed bytes 4-5.
int32_t Word(const uint8_t* body, int32_t n)
{
    int32_t v;
    memcpy(&v, body + 4 * n, sizeof(v));
    return v;
}
void PutWord(uint8_t* body, int32_t n, int32_t v) { memcpy(body + 4 * n, &v, sizeof(v)); }
int32_t Half(const uint8_t* body, int32_t at)
{
    int16_t v;
    memcpy(&v, body + at, sizeof(v));
    return v;
}

// The settings a LIVE cabinet shares: the closing-time block and five values.
void PutSettings(uint8_t* body, int32_t closeAt, int32_t firstWord)
{
    // closeAt is a byte offset, firstWord a word index: type 2 passes 16 and 7, so the block fills
    // bytes 16-24 and the values start at byte 28. Without configuration data the block stays
    // zero, as Take cleared the body.
    const ConfigData* c = CConfigMgr::GetConfigData();
    if (c != nullptr) {
        memcpy(body + closeAt, &c->closeMode, kCloseBlock);
    }
    PutWord(body, firstWord, int32_t(CConfigMgr::GetStoreMatchHandicap()));
    PutWord(body, firstWord + 1, int32_t(CConfigMgr::GetLocalEvent4P()));
    PutWord(body, firstWord + 2, int32_t(CConfigMgr::GetLocalEvent2P()));
    PutWord(body, firstWord + 3, int32_t(CConfigMgr::GetDoublesContinueBonus()));
    PutWord(body, firstWord + 4, int32_t(CConfigMgr::Get4PLocalContinueBonus()));
}

// Another cabinet's settings, each value checked before the configuration takes it: the switches
// are 0 or 1, event numbers are not negative.
void ApplySettings(const uint8_t* body, int32_t closeAt, int32_t firstWord, int32_t mode)
{
    CConfigMgr::SetCloseTime(body + closeAt);
    const int32_t handicap = Word(body, firstWord);
    if (handicap == 0 || handicap == 1) {
        CConfigMgr::SetStoreMatchHandicap(handicap);
    }
    // The event numbers are taken only in the attract mode and only while this cabinet has no 4P
    // event of its own. A negative number becomes 0 (-3 sets 0), whereas a switch out of range is
    // skipped and keeps its current setting.
    if (CConfigMgr::GetLocalEvent4P() == 0 && mode == kAttractMode) {
        const int32_t event4 = Word(body, firstWord + 1);
        const int32_t event2 = Word(body, firstWord + 2);
        g_services.setEventNo(event4 > 0 ? event4 : 0);
        g_services.setStoreEventNo(event2 > 0 ? event2 : 0);
    }
    const int32_t doubles = Word(body, firstWord + 3);
    if (doubles == 0 || doubles == 1) {
        CConfigMgr::SetDoublesContinueBonus(doubles);
    }
    const int32_t local4 = Word(body, firstWord + 4);
    if (local4 == 0 || local4 == 1) {
        CConfigMgr::Set4PLocalContinueBonus(local4);
    }
}

// The attract step the LIVE cabinet has entered, followed when this attract mode can.
void Follow(int32_t mode, int32_t startType, int32_t request)
{
    if (mode == kAttractMode && g_services.canFollow()) {
        g_services.setStartType(startType);
        g_services.setFollowRequest(request);
    }
}

struct FollowStep {
    int8_t type, startType, request;
};
// A message of type 13 sets start type 15 and request -5. Types 0, 2 and 10-12 have no row because
// Dispatch handles them before it reaches the table; type 1 has none, so a DAREDAZUV ignores it.
constexpr FollowStep kFollow[] = {{3, 7, -2},   {4, 8, -2},   {5, 9, -3},   {6, 10, -3}, {7, 11, -4}, {8, 12, -10},
                                  {9, 13, -11}, {13, 15, -5}, {14, 16, -5}, {15, 1, -6}, {16, 6, -7}, {17, 14, -9}};

} // namespace

const WallMsgServices& WallMsg_Services() { return g_services; }

void WallMsg_SetServices(const WallMsgServices* s)
{
    // A null entry in the given table goes back to its neutral function instead of keeping the one
    // installed before, so every slot can be called without a test.
    const WallMsgServices& g = s != nullptr ? *s : kNoScreens;
    const WallMsgServices& n = kNoScreens;
    Take(g_services.canFollow, g.canFollow, n.canFollow);
    Take(g_services.setStartType, g.setStartType, n.setStartType);
    Take(g_services.setFollowRequest, g.setFollowRequest, n.setFollowRequest);
    Take(g_services.setRankingPage, g.setRankingPage, n.setRankingPage);
    Take(g_services.setDemoQuiz, g.setDemoQuiz, n.setDemoQuiz);
    Take(g_services.setTodaysQuiz, g.setTodaysQuiz, n.setTodaysQuiz);
    Take(g_services.setEventNo, g.setEventNo, n.setEventNo);
    Take(g_services.setStoreEventNo, g.setStoreEventNo, n.setStoreEventNo);
    Take(g_services.todaysQuiz, g.todaysQuiz, n.todaysQuiz);
    Take(g_services.mode, g.mode, n.mode);
}

CWallMsgMgr::CWallMsgMgr() { g_pWallMsg = this; }

CWallMsgMgr::~CWallMsgMgr()
{
    // A manager made later may have taken over; its registration must survive.
    if (g_pWallMsg == this) {
        g_pWallMsg = nullptr;
    }
}

void CWallMsgMgr::SetQueue(int32_t (*queue)(void* owner, void* entry), void* owner)
{
    m_pQueue = queue;
    m_pOwner = owner;
}

CWallMsgMgr::SendEntry* CWallMsgMgr::Take(int32_t type)
{
    for (int32_t i = 0; i < POOL; ++i) {
        if (!m_aSendUsed[i]) {
            m_aSendUsed[i] = 1;
            SendEntry& e = m_Send[i];
            // A reused entry still holds the 1 or -1 of its last send, and Update would release it
            // while the new message is under way.
            e.Status = 0;
            e.Type = type;
            memset(e.Body, 0, sizeof(e.Body));
            PutWord(e.Body, 0, type);
            return &e;
        }
    }
    return nullptr;
}

void CWallMsgMgr::Queue(SendEntry* entry)
{
    const int32_t r = m_pQueue != nullptr ? m_pQueue(m_pOwner, entry) : NetCmd_RequestSendWall(entry);
    if (r != 1) {
        // Update frees only entries whose status reached 1 or -1, which a refused one may never
        // do.
        m_aSendUsed[entry - m_Send] = 0; // refused: the message is lost
    }
}

void CWallMsgMgr::SendSettings()
{
    if (SendEntry* e = Take(0)) {
        PutSettings(e->Body, 4, 4);
        Queue(e);
    }
}

void CWallMsgMgr::SyncSettings()
{
    const int32_t role = SysInfo_GetMachineRole();
    // Each call on a LIVE cabinet sends the settings again; a DAREDAZUV asks on each call until a
    // type 0 has been applied.
    if (role == kLive) {
        SendSettings();
    } else if (role == kDaredazuv && m_iSettingsReceived == 0) {
        if (SendEntry* e = Take(1)) {
            Queue(e);
        }
    }
}

void CWallMsgMgr::SendAttractStart(int32_t demoIndex, int32_t dateKey)
{
    if (SysInfo_GetMachineRole() != kLive) {
        return;
    }
    if (SendEntry* e = Take(2)) {
        // Cut to 16 bits: -2 travels as the bytes FE FF, and Half restores the sign.
        const int16_t demo = int16_t(demoIndex);
        memcpy(e->Body + 4, &demo, sizeof(demo));
        int32_t line = 0, quizId = 0;
        g_services.todaysQuiz(dateKey, &line, &quizId);
        PutWord(e->Body, 2, line);
        PutWord(e->Body, 3, quizId);
        PutSettings(e->Body, 16, 7);
        Queue(e);
    }
}

void CWallMsgMgr::SendDemoQuiz(int32_t demoIndex)
{
    if (SysInfo_GetMachineRole() != kLive) {
        return;
    }
    if (SendEntry* e = Take(16)) {
        const int16_t demo = int16_t(demoIndex);
        memcpy(e->Body + 4, &demo, sizeof(demo));
        Queue(e);
    }
}

void CWallMsgMgr::SendAttractStep(int32_t type)
{
    // Types that carry no payload. 16 and 10-12 have their own senders, while 3 and 6 are followed
    // when received but refused here.
    static constexpr int8_t kSteps[] = {4, 5, 7, 8, 9, 13, 14, 15, 17};
    bool known = false;
    for (int8_t t : kSteps) {
        known = known || t == type;
    }
    if (!known || SysInfo_GetMachineRole() != kLive) {
        return;
    }
    if (SendEntry* e = Take(type)) {
        Queue(e);
    }
}

void CWallMsgMgr::SendRankingPage(int32_t page)
{
    if (page < 1 || page > 3 || SysInfo_GetMachineRole() != kLive) {
        return;
    }
    // Page 2 travels as type 11; Dispatch subtracts the 9 again.
    if (SendEntry* e = Take(9 + page)) {
        Queue(e);
    }
}

int32_t CWallMsgMgr::Receive(const uint8_t* body)
{
    for (int32_t i = 0; body != nullptr && i < POOL; ++i) {
        if (!m_aRecvUsed[i]) {
            memcpy(m_Recv[i], body, WALLMSG_BODY_SIZE);
            m_aRecvUsed[i] = 1;
            return 1;
        }
    }
    return 0;
}

void CWallMsgMgr::Update()
{
    // Ended sends are released first, so that settings sent from Dispatch below can use their
    // entries in the same frame.
    for (int32_t i = 0; i < POOL; ++i) {
        if (m_aSendUsed[i] && (m_Send[i].Status == 1 || m_Send[i].Status == -1)) {
            m_aSendUsed[i] = 0;
        }
    }
    for (int32_t i = 0; i < POOL; ++i) {
        if (m_aRecvUsed[i]) {
            Dispatch(m_Recv[i]);
            // Cleared only after Dispatch, which reads the body in place; a Receive could
            // otherwise overwrite it.
            m_aRecvUsed[i] = 0;
        }
    }
}

void CWallMsgMgr::Dispatch(const uint8_t* body)
{
    const int32_t type = Word(body, 0);
    const int32_t role = SysInfo_GetMachineRole();
    const int32_t mode = g_services.mode();
    if (role == kLive) {
        if (type == 1 && mode > 0) {
            SendSettings();
        }
        return;
    }
    if (role != kDaredazuv) {
        return;
    }
    switch (type) {
    case 0:
        // While the mode is not above 0 the settings are dropped and the flag stays 0, so the next
        // SyncSettings asks again.
        if (mode > 0) {
            ApplySettings(body, 4, 4, mode);
            m_iSettingsReceived = 1;
        }
        return;
    case 2:
        Follow(mode, 0, -1);
        g_services.setDemoQuiz(Half(body, 4));
        g_services.setTodaysQuiz(Word(body, 2), Word(body, 3));
        // Runs in any mode and leaves m_iSettingsReceived alone, so a type 2 does not stop a later
        // settings request.
        ApplySettings(body, 16, 7, mode);
        return;
    case 10:
    case 11:
    case 12:
        if (mode == kAttractMode && g_services.canFollow()) {
            g_services.setRankingPage(type - 9);
        }
        return;
    default: break;
    }
    for (const FollowStep& f : kFollow) {
        if (f.type == type) {
            Follow(mode, f.startType, f.request);
            if (type == 16) {
                g_services.setDemoQuiz(Half(body, 4)); // in any mode
            }
        }
    }
}

int32_t WallMsg_Receive(const uint8_t* body) { return g_pWallMsg != nullptr ? g_pWallMsg->Receive(body) : 0; }
CWallMsgMgr* WallMsg_Get() { return g_pWallMsg; }
// Callers of these forwarders need not know whether a manager exists; without one the call has no
// effect.
void WallMsg_SyncSettings()
{
    if (g_pWallMsg != nullptr) {
        g_pWallMsg->SyncSettings();
    }
}
void WallMsg_SendAttractStart(int32_t demoIndex, int32_t dateKey)
{
    if (g_pWallMsg != nullptr) {
        g_pWallMsg->SendAttractStart(demoIndex, dateKey);
    }
}
void WallMsg_SendDemoQuiz(int32_t demoIndex)
{
    if (g_pWallMsg != nullptr) {
        g_pWallMsg->SendDemoQuiz(demoIndex);
    }
}
void WallMsg_SendAttractStep(int32_t type)
{
    if (g_pWallMsg != nullptr) {
        g_pWallMsg->SendAttractStep(type);
    }
}
void WallMsg_SendRankingPage(int32_t page)
{
    if (g_pWallMsg != nullptr) {
        g_pWallMsg->SendRankingPage(page);
    }
}
