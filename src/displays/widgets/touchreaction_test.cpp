// touchreaction_test.cpp -- the touch-reaction table: its file's section walk and defaults, the
// files it refuses, the reload by version, the package installation with its member check, and
// the per-seat selection with its pair ids
#include "displays/widgets/touchreaction.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/runner.h"
#include "host/sysroot.h"
#include "resource/packagecheck.h"
#include "testing/testing.h"
#include "tools/devdata/tabledata.h"

namespace {

// Checks the touch-action table from the ini text on disk to the ids a seat ends up with. The
// fixture builds a temporary folder tree and works from inside it, so the relative ini paths and
// the absolute package paths meet in the same share folder. A test writes its files first and then
// creates the manager, because creation already loads them. The manager and the command hook are
// global, so the destructor clears both between tests. The tests on archive images and default ids
// use no fixture and work on memory alone.
class TouchData : public ::testing::Test {
protected:
    TouchData()
    {
        char buf[4096];
        // The fallback "." makes the later chdir back a step that stays where it is.
        m_old = getcwd(buf, sizeof buf) != nullptr ? buf : ".";
        std::filesystem::create_directories(m_root.Path() + "/home/disk1/run/bin");
        EXPECT_EQ(chdir((m_root.Path() + "/home/disk1/run/bin").c_str()), 0);
        std::filesystem::create_directories(m_root.Path() + "/home/disk1/share/touchact");
        std::filesystem::create_directories(m_root.Path() + "/home/disk1/share/fdc");
        std::filesystem::create_directories(m_root.Path() + "/home/disk1/data/touchact");
    }
    ~TouchData() override
    {
        // A manager left over would make the next test's TouchReaction_Create return 0 and keep
        // the old table.
        TouchReaction_Delete();
        // The hooks set in the tests capture local variables by reference, so none may stay set
        // after its test.
        Cmd_SetHook(nullptr);
        // This body runs before m_root is destroyed, so the process has left the temporary tree by
        // then.
        EXPECT_EQ(chdir(m_old.c_str()), 0);
    }
    // The relative folders "../../share" and "../../data" from <root>/home/disk1/run/bin.
    static void Write(const std::string& path, const std::string& text)
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next read. An existing file is replaced whole.
        std::ofstream(path, std::ios::binary) << text;
    }
    static void Shipped(const std::string& text) { Write(TOUCHACT_SHIPPED_INI, text); }
    static void Delivered(const std::string& text) { Write(TOUCHACT_DELIVERED_INI, text); }
    // The keys must end with a newline, or the header of the next section would join their last
    // line.
    static std::string Act(int32_t index, const std::string& keys)
    {
        char name[32];
        snprintf(name, sizeof name, "[TouchAct-%04d]\n", int(index));
        return name + keys;
    }

    wztest::ScopedSysRoot m_root;
    std::string m_old;
};

TEST_F(TouchData, TheWalkStopsAtTheFirstOtherSectionAndFillsTheDefaults)
{
    // [TouchAct-X] is taken because only the prefix "TouchAct-" is compared. [Other] ends the
    // walk, so three of the four action sections are read, while [EndCheck] is looked up by name
    // and is found behind it.
    Shipped("[Const]\nversion=4\n" + Act(0, "id=3\nvbe=fx03\nmotion=m03\nsex=1\nact_type=2\n") +
            "[TouchAct-X]\nid=9\n" + Act(2, "id=11\nsound1=10\nsound_timing1=5\nsound2=-1\nsound3=30\n") +
            "[Other]\nid=77\n" + Act(3, "id=12\n") + "[EndCheck]\nflag=1\n");
    ASSERT_EQ(TouchReaction_Create(), 1);
    EXPECT_EQ(TouchReaction_Create(), 0) << "one manager";
    const CTouchReactionCustomDataMgr* m = TouchReaction_GetMgr();
    EXPECT_EQ(m->m_iVersion, 4);
    ASSERT_EQ(m->m_iCount, 3);
    const TouchActRecord& a = m->m_Entries[0];
    EXPECT_STREQ(a.sceneData, "fx03.vbd");
    EXPECT_STREQ(a.sceneResource, "fx03.vbr");
    EXPECT_STREQ(a.motion, "m03.lnm");
    EXPECT_EQ(a.sex, 1);
    EXPECT_EQ(a.actType, 2);
    EXPECT_EQ(a.defaultWait, 1100);
    EXPECT_EQ(a.romFlag, 0);
    // A missing sound key reads as -1, not 0.
    EXPECT_EQ(a.sounds[0].sound, -1);
    const TouchActRecord& b = m->m_Entries[1];
    EXPECT_EQ(b.id, 9);
    EXPECT_STREQ(b.sceneData, "") << "no vbe";
    // The motion name gets its ending even when empty, while an empty vbe leaves both scene names
    // empty.
    EXPECT_STREQ(b.motion, ".lnm") << "no motion";
    const TouchActRecord& c = m->m_Entries[2];
    EXPECT_EQ(c.sounds[0].sound, 10);
    EXPECT_EQ(c.sounds[0].timing, 5);
    // The reader fills all four sounds and does not stop at the -1 of sound2.
    EXPECT_EQ(c.sounds[2].sound, 30);
    EXPECT_EQ(m->Find(12), nullptr) << "after [Other]";
}

TEST_F(TouchData, ABrokenOrOutOfRangeFileLeavesTheLoadedTable)
{
    Shipped("[Const]\nversion=2\n" + Act(0, "id=5\n") + "[EndCheck]\nflag=1\n");
    TouchReaction_Create();
    CTouchReactionCustomDataMgr* m = TouchReaction_GetMgr();
    ASSERT_EQ(m->m_iCount, 1);
    // One more than TOUCHACT_MAX: the 257th action section is met when the count already stands at
    // 256, and the whole file is refused.
    std::string many = "[Const]\nversion=8\n";
    for (int32_t i = 0; i < 257; i++) {
        many += Act(i, "id=" + std::to_string(i + 1) + "\n");
    }
    // Exactly full: the section after the 256th action is [EndCheck], which ends the walk before
    // the limit is tested.
    std::string exact = "[Const]\nversion=9\n";
    for (int32_t i = 0; i < 256; i++) {
        exact += Act(i, "id=" + std::to_string(i + 1) + "\n");
    }
    // The one case that loads stands last because it replaces the table; the count of 256 checked
    // after the loop comes from it. The sex of 300 would become 44 in its byte, so the range is
    // checked on the number before it is narrowed.
    const struct {
        const char* name;
        std::string text;
        int32_t loads;
    } cases[] = {
        {"no [EndCheck]", "[Const]\nversion=7\n" + Act(0, "id=1\n"), 0},
        {"flag 0", "[Const]\nversion=7\n" + Act(0, "id=1\n") + "[EndCheck]\nflag=0\n", 0},
        {"257 actions", many + "[EndCheck]\nflag=1\n", 0},
        {"act type 6", Act(0, "id=1\nact_type=6\n") + "[EndCheck]\nflag=1\n", 0},
        {"negative act type", Act(0, "id=1\nact_type=-1\n") + "[EndCheck]\nflag=1\n", 0},
        {"sex beyond a byte", Act(0, "id=1\nsex=300\n") + "[EndCheck]\nflag=1\n", 0},
        {"negative timing", Act(0, "id=1\nsound1=3\nsound_timing1=-4\n") + "[EndCheck]\nflag=1\n", 0},
        {"negative id", Act(0, "id=-2\n") + "[EndCheck]\nflag=1\n", 0},
        {"negative wait", Act(0, "id=1\ndefault_wait=-1\n") + "[EndCheck]\nflag=1\n", 0},
        {"empty", "", 0},
        {"256 actions load", exact + "[EndCheck]\nflag=1\n", 1},
    };
    const std::string path = "../../data/touchact/test.ini";
    for (const auto& c : cases) {
        Write(path, c.text);
        // Load fills a table of its own and sets the members only at the end, so a refusal half
        // way through leaves both numbers as they were.
        const int32_t before = m->m_iCount, version = m->m_iVersion;
        EXPECT_EQ(m->Load(path.c_str()), c.loads) << c.name;
        if (!c.loads) {
            EXPECT_EQ(m->m_iCount, before) << c.name;
            EXPECT_EQ(m->m_iVersion, version) << c.name;
        }
    }
    EXPECT_EQ(m->m_iCount, 256);
    EXPECT_EQ(m->Load("../../data/touchact/none.ini"), 0) << "missing";
}

TEST_F(TouchData, ADeliveredFileComesFirstAndReloadsOnlyOnANewVersion)
{
    Shipped("[Const]\nversion=1\n" + Act(0, "id=1\n") + "[EndCheck]\nflag=1\n");
    Delivered("[Const]\nversion=3\n" + Act(0, "id=30\n") + "[EndCheck]\nflag=1\n");
    TouchReaction_Create();
    CTouchReactionCustomDataMgr* m = TouchReaction_GetMgr();
    EXPECT_EQ(m->m_iVersion, 3);
    EXPECT_NE(m->Find(30), nullptr);
    // Reload compares the first version it finds on disk, 3 from the delivered file, with the
    // loaded 3 and stops.
    EXPECT_EQ(m->Reload(0), 0) << "the same version";
    EXPECT_EQ(m->Reload(1), 1) << "forced";
    Delivered("[Const]\nversion=4\n" + Act(0, "id=40\n") + "[EndCheck]\nflag=1\n");
    EXPECT_EQ(m->Reload(0), 1);
    EXPECT_NE(m->Find(40), nullptr);
    // A broken delivered file: the shipped one is read instead.
    Delivered("[Const]\nversion=5\n" + Act(0, "id=50\n"));
    // The version is read without a look at [EndCheck], so 5 against the loaded 4 starts a load.
    // The delivered file is then refused and the table comes from the shipped one, hence version 1
    // below.
    EXPECT_EQ(m->Reload(0), 1);
    EXPECT_EQ(m->m_iVersion, 1);
    EXPECT_NE(m->Find(1), nullptr);
    std::filesystem::remove(TOUCHACT_DELIVERED_INI);
    std::filesystem::remove(TOUCHACT_SHIPPED_INI);
    // A value no file here holds, to show that the output is written only when a version was
    // found.
    int32_t v = -7;
    EXPECT_EQ(m->GetVersion(&v), nullptr);
    EXPECT_EQ(v, -7) << "unchanged";
    // The search for a version comes before the force flag is looked at, so forcing does not help
    // without a file.
    EXPECT_EQ(m->Reload(1), 0) << "no file holds a version";
}

// A tar archive made by the system's tar from files in a stage folder.
std::string Tar(const std::string& root, const std::string& name, const std::vector<std::string>& members,
                const std::vector<std::string>& extra = {})
{
    // The stage lies beside the archive, so a member named "../..." reaches the folder that holds
    // the archive.
    const std::string stage = root + "/stage";
    std::filesystem::create_directories(stage);
    std::vector<std::string> argv = {"tar", "-cf", root + "/" + name, "-C", stage};
    for (const std::string& m : members) {
        // A member such as motion/ta70.lnm needs its folder before the file can be opened.
        std::filesystem::create_directories(std::filesystem::path(stage + "/" + m).parent_path());
        // Every member gets the same text, whatever its ending; it counts as a table only under
        // the name touchact35.ini.
        std::ofstream(stage + "/" + m) << "[Const]\nversion=7\n[TouchAct-0000]\nid=70\n[EndCheck]\nflag=1\n";
        argv.push_back(m);
    }
    // These go to tar as they stand, options included, and no file is made for them.
    for (const std::string& e : extra) {
        argv.push_back(e);
    }
    // This goes through Cmd_Run too, so a test calls Tar while no hook is set.
    EXPECT_EQ(Cmd_Run(argv), 0);
    return root + "/" + name;
}

TEST_F(TouchData, APackageIsCopiedAndUnpackedOnlyWhenItsMembersStayInside)
{
    Shipped("[Const]\nversion=1\n" + Act(0, "id=1\n") + "[EndCheck]\nflag=1\n");
    // The delivery file spells its key "Version" with a capital, unlike the "version" of the table
    // files.
    Write(TOUCHACT_DELIVERY_INI, "[Const]\nVersion=7\n");
    TouchReaction_Create();
    CTouchReactionCustomDataMgr* m = TouchReaction_GetMgr();
    const std::string fdc = m_root.Path() + "/home/disk1/share/fdc";
    // Missing: nothing runs.
    std::vector<CmdCall> calls;
    Cmd_SetHook([&](const CmdCall& c) {
        calls.push_back(c);
        return CmdResult{};
    });
    m->CheckDownload();
    // Version 7 differs from the loaded 1, so the check gets as far as looking for the package and
    // stops there.
    EXPECT_TRUE(calls.empty());
    Cmd_SetHook(nullptr);
    // A good package: the four-digit name, copied, unpacked by the real cp and tar.
    Tar(fdc, "touchreact_0007.tar", {"touchact35.ini", "motion/ta70.lnm"});
    m->CheckDownload();
    EXPECT_TRUE(std::filesystem::exists(m_root.Path() + "/home/disk1/share/touchact/touchreact_0007.tar"));
    EXPECT_TRUE(std::filesystem::exists(m_root.Path() + "/home/disk1/share/touchact/motion/ta70.lnm"));
    EXPECT_EQ(m->m_iVersion, 1) << "the loaded table waits for the reload";
    // The unpacked touchact35.ini is now the delivered file, and its 7 differs from the loaded 1.
    EXPECT_EQ(m->Reload(0), 1);
    EXPECT_EQ(m->m_iVersion, 7);
    EXPECT_NE(m->Find(70), nullptr);
    // Version 8 with a member climbing out: copied, never unpacked, said once.
    Write(TOUCHACT_DELIVERY_INI, "[Const]\nVersion=8\n");
    // The member path below passes through x, so the folder must exist for tar to find the file.
    std::filesystem::create_directories(fdc + "/x");
    // From the stage the extra member leads back to the version 7 archive. The -P keeps its
    // leading "../", which tar would otherwise strip from the stored name.
    Tar(fdc, "touchreact_0008.tar", {"touchact35.ini"}, {"-P", "../x/../touchreact_0007.tar"});
    std::vector<std::string> lines;
    calls.clear();
    Cmd_SetHook([&](const CmdCall& c) {
        calls.push_back(c);
        CmdResult r; // the copy made here, recorded
        std::error_code ec;
        // The copy has to be real because the member check reads the installed file. It may
        // overwrite, as the second CheckDownload copies to the same place.
        std::filesystem::copy_file(c.argv[1], c.argv[2], std::filesystem::copy_options::overwrite_existing, ec);
        // A failure is reported as 256, the form a wait status has for exit code 1.
        r.status = ec ? 1 << 8 : 0;
        return r;
    });
    {
        wztest::StderrCapture log;
        // The loaded version stays 7, so both calls find 8 to be new and copy again; only the
        // first logs the failure, since the manager remembers that it has done so.
        m->CheckDownload();
        m->CheckDownload();
        const std::string text = log.Take();
        size_t n = 0;
        for (size_t at = text.find("not installed"); at != std::string::npos; at = text.find("not installed", at + 1)) {
            n++;
        }
        EXPECT_EQ(n, 1u) << text;
    }
    Cmd_SetHook(nullptr);
    ASSERT_EQ(calls.size(), 2u) << "two copies, no tar";
    EXPECT_EQ(calls[0].argv[0], "cp");
    // The version is padded to four digits, 8 to 0008, and the double slash of the path constant
    // is kept.
    EXPECT_EQ(calls[0].argv[1], SysRoot_Path("/home/disk1//share/fdc/touchreact_0008.tar"));
    EXPECT_EQ(calls[0].argv[2], SysRoot_Path("/home/disk1//share/touchact/touchreact_0008.tar"));
}

TEST_F(TouchData, AFailingCopyUnpacksNothing)
{
    // No table file is written, so the loaded version is 0 and 12 counts as new.
    Write(TOUCHACT_DELIVERY_INI, "[Const]\nVersion=12\n");
    TouchReaction_Create();
    Tar(m_root.Path() + "/home/disk1/share/fdc", "touchreact_0012.tar", {"touchact35.ini"});
    std::vector<CmdCall> calls;
    Cmd_SetHook([&](const CmdCall& c) {
        calls.push_back(c);
        CmdResult r;
        // A non-zero status from cp skips both the member check and tar, which leaves one recorded
        // call.
        r.status = 1 << 8;
        return r;
    });
    TouchReaction_GetMgr()->CheckDownload();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].argv[0], "cp");
}

// Hostile tar images: each refused; the good one passes.
TEST(PackageCheck, MembersOutsideTheFolderLinksAndCutArchivesAreRefused)
{
    // Builds one 512-byte tar header. The size is written as eleven octal digits, so 5000 becomes
    // 00000011610.
    auto header = [](const char* name, char type, uint64_t size) {
        std::vector<uint8_t> h(512, 0);
        snprintf(reinterpret_cast<char*>(h.data()), 100, "%s", name);
        snprintf(reinterpret_cast<char*>(h.data()) + 100, 8, "0000644");
        snprintf(reinterpret_cast<char*>(h.data()) + 124, 12, "%011llo", static_cast<unsigned long long>(size));
        h[156] = uint8_t(type);
        memcpy(h.data() + 257, "ustar", 6);
        // The sum counts its own eight bytes as spaces and covers all the others, so it is taken
        // after every other field is set.
        uint32_t sum = 0;
        for (int i = 0; i < 512; i++) {
            sum += (i >= 148 && i < 156) ? ' ' : h[i];
        }
        snprintf(reinterpret_cast<char*>(h.data()) + 148, 8, "%06o", sum);
        return h;
    };
    // Each header gets the same number of data blocks, which is why the mixed archive further down
    // is put together by hand. The end mark is two zero blocks, 1024 bytes.
    auto archive = [&](const std::vector<std::vector<uint8_t>>& headers, uint64_t dataBlocks, bool end) {
        std::vector<uint8_t> out;
        for (const auto& h : headers) {
            out.insert(out.end(), h.begin(), h.end());
            out.insert(out.end(), dataBlocks * 512, 'x');
        }
        if (end) {
            out.insert(out.end(), 1024, 0);
        }
        return out;
    };
    auto bad = header("a.ini", '0', 5);
    // The sum of 512 bytes is at most 130560, octal 377000, so a six-digit sum never starts with
    // 7.
    bad[148] = '7'; // checksum
    // In the cut case 5000 bytes would need ten blocks and only one follows. The case without end
    // blocks has its data complete, so the missing end mark alone refuses it.
    const struct {
        const char* name;
        std::vector<uint8_t> image;
        int32_t ok;
    } cases[] = {
        {"absolute", archive({header("/etc/passwd", '0', 5)}, 1, true), 0},
        {"parent step", archive({header("motion/../../x", '0', 5)}, 1, true), 0},
        {"only a parent", archive({header("..", '5', 0)}, 0, true), 0},
        {"symbolic link", archive({header("link", '2', 0)}, 0, true), 0},
        {"hard link", archive({header("link", '1', 0)}, 0, true), 0},
        {"long-name record", archive({header("././@LongLink", 'L', 5)}, 1, true), 0},
        {"bad checksum", archive({bad}, 1, true), 0},
        {"cut data", archive({header("a.ini", '0', 5000)}, 1, false), 0},
        {"no end blocks", archive({header("a.ini", '0', 5)}, 1, false), 0},
        {"empty", {}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Package_ImageStaysInside(c.image.data(), c.image.size()), c.ok) << c.name;
    }
    // A folder then a file with its data block.
    std::vector<uint8_t> good = header("motion/", '5', 0);
    // The two dots inside a..b are part of a name and not a step to the parent, so this member
    // must pass.
    const auto file = header("motion/a..b.lnm", '0', 5);
    good.insert(good.end(), file.begin(), file.end());
    good.insert(good.end(), 512, 'x');
    good.insert(good.end(), 1024, 0);
    EXPECT_EQ(Package_ImageStaysInside(good.data(), good.size()), 1);
}

TEST(TouchSelection, ChoicesAreCheckedAndThePairIdsFollowSideAndSexes)
{
    // The default rows: male 1 5 3 11 9 7 13 17 45 21 29 37, female 2 6 4 12 10 8 15 19 47 25 33 41.
    const int32_t male[12] = {1, 5, 3, 11, 9, 7, 13, 17, 45, 21, 29, 37};
    const int32_t female[12] = {2, 6, 4, 12, 10, 8, 15, 19, 47, 25, 33, 41};
    for (int32_t s = 0; s < 12; s++) {
        EXPECT_EQ(TouchActSelection_DefaultId(1, s), male[s]);
        EXPECT_EQ(TouchActSelection_DefaultId(0, s), female[s]);
    }
    TouchActSelection sel;
    // The struct has no initial values, so the ids and flags are undefined until this call.
    TouchActSelection_Clear(&sel);
    sel.male[0] = 1;
    sel.male[1] = 1; // seat 1 male, its partner (seat 0) male
    sel.male[2] = 0;
    sel.male[3] = 1; // seat 3 male with a female partner
    TouchActSelection_Build(&sel);
    // Seat 3 is odd (1) and its partner, seat 2, is female (2), so its offset is 3. Slots 6-8 add
    // only the side: 13, 17, 45 give 14, 18, 46. Slots 9-11 add all of it: 21, 29, 37 give 24, 32,
    // 40.
    EXPECT_EQ(std::vector<int32_t>(sel.ids[3] + 6, sel.ids[3] + 12), (std::vector<int32_t>{14, 18, 46, 24, 32, 40}));
    // The same side with a male partner has offset 1, so slots 9-11 give 22, 30, 38.
    EXPECT_EQ(std::vector<int32_t>(sel.ids[1] + 6, sel.ids[1] + 12), (std::vector<int32_t>{14, 18, 46, 22, 30, 38}));
    // An even seat with a male partner has offset 0 and keeps the female row as it is.
    EXPECT_EQ(std::vector<int32_t>(sel.ids[2] + 6, sel.ids[2] + 12), (std::vector<int32_t>{15, 19, 47, 25, 33, 41}));
    EXPECT_EQ(std::vector<int32_t>(sel.ids[0], sel.ids[0] + 6), (std::vector<int32_t>{1, 5, 3, 11, 9, 7}))
        << "no table: every choice is invalid";
    EXPECT_EQ(TouchActSelection_PairOffset(&sel, 3), 3);
    EXPECT_EQ(TouchActSelection_PairOffset(&sel, 0), 0);
}

TEST_F(TouchData, AChoiceMustExistFitItsSlotAndTheCharactersSex)
{
    // Sex 2 fits in the byte, so the record loads, but a choice is compared with 0 or 1 only and
    // can't match it. Without [Const] the file still loads, with version 0.
    Shipped(Act(0, "id=60\nact_type=2\nsex=0\n") + Act(1, "id=61\nact_type=3\nsex=1\n") +
            Act(2, "id=62\nact_type=2\nsex=2\n") + "[EndCheck]\nflag=1\n");
    TouchReaction_Create();
    const CTouchReactionCustomDataMgr* m = TouchReaction_GetMgr();
    EXPECT_EQ(TouchActSelection_IsValid(m, 60, 1, 2), 1);
    EXPECT_EQ(TouchActSelection_IsValid(m, 60, 0, 2), 0) << "a male action for a female character";
    EXPECT_EQ(TouchActSelection_IsValid(m, 60, 1, 3), 0) << "another slot";
    // Id 0 means no choice and is refused before the table is searched.
    EXPECT_EQ(TouchActSelection_IsValid(m, 0, 1, 0), 0);
    EXPECT_EQ(TouchActSelection_IsValid(m, 99, 1, 0), 0) << "no record";
    for (int32_t slot = 0; slot < 6; slot++) {
        EXPECT_EQ(TouchActSelection_IsValid(m, 62, 1, slot), 0) << "sex 2 never";
        EXPECT_EQ(TouchActSelection_IsValid(m, 62, 0, slot), 0) << "sex 2 never";
    }
    TouchActSelection sel;
    // Clearing leaves the male flag of seat 0 at 0, so that seat is female.
    TouchActSelection_Clear(&sel);
    sel.ids[0][2] = 61; // female, act type 3, chosen for slot 2
    sel.ids[0][3] = 61;
    sel.ids[1][2] = 60;
    sel.male[1] = 1;
    TouchActSelection_Build(&sel);
    // The default goes in without a lookup, so id 4 needs no record in this file.
    EXPECT_EQ(sel.ids[0][2], 4) << "replaced by the female default of slot 2";
    EXPECT_EQ(sel.ids[0][3], 61) << "kept";
    EXPECT_EQ(sel.ids[1][2], 60);
}

} // namespace
