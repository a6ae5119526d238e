// netcmd_reply_fuzz.cpp -- the protocol client's reply and push parsers against hostile messages
//
// Input: byte 0 is the request kind whose reply this is (a kind not in the table below: the
// input is skipped), or 255 for the dispatcher's push path; the rest is one whole message (header, command byte, body)
// as the store-master link would hand it over. Byte 0 = 254 assembles a multi-part list or
// summary instead: byte 1 picks the kind, then each part is six bytes (status, index, count,
// array as signed bytes, a 16-bit big-endian length) and that many data bytes, packed into a reply
// as the store master would send it. Each record is allocated at exactly the size its kind uses, so a parser
// writing past it is caught.
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <vector>

#include "netcmd/netlink.h"
#include "netcmd/netport.h"
#include "netcmd/netrecords.h"
#include "netcmd/netrequest.h"
#include "network/system/net_msg_header.h"
#include "network/system/net_pack.h"

#include "fuzz/fuzz_support.h"
#include "fuzz/memory_link.h"
#include "netcmd/netkinds.h"
#include "netcmd/playermsgs.h"

namespace {

// Kinds with a reply, and the words their records span (request, reply and the terminator an
// S field adds).
struct KindSize {
    int kind;
    int words;
};
constexpr KindSize kKinds[] = {
    {1, 16},   {2, 4},     {3, 12},   {4, 7},    {5, 5},    {6, 255},  {7, 37},   {8, 50},    {9, 253},
    {10, 253}, {11, 4},    {12, 118}, {20, 119}, {21, 118}, {29, 119}, {30, 44},  {31, 44},   {42, 44},
    {43, 44},  {54, 31},   {55, 31},  {56, 14},  {57, 46},  {58, 109}, {59, 3},   {60, 45},   {61, 10},
    {62, 82},  {74, 4},    {75, 3},   {76, 17},  {77, 63},  {78, 22},  {79, 7},   {80, 5},    {81, 12},
    {82, 6},   {83, 3},    {85, 2},   {87, 4},   {89, 105}, {90, 3},   {91, 3},   {92, 21},   {93, 520},
    {94, 520}, {109, 20},  {110, 6},  {111, 5},  {112, 13}, {113, 8},  {114, 3},  {115, 430}, {116, 9},
    {117, 8},  {118, 256}, {119, 5},  {120, 14}, {122, 14}, {140, 16}, {141, 65},
};

// The replies of one request, handed over one per poll as the parts of a multi-part answer.
class PartsLink : public CNetRequestLink {
public:
    void Add(std::vector<uint8_t> msg) { m_msgs.push_back(std::move(msg)); }
    int SendV(int* sendId, const char*, va_list) override
    {
        if (sendId != nullptr) {
            *sendId = 1;
        }
        return 1;
    }
    int RecvV(int sendId, const char* layout, va_list ap) override
    {
        if (sendId != 1 || m_next >= m_msgs.size()) {
            return 0;
        }
        const std::vector<uint8_t>& m = m_msgs[m_next++];
        return UnPackVap(m.data(), int(m.size()), layout, ap) ? 1 : -1;
    }
    int HasReply(int sendId) override { return sendId == 1 && m_next < m_msgs.size() ? 1 : 0; }
    int PeekCommand(int sendId) override { return HasReply(sendId) ? m_msgs[m_next][NET_MSG_CODE_OFFSET] : -1; }
    int Cancel(int) override { return 1; }
    int GetLastHeader(int*, int*, int*, int*) override { return 1; }
    int IsPushAccepted() override { return 1; }
    size_t Left() const { return m_msgs.size() - m_next; }

private:
    std::vector<std::vector<uint8_t>> m_msgs;
    size_t m_next = 0;
};

// The kinds whose answers come in parts, and their record sizes in words.
constexpr KindSize kPartKinds[] = {
    {120, 14},
    {122, 14},
    {133, int(sizeof(TaikaiSummaryRecord) / 4)},
    {138, int(sizeof(SummaryRecord) / 4)},
    {148, int(sizeof(SummaryRecord) / 4)},
};

// One part as the store master packs it: the header, the reply's command code, the fields.
std::vector<uint8_t> PartMessage(int kind, int status, int index, int count, int array, const uint8_t* data,
                                 uint32_t length)
{
    uint8_t body[NET_MSG_MAX];
    int n = 0;
    if (kind == 133) {
        n = Pack(body, int(sizeof(body)), "CCCLLLLCZ", status, index, count, index, count, array, status, array, length,
                 data);
    } else if (kind > 133) {
        n = Pack(body, int(sizeof(body)), "CCCCZ", status, index, count, array, length, data);
    } else {
        n = Pack(body, int(sizeof(body)), "CCCZ", status, index, count, length, data);
    }
    if (n < 0) {
        return {};
    }
    std::vector<uint8_t> m(static_cast<size_t>(NET_MSG_MIN), 0);
    NetMsgHeaderOf(m.data())->Set(1, 0x0102, 200, 0x1234, 1);
    m[NET_MSG_CODE_OFFSET] = uint8_t(NetCmd_GetKindCode(kind));
    m.insert(m.end(), body, body + n);
    return m;
}

void AssembleParts(const uint8_t* data, size_t size)
{
    if (size < 1) {
        return;
    }
    const KindSize& k = kPartKinds[data[0] % (sizeof(kPartKinds) / sizeof(kPartKinds[0]))];
    PartsLink link;
    size_t at = 1;
    while (at + 6 <= size) {
        const int8_t* head = reinterpret_cast<const int8_t*>(data + at);
        const size_t want = size_t(data[at + 4]) << 8 | data[at + 5];
        at += 6;
        const size_t length = want < size - at ? want : size - at;
        std::vector<uint8_t> msg = PartMessage(k.kind, head[0], head[1], head[2], head[3], data + at, uint32_t(length));
        at += length;
        if (msg.size() >= size_t(NET_MSG_MIN)) {
            link.Add(std::move(msg));
        }
    }
    std::vector<int32_t> record(size_t(k.words), 0);
    CNetRequestSlot2 slot;
    slot.SetLink(&link);
    slot.Send(k.kind, record.data());
    for (size_t i = 0; i < link.Left() + 4; ++i) {
        slot.Update();
    }
    if (k.kind == 120 || k.kind == 122) {
        reinterpret_cast<NetListRecord*>(record.data())->FreeParts();
    }
}

int32_t Accept(const PartySessionReport*) { return 1; }
int32_t AcceptReflect(const PartySessionReflect*) { return 1; }
const NetCmdPushPort kPort = {Accept, AcceptReflect};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    const uint8_t pick = data[0];
    if (pick == 254) {
        AssembleParts(data + 1, size - 1);
        return 0;
    }
    if (pick == 255) {
        static CNetRequestQueue* queue = new CNetRequestQueue;
        MemoryLink link(data + 1, size - 1, 0);
        NetCmd_SetPushPort(&kPort);
        queue->SetLink(&link);
        queue->Update();
        queue->SetLink(nullptr);
        return 0;
    }
    const KindSize* found = nullptr;
    for (const KindSize& row : kKinds) {
        found = row.kind == pick ? &row : found;
    }
    if (found == nullptr) {
        return -1;
    }
    const KindSize& k = *found;
    MemoryLink link(data + 1, size - 1, 1);
    std::vector<int32_t> record(size_t(k.words), 0);
    CNetRequestSlot slot1;
    CNetRequestSlot2 slot2;
    CNetRequestSlotBase& slot = k.kind > 83 ? static_cast<CNetRequestSlotBase&>(slot2) : slot1;
    slot.SetLink(&link);
    if (k.kind > 83) {
        slot2.Send(k.kind, record.data());
    } else {
        slot1.Send(k.kind, record.data());
    }
    for (int i = 0; i < 3; ++i) {
        slot.Update(); // to waiting, the reply, the end
    }
    if (k.kind == 120 || k.kind == 122) {
        reinterpret_cast<NetListRecord*>(record.data())->FreeParts();
    }
    return 0;
}

namespace {
// A part head: status, index, count, array, then the length of the data that follows.
std::string Part(int status, int index, int count, int array, const std::string& bytes)
{
    std::string p = {char(status), char(index), char(count), char(array), char(bytes.size() >> 8), char(bytes.size())};
    return p + bytes;
}
} // namespace

WZ_FUZZ_SEEDS
{
    // The bind-id answer (kind 141, code 46) and the round trip (kind 87, code 89) of the party
    // session: a header with send id 1, the code, the fields.
    const std::string header("\x00\x01\x01\x02\xC8\x12\x34\x01", 8);
    WzFuzzSeed("bindid.bin", std::string(1, char(141)) + header + "\x2E" + std::string("\x01\x00\x99", 3));
    WzFuzzSeed("rtt.bin",
               std::string(1, char(87)) + header + "\x59" + std::string("\x00\x00\x00\x00\x00\x00\x75\x30", 8));
    const std::string ids(200, '\x01');
    const std::string big(600, 's');
    // A three-part title list, a list whose part repeats, a summary of 600, 600, 600, 200 bytes.
    WzFuzzSeed("parts_titles.bin",
               std::string("\xFE\x01") + Part(2, 1, 3, 0, ids) + Part(2, 2, 3, 0, ids) + Part(1, 3, 3, 0, ids));
    WzFuzzSeed("parts_items_repeat.bin", std::string("\xFE\x00", 2) + Part(2, 1, 2, 0, ids) + Part(2, 1, 2, 0, ids) +
                                             Part(2, 11, 2, 0, ids) + Part(1, 2, 2, 0, ids));
    WzFuzzSeed("parts_summary.bin", std::string("\xFE\x03") + Part(1, 1, 4, 1, big) + Part(1, 2, 4, 1, big) +
                                        Part(1, 3, 4, 1, big) + Part(1, 4, 4, 2, std::string(200, 'e')));
    WzFuzzSeed("parts_taikai.bin", std::string("\xFE\x02") + Part(1, 1, 2, 1, big) + Part(1, 2, 2, 2, big));
}
