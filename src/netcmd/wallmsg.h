// wallmsg.h -- CWallMsgMgr: the in-store messages between the cabinets of one store
#pragma once

#include <cstdint>

constexpr int32_t WALLMSG_BODY_SIZE = 512;

// Minimal: keeps the last message received; the sending side and the actions come later.
class CWallMsgMgr {
public:
    // Registers itself as the global instance (the last one made wins).
    CWallMsgMgr();
    ~CWallMsgMgr();
    void Update();
    void Receive(const uint8_t* body);

    int32_t m_iReceived = 0;
    uint8_t m_LastBody[WALLMSG_BODY_SIZE] = {};
};

// Hands a received 512-byte in-store message to the global manager; nothing without one.
void WallMsg_Receive(const uint8_t* body);
CWallMsgMgr* WallMsg_Get();
