// titleplatedata.cpp -- the title plates' banks: one sheet and one frame animation per plate kind
#include "tools/devdata/titleplatedata.h"

namespace wzdev {

void AddTitlePlateBanks(wzbank::Drive* drive, const QuizBankOptions& options)
{
    static const struct {
        const char *bank, *sheet, *anim;
        float w, h;
    } kKinds[] = {
        {"titleplate_a", "Wz_NickNameA", "NickNameA_NickName", 200.0f, 24.0f},
        {"titleplate_b", "Wz_NickNameB", "NickNameB_NickName", 360.0f, 40.0f},
        {"titleplate_c", "Wz_NickNameC", "NickNameC_NickName", kTitlePlateLargeW, kTitlePlateLargeH},
    };
    for (const auto& k : kKinds) {
        AddQuizSheet(drive, k.bank, k.sheet);
        // Clip 2's frame picks the design's frame: one frame per design.
        const QuizSpriteAnim anim = {k.bank, k.sheet, k.anim, 3, kQuizSpriteVariant, kTitlePlateCell, 0.0f,
                                     0.0f,   k.w,     k.h,    2, kTitlePlateDesigns};
        AddQuizSprites(drive, &anim, 1, options);
    }
}

} // namespace wzdev
