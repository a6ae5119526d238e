// netmsg_test.cpp -- message layouts byte for byte: what the store master receives for a record,
// and what a reply leaves in it (expected bytes packed from the message tables' own layouts)
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <zlib.h>

#include "netcmd/netcmd_testing.h"
#include "netcmd/netrecords.h"

namespace {

using namespace netcmdtest;
using Pk = CFakeStoreMaster;

// Unlike a canned answer, Answer replies by hand to the request that Sent has just seen, so Sent
// must come first: it stores the send id that Answer uses. An empty OnCode list keeps the master
// silent until then.
class Messages : public LinkFixture {
protected:
    // Queues the kind, and returns what the master received (command byte and body).
    std::string Sent(int kind, void* record, int replyCode = -1)
    {
        const int code = replyCode >= 0 ? replyCode : NetCmd_GetKindCode(kind);
        // A test may send the same code several times, so the wait is for one request more than
        // were there before, not for just any request of that code.
        const size_t before = RequestsOf(code).size();
        EXPECT_EQ(NetMgr_Request(kind, record), 1);
        Frame();
        EXPECT_TRUE(WaitRequestOf(code, before + 1));
        const auto all = RequestsOf(code);
        // The reply is matched by send id, not by code, which lets a request of code 121 be
        // answered with code 120.
        m_lastSendId = all.back().sendId;
        return CodeAndBody(all.back());
    }
    // Answers the last request with a body and runs the frame that unpacks it.
    void Answer(int code, const std::string& body, int dstArcade = 0x1234, int dstCabinet = 1)
    {
        m_master.SendTo(m_lastSendId, {code, body, dstArcade, dstCabinet});
        Sync();
        Frame();
    }
    static std::string Code(int code) { return std::string(1, char(code)); }
    int m_lastSendId = 0;
};

// A Z field as the wire carries it, for plain data PackVap would refuse.
std::string RawZ(const std::string& plain)
{
    // n is first the room, which compressBound makes large enough for any input of this size, and
    // after compress2 the length really used.
    uLongf n = compressBound(plain.size());
    std::vector<uint8_t> out(n);
    compress2(out.data(), &n, reinterpret_cast<const Bytef*>(plain.data()), plain.size(), 9);
    // The compressed length goes in front as two bytes, high byte first: 300 would be 0x01 0x2C.
    return std::string{char(n >> 8), char(n & 0xFF)} + std::string(reinterpret_cast<char*>(out.data()), n);
}

TEST_F(Messages, PartySessionJoinAndTheOwnMemberIndex)
{
    PartyJoinRecord j = {};
    j.Domain = 1;
    j.UserId = 0x01020304;
    j.MobileId = 5;
    j.TeamId = 6;
    j.PlaceId = 0x0A0B;
    j.League = 3;
    j.MemberNum = 4;
    j.CpuNum = 2;
    j.VsNum = 3;
    j.VsSec = 90;
    j.Param[0] = 7;
    j.Param[1] = 8;
    for (int i = 0; i < 6; ++i) {
        j.Range1[i] = 10 + i;
        j.Range2[i] = 20 + i;
        j.Timeout[i] = 1;
        j.HumanNum[i] = 30 + i;
    }
    j.Version[0] = 0x11;
    strcpy(j.String, "sameplace=1,crossleague=0");
    // The 2 is not part of the message. It is there so that the 1 expected after the answer must
    // come from the reply.
    j.Result = 2;
    m_master.OnCode(121, {});
    const std::string sent = Sent(NETREQ_PARTYSESSION_JOIN, &j);
    // Block lengths count bytes: the two words of Param make 8, the six words of each range 24.
    EXPECT_EQ(sent,
              Code(121) + Pk::Pack("CLLLHHCCCHBBBBB32M128S", 1, 0x01020304, 5, 6, 0x0A0B, 3, 4, 2, 3, 90, 8u, j.Param,
                                   24u, j.Range1, 24u, j.Range2, 24u, j.Timeout, 24u, j.HumanNum, j.Version, j.String));

    const int32_t human[4] = {1, 1, 0, 0};
    const int32_t order[4] = {3, 1, 0, 0};
    const int32_t arcade[4] = {0x1111, 0x1234, 0, 0};
    const int32_t cabinet[4] = {2, 1, 0, 0};
    const int32_t seed[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    Answer(120, Pk::Pack("CHCBBBBB", 1, 0x4321, 2, 16u, human, 16u, order, 16u, arcade, 16u, cabinet, 32u, seed));
    EXPECT_EQ(j.Status, 1) << "reply code 120 taken by its send id";
    EXPECT_EQ(j.Result, 1);
    EXPECT_EQ(j.SessionId, 0x4321);
    EXPECT_EQ(j.Members, 2);
    EXPECT_EQ(j.ArcadeId[1], 0x1234);
    EXPECT_EQ(j.Seed[7], 8);
    // The own index is the entry whose arcade and cabinet both match the reply's destination.
    // Answer defaults to 0x1234 and 1, which is entry 1.
    EXPECT_EQ(j.MyIndex, 1);

    // Neither case finds the own entry. In the first, cabinet 9 is not in the list. In the second,
    // 20 bytes of arcade ids exceed the four words and are left out, so the -5 set below stays and
    // nothing matches 0x1234.
    struct Case {
        int arcadeLength;
        int dstCabinet;
        int myIndex;
        int32_t arcade1;
    } cases[] = {{16, 9, -1, 0x1234}, {20, 1, -1, -5}};
    for (const Case& c : cases) {
        j.ArcadeId[1] = -5;
        j.MyIndex = 7;
        // Five words, so that Pack has 20 real bytes to read in the second case. The first case
        // uses only 16 of them.
        const int32_t longer[5] = {0x1111, 0x1234, 0, 0, 0};
        Sent(NETREQ_PARTYSESSION_JOIN, &j);
        Answer(120,
               Pk::Pack("CHCBBBBB", 1, 0x4321, 2, 16u, human, 16u, order, unsigned(c.arcadeLength), longer, 16u,
                        cabinet, 32u, seed),
               0x1234, c.dstCabinet);
        EXPECT_EQ(j.MyIndex, c.myIndex);
        EXPECT_EQ(j.ArcadeId[1], c.arcade1) << "a block longer than its words leaves them";
        EXPECT_EQ(j.Cabinet[0], 2) << "the other blocks are still copied";
    }
}

TEST_F(Messages, ReflectPlainOrDeflated)
{
    static PartyReflectRecord r = {};
    r.SessionId = 0x55;
    r.Mask = 0x0F;
    r.Length = 12 + 24;
    for (int i = 0; i < 36; ++i) {
        r.Block[i] = uint8_t(i);
    }
    m_master.OnCode(114, {{114, Pk::Pack("C", 1)}});
    m_master.OnCode(118, {{118, Pk::Pack("C", 1)}});
    // Both kinds send the same fields from the same record. Only the block differs, plain as B or
    // deflated as Z.
    EXPECT_EQ(Sent(NETREQ_PARTYSESSION_REFSEND, &r), Code(114) + Pk::Pack("HLB", 0x55, 0x0F, 36u, r.Block));
    EXPECT_EQ(Sent(NETREQ_PARTYSESSION_REFSEND_ZIPPED, &r), Code(118) + Pk::Pack("HLZ", 0x55, 0x0F, 36u, r.Block));
    Sync();
    Frame();
    EXPECT_EQ(r.Result, 1);
}

TEST_F(Messages, MobilePropertyKeepsQuestionsThatFitAndNoAccessCodeInTheLog)
{
    static MobilePropertyRecord m;
    memset(&m, 0, sizeof(m));
    m.AccessCode = 0x13572468;
    m_master.OnCode(135, {});
    // The capture has to begin before the request, so that the log lines of sending are searched
    // for the access code too.
    wztest::StderrCapture err;
    EXPECT_EQ(Sent(NETREQ_GET_MOBILE_PROPERTY, &m), Code(135) + Pk::Pack("L", 0x13572468));
    const std::string question(1312, 'Q');
    const std::string custom(50, 'c');
    const std::string head = Pk::Pack("CLHHHHL32SCHCL", 1, 77, 1, 2, 3, 4, 88, "TEAM", 5, 6, 7, 8);
    const std::string tail = Pk::Pack("ZZZ", 50u, custom.data(), 3u, "abc", 0u, nullptr);
    Answer(135, head + Pk::Pack("Z", 1312u, question.data()) + tail);
    EXPECT_EQ(m.Status, 1);
    EXPECT_EQ(m.MobileId, 77);
    EXPECT_EQ(m.BoardFrame, 4);
    EXPECT_STREQ(m.TeamName, "TEAM");
    EXPECT_EQ(m.EmblemFrame, 5);
    EXPECT_EQ(m.TeamQueId, 8);
    EXPECT_EQ(m.TeamQueSize, 1312);
    EXPECT_EQ(m.TeamQuestion[1311], 'Q');
    EXPECT_EQ(m.Custom0Length, 40) << "cut to 40";
    EXPECT_EQ(m.Custom1Length, 3);
    EXPECT_EQ(m.Custom2Length, 0);
    EXPECT_TRUE(err.Contains("TeamQuestion Size OK 1312"));

    // A question beyond what one message can carry inflated is refused with the reply.
    m.TeamQueSize = -7;
    Sent(NETREQ_GET_MOBILE_PROPERTY, &m);
    // The 1500 bytes need RawZ, since the normal packer would not build such a field. The rest of
    // the reply is well formed, so the refusal comes from the question alone.
    Answer(135, head + RawZ(std::string(1500, 'R')) + tail);
    EXPECT_EQ(m.Status, -1);
    EXPECT_EQ(m.TeamQueSize, -7) << "the length word is left as it was";
    // The Q is left from the first answer, so no byte of the refused question was written.
    EXPECT_EQ(m.TeamQuestion[0], 'Q');

    const std::string text = err.Take();
    EXPECT_NE(text.find("MobileId    : 4d"), std::string::npos);
    // The two strings are the same access code in hexadecimal and in decimal.
    for (const char* code : {"13572468", "324478056"}) {
        EXPECT_EQ(text.find(code), std::string::npos) << "the access code never reaches the log";
    }
}

TEST_F(Messages, PlayBonusPrizeIsSignExtended)
{
    GainPlayBonusRecord b = {};
    b.UserId = 1;
    b.MobileId = 2;
    b.TeamId = 3;
    b.LeagueGroup = 4;
    b.PlayNum = 1;
    b.ChampNum = 1;
    b.Doubles = 0;
    b.SetPrize(-5);
    b.ContiDays = 12;
    m_master.OnCode(57, {});
    const std::string sent = Sent(NETREQ_GAIN_PLAY_BONUS0, &b);
    EXPECT_EQ(sent, Code(57) + Pk::Pack("LLLCHHHQH", 1, 2, 3, 4, 1, 1, 0, int64_t(-5), 12));
    // The prize starts after the command byte, three L (12 bytes), one C and three H (6 bytes), at
    // offset 20. The high byte is sent first, so -5 reads as seven FF and then FB.
    EXPECT_EQ(sent.substr(1 + 12 + 1 + 6, 8), std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFB", 8));
    Answer(57, Pk::Pack("CHHHH", 1, 10, 20, 30, 150));
    EXPECT_EQ(b.Result, 1);
    EXPECT_EQ(b.Keisu, 150);
}

TEST_F(Messages, PasswordsOfSixteenAndFifteen)
{
    int32_t lookup[13] = {};
    memcpy(&lookup[1], "ABCDEFGHIJKLMNOP", 16);
    m_master.OnCode(61, {});
    EXPECT_EQ(Sent(NETREQ_GET_USERID_PW, lookup), Code(61) + "ABCDEFGHIJKLMNOP");
    // Filled with 0x7F so that a zero byte found here later can only be the terminator. The
    // sixteen characters fill words 8 to 11, and the next byte is the first of word 12.
    lookup[12] = 0x7F7F7F7F;
    Answer(61, Pk::Pack("CL16S", 1, 99, "QRSTUVWXYZ012345"));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&lookup[8])), "QRSTUVWXYZ012345");
    EXPECT_EQ(lookup[12] & 0xFF, 0) << "the terminator lands in the record's fifth word";

    int32_t change[8] = {};
    change[1] = 42;
    memcpy(&change[2], "ABCDEFGHIJKLMNOP", 16);
    change[6] = 0x13572468;
    m_master.OnCode(13, {});
    // Here the sixteenth character, P, is replaced by a zero. The explicit length 16 keeps that
    // zero in the expected string.
    EXPECT_EQ(Sent(NETREQ_CHANGE_PASSWORD_TO_CARD, change),
              Code(13) + Pk::Pack("L", 42) + std::string("ABCDEFGHIJKLMNO\0", 16) + Pk::Pack("L", 0x13572468));
}

TEST_F(Messages, ProtocolOneLayouts)
{
    static int32_t w[300];
    memset(w, 0, sizeof(w));
    for (int k : {38, 50}) {
        m_master.OnCode(NetCmd_GetKindCode(k), {});
        w[1] = 0x2222;
        EXPECT_EQ(Sent(k, w)[0], char(k == 38 ? 188 : 190)) << k;
    }

    // Genre commit: the words of the record in the order of the layout.
    for (int i = 0; i < 120; ++i) {
        // Each word holds its own index, so the numbers in the expected messages below are also
        // the positions in the record.
        w[i] = i;
    }
    m_master.OnCode(136, {});
    // Word 2 is not sent. The M areas count bytes: 200 are words 7 to 56, then 100 each are words
    // 57 to 81 and 82 to 106, and single words go on at 107.
    EXPECT_EQ(Sent(NETREQ_COMMIT_USERGENREDATA1, w),
              Code(136) + Pk::Pack("LLLLC200M100M100MCHHHHHHHHHH", 1, 3, 4, 5, 6, &w[7], &w[57], &w[82], 107, 108, 109,
                                   110, 111, 112, 113, 114, 115, 116, 117));

    // Party join of the older set: members' words interleave.
    m_master.OnCode(100, {});
    const std::string join = Sent(NETREQ_PARTY_JOIN, w);
    // The 16M area is words 11 to 14. From 21 on, each of the four members takes one word from
    // each of three groups of four: 21, 25, 29, then 22, 26, 30, and so on.
    EXPECT_EQ(join, Code(100) + Pk::Pack("CLCHCCCHCC16MCLLLLLLHCLHCLHCLHC", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, &w[11], 15,
                                         16, 17, 18, 19, 20, 21, 25, 29, 22, 26, 30, 23, 27, 31, 24, 28, 32));

    // Oversized reply blocks.
    memset(w, 0x5A, sizeof(w));
    m_master.OnCode(201, {});
    Sent(NETREQ_UPDATE_USEREVENTDATA, w);
    const std::string block200(200, 'e');
    Answer(201, Pk::Pack("CB", 1, 200u, block200.data()));
    EXPECT_EQ(w[0], 1);
    // The length word is set to the limit of 128 although 200 bytes came. The area is words 14 to
    // 45, and its first and last words keep the fill.
    EXPECT_EQ(w[13], 128);
    EXPECT_EQ(w[14], 0x5A5A5A5A) << "nothing copied";
    EXPECT_EQ(w[45], 0x5A5A5A5A);

    memset(w, 0x5A, sizeof(w));
    m_master.OnCode(204, {});
    Sent(NETREQ_UPDATE_EVENTFLOORSTATUS, w);
    const std::string block401(401, 'f');
    Answer(204, Pk::Pack("CLLB", 1, 6, 7, 401u, block401.data()));
    EXPECT_EQ(w[5], 2);
    for (int i = 8; i <= 108; ++i) {
        ASSERT_EQ(w[i], 0x5A5A5A5A) << i;
    }
    const std::string block400(400, 'g');
    Sent(NETREQ_UPDATE_EVENTFLOORSTATUS, w);
    Answer(204, Pk::Pack("CLLB", 1, 6, 7, 400u, block400.data()));
    EXPECT_EQ(w[5], 1);
    // Word 8 is the length and words 9 to 108 the 400 bytes of the area, so a block of exactly 400
    // is taken to its last byte.
    EXPECT_EQ(w[8], 400);
    EXPECT_EQ(w[108] & 0xFF, 'g');
}

} // namespace
