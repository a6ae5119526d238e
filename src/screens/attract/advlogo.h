// advlogo.h -- the advertisement logo's parameters (advlogo35.ini): the entry that applies to the
// store today and the four files of its pack (the logo page's and the general bar's model and
// motion data)
#pragma once

#include <cstdint>

struct AdvLogoEntry {
    int32_t ver;
    int32_t downid;
    int32_t start[3]; // year, month, day
    int32_t end[3];
    int32_t place[64]; // prefecture numbers, 0 empty
    int32_t group[64]; // shop group values, 0 empty
    int32_t titlemsg;
    int32_t vnoid;
    int32_t vnoframe;
    int32_t monthseframe;
    char packfile[100];
    int32_t packsize;
    char file[4][100];
    int32_t size[4];
};

class CAdvLogoParam {
public:
    static constexpr int32_t ENTRIES = 24;
    CAdvLogoParam();
    ~CAdvLogoParam();
    CAdvLogoParam(const CAdvLogoParam&) = delete;
    CAdvLogoParam& operator=(const CAdvLogoParam&) = delete;

    // The Const version of a setting file, 0 without one.
    static int32_t GetVersion(const char* path);
    // 0 an entry's pack loaded, 1 no entry loaded, -1 the file unreadable or without a version.
    int32_t InitFromFile(const char* path);
    // 1 when entry e applies today (date, audience); the pack is tested apart.
    static int32_t AppliesOn(const AdvLogoEntry& e, int32_t yyyymmdd, int32_t prefecture, int32_t group);

    int32_t m_iVersion = 0;
    AdvLogoEntry m_Current{};
    AdvLogoEntry m_Entries[ENTRIES]{};
    void* m_pFiles[4] = {};

private:
    void FreeFiles();
    int32_t LoadPack(const char* path);
};

void AdvLogo_Create();
void AdvLogo_Delete();
// File 0-3 of the chosen entry; null without one.
const void* AdvLogo_GetFile(int32_t index);
int32_t AdvLogo_GetTitleMsgFrame();
int32_t AdvLogo_GetMonthSeFrame();
CAdvLogoParam* AdvLogo_Get();
