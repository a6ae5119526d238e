// spchallengeprogress_testing.h -- the challenge screens' stage for their tests and the progress
// benchmark: the development challenge open, the own card player's best scores before the game and
// after it, the store's distribution answer (sectors 0-40 ten players each, the top-100 border at
// 900 above a 10 % border at 400) and messages 72, 73 and 85
//
//   SpChallengeProgressStage stage(env);  stage.AnswerTheDistribution();  SpChallengeDist_Create(...);
#pragma once

#include <algorithm>
#include <vector>

#include "app/dialog/sysdialog.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "player/playerservices.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"
#include "screens/notices/challengeevent_testing.h"
#include "screens/notices/notices.h"
#include "screens/notices/spchallengedist.h"
#include "screens/notices/spchallengescreens.h"
#include "testing/screenkit.h"
#include "tools/devdata/noticesdata.h"

struct SpChallengeProgressStage {
    explicit SpChallengeProgressStage(wztest::ScreenEnv& e) : env(e)
    {
        wzbank::Drive drive;
        wzdev::AddNoticeBanks(&drive);
        env.UseBanks(drive);
        env.UseDevices();
        // The development touch data's tabs, before any screen takes a group of the archive.
        env.UseTouchAreas(wzdev::NoticesTouchGroups());
        SkipBar_Create(env.Controller());
        wztest::WriteFile(
            env.Root().Host(SYSDIALOG_DELIVERED_INI),
            "[Const]\nversion = 1\ntouchskipmin = 20\n[1_072]\nselect = 2\ntime = 15\nmessage = prize licence\n"
            "[1_073]\nselect = 2\ntime = 15\nmessage = licence\n"
            "[1_085]\nselect = 2\ntime = 15\nmessage = pro ranking\n");
        SysDiaMgr_Create();
        env.UseGame();
        opened = SpChallengeTesting_Open(env.Controller());
        Game_SetSpChallengeEntry(1);
        Game_SetCpuBattle(0);
        // This game's points are its counted answers' (m_iSpChallengeRate) at the rate of 100 %.
        services.spChallengeLeaguePoints = [](int32_t) { return int32_t(100); };
        PlayerServices_Set(&services);
        Scores({100, 80, 60, 40, 20}, 70);
    }
    ~SpChallengeProgressStage()
    {
        SpChallengeDist_Kill();
        SpChallengeResult_Kill();
        env.Step(2);
        PlayerServices_Set(nullptr);
        SpChallenge_Kill();
        SysDiaMgr_Delete();
        SkipBar_Delete();
        env.Step(2);
    }
    static CPlayerData& Own() { return *Game_GetMyPlayerData(); }

    // The best scores when the game began (highest first) and this game's points added to them.
    void Scores(std::vector<int32_t> best, int32_t points)
    {
        CPlayerData& own = Own();
        own.m_iSpChallengeRate = points;
        own.m_iLeagueGroup = 0;
        SpChallengeQuizPlayData& start = own.m_SpChallengeAtStart;
        start.Clear();
        start.ScoreNum = uint32_t(best.size());
        std::copy(best.begin(), best.end(), start.Score);
        best.push_back(points);
        std::sort(best.begin(), best.end(), [](int32_t a, int32_t b) { return a > b; });
        SpChallengeQuizPlayData& now = own.GetServData()->m_SpChallenge;
        now.Clear();
        now.ScoreNum = uint32_t(std::min<size_t>(best.size(), 25));
        std::copy(best.begin(), best.begin() + now.ScoreNum, now.Score);
        now.Number = 10;
        now.Correct = 7;
    }

    // The store's answer: sectors 0-40 of ten players each, the upper border (kind 1, the top 100)
    // at 900, the lower (kind 2, 10 %) at 400.
    void AnswerTheDistribution(int upperKind = 1, int upperNumber = 100, int upperScore = 900, int replyCode = 1)
    {
        std::vector<int32_t> counts(200, 0);
        for (size_t s = 0; s <= 40; ++s) {
            counts[s] = 10;
        }
        wztest::StoreMaster& store = env.UseStoreMaster();
        store.master.OnCode(
            170, {{170, CFakeStoreMaster::Pack("CCHLCHLLLZ", replyCode, upperKind, upperNumber, upperScore, 2, 10, 400,
                                               0, 0, unsigned(counts.size() * 4), counts.data())}});
    }

    wztest::ScreenEnv& env;
    bool opened = false;
    PlayerServices services{};
};
