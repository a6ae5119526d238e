// strongweak.cpp -- the strong and weak genre icons: appear, stay, disappear over each podium
#include "screens/doubles/strongweak.h"

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "displays/quizscreen/screenhelpers.h"
#include "displays/widgets/answertable.h"
#include "game/game.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"

namespace {

// Shows a strong or weak genre icon over each of four podiums. Show and Hide only pick the clip of
// one position's sprite; Update advances all four sprites once the bank is loaded, and Draw places
// the visible ones by their podium's matrix. The free functions forward to the single task and do
// nothing when there is none.
constexpr char kChart[] = "quiz_common_doubles/PXC/Wzv3_Doubles_TokuiNigateIcon";
constexpr char kTexture[] = "quiz_common_doubles/TEX/Wzv3_Doubles_TokuiNigateIcon";
constexpr char kStrongAnim[] = "quiz_common_doubles/PXA/Doubles_TokuiNigateIcon_TokuiGenre";
constexpr char kWeakAnim[] = "quiz_common_doubles/PXA/Doubles_TokuiNigateIcon_NigateGenre";
constexpr int32_t kPriority = 5000;
constexpr int32_t kLayer = 49;
constexpr int32_t kClipAppear = 0, kClipLeave = 1, kClipShown = 2;
constexpr float kSideX = 5.8f, kUpY = 14.0f, kScale = 0.6f;

bool InRange(int32_t position) { return position >= 0 && position < 4; }

} // namespace

CDoublesStrongWeak::CDoublesStrongWeak(PnTask* parent) : CScreenTask(parent)
{
    for (Icon& icon : m_Icons) {
        // Sprites start hidden, and Draw and Hide skip hidden ones, so a position stays empty
        // until its first Show.
        icon.sprite.SetVisible(0);
    }
}

void CDoublesStrongWeak::Update()
{
    if (m_iReady == 0) {
        if (!m_Bank.IsLoaded()) {
            return;
        }
        for (int32_t i = 0; i < 4; ++i) {
            // Draw looks up the podium by this number, so it must be set before m_iReady lets Draw
            // run.
            m_Icons[i].position = i;
        }
        m_iReady = 1;
    }
    const float dt = FrameTimer_GetFrameDelta();
    for (Icon& icon : m_Icons) {
        icon.sprite.Update(dt);
        icon.sprite.Evaluate(0);
    }
}

void CDoublesStrongWeak::Show(int32_t position, int32_t kind)
{
    if (!InRange(position) || (kind != 0 && kind != 1)) {
        return;
    }
    const int32_t type = kind == 0 ? DOUBLESICON_STRONG : DOUBLESICON_WEAK;
    Icon& icon = m_Icons[position];
    CSprite& s = icon.sprite;
    // Repeating a request for an icon that is appearing or shown does not restart it. One that is
    // leaving, or is of the other type, falls through and is set up anew.
    if (s.IsVisible() && icon.type == type && (s.GetClip() == kClipAppear || s.GetClip() == kClipShown)) {
        return;
    }
    s.Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa(type == DOUBLESICON_STRONG ? kStrongAnim : kWeakAnim),
            DataBankMgr_GetTex(kTexture), 1, 1.0f, kPriority);
    icon.type = type;
    s.SetAutoHide(0);
    // The appear clip leads into the shown clip, which Show's early return and Hide both recognise
    // by number.
    s.PlayFromStart(kClipAppear, kClipShown, 0);
    DebugLog("DoublesStrongWeak: position %d shows the %s genre", int(position), kind == 0 ? "strong" : "weak");
}

void CDoublesStrongWeak::Hide(int32_t position)
{
    if (!InRange(position)) {
        return;
    }
    CSprite& s = m_Icons[position].sprite;
    // An icon already on its leave clip is left alone, so repeated Hide calls do not restart the
    // animation.
    if (s.IsVisible() && s.GetClip() != kClipLeave) {
        s.PlayFromStart(kClipLeave, -1, 1);
    }
}

void CDoublesStrongWeak::Draw()
{
    if (m_iReady == 0) {
        return;
    }
    const QuizDrawScope scope(kLayer);
    for (const Icon& icon : m_Icons) {
        if (!icon.sprite.IsVisible()) {
            continue;
        }
        const jbMatrix* podium = TableDspMgr_GetTableMatrix(Game_PosToMemberNo(icon.position));
        jbMatrix m;
        if (podium != nullptr) {
            m = *podium;
        } else {
            // Without a table matrix the icon is placed from the origin instead of from a podium.
            jbIdentityMatrix(&m);
        }
        // Odd positions shift by +5.8 and even ones by -5.8, so positions 0 and 1 lean to opposite
        // sides. The shift is applied while the matrix is still unscaled; the 0.6 scale follows.
        jbTranslateMatrixLocal(&m, (icon.position & 1) != 0 ? kSideX : -kSideX, kUpY, 0.0f);
        jbScaleMatrixRows(&m, kScale, kScale, kScale);
        const_cast<CSprite&>(icon.sprite).DrawAt(&m);
    }
}

void DoublesStrongWeak_Create(PnTask* parent) { CDoublesStrongWeak::Create(parent); }

void DoublesStrongWeak_Delete() { CDoublesStrongWeak::Delete(); }

int32_t DoublesStrongWeak_IsDeleted() { return CDoublesStrongWeak::Get() == nullptr ? 1 : 0; }

CDoublesStrongWeak* DoublesStrongWeak_Get() { return CDoublesStrongWeak::Get(); }

void DoublesStrongWeak_Show(int32_t position, int32_t kind)
{
    if (CDoublesStrongWeak* icons = CDoublesStrongWeak::Get()) {
        icons->Show(position, kind);
    }
}

void DoublesStrongWeak_Hide(int32_t position)
{
    if (CDoublesStrongWeak* icons = CDoublesStrongWeak::Get()) {
        icons->Hide(position);
    }
}
