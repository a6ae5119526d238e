// inifile_test.cpp -- the INI reader: parsing edge cases as one table, lookups from the last hit,
// ReadValue, the field splitter, pool growth and short reads through the read seam
#include "resource/inifile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "host/sysroot.h"
#include "testing/testing.h"

namespace {

// A temporary folder as the system root: files are named by their system paths ("/a.ini").
class RootDir {
public:
    RootDir() : m_old(SysRoot_Set(m_dir.Path().c_str())) {}
    ~RootDir() { SysRoot_Set(m_old.c_str()); }
    std::string operator/(const std::string& rel) const { return m_dir / rel; }

private:
    wztest::TempDir m_dir;
    std::string m_old;
};

struct LookupCase {
    const char* text;
    const char* section; // null: the section selected by select
    const char* select;  // SelectSection first when not null
    const char* key;
    const char* want; // null: a miss
};

const LookupCase kLookups[] = {
    {"[s]\nkey = value", "s", nullptr, "key", "value"},
    {"[s]\nkey=value", "s", nullptr, "key", "value"},
    {"[s]\nlast=no break", "s", nullptr, "last", "no break"},
    {"[s]\r\nk=crlf\r\n\r\n", "s", nullptr, "k", "crlf"},
    {"[s]\rk=cr", "s", nullptr, "k", "cr"},
    {"[s]\nkey\t= v", "s", nullptr, "key", nullptr}, // the tab stays in the name
    {"[s]\nkey\t= v", "s", nullptr, "key\t", "v"},
    {"[s]\nq=\" in \"", "s", nullptr, "q", " in "},
    {"[s]\nq=\"\"", "s", nullptr, "q", ""},
    {"[s]\nq=\"", "s", nullptr, "q", "\""},
    {"[s]\nq=\"a\"\t", "s", nullptr, "q", "\"a\"\t"},
    {"[s]\nkey = value ; note", "s", nullptr, "key", "value ; note"},
    {"[s]\n=5", "s", nullptr, "", "5"},
    {"[s]\nkey=", "s", nullptr, "key", ""},
    {"[s]\nkey", "s", nullptr, "key", nullptr},
    {"[s]\na=b=c", "s", nullptr, "a", "b=c"},
    {"[s]\n# c=1\n; d=2\nc=3", "s", nullptr, "c", "3"},
    {"[s]\n\x83\x3d\x83\x41=sjis", "s", nullptr, "\x83\x3d\x83\x41", "sjis"}, // "=" as a second byte
    {"[ Const ]\nv=1", "Const", nullptr, "v", "1"},
    {"[Const\nv=2", "Const", nullptr, "v", "2"},
    {"[CONST]\nv=3", "const", nullptr, "V", "3"},
    {"top=1\n[s]\n", "", nullptr, "top", "1"},
    {"top=1\n[s]\nx=1\n[]\nmore=2", "", nullptr, "more", "2"},
    {"[s]\nk=1", nullptr, nullptr, "k", nullptr}, // no current section after a load
    {"[s]\nk=1", nullptr, "s", "k", "1"},
    {"[s]\nk=1", nullptr, "none", "k", nullptr},
};

void ExpectLookups()
{
    for (const LookupCase& c : kLookups) {
        SCOPED_TRACE(c.text);
        CIniFile ini;
        ASSERT_EQ(ini.LoadText(c.text), 1);
        if (c.select != nullptr) {
            ini.SelectSection(c.select);
        }
        const char* got = ini.GetString(c.section, c.key, nullptr);
        if (c.want == nullptr) {
            EXPECT_EQ(got, nullptr);
            EXPECT_EQ(ini.m_iNotFound, 1);
        } else {
            ASSERT_NE(got, nullptr);
            EXPECT_STREQ(got, c.want);
            EXPECT_EQ(ini.m_iNotFound, 0);
        }
    }
}

TEST(IniFile, EdgeCasesOfTheSyntax) { ExpectLookups(); }

TEST(IniFile, RepeatedHeadersShareOneSectionAndCursorsStartAtTheLastHit)
{
    CIniFile ini;
    ASSERT_EQ(ini.LoadText("[Const]\na=1\n[x]\n[Const]\nb=2\na=3\n"), 1);
    EXPECT_EQ(ini.GetSectionCount(), 3); // unnamed, Const, x
    EXPECT_EQ(ini.GetKeyCount("Const"), 3);
    EXPECT_EQ(ini.GetInt("Const", "a", 0), 1);
    EXPECT_EQ(ini.GetInt("Const", "b", 0), 2);
    EXPECT_EQ(ini.GetInt("Const", "a", 0), 3); // on from the last hit
    EXPECT_EQ(ini.GetInt("Const", "a", 0), 3);
}

TEST(IniFile, FlagsTypedGettersAndRelease)
{
    CIniFile ini;
    ASSERT_EQ(ini.LoadText("[s]\ni=-12\nf=2.5\nh=ff\n"), 1);
    EXPECT_EQ(ini.GetInt("s", "missing", 7), 7);
    EXPECT_EQ(ini.m_iNotFound, 1);
    EXPECT_EQ(ini.m_iNotFoundSticky, 1);
    EXPECT_EQ(ini.GetInt("s", "i", 0), -12);
    EXPECT_EQ(ini.m_iNotFound, 0);
    EXPECT_EQ(ini.m_iNotFoundSticky, 1); // only a load or Release clears it
    EXPECT_FLOAT_EQ(ini.GetFloat("s", "f", 0), 2.5f);
    EXPECT_FLOAT_EQ(ini.GetFloat("s", "nof", 3), 3.0f);
    EXPECT_EQ(ini.GetLong("s", "h", 0, 16), 255);
    EXPECT_EQ(ini.GetULong("s", "h", 0, 16), 255u);
    EXPECT_EQ(ini.HasKey("s", "nothing"), 0);
    EXPECT_EQ(ini.m_iNotFound, 0); // HasKey touches no flag
    EXPECT_STREQ(ini.GetKeyAt(1, 2)->m_pValue, "ff");
    EXPECT_EQ(ini.GetKeyAt(1, 3), nullptr);
    EXPECT_EQ(ini.GetKeyCountAt(5), 0);
    ini.Release();
    EXPECT_EQ(ini.GetSectionCount(), 0);
    EXPECT_EQ(ini.m_iNotFoundSticky, 0);
}

TEST(IniFile, FilesMissingEmptyAndRead)
{
    RootDir dir;
    CIniFile ini;
    EXPECT_EQ(ini.LoadFile("/none.ini"), 0);
    std::ofstream(dir / "empty.ini").close();
    EXPECT_EQ(ini.LoadFile("/empty.ini"), 0);
    std::ofstream(dir / "a.ini") << "[Const]\nVersion = 4\n";
    EXPECT_EQ(ini.LoadShared("/a.ini"), 1);
    EXPECT_EQ(ini.GetInt("const", "version", 0), 4);
    // A copy that may be absent: read when present, else 0 with no open error in the log.
    testing::internal::CaptureStderr();
    EXPECT_EQ(ini.LoadSharedIfPresent("/none.ini"), 0);
    EXPECT_EQ(ini.LoadFileIfPresent("/none.ini"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("File open error"), std::string::npos);
    EXPECT_EQ(ini.LoadFileIfPresent("/a.ini"), 1);
    EXPECT_EQ(ini.GetInt("Const", "Version", 0), 4);
}

struct ReadCase {
    const char* text;
    const char* section;
    const char* key;
    int32_t size;
    int32_t found;
    const char* want;
};

const ReadCase kReads[] = {
    {"[Const]\nVersion = 12\n", "Const", "version", 16, 1, "12"},
    {"[Const]\nkey==1\n", "Const", "key", 16, 1, "1"},
    {"[Const]\nmy key=1\n", "Const", "my", 16, 1, "key=1"},
    {"[ Const ]\nv=1\n", "Const", "v", 16, 0, "untouched"},
    {"v=1\n[Const]\n", "Const", "v", 16, 0, "untouched"},
    {"[Const]\nv=1\n[x]\n[Const]\nw=2\n", "Const", "w", 16, 1, "2"},
    {"[Const]\nv=abcdef\n", "Const", "v", 4, 1, "abc"},
    {"[Const]\nv=abcdef\n", "Const", "v", 1, 1, ""},
    // No room even for the NUL: nothing is written (the rule's NUL would land past the buffer).
    {"[Const]\nv=abcdef\n", "Const", "v", 0, 1, "untouched"},
    {"[Const]\nv=abcdef\n", "Const", "v", -1, 1, "untouched"},
    {"[Const]\nv\n", "Const", "v", 16, 0, "untouched"},
    {"[Const]\n# v=1\n", "Const", "v", 16, 0, "untouched"},
};

TEST(IniFile, ReadValueReadsOneValueByItself)
{
    RootDir dir;
    for (const ReadCase& c : kReads) {
        SCOPED_TRACE(c.text);
        std::ofstream(dir / "r.ini") << c.text;
        char out[16] = "untouched";
        EXPECT_EQ(CIniFile::ReadValue("/r.ini", c.section, c.key, out, c.size), c.found);
        EXPECT_STREQ(out, c.want);
    }
    char out[4] = "x";
    EXPECT_EQ(CIniFile::ReadValue("/missing.ini", "a", "b", out, 4), 0);
}

TEST(IniList, SplitFieldsWithShiftJisAndBlanks)
{
    struct Case {
        const char* text;
        char sep;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"1 2", ' ', {"1", "2"}},
        {"1  2", ' ', {"1", "", "2"}},
        {"1 ", ' ', {"1", ""}},
        {"", ' ', {""}},
        {"a|b| c ", '|', {"a", "b", "c"}},
        {"\x83\x7c|x", '|', {"\x83\x7c", "x"}}, // "|" as a second byte stays in its character
        {"\"a b\",c", ',', {"a b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CIniList list;
        ASSERT_EQ(list.Split(c.text, c.sep), int32_t(c.fields.size()));
        for (size_t i = 0; i < c.fields.size(); i++) {
            EXPECT_EQ(list.GetText(int32_t(i), "?"), c.fields[i]);
        }
    }
    CIniList list;
    EXPECT_EQ(list.Split(nullptr, ' '), 0);
    EXPECT_EQ(list.Split("1", 0), 0);
    // An empty value: field 0 reads 0 and is found, field 1 gives its default.
    list.Split("", ' ');
    EXPECT_EQ(list.GetInt(0, 9), 0);
    EXPECT_EQ(list.m_iNotFound, 0);
    EXPECT_EQ(list.GetInt(1, 9), 9);
    EXPECT_EQ(list.m_iNotFound, 1);
    EXPECT_EQ(list.m_iNotFoundSticky, 1);
    EXPECT_FLOAT_EQ(list.GetFloat(5, 2), 2.0f);
}

TEST(IniNodePool, GrowsByWholeBlocksPastItsFirstBlocks)
{
    IniNodePool_Destroy();
    ASSERT_EQ(IniNodePool_Create(), 1);
    EXPECT_EQ(IniNodePool_Create(), 0);
    std::string text;
    for (int s = 0; s < 1100; s++) {
        text += "[s" + std::to_string(s) + "]\n";
        for (int k = 0; k < 10; k++) {
            text += "k" + std::to_string(k) + "=" + std::to_string(s * 10 + k) + "\n";
        }
    }
    CIniFile ini;
    ASSERT_EQ(ini.LoadText(text.c_str()), 1);
    EXPECT_EQ(ini.GetSectionCount(), 1101);
    EXPECT_EQ(ini.GetInt("s1099", "k9", 0), 10999);
    EXPECT_EQ(ini.GetInt("s0", "k0", -1), 0);
    EXPECT_EQ(IniNodePool_Get()->GetSectionBlockCount(), 2);
    EXPECT_EQ(IniNodePool_Get()->GetKeyBlockCount(), 2);
    ini.Release();
    // Given-back nodes are taken again: a second load adds no block.
    ASSERT_EQ(ini.LoadText(text.c_str()), 1);
    EXPECT_EQ(IniNodePool_Get()->GetSectionBlockCount(), 2);
    ini.Release();
    EXPECT_EQ(IniNodePool_Destroy(), 1);
    EXPECT_EQ(IniNodePool_Destroy(), 0);
}

// The read seam: a scripted series of outcomes (1 whole, 0 short, -1 EAGAIN, -2 EIO).
std::vector<int> g_script;
size_t g_calls = 0;

size_t ScriptedRead(void* buffer, size_t size, size_t count, FILE* fp)
{
    const int step = g_calls < g_script.size() ? g_script[g_calls] : 1;
    g_calls++;
    if (step == 1) {
        return fread(buffer, size, count, fp);
    }
    if (step < 0) {
        // Raise the stream's error indicator the way a failed read does.
        errno = step == -1 ? EAGAIN : EIO;
        FILE* w = fp;
        fputc('x', w); // a read-only stream refuses: sets the error flag
        errno = step == -1 ? EAGAIN : EIO;
    }
    return 0;
}

TEST(IniFile, ShortReadsAndEagainAreRetriedThreeTimes)
{
    RootDir dir;
    std::ofstream(dir / "a.ini") << "[s]\nk=5\n";
    CIniFile_SetReadHook(ScriptedRead);
    struct Case {
        std::vector<int> script;
        int32_t loaded;
        size_t calls;
    };
    const Case cases[] = {
        {{0, 1}, 1, 2}, {{-1, 1}, 1, 2}, {{0, -1, 1}, 1, 3}, {{0, 0, 0}, 0, 3}, // three failed reads fail the load
        {{-2}, 0, 1},                                                           // a hard error stops at once
    };
    for (const Case& c : cases) {
        g_script = c.script;
        g_calls = 0;
        CIniFile ini;
        EXPECT_EQ(ini.LoadFile("/a.ini"), c.loaded);
        EXPECT_EQ(g_calls, c.calls);
        if (c.loaded) {
            EXPECT_EQ(ini.GetInt("s", "k", 0), 5);
        } else {
            EXPECT_EQ(ini.GetSectionCount(), 0);
        }
    }
    CIniFile_SetReadHook(nullptr);
}

} // namespace
