// netmsg_player_test.cpp -- the player-data, competition and pair messages on the wire: what is
// sent from a record and what a reply leaves in it
#include <algorithm>
#include <cstring>
#include <memory>

#include "netcmd/internal/netmsg.h"
#include "netcmd/netcmd_testing.h"
#include "netcmd/netport.h"
#include "netcmd/netrecords.h"
#include "netcmd/playermsgs.h"
#include "network/system/net_pack.h"

namespace {

using netcmdtest::LinkFixture;
using Reply = CFakeStoreMaster::Reply;

// The tests share one round trip: a canned answer is set with OnCode, Ask sends the record and
// waits for that answer, and Sent then reads back what went out. OnCode must come before Ask,
// because Ask runs frames until the answer has been taken.
class PlayerMessages : public LinkFixture {
protected:
    // Queues a record and runs frames until its status word has left 0 (and 2).
    template <class R>
    int32_t Ask(int32_t kind, R& record)
    {
        // The wait below ends on any status other than 0 and 2, so a 1 left from an earlier
        // request would end it before the new answer came.
        record.Status = 0;
        NetCmd_Queue(kind, &record, NETITEM_PLAIN);
        // Status 2 means that some parts of a list are in and more are to follow, so it does not
        // end the wait.
        FrameUntil([&] { return record.Status != 0 && record.Status != 2; });
        return record.Status;
    }
    // The body of the last request of a code, unpacked with its layout.
    template <class... A>
    bool Sent(int code, const char* layout, A... targets)
    {
        // This also keeps back() below from being called on an empty list of requests.
        if (!WaitRequestOf(code)) {
            return false;
        }
        const std::string m = RequestsOf(code).back().message;
        char full[128];
        // The code is written into the layout in decimal, followed by E: code 107 with layout L
        // gives the header and then 107EL. UnPack thus checks the code as well as the body, and
        // returns 1 only when the whole message fits.
        snprintf(full, sizeof(full), NET_LAYOUT_HEADER "%dE%s", code, layout);
        return UnPack(m.data(), int(m.size()), full, targets...) == 1;
    }
};

TEST_F(PlayerMessages, ApplicationBlocksUpToAThousandBytes)
{
    const std::string kept(1000, 'a');
    // In these layouts C takes one value, while B and Z each take two, a length in bytes and a
    // pointer.
    m_master.OnCode(107, {{107, CFakeStoreMaster::Pack("CB", 1, 1000u, kept.data())}});
    auto rec = std::make_unique<AppDataRecord>();
    rec->UserId = 42;
    EXPECT_EQ(Ask(98, *rec), 1);
    EXPECT_EQ(rec->Length, 1000);
    EXPECT_EQ(rec->Data[999], 'a');
    int32_t uid = 0;
    ASSERT_TRUE(Sent(107, "L", &uid));
    EXPECT_EQ(uid, 42);

    const std::string over(1001, 'b');
    m_master.OnCode(107, {{107, CFakeStoreMaster::Pack("CB", 1, 1001u, over.data())}});
    // Data still holds the 'a' bytes of the first answer. Only after clearing it does a 0 in
    // Data[0] show that the refused block was not copied.
    memset(rec.get(), 0, sizeof(*rec));
    EXPECT_EQ(Ask(98, *rec), -1) << "1001 bytes are refused";
    EXPECT_EQ(rec->Data[0], 0) << "nothing copied";
}

TEST_F(PlayerMessages, ListsAndSummariesInParts)
{
    const uint16_t ids[3] = {110, 120, 130};
    // The fields are status, part number from 1, number of parts, and a block of 2 bytes, which is
    // one id. Number 12 lies beyond the 3 parts and must not disturb the list, and the second copy
    // of part 2 must not count as the missing part 3.
    m_master.OnCode(163, {{163, CFakeStoreMaster::Pack("CCCZ", 1, 1, 3, 2u, &ids[0])},
                          {163, CFakeStoreMaster::Pack("CCCZ", 1, 12, 3, 2u, &ids[1])}, // no buffer of its own
                          {163, CFakeStoreMaster::Pack("CCCZ", 1, 2, 3, 2u, &ids[1])},
                          {163, CFakeStoreMaster::Pack("CCCZ", 1, 2, 3, 2u, &ids[1])}, // sent twice
                          {163, CFakeStoreMaster::Pack("CCCZ", 1, 3, 3, 2u, &ids[2])}});
    NetListRecord list{};
    // The start value 2 is neither of the expected results, 1 for a list and 0 for none, so the
    // checks show that the reply wrote the field.
    list.Present = 2;
    // Ask would return only the final status. Queuing by hand lets the loop below see the values
    // on the way.
    NetCmd_Queue(122, &list, NETITEM_PLAIN);
    std::vector<int32_t> statuses;
    FrameUntil([&] {
        // Only changes are noted, so a status that lasts many frames gives one entry, as in 0, 2,
        // 1.
        if (statuses.empty() || statuses.back() != list.Status) {
            statuses.push_back(list.Status);
        }
        return list.Status == 1 || list.Status == -1;
    });
    EXPECT_EQ(statuses.back(), 1);
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), 2), statuses.end()) << "parts before the last read 2";
    EXPECT_EQ(list.Present, 1);
    EXPECT_EQ(list.PartCount, 3);
    for (int p = 0; p < 3; ++p) {
        ASSERT_NE(list.Parts[p], nullptr);
        EXPECT_EQ(list.Parts[p]->Count, 1);
        // Part number p + 1 lands in Parts[p], whatever stood between the parts on the wire.
        EXPECT_EQ(list.Parts[p]->Values[0], ids[p]);
    }
    // The parts hang from the record by pointer and have to be given back before it goes out of
    // scope.
    list.FreeParts();

    m_master.OnCode(163, {{163, CFakeStoreMaster::Pack("CCCZ", 0, 1, 1, 0u, nullptr)}});
    NetListRecord none{};
    none.Present = 2;
    EXPECT_EQ(Ask(122, none), 1);
    EXPECT_EQ(none.Present, 0) << "status 0: no list";
    EXPECT_EQ(none.Parts[0], nullptr);

    // Four parts of 600, 600, 600 and 200 bytes: the third would reach 1600 and is skipped.
    const std::string p600(600, 'x'), p200(200, 'y');
    std::vector<Reply> parts;
    for (int i = 1; i <= 4; ++i) {
        const std::string& s = i == 4 ? p200 : p600;
        // The bytes kept run 600, 1200, still 1200 after the third part, then 1400 with the
        // fourth. A part without room is left out whole, and a later, smaller one is still taken.
        parts.push_back({168, CFakeStoreMaster::Pack("CCCCZ", 1, i, 4, 1, unsigned(s.size()), s.data())});
    }
    m_master.OnCode(168, parts);
    auto sum = std::make_unique<SummaryRecord>();
    EXPECT_EQ(Ask(138, *sum), 1);
    EXPECT_EQ(sum->Present, 1);
    EXPECT_EQ(sum->A.Size1, 1400);
    EXPECT_EQ(sum->A.Array1[1199], 'x');
    // Byte 1200 is the first of the fourth part: it follows the second part directly, with no gap
    // for the skipped one.
    EXPECT_EQ(sum->A.Array1[1200], 'y');
    EXPECT_EQ(sum->A.Array1[1399], 'y');
}

TEST_F(PlayerMessages, TournamentFloorsTravelOneHigher)
{
    m_master.OnCode(92, {{92, CFakeStoreMaster::Pack("C", 1)}});
    TaikaiDataRecord rec{};
    rec.UserId = 5;
    rec.EventId = 77;
    rec.Floor = 4;
    rec.FloorMax = 9;
    const int32_t floors[2] = {4, 9};
    // The event block carries the floors a second time, as its third and fourth words (bytes 8 to
    // 15). Both places have to be raised alike.
    memcpy(rec.Event + 8, floors, sizeof(floors));
    rec.EventLength = 48;
    rec.BlockLength = 7;
    rec.Block[0] = 3;
    EXPECT_EQ(Ask(130, rec), 1);
    int32_t uid = 0, id = 0, region = 0, floor = 0, floorMax = 0, stamp = 0, blockLength = 0, zLength = 0;
    char nick[80] = {};
    // UnPack is given bare pointers and no room sizes, so each target is as large as the largest
    // block a message can hold.
    uint8_t block[NET_PACK_BLOCK_MAX], event[NET_PACK_BLOCK_MAX];
    // The targets follow the layout one by one, with B and Z taking a length and an area each. H
    // reads the two floors and the C after them reads stamp.
    ASSERT_TRUE(Sent(92, "LL64SCHHCBZ", &uid, &id, nick, &region, &floor, &floorMax, &stamp, &blockLength, block,
                     &zLength, event));
    EXPECT_EQ(id, 77);
    EXPECT_EQ(floor, 5);
    EXPECT_EQ(floorMax, 10);
    int32_t sentFloors[2];
    memcpy(sentFloors, event + 8, sizeof(sentFloors));
    // The copy inside the event block is raised too, 4 to 5 and 9 to 10.
    EXPECT_EQ(sentFloors[0], 5);
    EXPECT_EQ(sentFloors[1], 10);
    EXPECT_EQ(blockLength, 7);
    EXPECT_EQ(rec.Floor, 4) << "the record keeps its floors: a second send is not raised twice";
    EXPECT_EQ(rec.FloorMax, 9);

    // The update lowers the floors it receives, and only when a record came.
    const int32_t received[12] = {77, 0, 11, 20};
    // The 48 bytes are the twelve words of received, so its floors 11 and 20 again lie at byte 8.
    m_master.OnCode(209, {{209, CFakeStoreMaster::Pack("CZ", 1, 48u, received)}});
    TaikaiDataRecord up{};
    EXPECT_EQ(Ask(131, up), 1);
    memcpy(sentFloors, up.Event + 8, sizeof(sentFloors));
    EXPECT_EQ(sentFloors[0], 10);
    EXPECT_EQ(sentFloors[1], 19);
    // With no bytes received, lowering the zeroed event would leave -1, so the 0 read below shows
    // that the step was left out.
    m_master.OnCode(209, {{209, CFakeStoreMaster::Pack("CZ", 1, 0u, nullptr)}});
    TaikaiDataRecord empty{};
    EXPECT_EQ(Ask(131, empty), 1);
    memcpy(sentFloors, empty.Event + 8, sizeof(sentFloors));
    EXPECT_EQ(sentFloors[0], 0) << "an empty block leaves them";
}

TEST_F(PlayerMessages, WeeklyDatesInJapanTime)
{
    // 2009-03-05 00:00 Japan time is 15:00 UTC the day before; an hour earlier is still the 4th.
    const int32_t midnight = int32_t(wztest::JapanMicro(2009, 3, 5, 0, 0, 0) / netcmdtest::kSec);
    // The two dates travel as seconds since 1970, one hour apart on either side of midnight in
    // Japan.
    m_master.OnCode(55, {{55, CFakeStoreMaster::Pack("CLLLLZ", 1, 7, 1203, midnight, midnight - 3600, 0u, nullptr)}});
    WeeklyDataRecord rec{};
    EXPECT_EQ(Ask(144, rec), 1);
    // A date is kept as the decimal number yyyymmdd. Worked out in UTC, this one would come out as
    // 20090304, so the check holds only with the nine hours added.
    EXPECT_EQ(rec.StartDate, 20090305);
    EXPECT_EQ(rec.EndDate, 20090304);
    // The words are not stored in wire order: the first, 7, goes to Word3 and the second, 1203, to
    // Word2.
    EXPECT_EQ(rec.Word3, 7);
    EXPECT_EQ(rec.Word2, 1203);
}

TEST_F(PlayerMessages, StatisticsAndPairBlocksStayInTheirAreas)
{
    // A genre block inflating to 40 bytes: 40 copied, the rest zero.
    const std::string forty(40, 'g');
    m_master.OnCode(108, {{108, CFakeStoreMaster::Pack("CZ", 1, 40u, forty.data())}});
    GenreDataRecord genre{};
    // The 0x55 bytes stand in for an earlier reply. Byte 40 can read 0 only if the area is cleared
    // beyond the 40 bytes received.
    memset(genre.Data, 0x55, sizeof(genre.Data));
    EXPECT_EQ(Ask(100, genre), 1);
    EXPECT_EQ(genre.Data[39], 'g');
    EXPECT_EQ(genre.Data[40], 0) << "nothing of an earlier reply remains";

    const std::string two(200, 'm');
    m_master.OnCode(49, {{49, CFakeStoreMaster::Pack("CHHZ", 1, 3, 4, 200u, two.data())}});
    PairModeRecord mode{};
    EXPECT_EQ(Ask(152, mode), 1);
    EXPECT_EQ(mode.Words[0], 3);
    EXPECT_EQ(mode.Data[127], 'm') << "cut to 128";

    // A 64-character pair name: its terminator does not land on the pair id.
    const std::string name(64, 'N');
    // The pair id comes before the name in the layout, so it is already stored when the name is
    // written, and a terminator one byte too far could spoil it.
    m_master.OnCode(45, {{45, CFakeStoreMaster::Pack("CCL64SCZ", 1, 1, 0x123456, name.c_str(), 2, 0u, nullptr)}});
    PairBasicRecord basic{};
    EXPECT_EQ(Ask(150, basic), 1);
    EXPECT_EQ(basic.PairId, 0x123456);
    EXPECT_EQ(basic.Leader, 1);
    // The last N gives way to the terminator: 63 characters and the zero make up the 64 bytes.
    EXPECT_EQ(strlen(basic.Name), 63u);

    // A ranking answer longer than the pair record's room stays in it.
    const std::string big(600, 'r');
    m_master.OnCode(59, {{59, CFakeStoreMaster::Pack("CB", 1, 600u, big.data())}});
    PairRankingRecord ranking{};
    EXPECT_EQ(Ask(157, ranking), 1);
    // The length kept is that of the record's own room, not the 600 bytes sent.
    EXPECT_EQ(ranking.ResultLength, 12);
}

// Replies of words and one block: each word lands in its field, the block in its area with the
// length kept (cut to the area).
TEST_F(PlayerMessages, BlockRepliesFillTheirFields)
{
    const std::string block(500, 'k');
    {
        m_master.OnCode(NetCmd_GetKindCode(132),
                        {{NetCmd_GetKindCode(132), CFakeStoreMaster::Pack("CLLZ", 1, 70000, -3, 500u, block.data())}});
        TaikaiFloorRecord floor{};
        EXPECT_EQ(Ask(132, floor), 1);
        EXPECT_EQ(floor.ReplyCode, 1);
        EXPECT_EQ(floor.ValueA, 70000);
        EXPECT_EQ(floor.ValueB, -3);
        EXPECT_EQ(floor.Length, 400) << "cut to the block's 400 bytes";
        EXPECT_EQ(floor.Block[399], 'k');
    }
    // The two sector records are separate types with the same reply, so the table holds pointers
    // to their fields and one loop checks both. The records must exist before the table is filled
    // and outlive the loop.
    struct Sector {
        int32_t kind;
        int32_t* reply;
        int32_t* words;
        int32_t* a;
        int32_t* b;
        int32_t* length;
        uint8_t* area;
    };
    auto special = std::make_unique<SpecialSectorRecord>();
    auto weekly = std::make_unique<WeeklySectorRecord>();
    const Sector sectors[] = {
        {137, &special->ReplyCode, special->Summary, &special->ValueA, &special->ValueB, &special->Length,
         special->Block},
        {146, &weekly->ReplyCode, weekly->Values, &weekly->ValueA, &weekly->ValueB, &weekly->Length, weekly->Block},
    };
    for (const Sector& s : sectors) {
        SCOPED_TRACE(s.kind);
        const int32_t code = NetCmd_GetKindCode(s.kind);
        // 99999 and 777777 do not fit in 16 bits, so they survive only if their fields are read as
        // L. The block is 3 bytes, well within the area.
        m_master.OnCode(code, {{code, CFakeStoreMaster::Pack("CCHLCHLLLZ", 2, 11, 1234, 99999, 13, 4321, 777777, 5, 6,
                                                             3u, block.data())}});
        int32_t* status = s.kind == 137 ? &special->Status : &weekly->Status;
        *status = 0;
        // Ask is a template on the record type, which is not fixed inside this loop, so its steps
        // are repeated here. The casts give both branches the one type that the conditional needs.
        NetCmd_Queue(s.kind, s.kind == 137 ? static_cast<void*>(special.get()) : static_cast<void*>(weekly.get()),
                     NETITEM_PLAIN);
        FrameUntil([&] { return *status != 0 && *status != 2; });
        EXPECT_EQ(*status, 1);
        EXPECT_EQ(*s.reply, 2);
        const int32_t want[6] = {11, 1234, 99999, 13, 4321, 777777};
        for (int i = 0; i < 6; i++) {
            EXPECT_EQ(s.words[i], want[i]) << i;
        }
        EXPECT_EQ(*s.a, 5);
        EXPECT_EQ(*s.b, 6);
        EXPECT_EQ(*s.length, 3);
        EXPECT_EQ(s.area[2], 'k');
    }
    // Reply code 4 is stored as it came while the request itself still ends with status 1. The 90
    // bytes are cut to 80.
    m_master.OnCode(NetCmd_GetKindCode(126),
                    {{NetCmd_GetKindCode(126), CFakeStoreMaster::Pack("CB", 4, 90u, block.data())}});
    CustomDataRecord custom{};
    EXPECT_EQ(Ask(126, custom), 1);
    EXPECT_EQ(custom.ReplyCode, 4);
    EXPECT_EQ(custom.Length, 80);
    m_master.OnCode(NetCmd_GetKindCode(96),
                    {{NetCmd_GetKindCode(96), CFakeStoreMaster::Pack("CZ", 1, 300u, block.data())}});
    auto basic = std::make_unique<BasicDataRecord>();
    EXPECT_EQ(Ask(96, *basic), 1);
    EXPECT_EQ(basic->ImageLength, 300);
    EXPECT_EQ(basic->Image[299], 'k');
}

TEST_F(PlayerMessages, RankingEntryFromTheBody)
{
    m_master.OnCode(33, {{33, CFakeStoreMaster::Pack("C", 1)}});
    UserRankEntryBody body{};
    body.UserId = 9;
    strcpy(body.Name, "NAME");
    strcpy(body.ShopName, "SHOP");
    body.PlaceId = 0x1234;
    body.Region = 13;
    // Exp holds a 64-bit value with the low word first: 1 and 0x89ABCDEF travel as 0x189ABCDEF.
    // The low word has its top bit set, so joining the words with sign extension would spoil the
    // high one.
    body.Exp[0] = 0x89ABCDEF;
    body.Exp[1] = 1;
    body.Rank = 41;
    body.RecentRate = 7500;
    EXPECT_EQ(Ask(105, body), 1);
    int32_t uid = 0, place = 0, region = 0, pref = 0, chara = 0, power = 0, league = 0, rank = 0, rate = 0, zero = 0;
    int64_t exp = 0;
    // Both buffers are larger than the 16 and 64 characters of the layout, which leaves room for a
    // terminator after a full field.
    char name[20] = {}, shop[80] = {};
    ASSERT_TRUE(Sent(33, "L16S64SHCCCQLCCHL", &uid, name, shop, &place, &region, &pref, &chara, &exp, &power, &league,
                     &rank, &rate, &zero));
    EXPECT_EQ(uid, 9);
    EXPECT_STREQ(name, "NAME");
    EXPECT_STREQ(shop, "SHOP");
    EXPECT_EQ(place, 0x1234);
    EXPECT_EQ(exp, 0x189ABCDEFll);
    EXPECT_EQ(rank, 41);
    EXPECT_EQ(rate, 7500);
}

} // namespace
