// gameover_testing.h -- the end-of-game results' test fixture (tests only): the kit in game mode
// with the result banks and the overlays' banks loaded, the skip bar and the devices up, a game
// with its own player, game parameters of the test's own values and the stand-ins' answers
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "app/dialog/sysdialog.h"
#include "displays/ingame/standins.h"
#include "game/cgame.h"
#include "game/game.h"
#include "game/titles/titles_testing.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "resource/databank.h"
#include "screens/card/cardmode.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/dialogdata.h"
#include "tools/devdata/gameoverdata.h"
#include "tools/devdata/widgetsdata.h"

namespace gameovertest {

// The stand-ins' answers a test gives: by function name and first value.
inline std::map<std::pair<std::string, int32_t>, int32_t>& Answers()
{
    static std::map<std::pair<std::string, int32_t>, int32_t> answers;
    return answers;
}

// The own player (member 0) first, members 1-3 second to fourth from these home prefectures, none
// of them ranked.
inline void BeatThree(CGame* g, int32_t a, int32_t b, int32_t c)
{
    g->m_MyMemberNo = 0;
    g->m_Seat[0].m_iPlayerType = PLAYERTYPE_MINE;
    const int32_t prefs[4] = {0, a, b, c};
    for (int32_t m = 0; m < 4; ++m) {
        g->m_MemberResult[m] = m;
        if (m > 0) {
            g->m_Seat[m].m_iPlayerType = PLAYERTYPE_HUMAN;
            g->m_Seat[m].m_ICCardData.m_PlayerStatus.AreaId = uint16_t(prefs[m]);
            g->m_Seat[m].m_iSubRank = -1;
        }
    }
}

class Results : public ::testing::Test {
protected:
    // moreBanks: the banks of screens beside these (the event and short total results).
    explicit Results(bool withGame = true, void (*moreBanks)(wzbank::Drive*, const wzdev::QuizBankOptions&) = nullptr)
        : env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME)
    {
        wztest::SetFrameDelta(1.0f);
        env.UseAnimation();
        wzbank::Drive drive;
        wzdev::AddWidgetBanks(&drive);
        wzdev::AddGameOverBanks(&drive);
        wzdev::AddDialogBanks(&drive); // the offer's Yes and No
        if (moreBanks != nullptr) {
            moreBanks(&drive, {});
        }
        env.UseBanks(drive);
        env.UseDevices();
        wztest::QuizScreen::LoadBank("common");
        SkipBar_Create(env.Controller());
        // The boxes the results open: notices without a limit and errors with a button.
        wztest::WriteFile(env.Root().Host(SYSDIALOG_DELIVERED_INI),
                          "[Const]\nversion = 9\ntouchskipmin = 20\n[1_055]\nselect = 2\nmessage = test\n"
                          "[2_016]\nselect = 2\nmessage = commit\n[2_061]\nselect = 2\nmessage = mobile\n"
                          "[2_068]\nselect = 2\nmessage = card\n");
        SysDiaMgr_Create();
        m_saved = g_pGameParam;
        m_params = std::make_unique<GameParam>();
        GameParam_SetDefaults(m_params.get());
        g_pGameParam = m_params.get();
        Answers().clear();
        StandIn_SetAnswers([](const StandInCall& call, int32_t* value) {
            const auto it = Answers().find({call.fn, call.a});
            if (it == Answers().end()) {
                return false;
            }
            *value = it->second;
            return true;
        });
        if (withGame) {
            m_game = &env.UseGame();
        }
    }
    ~Results() override
    {
        StandIn_SetAnswers(nullptr);
        SkipBar_Delete();
        SysDiaMgr_Delete();
        g_pGameParam = m_saved;
    }
    CPlayerData& Own() { return *Game_GetMyPlayerData(); }
    // The game mode's card mode ends (it would take the test's touches and card), and the touch
    // groups of the game over and the continue screens are the panel's.
    void ForTheGameOver()
    {
        if (CCardMode* c = CardMode_Get()) {
            c->Kill();
        }
        env.Step();
        env.UseTouchAreas(wzdev::GameOverTouchGroups());
    }
    PlayerStatus& Status() { return Own().m_ICCardData.m_PlayerStatus; }
    // The own card at that rank with three first places in league 5 of leagues up to 15: with a
    // mark m of league 5 the promotion's margin is 5 m - 30 - 40, the demotion's 5 m - 30 - 10.
    void ThreeFirstPlacesInLeague5(int32_t rank)
    {
        m_params->leagueHigh = 15;
        m_params->LeagueRange_Tbl[rank][1] = 15;
        Status().RankV3 = uint8_t(rank);
        Status().League = 5;
        for (int32_t i = 0; i < 3; ++i) {
            Own().m_ICCardData.RecordGame(3);
        }
    }
    // Loads a bank the way the owning screen would have.
    void Load(const char* bank)
    {
        DataBankMgr_ReqLoad(bank, 0, 0);
        for (int n = 0; n < 60 && DataBankMgr_IsLoaded(bank) == 0; ++n) {
            env.Step();
        }
        ASSERT_EQ(DataBankMgr_IsLoaded(bank), 1) << bank;
    }
    // Frames until the condition holds (at most limit); -1 when it never did.
    int Until(const std::function<bool()>& done, int limit = 5000)
    {
        for (int n = 0; n <= limit; ++n) {
            if (done()) {
                return n;
            }
            env.Step();
        }
        return -1;
    }
    // The panel's touch switch: the skip bar reports it the frame it is read.
    void Skip() { env.Press(wztest::SWITCH_A, 1); }
    int Sounds(const char* path)
    {
        int n = 0;
        for (const SoundPlayCall& c : env.Sounds().Calls()) {
            n += c.path == path ? 1 : 0;
        }
        return n;
    }
    int Dialogs(int32_t kind, int32_t number)
    {
        int n = 0;
        for (const SysDialogCall& c : env.Dialogs().Calls()) {
            n += c.kind == kind && c.number == number ? 1 : 0;
        }
        return n;
    }
    int Reports(const char* fn)
    {
        int n = 0;
        for (const StandInCall& c : env.StandIns().Calls()) {
            n += std::string(c.fn) == fn ? 1 : 0;
        }
        return n;
    }

    wztest::ScreenEnv env;
    CGame* m_game = nullptr;
    GameParam* m_saved = nullptr;
    std::unique_ptr<GameParam> m_params;
};

// The continue offers' day-title notice: one win short of the champion day's next level (title
// 121 its reward, 30 its bonus); held at that level already, the bonus alone; no day section,
// nothing. PrepareDayTitle writes the case's title files and sets the own player's record for it.
struct DayTitleCase {
    const char* what;
    const char* day02;
    bool held;
    int32_t code, title, bonus;
};
constexpr char kDayTitleSection[] = "val0=1\ntitle0=121\nbonusC0=30\nyokoku=CHAMP DAY AT %d WINS\n";
constexpr char kDayTitleNotice[] = "CHAMP DAY AT 1 WINS"; // its %d the level's value
constexpr DayTitleCase kDayTitleCases[] = {
    {"a reward", kDayTitleSection, false, 20, 121, 30},
    {"the reward held", kDayTitleSection, true, 20, 0, 30},
    {"no day section", nullptr, false, 0, 0, 0},
};
inline void PrepareDayTitle(titletest::Files* files, CPlayerData* own, const DayTitleCase& c)
{
    files->Write(titletest::kMain, titletest::Const(1) + titletest::Title(121, "name=CHAMP\n"));
    files->Write(titletest::kOneDay,
                 titletest::Const(1) + (c.day02 != nullptr ? titletest::Section("day02", c.day02) : ""));
    files->Create();
    own->m_ServData.m_PlayData.OneDayChamp = 0;
    own->m_TitleLists.Clear();
    if (c.held) {
        own->AddTitle(121, 0);
    }
}

} // namespace gameovertest
