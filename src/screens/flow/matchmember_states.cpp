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

constexpr float kSkipX = 932.0f, kSkipY = 688.0f;
constexpr float kWindowFrames = 480.0f;
constexpr char kNoMember[] = "該当プレイヤー無し";

} // namespace

// ---- the states
//
// The state clock counts after the step and the touch: a step sees the frames counted up to the
// frame before.

const ScreenPhase<CMatchMember> CMatchMember::kPhases[] = {
    {MATCHMEMBER_FADE, "fade", 0.0f, MATCHMEMBER_MAP, &CMatchMember::FadeIn},
    {MATCHMEMBER_MAP, "map", 0.0f, MATCHMEMBER_MAP_SET, &CMatchMember::ShowMap},
    {MATCHMEMBER_MAP_SET, "map set", 0.0f, MATCHMEMBER_EXPLAIN_CHECK, &CMatchMember::SetMap},
    {MATCHMEMBER_PLATES, "plates", 0.0f, MATCHMEMBER_PLATES_SHOWN, &CMatchMember::PlatesStep},
    {MATCHMEMBER_PLATES_SHOWN, "plates shown", 0.0f, MATCHMEMBER_MARKS_CHECK, &CMatchMember::PlatesShown},
    {MATCHMEMBER_TROPHY, "trophy", 0.0f, MATCHMEMBER_CLASS, &CMatchMember::TrophyStep},
    {MATCHMEMBER_CLASS, "class", 0.0f, MATCHMEMBER_TITLE, &CMatchMember::ClassStep},
    {MATCHMEMBER_TITLE, "title", 0.0f, MATCHMEMBER_LEAGUE_VOICE, &CMatchMember::TitleStep},
    {MATCHMEMBER_LEAGUE_VOICE, "league voice", 0.0f, MATCHMEMBER_MASTER_VOICE, &CMatchMember::LeagueVoice},
    {MATCHMEMBER_MASTER_VOICE, "master voice", 0.0f, MATCHMEMBER_COUNT_START, &CMatchMember::MasterVoice},
    {MATCHMEMBER_COUNT_START, "count start", 0.0f, MATCHMEMBER_COUNT, &CMatchMember::StartCount},
    {MATCHMEMBER_COUNT, "count", 0.0f, MATCHMEMBER_COUNT_DONE, &CMatchMember::CountStep},
    {MATCHMEMBER_COUNT_DONE, "count done", 0.0f, MATCHMEMBER_COUNT_HOLD, &CMatchMember::CountDone},
    {MATCHMEMBER_COUNT_HOLD, "count hold", 0.0f, MATCHMEMBER_INFO, &CMatchMember::CountHold},
    {MATCHMEMBER_INFO, "info", 0.0f, MATCHMEMBER_INFO_VOICE, &CMatchMember::InfoStep},
    {MATCHMEMBER_INFO_VOICE, "info voice", 0.0f, MATCHMEMBER_INFO_HOLD, &CMatchMember::InfoVoice},
    {MATCHMEMBER_INFO_HOLD, "info hold", 0.0f, MATCHMEMBER_INFO_DONE, &CMatchMember::InfoHold},
    {MATCHMEMBER_INFO_DONE, "info done", 0.0f, MATCHMEMBER_SLIDE_OUT, &CMatchMember::InfoDone},
    {MATCHMEMBER_SLIDE_OUT, "slide out", 0.0f, MATCHMEMBER_DONE, &CMatchMember::SlideOutStep},
    {MATCHMEMBER_DONE, "done", 0.0f, MATCHMEMBER_DONE, &CMatchMember::DoneStep},
    {MATCHMEMBER_EXPLAIN_CHECK, "explain check", 0.0f, MATCHMEMBER_EXPLAIN_OPEN, &CMatchMember::ExplainCheck},
    {MATCHMEMBER_EXPLAIN_OPEN, "explain open", 0.0f, MATCHMEMBER_EXPLAIN, &CMatchMember::OpenInfoWindow},
    {MATCHMEMBER_EXPLAIN, "explain", 0.0f, MATCHMEMBER_EXPLAIN_CLOSE, &CMatchMember::InfoWindowShown},
    {MATCHMEMBER_EXPLAIN_CLOSE, "explain close", 0.0f, MATCHMEMBER_MISSION_CHECK, &CMatchMember::CloseInfoWindow},
    {MATCHMEMBER_MISSION_CHECK, "mission check", 0.0f, MATCHMEMBER_MISSION_OPEN, &CMatchMember::MissionCheck},
    {MATCHMEMBER_MISSION_OPEN, "mission open", 0.0f, MATCHMEMBER_MISSION, &CMatchMember::OpenInfoWindow},
    {MATCHMEMBER_MISSION, "mission", 0.0f, MATCHMEMBER_MISSION_CLOSE, &CMatchMember::InfoWindowShown},
    {MATCHMEMBER_MISSION_CLOSE, "mission close", 0.0f, MATCHMEMBER_PLATES, &CMatchMember::CloseInfoWindow},
    {MATCHMEMBER_MARKS_CHECK, "marks check", 0.0f, MATCHMEMBER_MARKS, &CMatchMember::MarksCheck},
    {MATCHMEMBER_MARKS, "marks", 0.0f, MATCHMEMBER_MARKS_SHOWN, &CMatchMember::MarksStep},
    {MATCHMEMBER_MARKS_SHOWN, "marks shown", 0.0f, MATCHMEMBER_MARKS_CLOSE, &CMatchMember::MarksShown},
    {MATCHMEMBER_MARKS_CLOSE, "marks close", 0.0f, MATCHMEMBER_TROPHY, &CMatchMember::CloseMarks},
};

void CMatchMember::FadeIn()
{
    if (NextFrame()) {
        ScreenFade_Start(1, 1, 8.0f);
        Next(MATCHMEMBER_MAP);
    }
}

void CMatchMember::ShowMap()
{
    if (m_Phase.Frames() > 10.0f) {
        FlowSound_PlaySe("se/Q_Logo_Turn.adx", 335);
        FlowSound_PlaySe("se/NihonMap.adx", 321);
        ModelLayer(m_pMapModel, 30, 100);
        ModelLayer(m_pTrophyModel, m_league + 40 + (m_iKind == 3 ? 50 : 0), 101);
        if (m_iMission[0] != 0) {
            const int32_t kind = m_iMission[2];
            FlowSprite_EvaluateAt(&m_MissionTitle, 3, kind == 8 ? 2.0f : kind == 9 ? 1.0f : 0.0f);
            FlowSprite_EvaluateAt(&m_MissionTitle, 4, m_iMission[1] != 0 ? 1.0f : 0.0f);
            FlowSprite_Open(&m_MissionTitle, 0, 2);
        }
        Next(MATCHMEMBER_MAP_SET);
    }
}

void CMatchMember::SetMap()
{
    if (m_Phase.Frames() > 50.0f) {
        ModelValue(m_pMapModel, 30, 101);
        Next(MATCHMEMBER_EXPLAIN_CHECK);
    }
}

void CMatchMember::ExplainCheck()
{
    if (NextFrame()) {
        Next(m_bExplainWindow != 0 ? MATCHMEMBER_EXPLAIN_OPEN : MATCHMEMBER_MISSION_CHECK);
    }
}

void CMatchMember::OpenInfoWindow()
{
    if (m_Phase.Frames() > 20.0f) {
        const bool mission = m_Phase.Phase() == MATCHMEMBER_MISSION_OPEN;
        OpenWindow(mission ? 1 : 0);
        SkipBar_Open(2000, kSkipX, kSkipY);
        Next(mission ? MATCHMEMBER_MISSION : MATCHMEMBER_EXPLAIN);
    }
}

void CMatchMember::InfoWindowShown()
{
    if (m_Phase.Frames() > kWindowFrames) {
        PressYes();
        Next(m_Phase.Phase() + 1);
    }
}

void CMatchMember::CloseInfoWindow()
{
    if (m_Phase.Frames() > 15.0f) {
        CloseWindow();
        Next(m_Phase.Phase() == MATCHMEMBER_EXPLAIN_CLOSE ? MATCHMEMBER_MISSION_CHECK : MATCHMEMBER_PLATES);
    }
}

void CMatchMember::MissionCheck()
{
    if (NextFrame()) {
        Next(m_bMissionWindow != 0 ? MATCHMEMBER_MISSION_OPEN : MATCHMEMBER_PLATES);
    }
}

void CMatchMember::PlatesStep()
{
    if (m_Phase.Frames() > 60.0f) {
        ShowPlates();
        Next(MATCHMEMBER_PLATES_SHOWN);
    }
}

void CMatchMember::PlatesShown()
{
    if (m_Phase.Frames() > 120.0f) {
        Next(MATCHMEMBER_MARKS_CHECK);
    }
}

void CMatchMember::MarksCheck()
{
    if (m_Phase.Frames() > 60.0f) {
        bool any = false;
        for (const int32_t r : m_iMissionRank) {
            any = any || r != 0;
        }
        if (any) {
            Next(MATCHMEMBER_MARKS);
        } else {
            std::snprintf(m_szTitle, sizeof(m_szTitle), "%s", kNoMember);
            Next(MATCHMEMBER_TROPHY);
        }
    }
}

void CMatchMember::MarksStep()
{
    if (NextFrame()) {
        ShowMarks();
        Next(MATCHMEMBER_MARKS_SHOWN);
    }
}

void CMatchMember::MarksShown()
{
    if (m_Phase.Frames() > 60.0f && m_bMarkSound == 0) {
        m_bMarkSound = 1;
        FlowSound_PlaySe("se/hande.adx", 412);
    }
    if (m_Phase.Frames() > 180.0f) {
        Next(MATCHMEMBER_MARKS_CLOSE);
    }
}

void CMatchMember::CloseMarks()
{
    if (NextFrame()) {
        FlowSprite_PlayOnce(&m_MissionTitle, 6);
        m_MissionTitle.SetAutoHide(1);
        Next(MATCHMEMBER_TROPHY);
    }
}

void CMatchMember::TrophyStep()
{
    if (NextFrame()) {
        FlowSound_PlaySe("se/VS_Hyouji.adx", 362);
        ModelLayer(m_pTrophyModel, 20, 101);
        ModelLayer(m_pTrophyModel, m_league + 10 + (m_iKind == 3 ? 30 : 0), 101);
        Next(MATCHMEMBER_CLASS);
    }
}

void CMatchMember::ClassStep()
{
    if (m_Phase.Frames() > 120.0f) {
        if (m_iLicence != 0) {
            ShowExam();
        } else {
            ShowClass();
        }
        Next(MATCHMEMBER_TITLE);
    }
}

void CMatchMember::TitleStep()
{
    if (m_Phase.Frames() > 60.0f) {
        if (m_iKind == 3) {
            FlowSound_PlaySe("se/PX_Title.adx", 214);
        }
        Next(MATCHMEMBER_LEAGUE_VOICE);
    }
}

void CMatchMember::LeagueVoice()
{
    if (m_Phase.Frames() > 30.0f) {
        if (m_iKind == 3) {
            PlayLeagueVoice(m_league);
        }
        Next(MATCHMEMBER_MASTER_VOICE);
    }
}

void CMatchMember::MasterVoice()
{
    if (m_Phase.Frames() > 60.0f) {
        if (m_iKind == 3) {
            FlowSound_PlayVoice("system_mirk/mirk_000000122.adx", 1360);
        }
        Next(MATCHMEMBER_COUNT_START);
    }
}

void CMatchMember::StartCount()
{
    if (NextFrame()) {
        if (m_bCountUp < 1 || m_iLicence != 0) {
            Next(m_iKind != 0 ? MATCHMEMBER_INFO : MATCHMEMBER_SLIDE_OUT);
            return;
        }
        FlowSprite_EvaluateAt(&m_Flash, m_iClass >= kGrandClass ? 3 : 2, 0.0f);
        FlowSprite_PlayOnce(&m_Flash, 0);
        m_iCountPort = SoundMgr_GetPortSe();
        SoundMgr_PlayPort(m_iCountPort, "se/Graph.adx", 2, 268, 512.0f, 0);
        Next(MATCHMEMBER_COUNT);
    }
}

void CMatchMember::CountStep()
{
    if (CountUpStep()) {
        SoundMgr_StopPort(m_iCountPort);
        Next(MATCHMEMBER_COUNT_DONE);
    }
}

void CMatchMember::CountDone()
{
    FlowSprite_Close(&m_Flash, 1);
    Next(MATCHMEMBER_COUNT_HOLD);
}

void CMatchMember::CountHold()
{
    if (m_Phase.Frames() > 120.0f) {
        Next(m_iKind != 0 ? MATCHMEMBER_INFO : MATCHMEMBER_SLIDE_OUT);
    }
}

void CMatchMember::InfoStep()
{
    if (m_Phase.Frames() > 120.0f) {
        ShowLeagueInfo();
        Next(MATCHMEMBER_INFO_VOICE);
    }
}

void CMatchMember::InfoVoice()
{
    if (m_Phase.Frames() > 60.0f) {
        if (m_iKind == 1) {
            FlowSound_PlayVoice("system_mirk/mirk_000000120.adx", 1358);
        } else if (m_iKind == 2) {
            FlowSound_PlayVoice("system_mirk/mirk_000000121.adx", 1359);
        }
        Next(MATCHMEMBER_INFO_HOLD);
    }
}

void CMatchMember::InfoHold()
{
    if (m_Phase.Frames() > 120.0f) {
        Next(MATCHMEMBER_INFO_DONE);
    }
}

void CMatchMember::InfoDone()
{
    if (NextFrame()) {
        Next(MATCHMEMBER_SLIDE_OUT);
    }
}

void CMatchMember::SlideOutStep()
{
    if (m_Phase.Frames() > 90.0f) {
        SlideOut();
        Next(MATCHMEMBER_DONE);
    }
}

void CMatchMember::DoneStep()
{
    if (m_Phase.Frames() > 60.0f) {
        m_bDone = 1;
    }
}

void CMatchMember::Step() { RunPhases(kPhases); }
