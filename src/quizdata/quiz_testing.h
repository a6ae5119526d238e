// quiz_testing.h -- a quiz manager over a temporary system root, with the shipped folders beside a
// working directory of its own, and quiz files made by the writers in tools/quizpack
#pragma once

#include <unistd.h>

#include <string>

#include "framework/task/pntask.h"
#include "host/sysroot.h"
#include "quizdata/quizmgr.h"
#include "quizpackwriter.h"
#include "testing/testing.h"

namespace quiztest {

constexpr char kDelivered[] = "/home/disk1//share/quiz/data/";
constexpr char kIniDir[] = "/home/disk1//share/quiz/ini/";
constexpr char kFdc[] = "/home/disk1//share/fdc/";

class QuizEnv {
public:
    // The manager is the data half unless a creator names another (the game half's QuizMgr_Create).
    using CreateFn = CQuizMgr* (*)(PnTask* parent);
    explicit QuizEnv(CreateFn create = nullptr)
    {
        char cwd[4096];
        m_oldCwd = getcwd(cwd, sizeof(cwd)) != nullptr ? cwd : ".";
        // "../../data/..." of the shipped files resolves to <root>/data/...
        const std::string work = m_root.Path() + "/run/bin";
        SysRoot_MakeDirs("/run/bin/");
        SysRoot_MakeDirs("/data/quiz/default/");
        SysRoot_MakeDirs("/data/quiz/ini/");
        SysRoot_MakeDirs(kDelivered);
        SysRoot_MakeDirs(kIniDir);
        SysRoot_MakeDirs(kFdc);
        SysRoot_MakeDirs("/home/disk1//share/event/");
        if (chdir(work.c_str()) != 0) {
            m_oldCwd.clear();
        }
        QuizMgr_Links() = QuizMgrLinks();
        m_mgr = create != nullptr ? create(&m_top) : new CQuizMgr(&m_top);
    }
    ~QuizEnv()
    {
        delete m_mgr;
        QuizMgr_Links() = QuizMgrLinks();
        if (!m_oldCwd.empty() && chdir(m_oldCwd.c_str()) != 0) {
            m_oldCwd.clear();
        }
    }
    CQuizMgr* Mgr() { return m_mgr; }
    // Frames of the manager's own tree, where the quiz tasks it creates run: phases 1-4 and the sweep.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            m_tasks.ExecPhase1();
            m_tasks.ExecPhase2();
            m_tasks.ExecPhase3();
            m_tasks.ExecPhase4();
            m_tasks.SweepKilled();
        }
    }
    std::string Host(const std::string& sys) const { return m_root.Host(sys.c_str()); }
    std::string Shipped() const { return m_root.Path() + "/data/quiz/default/"; }
    std::string Delivered() const { return Host(kDelivered); }
    void WriteIni(const std::string& sysPath, const std::string& text) { wztest::WriteFile(Host(sysPath), text); }
    void WriteShippedList(const std::string& text)
    {
        wztest::WriteFile(m_root.Path() + "/data/quiz/ini/quizpack35.ini", text);
    }
    // A quiz-pack list naming Pack_01 and Pack_02 (shipped files 1 and 2) plus the given lines.
    static std::string PackList(const std::string& packInfo, const std::string& more = "")
    {
        return "[QuizPack]\nFormatVersion = 100\nQuizPackVersion = 3.50\nMatchingVersion = 2\nPreSearchCount = 30\n"
               "[PackInfo]\nPack_01 = One,1,3500,20000101,0,0\nPack_02 = Two,2,3500,20000101,0,0\n" +
               packInfo + more;
    }

private:
    wztest::ScopedSysRoot m_root;
    std::string m_oldCwd;
    PnTaskSystem m_tasks;
    PnTask m_top{&m_tasks};
    CQuizMgr* m_mgr = nullptr;
};

} // namespace quiztest
