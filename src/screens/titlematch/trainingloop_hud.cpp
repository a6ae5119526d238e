// trainingloop_hud.cpp -- the training quiz loop's HUD (layout row 121): the mission panel, the
// set-cleared and level-up panels, the name plates, the clear-target lamps, the level, needed, best
// and current run figures, and the draw
#include "screens/titlematch/trainingloop.h"

#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "resource/databank.h"
#include "screens/flow/flowsprites.h"
#include "screens/titlematch/internal/trainingloop_parts.h"
#include "screens/titlematch/training.h"

using namespace trainingloop;

namespace {

// Puts the training figures and panels on the sprites of m_Hud, reading them fresh from
// Training_Module() at every call. A negative needed count selects the last level's display, where
// the best and current runs replace the level, target and lamps. MissionIn and LevelUpPanelIn only
// request a title plate by setting its shown flag to waiting; StepPlates then has to run each step
// to load it and make it follow its panel. Draw shows a plate only once that flag has reached 1.
constexpr int32_t kLayer = 61;
constexpr int32_t kLampElement = 33;

} // namespace

// ---- [hud]

void CTrainingQuizLoop::MissionIn()
{
    const TrainingModule& m = Training_Module();
    CSprite* mission = m_Hud.GetSprite(TRHUD_MISSION);
    CSprite* last = m_Hud.GetSprite(TRHUD_LAST_MISSION);
    if (mission == nullptr || last == nullptr) {
        return;
    }
    // Levels count from 0 but are displayed from 1, so level 4 reads as 5.
    if (m.needed >= 0) {
        ShowDigits(mission, 4, 2, m.level + 1);
        ShowDigits(mission, 8, 2, m.needed);
        ShowDigits(mission, 10, 2, m.clearTarget);
        FlowSprite_PlayOnce(mission, 3, 1, 1);
    } else {
        mission->SetVisible(0);
        FlowSprite_EvaluateAt(last, 3, m.level < TRAINING_LEVELS ? 0.0f : 1.0f);
        FlowSprite_PlayOnce(last, 0, 2, 1);
        // Asked for only from 0, so a plate already waiting or shown is not set up and faded in a
        // second time.
        if (m.level < TRAINING_LEVELS && m_iLastShown == 0) {
            m_iLastShown = kPlateWaiting;
        }
    }
}

void CTrainingQuizLoop::SetClearedPanelIn()
{
    const TrainingModule& m = Training_Module();
    CSprite* panel = m_Hud.GetSprite(TRHUD_CLEARED);
    if (panel == nullptr) {
        return;
    }
    // Without a needed count there are no sets to count, so a panel left from before is hidden
    // instead.
    if (m.needed < 0) {
        panel->SetVisible(0);
        return;
    }
    ShowDigits(panel, 3, 2, m.level + 1);
    ShowDigits(panel, 5, 2, m.clearTimes);
    // The sets still to clear: a target of 5 with 2 cleared shows 3. The counts are those at this
    // call, so clearTimes must be up to date before it.
    ShowDigits(panel, 7, 2, m.clearTarget - m.clearTimes);
    panel->SetAutoHide(0);
    FlowSprite_PlayOnce(panel, 0, 2, 1);
}

void CTrainingQuizLoop::LevelUpPanelIn()
{
    const TrainingModule& m = Training_Module();
    // Past the last part there is no icon to show: the course-complete panel comes instead, its
    // plate is requested and a visible run figure is closed.
    if (m.level >= TRAINING_LEVELS) {
        if (CSprite* complete = m_Hud.GetSprite(TRHUD_COMPLETE)) {
            FlowSprite_PlayOnce(complete, 0, 2, 1);
        }
        m_iGoalShown = kPlateWaiting;
        if (CSprite* run = m_Hud.GetSprite(TRHUD_RUN); run != nullptr && run->IsVisible()) {
            FlowSprite_Close(run, kRunOutClip);
        }
        return;
    }
    if (CSprite* panel = m_Hud.GetSprite(TRHUD_LEVEL_UP)) {
        panel->SetAutoHide(0);
        // The costume part's index serves as the time at which the clip is evaluated, which picks
        // the icon.
        FlowSprite_EvaluateAt(panel, 4, float(Training_CostumePartIndex(m.level, Training_IsOwnFemale() ? 1 : 0)));
        FlowSprite_PlayOnce(panel, 0, 1, 1);
    }
}

void CTrainingQuizLoop::StepPlates()
{
    m_OwnPlate.Update();
    if (Training_IsPair()) {
        m_PartnerPlate.Update();
    }
    struct Plate {
        CTitlePlate* plate;
        int32_t* shown;
        const char* bank;
        int32_t kind, panel, alphaElement, placeElement;
    };
    const Plate plates[2] = {
        {&m_GoalPlate, &m_iGoalShown, "titleplate_c", kPlateKindC, TRHUD_COMPLETE, 4, 4},
        {&m_LastPlate, &m_iLastShown, "titleplate_b", kPlateKindB, TRHUD_LAST_MISSION, 0, 20},
    };
    for (const Plate& p : plates) {
        // The flag stays at waiting, and is tried again each step, until the bank is loaded.
        if (*p.shown == kPlateWaiting && DataBankMgr_IsLoaded(p.bank) != 0) {
            // A title the title manager cannot show leaves the panel alone.
            *p.shown = p.plate->Set(TRAINING_COURSE_TITLE, p.kind, kPlatePriority, 1, 0) != 0 ? 1 : 0;
            if (*p.shown == 1) {
                p.plate->FadeIn(0);
            }
        }
        if (*p.shown != 1) {
            continue;
        }
        if (CSprite* panel = m_Hud.GetSprite(p.panel)) {
            if (const SpriteElementValues* a = panel->GetElementValues(p.alphaElement)) {
                // The top byte of the element's colour is its alpha: 0x80 gives 128 / 255, about
                // 0.5. Copying it each step keeps the plate fading with its panel.
                p.plate->m_fAlpha = float(a->colour >> 24 & 0xFFu) / 255.0f;
            }
            if (const SpriteElementValues* at = panel->GetElementValues(p.placeElement)) {
                p.plate->SetPos(at->x, at->y, 1.0f, 1.0f);
            }
        }
        p.plate->Update();
    }
}

// The shown clear lamps play the clip (their clear or their out), hidden at its end when asked.
void CTrainingQuizLoop::LampsPlay(int32_t clip, bool hide)
{
    for (int32_t i = 0; i < TRAINING_LAMPS; ++i) {
        CSprite* lamp = m_Hud.GetSprite(TRHUD_LAMP0 + i);
        // RedrawHud decides which lamps are visible; playing a clip on the others could bring back
        // lamps not yet reached.
        if (lamp == nullptr || !lamp->IsVisible()) {
            continue;
        }
        if (hide) {
            FlowSprite_Close(lamp, clip);
        } else {
            FlowSprite_PlayOnce(lamp, clip, -1);
        }
    }
}

void CTrainingQuizLoop::MissionOut()
{
    if (CSprite* mission = m_Hud.GetSprite(TRHUD_MISSION)) {
        FlowSprite_Close(mission, 2);
    }
    if (Training_Module().needed < 0) {
        if (CSprite* last = m_Hud.GetSprite(TRHUD_LAST_MISSION)) {
            FlowSprite_PlayOnce(last, 1);
        }
    }
}

// The kind doubles as the clip number on the remaining-answers sprite, so only 1 and 2 animate it;
// the other kinds just refresh the figures.
void CTrainingQuizLoop::RedrawHud(int32_t kind)
{
    const TrainingModule& m = Training_Module();
    // The sprites below are mostly used without a null check, so nothing may go past here before
    // the group is created.
    if (m_Hud.m_iCreated == 0) {
        return;
    }
    if (m.needed >= 0) {
        // The shown level starts at -1, so the first redraw always writes the digits; later ones
        // do so only on a change.
        if (m.level != m_iShownLevel) {
            ShowDigits(m_Hud.GetSprite(TRHUD_LEVEL), 3, 2, m.level + 1);
            m_iShownLevel = m.level;
        }
        ShowDigits(m_Hud.GetSprite(TRHUD_NEEDED), 3, 2, m.needed);
        CSprite* target = m_Hud.GetSprite(TRHUD_TARGET);
        // A single clear needs no lamps. The remainder below keeps the evaluated frame within 0 to
        // 10, matching the ten lamps.
        const int32_t lamps = m.clearTarget == 1 ? 0 : m.clearTarget;
        target->SetVisible(1);
        FlowSprite_EvaluateAt(target, 3, float(lamps % 11));
        if (m.clearTarget != m_iShownTarget) {
            m_iShownTarget = m.clearTarget;
        }
        CSprite* still = m_Hud.GetSprite(TRHUD_STILL);
        ShowDigits(still, 3, 2, m.needed - m.correct);
        if (kind == 1 || kind == 2) {
            FlowSprite_PlayOnce(still, kind, -1);
        }
        for (int32_t i = 0; i < TRAINING_LAMPS; ++i) {
            CSprite* lamp = m_Hud.GetSprite(TRHUD_LAMP0 + i);
            // Cleared sets and the one in progress are lit, the latter with clip 1. With a target
            // of 3 and 1 cleared, lamp 0 gets clip 0, lamp 1 gets clip 1 and lamp 2 stays hidden.
            const bool shown = i < lamps && i <= m.clearTimes;
            lamp->SetVisible(shown ? 1 : 0);
            if (shown) {
                // Lamps hang on every second element of the target sprite: 33, 35 and so on up to
                // 51.
                lamp->AttachTo(target, kLampElement + 2 * i);
                lamp->SetClip(i == m.clearTimes ? 1 : 0);
                lamp->SetLoop(1);
            }
        }
        return;
    }
    if (!m_iFrameSwitched) {
        m_iFrameSwitched = 1;
        FlowSprite_PlayOnce(m_Hud.GetSprite(TRHUD_FRAME), 1, -1);
    }
    ShowDigits(m_Hud.GetSprite(TRHUD_BEST), 3, 4, m.bestRun);
    // Kinds -1 and 1 leave the run's digits as they were last written.
    if (kind == 0 || kind == 2) {
        ShowDigits(m_Hud.GetSprite(TRHUD_RUN), 3, 4, m.correct);
    }
    CSprite* newBest = m_Hud.GetSprite(TRHUD_NEW_BEST);
    if (kind == 2) {
        FlowSprite_PlayOnce(newBest, 0, -1, 0);
    }
    // Placed after the announcement, so an empty run hides the mark even for kind 2.
    if (kind == 1 || m.correct == 0) {
        newBest->SetVisible(0);
    }
    // Clears what the ordinary levels showed, including the lamps at 8 to 17.
    for (int32_t i = TRHUD_LEVEL; i <= 18; ++i) {
        m_Hud.GetSprite(i)->SetVisible(0);
    }
}

void CTrainingQuizLoop::Draw()
{
    DrawLayer_Select(kLayer);
    // The flag lets the start voice play once, on the first draw in this state, although Draw runs
    // repeatedly.
    if (State() == TRLOOP_START && !m_iStartVoice) {
        m_iStartVoice = 1;
        if (Training_IsPair()) {
            PlayVoice("system_mirk/800000156.adx", 1277);
        } else if (Training_Module().mode == TRAINING_PAIR_FIXED) {
            PlayVoice("system_mirk/800000157.adx", 1278);
        } else {
            PlayVoice("system_mirk/400000003.adx", 331);
        }
    }
    if (Training_IsPair()) {
        // The even member's plate above, the odd one's below.
        const bool even = m_iMember % 2 == 0;
        // The place follows the member number's parity: member 0 sees its own plate above, member
        // 1 sees its own below.
        m_OwnPlate.Draw(even ? kPairUpperPlate : kPairLowerPlate);
        m_PartnerPlate.Draw(even ? kPairLowerPlate : kPairUpperPlate);
    } else {
        m_OwnPlate.Draw(kOwnPlatePlace);
    }
    if (m_iGoalShown == 1) {
        m_GoalPlate.Draw();
    }
    if (m_iLastShown == 1) {
        m_LastPlate.Draw();
    }
    // Drawn after the plates, with the dialogs and then the information bar following; changing
    // the calls changes the drawing order.
    m_Hud.Draw();
    if (m_iStartOpen) {
        SysDialog_Draw(&m_StartDialog);
    }
    if (m_iEndOpen) {
        SysDialog_Draw(&m_EndDialog);
    }
    if (m_pInfobar != nullptr && !Training_IsPair()) {
        m_pInfobar->Draw(kLayer);
    }
}
