// services_testing.h -- the services' tests on the shared test kit (testing/screenkit.h): its
// frame-stepped environment with the general bar present, where the closing time, the credit and
// the reboot scheduler put their notices (read back from the bar's part records)
#pragma once

#include <cstdint>

#include "screens/widgets/generalbar.h"
#include "testing/screenkit.h"

namespace svctest {

using wztest::JapanMicro;
using wztest::StderrCapture; // standard error, where DebugLog writes

class ServiceEnv : public wztest::ScreenEnv {
public:
    explicit ServiceEnv(int64_t nowMicro = JapanMicro(2026, 12, 18, 12, 0, 0), int32_t mode = MODE_ATTRACT)
        : ScreenEnv(nowMicro, mode)
    {
        GeneralBar_Create();
        CSprite_SetStandInClipLength(10);
    }
    ~ServiceEnv() { GeneralBar_Delete(); }
};

} // namespace svctest
