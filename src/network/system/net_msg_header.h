// net_msg_header.h -- NetMsgHeader: the 8 bytes that open every game-protocol message on every hop
//
// Message (big-endian):  off size field
//                          0   2   send id: 1..65535 expects a reply (echoed in it); 0 none
//                                  (hello, keep-alive, everything the store master pushes)
//                          2   2   source arcade id (0xFFFF from a cabinet)
//                          4   1   source cabinet number
//                          5   2   destination arcade id (0xFFFF from a cabinet)
//                          7   1   destination cabinet (255 from a cabinet; 254 = every cabinet)
//                          8   1   command code (0 keep-alive, 1 hello)
//                          9   ..  body, packed with the layout grammar of net_pack.h
// A whole message is at most NET_MSG_MAX bytes. Every message layout starts with
// NET_LAYOUT_HEADER, so packing leaves the header as the caller wrote it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "network/system/net_byteorder.h"

constexpr int NET_MSG_HEADER_SIZE = 8;
constexpr int NET_MSG_CODE_OFFSET = 8;
constexpr int NET_MSG_MIN = 9; // header and command code
constexpr int NET_MSG_MAX = 1408;

constexpr uint16_t NET_ARCADE_ANY = 0xFFFF;
constexpr uint8_t NET_CABINET_ANY = 255;
constexpr uint8_t NET_CABINET_ALL = 254;

constexpr int NET_CMD_KEEPALIVE = 0;
constexpr int NET_CMD_HELLO = 1;

// The header stepped over; a layout goes on with "<code>E" and the body.
#define NET_LAYOUT_HEADER "2P2P1P2P1P"
// Single header fields, read or written with Pack/UnPack.
#define NET_LAYOUT_SEND_ID "H2P1P2P1P"
#define NET_LAYOUT_SRC_ARCADE "2PH1P2P1P"
#define NET_LAYOUT_SRC_CABINET "2P2PC2P1P"
#define NET_LAYOUT_DST_ARCADE "2P2P1PH1P"
#define NET_LAYOUT_DST_CABINET "2P2P1P2PC"
#define NET_LAYOUT_CODE "2P2P1P2P1PC"

struct NetMsgHeader {
    uint8_t sendId[2];
    uint8_t srcArcadeId[2];
    uint8_t srcCabinet;
    uint8_t dstArcadeId[2];
    uint8_t dstCabinet;

    uint16_t GetSendId() const { return NetGetBe16(sendId); }
    uint16_t GetSrcArcadeId() const { return NetGetBe16(srcArcadeId); }
    uint16_t GetDstArcadeId() const { return NetGetBe16(dstArcadeId); }
    void Set(uint16_t id, uint16_t srcArcade, uint8_t srcCab, uint16_t dstArcade, uint8_t dstCab)
    {
        NetPutBe16(sendId, id);
        NetPutBe16(srcArcadeId, srcArcade);
        srcCabinet = srcCab;
        NetPutBe16(dstArcadeId, dstArcade);
        dstCabinet = dstCab;
    }
};
static_assert(sizeof(NetMsgHeader) == NET_MSG_HEADER_SIZE);
static_assert(offsetof(NetMsgHeader, sendId) == 0);
static_assert(offsetof(NetMsgHeader, srcArcadeId) == 2);
static_assert(offsetof(NetMsgHeader, srcCabinet) == 4);
static_assert(offsetof(NetMsgHeader, dstArcadeId) == 5);
static_assert(offsetof(NetMsgHeader, dstCabinet) == 7);

// The header at the front of a message buffer (of at least NET_MSG_HEADER_SIZE bytes).
inline NetMsgHeader* NetMsgHeaderOf(void* msg) { return static_cast<NetMsgHeader*>(msg); }
inline const NetMsgHeader* NetMsgHeaderOf(const void* msg) { return static_cast<const NetMsgHeader*>(msg); }
