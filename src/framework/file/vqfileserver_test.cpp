// vqfileserver_test.cpp -- device letters: assign and unassign, host paths, refused paths, the singleton
#include "framework/file/vqfileserver.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/heap/vqheap.h"
#include "testing/testing.h"

namespace {

// Checks the file server through its free functions and, for stored state, through the object that
// VqFileServerGet returns. The fixture creates the singleton before a test and destroys it
// afterwards, so assignments never carry over from one test to the next. Two tests do without the
// fixture: the name check needs no server, and the singleton test has to start without one. Most
// tests are tables run under a log capture that compares the complete text, so an extra warning
// fails a row just as a missing one does.
class FileServerTest : public ::testing::Test {
protected:
    // Create returns 1 only when no server exists yet, so one left behind by an earlier test stops
    // this test here.
    void SetUp() override { ASSERT_EQ(VqFileServerCreate(), 1); }
    void TearDown() override { VqFileServerDestroy(); }

    // MakePath as a host string; "<null>" when no path was made.
    static std::string Path(const char* device, const char* file, int32_t* kind)
    {
        // Null beforehand, so a call that makes no path shows up as "<null>" and not as a stray
        // pointer.
        char* out = nullptr;
        *kind = VqFileServerMakePath(&out, device, file);
        // The text is copied first because the heap block belongs to the caller and is freed
        // before the return.
        std::string s = out ? out : "<null>";
        if (out) {
            VqHeapFree(out);
        }
        return s;
    }
};

// The form in which a captured warning appears: Warn("x") gives "00000000/x" and a newline.
std::string Warn(const std::string& text) { return "00000000/" + text + "\n"; }

TEST_F(FileServerTest, AssignTable)
{
    // The length limit counts the '+': "abcdefghijklmno+" is 15 letters and a '+', 16 characters,
    // and is accepted, while one more letter makes 17 and is refused. Just one final separator is
    // dropped from a host path, so "a//" is stored as "a/". A memory device keeps its path only in
    // mode 2.
    const struct {
        const char* letter;
        int32_t type;
        const char* host;
        int32_t mode;
        int result;
        const char* log; // warnings, all of them
        // Null in the rows where the assignment is refused, which must leave no entry behind.
        const char* storedLetter;
        const char* storedPath;
    } cases[] = {
        {"data+", VQFS_DEVICE_HOST, "../../data/data/", VQFS_MODE_ADX, 1, "", "DATA", "../../data/data"},
        {"Mixed9_+", VQFS_DEVICE_HOST, "x", VQFS_MODE_STD, 1, "", "MIXED9_", "x"},
        {"abcdefghijklmno+", VQFS_DEVICE_HOST, "/p", VQFS_MODE_STD, 1, "", "ABCDEFGHIJKLMNO", "/p"},
        {"abcdefghijklmnop+", VQFS_DEVICE_HOST, "/p", VQFS_MODE_STD, 0, "assign letter is too long.", nullptr, nullptr},
        {"nodelim", VQFS_DEVICE_HOST, "/p", VQFS_MODE_STD, 0, "Illegal letter delimitation.", nullptr, nullptr},
        {"", VQFS_DEVICE_HOST, "/p", VQFS_MODE_STD, 0, "Illegal letter delimitation.", nullptr, nullptr},
        {"t2+", 2, "/p", VQFS_MODE_STD, 0, "illegal device type.", nullptr, nullptr},
        {"t6+", 6, "/p", VQFS_MODE_STD, 0, "illegal device type.", nullptr, nullptr},
        {"win+", VQFS_DEVICE_HOST, "C:\\data\\dir\\", VQFS_MODE_STD, 1, "", "WIN", "C:/data/dir"},
        {"twice+", VQFS_DEVICE_HOST, "a//", VQFS_MODE_STD, 1, "", "TWICE", "a/"},
        {"mem+", VQFS_DEVICE_MEMORY, "/ignored", VQFS_MODE_STD, 1, "", "MEM", ""},
        {"ro+", VQFS_DEVICE_MEMORY, "/kept/", VQFS_MODE_ROFS, 1, "VqFileServer::Assign(): ROFS is not support yet...",
         "RO", "/kept"},
    };
    VqFileServer* server = VqFileServerGet();
    for (const auto& c : cases) {
        // With the default capture the "assigned: ..." line of a successful call does not appear;
        // the next test passes 3 to see it.
        wztest::LogCapture log;
        EXPECT_EQ(VqFileServerAssign(c.letter, c.type, c.host, c.mode), c.result) << c.letter;
        EXPECT_EQ(log.Text(), c.log[0] ? Warn(c.log) : "") << c.letter;
        // Looked up with the text as the caller wrote it, so finding the entry also proves that
        // lookups normalise case and '+'. The log has been compared by now, so nothing the lookup
        // writes is counted.
        const VqFsAssign* a = server->FindAssign(c.letter);
        if (!c.storedLetter) {
            EXPECT_EQ(a, nullptr) << c.letter;
            continue;
        }
        // Has to be fatal, since the checks below dereference the entry.
        ASSERT_NE(a, nullptr) << c.letter;
        EXPECT_STREQ(a->letter, c.storedLetter);
        EXPECT_STREQ(a->hostPath, c.storedPath);
        EXPECT_EQ(a->deviceType, c.type);
        EXPECT_EQ(a->mode, c.mode);
        EXPECT_EQ(server->GetAssignMode(c.letter), c.mode);
    }
}

// Letters are compared after normalisation, so "B+" names the entry made by "b+". Replacing it
// must keep its place in the list, and removing it must work exactly once.
TEST_F(FileServerTest, ReassignReplacesInPlaceAndUnassign)
{
    VqFileServerAssign("a+", VQFS_DEVICE_HOST, "/a", VQFS_MODE_STD);
    VqFileServerAssign("b+", VQFS_DEVICE_HOST, "/b", VQFS_MODE_STD);
    VqFileServerAssign("c+", VQFS_DEVICE_HOST, "/c", VQFS_MODE_STD);
    {
        wztest::LogCapture log(3);
        EXPECT_EQ(VqFileServerAssign("B+", VQFS_DEVICE_HOST, "/b2", VQFS_MODE_ADX), 1);
        EXPECT_EQ(log.Text(), Warn("assign already exists, replacing.") + "assigned: B as VQFS_DEVICE_HOST.\n");
    }
    // Joining the whole list into one text checks order and count together: a replacement that
    // added a second B or moved it to an end would change the string.
    std::string order;
    for (const VqFsAssign* a = VqFileServerGet()->GetFirstAssign(); a; a = a->next) {
        order += std::string(a->letter) + "=" + a->hostPath + " ";
    }
    EXPECT_EQ(order, "A=/a B=/b2 C=/c ");

    wztest::LogCapture log(3);
    EXPECT_EQ(VqFileServerUnassign("b"), 1); // the '+' is optional
    EXPECT_EQ(log.Text(), "unassigned: B as /b2.\n");
    log.Clear();
    // The second attempt fails with a warning, which shows that the first one really removed the
    // entry.
    EXPECT_EQ(VqFileServerUnassign("b+"), 0);
    EXPECT_EQ(log.Text(), Warn("assign is not found."));
    log.Clear();
    EXPECT_EQ(VqFileServerUnassign("abcdefghijklmnopq"), 0);
    EXPECT_EQ(log.Text(), Warn("assign letter is too long."));
    log.Clear();
    VqFileServerAssign("r+", VQFS_DEVICE_HOST, "/r", VQFS_MODE_ROFS);
    // Assigning in mode 2 logs a warning of its own; it is cleared so that only the text from
    // Unassign can match below.
    log.Clear();
    EXPECT_EQ(VqFileServerUnassign("R+"), 1);
    EXPECT_TRUE(log.Contains("VqFileServer::Unassign(): ROFS is not support yet..."));
    // An unknown letter gives 0, the same value as VQFS_MODE_STD, so the mode alone does not tell
    // whether a letter is assigned.
    EXPECT_EQ(VqFileServerGet()->GetAssignMode("zz"), 0);
    log.Clear();
    EXPECT_EQ(VqFileServerGet()->GetAssignMode("abcdefghijklmnopq"), 0);
    EXPECT_EQ(log.Text(), Warn("assign letter is too long."));
}

TEST_F(FileServerTest, MakePathTable)
{
    // Paths without a letter are placed below this root, which is why those rows expect the prefix
    // r.
    wztest::ScopedSysRoot root;
    const std::string r = root.Path();
    VqFileServerAssign("data+", VQFS_DEVICE_HOST, "../../data/data/", VQFS_MODE_ADX);
    VqFileServerAssign("ranking+", VQFS_DEVICE_HOST, "../../share/ranking", VQFS_MODE_ADX);
    // The same empty host path gives "f" in mode 1 and "/f" in mode 0, so the two letters differ
    // only in mode.
    VqFileServerAssign("bare+", VQFS_DEVICE_HOST, "", VQFS_MODE_ADX);
    VqFileServerAssign("std+", VQFS_DEVICE_HOST, "", VQFS_MODE_STD);
    VqFileServerAssign("mem+", VQFS_DEVICE_MEMORY, "", VQFS_MODE_STD);
    VqFileServerAssign("ro+", VQFS_DEVICE_HOST, "/r", VQFS_MODE_ROFS);
    // The longest memory path is a '/' and 30 characters, 32 bytes with the terminator; 31
    // characters need 33 and fail. A device text without '+' is taken as a path and gives kind 0,
    // yet 17 characters with no separator are refused without a warning. Only a whole ".."
    // component is illegal, so "..x/a..b" passes. The message joins both texts as given, hence
    // "data+..f".
    const struct {
        const char* device;
        const char* file;
        int32_t kind;
        std::string path;
        const char* log;
    } cases[] = {
        {"data+", "defaultrank.txt", 1, "../../data/data/defaultrank.txt", ""},
        {"ranking+", "latestrank.txt", 1, "../../share/ranking/latestrank.txt", ""},
        {"DATA+sub", "f", 1, "../../data/data/sub/f", ""},
        {"data+sub/", "f", 1, "../../data/data/sub/f", ""},
        {"data+/sub", "f", 1, "../../data/data/sub/f", ""},
        {"data+\\sub\\deep", "f\\g", 1, "../../data/data/sub/deep/f/g", ""},
        {"data+", "..x/a..b", 1, "../../data/data/..x/a..b", ""},
        {"bare+", "f", 1, "f", ""},
        {"bare+/sub", "f", 1, "sub/f", ""},
        {"bare+sub", "f", 1, "sub/f", ""},
        {"std+", "f", 1, "/f", ""},
        {"ro+", "f", 1, "RO:f", ""},
        {"mem+", "f", 5, "/f", ""},
        {"mem+", "abcdefghijklmnopqrstuvwxyz12345", -1, "<null>",
         "memory device path is too long: /abcdefghijklmnopqrstuvwxyz12345"},
        {"mem+", "abcdefghijklmnopqrstuvwxyz1234", 5, "/abcdefghijklmnopqrstuvwxyz1234", ""},
        {"nope+", "f", -1, "<null>", "Assign is not found."},
        {"abcdefghijklmnopq+", "f", -1, "<null>", ""},
        {"abcdefghijklmnopq", "f", -1, "<null>", ""},
        {"abcdefghijklmnop", "f", 0, r + "/abcdefghijklmnop/f", ""},
        {"", "f", 0, r + "/f", ""},
        {"/home/x", "f", 0, r + "/home/x/f", ""},
        {"home\\", "f", 0, r + "/home/f", ""},
        // Below a letter, nothing may leave the assigned directory.
        {"data+", "../secret", -1, "<null>", "illegal file name: data+../secret"},
        {"data+..", "f", -1, "<null>", "illegal file name: data+..f"},
        {"data+sub/../..", "f", -1, "<null>", "illegal file name: data+sub/../..f"},
        {"data+", "a\\..\\..\\b", -1, "<null>", "illegal file name: data+a\\..\\..\\b"},
        {"data+", "/etc/passwd", -1, "<null>", "illegal file name: data+/etc/passwd"},
        {"bare+", "\\x", -1, "<null>", "illegal file name: bare+\\x"},
    };
    for (const auto& c : cases) {
        wztest::LogCapture log;
        // No row expects 99, so a call that left the kind unset would be noticed.
        int32_t kind = 99;
        EXPECT_EQ(Path(c.device, c.file, &kind), c.path) << c.device << " " << c.file;
        EXPECT_EQ(kind, c.kind) << c.device << " " << c.file;
        EXPECT_EQ(log.Text(), c.log[0] ? Warn(c.log) : "") << c.device << " " << c.file;
    }
}

// The same rule for names that other folders take from data (texture files of a scene).
TEST(FileServerNames, NamesFromDataStayInside)
{
    // The rule looks at components and does not resolve them: "sub/.." is refused although it
    // leads back to the folder itself. A null name counts as not inside.
    const struct {
        const char* name;
        int inside;
    } cases[] = {{"a.dds", 1},       {"..x/a..b", 1}, {"f\\g", 1},   {"../secret", 0}, {"a\\..\\..\\b", 0},
                 {"/etc/passwd", 0}, {"\\x", 0},      {"sub/..", 0}, {nullptr, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(VqFileServerNameStaysInside(c.name), c.inside) << (c.name ? c.name : "null");
    }
}

TEST_F(FileServerTest, ReadOnlyFileSystemOperations)
{
    VqFileServerAssign("ro+", VQFS_DEVICE_HOST, "/r", VQFS_MODE_ROFS);
    VqFileServerAssign("d+", VQFS_DEVICE_HOST, "/d", VQFS_MODE_STD);
    char buf[8];
    const struct {
        int result;
        // Selects the function: 0 is DirectorySet, 1 is DirectoryGet, 2 is VolumeChange. On a
        // letter outside mode 2 the first two return 0 with a warning, while VolumeChange returns
        // 1 and logs nothing.
        int call;
        const char* letter;
        const char* log;
    } cases[] = {
        {1, 0, "ro", "VqFileServer::DirectorySet(): ROFS is not support yet..."},
        {1, 1, "ro+", "VqFileServer::DirectoryGet(): ROFS is not support yet..."},
        {1, 2, "RO", "VqFileServer::VolumeChange(): ROFS is not support yet..."},
        {0, 0, "d", "not rofs letter."},
        {0, 1, "d", "not rofs letter.."},
        {1, 2, "d", ""},
        {0, 0, "x", "assign is not found."},
        {0, 2, "abcdefghijklmnopq", "assign letter is too long."},
    };
    for (const auto& c : cases) {
        wztest::LogCapture log;
        int r = c.call == 0   ? VqFileServerDirectorySet(c.letter, "/dir")
                : c.call == 1 ? VqFileServerDirectoryGet(c.letter, buf, sizeof(buf))
                              : VqFileServerVolumeChange(c.letter, 1);
        EXPECT_EQ(r, c.result) << c.call << c.letter;
        EXPECT_EQ(log.Text(), c.log[0] ? Warn(c.log) : "") << c.call << c.letter;
    }
}

TEST(FileServerSingleton, WithoutAServer)
{
    // A server still present would make the calls below succeed, so the test ends here in that
    // case.
    ASSERT_EQ(VqFileServerGet(), nullptr);
    wztest::LogCapture log;
    char* out = nullptr;
    char buf[4];
    EXPECT_EQ(VqFileServerUpdate(), 0);
    EXPECT_EQ(VqFileServerAssign("a+", VQFS_DEVICE_HOST, "/a", 0), 0);
    EXPECT_EQ(VqFileServerUnassign("a+"), 0);
    EXPECT_EQ(VqFileServerMakePath(&out, "a+", "f"), -1);
    EXPECT_EQ(VqFileServerDirectorySet("a", "/"), 0);
    EXPECT_EQ(VqFileServerDirectoryGet("a", buf, 4), 0);
    EXPECT_EQ(VqFileServerVolumeChange("a", 0), 0);
    EXPECT_EQ(VqFileServerDestroy(), 0);
    // One warning for each of the eight calls above, from Update to Destroy.
    std::string eight;
    for (int i = 0; i < 8; i++) {
        eight += Warn("fileserver does not exist.");
    }
    EXPECT_EQ(log.Text(), eight);
    // A failed MakePath leaves the output pointer alone, so there is nothing to free.
    EXPECT_EQ(out, nullptr);

    log.Clear();
    EXPECT_EQ(VqFileServerCreate(), 1);
    // The second Create is refused with a warning and the first server stays in place, as the tag
    // check shows.
    EXPECT_EQ(VqFileServerCreate(), 0);
    EXPECT_EQ(log.Text(), Warn("fileserver already exists."));
    EXPECT_EQ(VqFileServerGet()->GetTag(), VQ_TAG_FLSV);
    EXPECT_EQ(VqFileServerDestroy(), 1);
    EXPECT_EQ(VqFileServerGet(), nullptr);
}

} // namespace
