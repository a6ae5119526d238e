// memory_link.h -- what the fuzz targets of the protocol client share: a store-master link that
// holds one received message (the input) and hands it to the parser that asks for its send id
#pragma once

#include <cstdarg>
#include <cstdint>
#include <vector>

#include "netcmd/netlink.h"
#include "network/system/net_msg_header.h"
#include "network/system/net_pack.h"

// A link holding one received message under send id 1 (or 0 for a push).
class MemoryLink : public CNetRequestLink {
public:
    MemoryLink(const uint8_t* msg, size_t n, int sendId) : m_msg(msg, msg + n), m_sendId(sendId) {}
    int SendV(int* sendId, const char* layout, va_list ap) override
    {
        uint8_t buf[NET_MSG_MAX];
        if (PackVap(buf, sizeof(buf), layout, ap) < 0) {
            return 0;
        }
        if (sendId != nullptr) {
            *sendId = 1;
        }
        return 1;
    }
    int RecvV(int sendId, const char* layout, va_list ap) override
    {
        if (!Holds(sendId)) {
            return 0;
        }
        m_taken = true;
        return UnPackVap(m_msg.data(), int(m_msg.size()), layout, ap) ? 1 : -1;
    }
    int HasReply(int sendId) override { return Holds(sendId) ? 1 : 0; }
    int PeekCommand(int sendId) override { return Holds(sendId) ? m_msg[NET_MSG_CODE_OFFSET] : -1; }
    int Cancel(int sendId) override
    {
        if (Holds(sendId)) {
            m_taken = true;
        }
        return 1;
    }
    int GetLastHeader(int* dstArcade, int* dstCabinet, int* srcArcade, int* srcCabinet) override
    {
        const NetMsgHeader* h = NetMsgHeaderOf(m_msg.data());
        if (dstArcade) {
            *dstArcade = h->GetDstArcadeId();
        }
        if (dstCabinet) {
            *dstCabinet = h->dstCabinet;
        }
        if (srcArcade) {
            *srcArcade = h->GetSrcArcadeId();
        }
        if (srcCabinet) {
            *srcCabinet = h->srcCabinet;
        }
        return 1;
    }
    int IsPushAccepted() override { return 1; }

private:
    bool Holds(int sendId) const { return !m_taken && sendId == m_sendId && m_msg.size() >= size_t(NET_MSG_MIN); }
    std::vector<uint8_t> m_msg;
    int m_sendId;
    bool m_taken = false;
};
