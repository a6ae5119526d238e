// fourcabinets_test.cpp -- four-player matches of cabinet processes on one stand-in battle relay,
// each cabinet with the program's links, its quiz manager over a quiz file of its own, the real
// quiz mode, the four-player match manager and quiz-finish task: the match manager runs from its
// start to the first quiz and the cabinets play the first round's quizzes (the
// avoid-the-same-answer quiz, kind 17) alike: the same picks of every seat (the CPUs' sent by the
// party master), results, scores by the quiz's rule, placings and answer times on every cabinet;
// the first quiz of a doubles match (the doubles avoid quiz, kind 32) the same way, its pair
// against the other on every cabinet (kind 32's sub object holds who avoids through the
// question), of the explosion race (kind 34) with its field, and of the doubles card dash (kind
// 43): the same cards, takes, CPU take times and scores on every cabinet, and of the doubles
// buzzer (kind 38): the same answer order of the party master's keeper, judgements and stars; of
// the doubles visual quiz (kind 35) through two answer rounds: the keeper's order, press times,
// lock-outs, results and points; of the doubles stacking quiz (kind 33): the same selections,
// standing blocks and scores; a match of its final round alone on through the qualifying result
// to its end: the same placings, tie reveal and "!RANK" lines on every cabinet
//
// The test program runs itself as each cabinet (FourQuizCabinetProcess.Run, skipped unless the
// parent hands it WZ_FOUR_QUIZ_CABINET="<port> <index> <result file>"). The cabinets' frames go in
// lock-step (cabinets_testing.h), each moving its clock 1/60 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/playlog/booklog.h"
#include "displays/chara/chrseats_testing.h"
#include "displays/widgets/charatouch.h"
#include "flow/scrdispqueue.h"
#include "game/cabinets_testing.h"
#include "game/gamemgr2.h"
#include "game/gamemgr2_task.h"
#include "game/netcheckmgr_task.h"
#include "game/quizfinish2_task.h"
#include "gameparam/gameparam.h"
#include "host/sysroot.h"
#include "quiz/game/charatouchtask.h"
#include "quiz/modes4p/amanojaku4p.h"
#include "quiz/modes4p/carddash4p_testing.h"
#include "quiz/modes4p/doubles/pairamanojaku.h"
#include "quiz/modes4p/doubles/pairbakuha.h"
#include "quiz/modes4p/doubles/paircarddash.h"
#include "quiz/modes4p/doubles/pairhayaoshi.h"
#include "quiz/modes4p/doubles/pairtsumikasane.h"
#include "quiz/modes4p/doubles/pairvisual.h"
#include "quiz/modes4p/modes4p_testing.h"
#include "quiz/panels/panels_testing.h"
#include "quiz/panels/tatou.h"
#include "quiz/panels/typingd.h"
#include "quiz/rules/amanojaku.h"
#include "quiz/submgr/pairbakuha.h"
#include "screens/results/vsresult.h"
#include "screens/results/yosenresult_internal.h"
#include "testing/testing.h"
#include "tools/devdata/matchresultsdata.h"
#include "tools/devdata/matchstagedata.h"

namespace {

using cabinettest::Starting;

constexpr int32_t kSession = 0x4C4C;
constexpr int32_t kReadyMark = 990;
constexpr uint64_t kSeeds[4] = {0x0102030405060708ull, 0x3141592653589793ull, 0x2718281828459045ull, 5};
constexpr int32_t kQuizzes = 2;        // of a round
constexpr int32_t kAnswerCentis = 300; // the answer time: 3 s
constexpr int64_t kMatchFrames = 7200; // a generous limit: a match to its first quizzes' end takes under 2000
constexpr int32_t kStars = 3;          // the doubles buzzer's stars of a judgement
constexpr int32_t kRoundPoint[4] = {40, 30, 20, 10}; // the placing bonus by rank, in every league

// A match: its game type, the quiz kind of every round, the answer format of its questions and
// the quizzes played (1, or the whole first round), whether the match goes on to the round's end
// (ROUNDEND), whether the match is its final round alone and goes on through its qualifying
// result to its end (END). The parent hands it to the cabinets in
// WZ_FOUR_QUIZ_MATCH="<type> <kind> <format> <played> <round end> <result>".
struct Match {
    int32_t gameType, kind, format, played, roundEnd = 0, result = 0;
};
constexpr Match kAvoid = {GAMETYPE_FOUR, 17, 2, 1};
constexpr Match kPairAvoid = {GAMETYPE_DOUBLES, 32, 2, 1};
constexpr Match kPairRace = {GAMETYPE_DOUBLES, 34, 16, 1}; // bomb questions of the race's draw
constexpr Match kPairDash = {GAMETYPE_DOUBLES, 43, 2, 1};
constexpr Match kPairBuzz = {GAMETYPE_DOUBLES, 38, 4, 1};
constexpr Match kPairVisual = {GAMETYPE_DOUBLES, 35, 17, 1};
constexpr Match kPairStack = {GAMETYPE_DOUBLES, 33, 2, 1};
constexpr Match kQualify = {GAMETYPE_FOUR, 17, 2, kQuizzes, 1, 1};
// The doubles visual quiz: the lock-out of a first miss, the presser of each answer round (the
// humans' pair: member 2 in the first, member 3 once its lock-out ran out in the second) and the
// frames into the round's buzzer phase it presses at; whether each human types its half right.
constexpr int32_t kVisualLockout = 3; // seconds
constexpr int32_t kVisualPresser[2] = {2, 3};
constexpr float kVisualPressAt[2] = {60.0f, 60.0f + 60.0f * (kVisualLockout + 1)};
constexpr bool kVisualRight[2][2] = {{false, true}, {true, true}}; // [round][member - 2]
Match MatchOfEnv()
{
    Match m = kAvoid;
    const char* e = getenv("WZ_FOUR_QUIZ_MATCH");
    if (e != nullptr &&
        sscanf(e, "%d %d %d %d %d %d", &m.gameType, &m.kind, &m.format, &m.played, &m.roundEnd, &m.result) != 6) {
        m = kAvoid;
    }
    return m;
}

// Quiz file 1: four eight-choice questions of the match's format in every genre and level (a
// draw's few tries find one), the first four choices of question i counted from i mod 8 correct;
// the text "Q<i>", or the card dash's sample condition (its draw asks for a select question); the
// visual quiz's a phrase of two halves the typing dictionary spells.
constexpr int32_t kGenres = 9, kLevels = 6, kEach = 4;
void WriteQuizFile(paneltest::PanelEnv& env, const Match& match)
{
    std::vector<QuizPack::Question> questions;
    std::vector<std::array<uint8_t, 16>> index;
    const int32_t format = match.format;
    for (int32_t i = 0; i < kGenres * kLevels * kEach; ++i) {
        QuizPack::Question q;
        q.texts[0] = match.kind == kPairDash.kind ? dashtest::Question().texts[0] : "Q" + std::to_string(i);
        for (int32_t c = 0; c < 8; ++c) {
            q.choices.push_back({(c - i % 8 + 8) % 8 < 4 ? 0x1u : 0x0u, -1, 0, "C" + std::to_string(c)});
        }
        if (match.kind == kPairVisual.kind) {
            q.choices = {{0x60001, -1, 0, "前半の二文字|焼肉|やきにく"},
                         {0x60000, -1, 0, ""},
                         {0x70001, -1, 0, "後半の二文字|定食|ていしょく"},
                         {0x70000, -1, 0, ""},
                         {0x30000, -1, 0, ""}};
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
    explicit QuizCabinet(const cabinettest::CabinetArgs& args) : m_out(args.out), m_link(args)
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
        m_params.W_KessyoStar_Tbl[0] = kStars;
        m_params.W_PenaltyTime_Tbl[0][0] = kVisualLockout;
        for (auto& league : m_params.RoundPoint_Tbl) {
            std::copy(std::begin(kRoundPoint), std::end(kRoundPoint), std::begin(league));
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
        WriteQuizFile(m_env, m_match);
        wzbank::Drive banks; // the doubles boards and buzzer displays; the stacking quiz's turn change
        wzdev::AddRuleBoardBanks(&banks);
        if (m_match.kind == kPairStack.kind) {
            wzdev::AddMatchStagingBanks(&banks);
        }
        if (m_match.result != 0) {
            wzdev::AddResultBanks(&banks); // the qualifying result's
        }
        m_env.UseBanks(banks);
        wztest::SetFrameDelta(1.0f);
        // The staging's parts (the stacking quiz's turn change) run in the screen's tree.
        m_savedParts = ScrDispQueue_SetPartParent(m_env.Screen().Controller());
    }
    ~QuizCabinet()
    {
        ScrDispQueue_SetPartParent(m_savedParts);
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
        // The CPUs: the card dash's take the cards that meet the condition 1.00-1.50 s after they
        // open; the visual quiz's never press; the stacking quiz's pick one choice a turn, right.
        if (m_match.kind == kPairStack.kind) {
            modes4ptest::LoadCpuParams(m_link.Root(), {{129, 0}, {130, 0}, {131, 1}, {132, 1}});
        }
        if (m_match.kind == kPairDash.kind || m_match.kind == kPairBuzz.kind || m_match.kind == kPairVisual.kind) {
            modes4ptest::LoadCpuParams(m_link.Root(), {{122, 100}, {123, 0}, {124, 1.0}, {125, 0.5}, {145, 100}});
            // Their touches are read as the cabinet's button, from the devices.
            TouchPanel_Destroy();
            m_env.Screen().UseDevices();
        }
        const int32_t own = PartySession_GetMyMemberNo();
        m_env.Game().m_MyMemberNo = own;
        out << "member " << own << "\nmaster " << PartySession_FindMaster(*g_pPartySession) << "\n";
        // The match intro of FOURSTART seats the characters; FOURGAME makes the manager and the quiz-finish task, on
        // every cabinet before the first command goes out.
        m_chara.Ready(0); // the game root's character manager
        m_env.Game().SetSeatCharacters();
        GameMgr2_ClearModeEnd();
        // The character touch reads the party's channel the handshake uses: made first, its
        // announcements off until every cabinet is ready (the manager then keeps this one).
        CharaTouch_Create(m_link.Root());
        CharaTouch_SetOtherEnable(0);
        if (m_match.result != 0) {
            new GameMgr2(m_link.Root(), 1, 10); // the final round alone
            SysRoot_MakeDirs("/home/disk1/share/book");
            BookLog_Create();
            BookLog_Open();
        } else {
            GameMgr2_Create(m_link.Root());
        }
        new CQuizFinishTask2(m_link.Root());
        if (!m_link.Handshake(kReadyMark)) {
            out << "no ready\n";
            return 1;
        }
        CharaTouch_SetOtherEnable(1);
        const bool ended = Play();
        Report(out);
        if (m_match.result != 0) {
            ReportQualifying(out);
        }
        if (!ended) {
            out << "stuck " << g_pGameMgr2->m_Mode << " " << g_pGameMgr2->m_SubState << " quiz "
                << QuizMgr_GetQuizState() << "\n";
            return 1;
        }
        return m_link.Leave(out) ? 0 : 1;
    }

private:
    // Frames until the end (QUIZEND) of the last quiz played: the link (the session, the match manager and
    // the quiz-finish task), the quiz manager's tree (the mode), the screen's.
    bool Play()
    {
        GameMgr2& g = *g_pGameMgr2;
        m_modes.push_back(g.m_Mode);
        auto ended = [&] {
            return m_match.result != 0     ? g.m_Mode == GM2_END && Vs4PYosenResult_IsEnd() != 0
                   : m_match.roundEnd != 0 ? g.m_Mode == GM2_ROUNDEND
                                           : g.m_Mode == GM2_QUIZEND && g.m_QuizNo == m_match.played - 1;
        };
        for (int64_t frame = 0; !ended() && NetCheckMgr_IsDown() == 0 && !m_link.Lost() && frame < kMatchFrames;
             ++frame) {
            m_link.Frame();
            m_env.QuizData().Step();
            Pick();
            Dash();
            Buzz();
            Visual();
            Stack();
            NoteSeats();
            NoteQualifying();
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
    // In the doubles card dash the own player touches the first card (0.5 + 0.1 s a member) after
    // it opened; each card's text, whether it meets the condition and each seat's take rank, take
    // time and planned CPU time, as the mode holds them last while the card is up.
    void Dash()
    {
        auto* mode = g_pQuizMgr != nullptr ? dynamic_cast<CQuizPairCardDash*>(g_pQuizMgr->m_pQuizTask) : nullptr;
        if (mode == nullptr || mode->Own() == nullptr) {
            return;
        }
        const int32_t state = mode->LocalState();
        if (state == DASH4P_CARD_OPEN && mode->m_iCardIndex == 0 && !m_dashPressed &&
            mode->GetStateTime() > float(30 + 6 * Game_GetMyMemberNo())) {
            m_env.Screen().Press(wztest::SWITCH_A, 1);
            m_dashPressed = true;
        }
        if (state < DASH4P_CARD_OPEN || state == DASH4P_CARD_CHANGE || state == DASH4P_NO_CARD_LEFT ||
            state >= DASH4P_END) {
            return;
        }
        const std::vector<std::string> cards = dashtest::Cards(mode);
        const int32_t i = mode->m_iCardIndex;
        std::string line = std::to_string(i) + " " +
                           (i >= 0 && i < int32_t(cards.size()) ? cards[size_t(i)] : std::string("-")) + " " +
                           std::to_string(mode->CurrentCardCorrect());
        for (int32_t seat = 0; seat < 4; ++seat) {
            const CQuiz4PCardDashMember* m = mode->DMember(seat);
            line += m == nullptr ? std::string(" -")
                                 : " " + std::to_string(m->m_iPlace) + ":" + std::to_string(m->m_iTakeTime) + ":" +
                                       std::to_string(m->m_iPlannedTime);
        }
        m_cards[i] = line;
    }
    // In the doubles buzzer the own player presses 1 s + 0.2 s a member into the question and, given
    // the answer, answers choice 0; the keeper's answer order (each slot's member and time) and
    // each seat's order, press time and result, as held last before the question's end.
    void Buzz()
    {
        auto* mode = g_pQuizMgr != nullptr ? dynamic_cast<CQuizPairHayaoshi*>(g_pQuizMgr->m_pQuizTask) : nullptr;
        if (mode == nullptr || mode->Own() == nullptr) {
            return;
        }
        const int32_t state = mode->GetState();
        if (state == PAIRHAYA_QUESTION && !m_buzzPressed &&
            mode->GetStateTime() > float(60 + 12 * Game_GetMyMemberNo())) {
            m_env.Screen().Press(wztest::SWITCH_A, 1);
            m_buzzPressed = true;
        }
        CAnswerPanel* panel = mode->m_pPanel;
        if (state == PAIRHAYA_ANSWER && !m_buzzAnswered && panel != nullptr && mode->GetStateTime() > 30.0f) {
            panel->m_bInputActive = 0; // as the panel's own decision leaves it
            panel->Select(0);
            panel->m_bDecided = 1;
            m_buzzAnswered = true;
        }
        if (state < PAIRHAYA_PRESSED || state >= PAIRHAYA_END) {
            return;
        }
        std::string line;
        for (int32_t slot = 0; slot < 4; ++slot) {
            int32_t time = 0, member = -1;
            QuizFinishSync2_Query(4, slot, &time, &member);
            line += (slot == 0 ? "" : " ") + std::to_string(member) + ":" + std::to_string(member < 0 ? -1 : time);
        }
        for (int32_t m = 0; m < 4; ++m) {
            const CQuizPairHayaoshiMember* seat = mode->PMember(m);
            line += seat == nullptr ? std::string(" -")
                                    : " " + std::to_string(seat->m_iAnswerOrder) + ":" +
                                          std::to_string(seat->m_iPressTime) + ":" + std::to_string(seat->m_iParam);
        }
        m_buzz = line;
    }
    // In the doubles visual quiz the presser of an answer round presses at its frame of the buzzer
    // phase, and each human types its half (right or wrong by the round) half a second into the
    // input; by answer round, the keeper's answer order (each slot's member and time) while the
    // round's answers run, and each seat's order, press time, result, points, lock-out frames and
    // misses as held last in the round's score.
    void Visual()
    {
        auto* mode = g_pQuizMgr != nullptr ? dynamic_cast<CQuizPairVisual*>(g_pQuizMgr->m_pQuizTask) : nullptr;
        if (mode == nullptr || mode->Own() == nullptr) {
            return;
        }
        const int32_t own = Game_GetMyMemberNo(), round = mode->GetAnswerRound(), state = mode->GetState();
        if (round < 1 || round > 2) {
            return;
        }
        if (state == VISUAL_BUZZ && m_visualPressed < round && own == kVisualPresser[round - 1] &&
            mode->GetStateTime() > kVisualPressAt[round - 1]) {
            m_env.Screen().Press(wztest::SWITCH_A, 1);
            m_visualPressed = round;
        }
        CAnswerPanelTypingD* panel = mode->OwnPanel();
        if (state == VISUAL_INPUT && m_visualTyped < round && panel != nullptr && mode->GetStateTime() > 30.0f &&
            own >= 2) {
            panel->Select(panel->CpuPick(1000, kVisualRight[round - 1][own - 2] ? 1 : 0));
            m_visualTyped = round;
        }
        std::string& order = m_visualOrder[round];
        if (state >= VISUAL_PRESSED && state <= VISUAL_ROUND_END) {
            std::string line;
            int32_t filled = 0;
            for (int32_t slot = 0; slot < 4; ++slot) {
                int32_t time = 0, member = -1;
                QuizFinishSync2_Query(4, slot, &time, &member);
                filled += member >= 0 ? 1 : 0;
                line += " " + std::to_string(member) + ":" + std::to_string(member < 0 ? -1 : time);
            }
            // (The keeper's slots are cleared for the next round: a line never shrinks.)
            if (filled >= m_visualFilled[round]) {
                m_visualFilled[round] = filled;
                order = line;
            }
        }
        if (state == VISUAL_SCORE) {
            std::string line;
            for (int32_t m = 0; m < 4; ++m) {
                const CQuizPairVisualMember* seat = mode->VMember(m);
                line += seat == nullptr
                            ? std::string(" -")
                            : " " + std::to_string(seat->m_iBuzzOrder) + ":" + std::to_string(seat->m_iPressTime) +
                                  ":" + std::to_string(seat->m_iParam) + ":" + std::to_string(seat->m_iPoints) + ":" +
                                  std::to_string(int32_t(seat->m_fLockout)) + ":" +
                                  std::to_string(int32_t(seat->m_fMisses));
            }
            m_visualSeats[round] = line;
        }
    }
    // In the doubles stacking quiz the human of member 2 selects the first three right choices, that
    // of member 3 the second right one and the first wrong one, half a second into its turn; in the
    // score, each choice's text with both pairs' marks as answered (members 0 and 1's pair first),
    // the texts of each pair's standing blocks from the bottom, each
    // member's turn (1 the first answerer) and each pair's standing blocks of each turn and in all.
    void Stack()
    {
        auto* mode = g_pQuizMgr != nullptr ? dynamic_cast<CQuizPairTsumikasane*>(g_pQuizMgr->m_pQuizTask) : nullptr;
        if (mode == nullptr || mode->Own() == nullptr || mode->Panel() == nullptr) {
            return;
        }
        const int32_t own = Game_GetMyMemberNo();
        if (mode->GetState() == PAIRTSUMI_OWN_ANSWER && !m_stackPicked && mode->GetStateTime() > 30.0f && own >= 2) {
            int32_t mask = 0, rights = 0, wrongs = 0;
            for (int32_t i = 0; i < mode->m_iChoiceCount; ++i) {
                const bool right = mode->ChoiceCorrect(i);
                const int32_t n = right ? rights++ : wrongs++;
                mask |= (own == 2 ? right && n < 3 : right ? n == 1 : n == 0) ? 1 << i : 0;
            }
            mode->Panel()->Select(mask);
            mode->Panel()->m_bDecided = 1;
            m_stackPicked = true;
        }
        if (mode->GetState() != PAIRTSUMI_SCORE) {
            return;
        }
        const int32_t a = mode->PairOf(mode->Member(0)); // the pair of members 0 and 1 in the mode's terms
        std::string line;
        for (int32_t i = 0; i < mode->m_iChoiceCount; ++i) {
            line += " " + std::string(mode->ChoiceText(i)) + ":" + std::to_string(mode->m_aPickCopy[a][i]) + ":" +
                    std::to_string(mode->m_aPickCopy[1 - a][i]);
        }
        m_stack = line;
        line.clear();
        for (int32_t pair : {a, 1 - a}) {
            line += " ";
            for (int32_t c : mode->m_aStack[pair]) {
                line += c >= 0 && c < mode->m_iChoiceCount ? std::string(mode->ChoiceText(c))
                                                           : std::string(c < 0 ? "" : "?");
            }
            line += pair == a ? "/" : "";
        }
        m_blocks = line;
        line.clear();
        for (int32_t m = 0; m < 4; ++m) {
            line += " " + std::to_string(mode->IsFirst(mode->Member(m)) ? 1 : 0);
        }
        for (int32_t pair : {a, 1 - a}) {
            line += " " + std::to_string(mode->m_aFinal[pair][0]) + ":" + std::to_string(mode->m_aFinal[pair][1]) +
                    ":" + std::to_string(mode->m_aSurvivors[pair]);
        }
        m_stackTurns = line;
    }
    // While a four-player mode runs: each member's seat result (and in the doubles avoid quiz its
    // choice; in the explosion race its result and time), as the mode holds it last.
    void NoteSeats()
    {
        auto* mode = g_pQuizMgr != nullptr ? dynamic_cast<CQuiz4PBase*>(g_pQuizMgr->m_pQuizTask) : nullptr;
        // (The card dash's seat results are the own cabinet's view: its cards are noted instead.)
        if (mode == nullptr || dynamic_cast<CQuizPairCardDash*>(mode) != nullptr) {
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
    // While the qualifying result runs: the states it passes through, the placings it reveals
    // tied (as it enters its result state) and each step of the tie reveal: the placings that take
    // part and the reveal clips.
    void NoteQualifying()
    {
        CVs4PYosenResult* s = Vs4PYosenResult_Get();
        if (s == nullptr) {
            return;
        }
        if (m_yosenStates.empty() || m_yosenStates.back() != s->m_Phase.Phase()) {
            m_yosenStates.push_back(s->m_Phase.Phase());
            if (s->m_Phase.Phase() == 2) {
                m_yosenTied = std::to_string(s->m_aTied[0]) + " " + std::to_string(s->m_aTied[1]) + " " +
                              std::to_string(s->m_aTied[2]) + " " + std::to_string(s->m_aTied[3]);
            }
        }
        if (s->m_iReveal > m_yosenReveal && s->m_iReveal <= 2) { // (the steps after the second do nothing)
            m_yosenReveal = s->m_iReveal;
            if (s->m_iReveal >= 1) { // step reveal - 1 has run
                std::string line = std::to_string(s->m_iReveal - 1);
                for (int32_t p = 0; p < 4; ++p) {
                    line += " " + std::to_string(s->m_aAnimating[p]);
                }
                m_yosenSteps.push_back(line + " " + std::to_string(s->m_aRevealClip[0]) + ":" +
                                       std::to_string(s->m_aRevealClip[1]));
            }
        }
    }
    // The qualifying result's states, ties and reveal steps; the match manager's ranking (member,
    // score); the book log's "!RANK" lines.
    void ReportQualifying(std::ostream& out)
    {
        out << "yosen states";
        for (int32_t st : m_yosenStates) {
            out << " " << st;
        }
        out << "\nyosen tied " << m_yosenTied << "\n";
        for (const std::string& step : m_yosenSteps) {
            out << "yosen step " << step << "\n";
        }
        out << "ranking";
        for (int32_t k = 0; k < 4; ++k) {
            int32_t member = 0, score = 0, time = 0;
            GameMgr2_GetRanking(k, &member, &score, &time);
            out << " " << member << ":" << score;
        }
        out << "\n";
        std::fflush(BookLog_Get()->m_pFile);
        std::ifstream log(SysRoot_Path(BookLog_GetPath()));
        // The display position is the cabinet's own (0 its own player): the lines by member.
        for (std::string line; std::getline(log, line);) {
            if (line.rfind("!RANK ", 0) == 0) {
                const int32_t pos = std::stoi(line.substr(6));
                const int32_t member = Game_PosToMemberNo2(pos);
                out << "rank " << member << line.substr(line.find(',')) << "\n";
                if (member == Game_GetMyMemberNo()) {
                    out << "own position " << pos << "\n";
                }
            }
        }
        BookLog_Close();
        BookLog_Delete();
    }
    void Report(std::ostream& out)
    {
        GameMgr2& g = *g_pGameMgr2;
        out << "modes";
        for (int32_t mode : m_modes) {
            out << " " << mode;
        }
        out << "\nquiz " << g.m_QuizNo << " " << g.m_QuizKind << " " << g.m_QuizGenre << " " << g.m_QuestionId << " "
            << g.m_QuestionSeed << " " << g.m_QuizMark << "\n";
        for (const std::string& p : m_picks) {
            out << "picks " << p << "\n";
        }
        if (!m_buzz.empty()) {
            out << "buzz " << m_buzz << "\n";
        }
        for (const auto& [round, seats] : m_visualSeats) {
            out << "visual " << round << m_visualOrder[round] << seats << "\n";
        }
        if (!m_stack.empty()) {
            out << "stack" << m_stack << "\nblocks" << m_blocks << "\nturns" << m_stackTurns << "\n";
        }
        for (const auto& [i, card] : m_cards) {
            out << "card " << card << "\n";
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
        // The final accumulator (the round's placing bonus from the round end on) and the ranks.
        const CRoundScore& final = g.m_RoundScore[std::clamp(g.m_RoundNum - 1, 0, GAMEMGR2_ROUNDS - 1)];
        out << "\nfinal";
        for (const CRoundScore::Member& m : final.m_Member) {
            out << " " << m.score;
        }
        out << "\nranks";
        for (int32_t k = 0; k < 4; ++k) {
            int32_t member = 0, score = 0, rank = 0;
            round.GetPlacingRow(k, &member, &score, &rank);
            out << " " << member << ":" << rank;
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
    PnTask* m_savedParts = nullptr;
    std::string m_out;
    cabinettest::CabinetLink m_link;
    chratest::ReadySeats m_chara{m_link.Root()};
    std::vector<int32_t> m_modes;
    std::vector<std::string> m_picks;
    std::string m_seats;
    std::string m_flame;
    bool m_touching = false;
    bool m_dashPressed = false;
    bool m_buzzPressed = false, m_buzzAnswered = false;
    std::string m_buzz;
    std::map<int32_t, std::string> m_cards;         // the card dash's, by index
    int32_t m_visualPressed = 0, m_visualTyped = 0; // the visual quiz's answer rounds done
    std::map<int32_t, std::string> m_visualOrder, m_visualSeats;
    std::map<int32_t, int32_t> m_visualFilled; // the keeper's slots in the order line
    bool m_stackPicked = false;
    std::string m_stack, m_blocks, m_stackTurns; // the stacking quiz's
    std::vector<int32_t> m_yosenStates;          // the qualifying result's
    std::string m_yosenTied;
    int32_t m_yosenReveal = -1;
    std::vector<std::string> m_yosenSteps;
};

TEST(FourQuizCabinetProcess, Run)
{
    cabinettest::RunCabinetProcess<QuizCabinet>("WZ_FOUR_QUIZ_CABINET",
                                                "a cabinet of FourQuizCabinets runs here, started by it");
    if (testing::Test::IsSkipped()) {
        return;
    }
    // The cabinet has played, torn down and written its lines. With no leak check to run at exit
    // (under the 32-bit emulator) it ends here: there a cabinet was seen spinning in the exit
    // handlers after its test had passed, holding the whole run up.
    const char* asan = getenv("ASAN_OPTIONS");
    if (asan != nullptr && strstr(asan, "detect_leaks=0") != nullptr) {
        fflush(nullptr);
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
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

// The cabinets' scores and answer times (each seat's total time and answers) as expected.
void ExpectScores(const std::vector<std::string>& a, const int32_t (&score)[4])
{
    std::string line;
    for (int32_t t : score) {
        line += " " + std::to_string(t);
    }
    EXPECT_EQ(Starting(a, "scores"), std::vector<std::string>{line});
}
void ExpectTimes(const std::vector<std::string>& a, const std::string (&times)[4])
{
    EXPECT_EQ(Starting(a, "times"),
              std::vector<std::string>{" " + times[0] + " " + times[1] + " " + times[2] + " " + times[3]});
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
    ExpectScores(a, total);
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

// The doubles card dash: the humans took the first card (their touches before any CPU's), every
// CPU planned a take of a card that meets the condition only, 1.00-1.50 s after it opened; the
// takers ranked by their take times; the scores by the rule: a correct card 10 to each of the
// first two takers (the take limit) and 5 more to the first, a wrong one 5 off each, a later
// presser nothing; a taker's answer time its take's.
void CheckPairDash(const std::vector<std::string>& a, int32_t n)
{
    const std::vector<std::string> cards = Starting(a, "card ");
    ASSERT_FALSE(cards.empty());

    int32_t total[4] = {};
    std::string times[4] = {"0:0", "0:0", "0:0", "0:0"};
    for (const std::string& card : cards) {
        SCOPED_TRACE("card " + card);
        const std::vector<std::string> cells = Cells(card);
        ASSERT_EQ(cells.size(), 7u);
        const bool correct = cells[2] == "1";
        std::map<int32_t, int32_t> takers; // place -> take time
        for (int32_t m = 0; m < 4; ++m) {
            int32_t place = -1, taken = -1, planned = -1;
            ASSERT_EQ(sscanf(cells[size_t(3 + m)].c_str(), "%d:%d:%d", &place, &taken, &planned), 3);
            if (m >= 4 - n && cells[0] == "0") {
                EXPECT_GE(place, 0) << "the human of member " << m << " took the first card";
            } else if (m < 4 - n && correct) {
                EXPECT_TRUE(planned >= 100 && planned <= 150) << "the CPU of member " << m;
            } else if (m < 4 - n) {
                EXPECT_EQ(planned, DASH4P_NO_TIME) << "the CPU of member " << m;
            }
            if (place >= 0) {
                EXPECT_TRUE(takers.emplace(place, taken).second) << "one taker a place";
                total[m] += place >= 2 ? 0 : correct ? (place == 0 ? 15 : 10) : -5;
                times[m] = place >= 2 ? times[m] : std::to_string(taken) + ":1";
            }
        }
        for (auto t = takers.begin(); t != takers.end() && std::next(t) != takers.end(); ++t) {
            EXPECT_LE(t->second, std::next(t)->second) << "place " << t->first << " took first";
        }
    }
    ExpectScores(a, total);
    ExpectTimes(a, times);
}

// The doubles buzzer: the keeper's slots in the order of their press times, each human's among
// them in the order of the humans' presses; each seat's order and press time the keeper's; only
// the first slot judged (one right), and the stars by the rule: a correct answer's to its seat, a
// wrong one's to every seat not wrong, times the quiz's mark where it is 2 or 3; the answer time
// the judged seat's press time.
void CheckPairBuzz(const std::vector<std::string>& a, int32_t n)
{
    ASSERT_EQ(Starting(a, "quiz ").size(), 1u);
    const int32_t mark = std::stoi(Cells(Starting(a, "quiz ")[0]).at(5));
    const int32_t star = kStars * (mark == 2 || mark == 3 ? mark : 1);
    ASSERT_EQ(Starting(a, "buzz ").size(), 1u);
    const std::vector<std::string> cells = Cells(Starting(a, "buzz ")[0]);
    ASSERT_EQ(cells.size(), 8u);
    int32_t slotOf[4] = {-1, -1, -1, -1}, timeOf[4] = {}, last = -1;
    for (int32_t slot = 0; slot < 4; ++slot) {
        int32_t member = -1, time = -1;
        ASSERT_EQ(sscanf(cells[size_t(slot)].c_str(), "%d:%d", &member, &time), 2);
        if (member < 0) {
            continue;
        }
        ASSERT_LE(member, 3);
        EXPECT_GE(time, last) << "slot " << slot;
        last = time;
        slotOf[member] = slot;
        timeOf[member] = time;
    }
    // The humans press one after another, each into a slot.
    int32_t lastHuman = -1;
    for (int32_t m = 4 - n; m < 4; ++m) {
        EXPECT_GT(slotOf[m], lastHuman) << "the human of member " << m << " pressed after the one before";
        lastHuman = slotOf[m];
    }
    int32_t judgement[4] = {}, stars[4] = {}, judged = -1;
    for (int32_t m = 0; m < 4; ++m) {
        int32_t order = -1, time = -1;
        ASSERT_EQ(sscanf(cells[size_t(4 + m)].c_str(), "%d:%d:%d", &order, &time, &judgement[m]), 3);
        EXPECT_EQ(order, slotOf[m]) << "member " << m;
        if (slotOf[m] >= 0) {
            EXPECT_EQ(time, timeOf[m]) << "member " << m;
        }
        const bool isJudged = judgement[m] >= HAYA4P_RESULT_CORRECT && judgement[m] <= HAYA4P_RESULT_TIMEOVER;
        EXPECT_EQ(isJudged, slotOf[m] == 0) << "member " << m << " judged " << judgement[m];
        judged = isJudged ? m : judged;
    }
    std::string times;
    for (int32_t m = 0; m < 4; ++m) {
        const bool wrong = judgement[m] == HAYA4P_RESULT_WRONG || judgement[m] == HAYA4P_RESULT_TIMEOVER;
        stars[m] += judgement[m] == HAYA4P_RESULT_CORRECT ? star : 0;
        for (int32_t o = 0; wrong && o < 4; ++o) {
            const bool otherWrong = judgement[o] == HAYA4P_RESULT_WRONG || judgement[o] == HAYA4P_RESULT_TIMEOVER;
            stars[o] += otherWrong ? 0 : star;
        }
        times += m == judged ? " " + std::to_string(timeOf[m]) + ":1" : std::string(" 0:0");
    }
    ExpectScores(a, stars);
    EXPECT_EQ(Starting(a, "times"), std::vector<std::string>{times});
}

// The doubles visual quiz of a pair of humans (members 2 and 3) against a pair of CPUs that never
// press: in each answer round the keeper holds the scripted presser alone, first, at its press
// time (the second round's later, its clock going on from the first press); the pair's halves
// scored by the rule: 10 for a right half, a wrong one 10 off the presser or 5 off the partner,
// no gain unless both are right, and then 5 more to the presser; a pair with a wrong half both
// missed and locked out for the first miss's time; the answer times the pressers' that were
// judged; the CPUs too late, without points.
void CheckPairVisual(const std::vector<std::string>& a)
{
    const std::vector<std::string> rounds = Starting(a, "visual ");
    ASSERT_EQ(rounds.size(), 2u);
    int32_t total[4] = {}, misses[4] = {}, lastPress = 0;
    std::string times[4] = {"0:0", "0:0", "0:0", "0:0"};
    for (int32_t r = 0; r < 2; ++r) {
        SCOPED_TRACE("visual " + rounds[size_t(r)]);
        const std::vector<std::string> cells = Cells(rounds[size_t(r)]);
        ASSERT_EQ(cells.size(), 9u);
        EXPECT_EQ(cells[0], std::to_string(r + 1));
        const int32_t presser = kVisualPresser[r];
        int32_t member = -1, press = -1;
        ASSERT_EQ(sscanf(cells[1].c_str(), "%d:%d", &member, &press), 2);
        EXPECT_EQ(member, presser) << "the keeper's first";
        EXPECT_GT(press, lastPress);
        lastPress = press;
        for (int32_t slot = 1; slot < 4; ++slot) {
            EXPECT_EQ(cells[size_t(1 + slot)], "-1:-1") << "slot " << slot;
        }
        const bool both = kVisualRight[r][0] && kVisualRight[r][1];
        for (int32_t m = 0; m < 4; ++m) {
            int32_t order = -2, time = -2, result = -1, points = -1, lockout = -1, missed = -1;
            ASSERT_EQ(sscanf(cells[size_t(5 + m)].c_str(), "%d:%d:%d:%d:%d:%d", &order, &time, &result, &points,
                             &lockout, &missed),
                      6);
            int32_t expected = 0, expectedResult = PVIS_RESULT_LATE;
            if (m >= 2) {
                const bool right = kVisualRight[r][m - 2];
                expected = right ? 10 : m == presser ? -10 : -5;
                expected = both ? expected + (m == presser ? 5 : 0) : std::min(expected, 0);
                expectedResult = both ? PVIS_RESULT_CORRECT : PVIS_RESULT_WRONG;
                misses[m] += both ? 0 : 1;
            }
            EXPECT_EQ(result, expectedResult) << "member " << m;
            EXPECT_EQ(points + (m == presser && both ? 5 : 0), expected) << "member " << m << " (the bonus paid apart)";
            EXPECT_EQ(missed, misses[m]) << "member " << m;
            EXPECT_EQ(lockout, both || m < 2 ? 0 : kVisualLockout * 60) << "member " << m;
            EXPECT_EQ(order, m == presser ? 0 : -1) << "member " << m;
            if (m == presser) {
                EXPECT_EQ(time, press) << "the keeper's press time";
                times[m] = std::to_string(press) + ":1";
            }
            total[m] += expected;
        }
    }
    ExpectScores(a, total);
    ExpectTimes(a, times);
}

// The doubles stacking quiz of a pair of humans (members 2 and 3) against a pair of CPUs that pick
// one right choice a turn: whether a choice is right from the quiz file (question i's choices
// i mod 8 to i mod 8 + 3 of C0-C7); the humans' selections as scripted, a choice both took the
// first answerer's; an answerer with a wrong choice voided, the others' choices standing; the pair
// with more standing blocks 5 to each member and 5 more to each answerer who kept a block, a tie
// nothing; every seat's answer time one.
void CheckPairStack(const std::vector<std::string>& a)
{
    ASSERT_EQ(Starting(a, "quiz ").size(), 1u);
    const int32_t question = std::stoi(Cells(Starting(a, "quiz ")[0]).at(3)) - 1000000;
    ASSERT_EQ(Starting(a, "stack").size(), 1u);
    ASSERT_EQ(Starting(a, "turns").size(), 1u);
    const std::vector<std::string> choices = Cells(Starting(a, "stack")[0]);
    const std::vector<std::string> turns = Cells(Starting(a, "turns")[0]);
    ASSERT_EQ(turns.size(), 6u);
    ASSERT_EQ(choices.size(), 8u) << "the question's choices";
    int32_t first[4];
    for (int32_t m = 0; m < 4; ++m) {
        first[m] = std::stoi(turns[size_t(m)]);
    }
    EXPECT_EQ(first[0] + first[1], 1) << "one first answerer a pair";
    EXPECT_EQ(first[2] + first[3], 1) << "one first answerer a pair";
    // By pair (0: members 0 and 1) and turn (0 the first answerer's): choices taken, any wrong.
    int32_t taken[2][2] = {}, wrong[2][2] = {};
    std::string texts[2][2]; // the choices taken, in the panel's order
    int32_t rights = 0, wrongs = 0;
    for (const std::string& cell : choices) {
        int32_t c = -1, marks[2] = {};
        ASSERT_EQ(sscanf(cell.c_str(), "C%d:%d:%d", &c, &marks[0], &marks[1]), 3) << cell;
        const bool right = (c - question % 8 + 8) % 8 < 4;
        const int32_t n = right ? rights++ : wrongs++;
        // The humans' script, by the panel's order of the choices.
        const bool by2 = right && n < 3, by3 = right ? n == 1 : n == 0;
        const int32_t firstHuman = first[2] != 0 ? 2 : 3;
        const int32_t expected = by2 || by3 ? ((by2 && firstHuman == 2) || (by3 && firstHuman == 3) ? 1 : 2) : 0;
        EXPECT_EQ(marks[1], expected) << cell << ": the humans' mark";
        for (int32_t pair = 0; pair < 2; ++pair) {
            if (marks[pair] != 0) {
                ASSERT_LE(marks[pair], 2) << cell;
                taken[pair][marks[pair] - 1] += 1;
                wrong[pair][marks[pair] - 1] += right ? 0 : 1;
                texts[pair][marks[pair] - 1] += cell.substr(0, cell.find(':'));
            }
        }
        if (marks[0] != 0) {
            EXPECT_TRUE(right) << cell << ": the CPUs pick right";
        }
    }
    EXPECT_EQ(taken[0][0] + taken[0][1], 2) << "one choice each CPU";
    int32_t standing[2] = {};
    std::string blocks;
    for (int32_t pair = 0; pair < 2; ++pair) {
        std::string expected;
        for (int32_t turn = 0; turn < 2; ++turn) {
            const int32_t kept = wrong[pair][turn] != 0 ? 0 : taken[pair][turn];
            standing[pair] += kept;
            expected += std::to_string(kept) + ":";
            blocks += kept > 0 ? texts[pair][turn] : std::string();
        }
        blocks += pair == 0 ? "/ " : "";
        EXPECT_EQ(turns[size_t(4 + pair)], expected + std::to_string(standing[pair])) << "pair " << pair;
    }
    EXPECT_EQ(Starting(a, "blocks"), std::vector<std::string>{" " + blocks})
        << "the kept answerers' blocks, the first answerer's below";
    int32_t score[4] = {};
    const int32_t winner = standing[0] > standing[1] ? 0 : standing[0] < standing[1] ? 1 : -1;
    for (int32_t m = 0; m < 4 && winner >= 0; ++m) {
        const int32_t pair = m / 2, turn = first[m] != 0 ? 0 : 1;
        const bool kept = wrong[pair][turn] == 0 && taken[pair][turn] > 0;
        score[m] = pair == winner ? 5 + (kept ? 5 : 0) : 0;
    }
    ExpectScores(a, score);
}

// At the round's end: the ranks from the round's scores (equal scores share a rank: the members
// with a higher score counted) and each member's placing bonus by its rank in the final
// accumulator.
void CheckRoundEnd(const std::vector<std::string>& a)
{
    ASSERT_EQ(Starting(a, "scores").size(), 1u);
    const std::vector<std::string> cells = Cells(Starting(a, "scores")[0]);
    ASSERT_EQ(cells.size(), 4u);
    int32_t score[4], rank[4] = {};
    for (int32_t m = 0; m < 4; ++m) {
        score[m] = std::stoi(cells[size_t(m)]);
    }
    std::string bonus;
    for (int32_t m = 0; m < 4; ++m) {
        for (int32_t o = 0; o < 4; ++o) {
            rank[m] += score[o] > score[m] ? 1 : 0;
        }
        bonus += " " + std::to_string(kRoundPoint[rank[m]]);
    }
    EXPECT_EQ(Starting(a, "final"), std::vector<std::string>{bonus});
    ASSERT_EQ(Starting(a, "ranks").size(), 1u);
    for (const std::string& row : Cells(Starting(a, "ranks")[0])) {
        int32_t member = -1, r = -1;
        ASSERT_EQ(sscanf(row.c_str(), "%d:%d", &member, &r), 2);
        ASSERT_TRUE(member >= 0 && member <= 3) << row;
        EXPECT_EQ(r, rank[member]) << "member " << member;
    }
}

// The qualifying result after the final round: the four-player path of states; the ranking by the
// final scores (with the placing bonus), highest first; the placings tied on the score revealed,
// the first step over every tied placing with the second key's clips, the second over those still
// tied with the third key's; a "!RANK" line a placing from 1st to 4th (display position, name,
// score, time), the display position the member's (the own player's first).
void CheckQualifying(const std::vector<std::string>& a)
{
    const std::string states = " 0 1 2 3 4 5";
    EXPECT_EQ(Starting(a, "yosen states"), std::vector<std::string>{states});
    ASSERT_EQ(Starting(a, "ranking").size(), 1u);
    const std::vector<std::string> ranking = Cells(Starting(a, "ranking")[0]);
    ASSERT_EQ(ranking.size(), 4u);
    int32_t member[4], score[4];
    for (int32_t p = 0; p < 4; ++p) {
        ASSERT_EQ(sscanf(ranking[size_t(p)].c_str(), "%d:%d", &member[p], &score[p]), 2);
        ASSERT_TRUE(member[p] >= 0 && member[p] <= 3);
        if (p > 0) {
            EXPECT_LE(score[p], score[p - 1]) << "placing " << p;
        }
    }
    std::string tied;
    int32_t ties = 0;
    for (int32_t p = 0; p < 4; ++p) {
        int32_t same = 0;
        for (int32_t o = 0; o < 4; ++o) {
            same += o != p && score[o] == score[p] ? 1 : 0;
        }
        tied += (p == 0 ? "" : " ") + std::string(same > 0 ? "1" : "0");
        ties += same > 0 ? 1 : 0;
    }
    EXPECT_EQ(Starting(a, "yosen tied "), std::vector<std::string>{tied});
    const std::vector<std::string> steps = Starting(a, "yosen step ");
    ASSERT_EQ(steps.size(), 2u) << "the two reveal steps";
    EXPECT_EQ(steps[0], "0 " + tied + " 13:14");
    // The second step: of the tied placings those still tied on the second key; its clips the
    // third key's once one takes part.
    const std::vector<std::string> second = Cells(steps[1]);
    ASSERT_EQ(second.size(), 6u);
    EXPECT_EQ(second[0], "1");
    bool any = false;
    for (int32_t p = 0; p < 4; ++p) {
        const bool part = second[size_t(1 + p)] == "1";
        EXPECT_TRUE(!part || Cells(tied)[size_t(p)] == "1") << "placing " << p << " was not tied";
        any = any || part;
    }
    EXPECT_EQ(second[5], any ? "21:22" : "13:14");
    const std::vector<std::string> log = Starting(a, "rank ");
    ASSERT_EQ(log.size(), 4u);
    for (int32_t p = 0; p < 4; ++p) {
        // member, name, score, time (the name between the first comma and the score)
        const std::string& l = log[size_t(p)];
        const size_t last = l.rfind(','), before = l.rfind(',', last - 1);
        ASSERT_TRUE(last != std::string::npos && before != std::string::npos && before > 0) << l;
        EXPECT_EQ(std::stoi(l.substr(0, l.find(','))), member[p]) << "placing " << p;
        EXPECT_EQ(std::stoi(l.substr(before + 1, last - before - 1)), score[p]) << "placing " << p;
    }
    if (ties == 0) {
        ADD_FAILURE() << "the match gave no tie to reveal: " << Starting(a, "ranking")[0];
    }
}

// n cabinets (members 4 - n to 3 the humans, the rest CPUs) through the match's quizzes.
void PlayQuizzes(int32_t n, const Match& match)
{
    wztest::TempDir dir;
    const std::string m = std::to_string(match.gameType) + " " + std::to_string(match.kind) + " " +
                          std::to_string(match.format) + " " + std::to_string(match.played) + " " +
                          std::to_string(match.roundEnd) + " " + std::to_string(match.result);
    setenv("WZ_FOUR_QUIZ_MATCH", m.c_str(), 1);
    cabinettest::FourParty party(cabinettest::FourParty::Config(n, kSession, kSeeds), "WZ_FOUR_QUIZ_CABINET",
                                 "FourQuizCabinetProcess.Run", dir.Path());
    auto lines = party.Play(kMatchFrames + 1200);
    ASSERT_EQ(lines.size(), size_t(n)) << "each cabinet its own member";
    const auto& a = lines.begin()->second;
    // Every mode from FOURINIT on (START may pass in the handshake's frames); each quiz after the
    // first comes with the master's next quiz packet.
    std::string modes;
    for (int32_t m : {GM2_FOURINIT, GM2_FOURSTART, GM2_ROUNDINIT, GM2_TUTORIAL, GM2_TUTORIALEND, GM2_TITLEMATCH,
                      GM2_TITLEMATCHEND, GM2_ROUNDSTART}) {
        modes += " " + std::to_string(m);
    }
    for (int32_t q = 0; q < match.played; ++q) {
        for (int32_t m : {GM2_QUIZSTART_PRE, GM2_QUIZSTART, GM2_VSQUIZ2, GM2_QUIZEND}) {
            modes += " " + std::to_string(m);
        }
    }
    if (match.roundEnd != 0) {
        modes += " " + std::to_string(GM2_ROUNDEND);
    }
    if (match.result != 0) {
        modes += " " + std::to_string(GM2_RESULT) + " " + std::to_string(GM2_END);
    }
    for (const auto& [member, l] : lines) {
        SCOPED_TRACE("member " + std::to_string(member));
        EXPECT_EQ(Starting(l, "done").size(), 1u);
        EXPECT_EQ(Starting(l, "down "), std::vector<std::string>{"0"});
        ASSERT_EQ(Starting(l, "modes").size(), 1u);
        const std::string visited = Starting(l, "modes")[0];
        const std::string start = " " + std::to_string(GM2_START);
        EXPECT_EQ(visited.rfind(start + " ", 0) == 0 ? visited.substr(start.size()) : visited, modes);
        for (const char* what :
             {"quiz ", "picks ", "card ", "buzz ", "visual ", "stack", "blocks", "turns", "seats ", "flame ", "scores",
              "times", "placing", "final", "ranks", "yosen ", "ranking", "rank "}) {
            EXPECT_EQ(Starting(l, what), Starting(a, what)) << what;
        }
    }
    ASSERT_EQ(Starting(a, "quiz ").size(), 1u);
    EXPECT_EQ(Cells(Starting(a, "quiz ")[0]).at(1), std::to_string(match.kind));
    ASSERT_EQ(Starting(a, "times").size(), 1u);
    for (const std::string& cell : Cells(Starting(a, "times")[0])) {
        if (match.kind != kPairDash.kind && match.kind != kPairBuzz.kind &&
            match.kind != kPairVisual.kind) { // there only the answerers'

            EXPECT_EQ(cell.substr(cell.find(':')), ":" + std::to_string(match.played))
                << "one answer time of each seat a quiz: " << cell;
        }
    }
    if (match.result != 0) {
        // (The final round counts points of its own and gives no placing bonus.)
        for (const auto& [member, l] : lines) {
            EXPECT_EQ(Starting(l, "own position "), std::vector<std::string>{"0"}) << "member " << member;
        }
        CheckQualifying(a);
        return;
    }
    if (match.roundEnd != 0) {
        CheckRoundEnd(a);
    }
    if (match.kind == kAvoid.kind) {
        CheckAvoid(a, n, match.played);
    } else if (match.kind == kPairAvoid.kind) {
        CheckPairAvoid(a, n);
    } else if (match.kind == kPairRace.kind) {
        CheckPairRace(a);
    } else if (match.kind == kPairDash.kind) {
        CheckPairDash(a, n);
    } else if (match.kind == kPairStack.kind) {
        CheckPairStack(a);
    } else if (match.kind == kPairVisual.kind) {
        CheckPairVisual(a);
    } else {
        CheckPairBuzz(a, n);
    }
}

// One cabinet and three CPUs (the party master goes on alone) to the first quiz's end; two
// humans and two CPUs (the CPUs count as done, their picks come from the master) and four
// humans through the first round's quizzes.
TEST(FourQuizCabinets, TheCabinetsPlayTheFirstRoundAlike)
{
    for (int32_t n : {1, 2, 4}) {
        SCOPED_TRACE(std::to_string(n) + " cabinets");
        // Two humans on to the round's end: its scores with the placing bonus.
        PlayQuizzes(n, {GAMETYPE_FOUR, kAvoid.kind, kAvoid.format, n == 1 ? 1 : kQuizzes, n == 2 ? 1 : 0});
    }
}

// Two humans and two CPUs, four humans: the final round alone and on through the qualifying result
// to the match's end, the same placings, tie reveal and "!RANK" lines on every cabinet.
TEST(FourQuizCabinets, TheCabinetsShowTheSameQualifyingResult)
{
    for (int32_t n : {2, 4}) {
        SCOPED_TRACE(std::to_string(n) + " cabinets");
        PlayQuizzes(n, kQualify);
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

// The doubles card dash (kind 43): a pair of humans, who take the first card, against a pair of
// CPUs; two pairs of humans, the later two too late for the first card.
TEST(FourQuizCabinets, TheCabinetsPlayTheFirstDoublesCardDashAlike)
{
    for (int32_t n : {2, 4}) {
        SCOPED_TRACE(std::to_string(n) + " cabinets");
        PlayQuizzes(n, kPairDash);
    }
}

// The doubles buzzer (kind 38): a pair of humans, who both press, against a pair of CPUs; two
// pairs of humans, every one pressing.
TEST(FourQuizCabinets, TheCabinetsPlayTheFirstDoublesBuzzerQuizAlike)
{
    for (int32_t n : {2, 4}) {
        SCOPED_TRACE(std::to_string(n) + " cabinets");
        PlayQuizzes(n, kPairBuzz);
    }
}

// The doubles visual quiz (kind 35): a pair of humans, each pressing in an answer round of its
// own, against a pair of CPUs.
TEST(FourQuizCabinets, TheCabinetsPlayTheFirstDoublesVisualQuizAlike) { PlayQuizzes(2, kPairVisual); }

// The doubles stacking quiz (kind 33): a pair of humans, one of them voided by a wrong choice,
// against a pair of CPUs.
TEST(FourQuizCabinets, TheCabinetsPlayTheFirstDoublesStackingQuizAlike) { PlayQuizzes(2, kPairStack); }

} // namespace
