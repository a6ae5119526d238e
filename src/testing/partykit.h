// partykit.h -- a four-player party as one cabinet's quiz modes meet it, in one process: the
// match's seats on the game, the real party session formed in place (game/partysession_testing.h)
// with the own member and the party master, the answer-order keeper live, and the other three
// cabinets played by the test: their quiz messages, presses and orders go in through the
// session's receive path as the relay pushes records, and what this cabinet sends is recorded
//
//   wztest::PartyKit party(game, top, 0, {1, 2, 3, 3}, 1); // own member 0 and the party master
//   party.Quiz(1, 6, selection);                            // seat 1's cabinet sends message 6
//   party.Press(1, 250, 1);                                 // seat 1 pressed at 2.50 s
//   env.Step();
//   party.SentQuiz()                                        // this cabinet's quiz messages
//
// The session's table counts this cabinet as its only human, so every record it sends comes back
// to it through its receive ring, as the relay delivers a record to its sender too: those are the
// records it sent. The other cabinets' records go into the same ring under the own member number
// (the session drops a record of a member it does not count as a playing human; the receivers
// read the member from the values). The session hands on what it received at the start of every
// frame (the kit's relay task runs first), and at once after a push.
//
// With RemoteMaster(true) another cabinet is the party master: every press it heard (this
// cabinet's and the test's) is placed by the keeper's rule and the order announced to this
// cabinet at the start of the next frame.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/game.h"
#include "game/gamemgr2_testing.h"
#include "quiz/modes/quizcomm.h"

class CGame;
class PnTask;

namespace ptssntest {
class ScopedSession;
}

namespace wztest {

struct PartySent {
    int32_t kind;
    int32_t values[6];
};

class PartyKit {
public:
    // Seats of player types 2 remote human, 3 CPU (0 none), all in use; the own member's seat is
    // this cabinet's (type 1; a 1 elsewhere is a remote human), and the own record is seated
    // there as the game seats it, so positions are counted from the own member in the game type
    // (FOUR's rotation, DOUBLES' pairs). partyMaster 1: this cabinet is the party master, 0: the
    // first other seat in use. The relay task runs first under the parent every frame.
    PartyKit(CGame& game, PnTask* parent, int32_t ownMember, std::array<int32_t, 4> types, int32_t partyMaster,
             int32_t gameType = GAMETYPE_FOUR);
    ~PartyKit();
    PartyKit(const PartyKit&) = delete;
    PartyKit& operator=(const PartyKit&) = delete;

    // ---- what the other cabinets send (taken and handed on at once)
    // A quiz message of a seat with the current quiz's sequence byte (sequence: another byte).
    void Quiz(int32_t seat, int32_t code, int32_t a = 0, int32_t b = 0, int32_t sequence = -1);
    // PLAYER_HTIME of a seat.
    void Press(int32_t seat, int32_t time, int32_t style);
    // ANSWERORDER: slot k names seat seats[k] at times[k] (seat -1: an empty slot).
    void Order(std::array<int32_t, 4> seats, std::array<int32_t, 4> times);
    // Any record of a kind with six values.
    void Push(int32_t kind, std::array<int32_t, 6> values);
    void RemoteMaster(bool on) { m_remoteMaster = on; }
    // The four-player match manager the modes ask (the test sets its round, quiz and scores).
    gametest::ScopedGameMgr2& Match() { return *m_match; }

    // ---- what this cabinet sent, in order
    const std::vector<PartySent>& Sent();
    std::vector<PartySent> SentOf(int32_t kind);
    // Its ETC_SEQUENCE records as quiz messages.
    std::vector<QuizComm> SentQuiz();
    void ClearSent();
    // The network-down request the session's manager took (-1 none).
    int32_t DownReason();

    // Runs at the start of every frame: the remote master's announcements, then the session's
    // dispatch of what it received.
    void Deliver();

private:
    // Records what came back to this cabinet since the last look (its own records only).
    void Collect();
    void Dispatch();
    void MasterHeard(int32_t seat, int32_t time);

    CGame& m_game;
    std::unique_ptr<ptssntest::ScopedSession> m_session;
    std::unique_ptr<gametest::ScopedGameMgr2> m_match;
    CQuizFinishTask2* m_pFinish = nullptr;
    PnTask* m_pRelay = nullptr;
    std::vector<PartySent> m_sent;
    int32_t m_seen = 0; // the receive ring's write index last looked at
    bool m_remoteMaster = false;
    int32_t m_pressed[4] = {}, m_time[4] = {}, m_placed[4] = {};
    int32_t m_slotMember[4] = {-1, -1, -1, -1}, m_slotTime[4] = {};
    bool m_orderDue = false;
};

} // namespace wztest
