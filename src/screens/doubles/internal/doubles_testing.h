// doubles_testing.h -- what the doubles screens' tests share (tests only): the development banks
// with the devices, touch areas and skip bar, game parameters of the test's own, and a doubles game
#pragma once

#include <memory>

#include "game/game.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "screens/card/cardmode.h"
#include "screens/flow/flowscreens.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/doublesdata.h"
#include "tools/devdata/nameplatedata.h"
#include "tools/devdata/widgetsdata.h"

namespace doublestest {

// One frame a frame; the doubles banks with the widgets' and the plates' (and more when given),
// the devices, the doubles touch areas, the animation runtime and the skip bar.
// The widgets', plates' and doubles banks, made once a test program (their scenes take seconds
// to make) and copied for each case.
inline const wzbank::Drive& DoublesDrive()
{
    static const wzbank::Drive drive = [] {
        wzbank::Drive d;
        wzdev::AddWidgetBanks(&d);
        wzdev::AddNamePlateBanks(&d);
        wzdev::AddDoublesBanks(&d);
        return d;
    }();
    return drive;
}

inline void UseDoublesScreens(wztest::ScreenEnv& env, void (*more)(wzbank::Drive*) = nullptr)
{
    wztest::SetFrameDelta(1.0f);
    wzbank::Drive drive = DoublesDrive();
    if (more != nullptr) {
        more(&drive);
    }
    env.UseBanks(drive);
    env.UseDevices();
    env.UseTouchAreas(wzdev::DoublesTouchGroups());
    env.UseAnimation();
    wztest::QuizScreen::LoadBank("common");
    SkipBar_Create(env.Controller());
}

// The game parameters' defaults while it lives, to be changed by the test.
class ScopedParams {
public:
    ScopedParams() : m_saved(g_pGameParam), m_params(std::make_unique<GameParam>())
    {
        GameParam_SetDefaults(m_params.get());
        g_pGameParam = m_params.get();
    }
    ~ScopedParams() { g_pGameParam = m_saved; }
    ScopedParams(const ScopedParams&) = delete;
    ScopedParams& operator=(const ScopedParams&) = delete;
    GameParam* operator->() { return m_params.get(); }

private:
    GameParam* m_saved;
    std::unique_ptr<GameParam> m_params;
};

// A doubles game of the own member 0 with the partner on seat 1 (of another look) and, with four,
// the other pair on seats 2 and 3 (humans).
inline void DoublesGame(wztest::ScreenEnv& env, int32_t players)
{
    wztest::GameState st;
    st.gameType = GAMETYPE_DOUBLES;
    st.myMemberNo = 0;
    st.rivalSeat = 1;
    st.ownName = "ＯＷＮ";
    st.seats[0] = {PLAYERTYPE_MINE, "ＯＷＮ"};
    st.seats[1] = {PLAYERTYPE_HUMAN, "ＭＡＴＥ", players == 4 ? 0 : 1};
    if (players == 4) {
        st.seats[2] = {PLAYERTYPE_HUMAN, "ＲＩＶＡＬ"};
        st.seats[3] = {PLAYERTYPE_HUMAN, "ＴＷＯ"};
    }
    env.UseGame(st);
    if (CardMode_Get() != nullptr) {
        CardMode_Get()->Kill(); // the start sequence's card mode has nothing to do here
    }
}

} // namespace doublestest
