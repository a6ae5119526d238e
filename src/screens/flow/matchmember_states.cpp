// matchmember_states.cpp -- the matched-members screen's states: the table of its phases and their
// steps, from the fade to the slide-out
//
//   0 fade; 1 map and trophy; 2; 20-23 explanation window; 24-27 mission window; 3 plates; 4;
//   28-31 mission marks; 5 trophy layers; 6 class or exam; 7-9 title and voices; 10-13 count-up;
//   14-17 league information; 18 slide-out; 19 done
#include "screens/flow/matchmember.h"

#include <cstdio>

#include "displays/quizscreen/screenhelpers.h"
#include "render/modules/modelobj.h"
#include "render/sprites/screenfade.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/flowsprites.h"
#include "screens/flow/internal/matchmember_parts.h"

using namespace matchmember;

namespace {

// Plays the matched-members presentation as a table of timed states. A state's leave starts the
// sprites, model layers and sounds that the following states hold on screen, while a step can
// choose the next state itself through ChangePhase. The state numbers are not the order of play:
// the map is followed by the explanation and mission windows (20-27), then the plates and the
// marks, and from 5 on the trophy, the class or exam, the count-up and the slide-out. The branches
// read the window flags, the members' ranks, the licence, the count-up flag and m_iKind, so these
// must be set before their state is reached.
constexpr float kSkipX = 932.0f, kSkipY = 688.0f;
// A window left alone stays up for 480 frames, 8 seconds at 60 frames a second.
constexpr float kWindowFrames = 480.0f;
constexpr char kNoMember[] = "該当プレイヤー無し";

} // namespace

// ---- the states
//
// Each state with its frames and the state after; the runner counts the frame after the step and the
// touch (CMatchMember::Update). What a state does as its frames end is its leave; a state of "next
// frame" goes on in the frame after the one it was entered in; the checks and the count's hold
// choose the state after in their steps, the count ends with its count-up.

const ScreenPhase<CMatchMember> CMatchMember::kPhases[] = {
    {MATCHMEMBER_FADE, "fade", kNextFrame, MATCHMEMBER_MAP, nullptr, nullptr, &CMatchMember::FadeIn},
    {MATCHMEMBER_MAP, "map", 10.0f, MATCHMEMBER_MAP_SET, nullptr, nullptr, &CMatchMember::ShowMap},
    {MATCHMEMBER_MAP_SET, "map set", 50.0f, MATCHMEMBER_EXPLAIN_CHECK, nullptr, nullptr, &CMatchMember::SetMap},
    {MATCHMEMBER_PLATES, "plates", 60.0f, MATCHMEMBER_PLATES_SHOWN, nullptr, nullptr, &CMatchMember::ShowPlates},
    {MATCHMEMBER_PLATES_SHOWN, "plates shown", 120.0f, MATCHMEMBER_MARKS_CHECK, nullptr},
    {MATCHMEMBER_TROPHY, "trophy", kNextFrame, MATCHMEMBER_CLASS, nullptr, nullptr, &CMatchMember::ShowTrophy},
    {MATCHMEMBER_CLASS, "class", 120.0f, MATCHMEMBER_TITLE, nullptr, nullptr, &CMatchMember::ClassOrExam},
    {MATCHMEMBER_TITLE, "title", 60.0f, MATCHMEMBER_LEAGUE_VOICE, nullptr, nullptr, &CMatchMember::TitleSound},
    {MATCHMEMBER_LEAGUE_VOICE, "league voice", 30.0f, MATCHMEMBER_MASTER_VOICE, nullptr, nullptr,
     &CMatchMember::LeagueVoice},
    {MATCHMEMBER_MASTER_VOICE, "master voice", 60.0f, MATCHMEMBER_COUNT_START, nullptr, nullptr,
     &CMatchMember::MasterVoice},
    {MATCHMEMBER_COUNT_START, "count start", kNextFrame, MATCHMEMBER_COUNT_START, &CMatchMember::StartCount},
    {MATCHMEMBER_COUNT, "count", 0.0f, MATCHMEMBER_COUNT_DONE, &CMatchMember::CountStep},
    {MATCHMEMBER_COUNT_DONE, "count done", 0.0f, MATCHMEMBER_COUNT_HOLD, &CMatchMember::CountDone},
    {MATCHMEMBER_COUNT_HOLD, "count hold", 120.0f, MATCHMEMBER_COUNT_HOLD, &CMatchMember::CountHold},
    {MATCHMEMBER_INFO, "info", 120.0f, MATCHMEMBER_INFO_VOICE, nullptr, nullptr, &CMatchMember::ShowLeagueInfo},
    {MATCHMEMBER_INFO_VOICE, "info voice", 60.0f, MATCHMEMBER_INFO_HOLD, nullptr, nullptr, &CMatchMember::InfoVoice},
    {MATCHMEMBER_INFO_HOLD, "info hold", 120.0f, MATCHMEMBER_INFO_DONE, nullptr},
    {MATCHMEMBER_INFO_DONE, "info done", kNextFrame, MATCHMEMBER_SLIDE_OUT, nullptr},
    {MATCHMEMBER_SLIDE_OUT, "slide out", 90.0f, MATCHMEMBER_DONE, nullptr, nullptr, &CMatchMember::SlideOut},
    {MATCHMEMBER_DONE, "done", 60.0f, MATCHMEMBER_DONE, &CMatchMember::DoneStep},
    {MATCHMEMBER_EXPLAIN_CHECK, "explain check", kNextFrame, MATCHMEMBER_EXPLAIN_CHECK, &CMatchMember::ExplainCheck},
    {MATCHMEMBER_EXPLAIN_OPEN, "explain open", 20.0f, MATCHMEMBER_EXPLAIN, nullptr, nullptr,
     &CMatchMember::OpenInfoWindow},
    {MATCHMEMBER_EXPLAIN, "explain", kWindowFrames, MATCHMEMBER_EXPLAIN_CLOSE, nullptr, nullptr,
     &CMatchMember::PressYes},
    {MATCHMEMBER_EXPLAIN_CLOSE, "explain close", 15.0f, MATCHMEMBER_MISSION_CHECK, nullptr, nullptr,
     &CMatchMember::CloseWindow},
    {MATCHMEMBER_MISSION_CHECK, "mission check", kNextFrame, MATCHMEMBER_MISSION_CHECK, &CMatchMember::MissionCheck},
    {MATCHMEMBER_MISSION_OPEN, "mission open", 20.0f, MATCHMEMBER_MISSION, nullptr, nullptr,
     &CMatchMember::OpenInfoWindow},
    {MATCHMEMBER_MISSION, "mission", kWindowFrames, MATCHMEMBER_MISSION_CLOSE, nullptr, nullptr,
     &CMatchMember::PressYes},
    {MATCHMEMBER_MISSION_CLOSE, "mission close", 15.0f, MATCHMEMBER_PLATES, nullptr, nullptr,
     &CMatchMember::CloseWindow},
    {MATCHMEMBER_MARKS_CHECK, "marks check", 60.0f, MATCHMEMBER_MARKS_CHECK, &CMatchMember::MarksCheck},
    {MATCHMEMBER_MARKS, "marks", kNextFrame, MATCHMEMBER_MARKS_SHOWN, nullptr, nullptr, &CMatchMember::ShowMarks},
    {MATCHMEMBER_MARKS_SHOWN, "marks shown", 180.0f, MATCHMEMBER_MARKS_CLOSE, &CMatchMember::MarksShown, nullptr,
     &CMatchMember::CloseMarks},
    {MATCHMEMBER_MARKS_CLOSE, "marks close", kNextFrame, MATCHMEMBER_TROPHY, nullptr},
};

void CMatchMember::FadeIn() { ScreenFade_Start(1, 1, 8.0f); }

// Runs as the map state's 10 frames end, so the map's sounds and layers start after the fade has
// begun. The trophy's layer depends on league and kind: league 2 gives layer 42, or 92 for kind 3.
void CMatchMember::ShowMap()
{
    FlowSound_PlaySe("se/Q_Logo_Turn.adx", 335);
    FlowSound_PlaySe("se/NihonMap.adx", 321);
    ModelLayer(m_pMapModel, 30, 100);
    ModelLayer(m_pTrophyModel, m_league + 40 + (m_iKind == 3 ? 50 : 0), 101);
    // Without a mission the title sprite is never opened here and stays hidden. With one, kinds 8
    // and 9 have title frames of their own and the other kinds share frame 0.
    if (m_iMission[0] != 0) {
        const int32_t kind = m_iMission[2];
        FlowSprite_EvaluateAt(&m_MissionTitle, 3, kind == 8 ? 2.0f : kind == 9 ? 1.0f : 0.0f);
        FlowSprite_EvaluateAt(&m_MissionTitle, 4, m_iMission[1] != 0 ? 1.0f : 0.0f);
        FlowSprite_Open(&m_MissionTitle, 0, 2);
    }
}

// Moves layer 30, which ShowMap started with 100, on to 101, so it has to come after ShowMap.
void CMatchMember::SetMap() { ModelValue(m_pMapModel, 30, 101); }

// The row names itself as its successor, so this step has to change the state; with no explanation
// window it goes straight to the mission's check.
void CMatchMember::ExplainCheck()
{
    if (RowOver()) {
        ChangePhase(kPhases, m_bExplainWindow != 0 ? MATCHMEMBER_EXPLAIN_OPEN : MATCHMEMBER_MISSION_CHECK);
    }
}

// The explanation's or the mission's window, by the state it opens from.
void CMatchMember::OpenInfoWindow()
{
    // Both opening rows share this leave, and the phase still holds the opening state while it
    // runs; that is how the mission's window gets frame 1 and the explanation's frame 0.
    OpenWindow(m_Phase.Phase() == MATCHMEMBER_MISSION_OPEN ? 1 : 0);
    SkipBar_Open(2000, kSkipX, kSkipY);
}

void CMatchMember::MissionCheck()
{
    if (RowOver()) {
        ChangePhase(kPhases, m_bMissionWindow != 0 ? MATCHMEMBER_MISSION_OPEN : MATCHMEMBER_PLATES);
    }
}

// Waits out its 60 frames, then shows the marks if at least one member has a rank other than 0.
// Ranks of 0, 0, 2, 0 lead to the marks; four zeros store the no-player text and skip to the
// trophy.
void CMatchMember::MarksCheck()
{
    if (!RowOver()) {
        return;
    }
    bool any = false;
    for (const int32_t r : m_iMissionRank) {
        any = any || r != 0;
    }
    if (any) {
        ChangePhase(kPhases, MATCHMEMBER_MARKS);
    } else {
        std::snprintf(m_szTitle, sizeof(m_szTitle), "%s", kNoMember);
        ChangePhase(kPhases, MATCHMEMBER_TROPHY);
    }
}

void CMatchMember::MarksShown()
{
    // The step runs every frame, so the flag keeps the sound to one play. The test is for more
    // than 60 because the frame count is a float and need not land on 60 exactly.
    if (m_Phase.Frames() > 60.0f && m_bMarkSound == 0) {
        m_bMarkSound = 1;
        FlowSound_PlaySe("se/hande.adx", 412);
    }
}

void CMatchMember::CloseMarks()
{
    FlowSprite_PlayOnce(&m_MissionTitle, 6);
    // Auto-hide takes the title away after its closing clip; hiding it at once would cut the clip
    // off.
    m_MissionTitle.SetAutoHide(1);
}

void CMatchMember::ShowTrophy()
{
    FlowSound_PlaySe("se/VS_Hyouji.adx", 362);
    ModelLayer(m_pTrophyModel, 20, 101);
    // The layer again follows league and kind: league 2 gives 12, or 42 for kind 3.
    ModelLayer(m_pTrophyModel, m_league + 10 + (m_iKind == 3 ? 30 : 0), 101);
}

// A licence other than 0 means the player is in an exam, so the exam window takes the place of the
// class and its points.
void CMatchMember::ClassOrExam()
{
    if (m_iLicence != 0) {
        ShowExam();
    } else {
        ShowClass();
    }
}

// Sounds for kind 3 alone, as do the two voices after it. The states keep their full frames for
// the other kinds too, so the timing up to the count does not depend on the kind.
void CMatchMember::TitleSound()
{
    if (m_iKind == 3) {
        FlowSound_PlaySe("se/PX_Title.adx", 214);
    }
}

void CMatchMember::LeagueVoice()
{
    if (m_iKind == 3) {
        PlayLeagueVoice(m_league);
    }
}

void CMatchMember::MasterVoice()
{
    if (m_iKind == 3) {
        FlowSound_PlayVoice("system_mirk/mirk_000000122.adx", 1360);
    }
}

// Without a count-up (or for a licence) straight to the league information or the slide-out.
void CMatchMember::StartCount()
{
    if (!RowOver()) {
        return;
    }
    // The points belong to the class display, which an exam player does not see, so a licence
    // skips the count even when the count-up flag is set.
    if (m_bCountUp < 1 || m_iLicence != 0) {
        ChangePhase(kPhases, AfterCount());
        return;
    }
    FlowSprite_EvaluateAt(&m_Flash, m_iClass >= kGrandClass ? 3 : 2, 0.0f);
    FlowSprite_PlayOnce(&m_Flash, 0);
    // The port is kept because the count's length depends on the points: CountStep needs it to
    // stop this sound when the last place is finished.
    m_iCountPort = SoundMgr_GetPortSe();
    SoundMgr_PlayPort(m_iCountPort, "se/Graph.adx", 2, 268, 512.0f, 0);
    ChangePhase(kPhases, MATCHMEMBER_COUNT);
}

// Has no fixed length: it runs until CountUpStep reports that no place had anything left. That
// report comes one call after the last point was added, so the final totals are already set when
// the sound stops.
void CMatchMember::CountStep()
{
    if (CountUpStep()) {
        SoundMgr_StopPort(m_iCountPort);
        GoOn();
    }
}

void CMatchMember::CountDone()
{
    FlowSprite_Close(&m_Flash, 1);
    GoOn();
}

void CMatchMember::CountHold()
{
    // Leaves the finished totals readable for the row's 120 frames before the same branch that
    // StartCount takes without a count.
    if (RowOver()) {
        ChangePhase(kPhases, AfterCount());
    }
}

// Kind 0 has no league information and slides out directly; kinds 1 to 3 pass through the
// information states first.
int32_t CMatchMember::AfterCount() const { return m_iKind != 0 ? MATCHMEMBER_INFO : MATCHMEMBER_SLIDE_OUT; }

// Kind 3 gets no voice here, having had its own before the count; its state still waits the full
// 60 frames.
void CMatchMember::InfoVoice()
{
    if (m_iKind == 1) {
        FlowSound_PlayVoice("system_mirk/mirk_000000120.adx", 1358);
    } else if (m_iKind == 2) {
        FlowSound_PlayVoice("system_mirk/mirk_000000121.adx", 1359);
    }
}

void CMatchMember::DoneStep()
{
    if (RowOver()) {
        // The row leads back to itself, so the flag stays set until the owner polls
        // MatchMember_IsEnd and deletes the screen.
        m_bDone = 1;
    }
}
