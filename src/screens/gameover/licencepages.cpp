// licencepages.cpp -- the promotion exam's pages: the exam result with its stamps, verdict and the
// new pro rank; the announcement of an exam and the notice that an exam needs a higher league
#include <cstdio>

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "screens/flow/flowscreens.h"
#include "screens/gameover/internal/pagekit.h"
#include "screens/gameover/internal/resultkit.h"
#include "screens/gameover/resultpages.h"
#include "screens/gameover/resultwidgets.h"

using namespace gameover;

namespace {

// Runs the licence exam's pages. The result page steps through the rows of kStates, from the last
// stamp to the verdict, the slide-out and, on a pass, the pro sprite with the player's name. The
// two notices share one clip scheme: clip 0 brings the sprite in, clip 1 takes it out, and the end
// of clip 1 sets m_iDone. CLicenceTestNotice owns one notice and forwards to it, and
// LicenceTestNotice_IsEnd reports that flag. Sprites advance before the state rows run, so a step
// that tests IsEnd sees the clip as it stands in that frame.
constexpr int32_t kContentFrame[10] = {5, 6, 7, 8, 9, 0, 1, 2, 3, 4};
// Both count from the notice's start, so the second row of kNoticePhases gets the difference, 300
// - 60 = 240 frames.
constexpr float kNoticeFrames = 300.0f, kNoticeSkipAfter = 60.0f;

struct Call {
    const char* path;
    // Handed to PlayVoice together with the path, so the two must be changed as a pair.
    int32_t column;
};
// The announcer by level: the announcement and the pass.
constexpr Call kStartCalls[10] = {{"system_mirk/700000207.adx", 1065}, {"system_mirk/700000208.adx", 1066},
                                  {"system_mirk/700000209.adx", 1067}, {"system_mirk/700000210.adx", 1068},
                                  {"system_mirk/700000211.adx", 1069}, {"system_mirk/400000204.adx", 532},
                                  {"system_mirk/400000205.adx", 533},  {"system_mirk/400000206.adx", 534},
                                  {"system_mirk/700000024.adx", 882},  {"system_mirk/400000207.adx", 535}};
// Indexed by level - 1 like kStartCalls, so both tables need ten entries in level order.
constexpr Call kPassCalls[10] = {{"system_mirk/700000212.adx", 1070}, {"system_mirk/700000213.adx", 1071},
                                 {"system_mirk/700000214.adx", 1072}, {"system_mirk/700000215.adx", 1073},
                                 {"system_mirk/700000216.adx", 1074}, {"system_mirk/400000209.adx", 537},
                                 {"system_mirk/400000210.adx", 538},  {"system_mirk/400000211.adx", 539},
                                 {"system_mirk/700000025.adx", 883},  {"system_mirk/400000212.adx", 540}};

// Levels count from 1 and the table from 0: level 6 plays calls[5]. A level outside 1 to 10 stays
// silent instead of reading past the table.
void LevelCall(const Call* calls, int32_t level)
{
    if (level >= 1 && level <= 10) {
        PlayVoice(calls[level - 1].path, calls[level - 1].column);
    }
}

// Clamps twice: the level so that the parameter is asked for 0 to 9 (level 0 reads entry 0, level
// 12 entry 9), and the answer so that it can index kContentFrame directly.
int32_t ContentsOf(int32_t level) { return Clamp(GameParam_GetLicenceTestContents(Clamp(level - 1, 0, 9)), 0, 9); }

} // namespace

// Code 3 passes under any contents. Code 2 passes from contents 5 up, so the same history entry
// can be a pass in one exam and a fail in another.
int32_t LicenceTest_StampPasses(int32_t contents, int32_t code)
{
    return code == 3 || (contents >= 5 && code == 2) ? 1 : 0;
}

// ---- the exam result

CLicenceTestResult::CLicenceTestResult(PnTask* parent, int32_t level, int32_t verdict)
    : CPhaseTask(parent), m_iLevel(level), m_iVerdict(verdict)
{
    CPlayerData* p = Game_GetMyPlayerData();
    if (p != nullptr) {
        // At least 1, because Stamp() and the loops below use m_iStamps - 1 as an index, and at
        // most 5, the number of stamp sprites.
        m_iStamps = Clamp(p->m_ICCardData.m_PlayerStatus.LicencePlayNum, 1, 5);
        m_iContents = ContentsOf(level);
        // The history is read backwards: with three stamps, stamp 0 takes entry 2 and stamp 2
        // takes entry 0. Entry 0 thus lands on the last stamp, the one that Stamp() reveals.
        for (int32_t i = 0; i < m_iStamps; ++i) {
            m_aPassed[i] =
                LicenceTest_StampPasses(m_iContents, p->m_ICCardData.m_PlayData.GetHistory(m_iStamps - 1 - i));
        }
    }
    TotalSprite(&m_Main, "TotalResult_LicenceTest_02", 2, 5000);
    m_Main.SetVisible(1);
    m_Main.SetPriority(4000);
    WzMisc::DrawSpriteCell(&m_Main, 3, level - 1);
    // The cells are stored in another order than the contents values: contents 0 shows cell 5 and
    // contents 5 shows cell 0.
    WzMisc::DrawSpriteCell(&m_Main, 4, kContentFrame[m_iContents]);
    m_Main.SetClip(0);
    m_Main.SetFrame(0.0f);
    m_Main.SetNextClip(2);
    for (int32_t i = 0; i < 5; ++i) {
        CSprite* s = &m_Stamp[i];
        TotalSprite(s, "TotalResult_LicenceTest_Stamp", 1, 3998);
        s->AttachTo(&m_Main, 34 + i);
        // Slots past the count are attached but go no further; Update and Draw also stop at
        // m_iStamps.
        if (i >= m_iStamps) {
            continue;
        }
        s->SetVisible(1);
        // Value 2 marks a fail; a pass is 0 from contents 5 up and 1 below that.
        ValueClip(s, 2, m_aPassed[i] == 0 ? 2 : m_iContents >= 5 ? 0 : 1);
        // Earlier stamps stand in looping clip 1 from the start. The last one gets clip 0 and
        // stays hidden until Stamp() shows it with its sound.
        if (i < m_iStamps - 1) {
            s->SetClip(1);
            s->SetFrame(0.0f);
            s->SetLoop(1);
        } else {
            PlayClip(s, 0, 0);
            s->SetVisible(0);
        }
    }
    TotalSprite(&m_Pro, "TotalResult_RankUp_Pro", 0, 3990);
    // The pro sprite gets its level and clip on a pass only, the one verdict for which SlidOut()
    // makes it visible.
    if (verdict == 0) {
        WzMisc::DrawSpriteCell(&m_Pro, 1, level - 1);
        PlayClip(&m_Pro, 0, 0);
    }
    m_Pro.SetVisible(0);
    PlaySe("se/yoro_window.adx", 516);
}

CLicenceTestResult::~CLicenceTestResult() = default;

// Starts clip 1 together with the state, because SlidOut() waits for the end of whatever clip
// m_Main is playing.
void CLicenceTestResult::SlideOut()
{
    PlaySe("se/slide_out.adx", 499);
    PlayClip(&m_Main, 1, 0);
    ChangePhase(kStates, LICENCERESULT_SLIDE_OUT);
}

void CLicenceTestResult::Close()
{
    // Compares by order, so the states before the slide-out must keep lower numbers. Closing early
    // skips the stamp or the verdict, but a pass still shows the pro sprite, since SlidOut() looks
    // at m_iVerdict itself. Once sliding, a further close does nothing.
    if (m_Phase.Phase() < LICENCERESULT_SLIDE_OUT) {
        SlideOut();
    }
}

void CLicenceTestResult::Update()
{
    const float dt = FrameTimer_GetFrameDelta();
    m_Main.Update(dt);
    m_Main.Evaluate(0);
    m_Pro.Update(dt);
    m_Pro.Evaluate(0);
    for (int32_t i = 0; i < m_iStamps; ++i) {
        m_Stamp[i].Update(dt);
        m_Stamp[i].Evaluate(0);
    }
    RunRows(kStates);
}

// Each row: the state, its name, its frames, the state after, its step each frame (a row whose state
// after is its own branches in its step once its frames have passed). The timer counts each frame
// before the step: the stamp's "more than 120" from the page's first update is 119 here (the first
// update not counted yet), the judge's, entered by a step, one to one. LICENCERESULT_DONE: none.
const ScreenPhase<CLicenceTestResult> CLicenceTestResult::kStates[5] = {
    {LICENCERESULT_STAMP, "stamp", 119.0f, LICENCERESULT_JUDGE, &CLicenceTestResult::Stamp},
    {LICENCERESULT_JUDGE, "judge", 240.0f, LICENCERESULT_JUDGE, &CLicenceTestResult::Judge},
    {LICENCERESULT_VERDICT, "verdict", 0.0f, LICENCERESULT_SLIDE_OUT, &CLicenceTestResult::VerdictShown},
    {LICENCERESULT_SLIDE_OUT, "slide out", 0.0f, LICENCERESULT_PRO, &CLicenceTestResult::SlidOut},
    {LICENCERESULT_PRO, "pro", 0.0f, LICENCERESULT_DONE, &CLicenceTestResult::ProShown},
};

// The last stamp as the stamp's frames end (an early close goes on without it).
void CLicenceTestResult::Stamp()
{
    if (RowOver()) {
        m_Stamp[m_iStamps - 1].SetVisible(1);
        PlaySe("se/367_license_stamp.adx", 49);
    }
}

// Passed and failed show their verdict; an exam that goes on slides out at once.
void CLicenceTestResult::Judge()
{
    if (!RowOver()) {
        return;
    }
    // Verdict 0 is a pass with clip 5 and 1 is a fail with clip 6; any other value skips the
    // verdict state.
    if (m_iVerdict == 0) {
        PlaySe("se/Extra_Shoukaku.adx", 245);
        PlayVoice("system_mirk/400000005.adx", 333);
        PlayClip(&m_Main, 5, 0);
        ChangePhase(kStates, LICENCERESULT_VERDICT);
    } else if (m_iVerdict == 1) {
        PlaySe("se/Extra_Shippai.adx", 244);
        PlayClip(&m_Main, 6, 0);
        ChangePhase(kStates, LICENCERESULT_VERDICT);
    } else {
        SlideOut();
    }
}

// The row has no frames of its own: the end of clip 5 or 6, started by Judge(), decides when the
// page slides out.
void CLicenceTestResult::VerdictShown()
{
    if (m_Main.IsEnd() != 0) {
        SlideOut();
    }
}

// A pass shows the pro's licence.
void CLicenceTestResult::SlidOut()
{
    if (m_Main.IsEnd() != 0) {
        if (m_iVerdict == 0) {
            PlaySe("se/434_license_recog.adx", 89);
            LevelCall(kPassCalls, m_iLevel);
            m_Pro.SetVisible(1);
            ChangePhase(kStates, LICENCERESULT_PRO);
        } else {
            ChangePhase(kStates, LICENCERESULT_DONE);
        }
    }
}

// GoOn moves to the state after in the row, LICENCERESULT_DONE, which has no row and so no step.
void CLicenceTestResult::ProShown()
{
    if (m_Pro.IsEnd() != 0) {
        GoOn();
    }
}

void CLicenceTestResult::Draw()
{
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kResultLayer);
    m_Main.Draw(nullptr);
    // The stamps take their colour from element 32 of the main sprite, so they fade along with it.
    // Without that element's state they are not drawn.
    if (const SpriteElementState* st = m_Main.GetElementState(32)) {
        for (int32_t i = 0; i < m_iStamps; ++i) {
            ColourFrom(&m_Stamp[i], st);
            m_Stamp[i].Draw(nullptr);
        }
    }
    m_Pro.Draw(nullptr);
    const CPlayerData* p = Game_GetMyPlayerData();
    const SpriteElementValues* at = m_Pro.GetElementValues(69);
    // The name follows element 69 of the pro sprite and is left out while the sprite or that
    // element is hidden.
    if (m_Pro.IsVisible() != 0 && p != nullptr && at != nullptr && at->hide == 0) {
        const SpriteElementState* st = m_Pro.GetElementState(69);
        char name[17];
        // Cuts the name to 16 bytes, which with the terminator fills the buffer.
        std::snprintf(name, sizeof(name), "%.16s", p->m_ICCardData.m_PlayerStatus.Name);
        FontPrint_Reset();
        FontPrint_SetFont(1);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetSize(32, 32);
        FontPrint_SetMaxColumns(12);
        FontPrint_SetPriority(m_Pro.GetPriority() - 2);
        // Black text with the alpha of the element, taken from the top byte: 0x80FFFFFF gives 128.
        // Without a state it is opaque.
        FontPrint_SetColor(0, 0, 0, st != nullptr ? int32_t(st->colour >> 24) : 255);
        // The name goes through "%s", so a percent sign in it is printed and not read as a format.
        FontPrint_Printf(int32_t(at->x), int32_t(at->y), "%s", name);
    }
    DrawLayer_Select(old);
}

void LicenceTestResult_Close(CLicenceTestResult* page)
{
    if (page != nullptr) {
        page->Close();
    }
}

// ---- the notices

enum : int32_t { LNOTICE_SHOWN, LNOTICE_SKIPPABLE, LNOTICE_CLOSING };

// Its timer counted after its check, from its construction (before its first frame): a skip closes
// it once the timer is above 60 (the check late in the frame that ends the first row, its 62nd), and
// it closes by itself once above 300 (in its 302nd: the second row's frames count from the 62nd on).
const ScreenPhase<CLicenceNotice> kNoticePhases[] = {
    {LNOTICE_SHOWN, "shown", kNoticeSkipAfter, LNOTICE_SKIPPABLE, nullptr},
    {LNOTICE_SKIPPABLE, "skippable", AtFrames(kNoticeFrames - kNoticeSkipAfter), LNOTICE_CLOSING, nullptr, nullptr,
     nullptr, &CLicenceNotice::SkipCheck},
    {LNOTICE_CLOSING, "closing", 0.0f, LNOTICE_CLOSING, nullptr, &CLicenceNotice::Closed},
};

void CLicenceNotice::Step()
{
    const float dt = FrameTimer_GetFrameDelta();
    m_Sprite.Update(dt);
    m_Sprite.Evaluate(0);
    RunRows(kNoticePhases);
    // Clip 1 is the slide-out. A sprite without an animation counts as ended too, so the notice
    // does not wait for an end that cannot come.
    if (m_Sprite.GetClip() == 1 && (m_Sprite.IsEnd() != 0 || m_Sprite.GetAnimation() == nullptr)) {
        m_iDone = 1;
    }
}

// Hooked to the skippable row alone, so the skip is not asked for during the first 60 frames.
void CLicenceNotice::SkipCheck()
{
    if (SkipBar_CheckSkip() != 0) {
        GoOn();
    }
}

void CLicenceNotice::SlideOut()
{
    // A slide-out already running is left alone, so its sound and clip do not begin again.
    if (m_Sprite.GetClip() != 1) {
        PlaySe("se/slide_out.adx", 499);
        PlayClip(&m_Sprite, 1, 0);
    }
}

CLicenceNoticeStart::CLicenceNoticeStart(int32_t level) : CLicenceNotice(level)
{
    TotalSprite(&m_Sprite, "TotalResult_LicenceTest_01", 2, 5000);
    m_Sprite.SetVisible(1);
    m_Sprite.SetPriority(4000);
    WzMisc::DrawSpriteCell(&m_Sprite, 3, level - 1);
    // The parameter is read only when both the player and the parameters exist. Otherwise contents
    // 2 stands in, which shows cell 7.
    const int32_t c = Game_GetMyPlayerData() != nullptr && g_pGameParam != nullptr ? ContentsOf(level) : 2;
    WzMisc::DrawSpriteCell(&m_Sprite, 4, kContentFrame[c]);
    PlayClip(&m_Sprite, 0, 0);
    m_Sprite.SetNextClip(2);
    LevelCall(kStartCalls, level);
    PlaySe("se/Extra_Challenge.adx", 240);
}

void CLicenceNoticeStart::Draw() { m_Sprite.Draw(nullptr); }

CLicenceNoticeNoQualify::CLicenceNoticeNoQualify(int32_t level) : CLicenceNotice(level)
{
    m_iMinLeague = GameParam_GetLicenceTestMinLeague(TableIndex(level - 1, 0, 9));
    const int32_t group = Game_GetMyPlayerData() != nullptr ? PlayerStatus::GetLeagueGroup(m_iMinLeague) : 0;
    TotalSprite(&m_Sprite, "TotalResult_TestShikakuNashi", 2, 5000);
    m_Sprite.SetVisible(1);
    m_Sprite.SetPriority(3990);
    // Slot 3 takes the league group here and slot 4 the level, whereas the start notice puts the
    // level in slot 3.
    WzMisc::DrawSpriteCell(&m_Sprite, 3, group);
    WzMisc::DrawSpriteCell(&m_Sprite, 4, level - 1);
    PlayClip(&m_Sprite, 0, 0);
    m_Sprite.SetNextClip(2);
    ResultLeaguePlate_Init(m_Plate);
    // Reads the sprite's priority, so it must follow SetPriority above: 3990 puts the plate at
    // 3988.
    ResultLeaguePlate_Setup(m_Plate, m_Sprite.GetPriority() - 2);
    ResultLeaguePlate_Show(m_Plate, m_iMinLeague);
    PlaySe("se/slide_in.adx", 498);
}

// Releases the plate that the constructor set up.
CLicenceNoticeNoQualify::~CLicenceNoticeNoQualify() { ResultLeaguePlate_Release(m_Plate); }

void CLicenceNoticeNoQualify::Update()
{
    ResultLeaguePlate_Update(m_Plate);
    Step();
}

void CLicenceNoticeNoQualify::Draw()
{
    if (m_Sprite.IsVisible() != 0) {
        const SpriteElementValues* at = m_Sprite.GetElementValues(39);
        const SpriteElementState* st = m_Sprite.GetElementState(37);
        if (at != nullptr) {
            if (st != nullptr) {
                const uint32_t c = st->colour;
                // The top byte goes first, then the other three from the lowest up, each scaled to
                // 0 to 1: 0x80FF0000 gives about 0.5, 0, 0, 1.
                ResultLeaguePlate_SetColor(m_Plate, float(c >> 24) / 255.0f, float(c & 0xFF) / 255.0f,
                                           float((c >> 8) & 0xFF) / 255.0f, float((c >> 16) & 0xFF) / 255.0f);
            }
            jbMatrix unit, m;
            jbIdentityMatrix(&unit);
            // The plate is no attached sprite, so it is moved to element 39 by hand in each draw.
            // Without that element the plate is left out and the notice is still drawn.
            jbTranslateMatrixXYZ(&m, &unit, at->x, at->y, 0.0f);
            ResultLeaguePlate_Draw(m_Plate, &m);
        }
    }
    m_Sprite.Draw(nullptr);
}

// A kind other than 0 or 1 creates no notice; the methods below allow for that.
CLicenceTestNotice::CLicenceTestNotice(PnTask* parent, int32_t kind, int32_t level) : PnTask(parent)
{
    if (kind == 0) {
        m_pNotice = new CLicenceNoticeStart(level);
    } else if (kind == 1) {
        m_pNotice = new CLicenceNoticeNoQualify(level);
    }
}

CLicenceTestNotice::~CLicenceTestNotice() { delete m_pNotice; }

void CLicenceTestNotice::Update()
{
    if (m_pNotice != nullptr) {
        m_pNotice->Update();
    }
}

void CLicenceTestNotice::Draw()
{
    if (m_pNotice == nullptr) {
        return;
    }
    // The layer selected before is put back afterwards, so later drawing is not left on the result
    // layer.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kResultLayer);
    m_pNotice->Draw();
    DrawLayer_Select(old);
}

// A missing holder or notice counts as ended, so a caller that waits for the end is not held up.
int32_t LicenceTestNotice_IsEnd(CLicenceTestNotice* holder)
{
    return holder == nullptr || holder->m_pNotice == nullptr || holder->m_pNotice->m_iDone != 0 ? 1 : 0;
}

void LicenceTestNotice_Close(CLicenceTestNotice* holder)
{
    if (holder != nullptr && holder->m_pNotice != nullptr) {
        holder->m_pNotice->Close();
    }
}
