// quizfiles_test.cpp -- paths and ids, index and credit files, banners, the quiz-pack list, slot
// queries and the data revision
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "graphics/hybase.h"
#include "graphics/hytexture.h"
#include "quizdata/quiz_testing.h"
#include "quizdata/quizindex.h"
#include "quizdata/quizmgr.h"
#include "resource/inifile.h"
#include "tools/dds/ddswriter.h"

namespace {

using quiztest::QuizEnv;

// The folder follows the slot, not the file number: slot 2 stays under the default folder after
// its number changes. Slot 65 resolves to a file of its own number, and undefined slot 4 still
// yields a name, with -001 in the number's place.
TEST(QuizFiles, PathsFollowTheSlotAndItsFolder)
{
    QuizEnv env;
    env.WriteIni("/home/disk1//share/quiz/ini/quizpack35.ini",
                 QuizEnv::PackList("Pack_03 = Three,12,3500,20000101,0,0\n"));
    ASSERT_EQ(env.Mgr()->LoadPackList(0), 1);
    // The slot array is zero-based, so index 1 is slot 2 and its path below becomes quiz0007.dat.
    env.Mgr()->m_PackList.slots[1].fileNumber = 7;
    // Kind picks the suffix and extension, for example slot 3 with kind 4 gives
    // quiz0012_spgenre.ini. Kind 6 is out of range and yields an empty string, not a null pointer.
    struct Case {
        int32_t slot, kind;
        const char* path;
    } cases[] = {{3, 0, "/home/disk1//share/quiz/data/quiz0012.dat"},
                 {3, 4, "/home/disk1//share/quiz/data/quiz0012_spgenre.ini"},
                 {2, 0, "../../data/quiz/default/quiz0007.dat"},
                 {1, 5, "../../data/quiz/default/quiz0001.cpy"},
                 {65, 3, "/home/disk1//share/quiz/data/quiz0065.idx"},
                 {4, 1, "/home/disk1//share/quiz/data/quiz-001_img.dat"},
                 {3, 6, ""}};
    for (const Case& c : cases) {
        EXPECT_STREQ(env.Mgr()->GetFilePath(c.slot, c.kind), c.path) << c.slot << " " << c.kind;
    }
}

// A question id is slot times 1000000 plus a zero-based record number, so 3000012 reads record 12
// of slot 3, which the pack list maps to file 12.
TEST(QuizFiles, IndexRecordOfAQuestionId)
{
    QuizEnv env;
    env.WriteIni("/home/disk1//share/quiz/ini/quizpack35.ini",
                 QuizEnv::PackList("Pack_03 = Three,12,3500,20000101,0,0\n"));
    ASSERT_EQ(env.Mgr()->LoadPackList(0), 1);
    QuizPack::QuizSet set = QuizPack::SampleSet(12, 3500, 13);
    // The set holds 13 questions, so index 12 is the last record; the next id, 3000013, is the
    // first one that must fail.
    set.index[12] = QuizPack::IndexRecord(777123, 4, 6, 5);
    ASSERT_TRUE(QuizPack::WriteQuizSet(env.Delivered(), set));

    uint8_t rec[16] = {};
    // The record is 16 raw bytes. The serial sits at offset 4 and is copied out with memcpy, as
    // the byte buffer need not be aligned for a 32-bit read.
    ASSERT_EQ(QuizMgr_GetIndexRecord(rec, 3000012), 1);
    uint32_t serial;
    memcpy(&serial, rec + 4, 4);
    EXPECT_EQ(serial, 777123u);
    EXPECT_EQ(rec[8], 4);
    EXPECT_EQ(rec[9], 6);
    EXPECT_EQ(rec[10], 5);
    // The fill pattern replaces the earlier result, so a failed lookup that wrote to the start of
    // the buffer would show.
    memset(rec, 0xAB, sizeof(rec));
    EXPECT_EQ(QuizMgr_GetIndexRecord(rec, 3000013), 0) << "past the last record";
    EXPECT_EQ(rec[0], 0xAB) << "left as it was";

    // For a news id the record is built from the manager's state: byte 8 is 9 with quiz kind 20
    // and 0 with kind 5, for the same id.
    env.Mgr()->m_iQuizKind = 20;
    ASSERT_EQ(QuizMgr_GetIndexRecord(rec, 99000004), 1) << "news question: built, no file";
    EXPECT_EQ(rec[8], 9);
    EXPECT_EQ(rec[4], 1);
    EXPECT_EQ(rec[12], 1);
    env.Mgr()->m_iQuizKind = 5;
    QuizMgr_GetIndexRecord(rec, 99000004);
    EXPECT_EQ(rec[8], 0);

    CQuizIndexFile idx;
    idx.SetPath(env.Mgr()->GetFilePath(3, 3));
    EXPECT_EQ(idx.Verify(), 1);
    ASSERT_EQ(idx.ReadHeader(), 1);
    EXPECT_EQ(idx.m_iCount, 13);
    // The base is the number of the first question: file 12 times 100000, plus 1. With 13 records
    // the last number is 1200013.
    EXPECT_EQ(idx.m_iBase, 1200001);
    // The header words are outside the checksum: a count the file cannot hold, or one that takes
    // the last number past 32 bits, is refused before anything counts with it.
    const std::string good = wztest::ReadFile(env.Delivered() + "quiz0012.idx");
    struct Header {
        int32_t count, base, result;
    };
    // The last number is base + count - 1. For 13 records, base 0x7FFFFFF3 ends exactly at
    // 0x7FFFFFFF and passes, while 0x7FFFFFF4 would overflow. A count of 14 is one record more
    // than the file holds. Count 0 with INT32_MIN would fall below the 32-bit range.
    for (const Header& h : {Header{13, 1200001, 1}, Header{14, 1200001, 0}, Header{0x7FFFFFFF, 1200001, 0},
                            Header{-1, 1200001, 0}, Header{INT32_MIN, 1200001, 0}, Header{13, 0x7FFFFFF3, 1},
                            Header{13, 0x7FFFFFF4, 0}, Header{0, INT32_MIN, 0}}) {
        std::string b = good;
        // Count is at byte 4 and base at byte 8. Starting from the good bytes for each case keeps
        // one case's change out of the next.
        memcpy(&b[4], &h.count, 4);
        memcpy(&b[8], &h.base, 4);
        wztest::WriteFile(env.Delivered() + "quiz0012.idx", b);
        EXPECT_EQ(idx.Verify(), 1) << h.count;
        EXPECT_EQ(idx.ReadHeader(), h.result) << h.count << " " << h.base;
    }
    // A file shorter than the header holds no index, even with a count of 0.
    std::string cut = good.substr(0, 13);
    // With the count zeroed, the record size check has nothing to object to, so the refusal has to
    // come from the file length.
    memset(&cut[4], 0, 4);
    wztest::WriteFile(env.Delivered() + "quiz0012.idx", cut);
    EXPECT_EQ(idx.ReadHeader(), 0) << "13 bytes";
    // The intact file goes back first, so that the flipped byte 40 is the sole reason for the
    // checksum to fail.
    wztest::WriteFile(env.Delivered() + "quiz0012.idx", good);
    std::string bytes = wztest::ReadFile(env.Delivered() + "quiz0012.idx");
    bytes[40] ^= 1;
    wztest::WriteFile(env.Delivered() + "quiz0012.idx", bytes);
    EXPECT_EQ(idx.Verify(), 0);
}

TEST(QuizFiles, CreditTexts)
{
    QuizEnv env;
    env.WriteIni("/home/disk1//share/quiz/ini/quizpack35.ini", QuizEnv::PackList(""));
    ASSERT_EQ(env.Mgr()->LoadPackList(0), 1);
    // Number 3 appears twice to show that the first entry wins. The literal puts two backslashes
    // in the file, and the reader turns them into one.
    wztest::WriteFile(env.Shipped() + "quiz0001.cpy",
                      QuizPack::BuildCredits({{2, "two"}, {3, "first\\\\three"}, {3, "second three"}}));
    wztest::WriteFile(env.Delivered() + "quiz0070.cpy", QuizPack::BuildCredits({{1, "one"}}, "QUIZCOPYRIGHT V1.01"));
    char text[4096];
    ASSERT_EQ(QuizMgr_GetCreditText(1, 3, text), 1);
    EXPECT_STREQ(text, "first\\three") << "the first line of that number, unescaped";
    EXPECT_EQ(QuizMgr_GetCreditText(1, 4, text), 0);
    // The buffer still held the previous text, so this shows that a failed lookup empties it.
    EXPECT_STREQ(text, "");
    EXPECT_EQ(QuizMgr_GetCreditText(70, 1, text), 0) << "version 1.01 refused";
    EXPECT_EQ(QuizMgr_GetCreditText(71, 1, text), 0) << "no file";
}

// The banner archive of quiz file 12 with DDS images of 16 x 4 pixels (the writer's own images are
// no texture the loader accepts).
void WriteDdsBanners(const QuizEnv& env)
{
    QuizPack::PackWriter banners;
    banners.version = 3500;
    // Five images give banner numbers 0 to 4. Taking 0x100 off per step gives each a different
    // colour value.
    for (uint32_t i = 0; i < 5; i++) {
        banners.AddStored(DdsWriteSolid(16, 4, {0xC0C0C0FFu - i * 0x100u}));
    }
    // A failed ASSERT returns from this helper alone; the calling test carries on.
    ASSERT_TRUE(banners.Write(env.Delivered() + "quiz0012_banner.dat"));
}

TEST(QuizFiles, BannersAreTexturesOfTheArchive)
{
    ASSERT_EQ(HyObjManagerCreate(nullptr), 1);
    ASSERT_EQ(HyTexSystemCreate(nullptr), 1);
    {
        // The inner block ends env before the object manager and texture system are destroyed.
        QuizEnv env;
        env.WriteIni("/home/disk1//share/quiz/ini/quizpack35.ini",
                     QuizEnv::PackList("Pack_03 = Three,12,3500,20000101,0,0\n"));
        ASSERT_EQ(env.Mgr()->LoadPackList(0), 1);
        ASSERT_TRUE(QuizPack::WriteQuizSet(env.Delivered(), QuizPack::SampleSet(12, 3500, 2)));
        // This failure is not remembered: the same banner loads below once the archive has been
        // replaced.
        EXPECT_EQ(QuizMgr_GetBannerImage(3, 0), nullptr) << "the writer's images make no texture";
        WriteDdsBanners(env);
        EXPECT_EQ(QuizMgr_GetBannerImage(3, 5), nullptr);
        HyBase* b = QuizMgr_GetBannerImage(3, 0);
        ASSERT_NE(b, nullptr);
        // The tag is checked before the static_cast, which does no run-time check of its own.
        ASSERT_EQ(b->m_uTag, HY_TAG_HTEX);
        auto* texture = static_cast<HyTexture*>(b);
        ASSERT_EQ(texture->GetCount(), 1);
        EXPECT_EQ(texture->GetUnit(0)->GetWidth(), 16u);
        EXPECT_EQ(QuizMgr_GetBannerImage(1, 0), b) << "cached per banner number, whatever the slot";
        EXPECT_EQ(HyTexSystem_GetUnitCount(), 1);
        // Banner 1 is not cached yet, so here the slot does matter, unlike the request for banner
        // 0 above.
        EXPECT_EQ(QuizMgr_GetBannerImage(4, 1), nullptr) << "slot 4 undefined";

        std::string bytes = wztest::ReadFile(env.Delivered() + "quiz0012_banner.dat");
        bytes[4] ^= 1; // checksum word
        wztest::WriteFile(env.Delivered() + "quiz0012_banner.dat", bytes);
        // Banner 1 is asked for because banner 0 would come from the cache without touching the
        // damaged archive.
        EXPECT_EQ(QuizMgr_GetBannerImage(3, 1), nullptr);
        QuizMgr_DeleteEffect(-1);
    }
    HyObjManagerDestroy();
    // The count has to be read between the two destroy calls, while the texture system still
    // exists.
    EXPECT_EQ(HyTexSystem_GetUnitCount(), 0) << "the released banner went with the objects";
    HyTexSystemDestroy();
}

namespace {
// The hooks take no arguments, so their counts are kept at namespace scope and reset by the test
// before use.
int32_t g_transferLocks = 0;
int32_t g_transferUnlocks = 0;
int32_t CountLock() { return ++g_transferLocks; }
int32_t CountUnlock() { return ++g_transferUnlocks; }
} // namespace

TEST(QuizFiles, PackListIsReadUnderTheFileTransferLock)
{
    QuizEnv env;
    env.WriteIni("/home/disk1//share/quiz/ini/quizpack35.ini", QuizEnv::PackList("", ""));
    const IniTransferHook lock = CIniFile_GetTransferLock();
    const IniTransferHook unlock = CIniFile_GetTransferUnlock();
    g_transferLocks = g_transferUnlocks = 0;
    CIniFile_SetTransferHooks(CountLock, CountUnlock);
    // The result is stored and checked later: an ASSERT here could leave the test before the
    // earlier hooks are put back.
    const int32_t loaded = env.Mgr()->LoadPackList(0);
    CIniFile_SetTransferHooks(lock, unlock);
    EXPECT_EQ(loaded, 1);
    // One lock and one unlock cover the whole load, however many keys it reads.
    EXPECT_EQ(g_transferLocks, 1);
    EXPECT_EQ(g_transferUnlocks, 1);
}

TEST(QuizFiles, PackListRules)
{
    QuizEnv env;
    const std::string rates = "[QuizRate]\nGeneral = 1 2 3\nPack_05 = 7 8 9\n"
                              "[QuizRateEvent_Area1]\nEnable = 1\nGeneral = 4\n"
                              "[QuizRateEvent_Area3]\nEnable = 1\nGeneral = 5\n";
    env.WriteIni("/home/disk1//share/quiz/ini/quizpack35.ini",
                 QuizEnv::PackList("Pack_03 = NineBytes,30,3501,20000101,0,0\nPack_04 = Zero,0\n"
                                   "Pack_05 = Big,10000\nPack_06 = Six,9999,3502\n",
                                   rates));
    // The entries probe the limits: file number 0 and 10000 leave a slot disabled, 9999 is
    // accepted, and a name that is too long costs the slot its name but not its use.
    CQuizMgr& m = *env.Mgr();
    ASSERT_EQ(m.LoadPackList(0), 1);
    EXPECT_EQ(QuizMgr_GetMatchingVersion(), 2);
    EXPECT_STREQ(QuizMgr_GetPackVersionText(), "3.50");
    EXPECT_EQ(QuizMgr_IsSlotEnabled(3), 1);
    EXPECT_STREQ(QuizMgr_GetSlotName(3), "") << "a nine-byte name is dropped";
    EXPECT_STREQ(QuizMgr_GetSlotName(1), "One");
    EXPECT_STREQ(QuizMgr_GetSlotName(64), "SP ");
    EXPECT_EQ(QuizMgr_IsSlotEnabled(4), 0);
    EXPECT_EQ(QuizMgr_IsSlotEnabled(5), 0);
    EXPECT_EQ(QuizMgr_IsSlotEnabled(6), 1);
    EXPECT_EQ(QuizMgr_GetLastSlot(), 6);
    EXPECT_EQ(QuizMgr_GetSlotCount(3), -1);
    // Column 0 marks the row as read, column 1 holds the slot number, and the rates start at
    // column 2, so 7 8 9 fills columns 2 to 4 and the rest is -1. The row is read even though slot
    // 5 itself was refused.
    const int32_t* row = m.m_PackList.quizRate.rows[5];
    EXPECT_EQ(row[0], 1);
    EXPECT_EQ(row[1], 5);
    EXPECT_EQ(row[2], 7);
    EXPECT_EQ(row[4], 9);
    EXPECT_EQ(row[5], -1);
    EXPECT_EQ(row[41], -1);
    EXPECT_EQ(m.m_PackList.quizRate.rows[6][0], 0) << "no key, no row";
    EXPECT_EQ(m.m_PackList.areaEnabled[0], 1);
    EXPECT_EQ(m.m_PackList.areaEnabled[1], 0);
    EXPECT_EQ(m.m_PackList.areaEnabled[2], 0) << "the missing area 2 ends the reading";
    // Row 0 holds the General rates, again from column 2.
    EXPECT_EQ(m.m_PackList.areaRate[0].rows[0][2], 4);

    // A delivered list without Pack_02 is refused and the shipped one is read instead.
    env.WriteIni("/home/disk1//share/quiz/ini/quizpack35.ini",
                 "[QuizPack]\nFormatVersion = 100\nQuizPackVersion = x\nMatchingVersion = 9\nPreSearchCount = 1\n"
                 "[PackInfo]\nPack_01 = One,1\nPack_03 = Three,3\n");
    // The extra text repeats MatchingVersion with 5, yet 2 is expected below, so the repeated
    // section does not override the list's own value.
    env.WriteShippedList(QuizEnv::PackList("", "[QuizPack]\nMatchingVersion = 5\n"));
    m.LoadData();
    EXPECT_EQ(QuizMgr_GetMatchingVersion(), 2);
    // Slot 3 was enabled by the first load and is named in the refused list too, so neither may
    // leave anything behind.
    EXPECT_EQ(QuizMgr_IsSlotEnabled(3), 0) << "the shipped list's slots";
    EXPECT_EQ(QuizMgr_IsSlotEnabled(2), 1);
}

TEST(QuizFiles, SlotUsabilityAndRevision)
{
    QuizEnv env;
    CQuizPackList& l = env.Mgr()->m_PackList;
    const int32_t versions[6] = {3503, 3504, -1, 3507, 3500, 3509};
    for (int32_t i = 0; i < 6; i++) {
        l.slots[i].defined = 1;
        l.slots[i].active = i < 4 ? 1 : 0;
        l.slots[i].dataVersion = versions[i];
    }
    // The 7 comes from 3507 at index 3. The higher 3509 does not count because its slot is
    // inactive, and the -1 is passed over.
    EXPECT_EQ(QuizMgr_GetDataRevision(), 7);
    l.slots[0].active = 0;
    EXPECT_EQ(QuizMgr_GetDataRevision(), 0) << "slot 1 inactive";
    l.slots[0].active = 1;

    // IsSlotUsable takes the zero-based index. Index 1 gives way while index 2 is usable, and
    // comes back once index 2 is disabled.
    EXPECT_EQ(env.Mgr()->IsSlotUsable(2), 1);
    EXPECT_EQ(env.Mgr()->IsSlotUsable(1), 0) << "slot index 2 is usable";
    EXPECT_EQ(env.Mgr()->IsSlotUsable(0), 1);
    EXPECT_EQ(env.Mgr()->IsSlotUsable(4), 0) << "inactive";
    // Bit n of the mask stands for slot index n.
    l.disabledSlots |= uint64_t(1) << 2;
    EXPECT_EQ(env.Mgr()->IsSlotUsable(2), 0);
    EXPECT_EQ(env.Mgr()->IsSlotUsable(1), 1);

    // Four-player game: a human seat's mask limits the slots, the shipped ones stay.
    QuizMgr_Links().gameType = [] { return int32_t(6); };
    // Seat 1's mask 0x8 has just bit 3 set, so index 3 passes and index 2 does not; the other
    // seats allow everything. Index 0 is usable without its bit.
    QuizMgr_Links().seatPlayer = [](int32_t seat, int32_t* type, uint64_t* mask) {
        *type = 2;
        *mask = seat == 1 ? 0x8u : ~uint64_t(0);
        return int32_t(1);
    };
    EXPECT_EQ(env.Mgr()->IsSlotUsable(3), 1);
    // Clearing the disabled bit leaves the seat mask as the reason for refusing index 2.
    l.disabledSlots = 0;
    EXPECT_EQ(env.Mgr()->IsSlotUsable(2), 0) << "not in seat 1's mask";
    EXPECT_EQ(env.Mgr()->IsSlotUsable(0), 1);
    // Indexes 0 to 3 are active, giving 0xF; this mask ignores the seat limits that IsSlotUsable
    // applies.
    EXPECT_EQ(QuizMgr_GetActiveSlotMask(), 0xFull);
}

// No QuizEnv is created here, so the calls run without a manager. The fallback differs by
// function: 0, null, -1 or an empty string for lookups, but 1 and 5 for the two checks, and a
// scale of 1.0 that leaves a product unchanged.
TEST(QuizFiles, NeutralAnswersWithoutAManager)
{
    uint8_t rec[16];
    char text[4096];
    EXPECT_EQ(QuizMgr_GetIndexRecord(rec, 3000001), 0);
    EXPECT_EQ(QuizMgr_GetCreditText(1, 1, text), 0);
    EXPECT_EQ(QuizMgr_GetBannerImage(1, 0), nullptr);
    EXPECT_EQ(QuizMgr_GetSlotCount(0), -1);
    EXPECT_STREQ(QuizMgr_GetSlotName(1), "");
    EXPECT_EQ(QuizMgr_GetMissingFileNumber(0), -1);
    EXPECT_EQ(QuizMgr_CheckSlot(3, 0), 1);
    EXPECT_EQ(QuizMgr_CheckPack(0, 0), 5);
    EXPECT_EQ(QuizMgr_GetModeValue(), -1);
    EXPECT_EQ(QuizMgr_GetScoreScale(), 1.0f);
}

} // namespace
