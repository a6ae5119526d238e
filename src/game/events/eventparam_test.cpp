// eventparam_test.cpp -- the delivered event files as a table: the list's version and lines, the
// configurations and their patches, packages (a real .tar.gz unpacked by tar), the download request,
// the title files; the schedule, target areas and the event choice; the pictures and their cache
#include "game/events/eventparam.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/sysinfo.h"
#include "framework/file/vqfileserver.h"
#include "game/events/events_testing.h"
#include "graphics/hybase.h"
#include "graphics/hytexunit.h"
#include "host/sysroot.h"
#include "network/system/net_time.h"
#include "testing/paths_testing.h"
#include "testing/testing.h"
#include "tools/dds/ddswriter.h"

namespace {

// Turns a system path into the host path under the current system root; std::filesystem,
// std::remove and the shell commands below need it because they do not map paths themselves.
std::string Host(const std::string& sysPath) { return SysRoot_Path(sysPath); }

// Writes a file at a system path, creating its folders first so that a test can start from an
// empty root. Writing the same path again stands for a newly delivered file.
void Put(const std::string& sysPath, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(Host(sysPath)).parent_path());
    wztest::WriteFile(Host(sysPath), text);
}

// Builds a list file. The count is passed apart from the lines, so a test can declare more records
// than it describes; each line must bring its own line break.
std::string List(int32_t version, const std::string& lines, int32_t count)
{
    return "[Status]\nversion = " + std::to_string(version) + "\n[EventParam]\ntype = 0 " + std::to_string(count) +
           " 0\n" + lines;
}

// A configuration: section Const with the given lines after the id.
std::string Conf(int32_t version, int32_t id, const std::string& more = "")
{
    // The extra text follows directly after the id, so keys of Const must come first in it; once
    // it opens a table section, later keys belong to that table.
    return "[Const]\nversion = " + std::to_string(version) + "\nid = " + std::to_string(id) + "\n" + more;
}

// Gives each test its own system root, a clock standing at noon Japan time on 18 December 2026, an
// empty event list and the system information. The root and the clock are members, so they exist
// before the constructor body creates the list and outlast the destructor body that removes it.
class EventFiles : public ::testing::Test {
protected:
    EventFiles() : m_clock(wztest::JapanMicro(2026, 12, 18, 12, 0, 0))
    {
        EventParamMgr_Create();
        SysInfo_Create();
    }
    ~EventFiles() override
    {
        // For the picture tests this is the second call, since their own destructor has already
        // finalized the list; finalizing must therefore stay harmless when repeated.
        EventParamMgr_Finalize();
        SysInfo_Destroy();
    }
    // Looks the list up on every use instead of keeping a pointer; it may only be used between the
    // create and finalize calls of the fixture.
    static CEventParamMgr& M() { return *EventParamMgr_Get(); }
    wztest::ScopedSysRoot m_root;
    wztest::ScopedManualClock m_clock;
};

TEST_F(EventFiles, TheListIsReadOnlyForANewVersionAndItsLinesAreValidatedById)
{
    Put(EVENT_LIST_PATH,
        List(3, "0 = 1 2 ev63 63\n1 = 1 2 ev64 64\n2 = 5 6 ev65535 65535\n3 = 1 2 ev65536 65536\n", 5));
    EXPECT_EQ(M().ReadList(EVENT_LIST_PATH), 1);
    ASSERT_EQ(M().m_iCount, 5) << "the declared count, also with a missing line 4";
    // Only ids 64 and 65535 become LISTED (1). A refused line stays EMPTY (0) in its place, as
    // does the record without a line, so record indexes keep matching line numbers.
    const int32_t states[5] = {0, 1, 1, 0, 0};
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(M().m_pRecords[i].m_iState, states[i]) << i;
    }
    EXPECT_STREQ(M().m_pRecords[2].m_szName, "ev65535");
    EXPECT_EQ(M().m_pRecords[2].m_iListValue0, 5);
    EXPECT_EQ(M().m_pRecords[2].m_iListValue1, 6);
    // The same version with other lines: nothing is re-read.
    Put(EVENT_LIST_PATH, List(3, "0 = 1 2 other 100\n", 1));
    // The file now declares one record, so a count that is still 5 shows that the equal version
    // stopped the read before any record was touched.
    EXPECT_EQ(M().ReadList(EVENT_LIST_PATH), 0);
    EXPECT_EQ(M().m_iCount, 5);
    // A new version replaces every record.
    Put(EVENT_LIST_PATH, List(4, "0 = 1 2 other 100\n", 1));
    EXPECT_EQ(M().ReadList(EVENT_LIST_PATH), 1);
    EXPECT_EQ(M().m_iCount, 1);
    EXPECT_EQ(M().m_pRecords[0].m_iListId, 100);
}

TEST_F(EventFiles, AListWithoutAVersionOrATypeIsRefused)
{
    wztest::StderrCapture log;
    // A missing version reads as 0, which equals the initial m_iVersion, so the otherwise valid
    // line for id 100 is not taken.
    Put(EVENT_LIST_PATH, "[EventParam]\ntype = 0 1 0\n0 = 1 2 ev 100\n");
    EXPECT_EQ(M().ReadList(EVENT_LIST_PATH), 0) << "version 0 is the fresh list's: never read";
    EXPECT_EQ(M().m_iCount, 0);
    EXPECT_TRUE(log.Contains("no [Status] version"));
    // A version without the type: the records go and the version is not kept, so it is tried again.
    Put(EVENT_LIST_PATH, List(2, "0 = 1 2 ev 100\n", 1));
    // Sets up version 2 with one record; the checks below need both, to see the records go while
    // the version stays at 2 and not 5.
    M().ReadList(EVENT_LIST_PATH);
    Put(EVENT_LIST_PATH, "[Status]\nversion = 5\n");
    EXPECT_EQ(M().ReadList(EVENT_LIST_PATH), 0);
    EXPECT_EQ(M().m_iCount, 0);
    EXPECT_EQ(M().m_iVersion, 2);
    // A missing list: logged, the records stay.
    Put(EVENT_LIST_PATH, List(6, "0 = 1 2 ev 100\n", 1));
    // Version 6 differs from the kept 2, so this read brings one record back before the file is
    // removed.
    M().ReadList(EVENT_LIST_PATH);
    std::remove(Host(EVENT_LIST_PATH).c_str());
    EXPECT_EQ(M().ReadList(EVENT_LIST_PATH), 0);
    EXPECT_EQ(M().m_iCount, 1);
    EXPECT_TRUE(log.Contains("EventIni init error from file."));
}

TEST_F(EventFiles, AConfigurationFillsTheRecordAndABadIdClearsItsValues)
{
    // The helper hands out records that are already usable, so the state is put back to LISTED and
    // the configuration zeroed; otherwise READY and the values below could come from the helper
    // and not from the file.
    CEventParam& e = eventtest::MakeList(1)[0];
    e.m_iState = CEventParam::LISTED;
    e.m_Conf = EventConf{};
    // The text mixes regular and awkward input: a word after a date, missing and empty message
    // parts, a zero inside a title list, rows out of order and rows with one value too many.
    const std::string text = Conf(2, 300,
                                  "name = Tower\nstart = 20261201 x\nend = 20261231\nentry = 1000 2500\n"
                                  "titledds1 = a.dds\nmessage0 = one\nmessage1 = \nmessage2 = two\nmessage9 = last\n"
                                  "detail0 = d0\ndetail2 = \nselmes0 = s0\nselmes1 = s1\n"
                                  "mailflg = 1\nmailmes0 = m\\nn\nget1lim = 50\nget1mes0 = g\nget1mes1 = h\n"
                                  "tgtarea = 13 48\nneedtitle = 123 0 7\n") +
                             "[GenreRatio_Tbl]\ntype = 0 2 18\n0 = 1 2 3 4 5 6 7 8 1 1 1 1 1 1 1 1 1 2\n"
                             "[vscom_Tbl]\ntype = 0 5 3\n0 = 2 -1 0\n4 = 9 9 9 9\n"
                             "[item_Tbl]\ntype = 0 10 4\n9 = 3 44 4 55\n"
                             "[item_mesTbl]\nb200_1 = x\nb200_3 = z\n"
                             "[FloorEvent]\ntype = 0 300 9\n245 = 1 2 3 4 5 6 7 8 9 10\n0 = 4 11\n";
    // The header's constants write this folder with a double slash; both spellings reach the same
    // file, because repeated slashes count as one in a path.
    Put("/home/disk1/share/event/ev0.conf", text);
    ASSERT_EQ(e.ReadConf("/home/disk1/share/event/ev0.conf"), 1);
    const EventConf& c = e.m_Conf;
    EXPECT_EQ(e.m_iState, CEventParam::READY);
    EXPECT_STREQ(c.title, "Tower");
    EXPECT_EQ(c.start, 20261201u);
    EXPECT_EQ(c.entryFrom, 1000u);
    EXPECT_EQ(c.entryTo, 2500u);
    // The file says only a.dds. The read puts the event's folder in front, so the stored name is
    // relative to the event directory.
    EXPECT_STREQ(c.titledds[1], "ev0/a.dds");
    EXPECT_STREQ(c.titledds[0], "") << "a missing key gives no path";
    EXPECT_STREQ(c.message, "one\ntwo\nlast") << "empty parts add nothing, part 9 no break";
    // Part 0 gives d0 and a break, the missing part 1 gives nothing, and the empty part 2 gives
    // one more break. In message above, an empty part gives no break at all, so the two texts need
    // separate joining rules.
    EXPECT_STREQ(c.detail, "d0\n\n") << "an empty part that exists still breaks";
    EXPECT_STREQ(c.selmes, "s0\ns1");
    // Here even missing parts break: part 0 gives its text and one break, and the absent parts 1
    // to 3 give one each, which makes four breaks after the last n.
    EXPECT_STREQ(c.mailmes, "m\nn\n\n\n\n") << "unescaped; parts 0-3 break";
    EXPECT_STREQ(c.getMes[0], "g\nh");
    EXPECT_EQ(c.getLimit[0], 50);
    EXPECT_EQ(c.tgtarea[1], 48u);
    // The zero in the middle of "123 0 7" keeps its place, so 7 is at index 2; code that walks
    // this list must not take the first zero for its end.
    EXPECT_EQ(c.needtitle[2], 7);
    EXPECT_EQ(c.genreRatio[0][7], 8);
    // Columns 8 to 17 hold nine ones and a two, so the ninth group is 9 + 2 = 11, while
    // genreSubRatio keeps the ten values themselves.
    EXPECT_EQ(c.genreRatio[0][8], 11) << "the sum of columns 8-17";
    EXPECT_EQ(c.genreSubRatio[0][9], 2);
    // The losing floors are the middle value of the row "2 -1 0"; they are signed, so a loss can
    // take floors away.
    EXPECT_EQ(e.GetVsComLoseFloors(0), -1);
    EXPECT_EQ(e.GetVsComWinFloors(9), 9) << "area clamped to 4";
    // Row 4 is the last one, so a stored fourth value would land behind the end of the table.
    EXPECT_EQ(c.vscomTbl[4][2], 9) << "a fourth value of a row of three is not stored";
    // The row was given ten values. The ninth is the last one kept; a tenth would spill into
    // column 0 of row 246.
    EXPECT_EQ(e.GetFloorEvent(245)[8], 9);
    EXPECT_EQ(e.GetFloorEvent(0)[1], 11);
    EXPECT_EQ(e.GetFloorEvent(300)[0], 0) << "no row 300";
    // Floor items: only the milestone floors 20-200.
    int32_t kind = -1, id = -1;
    // Floor 200 is row 200 / 20 - 1 = 9, given as "3 44 4 55": kind 3 and id 44 for male, kind 4
    // and id 55 for female. The function returns the id and hands out both values through the
    // pointers.
    EXPECT_EQ(e.GetFloorItem(200, 1, &kind, &id), 44);
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(e.GetFloorItemId(200, 0), 55);
    // Floor 35 is no multiple of 20. The kind is still written, as 0, so a caller does not keep
    // the value of an earlier floor.
    EXPECT_EQ(e.GetFloorItem(35, 1, &kind, &id), 0);
    EXPECT_EQ(kind, 0);
    // Floor 220 is a multiple of 20 but would be row 10, one past the last, so the upper limit
    // needs its own check.
    EXPECT_EQ(e.GetFloorItemKind(220, 1), 0);
    // Part 2 is missing between b200_1 and b200_3 and leaves an empty line, so the parts keep
    // their line positions.
    EXPECT_STREQ(e.GetFloorItemText(200, 1), "x\n\nz\n");
    EXPECT_EQ(e.GetFloorItemText(35, 1), nullptr);

    // An id outside 64-65535: logged, the single values cleared, the tables kept, not ready.
    for (int32_t bad : {0, 63, 65536}) {
        // A new record for each id, so values kept from one refused configuration cannot satisfy
        // the checks of the next.
        CEventParam r;
        r.m_iState = CEventParam::LISTED;
        wztest::StderrCapture log;
        Put("/home/disk1/share/event/bad.conf", Conf(9, bad, "name = Bad\n") + "[FloorEvent]\ntype = 0 1 9\n0 = 2\n");
        r.ReadConf("/home/disk1/share/event/bad.conf");
        EXPECT_EQ(r.m_iState, CEventParam::LISTED) << bad;
        EXPECT_EQ(r.m_Conf.version, 0) << bad;
        EXPECT_STREQ(r.m_Conf.title, "") << bad;
        // The table survives although the id was refused, so filled tables do not prove that an
        // event is usable; the state does.
        EXPECT_EQ(r.m_Conf.floorEvent[0][0], 2) << bad;
        EXPECT_TRUE(log.Contains("***** Event ID Err (" + std::to_string(bad) + ") *******")) << bad;
    }
}

// A patch replaces the configuration only when its version is higher, and then wholly.
TEST_F(EventFiles, APatchIsReadWhenItsVersionRoseAndLeavesNothingOfTheOldFile)
{
    CEventParam& e = eventtest::MakeList(1)[0];
    e.m_iState = CEventParam::LISTED;
    const std::string packaged = "/home/disk1/share/event/ev0/ev0.conf", patch = "/home/disk1/share/event/ev0.conf";
    // The content need not be an archive: the packaged configuration is already in place, so
    // nothing gets unpacked.
    Put("/home/disk1/share/fdc/ev0.tar", "x");
    Put(packaged, Conf(1, 200, "name = Packaged\n"));
    Put(patch, Conf(2, 200, "name = Patch\nlowrank = 5\n"));
    e.LoadConf();
    EXPECT_STREQ(e.m_Conf.title, "Patch") << "both present: the patch";
    EXPECT_EQ(e.m_Conf.lowrank, 5);
    // Only the title differs and the version stays at 2, so a changed title would reveal a second
    // read.
    Put(patch, Conf(2, 200, "name = Same\n"));
    e.LoadConf();
    EXPECT_STREQ(e.m_Conf.title, "Patch") << "the same version is not read again";
    Put(patch, Conf(3, 200, "name = Newer\n"));
    e.LoadConf();
    EXPECT_STREQ(e.m_Conf.title, "Newer");
    EXPECT_EQ(e.m_Conf.lowrank, 0) << "a key the patch omits keeps nothing of the file before";
}

// The package is a real gzip-compressed tar made by tar; the record unpacks it into the event
// folder with tar and reads its configuration, and copies the title files whose version rose.
TEST_F(EventFiles, APackageIsUnpackedReadAndItsTitleFilesCopied)
{
    // The command returns 0 only when tar could be run; without it the test is skipped and not
    // failed.
    if (std::system("tar --version >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no tar on this machine";
    }
    wztest::TempDir src;
    // The archive has the event's folder and the title files side by side at its top, so unpacking
    // in the event directory gives ev0/ev0.conf and the title files next to that folder.
    std::filesystem::create_directories(src / "ev0");
    wztest::WriteFile(src / "ev0/ev0.conf", Conf(1, 321, "name = Unpacked\n"));
    wztest::WriteFile(src / "title30_etc3_0.ini", "[Const]\nversion = 5\n");
    wztest::WriteFile(src / "title30_etc3_1.ini", "[Const]\nversion = 5\n");
    // Only the fdc folder is made; the x at the end is there to be cut off by parent_path. Here
    // tar writes the package directly, without Put, and does not create folders.
    std::filesystem::create_directories(std::filesystem::path(Host("/home/disk1/share/fdc/x")).parent_path());
    // The -C option makes the member names relative to the source folder. With absolute names the
    // package would be refused by the member check.
    const std::string tar = "tar czf '" + Host("/home/disk1/share/fdc/ev0.tar") + "' -C '" + src.Path() +
                            "' ev0 title30_etc3_0.ini title30_etc3_1.ini";
    ASSERT_EQ(std::system(tar.c_str()), 0);
    Put("/home/disk1/share/event/title30_etc3_ev_1.ini", "[Const]\nversion = 6\n"); // newer: kept
    CEventParam& e = eventtest::MakeList(1)[0];
    e.m_iState = CEventParam::LISTED;
    wztest::StderrCapture log;
    e.LoadConf();
    EXPECT_TRUE(log.Contains("System Command : tar zxvf '")) << log.Text();
    EXPECT_EQ(e.m_iState, CEventParam::READY);
    // The configuration says 321 while the record comes from the helper's list with id 100; the id
    // has to be in range, not equal to the list's.
    EXPECT_EQ(e.m_Conf.id, 321);
    EXPECT_STREQ(e.m_Conf.title, "Unpacked");
    // The packaged title30_etc3_0.ini keeps its name, and the copy gets an extra "ev" in its name;
    // the versions of these two files are what is compared.
    EXPECT_EQ(wztest::ReadFile(Host("/home/disk1/share/event/title30_etc3_ev_0.ini")), "[Const]\nversion = 5\n")
        << "missing: copied";
    EXPECT_EQ(wztest::ReadFile(Host("/home/disk1/share/event/title30_etc3_ev_1.ini")), "[Const]\nversion = 6\n")
        << "not older: kept";
    // The next load finds the packaged file and does not unpack again.
    e.m_iState = CEventParam::LISTED;
    // Starts a second capture, so the unpack command logged by the first load cannot be found in
    // it.
    wztest::StderrCapture again;
    e.LoadConf();
    EXPECT_FALSE(again.Contains("System Command"));
    EXPECT_TRUE(again.Contains("Exist conffile : /home/disk1//share/event/ev0/ev0.conf"));
}

TEST_F(EventFiles, APackageWithAMemberOutsideTheEventFolderIsNotUnpacked)
{
    // Python is needed besides tar because tar normally strips a leading "../" when it creates an
    // archive, while tarfile stores the given name as it is.
    if (std::system("tar --version >/dev/null 2>&1 && python3 -c 1 >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no tar or python3 on this machine";
    }
    wztest::TempDir src;
    std::filesystem::create_directories(src / "ev0");
    wztest::WriteFile(src / "ev0/ev0.conf", Conf(1, 321));
    std::filesystem::create_directories(std::filesystem::path(Host("/home/disk1/share/fdc/x")).parent_path());
    // PKG in each command is replaced by the quoted package path in the loop and must occur in it,
    // because replace throws when find has no match. The link is made only by the second command,
    // so the first package holds just the climbing name.
    const struct {
        const char* name;
        std::string make;
    } cases[] = {
        {"a climbing name", "python3 -c \"import tarfile,sys; t=tarfile.open(sys.argv[1],'w:gz'); "
                            "t.add(sys.argv[2], arcname='../ev0.conf'); t.close()\" PKG '" +
                                src.Path() + "/ev0/ev0.conf'"},
        {"a link", "ln -sf /tmp '" + src.Path() + "/ev0/out' && tar czf PKG -C '" + src.Path() + "' ev0"},
    };
    for (const auto& c : cases) {
        std::string make = c.make;
        make.replace(make.find("PKG"), 3, "'" + Host("/home/disk1/share/fdc/ev0.tar") + "'");
        ASSERT_EQ(std::system(make.c_str()), 0) << c.name;
        // Each case gets a fresh list, so a state or configuration left by the first package
        // cannot affect the second.
        CEventParam& e = eventtest::MakeList(1)[0];
        e.m_iState = CEventParam::LISTED;
        wztest::StderrCapture log;
        e.LoadConf();
        EXPECT_TRUE(log.Contains("Refused package member")) << c.name << log.Text();
        // The members are checked before tar is started, so one refused member keeps the whole
        // package from being unpacked, not just itself.
        EXPECT_FALSE(log.Contains("System Command")) << c.name;
        EXPECT_EQ(e.m_iState, CEventParam::LISTED) << c.name;
    }
}

TEST_F(EventFiles, AFailedUnpackIsToldAndTheTitleFilesAreLeft)
{
    // The recorder takes the place of the shell and answers every command with 512, so the failure
    // does not depend on how the machine's tar behaves.
    wztest::CmdRecorder cmds;
    cmds.SetResult({512, ""});
    Put("/home/disk1/share/fdc/ev0.tar", "not a tar");
    // This title file has no copied counterpart yet, so a copy would be due; that no cp command
    // appears below is thus caused by the failed unpack.
    Put("/home/disk1/share/event/title30_etc3_0.ini", "[Const]\nversion = 5\n");
    CEventParam& e = eventtest::MakeList(1)[0];
    e.m_iState = CEventParam::LISTED;
    wztest::StderrCapture log;
    e.LoadConf();
    EXPECT_TRUE(log.Contains("Extract failed (512)"));
    for (const CmdCall& c : cmds.Calls()) {
        EXPECT_EQ(c.line.find("cp -f"), std::string::npos) << "no title-file copy after a failed unpack";
    }
    // The title-file check on its own tells a failed copy.
    wztest::StderrCapture check;
    CEventParam::TitleFileCheck();
    EXPECT_TRUE(check.Contains("Title file copy failed (512)"));
    // Stops the test here when nothing was recorded, since back() on an empty list is undefined.
    ASSERT_FALSE(cmds.Calls().empty());
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // command begins with cp and an opening quote.
    EXPECT_EQ(cmds.Calls().back().line.rfind("cp -f '", 0), 0u) << "paths quoted";
}

TEST_F(EventFiles, EachReloadRequestsTheFirstMissingPackageOnly)
{
    // The first event has its package and its unpacked configuration, the other two have neither,
    // so there are two candidates for a download.
    Put(EVENT_LIST_PATH, List(1, "0 = 0 0 have 100\n1 = 0 0 miss1 101\n2 = 0 0 miss2 102\n", 3));
    Put("/home/disk1/share/fdc/have.tar", "x");
    Put("/home/disk1/share/event/have/have.conf", Conf(1, 100));
    // Each call captures only its own reload, so the request for 101 from the first cannot be
    // mistaken for output of the second.
    auto reload = [] {
        wztest::StderrCapture log;
        EventParamMgr_Reload();
        return log.Take();
    };
    std::string text = reload();
    EXPECT_NE(text.find("Request Download 101 miss1"), std::string::npos) << text;
    EXPECT_EQ(text.find("Request Download 102"), std::string::npos);
    EXPECT_EQ(M().m_pRecords[0].m_iState, CEventParam::READY);
    // The text "x" is no archive, yet the file's presence is enough to move the request on to 102.
    // The list keeps version 1, so the second reload works on the records already there.
    Put("/home/disk1/share/fdc/miss1.tar", "x");
    text = reload();
    EXPECT_NE(text.find("Request Download 102 miss2"), std::string::npos) << text;
}

// The development data's delivered event (build/<preset>/share): its list and package, unpacked
// and read as a cabinet does, open now.
TEST_F(EventFiles, TheDevelopmentEventIsUnpackedReadAndOpen)
{
    const std::string list = wztest::BuildPath("share/event/event35.ini");
    const std::string package = wztest::BuildPath("share/fdc/devtower.tar");
    if (!std::filesystem::exists(list) || !std::filesystem::exists(package)) {
        GTEST_SKIP() << "no development data in the build tree";
    }
    if (std::system("tar --version >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no tar on this machine";
    }
    // Both files are copied into the test's own root, so unpacking leaves the build tree
    // unchanged. The package is binary, which std::string holds including zero bytes.
    Put(EVENT_LIST_PATH, wztest::ReadFile(list));
    Put("/home/disk1/share/fdc/devtower.tar", wztest::ReadFile(package));
    EventParamMgr_Reload();
    CEventParam* e = EventParamMgr_GetCurrentEvent();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_Conf.id, 100);
    EXPECT_EQ(e->IsOpen(), 1);
    EXPECT_EQ(e->GetFloorEvent(19)[0], 1) << "a checkpoint ends every block";
    // The first floors the event road's matches climb: a checkpoint on the first, a bonus
    // floor above it, and an area title for the first window's area-change window.
    EXPECT_EQ(e->GetFloorEvent(0)[0], 1);
    EXPECT_EQ(e->GetFloorEvent(1)[0], 2);
    EXPECT_NE(e->GetAreaTitleId(0), 0);
    // Where the second match starts (the second area's first floor), a best-floor mark: a win
    // there gains a ticket. Every area names league 13, the rank class (5) of the development CPU
    // that never answers right.
    EXPECT_EQ(e->GetFloorEvent(20)[0], 3);
    for (int32_t area = 0; area < 5; ++area) {
        EXPECT_EQ(e->GetAreaLeague(area), 13) << area;
    }
    // Its stage picture (the fourth, the event's quiz stage's) is named and unpacked beside the conf.
    EXPECT_STREQ(e->m_Conf.titledds[3], "devtower/stage.dds");
    // EVENT_DIR already ends in a slash; the second one does no harm. Checking the file as well as
    // the name shows that the package really delivers the picture.
    EXPECT_TRUE(std::filesystem::exists(SysRoot_Path(EVENT_DIR) + "/devtower/stage.dds"));
}

// ---- schedule, target area, choice

TEST_F(EventFiles, TheTargetAreaByPrefectureRegionAndSide)
{
    // Each row gives the shop's prefecture, a target code and whether they match. Codes from 48 up
    // can cover several prefectures: 40 matches 48 and 58 but not 60. A shop set to "0", "48" or
    // nothing matches the codes tried with it, and code 0 sets no limit.
    CEventParam& e = eventtest::MakeList(1)[0];
    const struct {
        const char* pref;
        uint32_t code;
        int32_t match;
    } cases[] = {
        {"13", 13, 1}, {"14", 13, 0}, {"40", 48, 1}, {"2", 48, 0}, {"2", 49, 1},  {"11", 57, 1}, {"40", 58, 1},
        {"1", 58, 0},  {"1", 59, 1},  {"40", 60, 0}, {"0", 60, 1}, {"48", 13, 1}, {"", 13, 1},   {"13", 0, 1},
    };
    for (const auto& c : cases) {
        SysInfo_SetRegion0(c.pref);
        // The code goes into entry 5 while the entries before it stay 0, so a zero entry must be
        // skipped and must not end the search.
        e.m_Conf.tgtarea[5] = c.code;
        EXPECT_EQ(e.IsTargetShop(), c.match) << c.pref << " " << c.code;
    }
    // The pick for CPU opponents: the region's prefectures in table order, no duplicates.
    e.m_Conf.tgtarea[5] = 50;
    e.m_Conf.tgtarea[6] = 18;
    // The pick may differ from call to call, so twenty results are checked for belonging to the
    // allowed set, not for an order.
    for (int i = 0; i < 20; ++i) {
        const int32_t p = e.PickTargetPref();
        EXPECT_TRUE(p == 28 || p == 18 || p == 5) << p;
    }
    // Code 60 adds no prefecture, so the choice is empty and gives 0; a caller must be ready for
    // that value.
    e.m_Conf.tgtarea[5] = e.m_Conf.tgtarea[6] = 60;
    EXPECT_EQ(e.PickTargetPref(), 0);
}

TEST_F(EventFiles, AnEntryOf1000To2500IsOpenUntil0059OfTheNextMorning)
{
    CEventParam& e = eventtest::MakeList(1)[0];
    e.m_Conf.start = e.m_Conf.end = 20261218;
    e.m_Conf.entryFrom = 1000;
    e.m_Conf.entryTo = 2500;
    // The opening time is included and the closing time is not. 00:59 on the 19th is still game
    // day 18 at 2459, before 2500; 01:00 is 2500 and closed. At 07:00 game day 19 begins, past the
    // end date. On the 17th the event is neither open nor over.
    const struct {
        int day, hour, minute, open, over;
    } cases[] = {
        {18, 9, 59, 0, 0}, {18, 10, 0, 1, 0}, {19, 0, 59, 1, 0}, {19, 1, 0, 0, 1}, {19, 7, 0, 0, 1}, {17, 12, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Replaces the fixture's clock for one pass of the loop.
        wztest::ScopedManualClock clock(wztest::JapanMicro(2026, 12, c.day, c.hour, c.minute, 0));
        EXPECT_EQ(e.IsOpen(), c.open) << c.day << " " << c.hour << ":" << c.minute;
        EXPECT_EQ(e.IsOver(), c.over) << c.day << " " << c.hour << ":" << c.minute;
    }
    // The test menu's clock offset moves the day's time with it: 00:30 and an hour ahead is 01:30.
    wztest::ScopedManualClock clock(wztest::JapanMicro(2026, 12, 19, 0, 30, 0));
    // Half past midnight gives 0 x 100 + 30 + 2400 = 2430; with the hour added below, 01:30 gives
    // 130 + 2400 = 2530, which is past the closing time of 2500.
    EXPECT_EQ(EventTime_GetNow(), 2430u);
    EXPECT_EQ(e.IsOpen(), 1);
    NetSetClockOffsetHook([] { return int32_t(3600); });
    EXPECT_EQ(EventTime_GetNow(), 2530u);
    EXPECT_EQ(e.IsOpen(), 0);
    // The hook is shared by the whole program, so it must be removed, or later tests in the same
    // run would be an hour ahead.
    NetSetClockOffsetHook(nullptr);
}

TEST_F(EventFiles, TheCurrentEventHasStartedTheNewestMayBeAnnounced)
{
    CEventParam* r = eventtest::MakeList(4);
    r[0].m_Conf.start = 20261210;
    r[0].m_Conf.entryFrom = 900;
    r[1].m_Conf.start = 20261210;
    r[1].m_Conf.entryFrom = 1000; // same start, later opening: wins
    r[2].m_Conf.start = 20261219; // tomorrow
    r[3].m_Conf.start = 20261230;
    r[3].m_iState = CEventParam::LISTED; // not ready: never chosen
    // The clock stands on the 18th, so record 2 has not started and counts only for the newest
    // event. Records 0 and 1 share a start date, and the opening time decides: 1000 is later than
    // 900.
    EXPECT_EQ(EventParamMgr_GetCurrentEvent(), &r[1]);
    // Record 3 has the latest start but is only LISTED, so record 2 wins.
    EXPECT_EQ(EventParamMgr_GetNewestEvent(), &r[2]);
    r[1].m_Conf.entryFrom = 900;
    EXPECT_EQ(EventParamMgr_GetCurrentEvent(), &r[0]) << "equal start and opening: the first stays";
    SysInfo_SetRegion0("13");
    r[2].m_Conf.tgtarea[0] = 14;
    // With record 2 limited to prefecture 14 and the shop in 13, records 0 and 1 are left; they
    // are now equal, so the first is returned.
    EXPECT_EQ(EventParamMgr_GetNewestEvent(), &r[0]) << "another shop's event is not chosen";
    // A start and opening time of 0 is never chosen.
    CEventParam* z = eventtest::MakeList(1);
    z[0].m_Conf.start = 0;
    z[0].m_Conf.entryFrom = 0;
    EXPECT_EQ(EventParamMgr_GetNewestEvent(), nullptr);
    // The lookup goes by list id alone and finds a record that the schedule would not choose.
    EXPECT_EQ(EventParamMgr_FindEvent(100), &z[0]);
    EXPECT_EQ(EventParamMgr_FindEvent(101), nullptr);
}

// ---- pictures

class EventPictures : public EventFiles {
protected:
    // The file server comes before the object and texture systems, and the destructor takes them
    // down in the opposite order.
    EventPictures()
    {
        VqFileServerCreate();
        HyObjManagerCreate(nullptr);
        HyTexSystemCreate(nullptr);
        HyTexSystemSetDeferred(1);
    }
    ~EventPictures() override
    {
        // The list must go first, while the file server and the texture system still exist;
        // leaving it to the base destructor would release the pictures after both are gone.
        EventParamMgr_Finalize();
        for (int i = 0; i < 4; i++) {
            HyObjSweep();
        }
        HyTexSystemDestroy();
        HyObjManagerDestroy();
        VqFileServerDestroy();
    }
    // Record i's picture 0 as a delivered DDS.
    static void Picture(CEventParam& e)
    {
        // Stores the name as a read configuration would, with the event's folder in front, such as
        // ev0/p.dds; 100 is the size of the field.
        snprintf(e.m_Conf.titledds[0], 100, "%s/p.dds", e.m_szName);
        const DdsBytes dds = DdsWrite(DdsSpec{});
        // Building the string from both iterators keeps the zero bytes of the binary picture,
        // where a plain character pointer would stop at the first.
        Put(std::string("/home/disk1/share/event/") + e.m_szName + "/p.dds", std::string(dds.begin(), dds.end()));
    }
    // Asked, the file server's frames, asked again.
    static HyTexture* Texture(CEventParam& e)
    {
        // The first call only starts the read, so its result is ignored. The updates let the read
        // finish, and the second call can then return the texture.
        CEventParam::GetEventTexture(&e, 0);
        for (int i = 0; i < 10; ++i) {
            VqFileServerUpdate();
        }
        return CEventParam::GetEventTexture(&e, 0);
    }
};

TEST_F(EventPictures, FiveEventsAreCachedAndTheOldestGoesFirst)
{
    CEventParam* r = eventtest::MakeList(6);
    for (int i = 0; i < 6; ++i) {
        Picture(r[i]);
    }
    for (int i = 0; i < 6; ++i) {
        EXPECT_NE(Texture(r[i]), nullptr) << i;
    }
    // The cache has five places used in turn: records 0 to 4 fill them, and record 5 takes the
    // place of record 0.
    EXPECT_EQ(r[0].m_Pictures[0].texture, nullptr) << "the sixth pushed the first out";
    HyTexture* second = r[1].m_Pictures[0].texture;
    EXPECT_NE(second, nullptr);
    // Asking for a cached event does not make it younger: record 1 is asked for here and is still
    // the next to go below.
    EXPECT_EQ(EventParamMgr_Get()->CachePictures(r[1].m_Conf.id), 0) << "asked twice: not reloaded";
    EXPECT_EQ(r[1].m_Pictures[0].texture, second);
    EXPECT_NE(Texture(r[0]), nullptr);
    EXPECT_EQ(r[1].m_Pictures[0].texture, nullptr) << "the first again pushes the second out";
    EXPECT_EQ(EventParamMgr_Get()->ReleasePictures(r[0].m_Conf.id), 1);
    EXPECT_EQ(r[0].m_Pictures[0].texture, nullptr);
    // The return value tells whether the event was in the cache, so the second release gives 0.
    EXPECT_EQ(EventParamMgr_Get()->ReleasePictures(r[0].m_Conf.id), 0);
}

TEST_F(EventPictures, ABusyReadBecomesATextureAndAnOwnIdGetsItsPictures)
{
    CEventParam* r = eventtest::MakeList(2);
    Picture(r[0]);
    Picture(r[1]);
    // The two ids differ from here on, so the cache has to use the same one when it stores an
    // event and when it finds its record again.
    r[1].m_Conf.id = 999; // the configuration names another id than the list
    // The read is still running when the event is cached: the texture comes when it is done.
    EXPECT_EQ(CEventParam::GetEventTexture(&r[0], 0), nullptr);
    // No file server update has run yet, so the call returned without waiting and left the read in
    // state 1; a caller has to ask again on a later frame.
    EXPECT_EQ(r[0].m_Pictures[0].state, 1);
    EXPECT_NE(Texture(r[0]), nullptr);
    EXPECT_EQ(r[0].m_Pictures[0].state, 2);
    EXPECT_NE(Texture(r[1]), nullptr);
    EXPECT_EQ(CEventParam::GetEventTexture(&r[0], 1), nullptr) << "an empty name reads no picture";
    // Pictures are numbered 0 to 4, so 5 is the first index outside the array and must give null
    // without touching a slot.
    EXPECT_EQ(CEventParam::GetEventTexture(&r[0], 5), nullptr);
}

} // namespace
