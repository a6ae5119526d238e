// vsmatch_testing.h -- a whole one-against-one VS on one cabinet: the quiz manager's game half over
// a quiz file written by tools/quizpack, the parameter file written by its writer with the tables
// a VS reads, a scripted quiz mode from the modes' factory, the match manager and the quiz-finish
// task in a tree of their own, frame by frame on the manual clock (tests and benchmarks only)
//
//   vstest::VsRig rig({/*kind*/ 0, /*quizzes*/ 20});
//   rig.Seat({0, 1, true});                // the own member 0 against a CPU as member 1
//   rig.Start();                           // the GAME sequence's quiz-finish task and GameMgr
//   while (!rig.Ended()) { party.Frame(); rig.Frame(); }
//
// The script both cabinets play: every player presses its buzzer PressTime after the question
// started (distinct for two members, at least 1 s: both cabinets have started it by then, on a
// loaded machine too); the earlier one gets the answer right and answers it (right or wrong by
// Correct). The mode adds the points of the quiz type to the holder of the right and ends the
// question.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/frametimer.h"
#include "displays/ingame/standins_testing.h"
#include "flow/gamemgr_flow.h"
#include "flow/scrdispqueue.h"
#include "game/party_testing.h"
#include "game/quizfinish_task.h"
#include "gameparam/gameparam_testing.h"
#include "gameparamwriter.h"
#include "host/clock.h"
#include "host/frameclock.h"
#include "quiz/game/quizplaymgr.h"
#include "quizdata/quiz_testing.h"
#include "quizpackwriter.h"
#include "screens/flow/storegenreselect.h"

namespace vstest {

// ---- the script

// The press time (1/100 s) of a member on a question: 100-310, never equal for two members
// (at least 1.04 s apart).
inline int32_t PressTime(int32_t question, int32_t member)
{
    const uint32_t base = (uint32_t(question) * 2654435761u >> 7) % 211u;
    return 100 + int32_t((base + 107u * uint32_t(member)) % 211u);
}
// Whether a member answers a question right.
inline bool Correct(int32_t question, int32_t member) { return ((question >> 1) + 3 * member) % 4 != 0; }
// The quiz modes' points of a kind: a right answer, a wrong one (kinds 0 and 2).
inline int32_t PointsRight(int32_t kind) { return kind == 2 ? 5 : 10; }
inline int32_t PointsWrong(int32_t kind) { return kind == 0 ? -10 : 0; }
// The quiz outcome codes the script's mode reports.
enum : int32_t { OUT_OWN_RIGHT = 1, OUT_RIVAL_RIGHT = 2, OUT_OWN_WRONG = 3, OUT_RIVAL_WRONG = 4 };

// What the script gives members 0 and 1 over a VS's questions: the scores and right answers.
// The holder of a question is the earlier press unless forced (by quiz number, -1 none); the
// last quiz counts `lastRate` times.
struct ScriptResult {
    int32_t score[2] = {};
    int32_t right[2] = {};
};
inline ScriptResult Expected(const std::vector<int32_t>& ids, int32_t kind, int32_t lastRate = 1,
                             const std::vector<int32_t>& forced = {})
{
    ScriptResult r;
    for (size_t i = 0; i < ids.size(); ++i) {
        const int32_t id = ids[i];
        int32_t holder = PressTime(id, 0) < PressTime(id, 1) ? 0 : 1;
        holder = i < forced.size() && forced[i] >= 0 ? forced[i] : holder;
        const bool ok = Correct(id, holder);
        r.score[holder] += (ok ? PointsRight(kind) : PointsWrong(kind)) * (i + 1 == ids.size() ? lastRate : 1);
        r.right[holder] += ok ? 1 : 0;
    }
    return r;
}

// The scripted mode: presses, waits for the answer right (or decides it against a CPU), books the
// points and ends the question.
class ScriptedQuiz : public PnTask {
public:
    ScriptedQuiz(PnTask* parent, int32_t question) : PnTask(parent), m_question(question) {}
    void Update() override
    {
        if (m_done) {
            return;
        }
        const int64_t now = Clock_NowMicro();
        m_start = m_start < 0 ? now : m_start;
        const int32_t own = Game_GetMyMemberNo(), rival = Game_GetVsRivalNo();
        const int32_t mine = PressTime(m_question, own), theirs = PressTime(m_question, rival);
        const bool cpu = Game_GetRivalPlayerType() == PLAYERTYPE_CPU;
        // 1/100 s since the start; against a CPU the earlier press decides.
        if ((now - m_start) / 10000 < (cpu ? std::min(mine, theirs) : mine)) {
            return;
        }
        int32_t holder;
        if (cpu) {
            holder = mine < theirs ? own : rival;
        } else {
            if (!m_pressed) {
                QuizFinishSync_Command(1, mine);
                m_pressed = true;
                return;
            }
            const int32_t turn = QuizFinishSync_Query(6, nullptr);
            if (turn == 0) {
                return;
            }
            holder = turn == 1 ? own : turn == 2 ? rival : -1;
        }
        const int32_t kind = GameMgr_GetQuizKind();
        const bool right = holder >= 0 && Correct(m_question, holder);
        const int32_t points = right ? PointsRight(kind) : PointsWrong(kind);
        if (holder >= 0) {
            const int32_t side = holder == own ? 2 : 3;
            // The quiz's points: the match manager's score add applies them at the quiz's end.
            QuizMgr_Event(side, points, 0, 3);
            GameMgr_SetQuizOutcome(holder == own ? (right ? OUT_OWN_RIGHT : OUT_OWN_WRONG)
                                                 : (right ? OUT_RIVAL_RIGHT : OUT_RIVAL_WRONG));
        }
        QuizFinishSync_SetMyAnswerTime(mine);
        QuizFinishSync_SetRivalAnswerTime(theirs);
        QuizMgr_Event(0, 0, 0, 0);
        m_done = true;
    }

private:
    int32_t m_question;
    int64_t m_start = -1;
    bool m_pressed = false;
    bool m_done = false;
};

// ---- the quiz file

// Quiz file 1: four answer formats (kind 0's 4; kind 2's 1, 7 and 15), each in every genre and
// level twice, one serial on the hundreds and one off them. Question i's record follows from i.
constexpr int32_t kQuestions = 384;
inline int32_t FormatOf(int32_t i)
{
    static const int32_t kFormats[4] = {4, 1, 7, 15};
    return kFormats[i / 96 % 4];
}
inline int32_t GenreOf(int32_t i) { return i % 96 / 12; }
inline int32_t LevelOf(int32_t i) { return i % 12 / 2; }
inline uint32_t SerialOf(int32_t i) { return uint32_t(i + 1) * 100u + (i % 2 != 0 ? 37u : 0u); }
// The index level of a question id of the file (what the drawn question's report carries).
inline int32_t IndexLevelOf(int32_t id) { return id / 1000000 == 1 ? LevelOf(id % 1000000) : 0; }

inline void WriteQuizFile(quiztest::QuizEnv& env)
{
    env.WriteShippedList(quiztest::QuizEnv::PackList(""));
    env.Mgr()->LoadPackList(1);
    QuizPack::QuizSet set = QuizPack::SampleSet(1, 3500, kQuestions);
    for (int32_t i = 0; i < kQuestions; ++i) {
        set.index[size_t(i)] =
            QuizPack::IndexRecord(SerialOf(i), uint8_t(FormatOf(i)), uint8_t(GenreOf(i)), uint8_t(LevelOf(i)));
    }
    QuizPack::WriteQuizSet(env.Shipped(), set);
    QuizSlotInfo* slots = env.Mgr()->m_PackList.slots;
    slots[0].active = 1;
    slots[0].count = kQuestions;
    slots[1].active = 0;
}

// ---- the parameter file

// A section's body: rows of values (each row one line).
inline std::string Body(const std::vector<std::vector<int32_t>>& rows)
{
    std::string s =
        "type = 0 " + std::to_string(rows.size()) + " " + std::to_string(rows[0].size()) + " -999999999 1999999999\r\n";
    for (size_t r = 0; r < rows.size(); ++r) {
        s += std::to_string(r) + " =";
        for (int32_t v : rows[r]) {
            s += " " + std::to_string(v);
        }
        s += "\r\n";
    }
    return s;
}
// A row of 13 quiz types holding v at kind and 0 elsewhere.
inline std::vector<int32_t> KindRow(int32_t kind, int32_t v)
{
    std::vector<int32_t> row(13, 0);
    row[size_t(kind)] = v;
    return row;
}

// ---- the VS

class VsRig {
public:
    struct Setup {
        int32_t kind = 0;    // quiz type of the VS (0 or 2)
        int32_t quizzes = 6; // LEAGUE's quizzes of the kind, the picks among them
        int32_t picks = 1;   // balls of each side's genre
        int32_t vs = 0;      // VS table entry (the seed is member (vs + 1) mod 4's)
    };
    // The own and the rival member, the rival a CPU, the own cabinet the master, the picks.
    struct Seats {
        int32_t own = 0;
        int32_t rival = 1;
        bool cpu = true;
        bool master = true;
        int32_t ownGenre = 3;
        int32_t rivalGenre = 6;
    };
    // What a cabinet saw of a question when it started.
    struct Quiz {
        int32_t no, type, genre, level, setting, id, seed, bonus, last, answerType;
    };

    explicit VsRig(const Setup& setup) : m_setup(setup)
    {
        FrameTimer_Create(&FRAMETIMER_GAME_SETTING);
        FrameClock_SetDelta(1.0f, 1);
        WriteQuizFile(m_quiz);
        m_game = std::make_unique<partytest::GameContext>();
        WriteParams();
        QuizMgr_SetModeFactory([](int32_t, PnTask* parent, int32_t id, int32_t, int32_t, int32_t) -> PnTask* {
            return new ScriptedQuiz(parent, id);
        });
    }
    ~VsRig()
    {
        ScrDispQueue_SetPartParent(nullptr);
        m_tree.reset();
        m_game.reset();
        QuizMgr_SetModeFactory(nullptr);
        GameParam_Finalize();
        FrameTimer_Destroy();
    }
    VsRig(const VsRig&) = delete;
    VsRig& operator=(const VsRig&) = delete;

    CGame& G() { return m_game->G(); }
    partytest::GameContext& Context() { return *m_game; }
    quiztest::QuizEnv& QuizData() { return m_quiz; }

    // A LEAGUE VS of the setup's entry between the two members.
    void Seat(const Seats& s)
    {
        m_seats = s;
        CGame& g = G();
        m_game->SetGameType(GAMETYPE_LEAGUE);
        m_game->SetMyMemberNo(s.own);
        g.m_VsTableIndex = g.m_VsNo = m_setup.vs;
        m_game->SetRival(s.rival);
        g.m_RivalSeat = s.rival;
        g.m_GameMaster = s.master ? 1 : 0;
        g.m_VsQuizKind[m_setup.vs] = m_setup.kind;
        g.m_VsRivalInfo[m_setup.vs][0] = s.ownGenre;
        g.m_VsRivalInfo[m_setup.vs][1] = s.rivalGenre;
        m_game->Me().m_iMemberNo = s.own;
        m_game->Seat(s.rival).m_iMemberNo = s.rival;
        m_game->SetSeatType(s.rival, s.cpu ? PLAYERTYPE_CPU : PLAYERTYPE_HUMAN);
        // The genre window's choices as the versus intro reads them (slot 0 the lower member), from
        // which it builds a LEAGUE VS's ball queue: both records come in to the intro's genre select.
        m_genreSlots[0] = s.own < s.rival ? s.ownGenre : s.rivalGenre;
        m_genreSlots[1] = s.own < s.rival ? s.rivalGenre : s.ownGenre;
    }
    // The GAME sequence's start of a one-against-one VS: the quiz-finish task, the mode-end
    // flags cleared, the manager. The quiz file is small: each VS may draw any of its questions.
    void Start()
    {
        m_quiz.Mgr()->m_iRecentCount = 0;
        m_tree = std::make_unique<PnTaskSystem>();
        PnTask* root = new PnTask(m_tree.get());
        // The staging's parts (the answer-type announcement) run in the match's tree.
        ScrDispQueue_SetPartParent(root);
        new CQuizFinishTask(root);
        GameMgr_ClearModeEndAll();
        GameMgr_Create(root, m_setup.kind, 1);
        m_modes = {g_pGameMgr->m_Mode};
        m_quizzes.clear();
        m_ran.clear();
        m_startSeed = g_pGameMgr->m_MatchSeed;
    }
    // One frame: the quiz manager's tree (the mode), then the match's; what changed is noted.
    void Frame()
    {
        m_quiz.Step();
        FrameMatch();
    }
    // The match's tree alone (the manager and the quiz-finish task).
    void FrameMatch()
    {
        const GameMgr* m = g_pGameMgr;
        const int32_t waiting = m != nullptr ? m->m_CmdWait : 0;
        const CNetTimeValue stamp = m != nullptr ? m->m_CurCmd.stamp : CNetTimeValue();
        FeedGenreSelect();
        gametest::StepTree(m_tree.get(), 1);
        Note();
        NoteCommand(waiting, stamp);
    }
    // A command the manager ran: how long after its receipt (µs), and the wait it had (µs).
    struct Ran {
        int64_t after, wait;
    };
    // The commands run since the last call.
    std::vector<Ran> TakeRan() { return std::move(m_ran); }
    // VSEND handed back to the game flow.
    bool Ended() const
    {
        return g_pGameMgr != nullptr && g_pGameMgr->m_Mode == GMMODE_VSEND && g_pGameMgr->m_Step == GMSTEP_DONE;
    }
    GameMgr& M() { return *g_pGameMgr; }
    const std::vector<int32_t>& Modes() const { return m_modes; }
    const std::vector<Quiz>& Quizzes() const { return m_quizzes; }
    uint64_t StartSeed() const { return m_startSeed; }

private:
    // The genre records of both slots, once into each genre select the versus intro makes.
    void FeedGenreSelect()
    {
        CV2StoreGenreSelect* select = StoreGenreSelect_Get();
        if (select != nullptr && select != m_fedSelect) {
            m_fedSelect = select;
            select->Store(0, m_genreSlots[0]);
            select->Store(1, m_genreSlots[1]);
        }
    }
    void WriteParams()
    {
        const int32_t k = m_setup.kind;
        QuizPack::GameParamIni ini;
        ini.bodies["QuizNumLeague_Tbl"] = Body({KindRow(k, m_setup.quizzes)});
        std::vector<std::vector<int32_t>> balls(13, std::vector<int32_t>(3, 0));
        balls[size_t(k)] = {m_setup.picks, m_setup.picks, m_setup.picks};
        ini.bodies["BallNum_Tbl"] = Body(balls);
        ini.bodies["SPBallType_Tbl"] = Body({KindRow(k, 2)}); // the last quiz x2.0 (never for kind 2)
        // No picture questions in the buzzer quiz's draws; kind 2's answer types drawn at quizzes 1
        // and 3, 40 % of them the plain one.
        ini.bodies["Hayaoshi_AnsTypeLot_Tbl"] = Body(std::vector<std::vector<int32_t>>(6, {0, 0}));
        ini.bodies["Bakuha_Lot_Timing_Tbl"] = Body({{1, 3}});
        ini.bodies["Bakuha_AnsTypeLot_Tbl"] = Body(std::vector<std::vector<int32_t>>(6, {30, 30, 30, 30}));
        wztest::WriteFile(m_quiz.Host("/shipped.ini"), ini.Build());
        paramtest::ReadShipped("/shipped.ini");
    }
    void Note()
    {
        const GameMgr* m = g_pGameMgr;
        if (m == nullptr) {
            return;
        }
        if (m->m_Mode != m_modes.back()) {
            m_modes.push_back(m->m_Mode);
            if (m->m_Mode == GMMODE_QUIZSTART) {
                m_quizzes.push_back({m->m_QuizNo, m->m_QuizType, m->m_Genre, m->m_QuizLevel, m->m_LevelSetting,
                                     m->m_QuizId, m->m_QuizSeed, m->m_BonusCode, m->m_LastQuiz, m->m_AnswerType});
            }
        }
    }

    // A command ran in the frame when the manager went from waiting to not, or took and ran
    // another one in it.
    void NoteCommand(int32_t waiting, const CNetTimeValue& stamp)
    {
        const GameMgr* m = g_pGameMgr;
        if (m == nullptr || m->m_CmdWait != 0 ||
            (waiting == 0 && m->m_CurCmd.stamp.m_iSec == stamp.m_iSec && m->m_CurCmd.stamp.m_iUsec == stamp.m_iUsec)) {
            return;
        }
        CNetTimeValue elapsed;
        elapsed.SetNow();
        elapsed.Subtract(m->m_CurCmd.stamp);
        m_ran.push_back({int64_t(elapsed.m_iSec) * 1000000 + elapsed.m_iUsec,
                         int64_t(m->m_CurCmd.delay.m_iSec) * 1000000 + m->m_CurCmd.delay.m_iUsec});
    }

    Setup m_setup;
    Seats m_seats;
    standintest::Script m_script;
    quiztest::QuizEnv m_quiz{QuizMgr_Create};
    std::unique_ptr<partytest::GameContext> m_game;
    std::unique_ptr<PnTaskSystem> m_tree;
    std::vector<int32_t> m_modes;
    std::vector<Quiz> m_quizzes;
    std::vector<Ran> m_ran;
    uint64_t m_startSeed = 0;
    int32_t m_genreSlots[2] = {-1, -1};
    const CV2StoreGenreSelect* m_fedSelect = nullptr;
};

} // namespace vstest
