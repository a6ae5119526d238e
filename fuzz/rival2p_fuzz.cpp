// rival2p_fuzz.cpp -- libFuzzer target: what the rival cabinet sends while a two-player quiz runs,
// as the battle server relays it, taken by the seven two-player modes (buzzer race, explosion race,
// card grab, many-answer match, closest number, worm-eaten panels, training) frame by frame against
// a human rival, from the mode's first state that takes them: quiz messages of both channels with
// any code, sender, sequence byte and values, the rival's display records and the quiz-finish
// records, with the own buzzer and touches between them; whatever comes, the mode stays within its
// own states
//
// Input: byte 0 the mode (% 7), byte 1 bit 0 this cabinet the game master, byte 2 the seed; then
// records of 16 bytes: byte 0 the route (% 16: 0-13 a record of the kind kRoutes names, 14 the own
// buzzer, 15 a touch at x = bytes 4-5, y = bytes 6-7 (% 1024, % 768), or its release when byte 3's
// bit 0 is set), byte 1 the frames stepped
// after it (% 32), byte 2 bit 0: word 0's sequence byte made the running quiz's; bytes 4-15 the
// record's three words.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "game/matchcalls_testing.h"
#include "hostsim/hostsim.h"
#include "quiz/modes/quizbakuha.h"
#include "quiz/modes/quizchikin.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes/quizfastget.h"
#include "quiz/modes/quizhayaoshi.h"
#include "quiz/modes/quiztatoumatch.h"
#include "quiz/modes/quiztraining.h"
#include "quiz/modes/quizwormeaten.h"
#include "quiz/modes/turnmodes_testing.h"

namespace {

using racetest::C;

// What the rival sends: both quiz message channels, the display record, the quiz-finish records.
constexpr int32_t kRoutes[14] = {
    REFLECT_ETC_SEQUENCE, REFLECT_ETC_SEQUENCE,  REFLECT_ETC_SEQUENCE,   REFLECT_TM_SEQUENCE,   REFLECT_DISP,
    REFLECT_QUIZID,       REFLECT_NEXTQUIZREADY, REFLECT_QUIZSTART,      REFLECT_MASTER_HTIME,  REFLECT_SLAVE_HTIME,
    REFLECT_ANSWERRIGHT,  REFLECT_QUIZ_FINISH,   REFLECT_MASTER_QFINISH, REFLECT_SLAVE_QFINISH,
};

QuizPack::Question Question(const char* text, std::vector<QuizPack::Choice> choices)
{
    QuizPack::Question q;
    q.texts[0] = text;
    q.choices = std::move(choices);
    return q;
}

struct Mode {
    int32_t kind;   // the quiz kind the manager runs (0 for the modes the factory does not pick by it)
    uint8_t format; // the question's answer format
    int32_t first, last;
    int32_t ready; // the first state that takes the rival's records: the input starts there
    QuizPack::Question (*question)();
    CQuizBase* (*make)(turntest::ModeEnv& env, int32_t id, int32_t seed);
};

template <class T>
CQuizBase* Make(turntest::ModeEnv& env, int32_t id, int32_t seed)
{
    return env.Start<T>(id, seed);
}

QuizPack::Question FourChoices() { return racetest::FourChoices(); }
QuizPack::Question Animals()
{
    return Question("次のうち、哺乳類を選びなさい。",
                    {C(1, "ネコ"), C(0, "カメ"), C(0, "カニ"), C(1, "イヌ"), C(0, "ヤマ"), C(0, "ウニ")});
}
QuizPack::Question Sixteen()
{
    std::vector<QuizPack::Choice> c;
    for (int32_t i = 0; i < 16; i++) {
        c.push_back(C(i < 8 ? 1 : 0, (i < 8 ? "right" : "wrong") + std::to_string(i)));
    }
    return Question("WHICH?", c);
}
QuizPack::Question Number() { return Question("いくつ？", {C(0, "0,8,1,-1,-1,-1,0")}); }
QuizPack::Question Hiragana()
{
    return Question("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみ", {C(0x10001, "ねこ")});
}

const Mode kModes[7] = {
    {0, 1, QUIZSTATE_HAYAOSHI, QUIZSTATE_FINISH - 1, BUZZ_RACE, FourChoices, Make<CQuizHayaoshi>},
    {2, 1, QUIZSTATE_BAKUHA, QUIZSTATE_FASTGET - 1, BAKUHA_ANSWER, FourChoices, Make<CQuizBakuha>},
    {4, 1, QUIZSTATE_FASTGET, QUIZSTATE_WORMEATEN - 1, FASTGET_WAIT, Animals, Make<CQuizFastGet>},
    {0, 1, QUIZSTATE_TATOU, QUIZSTATE_CHIKIN - 1, TATOU_WAIT, Sixteen, Make<CQuizTatouMatch>},
    {9, 1, QUIZSTATE_CHIKIN, QUIZSTATE_INFLATION - 1, CHIKIN_PRESS, Number, Make<CQuizChikin>},
    {0, 3, QUIZSTATE_WORMEATEN, QUIZSTATE_TATOU - 1, WORM_MYOPENPANEL, Hiragana, Make<CQuizWormEaten>},
    {0, 1, QUIZSTATE_TRAINING, QUIZSTATE_TRAINING + 6, TRAINING_ANSWER, FourChoices, Make<CQuizTraining>},
};

int32_t Word(const uint8_t* at)
{
    int32_t w;
    memcpy(&w, at, sizeof w);
    return w;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    if (size < 3) {
        return 0;
    }
    // One cabinet for every input, its seven questions written once (ids 1000000-1000006).
    static turntest::ModeEnv* env = [] {
        auto* e = new turntest::ModeEnv;
        std::vector<QuizPack::Question> questions;
        std::vector<uint8_t> formats;
        for (const Mode& m : kModes) {
            questions.push_back(m.question());
            formats.push_back(m.format);
        }
        e->Questions(questions, formats);
        return e;
    }();
    const int32_t pick = data[0] % 7;
    const Mode& mode = kModes[pick];
    const int32_t id = 1000000 + pick;
    env->Kind(mode.kind, id);
    env->NetworkRival(data[1] & 1);
    env->SetQuizNo(0);
    env->SetScores(0, 0);
    QuizComm_ResetRings();
    PartySession_ClearTMSequence();
    PartySession_ClearDispData();
    CQuizBase* quiz = mode.make(*env, id, data[2]);
    env->StepUntil([&] { return quiz->GetState() >= mode.ready; }, 900);
    for (size_t at = 3; at + 16 <= size; at += 16) {
        const uint8_t* r = data + at;
        const int32_t route = r[0] % 16;
        if (route == 14) {
            env->Press();
        } else if (route == 15 && (r[3] & 1) != 0) {
            env->Untouch();
        } else if (route == 15) {
            env->Touch(float((r[4] | r[5] << 8) % 1024), float((r[6] | r[7] << 8) % 768));
        } else {
            int32_t w[3] = {Word(r + 4), Word(r + 8), Word(r + 12)};
            if ((r[2] & 1) != 0) {
                w[0] = int32_t((uint32_t(w[0]) & 0xFF00FFFFu) | uint32_t(QuizComm_GetSequenceByte()) << 16);
            }
            env->PushRivalRecord(kRoutes[route], w);
        }
        env->Step(1 + r[1] % 32);
        const int32_t state = quiz->GetState();
        if (state != 0 && (state < mode.first || state > mode.last)) {
            __builtin_trap();
        }
        if (env->Ended() != 0) {
            break;
        }
    }
    env->End(quiz);
    env->Untouch();
    env->Step(2);
    // What the kit's recorders and the simulated cabinet noted of this input.
    paneltest::PanelEnv::Requests().clear();
    env->Screen().ClearRecords();
    HostSim_JvsClearPackets();
    HostSim_ClearBoardCommands();
    Match_StandIn().calls.clear();
    return 0;
}

namespace {

// A record of the route with its frames and the three words; seq: the running quiz's sequence byte.
void Add(std::string* seed, uint8_t route, uint8_t frames, bool seq, int32_t w0, int32_t w1 = 0, int32_t w2 = 0)
{
    char r[16] = {};
    r[0] = char(route);
    r[1] = char(frames);
    r[2] = char(seq ? 1 : 0);
    const int32_t w[3] = {w0, w1, w2};
    memcpy(r + 4, w, sizeof w);
    seed->append(r, sizeof r);
}

// A quiz message's word 0: code and sender (the rival, member 1).
int32_t Msg(int32_t code) { return code | 1 << 8; }

std::string Head(uint8_t mode) { return std::string{char(mode), char(1), char(7)}; }

} // namespace

WZ_FUZZ_SEEDS
{
    // The buzzer race (this cabinet the master): the rival's press comes first, the master gives
    // it the right, the rival answers; then the own press.
    std::string s = Head(0);
    Add(&s, 9, 31, false, 150);
    Add(&s, 0, 31, true, Msg(1), 2, 0);
    Add(&s, 14, 31, false, 0);
    Add(&s, 0, 31, true, Msg(2));
    WzFuzzSeed("hayaoshi.bin", s);
    // The explosion race: the rival's answers and a blast.
    s = Head(1);
    Add(&s, 0, 31, true, Msg(3), 0, 400);
    Add(&s, 0, 31, true, Msg(5), 1, 600);
    Add(&s, 0, 31, false, Msg(6), 1, 0);
    Add(&s, 15, 10, false, 500 | 400 << 16);
    WzFuzzSeed("bakuha.bin", s);
    // The card grab: presses on both sides.
    s = Head(2);
    Add(&s, 14, 31, false, 0);
    Add(&s, 9, 31, false, 0, 120, 1);
    Add(&s, 0, 31, true, Msg(1), 3, 0);
    WzFuzzSeed("fastget.bin", s);
    // The many-answer match: the rival's selection mask.
    s = Head(3);
    Add(&s, 15, 31, false, 200 | 300 << 16);
    Add(&s, 0, 31, true, Msg(1), 0x00FF, 0);
    Add(&s, 0, 31, true, Msg(1), -1, 0);
    WzFuzzSeed("tatou.bin", s);
    // The closest number: the rival's cell, and one past the board.
    s = Head(4);
    Add(&s, 0, 31, true, Msg(0), 4, 0);
    Add(&s, 0, 31, true, Msg(0), 1 << 20, -1);
    WzFuzzSeed("chikin.bin", s);
    // The worm-eaten panels: the rival opens panels, passes and answers.
    s = Head(5);
    Add(&s, 0, 31, true, Msg(3), 4, 0);
    Add(&s, 0, 31, true, Msg(3), 8, 0);
    Add(&s, 0, 31, true, Msg(4), 0, 0);
    Add(&s, 0, 31, true, Msg(6), 0, 0);
    WzFuzzSeed("wormeaten.bin", s);
    // Training: the rival's display record and a touch.
    s = Head(6);
    Add(&s, 4, 31, false, 1 | 1 << 16, 0x00020001, 2);
    Add(&s, 15, 31, false, 512 | 600 << 16);
    WzFuzzSeed("training.bin", s);
}
