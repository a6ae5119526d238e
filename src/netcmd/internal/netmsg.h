// netmsg.h -- one table row per message family: how a request record is packed and the reply
// unpacked into it (inside src/netcmd only)
//
// A record is the caller's run of 32-bit words, word 0 the status word. Request elements are
// packed from the words the row lists ("1,3-5,7": element n from the n-th listed word; S and M
// areas and B/Z blocks (length word, bytes after it) start at their word; a B or Z with a count,
// "24B", is a block of that fixed length taken from its word, with no length word). Replies are unpacked
// by the row's function, which answers the status to store: 1, 2 (more parts follow) or -1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "netcmd/netlink.h"

struct NetMsgCall {
    CNetRequestLink* link = nullptr;
    int32_t kind = 0;
    int32_t code = 0;
    int32_t* w = nullptr; // the record, null for CLEANUP
    int sendId = -1;      // the reply's send id while receiving
    char layout[256] = {};
    uint8_t extra[384] = {}; // a row's send-time copy of its record (NETMSG_PACK_EXTRA)

    // "2P2P1P2P1P<code>E<body>".
    const char* Layout(const char* body)
    {
        snprintf(layout, sizeof(layout), "2P2P1P2P1P%dE%s", int(code), body);
        return layout;
    }
    template <class... A>
    int Recv(const char* body, A... targets)
    {
        return link->Recv(sendId, Layout(body), targets...);
    }
    char* Text(int word) { return reinterpret_cast<char*>(&w[word]); }
};

enum NetMsgFlags : uint8_t {
    NETMSG_NO_REPLY = 1,    // sent with send id 0; done once sent
    NETMSG_ALWAYS_DONE = 2, // status 1 whatever the send gave (DAREDAZUV_DOWN)
    NETMSG_NO_MESSAGE = 4,  // nothing to send
    NETMSG_PACK_EXTRA = 8,  // packed from the copy beforeSend made in extra, not the record
};

struct NetMsgDef {
    int16_t first, last;            // the kinds of the row
    const char* request;            // request body after the code
    const char* words;              // start words of the request elements
    int32_t (*recv)(NetMsgCall& c); // reply: the status to store
    uint8_t flags;
    int8_t limitWord, limitCount;                 // per-stage seconds added to the time limit (0: none)
    void (*afterSend)(NetMsgCall& c, int result); // the kind's send log
    void (*beforeSend)(NetMsgCall& c);            // the kind's request log or field check
};

// The row of a kind (protocol 1 or 2), or null for a kind this cabinet cannot send yet.
const NetMsgDef* NetMsg_Find(int32_t kind);
const NetMsgDef* NetMsg1_Find(int32_t kind);
const NetMsgDef* NetMsg2_Find(int32_t kind);
// The row of a table that serves the kind, or null.
const NetMsgDef* NetMsg_FindIn(const NetMsgDef* rows, size_t count, int32_t kind);
// Packs the row's request from the record and sends it, with the row's logs: the link's result
// (1 written).
int NetMsg_Send(const NetMsgDef& def, NetMsgCall& c, int* sendIdOut);
// The player-data messages (kinds 95-107, 121-157 but for the card and mobile ones).
const NetMsgDef* NetMsgPlayer_Find(int32_t kind);

// The unpack result as a status word: 1 when the message was taken whole, else -1.
inline int32_t NetMsg_Status(int r) { return r == 1 ? 1 : -1; }
// A reply block unpacked into a scratch buffer, copied to its area only when it fits.
bool NetMsg_CopyIfFits(const uint8_t* scratch, int32_t length, int32_t max, void* area);

// The time limit of a row: base seconds plus its per-stage words.
int32_t NetMsg_TimeLimit(const NetMsgDef& def, const int32_t* w, int32_t base);
