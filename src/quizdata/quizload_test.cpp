// quizload_test.cpp -- slot loading and its repair from delivered packs, run through real GNU tar
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "host/runner.h"
#include "quizdata/quiz_testing.h"
#include "quizdata/quizmgr.h"

namespace {

using quiztest::QuizEnv;

// Every test starts with slots 1 and 2 shipped and slots 3 and 4 defined as files 12 and 13
// without any delivered data. No slot is loaded yet; each test calls QuizMgr_CheckSlot for the
// ones it needs.
class QuizLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fields are name, file number, data version, start date, end date and expected
        // version. Slot 3 therefore insists on version 3500, while slot 4 takes any version and
        // starts on 1 April 2009.
        m_env.WriteIni("/home/disk1//share/quiz/ini/quizpack35.ini",
                       QuizEnv::PackList("Pack_03 = Three,12,3500,20090101,0,3500\n"
                                         "Pack_04 = Four,13,3500,20090401,0,0\n"));
        ASSERT_EQ(m_env.Mgr()->LoadPackList(0), 1);
        ASSERT_TRUE(QuizPack::WriteQuizSet(m_env.Shipped(), QuizPack::SampleSet(1, 3500, 3)));
        ASSERT_TRUE(QuizPack::WriteQuizSet(m_env.Shipped(), QuizPack::SampleSet(2, 3500, 3)));
    }
    // A delivered pack of the six files of a set, made with tar -cf (plus an intruder file).
    void MakePack(int32_t number, uint32_t version)
    {
        const std::string stage = m_stage.Path() + "/";
        ASSERT_TRUE(QuizPack::WriteQuizSet(stage, QuizPack::SampleSet(number, version, 4)));
        wztest::WriteFile(stage + "intruder.txt", "x");
        char names[6][32];
        const char* const patterns[6] = {"quiz%04d.dat", "quiz%04d_img.dat",     "quiz%04d_banner.dat",
                                         "quiz%04d.idx", "quiz%04d_spgenre.ini", "quiz%04d.cpy"};
        // With -C the members get bare names such as quiz0012.dat, which are the names the repair
        // asks tar for.
        std::vector<std::string> argv = {"tar", "-cf", Pack(number), "-C", m_stage.Path()};
        for (int i = 0; i < 6; i++) {
            snprintf(names[i], sizeof(names[i]), patterns[i], number);
            argv.emplace_back(names[i]);
        }
        argv.emplace_back("intruder.txt");
        ASSERT_EQ(Cmd_Run(argv), 0);
    }
    std::string Pack(int32_t number) const
    {
        // Must follow the pack name the repair builds from the file number: 12 gives
        // quizpack0012.bin.
        char name[64];
        snprintf(name, sizeof(name), "quizpack%04d.bin", number);
        return m_env.Host(quiztest::kFdc) + name;
    }
    std::string Delivered(const char* name) const { return m_env.Delivered() + name; }
    void Damage(const std::string& path)
    {
        // Changing bits of the last byte keeps the file's length, so the damage has to be found by
        // the checksum and not by a short read. The file must not be empty.
        std::string b = wztest::ReadFile(path);
        b[b.size() - 1] ^= 0x55;
        wztest::WriteFile(path, b);
    }

    // The clock stands at 5 March 2009, after the start of slot 3 and before that of slot 4. It is
    // declared before the environment, so it is already in force when that is built.
    wztest::ScopedManualClock m_clock{wztest::JapanMicro(2009, 3, 5, 12, 0, 0)};
    QuizEnv m_env;
    wztest::TempDir m_stage;
};

// The first load fails on the image's checksum, the repair removes the six delivered files,
// unpacks the pack and loads again; the code seen here is that of the second load.
TEST_F(QuizLoad, DamagedDeliveredSlotIsUnpackedAgain)
{
    MakePack(12, 3500);
    ASSERT_TRUE(QuizPack::WriteQuizSet(m_env.Delivered(), QuizPack::SampleSet(12, 3500, 4)));
    Damage(Delivered("quiz0012_img.dat"));
    EXPECT_EQ(QuizMgr_CheckSlot(3, 0), 1);
    // CheckSlot counts slots from 1 and the array from 0, so slot 3 is entry 2;
    // QuizMgr_GetSlotCount below takes the index too.
    const QuizSlotInfo& s = m_env.Mgr()->m_PackList.slots[2];
    EXPECT_EQ(s.loaded, 1);
    EXPECT_EQ(s.active, 1);
    EXPECT_EQ(s.count, 4);
    EXPECT_EQ(s.firstNumber, 1200001);
    // The last number is the first plus the count less one: 1200001 + 4 - 1.
    EXPECT_EQ(s.lastNumber, 1200004);
    EXPECT_EQ(QuizMgr_GetSlotCount(2), 4);
    EXPECT_TRUE(wztest::FileExists(Pack(12))) << "a good pack stays";
    EXPECT_FALSE(wztest::FileExists(Delivered("intruder.txt"))) << "only the six names are unpacked";
    // No load reads this file, and the repair had deleted the old one, so its presence shows that
    // it came out of the pack.
    EXPECT_TRUE(wztest::FileExists(Delivered("quiz0012_spgenre.ini")));
}

// Packs that plant something else than plain files under the quiz file names: whatever tar makes
// of them, the data folder gets plain files only, nothing outside changes, and no check blocks.
TEST_F(QuizLoad, HostilePacksPlantNoLinksPipesOrFolders)
{
    // Both the unpacking folder and the data folder lie two levels below share, so the planted
    // link ../../keep.txt points at this file from either one.
    const std::string outside = m_env.Host("/home/disk1//share/keep.txt");
    struct Case {
        const char* what;
        const char* name; // the member that is not a plain file
        std::function<void(const std::string&)> plant;
        int32_t code; // of the check: the loads need no banner
    };
    // The code tells which file was dropped: without the index the checksum step fails (2),
    // without the question or image file the slot is missing (5), and the banner is not needed for
    // loading a slot (1).
    const Case cases[] = {
        {"link to /dev/zero", "quiz0012.idx",
         [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); }, 2},
        {"link out of the folder", "quiz0012.dat",
         [](const std::string& p) { ASSERT_EQ(symlink("../../keep.txt", p.c_str()), 0); }, 5},
        {"named pipe", "quiz0012_img.dat", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, 5},
        {"hard link", "quiz0012.cpy",
         [](const std::string& p) {
             // The question file is archived first and quiz0012.cpy as a link to it, so after
             // unpacking both have a link count of 2 and both are dropped; hence code 5.
             ASSERT_EQ(link((p.substr(0, p.rfind('/')) + "/quiz0012.dat").c_str(), p.c_str()), 0);
         },
         5},
        {"folder with a link inside", "quiz0012_banner.dat",
         [](const std::string& p) {
             ASSERT_EQ(mkdir(p.c_str(), 0755), 0);
             ASSERT_EQ(symlink("/dev/zero", (p + "/x").c_str()), 0);
         },
         1},
    };
    const char* const names[] = {"quiz0012.dat", "quiz0012_img.dat",     "quiz0012_banner.dat",
                                 "quiz0012.idx", "quiz0012_spgenre.ini", "quiz0012.cpy"};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wztest::WriteFile(outside, "keep");
        const std::string stage = m_stage.Path() + "/" + std::to_string(n++) + "/";
        ASSERT_EQ(mkdir(stage.c_str(), 0755), 0);
        ASSERT_TRUE(QuizPack::WriteQuizSet(stage, QuizPack::SampleSet(12, 3500, 4)));
        // The regular file has to go first, because symlink, link, mkfifo and mkdir all fail on a
        // name that exists.
        remove((stage + c.name).c_str());
        c.plant(stage + c.name);
        std::vector<std::string> argv = {"tar", "-cf", Pack(12), "-C", stage};
        argv.insert(argv.end(), std::begin(names), std::end(names));
        ASSERT_EQ(Cmd_Run(argv), 0);
        // A failed check deletes the data files and the pack, so the next case starts without
        // leftovers. The one case that ends with 1 stands last.
        EXPECT_EQ(QuizMgr_CheckSlot(3, 0), c.code);
        for (const char* name : names) {
            struct stat st;
            // lstat looks at the name itself, so a link would be seen as a link and not as its
            // target. A name that is absent is fine.
            if (lstat(Delivered(name).c_str(), &st) == 0) {
                EXPECT_TRUE(S_ISREG(st.st_mode) && st.st_nlink == 1) << name;
            }
        }
        EXPECT_EQ(wztest::ReadFile(outside), "keep");
        EXPECT_FALSE(wztest::FileExists(m_env.Host("/home/disk1//share/quiz/unpack/")));
    }
    // A member whose name leaves the folder is never one of the six names.
    for (const char* name : names) {
        // The banner case left a loadable set in the data folder; with it the next check would
        // succeed without unpacking anything.
        remove(Delivered(name).c_str());
    }
    const std::string stage = m_stage.Path() + "/in/";
    ASSERT_EQ(mkdir(stage.c_str(), 0755), 0);
    ASSERT_TRUE(QuizPack::WriteQuizSet(stage, QuizPack::SampleSet(12, 3500, 4)));
    // -P makes tar store the ../ it would otherwise strip. The member is then called
    // ../in/quiz0012.dat, which does not match the name quiz0012.dat the repair asks for.
    ASSERT_EQ(Cmd_Run({"tar", "-cPf", Pack(12), "-C", stage, "../in/quiz0012.dat", "quiz0012.idx"}), 0);
    EXPECT_NE(QuizMgr_CheckSlot(3, 0), 1);
    EXPECT_FALSE(wztest::FileExists(m_env.Host("/home/disk1//share/quiz/in/quiz0012.dat")));
}

// A link or pipe already under a quiz file's name (left by an older unpacking) is not opened.
TEST_F(QuizLoad, LoadersOpenNoLinkOrPipe)
{
    ASSERT_TRUE(QuizPack::WriteQuizSet(m_env.Delivered(), QuizPack::SampleSet(12, 3500, 4)));
    ASSERT_EQ(QuizMgr_CheckSlot(3, 0), 1);
    remove(Delivered("quiz0012.idx").c_str());
    ASSERT_EQ(symlink("/dev/zero", Delivered("quiz0012.idx").c_str()), 0);
    // There is no pack here, so the repair deletes the delivered files and returns the first code;
    // the set is written anew for the pipe.
    EXPECT_NE(QuizMgr_CheckSlot(3, 0), 1);
    ASSERT_TRUE(QuizPack::WriteQuizSet(m_env.Delivered(), QuizPack::SampleSet(12, 3500, 4)));
    remove(Delivered("quiz0012.dat").c_str());
    // Opening a pipe for reading waits for a writer, so the check below must return at all, not
    // just fail.
    ASSERT_EQ(mkfifo(Delivered("quiz0012.dat").c_str(), 0644), 0);
    EXPECT_NE(QuizMgr_CheckSlot(3, 0), 1);
}

TEST_F(QuizLoad, PackOfTheWrongVersionIsDeleted)
{
    // Slot 3 expects 3500. The first load finds no files, the unpacked ones fail on their version,
    // and the result is the second code, 4, not the first.
    MakePack(12, 3501);
    EXPECT_EQ(QuizMgr_CheckSlot(3, 0), 4);
    EXPECT_FALSE(wztest::FileExists(Pack(12)));
    EXPECT_FALSE(wztest::FileExists(Delivered("quiz0012.dat")));
    EXPECT_FALSE(wztest::FileExists(Delivered("quiz0012.cpy")));
    EXPECT_EQ(m_env.Mgr()->m_PackList.slots[2].loaded, 0);
    // Files 12 and 13 are both missing and are listed in slot order, so entry 0 is 12. Files 1 and
    // 2 are not listed, being below 10.
    EXPECT_EQ(QuizMgr_GetMissingFileNumber(0), 12);
}

TEST_F(QuizLoad, WrongVersionWithoutAPackRemovesTheFiles)
{
    ASSERT_TRUE(QuizPack::WriteQuizSet(m_env.Delivered(), QuizPack::SampleSet(12, 3502, 2)));
    // Without a pack the code of the first load is returned, but the rejected files are deleted
    // all the same.
    EXPECT_EQ(QuizMgr_CheckSlot(3, 0), 4);
    EXPECT_FALSE(wztest::FileExists(Delivered("quiz0012.idx")));
}

TEST_F(QuizLoad, ShippedSlotsAreNeverDeleted)
{
    Damage(m_env.Shipped() + "quiz0001.dat");
    // Records the commands run: with no pack for file 1 the repair must return before it starts
    // tar.
    wztest::CmdRecorder cmds;
    EXPECT_EQ(QuizMgr_CheckSlot(1, 0), 2) << "checksum";
    EXPECT_TRUE(cmds.Calls().empty());
    EXPECT_TRUE(wztest::FileExists(m_env.Shipped() + "quiz0001.dat"));
    EXPECT_EQ(QuizMgr_CheckSlot(1, 1), 1) << "the checksum test skipped";
    EXPECT_EQ(QuizMgr_CheckSlot(2, 0), 1);
    EXPECT_EQ(QuizMgr_CheckSlot(5, 0), 5) << "not defined";
}

TEST_F(QuizLoad, DatesDecideActivity)
{
    ASSERT_TRUE(QuizPack::WriteQuizSet(m_env.Delivered(), QuizPack::SampleSet(12, 3500, 2)));
    // Version 7 would fail any slot with an expected version; slot 4 has 0 there and accepts it.
    ASSERT_TRUE(QuizPack::WriteQuizSet(m_env.Delivered(), QuizPack::SampleSet(13, 7, 2)));
    EXPECT_EQ(QuizMgr_CheckSlot(3, 0), 1);
    EXPECT_EQ(QuizMgr_CheckSlot(4, 0), 1) << "expected version 0: any";
    EXPECT_EQ(m_env.Mgr()->m_PackList.slots[2].active, 1) << "end date 0: open-ended";
    EXPECT_EQ(m_env.Mgr()->m_PackList.slots[3].loaded, 1);
    EXPECT_EQ(m_env.Mgr()->m_PackList.slots[3].active, 0) << "starts in April";
    EXPECT_EQ(QuizMgr_GetSlotCount(3), 0);
    EXPECT_EQ(QuizMgr_GetSlotFileVersion(4), 7);
    // Slots 1 and 2 have not been checked and slot 4 has not started, so the two questions of slot
    // 3 are the whole total.
    EXPECT_EQ(QuizMgr_GetTotalCount(0), 2);
    // Forty days on is 14 April. Activity is worked out when a slot is loaded, so the slot has to
    // be checked again to become active.
    m_clock.Advance(int64_t(40) * 86400 * 1000000);
    EXPECT_EQ(QuizMgr_CheckSlot(4, 0), 1);
    EXPECT_EQ(m_env.Mgr()->m_PackList.slots[3].active, 1);
}

TEST_F(QuizLoad, PreviousPackCheck)
{
    // A reference into the manager's table, so the mark set by the check can be read through it.
    QuizPrevPack& p = m_env.Mgr()->m_SpGenre.prev[0];
    p = {1, 0, 8100, 0, 3500, 1, 0};
    MakePack(8100, 3500);
    EXPECT_EQ(QuizMgr_GetPrevPackToCheck(0), 8100);
    EXPECT_EQ(QuizMgr_CheckPack(0, 0), 1) << "unpacked and verified";
    EXPECT_EQ(p.checked, 1);
    EXPECT_EQ(QuizMgr_GetPrevPackToCheck(0), -1);
    QuizPrevPack& q = m_env.Mgr()->m_SpGenre.prev[1];
    q = {1, 0, 8101, 0, 0, 0, 0};
    // No file or pack 8101 exists; an entry that isn't kept passes before any file is opened.
    EXPECT_EQ(QuizMgr_CheckPack(1, 0), 1) << "not kept: passes";
}

} // namespace
