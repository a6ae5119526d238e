// deliveredfiles_test.cpp -- damaged delivered files: each reader given the development data's copy
// cut in half or overwritten with random bytes of the same length; a file it sets aside is named in
// the log with the word "refused" and the reason, a cut file whose remains read by the file's own
// rules is taken without such a line
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "app/dialog/sysdialog.h"
#include "displays/chara/costume.h"
#include "displays/chara/costumedelivery.h"
#include "game/events/eventparam.h"
#include "game/party_testing.h"
#include "gameparam/cpuparam.h"
#include "gameparam/gameparam.h"
#include "gameparam/gameparam_testing.h"
#include "host/sysroot.h"
#include "quizdata/quiz_testing.h"
#include "quizdata/quizmgr.h"
#include "resource/bankobjects.h"
#include "screens/notices/challengeevent.h"
#include "screens/notices/infobar.h"
#include "screens/notices/limitedspmatch.h"
#include "screens/notices/localevent.h"
#include "screens/notices/picture.h"
#include "testing/paths_testing.h"
#include "testing/testing.h"

namespace {

enum Damage { CUT, RANDOM };

// The file cut after its first half, or as many bytes of a fixed generator.
std::string Damaged(const std::string& bytes, Damage d)
{
    if (d == CUT) {
        return bytes.substr(0, bytes.size() / 2);
    }
    std::string out(bytes.size(), '\0');
    uint32_t x = 0x2545F491u;
    for (char& c : out) {
        x = x * 1664525u + 1013904223u;
        c = char(x >> 24);
    }
    return out;
}

class DeliveredFiles : public ::testing::Test {
protected:
    ~DeliveredFiles() override { GameParam_Finalize(); }
    // The build's copy (share/<rel>) damaged at the cabinet path; false when the build has none.
    bool Deliver(const std::string& rel, const std::string& path, Damage d)
    {
        const std::string bytes = wztest::ReadFile(wztest::BuildPath("share/" + rel));
        if (bytes.empty()) {
            return false;
        }
        wztest::WriteFile(quiz.Host(path), Damaged(bytes, d));
        return true;
    }

    quiztest::QuizEnv quiz; // the root, and "../../" at its top
    partytest::TaskTree tree;
};

struct Row {
    const char* rel;  // the development data's copy under share/
    const char* path; // where the cabinet finds it (the name its reader logs)
    Damage damage;
    const char* reason; // what the line says after "refused"; null: the remains are taken
};

// Who reads what: the reader's entry for the file at its path.
void Read(const Row& r, quiztest::QuizEnv& quiz, PnTask* parent)
{
    const std::string rel = r.rel;
    if (rel == "conf/gameparam35.ini") {
        const std::string shipped = wztest::ReadFile(wztest::BuildPath("data/conf/gameparam35.ini"));
        wztest::WriteFile(quiz.Host("/shipped.ini"), shipped);
        paramtest::ReadShipped("/shipped.ini");
        GameParam_Reload();
    } else if (rel == "conf/dialog35.ini") {
        auto* m = new SysDiaMgr(parent);
        SysDiaMgr_LoadIni(m);
        m->Kill();
    } else if (rel == "conf/localevent35.ini") {
        LocalEventCtrl_Reload();
        LocalEventCtrl_Destroy();
    } else if (rel == "cpu/cpuparam35.ini" || rel == "cpu/cpuparam_store35.ini") {
        CpuParam_Create(parent);
        CpuParam_Load(rel == "cpu/cpuparam35.ini" ? 0 : 1);
        CpuParam_Destroy();
    } else if (rel == "event/event35.ini") {
        EventParamMgr_Create()->ReadList(EVENT_LIST_PATH);
        EventParamMgr_Finalize();
    } else if (rel == "event/spmatch35.ini") {
        LimitedSpMatch_Create(parent);
        LimitedSpMatch_Delete();
    } else if (rel == "event/chevent35_base.ini") {
        SpChallenge_Create(parent);
        SpChallenge_Kill();
    } else if (rel == "quiz/ini/quizpack35.ini") {
        quiz.Mgr()->LoadPackList(0);
    } else if (rel == "quiz/ini/newsquiz35.ini") {
        quiz.Mgr()->LoadNews();
    } else if (rel == "todays/todays35.txt") {
        TodaysQuiz_Read(nullptr);
    } else if (rel == "picture/picture35.ini") {
        static PictureEntry table[PICTURE_MAX];
        Picture_GetList(table, 20261218, 0);
    } else if (rel == "costume/costume_delivery35.ini") {
        ChrCosMgr_Create();
        ChrCosMgr_CheckAndRequest();
        ChrCosMgr_Destroy();
    } else if (rel == "info/infobar35.ini") {
        CInfobar bar;
    } else if (rel == "quiz/ini/quizdeleted35.ini") {
        quiz.Mgr()->LoadDeleted();
    } else if (rel == "picture/picture_0001.dat") {
        Bank_KillObject(Picture_LoadImage(1, 0));
    } else {
        ADD_FAILURE() << "no reader for " << rel;
    }
}

TEST_F(DeliveredFiles, ADamagedFileAReaderSetsAsideIsNamedWithTheReason)
{
    const Row rows[] = {
        {"conf/gameparam35.ini", "/home/disk1//share/conf//gameparam35.ini", CUT, ": the first section in error is"},
        {"conf/gameparam35.ini", "/home/disk1//share/conf//gameparam35.ini", RANDOM, ": no [Const] section"},
        {"conf/dialog35.ini", SYSDIALOG_DELIVERED_INI, CUT, nullptr},
        {"conf/dialog35.ini", SYSDIALOG_DELIVERED_INI, RANDOM, ": no [Const] version"},
        {"conf/localevent35.ini", "/home/disk1//share/conf//localevent35.ini", CUT, nullptr},
        {"conf/localevent35.ini", "/home/disk1//share/conf//localevent35.ini", RANDOM, ": no [Const] or [Event00]"},
        {"cpu/cpuparam35.ini", "/home/disk1//share/cpu/cpuparam35.ini", CUT, nullptr},
        {"cpu/cpuparam35.ini", "/home/disk1//share/cpu/cpuparam35.ini", RANDOM, ": its first line is not"},
        {"cpu/cpuparam_store35.ini", "/home/disk1//share/cpu/cpuparam_store35.ini", CUT, nullptr},
        {"cpu/cpuparam_store35.ini", "/home/disk1//share/cpu/cpuparam_store35.ini", RANDOM, ": its first line is not"},
        {"event/event35.ini", EVENT_LIST_PATH, CUT, ": no [Status] version"}, // cut inside its head comment
        {"event/event35.ini", EVENT_LIST_PATH, RANDOM, ": no [Status] version"},
        {"event/spmatch35.ini", "/home/disk1//share/event/spmatch35.ini", CUT, nullptr},
        {"event/spmatch35.ini", "/home/disk1//share/event/spmatch35.ini", RANDOM, ": FormatVersion 0, not 100"},
        {"event/chevent35_base.ini", "/home/disk1//share/event/chevent35_base.ini", CUT,
         ": FormatVersion 0, not 100"}, // its list section is in the second half
        {"event/chevent35_base.ini", "/home/disk1//share/event/chevent35_base.ini", RANDOM,
         ": FormatVersion 0, not 100"},
        {"quiz/ini/quizpack35.ini", "/home/disk1//share/quiz/ini/quizpack35.ini", CUT, nullptr},
        {"quiz/ini/quizpack35.ini", "/home/disk1//share/quiz/ini/quizpack35.ini", RANDOM,
         ": [QuizPack] FormatVersion 0 (not 100)"},
        {"quiz/ini/newsquiz35.ini", "/home/disk1//share/quiz/ini/newsquiz35.ini", CUT, nullptr},
        {"quiz/ini/newsquiz35.ini", "/home/disk1//share/quiz/ini/newsquiz35.ini", RANDOM,
         ": [NewsQuiz] QuizCount 0, not 1 to 100"},
        {"todays/todays35.txt", "../../share/todays/todays35.txt", CUT, nullptr},
        {"todays/todays35.txt", "../../share/todays/todays35.txt", RANDOM, ": entry 1 is no \"date,id\" pair"},
        {"picture/picture35.ini", "/home/disk1//share/picture//picture35.ini", CUT, nullptr},
        {"picture/picture35.ini", "/home/disk1//share/picture//picture35.ini", RANDOM, ", FormatVersion 0"},
        {"costume/costume_delivery35.ini", COSTUME_DELIVERY_INI, CUT, ": no [Base] or [Current] section"},
        {"costume/costume_delivery35.ini", COSTUME_DELIVERY_INI, RANDOM, ": no [Base] or [Current] section"},
        {"info/infobar35.ini", "/home/disk1//share/info//infobar35.ini", CUT, ": no [Const] or [00] section"},
        {"info/infobar35.ini", "/home/disk1//share/info//infobar35.ini", RANDOM, ": no [Const] or [00] section"},
        {"quiz/ini/quizdeleted35.ini", "/home/disk1//share/quiz/ini/quizdeleted35.ini", CUT,
         ": its first line is not \"QUIZDELETED V1.00\""}, // cut inside its first line
        {"quiz/ini/quizdeleted35.ini", "/home/disk1//share/quiz/ini/quizdeleted35.ini", RANDOM,
         ": its first line is not \"QUIZDELETED V1.00\""},
        {"picture/picture_0001.dat", "/home/disk1//share/picture/picture_0001.dat", CUT,
         ": its checksum does not hold"},
        {"picture/picture_0001.dat", "/home/disk1//share/picture/picture_0001.dat", RANDOM,
         ": its checksum does not hold"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.rel) + (r.damage == CUT ? " cut" : " random"));
        // The todays list lies relative to the program's folder: two above it is the root here.
        const std::string at =
            std::string(r.path).rfind("../../", 0) == 0 ? "/" + std::string(r.path).substr(6) : r.path;
        SysRoot_MakeDirs(at.substr(0, at.rfind('/') + 1).c_str());
        if (!Deliver(r.rel, at, r.damage)) {
            GTEST_SKIP() << "the build wrote no share/" << r.rel;
        }
        wztest::StderrCapture log;
        Read(r, quiz, tree.Root());
        tree.Frame();
        const std::string text = log.Take();
        const std::string refused = std::string(r.path) + " refused";
        if (r.reason == nullptr) {
            EXPECT_EQ(text.find(refused), std::string::npos) << text;
        } else {
            EXPECT_NE(text.find(refused + r.reason), std::string::npos) << text;
        }
        std::remove(quiz.Host(at).c_str());
    }
}

} // namespace
