// services_testing.h -- the services' tests on the shared test kit (testing/screenkit.h): its
// frame-stepped environment with the general bar present on its development banks (clips of ten
// frames), where the closing time, the credit and the reboot scheduler put their notices (read
// back from the bar's part records)
#pragma once

#include <cstdint>

#include "displays/widgets/generalbar.h"
#include "resource/databank.h"
#include "testing/screenkit.h"
#include "tools/devdata/charadata.h"
#include "tools/devdata/widgetsdata.h"

namespace svctest {

using wztest::JapanMicro;
using wztest::StderrCapture; // standard error, where DebugLog writes

class ServiceEnv : public wztest::ScreenEnv {
public:
    explicit ServiceEnv(int64_t nowMicro = JapanMicro(2026, 12, 18, 12, 0, 0), int32_t mode = MODE_ATTRACT)
        : ScreenEnv(nowMicro, mode)
    {
        wzbank::Drive drive;
        wzdev::QuizStageOptions banks;
        banks.sprites.length = 10;
        wzdev::AddWidgetBanks(&drive, banks);
        wzdev::AddCharaTrunkScenes(&drive); // the character trunk the closing time ends
        UseBanks(drive);
        for (const char* bank : {"common", "updateinfo"}) {
            DataBankMgr_ReqLoad(bank, 0, 0);
        }
        DataBankMgr_Flush();
        GeneralBar_Create();
        CSprite_SetStandInClipLength(10);
    }
    ~ServiceEnv() { GeneralBar_Delete(); }
};

} // namespace svctest
