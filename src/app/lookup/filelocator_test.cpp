// filelocator_test.cpp -- the two-prefix lookup on temporary folders
#include "app/lookup/filelocator.h"

#include <gtest/gtest.h>

#include <string>

#include "host/sysroot.h"
#include "testing/testing.h"

namespace {

// These tests run the locator against real files that Put writes below a temporary root, one
// delivered folder and one shipped folder. The fixture builds the root and the locator first,
// SetUp then creates both folders, and the tests check which value Find gives back. They cover the
// order of the two folders, null and empty input, names with parent parts, and the length limit of
// the joined path.
constexpr const char* kDelivered = "/home/disk1//share/costume/";
constexpr const char* kShipped = "/opt/data/costume/";

class FileLocator : public ::testing::Test {
protected:
    void SetUp() override
    {
        SysRoot_MakeDirs("/home/disk1/share/costume/");
        SysRoot_MakeDirs("/opt/data/costume/");
    }
    // Folder and name are joined without a separator, so dir must end in a slash, just like the
    // locator's own prefixes.
    void Put(const char* dir, const std::string& name) { wztest::WriteFile(m_root.Host(dir) + name, "x"); }

    wztest::ScopedSysRoot m_root;
    WzFileLocator m_locator{kDelivered, kShipped, "deli_chr+", "chara+"};
};

TEST_F(FileLocator, DeliveredBeforeShipped)
{
    Put(kDelivered, "both.bin");
    Put(kShipped, "both.bin");
    Put(kShipped, "shipped.bin");
    EXPECT_STREQ(m_locator.Find("both.bin"), "deli_chr+");
    EXPECT_STREQ(m_locator.Find("shipped.bin"), "chara+");
    EXPECT_EQ(m_locator.Find("none.bin"), nullptr);
    EXPECT_EQ(m_locator.Find(nullptr), nullptr);
    EXPECT_STREQ(m_locator.Find(""), "deli_chr+") << "the directory itself";

    const WzFileLocator onlyFirst(kDelivered, nullptr, "deli_chr+", "chara+");
    EXPECT_EQ(onlyFirst.Find("shipped.bin"), nullptr);
    const WzFileLocator noFirst(nullptr, kShipped, "deli_chr+", "chara+");
    EXPECT_EQ(noFirst.Find("shipped.bin"), nullptr);
}

TEST_F(FileLocator, NamesThatWouldLeaveTheDirectoriesAreRefused)
{
    SysRoot_MakeDirs("/home/disk1/share/secret/");
    Put("/home/disk1/share/secret/", "key");
    Put(kShipped, "sub.bin");
    Put(kShipped, "..dots.bin");
    EXPECT_EQ(m_locator.Find("../secret/key"), nullptr);
    EXPECT_EQ(m_locator.Find("a/../../secret/key"), nullptr);
    EXPECT_EQ(m_locator.Find("/home/disk1/share/secret/key"), nullptr);
    EXPECT_STREQ(m_locator.Find("./sub.bin"), "chara+");
    // This name would resolve to a shipped file that exists, but a ".." part is refused wherever
    // it leads.
    EXPECT_EQ(m_locator.Find("x/../sub.bin"), nullptr);
    EXPECT_STREQ(m_locator.Find("..dots.bin"), "chara+") << "two dots inside a name are no parent";
}

TEST_F(FileLocator, JoinedPathIsCutAt255Bytes)
{
    const std::string name(300, 'a');
    // The shipped prefix has 18 characters, so 237 of the 300 letters fit into 255 bytes, and the
    // file is created under that shorter name. The delivered prefix has 27, which leaves 228
    // letters and finds nothing there.
    const std::string cut = std::string(kShipped) + name;
    // The existence test runs on the first 255 bytes of the joined path.
    Put(kShipped, cut.substr(std::string(kShipped).size(), 255 - std::string(kShipped).size()));
    EXPECT_STREQ(m_locator.Find(name.c_str()), "chara+");
}

} // namespace
