// quizindexcache_test.cpp -- the index copies of a draw: the same draws as reading every record from
// its file, the edges of the records, and copies that go with their scope
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/misc/mtrandom.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "quizdata/quiz_testing.h"
#include "quizdata/quizindex.h"
#include "quizdata/quizmgr.h"

namespace {

using quiztest::QuizEnv;

// Slots 1-3 with questions of formats 1, 2 and 4 over every genre and level; slot 3 delivered.
void WriteSlots(QuizEnv& env)
{
    // The list goes to the shipped place because LoadPackList(1) reads the shipped list; slot 3
    // takes file 3 from it.
    env.WriteShippedList(QuizEnv::PackList("Pack_03 = Three,3,3500,20000101,0,0\n"));
    ASSERT_EQ(env.Mgr()->LoadPackList(1), 1);
    for (int32_t file = 1; file <= 3; file++) {
        // Files 1, 2 and 3 get 160, 200 and 240 records, so the last position of slot 1 is 159 and
        // position 160 is the first one past its end.
        const int32_t n = 120 + 40 * file;
        QuizPack::QuizSet set = QuizPack::SampleSet(file, 3500, n);
        set.index.clear();
        for (int32_t i = 0; i < n; i++) {
            // Formats run 1, 2, 4 by position: 159 % 3 is 0, which gives the format 1 that the
            // edge test expects at position 159.
            const uint8_t format = uint8_t(i % 3 == 0 ? 1 : i % 3 == 1 ? 2 : 4);
            set.index.push_back(
                QuizPack::IndexRecord(uint32_t(file * 100000 + i * 50), format, uint8_t(i % 8), uint8_t((i / 8) % 6)));
        }
        ASSERT_TRUE(QuizPack::WriteQuizSet(file <= 2 ? env.Shipped() : env.Delivered(), set));
        QuizSlotInfo& s = env.Mgr()->m_PackList.slots[file - 1];
        // No CheckSlot runs here, so the flags and the count it would fill in are set by hand; an
        // inactive slot would be left out of the active mask that IsSlotUsable builds.
        s.loaded = s.active = 1;
        s.count = n;
    }
}

// Draws of several kinds, formats, genres and levels from fixed seeds, with their records.
std::vector<int64_t> Draws(QuizEnv& env)
{
    // Both generators start from fixed seeds on every call, otherwise two runs could not be
    // compared.
    jbSetRandomSeed(0xC0FFEEull);
    WzMisc::MtSeed(2024);
    std::vector<int64_t> out;
    for (int32_t n = 0; n < 240; n++) {
        // The arguments cycle with periods 8, 5, 10 and 7, whose least common multiple is 280, so
        // no combination recurs within the 240 draws.
        const int32_t kinds[] = {0, 1, 2, 16, 17, 24, 41, 44};
        const int32_t id = QuizMgr_LotQuiz(kinds[n % 8], n % 5 == 0 ? 4 : -1, n % 10, n % 7 - 1, 0);
        out.push_back(id);
        int64_t rec = 0;
        // The first eight bytes of the record go along with the id, so a right id with bytes from
        // another record still shows as a difference.
        memcpy(&rec, QuizMgr_GetCurIndexRecord(), 8);
        out.push_back(rec);
    }
    // Serial 303850 is position 77 of file 3 (300000 + 77 * 50), which becomes id 3 * 1000000 + 77
    // = 3000077.
    out.push_back(QuizMgr_GetQuestionIdBySerial(3 * 100000 + 50 * 77));
    out.push_back(int64_t(jbSetRandomSeed(0)));
    (void)env;
    return out;
}

TEST(QuizIndexCopies, DrawAsReadingEveryRecordFromItsFileDoes)
{
    QuizEnv env;
    WriteSlots(env);
    g_pGameParam = new GameParam();
    const std::vector<int64_t> copied = Draws(env);
    // The switch is one setting for the whole process, so it is turned on again before the checks
    // and the later tests.
    CQuizIndexCache::SetEnabled(false);
    const std::vector<int64_t> fileByFile = Draws(env);
    CQuizIndexCache::SetEnabled(true);
    delete g_pGameParam;
    g_pGameParam = nullptr;
    EXPECT_EQ(copied, fileByFile);
    // The list holds 240 pairs and two closing values, 482 in all; the last but one is the id
    // found for the serial.
    EXPECT_EQ(copied[copied.size() - 2], 3000077) << "the serial's question";
}

TEST(QuizIndexCopies, RecordsOfTheCopyEndWhereTheFileEnds)
{
    QuizEnv env;
    WriteSlots(env);
    const char* (*path)(int32_t) = [](int32_t s) { return g_pQuizMgr->GetFilePath(s, 3); };
    for (bool copies : {false, true}) {
        SCOPED_TRACE(copies ? "copies" : "file by file");
        CQuizIndexCache::SetEnabled(copies);
        const CQuizIndexCache scope;
        uint8_t r[16] = {};
        EXPECT_EQ(CQuizIndexCache::ReadRecord(1, 159, r, path), 1) << "the last record of slot 1";
        EXPECT_EQ(r[8], 1) << "format of position 159";
        // The file is 16 + 160 * 16 = 2576 bytes long, and record 160 would begin at exactly that
        // offset.
        EXPECT_EQ(CQuizIndexCache::ReadRecord(1, 160, r, path), 0) << "past the end";
        EXPECT_EQ(CQuizIndexCache::ReadRecord(1, -1, r, path), 0);
        EXPECT_EQ(CQuizIndexCache::ReadRecord(5, 0, r, path), 0) << "a slot without an index";
        EXPECT_EQ(CQuizIndexCache::ReadRecord(3, 0, nullptr, path), 0);
    }
    CQuizIndexCache::SetEnabled(true);
}

TEST(QuizIndexCopies, GoWithTheirScope)
{
    QuizEnv env;
    WriteSlots(env);
    const char* (*path)(int32_t) = [](int32_t s) { return g_pQuizMgr->GetFilePath(s, 3); };
    // Replaces the index of slot 1 on disk by one with a single record, so both a changed format
    // and a vanished position 1 tell the new file from the old copy.
    auto rewrite = [&](uint8_t format) {
        std::vector<std::array<uint8_t, 16>> recs(1, QuizPack::IndexRecord(7, format, 0, 0));
        ASSERT_TRUE(QuizPack::WriteFile(env.Shipped() + "quiz0001.idx", QuizPack::BuildIndex(1, recs)));
    };
    uint8_t r[16];
    {
        const CQuizIndexCache outer;
        // This read makes the copy; it has to come before the rewrite, since a copy is taken at
        // the first record asked for and not when the scope opens.
        ASSERT_EQ(CQuizIndexCache::ReadRecord(1, 0, r, path), 1);
        rewrite(9);
        {
            const CQuizIndexCache inner; // nested: the outer scope's copy serves it
            ASSERT_EQ(CQuizIndexCache::ReadRecord(1, 0, r, path), 1);
            EXPECT_EQ(r[8], 1);
        }
        // Position 1 is in the old file of 160 records but not in the rewritten one, so success
        // proves that closing the inner scope kept the copy.
        ASSERT_EQ(CQuizIndexCache::ReadRecord(1, 1, r, path), 1) << "the copy holds until the outer scope ends";
    }
    // The outer scope has closed, which brought the depth to 0 and emptied the copies; the next
    // read loads the file again.
    const CQuizIndexCache next;
    ASSERT_EQ(CQuizIndexCache::ReadRecord(1, 0, r, path), 1);
    EXPECT_EQ(r[8], 9) << "a new scope reads the file anew";
    EXPECT_EQ(CQuizIndexCache::ReadRecord(1, 1, r, path), 0);
}

} // namespace
