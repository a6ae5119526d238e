// attractdata.cpp -- the attract mode's banks, written with the quiz screen's sprite writer
#include "tools/devdata/attractdata.h"

#include <cstring>
#include <vector>

#include "tools/dds/ddswriter.h"
#include "tools/devdata/charadata.h"
#include "tools/devdata/matchstagedata.h"
#include "tools/devdata/nameplatedata.h"
#include "tools/devdata/quiz4pdata.h"
#include "tools/devdata/quizstagedata.h"
#include "tools/devdata/rankingdata.h"
#include "tools/quizpack/quizpackwriter.h"

namespace wzdev {

namespace {

constexpr QuizSpriteKind kPlain = kQuizSpritePlain;
constexpr float kMidX = 512.0f, kMidY = 384.0f;
constexpr int32_t kClips = 6;

std::vector<QuizSpriteAnim> Sprites()
{
    std::vector<QuizSpriteAnim> v = {
        {"title", "Wz_Adv_TouchStart", "Adv_TouchStart", kClips, kPlain, kAttractPromptCell, kMidX, kAttractPromptY,
         400, 48},
        {"title", "Wz_Adv_C_Tovi", "Adv_C_tovi", kClips, kPlain, kAttractMakerMarkCell, kAttractMarkX, kAttractMarkY,
         kAttractMarkW, kAttractMarkH},
        {"title", "Wz_Adv_SP_Icon", "Adv_SP_Icon", kClips, kPlain, 14, 120, 80, 96, 96},
        {"titleab", "Wz_Adv_TitleAB", "Adv_TitleAB", kClips, kPlain, 11, kMidX, kMidY, 64, 64},
        {"adv", "Wzv2_Adv_StoreEvent_Logo", "Wzv2_Adv_StoreEvent_Logo", kClips, kPlain, 9, 80, 620, 128, 64},
        // the advert slideshow's icon (set up hidden)
        {"adicon", "Wz_Adv_Zg_Icon", "Adv_Zg_Icon", kClips, kPlain, 14, 900, 680, 96, 96},
    };
    for (const char* group : {"logo", "logovga"}) {
        v.push_back(
            {group, "Wz_Adv_Warning", "Adv_Warning", kClips, kPlain, kAttractWarningCell, kMidX, kMidY, 1024, 768});
        v.push_back({group, "Wz_Adv_Logo_Tovi", "Adv_Logo_Tovi", kClips, kPlain, kAttractMakerLogoCell, kMidX, kMidY,
                     1024, 768});
        v.push_back({group, "Wz_Adv_Logo_Kestrel", "Adv_Logo_Kestrel", kClips, kPlain, kAttractServiceLogoCell, kMidX,
                     kMidY, 1024, 768});
    }
    return v;
}

} // namespace

void AddAttractBanks(wzbank::Drive* drive, const QuizBankOptions& options)
{
    const std::vector<QuizSpriteAnim> sprites = Sprites();
    AddQuizSprites(drive, sprites.data(), sprites.size(), options);
}

std::string AttractPictureListText()
{
    return "[General]\nFormatVersion = 100\nPictureCount = 1\n\n[Picture001]\nDate = 20090101 20991231\nPack = 1 0\n"
           "Time = " +
           std::to_string(kAttractAdvertSeconds) + " 0 " + std::to_string(kBreakPictureSeconds) + "\nMask = 1 1 1\n";
}

std::vector<uint8_t> AttractPictureFile()
{
    QuizPack::PackWriter w;
    w.AddStored(DdsWriteSolid(16, 16, {kAttractAdvertColour}));
    return w.Build();
}

std::string AttractLogoListText(const std::vector<uint32_t>& sizes, uint32_t packSize)
{
    std::string t = "[Const]\nversion = 1\n\n[advlogo00]\nver = 1\ndownid = 1\nstart = 9999 99 99\nend = 0 0 0\n"
                    "titlemsg = 60\nmonthseframe = 0\npackfile = ";
    t += kAttractLogoPack;
    t += "\npacksize = " + std::to_string(packSize) + "\n";
    for (size_t k = 0; k < sizes.size(); ++k) {
        t += "file" + std::to_string(k) + " = logo" + std::to_string(k) + ".bin\n";
        t += "size" + std::to_string(k) + " = " + std::to_string(sizes[k]) + "\n";
    }
    return t;
}

std::vector<std::vector<uint8_t>> AttractLogoEntries()
{
    // The page's four scenes (tracks 1-4); the box's model node in scene 1's layer 1, which runs
    // with its track, the reaction's box in its layer 2, off until the page starts it. Tracks 3 and
    // 4 start layers 1-12 of scenes 2 and 3.
    const auto boxAt = [](uint32_t colour, float x) {
        const float lo[3] = {x - kAttractLogoHalf, -kAttractLogoHalf, -kAttractLogoHalf};
        const float hi[3] = {x + kAttractLogoHalf, kAttractLogoHalf, kAttractLogoHalf};
        AnimResourceDesc box;
        std::memcpy(box.kind, "JCIF", 4);
        box.data = CharaBoxModel(1, colour, lo, hi);
        return box;
    };
    const auto modelOf = [](int32_t resource) {
        AnimNodeDesc model = AnimDesc_Node(2, 0, {});
        model.resources[0] = {resource};
        return model;
    };
    std::vector<AnimLayerDesc> plain = {AnimDesc_Layer(1, 0x001, {AnimDesc_Node(1, 8, {})})};
    std::vector<AnimLayerDesc> cycled;
    for (int32_t l = 1; l <= 12; ++l) {
        cycled.push_back(AnimDesc_Layer(l, 0, {AnimDesc_Node(1, 8, {})}));
    }
    const std::vector<AnimLayerDesc> logo = {AnimDesc_Layer(1, 0x001, {AnimDesc_Node(1, 8, {}), modelOf(0)}),
                                             AnimDesc_Layer(2, 0, {AnimDesc_Node(1, 8, {}), modelOf(1)})};
    const QuizScenePair page =
        QuizSceneSetData({plain, logo, cycled, cycled},
                         {boxAt(kAttractLogoColour, 0.0f), boxAt(kAttractLogoReactColour, kAttractLogoReactX)});
    const QuizScenePair bar = QuizSceneSetData({plain, plain, plain}, {});
    return {page.vbd, page.vbr, bar.vbd, bar.vbr};
}

std::vector<uint8_t> AttractLogoPackFile()
{
    QuizPack::PackWriter w;
    for (const std::vector<uint8_t>& e : AttractLogoEntries()) {
        w.AddStored(e);
    }
    return w.Build();
}

void AddAttractTaskBanks(wzbank::Drive* drive)
{
    AddQuizScreenBanks(drive);
    AddQuiz4PBanks(drive);
    AddRankingBanks(drive);
    AddNamePlateBanks(drive);
    AddMatchStagingBanks(drive);
    AddAttractBanks(drive);
}

} // namespace wzdev
