// eventparam.h -- the event-parameter holder
#pragma once

#include <cstdint>

void EventParam_Create();
void EventParam_Destroy();
// The event parameters' first word and the current entry's number (0 without).
int32_t EventParam_GetFirstWord();
int32_t EventParam_GetCurrentEntry();
// The 13 quiz-kind weights of an event area, null without event data.
const int32_t* EventData_GetAreaWeights(int32_t area);
class CPlayerData;
// The event-entry conditions the events hold (staging, data, id, the player's record, open, -,
// the player's check).
void EventEntry_Conditions(CPlayerData* record, int32_t out[7]);

struct CEventData;
// The kind word of event data; 0 for none.
int32_t EventData_GetKind(const CEventData* data);
// Test hook of the stand-in: the kind every event data reads as.
void EventData_SetStandInKind(int32_t kind);

class HyTexture;
// One delivered event's record, as the quiz stage reads its pictures.
class CEventParam {
public:
    // Picture slot 0-4 of the record's delivered set, or null.
    static HyTexture* GetEventTexture(CEventParam* record, int32_t picture);
    // Minimal: the pictures the stand-in's record holds.
    HyTexture* m_pPictures[5] = {};
    // What the rankings read of the current event: its id, first and last day (yyyymmdd) and
    // its detail text.
    int32_t m_iId = 0;
    uint32_t m_uStart = 0;
    uint32_t m_uEnd = 0;
    char m_szDetail[1024] = {};
};
// The running event that applies to this cabinet, or null.
CEventParam* EventParam_GetCurrentEvent();
// Re-reads the event list and each event's settings.
void EventParamMgr_Reload();
// Test hook of the stand-in: the running event (null: none).
void EventParam_SetStandInEvent(CEventParam* event);
