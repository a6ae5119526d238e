// wzdevbanks_main.cpp -- wzdevbanks: the development data's banks and the screens' sounds
//
//   wzdevbanks DATADIR [FONTFILE]
//
// DATADIR/data: the drive of banks (the glyph banks "font" and "font_mini" from the outline font
// when one is given, the screen template's bank, the common quiz screen's banks, the two-player
// rule boards' banks, the overlays' banks, the card screens' banks, the tutorial, waiting, genre
// select and in-store wait screens' banks, the avatars' base banks, the versus intro's and league
// screens' banks); DATADIR/costume: the avatars' part files; DATADIR/bgm: the template's sound;
// DATADIR/touchpanel/touchpanel.tpc: the touch-area archive of the screens and the answer panels;
// DATADIR/table: the answer tables' podium parts; DATADIR/touchact: the shipped touch reactions.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/databank/bankwriter.h"
#include "tools/devdata/attractdata.h"
#include "tools/devdata/bonuschancedata.h"
#include "tools/devdata/captions.h"
#include "tools/devdata/carddata.h"
#include "tools/devdata/charadata.h"
#include "tools/devdata/chikindata.h"
#include "tools/devdata/chrselectdata.h"
#include "tools/devdata/costumeselectdata.h"
#include "tools/devdata/dialogdata.h"
#include "tools/devdata/doublesdata.h"
#include "tools/devdata/entrydata.h"
#include "tools/devdata/eventstagedata.h"
#include "tools/devdata/flowdata.h"
#include "tools/devdata/fourstartdata.h"
#include "tools/devdata/gameoverdata.h"
#include "tools/devdata/gradedata.h"
#include "tools/devdata/matchmemberdata.h"
#include "tools/devdata/matchresultsdata.h"
#include "tools/devdata/matchstagedata.h"
#include "tools/devdata/nameplatedata.h"
#include "tools/devdata/noticesdata.h"
#include "tools/devdata/prorankingdata.h"
#include "tools/devdata/quiz4pdata.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/devdata/quizstagedata.h"
#include "tools/devdata/rankingdata.h"
#include "tools/devdata/resultsdata.h"
#include "tools/devdata/roundresultdata.h"
#include "tools/devdata/ruleboardsdata.h"
#include "tools/devdata/storefightdata.h"
#include "tools/devdata/tabledata.h"
#include "tools/devdata/templatedata.h"
#include "tools/devdata/titlematchdata.h"
#include "tools/devdata/titleplatedata.h"
#include "tools/devdata/todaysquizdata.h"
#include "tools/devdata/totalresultdata.h"
#include "tools/devdata/touchareadata.h"
#include "tools/devdata/widgetsdata.h"
#include "tools/fontbank/glyphpages.h"
#include "tools/kit/kitwriters.h"

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        fprintf(stderr, "usage: wzdevbanks DATADIR [FONTFILE]\n");
        return 2;
    }
    const std::string data = argv[1];
    wzbank::Drive drive;
    std::string error;
    if (argc == 3 && !wzfont::AddGlyphBanks(argv[2], &drive, &error)) {
        fprintf(stderr, "wzdevbanks: %s\n", error.c_str());
        return 1;
    }
    // The caption plates carry their words in the same font.
    if (argc == 3 && !wzdev::SetCaptionFont(argv[2])) {
        fprintf(stderr, "wzdevbanks: the caption plates cannot read the font %s\n", argv[2]);
        return 1;
    }
    wzdev::AddTemplateBank(&drive);
    wzdev::AddQuizScreenBanks(&drive);
    wzdev::AddQuizStageBanks(&drive);
    // the two-player closest-number race's gauge
    wzdev::AddChikinBanks(&drive);
    wzdev::AddQuiz4PBanks(&drive);
    wzdev::AddMatchStagingBanks(&drive);
    wzdev::AddRuleBoardBanks(&drive);
    wzdev::AddWidgetBanks(&drive);
    wzdev::AddCardBanks(&drive);
    // the system dialog windows
    wzdev::AddDialogBanks(&drive);
    wzdev::AddFlowBanks(&drive);
    // the matched-members screen
    wzdev::AddMatchMemberBanks(&drive);
    wzdev::AddCharaBanks(&drive);
    // the character select
    wzdev::AddChrSelectBanks(&drive);
    // the costume select
    wzdev::AddCostumeSelectBanks(&drive);
    wzdev::AddResultsBanks(&drive);
    wzdev::AddResultBanks(&drive);
    wzdev::AddEntryBanks(&drive);
    wzdev::AddGameOverBanks(&drive);
    wzdev::AddRankingBanks(&drive);
    wzdev::AddTitlePlateBanks(&drive);
    wzdev::AddNamePlateBanks(&drive);
    wzdev::AddTodaysQuizBank(&drive);
    wzdev::AddNoticeBanks(&drive);
    wzdev::AddRoundResultBanks(&drive);
    wzdev::AddFourStartBanks(&drive);
    wzdev::AddDoublesBanks(&drive);
    wzdev::AddAttractBanks(&drive);
    // the weekly pro ranking
    wzdev::AddProRankingBanks(&drive);
    // the player-record panels
    wzdev::AddGradeBanks(&drive);
    // the end of a play's totals (beside the extra part of AddGameOverBanks)
    wzdev::AddTotalResultBanks(&drive);
    // the title matches and the training
    wzdev::AddTitleMatchBanks(&drive);
    // the event screens between games
    wzdev::AddEventStageBanks(&drive);
    // the store fight
    wzdev::AddStoreFightBanks(&drive);
    // the bonus chance screen
    wzdev::AddBonusChanceBanks(&drive);
    if (const std::string misfits = wzdev::CaptionMisfits(); !misfits.empty()) {
        fprintf(stderr, "wzdevbanks: caption words wider than their plates:\n%s", misfits.c_str());
        return 1;
    }
    const std::filesystem::path sound = std::filesystem::path(data) / "bgm" / wzdev::kTemplateSound;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(data) / "data", ec);
    std::filesystem::create_directories(sound.parent_path(), ec);
    if (!wzbank::WriteDrive(data + "/data", drive)) {
        fprintf(stderr, "wzdevbanks: cannot write the banks into %s/data\n", data.c_str());
        return 1;
    }
    // The title scenes of "fsys+" (the data folder itself): the match titles and round names, and
    // the special battles' titles the start intro reads from "../../data/quizname".
    std::vector<std::string> titles = wzdev::MatchTitleNames();
    for (const std::string& name : wzdev::BattleNameTitleNames()) {
        titles.push_back(name);
    }
    std::filesystem::create_directories(std::filesystem::path(data) / "quizname", ec);
    // ... and the event stage's model and texture ("stage/").
    std::filesystem::create_directories(std::filesystem::path(data) / "stage", ec);
    wzdev::DevFiles files = wzdev::MatchTitleFiles(titles, 240.0f);
    for (auto& f : wzdev::QuizEventStageFiles()) {
        files.push_back(std::move(f));
    }
    for (const auto& [name, bytes] : files) {
        if (!WzWriteFile((std::filesystem::path(data) / name).string(), bytes)) {
            fprintf(stderr, "wzdevbanks: cannot write %s\n", name.c_str());
            return 1;
        }
    }
    // The avatars' part files of the shipped costume folder ("chara+"), the answer tables' podium
    // parts ("../../data/table") and the shipped touch reactions ("../../data/touchact").
    for (const auto& [folder, files] :
         {std::make_pair("costume", wzdev::CharaCostumeFiles()),
          std::make_pair("costume", wzdev::CharaSeatSceneFiles()),
          std::make_pair("costume", wzdev::CharaAccessoryPreviewFiles()),
          std::make_pair("costume", wzdev::CharaKingSceneFiles()),
          std::make_pair("costume", wzdev::CharaVsResultSceneFiles()),
          std::make_pair("costume", wzdev::StoreFightSeatSceneFiles()),
          std::make_pair("costume", wzdev::MatchCompSeatSceneFiles()),
          std::make_pair("costume", wzdev::BonusChancePrizePictureFiles()),
          std::make_pair("table", wzdev::AnswerTablePartFiles()), std::make_pair("touchact", wzdev::TouchActFiles()),
          std::make_pair("team", wzdev::NamePlateTeamFiles())}) {
        for (const auto& [name, bytes] : files) {
            const std::filesystem::path path = std::filesystem::path(data) / folder / name;
            std::filesystem::create_directories(path.parent_path(), ec);
            if (!WzWriteFile(path.string(), bytes)) {
                fprintf(stderr, "wzdevbanks: cannot write %s\n", path.c_str());
                return 1;
            }
        }
    }
    if (!WzWriteFile(sound.string(), wzdev::TemplateSound())) {
        fprintf(stderr, "wzdevbanks: cannot write %s\n", sound.c_str());
        return 1;
    }
    // The stand-in store's weekly file for the run command (scripts/run.sh puts it into the system
    // root when it has none): the development challenge's distribution and the card's final result.
    const std::filesystem::path weekly = std::filesystem::path(data) / "hostsim" / "weekly.txt";
    std::filesystem::create_directories(weekly.parent_path(), ec);
    const std::string weeklyText = wzdev::DevWeeklyFile();
    if (!WzWriteFile(weekly.string(), std::vector<uint8_t>(weeklyText.begin(), weeklyText.end()))) {
        fprintf(stderr, "wzdevbanks: cannot write %s\n", weekly.c_str());
        return 1;
    }
    const std::filesystem::path touch = std::filesystem::path(data) / "touchpanel" / "touchpanel.tpc";
    std::filesystem::create_directories(touch.parent_path(), ec);
    if (!wzdev::WriteTouchAreas(touch.string())) {
        fprintf(stderr, "wzdevbanks: cannot write %s\n", touch.c_str());
        return 1;
    }
    return 0;
}
