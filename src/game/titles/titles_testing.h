// titles_testing.h -- tests' title definition files (written under the test's system root, the
// shipped ones from <root>/run/bin so that "../../data/conf/" lies under the root) and a title
// manager made from them in a task tree of its own
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unistd.h>

#include "framework/task/pntask.h"
#include "game/titles/titlecatalogue.h"
#include "host/sysroot.h"
#include "testing/testing.h"

// The version text back to its first value (no manager has read any file).
void NickNameMgr_ClearVersionText();

namespace titletest {

// "[name]\n" and the lines given ("key=value\n" ...).
inline std::string Section(const std::string& name, const std::string& lines) { return "[" + name + "]\n" + lines; }
inline std::string Const(int32_t version) { return Section("Const", "version=" + std::to_string(version) + "\n"); }
// A title section of the id's own name (NM, HK or HM by the id range) with more lines.
inline std::string Title(int32_t id, const std::string& more = "")
{
    const char* prefix = id >= 1000 && id < 2000 ? "HK" : id >= 2000 && id < 9500 ? "HM" : "NM";
    char name[16];
    snprintf(name, sizeof name, "%s%05d", prefix, id);
    return Section(name, "id=" + std::to_string(id) + "\n" + more);
}

// The files' places; a test writes the copies it needs.
constexpr char kMain[] = "/data/conf/title35.ini";
constexpr char kOneDay[] = "/data/conf/title35_1day.ini";
constexpr char kNew[] = "/home/disk1/share/conf/title35_new.ini";
constexpr char kEtc1Shipped[] = "/data/conf/title35_etc1.ini";
constexpr char kEtc1Delivered[] = "/home/disk1/share/conf/title35_etc1.ini";
constexpr char kEtc2Shipped[] = "/data/conf/title35_etc2.ini";
constexpr char kEtc2Delivered[] = "/home/disk1/share/conf/title35_etc2.ini";
inline std::string Etc3Shipped(int n) { return "/data/conf/title35_etc3_" + std::to_string(n) + ".ini"; }
inline std::string Etc3Delivered(int n) { return "/home/disk1/share/conf/title35_etc3_" + std::to_string(n) + ".ini"; }
inline std::string Etc3Event(int n) { return "/home/disk1/share/event/title35_etc3_ev_" + std::to_string(n) + ".ini"; }

// The root's folders, the working folder inside it, and the manager (deleted at the end).
class Files {
public:
    Files()
    {
        SysRoot_MakeDirs("/home/disk1/share/conf/");
        SysRoot_MakeDirs("/home/disk1/share/event/");
        SysRoot_MakeDirs("/data/conf/");
        SysRoot_MakeDirs("/run/bin/");
        char old[4096];
        m_old = getcwd(old, sizeof(old)) != nullptr ? old : "/";
        EXPECT_EQ(chdir(SysRoot_Path("/run/bin").c_str()), 0);
        NickNameMgr_ClearVersionText();
    }
    ~Files()
    {
        Delete();
        NickNameMgr_ClearVersionText();
        EXPECT_EQ(chdir(m_old.c_str()), 0);
    }
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    void Write(const std::string& sysPath, const std::string& text) { wztest::WriteFile(SysRoot_Path(sysPath), text); }
    // A manager read from the files now present (the last one killed and swept first).
    void Create()
    {
        Delete();
        m_system = std::make_unique<PnTaskSystem>();
        m_parent = new PnTask(m_system.get());
        EXPECT_EQ(NickNameMgr_Create(m_parent), 1);
    }
    void Delete()
    {
        NickNameMgr_Delete();
        m_system.reset();
    }

private:
    std::string m_old;
    std::unique_ptr<PnTaskSystem> m_system;
    PnTask* m_parent = nullptr;
};

} // namespace titletest
