// panels_testing.h -- the quiz modes and answer panels over the screen kit: the task tree and its
// recorders, a CGame of its own, the quiz manager's game half with quiz file 1 written by
// tools/quizpack, the panels'
// touch groups and the typing dictionary of the development data, and the stand-ins of the game,
// the match managers, the party session and the screens reset
//
//   paneltest::PanelEnv env;
//   env.Questions({QuizPack::Question...}, {format...});     // ids 1000000, 1000001, ...
//   auto* panel = new CAnswerPanelYontaku(env.Mode());       // under a task standing for the mode
//   env.Touch(512, 400); env.Step();
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "devices/touchpanel.h"
#include "displays/ingame/traininghud.h"
#include "displays/ingame/tutorial.h"
#include "displays/ingame/tutorial_testing.h"
#include "displays/quizscreen/quizwindow.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/events/events_testing.h"
#include "game/game.h"
#include "game/game_testing.h"
#include "game/gamemgr.h"
#include "game/matchcalls_testing.h"
#include "game/netcheckmgr.h"
#include "game/partysession.h"
#include "graphicscore/jbrandom.h"
#include "panelwriter.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/panels/typingdict.h"
#include "quizdata/quiz_testing.h"
#include "quizpackwriter.h"
#include "resource/databank.h"
#include "testing/screenkit.h"
#include "tools/devdata/ruleboardsdata.h"
#include "tools/devdata/touchareadata.h"
#include "wormpanelwriter.h"

namespace paneltest {

// A doubles question of two blanks, three candidates each: the blanks' lists
// "row|column|right|wrong|wrong|wrong".
inline QuizPack::Question PairQuestion()
{
    QuizPack::Question q;
    q.texts[0] = "Q";
    q.texts[1] = "A:____ B:____";
    q.choices = {{0, -1, 0, "1|3|RA|WA1|WA2|WA3"}, {0, -1, 0, "1|9|RB|WB1|WB2|WB3"}};
    return q;
}

// One display request as the quiz screen got it.
struct DisplayRequest {
    int32_t slot, action;
    int32_t data[5];
};

class PanelEnv {
public:
    // devices: the simulated cabinet (its switches press the buzzer) before the panel's task.
    explicit PanelEnv(bool devices = false)
    {
        Reset();
        Requests().clear();
        ScrDspMgr_SetRequestHook([](const ScrDspRequestCall& c) {
            DisplayRequest r = {c.slot, c.action, {c.words[0], c.words[1], c.words[2], c.words[3], c.words[4]}};
            Requests().push_back(r);
        });
        // The links as the program and the game root fill them (the quiz env reset them).
        Game_InstallServices();
        QuizMgr_Links().tutorialRunning = Tutorial_IsRunning;
        // A one-against-one league match: the rival in seat 1, this cabinet its game master.
        m_game->m_GameType = GAMETYPE_LEAGUE;
        m_game->m_RivalSeat = 1;
        m_game->m_GameMaster = 1;
        m_game->m_Seat[1].m_iPlayerType = 0; // no rival player until a test seats one
        m_quiz.WriteShippedList(quiztest::QuizEnv::PackList(""));
        m_quiz.Mgr()->LoadPackList(1);
        SysRoot_MakeDirs("/data/touchpanel/");
        SysRoot_MakeDirs("/data/quizext/");
        wzdev::WriteTouchAreas(m_quiz.Host("/data/touchpanel/touchpanel.tpc"), QuizPack::PanelTouchGroups());
        TypingDict(QuizPack::DevTypingDict());
        SysRoot_MakeDirs("/data/wormpanel/");
        QuizPack::WriteWormPatterns(m_quiz.Host("/data/wormpanel/"), QuizPack::DevWormRows(), QuizPack::DevWormSets());
        if (devices) {
            m_screen.UseDevices();
        }
        TouchPanel_CreateTask(&m_top);
        m_mode = new PnTask(&m_top);
    }
    ~PanelEnv()
    {
        TouchPanel_SetTouch(0, 0, 0);
        TouchPanel_Destroy();
        m_top.KillChildren();
        ScrDspMgr_SetRequestHook(nullptr);
        Reset();
    }
    PanelEnv(const PanelEnv&) = delete;
    PanelEnv& operator=(const PanelEnv&) = delete;

    // Quiz file 1 of these questions with their index records' formats (byte 8); question i is
    // id 1000000 + i.
    void Questions(const std::vector<QuizPack::Question>& questions, const std::vector<uint8_t>& formats = {})
    {
        Questions(questions, formats, {}, {});
    }
    // The same with the set's whole image files (none: the writer's samples) and credit lines.
    void Questions(const std::vector<QuizPack::Question>& questions, const std::vector<uint8_t>& formats,
                   const std::vector<std::vector<uint8_t>>& images,
                   const std::vector<std::pair<int32_t, std::string>>& credits)
    {
        QuizPack::QuizSet set;
        set.imageFiles = images;
        set.credits = credits;
        set.fileNumber = 1;
        set.version = 3500;
        set.base = 1;
        set.questions = questions;
        for (size_t i = 0; i < questions.size(); i++) {
            set.index.push_back(QuizPack::IndexRecord(uint32_t(100001 + i), i < formats.size() ? formats[i] : 1, 0, 0));
        }
        QuizPack::WriteQuizSet(m_quiz.Shipped(), set);
        QuizSlotInfo& s = m_quiz.Mgr()->m_PackList.slots[0];
        s.active = 1;
        s.count = int32_t(questions.size());
    }
    // The typing dictionary files of the source, read at the next use.
    void TypingDict(const QuizPack::TypingDictSource& source)
    {
        QuizPack::WriteTypingDict(m_quiz.Host("/data/quizext/"), source);
        TypingDict_Reset();
    }
    std::string QuizExt(const char* name) { return m_quiz.Host("/data/quizext/") + name; }
    // The host path of a system path under the test's root ("/data/wormpanel/..." included).
    std::string Host(const std::string& sys) { return m_quiz.Host(sys); }
    // The banks written and loaded (the panels' boards find their layouts in them).
    void UseBanks(const wzbank::Drive& d)
    {
        m_screen.UseBanks(d);
        for (const wzbank::Bank& b : d.banks) {
            DataBankMgr_ReqLoad(b.name.c_str(), 0, 0);
        }
        DataBankMgr_Flush();
    }
    void Touch(float x, float y) { TouchPanel_SetTouch(1, x, y); }
    void Untouch() { TouchPanel_SetTouch(0, 0, 0); }
    // A touch held for one frame, then a frame without it.
    void Tap(float x, float y)
    {
        Touch(x, y);
        Step();
        Untouch();
        Step();
    }
    void Step(int frames = 1) { m_screen.Step(frames); }
    PnTask* Mode() { return m_mode; }
    CGame& Game() { return *m_game; }
    CPlayerData& Rival() { return m_game->m_Seat[1]; }
    PnTask* Top() { return &m_top; }
    wztest::ScreenEnv& Screen() { return m_screen; }
    CQuizMgr* Mgr() { return m_quiz.Mgr(); }
    // The quiz manager's own tree, where the quiz tasks it creates run (Step runs the screen's).
    quiztest::QuizEnv& QuizData() { return m_quiz; }
    static std::vector<DisplayRequest>& Requests()
    {
        static std::vector<DisplayRequest> r;
        return r;
    }
    // The sounds played with this path, in order.
    std::vector<SoundPlayCall> Played(const std::string& path)
    {
        std::vector<SoundPlayCall> out;
        for (const SoundPlayCall& c : m_screen.Sounds().Calls()) {
            if (c.path == path) {
                out.push_back(c);
            }
        }
        return out;
    }

private:
    static void Reset()
    {
        Match_StandIn() = MatchStandIn();
        PartySession_Kill();
        NetCheckMgr_Kill();
        tuttest::Run(0, -1);
        TrainingHud_SetScene(nullptr);
        eventtest::DropList();
        QuizComm_ResetRings();
        TypingDict_Reset();
        jbSetRandomSeed(0x5EED);
    }

    MatchCallRecorder m_calls; // what the match managers took
    wztest::ScreenEnv m_screen{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    quiztest::QuizEnv m_quiz{QuizMgr_Create};
    gametest::ScopedGame m_game;
    PnTask m_top{m_screen.Controller()};
    PnTask* m_mode = nullptr;
};

// The doubles panels' boards and the pair question (id 1000000) in the env.
inline void UsePairQuestion(PanelEnv& env)
{
    wzbank::Drive banks;
    wzdev::AddRuleBoardBanks(&banks);
    env.UseBanks(banks);
    env.Questions({PairQuestion()});
}

} // namespace paneltest
