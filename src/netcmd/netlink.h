// netlink.h -- CNetRequestLink: what the request dispatcher needs of the store-master link
//
// The network-service client's link (CNetMasterLink) implements it over the store-master client;
// the dispatcher and its slots only ever talk to this face. Every call answers -1 while the link
// is not ONLINE.
#pragma once

#include <cstdarg>

class CNetRequestLink {
public:
    virtual ~CNetRequestLink() = default;

    // Packs and sends one message. With a send-id pointer a new send id is stored through it
    // when the message was written; null sends with send id 0. 1 written, -1 not ONLINE,
    // anything else refused by the stream.
    virtual int SendV(int* sendId, const char* layout, va_list ap) = 0;
    // Takes the first message of the send id (0: the oldest push) and unpacks it: 1 taken and
    // whole, 0 none queued, -1 not ONLINE or the body does not fill the layout.
    virtual int RecvV(int sendId, const char* layout, va_list ap) = 0;
    // 1 a message of the send id is queued, 0 not, -1 not ONLINE.
    virtual int HasReply(int sendId) = 0;
    // Command code of that message, -1 none or not ONLINE.
    virtual int PeekCommand(int sendId) = 0;
    // Drops the send id's queued messages (0: only the oldest push) and, for a non-zero id, the
    // ones still to come.
    virtual int Cancel(int sendId) = 0;
    // Header fields of the last message taken; null pointers are skipped. 1.
    virtual int GetLastHeader(int* dstArcade, int* dstCabinet, int* srcArcade, int* srcCabinet) = 0;
    // 1 once the network manager lets pushed messages through.
    virtual int IsPushAccepted() = 0;

    int Send(int* sendId, const char* layout, ...)
    {
        va_list ap;
        va_start(ap, layout);
        const int r = SendV(sendId, layout, ap);
        va_end(ap);
        return r;
    }
    int Recv(int sendId, const char* layout, ...)
    {
        va_list ap;
        va_start(ap, layout);
        const int r = RecvV(sendId, layout, ap);
        va_end(ap);
        return r;
    }
};
