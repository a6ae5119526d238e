// picture_test.cpp -- the delivered pictures: today's list by kind, shop, prefecture and audience,
// the 256 cap, and the upkeep of the picture files with needlist.ini
#include "screens/notices/picture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/sysinfo.h"
#include "game/cgame.h"
#include "host/sysroot.h"
#include "testing/screenkit.h"
#include "testing/testing.h"
#include "tools/quizpack/quizpackwriter.h"

namespace {

// Runs the delivered-picture functions against files written under the test root. List writes the
// ini and WritePack the picture files; Get, Files and NeedList then read back what the functions
// made of them. Sections are numbered by their place in the vector, while the expectations name
// the file number that Pic puts in Pack. Region 13 from the constructor holds for the three tests;
// the shop's group id and the player data are set in the test that needs them. A later List
// replaces the ini, so a test can change the list midway.
class Pictures : public testing::Test {
protected:
    Pictures()
    {
        SysRoot_MakeDirs("/home/disk1/share/picture/");
        SysRoot_MakeDirs("/home/disk1/share/fdc/");
        SysInfo_SetRegion0("13");
    }
    // Sections "Picture001"... in the order given.
    void List(const std::vector<std::string>& sections, int32_t format = 100)
    {
        std::string t = "[General]\nFormatVersion=" + std::to_string(format) +
                        "\nPictureCount=" + std::to_string(sections.size()) + "\n";
        for (size_t i = 0; i < sections.size(); ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "[Picture%03zu]\n", i + 1);
            t += name + sections[i];
        }
        wztest::WriteFile(Host("/home/disk1//share/picture//picture35.ini"), t);
    }
    std::string Host(const char* p) { return env.Root().Host(p); }
    // Time holds the advert, notice and break seconds in that order, so "0 7 0" lists a picture
    // for kind 2 and "0 0 5" for kind 3. Text passed as extra must end its own lines.
    static std::string Pic(int32_t file, const char* date, const char* time, const char* extra = "")
    {
        return std::string("Date=") + date + "\nPack=" + std::to_string(file) + " 0\nTime=" + time + "\n" + extra;
    }
    std::vector<PictureEntry> Get(int32_t kind, int32_t date = 20261218)
    {
        // One entry more than the cap, zeroed: Picture_GetList leaves entries it does not write as
        // they were, so a fileNo of 0 ends the loop below even when 256 are filled.
        std::vector<PictureEntry> t(PICTURE_MAX + 1, PictureEntry{});
        Picture_GetList(t.data(), date, kind);
        std::vector<PictureEntry> out;
        for (const PictureEntry& e : t) {
            if (e.fileNo == 0) {
                break;
            }
            out.push_back(e);
        }
        return out;
    }
    std::vector<int32_t> Files(int32_t kind)
    {
        std::vector<int32_t> n;
        for (const PictureEntry& e : Get(kind)) {
            n.push_back(e.fileNo);
        }
        return n;
    }
    void WritePack(const std::string& sysPath, bool good)
    {
        QuizPack::PackWriter w;
        w.AddStored(std::vector<uint8_t>(16, 7));
        std::vector<uint8_t> b = w.Build();
        if (!good) {
            // Changing the last byte after Build keeps the file's length but breaks its content,
            // which the upkeep must notice.
            b.back() ^= 0xFF;
        }
        wztest::WriteFile(Host(sysPath.c_str()), std::string(b.begin(), b.end()));
    }
    std::string NeedList()
    {
        FILE* fp = std::fopen(Host("/home/disk1//share/picture//needlist.ini").c_str(), "rb");
        if (fp == nullptr) {
            // Keeps a list that does not exist apart from one that exists with nothing in it.
            return "(none)";
        }
        std::string s;
        for (int c; (c = std::fgetc(fp)) != EOF;) {
            s += char(c);
        }
        std::fclose(fp);
        return s;
    }
    wztest::ScreenEnv env;
};

TEST_F(Pictures, TodaysListByKindShopAndPrefecture)
{
    SysInfo_SetGroupId(reinterpret_cast<void*>(intptr_t(5)));
    // Seen from 18 December with shop 5 and prefecture 13: 2 ended on the 17th, 3 starts on the
    // 19th, 4 has notice seconds only, 6 names shop 9 alone and 8 names prefecture 14. 7 passes
    // because 5 is one of its two shops and its prefecture matches too. 4 starts and ends on the
    // 18th, so both end dates count as inside.
    List({Pic(1, "20261201 20261231", "5 0 0"), Pic(2, "20261201 20261217", "5 5 5"),
          Pic(3, "20261219 20261231", "5 5 5"), Pic(4, "20261218 20261218", "0 7 0"),
          Pic(5, "20261201 20261231", "5 0 0", "ShopMask=\n"), Pic(6, "20261201 20261231", "5 0 0", "ShopMask=9\n"),
          Pic(7, "20261201 20261231", "5 0 0", "ShopMask=9 5\nPerfMask=13\n"),
          Pic(8, "20261201 20261231", "5 0 0", "PerfMask=14\n")});
    EXPECT_EQ(Files(1), (std::vector<int32_t>{1, 5, 7}))
        << "yesterday's, tomorrow's, no advert time, other shop and prefecture out";
    EXPECT_EQ(Files(2), (std::vector<int32_t>{4}));
    // Kind 0 does not ask for advert seconds, so 4 joins the list, but period, shop and prefecture
    // still apply.
    EXPECT_EQ(Files(0), (std::vector<int32_t>{1, 4, 5, 7}));
    EXPECT_EQ(Files(4), (std::vector<int32_t>{}));
    const std::vector<PictureEntry> one = Get(1);
    EXPECT_EQ(one[0].advertSeconds, 5);
    List({Pic(1, "20261201 20261231", "5 0 0")}, 99);
    EXPECT_EQ(Files(0), (std::vector<int32_t>{})) << "FormatVersion 99 is refused";
    // 300 matching sections against a cap of 256: index 255 must be filled and index 256 still
    // zero. The spare entry lets a write past the cap show up here.
    std::vector<std::string> many(300, Pic(9, "20261201 20261231", "5 0 0"));
    List(many);
    std::vector<PictureEntry> t(PICTURE_MAX + 1, PictureEntry{});
    Picture_GetList(t.data(), 20261218, 1);
    EXPECT_EQ(t[PICTURE_MAX - 1].fileNo, 9);
    EXPECT_EQ(t[PICTURE_MAX].fileNo, 0) << "at most 256 written";
}

TEST_F(Pictures, TheBreaksAudienceMask)
{
    List({Pic(1, "20261201 20261231", "0 0 5", "Mask=1 0 0\n"), Pic(2, "20261201 20261231", "0 0 5", "Mask=0 1 1\n"),
          Pic(3, "20261201 20261231", "0 0 5", "Mask=0 0 0\n")});
    // Must come before UseGame, which supplies the player data. 3 has no mask set and is listed in
    // every case of this test.
    EXPECT_EQ(Files(3), (std::vector<int32_t>{1, 3})) << "without own player data bit 1 decides";
    CGame& g = env.UseGame(wztest::RunningGame());
    CPlayerData& p = g.m_MyPlayerData;
    struct Case {
        int32_t card, mobile;
        std::vector<int32_t> files;
    };
    // Mask bits are 1 for picture 1 and 2 + 4 = 6 for picture 2. Without a card and mobile use the
    // first bit decides; with a card, picture 2 is listed whatever the mobile flag; mobile use
    // without a card matches neither, leaving the unmasked 3.
    const Case cases[] = {{0, 0, {1, 3}}, {1, 0, {2, 3}}, {1, 1, {2, 3}}, {0, 1, {3}}};
    for (const Case& c : cases) {
        p.m_iCardKind = c.card;
        p.m_iMobileUser = c.mobile;
        EXPECT_EQ(Files(3), c.files) << c.card << " " << c.mobile;
    }
    env.EndGame();
}

TEST_F(Pictures, UpkeepVerifiesRestoresAndListsTheMissing)
{
    // The five cases of the upkeep: 1 is whole in place, 2 is broken but delivered again, 3 has
    // ended, 4 has a broken delivery and 5 has no file at all. 2 starts tomorrow and is looked
    // after already.
    List({Pic(1, "20261201 20261231", "5 0 0"), Pic(2, "20261219 20261231", "5 0 0"),
          Pic(3, "20261201 20261217", "5 0 0"), Pic(4, "20261201 20261231", "5 0 0"),
          Pic(5, "20261201 20261231", "5 0 0")});
    WritePack("/home/disk1//share/picture/picture_0001.dat", true);
    WritePack("/home/disk1//share/picture/picture_0002.dat", false); // broken, a good copy delivered
    WritePack("/home/disk1//share/fdc/picture_0002.dat", true);
    WritePack("/home/disk1//share/fdc/picture_0004.dat", false); // only a broken delivered copy
    EXPECT_EQ(Picture_HasNeedList(), 0);
    EXPECT_EQ(Picture_RequestNeeded(), 0);
    Picture_UpdateNeedList();
    // One file number a line, each ended by CR LF. 2 is not in it because its delivered copy was
    // good.
    EXPECT_EQ(NeedList(), "4\r\n5\r\n") << "3 ended yesterday: not fetched";
    EXPECT_TRUE(std::filesystem::exists(Host("/home/disk1//share/picture/picture_0002.dat")));
    EXPECT_FALSE(std::filesystem::exists(Host("/home/disk1//share/fdc/picture_0004.dat"))) << "a bad copy is removed";
    EXPECT_EQ(Picture_HasNeedList(), 1);
    {
        // The list is written aside and renamed over the old one: when that cannot be done, the
        // failure is reported and the old list stands whole.
        const std::string aside = Host("/home/disk1//share/picture//needlist.ini.tmp");
        // A directory under the temporary name makes opening that name for writing fail.
        ASSERT_EQ(mkdir(aside.c_str(), 0755), 0);
        wztest::StderrCapture log;
        // A refused list would empty the need list, so finding 4 and 5 still there shows that the
        // old file was not touched.
        List({}, 7);
        Picture_UpdateNeedList();
        EXPECT_TRUE(log.Contains("Picture: /home/disk1//share/picture//needlist.ini cannot be written"));
        EXPECT_EQ(NeedList(), "4\r\n5\r\n");
        // The directory has to go before the next update, which would fail in the same way.
        rmdir(aside.c_str());
    }
    List({}, 7);
    Picture_UpdateNeedList();
    EXPECT_EQ(NeedList(), "") << "a refused list needs nothing";
    EXPECT_EQ(Picture_HasNeedList(), 0);
}

} // namespace
