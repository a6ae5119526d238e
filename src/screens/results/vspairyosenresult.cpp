// vspairyosenresult.cpp -- the qualifying result of a doubles match: the own pair's announcement
// over the pairs' scene, the total-result board (placing, score, round sum, time, the tie reveal
// and a banner for the own pair), the titles got, the fade out
//
//   0 gong (100) 1 black (50) 2 set-up (the banks) 3 win (240) / 4 lose (420) / 5 draw (240)
//   6 board (300) 7 titles (330 or a skip) 8 fade (60) Kill
#include <algorithm>
#include <string>

#include "app/display.h"
#include "app/frametimer.h"
#include "devices/cabinet.h"
#include "devices/lamp.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrmgr.h"
#include "displays/chara/chrscene.h"
#include "displays/ingame/qualifystate.h"
#include "displays/ingame/standins.h"
#include "displays/quizscreen/scenemodel.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/quizscreen/screenhelpers.h"
#include "displays/widgets/charatouch.h"
#include "game/game.h"
#include "game/gamemgr2.h"
#include "graphics/hyenv.h"
#include "graphics/hyscreen.h"
#include "player/playerdata.h"
#include "quiz/modes/quizsound.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/modules/modelobj.h"
#include "render/sprites/screenfade.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/items/resulttitles.h"
#include "screens/results/internal/resultparts.h"
#include "screens/results/vsresult.h"
#include "screens/results/yosenresult_internal.h"

namespace {

// The constructor requests these banks, LoadStep waits until all of them are loaded, and the
// destructor frees them. Each of the three loops over this array, so a bank added here is covered
// at every stage.
const char* const kBanks[4] = {"vs_pair_yosen_result", "quiz_common", "titleplate_b", "vs_4pyosen_result"};
constexpr char kChart[] = "vs_pair_yosen_result/PXC/Wzv3_Doubles_TotalResult";
constexpr char kTexture[] = "vs_pair_yosen_result/TEX/Wzv3_Doubles_TotalResult";
constexpr char kPxa[] = "vs_pair_yosen_result/PXA/Wzv3_Doubles_TotalResult_";
constexpr int32_t kLayer = 61;
// Frames of the states (left once the timer is above them).
constexpr float kTitlePlaceX = 252.0f;
// Place 0 is at y 445 and each further place 57 less. SetUp puts the matching background 145 to
// the left and 32 less in y, so the plate at (252, 445) gets its background at (107, 413).
constexpr float kTitlePlaceY[4] = {445.0f, 388.0f, 331.0f, 274.0f};

// anim is a full resource path, as Anim() builds it for the board's own animations. A sprite from
// another bank has to pass chart and texture too, since both default to the board's.
void Setup(CSprite* s, const char* anim, int32_t priority, const char* chart = kChart, const char* texture = kTexture)
{
    s->Setup(DataBankMgr_GetPxc(chart), DataBankMgr_GetPxa(anim), DataBankMgr_GetTex(texture), 1, 1.0f, 5000);
    s->SetPriority(priority);
}

// Returned by value: the callers take c_str() inside the same call expression, where the temporary
// still lives. Keeping that pointer for later use would leave it dangling.
std::string Anim(const char* name) { return std::string(kPxa) + name; }

// Starts clip 0 from its first frame and queues clip 2 to loop after it. Close is the counterpart
// and runs clip 1 once.
void Open(CSprite* s)
{
    s->SetClip(0);
    s->SetFrame(0.0f);
    s->SetNextClip(2);
    s->SetNextClipLoop(1);
    s->SetVisible(1);
}

void Close(CSprite* s)
{
    s->SetAutoHide(1);
    // The queue is emptied before clip 1 starts; otherwise the looping clip 2 that Open queued
    // would still be waiting behind the closing clip.
    s->ClearNextClip();
    s->SetClip(1);
    s->SetFrame(0.0f);
    s->SetLoop(0);
}

// Evaluating at once applies the chosen frame to the sprite's elements. The digit writers depend
// on this: they visit several clips in a row, one per digit, and their caller then selects another
// clip for playback.
void ClipAt(CSprite* s, int32_t clip, float frame)
{
    s->SetClip(clip);
    s->SetFrame(frame);
    s->Evaluate(0);
}

// Ones first into consecutive clips, stopping after the highest non-zero digit (0 writes the first
// clip only), at most n digits.
void DigitsUp(CSprite* s, int32_t first, int32_t value, int32_t n)
{
    // With first 3 and n 3, the value 305 puts frame 5 in clip 3, frame 0 in clip 4 and frame 3 in
    // clip 5. The inner zero survives because the stop test looks at what is left after the
    // division. 1234 would lose its leading 1.
    for (int32_t i = 0; i < n; ++i) {
        ClipAt(s, first + i, float(value % 10));
        value /= 10;
        if (value == 0) {
            break;
        }
    }
}

void HideWord(CSprite* s, int32_t element)
{
    if (SpriteElementValues* v = s->GetElementValues(element)) {
        v->hide = 1;
    }
}

// The own pair's result by the pairs' tallies: 1 win, 0 lose, 2 draw.
int32_t PairResult() { return GameMgr2_ComparePairTally(Game_GetMyMemberNo() >= 2 ? 2 : 0); }

} // namespace

// ---- [PairResultScene]

namespace {

constexpr char kCamera[] = "camera_vs_result_2vs2";
constexpr char kStageScene[] = "camera_vs_result_2vs2_ita";
constexpr int32_t kStageLayer = 60;
constexpr int32_t kSeatsLayer = 49;

// The holder stays suspended until Cue or ShowTotals clears the flag. The caller owns it and frees
// it with DeleteHolder.
CAnimTrackHolder* DisabledTrack(CModelObj* model, const char* scene)
{
    auto* t = new CAnimTrackHolder(model, DataBankMgr_GetAnimIndex(scene), nullptr);
    t->m_iSuspended = 1;
    return t;
}

void DeleteHolder(CAnimTrackHolder*& t)
{
    delete t;
    t = nullptr;
}

bool BothMale(int32_t a, int32_t b) { return ChrMgr_IsMale(a) != 0 && ChrMgr_IsMale(b) != 0; }

} // namespace

PairResultScene::PairResultScene() { CharaTouch_SetEnable(0); }

PairResultScene::~PairResultScene()
{
    // These three holders were built on the camera model, so they go before it. In the loop below
    // each member's track likewise goes before its model.
    DeleteHolder(m_pPair[0]);
    DeleteHolder(m_pPair[1]);
    DeleteHolder(m_pStage);
    qscene::DeleteModel(m_pCamera);
    for (int32_t seat = 0; seat < 4; ++seat) {
        ChrMgr_SetMotion(seat, nullptr, 0.0f, 0.0f);
    }
    for (Member& m : m_Member) {
        DeleteHolder(m.track);
        qscene::DeleteModel(m.model);
    }
}

// SetUp calls this once the banks are loaded, as the models and tracks are looked up in them.
// m_iBuilt turns a second call into nothing, and the null tests keep parts that exist already.
void PairResultScene::Build()
{
    if (m_iBuilt) {
        return;
    }
    if (m_pCamera == nullptr) {
        char vbd[128], vbr[128];
        snprintf(vbd, sizeof vbd, "vs_pair_yosen_result/ABD/%s", kCamera);
        snprintf(vbr, sizeof vbr, "vs_pair_yosen_result/ABR/%s", kCamera);
        m_pCamera = qscene::BuildModelFrom(qscene::EntryData(vbd), qscene::EntryData(vbr), nullptr, vbd);
    }
    // Both pairs get a holder of the same camera animation on the same model. They differ by the
    // layers that the cues start: 1 to 4 for pair 0 by its members' sexes, 5 to 8 for pair 1.
    for (CAnimTrackHolder*& t : m_pPair) {
        if (t == nullptr) {
            t = DisabledTrack(m_pCamera, kCamera);
        }
    }
    if (m_pStage == nullptr) {
        m_pStage = DisabledTrack(m_pCamera, kStageScene);
    }
    for (int32_t slot = 70; slot <= 74; ++slot) {
        results::RequestDisplay(slot, SCRDSP_STOP, 0);
    }
    results::RequestDisplay(39, SCRDSP_CHANGE, 10); // the stage: its update
    m_iBuilt = 1;
}

// Gives 1 for two men, 2 for two women, 3 when just the first is male and 4 when just the second
// is. The cues use it as a layer number and add 4 for the second pair: a woman in seat 2 and a man
// in seat 3 give 4 + 4 = 8.
int32_t PairResultScene::SexCode(int32_t a, int32_t b)
{
    const bool ma = ChrMgr_IsMale(a) != 0, mb = ChrMgr_IsMale(b) != 0;
    return ma && mb ? 1 : !ma && !mb ? 2 : ma ? 3 : 4;
}

// A null track is ignored, so a cue before Build has no effect. Lifting the suspension here is
// what brings a track from DisabledTrack to life; the value then goes to element 1 of the started
// layer.
void PairResultScene::Cue(CAnimTrackHolder* track, int32_t layer, int32_t value, int32_t restart)
{
    if (track == nullptr) {
        return;
    }
    track->m_iSuspended = 0;
    track->StartLayer(layer, restart);
    track->SetElementValue(layer, 1, value);
}

// Pair 0 takes value 1 as the winner and pair 1 value 2; CueLoseWith swaps them. Layer 21 or 22
// goes to the winning pair alone, 21 when both its members are male.
void PairResultScene::CueWin()
{
    Cue(m_pPair[0], SexCode(0, 1), 1);
    Cue(m_pPair[0], BothMale(0, 1) ? 21 : 22, 1);
    Cue(m_pPair[1], SexCode(2, 3) + 4, 2);
    // Two women get value 101 on layer 10, a pair with at least one man gets 1.
    Cue(m_pPair[0], 10, ChrMgr_IsMale(0) == 0 && ChrMgr_IsMale(1) == 0 ? 101 : 1);
    if (m_iMode == MODE_WIN || m_iMode == MODE_LOSE) {
        Cue(m_pPair[0], 12, 1, 1);
    }
}

// Runs twice in a lost match: CueLose passes 10 as the state begins, and CueLoseLate passes 2 at
// frame 180. Pair 1 is the winner here, so it gets value 1 and the layer 21 or 22 cue.
void PairResultScene::CueLoseWith(int32_t outro)
{
    Cue(m_pPair[0], SexCode(0, 1), 2);
    Cue(m_pPair[1], SexCode(2, 3) + 4, 1);
    Cue(m_pPair[1], BothMale(2, 3) ? 21 : 22, 1);
    Cue(m_pPair[0], 10, outro);
    if (m_iMode == MODE_WIN || m_iMode == MODE_LOSE) {
        Cue(m_pPair[0], 12, outro, 1);
    }
}

void PairResultScene::CueLose() { CueLoseWith(10); }

void PairResultScene::CueLoseLate() { CueLoseWith(2); }

void PairResultScene::CueDraw()
{
    // The pair of the own member gets value 4 and its first member the motion of the pair that did
    // not draw level first; the two draws mirror each other between the pairs.
    const bool first = m_iMode == MODE_DRAW_FIRST;
    Cue(m_pPair[0], SexCode(0, 1), first ? 4 : 3);
    Cue(m_pPair[1], SexCode(2, 3) + 4, first ? 3 : 4);
    if (first) {
        // Motion 4 goes to the first member of a pair alone. The partner's 0 makes BuildMember
        // note the seat and build nothing, while both members of the other pair get motion 3.
        BuildMember(0, 0, 4);
        BuildMember(1, 1, 0);
        BuildMember(2, 2, 3);
        BuildMember(3, 3, 3);
    } else {
        BuildMember(0, 0, 3);
        BuildMember(1, 1, 3);
        BuildMember(2, 2, 4);
        BuildMember(3, 3, 0);
    }
    Cue(m_pPair[0], 10, first ? 4 : 3);
}

void PairResultScene::BuildMember(int32_t i, int32_t seat, int32_t motion)
{
    Member& m = m_Member[i];
    // A slot that already holds a model or a track is kept as it is, so cueing the draw again
    // would not replace or leak a member.
    if (m.model != nullptr || m.track != nullptr) {
        return;
    }
    m.seat = seat;
    // Motion 3 is accepted for both sides of a pair, motion 4 for even seats alone. Any other
    // request leaves model and track null, and EachTrack then passes over the member.
    if (motion != 3 && !(motion == 4 && seat % 2 == 0)) {
        return; // a model without motion or track
    }
    char vbd[128], vbr[128];
    const char* sex = ChrMgr_IsMale(seat) != 0 ? "pm" : "pw";
    const char* side = seat % 2 == 0 ? "l" : "r";
    // A woman in seat 3 with motion 3 gives the name wzv3_rst_chara_pw_2vs2_rst_draw_03_r. The
    // same name is looked up under ABD and under ABR.
    snprintf(vbd, sizeof vbd, "vs_pair_yosen_result/ABD/wzv3_rst_chara_%s_2vs2_rst_draw_0%d_%s", sex, motion, side);
    snprintf(vbr, sizeof vbr, "vs_pair_yosen_result/ABR/wzv3_rst_chara_%s_2vs2_rst_draw_0%d_%s", sex, motion, side);
    m.model = qscene::BuildModelFrom(qscene::EntryData(vbd), qscene::EntryData(vbr), nullptr, vbd);
    if (m.model == nullptr) {
        return;
    }
    // The track plays the seat's own animation data on the new model. It starts at the seat's
    // matrix when there is one, and SeatMatrix renews it on each later pass.
    m.track = new CAnimTrackHolder(m.model, 0, ChrMgr_GetSeatAnimData(seat));
    if (const jbMatrix* at = ChrMgr_GetSeatMatrix(seat)) {
        m.track->SetMatrix(at);
    }
}

void PairResultScene::ShowTotals()
{
    // Targets 1 and 2 are released before the seat targets are made at the current render size.
    // m_pSavedScreen has to keep its value from here on, because the screen's destructor hands it
    // back when it releases them.
    DrawLayer_ReleaseTarget(1);
    DrawLayer_ReleaseTarget(2);
    uint32_t w = 0, h = 0;
    Display_GetRenderSize(&w, &h);
    DrawLayer_CreateSeatTargets(2, w, h, m_pSavedScreen);
    ChrMgr_SetPerSeatLayer(1);
    switch (m_iMode) {
    case MODE_WIN:
    case MODE_LOSE: {
        // A win gives pair 0 the value 11 and pair 1 the value 12; a loss swaps them. Pair 0
        // receives its value on layer 10 and pair 1 on layer 11. A draw takes the default branch:
        // 13 for both and no layer 12.
        const int32_t own = m_iMode == MODE_WIN ? 11 : 12, other = m_iMode == MODE_WIN ? 12 : 11;
        Cue(m_pPair[0], 10, own);
        Cue(m_pPair[0], 12, own, 1);
        Cue(m_pPair[1], 11, other);
        Cue(m_pPair[1], 12, other, 1);
        break;
    }
    default:
        Cue(m_pPair[0], 10, 13);
        Cue(m_pPair[1], 11, 13);
        break;
    }
    if (m_pStage != nullptr) {
        // From this moment StageOn() holds, which moves the pairs to other draw layers and makes
        // Draw add the stage backgrounds.
        m_pStage->m_iSuspended = 0;
        Cue(m_pStage, 51, 10);
        Cue(m_pStage, 52, 10);
        Cue(m_pStage, 100, 1);
        Cue(m_pPair[0], 13, 1);
        Cue(m_pPair[1], 14, 1);
    }
}

bool PairResultScene::StageOn() const { return m_pStage != nullptr && m_pStage->m_iSuspended == 0; }

// Until the stage track wakes, both pairs share layer 49. After that pair 0 uses 7 and pair 1 uses
// 8, the same two layers on which Draw puts the stage backgrounds.
int32_t PairResultScene::PairLayer(int32_t i) const { return StageOn() ? 7 + i : kSeatsLayer; }

// fn(track, layer, seat): each pair's track, its members' tracks (seat 0-3), then the stage's.
template <class Fn>
void PairResultScene::EachTrack(Fn fn)
{
    // Pair i covers members 2i and 2i + 1, so pair 1 visits 2 and 3. A missing pair track skips
    // its members as well. The pair and stage tracks pass seat -1, for which SeatMatrix changes
    // nothing.
    for (int32_t i = 0; i < 2; ++i) {
        if (m_pPair[i] == nullptr) {
            continue;
        }
        fn(m_pPair[i], PairLayer(i), -1);
        for (int32_t k = 2 * i; k <= 2 * i + 1; ++k) {
            if (m_Member[k].track != nullptr) {
                fn(m_Member[k].track, PairLayer(i), m_Member[k].seat);
            }
        }
    }
    if (m_pStage != nullptr) {
        fn(m_pStage, kStageLayer, -1);
    }
}

namespace {

void SeatMatrix(CAnimTrackHolder* t, int32_t seat)
{
    if (seat >= 0 && seat < 4) {
        // A seat without a matrix leaves the track on the last one it was given.
        if (const jbMatrix* at = ChrMgr_GetSeatMatrix(seat)) {
            t->SetMatrix(at);
        }
    }
}

} // namespace

void PairResultScene::Update()
{
    EachTrack([](CAnimTrackHolder* t, int32_t layer, int32_t seat) {
        // The scope lasts for this one track, so each is updated under its own layer. The seat's
        // matrix is fetched anew each time, which lets a member follow its seat; Step and Draw
        // keep the same pattern.
        QuizDrawScope scope(layer);
        SeatMatrix(t, seat);
        t->Update();
    });
}

void PairResultScene::Step()
{
    EachTrack([](CAnimTrackHolder* t, int32_t layer, int32_t seat) {
        QuizDrawScope scope(layer);
        SeatMatrix(t, seat);
        t->Step();
    });
}

void PairResultScene::Draw()
{
    EachTrack([](CAnimTrackHolder* t, int32_t layer, int32_t seat) {
        QuizDrawScope scope(layer);
        SeatMatrix(t, seat);
        t->Draw();
    });
    if (StageOn()) {
        {
            // The inner block closes the scope of layer 7 before the one of layer 8 opens.
            QuizDrawScope scope(7);
            ScrDspMgr_DrawStageBg(7);
        }
        QuizDrawScope scope(8);
        ScrDspMgr_DrawStageBg(8);
    }
}

// ---- [CVsPairYosenResult]

CVsPairYosenResult* VsPairYosenResult_Get() { return CVsPairYosenResult::Get(); }

void VsPairYosenResult_Create(PnTask* parent)
{
    // Creation can yield null, and the qualifying state is touched just for a screen that exists.
    // m_bQualifySet tells the destructor to take it back.
    if (CVsPairYosenResult* screen = CVsPairYosenResult::Create(parent)) {
        screen->m_bQualifySet = 1;
        QualifyState_SetUp(QUALIFY_DOUBLES, 1);
    }
}

// This tests for an instance and nothing else, so it also answers 1 before a screen has been
// created.
int32_t VsPairYosenResult_IsEnd() { return CVsPairYosenResult::Get() == nullptr ? 1 : 0; }

void VsPairYosenResult_Kill()
{
    if (CVsPairYosenResult* screen = CVsPairYosenResult::Get()) {
        screen->Kill();
    }
}

CVsPairYosenResult::CVsPairYosenResult(PnTask* parent) : CScreenTask(parent)
{
    for (const char* bank : kBanks) {
        DataBankMgr_ReqLoad(bank, 0, 0);
    }
    for (CSprite* s : {&m_Announce, &m_Title, &m_Base, &m_Anchor, &m_BannerSprite}) {
        s->SetVisible(0);
    }
    for (int32_t d = 0; d < 4; ++d) {
        m_Score[d].SetVisible(0);
        m_Detail[d].sprite.SetVisible(0);
        m_Rank[d].sprite.SetVisible(0);
        m_TitleBacks[d].SetVisible(0);
    }
    // The comparison is made from the own pair's side: members 0 and 1 pass 0, members 2 and 3
    // pass 2. A win (1) becomes kind 0, a loss (0) kind 2 and anything else kind 1, the draw.
    const int32_t pair = PairResult();
    m_iResultKind = pair == 1 ? 0 : pair == 0 ? 2 : 1;
    CharaTouch_SetEnable(0);
    for (int32_t seat = 0; seat < 4; ++seat) {
        ChrEffect_Play(seat, -1);
        ChrEffect_Play(seat, -2);
    }
    SkipBar_Create(this);
    if (ScreenFade_IsSwitching() != 0) {
        // Made during a fade: it starts in the black, the wait left at once (its leave starts the fade out).
        ChangePhase(kPhases, PAIRRESULT_FADE);
        // The phase was changed directly rather than through Go, so the previous count has to be
        // reset here as well.
        m_fPrev = -1.0f;
    } else {
        SoundMgr_PlayBgm(80);
        results::PlaySe("se/gong4.adx", 410);
    }
}

CVsPairYosenResult::~CVsPairYosenResult()
{
    // The qualifying state its creator set up goes back with it.
    if (m_bQualifySet != 0) {
        QualifyState_SetUp(QUALIFY_DOUBLES, 0);
    }
    for (int32_t slot : {110, 106, 107, 108}) {
        const int32_t words[5] = {};
        ScrDspMgr_Request(slot, SCRDSP_STOP, words);
    }
    // Slot 109 is stopped apart from the others because its request carries 1 in the first word
    // instead of zeros.
    const int32_t one[5] = {1, 0, 0, 0, 0};
    ScrDspMgr_Request(109, SCRDSP_STOP, one);
    SoundMgr_StopAllSe();
    SoundMgr_StopBgm();
    Lamp_Stop();
    for (CTitlePlate& p : m_TitlePlates) {
        p.Release();
    }
    // What the board set up for the pair views goes back as it was.
    if (m_iTotalsShown) {
        // The destructor's body runs before m_Scene is destroyed, so the saved screen can still be
        // read from it. When the board was not reached there is nothing to give back, and the
        // block is skipped.
        DrawLayer_ReleaseSeatTargets(2, m_Scene.m_pSavedScreen);
        ChrMgr_SetPerSeatLayer(m_iSavedPerSeatLayer);
    }
    for (const char* bank : kBanks) {
        DataBankMgr_ReqFree(bank, 0);
    }
}

void CVsPairYosenResult::Go(int32_t state)
{
    ChangePhase(kPhases, state);
    // The new state counts from its own start. If the old state's count stayed here, moments of
    // the new state could look as if they had passed already.
    m_fPrev = -1.0f;
}

void CVsPairYosenResult::SetUp()
{
    for (int32_t p = 0; p < 4; ++p) {
        int32_t m = 0, s = 0, t = 0;
        GameMgr2_GetRanking(p, &m, &s, &t);
        // The ranking is read by placing, 0 being first, but stored by screen position, which is
        // how the board indexes it later. The clamp keeps an unexpected position inside m_Pos.
        Position& r = m_Pos[std::clamp(Game_MemberNoToPos(m), 0, 3)];
        r.placing = p;
        r.score = s;
        r.time = t;
        r.roundSum = GameMgr2_GetRoundScore(0, m) + GameMgr2_GetRoundScore(1, m);
    }
    // Each of the six pairings is checked once. Equal score and equal round sum leave the time to
    // tell two positions apart; with three equal positions all three are marked. ReplayTiedTimes
    // reads the marks.
    for (int32_t a = 0; a < 4; ++a) {
        for (int32_t b = a + 1; b < 4; ++b) {
            if (m_Pos[a].score == m_Pos[b].score && m_Pos[a].roundSum == m_Pos[b].roundSum) {
                m_Pos[a].tied = m_Pos[b].tied = 1;
            }
        }
    }
    // Mode 2 needs positions 0 and 1 to hold the first two placings, in either order. The test
    // after it comes later and so wins: a won match with a non-zero rank gap gives mode 1 even
    // then.
    m_iBannerMode = m_Pos[0].placing <= 1 && m_Pos[1].placing <= 1 ? 2 : 0;
    if (Game_GetOwnPairRankGap() != 0 && m_iResultKind == 0) {
        m_iBannerMode = 1;
    }
    NickNameMgr_CollectPairTitles(m_aTitles, PairResult(), m_Pos[0].placing);
    Setup(&m_Title, Anim("Result").c_str(), 5000);
    Open(&m_Title);
    Setup(&m_Base, Anim("ResultBase").c_str(), 5000);
    Open(&m_Base);
    // The board is prepared now but stays hidden until ScoresStep shows it. Draw also goes by its
    // visibility when deciding whether to print the names.
    m_Base.SetVisible(0);
    Setup(&m_Anchor, Anim("Null").c_str(), 5000);
    m_Anchor.Evaluate(0);
    for (int32_t k = 0; k < 4; ++k) {
        CSprite& back = m_TitleBacks[k];
        Setup(&back, "vs_4pyosen_result/PXA/Wzv2_4P_TotaleResult_GetTitle", 6000,
              "vs_4pyosen_result/PXC/Wzv2_4P_TotalResult", "vs_4pyosen_result/TEX/Wzv2_4P_TotalResult");
        back.SetVisible(0);
        jbMatrix m;
        jbIdentityMatrix(&m);
        jbTranslateMatrixXYZ(&m, &m, kTitlePlaceX - 145.0f, kTitlePlaceY[k] - 32.0f, 0.0f);
        back.SetMatrix(&m);
        m_TitlePlates[k].SetPos(kTitlePlaceX, kTitlePlaceY[k], 1.0f, 1.0f);
    }
    m_BannerSprite.SetPriority(5000);
    m_BannerSprite.SetVisible(0);
    // The scene's mode is chosen together with the state, before a cue can run, because CueWin,
    // CueLoseWith, CueDraw and ShowTotals branch on it.
    if (m_iResultKind == 0) {
        m_Scene.m_iMode = PairResultScene::MODE_WIN;
        Go(PAIRRESULT_WIN);
    } else if (m_iResultKind == 2) {
        m_Scene.m_iMode = PairResultScene::MODE_LOSE;
        Go(PAIRRESULT_LOSE);
    } else {
        m_Scene.m_iMode =
            Game_PosToMemberNo(0) < 2 ? PairResultScene::MODE_DRAW_FIRST : PairResultScene::MODE_DRAW_SECOND;
        Go(PAIRRESULT_DRAW);
    }
    // Go merely switches the state, so the scene's tracks exist by the time the new state's first
    // step cues them.
    m_Scene.Build();
    ScreenFade_Start(SCREENFADE_IN, 0, 8.0f);
}

void CVsPairYosenResult::WriteScore(CSprite* s, int32_t score)
{
    const int32_t v = score < 0 ? -score : score;
    // Scores from zero up use clips 3 and 4, negative ones 5 and 6. -27 writes frame 7 into clip 5
    // and frame 2 into clip 6, while 8 writes clip 3 alone. The tens frame is v / 10 without a
    // modulo, so two digits cover up to 99.
    const int32_t first = score >= 0 ? 3 : 5;
    ClipAt(s, first, float(v % 10));
    if (v > 9) {
        ClipAt(s, first + 1, float(v / 10));
    }
}

void CVsPairYosenResult::WriteTimeDigits(CSprite* s, int32_t t)
{
    // The last two digits are split off: 4567 puts 5 and 4 into clips 10 and 11, then 7 into clip
    // 14 and 6 into clip 13. A negative time is written as zero, and the front part has room for
    // three digits.
    DigitsUp(s, 10, std::max(t, 0) / 100, 3);
    ClipAt(s, 14, float(std::max(t, 0) % 10));
    ClipAt(s, 13, float(std::max(t, 0) % 100 / 10));
    // Hides unused leading places: 4567 is below 10000 and hides element 19, while 850 is also
    // below 1000 and hides 18 too.
    if (t < 10000) {
        HideWord(s, 19);
        if (t < 1000) {
            HideWord(s, 18);
        }
    }
}

// Works like WriteScore with room for three digits: -45 writes 5 into clip 6 and 4 into clip 7,
// while 120 fills clips 3 to 5.
void CVsPairYosenResult::WriteRoundSum(CSprite* s, int32_t u) { DigitsUp(s, u >= 0 ? 3 : 6, u < 0 ? -u : u, 3); }

void CVsPairYosenResult::SetupDetailPanel(Panel* p, CSprite* parent, int32_t element, int32_t roundSum, int32_t time)
{
    p->roundSum = roundSum;
    p->time = time;
    CSprite* s = &p->sprite;
    s->SetVisible(1);
    Setup(s, Anim("Parameter2").c_str(), 4000);
    // Clip 9 is put on its last frame before the time digits go in, and back on its first before
    // the round sum is written. ReplayTiedTimes repeats the first half and then plays the clip.
    // The max keeps a negative length from becoming a frame.
    ClipAt(s, 9, float(std::max(s->GetClipLength(), 0)));
    WriteTimeDigits(s, time);
    ClipAt(s, 9, 0.0f);
    WriteRoundSum(s, roundSum);
    s->AttachTo(parent, element);
    s->SetFrame(0.0f);
    s->SetClip(0);
    s->SetNextClip(2);
    s->SetNextClipLoop(1);
}

// i chooses the title in m_aTitles and k the place on the screen, 0 to 3. They differ on the
// second page, where title 4 goes to place 0.
void CVsPairYosenResult::OpenTitle(int32_t i, int32_t k)
{
    CSprite& back = m_TitleBacks[k];
    back.SetVisible(1);
    back.SetFrame(0.0f);
    back.SetLoop(0);
    back.SetClip(0);
    back.SetNextClip(2);
    back.SetNextClipLoop(1);
    m_TitlePlates[k].Set(m_aTitles[i], 1, 5000, 1, 0);
    m_TitlePlates[k].FadeIn(0);
}

void CVsPairYosenResult::ShowTotals()
{
    // Read before m_Scene.ShowTotals overwrites the setting with 1. The flag set next tells the
    // destructor that there is something to restore.
    m_iSavedPerSeatLayer = ChrMgr_GetPerSeatLayer();
    m_iTotalsShown = 1;
    m_Scene.ShowTotals();
}

// ---- the states
//
// Each row: the frames the state waits (over once more than these have passed: the state's clock
// counts after the step, m_fPrev the count before), the state after, and what it does each frame (a
// moment At(n) is the frame whose count first passes n) and as its wait ends. The set-up chooses the
// announcement; the titles go on early by the skip bar, the fade out ends the screen.

const ScreenPhase<CVsPairYosenResult> CVsPairYosenResult::kPhases[] = {
    {PAIRRESULT_WAIT, "wait", 100.0f, PAIRRESULT_FADE, nullptr, nullptr, &CVsPairYosenResult::FadeStart},
    {PAIRRESULT_FADE, "fade", 50.0f, PAIRRESULT_LOAD, nullptr},
    {PAIRRESULT_LOAD, "load", 0.0f, PAIRRESULT_LOAD, &CVsPairYosenResult::LoadStep},
    {PAIRRESULT_WIN, "win", 240.0f, PAIRRESULT_SCORES, &CVsPairYosenResult::WinStep},
    {PAIRRESULT_LOSE, "lose", 420.0f, PAIRRESULT_SCORES, &CVsPairYosenResult::LoseStep},
    {PAIRRESULT_DRAW, "draw", 240.0f, PAIRRESULT_SCORES, &CVsPairYosenResult::DrawStep},
    {PAIRRESULT_SCORES, "scores", 300.0f, PAIRRESULT_TITLES, &CVsPairYosenResult::ScoresStep, nullptr,
     &CVsPairYosenResult::ReplayTiedTimes},
    {PAIRRESULT_TITLES, "titles", 330.0f, PAIRRESULT_END, &CVsPairYosenResult::TitlesStep, nullptr,
     &CVsPairYosenResult::CloseSkipBar},
    {PAIRRESULT_END, "end", 60.0f, PAIRRESULT_END, &CVsPairYosenResult::FadeOutStep},
};

void CVsPairYosenResult::FadeStart() { ScreenFade_Start(SCREENFADE_OUT, 0, 7.0f); }

// The row has no wait and names itself as its successor, so this step repeats until the last bank
// has arrived. The way out is the Go call at the end of SetUp.
void CVsPairYosenResult::LoadStep()
{
    if (std::all_of(std::begin(kBanks), std::end(kBanks), [](const char* b) { return DataBankMgr_IsLoaded(b); })) {
        SetUp();
    }
}

void CVsPairYosenResult::WinStep()
{
    if (Entry()) {
        Setup(&m_Announce, "quiz_common/PXA/Wzv3_Quiz_DoublesResult_Winners", 4000, "quiz_common/PXC/Wz_Quiz_Result",
              "quiz_common/TEX/Wz_Quiz_Result");
        Open(&m_Announce);
        m_Scene.CueWin();
        SoundMgr_StopBgm();
        QuizBgm_Play(2);
        results::PlaySe("se/Kansei_Long.adx", 288);
        results::PlayVoice("system_mirk/800000059.adx", 1205);
        Lamp_SetPattern(20);
    }
    // Closing at 180 of the state's 240 frames gives the closing clip 60 frames before the board
    // appears.
    if (At(180.0f)) {
        Close(&m_Announce);
    }
}

void CVsPairYosenResult::LoseStep()
{
    if (Entry()) {
        m_Scene.CueLose();
        SoundMgr_StopBgm();
        SoundMgr_PlayBgm(25);
    }
    // Running sounds are cut 30 frames before the announcement and its voice, which a loss shows
    // at 180 and not at the start as a win does. The word closes at 360 of 420 frames.
    if (At(150.0f)) {
        SoundMgr_StopAllSe();
    }
    if (At(180.0f)) {
        Setup(&m_Announce, "quiz_common/PXA/Wzv3_Quiz_DoublesResult_Loser", 4000, "quiz_common/PXC/Wz_Quiz_Result",
              "quiz_common/TEX/Wz_Quiz_Result");
        Open(&m_Announce);
        m_Scene.CueLoseLate();
        results::PlayVoice("system_mirk/800000060.adx", 1206);
    }
    if (At(360.0f)) {
        Close(&m_Announce);
    }
}

void CVsPairYosenResult::DrawStep()
{
    if (Entry()) {
        Setup(&m_Announce, "quiz_common/PXA/Quiz_Result_Draw", 4000, "quiz_common/PXC/Wz_Quiz_Result",
              "quiz_common/TEX/Wz_Quiz_Result");
        // This word plays clip 0 once, with no loop queued behind it, and the state has no Close
        // for it, unlike the win and lose words.
        m_Announce.SetVisible(1);
        m_Announce.SetLoop(0);
        ClipAt(&m_Announce, 0, 0.0f);
        m_Scene.CueDraw();
        SoundMgr_StopBgm();
        SoundMgr_PlayBgm(94);
    }
    if (At(180.0f)) {
        Lamp_SetPattern(2);
    }
}

void CVsPairYosenResult::ScoresStep()
{
    if (Entry()) {
        for (int32_t d = 0; d < 4; ++d) {
            CSprite& score = m_Score[d];
            score.SetVisible(1);
            Setup(&score, Anim("Parameter1").c_str(), 4000);
            WriteScore(&score, m_Pos[d].score);
            // The base's elements are anchors counted by position d: 12 to 15 for the ranks, 16 to
            // 19 for the names, 20 to 23 for the scores and 24 to 27 for the detail panels.
            score.AttachTo(&m_Base, 20 + d);
            Open(&score);
            SetupDetailPanel(&m_Detail[d], &m_Base, 24 + d, m_Pos[d].roundSum, m_Pos[d].time);
        }
        m_Base.SetVisible(1);
        ShowTotals();
        results::PlaySe("se/Window_Hanyou.adx", 368);
        // After a win the music started by WinStep plays on; a loss or a draw changes it here.
        if (m_iResultKind != 0) {
            SoundMgr_PlayBgm(113);
        }
    }
    if (At(42.0f)) {
        for (int32_t d = 0; d < 4; ++d) {
            Label& l = m_Rank[d];
            l.sprite.SetVisible(1);
            Setup(&l.sprite, Anim("Rank").c_str(), 4000);
            l.sprite.AttachTo(&m_Base, 12 + d);
            l.placing = m_Pos[d].placing;
            // The number is written by evaluating clip 2 at the frame equal to the placing. Clip 0
            // is then selected for playback, with clip 1 looping after it.
            ClipAt(&l.sprite, 2, float(l.placing));
            l.sprite.SetClip(0);
            l.sprite.SetNextClip(1);
            l.sprite.SetNextClipLoop(1);
            l.sprite.SetFrame(0.0f);
        }
        results::PlaySe("se/412_results.adx", 70);
    }
    if (At(120.0f)) {
        if (m_iBannerMode == 0) {
            m_BannerSprite.SetVisible(0);
        } else {
            const bool top = m_iBannerMode == 2;
            results::PlayVoice(top ? "system_mirk/800000062.adx" : "system_mirk/800000061.adx", top ? 1208 : 1207);
            results::PlaySe("se/Emblem_In.adx", 236);
            m_BannerSprite.SetVisible(1);
            m_BannerSprite.ReleaseElements();
            Setup(&m_BannerSprite, Anim(top ? "jouidokusen" : "gekiha").c_str(), 5000);
            Open(&m_BannerSprite);
        }
    }
    // In banner mode 0 the sprite is hidden, and the visibility test keeps a closing clip from
    // being started on it.
    if (At(270.0f) && m_BannerSprite.IsVisible()) {
        Close(&m_BannerSprite);
    }
}

// The tied positions' detail panels replay their times as the board's wait ends.
void CVsPairYosenResult::ReplayTiedTimes()
{
    for (int32_t d = 0; d < 4; ++d) {
        if (!m_Pos[d].tied) {
            continue;
        }
        CSprite& s = m_Detail[d].sprite;
        ClipAt(&s, 9, float(std::max(s.GetClipLength(), 0)));
        WriteTimeDigits(&s, m_Detail[d].time);
        // With the digits written, the clip runs from its first frame so that the time is revealed
        // again, and clip 2 loops afterwards.
        s.SetClip(9);
        s.SetFrame(0.0f);
        s.SetNextClip(2);
        s.SetNextClipLoop(1);
        s.Evaluate(0);
    }
}

void CVsPairYosenResult::TitlesStep()
{
    int32_t n = 0;
    // The list ends at its first zero or after 16 entries. The board has two pages of four, so
    // titles past the eighth are counted but not opened.
    while (n < 16 && m_aTitles[n] != 0) {
        ++n;
    }
    if (Entry()) {
        SkipBar_Open(2000, 932.0f, 688.0f);
        if (n >= 1) {
            results::PlaySe("se/Emblem_In.adx", 236);
            for (int32_t i = 0; i < std::min(n, 4); ++i) {
                OpenTitle(i, i);
            }
        }
    }
    // Five or more titles need a second page: the first closes here and the next opens 30 frames
    // later. With six titles, 4 and 5 go to places 0 and 1.
    if (At(150.0f) && n >= 5) {
        for (int32_t k = 0; k < 4; ++k) {
            m_TitlePlates[k].FadeOut(0);
            Close(&m_TitleBacks[k]);
        }
    }
    if (At(180.0f) && n >= 5) {
        results::PlaySe("se/Emblem_In.adx", 236);
        for (int32_t i = 4; i < std::min(n, 8); ++i) {
            OpenTitle(i, i - 4);
        }
    }
    // Once the wait is over the table moves on by itself, so the skip bar is asked just before
    // that; the state is then not left twice in one frame.
    if (!RowOver() && SkipBar_CheckSkip() != 0) {
        GoOn();
    }
}

void CVsPairYosenResult::CloseSkipBar() { SkipBar_Close(0); }

void CVsPairYosenResult::FadeOutStep()
{
    if (Entry()) {
        ScreenFade_Start(SCREENFADE_OUT, 0, 10.0f);
    }
    // The row names itself as its successor, so Kill is what ends the screen, after the fade has
    // had the row's 60 frames.
    if (RowOver()) {
        SoundMgr_StopAllSe();
        Kill();
    }
}

void CVsPairYosenResult::Update()
{
    // The count before this frame's is kept for the moments.
    RunRows(kPhases, [this] { m_fPrev = m_Phase.Frames(); });
    // The states have run by now, so whatever a step set up or opened this frame is advanced and
    // evaluated before it is drawn. Until the set-up is done the sprites have no animation to run.
    if (m_Phase.Phase() > PAIRRESULT_LOAD) {
        for (CSprite* s : {&m_Title, &m_Base, &m_BannerSprite}) {
            s->UpdateScaled(1.0f);
            s->Evaluate(0);
        }
        for (int32_t d = 0; d < 4; ++d) {
            for (CSprite* s : {&m_Score[d], &m_Detail[d].sprite}) {
                s->Evaluate(0);
                s->UpdateScaled(1.0f);
            }
            CSprite& l = m_Rank[d].sprite;
            if (l.IsVisible()) {
                l.UpdateScaled(1.0f);
                // Writing the placing needs clip 2, so the running clip and frame are noted first
                // and put back afterwards; playback then goes on where it was.
                const int32_t clip = l.GetClip();
                const float frame = l.GetFrame();
                l.Evaluate(0);
                ClipAt(&l, 2, float(m_Rank[d].placing));
                // Third and fourth place (2 and 3) hide elements 1 to 3. The label is evaluated
                // each frame, so the hiding is repeated each frame as well.
                if (m_Rank[d].placing >= 2) {
                    for (int32_t e = 1; e <= 3; ++e) {
                        HideWord(&l, e);
                    }
                }
                l.SetClip(clip);
                l.SetFrame(frame);
            }
        }
        m_Announce.UpdateScaled(1.0f);
        m_Announce.Evaluate(0);
        m_Scene.Update();
    }
    for (int32_t k = 0; k < 4; ++k) {
        m_TitleBacks[k].UpdateScaled(1.0f);
        m_TitleBacks[k].Evaluate(0);
        m_TitlePlates[k].Update();
    }
}

void CVsPairYosenResult::Draw()
{
    if (m_Phase.Phase() <= PAIRRESULT_LOAD) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    m_Title.Draw(nullptr);
    m_Base.Draw(nullptr);
    m_BannerSprite.Draw(nullptr);
    for (int32_t d = 0; d < 4; ++d) {
        m_Score[d].Draw(nullptr);
        m_Detail[d].sprite.Draw(nullptr);
        m_Rank[d].sprite.Draw(nullptr);
    }
    for (int32_t k = 0; k < 4; ++k) {
        m_TitleBacks[k].Draw(nullptr);
        m_TitlePlates[k].Draw();
    }
    m_Announce.Draw(nullptr);
    if (m_Base.IsVisible()) {
        FontPrint_Reset();
        FontPrint_SetPriority(3000);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetSize(28, 28);
        FontPrint_SetColor(0, 0, 0, 255);
        FontPrint_SetFont(1);
        for (int32_t d = 0; d < 4; ++d) {
            // The names sit on the anchors of the base, which Update has evaluated for this frame.
            // A position without an anchor or without player data stays blank.
            const SpriteElementValues* e = m_Base.GetElementValues(16 + d);
            const CPlayerData* p = Game_GetPosPlayerData(d);
            if (e == nullptr || p == nullptr) {
                continue;
            }
            char name[32];
            // The limit is the smaller of the buffer and the name field plus one byte for the
            // terminator, so the converted name fits in 32 bytes.
            results::PlainText(p->m_ICCardData.m_PlayerStatus.Name, name,
                               std::min(sizeof name, sizeof p->m_ICCardData.m_PlayerStatus.Name + 1));
            FontPrint_Printf(int32_t(e->x), int32_t(e->y), "%s", name);
        }
    }
    // The former layer comes back before the scene draws, since the scene selects a layer of its
    // own for each track.
    DrawLayer_Select(old);
    m_Scene.Draw();
}

void CVsPairYosenResult::Draw2()
{
    if (m_Phase.Phase() > PAIRRESULT_LOAD) {
        // This pass draws nothing itself; it steps the scene's tracks, with the same layers and
        // seat matrices as Update and Draw use.
        m_Scene.Step();
    }
}
