// wallmsg_minimal.cpp -- the least of the in-store message manager: it keeps what arrives
#include "netcmd/wallmsg.h"

#include <cstring>

namespace {
CWallMsgMgr* g_pWallMsg = nullptr;
} // namespace

// Minimal: registration only.
CWallMsgMgr::CWallMsgMgr() { g_pWallMsg = this; }

// Minimal: see the constructor.
CWallMsgMgr::~CWallMsgMgr()
{
    if (g_pWallMsg == this) {
        g_pWallMsg = nullptr;
    }
}

// Minimal: nothing to send or apply yet.
void CWallMsgMgr::Update() {}

// Minimal: counts and keeps the body.
void CWallMsgMgr::Receive(const uint8_t* body)
{
    memcpy(m_LastBody, body, sizeof(m_LastBody));
    ++m_iReceived;
}

// Minimal: see CWallMsgMgr::Receive.
void WallMsg_Receive(const uint8_t* body)
{
    if (g_pWallMsg != nullptr && body != nullptr) {
        g_pWallMsg->Receive(body);
    }
}

// Minimal: the registered instance.
CWallMsgMgr* WallMsg_Get() { return g_pWallMsg; }
