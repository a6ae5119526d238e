// advlogo_test.cpp -- the advertisement logo's parameters: which setting file, which entry for the
// store today, which pack, and the packs refused
#include "screens/attract/advlogo.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/sysinfo.h"
#include "displays/ingame/attractstate.h"
#include "host/sysroot.h"
#include "testing/screenkit.h"
#include "testing/testing.h"
#include "tools/quizpack/quizpackwriter.h"

namespace {

// Checks the choice of an advertisement entry at two levels. The date and audience rules are
// tested directly through AppliesOn, with entries built in memory and a fixed date. The loading
// tests write a setting file and packs under a scratch root, then create the global object, look
// at its files and delete it again. Each load needs that deletion first, because AdvLogo_Create
// does nothing while an object exists.
AdvLogoEntry Entry(int32_t sy, int32_t sm, int32_t sd, int32_t ey, int32_t em, int32_t ed)
{
    AdvLogoEntry e{};
    e.start[0] = sy, e.start[1] = sm, e.start[2] = sd;
    e.end[0] = ey, e.end[1] = em, e.end[2] = ed;
    return e;
}

TEST(AdvLogoDates, WindowsAndAudiences)
{
    const int32_t today = 20261218;
    struct Case {
        AdvLogoEntry e;
        int32_t applies;
        const char* why;
    };
    const Case cases[] = {
        {Entry(9999, 99, 99, 2000, 1, 1), 1, "always, whatever the end"},
        {Entry(9999, 12, 1, 2027, 1, 1), 0, "a start year 9999 otherwise never"},
        {Entry(2026, 0, 1, 2027, 1, 1), 0, "month 0 never"},
        {Entry(2026, 12, 18, 2026, 12, 18), 1, "the one day"},
        {Entry(2026, 12, 19, 2027, 1, 1), 0, "from tomorrow"},
        {Entry(2026, 12, 1, 2026, 12, 17), 0, "until yesterday"},
        {Entry(0, 12, 0, 0, 12, 0), 1, "year and day 0: around today"},
        {Entry(0, 1, 1, 2026, 12, 31), 1, "year 0 is last year"},
    };
    for (const Case& c : cases) {
        // These entries list no prefecture or group, so the date alone decides the result for
        // prefecture 13 and group 5.
        EXPECT_EQ(CAdvLogoParam::AppliesOn(c.e, today, 13, 5), c.applies) << c.why;
    }
    AdvLogoEntry e = Entry(9999, 99, 99, 0, 0, 0);
    // Slot 3 is used with the slots before it empty, so the search has to go on past zeros.
    e.place[3] = 14;
    EXPECT_EQ(CAdvLogoParam::AppliesOn(e, today, 13, 5), 0) << "another prefecture only";
    // Prefecture 14 is still listed and still does not match 13; the group alone lets the entry
    // through.
    e.group[10] = 5;
    EXPECT_EQ(CAdvLogoParam::AppliesOn(e, today, 13, 5), 1) << "the group holds";
    e.place[3] = 13;
    e.group[10] = 0;
    EXPECT_EQ(CAdvLogoParam::AppliesOn(e, today, 13, 5), 1) << "the prefecture holds";
}

class AdvLogoFiles : public testing::Test {
protected:
    AdvLogoFiles()
    {
        SysRoot_MakeDirs("/home/disk1/share/conf/");
        SysRoot_MakeDirs("/home/disk1/share/fdc/");
        // Read as prefecture 13, which an entry limited to place 14 does not reach.
        SysInfo_SetRegion0("13");
        // Run from a folder of the root: the shipped copy "../../data/advlogo/" is the test's own
        // (none), not the development data beside the test binary.
        SysRoot_MakeDirs("/run/bin/");
        char buf[4096];
        m_oldCwd = getcwd(buf, sizeof buf) != nullptr ? buf : ".";
        EXPECT_EQ(chdir(env.Root().Host("/run/bin").c_str()), 0);
    }
    ~AdvLogoFiles() override
    {
        // Clears the global object even when an assertion ended the test early; after a test that
        // deleted it itself, this does no harm. The working directory is restored before env is
        // destroyed.
        AdvLogo_Delete();
        EXPECT_EQ(chdir(m_oldCwd.c_str()), 0);
    }
    std::string m_oldCwd;
    // Every byte has the same value, so the first byte of a loaded file tells which blob it came
    // from.
    static std::vector<uint8_t> Blob(size_t n, uint8_t v) { return std::vector<uint8_t>(n, v); }
    // A pack of the blobs; its size.
    size_t Pack(const char* name, const std::vector<std::vector<uint8_t>>& blobs)
    {
        QuizPack::PackWriter w;
        for (const auto& b : blobs) {
            w.AddStored(b);
        }
        const std::vector<uint8_t> bytes = w.Build();
        // Packs go to the delivered folder. The length returned below serves as packsize, which
        // must equal the file's size for the pack to be found.
        wztest::WriteFile(env.Root().Host((std::string("/home/disk1//share/fdc/") + name).c_str()),
                          std::string(bytes.begin(), bytes.end()));
        return bytes.size();
    }
    static std::string Section(int32_t i, const char* pack, size_t packSize, const char* sizes, const char* extra = "")
    {
        char s[512];
        // The start 9999 99 99 applies on any day, so the loading tests do not depend on the
        // clock. titlemsg is 100 + i, which shows afterwards which entry was chosen.
        std::snprintf(s, sizeof s,
                      "[advlogo%02d]\nver=1\ndownid=7\nstart=9999 99 99\nend=0 0 0\ntitlemsg=%d\nmonthseframe=90\n"
                      "packfile=%s\npacksize=%zu\n%s%s",
                      i, 100 + i, pack, packSize, sizes, extra);
        return s;
    }
    void Delivered(int32_t version, const std::string& body)
    {
        // Replaces the previous setting file. The version must not be 0, or the constructor would
        // take it as no version and read nothing.
        wztest::WriteFile(env.Root().Host("/home/disk1//share/conf/advlogo35.ini"),
                          "[Const]\nversion=" + std::to_string(version) + "\n" + body);
    }
    wztest::ScreenEnv env;
};

const char kSizes[] = "size0=10\nsize1=20\nsize2=30\nsize3=40\n";

TEST_F(AdvLogoFiles, TheFirstEntryWithItsPackLoadsItsFourFiles)
{
    const size_t n = Pack("logo.pak", {Blob(10, 1), Blob(20, 2), Blob(30, 3), Blob(40, 4)});
    // Entry 0 names a pack that does not exist, entry 1 is for prefecture 14, and entries 2 and 3
    // both qualify, so a titlemsg of 102 proves that the lower number wins.
    Delivered(12, Section(0, "missing.pak", 99, kSizes) + Section(1, "logo.pak", n, kSizes, "place=14\n") +
                      Section(2, "logo.pak", n, kSizes) + Section(3, "logo.pak", n, kSizes));
    AdvLogo_Create();
    ASSERT_NE(AdvLogo_Get(), nullptr);
    EXPECT_EQ(AdvLogo_Get()->m_iVersion, 12);
    EXPECT_EQ(AdvLogo_GetTitleMsgFrame(), 102) << "entry 0 has no pack, entry 1 another audience";
    EXPECT_EQ(AdvLogo_GetMonthSeFrame(), 90);
    for (int32_t k = 0; k < 4; ++k) {
        ASSERT_NE(AdvLogo_GetFile(k), nullptr) << k;
        // File k was filled with k + 1, so this also checks that the pack's order is kept.
        EXPECT_EQ(static_cast<const uint8_t*>(AdvLogo_GetFile(k))[0], k + 1);
    }
    // This goes through the callback that AdvLogo_Create registered and must give the very same
    // pointer, not a copy.
    EXPECT_EQ(AdvLogoParam_GetData(3), AdvLogo_GetFile(3)) << "the general bar's blobs";
    AdvLogo_Delete();
    EXPECT_EQ(AdvLogo_GetFile(0), nullptr);
    EXPECT_EQ(AdvLogoParam_GetData(3), nullptr);
}

TEST_F(AdvLogoFiles, PacksRefusedWholeAndEntriesWithoutRequiredKeys)
{
    const size_t three = Pack("three.pak", {Blob(10, 1), Blob(20, 2), Blob(30, 3)});
    // The third blob has 31 bytes where kSizes says 30, so the refusal comes after two files are
    // already loaded and those must be released too.
    const size_t bad = Pack("bad.pak", {Blob(10, 1), Blob(20, 2), Blob(31, 3), Blob(40, 4)});
    struct Case {
        std::string body;
        const char* why;
    };
    const Case cases[] = {
        {Section(0, "three.pak", three, kSizes), "three entries"},
        {Section(0, "bad.pak", bad, kSizes), "entry 2 of another size: nothing kept"},
        {Section(0, "bad.pak", bad + 1, kSizes), "the pack's size differs: no pack"},
        {Section(0, "../conf/x", 1, kSizes), "a pack name with a path"},
    };
    for (const Case& c : cases) {
        Delivered(3, c.body);
        AdvLogo_Create();
        for (int32_t k = 0; k < 4; ++k) {
            EXPECT_EQ(AdvLogo_GetFile(k), nullptr) << c.why << " " << k;
        }
        // Without this the next case would still see the object of the one before.
        AdvLogo_Delete();
    }
    // Without titlemsg the section counts as empty.
    const size_t n = Pack("logo.pak", {Blob(10, 1), Blob(20, 2), Blob(30, 3), Blob(40, 4)});
    std::string noTitle = Section(0, "logo.pak", n, kSizes);
    // Takes out the whole line; the length fits because section 0 writes titlemsg=100.
    noTitle.erase(noTitle.find("titlemsg="), std::strlen("titlemsg=100\n"));
    Delivered(3, noTitle);
    AdvLogo_Create();
    // The section does say ver=1, so a 0 here shows that none of it was taken over.
    EXPECT_EQ(AdvLogo_Get()->m_Entries[0].ver, 0);
    EXPECT_EQ(AdvLogo_GetFile(0), nullptr);
    // The version is read apart from the entries, so a file whose only section is refused still
    // reports 3.
    EXPECT_EQ(CAdvLogoParam::GetVersion("/home/disk1//share/conf/advlogo35.ini"), 3);
    EXPECT_EQ(CAdvLogoParam::GetVersion("/nowhere.ini"), 0);
}

} // namespace
