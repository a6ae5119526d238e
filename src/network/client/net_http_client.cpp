// net_http_client.cpp -- one HTTP/1.0 GET per connection, and the polled web download built on it
#include "network/client/net_http_client.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/log/vqlog.h"
#include "host/sysroot.h"
#include "network/system/net_logging.h"

namespace {

const char kSrc[] = "network/client/net_http_client.cpp";

bool HasLineBreak(const char* text) { return text != nullptr && strpbrk(text, "\r\n") != nullptr; }

void CopyCut(char* dst, size_t size, const char* src) { snprintf(dst, size, "%s", src ? src : ""); }

// The status number after the first space of the response; 0 when there is none.
int ParseStatus(const uint8_t* response, int length)
{
    const void* space = memchr(response, ' ', size_t(length));
    if (space == nullptr) {
        return 0;
    }
    int at = int(static_cast<const uint8_t*>(space) - response) + 1;
    if (at >= length) {
        return 0;
    }
    // strtoul needs a terminated text; the response is not one.
    char digits[16];
    int n = length - at < int(sizeof(digits)) - 1 ? length - at : int(sizeof(digits)) - 1;
    memcpy(digits, response + at, size_t(n));
    digits[n] = '\0';
    return int(strtoul(digits, nullptr, 10));
}

} // namespace

// --- CNetHttpClient -------------------------------------------------------------------------

CNetHttpClient::CNetHttpClient()
    : m_recvLock(kSrc), m_sendLock(kSrc), m_reader(BUFFER_SIZE), m_writer(BUFFER_SIZE),
      m_pResponse(new uint8_t[BUFFER_SIZE]())
{
}

CNetHttpClient::~CNetHttpClient()
{
    // The thread must not run the handlers of a half-destroyed object.
    if (IsRunning()) {
        Stop();
    }
    delete[] m_pResponse;
}

int CNetHttpClient::Request(const char* path, const char* agent)
{
    if (path == nullptr || HasLineBreak(path) || HasLineBreak(agent)) {
        NetLogPrint("HTTP REQUEST REFUSED: line break in the path or agent");
        return 0;
    }
    char text[REQUEST_MAX];
    int n = (agent != nullptr && agent[0] != '\0')
                ? snprintf(text, sizeof(text), "GET %s HTTP/1.0\nUser-Agent: %s\n\n", path, agent)
                : snprintf(text, sizeof(text), "GET %s HTTP/1.0\n\n", path);
    if (n < 0 || n >= int(sizeof(text))) {
        NetLogPrint("HTTP REQUEST REFUSED: %d bytes do not fit %d", n, REQUEST_MAX - 1);
        return 0;
    }
    NET_EXCLUSIVE(m_sendLock);
    if (!m_writer.Write(text, n)) {
        return 0;
    }
    Wake();
    return 1;
}

int CNetHttpClient::GetBody(void* dst, int* capacity)
{
    NET_SHARED(m_recvLock);
    uint8_t* out = static_cast<uint8_t*>(dst);
    const int room = *capacity;
    int written = 0;
    int lineFeeds = 0;
    bool inBody = false;
    for (int i = 0; i < m_iResponseLength && written < room; ++i) {
        uint8_t c = m_pResponse[i];
        if (c == '\r') {
            continue;
        }
        if (!inBody) {
            lineFeeds = c == '\n' ? lineFeeds + 1 : 0;
            inBody = lineFeeds == 2;
            continue;
        }
        if (c == '\n') {
            // A CR LF pair that does not fit whole is left out.
            if (room - written < 2) {
                break;
            }
            out[written++] = '\r';
        }
        out[written++] = c;
    }
    *capacity = written;
    return m_iStatus;
}

void CNetHttpClient::OnConnect(int socket)
{
    {
        NET_EXCLUSIVE(m_recvLock);
        m_reader.Start(socket, BUFFER_SIZE);
        m_reader.Clear();
        m_iResponseLength = 0;
        m_iStatus = 0;
    }
    NET_EXCLUSIVE(m_sendLock);
    m_writer.Start(socket, WRITER_LIMIT);
    m_writer.Clear();
}

void CNetHttpClient::OnDisconnect()
{
    {
        NET_EXCLUSIVE(m_recvLock);
        m_reader.Clear();
    }
    NET_EXCLUSIVE(m_sendLock);
    m_writer.Clear();
}

int CNetHttpClient::Process()
{
    {
        NET_EXCLUSIVE(m_recvLock);
        m_reader.Poll();
        switch (m_reader.GetState()) {
        case NET_STREAM_CLOSED:
            m_iResponseLength = m_reader.ReadSome(m_pResponse, BUFFER_SIZE);
            m_iStatus = ParseStatus(m_pResponse, m_iResponseLength);
            return 0;
        case NET_STREAM_ERROR: return 0;
        default: break;
        }
    }
    NET_EXCLUSIVE(m_sendLock);
    m_writer.Poll();
    if (m_writer.GetHeld() > 0) {
        WaitWritable();
    }
    int s = m_writer.GetState();
    return (s == NET_STREAM_CLOSED || s == NET_STREAM_ERROR) ? 0 : 1;
}

// --- CNetWebGet -----------------------------------------------------------------------------

CNetWebGet::CNetWebGet(int port) : m_iPort(port) {}

CNetWebGet::~CNetWebGet() { StopClient(); }

void CNetWebGet::SetBindAddress(const char* text)
{
    if (text != nullptr && text[0] != '\0' && !HasLineBreak(text)) {
        CopyCut(m_agent, sizeof(m_agent), text);
    }
}

bool CNetWebGet::IsIdle() const
{
    return (m_state.m_iState == NET_WEB_IDLE || m_state.m_iState == NET_WEB_DONE) && !m_bRequest;
}

int CNetWebGet::Request(const char* host, const char* path, const char* target)
{
    if (!IsIdle() || host == nullptr || path == nullptr || target == nullptr || HasLineBreak(path)) {
        return 0;
    }
    CopyCut(m_host, sizeof(m_host), host);
    CopyCut(m_path, sizeof(m_path), path);
    CopyCut(m_target, sizeof(m_target), target);
    m_bRequest = 1;
    return 1;
}

void CNetWebGet::StopClient()
{
    if (m_pClient != nullptr) {
        m_pClient->Stop();
        delete m_pClient;
        m_pClient = nullptr;
    }
}

void CNetWebGet::Poll()
{
    m_state.Apply();
    switch (m_state.m_iState) {
    case NET_WEB_IDLE:
    case NET_WEB_DONE:
        if (m_state.Enter()) {
            StopClient();
        }
        if (m_bRequest) {
            m_state.Request(NET_WEB_CONNECTING);
        }
        break;
    case NET_WEB_CONNECTING: StepConnecting(); break;
    case NET_WEB_REQUESTING: StepRequesting(); break;
    default: break;
    }
}

void CNetWebGet::StepConnecting()
{
    if (m_state.Enter()) {
        m_bRequest = 0;
        m_pClient = new CNetHttpClient();
        m_pClient->Start();
        // Nagle stays on: the request goes out in one piece anyway.
        m_pClient->Connect(m_host, m_iPort, TIMEOUT_SECONDS, 1);
    }
    if (!m_pClient->IsConnectDone()) {
        return;
    }
    if (m_pClient->IsConnected()) {
        NetLogDebug("WEB CONNECT OK");
        m_state.Request(NET_WEB_REQUESTING);
    } else {
        NetLogDebug("WEB CONNECT TIMED OUT");
        m_state.Request(NET_WEB_DONE);
    }
}

void CNetWebGet::StepRequesting()
{
    if (m_state.Enter()) {
        m_requestTime.SetTimerNow();
        if (!m_pClient->Request(m_path, m_agent)) {
            // Nothing was sent, so no answer will come: give up now rather than at the time-out.
            m_state.Request(NET_WEB_DONE);
            return;
        }
    }
    if (m_pClient->IsConnected()) {
        if (NetWholeSecondsSince(m_requestTime) >= TIMEOUT_SECONDS) {
            NetLogDebug("TIMED OUT %s", m_target);
            m_requestTime.SetTimerNow();
            m_state.Request(NET_WEB_DONE);
        }
        return;
    }
    std::vector<uint8_t> body(CNetHttpClient::BUFFER_SIZE);
    int length = CNetHttpClient::BUFFER_SIZE - 1;
    int status = m_pClient->GetBody(body.data(), &length);
    NetLogDebug("GETTING %s RESULTS TO HTTP RET CODE %d", VqLogSafeUrl(m_path).c_str(), status);
    // A success replaces the target and a refusal (4xx) takes it away: the service no longer
    // offers it. Any other answer leaves it as it was.
    if (status >= 200 && status <= 299) {
        WriteTarget(body.data(), length);
    } else if (status >= 400 && status <= 499) {
        remove(SysRoot_Path(m_target).c_str());
    }
    m_state.Request(NET_WEB_DONE);
}

void CNetWebGet::WriteTarget(const uint8_t* body, int length)
{
    // The body as bytes (a NUL inside it is content, not an end), through "<target>.tmp" synced
    // before it is renamed into place: a power cut leaves the old file or the new one.
    if (SysRoot_WriteFileAtomic(m_target, body, size_t(length)) != 0) {
        NET_SYSERR(kSrc, errno);
        return;
    }
    NetLogDebug("WROTE TO %s", m_target);
}
