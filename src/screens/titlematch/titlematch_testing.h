// titlematch_testing.h -- what the title-match and training tests share (tests only)
#pragma once

#include <string>

#include "testing/screenkit.h"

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

} // namespace titlematchtest
