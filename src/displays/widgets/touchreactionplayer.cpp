// touchreactionplayer.cpp -- the touch-reaction player: loading the 48 actions' motions and scenes
// (delivered, then shipped, then the slot's default), playing one on a seat's avatar with its
// voice at its frame, and stopping it when its motion ends or its display slot is taken over
#include "displays/widgets/touchreactionplayer.h"

#include "app/frametimer.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrscene.h"
#include "displays/quizscreen/scrdsp.h"
#include "graphics/hyobjects.h"
#include "graphicscore/jbrandom.h"
#include "render/layers/drawlayer.h"
#include "render/modules/modelobj.h"
#include "resource/rescache.h"

namespace {

constexpr char kShippedDevice[] = "touchact+";
constexpr char kDeliveredDevice[] = "deli_tact+";
// Four seats of 12 slots make 48 entries, each with one motion and at most two scene files, hence
// 48 and 96.
constexpr int32_t kMotionSlots = 48, kSceneSlots = 96;
constexpr int32_t kAvatarSlot = 70;
constexpr int32_t kSecondVoice = 5100;
constexpr float kSecondVoiceFrame = 80.0f;

// Flips the lowest bit, so seats pair up as 0 with 1 and 2 with 3.
int32_t PartnerOf(int32_t seat) { return seat ^ 1; }

} // namespace

// Only copies the selection and sets the starting state. LoadAll comes last because it reads the
// ids and request stages filled in by the loop.
CTouchReactionPlayer::CTouchReactionPlayer(const TouchActSelection& selection)
{
    m_pData = TouchReaction_GetMgr();
    for (int32_t seat = 0; seat < 4; seat++) {
        m_aMale[seat] = selection.male[seat];
        for (int32_t slot = 0; slot < TOUCHACT_SLOTS; slot++) {
            Entry& e = m_Entries[seat][slot];
            e = Entry{};
            e.id = selection.ids[seat][slot];
            const TouchActRecord* r = m_pData != nullptr ? m_pData->Find(e.id) : nullptr;
            // The request stage says where the files are looked for: 0 is the delivered device, 1
            // the shipped one. A record with romFlag set starts at 1 and skips the delivered try.
            // An id without a record starts at 0.
            e.motionRequest = e.sceneRequest = r != nullptr && r->romFlag != 0 ? 1 : 0;
            // -1 means no cache slot is held; the release and step methods rely on that sign.
            e.motionSlot = e.sceneResourceSlot = e.sceneDataSlot = -1;
        }
        m_aCurrent[seat] = TOUCHPLAYER_IDLE;
        m_aVoice[seat] = -1;
        m_aSnapshot[seat] = -1;
    }
    LoadAll();
}

// The entries own their models, while m_pTrack only borrows them. The motions come out of the
// motion cache, so every seat's motion is set to null before that cache is deleted. The scene
// cache may already be null here, which delete accepts.
CTouchReactionPlayer::~CTouchReactionPlayer()
{
    for (int32_t seat = 0; seat < 4; seat++) {
        m_pTrack[seat] = nullptr;
        ChrMgr_SetMotion(seat, nullptr, 0.0f, 0.0f);
    }
    for (auto& row : m_Entries) {
        for (Entry& e : row) {
            if (e.model != nullptr) {
                e.model->Release();
                delete e.model;
            }
        }
    }
    delete m_pMotionCache;
    delete m_pSceneCache;
}

void CTouchReactionPlayer::LoadAll()
{
    delete m_pMotionCache;
    delete m_pSceneCache;
    m_pMotionCache = new CResCacheMotion(kMotionSlots, 1);
    m_pSceneCache = new CResCacheData(kSceneSlots, 1);
    for (auto& row : m_Entries) {
        for (Entry& e : row) {
            const TouchActRecord* r = m_pData != nullptr ? m_pData->Find(e.id) : nullptr;
            if (r == nullptr) {
                continue;
            }
            e.motionSlot =
                m_pMotionCache->Request(e.motionRequest == 1 ? kShippedDevice : kDeliveredDevice, r->motion, 0);
            // A scene needs both files. When either name is empty neither is requested, both slots
            // stay -1 and StepSceneRequest moves the entry on to having no scene.
            if (r->sceneData[0] != 0 && r->sceneResource[0] != 0) {
                const char* device = e.sceneRequest == 1 ? kShippedDevice : kDeliveredDevice;
                e.sceneDataSlot = m_pSceneCache->Request(device, r->sceneData, 0);
                e.sceneResourceSlot = m_pSceneCache->Request(device, r->sceneResource, 0);
            }
        }
    }
}

// Resets the seat's clock, effect and voice; Update does the actual playing from these values.
// Calling it on a seat that is already playing restarts it with the new slot.
void CTouchReactionPlayer::Play(int32_t seat, int32_t slot)
{
    if (seat < 0 || seat > 3 || slot < 0 || slot >= TOUCHACT_SLOTS) {
        return;
    }
    Entry& e = m_Entries[seat][slot];
    if (e.motion == nullptr) {
        return;
    }
    m_aElapsed[seat] = 0.0f;
    m_aCurrent[seat] = slot;
    // Starting below zero lets a voice timed at frame 0 fire in the first Update, where the test
    // is -1 < 0 and 0 <= 0.
    m_aPrevElapsed[seat] = -1.0f;
    m_pTrack[seat] = e.model;
    if (e.model != nullptr) {
        e.model->Restart();
    }
    ChrMgr_DisableMotion(seat);
    // One voice of the list, which ends at the first negative sound.
    m_aVoice[seat] = -1;
    m_aVoiceFrame[seat] = 0;
    if (const TouchActRecord* r = m_pData != nullptr ? m_pData->Find(e.id) : nullptr) {
        int32_t count = 0;
        while (count < 4 && r->sounds[count].sound >= 0) {
            count++;
        }
        // Picks evenly among the sounds before the first negative one: with 12, 30, -1 the count
        // is 2 and k is 0 or 1. With a count of 0, k stays 0 and the negative sound read there
        // keeps the seat silent.
        const int32_t k = count > 0 ? int32_t(jbRandomInt(uint32_t(count))) : 0;
        m_aVoice[seat] = r->sounds[k].sound;
        m_aVoiceFrame[seat] = r->sounds[k].timing;
    }
    // Remembers the first word of the seat's display slot, 70 to 73, so that Update can notice
    // when something else is put there.
    m_aSnapshot[seat] = ScrDspMgr_GetSlot(seat + kAvatarSlot)[0];
}

// Leaves m_pTrack as it is; ForPlaying tests for the idle slot first, so the old effect is no
// longer drawn or stepped.
void CTouchReactionPlayer::Stop(int32_t seat)
{
    ChrMgr_EnableMotion(seat);
    m_aCurrent[seat] = TOUCHPLAYER_IDLE;
}

// Loads are serviced first, so a motion that arrives this frame can be used at once. Each playing
// seat then goes through voice, motion, effect, end test and takeover test in that order.
void CTouchReactionPlayer::Update()
{
    if (m_pMotionCache != nullptr) {
        ServiceLoads();
    }
    const float dt = FrameTimer_GetFrameDelta();
    for (int32_t seat = 0; seat < 4; seat++) {
        const int32_t slot = m_aCurrent[seat];
        if (slot == TOUCHPLAYER_IDLE) {
            continue;
        }
        Entry& e = m_Entries[seat][slot];
        if (e.motion == nullptr) {
            continue;
        }
        const float frame = float(m_aVoiceFrame[seat]);
        // The voice fires when its frame lies after the previous time and up to the current one.
        // With a step of 1 and frame 30 it fires at 29 < 30 <= 30, and the next test, 30 < 30,
        // fails, so it sounds once even when a long step jumps over the exact frame.
        if (m_aPrevElapsed[seat] < frame && frame <= m_aElapsed[seat]) {
            if (m_aVoice[seat] >= 0) {
                ChrVoice_PlaySeat(seat, m_aVoice[seat]);
            }
            // These two speak a second line at frame 80.
            if (e.id == 27 || e.id == 28) {
                // Re-arms the same test with the second sound. It can still fire only if the first
                // one came while the elapsed time was below 80. Once it has fired, the same values
                // are stored again but frame 80 is already behind.
                m_aVoice[seat] = kSecondVoice;
                m_aVoiceFrame[seat] = int32_t(kSecondVoiceFrame);
            }
        }
        // Motion is enabled just for this one call and disabled again, so between updates the seat
        // stays in the state Play left it in.
        ChrMgr_EnableMotion(seat);
        // The time is used before dt is added, so the first update after Play shows frame 0.
        ChrMgr_SetMotion(seat, e.motion, m_aElapsed[seat], 0.0f);
        ChrMgr_DisableMotion(seat);
        m_aPrevElapsed[seat] = m_aElapsed[seat];
        m_aElapsed[seat] += dt;
        if (m_pTrack[seat] != nullptr) {
            m_pTrack[seat]->Update(dt);
        }
        // A normal end asks the display slot for the record's defaultWait.
        if (m_aElapsed[seat] > e.motion->GetEndFrame()) {
            if (const TouchActRecord* r = m_pData != nullptr ? m_pData->Find(e.id) : nullptr) {
                const int32_t words[5] = {r->defaultWait, 0, 0, 0, 0};
                ScrDspMgr_Request(seat + kAvatarSlot, 3, words);
            }
            Stop(seat);
            // Skips the takeover test, which for slots 9 to 11 could also stop the partner.
            continue;
        }
        const int32_t first = ScrDspMgr_GetSlot(seat + kAvatarSlot)[0];
        // A first word of -1 does not count as a change, whatever was remembered in Play.
        const bool same = first == m_aSnapshot[seat] || first == -1;
        if (!same || ScrDspMgr_GetSlotState(seat + kAvatarSlot) == 0) {
            // Slots 9 to 11 are stopped on both seats of a pair: a takeover on seat 2 also stops
            // seat 3, whatever slot that one is playing.
            if (slot >= 9 && slot <= 11) {
                Stop(PartnerOf(seat));
            }
            Stop(seat);
        }
    }
}

// Returns 1 when the entry holds no motion slot, either from the start or because the failed one
// was just released. A slot still loading or already loaded gives 0.
int32_t CTouchReactionPlayer::ReleaseFailedMotion(int32_t seat, int32_t slot)
{
    Entry& e = m_Entries[seat][slot];
    if (e.motionSlot < 0) {
        return 1;
    }
    if (m_pMotionCache->GetState(e.motionSlot) == RESCACHE_FAILED) {
        m_pMotionCache->Release(e.motionSlot);
        e.motionSlot = -1;
        return 1;
    }
    return 0;
}

// Returns 1 when neither file is still loading. That includes loaded files, so ServiceLoads also
// checks that both slots are negative before it asks again.
int32_t CTouchReactionPlayer::ReleaseFailedScenes(int32_t seat, int32_t slot)
{
    Entry& e = m_Entries[seat][slot];
    bool pending = false;
    for (int32_t* s : {&e.sceneDataSlot, &e.sceneResourceSlot}) {
        if (*s < 0) {
            continue;
        }
        const int32_t state = m_pSceneCache->GetState(*s);
        if (state == RESCACHE_FAILED) {
            m_pSceneCache->Release(*s);
            *s = -1;
        } else if (state != RESCACHE_LOADED) {
            pending = true;
        }
    }
    return pending ? 0 : 1;
}

// A motion that failed is asked for once more from the shipped files; one that fails there too
// gives way to the slot's default action.
void CTouchReactionPlayer::StepMotionRequest(int32_t seat, int32_t slot)
{
    Entry& e = m_Entries[seat][slot];
    const TouchActRecord* r = m_pData != nullptr ? m_pData->Find(e.id) : nullptr;
    // Without a record nothing is requested and the slot stays -1, so the next update goes
    // straight on to the default action.
    if (e.motionRequest == 0) {
        e.motionRequest = 1;
        if (r != nullptr) {
            e.motionSlot = m_pMotionCache->Request(kShippedDevice, r->motion, 0);
        }
    } else if (e.motionRequest == 1) {
        // Stage 0 is set without a request here. On the next update the slot is still -1, so the
        // branch above moves to stage 1 and asks for the default's motion from the shipped files.
        e.motionRequest = 0;
        // The scene files belong to the action being given up, so their slots are released before
        // the id changes.
        for (int32_t* s : {&e.sceneDataSlot, &e.sceneResourceSlot}) {
            if (*s >= 0 && m_pSceneCache != nullptr) {
                m_pSceneCache->Release(*s);
            }
            *s = -1;
        }
        e.id = TouchActSelection_DefaultId(ChrMgr_IsMale(seat), slot);
    }
}

// Moves one stage per call: 0 delivered, 1 shipped, 2 given up. An entry whose record names no
// scene also passes through here, with both slots left at -1.
void CTouchReactionPlayer::StepSceneRequest(int32_t seat, int32_t slot)
{
    Entry& e = m_Entries[seat][slot];
    if (e.sceneRequest == 0) {
        e.sceneRequest = 1;
        const TouchActRecord* r = m_pData != nullptr ? m_pData->Find(e.id) : nullptr;
        if (r != nullptr && r->sceneData[0] != 0 && r->sceneResource[0] != 0) {
            e.sceneDataSlot = m_pSceneCache->Request(kShippedDevice, r->sceneData, 0);
            e.sceneResourceSlot = m_pSceneCache->Request(kShippedDevice, r->sceneResource, 0);
        }
    } else if (e.sceneRequest == 1) {
        e.sceneRequest = 2;
    }
}

// Runs from every Update. The motion pass goes first because a failed motion can change the
// entry's id and drop its scene slots, which the scene pass then reads.
void CTouchReactionPlayer::ServiceLoads()
{
    m_pMotionCache->Update();
    for (int32_t seat = 0; seat < 4; seat++) {
        for (int32_t slot = 0; slot < TOUCHACT_SLOTS; slot++) {
            Entry& e = m_Entries[seat][slot];
            if (e.motionSlot >= 0 && m_pMotionCache->GetState(e.motionSlot) == RESCACHE_LOADED) {
                if (e.motion == nullptr) {
                    e.motion = static_cast<HyMotion*>(m_pMotionCache->GetObject(e.motionSlot));
                }
                continue;
            }
            if (ReleaseFailedMotion(seat, slot) && e.motionSlot < 0) {
                StepMotionRequest(seat, slot);
            }
        }
    }
    if (m_pSceneCache == nullptr) {
        return;
    }
    m_pSceneCache->Update();
    bool settled = true;
    for (int32_t seat = 0; seat < 4; seat++) {
        for (int32_t slot = 0; slot < TOUCHACT_SLOTS; slot++) {
            Entry& e = m_Entries[seat][slot];
            const bool bothLoaded = e.sceneDataSlot >= 0 && e.sceneResourceSlot >= 0 &&
                                    m_pSceneCache->GetState(e.sceneDataSlot) == RESCACHE_LOADED &&
                                    m_pSceneCache->GetState(e.sceneResourceSlot) == RESCACHE_LOADED;
            if (bothLoaded && e.model == nullptr) {
                e.model = new CModelObj(1);
                if (!e.model->Load(m_pSceneCache->GetObject(e.sceneDataSlot),
                                   m_pSceneCache->GetObject(e.sceneResourceSlot), nullptr)) {
                    delete e.model;
                    e.model = nullptr;
                }
            } else if (!bothLoaded && ReleaseFailedScenes(seat, slot) && e.sceneDataSlot < 0 &&
                       e.sceneResourceSlot < 0) {
                StepSceneRequest(seat, slot);
            }
            // Evaluated after the step above, so an entry without scene names counts as done in
            // the same pass: stage 0 becomes 1 and both slots are still -1.
            const bool noScene = e.sceneDataSlot < 0 && e.sceneResourceSlot < 0 && e.sceneRequest >= 1;
            if (e.motion == nullptr || (e.model == nullptr && !noScene)) {
                settled = false;
            }
        }
    }
    // Once every motion is in and every scene built or given up, the scene files go.
    if (settled) {
        // The null pointer doubles as the finished signal: IsSettled reports 1, and later calls
        // return after the motion pass.
        delete m_pSceneCache;
        m_pSceneCache = nullptr;
    }
}

// Each playing seat's effect in the seat's layer (49 without one).
void CTouchReactionPlayer::ForPlaying(bool draw)
{
    for (int32_t seat = 0; seat < 4; seat++) {
        if (m_aCurrent[seat] == TOUCHPLAYER_IDLE || m_pTrack[seat] == nullptr) {
            continue;
        }
        const int32_t layer = ChrMgr_GetBoundLayer(seat);
        // The caller's layer is saved and put back for each seat, so later drawing is not left on
        // a seat's layer.
        const int32_t before = DrawLayer_GetCurrentIndex();
        DrawLayer_Select(layer >= 0 ? layer : 49);
        CModelObj* track = m_pTrack[seat];
        if (draw) {
            track->Draw();
        } else {
            track->Step();
        }
        DrawLayer_Select(before);
    }
}

void CTouchReactionPlayer::Draw() { ForPlaying(true); }

void CTouchReactionPlayer::Step() { ForPlaying(false); }
