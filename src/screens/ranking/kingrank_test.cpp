// kingrank_test.cpp -- the King of Kings list: the 21 values of an entry, the range checks with
// their log lines, the reader's refusals in their order, the shop's
// line breaks, and the delivered file falling back to the shipped one on a clean table
#include "screens/ranking/kingrank.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/ranking/rankevent.h"
#include "screens/ranking/ranking_testing.h"
#include "tools/devdata/rankingdata.h"

namespace {

using wzdev::RankingSection;
using wzdev::RankingValue;
using wzdev::RankNum;
using wzdev::RankText;

RankingSection List(int32_t n, int32_t first = 0)
{
    RankingSection s{"RANKDATA", {}};
    for (int32_t i = 0; i < n; ++i) {
        s.entries.push_back({"PLDATA", "twrank", wzdev::KingRankValues(first + i)});
    }
    return s;
}

std::string File(const RankingSection& list)
{
    return wzdev::RankingFileText({wzdev::RankingDates({{2026, 12, 3}}), list});
}

struct Read {
    int32_t ok;
    std::string log;
};
Read ReadText(const std::string& text)
{
    wztest::LogCapture log(3);
    const int32_t ok = KingRank_ReadText(text.c_str());
    return {ok, log.Text()};
}

TEST(KingRank, TheValuesOfAnEntry)
{
    RankingSection list = List(3);
    std::vector<RankingValue>& v = list.entries[2].values;
    v[2] = RankText("A#B");
    v[3] = RankNum(12345678901LL);
    v[4] = RankText("100.00");
    for (int32_t k = 5; k <= 20; ++k) {
        v[size_t(k)] = RankNum(100 + k);
    }
    v[18] = RankNum(65536 + 2005); // the accessory keeps its low 16 bits
    for (int32_t i = 0; i < KINGRANK_RECORDS; ++i) {
        g_KingRankTable[i].Reset(i);
    }
    ASSERT_EQ(ReadText(File(list)).ok, 1);
    EXPECT_EQ(g_iRankYear * 10000 + g_iRankMonth * 100 + g_iRankDay, 20261203);
    const KingRankRecord& r = g_KingRankTable[2];
    EXPECT_STREQ(r.m_szName, "プレイヤー3");
    EXPECT_STREQ(r.m_szPlace, "北海道");
    EXPECT_STREQ(r.m_szShop, "A\nB");
    EXPECT_EQ(r.m_ullPower, 12345678901ULL);
    EXPECT_EQ(r.m_iGetPtRate, 10000);
    const int32_t KingRankRecord::*fields[] = {
        &KingRankRecord::m_iKingCnt,    &KingRankRecord::m_iRank,        &KingRankRecord::m_iCharaId,
        &KingRankRecord::m_iClotheType, &KingRankRecord::m_iClotheColor, &KingRankRecord::m_iHeadType,
        &KingRankRecord::m_iHeadColor,  &KingRankRecord::m_iHandType,    &KingRankRecord::m_iHandColor,
        &KingRankRecord::m_iHairColor,  &KingRankRecord::m_iEyeColor,    &KingRankRecord::m_iGlassType,
        &KingRankRecord::m_iGlassColor};
    for (int32_t k = 0; k < 13; ++k) {
        EXPECT_EQ(r.*fields[k], 105 + k) << "value " << 5 + k;
    }
    EXPECT_EQ(r.m_iAccessory, 2005);
    EXPECT_EQ(r.m_iDayOfKing, 119);
    EXPECT_EQ(r.m_iLastPos, 120);
    EXPECT_EQ(r.m_iPos, 2); // never from the file
}

TEST(KingRank, ShopLineBreaksAndTwoByteCharacters)
{
    RankingSection list = List(1);
    list.entries[0].values[2] = RankText(std::string("\x81\x23#x\xE0#", 6));
    ASSERT_EQ(ReadText(File(list)).ok, 1);
    EXPECT_EQ(std::string(g_KingRankTable[0].m_szShop), std::string("\x81\x23\nx\xE0#", 6));
}

struct Refusal {
    const char* name;
    std::string text;
    const char* line;
};

RankingSection With(int32_t entry, int32_t value, const RankingValue& v)
{
    RankingSection s = List(2);
    s.entries[size_t(entry)].values[size_t(value)] = v;
    return s;
}

std::vector<Refusal> Refusals()
{
    RankingSection shortEntry = List(2);
    shortEntry.entries[1].values.pop_back();
    RankingSection wrongKind = List(1);
    wrongKind.entries[0].kind = "gnrank";
    RankingSection noKind = List(1);
    noKind.entries[0].kind = "";
    RankingSection wrongName = List(1);
    wrongName.entries[0].name = "PLAYER";
    return {
        {"cnt51", File(List(51)), "RANKING : RANKING DATA CNT > 50 [51]"},
        {"none", File(List(0)), "RANKING : NONPLAYER RANKING DATA"},
        {"shortEntry", File(shortEntry), "RANKING : Child Size ERROR"},
        {"wrongKind", File(wrongKind), "RANKING : not twrank"},
        {"noKind", File(noKind), "RANKING : not twrank"},
        {"notPlData", File(wrongName), "RANKING : not PL_DATA"},
        {"name128", File(With(1, 0, RankText(std::string(128, 'n')))), "RANKING : name string over"},
        {"place128", File(With(1, 1, RankText(std::string(128, 'p')))), "RANKING : place string over"},
        {"shop128", File(With(1, 2, RankText(std::string(128, 's')))), "RANKING : shop string over"},
        {"rate9", File(With(1, 4, RankText("123456.78"))), "RANKING : rate string over"},
        {"threeSections", wzdev::RankingFileText({wzdev::RankingDates({{2026, 1, 1}}), List(1), List(1)}),
         "RANKING : childsize error [3]"},
        {"shortDate", wzdev::RankingFileText({{"DATEDATA", {{"DATE", "date", {RankNum(2026), RankNum(1)}}}}, List(1)}),
         "RANKING : pDateInfo broke"},
        {"twoDates", wzdev::RankingFileText({wzdev::RankingDates({{2026, 1, 1}, {2026, 1, 2}}), List(1)}),
         "RANKING : childsize error_2 [2]"},
        {"syntax", "RANKING { DATEDATA { DATE(KIND=\"date\") { 1, 2, 3 } } RANKDATA { \"open", "RANKING : data broke"},
    };
}

TEST(KingRank, RefusedFilesAndTheirLines)
{
    for (const Refusal& c : Refusals()) {
        const Read r = ReadText(c.text);
        EXPECT_EQ(r.ok, 0) << c.name;
        EXPECT_NE(r.log.find(c.line), std::string::npos) << c.name << ": " << r.log;
    }
    // The count is looked at after the name, place and shop lengths: a short entry has its name
    // and place copied, its shop not; a short entry with a long name is refused for the name.
    RankingSection shortEntry = List(2);
    shortEntry.entries[1].values.pop_back();
    ASSERT_EQ(ReadText(File(shortEntry)).ok, 0);
    EXPECT_STRNE(g_KingRankTable[1].m_szName, "---");
    EXPECT_STRNE(g_KingRankTable[1].m_szPlace, "---");
    EXPECT_STREQ(g_KingRankTable[1].m_szShop, "---");
    shortEntry.entries[1].values[0] = RankText(std::string(128, 'n'));
    const Read longName = ReadText(File(shortEntry));
    EXPECT_NE(longName.log.find("RANKING : name string over"), std::string::npos);
    EXPECT_EQ(longName.log.find("Child Size ERROR"), std::string::npos);
    // The limits themselves are accepted.
    EXPECT_EQ(ReadText(File(With(1, 0, RankText(std::string(127, 'n'))))).ok, 1);
    EXPECT_EQ(ReadText(File(With(1, 4, RankText("12345.67")))).ok, 1);
    EXPECT_EQ(g_KingRankTable[1].m_iGetPtRate, 1234567);
    EXPECT_EQ(ReadText(File(With(1, 4, RankText("7")))).ok, 1);
    EXPECT_EQ(g_KingRankTable[1].m_iGetPtRate, 700);
}

TEST(KingRank, ChecksInPlaceWithTheirLines)
{
    KingRankRecord r;
    r.Reset(3);
    r.m_ullPower = 10000000000ULL;
    r.m_iGetPtRate = -1;
    r.m_iKingCnt = 1000000;
    r.m_iRank = 50;
    r.m_iDayOfKing = 1000;
    r.m_iCharaId = 0;
    r.m_iClotheType = 1;
    r.m_iHeadType = 0;
    r.m_iHandType = 7000;
    r.m_iAccessory = 1999;
    r.m_iHairColor = 4000;
    r.m_iClotheColor = 4030;
    r.m_iEyeColor = 17;
    r.m_iHandColor = 0;
    r.m_iHeadColor = 4031;
    wztest::LogCapture log(3);
    r.Check();
    EXPECT_EQ(r.m_ullPower, 9999999999ULL);
    EXPECT_EQ(r.m_iGetPtRate, 10000);
    EXPECT_EQ(r.m_iKingCnt, 999999);
    EXPECT_EQ(r.m_iRank, 0);
    EXPECT_EQ(r.m_iDayOfKing, 999);
    EXPECT_EQ(r.m_iCharaId, 1);
    EXPECT_EQ(r.m_iClotheType, 1000);
    EXPECT_EQ(r.m_iHeadType, 5000);
    EXPECT_EQ(r.m_iHandType, 6000);
    EXPECT_EQ(r.m_iAccessory, 2000);
    EXPECT_EQ(r.m_iHairColor, 4001);
    EXPECT_EQ(r.m_iClotheColor, 4030);
    EXPECT_EQ(r.m_iEyeColor, 4001);
    EXPECT_EQ(r.m_iHandColor, 4001);
    EXPECT_EQ(r.m_iHeadColor, 4001);
    const std::string t = log.Text();
    for (const char* line :
         {"RANKING : rank 3", "RANKING : illegal power 1410065408", "RANKING : illegal rate -1",
          "RANKING : illegal kingcnt 1000000", "RANKING : illegal rank 50", "RANKING : illegal day_of_king 1000",
          "RANKING : illegal rank 3,Num 1", "RANKING : illegal m_iClotheType", "RANKING : illegal rank 3,Num 7000",
          "RANKING : illegal m_iHandType", "RANKING : illegal rank 3,Num 1999", "RANKING : illegal m_iAccessory",
          "RANKING : illegal rank 3,Num 17", "RANKING : illegal m_iEyeColor ", "RANKING : illegal rank 3,Num 4031",
          "RANKING : illegal m_iHeadColor"}) {
        EXPECT_NE(t.find(line), std::string::npos) << line;
    }
    // The silent defaults: no line for the chara ID 0, the head type 0, the colours 4000 and 0.
    for (const char* quiet : {"illegal chara ID", "illegal m_iHeadType", "illegal m_iHairColor", "illegal m_iHandColor",
                              "illegal m_iClotheColor"}) {
        EXPECT_EQ(t.find(quiet), std::string::npos) << quiet;
    }
}

TEST(KingRank, TheShippedFileOnACleanTable)
{
    ranktest::Drives drives;
    // Delivered: entries 0-3 good, entry 4 too short; shipped: two entries from player 20 on.
    RankingSection broken = List(5, 10);
    broken.entries[4].values.resize(20);
    drives.Delivered("latestrank.txt", File(broken));
    drives.Shipped("defaultrank.txt", File(List(2, 20)));
    wztest::LogCapture log(3);
    KingRank_Load();
    EXPECT_STREQ(g_KingRankTable[0].m_szName, "プレイヤー21");
    EXPECT_STREQ(g_KingRankTable[2].m_szName, "---");
    EXPECT_EQ(g_KingRankTable[2].m_ullPower, 0u); // nothing of the broken file's third entry
    EXPECT_EQ(g_KingRankTable[3].m_iCharaId, 1);
    EXPECT_EQ(g_KingRankTable[3].m_iKingCnt, 0);
    EXPECT_TRUE(log.Contains("RANKING : RANKING_DEVICENAME, latestrank.txt"));
    EXPECT_TRUE(log.Contains("RANKING : DATBNK_DEVICENAME, defaultrank.txt"));
    EXPECT_TRUE(log.Contains("RANKING : OK"));

    // Both refused: the reset table, its date 2010/7/1.
    drives.Shipped("defaultrank.txt", File(broken));
    KingRank_Load();
    EXPECT_STREQ(g_KingRankTable[0].m_szName, "---");
    EXPECT_EQ(g_KingRankTable[0].m_iKingCnt, 0);
    EXPECT_EQ(g_KingRankTable[49].m_iPos, 49);
    EXPECT_EQ(g_iRankYear * 10000 + g_iRankMonth * 100 + g_iRankDay, 20100701);

    // A good delivered file of ten records: the rest keep their reset values.
    drives.Delivered("latestrank.txt", File(List(10)));
    KingRank_Load();
    EXPECT_STREQ(g_KingRankTable[9].m_szName, "プレイヤー10");
    EXPECT_STREQ(g_KingRankTable[10].m_szName, "---");
    EXPECT_EQ(g_KingRankTable[10].m_iHairColor, 1);
}

} // namespace
