// gamemgr2_flow.h -- the four-player manager's mode machine as the game flow runs it: battle type 3,
// the genre notice and the kinds played (gamemgr2.cpp, gamemgr2_round.cpp, gamemgr2_quiz.cpp,
// gamemgr2_sv.cpp). The manager's record, which the floors below read too, is game/gamemgr2_task.h.
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "game/gamemgr2_task.h"

// Battle type 3: every point of the three rounds in record 0; 5, 10 or 20 a correct answer.
class GameMgr2Type3 : public GameMgr2 {
public:
    explicit GameMgr2Type3(PnTask* parent);
    ~GameMgr2Type3() override;
    void RoundInit() override;
    void QuizStart() override;
    void QuizEnd() override;
    void QuizEndMain() override;
    void RoundEnd() override;
    void RoundEndMain() override;
};

// Battle type 3's notice of who chose the quiz's genre and what it is worth (a child of CGame).
class CGenreNotice : public PnTask {
public:
    CGenreNotice(PnTask* parent, int32_t member, int32_t points);
    ~CGenreNotice() override;
    void Draw() override;

    int32_t m_Member;
    int32_t m_Points;
};
extern CGenreNotice* g_pGenreNotice;

// The own record's state of a quiz kind (and its doubles record's) held -> changed.
void GameMgr2_MarkKindPlayed(int32_t kind);
