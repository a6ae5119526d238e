// gameseq.cpp -- CGame's sequence machine: the table of the 62 sequences, the change protocol over
// two updates, the background custom-data commit, and the exits of the sequences that run a match
//
// A change: the update that sees the request runs the old sequence's exit and kills every child
// task; the next update enters the new sequence and runs its first frame. The last request
// before the entry wins; one made between the exit and the entry runs the exit again.
#include "app/errors/errlog.h"
#include "displays/chara/chara.h"
#include "game/cgame.h"
#include "game/playlog.h"
#include "game/vsdetaillog.h"
#include "quizdata/quizmgr.h"
#include "render/layers/depthtable.h"
#include "screens/gameover/matchcomprunner.h"
#include "screens/notices/notices.h"
#include "screens/results/gamescreens.h"
#include "screens/titlematch/training.h"

namespace {

using Step = void (CGame::*)();
// The sequence number is the index into kSequences, so the rows must stand in the order of the
// GAMESEQ_ values. A row put in the wrong place shifts the sequences after it to the wrong steps
// without a compile error.
struct SequenceRow {
    const char* name;
    Step entry, frame, exit; // null: nothing of the kind (or not built yet)
};

// Sequences without work here get theirs with the screens of their groups (mode select, league,
// two-player, doubles, event, game-over sequences).
const SequenceRow kSequences[GAME_SEQUENCES] = {
    {"START", &CGame::EnterStart, nullptr, nullptr},
    {"CARDSAVE", &CGame::EnterCardSave, &CGame::FrameCardSave, nullptr},
    {"COMMITSERV", &CGame::EnterCommitServ, &CGame::FrameCommitServ, nullptr},
    {"PASSENTRY", &CGame::EnterPassEntry, nullptr, nullptr},
    {"REISSUE", &CGame::EnterReissue, nullptr, nullptr},
    {"INFORMATION", &CGame::EnterInformation, &CGame::FrameInformation, nullptr},
    {"CHRSELECT", &CGame::EnterChrSelect, nullptr, nullptr},
    {"NAMEENTRY", &CGame::EnterNameEntry, nullptr, nullptr},
    {"NGNAMEENTRY", &CGame::EnterNgNameEntry, nullptr, nullptr},
    {"PROFILEENTRY", &CGame::EnterProfileEntry, nullptr, nullptr},
    {"VER1CONV_NAME", &CGame::EnterVer1ConvName, nullptr, nullptr},
    {"VER1CONV_CHAR", &CGame::EnterVer1ConvChar, &CGame::FrameVer1ConvChar, nullptr},
    {"VER1CONV_INFO", &CGame::EnterVer1ConvInfo, &CGame::FrameVer1ConvInfo, nullptr},
    {"VER1CONV_END", &CGame::EnterVer1ConvEnd, &CGame::FrameConvEnd, nullptr},
    {"VER2CONV_BIRTH", &CGame::EnterVer2ConvBirth, &CGame::FrameVer2ConvBirth, nullptr},
    {"VER2CONV_CHAR", &CGame::EnterVer2ConvChar, &CGame::FrameVer2ConvChar, nullptr},
    {"VER2CONV_INFO", &CGame::EnterVer2ConvInfo, &CGame::FrameVer2ConvInfo, nullptr},
    {"VER2CONV_END", &CGame::EnterVer2ConvEnd, &CGame::FrameConvEnd, nullptr},
    {"CARDCHRSELECT", &CGame::EnterCardChrSelect, nullptr, nullptr},
    {"SELECT", &CGame::EnterSelect, &CGame::FrameSelect, &CGame::ExitSelect},
    {"TRAINING", &CGame::EnterTraining, &CGame::FrameTraining, &CGame::ExitTraining},
    {"FOURSTART", &CGame::EnterFourStart, &CGame::FrameFourStart, &CGame::ExitFourStart},
    {"FOURGAME", &CGame::EnterFourGame, nullptr, &CGame::ExitFourGame},
    {"FOUREXIT", &CGame::EnterFourExit, &CGame::FrameFourExit, nullptr},
    {"LEAGUESTARTINTRO", &CGame::EnterLeagueStartIntro, &CGame::FrameLeagueStartIntro, &CGame::ExitFourStart},
    {"LEAGUESTART", &CGame::EnterLeagueStart, &CGame::FrameLeagueStart, nullptr},
    {"LEAGUEGAME", &CGame::EnterLeagueGame, &CGame::FrameLeagueGame, nullptr},
    {"LEAGUEEXIT", &CGame::EnterLeagueExit, &CGame::FrameLeagueExit, nullptr},
    {"LEAGUERESULT", &CGame::EnterLeagueResult, &CGame::FrameLeagueResult, nullptr},
    {"REMATCH", &CGame::EnterRematch, &CGame::FrameRematch, nullptr},
    {"REMATCHRECOVER", nullptr, &CGame::FrameRematchRecover, nullptr},
    {"REMATCHRESULT", &CGame::EnterRematchResult, &CGame::FrameRematchResult, nullptr},
    {"STOREFIGHT", &CGame::EnterStoreFight, &CGame::FrameStoreFight, nullptr},
    {"STOREFIGHTSTART", &CGame::EnterStoreFightStart, &CGame::FrameStoreFightStart, nullptr},
    {"STOREFIGHTINFO", &CGame::EnterStoreFightInfo, &CGame::FrameStoreFightInfo, nullptr},
    {"STOREFIGHTRESULT", &CGame::EnterStoreFightResult, &CGame::FrameStoreFightResult, nullptr},
    {"DOUBLESSTART", &CGame::EnterDoublesStart, &CGame::FrameDoublesStart, nullptr},
    {"DOUBLESTRAINING", &CGame::EnterDoublesTraining, &CGame::FrameDoublesTraining, &CGame::ExitDoublesTraining},
    {"DOUBLESVS", &CGame::EnterDoublesVs, &CGame::FrameDoublesVs, &CGame::ExitDoublesVs},
    {"EVENT", &CGame::EnterEvent, &CGame::FrameEvent, nullptr},
    {"EVENTSTART", &CGame::EnterEventStart, &CGame::FrameEventStart, nullptr},
    {"EVENTEXIT", &CGame::EnterEventExit, &CGame::FrameEventExit, nullptr},
    {"EVENTRESULTEXP", &CGame::EnterEventResultExp, &CGame::FrameEventResultExp, nullptr},
    {"EVENTRESULT", &CGame::EnterEventResult, nullptr, nullptr},
    {"GAME", &CGame::EnterGame, nullptr, &CGame::ExitGame},
    {"RESULT", &CGame::EnterResult, nullptr, nullptr},
    {"DOUBLESRESULT", &CGame::EnterDoublesResult, &CGame::FrameDoublesResult, nullptr},
    {"MAKECARD", &CGame::EnterMakeCard, nullptr, nullptr},
    {"MCNAMEENTRY", &CGame::EnterMcNameEntry, nullptr, nullptr},
    {"MCPROFILEENTRY", &CGame::EnterMcProfileEntry, nullptr, nullptr},
    {"MCCHRSELECT", &CGame::EnterMcChrSelect, nullptr, nullptr},
    {"PASSCHRSELECT", &CGame::EnterPassChrSelect, nullptr, nullptr},
    {"PASSPROFILEENTRY", &CGame::EnterPassProfileEntry, nullptr, nullptr},
    {"PASSNAMEENTRY", &CGame::EnterPassNameEntry, nullptr, nullptr},
    {"GAMEOVER", &CGame::EnterGameOver, &CGame::FrameGameOver, nullptr},
    {"GAMEOVER2", &CGame::EnterGameOver2, nullptr, nullptr},
    {"NOCONTGAMEOVER", &CGame::EnterNoContGameOver, nullptr, nullptr},
    {"SHOP4PRESULT", &CGame::EnterShop4PResult, &CGame::FrameShop4PResult, nullptr},
    {"SHOP4PGAMEOVER", &CGame::EnterNoContGameOver, nullptr, nullptr},
    {"PASSEND", &CGame::EnterPassEnd, &CGame::FramePassEnd, nullptr},
    {"CLOSEEND", &CGame::EnterCloseEnd, &CGame::FrameCloseEnd, nullptr},
    {"EXITGAME", &CGame::EnterExitGame, nullptr, nullptr},
};

constexpr int32_t kRecordModeSelect = 81;

// The seats' effects a quiz leaves running.
void StopEffects(int32_t seats, int32_t lowest)
{
    // Ids run downward from -1 to lowest, both included: (2, -2) makes four calls, -1 and -2 for
    // seats 0 and 1, and (4, -3) makes twelve.
    for (int32_t seat = 0; seat < seats; ++seat) {
        for (int32_t id = -1; id >= lowest; --id) {
            ChrEffect_Play(seat, id);
        }
    }
}

// Shared by the exits of TRAINING, FOURGAME and GAME, and reached from DOUBLESTRAINING through
// ExitTraining. The quiz is ended while its sub-objects still exist.
void EndQuiz()
{
    QuizMgr_QuizEnd();
    QuizMgr_DeleteSubObject();
}

const SequenceRow* Row(int32_t sequence)
{
    // Null for a number outside the table, such as -1 or GAME_SEQUENCES itself. Each caller tests
    // for it, so an unknown sequence has an empty name and does nothing.
    return sequence >= 0 && sequence < GAME_SEQUENCES ? &kSequences[sequence] : nullptr;
}

} // namespace

const char* CGame::SequenceName(int32_t sequence)
{
    const SequenceRow* r = Row(sequence);
    return r != nullptr ? r->name : "";
}

// Only notes the wish, so a sequence can call it from its own entry or frame and still finish that
// step. Asking for the running sequence is a real change too: it is left, its children are killed
// and it is entered again.
void CGame::Request(int32_t sequence)
{
    m_NextSequence = sequence;
    m_SeqRequest = 1;
}

void CGame::Update()
{
    // Each frame's draws take their depths afresh.
    DepthTable_Clear();
    bool frame = true;
    if (m_SeqRequest == 1) {
        // The state moves to 2 before the exit runs, so that a request made by the exit itself is
        // not overwritten: it puts the state back to 1.
        m_SeqRequest = 2;
        ExitSequence();
        KillChildren();
        // Normally the state is still 2 and the old sequence gets no more frames. If the exit
        // asked for another sequence the state is 1: the old sequence's frame runs once more, and
        // the next update exits again.
        frame = m_SeqRequest != 2;
    } else if (m_SeqRequest == 2) {
        m_PrevSequence = m_Sequence;
        m_Sequence = m_NextSequence;
        // Cleared before Init, because an entry may call Request. Clearing it afterwards would
        // lose that request.
        m_SeqRequest = 0;
        Init();
        // A request from the entry leaves 1 here, not 2, so the new sequence still runs its first
        // frame and is left on the next update.
        frame = m_SeqRequest != 2;
    }
    if (frame) {
        UpdateSequence();
    }
    // The custom-data commit runs in the background through every sequence.
    if (m_CustomCommitState == 1) {
        m_CustomCommit.Init(&m_MyPlayerData);
        m_CustomCommitState = 2;
    } else if (m_CustomCommitState == 2) {
        const int32_t step = m_CustomCommit.GetStep();
        // Steps 4 and 100 both end the commit. Going back to 0 lets a later match ask for a new
        // one.
        if (step == 4 || step == 100) {
            m_CustomCommitState = 0;
        } else {
            m_CustomCommit.Update();
        }
    }
}

void CGame::Init()
{
    if (m_LogSequences) {
        ErrLog_Printf("[CGame::Init] %s", SequenceName(m_Sequence));
    }
    // These are cleared before the entry so that it can set its own values. m_SubStep and
    // m_SeqFrames are not touched here; an entry that uses them sets them itself, as EnterTraining
    // does.
    m_SeqTimer = m_SeqWork1 = 0;
    m_SeqWork2 = 0.0f;
    const SequenceRow* r = Row(m_Sequence);
    // A row may have no entry: REMATCHRECOVER becomes the current sequence and starts directly
    // with its frame.
    if (r != nullptr && r->entry != nullptr) {
        (this->*r->entry)();
    }
}

void CGame::UpdateSequence()
{
    const SequenceRow* r = Row(m_Sequence);
    // A sequence without a frame step, such as START, has to be left by a request from its entry
    // or from elsewhere.
    if (r != nullptr && r->frame != nullptr) {
        (this->*r->frame)();
    }
}

void CGame::ExitSequence()
{
    // m_Sequence still names the old sequence here, since Update changes it only on the entry
    // update.
    const SequenceRow* r = Row(m_Sequence);
    if (r != nullptr && r->exit != nullptr) {
        (this->*r->exit)();
    }
}

// ---- exits

int32_t Game_ModeCode(const CGame& g)
{
    // The order of the tests decides for GAMETYPE_FOUR: a set local event gives 4 even in a CPU
    // battle, either kind of CPU battle gives 5, and a plain match 0. The league has no case of
    // its own and shares 0 through the default.
    switch (g.m_GameType) {
    case GAMETYPE_FOUR:
        if (LocalEventCtrl_IsEventSet(0)) {
            return 4;
        }
        return g.m_CpuBattle != 0 ? 5 : 0;
    case GAMETYPE_SHOP2P: return LocalEventCtrl_IsEventSet(1) ? 3 : 1;
    case GAMETYPE_SHOP4P: return 6;
    case GAMETYPE_EVENT: return 2;
    case GAMETYPE_DOUBLES: return 7;
    default: return 0;
    }
}

void CGame::ExitSelect()
{
    const int32_t mode = Game_ModeCode(*this);
    PlayLog().AddRecordLL(kRecordModeSelect, mode, 0, 0, 0);
    // Cleared first, so a player whose record has no valid word doesn't carry on the detail log of
    // an earlier match.
    m_DetailLogOn = 0;
    const CPlayerData& me = m_MyPlayerData;
    if (Game_RecordValidWord(me) != 0) {
        m_DetailLogOn = 1;
        VsDetailLog().Begin(me.m_iUserId, me.m_iMobileId, Game_RecordTeamId(me), mode);
    }
}

void CGame::ExitTraining()
{
    // FrameTraining's step 3 has already deleted the training before it asks for the next
    // sequence, and some paths never create one. The call here covers leaving by any other
    // request.
    Training_Delete();
    EndQuiz();
    StopEffects(2, -2);
}

// LEAGUESTARTINTRO uses this exit as well, so a change here affects both starts.
void CGame::ExitFourStart() { MatchCompRunner_Delete(); }

void CGame::ExitFourGame()
{
    // All four seats play here, so the effects are stopped for four seats and down to id -3,
    // against two seats and -2 in TRAINING and GAME.
    EndQuiz();
    StopEffects(4, -3);
}

void CGame::ExitDoublesTraining()
{
    // Builds on ExitTraining, so whatever is added there also runs when the doubles training is
    // left; the finish task is killed after the quiz has ended.
    ExitTraining();
    QuizFinishTask_Kill();
}

void CGame::ExitDoublesVs() { DoublesVs_Delete(); }

void CGame::ExitGame()
{
    EndQuiz();
    StopEffects(2, -2);
    QuizFinishTask_Kill();
}

// The event results follow after one frame of work.
void CGame::FrameEventResultExp() { Request(GAMESEQ_EVENTRESULT); }
