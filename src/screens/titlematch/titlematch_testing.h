// titlematch_testing.h -- what the title-match and training tests share (tests only)
#pragma once

#include <string>

#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/charadata.h"
#include "tools/devdata/nameplatedata.h"
#include "tools/devdata/noticesdata.h"
#include "tools/devdata/titlematchdata.h"
#include "tools/devdata/titleplatedata.h"
#include "tools/devdata/widgetsdata.h"

namespace titlematchtest {

// How often the sound of that path was played.
inline int Played(wztest::ScreenEnv& env, const std::string& path)
{
    int n = 0;
    for (const SoundPlayCall& c : env.Sounds().Calls()) {
        n += c.path == path;
    }
    return n;
}

// The training's banks in the screen kit: its HUD and rooms, the plates, the widgets, the notices,
// and the quiz screen's common banks; the animation runtime started. With avatars, the characters' base banks too
// (chratest::Avatars finds the drive made).
inline void UseTrainingBanks(wztest::ScreenEnv& env, bool avatars = false)
{
    wzbank::Drive drive;
    if (avatars) {
        wzdev::AddCharaBanks(&drive);
    }
    wzdev::AddTitlePlateBanks(&drive);
    wzdev::AddTitleMatchBanks(&drive);
    wzdev::AddWidgetBanks(&drive);
    wzdev::AddNoticeBanks(&drive);
    wzdev::AddNamePlateBanks(&drive); // the players' name plates
    env.UseAnimation();
    env.UseBanks(drive);
    for (const char* bank : {"common", "updateinfo"}) {
        wztest::QuizScreen::LoadBank(bank);
    }
}

} // namespace titlematchtest
