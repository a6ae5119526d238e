// netmsg1.cpp -- the messages of protocol 1 (kinds 0-83): one row per family
//
// The words of each row follow the older message set's record layouts; word 0 is the status.
// Kinds without a row (0, 63-73) have no message.
#include <cstring>

#include "app/debuglog.h"
#include "netcmd/internal/netmsg.h"
#include "netcmd/netkinds.h"
#include "network/system/net_pack.h"

namespace {

using R = int32_t (*)(NetMsgCall&);

// The unpack result as the status: 1 when the message was taken whole, else failed.
int32_t Status(int r) { return NetMsg_Status(r); }

// Reply: one C into word n.
template <int N>
int32_t ReplyC(NetMsgCall& c)
{
    return Status(c.Recv("C", &c.w[N]));
}
template <int N>
int32_t ReplyL(NetMsgCall& c)
{
    return Status(c.Recv("L", &c.w[N]));
}

// Genre data reply: C w2, L w3-w5, C w6, areas, C w107, H w108-w117 (and w118 for the SP kinds).
int32_t ReplyGenre(NetMsgCall& c)
{
    int32_t* w = c.w;
    const bool sp = c.kind == NETREQ_UPDATE_USERGENREDATASP;
    const int r = c.Recv(sp ? "CLLLC200M100M100MCHHHHHHHHHHH" : "CLLLC200M100M100MCHHHHHHHHHH", &w[2], &w[3], &w[4],
                         &w[5], &w[6], c.Text(7), c.Text(57), c.Text(82), &w[107], &w[108], &w[109], &w[110], &w[111],
                         &w[112], &w[113], &w[114], &w[115], &w[116], &w[117], sp ? &w[118] : nullptr);
    if (sp) {
        DebugLog("Recv Update User Genre Data SP %d\n", w[2]);
    }
    return Status(r);
}

// Quiz data reply: C w2, then the commit's fields in the same words (H order 3, 4, 7, 8, 5, 6, 9, 10).
int32_t ReplyQuiz(NetMsgCall& c)
{
    int32_t* w = c.w;
    const bool extra = c.code == 181 || c.code == 182;
    const int r = c.Recv(extra ? "CHHHHHHHH100MLLHHLLLL" : "CHHHHHHHH100MLLHHLLL", &w[2], &w[3], &w[4], &w[7], &w[8],
                         &w[5], &w[6], &w[9], &w[10], c.Text(11), &w[36], &w[37], &w[38], &w[39], &w[40], &w[41],
                         &w[42], extra ? &w[43] : nullptr);
    if (c.kind == NETREQ_UPDATE_USERQUIZDATA1) {
        DebugLog("UPDATE HAYAOSHI GENERALWORK  %d %d %d %d", w[40], w[41], w[42], w[43]);
    }
    return Status(r);
}

int32_t ReplyFeedback(NetMsgCall& c)
{
    int32_t* w = c.w;
    return Status(c.Recv("CLLLLLLLLLLHLH", &w[2], &w[3], &w[4], &w[5], &w[6], &w[7], &w[8], &w[9], &w[10], &w[11],
                         &w[12], &w[13], &w[14], &w[15]));
}

// UPDATE_USEREVENTDATA: a block of at most 128 bytes goes to w14-w45 with its length in w13;
// a longer one only sets w13 to 128.
int32_t ReplyEventData(NetMsgCall& c)
{
    uint8_t scratch[NET_PACK_BLOCK_MAX];
    int32_t length = 0;
    const int r = c.Recv("CB", &c.w[12], &length, scratch);
    if (r != 1) {
        return -1;
    }
    if (length <= 128) {
        memcpy(&c.w[14], scratch, size_t(length));
        c.w[13] = length;
    } else {
        c.w[13] = 128;
    }
    return 1;
}

// UPDATE_EVENTFLOORSTATUS: a block of at most 400 bytes goes to w9-w108 with its length in w8;
// a longer one is not stored and w5 becomes 2.
int32_t ReplyFloorStatus(NetMsgCall& c)
{
    uint8_t scratch[NET_PACK_BLOCK_MAX];
    int32_t length = 0;
    const int r = c.Recv("CLLB", &c.w[5], &c.w[6], &c.w[7], &length, scratch);
    if (r != 1) {
        return -1;
    }
    if (length <= 400) {
        memcpy(&c.w[9], scratch, size_t(length));
        c.w[8] = length;
    } else {
        c.w[5] = 2;
    }
    return 1;
}

int32_t ReplyPartyJoin(NetMsgCall& c)
{
    int32_t* w = c.w;
    return Status(c.Recv("CHCHCHCHCHCL", &w[33], &w[34], &w[35], &w[36], &w[40], &w[37], &w[41], &w[38], &w[42], &w[39],
                         &w[43], &w[44]));
}

// No reply layout is known for PARTY_REVERT_RESULT: a message with its send id just ends it.
int32_t ReplyNothing(NetMsgCall& c) { return Status(c.Recv("")); }

int32_t ReplyMobileLink(NetMsgCall& c)
{
    int32_t* w = c.w;
    return Status(c.Recv("CC32S16SL", &w[2], &w[3], c.Text(4), c.Text(12), &w[16]));
}

void LogMobileProperty(const int32_t* w)
{
    DebugLog("Mobile Prop  %d %d %d %d %s %d %d %d %d %d %d %d %d", w[2], w[3], w[4], w[5],
             reinterpret_cast<const char*>(&w[6]), w[14], w[15], w[16], w[17], w[18], w[19], w[20], w[21]);
}

int32_t ReplyMobilePropV1(NetMsgCall& c)
{
    int32_t* w = c.w;
    const int r = c.Recv("CCLL32SCHCCHHHHLCH64SHLH16M16M32MLLL", &w[2], &w[3], &w[4], &w[5], c.Text(6), &w[14], &w[15],
                         &w[16], &w[17], &w[18], &w[19], &w[20], &w[21], &w[22], &w[23], &w[24], c.Text(25), &w[41],
                         &w[42], &w[43], c.Text(44), c.Text(48), c.Text(52), &w[60], &w[62], &w[61]);
    LogMobileProperty(w);
    return Status(r);
}

int32_t ReplyMobilePropCard(NetMsgCall& c)
{
    int32_t* w = c.w;
    const int r = c.Recv("CCLL32SCHCCHHHH", &w[2], &w[3], &w[4], &w[5], c.Text(6), &w[14], &w[15], &w[16], &w[17],
                         &w[18], &w[19], &w[20], &w[21]);
    LogMobileProperty(w);
    return Status(r);
}

void LogGenreSpSend(NetMsgCall& c, int result) { DebugLog("Send User Genre Data SP %d, %d\n", result, c.w[0]); }

void LogHayaoshiCommit(NetMsgCall& c, int)
{
    DebugLog("COMMIT HAYAOSHI GENERALWORK  %d %d %d %d", c.w[40], c.w[41], c.w[42], c.w[43]);
}

constexpr const char* kGenreCommit = "LLLLC200M100M100MCHHHHHHHHHH";
constexpr const char* kGenreCommitWords = "1,3-7,57,82,107-117";
constexpr const char* kQuizCommit = "LHHHHHHHH100MLLHHLLL";
constexpr const char* kQuizCommitExtra = "LHHHHHHHH100MLLHHLLLL";
constexpr const char* kQuizWords = "1,3,4,7,8,5,6,9,10,11,36-42";
constexpr const char* kQuizWordsExtra = "1,3,4,7,8,5,6,9,10,11,36-43";
// PARTY_REVERT_RESULT: C w1-w4, L w5, H w6, C w7, (H w8+i, C w12+i) for four members, then
// words 16-81 in order.
constexpr const char* kRevertLayout = "CCCCLHCHCHCHCHC5CH5CH5CH5CH5C2H5C2H5C2H5C2H5C2H5C2H";
constexpr const char* kRevertWords = "1-7,8,12,9,13,10,14,11,15,16-81";

constexpr NetMsgDef kRows[] = {
    {1, 1, "L", "1", ReplyFeedback, 0, 0, 0, nullptr, nullptr},
    {2, 2, "L", "1", +[](NetMsgCall& c) { return Status(c.Recv("CL", &c.w[2], &c.w[3])); }, 0, 0, 0, nullptr, nullptr},
    {3, 3, "16S", "1", +[](NetMsgCall& c) { return Status(c.Recv("CL16S", &c.w[5], &c.w[6], c.Text(7))); }, 0, 0, 0,
     nullptr, nullptr},
    {4, 4, "16SL", "1,5", ReplyL<6>, 0, 0, 0, nullptr, nullptr},
    {5, 5, "LLL", "1-3", ReplyL<4>, 0, 0, 0, nullptr, nullptr},
    {6, 6, "LLL", "1-3", +[](NetMsgCall& c) { return Status(c.Recv("L1000M", &c.w[4], c.Text(5))); }, 0, 0, 0, nullptr,
     nullptr},
    {7, 7, "L16S48S16S16SCCLCCFLLHF", "1,2,6,18,22,26-35", ReplyC<36>, 0, 0, 0, nullptr, nullptr},
    {8, 8, "L16S64S64S16SCCLCCFL", "1,2,6,22,38,42-48", ReplyC<49>, 0, 0, 0, nullptr, nullptr},
    {9, 9, "L1000M", "1,2", ReplyC<252>, 0, 0, 0, nullptr, nullptr},
    {10, 10, "L", "1", +[](NetMsgCall& c) { return Status(c.Recv("C1000M", &c.w[2], c.Text(3))); }, 0, 0, 0, nullptr,
     nullptr},
    {11, 11, "LL", "1,2", ReplyC<3>, 0, 0, 0, nullptr, nullptr},
    {12, 19, kGenreCommit, kGenreCommitWords, ReplyC<2>, 0, 0, 0, nullptr, nullptr},
    {20, 20, "LLLLC200M100M100MCHHHHHHHHHHH", "1,3-7,57,82,107-118", ReplyC<2>, 0, 0, 0, nullptr, nullptr},
    {21, 28, "L", "1", ReplyGenre, 0, 0, 0, nullptr, nullptr},
    {29, 29, "L", "1", ReplyGenre, 0, 0, 0, LogGenreSpSend, nullptr},
    {30, 30, kQuizCommit, kQuizWords, ReplyC<2>, 0, 0, 0, LogHayaoshiCommit, nullptr},
    {31, 32, kQuizCommitExtra, kQuizWordsExtra, ReplyC<2>, 0, 0, 0, nullptr, nullptr},
    {33, 41, kQuizCommit, kQuizWords, ReplyC<2>, 0, 0, 0, nullptr, nullptr},
    {42, 53, "L", "1", ReplyQuiz, 0, 0, 0, nullptr, nullptr},
    {54, 54, "LHHHHHHHHHHHH64M", "1,3-15", ReplyC<2>, 0, 0, 0, nullptr, nullptr},
    {55, 55, "L", "1",
     +[](NetMsgCall& c) {
         int32_t* w = c.w;
         return Status(c.Recv("CHHHHHHHHHHHH64M", &w[2], &w[3], &w[4], &w[5], &w[6], &w[7], &w[8], &w[9], &w[10],
                              &w[11], &w[12], &w[13], &w[14], c.Text(15)));
     },
     0, 0, 0, nullptr, nullptr},
    {56, 56, "LLHHHHHHHHCB", "1-11,13", ReplyC<12>, 0, 0, 0, nullptr, nullptr},
    {57, 57, "L", "1", ReplyEventData, 0, 0, 0, nullptr, nullptr},
    {58, 58, "HHHH", "1-4", ReplyFloorStatus, 0, 0, 0, nullptr, nullptr},
    {59, 59, "C", "1", ReplyC<2>, 0, 0, 0, nullptr, nullptr},
    {60, 60, "CLCHCCCHCC16MCLLLLLLHCLHCLHCLHC", "1-11,15-20,21,25,29,22,26,30,23,27,31,24,28,32", ReplyPartyJoin, 0, 21,
     4, nullptr, nullptr},
    {61, 61, "HCCCCHHC", "1-8", ReplyC<9>, 0, 0, 0, nullptr, nullptr},
    {62, 62, kRevertLayout, kRevertWords, ReplyNothing, 0, 0, 0, nullptr, nullptr},
    {74, 74, "LL", "1,2", ReplyC<3>, 0, 0, 0, nullptr, nullptr},
    {75, 75, "L", "1", ReplyC<2>, 0, 0, 0, nullptr, nullptr},
    {76, 76, "L", "1", ReplyMobileLink, 0, 0, 0, nullptr, nullptr},
    {77, 77, "L", "1", ReplyMobilePropV1, 0, 0, 0, nullptr, nullptr},
    {78, 78, "L", "1", ReplyMobilePropCard, 0, 0, 0, nullptr, nullptr},
    {79, 79, "LLCCC", "1-5", ReplyC<6>, 0, 0, 0, nullptr, nullptr},
    {80, 80, "LLL", "1-3", ReplyC<4>, 0, 0, 0, nullptr, nullptr},
    {81, 81, "LLLHHHHHLH", "1-10", ReplyC<11>, 0, 0, 0, nullptr, nullptr},
    {82, 82, "CCLL", "1-4", ReplyC<5>, 0, 0, 0, nullptr, nullptr},
    {83, 83, "L", "1", ReplyC<2>, 0, 0, 0, nullptr, nullptr},
};

} // namespace

const NetMsgDef* NetMsg1_Find(int32_t kind) { return NetMsg_FindIn(kRows, sizeof(kRows) / sizeof(kRows[0]), kind); }
