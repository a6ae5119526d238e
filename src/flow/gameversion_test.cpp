// gameversion_test.cpp -- the cabinet's version line: its fields from the game parameters, the
// name and event texts and the defaults without them; cut to the buffer; the overlay off
#include <gtest/gtest.h>

#include "game/events/events_testing.h"

#include <cstring>
#include <memory>
#include <string>

#include "app/config/configmgr.h"
#include "app/sysinfo.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/costume_testing.h"
#include "displays/ingame/standins_testing.h"
#include "flow/gameflow.h"
#include "game/titles/titles_testing.h"
#include "gameparam/gameparam.h"
#include "screens/items/items.h"

namespace {

class VersionLine : public testing::Test {
protected:
    void SetUp() override
    {
        m_savedParam = g_pGameParam;
        m_params = std::make_unique<GameParam>();
        g_pGameParam = m_params.get();
    }
    void TearDown() override { g_pGameParam = m_savedParam; }
    static std::string Line(int32_t size = 128)
    {
        char buf[128];
        memset(buf, 'x', sizeof(buf));
        Game_FormatVersionLine(buf, size);
        return buf;
    }

    GameParam* m_savedParam = nullptr;
    standintest::Script m_script;
    wztest::ScopedSysRoot m_root;
    costumetest::Files m_costumes;
    titletest::Files m_titles;
    std::unique_ptr<GameParam> m_params;
    GameParam& P() { return *m_params; }
};

TEST_F(VersionLine, EachFieldFromItsSource)
{
    // Nothing loaded: every field at its default (S: the movie configuration's version, 0).
    EXPECT_EQ(Line(), "SATL[G000,QAG0,IMG0,GAM0.000,Q----,QSP000,QP0000000000000000,FPS 0,M00,S000000,N000000000000,"
                      "E00/00,COS0000,0]");
    SysInfo_Create();
    CSystemInfo* info = SysInfo_Get();
    ASSERT_NE(info, nullptr);
    info->machineRole = MACHINE_ROLE_LIVE;
    info->version = 312;
    info->buildFlag = 1;
    P().version[0] = 3;
    P().version[1] = 12;
    // The title files' versions: the new file 2012, etc2 315, etc3 file 0 1.
    m_titles.Write(titletest::kNew, titletest::Const(2012));
    m_titles.Write(titletest::kEtc2Delivered, titletest::Const(315));
    m_titles.Write(titletest::Etc3Shipped(0), titletest::Const(1));
    m_titles.Create();
    m_costumes.Delivered(costumetest::Const(3, 107) + costumetest::Guard());
    m_costumes.Create();
    // The event list's version and the running event's id.
    eventtest::MakeList(1)[0].m_Conf.id = 64;
    EventParamMgr_Get()->m_iVersion = 7;
    const std::string line = Line();
    SysInfo_Destroy();
    eventtest::DropList();
    EXPECT_EQ(line, "LIVE[G312,QAG0,IMG0,GAM3.120,Q----,QSP000,QP0000000000000000,FPS 0,M00,S000000,N201203150001,"
                    "E07/64,COS0107,1]");
}

TEST_F(VersionLine, CutToTheBuffer)
{
    const std::string whole = Line();
    // clang-format off
    const struct { int32_t size; size_t length; } cases[] = {{16, 15}, {1, 0}, {128, whole.size()}};
    // clang-format on
    for (const auto& c : cases) {
        const std::string cut = Line(c.size);
        EXPECT_EQ(cut.size(), c.length) << c.size;
        EXPECT_EQ(whole.compare(0, cut.size(), cut), 0) << "a prefix of the whole line";
    }
    char untouched[4] = {'a', 'b', 'c', '\0'};
    Game_FormatVersionLine(untouched, 0);
    EXPECT_STREQ(untouched, "abc") << "size 0 writes nothing";
    Game_FormatVersionLine(nullptr, 16);
}

TEST_F(VersionLine, NoOverlayWithTheDebugPrintOff)
{
    ASSERT_EQ(CConfigMgr::GetDebugPrint(), 0u);
    EXPECT_EQ(Game_DrawDebugOverlay(), 0);
}

} // namespace
