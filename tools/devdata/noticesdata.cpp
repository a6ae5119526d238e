// noticesdata.cpp -- the notices' banks: the sheets their layout rows name, the notice screen's
// sprites
#include "tools/devdata/noticesdata.h"

#include <vector>

#include "tools/devdata/quizscreendata.h"

namespace wzdev {

namespace {

constexpr int32_t kClips = 4;

// The notice screen's sheets and sprites (every one a panel of places; the plate and the title
// white, the others panels of their own colours).
const QuizSpriteAnim kNoticeSprites[] = {
    {"info", "Wz_Info", "Info_plate", kClips, kQuizSpritePanel, kNoticePlateCell, 512.0f, 340.0f, 800.0f, 360.0f},
    {"info", "Wz_Info", "Info_title", kClips, kQuizSpritePanel, kNoticePlateCell, kNoticeTextX, kNoticeTextY, 760.0f,
     120.0f},
    {"info", "Wz_Info", "Info_Number", 3, kQuizSpritePanel, 2, 512.0f, 200.0f, 32.0f, 32.0f},
    {"info", "Wz_Info_Text", "Info_Text_Base", kClips, kQuizSpritePanel, 4, 512.0f, 384.0f, 800.0f, 600.0f},
    {"spfinal", "Wz_SpGenre_Final", "TotalResult_SpGenre_Base", kClips, kQuizSpritePanel, 5, 512.0f, 384.0f, 640.0f,
     400.0f},
    {"spfinal", "Wz_SpGenre_Final", "TotalResult_SpGanre_Number_0000_0", 7, kQuizSpritePanel, 6, 512.0f, 384.0f, 32.0f,
     32.0f},
    {"spfinal", "Wz_SpGenre_Final", "TotalResult_SpGanre_Number_000_00", 7, kQuizSpritePanel, 6, 512.0f, 384.0f, 32.0f,
     32.0f},
    {"spfinal", "Wz_SpGenre_Final", "TotalResult_SpGanre_Number_000000", 7, kQuizSpritePanel, 6, 512.0f, 384.0f, 32.0f,
     32.0f},
    {"v2_event_final", "Wzv2_Event_Final", "Wz_Event_Final_Base", kClips, kQuizSpritePanel, 7, 512.0f, 384.0f, 640.0f,
     400.0f},
    {"v2_event_final", "Wzv2_Event_Final", "Wz_Event_Final_AreaCount", 5, kQuizSpritePanel, 8, 512.0f, 384.0f, 32.0f,
     32.0f},
    {"v2_event_final", "Wzv2_Event_Final", "Wz_Event_Final_Winning", 6, kQuizSpritePanel, 8, 512.0f, 384.0f, 32.0f,
     32.0f},
    {"v2_event_final", "Wzv2_Event_Final", "Wz_Event_Final_Ranking", 6, kQuizSpritePanel, 8, 512.0f, 384.0f, 32.0f,
     32.0f},
    {"proranking_explain", "Wzv3_Weekly_ProRanking_Ex", "Wzv3_Weekly_ProRanking_Ex_Window", kClips, kQuizSpritePanel, 9,
     512.0f, 384.0f, 640.0f, 400.0f},
};

} // namespace

void AddNoticeBanks(wzbank::Drive* drive)
{
    AddQuizSheet(drive, "information_break", "Wzv2_InfoText_Round");
    for (const QuizSpriteAnim& a : kNoticeSprites) {
        AddQuizSheet(drive, a.bank, a.sheet);
    }
    AddQuizSprites(drive, kNoticeSprites, sizeof kNoticeSprites / sizeof kNoticeSprites[0]);
}

} // namespace wzdev
