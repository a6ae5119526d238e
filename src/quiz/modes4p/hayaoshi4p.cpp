// hayaoshi4p.cpp -- the four-player buzzer quiz: set-up and answer panel, the reveal by variant,
// states 103-113 (reading, presses, answer rights, answering), the buzz-in and reaction displays
// and the quiz messages of the other cabinets
//
// [set-up] [reveal] [states] [presses] [answering] [displays] [messages] [order queries]
#include "quiz/modes4p/hayaoshi4p.h"

#include <cstring>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/numeric.h"
#include "app/misc/random.h"
#include "devices/lamp.h"
#include "devices/touchpanel.h"
#include "displays/chara/chara.h"
#include "displays/ingame/guide.h"
#include "displays/quizscreen/quizeffect.h"
#include "displays/quizscreen/quizwindow.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "displays/widgets/tabledsp.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/netcheckmgr.h"
#include "game/partysession.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizsound.h"
#include "quiz/modes4p/internal/modes4p_local.h"
#include "quiz/modes4p/pressorder.h"
#include "quiz/panels/typingd.h"
#include "quiz/panels/typingdict.h"
#include "quiz/panels/yontaku.h"
#include "quiz/rules/fastpanel.h"
#include "quiz/rules/fasttech.h"
#include "quiz/rules/rensou.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/screenfade.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace {

// Layout rows.
constexpr int32_t kRowHayaoshi = 55;
// Row numbers for CSpriteGroup::Create. SetUp builds the row 58 group in the final round and no
// other, while the groups of rows 55 and 59 are built for every match.
constexpr int32_t kRowComeback = 58;
constexpr int32_t kRowConfident = 59;
// Items of the mode's row 55 group.
constexpr int32_t kItemTimeBase = 0;
// Item 6 and item 7 share the base item 0: each is opened together with it and attached to its
// point 2, and both are closed again when the state is left.
constexpr int32_t kItemRightWon = 6;
constexpr int32_t kItemNoRight = 7;
constexpr int32_t kItemRightsLeft = 10;
constexpr int32_t kItemConfidentAnchor = 4;

// Display slots and actions.
constexpr int32_t kSlotChara = 70;
// The slots for characters (70) and cut-ins (93) are bases to which a display position 0-3 is
// added, so position 2 uses slots 72 and 95. The code for position 0 often uses the bare base.
constexpr int32_t kSlotCommon = 74;
constexpr int32_t kSlotStars = 81;
constexpr int32_t kSlotCutIn = 93;
constexpr int32_t kSlotZoom = 112;
constexpr int32_t kSlotSurvivalPoint = 114;
using Modes4P::kActStart, Modes4P::kActStop, Modes4P::kActData, Modes4P::kActPause, Modes4P::kActResume;

// Frames.
constexpr float kLoadFrames = 10.0f;
constexpr float kFinalPrepareFrames = 36.0f;
// Reading limits in frames: 600 is 10 s and 900 is 15 s at 60 frames a second. kReadingOther is
// also the full length of the reveal clock in StepReveal, so changing it changes both the limit
// and the speed of the visual and technical reveals.
constexpr float kReadingPlain = 600.0f;
constexpr float kReadingOther = 900.0f;
constexpr float kHintFrames = 90.0f;
constexpr float kConfidentFrames = 8.0f;
constexpr float kLatePressLeft = 180.0f;
constexpr float kOrderQueryFrames = PRESSORDER_QUERY_FRAMES;
constexpr float kPressOrderLimit = PRESSORDER_LIMIT_FRAMES; // as the CPU seats' wait for their order
constexpr float kRightWonFrames = 90.0f;
constexpr float kRightWonLimit = 300.0f;
constexpr float kNoRightFrames = 60.0f;
constexpr float kHurryLeft = 120.0f;
constexpr float kSendEvery = 60.0f;
constexpr float kDecidedFrames = 30.0f;
constexpr float kJudgedFrames = 120.0f;
constexpr float kBuzzFrames = 90.0f;
constexpr int32_t kConfidentMarkFrames = 120;
constexpr float kCharFrames = 6.0f;

constexpr int32_t kWeightAll = 33;
constexpr int32_t kKindTechnical = 22;
constexpr uint32_t kTypedGroup = 0x10000;
constexpr int32_t kFlagNoFourChoice = 0x80;

// Display codes are sums of a plain decimal code and flags above it. The buzz-in's place is
// 0x10000 shifted by 0-3, so it reaches 0x80000 at most and stays clear of kShownBefore
// (0x100000), kAnswering (0x200000) and the cut-in flags. The plain codes here stay far below
// 0x10000, so the parts can be added without a carry.
constexpr int32_t kBitOrder = 0x10000;
constexpr int32_t kCutInOwn = 0x700000, kCutInOther = 0x600000;
constexpr int32_t kAnswering = 0x200000;
constexpr int32_t kShownBefore = 0x100000;
const int32_t kBuzzCodes[3] = {2300, 2200, 2100}; // by press style

const char* const kRensouText = "次のことばから\n連想されるものを答えなさい。";

// Reaction codes: a fixed code, by the press style, at random of three, or the fixed code plus the
// display position's parity.
enum ReactionPick : int32_t { PICK_NONE, PICK_FIXED, PICK_STYLE, PICK_RANDOM, PICK_SIDE };
// One reaction and how its display code is found. PICK_FIXED and PICK_SIDE read codes[0] alone;
// PICK_STYLE and PICK_RANDOM hand all six to Quiz_PickReaction, so rows of those kinds must fill
// all six.
struct ReactionRow {
    int32_t reaction;
    int32_t pick;
    int32_t codes[6];
};
// Searched from the top by Hayaoshi_ReactionCode, which takes the first row with a matching
// reaction. The order of the rows therefore does not matter as long as no reaction number appears
// twice.
const ReactionRow kReactions[] = {
    {0, PICK_FIXED, {1100}},
    {1, PICK_FIXED, {1110}},
    {2, PICK_FIXED, {1600}},
    {3, PICK_FIXED, {7000}},
    {4, PICK_FIXED, {8000}},
    {5, PICK_STYLE, {2301, 2201, 2101, 2301, 2201, 2101}},
    {6, PICK_RANDOM, {3100, 3110, 3120, 3100, 3110, 3120}},
    {7, PICK_RANDOM, {3200, 3210, 3220, 3200, 3210, 3220}},
    {8, PICK_STYLE, {4300, 4100, 4200, 4600, 4400, 4500}},
    {9, PICK_FIXED, {7100}},
    {10, PICK_FIXED, {7110}},
    {11, PICK_FIXED, {7120}},
    {12, PICK_STYLE, {5300, 5100, 5200, 5600, 5400, 5500}},
    {13, PICK_FIXED, {8100}},
    {14, PICK_FIXED, {8110}},
    {15, PICK_FIXED, {8120}},
    {16, PICK_STYLE, {6300, 6100, 6200, 6600, 6400, 6500}},
    {17, PICK_FIXED, {6700}},
    {18, PICK_FIXED, {7100}},
    {19, PICK_FIXED, {8100}},
    {20, PICK_FIXED, {8400}},
    {21, PICK_FIXED, {3700}},
    {22, PICK_FIXED, {3720}},
    {HAYA_REACT_NONE, PICK_NONE, {}},
    {HAYA_REACT_PAIR_RIGHT, PICK_STYLE, {4600, 4400, 4500, 4600, 4400, 4500}},
    {HAYA_REACT_PAIR_WAIT, PICK_SIDE, {6821}},
    {HAYA_REACT_PAIR_PRESS, PICK_FIXED, {4200}},
    {HAYA_REACT_PAIR_WAIT2, PICK_SIDE, {6811}},
};
constexpr int32_t kReactionThunder = 20;
constexpr int32_t kReactionBeyond = 5;

using Modes4P::Request;

// Hands the same three codes over as both halves of the six that Quiz_PickReaction takes, for cues
// that have no second set.
int32_t PickByStyle(int32_t style, int32_t a, int32_t b, int32_t c)
{
    return Quiz_PickReaction(style, a, b, c, a, b, c);
}

// Shown from frame 0 of clip 0 with clip 2 queued, no auto-hide.
void Open(CSprite* s)
{
    if (s != nullptr) {
        s->SetVisible(1);
        s->SetAutoHide(0);
        s->SetLoop(0);
        s->SetClip(0);
        s->SetFrame(0.0f);
        s->SetNextClip(2);
    }
}
// Clip 1 from frame 0, nothing queued; hidden at its end when hide is set.
void Close(CSprite* s, int32_t hide)
{
    if (s != nullptr) {
        s->SetClip(1);
        s->SetFrame(0.0f);
        s->ClearNextClip();
        s->SetLoop(0);
        s->SetAutoHide(hide);
    }
}

float FrameDelta() { return FrameTimer_GetFrameDelta(); }

} // namespace

// ---- [set-up]

CQuiz4PHayaoshi::CQuiz4PHayaoshi(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuiz4PHayaoshi(parent, questionId, seed, tutorial, kKindTechnical)
{
    SetUp();
}

// Leaves SetUp to the caller, unlike the public constructor, which delegates here and then runs
// it. A class that builds on this one must call SetUp itself, or it has no members, no question,
// no panel and no first state. The technical kind is a parameter because ChooseWeights and SetUp
// compare the quiz kind with it.
CQuiz4PHayaoshi::CQuiz4PHayaoshi(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial,
                                 int32_t technicalKind)
    : CQuiz4PBase(parent, questionId, seed, tutorial), m_iTechKind(technicalKind)
{
}

// Puts back what the mode changed outside itself, for a mode that ends before CloseReveal ran as
// well as after it. The helpers called here tolerate a reveal already stopped or released, and the
// quiz window is asked to open only if LeavePrepare closed it and nothing opened it since.
CQuiz4PHayaoshi::~CQuiz4PHayaoshi()
{
    ResetTimerPos();
    StopRevealSound();
    ReleaseReveal();
    if (m_iVariant != HAYA4P_PLAIN) {
        if (CQuizWindow* w = ScrDspMgr_GetQuizWindow()) {
            w->SetPriority(7000);
            if (!m_bWindowOpen) {
                w->Request(1);
            }
        }
    }
    Request(kSlotStars, kActData, -4);
}

void CQuiz4PHayaoshi::CreateMember(int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed)
{
    CreateMemberOf<CQuiz4PHayaoshiMember>(seat, position, isCpu, isSelf, seed);
}

// The limit handed to StartTimeLimit when reading starts: 600 frames for the plain question, 900
// for the three variants with a reveal of their own.
float CQuiz4PHayaoshi::ReadingLimit() const { return m_iVariant == HAYA4P_PLAIN ? kReadingPlain : kReadingOther; }

// Builds the mode in an order that matters: members first, then the question, then the panel,
// whose type CreatePanel chooses from the loaded question. A tutorial gets no panel here, has 2
// answer rights and starts in its own state; a match takes its number of rights from the quiz
// manager and starts in HAYA4P_LOAD.
void CQuiz4PHayaoshi::SetUp()
{
    CreateMembers();
    QuizMgr_LoadQuestion(m_iQuestionId, &m_Question, 1);
    const int32_t level = GameMgr2_GetLevel();
    QuizMgr_SubCommand(33, 0, 0);
    m_CoverSprite.Setup(DataBankMgr_GetPxc("quiz_commonV2/PXC/Wzv2_Quiz_Common"),
                        DataBankMgr_GetPxa("quiz_commonV2/PXA/Wzv2_Quiz_Common_Window_Cover"),
                        DataBankMgr_GetTex("quiz_commonV2/TEX/Wzv2_Quiz_Common"), 1, 1.0f, 4000);
    m_CoverSprite.SetVisible(0);
    WzMisc::DrawSpriteCell(&m_CoverSprite, 3, 0);
    if (!m_iTutorial) {
        CreatePanel(level);
    }
    // Comes after CreatePanel, so the technical kind replaces whatever variant the question's
    // format chose. From here on the variant decides how the question is revealed, while the panel
    // keeps the type already made.
    if (QuizMgr_GetQuizKind() == m_iTechKind) {
        m_iVariant = HAYA4P_TECHNICAL;
    }
    RequestState(m_iTutorial ? HAYA4P_TUTORIAL : HAYA4P_LOAD, 0);
    m_iRightCount = m_iTutorial ? 2 : QuizMgr_GetParam(4, 0);
    m_iRightsShown = m_iRightCount;
    m_HayaoshiGroup.Create(kRowHayaoshi);
    m_ConfidentGroup.Create(kRowConfident);
    if (GameMgr2_IsFinalRound()) {
        m_ComebackGroup.Create(kRowComeback);
        // The rank is noted before this question changes the scores, so that the end of the final
        // round has something to compare with.
        GameMgr2_GetMyRank(&m_iRankBefore, nullptr);
    }
    if (m_iTutorial) {
        SetUpTutorial();
        return;
    }
    if (GameMgr2_IsFinalRound()) {
        QuizFx_PlaySe("se/334_get_stars.adx", 24);
        for (int32_t seat = 0; seat < QUIZ4P_SEATS; seat++) {
            GameMgr2_AddScore(seat, -1, 18, 0);
        }
        // The block is a member rather than a local variable, as the display is given its address
        // and not a copy. Its middle value is 2, or 10 when the bonus kind is 2.
        m_aiStarBlock[0] = 0;
        m_aiStarBlock[1] = 2 + (GameMgr2_GetBonusKind() == 2 ? 8 : 0);
        m_aiStarBlock[2] = 0;
        const int32_t record[5] = {int32_t(reinterpret_cast<intptr_t>(m_aiStarBlock)), 0, 0, 0, 0};
        ScrDspMgr_Request(kSlotStars, kActStart, record);
    }
}

// F, T1 and T2 of the level's row; 33 each from level 6 on unless the level is only checked.
void CQuiz4PHayaoshi::ChooseWeights(int32_t level, int32_t w[3], int32_t outOfRangeLogs)
{
    // With outOfRangeLogs 0, level 6 and above gives three equal weights, a sum of 99. With it
    // set, the same level is logged and falls to row 0 below. A negative level ends at row 0
    // either way.
    if (!outOfRangeLogs && level >= 6) {
        w[0] = w[1] = w[2] = kWeightAll;
        return;
    }
    if (level < 0 || level > 5) {
        DebugLog("This value is out of range!! %d, %d, %d", level, 0, 5);
        level = 0;
    }
    const bool tech = QuizMgr_GetQuizKind() == m_iTechKind;
    for (int32_t i = 0; i < 3; i++) {
        w[i] = tech ? GameParam_GetHayaoshiTechAnsRatio(level, i) : GameParam_GetHayaoshiAnsRatio(level, i);
    }
}

// Chooses the answer panel from the question's format, its answer groups and the level's weights:
// a typing panel in one of its forms or the four-choice panel. The choice is drawn from the shared
// seed and not from a local random number, because every cabinet must arrive at the same panel
// without sending it.
void CQuiz4PHayaoshi::CreatePanel(int32_t level)
{
    int32_t w[3];
    ChooseWeights(level, w, 0);
    // References into w, not copies: the rules below strike out a weight by setting f or t1 to 0,
    // and the fallback that writes w[i] = 1 changes the same values the draw then adds up.
    int32_t& f = w[0];
    int32_t& t1 = w[1];
    int32_t& t2 = w[2];
    const uint8_t* rec = QuizMgr_GetCurIndexRecord();
    const int32_t format = rec != nullptr ? rec[8] : 0;
    // Remainders keep the sign of the dividend, so every cabinet chooses alike.
    const int32_t seed = m_iSeed;
    const int32_t k = GetKindParam();
    auto typing = [&](int32_t a, int32_t b) { m_pPanel = new CAnswerPanelTypingD(this, a, b, 0); };
    switch (format) {
    case 3: typing(0, 0); return;
    case 9:
        // This format and the visual ones below skip the weights. The kind parameter k is a
        // percentage for the first typing argument: with k 30, seed 1220 leaves 20 and gives 1,
        // seed 1250 leaves 50 and gives 0. The second argument tells whether that form was
        // possible at all.
        m_iVariant = HAYA4P_RENSOU;
        m_pRensou = new CRensouSystem(this);
        typing(seed % 100 < k ? 1 : 0, k > 0 ? 1 : 0);
        return;
    case 5:
    case 6:
        m_iVariant = HAYA4P_VISUAL;
        typing(seed % 100 < k ? 1 : 0, k > 0 ? 1 : 0);
        return;
    default: break;
    }
    // A copy of the weights before any is struck out, so that the fallback still knows which of
    // them the level's row had.
    const int32_t row[3] = {f, t1, t2};
    const bool group0 = m_Question.HasGroup(0) != 0;
    const bool group1 = m_Question.HasGroup(int32_t(kTypedGroup)) != 0;
    // The question can be answered both ways, by four choices and by typing, so all three weights
    // take part. Such a question also waits for the dive decision, since a very early press may
    // still replace the four choices with typing.
    if (group0 && group1) {
        m_bMayDive = 1;
        const bool kana = Quiz_IsBasicKanaAnswer(&m_Question, 1) != 0;
        if (m_Question.m_iFlags & kFlagNoFourChoice) {
            f = 0;
        }
        if (kana) {
            t1 = 0;
        }
        int32_t word = 0;
        if (rec != nullptr) {
            // Copied with memcpy because offset 4 of a byte record need not be aligned for an
            // int32_t. Only its remainder by 100 is used.
            memcpy(&word, rec + 4, sizeof word);
        }
        bool firstFlag = false;
        for (int32_t i = 0; i < m_Question.GetChoiceCount(); i++) {
            firstFlag = firstFlag || (m_Question.GetChoice(i)->m_uFlags & CQuizChoice::kFirst) != 0;
        }
        // If that remainder is not 0 and no choice carries the kFirst flag, T2 is the one weight
        // left.
        if (word % 100 != 0 && !firstFlag) {
            f = t1 = 0;
        }
        if (f + t1 + t2 == 0) {
            // One weight by the row: F, T1, T2 for a basic-kana answer, else T2, T1, F.
            const int32_t order[3] = {kana ? 0 : 2, 1, kana ? 2 : 0};
            for (int32_t i : order) {
                if (row[i] != 0) {
                    w[i] = 1;
                    break;
                }
            }
        }
        // One draw over the three weights, T2 lowest, then T1, then F. With F 50, T1 30 and T2 20
        // the sum is 100: seed 115 leaves 15, below 20, and gives typing(1, 1); seed 134 leaves
        // 34, below 50, and gives typing(0, 1); seed 160 leaves 60 and gives the four choices. A
        // sum of 0 skips the division and takes r as 0.
        const int32_t sum = f + t1 + t2;
        const int32_t r = sum > 0 ? seed % sum : 0;
        if (r < t1 + t2) {
            typing(r < t2 ? 1 : 0, t2 > 0 ? 1 : 0);
        } else {
            m_pPanel = new CAnswerPanelYontaku(this);
            m_bFourChoice = 1;
        }
        return;
    }
    if (group0) {
        m_pPanel = new CAnswerPanelYontaku(this);
        m_bFourChoice = 1;
        return;
    }
    // Typed answers only: F plays no part and the draw is between T2 and T1. With T1 30 and T2 20,
    // seed 115 leaves 15 and gives the T2 form, seed 125 leaves 25 and gives the T1 form.
    m_bMayDive = 1;
    const int32_t r = t1 + t2 > 0 ? seed % (t1 + t2) : 0;
    typing(r < t2 ? 1 : 0, t2 > 0 ? 1 : 0);
}

void CQuiz4PHayaoshi::LoadPanelQuestion()
{
    if (m_pPanel != nullptr) {
        // The seed is widened with its sign before it becomes unsigned, so -1 turns into 64 set
        // bits. DiveCheck uses the same conversion for the panel it puts in, which keeps both
        // loads on one seed.
        m_pPanel->LoadQuestion(m_iQuestionId, uint64_t(int64_t(m_iSeed)));
        // An association question may come without a text of its own; the panel then shows the
        // general instruction instead of an empty line.
        if (m_iVariant == HAYA4P_RENSOU && m_pPanel->m_Question.GetText()[0] == 0) {
            m_pPanel->m_Question.SetText(kRensouText);
        }
        // Nothing of the text is out yet. StepReveal raises this value during reading, and
        // RevealAll sets it past the end.
        m_pPanel->m_fReveal = 0.0f;
    }
}

// ---- [reveal]

void CQuiz4PHayaoshi::PrepareReveal()
{
    // Runs one state after LoadPanelQuestion because the association and technical reveals are
    // given the panel's own question, which is filled only by then. The visual reveal is merely
    // created here and gets its question in StartReading.
    switch (m_iVariant) {
    case HAYA4P_RENSOU:
        if (m_pRensou != nullptr && m_pPanel != nullptr) {
            m_pRensou->SetQuestion(&m_pPanel->m_Question, m_iSeed, m_iTutorial);
        }
        break;
    case HAYA4P_TECHNICAL:
        FastTechSystem_Create(this);
        FastTechSystem_SetQuestion(m_pPanel != nullptr ? &m_pPanel->m_Question : nullptr, m_iSeed, -1);
        break;
    case HAYA4P_VISUAL: FastPanelSystem_Create(this); break;
    default:
        if (m_pPanel != nullptr) {
            m_pPanel->Command(ANSCMD_QUESTION_ON, 0, 0);
        }
        break;
    }
}

// The question window closes for the boards; the timer moves beside them.
void CQuiz4PHayaoshi::LeavePrepare()
{
    // The plain question is read in the quiz window itself, so nothing moves for it. For the other
    // variants the window is closed and m_bWindowOpen cleared, which tells the destructor that it
    // still has to be opened again.
    if (m_iVariant == HAYA4P_PLAIN) {
        return;
    }
    if (CQuizWindow* w = ScrDspMgr_GetQuizWindow()) {
        w->SetPriority(7000);
        w->Request(4);
    }
    m_bWindowOpen = 0;
    SetTimerPos(248.0f, m_iVariant == HAYA4P_TECHNICAL ? 100.0f : 86.0f);
    if (m_iVariant == HAYA4P_RENSOU && m_pRensou != nullptr) {
        m_pRensou->ShowPanels();
    }
    if (m_pPanel != nullptr) {
        m_pPanel->Command(ANSCMD_QUESTION_OFF, 0, 0);
    }
    Request(kSlotStars, kActData, -3);
    if (m_iVariant == HAYA4P_RENSOU) {
        Request(kSlotZoom, kActStop);
    }
}

// The judge's end of the reveal: the question off the panel, the variant's reveal hidden or gone,
// the timer back in place and the quiz window open again.
void CQuiz4PHayaoshi::CloseReveal()
{
    // The counterpart of LeavePrepare. The association boards are only hidden and stay owned until
    // ReleaseReveal, while the visual and technical systems are deleted at once.
    if (m_pPanel != nullptr) {
        m_pPanel->Command(ANSCMD_QUESTION_OFF, 0, 0);
    }
    if (m_iVariant != HAYA4P_PLAIN) {
        if (m_iVariant == HAYA4P_RENSOU && m_pRensou != nullptr) {
            m_pRensou->HideAll();
        } else if (m_iVariant == HAYA4P_VISUAL) {
            FastPanelSystem_Delete();
        } else if (m_iVariant == HAYA4P_TECHNICAL) {
            FastTechSystem_Delete();
        }
        Request(kSlotStars, kActData, -4);
    }
    ResetTimerPos();
    if (m_iVariant != HAYA4P_PLAIN) {
        if (CQuizWindow* w = ScrDspMgr_GetQuizWindow()) {
            w->SetPriority(7000);
            w->Request(1);
        }
        // Set so that the destructor does not ask for the window a second time.
        m_bWindowOpen = 1;
    }
}

void CQuiz4PHayaoshi::StartReading()
{
    // m_fReadTime counts the frames since reading began and later becomes the press time, so it
    // must start at 0 together with the time limit.
    m_fReadTime = 0.0f;
    StartTimeLimit(ReadingLimit(), 0, 1, -1);
    if (m_iVariant == HAYA4P_TECHNICAL) {
        FastTechSystem_Start();
        m_iRevealPort = FastTechSystem_PlaySpotSound();
    } else if (m_iVariant == HAYA4P_VISUAL) {
        if (m_pPanel != nullptr) {
            m_pPanel->Command(ANSCMD_QUESTION_OFF, 0, 0);
            // The visual reveal gets its question only now, just before its sound starts. Its
            // port, like the technical one's, is kept in m_iRevealPort for StopRevealSound.
            FastPanelSystem_SetQuestion(m_iQuestionId, &m_pPanel->m_Question, m_iSeed);
        }
        m_iRevealPort = FastPanelSystem_PlayRevealSound();
    }
    // If query 15 gives more than 0 for position 0, the own player takes no part in this question:
    // the answer type, guide and lamp stay as they are. ResetSeatDisplays asks the same query for
    // each seat and shows a seat with such a value as out.
    if (QuizMgr_SubQuery(15, 0, 0) <= 0 && !m_iTutorial) {
        QuizMgr_SetAnswerType(1);
        GuideMgr_SetErrorEnable(0);
        Lamp_SetPattern(23);
    }
    SendMemberEvent(3, 0, 0, 0);
    if (Own() != nullptr) {
        Own()->SetPhase(HAYA4P_PHASE_READING);
    }
    CharaTouch_SetMode(1, 0);
}

void CQuiz4PHayaoshi::RevealAll()
{
    // Shows the whole question once reading is over for this player. The association quiz takes
    // the default branch too: its panel's question text is shown and no further boards are opened
    // here. The 100000 characters are simply more than a question has. In UpdateReading this must
    // follow StepReveal, which would otherwise set the reveal back in the same frame.
    switch (m_iVariant) {
    case HAYA4P_VISUAL: FastPanelSystem_SetOpenRate(1.0f); break;
    case HAYA4P_TECHNICAL: FastTechSystem_Stop(); break;
    default:
        if (m_pPanel != nullptr) {
            m_pPanel->m_bShowQuestion = 1;
            m_pPanel->m_fReveal = 100000.0f;
        }
        break;
    }
}

void CQuiz4PHayaoshi::StopRevealSound()
{
    // A negative port means that no reveal sound is playing. The port is resumed before it is
    // stopped, so a paused one ends as well, and it is then forgotten. That makes repeated calls
    // from LeaveReading, the done state and the destructor harmless to a port reused by another
    // sound.
    if (m_iRevealPort >= 0) {
        SoundMgr_ResumePort(m_iRevealPort);
        SoundMgr_StopPort(m_iRevealPort);
    }
    m_iRevealPort = -1;
}

void CQuiz4PHayaoshi::ReleaseReveal()
{
    // The association system is killed and its pointer cleared, so later checks of m_pRensou see
    // that it is gone.
    if (m_pRensou != nullptr) {
        m_pRensou->Kill();
        m_pRensou = nullptr;
    }
    if (m_iVariant == HAYA4P_VISUAL) {
        FastPanelSystem_Delete();
    } else if (m_iVariant == HAYA4P_TECHNICAL) {
        FastTechSystem_Delete();
    }
}

void CQuiz4PHayaoshi::ShowQuestionCover(int32_t show)
{
    // The three variants have covers of their own. The plain question uses m_CoverSprite, which
    // plays clip 0 and holds clip 2 when shown, then plays clip 1 and hides itself at its end.
    switch (m_iVariant) {
    case HAYA4P_RENSOU:
        if (m_pRensou != nullptr) {
            show ? m_pRensou->ShowCover() : m_pRensou->HideCover();
        }
        break;
    case HAYA4P_VISUAL: show ? FastPanelSystem_ShowCover() : FastPanelSystem_HideCover(); break;
    case HAYA4P_TECHNICAL: show ? FastTechSystem_ShowCover() : FastTechSystem_HideCover(); break;
    default:
        if (show) {
            m_CoverSprite.SetFrame(0.0f);
            m_CoverSprite.SetClip(0);
            m_CoverSprite.SetNextClip(2);
            m_CoverSprite.SetVisible(1);
        } else {
            Close(&m_CoverSprite, 1);
        }
        break;
    }
}

// ---- [states] 103-113 (114-120: hayaoshi4p_judge.cpp; 121: hayaoshi4p_tutorial.cpp)

void CQuiz4PHayaoshi::InitState()
{
    // The entry step of each state: it starts sounds, displays, timers and messages once, while
    // UpdateState decides when to go on and ExitState undoes what must not outlast the state. The
    // usual path is load, prepare, reading, pressed, right won, answering, decided, correct or
    // miss, done, judge. Without a right it goes from reading or pressed through no right to done.
    DebugLog("[CQuiz4PHayaoshi]%d_Init", GetState());
    switch (GetState()) {
    case HAYA4P_LOAD: LoadPanelQuestion(); break;
    case HAYA4P_PREPARE: PrepareReveal(); break;
    case HAYA4P_READING: StartReading(); break;
    case HAYA4P_PRESSED:
        QuizSe_Play(QUIZSE_BUTTON, QUIZSE_PLAIN, 1);
        QuizFx_PlaySe("se/Don.adx", 233);
        // Frames become hundredths of a second: a press after 90 frames gives 150. The lower bound
        // of 1 keeps a press in the very first frame from counting as 0, and values below 0 mean
        // that nobody pressed.
        m_iPressTime = WzMisc::Clamp(int32_t(m_fReadTime / 60.0f * 100.0f), 1, HAYA4P_NO_TIME);
        // Counts the whole wait for an answer order. The state time cannot serve for that, because
        // UpdatePressed sets it back to 0 at each resend.
        m_fPressWait = 0.0f;
        if (Own() != nullptr) {
            Own()->m_iPressTime = m_iPressTime;
            Own()->SetPhase(HAYA4P_PHASE_PRESSED);
            Own()->OnEvent(4, 0, 0, 0);
        }
        break;
    case HAYA4P_RIGHT_WON: EnterRightWon(!m_iTutorial); break;
    case HAYA4P_NO_RIGHT:
        RevealAll();
        // Only a player who pressed and came too late sees the sign. One who never pressed also
        // passes through this state, but UpdateReading has already played the sound for that case.
        if (m_iPressTime >= 0 && Own() != nullptr && Own()->m_iPressTime >= 0) {
            Open(m_HayaoshiGroup.GetSprite(kItemNoRight));
            Open(m_HayaoshiGroup.GetSprite(kItemTimeBase));
            if (CSprite* s = m_HayaoshiGroup.GetSprite(kItemNoRight)) {
                s->AttachTo(m_HayaoshiGroup.GetSprite(kItemTimeBase), 2);
            }
            QuizFx_PlaySe("se/Osoi.adx", 327);
        }
        break;
    case HAYA4P_ANSWERING: EnterAnswering(); break;
    case HAYA4P_DECIDED: {
        const int32_t style = Own() != nullptr ? Own()->m_iReaction : 1;
        Request(kSlotCutIn, kActData, kAnswering + PickByStyle(style, 4300, 4100, 4200));
        // The final answer goes out before it is judged, so the other cabinets have the text when
        // the result message follows 30 frames later. An answer that runs out of time skips this
        // state and sends no final text.
        SendAnswerText(1);
        char text[ANSWERPANEL_TEXT_MAX] = {};
        // The selected text is kept with the own member as well, since the messages this cabinet
        // sends are not applied to itself.
        if (m_pPanel != nullptr && m_pPanel->GetSelectedText(text) && Own() != nullptr) {
            Own()->m_AnswerText = text;
            Own()->m_bTextSet = 1;
        }
        break;
    }
    case HAYA4P_CORRECT: EnterCorrect(); break;
    case HAYA4P_MISS: {
        const int32_t style = Own() != nullptr ? Own()->m_iReaction : 1;
        Request(kSlotCutIn, kActData, kAnswering + PickByStyle(style, 4300, 4100, 4200));
        RevealAll();
        if (m_pPanel != nullptr) {
            m_pPanel->Command(ANSCMD_MARK_WRONG, 0, 0);
        }
        // One state serves both failures. UpdateAnswering sets m_bAnswerTimeUp before it asks for
        // this state, and the flag picks the judge effect, the stored result, the message (8 for
        // time up, 7 for wrong) and the cut-in.
        const bool timeUp = m_bAnswerTimeUp != 0;
        PlayJudgeEffect(timeUp ? QJUDGE_TIMEUP : QJUDGE_WRONG, 0, 0, 0);
        if (Own() != nullptr) {
            Own()->SetParam(timeUp ? HAYA4P_RESULT_TIMEOVER : HAYA4P_RESULT_WRONG);
        }
        if (!m_iTutorial) {
            QuizComm_SendCode(timeUp ? 8 : 7);
            Request(kSlotCutIn, kActData, timeUp ? 6700 : kAnswering + PickByStyle(style, 6300, 6100, 6200));
        }
        Lamp_SetPattern(15);
        break;
    }
    case HAYA4P_DONE:
        SendMemberEvent(6, 1, 0, 0);
        SendMemberEvent(9, 0, 0, 0);
        if (Own() != nullptr) {
            Own()->SetPhase(HAYA4P_PHASE_DONE);
        }
        // Set before ResetSeatDisplays, which reads it: with a result shown, the own character's
        // display is resumed instead of the own cut-in being started again.
        m_bResultShown = 1;
        m_bBuzzCutIn = 0;
        ResetSeatDisplays(0, 0);
        // Tells the other cabinets that this seat is finished. They wait in their own done state
        // until every seat's phase says so.
        QuizComm_SendCode(9);
        if (m_pPanel != nullptr) {
            m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
        }
        Request(kSlotCutIn, kActStop);
        Request(kSlotChara, kActResume);
        Request(kSlotCommon, kActData, 3000);
        StopRevealSound();
        CharaTouch_SetMode(0, 0);
        break;
    // Both ways of judging share EnterJudge. The argument is 1 in a survival battle.
    case HAYA4P_JUDGE: EnterJudge(0); break;
    case HAYA4P_JUDGE_SURVIVAL: EnterJudge(1); break;
    case HAYA4P_STARS_OR_NOT:
    case HAYA4P_STARS:
    case HAYA4P_NO_STARS:
    case HAYA4P_RANK: EnterStars(); break;
    case HAYA4P_REPORT: ReportResult(); break;
    case HAYA4P_TUTORIAL: StartTutorial(); break;
    default: break;
    }
}

void CQuiz4PHayaoshi::UpdateState()
{
    const float t = GetStateTime();
    switch (GetState()) {
    case HAYA4P_LOAD:
        if (t >= kLoadFrames) {
            RequestState(HAYA4P_PREPARE, 0);
        }
        break;
    case HAYA4P_PREPARE:
        // A normal round goes straight on to reading. The final round holds back for more than 36
        // frames first, as its stars are requested during set-up.
        if (!GameMgr2_IsFinalRound() || t > kFinalPrepareFrames) {
            RequestState(HAYA4P_READING, 0);
        }
        break;
    case HAYA4P_READING: UpdateReading(); break;
    case HAYA4P_PRESSED: UpdatePressed(); break;
    case HAYA4P_RIGHT_WON:
        if (t >= kRightWonLimit && m_bMayDive && !m_bDiveDone) {
            // The dive decision never came: raised, and the answer goes on.
            NetCheckMgr_NetworkDownRequest(NETDOWN_QUIZ_SEQTIMEOUT, 0);
            RequestState(HAYA4P_ANSWERING, 0);
        } else if (t >= kRightWonFrames && (!m_bMayDive || m_bDiveDone)) {
            // If the question may dive, answering waits until DiveCheck has decided, because that
            // may still swap the panel; opening it sooner could show four choices that are about
            // to be taken away. Otherwise 90 frames are enough. The branch above ends the wait at
            // 300 frames.
            RequestState(HAYA4P_ANSWERING, 0);
        }
        break;
    case HAYA4P_NO_RIGHT:
        if (t >= kNoRightFrames) {
            RequestState(HAYA4P_DONE, 0);
        }
        break;
    case HAYA4P_ANSWERING: UpdateAnswering(); break;
    case HAYA4P_DECIDED:
        if (t >= kDecidedFrames) {
            // The panel judges its own answer. Without a panel the answer counts as a miss.
            RequestState(m_pPanel != nullptr && m_pPanel->Judge() == JUDGE_CORRECT ? HAYA4P_CORRECT : HAYA4P_MISS, 0);
        }
        break;
    case HAYA4P_CORRECT:
    case HAYA4P_MISS:
        if (t >= kJudgedFrames) {
            RequestState(HAYA4P_DONE, 0);
        }
        break;
    case HAYA4P_DONE: {
        // The judge starts only when no seat is still playing: each member must be done or closed,
        // and a seat without a member counts as done. One seat whose phase never gets there would
        // hold this state.
        bool done = true;
        for (int32_t seat = 0; seat < QUIZ4P_SEATS; seat++) {
            const CQuiz4PMember* m = Member(seat);
            done = done && (m == nullptr || m->m_iPhase == HAYA4P_PHASE_DONE || m->m_iPhase == HAYA4P_PHASE_CLOSED);
        }
        if (done) {
            RequestState(Game_IsBattleSurvival() ? HAYA4P_JUDGE_SURVIVAL : HAYA4P_JUDGE, 0);
        }
        break;
    }
    case HAYA4P_JUDGE: UpdateJudge(); break;
    case HAYA4P_JUDGE_SURVIVAL: UpdateJudgeSurvival(); break;
    case HAYA4P_STARS_OR_NOT:
    case HAYA4P_STARS:
    case HAYA4P_NO_STARS:
    case HAYA4P_RANK:
    case HAYA4P_REPORT: AwardStars(); break;
    case HAYA4P_TUTORIAL: UpdateTutorial(); break;
    default: break;
    }
}

// Undoes what belongs to the state being left: signs are closed, touch and answer type reset, the
// timer and reveal sound stopped. New effects that outlast a frame need their end here if they
// must stop whichever way the state is left.
void CQuiz4PHayaoshi::ExitState()
{
    switch (GetState()) {
    case HAYA4P_LOAD: LeaveLoad(); break;
    case HAYA4P_PREPARE: LeavePrepare(); break;
    case HAYA4P_READING: LeaveReading(); break;
    case HAYA4P_RIGHT_WON: ExitRightWon(); break;
    case HAYA4P_NO_RIGHT:
        // The same condition on the own press as on entry, so the signs are closed only if they
        // were opened.
        if (Own() != nullptr && Own()->m_iPressTime >= 0) {
            Close(m_HayaoshiGroup.GetSprite(kItemNoRight), 0);
            Close(m_HayaoshiGroup.GetSprite(kItemTimeBase), 0);
        }
        break;
    case HAYA4P_ANSWERING: {
        // Eight zeros replace the excluded touch area that EnterAnswering had set over the answer
        // panel.
        const float none[8] = {};
        ChrMgr_SetTouchExclusion(none);
        QuizMgr_SetAnswerType(0);
        CharaTouch_SetMode(0, 0);
        break;
    }
    case HAYA4P_JUDGE:
    case HAYA4P_JUDGE_SURVIVAL: ExitJudge(); break;
    case HAYA4P_STARS_OR_NOT: SendMemberEvent(13, 0, 0, 0); break;
    case HAYA4P_STARS:
        TableDspMgr_SetRankSleep(0);
        if (m_pComebackSprite != nullptr) {
            Close(m_pComebackSprite, 1);
        }
        ThirdRoundCheck();
        break;
    case HAYA4P_NO_STARS:
        if (m_pComebackSprite != nullptr) {
            Close(m_pComebackSprite, 1);
        }
        break;
    default: break;
    }
}

void CQuiz4PHayaoshi::LeaveLoad()
{
    if (Game_IsBattleSurvival()) {
        Request(kSlotSurvivalPoint, kActStart, GameMgr2_GetQuizPoint());
    }
    ShowRightsCounter();
}

void CQuiz4PHayaoshi::LeaveReading()
{
    // Every way out of reading passes here, whether by a press, by time up or because the rights
    // are gone, so input, lamp, timer and sound are ended in one place. m_fTimeLeft is still read
    // afterwards, when UpdatePressed tells a late press from a plain one.
    QuizMgr_SetAnswerType(0);
    GuideMgr_SetErrorEnable(1);
    Lamp_Reset();
    StopTimeLimit();
    StopRevealSound();
}

// ---- [presses]

void CQuiz4PHayaoshi::StepReveal(float t, int32_t oneHint)
{
    // Brings the reveal to clock t, in frames. The visual and technical reveals get t as a share
    // of 900, so t 450 opens half. The plain question ignores t and uses m_fReadTime, because its
    // limit is 600 frames and the clock UpdateReading derives from 900 would not start at 0.
    switch (m_iVariant) {
    case HAYA4P_RENSOU:
        // Board n opens once t is above 90 times n: the first right after 0, the second after 90,
        // the third after 180. The loop catches up if a long frame passes several marks; oneHint
        // limits it to one board a call.
        while (m_pRensou != nullptr && m_iHintsOpened < CRensouSystem::PANELS &&
               t > kHintFrames * float(m_iHintsOpened)) {
            m_pRensou->OpenNext();
            m_iHintsOpened++;
            if (oneHint) {
                break;
            }
        }
        break;
    case HAYA4P_VISUAL: FastPanelSystem_SetOpenRate(t / kReadingOther); break;
    case HAYA4P_TECHNICAL: FastTechSystem_SetProgress(t, t / kReadingOther); break;
    default:
        if (m_pPanel != nullptr) {
            // One more character every 6 frames, so 60 frames show 10. DiveCheck reckons the
            // reading time of a text with the same 6 frames.
            m_pPanel->m_fReveal = m_fReadTime / kCharFrames;
        }
        break;
    }
}

// One frame of reading: the reveal moves on, an earlier buzz-in's display runs out, and then the
// own player's outcome is looked for in the order time up, press, no right left. The tutorial runs
// the reveal but none of these outcomes.
void CQuiz4PHayaoshi::UpdateReading()
{
    const float d = FrameDelta();
    const bool fast = m_iTutorial && (m_iVariant == HAYA4P_RENSOU || m_iVariant == HAYA4P_VISUAL);
    // The reveal clock; a tutorial runs the association and visual reveals at twice the speed.
    StepReveal((kReadingOther - m_fTimeLeft) * (fast ? 2.0f : 1.0f), 0);
    if (m_bBuzzTimer) {
        // While the buzz timer runs, RequestSeatReaction holds back nearly every reaction. When it
        // ends, the displays return to normal without new seat reactions being requested.
        m_fBuzzTimer -= d;
        if (m_fBuzzTimer <= 0.0f) {
            ResetSeatDisplays(1, 0);
        }
    }
    if (!m_iTutorial && GetState() == HAYA4P_READING) {
        const int32_t touch = TouchPanel_IsTrigger();
        // Event 15 asks the own member whether its touches are locked. A locked touch plays a
        // refusing sound and cannot become a press, though time up and the loss of the last right
        // still apply.
        const int32_t locked = Own() != nullptr ? Own()->OnEvent(15, 0, 0, 0) : 0;
        if (touch && locked) {
            QuizFx_PlaySe("se/Untouch.adx", 358);
        }
        if (IsTimeUp()) {
            // Time up first: a touch in the same frame is no press.
            QuizComm_SendCode(4);
            RevealAll();
            if (Own() != nullptr) {
                Own()->SetPhase(HAYA4P_PHASE_DONE);
                // The result is set here for the own seat, while message 4, sent above, lets the
                // other cabinets set the same result for it.
                Own()->SetParam(HAYA4P_RESULT_NO_PRESS);
            }
            QuizFx_PlaySe("se/timeout.adx", 510);
            if (Game_IsBattleSurvival() && Own() != nullptr) {
                QuizEffectMgr_Start(Own()->m_iPos, 5, GameMgr2_GetQuizPoint());
                Own()->ShowSeatPart(3, 0, -1, -1);
            }
            RequestState(HAYA4P_DONE, 0);
        } else if (touch && !locked) {
            RequestState(HAYA4P_PRESSED, 0);
        } else if (GetMaxAnswerOrder() >= m_iRightCount - 1) {
            // Reached when the highest known order takes the last right: with 2 rights, as soon as
            // order 1 is known. As the press is tested first, a touch in this same frame still
            // goes to the pressed state and has its order settled there, and may end as beyond the
            // rights instead of late.
            QuizComm_SendCode(3);
            RequestSeatReaction(Own() != nullptr ? Own()->m_iSeat : -1, 4);
            if (Own() != nullptr) {
                Own()->ShowSeatPart(3, 0, 1, -1);
                Own()->SetPhase(HAYA4P_PHASE_DONE);
                Own()->SetParam(HAYA4P_RESULT_LATE);
            }
            QuizFx_PlaySe("se/Osoi.adx", 327);
            RequestState(HAYA4P_NO_RIGHT, 0);
        }
    }
    // Advances at the same doubled speed as the reveal in the fast tutorial.
    m_fReadTime += fast ? 2.0f * d : d;
}

// Works in two steps. First the style of the press is settled, shown and sent, which sets
// m_iSubStepDone; then the answer order is awaited. The order comes from the finish sync, so that
// all cabinets agree on it, or from the local count when m_iAllOff is set.
void CQuiz4PHayaoshi::UpdatePressed()
{
    CQuiz4PHayaoshiMember* own = Own();
    if (own == nullptr) {
        return;
    }
    const float t = GetStateTime();
    if (!m_iSubStepDone) {
        // A panel reported as held makes the press a confident one at once. If that does not
        // happen within 8 frames it is an ordinary press, or a late one when 180 frames or less of
        // the reading time were left. The three styles differ in shake, lamp, counter and later
        // reactions.
        const bool held = TouchPanel_IsHold() != 0;
        if (held) {
            own->m_iReaction = HAYA4P_STYLE_CONFIDENT;
            ScreenFade_Shake(20);
            QuizFx_PlaySe("se/49_Switch.adx", 145);
            Lamp_SetPattern(13);
            CConfigMgr::IncQuizCounter(1);
        } else if (t >= kConfidentFrames) {
            if (m_fTimeLeft <= kLatePressLeft) {
                own->m_iReaction = HAYA4P_STYLE_LATE;
                ScreenFade_Shake(8);
            } else {
                ScreenFade_Shake(12);
            }
            QuizFx_PlaySe("se/Don.adx", 233);
            Lamp_SetPattern(12);
            CConfigMgr::IncQuizCounter(0);
        }
        if (held || t >= kConfidentFrames) {
            ShowBuzzIn(own->m_iSeat);
            m_iSubStepDone = 1;
            if (!m_iAllOff) {
                // Sent once the style is known, since the style travels with the press time.
                QuizFinishSync2_Command(1, m_iPressTime, own->m_iReaction, 0);
            }
        }
    }
    m_fPressWait += FrameDelta();
    if (m_iSubStepDone && t >= kOrderQueryFrames) {
        int32_t time = 0, order = -1;
        int32_t known = 0;
        if (!m_iAllOff) {
            // Asked only after kOrderQueryFrames of state time, which gives presses from other
            // cabinets time to arrive. The result also carries a press time, and that one replaces
            // the local value so that all seats are compared by the same source.
            known = QuizFinishSync2_Query(2, &time, &order);
        } else {
            time = m_iPressTime;
            order = CalcAnswerOrder(-1);
            known = 1;
        }
        // An order outside 0-3 is treated as not known yet, and the wait goes on.
        if (known && order >= 0 && order < QUIZ4P_SEATS) {
            own->m_iPressTime = WzMisc::Clamp(time, 0, HAYA4P_NO_TIME);
            own->m_iAnswerOrder = order;
            OwnOrderKnown(order);
            return;
        }
    }
    if (m_iSubStepDone && PressOrder_ResendDue(t, &m_iPressResend)) {
        if (!m_iAllOff) {
            QuizFinishSync2_Command(1, m_iPressTime, own->m_iReaction, 0);
        }
        // Starts the state time again, so after a resend the query waits its full delay once more.
        // m_fPressWait keeps running and bounds all the rounds together.
        m_fStateTime = 0.0f;
    }
    // An order that never comes is network trouble, as for the CPU seats.
    if (m_iSubStepDone && !m_bPressDown && m_fPressWait >= kPressOrderLimit) {
        // Keeps the request for a network stop from being repeated every frame, as this state is
        // not left by it.
        m_bPressDown = 1;
        DebugLog("[CQuiz4PHayaoshi] no answer order after %d frames", int32_t(kPressOrderLimit));
        NetCheckMgr_NetworkDownRequest(NETDOWN_QUIZ_SEQTIMEOUT, 0);
    }
}

void CQuiz4PHayaoshi::OwnOrderKnown(int32_t order)
{
    // Orders count from 0: with 2 rights, orders 0 and 1 win and orders 2 and 3 are beyond. In the
    // second case the seat is done at once, message 2 tells the others, and the no-right state
    // shows the sign.
    if (order < m_iRightCount) {
        RequestState(HAYA4P_RIGHT_WON, 0);
        return;
    }
    QuizComm_SendCode(2);
    Own()->SetPhase(HAYA4P_PHASE_DONE);
    Own()->SetParam(HAYA4P_RESULT_BEYOND);
    RequestSeatReaction(Own()->m_iSeat, kReactionBeyond);
    RequestState(HAYA4P_NO_RIGHT, 0);
}

// ---- [answering]

void CQuiz4PHayaoshi::EnterRightWon(int32_t sendCode)
{
    if (sendCode) {
        QuizComm_SendCode(1);
    }
    struct Cue {
        const char* path;
        int32_t column;
    };
    static const Cue kCues[3] = {
        {"se/Hayai.adx", 271}, {"se/347_acquisition_2nd.adx", 32}, {"se/348_acquisition_3rd.adx", 33}};
    // The sound follows the place, with cues for the first three. An own order of 3, the fourth
    // place, gets the signs without a cue.
    const int32_t order = Own() != nullptr ? Own()->m_iAnswerOrder : -1;
    if (order >= 0 && order < 3) {
        QuizFx_PlaySe(kCues[order].path, kCues[order].column);
    }
    Open(m_HayaoshiGroup.GetSprite(kItemTimeBase));
    Open(m_HayaoshiGroup.GetSprite(kItemRightWon));
    if (CSprite* s = m_HayaoshiGroup.GetSprite(kItemRightWon)) {
        s->AttachTo(m_HayaoshiGroup.GetSprite(kItemTimeBase), 2);
    }
}

void CQuiz4PHayaoshi::ExitRightWon()
{
    Close(m_HayaoshiGroup.GetSprite(kItemRightWon), 0);
    Close(m_HayaoshiGroup.GetSprite(kItemTimeBase), 0);
    ResetSeatDisplays(0, 0);
    SendMemberEvent(6, 0, 0, 0);
    if (Own() != nullptr) {
        ChrMgr_SetExpression(Own()->m_iPos, 1);
    }
}

void CQuiz4PHayaoshi::EnterAnswering()
{
    if (m_pPanel != nullptr) {
        // The commands go to the panel in the order listed, opening it before its choices and
        // input are switched on.
        for (int32_t code : {ANSCMD_OPEN, ANSCMD_CHOICES_ON, ANSCMD_INPUT_ON, ANSCMD_HIDE_ANSWER}) {
            m_pPanel->Command(code, 0, 0);
        }
    }
    // From now on ShowBuzzIn reports other players' presses on the character displays instead of a
    // cut-in, which would cover the player's own answering.
    m_bBuzzCutIn = 0;
    m_bHurryShown = 0;
    // The answer time is in hundredths of a second and the limit in frames: 1000 becomes 600
    // frames, or 10 s.
    StartTimeLimit(float(GetAnswerTime()) * 60.0f / 100.0f, 1, 1, -1);
    if (Own() != nullptr) {
        Own()->SetPhase(HAYA4P_PHASE_ANSWERING);
    }
    // Drawn once and kept, so the hurry cut-in matches the first one: variant 2 shows 3120 now and
    // 3220 when less than 120 frames are left. The draw concerns the display alone.
    m_iHurryVariant = int32_t(jbRandomInt(3));
    Request(kSlotCutIn, kActData, kAnswering + 3100 + 10 * m_iHurryVariant);
    QuizMgr_SetAnswerType(4);
    const float exclusion[8] = {225.0f, 328.0f, 796.0f, 637.0f, 0, 0, 0, 0};
    ChrMgr_SetTouchExclusion(exclusion);
    CharaTouch_SetMode(1, 0);
}

void CQuiz4PHayaoshi::UpdateAnswering()
{
    if (!m_bHurryShown && m_fTimeLeft < kHurryLeft) {
        m_bHurryShown = 1;
        Request(kSlotCutIn, kActData, kAnswering + 3200 + 10 * m_iHurryVariant);
    }
    // A decided answer is looked at before the time limit, so one given in the last frame is still
    // judged.
    if (m_pPanel != nullptr && m_pPanel->m_bDecided) {
        StopTimeLimit();
        RequestState(HAYA4P_DECIDED, 0);
        return;
    }
    if (IsTimeUp()) {
        if (m_pPanel != nullptr) {
            m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
        }
        StopTimeLimit();
        m_bAnswerTimeUp = 1;
        RequestState(HAYA4P_MISS, 0);
        return;
    }
    // Sends the unfinished answer about once a second. The timer restarts only when something is
    // sent, so if no input is complete when it runs out, the first completed input after that goes
    // out at once.
    m_fSendTimer -= FrameDelta();
    if (m_fSendTimer < 0.0f && m_pPanel != nullptr && m_pPanel->IsInputDone()) {
        m_fSendTimer = kSendEvery;
        SendAnswerText(0);
    }
}

void CQuiz4PHayaoshi::SendAnswerText(int32_t final)
{
    QuizComm m;
    m.m_Code = 6;
    m.m_ValueA = m_pPanel != nullptr ? m_pPanel->GetSelect() : 0;
    // Two values share one number: the low byte is the text flag and bit 8 marks the final answer.
    // Flag 3 in a final message gives 0x103. ApplyMessage takes them apart in the same way.
    m.m_ValueB = (m_bTextFlag & 0xFF) | (final ? 1 : 0) << 8;
    m.Send();
}

void CQuiz4PHayaoshi::EnterCorrect()
{
    RevealAll();
    if (m_pPanel != nullptr) {
        m_pPanel->Command(ANSCMD_ANSWER_SHOWN, 0, 0);
    }
    const int32_t style = Own() != nullptr ? Own()->m_iReaction : 1;
    Request(kSlotCutIn, kActData, kAnswering + PickByStyle(style, 5300, 5100, 5200));
    PlayJudgeEffect(QJUDGE_CORRECT, 0, 0, 0);
    if (Own() != nullptr) {
        Own()->SetParam(HAYA4P_RESULT_CORRECT);
    }
    QuizComm_SendCode(5);
    Lamp_SetPattern(14);
    m_bOwnCorrect = 1;
}

// ---- per frame

void CQuiz4PHayaoshi::Update()
{
    // The base update comes first and the checks after it work on its results. Messages are taken
    // in last, so an order or phase they change is seen by the rights counter and DiveCheck in the
    // next frame.
    CQuiz4PBase::Update();
    SettleRanks();
    const float d = FrameDelta();
    UpdateRightsCounter();
    UpdateBonusTimer(d);
    UpdateConfidentMarks();
    DiveCheck();
    for (CSpriteGroup* g : {&m_HayaoshiGroup, &m_ComebackGroup, &m_ConfidentGroup}) {
        g->Evaluate();
        g->UpdateScaled(1.0f);
    }
    m_CoverSprite.Evaluate(0);
    m_CoverSprite.UpdateScaled(1.0f);
    CheckMessage();
}

void CQuiz4PHayaoshi::Draw()
{
    CQuiz4PBase::Draw();
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    m_HayaoshiGroup.Draw();
    m_ComebackGroup.Draw();
    m_ConfidentGroup.Draw();
    m_CoverSprite.Draw(nullptr);
}

void CQuiz4PHayaoshi::Kill()
{
    // The second argument keeps the survival marks out of this reset, so ending the mode shows the
    // plain reactions and starts no new effects. The survival effects still running are stopped
    // below.
    ResetSeatDisplays(0, 1);
    Request(kSlotChara, kActResume);
    if (Game_IsBattleSurvival()) {
        for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
            QuizEffectMgr_Stop(p, 5);
        }
    }
    CQuiz4PBase::Kill();
}

void CQuiz4PHayaoshi::UpdateRightsCounter()
{
    // The highest order stands for the rights used up. Until one is known the counter keeps its
    // first value, and with no rights at all the clamp below would have an upper bound under its
    // lower one.
    const int32_t c = GetMaxAnswerOrder();
    if (c < 0 || m_iRightCount < 1) {
        return;
    }
    // With 3 rights, order 0 leaves 2, order 1 leaves 1 and order 2 leaves 0. An order beyond the
    // rights is held at 0.
    const int32_t left = WzMisc::Clamp(m_iRightCount - 1 - c, 0, m_iRightCount - 1);
    if (left == m_iRightsShown) {
        return;
    }
    m_iRightsShown = left;
    if (CSprite* s = m_HayaoshiGroup.GetSprite(kItemRightsLeft)) {
        s->SetVisible(1);
        // Clip 4 is used as a strip of numbers: its frame picks the figure, and Evaluate applies
        // it to the sprite. Only then is clip 3 started for the change, with clip 2 to follow.
        // Without the first Evaluate the figure would not be applied before the clip changes.
        s->SetClip(4);
        s->SetFrame(float(left));
        s->Evaluate(0);
        s->SetClip(3);
        s->SetNextClip(2);
        s->SetFrame(0.0f);
        s->Evaluate(0);
    }
}

// The rights-left counter comes in: N rights and the rule number drawn into its cells.
void CQuiz4PHayaoshi::ShowRightsCounter()
{
    if (CSprite* s = m_HayaoshiGroup.GetSprite(kItemRightsLeft)) {
        s->SetVisible(1);
        WzMisc::DrawSpriteCell(s, 4, m_iRightCount);
        WzMisc::DrawSpriteCell(s, 5, QuizMgr_GetParam(12, 0));
        Open(s);
        s->Evaluate(0);
    }
}

void CQuiz4PHayaoshi::UpdateConfidentMarks()
{
    const int32_t d = int32_t(FrameDelta());
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        if (m_aiConfidentTimer[p] <= 0) {
            continue;
        }
        // Counts down from 120 and closes the mark when it reaches 0. A timer at 0 means the
        // position has no mark open, so it is skipped.
        m_aiConfidentTimer[p] -= d;
        if (m_aiConfidentTimer[p] < 1) {
            m_aiConfidentTimer[p] = 0;
            Close(m_ConfidentGroup.GetSprite(p), 1);
        }
    }
}

void CQuiz4PHayaoshi::DiveCheck()
{
    // Decides once per question whether the four choices must give way to typing. It waits until
    // some seat holds order 0, then compares that seat's press time with the time the text takes
    // to read. m_bDiveDone is set whichever way it goes, since the right-won state waits for it.
    if (!m_bMayDive || m_iTutorial || m_bDiveDone) {
        return;
    }
    for (int32_t seat = 0; seat < QUIZ4P_SEATS; seat++) {
        const CQuiz4PHayaoshiMember* m = HMember(seat);
        if (m == nullptr || m->m_iAnswerOrder != 0) {
            continue;
        }
        m_bDiveDone = 1;
        int32_t w[3];
        int32_t level = GameMgr2_GetLevel();
        ChooseWeights(level, w, 1);
        level = level < 0 || level > 5 ? 0 : level;
        float limit = 400.0f;
        if (m_iVariant != HAYA4P_TECHNICAL) {
            const char* text = m_pPanel != nullptr ? m_pPanel->m_Question.GetText() : "";
            int32_t chars = FontPrint_GetRevealLength("%s", text);
            if (chars == 0) {
                chars = int32_t(strlen(text)) / 2;
            }
            // Reading time in hundredths of a second at 6 frames a character: 40 characters give
            // 400. The technical quiz has no running text and keeps the fixed 400 from above.
            limit = float(int32_t(float(chars) * 6.0f / 60.0f * 100.0f));
        }
        const int32_t margin = g_pGameParam != nullptr ? g_pGameParam->DiveCheckCharSize_Tbl[level] : 0;
        // The level's margin shortens the limit by 3 frames a unit: a margin of 10 takes off 50,
        // so 400 becomes 350. The limit never falls under 50, half a second, so a very early press
        // counts even for a short question.
        limit -= float(int32_t(float(margin) * 3.0f / 60.0f * 100.0f));
        limit = limit < 50.0f ? 50.0f : limit;
        if (float(m->m_iPressTime) < limit && w[1] + w[2] > 0 && m_pPanel != nullptr) {
            // A press long before the question was out: the four choices would give it away.
            const float reveal = m_pPanel->m_fReveal;
            m_pPanel->Kill();
            m_pPanel = new CAnswerPanelTypingD(this, w[2] > 0 ? 1 : 0, w[2] > 0 ? 1 : 0, 0);
            m_bFourChoice = 0;
            m_pPanel->LoadQuestion(m_iQuestionId, uint64_t(int64_t(m_iSeed)));
            m_pPanel->Command(ANSCMD_QUESTION_ON, 0, 0);
            m_pPanel->m_fReveal = reveal;
        }
        return;
    }
}

// ---- [displays]

void CQuiz4PHayaoshi::ShowBuzzIn(int32_t seat)
{
    // Shows a press in the order in which this cabinet learns of it; m_iBuzzShown counts them and
    // supplies the order bit. The first shown gets 0x10000, the third 0x40000. A fifth call is
    // ignored, which keeps the bit below the next flag.
    const CQuiz4PHayaoshiMember* m = HMember(seat);
    if (m == nullptr || m_iBuzzShown < 0 || m_iBuzzShown > 3) {
        return;
    }
    const int32_t p = m->m_iPos;
    const int32_t bit = kBitOrder << m_iBuzzShown;
    const int32_t style = WzMisc::Clamp(m->m_iReaction, 0, 2);
    if (m_bBuzzCutIn) {
        // Each further press starts the 90 frames anew, so the cut-ins stay together until the
        // last one has had its time.
        m_fBuzzTimer = kBuzzFrames;
        m_bBuzzTimer = 1;
        SetTouchEnable(p, 1);
        Request(kSlotCommon, kActPause);
        Request(kSlotChara + p, kActPause);
        Request(kSlotCutIn + p, kActStart);
        Request(kSlotCutIn + p, kActData, (m_bOwnBuzzShown ? kCutInOwn : kCutInOther) + kBuzzCodes[style] + bit);
        if (style == HAYA4P_STYLE_CONFIDENT) {
            OpenConfidentMark(p);
        }
    } else {
        Request(kSlotChara + p, kActData, (m_bOwnBuzzShown ? kShownBefore : 0) + 2200 + bit);
    }
    m_iBuzzShown++;
    // Position 0 is the own player's. Presses shown after it carry the flag for that, whichever
    // display they use.
    if (p == 0) {
        m_bOwnBuzzShown = 1;
    }
}

int32_t Hayaoshi_EliminatedReaction(int32_t kind)
{
    // Reactions for a seat already out of a survival battle. Losing kinds share one code, the
    // judge kinds pick one of two at even chance, and 0 tells RequestSeatReaction to leave the
    // display alone.
    switch (kind) {
    case 3:
    case 4:
    case 6:
    case 7:
    case 8: return 3720;
    case 9:
    case 10:
    case 11:
    case 12:
    case 23: return WzMisc::RandomPercent(50) ? 3740 : 3750;
    case 21: return 3700;
    default: return 0;
    }
}

int32_t Hayaoshi_ReactionCode(int32_t reaction, int32_t style, int32_t position)
{
    // Turns a reaction into a display code, or 0 if the table has no row for it or the row is
    // PICK_NONE. PICK_SIDE adds the low bit of the position: with 6821, position 2 gives 6821 and
    // position 3 gives 6822.
    for (const ReactionRow& r : kReactions) {
        if (r.reaction != reaction) {
            continue;
        }
        const int32_t* c = r.codes;
        switch (r.pick) {
        case PICK_FIXED: return c[0];
        case PICK_STYLE: return Quiz_PickReaction(style, c[0], c[1], c[2], c[3], c[4], c[5]);
        case PICK_RANDOM: return Quiz_PickReaction(int32_t(jbRandomInt(3)), c[0], c[1], c[2], c[3], c[4], c[5]);
        case PICK_SIDE: return c[0] + (position & 1);
        default: return 0;
        }
    }
    return 0;
}

void CQuiz4PHayaoshi::OpenConfidentMark(int32_t p)
{
    CSprite* mark = m_ConfidentGroup.GetSprite(p);
    Open(mark);
    if (CSprite* anchor = m_ConfidentGroup.GetSprite(kItemConfidentAnchor)) {
        anchor->SetVisible(1);
        if (mark != nullptr) {
            mark->AttachTo(anchor, p);
        }
    }
    if (p >= 0 && p < QUIZ4P_SEATS) {
        m_aiConfidentTimer[p] = kConfidentMarkFrames;
    }
}

void CQuiz4PHayaoshi::RequestSeatReaction(int32_t seat, int32_t kind)
{
    // The gate for seat reactions. An absent seat gets none, an eliminated one in a survival
    // battle uses the table of its own, and a code of 0 changes nothing.
    const CQuiz4PHayaoshiMember* m = HMember(seat);
    if (m == nullptr || m->m_iAbsent) {
        return;
    }
    int32_t code = 0;
    if (Game_IsBattleSurvival() && m->m_iEliminated) {
        code = Hayaoshi_EliminatedReaction(kind);
    } else {
        // The doubles' own reactions are no kinds of this quiz.
        code = kind >= 0 && kind < HAYA_REACT_NONE ? Hayaoshi_ReactionCode(kind, m->m_iReaction, m->m_iPos) : 0;
        if (kind == kReactionThunder) {
            RequestJudgeSound(0);
        }
    }
    if (code == 0) {
        return;
    }
    // A buzz-in owns the screen for its 90 frames, and other reactions in that time are dropped,
    // not stored. ResetSeatDisplays can go through it because it clears m_bBuzzTimer before it
    // requests reactions.
    if (m_bBuzzTimer) {
        // Only a press beyond the rights interrupts a buzz-in.
        if (kind == kReactionBeyond) {
            Request(kSlotCutIn + m->m_iPos, kActData, code + kCutInOther);
        }
        return;
    }
    Request(kSlotChara + m->m_iPos, kActData, code);
}

void CQuiz4PHayaoshi::ResetSeatDisplays(int32_t onlyShown, int32_t keepSurvival)
{
    // Ends the buzz-in on every position and derives each seat's display anew from its result and
    // phase. onlyShown stops after the displays, without new reactions; keepSurvival turns off the
    // survival marks and effects. A cut-in that is showing hands back to its character display
    // before it is stopped.
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        if (ScrDspMgr_GetSlotState(kSlotCutIn + p) == 1) {
            Request(kSlotChara + p, kActResume);
            Request(kSlotChara + p, kActData, 3100);
        }
        Request(kSlotCutIn + p, kActStop);
    }
    if (m_bResultShown) {
        Request(kSlotChara, kActResume);
    } else {
        Request(kSlotCutIn, kActStart);
    }
    for (int32_t slot : {kSlotCommon, kSlotChara + 1, kSlotChara + 2, kSlotChara + 3}) {
        Request(slot, kActResume);
    }
    m_bOwnBuzzShown = 1;
    m_bBuzzTimer = 0;
    m_iBuzzShown = 0;
    const bool survival = Game_IsBattleSurvival() != 0;
    const bool lose = survival && !keepSurvival; // survival marks instead of the plain reaction
    for (int32_t seat = 0; seat < QUIZ4P_SEATS; seat++) {
        SetTouchEnable(seat, 0);
        const CQuiz4PHayaoshiMember* m = HMember(seat);
        if (m == nullptr) {
            continue;
        }
        const int32_t result = m->m_iParam;
        if (!onlyShown) {
            int32_t kind = 0;
            // The first match wins, so being eliminated or shut out outranks the seat's result,
            // and a result outranks the answering phase. Kind 0 is the neutral reaction. In a
            // survival battle the losing kind 4 becomes 21 unless keepSurvival is set.
            if (survival && m->m_iEliminated) {
                kind = 22;
            } else if (QuizMgr_SubQuery(15, m->m_iPos, 0) > 0) {
                kind = lose ? 21 : 4;
            } else if (m->m_iSelf && result == HAYA4P_RESULT_WRONG) {
                kind = 4;
            } else if (result == HAYA4P_RESULT_LATE || result == HAYA4P_RESULT_BEYOND) {
                kind = lose ? 21 : 4;
            } else if (m->m_iPhase == HAYA4P_PHASE_ANSWERING) {
                kind = 6;
            } else if (result == HAYA4P_RESULT_NO_PRESS) {
                kind = lose ? 21 : 4;
            }
            RequestSeatReaction(seat, kind);
        }
        if (lose && (result == HAYA4P_RESULT_LATE || result == HAYA4P_RESULT_BEYOND)) {
            QuizEffectMgr_Start(m->m_iPos, 5, GameMgr2_GetQuizPoint());
        }
    }
}

// ---- [messages]

void CQuiz4PHayaoshi::ApplyMessage(const QuizComm& msg)
{
    // Applies one message to the sender's seat. Codes: 1 right won, 2 beyond the rights, 3 too
    // late, 4 no press, 5 correct, 6 answer text, 7 wrong, 8 answer time up. m_Rules holds the
    // reactions and the closing code, so these can differ without a second copy of the switch.
    CQuiz4PHayaoshiMember* m = HMember(msg.m_Sender);
    if (m == nullptr) {
        return;
    }
    const MessageRules& r = m_Rules;
    switch (msg.m_Code) {
    case 1:
        ChrMgr_SetExpression(m->m_iPos, 1);
        if (r.rightReaction >= 0) {
            RequestSeatReaction(m->m_iSeat, r.rightReaction);
        }
        m->SetPhase(HAYA4P_PHASE_ANSWERING);
        break;
    case 2:
        m->ShowSeatPart(3, 0, -1, -1);
        RequestSeatReaction(m->m_iSeat, r.beyondReaction);
        m->SetParam(HAYA4P_RESULT_BEYOND);
        break;
    case 3:
        m->ShowSeatPart(3, 0, 1, -1);
        RequestSeatReaction(m->m_iSeat, 4);
        m->SetParam(HAYA4P_RESULT_LATE);
        break;
    case 4:
        m->SetParam(HAYA4P_RESULT_NO_PRESS);
        if (r.noPressDone) {
            m->SetPhase(HAYA4P_PHASE_DONE);
        }
        if (Game_IsBattleSurvival()) {
            QuizEffectMgr_Start(m->m_iPos, 5, GameMgr2_GetQuizPoint());
            m->ShowSeatPart(3, 0, -1, -1);
        }
        break;
    case 5: m->SetParam(HAYA4P_RESULT_CORRECT); break;
    case 6:
        // Both cabinets must hold the same text flag, or the sent value would stand for another
        // answer. A mismatch in an unfinished answer is passed over, but in the final one it
        // raises a network stop. The value itself is checked before it reaches the member.
        if ((msg.m_ValueB & 0xFF) != (m_bTextFlag & 0xFF)) {
            if (((msg.m_ValueB >> 8) & 0xFF) == 1) {
                NetCheckMgr_NetworkDownRequest(NETDOWN_QUIZ_SEQTIMEOUT, 0);
            }
        } else if (ValidAnswerValue(msg.m_ValueA)) {
            m->OnEvent(7, msg.m_ValueA, 0, 0);
        } else {
            DebugLog("[CQuiz4PHayaoshi] answer value %d from %d dropped", msg.m_ValueA, msg.m_Sender);
        }
        break;
    case 7: m->SetParam(HAYA4P_RESULT_WRONG); break;
    case 8: m->SetParam(HAYA4P_RESULT_TIMEOVER); break;
    default:
        if (msg.m_Code == r.closedCode) {
            m->SetPhase(HAYA4P_PHASE_DONE);
        }
        break;
    }
}

int32_t CQuiz4PHayaoshi::ApplyReceived(const QuizComm& m)
{
    // Refuses the cabinet's own messages, senders beyond the four seats and codes that this mode
    // does not handle. The return value tells the caller whether the message was applied.
    const bool known = (m.m_Code >= 1 && m.m_Code <= 8) || m.m_Code == m_Rules.closedCode;
    if (m.m_Sender == uint8_t(m_iMemberId) || m.m_Sender >= QUIZ4P_SEATS || !known) {
        return 0;
    }
    DebugLog("[CQuiz4PHayaoshi] recv %d from %d", m.m_Code, m.m_Sender);
    ApplyMessage(m);
    return 1;
}

void CQuiz4PHayaoshi::CheckMessage()
{
    if (m_iTutorial) {
        return;
    }
    QuizComm m;
    // At most one message is taken a frame; more of them wait for the following frames.
    if (m.Receive()) {
        ApplyReceived(m);
    }
    for (int32_t seat = 0; seat < QUIZ4P_SEATS; seat++) {
        CQuiz4PHayaoshiMember* c = HMember(seat);
        // Presses of other human players are not messages but are fetched from the finish sync by
        // TakeRemotePress. Only seats still reading are asked, so once a seat's phase moves on its
        // press is not shown again. CPU, own and dropped seats are left out, as are those already
        // waiting for their order.
        if (c == nullptr || c->m_iCpu || c->m_iSelf || c->m_iDropped || c->m_bWaitOrder ||
            c->m_iPhase != HAYA4P_PHASE_READING) {
            continue;
        }
        if (TakeRemotePress(c, HAYA4P_PHASE_PRESSED)) {
            ShowBuzzIn(seat);
        }
    }
}

// ---- [order queries]

int32_t CQuiz4PHayaoshi::GetMaxAnswerOrder() const
{
    // -1 while no seat has an order. Orders beyond the rights count too, so the result can exceed
    // the last right; UpdateReading and UpdateRightsCounter allow for that.
    int32_t best = -1;
    for (int32_t seat = 0; seat < QUIZ4P_SEATS; seat++) {
        if (const CQuiz4PHayaoshiMember* m = HMember(seat)) {
            best = m->m_iAnswerOrder > best ? m->m_iAnswerOrder : best;
        }
    }
    return best;
}

int32_t CQuiz4PHayaoshi::GetRightsLeft() const
{
    // Counts seats that hold a right, unlike GetMaxAnswerOrder: with 2 rights and orders 0 and 2
    // known, one right is left here although the highest order is already past the last one.
    int32_t taken = 0;
    for (int32_t seat = 0; seat < QUIZ4P_SEATS; seat++) {
        const CQuiz4PHayaoshiMember* m = HMember(seat);
        taken += m != nullptr && m->m_iAnswerOrder >= 0 && m->m_iAnswerOrder < m_iRightCount ? 1 : 0;
    }
    return m_iRightCount - taken;
}

int32_t CQuiz4PHayaoshi::GetPressTimeOfOrder(int32_t order) const
{
    for (int32_t seat = 0; seat < QUIZ4P_SEATS; seat++) {
        const CQuiz4PHayaoshiMember* m = HMember(seat);
        // The test for order >= 0 keeps a request for -1 from matching a seat that has no order
        // yet. With no match the result is HAYA4P_NO_TIME, the largest press time.
        if (m != nullptr && m->m_iAnswerOrder == order && order >= 0) {
            return m->m_iPressTime;
        }
    }
    return HAYA4P_NO_TIME;
}

int32_t CQuiz4PHayaoshi::CalcAnswerOrder(int32_t seat)
{
    // A negative seat means the own one. Returns -1 for a missing seat or one that has not
    // pressed, and otherwise the place PressOrder_Local settles from all four press times and the
    // orders already given.
    const CQuiz4PHayaoshiMember* me = seat < 0 ? Own() : HMember(seat);
    if (me == nullptr || me->m_iPressTime < 0) {
        return -1;
    }
    PressOrderSeat seats[QUIZ4P_SEATS];
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        if (const CQuiz4PHayaoshiMember* o = HMember(s)) {
            seats[s] = {o->m_iPressTime, o->m_iCpu, o->m_iAnswerOrder};
        }
    }
    int32_t moves = 0;
    const int32_t settled = PressOrder_Local(seats, QUIZ4P_SEATS, me->m_iSeat, !m_iTutorial, &moves);
    // moves reports orders given earlier that this count would change. When the cabinets are
    // linked, that means they no longer agree, so a network stop is raised; with m_iAllOff set
    // there is nobody to disagree with.
    if (moves > 0 && !m_iAllOff) {
        NetCheckMgr_NetworkDownRequest(NETDOWN_QUIZ_SEQTIMEOUT, 0);
    }
    return settled;
}
