// pairtsumikasane.cpp -- the doubles stacking quiz up to the end of answering: the board, the
// messages, the two answer turns of each pair (own first or partner first), the simulated partner
// and opponents; the tutorial's answering script is pairtsumikasane_tutorial.cpp
//
// [tables] [mode] [messages] [display pieces] [own turn] [partner's turn] [turn ends]
// The reveal, the result and the scores are in pairtsumikasane_reveal.cpp.
#include "quiz/modes4p/doubles/pairtsumikasane.h"

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/random.h"
#include "displays/chara/chara.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "game/game.h"
#include "game/gamemgr2.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes4p/doubles/internal/pairtsumikasane_parts.h"
#include "quiz/panels/tatou.h"
#include "quizdata/question.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"

using namespace pairtsumi;

namespace {

// ---- [tables]

constexpr int32_t kLayoutGroup = 126;
// These waits are in frames, 60 to the second: the start state lasts 1 s, the running selection
// goes out about twice a second, and a simulated partner answers after 2 s.
constexpr float kStartFrames = 60.0f;
constexpr float kSendFrames = 30.0f;
constexpr float kCpuPartnerFrames = 120.0f;
// Share of the answer time after which the hurry reaction comes: an answer time of 2000 hundredths
// is 1200 frames, so it comes once 900 have passed.
constexpr float kHurryShare = 0.75f;
constexpr int32_t kLeadMargin = 20; // points: leading, level or trailing while watching
constexpr int32_t kGuideAnswer = 4;

// Reaction codes by event: by the seat's turn variant (0-2), by a coin toss, or fixed.
struct ReactionRow {
    int32_t event;
    int32_t codes[3]; // by variant; a toss picks codes[0] or codes[1]; fixed: codes[0]
    // A VARIANT row needs three codes and a TOSS row two, since RequestReaction may pick each of
    // them; a code left out would be sent as 0.
    enum By : int32_t { VARIANT, TOSS, FIXED } by;
};
// RequestReaction searches this table by event and takes the first matching row; an event without
// a row changes nothing.
const ReactionRow kReactions[] = {
    {21, {3100, 3110, 3120}, ReactionRow::VARIANT}, // answering now
    {22, {3200, 3210, 3220}, ReactionRow::VARIANT}, // 75 % of the time passed
    {23, {9921, 9924}, ReactionRow::TOSS},          // watching, the own side leads by more than 20
    {24, {9920}, ReactionRow::FIXED},               // watching, within 20
    {25, {9922, 9923}, ReactionRow::TOSS},          // watching, the own side trails by more than 20
    {26, {4400}, ReactionRow::FIXED},               // turn over
    {27, {4600}, ReactionRow::FIXED},               // turn over after the hurry reaction
    {31, {7100}, ReactionRow::FIXED},               // winning pair
    {32, {7110}, ReactionRow::FIXED},
    {33, {8100}, ReactionRow::FIXED}, // losing pair
    {34, {8120}, ReactionRow::FIXED},
};

// The turn-one voices by the comparison of the pairs' selections (more, fewer, equal).
const Voice kTurnOneVoices[3] = {
    {"system_mirk/800000047.adx", 1193}, {"system_mirk/800000048.adx", 1194}, {"system_mirk/800000049.adx", 1195}};
const Voice kOwnTurnVoice = {"system_mirk/mirk_000000058.adx", 1318};
const Voice kPartnerTurnVoice = {"system_mirk/800000044.adx", 1190};

} // namespace

// ---- [mode]

CQuizPairTsumikasane::CQuizPairTsumikasane(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuiz4PBase(parent, questionId, seed, tutorial)
{
    // -1 marks an empty place in the stacks, the same value ExitSecondTurn writes again before the
    // reveal.
    for (auto& stack : m_aStack) {
        for (int32_t& s : stack) {
            s = -1;
        }
    }
    m_Layout.Create(kLayoutGroup);
    CreateMembers();
    // In the tutorial the turn order is fixed by seat: 0 and 2 get turn flag 1, 1 and 3 get 0.
    // Otherwise the flags stay as the members were created with.
    for (CQuiz4PMember* m : m_apMember) {
        if (m != nullptr && m_iTutorial) {
            m->m_iPairTurn = m->m_iSeat == 0 || m->m_iSeat == 2 ? 1 : 0; // the own player answers first
        }
    }
    for (int32_t sign : {3, 4}) {
        QuizFx_Place(m_JudgeGroup.GetSprite(sign), 512.0f, 614.0f);
    }
    if (m_iTutorial) {
        RequestState(PAIRTSUMI_TUTORIAL_START, 0);
        Say("パートナーと協力して、合計の正解数を競う多答クイズです。", {"system_mirk/800000134.adx", 1255});
    } else {
        // The panel is built on entry to this state, not here, so m_pPanel can still be null
        // before it; ApplyMessage, ChoiceCorrect and ChoiceText check for that.
        RequestState(PAIRTSUMI_START, 0);
    }
}

CQuizPairTsumikasane::~CQuizPairTsumikasane()
{
    for (int32_t p = 0; p < 4; p++) {
        RequestReaction(kSlotReveal + p, 2, 0);
        RequestReaction(kSlotChara + p, 5, 0);
    }
    // The character touch settings are changed through free functions and would outlast this
    // object, so they are put back here.
    CharaTouch_ClearSeats();
    CharaTouch_SetEnable(1);
    m_Layout.Release();
}

void CQuizPairTsumikasane::Kill()
{
    // The pointer is cleared before the base is killed, so nothing that runs afterwards can reach
    // the killed panel through it.
    if (m_pPanel != nullptr) {
        m_pPanel->Kill();
        m_pPanel = nullptr;
    }
    CQuiz4PBase::Kill();
}

// Each seat gets this mode's own member class; At, RequestReaction and ApplyMessage cast to it
// without a check and depend on that.
void CQuizPairTsumikasane::CreateMember(int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed)
{
    CreateMemberOf<CQuizPairTsumikasaneMember>(seat, position, isCpu, isSelf, seed);
}

void CQuizPairTsumikasane::Update()
{
    CQuiz4PBase::Update();
    // Messages are taken after the base update, and the layout is evaluated last, so it includes
    // what a message changed in the same frame.
    CheckMessage();
    m_Layout.Evaluate();
    m_Layout.UpdateScaled(1.0f);
}

void CQuizPairTsumikasane::Draw()
{
    DrawLayer_Select(kLayer);
    CQuiz4PBase::Draw();
    m_Layout.Draw();
    if (m_iTextMode != kTextNone) {
        DrawChoiceTexts(m_iTextMode == kTextReveal);
    }
}

// Event 1 lengthens the running answer time; other events go to the base. Nothing is added when
// the clock is stopped or has already run out, so an expired turn cannot be reopened.
int32_t CQuizPairTsumikasane::OnEvent(int32_t type, int32_t a, int32_t b)
{
    if (type != 1) {
        return CQuiz4PBase::OnEvent(type, a, b);
    }
    // Unlike the base, a time of 0 or less is added as well (it never restores the start value).
    if (m_iTimeRunning && m_fTimeLeft > 0.0f) {
        // The value comes in hundredths of a second: 500 gives 300 frames.
        const float frames = float(a) * 60.0f / 100.0f;
        m_fTimeLeft += frames;
        if (m_iSeqTimeoutRunning) {
            // The sequence time-out is set back by the same amount, or it could run out during the
            // added time.
            m_fSeqTimeoutElapsed -= frames;
        }
    }
    return 0;
}

// Takes a position as seen from this cabinet: 0 is the own player, 1 the partner, 2 and 3 the
// other pair. Member, in contrast, takes a seat number, so the two must not be mixed up.
CQuizPairTsumikasaneMember* CQuizPairTsumikasane::At(int32_t position) const
{
    return static_cast<CQuizPairTsumikasaneMember*>(FindMember(position));
}

// A missing member counts as not first.
bool CQuizPairTsumikasane::IsFirst(const CQuiz4PMember* m) const { return m != nullptr && m->m_iPairTurn != 0; }

CAnswerPanelTatou* CQuizPairTsumikasane::Panel() const { return static_cast<CAnswerPanelTatou*>(m_pPanel); }

bool CQuizPairTsumikasane::ChoiceCorrect(int32_t i) const
{
    // Checks the board's limited count as well as the question's own, so a choice beyond the board
    // is never counted as correct and GetChoice gets a valid index.
    return m_pPanel != nullptr && i >= 0 && i < m_iChoiceCount && i < m_pPanel->m_Question.GetChoiceCount() &&
           (m_pPanel->m_Question.GetChoice(i)->m_uFlags & CQuizChoice::kCorrect) != 0;
}

const char* CQuizPairTsumikasane::ChoiceText(int32_t i) const
{
    return m_pPanel != nullptr && i >= 0 && i < m_pPanel->m_Question.GetChoiceCount()
               ? m_pPanel->m_Question.GetChoice(i)->GetText()
               : "";
}

// Turns the marks of one pair into a selection mask with bit i for choice i. Mark 1 stands for the
// pair's first answerer and 2 for its second; if mark 2 is on choices 0 and 3, MaskOf(pair, 2)
// gives 9.
int32_t CQuizPairTsumikasane::MaskOf(int32_t pair, int32_t mark) const
{
    int32_t mask = 0;
    for (int32_t i = 0; i < m_iChoiceCount; i++) {
        mask |= m_aPick[pair][i] == mark ? 1 << i : 0;
    }
    return mask;
}

bool CQuizPairTsumikasane::HasRemoteOpponent() const
{
    // A member that is simulated does not count as remote. The turn ends ask again in each frame
    // they wait, so a seat that drops meanwhile changes the answer.
    for (int32_t p = 2; p < 4; p++) {
        const CQuizPairTsumikasaneMember* m = At(p);
        if (m != nullptr && !m->Simulated()) {
            return true;
        }
    }
    return false;
}

int32_t CQuizPairTsumikasane::AnswererPos(int32_t pair, int32_t turn) const
{
    const int32_t base = pair == 0 ? 0 : 2;
    const bool firstAtBase = pair == 0 ? OwnFirst() : IsFirst(At(2));
    // Picks the position whose turn flag fits. If position 3 starts for the other pair,
    // firstAtBase is false: turn 0 gives 3 and turn 1 gives 2.
    return firstAtBase == (turn == 0) ? base : base + 1;
}

void CQuizPairTsumikasane::RequestReaction(int32_t member, int32_t event)
{
    auto* m = static_cast<CQuizPairTsumikasaneMember*>(Member(member));
    // An absent member, or one eliminated in a survival battle, shows no reaction.
    if (m == nullptr || m->m_iAbsent || (Game_IsBattleSurvival() && m->m_iEliminated)) {
        return;
    }
    for (const ReactionRow& r : kReactions) {
        if (r.event != event) {
            continue;
        }
        int32_t code = r.codes[0];
        if (r.by == ReactionRow::VARIANT) {
            // The variant is used as an index into three codes, so a value outside 0 to 2 sends
            // nothing.
            if (m->m_iTurnVariant < 0 || m->m_iTurnVariant > 2) {
                return;
            }
            code = r.codes[m->m_iTurnVariant];
        } else if (r.by == ReactionRow::TOSS) {
            code = WzMisc::RandomPercent(50) ? r.codes[0] : r.codes[1];
        }
        // The member was looked up by seat, but its display slot goes by position.
        SetCode(kSlotChara + m->m_iPos, code);
        return;
    }
}

// The answer panel of the question (the sample in a tutorial); its choices beyond the board's
// ten stay off the marks.
void CQuizPairTsumikasane::MakePanel(bool sample)
{
    auto* panel = new CAnswerPanelTatou(this);
    m_pPanel = panel;
    if (sample) {
        panel->LoadSampleQuestion();
    } else {
        panel->LoadQuestion(m_iQuestionId, uint64_t(int64_t(m_iSeed)));
        // The reveal is held at 0 while the panel is being opened and then set far beyond a
        // question's length, so the text appears whole instead of character by character.
        panel->m_fReveal = 0.0f;
    }
    // The count must be known before the marks are used: the loops over m_aPick and the incoming
    // masks are bounded by it.
    TakeChoiceCount();
    panel->Command(ANSCMD_OPEN, 0, 0);
    panel->Command(ANSCMD_CHOICES_ON, 0, 0);
    panel->m_fReveal = 999999.0f;
    if (CSprite* anchor = Item(kItemButtonAnchor)) {
        anchor->SetVisible(1);
    }
}

void CQuizPairTsumikasane::TakeChoiceCount()
{
    const int32_t n = m_pPanel != nullptr ? m_pPanel->m_Question.GetChoiceCount() : 0;
    if (n > PAIRTSUMI_CHOICES) {
        DebugLog("[CQuizPairTsumikasane]choices cut to %d of %d", PAIRTSUMI_CHOICES, n);
    }
    // Limits the count to what m_aPick can hold: 12 choices become 10, a negative count becomes 0.
    m_iChoiceCount = n < 0 ? 0 : n > PAIRTSUMI_CHOICES ? PAIRTSUMI_CHOICES : n;
}

void CQuizPairTsumikasane::InitState()
{
    // Each state starts without choice texts. The updates that want them set the mode again each
    // frame, so a state that does not ask for them draws none.
    m_iTextMode = kTextNone;
    switch (GetState()) {
    case PAIRTSUMI_START: MakePanel(false); break;
    case PAIRTSUMI_OWN_ANNOUNCE: EnterOwnAnnounce(); break;
    // The answer time is in hundredths of a second; 2000 becomes 1200 frames.
    case PAIRTSUMI_OWN_ANSWER: EnterOwnAnswer(float(GetAnswerTime() * 60 / 100)); break;
    case PAIRTSUMI_PARTNER_ANNOUNCE: EnterPartnerAnnounce(); break;
    case PAIRTSUMI_PARTNER_ANSWER: EnterPartnerAnswer(); break;
    case PAIRTSUMI_FIRST_END: EnterTurnEnd(0); break;
    case PAIRTSUMI_SECOND_END: EnterTurnEnd(1); break;
    case PAIRTSUMI_REVEAL:
    case PAIRTSUMI_TUTORIAL_REVEAL: EnterReveal(); break;
    case PAIRTSUMI_RESULT: EnterResult(!m_iTutorial); break;
    case PAIRTSUMI_TUTORIAL_RESULT: EnterResult(false); break;
    case PAIRTSUMI_SCORE: EnterScore(); break;
    case PAIRTSUMI_TUTORIAL_START:
    case PAIRTSUMI_TUTORIAL_SECOND: m_iSubStep = -1; break;
    case PAIRTSUMI_TUTORIAL_FIRST: EnterOwnAnnounce(); break;
    default: break;
    }
    // The tutorial shares EnterReveal with the normal reveal, but its script starts at sub-step
    // -1, as in the tutorial's start and second states. This has to come after EnterReveal, so
    // that nothing set there replaces it.
    if (GetState() == PAIRTSUMI_TUTORIAL_REVEAL) {
        m_iSubStep = -1;
    }
}

// With the own player first the states run start, own announcement, own answer, first end, partner
// announcement, partner answer, second end, reveal. With the partner first the two announcement
// and answer pairs change places; the two ends keep theirs.
void CQuizPairTsumikasane::UpdateState()
{
    switch (GetState()) {
    case PAIRTSUMI_START:
        if (GetStateTime() > kStartFrames) {
            RequestState(OwnFirst() ? PAIRTSUMI_OWN_ANNOUNCE : PAIRTSUMI_PARTNER_ANNOUNCE, 0);
        }
        break;
    case PAIRTSUMI_OWN_ANNOUNCE: UpdateOwnAnnounce(); break;
    case PAIRTSUMI_OWN_ANSWER: UpdateOwnAnswer(); break;
    case PAIRTSUMI_PARTNER_ANNOUNCE: UpdatePartnerAnnounce(); break;
    case PAIRTSUMI_PARTNER_ANSWER: UpdatePartnerAnswer(); break;
    case PAIRTSUMI_FIRST_END: UpdateTurnEnd(0); break;
    case PAIRTSUMI_SECOND_END: UpdateTurnEnd(1); break;
    case PAIRTSUMI_REVEAL: RevealStep(); break;
    case PAIRTSUMI_RESULT:
    case PAIRTSUMI_TUTORIAL_RESULT: UpdateResult(); break;
    case PAIRTSUMI_SCORE: UpdateScore(); break;
    case PAIRTSUMI_TUTORIAL_START: UpdateTutorialStart(); break;
    case PAIRTSUMI_TUTORIAL_FIRST: UpdateTutorialFirst(); break;
    case PAIRTSUMI_TUTORIAL_SECOND: UpdateTutorialSecond(); break;
    case PAIRTSUMI_TUTORIAL_REVEAL: UpdateTutorialReveal(); break;
    default: break;
    }
}

// GetState still names the state being left here, so each case cleans up after its own state.
void CQuizPairTsumikasane::ExitState()
{
    switch (GetState()) {
    case PAIRTSUMI_START:
        ChrMgr_SetTouchExclusion(kAnswerCamera);
        CharaTouch_SetMode(1, 0);
        break;
    case PAIRTSUMI_OWN_ANNOUNCE: EndAnnouncement(kJudgeOwnTurn); break;
    case PAIRTSUMI_OWN_ANSWER: ExitOwnAnswer(); break;
    case PAIRTSUMI_PARTNER_ANNOUNCE: EndAnnouncement(kJudgePartnerTurn); break;
    case PAIRTSUMI_PARTNER_ANSWER:
        if (m_pPanel != nullptr) {
            m_pPanel->ResetSelect();
        }
        // UpdateOwnAnswer reads this flag: once it is set, the own answer closes the second turn
        // instead of the first.
        m_bPartnerTurnDone = 1;
        if (CQuiz4PMember* p = Partner()) {
            // m_bHurry is shared by both turns, which is why each answer state clears it on entry;
            // here it still tells whether the partner needed the hurry reaction.
            RequestReaction(p->m_iSeat, m_bHurry ? 27 : 26);
        }
        break;
    case PAIRTSUMI_FIRST_END:
        // The other pair's first answerer is released when the first end closes; its second
        // answerer gets the same reaction in UpdateTurnEnd.
        if (CQuiz4PMember* rep = At(AnswererPos(1, 0))) {
            RequestReaction(rep->m_iSeat, 26);
        }
        break;
    case PAIRTSUMI_SECOND_END:
    case PAIRTSUMI_TUTORIAL_SECOND: ExitSecondTurn(); break;
    case PAIRTSUMI_REVEAL: ExitReveal(); break;
    case PAIRTSUMI_RESULT: CloseResult(); break;
    default: break;
    }
}

// ---- [messages]

void CQuizPairTsumikasane::Send(int32_t code, int32_t a, int32_t b)
{
    if (m_iTutorial) {
        return; // every seat of the tutorial is scripted alike
    }
    QuizComm m(0, 0);
    m.m_Code = uint8_t(code);
    m.m_ValueA = a;
    m.m_ValueB = b;
    m.Send();
}

void CQuizPairTsumikasane::CheckMessage()
{
    QuizComm m(0, 0);
    // Takes at most one message per call, so several waiting messages are spread over as many
    // frames.
    if (m.Receive()) {
        ApplyMessage(m);
    }
}

void CQuizPairTsumikasane::ApplyMessage(const QuizComm& m)
{
    // Nothing in a tutorial; nothing before the question's choices are known.
    if (m_iTutorial || m_pPanel == nullptr) {
        return;
    }
    const int32_t sender = m.m_Sender;
    const int32_t own = m_pOwnMember != nullptr ? m_pOwnMember->m_iSeat : -1;
    // The own picks are marked where they are made, so a message carrying this seat's number is
    // dropped, as is a sender beyond the four seats.
    if (sender > 3 || sender == own) {
        return;
    }
    CQuizPairTsumikasaneMember* partner = Partner();
    const bool fromPartner = partner != nullptr && partner->m_iSeat == sender;
    switch (m.m_Code) {
    case PAIRTSUMI_MSG_DECIDED:
    // Both codes carry the selection mask in value A. Value B is the answer time for a decided
    // answer but the seat answered for in a simulated one, so the time is stored for the first
    // code alone.
    case PAIRTSUMI_MSG_SIMULATED: {
        int32_t member = sender;
        if (m.m_Code == PAIRTSUMI_MSG_SIMULATED) {
            // The low byte is read as signed: 0xFF becomes -1 and is refused by the range check.
            member = int32_t(int8_t(m.m_ValueB & 0xFF));
            // Another cabinet answers only for a seat it simulates, never for this one.
            if (member < 0 || member > 3 || member == own) {
                DebugLog("[CQuizPairTsumikasane]member %d is out of range", member);
                return;
            }
        }
        auto* c = static_cast<CQuizPairTsumikasaneMember*>(Member(member));
        if (c == nullptr) {
            return;
        }
        // Phase 3 means that the member has answered; UpdatePartnerAnswer and the turn ends wait
        // for it.
        c->SetPhase(3);
        const int32_t pair = PairOf(c);
        const uint32_t mask = uint32_t(m.m_ValueA);
        for (int32_t i = 0; i < m_iChoiceCount; i++) {
            // A choice the pair already holds keeps its first mark. With choice 0 taken, a mask of
            // 5 (choices 0 and 2) adds just choice 2.
            if ((mask >> i & 1u) && m_aPick[pair][i] == 0) {
                m_aPick[pair][i] = MarkOf(c);
            }
        }
        if (m.m_Code == PAIRTSUMI_MSG_DECIDED) {
            c->m_iAnswerTime = m.m_ValueB;
        }
        if (c == partner) {
            // Bits beyond the board are cut off before the panel sees them: ten choices leave the
            // mask 0x3FF. UpdatePartnerAnswer later reads this selection back from the panel.
            m_pPanel->Select(int32_t(mask & ((1u << m_iChoiceCount) - 1u)));
        }
        break;
    }
    case PAIRTSUMI_MSG_RUNNING:
        // A running selection that arrives outside the partner's turn is ignored, or it would show
        // on the panel during another step.
        if (fromPartner && GetState() == PAIRTSUMI_PARTNER_ANSWER) {
            m_pPanel->SetRemoteSelect(m.m_ValueA);
        }
        break;
    case PAIRTSUMI_MSG_HINT:
        if (fromPartner && GetState() == PAIRTSUMI_OWN_ANSWER) {
            const int32_t hint = int32_t(int8_t(m.m_ValueA & 0xFF));
            // The pointer goes on a choice of the board or nowhere.
            if (hint >= 0 && hint < m_iChoiceCount) {
                // The hint is just stored here. UpdateOwnAnswer hands it to the panel and clears
                // it, so a newer hint arriving before that replaces the older one.
                m_iPartnerHint = hint;
            }
        }
        break;
    default: break;
    }
}

// ---- [display pieces]

// Each marked choice becomes the next block of its pair, own blocks on element 4 of the stack
// anchor, the other pair's on element 8, 40 apart.
void CQuizPairTsumikasane::ShowStacks()
{
    CSprite* anchor = Item(kItemStackAnchor);
    const float alpha = anchor != nullptr ? anchor->GetAlpha() : 1.0f;
    int32_t count[2] = {};
    for (int32_t i = 0; i < m_iChoiceCount; i++) {
        for (int32_t pair = 0; pair < 2; pair++) {
            if (m_aPick[pair][i] == 0) {
                continue;
            }
            // The height is counted per pair and not by choice number, so the stack has no gaps:
            // picks on choices 1, 4 and 6 stand at offsets 0, -40 and -80.
            const int32_t k = count[pair]++;
            CSprite* b = Block(pair, k, false);
            if (b == nullptr) {
                continue;
            }
            b->AttachTo(anchor, pair == 0 ? kOwnStackElement : kOtherStackElement);
            QuizFx_Place(b, 0.0f, -40.0f * float(k));
            b->SetVisible(1);
            // The blocks take over the anchor's alpha so that they match it from the start.
            b->SetAlpha(alpha);
            b->SetClip(3);
            b->SetFrame(0.0f);
            b->SetNextClip(0);
            b->SetNextClipLoop(0);
        }
    }
}

// Item 16: own or partner's, first or second turn, then its idle loop.
void CQuizPairTsumikasane::ShowAnnouncement(bool own, bool second)
{
    CSprite* s = Item(kItemAnnounce);
    if (s == nullptr) {
        return;
    }
    s->SetVisible(1);
    // Clip 4 picks whose turn is named and clip 3 which turn it is; clip 0 is posed last, so that
    // the idle loop in clip 2 is queued behind it.
    Pose(s, 4, own ? 0.0f : 1.0f);
    Pose(s, 3, second ? 1.0f : 0.0f);
    Pose(s, 0, 0.0f);
    s->SetNextClip(2);
}

// The turn's judge effect and the announcement closed: the end of an announcing state.
void CQuizPairTsumikasane::EndAnnouncement(int32_t judge)
{
    PlayJudgeEffect(judge, 0, 0, 0);
    Close(Item(kItemAnnounce));
}

// Item 17: both pairs' selections after the first turn and which pair has more.
void CQuizPairTsumikasane::ShowInterimCount()
{
    int32_t a = 0, b = 0;
    for (int32_t i = 0; i < m_iChoiceCount; i++) {
        a += m_aPick[0][i] != 0 ? 1 : 0;
        b += m_aPick[1][i] != 0 ? 1 : 0;
    }
    // The lead is also the index into kTurnOneVoices: 4 against 3 gives 0, 3 against 4 gives 1, 3
    // against 3 gives 2. It is kept even if the sprite is missing, because PlayTurnOneVoice needs
    // it later.
    const int32_t lead = a > b ? 0 : a == b ? 2 : 1;
    m_iTurnOneLead = lead;
    if (CSprite* s = Item(kItemInterim)) {
        WzMisc::DrawSpriteCell(s, 3, a);
        WzMisc::DrawSpriteCell(s, 4, b);
        WzMisc::DrawSpriteCell(s, 5, lead);
        s->SetVisible(1);
        PlayIn(s);
    }
    if (CSprite* anchor = Item(kItemStackAnchor)) {
        anchor->SetVisible(1);
        Pose(anchor, 3, 0.0f);
        PlayIn(anchor);
    }
}

// The correct choices still free for this turn's answerers: the own pair's at position ownPos,
// the other pair's at its answerer of the same turn.
void CQuizPairTsumikasane::CountCorrectLeft(int32_t ownPos, int32_t opposingPos)
{
    int32_t left[2] = {};
    for (int32_t i = 0; i < m_iChoiceCount; i++) {
        for (int32_t pair = 0; pair < 2; pair++) {
            // Wrong picks do not lower the number: of six correct choices, a pair that has marked
            // two of them and one wrong one has four left.
            left[pair] += ChoiceCorrect(i) && m_aPick[pair][i] == 0 ? 1 : 0;
        }
    }
    m_aCorrectLeft[ownPos] = left[0];
    m_aCorrectLeft[opposingPos] = left[1];
}

// The other pair's answerer of the turn the own (sameAsFirst) or the partner answers in.
int32_t CQuizPairTsumikasane::OpposingAnswerer(bool sameAsOwn) const
{
    // If the own player goes first and position 2 goes second, same is false: the own turn (true)
    // gives position 3, the partner's turn (false) gives 2.
    const bool same = IsFirst(Own()) == IsFirst(At(2));
    return same == sameAsOwn ? 2 : 3;
}

void CQuizPairTsumikasane::PlayTurnOneVoice()
{
    // Without a fresh comparison the value is -1 and no voice plays; it is cleared afterwards so
    // that one count is announced once.
    if (m_iTurnOneLead >= 0 && m_iTurnOneLead <= 2) {
        PlayVoice(kTurnOneVoices[m_iTurnOneLead]);
    }
    m_iTurnOneLead = -1;
}

int32_t CQuizPairTsumikasane::PairScore(int32_t position) const
{
    // Masking with 2 reduces the member number to its pair: members 0 and 1 give 0, members 2 and
    // 3 give 2.
    return GameMgr2_GetPairScore(Game_PosToMemberNo(position) & 2);
}

// The answerer at answererPos (0 or 1) answers; the partner and the other pair watch or answer.
void CQuizPairTsumikasane::WatchReactions(int32_t answererPos)
{
    CQuiz4PMember* answerer = At(answererPos);
    CQuiz4PMember* watcher = At(1 - answererPos);
    // The gap is seen from the own side and negated for the other pair. At 130 to 100 the own
    // watcher gets event 23 and a watching opponent event 25; a gap of exactly 20 still counts as
    // level.
    const int32_t gap = PairScore(0) - PairScore(2);
    auto watching = [](int32_t lead) { return lead > kLeadMargin ? 23 : lead < -kLeadMargin ? 25 : 24; };
    if (answerer != nullptr) {
        RequestReaction(answerer->m_iSeat, 21);
    }
    if (watcher != nullptr) {
        RequestReaction(watcher->m_iSeat, watching(gap));
    }
    for (int32_t p = 2; p < 4; p++) {
        if (CQuiz4PMember* m = At(p)) {
            // The opponent whose turn flag equals the answerer's is answering at the same time and
            // gets the answering reaction; the other one watches.
            RequestReaction(m->m_iSeat, IsFirst(m) == IsFirst(answerer) ? 21 : watching(-gap));
        }
    }
}

// ---- [own turn]

void CQuizPairTsumikasane::EnterOwnAnnounce()
{
    // The tutorial counts as an own first turn, whatever the turn flags say.
    const bool first = OwnFirst() || m_iTutorial;
    ShowStacks();
    if (first) {
        ShowAnnouncement(true, false);
        if (!m_iTutorial) {
            PlayVoice(kOwnTurnVoice);
        }
    } else {
        // In a second turn the interim count comes first; UpdateOwnAnnounce brings the
        // announcement later.
        ShowInterimCount();
    }
    // Runs before the own picks are made, so it records what was still open to this turn's two
    // answerers.
    CountCorrectLeft(0, OpposingAnswerer(true));
    if (!m_iTutorial) {
        QuizFx_PlaySe("se/Move_To.adx", 314);
    }
}

void CQuizPairTsumikasane::UpdateOwnAnnounce()
{
    m_iTextMode = kTextAnswering;
    const bool first = OwnFirst() || m_iTutorial;
    const float t = GetStateTime();
    // A first turn sets up the panel after 80 frames and starts answering after 90. A second turn
    // shows the count for 90 frames, with the comparison voice after 60, then the announcement,
    // and starts after 150.
    switch (m_iSubStep) {
    case 0:
        if (t > (first ? 80.0f : 60.0f)) {
            m_pPanel->Command(ANSCMD_HIDE_ANSWER, 0, 0);
            if (!first) {
                PlayTurnOneVoice();
            }
            SetCode(kSlotSet, 0);
            NextStep();
        }
        break;
    case 1:
        if (t > 90.0f) {
            if (first) {
                if (m_iTutorial) {
                    // The tutorial moves on to step 2 and stays there, because neither request for
                    // the answer state is made for it.
                    NextStep();
                } else {
                    RequestState(PAIRTSUMI_OWN_ANSWER, 0);
                }
            } else {
                ShowAnnouncement(true, true);
                Close(Item(kItemInterim));
                PlayVoice(kOwnTurnVoice);
                NextStep();
            }
        }
        break;
    case 2:
        if (t > 150.0f && !m_iTutorial) {
            RequestState(PAIRTSUMI_OWN_ANSWER, 0);
        }
        break;
    default: break;
    }
}

void CQuizPairTsumikasane::EnterOwnAnswer(float frames)
{
    m_pPanel->Command(ANSCMD_INPUT_ON, 0, 0);
    StartTimeLimit(m_iTutorial ? kTutorialFrames : frames, 1, 1, -1);
    // The send timer and the hurry flag are left over from earlier use, so both start afresh with
    // the turn.
    m_fSendTimer = 0.0f;
    m_bInputOpen = 1;
    m_bHurry = 0;
    WatchReactions(0);
    if (!m_iTutorial) {
        GuideMgr_FadeIn(kGuideAnswer);
    }
}

void CQuizPairTsumikasane::UpdateOwnAnswer()
{
    m_iTextMode = kTextAnswering;
    CQuizPairTsumikasaneMember* own = Own();
    m_fSendTimer += FrameTimer_GetFrameDelta();
    // The partner's hint is shown once and then cleared, or the pointer would be set again in each
    // frame.
    if (m_iPartnerHint >= 0) {
        m_pPanel->Command(TATOUCMD_POINT, m_iPartnerHint, 0);
        m_iPartnerHint = -1;
    }
    if (m_fSendTimer > kSendFrames) {
        // Goes out even if the selection has not changed, so a lost or ignored message is made
        // good by the next one.
        Send(PAIRTSUMI_MSG_RUNNING, m_pPanel->GetSelect(), 0);
        m_fSendTimer = 0.0f;
    }
    const float elapsed = m_fTimeTotal - m_fTimeLeft;
    // Elapsed is the total minus the time left, so time added by OnEvent delays the reaction: 300
    // extra frames put it off by 300 frames.
    if (elapsed > float(GetAnswerTime() * 60 / 100) * kHurryShare && !m_bHurry) {
        m_bHurry = 1;
        if (own != nullptr) {
            RequestReaction(own->m_iSeat, 22);
        }
    }
    const bool timeUp = IsTimeUp() != 0;
    // When the time runs out, whatever is selected at that moment is taken as the answer.
    if (!m_pPanel->m_bDecided && !timeUp) {
        return;
    }
    m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
    // Frames go back to hundredths of a second, so 450 frames are sent as 750; a time-out sends
    // its own fixed value instead.
    const int32_t time = timeUp ? PAIRTSUMI_TIMEOUT_TIME : int32_t(elapsed * 100.0f / 60.0f);
    const int32_t mask = m_pPanel->GetSelect();
    Send(PAIRTSUMI_MSG_DECIDED, mask, time);
    if (own != nullptr) {
        own->m_iAnswerTime = time;
        own->SetPhase(3);
    }
    for (int32_t i = 0; i < m_iChoiceCount; i++) {
        // ApplyMessage ignores this seat's messages, so the picks are marked here as well, again
        // on free choices alone.
        if ((mask >> i & 1) && m_aPick[0][i] == 0) {
            m_aPick[0][i] = MarkOf(own);
        }
    }
    StopTimeLimit();
    RequestState(m_bPartnerTurnDone ? PAIRTSUMI_SECOND_END : PAIRTSUMI_FIRST_END, 0);
}

void CQuizPairTsumikasane::ExitOwnAnswer()
{
    m_bOwnTurnDone = 1;
    m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
    // The panel's selection is emptied for the next answerer. The picks are already in m_aPick by
    // now; resetting before UpdateOwnAnswer has read them would lose the answer.
    m_pPanel->ResetSelect();
    m_bInputOpen = 0;
    if (CQuiz4PMember* own = Own()) {
        RequestReaction(own->m_iSeat, m_bHurry ? 27 : 26);
    }
    if (!m_iTutorial) {
        GuideMgr_FadeOut();
    }
}

// ---- [partner's turn]

void CQuizPairTsumikasane::EnterPartnerAnnounce()
{
    // Here first means that the own player has already answered, so the partner is second and the
    // interim count has something to compare.
    const bool first = OwnFirst() || m_iTutorial;
    ShowStacks();
    if (first) {
        ShowInterimCount();
    } else if (CSprite* s = Item(kItemAnnounce)) {
        s->SetVisible(1);
        Pose(s, 4, 1.0f);
        Pose(s, 3, 0.0f);
    }
    CountCorrectLeft(1, OpposingAnswerer(false));
}

void CQuizPairTsumikasane::UpdatePartnerAnnounce()
{
    m_iTextMode = kTextAnswering;
    const bool first = OwnFirst() || m_iTutorial;
    const float t = GetStateTime();
    switch (m_iSubStep) {
    case 0:
        // With the partner second the count stands until frame 90, the announcement follows and
        // answering starts after 150. With the partner first the panel is switched after 80 frames
        // and answering starts after 90.
        if (t > (first ? 60.0f : 80.0f)) {
            // This cabinet watches during the partner's turn, so its touches must not select
            // anything.
            m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
            m_pPanel->Command(ANSCMD_SHOW_ANSWER, 0, 0);
            if (!first) {
                PlayVoice(kPartnerTurnVoice);
            } else if (!m_iTutorial) {
                PlayTurnOneVoice();
            }
            SetCode(kSlotSet, 0);
            NextStep();
        }
        break;
    case 1:
        if (t > 90.0f) {
            if (first) {
                m_pPanel->Command(ANSCMD_SHOW_ANSWER, 0, 0);
                ShowAnnouncement(false, true);
                Close(Item(kItemInterim));
                if (!m_iTutorial) {
                    PlayVoice(kPartnerTurnVoice);
                }
                NextStep();
            } else {
                RequestState(PAIRTSUMI_PARTNER_ANSWER, 0);
            }
        }
        break;
    case 2:
        if (t > 150.0f) {
            if (m_iTutorial) {
                // The tutorial leaves the steps here and does not enter the normal partner answer
                // state.
                NextStep();
            } else {
                RequestState(PAIRTSUMI_PARTNER_ANSWER, 0);
            }
        }
        break;
    default: break;
    }
}

void CQuizPairTsumikasane::EnterPartnerAnswer()
{
    StartTimeLimit(float(GetAnswerTime() * 60 / 100), 1, 1, -1);
    m_bHurry = 0;
    WatchReactions(1);
}

void CQuizPairTsumikasane::UpdatePartnerAnswer()
{
    m_iTextMode = kTextAnswering;
    CQuizPairTsumikasaneMember* partner = Partner();
    // A choice touched while input is off becomes a hint: it is pointed at here and sent to the
    // partner, whose cabinet shows it during its own answer. A negative result means no touch.
    const int32_t pointed = m_pPanel->Command(TATOUCMD_TOUCHED_OFF, 0, 0);
    if (pointed >= 0) {
        m_pPanel->Command(TATOUCMD_POINT, pointed, 0);
        Send(PAIRTSUMI_MSG_HINT, pointed, 0);
    }
    // The partner's mark follows the turn order: 2 if the own player went first, otherwise 1.
    const int32_t partnerMark = OwnFirst() ? 2 : 1;
    const float elapsed = m_fTimeTotal - m_fTimeLeft;
    const int32_t next = m_bOwnTurnDone ? PAIRTSUMI_SECOND_END : PAIRTSUMI_FIRST_END;
    if (partner != nullptr && partner->Simulated() && elapsed > kCpuPartnerFrames && partner->m_iPhase != 3) {
        // This cabinet answers for its CPU or dropped partner and tells the others.
        CpuPick(partner, 0, partnerMark);
        // The order matters: CpuPick writes the marks, and the mask is then read back from them,
        // so the panel and the other cabinets get the same picks.
        const int32_t mask = MaskOf(0, partnerMark);
        m_pPanel->Select(mask);
        Send(PAIRTSUMI_MSG_SIMULATED, mask, partner->m_iSeat);
        StopTimeLimit();
        partner->SetPhase(3);
        RequestState(next, 0);
        // Returns at once, because phase 3 is now set and the block at the end would handle the
        // same answer again.
        return;
    }
    if (elapsed > float(GetAnswerTime() * 60 / 100) * kHurryShare && !m_bHurry) {
        m_bHurry = 1;
        if (partner != nullptr) {
            RequestReaction(partner->m_iSeat, 22);
        }
    }
    // The turn ends when the partner reaches phase 3, through a message or the simulation above;
    // the expired clock alone does not end it. If the message came before this state, the first
    // update ends the turn.
    if (partner != nullptr && partner->m_iPhase == 3) {
        m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
        StopTimeLimit();
        const int32_t mask = m_pPanel->GetSelect();
        for (int32_t i = 0; i < m_iChoiceCount; i++) {
            // ApplyMessage may have marked these choices already, so just the free ones are filled
            // in.
            if ((mask >> i & 1) && m_aPick[0][i] == 0) {
                m_aPick[0][i] = partnerMark;
            }
        }
        RequestState(next, 0);
    }
}

// ---- [turn ends]

// Two simulated opponents: member 3's controller answers for the turn on every cabinet alike.
void CQuizPairTsumikasane::SimulateOpponents(int32_t turn)
{
    CpuPick(static_cast<CQuizPairTsumikasaneMember*>(Member(3)), 1, turn + 1);
    for (int32_t p = 2; p < 4; p++) {
        CQuizPairTsumikasaneMember* m = At(p);
        // The first turn finishes only the opponent who starts; the second turn finishes both.
        if (m != nullptr && m->Simulated() && (turn == 1 || IsFirst(m))) {
            m->SetPhase(3);
        }
    }
}

void CQuizPairTsumikasane::EnterTurnEnd(int32_t turn)
{
    // With one remote opponent nothing is simulated here, and the turn end waits for messages for
    // both of them.
    if (!HasRemoteOpponent()) {
        SimulateOpponents(turn);
    }
    SetCode(kSlotSet, 0);
    if (turn == 1) {
        // The second end shows the answer at once, the first end not until its 30 frames have
        // passed.
        m_pPanel->Command(ANSCMD_SHOW_ANSWER, 1, 0);
    }
}

void CQuizPairTsumikasane::UpdateTurnEnd(int32_t turn)
{
    if (turn == 1) {
        m_iTextMode = kTextAnswering;
    }
    // The pause runs out before the answers are checked, so the step lasts over 30 frames even if
    // all have answered.
    if (m_iSubStep == 0) {
        if (GetStateTime() > 30.0f) {
            if (turn == 0) {
                m_pPanel->Command(ANSCMD_SHOW_ANSWER, 1, 0);
            }
            NextStep();
        }
        return;
    }
    bool done = true;
    if (turn == 0) {
        // After the first turn just the other pair's starter is waited for; its second answerer
        // has not had a turn yet.
        for (int32_t p = 2; p < 4; p++) {
            const CQuiz4PMember* m = At(p);
            done = done && !(m != nullptr && IsFirst(m) && m->m_iPhase != 3);
        }
    } else {
        // After the second turn all four seats must have answered; an empty seat does not hold
        // things up.
        for (const CQuiz4PMember* m : m_apMember) {
            done = done && (m == nullptr || m->m_iPhase == 3);
        }
    }
    if (!done) {
        if (HasRemoteOpponent()) {
            return; // no time-out: the other cabinet's messages come or the seat drops
        }
        // Reached when the last remote opponent dropped during the wait: the answers are made up
        // now, and the code goes on to the next state in the same frame.
        SimulateOpponents(turn);
    }
    if (turn == 0) {
        // The turn passes to whichever of the own pair has not answered yet.
        RequestState(OwnFirst() ? PAIRTSUMI_PARTNER_ANNOUNCE : PAIRTSUMI_OWN_ANNOUNCE, 0);
        return;
    }
    RequestState(PAIRTSUMI_REVEAL, 0);
    if (CQuiz4PMember* second = At(AnswererPos(1, 1))) {
        RequestReaction(second->m_iSeat, 26);
    }
}

// Clears the answering display after the normal second end and after the tutorial's second part
// alike.
void CQuizPairTsumikasane::ExitSecondTurn()
{
    m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
    // The stacks are emptied so that the reveal does not start with leftover entries.
    for (auto& stack : m_aStack) {
        for (int32_t& s : stack) {
            s = -1;
        }
    }
    Close(Item(kItemBoard));
    // One button per choice on the board is closed, so m_iChoiceCount must still be the value
    // taken when the panel was made.
    for (int32_t i = 0; i < m_iChoiceCount; i++) {
        Close(Item(kItemFirstButton + i));
    }
    Close(Item(kItemTurnEnd));
    Close(Item(kItemStackAnchor));
}
