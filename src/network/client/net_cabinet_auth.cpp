// net_cabinet_auth.cpp -- polled wrappers over the network service's authentication and hop-probe
// libraries
#include "network/client/net_cabinet_auth.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "network/kr/kr_abex.h"
#include "network/kr/kr_tr.h"
#include "network/system/net_logging.h"

namespace {

// Drives two polled libraries, krAbEx for authentication and krtr for counting hops, each through
// a small state machine. A state change is asked for with Request and taken up by the next Update,
// which traces the entry and does the work of that state. Authentication needs SetParams, then
// Start, then repeated Update calls until DONE or ERROR. The hop probe needs Init, then Start,
// then Update until DONE; it has no error state.
const char* const kAuthTrace[] = {">>> AUTH IDLE", ">>> AUTH WORK", ">>> AUTH DONE", ">>> AUTH ERROR"};
// Indexed by the state value, as kAuthTrace is, so the order of the texts must follow the state
// constants.
const char* const kHopTrace[] = {"*** STATUS_IDLE", "*** STATUS_WORK", "*** STATUS_DONE"};

// The library keeps a pointer to it for as long as it runs.
uint8_t g_compressWork[KRE_ABEX_COMPRESS_WORK_SIZE];

struct StatRow {
    int stat;
    const char* log;
    int errorClass;
    bool systemError; // the library's last system error goes to standard error too
};
// Only the states listed here end a request as failed. ReadStat takes one it does not find as
// still working, so a further error code needs its own row.
const StatRow kStatRows[] = {
    {KRE_ABEX_STAT_ERR_AUTH_NG, "krAbExGetStat() returned KRE_ABEX_STAT_ERR_AUTH_NG", NET_AUTH_ERR_REFUSED, false},
    {KRE_ABEX_STAT_ERR_AUTH_TIMEOUT, "krAbExGetStat() returned KRE_ABEX_STAT_ERR_AUTH_TIMEOUT", NET_AUTH_ERR_TIMEOUT,
     false},
    {KRE_ABEX_STAT_ERR_AUTH_COMMUNICATION, "krAbExGetStat() returned KRE_ABEX_STAT_ERR_AUTH_COMMUNICATION",
     NET_AUTH_ERR_OTHER, true},
    {KRE_ABEX_STAT_ERR_NOINIT, "krAbExGetStat() returned KRE_ABEX_STAT_ERR_NOINIT", NET_AUTH_ERR_OTHER, false},
    {KRE_ABEX_STAT_ERR_SYSTEM, "krAbExGetStat() returned KRE_ABEX_STAT_ERR_SYSTEM", NET_AUTH_ERR_OTHER, false},
};

struct OptionRow {
    int option;
    const char* log;
};
// InitLibrary sets these in this order once the library has started. Each text is used as the
// format itself and takes the return code as its %d.
const OptionRow kOptionRows[] = {
    {KRE_ABEX_OPTION_LIB_CONFIG, "krAbExSetOption(KRE_ABEX_OPTION_LIB_CONFIG, *) returned %d"},
    {KRE_ABEX_OPTION_AUTH_MODE, "krAbExSetOption(KRE_ABEX_OPTION_AUTH_MODE, *) returned %d"},
    {KRE_ABEX_OPTION_AUTH_TIMEOUT, "krAbExSetOption(KRE_ABEX_OPTION_AUTH_TIMEOUT, *) returned %d"},
    {KRE_ABEX_OPTION_COMPRESS_WORK, "krAbExSetOption(KRE_ABEX_OPTION_COMPRESS_WORK, *) returned %d"},
};

// A null source becomes an empty text, and one that is too long is cut to size - 1 characters plus
// the terminator.
void CopyCut(char* dst, size_t size, const char* src) { snprintf(dst, size, "%s", src ? src : ""); }

// Writes the address bytes as they stand, without a change of byte order. The rest of the field is
// left alone, so the caller has to zero it first.
void PutAddress(uint8_t field[16], in_addr_t address) { memcpy(field, &address, sizeof(address)); }

// The option's 128-byte block: zero but for what the option takes.
void FillOption(int option, uint8_t block[KRE_ABEX_OPTION_SIZE])
{
    memset(block, 0, KRE_ABEX_OPTION_SIZE);
    if (option == KRE_ABEX_OPTION_AUTH_TIMEOUT) {
        const int32_t timeouts[3] = {CNetCabinetAuth::TIMEOUT_MS, CNetCabinetAuth::TIMEOUT_MS,
                                     CNetCabinetAuth::TIMEOUT_MS};
        memcpy(block, timeouts, sizeof(timeouts));
    } else if (option == KRE_ABEX_OPTION_COMPRESS_WORK) {
        // The block carries the address of the work area, not its contents, hence the copy from
        // the pointer variable itself.
        void* area = g_compressWork;
        memcpy(block, &area, sizeof(area));
    }
}

} // namespace

// --- CNetCabinetAuth ------------------------------------------------------------------------

CNetCabinetAuth::CNetCabinetAuth() : m_pWork(new uint8_t[WORK_SIZE]()) {}

CNetCabinetAuth::~CNetCabinetAuth()
{
    // The library was given m_pWork at its start, so it is shut down before that memory is freed.
    if (m_bReady) {
        krAbExExit();
    }
    delete[] m_pWork;
}

int CNetCabinetAuth::SetParams(const char* gameId, const char* version, const char* serial, uint32_t value)
{
    // Cut to the field sizes before the comparison, so that a text longer than its field does not
    // look changed on each call.
    char newId[sizeof(m_gameId)], newVersion[sizeof(m_version)], newSerial[sizeof(m_serial)];
    CopyCut(newId, sizeof(newId), gameId);
    CopyCut(newVersion, sizeof(newVersion), version);
    CopyCut(newSerial, sizeof(newSerial), serial);
    // The library holds the identity it was started with: any change needs a new start.
    if (m_bReady &&
        (strcmp(newId, m_gameId) != 0 || strcmp(newVersion, m_version) != 0 || strcmp(newSerial, m_serial) != 0)) {
        krAbExExit();
        // With the flag at 0, the next entry into WORK goes through InitLibrary instead of a plain
        // request.
        m_bReady = 0;
    }
    memcpy(m_gameId, newId, sizeof(newId));
    memcpy(m_version, newVersion, sizeof(newVersion));
    memcpy(m_serial, newSerial, sizeof(newSerial));
    m_uValue = value;
    m_server = 0;
    m_router = 0;
    m_bParamsSet = 1;
    return 1;
}

int CNetCabinetAuth::Start(in_addr_t server, in_addr_t router)
{
    if (!m_bParamsSet) {
        NetLogPrint("parameter is not set");
        return 0;
    }
    // A Start that has not been taken up by Update yet counts as running too.
    if (m_state.m_iState == NET_AUTH_WORK || (m_state.m_bChanged && m_state.m_iNextState == NET_AUTH_WORK)) {
        NetLogPrint("auauth init on bad mode");
        return 0;
    }
    m_server = server;
    m_router = router;
    // No library call is made here; the next Update enters WORK and starts the request. DONE and
    // ERROR do not block a new Start.
    m_state.Request(NET_AUTH_WORK);
    return 1;
}

// The error class is stored at once, but the state becomes ERROR only at the next Update. Until
// then the state still reads WORK and Start refuses.
void CNetCabinetAuth::Fail(int errorClass)
{
    m_iError = errorClass;
    m_state.Request(NET_AUTH_ERROR);
}

bool CNetCabinetAuth::InitLibrary()
{
    m_iError = NET_AUTH_ERR_NONE;
    KrAbExParam param;
    memset(&param, 0, sizeof(param));
    param.gameId = m_gameId;
    param.version = m_version;
    param.serial = m_serial;
    param.addressKind = KRE_ABEX_ADDRESS_IPV4;
    PutAddress(param.router, m_router);
    PutAddress(param.server, m_server);
    // INADDR_LOOPBACK is in host order, so it is converted to network order before its bytes are
    // copied.
    PutAddress(param.loopback, htonl(INADDR_LOOPBACK));
    param.value = m_uValue;
    int rc = krAbExInit(m_pWork, &param);
    if (rc != 0) {
        NetLogPrint("krAbExInit() returned %d", rc);
        Fail(NET_AUTH_ERR_OTHER);
        return false;
    }
    for (const OptionRow& row : kOptionRows) {
        uint8_t block[KRE_ABEX_OPTION_SIZE];
        FillOption(row.option, block);
        rc = krAbExSetOption(row.option, block);
        if (rc != 0) {
            NetLogPrint(row.log, rc);
            // By now krAbExInit has succeeded, so the library has to be shut down again. The next
            // Start then begins with a full InitLibrary.
            krAbExExit();
            m_bReady = 0;
            Fail(NET_AUTH_ERR_OTHER);
            return false;
        }
    }
    m_bReady = 1;
    return true;
}

void CNetCabinetAuth::ReadStat()
{
    int stat = krAbExGetStat();
    if (stat == KRE_ABEX_STAT_AUTHENTICATED) {
        // The time is taken when this poll sees the success; it does not come from the library.
        m_authTime.SetNow();
        m_state.Request(NET_AUTH_DONE);
        return;
    }
    for (const StatRow& row : kStatRows) {
        if (row.stat != stat) {
            continue;
        }
        NetLogPrint("%s", row.log);
        if (row.systemError) {
            // perror prints the text for errno, so the library's own error number is put there
            // first. The null argument leaves out the prefix.
            errno = krAbExGetErrno();
            perror(nullptr);
        }
        Fail(row.errorClass);
        return;
    }
    // Any other state: still working.
}

// In WORK, the first pass starts the library or sends a new request, and each pass reads the
// status and then lets the library work. In the other states nothing but the trace on entry
// happens, so krAbExProcess runs only during WORK. A failed start returns early, before the status
// is read.
void CNetCabinetAuth::Update()
{
    m_state.Apply();
    int s = m_state.m_iState;
    if (s != NET_AUTH_WORK) {
        if (m_state.Enter()) {
            NetLogDebug("%s", kAuthTrace[s]);
        }
        return;
    }
    if (m_state.Enter()) {
        NetLogDebug("%s", kAuthTrace[s]);
        if (!m_bReady) {
            // The library's start also starts the first request.
            if (!InitLibrary()) {
                return;
            }
        } else {
            int rc = krAbExAuthRequest();
            if (rc != 0) {
                NetLogPrint("krAbExAuthRequest() returned %d", rc);
                Fail(NET_AUTH_ERR_OTHER);
                return;
            }
        }
    }
    // Read before krAbExProcess, so what that call brings about is seen at the next Update.
    ReadStat();
    // The flag can be 0 here if SetParams shut the library down while the state was WORK.
    if (m_bReady) {
        krAbExProcess();
    }
}

int32_t CNetCabinetAuth::GetAuthTime() const { return m_state.m_iState == NET_AUTH_DONE ? m_authTime.m_iSec : 0; }

// Gives null outside DONE and for a key the library does not return. The pointer comes straight
// from the library, without a copy, so the caller must not free it.
const char* CNetCabinetAuth::GetValue(const char* key) const
{
    if (m_state.m_iState != NET_AUTH_DONE) {
        return nullptr;
    }
    const char* value = nullptr;
    return krAbExGetValue(key, &value) == 0 ? value : nullptr;
}

// --- CNetHopProbe ---------------------------------------------------------------------------

CNetHopProbe::CNetHopProbe() { memset(&m_target, 0, sizeof(m_target)); }

CNetHopProbe::~CNetHopProbe()
{
    if (m_bInitialised) {
        krtrCancel();
        krtrExit();
    }
}

int CNetHopProbe::Init(int maxTtl, int probes)
{
    // Both values are brought into range rather than refused: 0 or a negative number becomes 1,
    // and one above the maximum becomes the maximum.
    int ttl = maxTtl < 1 ? 1 : maxTtl > MAX_TTL ? MAX_TTL : maxTtl;
    int n = probes < 1 ? 1 : probes > MAX_PROBES ? MAX_PROBES : probes;
    if (m_bInitialised) {
        krtrCancel();
        krtrExit();
        m_bInitialised = 0;
    }
    // The work size grows with hops times probes, so the limits above bound it. The smallest is 1
    // * 72 * 1 + 2080 = 2152 bytes.
    if (krtrInit(m_work, ttl * 72 * n + 2080) != 0) {
        NetLogPrint("KRTR ERROR: INITIALIZE");
        return 0;
    }
    if (krtrSetTtl(ttl) != 0) {
        NetLogPrint("KRTR ERROR: SET TTL");
    }
    if (krtrSetProbes(n) != 0) {
        NetLogPrint("KRTR ERROR: SET PROBES");
    }
    memset(&m_target, 0, sizeof(m_target));
    m_bStart = 0;
    m_iHops = 0;
    // Init is the way back to IDLE after DONE, so each new probe needs an Init before its Start.
    m_state.Request(NET_HOP_IDLE);
    m_bInitialised = 1;
    return 1;
}

int CNetHopProbe::Start(in_addr_t address)
{
    // IDLE, or IDLE asked for by Init and not yet taken up by Update.
    if ((m_state.m_bChanged ? m_state.m_iNextState : m_state.m_iState) != NET_HOP_IDLE) {
        return 0;
    }
    m_target.sin_family = AF_INET;
    m_target.sin_port = 0;
    m_target.sin_addr.s_addr = address;
    m_iHops = 0;
    if (krtrStart(reinterpret_cast<const struct sockaddr*>(&m_target)) != 0) {
        return 0;
    }
    // The next Update in IDLE sees this flag and asks for WORK; the library is first polled in the
    // Update after that one.
    m_bStart = 1;
    return 1;
}

void CNetHopProbe::Update()
{
    m_state.Apply();
    int s = m_state.m_iState;
    bool entered = m_state.Enter();
    if (entered) {
        NetLogDebug("%s", kHopTrace[s]);
    }
    switch (s) {
    case NET_HOP_IDLE:
        if (m_bStart) {
            m_state.Request(NET_HOP_WORK);
        }
        break;
    case NET_HOP_WORK: {
        int state = krtrPoll();
        if (state == KRTR_STATE_READY || state == KRTR_STATE_PROBING) {
            break;
        }
        // Any state but READY and PROBING ends the probe. The hop count is fetched only for
        // FINISHED, where krtrGetHops answers with that same state on success; otherwise m_iHops
        // keeps the 0 set by Start.
        if (state == KRTR_STATE_FINISHED && krtrGetHops(&m_iHops) != KRTR_STATE_FINISHED) {
            NetLogPrint("KRTR_ERROR: GET RESULT");
        }
        m_state.Request(NET_HOP_DONE);
        break;
    }
    case NET_HOP_DONE:
        // Printed on entry only, since Update may go on being called in DONE.
        if (entered) {
            NetLogPrint("+++ HOPS = %d", m_iHops);
        }
        break;
    default: break;
    }
}
