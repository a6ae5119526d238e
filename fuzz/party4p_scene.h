// party4p_scene.h -- what the four-player quiz fuzz targets share: a party of four seats (the own
// one, a remote human, two CPUs, member numbers 0-3) whose master is this cabinet, the only human
// the session counts, so that what it sends comes back to it; the task system its quizzes run in,
// a frame of it, the match manager and the quiz-finish task; the 16-byte records of the targets
// that feed quiz messages and answer-order keeper records alike
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "framework/task/pntask.h"
#include "game/game_testing.h"
#include "game/gamemgr.h"
#include "game/gamemgr2_testing.h"
#include "game/partysession_testing.h"
#include "game/quizfinish.h"
#include "quiz/modes/quizcomm.h"

class WzFuzzParty4P {
public:
    WzFuzzParty4P() : m_seats(Seats(m_game))
    {
        m_party.Session().m_Members.MasterRank[0] = 1;
        // The match manager the quizzes ask (its modes held still) and the quiz-finish task.
        m_match->OrTaskFlags(PNTASK_SKIP_ALL);
        QuizFinishTask2_Create(&m_top);
    }

    // The quizzes' parent task.
    PnTask* Top() { return &m_top; }
    // A frame of the quizzes, then the party's messages delivered.
    void Frame()
    {
        m_tasks.ExecPhase1();
        m_tasks.ExecPhase2();
        m_tasks.ExecPhase3();
        m_tasks.ExecPhase4();
        m_tasks.SweepKilled();
        m_party.Dispatch();
    }
    // One 16-byte record: a route byte, then 12 bytes from byte 4: route % 3 = 0 a quiz message
    // handed to apply, 1 a press (PLAYER_HTIME), 2 an order (ANSWERORDER, byte 1 its fourth value).
    template <typename Apply>
    static void Feed(const uint8_t* record, Apply apply)
    {
        int32_t w[3];
        memcpy(w, record + 4, sizeof w);
        switch (record[0] % 3) {
        case 0: {
            QuizComm m;
            m.Unpack(w);
            apply(m);
            break;
        }
        case 1: {
            const int32_t v[6] = {w[0], w[1], w[2], 0, 0, 0};
            QuizFinishSync2_RecvReflect(REFLECT_PLAYER_HTIME, v);
            break;
        }
        default: {
            const int32_t v[6] = {w[0], w[1], w[2], int32_t(record[1]), 0, 0};
            QuizFinishSync2_RecvReflect(REFLECT_ANSWERORDER, v);
            break;
        }
        }
    }
    // Every whole 16-byte record of the input fed (quiz messages to apply), a frame after each;
    // a trap as soon as bad() finds a broken invariant.
    template <typename Apply, typename Check>
    void Run(const uint8_t* data, size_t size, Apply apply, Check bad)
    {
        for (size_t at = 0; at + 16 <= size; at += 16) {
            Feed(data + at, apply);
            Frame();
            if (bad()) {
                __builtin_trap();
            }
        }
    }
    // A seed's record of a route and its three words.
    static void AddRecord(std::string* seed, uint8_t route, const int32_t w[3])
    {
        char record[16] = {};
        record[0] = char(route);
        memcpy(record + 4, w, 12);
        seed->append(record, sizeof record);
    }

    // The three words of a quiz message with this quiz's sequence byte.
    static void PackQuiz(int32_t w[3], int32_t code, int32_t sender, int32_t a, int32_t b)
    {
        QuizComm m;
        m.m_Code = uint8_t(code);
        m.m_Sender = uint8_t(sender);
        m.m_Sequence = QuizComm_GetSequenceByte();
        m.m_ValueA = a;
        m.m_ValueB = b;
        m.Pack(w);
    }
    // A seed's record of such a message (route 0).
    static void AddQuiz(std::string* seed, int32_t code, int32_t sender, int32_t a, int32_t b)
    {
        int32_t w[3];
        PackQuiz(w, code, sender, a, b);
        AddRecord(seed, 0, w);
    }

private:
    static int32_t Seats(gametest::ScopedGame& game)
    {
        game->m_GameType = GAMETYPE_FOUR;
        game->m_MyPlayerData.m_iActive = 1;
        const int32_t types[4] = {1, 2, 3, 3};
        for (int32_t s = 0; s < 4; s++) {
            game->m_Seat[s].m_iPlayerType = types[s];
            game->m_Seat[s].m_iActive = 1;
            game->m_Seat[s].m_iMemberNo = s;
        }
        return 4;
    }

    gametest::ScopedGame m_game;
    int32_t m_seats;
    ptssntest::ScopedSession m_party{1, 0, 0x1, 4};
    PnTaskSystem m_tasks;
    PnTask m_top{&m_tasks};
    gametest::ScopedGameMgr2 m_match{&m_top};
};
