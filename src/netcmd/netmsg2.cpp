// netmsg2.cpp -- the messages of protocol 2 built so far: store-master control, party session,
// card, account and mobile
//
// Kinds without a row here are not yet known to this cabinet; the slot refuses them.
#include <cstring>

#include "app/debuglog.h"
#include "netcmd/internal/netmsg.h"
#include "netcmd/netkinds.h"
#include "netcmd/netrecords.h"
#include "network/system/net_pack.h"

namespace {

int32_t Status(int r) { return NetMsg_Status(r); }

template <int N>
int32_t ReplyC(NetMsgCall& c)
{
    return Status(c.Recv("C", &c.w[N]));
}

bool CopyIfFits(const uint8_t* scratch, int32_t length, int32_t max, void* area)
{
    return NetMsg_CopyIfFits(scratch, length, max, area);
}

// --- store master and party session -----------------------------------------------------------

int32_t ReplyJoin(NetMsgCall& c)
{
    PartyJoinRecord& j = *reinterpret_cast<PartyJoinRecord*>(c.w);
    uint8_t blocks[5][NET_PACK_BLOCK_MAX];
    int32_t lengths[5] = {};
    const int r = c.Recv("CHCBBBBB", &j.Result, &j.SessionId, &j.Members, &lengths[0], blocks[0], &lengths[1],
                         blocks[1], &lengths[2], blocks[2], &lengths[3], blocks[3], &lengths[4], blocks[4]);
    if (r != 1) {
        return -1;
    }
    int32_t* const areas[5] = {j.Human, j.Order, j.ArcadeId, j.Cabinet, j.Seed};
    for (int b = 0; b < 5; ++b) {
        CopyIfFits(blocks[b], lengths[b], b == 4 ? int32_t(sizeof(j.Seed)) : 16, areas[b]);
    }
    int dstArcade = 0;
    int dstCabinet = 0;
    c.link->GetLastHeader(&dstArcade, &dstCabinet, nullptr, nullptr);
    DebugLog("MyShopData : %d %d", dstArcade, dstCabinet);
    j.MyIndex = -1;
    for (int32_t i = 0; i < j.Members && i < 4; ++i) {
        DebugLog("Mem %d ShopData : %d %d", i, j.ArcadeId[i], j.Cabinet[i]);
        if (j.ArcadeId[i] == dstArcade && j.Cabinet[i] == dstCabinet) {
            j.MyIndex = i;
        }
    }
    return Status(r);
}

void LogPeriod(NetMsgCall& c)
{
    static const char* const kStatus[] = {"NULL", "BATTLE", "DONE"};
    const int32_t* w = c.w;
    DebugLog("WritePos : %d", w[2]);
    DebugLog("Size     : %d", w[3]);
    DebugLog("VsId : %d", w[4]);
    DebugLog("Status: %s", w[5] >= 0 && w[5] <= 2 ? kStatus[w[5]] : "NULL");
    DebugLog("Score0 : %d", w[6]);
    DebugLog("Score1 : %d", w[7]);
}

void LogBindIdRequest(NetMsgCall& c)
{
    const int32_t* w = c.w;
    const uint8_t* v = reinterpret_cast<const uint8_t*>(&w[27]);
    DebugLog("--------- Send bindid from local session --------");
    DebugLog("LSessionId  : %d", w[1]);
    DebugLog("%d : %d : %d : %d : %d", w[2], w[3], w[4], w[5], w[6]);
    DebugLog("param : %d / %d", w[7], w[8]);
    DebugLog("range1 : %d / %d / %d / %d / %d / %d", w[9], w[10], w[11], w[12], w[13], w[14]);
    DebugLog("range2 : %d / %d / %d / %d / %d / %d", w[15], w[16], w[17], w[18], w[19], w[20]);
    DebugLog("timeout : %d / %d / %d / %d / %d / %d", w[21], w[22], w[23], w[24], w[25], w[26]);
    for (int half = 0; half < 2; ++half) {
        const uint8_t* b = v + 8 * half;
        DebugLog("ver : %02x%02x%02x%02x %02x%02x%02x%02x", b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]);
    }
    DebugLog("str : %.128s", reinterpret_cast<const char*>(&w[31]));
}

void LogBindIdSent(NetMsgCall& c, int result)
{
    int32_t limit = 20;
    for (int i = 21; i <= 26; ++i) {
        limit += c.w[i];
    }
    DebugLog("flag %d", result);
    DebugLog("timeout(request) %d", limit);
}

int32_t ReplyBindId(NetMsgCall& c)
{
    const int r = c.Recv("CH", &c.w[63], &c.w[64]);
    DebugLog("--------- Recv bindid from local session --------");
    DebugLog("Result      : %x", c.w[63]);
    DebugLog("BindId      : %d", c.w[64]);
    return Status(r);
}

// --- card, account and mobile -----------------------------------------------------------------

// The new password goes out with at most 15 characters: its 16th byte is its terminator.
void TerminatePassword(NetMsgCall& c) { reinterpret_cast<char*>(&c.w[2])[15] = '\0'; }

int32_t ReplyMobileProperty(NetMsgCall& c)
{
    MobilePropertyRecord& m = *reinterpret_cast<MobilePropertyRecord*>(c.w);
    uint8_t question[NET_PACK_BLOCK_MAX];
    uint8_t small[3][NET_PACK_BLOCK_MAX];
    int32_t questionLength = 0;
    int32_t lengths[3] = {};
    const int r =
        c.Recv("CLHHHHL32SCHCLZZZZ", &m.Result, &m.MobileId, &m.TableCore, &m.TableFrame, &m.TableMark, &m.BoardFrame,
               &m.TeamId, m.TeamName, &m.EmblemFrame, &m.TeamEmblem, &m.TeamQueNum, &m.TeamQueId, &questionLength,
               question, &lengths[0], small[0], &lengths[1], small[1], &lengths[2], small[2]);
    if (r != 1) {
        return -1; // the blocks' lengths say nothing of a reply that did not unpack
    }
    if (CopyIfFits(question, questionLength, int32_t(sizeof(m.TeamQuestion)), m.TeamQuestion)) {
        m.TeamQueSize = questionLength;
        DebugLog("TeamQuestion Size OK %d", questionLength);
    }
    int32_t* const lengthWords[3] = {&m.Custom0Length, &m.Custom1Length, &m.Custom2Length};
    uint8_t* const areas[3] = {m.Custom0, m.Custom1, m.Custom2};
    for (int b = 0; b < 3; ++b) {
        *lengthWords[b] = lengths[b] > 40 ? 40 : lengths[b];
        memcpy(areas[b], small[b], size_t(*lengthWords[b]));
    }
    // The access code stays out of the log.
    DebugLog("--------- CommReq -----------");
    DebugLog("MobileId    : %x", m.MobileId);
    DebugLog("TeamId      : %x", m.TeamId);
    DebugLog("TeamEmblem  : %d", m.TeamEmblem);
    DebugLog("EmbelmFrame : %d", m.EmblemFrame);
    DebugLog("TeamName    : %.32s", m.TeamName);
    DebugLog("TeamQueNum  : %d", m.TeamQueNum);
    DebugLog("TeamQueId   : %x", m.TeamQueId);
    DebugLog("TeamQueSize : %d", m.TeamQueSize);
    DebugLog("TeamQuestion: %.*s", int(m.TeamQueSize >= 0 && m.TeamQueSize <= 1500 ? m.TeamQueSize : 0),
             m.TeamQuestion);
    DebugLog("------------------------------");
    return Status(r);
}

int32_t ReplyBeginReissue(NetMsgCall& c)
{
    uint8_t scratch[NET_PACK_BLOCK_MAX];
    int32_t length = 0;
    const int r = c.Recv("CB", &c.w[4], &length, scratch);
    if (r == 1 && CopyIfFits(scratch, length, 1000, &c.w[6])) {
        c.w[5] = length;
    }
    return Status(r);
}

// One part of an item or title list (the parts share the send id; the slot keeps waiting while
// this answers 2). A part numbered outside 1-10 or beyond the announced count has no buffer to go
// to: it is ignored.
int32_t ReplyListPart(NetMsgCall& c, int32_t maxBytes, const char* finish)
{
    NetListRecord& rec = *reinterpret_cast<NetListRecord*>(c.w);
    uint8_t block[NET_PACK_BLOCK_MAX];
    int32_t status = 0;
    int32_t index = 0;
    int32_t count = 0;
    int32_t length = 0;
    const int r = c.Recv("CCCZ", &status, &index, &count, &length, block);
    if (r != 1) {
        return -1;
    }
    if (index == 1 && count <= 10) {
        rec.PartCount = count;
    }
    if (status == 0) {
        rec.Present = 0;
        return 1;
    }
    if (rec.PartCount == 0 || index == 0) {
        rec.Present = 1;
        return 1;
    }
    if (index < 1 || index > rec.PartCount) {
        // No buffer to go to: the part is ignored and the list goes on.
        DebugLog("This value is out of range!! %d, %d, %d", index, 1, rec.PartCount);
        return 2;
    }
    NetListPart* part = new NetListPart();
    delete rec.Parts[index - 1]; // a part sent twice replaces the first
    rec.Parts[index - 1] = part;
    part->Count = (length < maxBytes ? length : maxBytes) / 2;
    memcpy(part->Values, block, size_t(part->Count) * 2);
    for (int32_t i = 0; i < part->Count; ++i) {
        DebugLog("%d ... %d", i, part->Values[i]);
    }
    DebugLog("-- Volume Check %d %d", index, rec.PartCount);
    if (index != rec.PartCount) {
        return 2;
    }
    rec.Present = 1;
    DebugLog("%s", finish);
    return 1;
}

void LogPlayBonusRequest(NetMsgCall& c)
{
    const GainPlayBonusRecord& b = *reinterpret_cast<const GainPlayBonusRecord*>(c.w);
    DebugLog("--------- Send Mobile PlayBonus --------");
    DebugLog("UserId      : %x", b.UserId);
    DebugLog("MobileId    : %x", b.MobileId);
    DebugLog("TeamId      : %x", b.TeamId);
    DebugLog("PlayNum     : %d", b.PlayNum);
    DebugLog("ChampNum    : %d", b.ChampNum);
    DebugLog("Doubles     : %d", b.Doubles);
    DebugLog("Prize       : %d", int(b.GetPrize()));
    DebugLog("ContiDays   : %d", b.ContiDays);
}

int32_t ReplyPlayBonus(NetMsgCall& c)
{
    GainPlayBonusRecord& b = *reinterpret_cast<GainPlayBonusRecord*>(c.w);
    const int r = c.Recv("CHHHH", &b.Result, &b.PlayBonus, &b.ChampBonus, &b.DoublesBonus, &b.Keisu);
    DebugLog("--------- Recv Mobile PlayBonus --------");
    DebugLog("Result      : %x", b.Result);
    DebugLog("PlayBonus   : %x", b.PlayBonus);
    DebugLog("ChampBonus  : %x", b.ChampBonus);
    DebugLog("DoublesBonus: %x", b.DoublesBonus);
    DebugLog("Keisu       : %x", b.Keisu);
    return Status(r);
}

constexpr NetMsgDef kRows[] = {
    {84, 84, "HC", "1,2", nullptr, NETMSG_NO_REPLY | NETMSG_ALWAYS_DONE, 0, 0, nullptr, nullptr},
    {85, 85, "", "", ReplyC<1>, 0, 0, 0, nullptr, nullptr},
    {86, 86, "", "", nullptr, NETMSG_NO_REPLY, 0, 0, nullptr, nullptr},
    {87, 87, "H", "1", +[](NetMsgCall& c) { return Status(c.Recv("LL", &c.w[2], &c.w[3])); }, 0, 0, 0, nullptr,
     nullptr},
    {88, 88, "C512M", "1,2", nullptr, NETMSG_NO_REPLY, 0, 0, nullptr, nullptr},
    {89, 89, "CLLLHHCCCH8B24B24B24B24B32M128S", "1-11,13,19,25,31,37,45", ReplyJoin, 0, 25, 6, nullptr, nullptr},
    {90, 90, "C", "1", ReplyC<2>, 0, 0, 0, nullptr, nullptr},
    {91, 91, "H", "1", ReplyC<2>, 0, 0, 0, nullptr, nullptr},
    {92, 92, "HHZ", "1-3", ReplyC<20>, 0, 0, 0, nullptr, LogPeriod},
    {93, 93, "HLB", "1-3", ReplyC<519>, 0, 0, 0, nullptr, nullptr},
    {94, 94, "HLZ", "1-3", ReplyC<519>, 0, 0, 0, nullptr, nullptr},
    {101, 101, "", "", nullptr, NETMSG_NO_MESSAGE, 0, 0, nullptr, nullptr},
    {104, 104, "", "", nullptr, NETMSG_NO_MESSAGE, 0, 0, nullptr, nullptr},
    {108, 108, "", "", nullptr, NETMSG_NO_MESSAGE, 0, 0, nullptr, nullptr},
    {109, 109, "L", "1",
     +[](NetMsgCall& c) {
         int32_t* w = c.w;
         return Status(c.Recv("CCCCL32S16SL", &w[2], &w[3], &w[4], &w[5], &w[6], c.Text(7), c.Text(15), &w[19]));
     },
     0, 0, 0, nullptr, nullptr},
    {110, 110, "LLLL", "1-4", ReplyC<5>, 0, 0, 0, nullptr, nullptr},
    {111, 111, "L", "1", +[](NetMsgCall& c) { return Status(c.Recv("CLC", &c.w[2], &c.w[3], &c.w[4])); }, 0, 0, 0,
     nullptr, nullptr},
    {112, 112, "16S", "1", +[](NetMsgCall& c) { return Status(c.Recv("CL16S", &c.w[6], &c.w[7], c.Text(8))); }, 0, 0, 0,
     nullptr, nullptr},
    {113, 113, "L16SL", "1,2,6", ReplyC<7>, 0, 0, 0, nullptr, TerminatePassword},
    {114, 114, "L", "1", ReplyC<2>, 0, 0, 0, nullptr, nullptr},
    {115, 115, "L", "1", ReplyMobileProperty, 0, 0, 0, nullptr, nullptr},
    {116, 116, "LLLLC", "1-5", +[](NetMsgCall& c) { return Status(c.Recv("CLL", &c.w[6], &c.w[7], &c.w[8])); }, 0, 0, 0,
     nullptr, nullptr},
    {117, 117, "LLHHHH", "1-6", ReplyC<7>, 0, 0, 0, nullptr, nullptr},
    {118, 118, "CLL", "1-3", ReplyBeginReissue, 0, 0, 0, nullptr, nullptr},
    {119, 119, "CLL", "1-3", ReplyC<4>, 0, 0, 0, nullptr, nullptr},
    {120, 120, "L", "1", +[](NetMsgCall& c) { return ReplyListPart(c, 1000, "-- Update ItemData Finish"); }, 0, 0, 0,
     nullptr, nullptr},
    {122, 122, "L", "1", +[](NetMsgCall& c) { return ReplyListPart(c, 1600, "-- Update TitleData Finish"); }, 0, 0, 0,
     nullptr, nullptr},
    {140, 140, "LLLCHHHQH", "1-8,10", ReplyPlayBonus, 0, 0, 0, nullptr, LogPlayBonusRequest},
    {141, 141, "HLLLHH8B24B24B24B16M128S", "1-7,9,15,21,27,31", ReplyBindId, 0, 21, 6, LogBindIdSent, LogBindIdRequest},
};

} // namespace

const NetMsgDef* NetMsg2_Find(int32_t kind)
{
    const NetMsgDef* row = NetMsg_FindIn(kRows, sizeof(kRows) / sizeof(kRows[0]), kind);
    return row != nullptr ? row : NetMsgPlayer_Find(kind);
}
