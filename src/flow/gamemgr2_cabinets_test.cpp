// gamemgr2_cabinets_test.cpp -- four cabinet processes, each with its own network manager,
// store-master link, party session and four-player match manager, on one stand-in battle relay:
// the managers run from their start in step (every mode the party master announces taken on
// every cabinet once its own wait has passed), draw the same round schedule from the party's
// match seed and take the master's first quiz packet alike
//
// The test program runs itself as each cabinet (FourCabinetProcess.Run, skipped unless the
// parent hands it WZ_FOUR_CABINET="<port> <index> <result file>"). The cabinets' frames go in
// lock-step (cabinets_testing.h); from the handshake on their clocks move a frame's time a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <sys/wait.h>
#include <time.h>

#include "app/frametimer.h"
#include "displays/chara/chrseats_testing.h"
#include "displays/widgets/charatouch.h"
#include "flow/gamemgr2_flow.h"
#include "game/cabinets_testing.h"
#include "game/gamemgr2.h"
#include "game/netcheckmgr_task.h"
#include "gameparam/gameparam.h"
#include "host/frameclock.h"
#include "hostsim/master/battlerelay.h"
#include "netcmd/netrecords.h"
#include "quiz/game/charatouchtask.h"
#include "testing/screenkit.h"
#include "testing/testing.h"

namespace {

using cabinettest::Starting;

constexpr int32_t kSession = 0x6B6B;
constexpr int32_t kReadyMark = 994;
constexpr uint64_t kSeeds[4] = {0x0F0E0D0C0B0A0908ull, 0x1234567812345678ull, 0xCAFEF00DCAFEF00Dull, 77};
constexpr int32_t kKind = 17; // avoid the same answer, every round
constexpr int32_t kQuizzes = 4;
constexpr int64_t kFrames = 3600; // to the first quiz
// With the round's genre select: its groups' load limit, the explanation, the picks' time-out.
constexpr int64_t kGenreFrames = 7200;

// --- one cabinet

class FourCabinet {
public:
    FourCabinet(const cabinettest::CabinetArgs& args, bool genreSelect)
        : m_out(args.out), m_link(args), m_genreSelect(genreSelect)
    {
        m_saved = g_pGameParam;
        g_pGameParam = &m_params;
        for (int32_t r = 0; r < 3; ++r) {
            m_game.G().m_VsQuizKind[r] = kKind;
            m_params.QuizNumFour_Tbl[r][kKind - 16] = kQuizzes;
        }
        m_game.G().m_VsQuizParam[0] = genreSelect ? 1 : 0;
        if (genreSelect) {
            // In the game mode the genre records go through the party session, as in play.
            new wztest::RecordingModeControl(&m_modeTree, MODE_GAME);
        }
        m_game.SetGameType(GAMETYPE_FOUR);
        FrameTimer_Create(&FRAMETIMER_GAME_SETTING);
    }
    ~FourCabinet()
    {
        delete g_pGameMgr2;
        g_pGameParam = m_saved;
        FrameTimer_Destroy();
    }
    FourCabinet(const FourCabinet&) = delete;
    FourCabinet& operator=(const FourCabinet&) = delete;

    int Run()
    {
        std::ofstream out(m_out);
        if (!m_link.JoinParty(m_clock, out)) {
            return 1;
        }
        const int32_t own = PartySession_GetMyMemberNo();
        m_game.SetMyMemberNo(own);
        out << "member " << own << "\nmaster " << PartySession_FindMaster(*g_pPartySession) << "\n";
        // Every cabinet's manager stands before the first command goes out (the game flows start
        // the match in step).
        GameMgr2_ClearModeEnd();
        m_seats.Ready(4); // the seats the match intro builds
        // The character touch reads the party's channel the handshake uses: made first, its
        // announcements off until every cabinet is ready (the manager then keeps this one).
        CharaTouch_Create(m_link.Root());
        CharaTouch_SetOtherEnable(0);
        GameMgr2_Create(m_link.Root());
        if (!m_link.Handshake(kReadyMark)) {
            out << "no ready\n";
            return 1;
        }
        CharaTouch_SetOtherEnable(1);
        const bool reached = Play();
        GameMgr2& g = *g_pGameMgr2;
        out << "modes";
        for (int32_t mode : m_modes) {
            out << " " << mode;
        }
        out << "\nseed " << g.m_Seed << "\n";
        const RoundSchedule2& s = g.m_Schedule[0];
        out << "schedule " << s.quizKind << " " << s.quizCount;
        for (int32_t i = 0; i < s.quizCount && i < GAMEMGR2_QUIZZES; ++i) {
            out << " " << s.genre[i] << ":" << s.chooser[i] << ":" << s.quizId[i];
        }
        out << "\nquiz " << g.m_QuizNo << " " << g.m_QuizKind << " " << g.m_QuizGenre << " " << g.m_Difficulty << " "
            << g.m_Level << " " << g.m_QuestionId << " " << g.m_QuestionSeed << " " << g.m_LastQuiz << "\n";
        out << "genres";
        for (int32_t m = 0; m < 4; ++m) {
            out << " " << g.m_Genre[0][m];
        }
        out << "\ndown " << NetCheckMgr_IsDown() << "\n";
        if (NetCheckMgr_IsDown() != 0) {
            out << "reason " << g_pNetCheckMgr->m_Reason << "\n";
        }
        out << "early " << m_early << "\ncommands " << m_commands << "\n";
        if (!reached) {
            out << "stuck " << g.m_Mode << " " << g.m_SubState << "\n";
            return 1;
        }
        return m_link.Leave(out) ? 0 : 1;
    }

private:
    // Frames until the party master's command to play the first quiz has come in (the quiz itself
    // is not played here): the clock moves a frame's time and the frame timer one frame. Each
    // command run is checked against its wait.
    bool Play()
    {
        GameMgr2& g = *g_pGameMgr2;
        m_modes.push_back(g.m_Mode);
        FrameClock_SetDelta(1.0f, 1);
        const int64_t frames = m_genreSelect ? kGenreFrames : kFrames;
        for (int64_t frame = 0; !QuizCommandIn(g) && !m_link.Lost() && frame < frames; ++frame) {
            m_clock.Advance(cabinettest::kFrameUs);
            // The command the frame may run: the one waiting, or else the next in the ring.
            const bool waiting = g.m_CmdWaiting != 0;
            const int32_t read = g.m_CmdRead;
            const GameMgr2Command next = waiting ? g.m_CurCmd : g.m_Cmd[read];
            const bool queued = waiting || read != g.m_CmdWrite;
            m_link.Frame();
            if (g.m_Mode != m_modes.back()) {
                m_modes.push_back(g.m_Mode);
            }
            if (queued && g.m_CmdWaiting == 0 && (waiting || g.m_CmdRead != read)) {
                CNetTimeValue since;
                since.SetNow();
                since.Subtract(next.received);
                m_early += CNetTimeValue::Compare(since, next.wait) > 0 ? 0 : 1;
                ++m_commands;
            }
        }
        return QuizCommandIn(g);
    }
    // The command waiting or one in the ring enters VSQUIZ2 (it runs no sooner than the frame
    // after its receipt: a wait is never nothing).
    static bool QuizCommandIn(const GameMgr2& g)
    {
        auto isQuiz = [](const GameMgr2Command& c) { return c.code == 0 && c.value == GM2_VSQUIZ2; };
        bool in = g.m_CmdWaiting != 0 && isQuiz(g.m_CurCmd);
        for (int32_t i = g.m_CmdRead; i != g.m_CmdWrite; i = (i + 1) % g.m_CmdCapacity) {
            in = in || isQuiz(g.m_Cmd[i]);
        }
        return in;
    }

    wztest::ScopedManualClock m_clock{int64_t(1236182523) * netcmdtest::kSec};
    partytest::GameContext m_game;
    GameParam m_params;
    GameParam* m_saved = nullptr;
    std::string m_out;
    cabinettest::CabinetLink m_link;
    chratest::ReadySeats m_seats{m_link.Root()};
    std::vector<int32_t> m_modes;
    int32_t m_commands = 0;
    int32_t m_early = 0; // commands run before their wait had passed
    bool m_genreSelect = false;
    PnTaskSystem m_modeTree; // the mode controller's, never stepped
};

TEST(FourCabinetProcess, Run)
{
    cabinettest::RunCabinetProcess<FourCabinet>("WZ_FOUR_CABINET", "a cabinet of FourCabinets runs here, started by it",
                                                false);
}

TEST(FourGenreCabinetProcess, Run)
{
    cabinettest::RunCabinetProcess<FourCabinet>(
        "WZ_FOUR_GENRE_CABINET", "a cabinet of FourCabinets' genre select runs here, started by it", true);
}

// --- the parent

// n cabinets (members 4 - n to 3 the humans, the rest CPUs) to the first quiz.
void RunToTheFirstQuiz(int32_t n)
{
    wztest::TempDir dir;
    cabinettest::FourParty party(cabinettest::FourParty::Config(n, kSession, kSeeds), "WZ_FOUR_CABINET",
                                 "FourCabinetProcess.Run", dir.Path());
    auto lines = party.Play(kFrames + 1200);
    ASSERT_EQ(lines.size(), size_t(n)) << "each cabinet its own member";
    ASSERT_EQ(lines.begin()->first, 4 - n);
    const auto& a = lines.begin()->second;
    // The start, the round's set-up and the tutorial no one has seen run on each cabinet alone;
    // the title match's end, the quiz packet and the quiz come as the party master's commands.
    const std::string modes = " " + std::to_string(GM2_FOURINIT) + " " + std::to_string(GM2_FOURSTART) + " " +
                              std::to_string(GM2_ROUNDINIT) + " " + std::to_string(GM2_TUTORIAL) + " " +
                              std::to_string(GM2_TUTORIALEND) + " " + std::to_string(GM2_TITLEMATCH) + " " +
                              std::to_string(GM2_TITLEMATCHEND) + " " + std::to_string(GM2_ROUNDSTART) + " " +
                              std::to_string(GM2_QUIZSTART_PRE) + " " + std::to_string(GM2_QUIZSTART);
    for (const auto& [member, l] : lines) {
        SCOPED_TRACE("member " + std::to_string(member));
        EXPECT_EQ(Starting(l, "done").size(), 1u);
        EXPECT_EQ(Starting(l, "down "), std::vector<std::string>{"0"});
        EXPECT_EQ(Starting(l, "early "), std::vector<std::string>{"0"}) << "a command ran before its wait";
        EXPECT_EQ(Starting(l, "commands "), std::vector<std::string>{"2"}) << "TITLEMATCHEND and the quiz packet";
        EXPECT_EQ(Starting(l, "master "), std::vector<std::string>{std::to_string(4 - n)}) << "the lowest human";
        EXPECT_EQ(Starting(l, "modes"), std::vector<std::string>{modes});
        // One seed (the party's second, advanced by the draw) and one schedule everywhere.
        ASSERT_EQ(Starting(l, "seed ").size(), 1u);
        EXPECT_NE(Starting(l, "seed ")[0], std::to_string(kSeeds[1]));
        EXPECT_EQ(Starting(l, "seed "), Starting(a, "seed "));
        EXPECT_EQ(Starting(l, "schedule "), Starting(a, "schedule "));
        EXPECT_EQ(Starting(l, "quiz "), Starting(a, "quiz "));
    }
    // The round: kind 17, four drawn quizzes, no regular genre twice in a row; the packet names
    // quiz 0 of kind 17 in the schedule's first genre.
    ASSERT_EQ(Starting(a, "schedule ").size(), 1u);
    std::istringstream schedule(Starting(a, "schedule ")[0]);
    int32_t kind = 0, quizzes = 0;
    schedule >> kind >> quizzes;
    EXPECT_EQ(kind, kKind);
    ASSERT_EQ(quizzes, kQuizzes);
    std::vector<int32_t> genres;
    for (std::string cell; schedule >> cell;) {
        genres.push_back(std::stoi(cell.substr(0, cell.find(':'))));
        EXPECT_EQ(std::stoi(cell.substr(cell.find(':') + 1)), CHOOSER_DRAWN) << cell;
        if (genres.size() > 1) {
            EXPECT_NE(genres.back(), genres[genres.size() - 2]) << "no regular genre twice in a row";
        }
    }
    ASSERT_EQ(genres.size(), size_t(kQuizzes));
    ASSERT_EQ(Starting(a, "quiz ").size(), 1u);
    std::istringstream quiz(Starting(a, "quiz ")[0]);
    int32_t no = -1, quizKind = 0, genre = -1;
    quiz >> no >> quizKind >> genre;
    EXPECT_EQ(no, 0);
    EXPECT_EQ(quizKind, kKind);
    EXPECT_EQ(genre, genres[0]);
}

// Four humans; two humans and two CPUs (the master counts the CPUs' mode ends as done).
TEST(FourCabinets, TheCabinetsRunTheMatchManagerInStepToTheFirstQuiz)
{
    for (int32_t n : {4, 2}) {
        SCOPED_TRACE(std::to_string(n) + " cabinets");
        RunToTheFirstQuiz(n);
    }
}

// Two humans and two CPUs through the round's genre select: each human's pick goes out as a genre
// record, the party master picks for the CPUs, and every cabinet holds the same four genres.
TEST(FourCabinets, TheGenreSelectHoldsTheSameFourGenresOnEveryCabinet)
{
    wztest::TempDir dir;
    cabinettest::FourParty party(cabinettest::FourParty::Config(2, kSession, kSeeds), "WZ_FOUR_GENRE_CABINET",
                                 "FourGenreCabinetProcess.Run", dir.Path());
    auto lines = party.Play(kGenreFrames + 1200);
    ASSERT_EQ(lines.size(), 2u);
    const auto& a = lines.begin()->second;
    ASSERT_EQ(Starting(a, "genres ").size(), 1u);
    std::istringstream in(Starting(a, "genres ")[0]);
    int32_t n = 0;
    for (int32_t g = -1; in >> g; ++n) {
        EXPECT_GE(g, 0);
        EXPECT_LE(g, 8);
    }
    EXPECT_EQ(n, 4);
    for (const auto& [member, l] : lines) {
        SCOPED_TRACE("member " + std::to_string(member));
        EXPECT_EQ(Starting(l, "done").size(), 1u);
        EXPECT_EQ(Starting(l, "down "), std::vector<std::string>{"0"});
        ASSERT_EQ(Starting(l, "modes").size(), 1u);
        EXPECT_NE(Starting(l, "modes")[0].find(" " + std::to_string(GM2_GENRESELECT) + " "), std::string::npos);
        EXPECT_EQ(Starting(l, "genres "), Starting(a, "genres "));
        EXPECT_EQ(Starting(l, "schedule "), Starting(a, "schedule "));
        EXPECT_EQ(Starting(l, "quiz "), Starting(a, "quiz "));
    }
}

} // namespace
