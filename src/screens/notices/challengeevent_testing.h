// challengeevent_testing.h -- the development data's special challenge for the screens' tests: its
// base list, event file and banner pack as the build wrote them (tools/devdata/share/event), laid
// under the test's system root, and the challenge task made (open every hour of every day for a
// card player of any league; a guest is not let in)
//
//   SpChallengeTesting_Open(env.Controller());  ...  SpChallenge_Kill();
#pragma once

#include <string>

#include "host/sysroot.h"
#include "screens/notices/challengeevent.h"
#include "testing/paths_testing.h"
#include "testing/testing.h"

// False when the build has not written the files.
inline bool SpChallengeTesting_Open(PnTask* parent)
{
    SysRoot_MakeDirs("/home/disk1/share/event/");
    for (const char* name : {"chevent35_base.ini", "chevent30_0001.ini", "chevent30_0001.dat"}) {
        const std::string bytes = wztest::ReadFile(wztest::BuildPath(std::string("share/event/") + name));
        if (bytes.empty()) {
            return false;
        }
        wztest::WriteFile(SysRoot_Path(std::string("/home/disk1//share/event/") + name), bytes);
    }
    SpChallenge_Create(parent);
    return SpChallenge_Get() != nullptr;
}
