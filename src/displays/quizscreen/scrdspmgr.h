// scrdspmgr.h -- ScrDspMgr: the common quiz screen, one task of 128 display slots whose handlers
// (start, stop, update, draw) run the displays frame by frame, and the parts they share
//
// The handlers of each display type are rows of one table (scrdsptypes.cpp); a family of types
// keeps its handlers and work words in a source of its own (dsp*.cpp). A type whose family is not
// built yet has empty handlers. Callers go through the free functions of scrdsp.h.
#pragma once

#include <cstdint>

#include "displays/chara/chrscene.h"
#include "displays/quizscreen/quizeffect.h"
#include "displays/quizscreen/scrdsp.h"
#include "framework/task/pntask.h"
#include "graphicscore/jbmatrix.h"
#include "render/sprites/spritegroup.h"

class CAnimTrack;
class CAnimTrackHolder;
class CMatchTitle;
class CModelObj;
class CQuiz4PCutInCamera;
class CQuizObjGroup;
class CQuizSetModel;
class CQuizStageBg;
class CSprite;
namespace qcam {
struct Sexes;
}

class ScrDspMgr;
using ScrDspHandler = void (ScrDspMgr::*)(ScrDspSlot* slot);

// The sprites a display type needs of the fixed groups: items first .. first + count - 1 of a
// group, each with at least `clips` clips. A start finds them missing in the bank and is refused.
struct ScrDspNeed {
    int8_t group = -1; // -1: none
    int8_t first = 0;
    int8_t count = 0;
    int8_t clips = 0;
};

// One row of the type table.
struct ScrDspTypeRow {
    int32_t type;
    ScrDspHandler start, stop, update, draw;
    ScrDspNeed needs[2];
};
// Row n is type n (checked at build time where the table is).
const ScrDspTypeRow& ScrDspMgr_GetTypeRow(int32_t type);

// The points display's record of one answer (display type 10), copied at its start.
struct ScoreChangeRecord {
    int16_t ownBefore;
    int16_t rivalBefore;
    int16_t gain;
    int8_t bonus; // 0-99 extra points; 100 or more: none, and the answer decides the duel
    int8_t side;  // 0 own, 1 rival
    int16_t target;
    int16_t width;
    int32_t ownLead;
    int32_t rivalLead;
};
static_assert(sizeof(ScoreChangeRecord) == 20, "the record as callers fill it");

constexpr int32_t SCRDSP_GROUPS = 14;

class ScrDspMgr : public PnTask {
public:
    explicit ScrDspMgr(PnTask* parent);
    ~ScrDspMgr() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;

    int32_t Request(int32_t slot, int32_t action, const int32_t words[5]);
    int32_t GetSlotState(int32_t slot) const;
    int32_t* GetSlot(int32_t slot);
    void Clear();
    void ReleaseParts();
    CNamePlateV2* FindNamePlate(int32_t memberId, int32_t group) const;
    // The identity translated by words 1-3 of the slot, in one matrix all callers share (valid
    // until the next call).
    static const jbMatrix* GetSlotMatrix(const ScrDspSlot* slot);

    // ---- empty handler (types not built yet, and the empty handlers of built ones) ----
    void DspNone(ScrDspSlot*) {}

    // ---- quiz window, time gauge and question number (dspquizwin.cpp) ----
    void NamePointsStart(ScrDspSlot* s);
    void NamePointsUpdate(ScrDspSlot* s);
    void QuizWinStart(ScrDspSlot* s);
    void QuizWinStop(ScrDspSlot* s);
    void QuizWinUpdate(ScrDspSlot* s);
    void TimeBarStart(ScrDspSlot* s);
    void TimeBarStop(ScrDspSlot* s);
    void TimeBarUpdate(ScrDspSlot* s);
    void TimeNumStart(ScrDspSlot* s);
    void TimeNumStop(ScrDspSlot* s);
    void TimeNumUpdate(ScrDspSlot* s);
    void QuizNumberStart(ScrDspSlot* s);
    void QuizNumberStop(ScrDspSlot* s);
    void QuizNumberUpdate(ScrDspSlot* s);
    void QuizTurnStart(ScrDspSlot* s);
    void QuizTurnStop(ScrDspSlot* s);
    void QuizTurnUpdate(ScrDspSlot* s);

    // ---- score displays (dspscores.cpp) ----
    void LargePointStart(ScrDspSlot* s);
    void LargePointStop(ScrDspSlot* s);
    void LargePointUpdate(ScrDspSlot* s);
    void GainStart(ScrDspSlot* s);
    void GainUpdate(ScrDspSlot* s);
    void GraphStart(ScrDspSlot* s);
    void GraphStop(ScrDspSlot* s);
    void GraphUpdate(ScrDspSlot* s);
    void PointFigureStart(ScrDspSlot* s);
    void PointFigureStop(ScrDspSlot* s);
    void PointFigureUpdate(ScrDspSlot* s);

    // ---- name-plate details and markers (dspnameplate.cpp) ----
    void HoldValueStart(ScrDspSlot* s);
    void HoldValueUpdate(ScrDspSlot* s);
    void PlateDetailStart(ScrDspSlot* s);
    void PlateDetailStop(ScrDspSlot* s);
    void PlateDetailUpdate(ScrDspSlot* s);
    void PlateDetailDraw(ScrDspSlot* s);
    void StopOnUpdate(ScrDspSlot* s);
    void StopOnStart(ScrDspSlot* s);

    // ---- result and prompt captions (dspcaptions.cpp) ----
    void CaptionStart(ScrDspSlot* s);
    void CaptionStop(ScrDspSlot* s);
    void CaptionUpdate(ScrDspSlot* s);

    // ---- round, genre, penalty and timer captions (dsproundcaptions.cpp) ----
    void RoundCaptionStart(ScrDspSlot* s);
    void RoundCaptionStop(ScrDspSlot* s);
    void RoundCaptionUpdate(ScrDspSlot* s);
    void PenaltyStart(ScrDspSlot* s);
    void PenaltyStop(ScrDspSlot* s);
    void PenaltyUpdate(ScrDspSlot* s);
    void TimerStart(ScrDspSlot* s);
    void TimerStop(ScrDspSlot* s);
    void TimerUpdate(ScrDspSlot* s);

    // ---- time gauge, time number and small overlays (dsptimegauge.cpp) ----
    void NoSaveStart(ScrDspSlot* s);
    void NoSaveStop(ScrDspSlot* s);
    void NoSaveUpdate(ScrDspSlot* s);
    void FastTechStart(ScrDspSlot* s);
    void FastTechStop(ScrDspSlot* s);
    void FastTechUpdate(ScrDspSlot* s);
    void GaugeStart(ScrDspSlot* s);
    void GaugeStop(ScrDspSlot* s);
    void GaugeUpdate(ScrDspSlot* s);
    void GaugeDraw(ScrDspSlot* s);
    void GaugeNumStart(ScrDspSlot* s);
    void GaugeNumStop(ScrDspSlot* s);
    void GaugeNumUpdate(ScrDspSlot* s);

    // ---- flash-report banners (dspsokuhou.cpp) ----
    void SokuhouStart(ScrDspSlot* s);
    void SokuhouUpdate(ScrDspSlot* s);
    void BannerStart(ScrDspSlot* s);
    void BannerUpdate(ScrDspSlot* s);
    void SokuhouStop(ScrDspSlot* s);
    void SokuhouDraw(ScrDspSlot* s);

    // ---- the one-against-one quiz cameras (dspcamera.cpp) ----
    void CamQzStart(ScrDspSlot* s);
    void CamQzStop(ScrDspSlot* s);
    void CamQzUpdate(ScrDspSlot* s);
    void CamQzDraw(ScrDspSlot* s);
    void CamTaikaiStart(ScrDspSlot* s);
    void CamTaikaiStop(ScrDspSlot* s);
    void CamTaikaiUpdate(ScrDspSlot* s);
    void CamTaikaiDraw(ScrDspSlot* s);
    void CamHayaoshiStart(ScrDspSlot* s);
    void CamHayaoshiUpdate(ScrDspSlot* s);
    void CamSplitStart(ScrDspSlot* s);
    void CamSplitUpdate(ScrDspSlot* s);
    void CamTsumiStart(ScrDspSlot* s);
    void CamTsumiUpdate(ScrDspSlot* s);
    // The stop and draw of the split cameras 21, 22 and 23.
    void SplitStop(ScrDspSlot* s);
    void SplitDraw(ScrDspSlot* s);

    // ---- the chicken-race cameras (dspchikin.cpp) ----
    void CamChikinStart(ScrDspSlot* s);
    void CamChikinStop(ScrDspSlot* s);
    void CamChikinUpdate(ScrDspSlot* s);
    void CamChikinDraw(ScrDspSlot* s);
    void SplitChikinStart(ScrDspSlot* s);
    void SplitChikinStop(ScrDspSlot* s);
    void SplitChikinUpdate(ScrDspSlot* s);
    void SplitChikinDraw(ScrDspSlot* s);

    // ---- the stage backgrounds (dspstage.cpp) ----
    void StageStart(ScrDspSlot* s);
    void StageStop(ScrDspSlot* s);
    void StageUpdate(ScrDspSlot* s);
    void DrawStageAndTables(ScrDspSlot* s);
    void StartStageBg(int32_t stage);
    void DrawStageBg(int32_t layer);

    // ---- the versus result scene (dspvsresult.cpp) ----
    void VsResultStart(ScrDspSlot* s);
    void VsResultStop(ScrDspSlot* s);
    void VsResultUpdate(ScrDspSlot* s);
    void VsResultDraw(ScrDspSlot* s);
    // The camera model from "vs_result_vb" and the motion model from the character manager's
    // pair, each once.
    void LoadVsResultModels();

    // ---- the quiz set, the seat motions and the cut-in camera (dspquizset.cpp) ----
    void CutInStart(ScrDspSlot* s);
    void CutInStop(ScrDspSlot* s);
    void SeatMotionStart(ScrDspSlot* s);
    void SeatMotionStop(ScrDspSlot* s);
    void SeatMotionUpdate(ScrDspSlot* s);
    void QuizSetUpdate(ScrDspSlot* s);
    // A change with the word to each stage display 35, 36, 37, 39, 40 that runs unpaused.
    void ChangeRunningStages(int32_t word0);

    // ---- the four-player seat cameras (dspseatcam.cpp) ----
    void SeatCamStart(ScrDspSlot* s);
    void SeatCamStop(ScrDspSlot* s);
    void SeatCamUpdate(ScrDspSlot* s);
    void SeatCamDraw(ScrDspSlot* s);

    // ---- the four-player name plates (dspnameplate.cpp) ----
    void PlateStart(ScrDspSlot* s);
    void PlateStop(ScrDspSlot* s);
    void PlateUpdate(ScrDspSlot* s);
    void PlateDraw(ScrDspSlot* s);

    // ---- the answer-right focus and the buzzer emblem (dspfocus.cpp) ----
    void FocusStart(ScrDspSlot* s);
    void FocusStop(ScrDspSlot* s);
    void FocusUpdate(ScrDspSlot* s);
    void FocusDraw(ScrDspSlot* s);
    void EmblemStart(ScrDspSlot* s);
    void EmblemStop(ScrDspSlot* s);
    void EmblemUpdate(ScrDspSlot* s);

    // ---- the reversal round's star table and text window (dspstartable.cpp) ----
    void StarStart(ScrDspSlot* s);
    void StarStop(ScrDspSlot* s);
    void StarUpdate(ScrDspSlot* s);
    void StarDraw(ScrDspSlot* s);
    void TextWinStart(ScrDspSlot* s);
    void TextWinStop(ScrDspSlot* s);
    void TextWinUpdate(ScrDspSlot* s);
    void TextWinDraw(ScrDspSlot* s);

    // ---- the round-result scene and the qualifying-result cameras (dspresult4p.cpp) ----
    void RoundResultStart(ScrDspSlot* s);
    void RoundResultStop(ScrDspSlot* s);
    void RoundResultUpdate(ScrDspSlot* s);
    void Result4PStart(ScrDspSlot* s);
    void Result4PStop(ScrDspSlot* s);
    void Result4PUpdate(ScrDspSlot* s);
    void Result4PDraw(ScrDspSlot* s);

    // ---- the survival battle's screen-wide effects (dspsurvival.cpp) ----
    void StartWipeStart(ScrDspSlot* s);
    void StartWipeUpdate(ScrDspSlot* s);
    void SurvivalStart(ScrDspSlot* s);

    // ---- the holders of the match title, the genre balls and the question window (dspholders.cpp) ----
    void MatchTitleStart(ScrDspSlot* s);
    void MatchTitleStop(ScrDspSlot* s);
    void MatchTitleUpdate(ScrDspSlot* s);
    void GenreBallStart(ScrDspSlot* s);
    void GenreBallStop(ScrDspSlot* s);
    void GenreBallUpdate(ScrDspSlot* s);
    void GenreBallDraw(ScrDspSlot* s);
    void QuizWindowStart(ScrDspSlot* s);
    void QuizWindowStop(ScrDspSlot* s);
    void QuizWindowUpdate(ScrDspSlot* s);
    void QuizWindowDraw(ScrDspSlot* s);

    // ---- the league judge (leaguejudge.cpp) ----
    void JudgeStart(ScrDspSlot* s);
    void JudgeResultStart(ScrDspSlot* s);
    void JudgeStop(ScrDspSlot* s);
    void JudgeResultUpdate(ScrDspSlot* s);

    // The slot runs (active, not paused).
    bool Runs(int32_t slot) const;
    // Slot number of a record of this manager.
    int32_t SlotOf(const ScrDspSlot* s) const { return int32_t(s - m_aSlot); }
    // A request of this manager with five zero words but the first.
    int32_t RequestWord(int32_t slot, int32_t action, int32_t word0);
    // Item i of fixed group g (null when the group has no sprites).
    CSprite* Item(int32_t group, int32_t i) { return m_aGroup[group].GetSprite(i); }

    // ---- members ----
    int32_t m_iLoadState = 0; // 0 banks missing, 1 banks loaded, 2 groups made: the slots run
    ScrDspSlot m_aSlot[SCRDSP_SLOTS];
    ScrDspHandler m_aStartHandler[SCRDSP_SLOTS];
    ScrDspHandler m_aStopHandler[SCRDSP_SLOTS];
    ScrDspHandler m_aUpdateHandler[SCRDSP_SLOTS];
    ScrDspHandler m_aDrawHandler[SCRDSP_SLOTS];

    // Parts of the display types (null until a display makes them; those of families still to
    // come stay null).
    CModelObj* m_pCamQzModel = nullptr;
    CAnimTrack* m_pCamQzTrack = nullptr;
    CModelObj* m_pCamTaikaiModel = nullptr;
    CAnimTrack* m_pCamTaikaiTrack = nullptr;
    CModelObj* m_pCamHayaoshiModel = nullptr;
    CAnimTrack* m_pCamHayaoshiTrack[3] = {};
    CModelObj* m_pCamSplitModel[2] = {};
    CAnimTrack* m_pCamSplitTrack[3] = {};
    CModelObj* m_pCamTsumiModel[2] = {};
    CAnimTrack* m_pCamTsumiTrack[3] = {};
    CModelObj* m_pCamChikinModel = nullptr;
    CAnimTrack* m_pCamChikinTrack = nullptr;
    CModelObj* m_pCamSplitChikinModel[2] = {};
    CAnimTrack* m_pCamSplitChikinTrack[3] = {};
    CModelObj* m_pCam4PModel[2] = {};
    CAnimTrack* m_pCam4PTrack[5][3] = {};
    CModelObj* m_pVsResult4PModel = nullptr;
    CAnimTrackHolder* m_pVsResult4PAnim[5] = {};
    CQuizSetModel* m_pSetModel = nullptr; // a child task; its displays release it
    int32_t m_iSetModelDirty = 0;
    CQuizObjGroup* m_pRoundResult = nullptr;      // a child task of display types 101-105
    CQuiz4PCutInCamera* m_pCutInCamera = nullptr; // a child task of display type 69
    CQuizStageBg* m_pStageBg = nullptr;           // a child task
    CModelObj* m_pCamVsResultModel[2] = {};
    CAnimTrack* m_pCamVsResultTrack[3] = {};
    CNamePlateV2* m_pNamePlate[2][4] = {};
    CSpriteGroup* m_pExplosionGroup = nullptr;
    CSpriteGroup* m_pFastTechGroup = nullptr;
    CSpriteGroup m_aGroup[SCRDSP_GROUPS];
    int32_t m_aCam4PSeatLayer[5] = {};
    int32_t m_aCam4PBoardPrio[5] = {};
    int32_t m_aCam4PEffectLayer[5] = {};
    int32_t m_aStarMemberOrder[4] = {};
    int32_t m_iTurnValue = -1;
    CSprite* m_pSokuhouSprite = nullptr;
    CSurvivalEffectSet m_cues;
    CGenreBallDsp* m_pGenreBallDsp = nullptr; // display type 78's
    CQuizWindow* m_pQuizWindow = nullptr;     // display type 80's
    CMatchTitle* m_pMatchTitle = nullptr;     // display type 76's child task

    // ---- work words of the score displays ----
    int32_t m_aLargePoint[2] = {};
    int32_t m_aLastGain[2] = {};
    float m_afGainTime[4] = {}; // types 6-9: each point-gain display counts its own frames
    ScoreChangeRecord m_scoreChange = {};
    int32_t m_iScoreSeqStep = 0;
    int32_t m_iScoreSeqFrames = 0;
    int32_t m_iScoreSeqLong = 0;
    int32_t m_iGraphSePort = -1;
    int32_t m_iReachTop = -1;
    int32_t m_iReachBottom = -1;
    int32_t m_iReachVoiceDone = 0;
    int32_t m_iScoreCountDone = 0;
    // ---- of the name-plate details and markers ----
    int32_t m_iHeldValue = 0;
    // ---- of the captions ----
    float m_fTouchPrevFrame = 0.0f;
    float m_fDecidedPrevFrame = 0.0f;
    float m_fRoundEndTime = 0.0f;
    float m_fTimerPrevValue = 0.0f;
    int32_t m_iMyTokuiShown = 0;
    int32_t m_iRivalTokuiShown = 0;
    // ---- of the small overlays ----
    float m_afFastTechTime[2] = {}; // types 65 and 66
    // ---- of the quiz cameras ----
    int32_t m_iMyPenaltyFx = 0; // the penalty reaction shows on the own avatar
    int32_t m_iRivalPenaltyFx = 0;
    int32_t m_iCamCutLock = 0; // updates in which type 18 drops new cuts
    // ---- of the versus result ----
    int32_t m_iVsResultBankHeld = 0;
    float m_fVsResultTime = 0.0f;
    int32_t m_iVsResultMode = 0; // 0 the rival's win, 1 the own win, 2 the third form
    int32_t m_iVsResultMargin = 0;
    int16_t m_iVsResultCostume = 0;
    int32_t m_iVsResultStep = 0;
    AccessoryOutputEntry m_VsResultPose = {};
    // ---- of the answer-right focus (type 90) and the buzzer emblem (91) ----
    int32_t m_iFocusFrom = -1, m_iFocusTo = -1;
    CSprite* m_pFocusSprite = nullptr;
    int32_t m_iFocusMode = 0; // 0 enter, 1 move, 2 leave, 3 stay
    int32_t m_iFocusStyle = 0;
    int32_t m_iFocusSpins = 0;
    int32_t m_iFocusPort = -1;
    int32_t m_iEmblemText = -1;
    // ---- of the star table (type 81) and its text window (92) ----
    int32_t m_iStarPoints = 0, m_iStarFlags = 0, m_iStarThird = 0;
    CSprite* m_pStarSprite[5] = {};
    int32_t m_aStarPrio[5] = {4978, 4976, 4976, 4976, 4976};
    int32_t m_iStarState = 0;
    float m_fStarCounter = 0.0f;
    int32_t m_iStarK = 0;
    CSprite* m_pStarWindow = nullptr;

private:
    // The split views: layer 7's target through viewport 0, and the three tracks of a split
    // camera advanced and queued in 49, 7 and 49.
    void MakeSplitTarget();
    void ReleaseSplitTarget();
    void StepSplitTracks(CAnimTrack* const (&tracks)[3]);
    void DrawSplitTracks(CAnimTrack* const (&tracks)[3]);
    bool SplitViewShows();
    // The layers of the running stages on a quiz camera track (the own or the rival's column).
    void StartStageCamLayers(CAnimTrack* track, bool rival);
    void BuildBoard(CModelObj*& board);
    void CamQzPenaltyReactions();
    int32_t CamQzTakeCut(ScrDspSlot* s);
    void PlayReactions(int32_t cut, bool otherToo, const qcam::Sexes& sexes);
    void PlayGenreEffects(int32_t bits);
    void PlayBuzzerEffect(int32_t seat, int32_t cut, int32_t female);
    // The command word carried out: false when the tracks are not to advance in this frame.
    bool SeatCamCommand(ScrDspSlot* s, int32_t seat, bool buzzer);
    void StepSeatTracks(int32_t seat, bool draw);
    void ReleaseSeatTracks(int32_t seat);
    void StarState(ScrDspSlot* s);
    void ShowStarPoints(ScrDspSlot* s);
    void BuildStars();
    void StarsClosed();
    bool StarsEnded() const;
    void ClearVsResultScene();
    void VsResultStep();
    void VsResultPartner();
    void VsResultMainTrack();
    void VsResultLoseCamera();

    void Run(ScrDspHandler handler, ScrDspSlot* slot);
    // Bank check and group creation of a start; 0 when the banks cannot be made ready.
    int32_t MakeReady();
    void CreateGroups();
    // The type's sprites lack in the bank: logged once per start.
    int32_t LacksSprites(int32_t slot);
    void StepGroups();
    void DrawGroups();
    // The quiz set's tracks paused from the paused words of their display slots.
    void PauseSetTracks();
};

// The manager, or null.
ScrDspMgr* ScrDspMgr_Get();
