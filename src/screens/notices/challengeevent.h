// challengeevent.h -- the special challenges delivered to the store: the base list, each challenge's
// files, the current challenge's record and the rules the game asks of it
#pragma once

#include <cstdint>
#include <string>

#include "framework/prop/pnstring.h"
#include "framework/task/pntask.h"
#include "screens/notices/spchallengeinfo.h"

class HyTexture;

constexpr int32_t CHALLENGE_EVENT_ENTRIES = 128;

// One line of the base list.
struct ChallengeEventEntry {
    int32_t valid;
    int32_t StartDate, EndDate;
    int32_t number;
    int32_t banner;
    int32_t FileVersion;
};

class CChallengeEvent : public PnTask {
public:
    explicit CChallengeEvent(PnTask* parent);
    ~CChallengeEvent() override;

    int32_t LoadList();
    int32_t CheckEventFile(int32_t index);
    int32_t UnpackEvent(int32_t index);
    int32_t DeleteEventFiles(int32_t index);
    int32_t LoadEvent(TSPCHALLENGE_INFO* record, int32_t index);
    int32_t FindTodayEntry() const;
    void Reload();
    TSPCHALLENGE_INFO* GetInfo() { return &m_Info; }
    int32_t IsOpen(int32_t useNow, int32_t dateOnly) const;
    int32_t GetPointRate(int32_t group) const;
    int32_t IsChallengeQuiz(int32_t quizKind, int32_t genre) const;
    // A text of the entry's event file (kind 0 description, 1 rank, 2 rule, 3 bonus, 4 item
    // description of the own character's sex): 1 found, 0 not (the string emptied).
    int32_t GetText(PnString& out, int32_t index, int32_t kind, int32_t item);
    int32_t GetCurrentText(PnString& out, int32_t kind, int32_t item);
    // The challenge's file, its record and the cabinet's item, costume and title tables hold.
    int32_t CheckVersions(int32_t index);
    // Banner slot 0-2 of the entry's banner pack (the shipped one numbered banner + 15 when the entry
    // names one), cached in the slot until released whichever challenge asks; null without it.
    HyTexture* GetBanner(int32_t index, int32_t slot);
    HyTexture* GetCurrentBanner(int32_t slot);
    void ReleaseBanners(int32_t slot); // -1: all three
    // The banner pack's path of an entry.
    static std::string BannerPath(const ChallengeEventEntry& e);

    const ChallengeEventEntry& Entry(int32_t i) const { return m_Entries[i]; }
    int32_t GetCount() const { return m_iCount; }
    int32_t GetCurrentIndex() const { return m_iCurrent; }
    PnString m_Name, m_Description, m_RankingDescription;

private:
    // The common conditions of the rules; 1 with the hour flag in *flag when they all hold.
    int32_t Conditions(int32_t useNow, int32_t* flag) const;
    bool CurrentInWindow() const;

    TSPCHALLENGE_INFO m_Info;
    ChallengeEventEntry m_Entries[CHALLENGE_EVENT_ENTRIES] = {};
    HyTexture* m_pBanners[3] = {};
    int32_t m_iCurrent = -1;
    int32_t m_iCount = 0;
};

// The base list's and an event file's paths.
const char* SpChallenge_BaseListPath();
void SpChallenge_Create(PnTask* parent);
void SpChallenge_Reload();
void SpChallenge_Kill();
CChallengeEvent* SpChallenge_Get();
TSPCHALLENGE_INFO* SpChallenge_GetInfo();
int32_t SpChallenge_GetPointRate(int32_t group);
int32_t SpChallenge_IsChallengeQuiz(int32_t quizKind, int32_t genre);
int32_t SpChallenge_GetTextByNo(PnString& out, int32_t number, int32_t kind, int32_t item);
const char* SpChallenge_GetName();
const char* SpChallenge_GetRankingDescription();
const char* SpChallenge_GetDescription();
HyTexture* SpChallenge_GetBanner(int32_t number, int32_t slot);
HyTexture* SpChallenge_GetCurrentBanner(int32_t slot);
void SpChallenge_ReleaseBanners(int32_t slot);
