// racemodes_testing.h -- the two-player race modes over the panels' kit: a one-against-one match
// stand-in, game parameters, a CPU parameter file of chosen values, the play log and the quiz
// manager's view of the mode (result, end, points)
//
//   racetest::RaceEnv env;
//   env.Questions({q}, {format});  env.Kind(0);          // the current quiz kind and question
//   auto* m = env.Make<CQuizHayaoshi>(seed);             // a child of the mode stand-in
//   env.StepUntil([&] { return m->GetState() == BUZZ_OWN_ANSWER; });
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/playlog/booklog.h"
#include "cpuparamwriter.h"
#include "game/gamemgr_testing.h"
#include "game/partysession_testing.h"
#include "game/vsstats.h"
#include "gameparam/cpuparam.h"
#include "gameparam/gameparam.h"
#include "host/sysroot.h"
#include "quiz/panels/panels_testing.h"

namespace racetest {

inline QuizPack::Choice C(uint32_t flags, const std::string& text)
{
    QuizPack::Choice c;
    c.flags = flags;
    c.text = text;
    return c;
}

// Four choices, the first right (Mount Fuji among lower mountains).
inline QuizPack::Question FourChoices()
{
    QuizPack::Question q;
    q.texts[0] = "日本一高い山は？";
    q.choices = {C(1, "富士山"), C(0, "高尾山"), C(0, "筑波山"), C(0, "六甲山")};
    return q;
}

class RaceEnv : public paneltest::PanelEnv {
public:
    RaceEnv() : PanelEnv(true)
    {
        g_pGameParam = new GameParam();
        m_mgr = std::make_unique<gametest::ScopedGameMgr>();
        m_finish = std::make_unique<gametest::ScopedQuizFinish>();
        *CpuParam_GetBuzzerPlan() = {0, 99999.0f};
        *CpuParam_GetAssocPlan() = {0, {0, 0}, {9999, 9999}};
        *CpuParam_GetVisualPlan() = {0, {9999, 9999}, {0, 0}, {0, 0}, {9999, 9999}};
        CpuParam_SetAnswerRate(-1);
        // The game mode's messages go through the party session; the own member alone among the
        // humans, what it sends comes back to it.
        m_party = std::make_unique<ptssntest::ScopedSession>(5, 0, 0x1);
        SysRoot_MakeDirs("/home/disk1//share/book/");
        BookLog_Create();
        BookLog_Open();
    }
    ~RaceEnv()
    {
        Mgr()->m_pQuizTask = nullptr;
        m_finish.reset();
        m_mgr.reset();
        m_party.reset();
        BookLog_Delete();
        CpuParam_Destroy();
        CpuParam_SetAnswerRate(-1);
        delete g_pGameParam;
        g_pGameParam = nullptr;
    }

    // The current quiz kind and question (its index record read as a draw leaves it).
    void Kind(int32_t kind, int32_t id = 1000000) { Mgr()->PrepareQuestion(kind, id); }
    // The mode as the factory makes it, held by the manager as its quiz task.
    template <class T>
    T* Make(int32_t seed, int32_t tutorial = 0, int32_t id = 1000000)
    {
        T* m = new T(Mode(), id, seed, tutorial);
        Mgr()->m_pQuizTask = m;
        Mgr()->m_iQuizEnded = 0;
        Mgr()->m_iEvent1 = 0;
        return m;
    }
    // A frame, then the party session's gate hands on what was sent.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; i++) {
            PanelEnv::Step();
            if (m_eachFrame) {
                m_eachFrame();
            }
            m_party->Dispatch();
        }
    }
    // Work of each frame outside the stepped tree (the quiz manager's own tasks, such as its sub
    // object, which the manager of these tests does not run).
    void EachFrame(std::function<void()> work) { m_eachFrame = std::move(work); }
    int32_t Result() { return Mgr()->m_iEvent1; }
    int32_t Ended() { return Mgr()->m_iQuizEnded; }
    // The quiz's points booked by kind 3 (own, rival), before the point scale.
    int32_t OwnAccount() { return Mgr()->m_aAccum[0]; }
    int32_t RivalAccount() { return Mgr()->m_aAccum[1]; }

    // Steps until the condition holds (checked before each frame); the frames it took, -1 past max.
    int32_t StepUntil(const std::function<bool()>& done, int32_t max = 3000)
    {
        for (int32_t i = 0; i <= max; i++) {
            if (done()) {
                return i;
            }
            Step();
        }
        return -1;
    }
    // A press of the buzzer switch, read by the board in the next frame (a second press needs a
    // frame released between).
    void Press() { Screen().Press(wztest::SWITCH_A); }
    // A CPU opponent in the rival seat (fake: shown as a human).
    void CpuRival(int32_t fake = 0)
    {
        Rival().m_iPlayerType = 3;
        Rival().m_iFakeCpu = fake;
    }
    // A CPU file of one row (of the given rank class) and one set whose parameters take the given
    // values, made current.
    void CpuParams(const std::map<int32_t, double>& params, int32_t rankClass = 0)
    {
        QuizPack::CpuParamText t;
        t.rows = {QuizPack::CsvLine(QuizPack::CpuRow(0, rankClass, 0, 1.0))};
        std::vector<double> set = QuizPack::CpuSet(0);
        for (const auto& [n, v] : params) {
            set[size_t(n)] = v;
        }
        t.sets = {QuizPack::CsvLine(set)};
        SysRoot_MakeDirs("/data/cpu/");
        wztest::WriteFile(Host("/data/cpu/cpuparam35.ini"), t.Build());
        wztest::WriteFile(Host("/data/cpu/cpuparam_sub35.ini"), QuizPack::SampleCpuSubParam(1).Build());
        CpuParam_Create(Top());
        CpuParam_Load(0);
    }
    // The play log so far, one entry a line.
    std::vector<std::string> BookLines()
    {
        if (CBookLog* b = BookLog_Get(); b != nullptr && b->m_pFile != nullptr) {
            fflush(b->m_pFile);
        }
        std::ifstream in(Host(BookLog_GetPath()));
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) {
            lines.push_back(l);
        }
        return lines;
    }
    bool Logged(const std::string& line)
    {
        for (const std::string& l : BookLines()) {
            if (l == line) {
                return true;
            }
        }
        return false;
    }
    // The own (rival 0) or the rival's statistics record of a two-player kind.
    static const VSKindPlayData* Stats(int32_t rival, int32_t kind)
    {
        const CPlayerData* p = rival != 0 ? Game_GetRivalPlayerData() : Game_GetMyPlayerData();
        return p != nullptr ? &p->m_aTwoPlayerStats.Rec[kind] : nullptr;
    }
    std::string Host(const std::string& sys) { return SysRoot_Path(sys); }

private:
    std::unique_ptr<ptssntest::ScopedSession> m_party;
    std::function<void()> m_eachFrame;
    // The one-against-one match and its quiz-finish task.
    std::unique_ptr<gametest::ScopedGameMgr> m_mgr;
    std::unique_ptr<gametest::ScopedQuizFinish> m_finish;

public:
    // A quiz message of the rival cabinet (member 1, a human) as the battle server relays it: code,
    // values A and B, with this quiz's sequence byte; the rival's member id in the message is 1, or
    // 0 when this cabinet is not the game master; withoutSequence: a message of no quiz.
    void PushRivalMessage(uint8_t code, int32_t a, int32_t b, bool withoutSequence = false)
    {
        m_party->SetHumans(0x3);
        const int32_t sender = Game().m_GameMaster ? 1 : 0;
        const int32_t seq = withoutSequence ? QUIZCOMM_NO_SEQUENCE : QuizComm_GetSequenceByte();
        const int32_t w[3] = {int32_t(code) | (sender << 8) | (seq << 16), a, b};
        PushRivalRecord(REFLECT_ETC_SEQUENCE, w);
    }
    // A record of any reflect kind with three values from the rival cabinet, as relayed.
    void PushRivalRecord(int32_t kind, const int32_t w[3])
    {
        m_party->SetHumans(0x3);
        m_party->Relay(1, kind, w, 3);
        m_party->Dispatch();
        m_party->SetHumans(0x1);
    }
};

} // namespace racetest
