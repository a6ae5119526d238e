// iccardmgr_test.cpp -- the card manager frame by frame against the simulated reader: locks and
// the judgement of one or two cards, writes, the save, sequences and the reissue
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "devices/iccardmgr.h"
#include "devices/internal/iccardmgr_local.h"
#include "framework/task/pntask.h"
#include "host/log/vqlog.h"
#include "resource/soundmgr.h"
#include "testing/cabinetkit.h"

namespace {

using wztest::IcCardRig;

using wztest::CardBlock;
using wztest::CardImage;

// The replaced card-present link answers 1 when this is set or when the simulated reader holds a
// card, so setting it alone makes the manager expect a card that the reader cannot find.
bool g_switch = false;
// Paths of the sounds played, in order. A test clears it just before the action whose sounds it
// compares.
std::vector<std::string> g_sounds;
int32_t g_lamp = 0;
int32_t g_solenoid = 0;

// Runs a real manager task against the simulated reader. Nothing advances on its own: time passes
// only through Frame, and the helpers below are loops over it.
struct MgrFixture : ::testing::Test {
    IcCardRig rig;
    // Built before SetUp runs and destroyed after TearDown, so the simulated reader is there for
    // the whole life of the manager task.
    wztest::LogCapture log{3};

    void SetUp() override
    {
        g_switch = false;
        g_sounds.clear();
        g_lamp = 0;
        g_solenoid = 0;
        // Starts from the links now in place, so only the three replaced below change and the
        // others keep their functions.
        IcCardMgrLinks l = IcCardMgr_Links();
        l.CardSwitch = [] { return int32_t(g_switch || !SimIcCard_Inserted().empty()); };
        l.SetSolenoid = [](int32_t on) { g_solenoid = on; };
        l.LampEvent = [](int32_t type, float) { g_lamp = type; };
        IcCardMgr_SetLinks(l);
        SoundMgr_SetPlayHook([](const SoundPlayCall& c) { g_sounds.push_back(c.path); });
        ASSERT_EQ(IcCardMgr_Create(nullptr), 1);
        // The mark is static and outlives a test, so it is set again here, after creation has
        // opened the reader and before the first Frame uses it.
        s_answered = IcCardSerial_GetFramesSent();
        ASSERT_NE(IcCardMgr_GetTask(), nullptr);
        // Opening the reader takes several frames. RunUntil stops at its limit, so a reader that
        // stays busy fails the assertion below instead of hanging the test.
        RunUntil([] { return IcCardMgr_GetInitState() != ICCARD_INIT_BUSY; });
        ASSERT_EQ(IcCardMgr_GetInitState(), ICCARD_INIT_READY);
    }
    void TearDown() override
    {
        // The task goes first, while the links and the play hook of the test are still in place
        // for anything it does on its way out.
        delete IcCardMgr_GetTask();
        IcCardMgr_ResetLinks();
        IcCardMgr_SetWriteCheck(0);
        SoundMgr_SetPlayHook(nullptr);
    }
    // Also answers what a call between frames sent (the unlock's stop command).
    static void Frame()
    {
        // The manager runs before the reader answers, so an answer to a command of this frame is
        // handled in the next frame at the earliest.
        IcCardMgr_GetTask()->Phase1Pre();
        IcCardRig::Answer(s_answered);
        s_answered = IcCardSerial_GetFramesSent();
    }
    // Number of frames sent when the last Frame ended. Whatever is sent after that, even between
    // two calls of Frame, lies beyond the mark and is answered by the next one.
    static inline uint32_t s_answered = 0;
    // Tests the condition before the first frame, so it runs none when the condition already
    // holds. Reaching the limit is no failure in itself: the caller has to check the state
    // afterwards.
    static int RunUntil(const std::function<bool()>& done, int limit = 5000)
    {
        int n = 0;
        while (!done() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    // Lock and read whatever is in the reader; the module state it ends in.
    static int32_t Lock()
    {
        EXPECT_EQ(IcCardMgr_RequestLock(), 1);
        // A request only takes effect in the next frame, when the module state becomes 2. Without
        // this frame the loop below would see the state from before the lock and stop at once.
        Frame();
        RunUntil([] { return IcCardMgr_GetModuleState() != 2; });
        return IcCardMgr_GetModuleState();
    }
    // The answer of the request is ignored, so this may also be called when nothing is locked. The
    // one frame lets the reader answer the stop command.
    static void Unlock()
    {
        IcCardMgr_RequestUnlock();
        Frame();
    }
    // Lock state 2 means writing. A write that failed inside the call that started it has already
    // left that state, so this returns without running a frame.
    static int32_t WaitWrite()
    {
        RunUntil([] { return IcCardMgr_GetLockState() != 2; });
        return IcCardMgr_GetModuleState();
    }
    bool Logged(const std::string& line) const { return log.Contains(line); }
};
using IcCardMgr = MgrFixture;

TEST_F(IcCardMgr, ASecondCreateDoesNothingAndSaysSo)
{
    PnTask* task = IcCardMgr_GetTask();
    const uint32_t sent = IcCardSerial_GetFramesSent();
    EXPECT_EQ(IcCardMgr_Create(nullptr), 0);
    EXPECT_EQ(IcCardMgr_GetTask(), task);
    EXPECT_EQ(IcCardSerial_GetFramesSent(), sent) << "the reader is not opened again";
}

TEST_F(IcCardMgr, LockHoldsReadsAndJudgesOneCard)
{
    // The second argument of CardBlock is the status byte. It is 1 here and comes back below as
    // the status flag.
    IcCardRig::MakeCard("p", 0x100, 0x36, CardBlock(CardImage(), 1));
    ASSERT_TRUE(SimIcCard_Insert("p"));
    Frame();
    EXPECT_EQ(IcCardMgr_GetModuleState(), 0); // no lock: the switch alone
    EXPECT_EQ(IcCardMgr_RequestLock(), 1);
    // The first request is still waiting for a frame; a second one is refused and logged, not
    // queued.
    EXPECT_EQ(IcCardMgr_RequestLock(), 0);
    EXPECT_TRUE(Logged("REQUEST LOCK FAILED[0]"));
    Frame();
    EXPECT_EQ(IcCardMgr_GetModuleState(), 2);
    EXPECT_EQ(g_solenoid, 1);
    EXPECT_EQ(g_lamp, 6);
    // While the card is held but not yet read the lock state is 1, the "otherwise" answer. It
    // turns 0 only when the module state reaches 6.
    EXPECT_EQ(IcCardMgr_GetLockState(), 1);
    RunUntil([] { return IcCardMgr_GetModuleState() != 2; });
    EXPECT_EQ(IcCardMgr_GetModuleState(), 6);
    EXPECT_EQ(IcCardMgr_GetLockState(), 0);
    EXPECT_TRUE(Logged("m_iRWMStat = RWMODULE_CARDLOCK_PRE"));
    EXPECT_TRUE(Logged("m_iRWMStat = RWMODULE_CARDLOCK_OK 10"));
    EXPECT_EQ(IcCardMgr_GetCurrentSlot(), 0);
    EXPECT_EQ(IcCardMgr_GetStatusFlag(), 1);
    EXPECT_EQ(IcCardMgr_GetRemainingPlays(), 290);
    uint32_t code = 0;
    ASSERT_EQ(IcCardMgr_GetCardId(&code), 1);
    // Two different numbers belong to a card. The id comes from its header, here 0x01020304 +
    // 0x100 = 0x01020404, while the slot value further down is the plain 0x100 given to MakeCard.
    EXPECT_EQ(code, 0x01020304u + 0x100); // header bytes 44-47
    uint32_t readerId = 0;
    ASSERT_EQ(IcCardMgr_GetSlotValue(&readerId, 0), 1);
    EXPECT_EQ(readerId, 0x100u);
    EXPECT_EQ(memcmp(IcCardMgr_ReadData(0, 0), CardImage().data(), 980), 0);

    // The result is judged once: the state stays until another operation ends.
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(IcCardMgr_GetModuleState(), 6);

    g_sounds.clear();
    Unlock();
    EXPECT_EQ(IcCardMgr_GetModuleState(), 0); // the switch still reports the card
    EXPECT_EQ(g_solenoid, 0);
    // Comparing the whole list also proves that the unlock plays this sound once and no other.
    EXPECT_EQ(g_sounds, std::vector<std::string>{"motion/Motion_08.adx"});
    SimIcCard_PullAll();
    Frame();
    g_sounds.clear();
    IcCardMgr_RequestUnlock(); // no lock: refused, no sound
    EXPECT_TRUE(Logged("REQUEST UNLOCK FAILED[0]"));
    EXPECT_TRUE(g_sounds.empty());
}

TEST_F(IcCardMgr, OneCardJudgements)
{
    // Byte 10 lies in the first copy (0-987). Byte 1000 is 988 + 12 and so lies in the mirror. One
    // flipped bit spoils the XOR of that copy alone, which lets each case damage exactly the copy
    // it names.
    std::vector<uint8_t> firstBad = CardBlock(CardImage());
    firstBad[10] ^= 1;
    std::vector<uint8_t> mirrorBad = CardBlock(CardImage());
    mirrorBad[1000] ^= 1;
    std::vector<uint8_t> bothBad = CardBlock(CardImage());
    bothBad[10] ^= 1;
    bothBad[1000] ^= 1;
    // State and code go together: codes 0, 1, 2 and 6 end in state 6, code 3 in state 7, code 4 in
    // state 8 and code 5 in state 9. A case that changes one has to fit the other.
    struct Case {
        const char* what;
        std::vector<uint8_t> data; // empty: a new card
        // Changes the header that MakeCard produced; null leaves it as it is.
        std::function<void(std::vector<uint8_t>&)> header;
        int32_t state;
        int32_t code;
    } cases[] = {
        {"intact", CardBlock(CardImage()), nullptr, 6, 0},
        {"first copy damaged", firstBad, nullptr, 6, 1},
        {"mirror damaged", mirrorBad, nullptr, 6, 2},
        {"both damaged", bothBad, nullptr, 7, 3},
        {"kind 38", CardBlock(CardImage(), 0, 38), nullptr, 7, 3},
        {"new card", {}, nullptr, 6, 6},
        {"header 32-35", CardBlock(CardImage()), [](std::vector<uint8_t>& h) { h[33] = 0; }, 8, 4},
        {"no marker", CardBlock(CardImage()), [](std::vector<uint8_t>& h) { memcpy(&h[16], "BMS 0001", 8); }, 9, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IcCardRig::MakeCard("c", 0x200, 0x36, c.data);
        if (c.header) {
            // The header is changed before the card goes in, so the lock reads the changed bytes.
            // The data block stays intact, which shows that states 8 and 9 come from the header
            // alone.
            std::vector<uint8_t> h = SimIcCard_Header("c");
            c.header(h);
            SimIcCard_SetHeader("c", h);
        }
        ASSERT_TRUE(SimIcCard_Insert("c"));
        EXPECT_EQ(Lock(), c.state);
        EXPECT_EQ(IcCardMgr_GetEvalCode(), c.code);
        if (c.code <= 2) {
            // Repaired in the manager's copy: both copies equal the intact image.
            const uint8_t* d = IcCardMgr_GetSlotData(0);
            EXPECT_EQ(memcmp(d, CardImage().data(), 980), 0);
            // Compares 988 bytes, not 980, so the status byte and the check byte of the two copies
            // must agree too.
            EXPECT_EQ(memcmp(d, d + 988, 988), 0);
        }
        if (c.code == 6) {
            EXPECT_EQ(IcCardMgr_IsNewCard(), 1);
            EXPECT_EQ(std::vector<uint8_t>(IcCardMgr_GetSlotData(0), IcCardMgr_GetSlotData(0) + 1983),
                      std::vector<uint8_t>(1983, 0));
        }
        EXPECT_EQ(IcCardMgr_IsDataBroken(), c.state == 7);
        EXPECT_EQ(IcCardMgr_IsLockError(), c.state == 8 || c.state == 9);
        Unlock();
        SimIcCard_PullAll();
    }
}

// Of these pairs only an old card with a new one is accepted, as state 14. Two cards of the same
// sort, or an old card of kind 35, give 12. The all-zero image goes through CardBlock like the
// others and still gives 13, so a block is judged by its content as well as its check byte.
TEST_F(IcCardMgr, TwoCardJudgements)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> a, b;
        int32_t state;
        const char* line;
    } cases[] = {
        {"two new", {}, {}, 12, "2CARD_ERR 4"},
        {"two written", CardBlock(CardImage()), CardBlock(CardImage()), 12, "2CARD_ERR 5"},
        {"old and new", CardBlock(CardImage("OLDNAME", 250, 41)), {}, 14, "2CARD_OK 8"},
        {"special old and new", CardBlock(CardImage(), 0, 35), {}, 12, "2CARD_ERR 6"},
        {"invalid image", CardBlock(std::vector<uint8_t>(980, 0)), {}, 13, "2CARD_UNJUST 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this a line logged by an earlier case could satisfy the check below: "2CARD_ERR"
        // appears in three of them.
        log.Clear();
        IcCardRig::MakeCard("a", 0x301, 0x36, c.a);
        IcCardRig::MakeCard("b", 0x302, 0x36, c.b);
        ASSERT_TRUE(SimIcCard_Insert("a"));
        ASSERT_TRUE(SimIcCard_Insert("b"));
        EXPECT_EQ(Lock(), c.state);
        EXPECT_TRUE(Logged(c.line));
        if (c.state == 14) {
            EXPECT_EQ(IcCardMgr_IsTwoCardsOk(), 1);
            EXPECT_EQ(IcCardMgr_GetCurrentSlot(), 1); // the new card
            // The image was made with 250 and the rest reads 50; the two add up to 300.
            EXPECT_EQ(IcCardMgr_GetOldCardRest(), 50);
            EXPECT_EQ(IcCardMgr_GetOldCardUpdateNum(), 41);
            EXPECT_STREQ(IcCardMgr_GetOldCardName(), "OLDNAME");
            EXPECT_EQ(IcCardMgr_AreBothCardsRead(), 1);
        }
        Unlock();
        SimIcCard_PullAll();
    }
}

// Both failures end in state 11. Only the log tells them apart: NG 2 when the reader finds no
// card, NG 1 with the reader's error when it does not answer.
TEST_F(IcCardMgr, CardGoneOrReaderFailing)
{
    g_switch = true; // the switch sees a card the reader cannot find
    EXPECT_EQ(Lock(), 11);
    EXPECT_TRUE(Logged("m_iRWMStat = RWMODULE_CARDLOCK_NG 2"));
    Unlock();

    IcCardRig::MakeCard("x", 0x400, 0x36, CardBlock(CardImage()));
    ASSERT_TRUE(SimIcCard_Insert("x"));
    SimIcReaderFaults f;
    f.silent = true;
    SimIcReader_SetFaults(f);
    EXPECT_EQ(Lock(), 11);
    EXPECT_TRUE(Logged("m_iRWMStat = RWMODULE_CARDLOCK_NG 1 [-98]"));
}

TEST_F(IcCardMgr, WritesBuildTheBlockAndStatusModes)
{
    IcCardRig::MakeCard("w", 0x500, 0x36, CardBlock(CardImage()));
    ASSERT_TRUE(SimIcCard_Insert("w"));
    ASSERT_EQ(Lock(), 6);

    // One byte more than ICCARD_WRITE_MAX: 985 is refused before anything is written, 984 is
    // accepted. Byte 983 is therefore the last one a caller can set, and the manager fills 984
    // onwards itself.
    std::vector<uint8_t> src(985, 0xAB);
    EXPECT_EQ(IcCardMgr_WriteData(src.data(), 985, 0, 0), 0);
    EXPECT_EQ(IcCardMgr_WriteData(src.data(), 984, 0, 0), 1);
    EXPECT_EQ(IcCardMgr_GetLockState(), 2);
    EXPECT_EQ(WaitWrite(), 6);
    const uint8_t* b = IcCardMgr_GetBlockBuffer();
    EXPECT_EQ(b[983], 0xAB);
    EXPECT_EQ(b[984], 0);
    EXPECT_EQ(b[985], 0);
    EXPECT_EQ(b[986], 1); // status mode 0
    EXPECT_EQ(SimIcCard_Data("w"), std::vector<uint8_t>(b, b + 1984));
    EXPECT_EQ(SimIcCard_Data("w"), CardBlock(std::vector<uint8_t>(src.begin(), src.begin() + 984), 1));

    EXPECT_EQ(IcCardMgr_WriteData(nullptr, 0, 1, 0), 1); // the prepared buffer, status 0
    EXPECT_EQ(WaitWrite(), 6);
    // Mode and byte run opposite ways: mode 0 stored a 1 above, mode 1 stores a 0.
    EXPECT_EQ(SimIcCard_Data("w")[986], 0);

    EXPECT_EQ(IcCardMgr_WriteDataKind36(src.data(), 100), 1);
    EXPECT_EQ(WaitWrite(), 6);
    // The kind is the last byte of the trailer, so it is set even though only 100 bytes of data
    // were passed.
    EXPECT_EQ(SimIcCard_Data("w")[1983], 36);

    // Blank: the card reads as new at the next lock.
    EXPECT_EQ(IcCardMgr_WriteData(src.data(), 984, 0, 1), 1);
    EXPECT_EQ(WaitWrite(), 6);
    Unlock();
    EXPECT_EQ(Lock(), 6);
    EXPECT_EQ(IcCardMgr_IsNewCard(), 1);
}

TEST_F(IcCardMgr, StatusByteReachesTheNextLock)
{
    IcCardRig::MakeCard("s", 0x510, 0x36, CardBlock(CardImage()));
    ASSERT_TRUE(SimIcCard_Insert("s"));
    ASSERT_EQ(Lock(), 6);
    EXPECT_EQ(IcCardMgr_GetStatusFlag(), 0);
    ASSERT_EQ(IcCardMgr_WriteData(CardImage().data(), 980, 0, 0), 1);
    EXPECT_EQ(WaitWrite(), 6);
    // The flag is checked after a second lock, so the 1 has to come from the card and not from
    // what the manager remembers of the write.
    Unlock();
    ASSERT_EQ(Lock(), 6);
    EXPECT_EQ(IcCardMgr_GetStatusFlag(), 1);
}

TEST_F(IcCardMgr, WriteRefusedByTheReaderEndsInState11)
{
    IcCardRig::MakeCard("r", 0x520, 0x36, CardBlock(CardImage()));
    ASSERT_TRUE(SimIcCard_Insert("r"));
    ASSERT_EQ(Lock(), 6);
    IcCardSerial_Setup(IcCardAccessCode_AccessValue); // the reader needs initialising again
    EXPECT_EQ(IcCardMgr_WriteData(CardImage().data(), 980, 0, 0), 0);
    // No frame has run since the call: a write the reader refuses ends in state 11 at once, and
    // the lock state below is 1, not 2, so nobody waits for it.
    EXPECT_EQ(IcCardMgr_GetModuleState(), 11);
    EXPECT_EQ(IcCardMgr_GetLockState(), 1);
}

TEST_F(IcCardMgr, SaveGivesUpAfterElevenAttemptsInState8)
{
    IcCardRig::MakeCard("u", 0x600, 0x36, CardBlock(CardImage()));
    std::vector<uint8_t> h = SimIcCard_Header("u");
    // A zero in header bytes 32-35 makes the lock end in state 8, and in that state each write of
    // the save is refused.
    h[32] = 0;
    SimIcCard_SetHeader("u", h);
    ASSERT_TRUE(SimIcCard_Insert("u"));
    ASSERT_EQ(Lock(), 8);
    const std::vector<uint8_t> before = SimIcCard_Data("u");
    IcCardMgr_ResetSave();
    int calls = 0;
    int32_t r = 2;
    while (r == 2 && calls < 100) {
        r = IcCardMgr_ProcessSave();
        ++calls;
        Frame();
    }
    EXPECT_EQ(r, 1);
    EXPECT_EQ(calls, 22); // 11 attempts, each refused and counted
    // A save that gave up leaves the same step 4 as one that succeeded, so only the answer of
    // ProcessSave tells the two apart.
    EXPECT_EQ(IcCardMgr_GetSaveStep(), 4);
    EXPECT_EQ(SimIcCard_Data("u"), before);
}

// The own player's image the saves write, and a save run until it answers.
void SaveTheImageOf(const char* name, uint16_t rest, uint16_t updateNum)
{
    // The links are plain function pointers, so the lambda below cannot capture anything. A static
    // is reachable without a capture and still exists when the save calls the link later.
    static std::vector<uint8_t> image;
    image = CardImage(name, rest, updateNum);
    IcCardMgrLinks l = IcCardMgr_Links();
    l.CopyMyCardImage = [](uint8_t* out) {
        memcpy(out, image.data(), image.size());
        return int32_t(1);
    };
    IcCardMgr_SetLinks(l);
}
// Returns 0 or 1 as ProcessSave does, or 2 when the limit ran out first.
int32_t RunSave(int limit)
{
    // Step 4 is what an ended save leaves behind. Starting from it shows that ResetSave really
    // begins a new save.
    IcCardMgr_SetSaveStep(4);
    IcCardMgr_ResetSave();
    int32_t r = 2;
    for (int i = 0; i < limit && r == 2; ++i) {
        r = IcCardMgr_ProcessSave();
        MgrFixture::Frame();
    }
    return r;
}

TEST_F(IcCardMgr, SaveWritesThePlayersImage)
{
    SaveTheImageOf("SAVED", 77, 9);
    IcCardRig::MakeCard("v", 0x700, 0x36, CardBlock(CardImage()));
    ASSERT_TRUE(SimIcCard_Insert("v"));
    ASSERT_EQ(Lock(), 6);
    EXPECT_EQ(RunSave(5000), 0);
    EXPECT_EQ(IcCardMgr_GetSaveStep(), 4);
    EXPECT_EQ(SimIcCard_Data("v"), CardBlock(CardImage("SAVED", 77, 9), 1)); // step 0: status byte 1
}

// The card writes a block front to back: a save cut short leaves a front part new and the rest
// old. Whatever the cut, the next lock takes a whole image, the old one or the saved one, and a card
// whose two copies do not agree is read as repaired (code 1 or 2), never as a good card with a
// mixed image. The save raises two counters by one each and a third later in the image, so the
// first copy cut between them passes a plain one-byte XOR check.
TEST_F(IcCardMgr, EveryCutOfASaveLeavesTheOldOrTheSavedImage)
{
    std::vector<uint8_t> before = CardImage("TORN", 10, 2);
    before[504] = 4; // training question count
    static std::vector<uint8_t> after;
    after = before;
    // Worked through: 10 to 11, 2 to 3 and 4 to 5 each flip bit 0. After bytes 86 and 88 the two
    // flips cancel out in the XOR, and the third comes only at byte 504. A first copy cut at 200,
    // say, mixes both images yet still matches its old check byte, so only a comparison with the
    // mirror can expose it.
    after[86] = 11;
    after[88] = 3;
    after[504] = 5;
    IcCardMgrLinks l = IcCardMgr_Links();
    l.CopyMyCardImage = [](uint8_t* out) {
        memcpy(out, after.data(), after.size());
        return int32_t(1);
    };
    IcCardMgr_SetLinks(l);
    for (const bool mirrorDiffers : {false, true}) {
        SCOPED_TRACE(mirrorDiffers ? "the mirror held an older image" : "both copies equal");
        std::vector<uint8_t> card = CardBlock(before);
        if (mirrorDiffers) {
            const std::vector<uint8_t> older = CardBlock(CardImage("TORN", 9, 2));
            // The mirror gets its own matching check byte, so the card holds two copies that are
            // each valid but differ (10 against 9). The loop below accepts only the first copy's
            // image or the saved one, never this older one.
            memcpy(&card[988], &older[988], 988);
        }
        const std::string name = mirrorDiffers ? "t2" : "t1";
        IcCardRig::MakeCard(name, mirrorDiffers ? 0x911 : 0x910, 0x36, card);
        ASSERT_TRUE(SimIcCard_Insert(name));
        ASSERT_EQ(Lock(), 6);
        // A copy of what the lock really read. Each cut below replaces only the slot data in it,
        // so everything else the judgement uses stays the same.
        const IcCardReadResult read = iccard::g_pMgr->m_ReadResult;
        // The card after each block of the save.
        std::vector<std::vector<uint8_t>> states = {SimIcCard_Data(name)};
        std::vector<int32_t> done; // write done after each block: the last block only
        IcCardMgr_SetSaveStep(0);
        IcCardMgr_ResetSave();
        int32_t r = 2;
        bool writing = false;
        for (int i = 0; i < 5000 && r == 2; ++i) {
            r = IcCardMgr_ProcessSave();
            Frame();
            // The lock state was 2 after the previous frame and no longer is, so a block write has
            // just ended. The card is copied here, before the save can start its next write.
            if (writing && IcCardMgr_GetLockState() != 2) {
                states.push_back(SimIcCard_Data(name));
                done.push_back(IcCardMgr_IsWriteDone());
            }
            writing = IcCardMgr_GetLockState() == 2;
        }
        ASSERT_EQ(r, 0);
        ASSERT_EQ(states.back(), CardBlock(after, 1));
        // Holds for any number of block writes. There is at least one, because the card was just
        // found to differ from its first state, so back() is valid.
        std::vector<int32_t> doneWanted(done.size(), 0);
        doneWanted.back() = 1;
        EXPECT_EQ(done, doneWanted);
        // 987 bytes are the image up to and including the status byte. The check byte is left out.
        const std::vector<uint8_t> oldCopy(states.front().begin(), states.front().begin() + 987);
        const std::vector<uint8_t> newCopy(states.back().begin(), states.back().begin() + 987);
        int cuts = 0;
        for (size_t w = 1; w < states.size(); ++w) {
            // A cut of 0 is the card before this write and 1984 is the finished block, so each
            // write gives 1985 cases.
            for (size_t cut = 0; cut <= 1984; ++cut) {
                std::vector<uint8_t> torn = states[w - 1];
                memcpy(torn.data(), states[w].data(), cut);
                IcCardReadResult result = read;
                memcpy(result.slot[0].data, torn.data(), torn.size());
                // Judges the torn data directly, without a reader or a frame, which makes it
                // practical to try each cut position.
                iccard::JudgeReadResult(result, 0, 1);
                const uint8_t* d = IcCardMgr_GetSlotData(0);
                const std::vector<uint8_t> taken(d, d + 987);
                const bool whole = memcmp(torn.data(), torn.data() + 988, 988) == 0;
                EXPECT_TRUE(taken == oldCopy || taken == newCopy) << "block " << w << " cut at " << cut;
                EXPECT_TRUE(whole || IcCardMgr_GetEvalCode() == 1 || IcCardMgr_GetEvalCode() == 2)
                    << "block " << w << " cut at " << cut << ": code " << IcCardMgr_GetEvalCode();
                ++cuts;
            }
        }
        // At least one whole write must have been tried; otherwise the loops could pass without
        // checking anything.
        EXPECT_GE(cuts, 1985);
        Unlock();
        SimIcCard_Pull(name);
    }
}

// The card drops block writes of the save: what the save reports as written is on the card.
TEST_F(IcCardMgr, ASaveWhoseWritesTheCardDropsIsWrittenAgain)
{
    SaveTheImageOf("SAVED", 77, 9);
    // 20 is more than the 11 attempts after which a save gives up, and the save must still
    // succeed, so a dropped write may not cost one attempt each.
    for (int lost : {1, 3, 20}) {
        SCOPED_TRACE(lost);
        IcCardRig::MakeCard("v", 0x701, 0x36, CardBlock(CardImage()));
        SimIcCard_PullAll();
        ASSERT_TRUE(SimIcCard_Insert("v"));
        // From the second pass on the manager still holds the lock of the pass before, and Lock
        // expects its request to be accepted. On the first pass there is no lock and the request
        // is simply refused.
        Unlock();
        ASSERT_EQ(Lock(), 6);
        SimIcReaderFaults f;
        f.lostWrites = lost;
        // Set only after the lock and cleared as soon as the save returns, so the lock of the next
        // pass meets a reader without faults.
        SimIcReader_SetFaults(f);
        const int32_t r = RunSave(20000);
        SimIcReader_SetFaults(SimIcReaderFaults{});
        EXPECT_EQ(r, 0);
        EXPECT_EQ(SimIcCard_Data("v"), CardBlock(CardImage("SAVED", 77, 9), 1));
    }
}

TEST_F(IcCardMgr, WriteDoneFollowsTheLastWriteOfTheHeldCard)
{
    IcCardRig::MakeCard("d", 0x702, 0x36, CardBlock(CardImage()));
    ASSERT_TRUE(SimIcCard_Insert("d"));
    ASSERT_EQ(Lock(), 6);
    EXPECT_EQ(IcCardMgr_IsWriteDone(), 0) << "locked and read, nothing written";
    ASSERT_EQ(IcCardMgr_WriteData(CardImage("PLAYER", 5).data(), 980, 0, 0), 1);
    EXPECT_EQ(IcCardMgr_IsWriteDone(), 0) << "writing";
    EXPECT_EQ(WaitWrite(), 6);
    EXPECT_EQ(IcCardMgr_IsWriteDone(), 1);
    Frame();
    EXPECT_EQ(IcCardMgr_IsWriteDone(), 1) << "until something else happens to the card";

    // The reader needs initialising again: the next write fails.
    IcCardSerial_Setup(IcCardAccessCode_AccessValue);
    EXPECT_EQ(IcCardMgr_WriteData(CardImage("PLAYER", 6).data(), 980, 0, 0), 0);
    // The failed write also takes back the 1 left by the write before it: the answer is about the
    // latest write, not about any earlier one.
    EXPECT_EQ(IcCardMgr_IsWriteDone(), 0);
    IcCardRig::RunOperation();

    Unlock();
    EXPECT_EQ(IcCardMgr_IsWriteDone(), 0);
    ASSERT_EQ(Lock(), 6);
    ASSERT_EQ(IcCardMgr_WriteData(CardImage("PLAYER", 7).data(), 980, 0, 0), 1);
    EXPECT_EQ(WaitWrite(), 6);
    EXPECT_EQ(IcCardMgr_IsWriteDone(), 1);
    Unlock();
    EXPECT_EQ(IcCardMgr_IsWriteDone(), 0) << "the next play's card is not written yet";
}

TEST_F(IcCardMgr, CopyOldCardToNewCard)
{
    IcCardRig::MakeCard("old", 0x801, 0x36, CardBlock(CardImage("OLD", 120, 5)));
    IcCardRig::MakeCard("new", 0x802);
    ASSERT_TRUE(SimIcCard_Insert("old"));
    ASSERT_TRUE(SimIcCard_Insert("new"));
    ASSERT_EQ(Lock(), 14);
    // The move to a new card takes two sequences in this order. Each one shows state 2 while it
    // runs and its own end state after it, 3 for the copy and 6 for the transfer.
    IcCardMgr_StartCopyToNew();
    RunUntil([] { return IcCardMgr_GetSequenceState() != 2; });
    EXPECT_EQ(IcCardMgr_GetSequenceState(), 3);
    EXPECT_EQ(IcCardMgr_GetModuleState(), 3); // kept while the sequence is set
    // After the copy the new card has the old image unchanged but is of kind 35, the kind that
    // TwoCardJudgements sees refused beside a new card. The transfer turns it into kind 7.
    EXPECT_EQ(SimIcCard_Data("new"), CardBlock(CardImage("OLD", 120, 5), 0, 35));
    IcCardMgr_StartTransfer();
    RunUntil([] { return IcCardMgr_GetSequenceState() != 2; });
    EXPECT_EQ(IcCardMgr_GetSequenceState(), 6);
    // The transfer sets the count from 120 to 0 and raises the update number from 5 to 6.
    EXPECT_EQ(SimIcCard_Data("new"), CardBlock(CardImage("OLD", 0, 6), 0, 7));
    IcCardMgr_EndSequence();
    EXPECT_EQ(IcCardMgr_GetSequenceState(), 1);
}

// ---- reissue through stand-in links ----

struct FakeNet {
    int commitStatus = 1;
    int commitResult = 1;
    int ends = 0;
    uint32_t beginCode = 0, beginAccess = 0;
    uint32_t assignedSerial = 0;
    std::string committedName;
};
// Global because the links are plain function pointers and cannot capture an object.
FakeNet g_net;

void InstallNet()
{
    // Clears the counters and the recorded values, so a case that calls this again does not count
    // the calls of the case before.
    g_net = FakeNet{};
    IcCardMgrLinks l = IcCardMgr_Links();
    l.IsNetworkUp = [] { return int32_t(1); };
    l.BeginReissueStart = [](uint32_t code, uint32_t access) {
        g_net.beginCode = code;
        g_net.beginAccess = access;
        return int32_t(1);
    };
    // Answers "done" on the first poll, so these tests pass through the running state 0 of the
    // transactions without waiting in it.
    l.BeginReissueStep = [] { return int32_t(1); };
    l.BeginReissueImage = [](uint8_t* out) {
        const std::vector<uint8_t> img = CardImage("SERVER", 200, 14);
        memcpy(out, img.data(), img.size());
        return int32_t(1);
    };
    l.EndReissueStart = [](uint32_t, uint32_t) {
        ++g_net.ends;
        return int32_t(1);
    };
    l.EndReissueStep = [] { return int32_t(1); };
    l.CommitBasicData = [](uint32_t, const char* name, int32_t, const uint8_t*, int32_t) {
        g_net.committedName = name;
        return int32_t(0);
    };
    l.CommitStatus = [](int32_t* result) {
        *result = g_net.commitResult;
        // Status 1 only says that an answer came; the result says whether it was a yes. Status 1
        // with result 0 is a refusal, -1 a commit that got no answer.
        return int32_t(g_net.commitStatus);
    };
    l.AssignReissuePlayer = [](uint32_t serial, uint32_t) { g_net.assignedSerial = serial; };
    IcCardMgr_SetLinks(l);
}

int32_t RunReissue()
{
    int32_t r = 6;
    for (int i = 0; i < 8000; ++i) {
        r = IcCardMgr_CommitCardData();
        // These answers end a reissue. Any other, such as 2 for no network, counts as still under
        // way and is polled again for up to 8000 frames.
        if (r == 0 || r == 1 || r == 3 || r == 5 || r == 7) {
            return r;
        }
        MgrFixture::Frame();
    }
    return r;
}

TEST_F(IcCardMgr, ReissueWritesTheServersImageToANewCard)
{
    struct Case {
        const char* what;
        int commitStatus, commitResult;
        int32_t answer;
    } cases[] = {
        {"committed", 1, 1, 0},
        {"commit refused", 1, 0, 5}, // a failed basic-data commit is a failed reissue
        {"commit lost", -1, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstallNet();
        g_net.commitStatus = c.commitStatus;
        g_net.commitResult = c.commitResult;
        IcCardRig::MakeCard("n", 0x900);
        ASSERT_TRUE(SimIcCard_Insert("n"));
        ASSERT_EQ(Lock(), 6);
        ASSERT_EQ(IcCardMgr_IsNewCard(), 1);
        IcCardMgr_SetReissueCode(4242);
        IcCardMgr_BeginReissue();
        // Checked without running a frame: BeginReissue itself starts the first transaction, so
        // the code has to be set before it.
        EXPECT_EQ(g_net.beginCode, 4242u);
        // The access code is the id from the card header, 0x01020304 + 0x900 = 0x01020C04. The
        // serial given to the player record below is the plain 0x900.
        EXPECT_EQ(g_net.beginAccess, 0x01020304u + 0x900);
        EXPECT_EQ(RunReissue(), c.answer);
        EXPECT_EQ(g_net.ends, 1); // the end transaction goes out whatever the commit said
        EXPECT_EQ(g_net.committedName, "SERVER");
        EXPECT_EQ(g_net.assignedSerial, 0x900u);
        EXPECT_EQ(IcCardMgr_GetReissueUpdateNum(), 16); // 14 + 1 in the image, + 1
        // The server sent 200 and 14; the card gets 0 and 15, with kind 38. This holds in all
        // three cases, so the card is written whatever the commit answers.
        EXPECT_EQ(SimIcCard_Data("n"), CardBlock(CardImage("SERVER", 0, 15), 0, 38));
        Unlock();
        SimIcCard_PullAll();
    }
}

TEST_F(IcCardMgr, ReissueRefusals)
{
    InstallNet();
    IcCardRig::MakeCard("k", 0x910, 0x36, CardBlock(CardImage()));
    ASSERT_TRUE(SimIcCard_Insert("k"));
    ASSERT_EQ(Lock(), 6);
    IcCardMgr_SetReissueCode(7);
    IcCardMgr_BeginReissue();
    EXPECT_EQ(RunReissue(), 1); // a written card is not reissued onto
    // The refusal stays: asking again gives the same answer and does not start over.
    EXPECT_EQ(IcCardMgr_CommitCardData(), 1);

    IcCardMgr_SetReissueCode(0);
    IcCardMgr_BeginReissue();
    // Code 0 is refused with 5 on the first call, before any frame has run.
    EXPECT_EQ(IcCardMgr_CommitCardData(), 5);
    IcCardMgrLinks l = IcCardMgr_Links();
    l.IsNetworkUp = [] { return int32_t(0); };
    IcCardMgr_SetLinks(l);
    // The same reissue answered 5 a moment ago, so the network is looked at before the stored
    // outcome. RunReissue would keep polling on a 2, which is why the call is made directly.
    EXPECT_EQ(IcCardMgr_CommitCardData(), 2);
}

TEST_F(IcCardMgr, KeysNeverReachTheLog)
{
    IcCardRig::MakeCard("q", 0xA00, 0x36, CardBlock(CardImage()));
    ASSERT_TRUE(SimIcCard_Insert("q"));
    ASSERT_EQ(Lock(), 6);
    // An empty log would let the loop below pass without checking a line. The capture exists
    // before SetUp runs, so the opening of the reader is covered as well as the lock.
    ASSERT_FALSE(log.Pieces().empty());
    for (const std::string& line : log.Pieces()) {
        EXPECT_EQ(line.find(IcCardKeys_Get().key), std::string::npos) << line;
    }
}

} // namespace
