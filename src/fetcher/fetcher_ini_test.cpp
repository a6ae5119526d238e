// fetcher_ini_test.cpp -- INI reading, value items, section dumps, received bodies, [OPTIONS] checks
#include <gtest/gtest.h>

#include "fetcher/fetcher_http.h"
#include "fetcher/fetcher_ini.h"
#include "fetcher/testkit/fetcher_testing.h"

namespace {

using fetchertest::FetcherLog;

struct IniFile {
    wztest::ScopedSysRoot root;
    CFetcherIni ini;
    int Read(const std::string& text)
    {
        wztest::WriteFile(root.Host("/t.ini"), text);
        return ini.Read("/t.ini");
    }
};

TEST(FetcherIni, SectionsKeysAndComments)
{
    IniFile f;
    FetcherLog log;
    ASSERT_EQ(f.Read("LOST=1\n"
                     "[ OPTIONS ] ; settings\n"
                     "KEY = a b\r\n"
                     "Q = \"a b\" c\n"
                     "ONLY\n"
                     "LONE =\n"
                     "=x\n"
                     "=x=y\n"
                     "P = /a;b\n"
                     "[]\n"
                     "[  ]\n"
                     "[OPTIONS]\n"
                     "KEY = second\n"),
              0);
    ASSERT_EQ(f.ini.SectionCount(), 2u);
    const CFetcherIniSection* s = f.ini.FindSection("OPTIONS");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->FindEntry("LOST"), nullptr); // before the first header
    EXPECT_STREQ(s->GetValue("KEY"), "a b");  // the first of two sections wins
    std::string item;
    EXPECT_EQ(s->GetItem("KEY", 1, &item), 0);
    EXPECT_EQ(item, "b");
    EXPECT_EQ(s->GetItem("KEY", 2, &item), 1);
    EXPECT_EQ(s->GetItem("Q", 0, &item), 0);
    EXPECT_EQ(item, "a b");
    EXPECT_EQ(s->GetItem("Q", 1, &item), 0);
    EXPECT_EQ(item, "c");
    for (const char* key : {"ONLY", "LONE", "=x"}) {
        ASSERT_NE(s->FindEntry(key), nullptr) << key;
        EXPECT_FALSE(s->FindEntry(key)->Value().has_value()) << key;
    }
    EXPECT_STREQ(s->GetValue("=x"), nullptr);
    // "=x=y": the first '=' belongs to the key; lookups find the first "=x" entry, so look further.
    bool found = false;
    for (size_t i = 0; i < s->Count(); ++i) {
        found = found || (s->At(i).Key() == "=x" && s->At(i).Value() == std::optional<std::string>("y"));
    }
    EXPECT_TRUE(found);
    EXPECT_STREQ(s->GetValue("P"), "/a");
    EXPECT_NE(s->FindEntry("[]"), nullptr); // not a header: a key
}

TEST(FetcherIni, ALineLongerThanTheBufferIsAnError)
{
    // 2047 characters fit the reader's buffer, with LF or CR LF after them; one more does not.
    const std::string fits = "K=" + std::string(2045, 'v');
    for (const char* end : {"\n", "\r\n", ""}) {
        IniFile f;
        ASSERT_EQ(f.Read("[S]\n" + fits + end), 0) << end;
        EXPECT_EQ(f.ini.FindSection("S")->GetValue("K"), fits.substr(2));
        EXPECT_EQ(f.ini.FindSection("S")->Count(), 1u);
    }
    IniFile f;
    FetcherLog log;
    EXPECT_EQ(f.Read("[S]\nK=" + std::string(2046, 'v') + "\nSTRAY=1\n"), 1);
    EXPECT_TRUE(log.Has("Too long line in INI file."));
    EXPECT_TRUE(log.Has("Error occoured while reading INI file. \"" + f.root.Host("/t.ini") + "\""));
    EXPECT_EQ(f.ini.FindSection("S")->FindEntry("STRAY"), nullptr);
}

TEST(FetcherIni, ItemNumbers)
{
    struct Row {
        const char* value;
        uint32_t number;
        int result;
    } rows[] = {
        {"12", 12, 0},       {"+7", 7, 0},   {"-1", 0xFFFFFFFFu, 0},         {"abc", 0, 0},
        {"70000", 70000, 0}, {"12x", 12, 0}, {"4294967295", 0xFFFFFFFFu, 0}, {"4294967296", 0, 1},
        {"", 0, 1},
    };
    for (const Row& r : rows) {
        CFetcherIniEntry e("K", *r.value ? std::optional<std::string>(r.value) : std::nullopt);
        uint32_t n = 99;
        EXPECT_EQ(e.GetItemNumber(0, &n), r.result) << r.value;
        EXPECT_EQ(n, r.number) << r.value;
    }
}

TEST(FetcherIni, DumpAndRestore)
{
    wztest::TempDir dir;
    CFetcherIniSection s("REQ");
    s.Append("A", std::string("1 2"));
    s.Append("B", std::nullopt);
    s.Append("C", std::string("x=y;z"));
    s.Append("9skip", std::string("v"));
    const std::string longUrl = "http://report.example/r?" + std::string(9000, 'q');
    s.Append("REPORT", longUrl);
    FILE* fp = fopen((dir / "d").c_str(), "w");
    s.Dump(fp);
    fclose(fp);
    EXPECT_EQ(wztest::ReadFile(dir / "d"),
              "SectionName: REQ\nA=1 2\nB=\nC=x=y;z\n9skip=v\nREPORT=" + longUrl + "\nSectionEnd\n");

    CFetcherIniSection back("KEPT");
    fp = fopen((dir / "d").c_str(), "r");
    EXPECT_EQ(back.Restore(fp), 0);
    fclose(fp);
    EXPECT_EQ(back.Name(), "KEPT");
    ASSERT_EQ(back.Count(), 4u);
    EXPECT_EQ(back.GetValue("REPORT"), longUrl); // a value of any length comes back whole
    EXPECT_STREQ(back.GetValue("A"), "1 2");
    EXPECT_FALSE(back.FindEntry("B")->Value().has_value());
    EXPECT_STREQ(back.GetValue("C"), "x=y;z");

    // A dump cut before "SectionEnd" fails and keeps what was read; a wrong first line fails quietly.
    FetcherLog log;
    wztest::WriteFile(dir / "cut", "SectionName: \nA=1\n");
    fp = fopen((dir / "cut").c_str(), "r");
    EXPECT_EQ(back.Restore(fp), 1);
    fclose(fp);
    EXPECT_EQ(back.Count(), 1u);
    EXPECT_TRUE(log.Has("Failed to read sectionContext dump file."));
    wztest::WriteFile(dir / "bad", "Name: x\nSectionEnd\n");
    fp = fopen((dir / "bad").c_str(), "r");
    EXPECT_EQ(back.Restore(fp), 1);
    fclose(fp);
}

TEST(FetcherIni, ReceivedBodies)
{
    CFetcherIniSection s;
    const char body[] = "A=1\r\nnoise\r\nB=2\r\nGARBAGE\r\nmore noise\r\nREPORT=http://r/x\r\nC=x=y\r\nD=";
    EXPECT_EQ(s.ParseBody(body, sizeof(body) - 1), 0);
    ASSERT_EQ(s.Count(), 5u); // lines without '=' are dropped, the keys after them kept
    EXPECT_STREQ(s.GetValue("A"), "1");
    EXPECT_STREQ(s.GetValue("B"), "2");
    EXPECT_STREQ(s.GetValue("REPORT"), "http://r/x");
    EXPECT_STREQ(s.GetValue("C"), "x=y");
    ASSERT_NE(s.FindEntry("D"), nullptr);
    EXPECT_EQ(s.FindEntry("D")->Value(), std::optional<std::string>(""));

    // The parse never runs past the given length, whatever follows in memory.
    CFetcherIniSection cut;
    const char text[] = "K=abcdef";
    cut.ParseBody(text, 5);
    EXPECT_STREQ(cut.GetValue("K"), "abc");
    CFetcherIniSection none;
    EXPECT_EQ(none.ParseBody("no pairs here", 13), 0);
    EXPECT_EQ(none.Count(), 0u);
    CFetcherHttpResponse empty;
    EXPECT_EQ(none.ParseLines(&empty), 1);

    CFetcherIniSection form;
    form.ParseForm("a=1&junk&b=%41&c=");
    EXPECT_STREQ(form.GetValue("b"), "%41");
    EXPECT_EQ(form.Count(), 3u);
}

TEST(FetcherConfig, RequiredKeysAndTheirMessages)
{
    const std::string good = "SYSINFOFILE=/s\nURLSAVEFILE=/u\nWORKDIR=/w/\nDVDDIR=/d/\nNETDIR=/n/\nETCDIR=/e/\n"
                             "DELIVERDIR=/l/\nSTATUS_PORT=40005\nCOMMAND_PORT=40006\n";
    struct Row {
        std::string options; // appended after [OPTIONS] and the good keys unless replaced
        const char* message;
    } rows[] = {
        {"", nullptr},
        {"STATUS_PORT=abc\n", "Failed to read [OPTIONS]:STATUS_PORT information from INI File."},
        {"STATUS_PORT=70000\n", "Failed to read [OPTIONS]:STATUS_PORT information from INI File."},
        {"STATUS_PORT=65536\n", "Failed to read [OPTIONS]:STATUS_PORT information from INI File."},
        {"STATUS_PORT=-1\n", "Failed to read [OPTIONS]:STATUS_PORT information from INI File."},
        {"COMMAND_PORT=131073\n", "Failed to read [OPTIONS]:COMMAND_PORT information from INI File."},
        {"STATUS_PORT=65535\n", nullptr},
        {"COMMAND_PORT=1\n", nullptr},
        {"COMMAND_PORT=\n", "Failed to read [OPTIONS]:COMMAND_PORT information from INI File."},
        {"WORKDIR=/tmp\n", "Failed to read [OPTIONS]:WORKDIR is not terminate '/'."},
        {"ETCDIR=/e\n", "Failed to read [OPTIONS]:ETCDIR is not terminate '/'."},
    };
    for (const Row& r : rows) {
        wztest::ScopedSysRoot root;
        FetcherLog log;
        // Later duplicates lose to the first entry, so bad values go first.
        wztest::WriteFile(root.Host("/c.ini"), "[OPTIONS]\n" + r.options + good);
        CFetcherConfig c;
        EXPECT_EQ(c.Load("/c.ini"), r.message ? 1 : 0) << r.options;
        if (r.message) {
            EXPECT_TRUE(log.Has(r.message)) << r.options;
        }
    }

    // Missing keys fail in order; no [OPTIONS] fails on SYSINFOFILE and leaves the log mode alone.
    wztest::ScopedSysRoot root;
    FetcherLog log;
    Fetcher_SetLogMode(FETCHER_LOG_STDERR);
    wztest::WriteFile(root.Host("/c.ini"), "[OTHER]\nMESSAGE=STDOUT\n");
    CFetcherConfig none;
    EXPECT_EQ(none.Load("/c.ini"), 1);
    EXPECT_TRUE(log.Has("Failed to read [OPTIONS]:SYSINFOFILE information from INI File."));
    EXPECT_EQ(Fetcher_GetLogMode(), FETCHER_LOG_STDERR);

    wztest::WriteFile(root.Host("/c.ini"), "[OPTIONS]\nMESSAGE=SYSLOGDEBUG\nSYSINFOFILE=/s\nURLSAVEFILE=/u\n");
    CFetcherConfig partial;
    EXPECT_EQ(partial.Load("/c.ini"), 1);
    EXPECT_TRUE(log.Has("Failed to read [OPTIONS]:WORKDIR information from INI File."));
    EXPECT_EQ(Fetcher_GetLogMode(), FETCHER_LOG_SYSLOG_DEBUG);
    Fetcher_SetLogMode(FETCHER_LOG_STDOUT);

    // A quoted directory may hold a blank.
    wztest::WriteFile(root.Host("/c.ini"), "[OPTIONS]\nWORKDIR=\"/a b/\"\nSTATUS_PORT=65535\nVERBOSE=5\n" + good);
    CFetcherConfig wide;
    EXPECT_EQ(wide.Load("/c.ini"), 0);
    EXPECT_EQ(wide.statusPort, 65535);
    EXPECT_EQ(*wide.workDir, "/a b/");
    EXPECT_EQ(wide.verbose, 1);
    EXPECT_EQ(wide.dlidThreshold, 65535);
    EXPECT_EQ(wide.statusAddress, "127.0.0.1");

    EXPECT_EQ(wide.Load("/missing.ini"), 1);
    // Named where they were looked for.
    const std::string missing = root.Host("/missing.ini");
    EXPECT_TRUE(log.Has("Failed to open file for reading INI file. \"" + missing + "\""));
    EXPECT_EQ(log.Count("Error occoured while reading INI file. \"" + missing + "\""), 1);
}

} // namespace
