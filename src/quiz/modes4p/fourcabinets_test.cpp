// fourcabinets_test.cpp -- four-player matches of cabinet processes on one stand-in battle relay,
// each cabinet with the program's links, its quiz manager over a quiz file of its own, the real
// quiz mode, the four-player match manager and quiz-finish task: the match manager runs from its
// start to the first quiz and the cabinets play the first round's quizzes (the
// avoid-the-same-answer quiz, kind 17) alike: the same picks of every seat (the CPUs' sent by the
// party master), results, scores by the quiz's rule, placings and answer times on every cabinet;
// the first quiz of a doubles match (the doubles avoid quiz, kind 32) the same way, its pair
// against the other on every cabinet (kind 32's sub object holds who avoids through the
// question), and of the explosion race (kind 34) with its field
//
// The test program runs itself as each cabinet (FourQuizCabinetProcess.Run, skipped unless the
// parent hands it WZ_FOUR_QUIZ_CABINET="<port> <result file>"). A cabinet's frames keep pace
// with real time: each moves its clock 1/60 s and starts no sooner than a quarter of that after
// the one before (on a slow machine the clock falls behind real time, never ahead by more).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/cabinets_testing.h"
#include "game/gamemgr2.h"
#include "game/internal/gamemgr2_internal.h"
#include "game/internal/netcheckmgr_internal.h"
#include "game/internal/quizfinish2_internal.h"
#include "game/param/gameparam.h"
#include "quiz/modes/doubles/pairamanojaku.h"
#include "quiz/modes/doubles/pairbakuha.h"
#include "quiz/modes4p/amanojaku4p.h"
#include "quiz/panels/panels_testing.h"
#include "quiz/panels/tatou.h"
#include "quiz/rules/amanojaku.h"
#include "quiz/submgr/pairbakuha.h"
#include "testing/testing.h"

namespace {

using cabinettest::RealMicros;
using cabinettest::Starting;

constexpr int32_t kSession = 0x4C4C;
constexpr int32_t kReadyMark = 990;
constexpr uint64_t kSeeds[4] = {0x0102030405060708ull, 0x3141592653589793ull, 0x2718281828459045ull, 5};
constexpr int32_t kQuizzes = 2;        // of a round
constexpr int32_t kAnswerCentis = 300; // the answer time: 3 s
constexpr int32_t kRealSeconds = 120;  // a generous limit: a run takes 4-8 s here
constexpr int64_t kFrameUs = 16667;
constexpr int64_t kSpeed = 4; // frames of game time run this many times faster than real time

// A match: its game type, the quiz kind of every round, the answer format of its questions and
// the quizzes played (1, or the whole first round). The parent hands it to the cabinets in
// WZ_FOUR_QUIZ_MATCH="<type> <kind> <format> <played>".
struct Match {
    int32_t gameType, kind, format, played;
};
constexpr Match kAvoid = {GAMETYPE_FOUR, 17, 2, 1};
constexpr Match kPairAvoid = {GAMETYPE_DOUBLES, 32, 2, 1};
constexpr Match kPairRace = {GAMETYPE_DOUBLES, 34, 16, 1}; // bomb questions of the race's draw
Match MatchOfEnv()
{
    Match m = kAvoid;
    const char* e = getenv("WZ_FOUR_QUIZ_MATCH");
    if (e != nullptr && sscanf(e, "%d %d %d %d", &m.gameType, &m.kind, &m.format, &m.played) != 4) {
        m = kAvoid;
    }
    return m;
}

// Quiz file 1: four eight-choice questions of the match's format in every genre and level (a
// draw's few tries find one), the first four choices of question i counted from i mod 8 correct.
constexpr int32_t kGenres = 9, kLevels = 6, kEach = 4;
void WriteQuizFile(paneltest::PanelEnv& env, int32_t format)
{
    std::vector<QuizPack::Question> questions;
    std::vector<std::array<uint8_t, 16>> index;
    for (int32_t i = 0; i < kGenres * kLevels * kEach; ++i) {
        QuizPack::Question q;
        q.texts[0] = "Q" + std::to_string(i);
        for (int32_t c = 0; c < 8; ++c) {
            q.choices.push_back({(c - i % 8 + 8) % 8 < 4 ? 0x1u : 0x0u, -1, 0, "C" + std::to_string(c)});
        }
        questions.push_back(q);
        index.push_back(QuizPack::IndexRecord(uint32_t(100001 + i), uint8_t(format), uint8_t(i / kEach / kLevels),
                                              uint8_t(i / kEach % kLevels)));
    }
    env.Questions(questions);
    QuizPack::QuizSet set;
    set.fileNumber = 1;
    set.version = 3500;
    set.base = 1;
    set.questions = questions;
    set.index = index;
    QuizPack::WriteQuizSet(env.QuizData().Shipped(), set);
}

// --- one cabinet

class QuizCabinet {
public:
    QuizCabinet(int port, const std::string& out) : m_out(out), m_link(port)
    {
        m_saved = g_pGameParam;
        g_pGameParam = &m_params;
        const int32_t k = m_match.kind;
        for (int32_t r = 0; r < 3; ++r) {
            m_env.Game().m_VsQuizKind[r] = k;
            if (m_match.gameType == GAMETYPE_DOUBLES) {
                m_params.W_QuizNum_Tbl[r][k - 32] = kQuizzes;
            } else {
                m_params.QuizNumFour_Tbl[r][k - 16] = kQuizzes;
            }
        }
        if (m_match.gameType == GAMETYPE_DOUBLES) {
            m_params.W_AnswerBaseTime_Tbl[k - 32] = kAnswerCentis;
        }
        for (auto& league : m_params.AnswerBaseTime4P_Tbl) {
            for (int32_t& t : league) {
                t = kAnswerCentis;
            }
        }
        for (auto& row : m_params.AmanojakuParam_Tbl) {
            row[0] = 100; // three correct places
        }
        CGame& g = m_env.Game();
        g.m_GameType = m_match.gameType;
        g.m_MyPlayerData.m_iActive = 1;
        for (CPlayerData& seat : g.m_Seat) {
            seat.m_iActive = 1;
            seat.m_iPlayerType = PLAYERTYPE_HUMAN;
        }
        WriteQuizFile(m_env, m_match.format);
        wztest::SetFrameDelta(1.0f);
    }
    ~QuizCabinet()
    {
        delete g_pGameMgr2;
        g_pGameParam = m_saved;
    }
    QuizCabinet(const QuizCabinet&) = delete;
    QuizCabinet& operator=(const QuizCabinet&) = delete;

    int Run()
    {
        std::ofstream out(m_out);
        if (!m_link.JoinParty(m_env.Screen().Clock(), out)) {
            return 1;
        }
        const int32_t own = PartySession_GetMyMemberNo();
        m_env.Game().m_MyMemberNo = own;
        out << "member " << own << "\nmaster " << PartySession_FindMaster(*g_pPartySession) << "\n";
        // The match intro of FOURSTART seats the characters; FOURGAME makes the manager and the quiz-finish task, on
        // every cabinet before the first command goes out.
        m_env.Game().SetSeatCharacters();
        GameMgr2_ClearModeEnd();
        GameMgr2_Create(m_link.Root());
        new CQuizFinishTask2(m_link.Root());
        if (!m_link.Handshake(kReadyMark)) {
            out << "no ready\n";
            return 1;
        }
        const bool ended = Play();
        Report(out);
        if (!ended) {
            out << "stuck " << g_pGameMgr2->m_Mode << " " << g_pGameMgr2->m_SubState << " quiz "
                << QuizMgr_GetQuizState() << "\n";
            return 1;
        }
        return m_link.Leave(out) ? 0 : 1;
    }

private:
    // Frames until the end (QUIZEND) of the last quiz played: the link (the session, the match manager and
    // the quiz-finish task), the quiz manager's tree (the mode), the screen's; a frame starts no
    // sooner than its time.
    bool Play()
    {
        const int64_t start = RealMicros();
        GameMgr2& g = *g_pGameMgr2;
        m_modes.push_back(g.m_Mode);
        auto ended = [&] { return g.m_Mode == GM2_QUIZEND && g.m_QuizNo == m_match.played - 1; };
        for (int64_t frame = 0;
             !ended() && NetCheckMgr_IsDown() == 0 && RealMicros() - start < kRealSeconds * 1000000ll; ++frame) {
            while (RealMicros() - start < frame * kFrameUs / kSpeed) {
                usleep(200);
            }
            m_link.Frame();
            m_env.QuizData().Step();
            Pick();
            NoteSeats();
            m_env.Step();
            if (g.m_Mode != m_modes.back()) {
                m_modes.push_back(g.m_Mode);
            }
        }
        return ended();
    }
    // The own player touches place (member + 1) mod the places half a second after the board
    // opened; the four picks, results and whether each place was correct noted once judged (a
    // line a quiz).
    void Pick()
    {
        PnTask* task = g_pQuizMgr != nullptr ? g_pQuizMgr->m_pQuizTask : nullptr;
        auto* mode = dynamic_cast<CQuiz4PAmanojaku*>(task);
        if (m_touching) {
            m_env.Untouch();
            m_touching = false;
        }
        PickPair(dynamic_cast<CQuizPairAmanojaku*>(task));
        if (mode == nullptr || mode->m_pSystem == nullptr) {
            return;
        }
        CAmanojakuSystem& s = *mode->m_pSystem;
        const int32_t own = Game_GetMyMemberNo();
        if (mode->GetState() == AMANOJAKU_SELECT && mode->m_iSubStep == 0 && s.GetSelectID(own) == -1 &&
            s.m_iSlotNum > 0 && mode->GetStateTime() > 30.0f) {
            const int32_t i = (own + 1) % s.m_iSlotNum;
            m_env.Touch(float(QuizPack::FOURP_PLACE_X + QuizPack::FOURP_PLACE_DX * (i % 2) + 20),
                        float(QuizPack::FOURP_PLACE_Y + QuizPack::FOURP_PLACE_DY * (i / 2) + 20));
            m_touching = true;
        }
        if (mode->GetState() == AMANOJAKU_RESULT && int32_t(m_picks.size()) == g_pGameMgr2->m_QuizNo) {
            std::ostringstream picks;
            for (int32_t m = 0; m < 4; ++m) {
                picks << (m == 0 ? "" : " ") << s.GetSelectID(m) << ":" << s.m_iResult[m] << ":"
                      << (s.GetSelectID(m) >= 0 && s.m_Slot[s.GetSelectID(m)].m_bCorrect != 0 ? 1 : 0);
            }
            m_picks.push_back(picks.str());
        }
    }
    // In the doubles avoid quiz the own player answers choice (member + 1) mod the choices half a
    // second into the answer time, on its panel.
    void PickPair(CQuizPairAmanojaku* mode)
    {
        CQuizPairAmanojakuMember* own = mode != nullptr ? mode->Own() : nullptr;
        if (own != nullptr && mode->GetState() == PAIRAMA_ANSWER && own->m_iChoice < 0 && mode->ChoiceCount() > 0 &&
            mode->GetStateTime() > 30.0f && mode->Panel() != nullptr) {
            mode->Panel()->Select((Game_GetMyMemberNo() + 1) % mode->ChoiceCount());
        }
    }
    // While a four-player mode runs: each member's seat result (and in the doubles avoid quiz its
    // choice; in the explosion race its result and time), as the mode holds it last.
    void NoteSeats()
    {
        auto* mode = g_pQuizMgr != nullptr ? dynamic_cast<CQuiz4PBase*>(g_pQuizMgr->m_pQuizTask) : nullptr;
        if (mode == nullptr) {
            return;
        }
        std::string cells[4];
        for (int32_t pos = 0; pos < 4; ++pos) {
            const CQuiz4PMember* seat = mode->FindMember(pos);
            if (seat == nullptr || seat->m_iSeat < 0 || seat->m_iSeat > 3) {
                continue;
            }
            std::string& cell = cells[seat->m_iSeat];
            cell = std::to_string(seat->m_iParam);
            if (const auto* pair = dynamic_cast<const CQuizPairAmanojakuMember*>(seat)) {
                cell += ":" + std::to_string(pair->ChoiceIndex());
            }
            if (const auto* race = dynamic_cast<const CQuizPairBakuha*>(mode)) {
                const CQuizPairBakuha::BakuhaSeat& r = race->m_Seat[pos];
                cell = std::to_string(r.m_iSeatResult) + ":" + std::to_string(r.m_iSeatTime);
            }
        }
        if (!cells[0].empty()) {
            m_seats = cells[0] + " " + cells[1] + " " + cells[2] + " " + cells[3];
        }
        // The explosion race's flame: its committed place and this question's move.
        if (auto* field = dynamic_cast<CPairBakuhaSubMgr*>(g_pQuizMgr->m_pSubMgr)) {
            m_flame = std::to_string(field->m_iP) + " " + std::to_string(field->m_iM);
        }
    }
    void Report(std::ostream& out)
    {
        GameMgr2& g = *g_pGameMgr2;
        out << "modes";
        for (int32_t mode : m_modes) {
            out << " " << mode;
        }
        out << "\nquiz " << g.m_QuizNo << " " << g.m_QuizKind << " " << g.m_QuizGenre << " " << g.m_QuestionId << " "
            << g.m_QuestionSeed << "\n";
        for (const std::string& p : m_picks) {
            out << "picks " << p << "\n";
        }
        out << "seats " << m_seats << "\nflame " << m_flame << "\nscores";
        for (int32_t m = 0; m < 4; ++m) {
            out << " " << GameMgr2_GetScore(m);
        }
        const CRoundScore& round = g.m_RoundScore[0];
        out << "\ntimes";
        for (const CRoundScore::Member& m : round.m_Member) {
            out << " " << m.totalTime << ":" << m.answers;
        }
        out << "\nplacing";
        for (int32_t k = 0; k < 4; ++k) {
            int32_t member = 0, score = 0, time = 0;
            round.GetPlacingRowTime(k, &member, &score, &time);
            out << " " << member << ":" << score << ":" << time;
        }
        out << "\ndown " << NetCheckMgr_IsDown() << "\n";
        if (NetCheckMgr_IsDown() != 0) {
            out << "reason " << g_pNetCheckMgr->m_Reason << "\n";
        }
    }

    Match m_match = MatchOfEnv();
    paneltest::PanelEnv m_env;
    GameParam m_params;
    GameParam* m_saved = nullptr;
    std::string m_out;
    cabinettest::CabinetLink m_link;
    std::vector<int32_t> m_modes;
    std::vector<std::string> m_picks;
    std::string m_seats;
    std::string m_flame;
    bool m_touching = false;
};

TEST(FourQuizCabinetProcess, Run)
{
    int port = 0;
    std::string out;
    if (!cabinettest::CabinetArgs("WZ_FOUR_QUIZ_CABINET", port, out)) {
        GTEST_SKIP() << "a cabinet of FourQuizCabinets runs here";
    }
    QuizCabinet cabinet(port, out);
    EXPECT_EQ(cabinet.Run(), 0);
}

// --- the parent

std::vector<std::string> Cells(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string cell; in >> cell;) {
        out.push_back(cell);
    }
    return out;
}

// The four-player avoid quiz: in every quiz every seat picked (the humans their scripted place)
// and was scored by the rule: 10 for a correct place, 10 more for one no other seat took.
void CheckAvoid(const std::vector<std::string>& a, int32_t n, int32_t played)
{
    const std::vector<std::string> quizzes = Starting(a, "picks ");
    ASSERT_EQ(quizzes.size(), size_t(played));
    int32_t total[4] = {};
    for (const std::string& quiz : quizzes) {
        SCOPED_TRACE("picks " + quiz);
        const std::vector<std::string> picks = Cells(quiz);
        ASSERT_EQ(picks.size(), 4u);
        std::vector<int32_t> place(4), correct(4);
        for (int32_t m = 0; m < 4; ++m) {
            ASSERT_EQ(sscanf(picks[size_t(m)].c_str(), "%d:%*d:%d", &place[size_t(m)], &correct[size_t(m)]), 2);
            EXPECT_GE(place[size_t(m)], 0) << "member " << m << " picked";
            if (m >= 4 - n) {
                EXPECT_EQ(place[size_t(m)], (m + 1) % 6) << "the human of member " << m;
            }
        }
        for (int32_t m = 0; m < 4; ++m) {
            const auto same = std::count(place.begin(), place.end(), place[size_t(m)]);
            total[m] += correct[size_t(m)] != 0 ? (same == 1 ? 20 : 10) : 0;
        }
    }
    std::string scores;
    for (int32_t t : total) {
        scores += " " + std::to_string(t);
    }
    EXPECT_EQ(Starting(a, "scores"), std::vector<std::string>{scores});
}

// The doubles avoid quiz: every seat chose in time, the humans their scripted choice (the number
// of choices is the question's eight), the CPUs' drawn alike on every cabinet.
void CheckPairAvoid(const std::vector<std::string>& a, int32_t n)
{
    ASSERT_EQ(Starting(a, "seats ").size(), 1u);
    const std::vector<std::string> seats = Cells(Starting(a, "seats ")[0]);
    ASSERT_EQ(seats.size(), 4u);
    for (int32_t m = 0; m < 4; ++m) {
        int32_t result = 0, choice = -1;
        ASSERT_EQ(sscanf(seats[size_t(m)].c_str(), "%d:%d", &result, &choice), 2);
        EXPECT_GE(choice, 0) << "member " << m << " chose";
        EXPECT_NE(result, PAIRAMA_TIMEOVER) << "member " << m;
        if (m >= 4 - n) {
            EXPECT_EQ(choice, (m + 1) % 8) << "the human of member " << m;
        }
    }
}

// The explosion race of two humans (members 2 and 3, who give no answer) and two CPUs: the humans
// timed out at the answer time, the CPUs answered (with the sample CPU rows at once); the field
// took the question's move.
void CheckPairRace(const std::vector<std::string>& a)
{
    ASSERT_EQ(Starting(a, "seats ").size(), 1u);
    const std::vector<std::string> seats = Cells(Starting(a, "seats ")[0]);
    ASSERT_EQ(seats.size(), 4u);
    const std::string timedOut = "3:" + std::to_string(kAnswerCentis);
    EXPECT_EQ(seats[2], timedOut);
    EXPECT_EQ(seats[3], timedOut);
    for (int32_t m = 0; m < 2; ++m) {
        EXPECT_TRUE(seats[size_t(m)] == "1:0" || seats[size_t(m)] == "2:0") << "the CPU of member " << m << " answered";
    }
    ASSERT_EQ(Starting(a, "flame ").size(), 1u);
    EXPECT_EQ(Cells(Starting(a, "flame ")[0]).size(), 2u) << "the field took part";
}

// n cabinets (members 4 - n to 3 the humans, the rest CPUs) through the match's quizzes.
void PlayQuizzes(int32_t n, const Match& match)
{
    wztest::TempDir dir;
    const std::string m = std::to_string(match.gameType) + " " + std::to_string(match.kind) + " " +
                          std::to_string(match.format) + " " + std::to_string(match.played);
    setenv("WZ_FOUR_QUIZ_MATCH", m.c_str(), 1);
    cabinettest::FourParty party(cabinettest::FourParty::Config(n, kSession, kSeeds), "WZ_FOUR_QUIZ_CABINET",
                                 "FourQuizCabinetProcess.Run", dir.Path());
    auto lines = party.Play((kRealSeconds + 20) * 1000);
    ASSERT_EQ(lines.size(), size_t(n)) << "each cabinet its own member";
    const auto& a = lines.begin()->second;
    // The modes from FOURSTART on (the start's and FOURINIT's may pass in the handshake's frames);
    // each quiz after the first comes with the master's next quiz packet.
    std::string modes;
    for (int32_t m : {GM2_FOURSTART, GM2_ROUNDINIT, GM2_TUTORIAL, GM2_TUTORIALEND, GM2_TITLEMATCH, GM2_TITLEMATCHEND,
                      GM2_ROUNDSTART}) {
        modes += " " + std::to_string(m);
    }
    for (int32_t q = 0; q < match.played; ++q) {
        for (int32_t m : {GM2_QUIZSTART_PRE, GM2_QUIZSTART, GM2_VSQUIZ2, GM2_QUIZEND}) {
            modes += " " + std::to_string(m);
        }
    }
    for (const auto& [member, l] : lines) {
        SCOPED_TRACE("member " + std::to_string(member));
        EXPECT_EQ(Starting(l, "done").size(), 1u);
        EXPECT_EQ(Starting(l, "down "), std::vector<std::string>{"0"});
        ASSERT_EQ(Starting(l, "modes").size(), 1u);
        const std::string visited = Starting(l, "modes")[0];
        const size_t from = visited.find(" " + std::to_string(GM2_FOURSTART) + " ");
        EXPECT_EQ(from == std::string::npos ? visited : visited.substr(from), modes);
        for (const char* what : {"quiz ", "picks ", "seats ", "flame ", "scores", "times", "placing"}) {
            EXPECT_EQ(Starting(l, what), Starting(a, what)) << what;
        }
    }
    ASSERT_EQ(Starting(a, "quiz ").size(), 1u);
    EXPECT_EQ(Cells(Starting(a, "quiz ")[0]).at(1), std::to_string(match.kind));
    ASSERT_EQ(Starting(a, "times").size(), 1u);
    for (const std::string& cell : Cells(Starting(a, "times")[0])) {
        EXPECT_EQ(cell.substr(cell.find(':')), ":" + std::to_string(match.played))
            << "one answer time of each seat a quiz: " << cell;
    }
    if (match.kind == kAvoid.kind) {
        CheckAvoid(a, n, match.played);
    } else if (match.kind == kPairAvoid.kind) {
        CheckPairAvoid(a, n);
    } else {
        CheckPairRace(a);
    }
}

// One cabinet and three CPUs (the party master goes on alone) to the first quiz's end; two
// humans and two CPUs (the CPUs count as done, their picks come from the master) and four
// humans through the first round's quizzes.
TEST(FourQuizCabinets, TheCabinetsPlayTheFirstRoundAlike)
{
    for (int32_t n : {1, 2, 4}) {
        SCOPED_TRACE(std::to_string(n) + " cabinets");
        PlayQuizzes(n, {GAMETYPE_FOUR, kAvoid.kind, kAvoid.format, n == 1 ? 1 : kQuizzes});
    }
}

// The doubles avoid quiz (kind 32): a pair of humans against a pair of CPUs, two pairs of humans.
TEST(FourQuizCabinets, TheCabinetsPlayTheFirstDoublesQuizAlike)
{
    for (int32_t n : {2, 4}) {
        SCOPED_TRACE(std::to_string(n) + " cabinets");
        PlayQuizzes(n, kPairAvoid);
    }
    // The explosion race (kind 34) of a pair of humans, which do not answer, against a pair of
    // CPUs.
    PlayQuizzes(2, kPairRace);
}

} // namespace
