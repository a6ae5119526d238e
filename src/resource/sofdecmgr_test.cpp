// sofdecmgr_test.cpp -- the movie manager without a display: periods, shop filters and time
// signals of the configuration, the version choice, refused names, the missing download, the
// volume levels and the channel states of movies that play, fail or are refused
#include "resource/sofdecmgr.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "movie/pnsfdplayer.h"
#include "resource/internal/sofdec_testing.h"

namespace {

using wztest::g_sofdec;
using wztest::SofdecTest;

bool Exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// One advertisement (adv0) and one time signal (adv1), both in 2010's first day.
const char* const kConfig = "[Const]\n"
                            "version = 3\n"
                            "[adv0]\n"
                            "downversion = 21\n"
                            "filename = ad.sfd\n"
                            "size = 100\n"
                            "start = 2010 1 1 10 0\n"
                            "end = 2010 1 1 12 30\n"
                            "[adv1]\n"
                            "downversion = 22\n"
                            "filename = noon.sfd\n"
                            "size = 50\n"
                            "start = 2010 1 1 0 0\n"
                            "end = 2010 1 1 23 59\n"
                            "jihou0 = 120000\n";

// adv0 runs from 10:00 to 12:30 and maps to movie 8, while 7 is the answer when no advertisement
// applies. The end time counts as a whole minute: 12:30:59 still gives 8, and 12:31:00 gives 7.
TEST_F(SofdecTest, PeriodsIncludeTheirFirstAndLastMinute)
{
    Shipped(kConfig);
    PutDelivered("ad.sfd", 100);
    PutDelivered("noon.sfd", 50);
    SofdecMgr* m = Create();
    SofdecMgr_CheckConfig();
    // The version is read as a number but shown padded to six digits, so 3 becomes "000003".
    ASSERT_EQ(m->m_iVersion, 3);
    EXPECT_STREQ(SofdecMgr_GetVersionText(), "000003");
    struct Case {
        int h, mi, s;
        int32_t adv;
    } cases[] = {{9, 59, 59, 7}, {10, 0, 0, 8}, {12, 30, 59, 8}, {12, 31, 0, 7}};
    for (const Case& c : cases) {
        At(2010, 1, 1, c.h, c.mi, c.s);
        EXPECT_EQ(SofdecMgr_SelectAdv(), c.adv) << c.h << ":" << c.mi << ":" << c.s;
    }
    // A file of another size is no advertisement.
    PutDelivered("ad.sfd", 99);
    // 11:00 lies well inside adv0's period, so only the size of 99 instead of the configured 100
    // can turn the answer into 7.
    At(2010, 1, 1, 11, 0, 0);
    EXPECT_EQ(SofdecMgr_SelectAdv(), 7);
}

// jihou0 is 12:00:00 and the signal belongs to adv1, which maps to movie 9. Both ends of the
// window count, so 12:00:10 still gives 9 and 12:00:11 gives -1.
TEST_F(SofdecTest, TheTimeSignalRunsFromItsSecondForTenSeconds)
{
    Shipped(kConfig);
    PutDelivered("noon.sfd", 50);
    Create();
    SofdecMgr_CheckConfig();
    // ahead is added to the clock before the comparison: 11:59:55 alone is too early, but with 5
    // seconds added it reaches 12:00:00 and matches.
    struct Case {
        int h, mi, s, ahead;
        int32_t want;
    } cases[] = {
        {11, 59, 55, 0, -1}, {11, 59, 55, 5, 9}, {12, 0, 0, 0, 9}, {12, 0, 10, 0, 9}, {12, 0, 11, 0, -1},
    };
    for (const Case& c : cases) {
        At(2010, 1, 1, c.h, c.mi, c.s);
        EXPECT_EQ(SofdecMgr_SelectTimeSignal(c.ahead), c.want) << c.h << ":" << c.mi << ":" << c.s << " +" << c.ahead;
        // An entry with time signals is never the advertisement.
        EXPECT_EQ(SofdecMgr_SelectAdv(), 7);
    }
}

// With no filter the entry is open to every shop. A listed place passes; if the place is not
// listed, a matching group can still let the shop in, as place 14 with group 5 shows.
TEST_F(SofdecTest, ShopFiltersPassByPlaceThenByGroup)
{
    struct Case {
        const char* filter;
        int32_t place, group;
        int32_t want;
    } cases[] = {
        {"", 14, 0, 8},
        {"place = 13 27\n", 27, 0, 8},
        {"place = 13 27\n", 14, 0, 7},
        {"place = 13 27\ngroup = 5\n", 14, 5, 8},
        {"place = 13 27\ngroup = 5\n", 14, 6, 7},
        {"group = 5\n", 27, 6, 7},
    };
    PutDelivered("ad.sfd", 100);
    At(2010, 1, 1, 11, 0, 0);
    for (const Case& c : cases) {
        // The filter lines are appended after the last key of [adv0], so they belong to that
        // section. The period covers the whole day, which leaves the filter as the only thing that
        // can refuse the entry.
        Shipped(std::string("[Const]\nversion = 1\n[adv0]\nfilename = ad.sfd\nsize = 100\n"
                            "start = 2010 1 1 0 0\nend = 2010 1 2 0 0\n") +
                c.filter);
        g_sofdec.place = c.place;
        g_sofdec.group = c.group;
        // Each case builds its own manager and calls LoadConfig directly. The version is 1 in
        // every case, and the version check would see no reason to load the changed text again.
        SofdecMgr m(m_root_task);
        ASSERT_EQ(m.LoadConfig("../../data/conf/sfd35.ini"), 0);
        EXPECT_EQ(m.SelectAdv(), c.want) << c.filter << " place " << c.place << " group " << c.group;
    }
}

// The clock stands at 10:30 on 31 December 2009, a day before adv0's period. An offset of 1 in the
// first field moves it to 10:30 on 1 January 2010, which gives movie 8, but only once offsetOn is
// set.
TEST_F(SofdecTest, TheOffsetDateShiftsTheClock)
{
    Shipped(kConfig);
    PutDelivered("ad.sfd", 100);
    Create();
    SofdecMgr_CheckConfig();
    At(2009, 12, 31, 10, 30, 0);
    EXPECT_EQ(SofdecMgr_SelectAdv(), 7);
    g_sofdec.offset[0] = 1;
    EXPECT_EQ(SofdecMgr_SelectAdv(), 7) << "the offset counts only with the operator's switch on";
    g_sofdec.offsetOn = 1;
    EXPECT_EQ(SofdecMgr_SelectAdv(), 8);
}

// The size of adv0 serves as a mark here: each text carries a different one, so the loaded size
// tells which copy was read.
TEST_F(SofdecTest, TheNewerVersionWinsAndAnUnchangedOneIsNotReloaded)
{
    const std::string shipped5 = "[Const]\nversion = 5\n[adv0]\nsize = 1\n";
    const std::string delivered5 = "[Const]\nversion = 5\n[adv0]\nsize = 2\n";
    Shipped(shipped5);
    Delivered(delivered5);
    SofdecMgr* m = Create();
    // Creating the manager loads nothing; the version stays 0 until the first CheckConfig.
    EXPECT_EQ(m->m_iVersion, 0);
    SofdecMgr_CheckConfig();
    EXPECT_EQ(m->m_iVersion, 5);
    EXPECT_EQ(m->m_entries[0].size, 2) << "equal versions: the delivered copy";

    Delivered("[Const]\nversion = 5\n[adv0]\nsize = 3\n");
    SofdecMgr_CheckConfig();
    EXPECT_EQ(m->m_entries[0].size, 2) << "same version: nothing reloaded";

    // Now the shipped copy has 6 against the delivered 5, so the shipped one is taken although the
    // delivered one wins a tie.
    Shipped("[Const]\nversion = 6\n[adv0]\nsize = 4\n");
    SofdecMgr_CheckConfig();
    EXPECT_EQ(m->m_iVersion, 6);
    EXPECT_EQ(m->m_entries[0].size, 4);

    // Only the last six digits are kept, which is also the width of the version text: 1234567
    // becomes 234567.
    Shipped("[Const]\nversion = 1234567\n");
    SofdecMgr_CheckConfig();
    EXPECT_EQ(m->m_iVersion, 234567);
    EXPECT_STREQ(SofdecMgr_GetVersionText(), "234567");
}

// Play makes the player at once, so the channel is occupied before the configuration is read.
// Loading version 2 over version 0 must then release the player and return the channel to idle.
TEST_F(SofdecTest, AReloadStopsEveryChannel)
{
    SofdecMgr* m = Create();
    SofdecMgr_Play(1, 0, 1, 0, 64, 0, 0);
    ASSERT_NE(m->m_channels[1].player, nullptr);
    Shipped("[Const]\nversion = 2\n");
    SofdecMgr_CheckConfig();
    EXPECT_EQ(m->m_channels[1].player, nullptr);
    EXPECT_EQ(m->m_channels[1].state, SOFDEC_IDLE);
}

TEST_F(SofdecTest, NamesOutsideTheDeliveredFolderAreNeverUsedOrRemoved)
{
    wztest::CmdRecorder commands;
    ::mkdir((m_dir / "data/keep").c_str(), 0755);
    // keep.sfd lies one level above fdc, exactly where "../keep.sfd" would lead from the delivered
    // folder. The other two files lie inside it and may be removed.
    Write(m_dir / "keep.sfd", "x");
    Write(m_dir / "fdc/old.sfd", "x");
    Write(m_dir / "fdc/a b.sfd", "x");
    // The numbers jump from 03 to 07, so the test also shows that a gap does not end the list. The
    // name with a space must be removed as one file, not split in two.
    Shipped("[Const]\nversion = 1\n"
            "deletefile00 = ../keep.sfd\n"
            "deletefile01 = /\n"
            "deletefile02 = \n"
            "deletefile03 = old.sfd\n"
            "deletefile07 = a b.sfd\n"
            "deletefile08 = ..\n"
            "[adv1]\nfilename = ../keep.sfd\nsize = 1\n"
            "[adv2]\nfilename = /etc/passwd\n"
            "[adv3]\nfilename = ..\\\\keep.sfd\n");
    wztest::LogCapture log;
    SofdecMgr* m = Create();
    SofdecMgr_CheckConfig();
    EXPECT_TRUE(Exists(m_dir / "keep.sfd"));
    EXPECT_FALSE(Exists(m_dir / "fdc/old.sfd"));
    EXPECT_FALSE(Exists(m_dir / "fdc/a b.sfd"));
    // The log line has the wording of a shell command, yet the recorder below must stay empty: the
    // file is removed without running one.
    EXPECT_TRUE(log.Contains("(sofdecmgr) System Command : rm -f " + m_dir.Path() + "/fdc/old.sfd"));
    EXPECT_TRUE(commands.Calls().empty()) << "no shell";
    for (int i = 1; i <= 3; i++) {
        // A refused file name is stored as an empty string, whether it climbs up with a slash or a
        // backslash or starts at the root.
        EXPECT_STREQ(m->m_entries[i].fileName, "") << "adv" << i;
    }
    // Movie 9 then plays the shipped dummy.
    SofdecMgr_Play(0, 9, 1, 0, 64, 0, 0);
    ASSERT_NE(m->m_channels[0].player, nullptr);
    const PnSfdSource* s = m->m_channels[0].player->GetSources();
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s->device, "sofdec+");
    EXPECT_STREQ(s->name, "dummy.sfd");
}

// Movie 8 is adv0's file. "sofdec2+" is the device of delivered files and "sofdec+" that of
// shipped ones, where dummy.sfd stands in for a file that is absent or has the wrong size.
TEST_F(SofdecTest, DeliveredMoviesPlayOnlyWithTheirSize)
{
    Shipped(kConfig);
    SofdecMgr* m = Create();
    SofdecMgr_CheckConfig();
    struct Case {
        int32_t size; // -1: no file
        const char* device;
        // The order of the cases matters: nothing removes the file between them, so the case
        // without a file has to come first.
        const char* name;
    } cases[] = {{-1, "sofdec+", "dummy.sfd"}, {99, "sofdec+", "dummy.sfd"}, {100, "sofdec2+", "ad.sfd"}};
    for (const Case& c : cases) {
        if (c.size >= 0) {
            PutDelivered("ad.sfd", size_t(c.size));
        }
        // Channel 2 is played again without a Stop, so each Play has to replace the sources of the
        // one before.
        SofdecMgr_Play(2, 8, 1, 0, 64, 0, 0);
        const PnSfdSource* s = m->m_channels[2].player->GetSources();
        EXPECT_STREQ(s->device, c.device) << c.size;
        EXPECT_STREQ(s->name, c.name) << c.size;
    }
    SofdecMgr_Play(2, 0, 1, 0, 64, 0, 0);
    EXPECT_STREQ(m->m_channels[2].player->GetSources()->name, "select_all.sfd");
}

// The result is the downversion of the entry, not its index: 21 for adv0 and 22 for adv1. An entry
// counts until its end has passed, and 0 means that nothing is missing.
TEST_F(SofdecTest, TheMissingDownloadNamesTheFirstLiveEntryWithoutItsFile)
{
    Shipped(kConfig);
    Create();
    SofdecMgr_CheckConfig();
    At(2010, 1, 1, 8, 0, 0); // before adv0's start: still counted
    EXPECT_EQ(SofdecMgr_GetMissingDownload(), 21);
    PutDelivered("ad.sfd", 10);
    EXPECT_EQ(SofdecMgr_GetMissingDownload(), 21) << "wrong size";
    PutDelivered("ad.sfd", 100);
    EXPECT_EQ(SofdecMgr_GetMissingDownload(), 22);
    At(2010, 1, 2, 0, 0, 0); // both ended
    EXPECT_EQ(SofdecMgr_GetMissingDownload(), 0);
}

TEST_F(SofdecTest, PlayRefusesChannelsAndNumbersOutside)
{
    SofdecMgr* m = Create();
    // Each pair has one value just outside its range: channels run from 0 to 3 and movie numbers
    // from 0 to 15.
    const int32_t refused[][2] = {{4, 0}, {-1, 0}, {0, 16}, {0, -1}};
    for (const auto& r : refused) {
        SofdecMgr_Play(r[0], r[1], 1, 0, 64, 0, 0);
    }
    for (const SofdecChannel& c : m->m_channels) {
        EXPECT_EQ(c.player, nullptr);
        EXPECT_EQ(c.state, SOFDEC_IDLE);
    }
    // Stop hands back the channel number it was given, both for a channel out of range and for an
    // idle one.
    EXPECT_EQ(SofdecMgr_Stop(4), 4);
    EXPECT_EQ(SofdecMgr_Stop(0), 0);
}

// Level 7 gets the same volume as level 1. With the advertise sound off the level no longer
// matters: level 0 gives -960 instead of 0.
TEST_F(SofdecTest, VolumeLevelsAndTheAdvertiseSoundSetting)
{
    Create();
    struct Case {
        uint32_t advertise;
        int32_t level, volume;
    } cases[] = {{1, 1, -60}, {1, 7, -60}, {1, 3, -150}, {1, 0, 0}, {0, 0, -960}, {1, 2, -120}};
    for (const Case& c : cases) {
        g_sofdec.advertise = c.advertise;
        SofdecMgr_SetVolumeLevel(c.level);
        EXPECT_EQ(SofdecMgr_GetVolume(), c.volume) << c.advertise << " " << c.level;
    }
}

TEST_F(SofdecTest, TheQuadFollowsThePlacement)
{
    SofdecMgr* m = Create();
    SofdecMgr_Play(0, 1, 1, 3, 41, 448, 278);
    // The quad is stored in the channel and rewritten in place, so this pointer also shows the
    // corners after the second Play.
    const HyPrimVertex* q = m->m_channels[0].quad;
    // Placement 3 starts at x 0 and y 768 and takes the given size: the right edge is 448 and the
    // other y is 768 - 278 = 490. The rows are x, y, u, v.
    const float want[4][5] = {{0, 768, 0, 0}, {448, 768, 1, 0}, {0, 490, 0, 1}, {448, 490, 1, 1}};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(q[i].x, want[i][0]);
        EXPECT_EQ(q[i].y, want[i][1]);
        EXPECT_EQ(q[i].u, want[i][2]);
        EXPECT_EQ(q[i].v, want[i][3]);
        EXPECT_EQ(q[i].z, -2.0f);
        EXPECT_EQ(q[i].colour, 0xFFFFFFFFu);
    }
    EXPECT_EQ(m->m_layers[0], 41);
    // Placement 0 ignores the size of 448 by 278 and covers the full 1024 by 768.
    SofdecMgr_Play(0, 1, 1, 0, 64, 448, 278);
    EXPECT_EQ(q[3].x, 1024.0f);
    EXPECT_EQ(q[3].y, 768.0f);
}

TEST_F(SofdecTest, AMovieThatFailsIsPlayingUntilStartedThenEndsAfterItsTries)
{
    SofdecMgr* m = Create();
    SofdecMgr_Play(0, 0, 1, 0, 64, 0, 0); // "select_all.sfd" does not exist
    const SofdecChannel& c = m->m_channels[0];
    EXPECT_EQ(c.state, SOFDEC_STARTING);
    EXPECT_TRUE(SofdecMgr_IsPlaying(0));
    // These frames let the open attempt fail. The channel must still reach the ready state, so
    // that a caller waiting for it is not left hanging.
    for (int i = 0; i < 5; i++) {
        MovieFrame();
        m->Update();
    }
    EXPECT_EQ(c.state, SOFDEC_READY);
    EXPECT_TRUE(SofdecMgr_IsPlaying(0)) << "ready, even though the file failed";

    // Started: the background is drawn, the movie counts its failed tries and ends.
    SofdecMgr_Start(0);
    // Start alone is not enough to check the state; the next Update is what the test relies on to
    // reach PLAYING.
    m->Update();
    EXPECT_EQ(c.state, SOFDEC_PLAYING);
    m->Draw();
    // The single primitive is the black background over the full screen; a movie without a picture
    // adds none of its own.
    ASSERT_EQ(m_env.m_prims.size(), 1u);
    EXPECT_EQ(m_env.m_prims[0].format, 4);
    EXPECT_EQ(m_env.m_prims[0].attr.m_priority, 1);
    EXPECT_EQ(m_env.m_prims[0].batches[0].vertices[3].x, 1024.0f);
    EXPECT_EQ(m_env.m_prims[0].batches[0].vertices[3].colour, 0xFF000000u);
    EXPECT_EQ(m_env.GetAttr()->m_priority, 127) << "state word restored";
    int updates = 0;
    // The limit of 100 keeps the test from looping forever if the channel never ends. The Update
    // that led to PLAYING lies before this loop and is not in the count.
    while (SofdecMgr_IsPlaying(0) && updates < 100) {
        MovieFrame();
        m->Update();
        updates++;
    }
    EXPECT_EQ(updates, SOFDEC_FAIL_TRIES);
    SofdecMgr_Stop(0);
    EXPECT_EQ(c.player, nullptr);
    EXPECT_FALSE(SofdecMgr_IsPlaying(0));
}

// Create is not called here. The answers are the same as for "nothing to show": 7 for the
// advertisement, -1 for the time signal, 0 for the download, and a text that can be read rather
// than a null pointer.
TEST_F(SofdecTest, WithoutAManagerEveryCallIsNeutral)
{
    SofdecMgr_Play(0, 0, 1, 0, 64, 0, 0);
    SofdecMgr_Start(0);
    SofdecMgr_CheckConfig();
    SofdecMgr_SetVolumeLevel(4);
    EXPECT_EQ(SofdecMgr_GetVolume(), 0);
    EXPECT_FALSE(SofdecMgr_IsPlaying(0));
    EXPECT_EQ(SofdecMgr_SelectAdv(), 7);
    EXPECT_EQ(SofdecMgr_SelectTimeSignal(0), -1);
    EXPECT_EQ(SofdecMgr_GetMissingDownload(), 0);
    EXPECT_STREQ(SofdecMgr_GetVersionText(), "000000");
}

} // namespace
