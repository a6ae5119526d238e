// resultsave_test.cpp -- the end-of-play save of the event and short total results as one table:
// commit ok or failed (with and without the server registration) x card written, failed (1 or
// 3), busy past the limit; no card id; the backup's source; no IC card
#include "screens/titlematch/resultsave.h"

#include <cstring>
#include <string>
#include <vector>

#include "app/config/configmgr.h"
#include "devices/iccardmgr.h"
#include "netcmd/servercommit.h"
#include "screens/gameover/gameover_testing.h"
#include "screens/gameover/internal/resultkit.h"
#include "testing/screenkit.h"

namespace {

using gameovertest::Results;

enum Backup { NO_BACKUP, FROM_BUFFER, FROM_IMAGE };

struct SaveCase {
    const char* name;
    int32_t commit;       // the commit's outcome: 1 or -1
    int32_t registered;   // the server registration (the mobile property)
    int32_t card;         // the card manager's answer: 0 written, 1 or 3 failed, 2 busy for ever
    int32_t saveStep;     // the card save's step when it ends (2: the write buffer is the data)
    bool card0;           // no card in the reader: no card id
    int32_t commitDialog; // 16, 61 or 0
    Backup backup;
};

const SaveCase kCases[] = {
    {"both_ok", 1, 0, 0, 0, false, 0, NO_BACKUP},
    {"commit_failed_card_ok", -1, 0, 0, 0, false, 16, NO_BACKUP},
    {"both_failed_buffer", -1, 1, 1, 2, false, 61, FROM_BUFFER},
    {"card_result_3_image", 1, 0, 3, 0, false, 0, FROM_IMAGE},
    {"card_failed_no_card", 1, 0, 1, 0, true, 0, NO_BACKUP},
    {"card_busy_for_ever", 1, 0, 2, 0, false, 0, FROM_IMAGE},
};

class ResultSaveTable : public Results, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(ResultSaveTable, OneSaveEndsAsItsOutcomesSay)
{
    const SaveCase& c = GetParam();
    m_game->m_ICCardUser = 1;
    m_game->m_GameType = GAMETYPE_LEAGUE;
    Own().m_iHasMobileProperty = c.registered;
    if (!c.card0) {
        env.InsertCard(wztest::CardImage("ONCARD"));
        env.Step(120);
    }
    CConfigMgr::SaveCardBackup(nullptr, 0, 0);
    Game_SetCardSaveFailed(0);
    // The card manager's buffer holds an image of its own.
    const std::vector<uint8_t> buffer = wztest::CardImage("BUFFER");
    std::memcpy(IcCardMgr_GetWriteBuffer(), buffer.data(), buffer.size());
    IcCardMgr_SetSaveAnswers(&c.card, 1);
    env.Dialogs().Clear();
    env.Sounds().Clear();
    for (int32_t n : {16, 61, 68}) {
        env.AnswerDialog(2, n, 0, 5);
    }

    ResultSave save;
    CServerCommit commit;
    CSysDialog* dialog = nullptr;
    int frames = 0;
    int32_t done = 0;
    int32_t busyAtStart = -1;
    // The card id and the own image's name as the card save ended.
    uint32_t cardId = 0;
    std::string ownName;
    int firstBusy = -1, ended = -1;
    for (; frames < 2000 && done == 0; ++frames) {
        gameover::StepDialog(&dialog);
        done = ResultSave_Step(&save, &commit, &dialog);
        if (busyAtStart < 0) {
            busyAtStart = Game_IsResultBusy();
        }
        const int32_t step = save.m_Phase.Phase();
        if (step == 2) {
            // The commit's outcome as its transactions would leave it.
            commit.m_iState = 1;
            commit.m_iResult = c.commit;
        }
        if (step == 5 && firstBusy < 0) {
            firstBusy = frames;
            if (c.card == 2) {
                save.m_Phase.Add(RESULTSAVE_BUSY_LIMIT - 10); // the card stays in the reader meanwhile
            }
        }
        if (step == 6 && ended < 0) {
            ended = frames;
        }
        if (step == 5) {
            IcCardMgr_SetSaveStep(c.saveStep);
            IcCardMgr_GetCardId(&cardId);
            ownName = Status().Name;
        }
        env.Step();
    }
    IcCardMgr_SetSaveAnswers(nullptr, 0);
    ASSERT_EQ(done, 1);
    EXPECT_EQ(busyAtStart, 1);
    EXPECT_EQ(Game_IsResultBusy(), 0);
    EXPECT_EQ(save.commitFailed, c.commit < 0 ? 1 : 0);
    EXPECT_EQ(Dialogs(2, 16), c.commitDialog == 16 ? 1 : 0);
    EXPECT_EQ(Dialogs(2, 61), c.commitDialog == 61 ? 1 : 0);
    const bool failed = c.card != 0;
    EXPECT_EQ(Dialogs(2, 68), failed ? 1 : 0);
    EXPECT_EQ(Sounds("se/save_end.adx"), failed ? 0 : 1);
    EXPECT_EQ(Sounds("se/save_not_end.adx"), failed ? 1 : 0);
    EXPECT_EQ(Game_IsCardSaveFailed(), failed ? 1 : 0);
    if (c.card == 2) {
        EXPECT_EQ(ended - firstBusy, 10) << "the limit, not before";
    }
    ASSERT_EQ(cardId == 0xFFFFFFFFu, c.card0);
    CardBackupData backup{};
    const int32_t kept = CConfigMgr::GetCardBackup(&backup);
    EXPECT_EQ(kept, c.backup != NO_BACKUP ? 1 : 0);
    if (kept == 1) {
        CICCardData image;
        std::memcpy(static_cast<void*>(&image), backup.image, sizeof image);
        EXPECT_EQ(backup.cardId, cardId);
        EXPECT_EQ(std::string(image.m_PlayerStatus.Name), c.backup == FROM_BUFFER ? "BUFFER" : ownName);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ResultSaveTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SaveCase>& i) { return std::string(i.param.name); });

class ResultSaveEdges : public Results {};

// Each step but the commit's and the card's holds one frame; the commit is polled until it is
// done, the card save until it answers, a save busy for ever 7200 frames.
TEST_F(ResultSaveEdges, EachStepHoldsItsFramesInTurn)
{
    struct Case {
        std::vector<int32_t> answers; // the card manager's, in turn (the last repeats)
        int32_t cardFrames;
    };
    const Case cases[] = {{{2, 2, 0}, 3}, {{2}, 7200}};
    for (const Case& c : cases) {
        m_game->m_ICCardUser = 1;
        m_game->m_GameType = GAMETYPE_LEAGUE;
        IcCardMgr_SetSaveAnswers(c.answers.data(), int32_t(c.answers.size()));
        wztest::PhaseRecorder phases;
        ResultSave save;
        CServerCommit commit;
        CSysDialog* dialog = nullptr;
        int commitPolls = 0; // the frames the commit itself took
        for (int n = 0; n < 8000 && save.m_Phase.Phase() != PLAYSAVE_CARD_MESSAGE; ++n) {
            commitPolls += save.m_Phase.Phase() == PLAYSAVE_COMMIT ? 1 : 0;
            ResultSave_Step(&save, &commit, &dialog);
            env.Step();
        }
        IcCardMgr_SetSaveAnswers(nullptr, 0);
        gameover::CloseDialog(&dialog);
        const wztest::PhaseCourse want = {{"busy mark", 1},      {"commit start", 1}, {"commit", commitPolls},
                                          {"commit message", 1}, {"card start", 1},   {"card", c.cardFrames}};
        EXPECT_EQ(wztest::PhaseTrace(phases, "ResultSave"), want);
    }
}

TEST_F(ResultSaveEdges, WithoutAnIcCardNothingRuns)
{
    m_game->m_ICCardUser = 0;
    ResultSave save;
    CServerCommit commit;
    CSysDialog* dialog = nullptr;
    EXPECT_EQ(ResultSave_Step(&save, &commit, &dialog), 1);
    EXPECT_EQ(save.m_Phase.Phase(), 0);
    EXPECT_EQ(Game_IsResultBusy(), 0);
    EXPECT_TRUE(env.Dialogs().Calls().empty());
}

// A step set from outside starts with its time cleared; the next call adds its frame first, so the
// last step ends the save at once.
TEST_F(ResultSaveEdges, AStepSetFromOutsideRunsFromTheNextCall)
{
    m_game->m_ICCardUser = 1;
    ResultSave save;
    CServerCommit commit;
    CSysDialog* dialog = nullptr;
    ResultSave_Step(&save, &commit, &dialog); // busy mark
    ASSERT_EQ(Game_IsResultBusy(), 1);
    save.SetStep(PLAYSAVE_CARD_MESSAGE);
    EXPECT_EQ(Game_IsResultBusy(), 1);
    EXPECT_EQ(ResultSave_Step(&save, &commit, &dialog), 1);
    EXPECT_EQ(Game_IsResultBusy(), 0);
    EXPECT_TRUE(Dialogs(2, 16) == 0 && Sounds("se/save_end.adx") == 0) << "neither the commit nor the card ran";
}

// A message open from before is replaced by the commit's; the card write waits until it has gone.
TEST_F(ResultSaveEdges, TheCommitsMessageReplacesAnOpenOneAndTheCardWaits)
{
    m_game->m_ICCardUser = 1;
    m_game->m_GameType = GAMETYPE_LEAGUE;
    CSysDialog* dialog = nullptr;
    gameover::OpenDialog(&dialog, 1, 55);
    ResultSave save;
    CServerCommit commit;
    ResultSave_Step(&save, &commit, &dialog); // 0
    ResultSave_Step(&save, &commit, &dialog); // 1
    commit.m_iState = 1;
    commit.m_iResult = -1;
    ResultSave_Step(&save, &commit, &dialog); // 2: failed
    EXPECT_EQ(Dialogs(2, 16), 1);
    ASSERT_NE(dialog, nullptr);
    for (int i = 0; i < 10; ++i) {
        ResultSave_Step(&save, &commit, &dialog);
    }
    EXPECT_EQ(save.m_Phase.Phase(), 3) << "waiting for the message";
    gameover::CloseDialog(&dialog);
    ResultSave_Step(&save, &commit, &dialog);
    EXPECT_EQ(save.m_Phase.Phase(), 4);
}

} // namespace
