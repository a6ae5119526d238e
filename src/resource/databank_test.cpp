// databank_test.cpp -- data banks on a temporary "data+" drive: the index and its lookups, the request
// queue frame by frame, bank building in slices, instances and texture tables, common textures,
// failed loads, releases and damaged index files
#include "resource/databank.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "framework/file/vqfileserver.h"
#include "graphics/hydebugtext.h"
#include "graphics/hyframe.h"
#include "graphics/hytexture.h"
#include "graphics/testkit/jcif_testing.h"
#include "graphicscore/jbdebug.h"
#include "graphicscore/testkit/model_testing.h"
#include "host/log/vqlog.h"
#include "resource/bankobjects.h"
#include "resource/databank_queue.h"
#include "resource/internal/databank_mgr.h"
#include "resource/shaderlists.h"
#include "tools/databank/banktestkit.h"
#include "tools/dds/ddswriter.h"

namespace {

using wzbank::Drive;
using wzbank::TestBanks;

// Used where the size of a payload matters more than its content; pass a fill byte to tell two
// payloads apart.
std::vector<uint8_t> Bytes(size_t n, uint8_t fill = 0x5A) { return std::vector<uint8_t>(n, fill); }
// Low byte first, whatever the host's own byte order: U32(1u << 24) gives 0, 0, 0, 1.
std::vector<uint8_t> U32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }
// A texture chunk's payload: a small DDS image of one colour.
std::vector<uint8_t> Tex(uint32_t colour = 0xFF336699u) { return DdsWriteSolid(4, 4, {colour}); }
// A texture table's payload: its count, then its entries.
std::vector<uint8_t> Table(const std::vector<uint32_t>& entries)
{
    // The count comes first, so an empty list still gives a payload of four zero bytes, while
    // Table({0, 3}) gives twelve: 2, 0, 3.
    std::vector<uint8_t> out = U32(uint32_t(entries.size()));
    for (uint32_t e : entries) {
        const std::vector<uint8_t> w = U32(e);
        out.insert(out.end(), w.begin(), w.end());
    }
    return out;
}

// Every line the framework log and the debug-log hook print.
std::string g_log;
// Appends the text exactly as it comes, so the caller's own line ends stay; CaptureDebug below
// gets lines without one and adds it.
void CaptureLog(const char* text) { g_log += text; }
void CaptureDebug(const char* line)
{
    g_log += line;
    g_log += "\n";
}

// Sends both log paths into g_log for the length of one test, so tests can assert on messages as
// well as on states. The previous callback and flags are kept in the members and put back in
// TearDown; a derived fixture has to call both base methods.
class DataBankTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // g_log is one global for all the tests, and text left by an earlier one could satisfy a
        // find() here.
        g_log.clear();
        m_oldFlags = VqLogGetFlags();
        // Adds the callback output to the flags already set instead of replacing them, so the
        // other outputs go on as before.
        VqLogSetFlags(m_oldFlags | VQLOG_OUT_CALLBACK);
        m_oldLog = VqLogGetCallback();
        VqLogSetCallback(CaptureLog);
        DataBankHooks hooks = {};
        hooks.debugLog = CaptureDebug;
        DataBankMgr_SetHooks(&hooks);
    }
    void TearDown() override
    {
        VqLogSetCallback(m_oldLog);
        VqLogSetFlags(m_oldFlags);
        DataBankMgr_SetHooks(nullptr);
    }
    // One frame: the queue's step, then the file server.
    static int32_t Frame()
    {
        // The queue steps first, so a read it starts can be served by the file server in the same
        // frame. The result is that of the queue's step alone.
        const int32_t r = DataBankMgr_Process();
        VqFileServerUpdate();
        return r;
    }
    static int32_t State(const char* bank) { return DataBankMgr_GetBankState(DataBankMgr_FindBank(bank)); }
    static int32_t Refs(const char* bank) { return DataBankMgr_GetRefCount(DataBankMgr_FindBank(bank)); }
    // Queues one load and runs the queue until it is done, so on return the bank is either loaded
    // or has failed. Each successful call adds a reference, even if the bank was loaded before.
    static void Load(const char* bank)
    {
        DataBankMgr_ReqLoad(bank, 0, 0);
        DataBankMgr_Flush();
    }
    VqLogCallback m_oldLog = nullptr;
    uint32_t m_oldFlags = 0;
};

// A drive of three banks: "common" (resident), "Title" (group 3) and "other" (group 3).
Drive ThreeBanks()
{
    // Banks are numbered in the order they are added, and the tests use these numbers directly:
    // common is 0, Title is 1, other is 2. The same holds for the entries inside a bank.
    Drive d;
    wzbank::Bank& c = d.AddBank("common", 0);
    c.Add("common/TEX/frame", "HTEX", Tex());
    // scene_a is also in Title, with the value 9, so a lookup shows by its result which list was
    // read first.
    c.values = {{"scene_a", 5}};
    wzbank::Bank& t = d.AddBank("Title", 3);
    t.Add("Title/TEX/Logo", "HTEX", Tex());
    t.Add("Title/VBD/scene", "VBDA", {1, 2, 3, 4, 5, 6, 7, 8});
    // ZZZZ is a tag no kind belongs to; the bank must still load with this entry in it.
    t.Add("Title/XXX/odd", "ZZZZ", Bytes(8));
    t.values = {{"scene_b", 7}, {"scene_a", 9}};
    wzbank::Bank& o = d.AddBank("other", 3);
    o.Add("other/TEX/x", "HTEX", Tex());
    // These values belong to the main index and to none of the banks.
    d.values = {{"main_value", 3}};
    return d;
}

// The index answers by name at any time, while objects are handed out only once their bank has
// been loaded. The checks before and after the Load call show the two sides.
TEST_F(DataBankTest, LookupsByPathInAnyCaseOnlyWhileTheBankIsLoaded)
{
    TestBanks banks(ThreeBanks());
    EXPECT_EQ(DataBankMgr_GetBankCount(), 3);
    EXPECT_EQ(DataBankMgr_FindBank("TITLE"), 1);
    EXPECT_EQ(DataBankMgr_FindBank("nothing"), -1);
    // A name without a bank counts as loaded, so code that waits for IsLoaded does not wait
    // forever on it. Don't use this call to ask whether a bank exists; FindBank does that with -1.
    EXPECT_EQ(DataBankMgr_IsLoaded("nothing"), 1);
    EXPECT_EQ(DataBankMgr_IsLoaded("title"), 0);
    EXPECT_EQ(DataBankMgr_GetTex("Title/TEX/Logo"), nullptr);
    int32_t bank = -1, entry = -1;
    // Zero means found here, and the bank and entry numbers come back through the pointers. It
    // works although the bank is not loaded yet.
    EXPECT_EQ(DataBankMgr_FindEntry("title/tex/logo", &bank, &entry), 0);
    EXPECT_EQ(bank, 1);
    EXPECT_EQ(entry, 0);

    Load("title");
    EXPECT_EQ(DataBankMgr_IsLoaded("Title"), 1);
    EXPECT_NE(DataBankMgr_GetTex("TITLE/tex/LOGO"), nullptr);
    EXPECT_EQ(DataBankMgr_GetTex("Title/TEX/none"), nullptr);
    // Every kind's object is found; only a texture entry's reads as a texture.
    EXPECT_EQ(static_cast<HyTexture*>(DataBankMgr_GetTex("Title/VBD/scene")), nullptr);
    EXPECT_NE(static_cast<HyTexture*>(DataBankMgr_GetTex("Title/TEX/Logo")), nullptr);
    // Title/VBD/scene was added second, so it is entry 1 of bank 1; the path and the number pair
    // must lead to the same object.
    EXPECT_EQ(static_cast<HyBase*>(DataBankMgr_GetTex("Title/VBD/scene")), DataBankMgr_GetEntry(1, 1));
    auto* scene = static_cast<CDataContainer*>(DataBankMgr_GetTex("title/vbd/scene").Get());
    ASSERT_NE(scene, nullptr);
    // The VBDA payload comes wrapped in a data container with a tag of its own; the kind of the
    // entry is still VBDA, as checked below.
    EXPECT_EQ(scene->GetTag(), BANK_TAG_DCNT);
    ASSERT_EQ(scene->GetDataSize(), 8u);
    // The last escape is octal: \10 is the byte 8.
    EXPECT_EQ(memcmp(scene->GetData(), "\1\2\3\4\5\6\7\10", 8), 0);
    EXPECT_EQ(DataBankMgr_GetEntryKind(1, 1), BANK_KIND_VBDA);
    // The one-argument form takes both numbers in one word, the bank in the high half and the
    // entry in the low half, so this is entry 2 of bank 1.
    EXPECT_EQ(DataBankMgr_GetEntryKind((1u << 16) | 2u), BANK_KIND_NONE); // an unknown tag, no failure
    EXPECT_EQ(DataBankMgr_GetEntryKind((3u << 16) | 0u), 0);              // a bank past the count
    // Title has entries 0 to 2, and the first number past them gives null instead of reading
    // beyond the array.
    EXPECT_EQ(DataBankMgr_GetEntry(1, 3), nullptr);
    EXPECT_EQ(DataBankMgr_GetTex("common/TEX/frame"), nullptr); // its bank is still free
    EXPECT_EQ(DataBankMgr_LoadEntry("Title/TEX/Logo"), 1);
    EXPECT_EQ(DataBankMgr_LoadEntry("Title/TEX/none"), 0);
    {
        // The entry's own Load runs, and its result is the answer.
        struct Loader : HyBase {
            int32_t runs = 0;
            // Only the first run answers 7. A second call inside LoadEntry would return -1 and
            // show up in the result as well as in the counter.
            int32_t Load() override { return ++runs == 1 ? 7 : -1; }
        };
        auto* loader = new Loader();
        databank::Entry& logo = DataBankMgr_Get()->m_banks[1].entries[0];
        // The bank owns its entry's object and lets go of it when it is freed, so the real texture
        // must be back in place before the banks go. The substitute is then disposed of
        // separately.
        HyBase* const kept = logo.object;
        logo.object = loader;
        EXPECT_EQ(DataBankMgr_LoadEntry("title/tex/logo"), 7);
        EXPECT_EQ(loader->runs, 1);
        logo.object = kept;
        Bank_KillObject(loader);
    }
    EXPECT_EQ(DataBankMgr_FindEntryName("title/vbd/SCENE"), 1);
    // Bank numbers out of range give a fixed answer instead of an error: 1 for the model flag, -1
    // for the group.
    EXPECT_EQ(DataBankMgr_GetBankModelFlag(-1), 1);
    EXPECT_EQ(DataBankMgr_GetBankGroup(-1), -1);
    EXPECT_EQ(DataBankMgr_GetBankGroup(1), 3);
    EXPECT_EQ(DataBankMgr_GetCommonTexCount(), 0);
}

TEST_F(DataBankTest, PathsOfOneHashSlotAreAllFound)
{
    Drive d;
    wzbank::Bank& b = d.AddBank("h", 0);
    for (int i = 0; i < 24; i++) {
        b.Add("h/TEX/n" + std::to_string(i), "HTEX", Tex());
    }
    TestBanks banks(d);
    ASSERT_GT(DataBankMgr_Get()->m_iOverflowUsed, 0); // 24 names in 24 slots collide somewhere
    Load("h");
    for (int i = 0; i < 24; i++) {
        int32_t bank = -1, entry = -1;
        // Written in another case than the names added above, so hashing and comparing must both
        // ignore case.
        const std::string path = "H/tex/N" + std::to_string(i);
        ASSERT_EQ(DataBankMgr_FindEntry(path.c_str(), &bank, &entry), 0) << path;
        EXPECT_EQ(entry, i);
        // Checks the object too: a chain that ended on a wrong neighbour would give a valid
        // texture, but not the one of entry i.
        EXPECT_EQ(DataBankMgr_GetTex(path.c_str()), DataBankMgr_GetEntry(0, i));
    }
}

// Ten names of one hash (c0 + 2 c1 is 213 for each): one primary slot and the whole overflow area,
// slots N to 2N - 2, taken in order along the chain; every name is found.
TEST_F(DataBankTest, OneHashFillsTheOverflowAreaInOrder)
{
    // For instance AJ is 65 + 2 * 74 = 213 and SA is 83 + 2 * 65 = 213. A change of the hash
    // function needs new names here, or the chain no longer forms.
    const char* names[] = {"AJ", "CI", "EH", "GG", "IF", "KE", "MD", "OC", "QB", "SA"};
    Drive d;
    wzbank::Bank& b = d.AddBank("o", 0);
    for (const char* n : names) {
        b.Add(n, "HTEX", Tex());
    }
    TestBanks banks(d);
    const CDataBankMgr* m = DataBankMgr_Get();
    ASSERT_EQ(m->m_iPrimary, 10);
    // Ten primary slots plus nine for overflow: with N names at least one sits in a primary slot,
    // so at most N - 1 can ever need an overflow slot.
    ASSERT_EQ(m->m_slots.size(), 19u);
    EXPECT_EQ(m->m_iOverflowCap, 9);
    EXPECT_EQ(m->m_iOverflowUsed, 9);
    // 31 * 213 is 6603, so the chain starts in slot 3, and the other nine primary slots stay
    // unused.
    const size_t first = (31u * 213u) % 10u;
    const auto* s = &m->m_slots[first];
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(s, nullptr) << i;
        EXPECT_STREQ(s->name, names[i]);
        EXPECT_EQ(s->entry, i);
        s = s->next;
        // The tenth name ends the chain and has no next slot; the nine before it lead to slots 10
        // to 18 in turn.
        if (i < 9) {
            EXPECT_EQ(s, &m->m_slots[size_t(10 + i)]) << "overflow slot " << i;
        }
    }
    EXPECT_EQ(s, nullptr);
    for (const char* n : names) {
        int32_t bank = -1, entry = -1;
        EXPECT_EQ(DataBankMgr_FindEntry(n, &bank, &entry), 0) << n;
    }
}

TEST_F(DataBankTest, NamedValuesKeepThePreviousValueAndObjectNamesMakeInstances)
{
    Drive d = ThreeBanks();
    TestBanks banks(d);
    // Nothing has been found so far, so there is no previous value to repeat and the answer is 0.
    EXPECT_EQ(DataBankMgr_GetAnimIndex("none"), 0);
    EXPECT_EQ(DataBankMgr_GetAnimIndex("SCENE_A"), 5); // the first list in reading order
    // A failed lookup repeats the last value found, here the 5 of the line before. The order of
    // these calls therefore matters: moving one changes what the next failing one returns.
    EXPECT_EQ(DataBankMgr_GetAnimIndex("none"), 5);
    EXPECT_EQ(DataBankMgr_GetAnimIndex("main_value"), 3);
    EXPECT_EQ(DataBankMgr_GetAnimIndexInBank("title", "scene_a"), 9);
    // main_value is not in Title's own list, so this repeats the 9 found there. The 3 found by the
    // general lookup just before does not leak in.
    EXPECT_EQ(DataBankMgr_GetAnimIndexInBank("title", "main_value"), 9); // kept apart, previous value
    // With an unknown bank name the answer is 3, the main index's value, and not the 9 that the
    // lookups inside a bank still remember.
    EXPECT_EQ(DataBankMgr_GetAnimIndexInBank("no such bank", "main_value"), 3);
    int32_t v = 0;
    // This form reports success apart from the value, with 0 for found and 1 for not found, so a
    // miss can be told from a repeated value.
    EXPECT_EQ(DataBankMgr_FindAnimIndex("scene_b", &v), 0);
    EXPECT_EQ(v, 7);
    // scene_b exists, but only in Title; the search does not go on into other banks.
    EXPECT_EQ(DataBankMgr_FindAnimIndexInBank("common", "scene_b", &v), 1);
}

TEST(ShaderLists, FixedListsAsTabled)
{
    // The valid list numbers are 0 to 2; one below and one above both give null.
    EXPECT_EQ(ShaderMgr_GetParamList(-1), nullptr);
    EXPECT_EQ(ShaderMgr_GetParamList(3), nullptr);
    auto pairs = [](const int32_t* l) {
        std::vector<std::pair<int32_t, int32_t>> out;
        // A list is a flat row of number pairs, and only a pair of two -1 ends it. A single -1
        // inside a pair would be read as data.
        for (; !(l[0] == -1 && l[1] == -1); l += 2) {
            out.emplace_back(l[0], l[1]);
        }
        return out;
    };
    std::vector<std::pair<int32_t, int32_t>> ten, deflt;
    // Both lists count 0, 2, ... 18 in the second number; they differ in the first, which is
    // 0x10000 or 0.
    for (int32_t i = 0; i < 10; i++) {
        ten.emplace_back(0x10000, 2 * i);
        deflt.emplace_back(0, 2 * i);
    }
    deflt.insert(deflt.end(), ten.begin(), ten.end());
    std::vector<std::pair<int32_t, int32_t>> two = ten;
    two.insert(two.end(), ten.begin(), ten.end());
    // The low part is still 18 (0x12), the regular last value, with 0x80000 added to it. Only this
    // last pair differs from two plain copies of the list of ten.
    two.back().second = 0x80012;
    EXPECT_EQ(pairs(ShaderMgr_GetDefaultParamList()), deflt);
    EXPECT_EQ(pairs(ShaderMgr_GetParamList(0)), ten);
    EXPECT_EQ(pairs(ShaderMgr_GetParamList(1)), ten);
    EXPECT_EQ(pairs(ShaderMgr_GetParamList(2)), two);
}

// ---- the queue, frame by frame ----

TEST_F(DataBankTest, LoadAndReleaseBeforeTheNextFrameReadNothing)
{
    TestBanks banks(ThreeBanks());
    DataBankMgr_ReqLoad("Title", 0, 0);
    // The request is just a node in the pending list; no read starts before the queue is stepped.
    EXPECT_EQ(DataBankMgr_GetUsedCount(), 1);
    DataBankMgr_ReqFree("Title", 0);
    // The release takes the waiting load out of the list, so neither request remains and the bank
    // never leaves its free state.
    EXPECT_EQ(DataBankMgr_GetUsedCount(), 0);
    EXPECT_EQ(g_log.find("entry : Title"), std::string::npos);
    EXPECT_EQ(State("Title"), DATABANK_FREE);
    EXPECT_EQ(Refs("Title"), 0);
    // A name no bank has queues nothing.
    EXPECT_EQ(DataBankMgr_ReqLoad("nothing", 0, 0), 0);
    EXPECT_EQ(DataBankMgr_GetUsedCount(), 0);
}

TEST_F(DataBankTest, TwoLoadsNeedTwoReleasesAndAForcedReleaseFreesAtOnce)
{
    TestBanks banks(ThreeBanks());
    DataBankMgr_ReqLoad("Title", 0, 0);
    // Equal loads are not merged: each stays in the queue and adds its own reference when carried
    // out.
    DataBankMgr_ReqLoad("Title", 0, 0);
    DataBankMgr_Flush();
    EXPECT_EQ(Refs("Title"), 2);
    // ReqFree flushes the queue itself, so the new state can be checked at once, without a frame
    // between.
    DataBankMgr_ReqFree("Title", 0);
    EXPECT_EQ(State("Title"), DATABANK_LOADED);
    EXPECT_EQ(Refs("Title"), 1);
    DataBankMgr_ReqFree("Title", 0);
    EXPECT_EQ(State("Title"), DATABANK_FREE);
    EXPECT_NE(g_log.find("free : Title"), std::string::npos);

    DataBankMgr_ReqLoad("Title", 0, 0);
    DataBankMgr_ReqLoad("Title", 0, 0);
    DataBankMgr_Flush();
    // The second argument forces the release: the bank goes although its count is 2 and one plain
    // release would leave it loaded.
    DataBankMgr_ReqFree("Title", 1);
    EXPECT_EQ(State("Title"), DATABANK_FREE);
}

TEST_F(DataBankTest, AReleaseDuringTheLoadEndsTheBankFree)
{
    TestBanks banks(ThreeBanks());
    DataBankMgr_ReqLoad("Title", 0, 0);
    // One step only makes the load the current request. It is no longer pending, so the release
    // cannot just remove it as it does before the first frame.
    Frame(); // the read starts
    EXPECT_EQ(State("Title"), DATABANK_LOADING);
    DataBankMgr_ReqFree("Title", 0); // flushes: the load ends, then its reference goes
    EXPECT_EQ(State("Title"), DATABANK_FREE);
    EXPECT_EQ(Refs("Title"), 0);
}

TEST_F(DataBankTest, FlagFenceWithReplace)
{
    TestBanks banks(ThreeBanks());
    DataBankMgr_SetFlag(0, 0);
    DataBankMgr_ReqLoad("Title", 0, 0);
    // The flag goes behind the load in the queue and is set only when its turn comes, which makes
    // it a marker for everything queued earlier.
    DataBankMgr_ReqFlag(0, 1, 1);
    DataBankMgr_ReqFlag(0, 1, 1); // replaces the first
    // One load and one flag request: the third argument asks for pending requests on the same flag
    // to be dropped first. Without it the count would be 3.
    EXPECT_EQ(DataBankMgr_GetUsedCount(), 2);
    int frames = 0;
    // The limit of 50 frames turns a load that never ends into a failed check instead of a hanging
    // test.
    while (DataBankMgr_GetFlag(0) != 1 && frames < 50) {
        Frame();
        // Every request before the flag is done once the flag is set.
        EXPECT_TRUE(DataBankMgr_GetFlag(0) == 0 || DataBankMgr_IsLoaded("Title"));
        frames++;
    }
    EXPECT_EQ(DataBankMgr_GetFlag(0), 1);
    EXPECT_GT(frames, 3);           // read, open, build and finish took frames of their own
    DataBankMgr_ReqFlag(40, -1, 0); // index 32 and above: word 0; the value's high half is signed
    Frame();
    EXPECT_EQ(DataBankMgr_GetFlag(0), -1);
    EXPECT_EQ(DataBankMgr_GetFlag(40), -1);
}

TEST_F(DataBankTest, OneStepEndsThreeLoadsOfLoadedBanksAndStartsTheFourthRead)
{
    Drive d = ThreeBanks();
    d.AddBank("fourth", 0).Add("fourth/TEX/a", "HTEX", Tex());
    TestBanks banks(d);
    // These three are in memory already, so the loads requested below have nothing to read for
    // them and only raise their counts from 1 to 2.
    Load("common");
    Load("Title");
    Load("other");
    for (const char* b : {"common", "Title", "other", "fourth"}) {
        DataBankMgr_ReqLoad(b, 0, 0);
    }
    // A single step goes on through requests that finish at once and stops at the first one that
    // has to wait, here the read of the fourth bank.
    EXPECT_EQ(DataBankMgr_Process(), 2);
    EXPECT_EQ(Refs("common"), 2);
    EXPECT_EQ(Refs("Title"), 2);
    EXPECT_EQ(Refs("other"), 2);
    EXPECT_EQ(State("fourth"), DATABANK_LOADING);
    EXPECT_NE(g_log.find("file is : fourth.bnk"), std::string::npos);
    EXPECT_EQ(DataBankMgr_GetUsedCount(), 1); // the fourth, current
}

TEST_F(DataBankTest, The513thRequestIsRefusedWithALogLine)
{
    TestBanks banks(ThreeBanks());
    for (int i = 0; i < 512; i++) {
        // Replace is 0, so none of these drops an earlier one for the same flag, and all 512 nodes
        // are taken.
        DataBankMgr_ReqFlag(i % 32, i, 0);
    }
    EXPECT_EQ(DataBankMgr_GetUsedCount(), 512);
    // No node is left for this one: the count stays, a line is logged, and the requests already
    // waiting are untouched.
    DataBankMgr_ReqFlag(1, 7, 0);
    EXPECT_EQ(DataBankMgr_GetUsedCount(), 512);
    EXPECT_NE(g_log.find("databank queue full"), std::string::npos);
    DataBankMgr_Flush();
    EXPECT_EQ(DataBankMgr_GetUsedCount(), 0);
    // Flag 31 was requested 16 times, with 31, 63 and so on up to 15 * 32 + 31 = 511. Requests are
    // carried out in order, so the last value stands.
    EXPECT_EQ(DataBankMgr_GetFlag(31), 511);
}

TEST_F(DataBankTest, TheReferenceCountStopsAt255)
{
    TestBanks banks(ThreeBanks());
    // 300 is more than the count can hold but fewer than the 512 nodes, so no request is refused
    // and only the count reaches its limit.
    for (int i = 0; i < 300; i++) {
        DataBankMgr_ReqLoad("other", 0, 0);
    }
    DataBankMgr_Flush();
    EXPECT_EQ(Refs("other"), 255);
    DataBankMgr_ReqFree("other", 0); // a wrapped count of 44 would not have freed either, but 0 would
    EXPECT_EQ(State("other"), DATABANK_LOADED);
    // The 45 loads beyond the limit are not remembered: each release counts down from 255, not
    // from 300.
    EXPECT_EQ(Refs("other"), 254);
}

// ---- building a bank ----

// The entries built by each build step of a load (the step number 3).
std::vector<uint32_t> BuildSteps(const char* bank)
{
    std::vector<uint32_t> built;
    DataBankMgr_ReqLoad(bank, 0, 0);
    // Steps by hand instead of flushing, to look at the manager's state between two steps. The
    // frame limit ends the loop if the load fails or stalls.
    for (int frame = 0; frame < 100 && !DataBankMgr_IsLoaded(bank); frame++) {
        CDataBankMgr* m = DataBankMgr_Get();
        // Both values are read before the step, because Process may move on to the next step
        // number or end the load, and afterwards it can't be told what this call did.
        const bool building = m->m_iStep == 3;
        const uint32_t before = m->m_uNextEntry;
        DataBankMgr_Process();
        VqFileServerUpdate();
        if (building) {
            // While the load is still in step 3 or 4, the entry counter shows how far it came. If
            // this call went past them, the counter may no longer belong to the bank, and the step
            // must have built all the rest: for "big", 5 entries less the 3 already done gives 2.
            built.push_back((m->m_iStep == 3 || m->m_iStep == 4)
                                ? m->m_uNextEntry - before
                                : uint32_t(DataBankMgr_GetEntryCount(DataBankMgr_FindBank(bank))) - before);
        }
    }
    return built;
}

TEST_F(DataBankTest, SlicesOfAboutOneMebibyte)
{
    Drive d;
    wzbank::Bank& big = d.AddBank("big", 0);
    // One entry larger than the whole slice is not split: it is built in a step of its own.
    big.Add("big/VBD/huge", "VBDA", Bytes(3 << 20));
    // One entry of 600 KiB leaves room in the slice, two make 1200 KiB and pass 1024 KiB, so each
    // step builds two.
    for (int i = 0; i < 4; i++) {
        big.Add("big/VBD/p" + std::to_string(i), "VBDA", Bytes(600 << 10));
    }
    wzbank::Bank& small = d.AddBank("small", 0);
    for (int i = 0; i < 5; i++) {
        small.Add("small/TEX/t" + std::to_string(i), "HTEX", Tex());
    }
    // The table comes last and refers to a texture of the same bank, so it can only be made after
    // the textures.
    small.Add("small/TTB/table", "HTTB", Table({0}));
    TestBanks banks(d);
    // By size: 3 MiB alone, then twice two entries of 600 KiB.
    EXPECT_EQ(BuildSteps("big"), (std::vector<uint32_t>{1, 2, 2}));
    // All six payloads together are far below the limit, so one step builds the whole bank.
    EXPECT_EQ(BuildSteps("small"), (std::vector<uint32_t>{6}));
    // The group's second pass ran in that same step: the table is there.
    EXPECT_EQ(DataBankMgr_GetEntryKind(1, 5), BANK_KIND_HTTB);
    EXPECT_NE(DataBankMgr_GetEntry(1, 5), nullptr);
}

// The read buffer goes at the end of the load: a deferred system that keeps no copy gets the bank's
// textures uploaded before that, one that keeps copies leaves them in the queue.
TEST_F(DataBankTest, TexturesOutliveTheReadBuffer)
{
    Drive d;
    d.AddBank("pics", 0).Add("pics/TEX/a", "HTEX", Tex());
    for (int32_t keepCopy : {1, 0}) {
        SCOPED_TRACE(keepCopy);
        // The object manager is made before the texture system and destroyed after it. The inner
        // block ends the banks before either goes, as their textures still need both.
        HyObjManagerCreate(nullptr);
        HyTexSystemCreate(nullptr);
        HyTexSystemSetDeferred(1);
        HyTexSystemSetKeepCopy(keepCopy);
        {
            TestBanks banks(d);
            Load("pics");
            HyTexture* t = DataBankMgr_GetTex("pics/TEX/a");
            ASSERT_NE(t, nullptr) << g_log;
            ASSERT_NE(t->GetUnit(0), nullptr);
            // With copies kept, the texture may wait in the queue, as its image no longer depends
            // on the read buffer. Without them, the upload must be over by now.
            EXPECT_EQ(t->GetUnit(0)->IsPending(), keepCopy == 1);
            EXPECT_EQ(HyTexSystemHasPending(), keepCopy);
        }
        HyTexSystemDestroy();
        HyObjManagerDestroy();
    }
}

// Adds a small valid model file, one quad built in memory and stored as bytes, for use as the
// payload of model entries. Tests add m_file under several names to get separate models with equal
// content.
class BankModelTest : public DataBankTest {
protected:
    void SetUp() override
    {
        DataBankTest::SetUp();
        const float white[4] = {1, 1, 1, 1};
        const int q = m_model.AddQuad(0, 0, 1, 1, white);
        m_model.AddEntry(m_model.AddGroup(0x101), 0, 0, m_model.AddPlainMaterial(), q, q);
        jbModel* m = m_model.Build(1, 1);
        for (jbNode& n : m_model.nodeArray) {
            // Each node stands alone, with no parent, child or sibling, and with neutral scale and
            // bind matrix. These fields are filled before the object chunk is made below, so that
            // the file carries them.
            n.parent = n.child = n.sibling = -1;
            n.scale = {1, 1, 1};
            jbIdentityMatrix(&n.inverseBind);
        }
        JcifBytes file = JcifBuild({hytest::ObjectChunk(m)}).bytes;
        m_file.assign(file.begin(), file.end());
    }
    void TearDown() override
    {
        DataBankTest::TearDown();
        HyModelFreeWorkStacks();
    }
    jbtest::DrawModel m_model;
    std::vector<uint8_t> m_file;
};

TEST_F(BankModelTest, ModelsTakeTheTexTablesThatFollowThemAndVmdlGetsAnEmptyInstance)
{
    Drive d;
    wzbank::Bank& b = d.AddBank("models", 0);
    b.Add("models/TEX/skin", "HTEX", Tex());               // 0
    b.Add("models/MDL/a", "HMDL", m_file);                 // 1
    b.Add("models/MDL/b", "HMDL", m_file);                 // 2
    b.Add("models/MDL/v", "VMDL", m_file);                 // 3
    b.Add("models/TTB/a", "HTTB", Table({0}));             // 4
    b.Add("models/TTB/b", "HTTB", Table({0}));             // 5
    b.Add("models/TTB/empty", "HTTB", Table({}));          // 6: a table without textures
    b.Add("models/TTB/beyond", "HTTB", Table({0, 3}));     // 7: more units than the last texture has
    b.Add("models/TTB/nosets", "HTTB", Table({1u << 24})); // 8: a set of the common slots, and none
    // Names go to the instances in order: obj_a is instance 0 and obj_b instance 1. The third
    // instance gets none.
    b.objects = {"obj_a", "obj_b"};
    // Deferred, the tables' textures still wait in the queue: the warm-up binds them and draws nothing.
    for (int32_t deferred : {1, 0}) {
        SCOPED_TRACE(deferred);
        HyObjManagerCreate(nullptr);
        HyTexSystemCreate(nullptr);
        HyTexSystemSetDeferred(deferred);
        {
            TestBanks banks(d);
            Load("models");
            ASSERT_EQ(DataBankMgr_IsLoaded("models"), 1) << g_log;
            ASSERT_EQ(DataBankMgr_GetInstanceCount(0), 3);
            // Each row is the model entry and the table entry. The first model takes the first
            // table after the models, the second takes the next; the VMDL entry gets an instance
            // with -1 for both and uses up no table.
            const int32_t want[3][2] = {{1, 4}, {2, 5}, {-1, -1}};
            HyTexture* skin = DataBankMgr_GetTex("models/TEX/skin");
            ASSERT_NE(skin, nullptr);
            for (int32_t i = 0; i < 3; i++) {
                SCOPED_TRACE(i);
                EXPECT_EQ(DataBankMgr_GetInstanceModelEntry(0, i), want[i][0]);
                EXPECT_EQ(DataBankMgr_GetInstanceTexTableEntry(0, i), want[i][1]);
                HyObject* o = DataBankMgr_GetInstance(0, i);
                EXPECT_EQ(o != nullptr, i < 2);
                if (o != nullptr) {
                    EXPECT_EQ(o->GetModel(), static_cast<HyModel*>(DataBankMgr_GetEntry(0, want[i][0])));
                    ASSERT_NE(o->GetTextureSet(), nullptr);
                    EXPECT_EQ(o->GetTextureSet(), DataBankMgr_GetEntry(0, want[i][1]));
                    ASSERT_EQ(o->GetTextureSet()->GetCount(), 1);
                    EXPECT_EQ(o->GetTextureSet()->GetUnit(0), skin->GetUnit(0)); // the group's last texture
                    // Deferred, the unit is bound but its image still waits in the queue, so the
                    // set counts as not loaded and nothing is drawn.
                    EXPECT_EQ(o->GetTextureSet()->IsAllLoaded(), deferred == 0);
                    EXPECT_EQ(o->GetRenderNowCount(), deferred ? 0 : 1); // the warm-up draw
                }
            }
            // Empty and unusable tables alike leave their entries without object, and the load stands.
            for (int32_t e : {6, 7, 8}) {
                EXPECT_EQ(DataBankMgr_GetEntryKind(0, e), BANK_KIND_HTTB);
                EXPECT_EQ(DataBankMgr_GetEntry(0, e), nullptr);
            }
            // Names ignore case here too. The new object shares the model with the bank's own
            // instance and belongs to the caller, who has to release it before the bank goes;
            // otherwise the unit count below would not reach 0.
            HyObject* copy = DataBankMgr_NewInstanceByName("OBJ_B");
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->GetModel(), DataBankMgr_GetInstance(0, 1)->GetModel());
            copy->Release();
            EXPECT_EQ(DataBankMgr_NewInstanceByName("obj_c"), nullptr);
        }
        EXPECT_EQ(HyTexSystem_GetUnitCount(), 0) << "every unit went with the bank";
        HyTexSystemDestroy();
        HyObjManagerDestroy();
    }
}

TEST_F(BankModelTest, AFailingEntryFailsTheLoadAndGivesBackItsReference)
{
    Drive d;
    wzbank::Bank& b = d.AddBank("bad", 0);
    b.Add("bad/TEX/ok", "HTEX", Tex());
    b.Add("bad/MDL/broken", "HMDL", Bytes(64, 0x11));
    b.Add("bad/MDL/broken2", "HMDL", Bytes(64, 0x22));
    // The bank is listed in the index but no bank file is written, so it is found by name and
    // fails only when it is read.
    d.AddBank("missing", 0).writeBank = false;
    d.banks.back().Add("missing/TEX/a", "HTEX", Tex());
    TestBanks banks(d);
    Load("bad");
    EXPECT_EQ(State("bad"), DATABANK_FREE);
    EXPECT_EQ(Refs("bad"), 0);
    // Both broken entries are reported with bank and entry number, so building goes on after the
    // first failure instead of stopping there.
    EXPECT_NE(g_log.find("couldn't init databank (bad,1)\n"), std::string::npos);
    EXPECT_NE(g_log.find("couldn't init databank (bad,2)\n"), std::string::npos);
    // One bad entry costs the whole bank: the texture that was built without trouble is taken down
    // with it.
    EXPECT_EQ(DataBankMgr_GetTex("bad/TEX/ok"), nullptr);
    Load("missing");
    EXPECT_EQ(State("missing"), DATABANK_FREE);
    EXPECT_EQ(Refs("missing"), 0);
    EXPECT_NE(g_log.find("couldn't read databank (missing)"), std::string::npos);
    TestBanks::Sweep();
    // After the sweep no released object may still be waiting, which shows that the objects of the
    // failed load were really removed.
    EXPECT_EQ(HyObjCountReleased(), 0);
}

// An empty chunk builds nothing: its object would read an image that is not there.
TEST_F(DataBankTest, EmptyChunksBuildNoObject)
{
    Drive d = ThreeBanks();
    d.banks[1].Add("Title/LIT/empty", "HLIT", {});
    d.banks[1].Add("Title/TEX/empty", "HTEX", {});
    // A normal entry behind the two empty ones shows that the build goes on past them and keeps
    // the numbering.
    d.banks[1].Add("Title/TEX/after", "HTEX", Tex());
    TestBanks banks(d);
    Load("Title");
    EXPECT_EQ(State("Title"), DATABANK_LOADED) << g_log;
    for (const char* path : {"Title/LIT/empty", "Title/TEX/empty"}) {
        int32_t bank = -1, entry = -1;
        // The paths stay in the index and keep their numbers; only the object and the kind are
        // absent. Callers therefore have to check for null even after FindEntry has succeeded.
        ASSERT_EQ(DataBankMgr_FindEntry(path, &bank, &entry), 0) << path;
        EXPECT_EQ(DataBankMgr_GetEntry(bank, entry), nullptr) << path;
        EXPECT_EQ(DataBankMgr_GetEntryKind(bank, entry), 0) << path;
    }
    EXPECT_NE(DataBankMgr_GetTex("Title/TEX/after"), nullptr);
}

TEST_F(DataBankTest, CommonTextureSlotsFillAndEmptyWithTheirBank)
{
    Drive d = ThreeBanks();
    // One bank number for each common slot: slot 0 belongs to bank 2 ("other") and slot 1 to bank
    // 0 ("common").
    d.common = {2, 0};
    // Set 1 of the common slots ("common"'s frame), then the group's last texture ("Title"'s logo).
    d.banks[1].Add("Title/TTB/mixed", "HTTB", Table({(1u << 24) | (1u << 16), 0}));
    TestBanks banks(d);
    EXPECT_EQ(DataBankMgr_GetCommonTexCount(), 2);
    EXPECT_EQ(DataBankMgr_GetCommonTexBank(1), 0);
    Load("common");
    EXPECT_NE(g_log.find("CommonTexRead[0201] 0 1\n"), std::string::npos);
    EXPECT_EQ(DataBankMgr_GetCommonTex(1), DataBankMgr_GetEntry(0, 0));
    // Slot 0 waits for "other", which is not loaded, so it stays empty although the slot itself
    // exists.
    EXPECT_EQ(DataBankMgr_GetCommonTex(0), nullptr);
    // "common" has to be loaded before this, because Title's table takes its units from the slots
    // while it is being built.
    Load("Title");
    HyTexture* table = DataBankMgr_GetTex("title/ttb/mixed");
    ASSERT_NE(table, nullptr) << g_log;
    ASSERT_EQ(table->GetCount(), 2);
    EXPECT_EQ(table->GetUnit(0), static_cast<HyTexture*>(DataBankMgr_GetTex("common/TEX/frame"))->GetUnit(0));
    EXPECT_EQ(table->GetUnit(1), static_cast<HyTexture*>(DataBankMgr_GetTex("Title/TEX/Logo"))->GetUnit(0));
    DataBankMgr_ReqFree("common", 0);
    EXPECT_NE(g_log.find("CommonTexDelete 0 1\n"), std::string::npos);
    // The slot is emptied with its bank and gives null, not a pointer to the freed texture.
    EXPECT_EQ(DataBankMgr_GetCommonTex(1), nullptr);
    // The table holds its units: the frame outlives its own bank until the table goes.
    TestBanks::Sweep();
    // Only the table still holds the frame's unit, hence 1. The logo's unit is held by the table
    // and by its own texture, whose bank is still loaded, hence 2.
    EXPECT_EQ(table->GetUnit(0)->m_iRefCount, 1);
    EXPECT_EQ(table->GetUnit(1)->m_iRefCount, 2);
}

TEST_F(DataBankTest, GroupAndFreeAllReleases)
{
    TestBanks banks(ThreeBanks());
    Load("common");
    Load("Title");
    Load("other");
    // Marks "other" as released but leaves its objects in memory, to be collected later or revived
    // by a new load.
    EXPECT_EQ(DataBankMgr_MarkCollectable(2), DATABANK_RELEASED | (1 << 3));
    DataBankMgr_ReqFreeGroup(3); // only loaded banks of group 3
    EXPECT_EQ(State("Title"), DATABANK_FREE);
    EXPECT_EQ(State("other"), DATABANK_RELEASED);
    EXPECT_EQ(State("common"), DATABANK_LOADED);
    // Takes both the loaded "common" and "other", which was only marked as released and which the
    // group release had passed over.
    DataBankMgr_ReqFreeAll();
    EXPECT_EQ(DataBankMgr_CountLoaded(), 0);
    EXPECT_EQ(State("other"), DATABANK_FREE);
    // A released bank is revived by a load and collected by the start of another one.
    Load("common");
    DataBankMgr_MarkCollectable(0);
    Load("common");
    EXPECT_EQ(State("common"), DATABANK_LOADED);
    DataBankMgr_MarkCollectable(0);
    Load("Title");
    EXPECT_EQ(State("common"), DATABANK_FREE);
}

// ---- damaged index files ----

std::vector<uint8_t> MainWith(std::vector<std::vector<uint8_t>> chunks)
{
    // All chunks form a single group and keep the order given, which some of the cases depend on.
    return wzbank::MakeContainer({std::move(chunks)});
}

TEST_F(DataBankTest, DamagedIndexFilesAreRefusedWithALogLine)
{
    using wzbank::MakeChunk;
    // Sixteen bytes are the record of one bank. With a bank count of 2 the same chunk is too
    // short, and one case uses it that way.
    std::vector<uint8_t> info(16, 0);
    const auto bs = wzbank::StrideRecords({"a"});
    struct Case {
        const char* what;
        std::vector<uint8_t> main;
        int32_t banks;
        int32_t common;
        const char* log;
    };
    std::vector<uint8_t> badStride = bs;
    // The first byte holds the record stride; 200 reaches far beyond the single short name that
    // follows, so no name can be read.
    badStride[0] = 200;
    // Two degrees of damage: a bad bank table leaves no bank at all, while a bad common texture
    // table costs only the common slots and keeps the bank. The banks and common columns tell them
    // apart.
    const Case cases[] = {
        {"missing", {}, 0, 0, "wzbininfo.bin: missing"},
        {"not a container", Bytes(64), 0, 0, "not a chunk container"},
        {"short WzCT",
         MainWith({MakeChunk("WzNB", U32(1)), MakeChunk("WzBI", info), MakeChunk("WzBS", bs), MakeChunk("WzNT", U32(2)),
                   MakeChunk("WzCT", U32(0))}),
         1, 0, "WzCT (short) refused"},
        {"WzCT bank out of range",
         MainWith({MakeChunk("WzNB", U32(1)), MakeChunk("WzBI", info), MakeChunk("WzBS", bs), MakeChunk("WzNT", U32(1)),
                   MakeChunk("WzCT", U32(1))}),
         1, 0, "WzCT (bank index) refused"},
        {"bad stride", MainWith({MakeChunk("WzNB", U32(1)), MakeChunk("WzBI", info), MakeChunk("WzBS", badStride)}), 0,
         0, "empty index"},
        {"short WzBI", MainWith({MakeChunk("WzNB", U32(2)), MakeChunk("WzBI", info)}), 0, 0, "WzBI refused"},
        {"WzCT tag damaged",
         MainWith({MakeChunk("WzNB", U32(1)), MakeChunk("WzBI", info), MakeChunk("WzBS", bs), MakeChunk("WzNT", U32(1)),
                   MakeChunk("WzCU", U32(0))}),
         1, 0, "WzCT (missing) refused"},
        {"WzCT before WzNT",
         MainWith({MakeChunk("WzNB", U32(1)), MakeChunk("WzBI", info), MakeChunk("WzBS", bs), MakeChunk("WzCT", U32(0)),
                   MakeChunk("WzNT", U32(1))}),
         1, 0, "WzCT (missing) refused"},
        {"bank name leaving the folder",
         MainWith(
             {MakeChunk("WzNB", U32(1)), MakeChunk("WzBI", info), MakeChunk("WzBS", wzbank::StrideRecords({"../a"}))}),
         0, 0, "WzBS (name) refused"},
        {"absolute bank name",
         MainWith(
             {MakeChunk("WzNB", U32(1)), MakeChunk("WzBI", info), MakeChunk("WzBS", wzbank::StrideRecords({"/a"}))}),
         0, 0, "WzBS (name) refused"},
        {"WzNB after the bank tables",
         MainWith({MakeChunk("WzBI", info), MakeChunk("WzBS", bs), MakeChunk("WzNB", U32(1))}), 0, 0, "WzNB refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_log.clear();
        TestBanks::Files files;
        // An empty main stands for a file that is not there, not for a file of length zero, so
        // nothing is added to the drive.
        if (!c.main.empty()) {
            files.push_back({"wzbininfo.bin", c.main});
        }
        TestBanks banks(Drive{}, false, files);
        EXPECT_EQ(DataBankMgr_GetBankCount(), c.banks);
        EXPECT_EQ(DataBankMgr_GetCommonTexCount(), c.common);
        EXPECT_NE(g_log.find(c.log), std::string::npos) << g_log;
        // If the index was refused, "a" is an unknown name and so counts as loaded; if the bank
        // was kept, it is known and not loaded yet.
        EXPECT_EQ(DataBankMgr_IsLoaded("a"), c.banks == 0 ? 1 : 0);
    }
}

// The queue listed through the graphics debug log: the current request, then the pending ones in
// order, 33 lines at most; the debug colour comes back afterwards.
TEST(DataBankQueueList, TheCurrentRequestAndThePendingOnesInOrder)
{
    alignas(64) static uint8_t frame[4096];
    HyFrameSetup(frame, sizeof(frame)); // the saved debug settings live in the frame buffer
    jbEnableDebugText();
    HySetDebugColor(0x11223344u);
    // A queue of its own, apart from the manager's, so no bank is read and the requests only have
    // to be listed.
    CDataBankReqQueue q;
    auto listed = [&q] {
        testing::internal::CaptureStdout();
        q.DrawQueue();
        return testing::internal::GetCapturedStdout();
    };
    q.ReqFlag(3, 1, 0);
    EXPECT_EQ(listed(), "") << "nothing current yet";
    // The bank number is in the low 16 bits and other fields are packed above it. The list prints
    // only the number, here 7.
    q.Push(DATABANK_REQ_DATABNK, DATABANK_LOAD, 7 | 64 << 16 | 1 << 30, 1, 0);
    q.Push(DATABANK_REQ_DATABNK, DATABANK_RELEASE, 0xFFFF | 1 << 28, 1, 0); // the index is signed
    q.Push(DATABANK_REQ_NONE, 2, 0, 1, 0);
    q.ReqGarbageCollection();
    q.ReqFlag(4, 1, 0);
    ASSERT_EQ(q.Process(), 1); // the flag is done, the load becomes current
    // Five requests give four lines, since the one of kind NONE prints nothing. The current load
    // comes first, then the others in the order they were pushed.
    EXPECT_EQ(listed(), "DATABNK: (7)\nDATABNK: (-1)\nGARBAGECOLLECTION\nFLAG\n");
    EXPECT_EQ(HyDebugGetColor(), 0x11223344u);

    for (int i = 0; i < 40; i++) {
        // With the four already waiting this makes 44 pending requests, more than the 32 that are
        // listed after the current one.
        q.ReqFlag(i % 32, i, 0);
    }
    const std::string many = listed();
    size_t lines = 0;
    for (char c : many) {
        lines += c == '\n';
    }
    EXPECT_EQ(lines, 32u) << "33 requests, the dropped one prints nothing";
    // "FLAG\n" has five characters, so this checks that the output ends with a whole line and is
    // not cut in the middle.
    EXPECT_EQ(many.rfind("FLAG\n"), many.size() - 5);

    HyFrameSetup(frame, 64); // room for one saved state: the caller's
    // Takes the only place for a saved state, so the list cannot save its own. If it restored one
    // all the same, it would use up this state, and the pop below would fail.
    ASSERT_EQ(HyDebugPushSettings(), 1);
    listed();
    EXPECT_EQ(HyDebugPopSettings(), 1) << "the list restores no state it could not save";

    jbDisableDebugText();
    EXPECT_EQ(listed(), "") << "debug output off";
    // Takes the buffer out of use again, so that later tests do not save their settings in this
    // test's array.
    HyFrameSetup(nullptr, 0);
}

} // namespace
