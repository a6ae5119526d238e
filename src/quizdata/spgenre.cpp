// spgenre.cpp -- the special genre (chevent35_base.ini), the news quiz (newsquiz35.ini) and the
// deleted-question list (quizdeleted35.ini with its continuation files)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/debuglog.h"
#include "app/misc/calendar.h"
#include "app/misc/random.h"
#include "app/misc/text.h"
#include "host/sysroot.h"
#include "network/system/net_time.h"
#include "quizdata/packfile.h"
#include "quizdata/question.h"
#include "quizdata/quizmgr.h"
#include "resource/inifile.h"

namespace {

constexpr char kSpGenrePath[] = "/home/disk1//share/event/chevent35_base.ini";
constexpr char kNewsPath[] = "/home/disk1//share/quiz/ini/newsquiz35.ini";
constexpr char kDeletedPath[] = "/home/disk1//share/quiz/ini/quizdeleted35.ini";
// LoadDeleted uses this as the format string. Its counter starts at 1, so the first continuation
// is quizdeleted35_01.ini and the number grows by one per file.
constexpr char kDeletedNextPath[] = "/home/disk1//share/quiz/ini/quizdeleted35_%02d.ini";
// OpenDeleted compares exactly the 17 characters of this text. If its length changes, the 17 there
// must change too.
constexpr char kDeletedHeader[] = "QUIZDELETED V1.00";

// Used on whole lines as well as on keys, values and split fields, so the line ending that fgets
// leaves is removed here. One pair of quotes is taken off after the trimming, and blanks inside
// the quotes stay: a quoted " a " keeps both its spaces.
std::string Trim(const std::string& s)
{
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) {
        return "";
    }
    std::string t = s.substr(b);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\r' || t.back() == '\n')) {
        t.pop_back();
    }
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') {
        t = t.substr(1, t.size() - 2);
    }
    return t;
}

// The items of one section in file order. The INI reader finds keys by name but cannot yet walk a
// section, and OpenInfo and PrevPackInfo are keyed by whatever dates and numbers the file holds.
std::vector<std::pair<std::string, std::string>> SectionItems(const char* path, const char* section)
{
    std::vector<std::pair<std::string, std::string>> items;
    FILE* fp = fopen(SysRoot_Path(path).c_str(), "rb");
    if (fp == nullptr) {
        return items;
    }
    std::unique_ptr<char[]> line(new char[4096]);
    bool inside = false;
    while (fgets(line.get(), 4096, fp) != nullptr) {
        const std::string t = Trim(line.get());
        if (t.empty() || t[0] == '#' || t[0] == ';') {
            continue;
        }
        // For [OpenInfo] the closing bracket is at index 9, so 8 characters are taken from index
        // 1. Without a closing bracket the rest of the line is the name. Case is ignored, and a
        // section that appears twice gives the items of both places.
        if (t[0] == '[') {
            const size_t end = t.find(']');
            inside = strcasecmp(Trim(t.substr(1, end == std::string::npos ? std::string::npos : end - 1)).c_str(),
                                section) == 0;
            continue;
        }
        // Only the first '=' splits the line, so a value may hold further ones.
        const size_t eq = t.find('=');
        if (inside && eq != std::string::npos) {
            items.emplace_back(Trim(t.substr(0, eq)), Trim(t.substr(eq + 1)));
        }
    }
    fclose(fp);
    return items;
}

// The result has at least one item: an empty text gives a single empty string, which is why
// LoadNewsQuestion can use parts[0] unchecked. Two separators in a row give an empty field, so the
// fields after them keep their places relative to the separators.
std::vector<std::string> SplitAt(const std::string& text, char sep)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        out.push_back(Trim(text.substr(start, at == std::string::npos ? std::string::npos : at - start)));
        if (at == std::string::npos) {
            return out;
        }
        start = at + 1;
    }
}

// The default stands in for a field that is absent or empty. A field with text that is not a
// number gives 0 through atoi, not the default.
int32_t At(const std::vector<std::string>& f, size_t i, int32_t def)
{
    return i < f.size() && !f[i].empty() ? int32_t(atoi(f[i].c_str())) : def;
}

} // namespace

// Returns 1 when the file switches a pack on, even if today is outside its period; the enabled and
// valid flags tell that apart. The rates, opening hours, sub genres and previous packs are filled
// in before the switch is looked at.
int32_t CQuizMgr::LoadSpGenre()
{
    QuizSpGenre& g = m_SpGenre;
    // Off until this file switches it on: a genre of an earlier file would stand for slot 64.
    g.enabled = 0;
    g.valid = 0;
    g.packNumber = 0;
    memset(g.prev, 0, sizeof(g.prev));
    memset(g.open, 0, sizeof(g.open));
    CIniFile ini;
    ini.Init();
    if (!ini.LoadFile(kSpGenrePath) || ini.GetInt("SpecialGenre", "FormatVersion", 0) != 100) {
        ini.Release();
        return 0;
    }
    const int32_t enable = ini.GetInt("SpecialGenre", "Enable", 0);
    const int32_t pack = ini.GetInt("SpecialGenre", "QuizPack", 0);
    const int32_t target = ini.GetInt("SpecialGenre", "TargetVersion", 0);
    const int32_t start = ini.GetInt("SpecialGenre", "StartDate", 0);
    const int32_t end = ini.GetInt("SpecialGenre", "EndDate", 0);
    const std::string name = ini.GetString("SpecialGenre", "GenreName", "");
    const int32_t useEvent = ini.GetInt("SpecialGenre", "UseEvent", 0);
    // The pack number must lie in 8000 to 9999, or the genre stays off whatever Enable says.
    const bool on = enable == 1 && pack >= 8000 && pack <= 9999;
    // Kinds run from 0 to 43, and the two rate getters below check the same range before they
    // index these arrays.
    for (int32_t k = 0; k < 44; k++) {
        char key[16];
        snprintf(key, sizeof(key), "QuizRate%02d", k);
        g.quizRate[k] = ini.GetInt("QuizPercentage", key, 0);
        snprintf(key, sizeof(key), "GazouRate%02d", k);
        g.imageRate[k] = ini.GetInt("QuizPercentage", key, 0);
    }
    int32_t used = 0;
    for (const auto& item : SectionItems(kSpGenrePath, "OpenInfo")) {
        // A value needs one character for each of the 24 hours. A shorter one is skipped without
        // using up a place, and entries past the 128th are dropped.
        if (item.second.size() < 24 || used >= 128) {
            continue;
        }
        QuizOpenEntry& e = g.open[used++];
        e.used = 1;
        // Key 0, or a key that does not begin with a number, gives date 0, which OpenEntryOfToday
        // takes as an entry for every day.
        e.date = atoi(item.first.c_str());
        for (int32_t i = 0; i < 24; i++) {
            // Only '.' means closed; every other character opens the hour. Index 0 is 7 o'clock,
            // not midnight, as IsSpGenreOpen reads it.
            e.hours[i] = item.second[size_t(i)] != '.' ? 1 : 0;
        }
    }
    for (int32_t k = 0; k < 8; k++) {
        char key[16];
        snprintf(key, sizeof(key), "SubGenre%d", k + 1);
        g.subGenre[k] = ini.GetInt("SubGenres", key, 0);
    }
    used = 0;
    for (const auto& item : SectionItems(kSpGenrePath, "PrevPackInfo")) {
        if (used >= 16) {
            break;
        }
        // Fields are parted by single spaces. Key 8012 with the value "3 1 0 100" gives packNumber
        // 8012, value0 3, keep 1, second 0 and expectedVersion 100; fields left out become 0.
        const std::vector<std::string> f = SplitAt(item.second, ' ');
        QuizPrevPack& p = g.prev[used++];
        p.used = 1;
        // Every load makes the kept packs due again for QuizMgr_GetPrevPackToCheck.
        p.checked = 0;
        p.packNumber = atoi(item.first.c_str());
        p.value0 = At(f, 0, 0);
        p.keep = At(f, 1, 0) > 0 ? 1 : 0;
        p.second = At(f, 2, 0) > 0 ? 1 : 0;
        p.expectedVersion = At(f, 3, 0);
    }
    ini.Release();
    // With the genre off, the previous packs stay listed: their getters look at the used flag of
    // each entry, not at enabled or valid.
    if (!on) {
        return 0;
    }
    g.enabled = 1;
    g.valid = 1;
    // The name was put in a std::string of its own above, so it can still be read after ini has
    // been released.
    g.name = name.c_str();
    g.packNumber = pack;
    g.startDate = start;
    g.endDate = end;
    g.targetVersion = target;
    g.useEvent = useEvent != 0 ? 1 : 0;
    // Both dates belong to the period. Before the start, enabled is 0 but valid stays 1, so the
    // pack number is already known; after the end both are 0. This is worked out once per load, so
    // a change of day shows only after the next one.
    const int32_t today = WzMisc::GetUintDay();
    if (today < start || end < today) {
        g.enabled = 0;
    }
    if (end < today) {
        g.valid = 0;
    }
    return 1;
}

namespace {
// The opening entry of today (the last one), else the last one for every day; null without.
const QuizOpenEntry* OpenEntryOfToday(const QuizSpGenre& g)
{
    const int32_t today = WzMisc::GetUintDate();
    const QuizOpenEntry* dated = nullptr;
    const QuizOpenEntry* daily = nullptr;
    // The loop runs to the end so that a later entry replaces an earlier one of its sort. The
    // pointer returned leads into g.open and its contents change with the next LoadSpGenre.
    for (const QuizOpenEntry& e : g.open) {
        if (e.used && e.date == today) {
            dated = &e;
        } else if (e.used && e.date == 0) {
            daily = &e;
        }
    }
    return dated != nullptr ? dated : daily;
}

// The hour in Japan time: the game's time base unless asked for now or the game has none, then the
// program's calendar (the operator's offset with it, and the frames' in lock-step), as the day
// the opening entry is picked by.
int32_t CurrentHour(int32_t useNow)
{
    int64_t seconds = useNow ? 0 : QuizMgr_Links().gameTime();
    if (seconds <= 0) {
        CNetTimeValue now;
        now.SetNow();
        seconds = now.m_iSec;
    }
    // The 9 hours are added before the remainder is taken, so the hour wraps over midnight: 20:00
    // UTC becomes 29, then 5.
    return int32_t(((seconds + 9 * 3600) / 3600) % 24);
}
} // namespace

// With no entry for today and none for every day, the genre counts as open. The flag alone is
// judged here; enabled, valid and the slot are left to the caller.
int32_t CQuizMgr::IsSpGenreOpen(int32_t useNow)
{
    const int32_t h = CurrentHour(useNow);
    const QuizOpenEntry* e = OpenEntryOfToday(m_SpGenre);
    if (h < 0 || h > 23 || e == nullptr) {
        return 1;
    }
    // The 24 hours of an entry start at 7: hour 7 reads index 0, hour 23 index 16, hour 0 index 17
    // and hour 6 index 23.
    return e->hours[(h + 24 - 7) % 24];
}

// Gives the pack number, or 0 when the genre cannot be used. The force argument passes over the
// opening hours only; a genre that is not enabled or whose slot is inactive still gives 0.
int32_t QuizMgr_GetSpGenreCode(int32_t packOnly, int32_t useNow, int32_t force)
{
    if (g_pQuizMgr == nullptr) {
        return 0;
    }
    const QuizSpGenre& g = g_pQuizMgr->m_SpGenre;
    // This path needs only valid, so it also names a pack whose start date is still to come.
    if (packOnly) {
        return g.valid ? g.packNumber : 0;
    }
    // Index 63 is slot 64, the place of the special genre in the pack list.
    if (!g.enabled || !g_pQuizMgr->m_PackList.slots[63].active) {
        return 0;
    }
    return g_pQuizMgr->IsSpGenreOpen(useNow) || force ? g.packNumber : 0;
}

const char* QuizMgr_GetSpGenreName() { return g_pQuizMgr != nullptr ? g_pQuizMgr->m_SpGenre.name.GetText() : ""; }

int32_t QuizMgr_GetSpGenreStartDate() { return g_pQuizMgr != nullptr ? g_pQuizMgr->m_SpGenre.startDate : 0; }

int32_t QuizMgr_GetSpGenreEndDate() { return g_pQuizMgr != nullptr ? g_pQuizMgr->m_SpGenre.endDate : 0; }

// Opens the image pack anew on each call, so the answer follows the file on disk. A pack that
// opens but holds no entries counts as having no images.
int32_t QuizMgr_HasSpGenreImages()
{
    if (g_pQuizMgr == nullptr || !g_pQuizMgr->m_SpGenre.enabled) {
        return 0;
    }
    char path[64];
    snprintf(path, sizeof(path), "/home/disk1//share/quiz/data/quiz%04d_img.dat", g_pQuizMgr->m_SpGenre.packNumber);
    CPackFile f;
    return f.OpenRead(path) && f.GetEntryCount() >= 1 ? 1 : 0;
}

namespace {
enum { GT_SHOP2P = 3, GT_SHOP4P = 4, GT_EVENT = 5 };
}

// Tells only that the genre is enabled. Opening hours and the state of slot 64 are checked by
// QuizMgr_GetSpGenreCode.
int32_t QuizMgr_IsSpGenreReady() { return g_pQuizMgr != nullptr && g_pQuizMgr->m_SpGenre.enabled ? 1 : 0; }

int32_t QuizMgr_GetSpGenreQuizRate(int32_t kind)
{
    if (g_pQuizMgr == nullptr || kind < 0 || kind > 43 || !g_pQuizMgr->m_SpGenre.enabled) {
        return 0;
    }
    const QuizSpGenre& g = g_pQuizMgr->m_SpGenre;
    const int32_t type = QuizMgr_Links().gameType();
    // UseEvent ties the quiz rate to the event type alone. Without it the rate needs an open
    // challenge and a game type other than 3, 4 and 5.
    if (g.useEvent) {
        return type == GT_EVENT ? g.quizRate[kind] : 0;
    }
    const bool shop = type == GT_SHOP2P || type == GT_SHOP4P || type == GT_EVENT;
    return QuizMgr_Links().spChallengeOpen() && !shop ? g.quizRate[kind] : 0;
}

int32_t QuizMgr_GetSpGenreImageRate(int32_t kind)
{
    if (g_pQuizMgr == nullptr || kind < 0 || kind > 43 || !g_pQuizMgr->m_SpGenre.enabled) {
        return 0;
    }
    const QuizSpGenre& g = g_pQuizMgr->m_SpGenre;
    // Outside the event type the image rate depends only on the open challenge. Unlike the quiz
    // rate, it is not cut off by UseEvent or by types 3 and 4.
    if (QuizMgr_Links().gameType() == GT_EVENT) {
        return g.useEvent ? g.imageRate[kind] : 0;
    }
    return QuizMgr_Links().spChallengeOpen() ? g.imageRate[kind] : 0;
}

// An index in range gives a pointer even for an entry that was not filled, so the caller has to
// look at its used flag.
const QuizPrevPack* QuizMgr_GetPrevPack(int32_t index)
{
    return g_pQuizMgr != nullptr && index >= 0 && index < 16 ? &g_pQuizMgr->m_SpGenre.prev[index] : nullptr;
}

int32_t QuizMgr_GetPrevPackCount()
{
    int32_t n = 0;
    // The manager is tested in the loop condition, so without one the loop does not run and the
    // count is 0. The searches below do the same.
    for (int32_t i = 0; g_pQuizMgr != nullptr && i < 16; i++) {
        n += g_pQuizMgr->m_SpGenre.prev[i].used ? 1 : 0;
    }
    return n;
}

int32_t QuizMgr_IsPrevPack(int32_t pack)
{
    for (int32_t i = 0; g_pQuizMgr != nullptr && i < 16; i++) {
        const QuizPrevPack& p = g_pQuizMgr->m_SpGenre.prev[i];
        if (p.used && p.packNumber == pack) {
            return 1;
        }
    }
    return 0;
}

// Returns -1 for a pack that is not listed. If a number is listed twice, the first entry answers.
int32_t QuizMgr_GetPrevPackValue(int32_t pack)
{
    for (int32_t i = 0; g_pQuizMgr != nullptr && i < 16; i++) {
        const QuizPrevPack& p = g_pQuizMgr->m_SpGenre.prev[i];
        if (p.used && p.packNumber == pack) {
            return p.value0;
        }
    }
    return -1;
}

int32_t QuizMgr_GetPrevPackToCheck(int32_t n)
{
    for (int32_t i = 0; g_pQuizMgr != nullptr && i < 16; i++) {
        const QuizPrevPack& p = g_pQuizMgr->m_SpGenre.prev[i];
        // The count n goes down only on entries that pass the three tests before it. With packs A
        // and C due and B not kept, n = 0 gives A and n = 1 gives C. Once A is marked checked, C
        // moves up to n = 0, so a caller that marks packs as it goes must ask for 0 again.
        if (p.used && p.keep && !p.checked && n-- == 0) {
            return p.packNumber;
        }
    }
    return -1;
}

// ---- news quiz

int32_t CQuizMgr::LoadNews()
{
    // The order is drawn before the file is opened, so QuizMgr_LotNewsQuiz has indices to walk
    // even when the load fails.
    WzMisc::RandomIndexTable(m_News.order, 100);
    CIniFile ini;
    ini.Init();
    if (!ini.LoadFile(kNewsPath)) {
        return 0;
    }
    const int32_t count = ini.GetInt("NewsQuiz", "QuizCount", 0);
    // The limit keeps i - 1 below 100 in the loop that fills the entries, the same range the draw
    // walks.
    if (count < 1 || count > 100) {
        DebugLog_Refused("QuizMgr", kNewsPath, "[NewsQuiz] QuizCount %d, not 1 to 100", int(count));
        m_News.count = 0;
        m_News.version = -1;
        m_News.versionSub = -1;
        ini.Release();
        return 0;
    }
    m_News.version = ini.GetInt("NewsQuiz", "Version", -1);
    m_News.versionSub = ini.GetInt("NewsQuiz", "VersionSub", -1);
    m_News.count = count;
    // Entries past the new count must not keep present from an earlier load, since the draw walks
    // all 100 and relies on that flag.
    memset(m_News.entries, 0, sizeof(m_News.entries));
    for (int32_t i = 1; i <= count; i++) {
        char section[16];
        snprintf(section, sizeof(section), "Quiz%03d", i);
        QuizNewsEntry& e = m_News.entries[i - 1];
        // Sections count from 1 and entries from 0: Quiz001 fills entries[0]. An Info of "2 5 7"
        // gives format 2, genre 5, value3 7 and no date limits. With no Info the format is -1,
        // which no kind asks for, so the entry is not drawn.
        const std::vector<std::string> f = SplitAt(ini.GetString(section, "Info", ""), ' ');
        e.present = 1;
        e.deleted = ini.GetInt(section, "Deleted", 0) == 1 ? 1 : 0;
        e.format = At(f, 0, -1);
        e.genre = At(f, 1, 0);
        e.value3 = At(f, 2, 0);
        e.startDate = At(f, 3, 0);
        e.endDate = At(f, 4, 0);
    }
    ini.Release();
    return 1;
}

int32_t CQuizMgr::LoadNewsQuestion(int32_t id, CQuizQuestion* q)
{
    // News serials are 99 followed by six digits: 99000012 passes and is read from section
    // Quiz012.
    if (q == nullptr || id / 1000000 != 99) {
        return 0;
    }
    CIniFile ini;
    ini.Init();
    if (!ini.LoadFile(kNewsPath)) {
        return 0;
    }
    char section[16];
    snprintf(section, sizeof(section), "Quiz%03d", id % 1000000);
    std::unique_ptr<char[]> text(new char[4096]);
    WzMisc::UnescapeText(ini.GetString(section, "Body", ""), text.get(), 4096);
    q->SetText(text.get());
    const std::string answers = ini.GetString(section, "Answers", "");
    // Answers are parted by '|', and each may carry flags after '~': "A~1|B" makes two choices, A
    // with flags 1 and B with flags 0. The splitting comes before the unescaping, so characters
    // that unescaping produces cannot cut an answer. An empty Answers still gives one choice, with
    // empty text.
    const std::vector<std::string> items = SplitAt(answers, '|');
    q->SetChoiceCount(int32_t(items.size()));
    for (size_t i = 0; i < items.size(); i++) {
        const std::vector<std::string> parts = SplitAt(items[i], '~');
        WzMisc::UnescapeText(parts[0].c_str(), text.get(), 4096);
        CQuizChoice* c = q->GetChoice(int32_t(i));
        c->SetText(text.get());
        c->m_uFlags = uint32_t(At(parts, 1, 0));
    }
    ini.Release();
    return 1;
}

int32_t QuizMgr_GetNewsQuizCount() { return g_pQuizMgr != nullptr ? g_pQuizMgr->m_News.count : 0; }

int32_t QuizMgr_GetNewsQuizVersion()
{
    // Any negative version is reported as -1, while 0 means there is no manager.
    return g_pQuizMgr == nullptr ? 0 : g_pQuizMgr->m_News.version < 0 ? -1 : g_pQuizMgr->m_News.version;
}

int32_t QuizMgr_GetNewsQuizVersionSub()
{
    return g_pQuizMgr == nullptr ? 0 : g_pQuizMgr->m_News.versionSub < 0 ? -1 : g_pQuizMgr->m_News.versionSub;
}

namespace {
int32_t NewsFormatOfKind(int32_t kind)
{
    static const struct {
        int32_t format;
        int32_t kinds[8];
    } kTable[] = {{0, {0, 16, -1}}, {2, {1, 4, 6, 17, 19, 23, 28, -1}}, {3, {2, 24, 26, 27, -1}}, {1, {7, 20, -1}}};
    // The -1 has to close each list: the places after it are filled with 0, which would otherwise
    // be read as kind 0. Kind 19 is found in the second list and gives format 2; a kind in no list
    // gives -1.
    for (const auto& t : kTable) {
        for (int32_t i = 0; i < 8 && t.kinds[i] >= 0; i++) {
            if (t.kinds[i] == kind) {
                return t.format;
            }
        }
    }
    return -1;
}

// One bit per entry, lowest bit first: entry 10 is bit 2 of byte 1. A null table means nothing has
// been seen.
bool Seen(const uint8_t* seen, int32_t e) { return seen != nullptr && ((seen[e / 8] >> (e % 8)) & 1) != 0; }
} // namespace

// Returns the serial of the first entry in m_News.order that passes every test, -1 if none does,
// and 0 without a manager. On input *genre is the genre wanted, with 9 for any; on success it
// receives the genre of the entry drawn. Nothing is marked as seen here, so the same state gives
// the same entry again.
int32_t QuizMgr_LotNewsQuiz(int32_t kind, int32_t* genre)
{
    if (g_pQuizMgr == nullptr) {
        return 0;
    }
    const int32_t wanted = NewsFormatOfKind(kind);
    if (wanted < 0 || genre == nullptr) {
        return -1;
    }
    const QuizMgrLinks& l = QuizMgr_Links();
    const QuizNews& news = g_pQuizMgr->m_News;
    const int32_t today = WzMisc::GetUintDate();
    int32_t ownVersion = 0;
    const uint8_t* ownSeen = nullptr;
    const bool own = l.ownNews(&ownVersion, &ownSeen) != 0;
    const int32_t type = l.gameType();
    const int32_t seq = l.gameSequence();
    // A player who has seen the entry, or who holds another news version, rules it out.
    auto seatRules = [&](int32_t seat, int32_t e) -> int32_t { // 0 fine, 1 skip, -1 end the draw
        int32_t version = 0;
        const uint8_t* seen = nullptr;
        if (!l.seatNews(seat, &version, &seen)) {
            return 0;
        }
        // The version does not depend on the entry, so trying the next one could not help and the
        // whole draw ends.
        if (version != ownVersion) {
            return -1;
        }
        return Seen(seen, e) ? 1 : 0;
    };
    for (int32_t i = 0; i < 100; i++) {
        const int32_t e = news.order[i];
        const QuizNewsEntry& n = news.entries[e];
        // Both dates belong to the period, and a date of 0 sets no limit on that side.
        if (!n.present || n.deleted || (n.startDate >= 1 && today < n.startDate) ||
            (n.endDate > 0 && today > n.endDate)) {
            continue;
        }
        // Without news data of the player's own, neither the player's seen bits nor those of the
        // other seats are consulted; dates, format and genre alone decide.
        if (own) {
            if (ownVersion == 0 || ownVersion == -1) {
                return -1;
            }
            if (Seen(ownSeen, e)) {
                continue;
            }
            int32_t verdict = 0;
            int32_t ptype = 0;
            uint64_t mask = 0;
            // These game types ask all four seats, stopping at the first that objects. Otherwise
            // only the rival seat is asked, and only in sequence 44. In both cases a seat counts
            // only if its player type is 2.
            if (type == 6 || (type == 7 && seq != 37) || type == 4) {
                for (int32_t seat = 0; seat < 4 && verdict == 0; seat++) {
                    if (l.seatPlayer(seat, &ptype, &mask) && ptype == 2) {
                        verdict = seatRules(seat, e);
                    }
                }
            } else if (l.rivalSeat() >= 0 && seq == 44 && l.rivalPlayerType() == 2) {
                verdict = seatRules(l.rivalSeat(), e);
            }
            if (verdict < 0) {
                return -1;
            }
            if (verdict > 0) {
                continue;
            }
        }
        if (n.format == wanted && (n.genre == *genre || *genre == 9)) {
            *genre = n.genre;
            // Index 11 gives 99000012, which LoadNewsQuestion turns back into section Quiz012.
            return 99000001 + e;
        }
    }
    return -1;
}

void QuizMgr_ShuffleNewsOrder(int32_t seed)
{
    if (g_pQuizMgr != nullptr) {
        // Replaces the order drawn by LoadNews. The entries stay in place, so a serial drawn
        // before still names the same question.
        WzMisc::RandomIndexTableSeed(g_pQuizMgr->m_News.order, 100, uint64_t(int64_t(seed)));
    }
}

// ---- deleted questions

namespace {
// On success the file stands just after the header line and the caller must close it. Null covers
// both a missing file and a wrong header, but only the second is logged.
FILE* OpenDeleted(const char* path)
{
    FILE* fp = fopen(SysRoot_Path(path).c_str(), "r");
    if (fp == nullptr) {
        return nullptr;
    }
    char line[4096];
    if (fgets(line, sizeof(line), fp) == nullptr || strncmp(line, kDeletedHeader, 17) != 0) {
        // Nothing of it is read: a first file's refusal leaves no question deleted, a continuation's
        // keeps what the files before it gave.
        DebugLog_Refused("QuizMgr", path, "its first line is not \"%s\"", kDeletedHeader);
        fclose(fp);
        return nullptr;
    }
    return fp;
}
} // namespace

// Reads the chain of files into one list and returns its length. A file without a 'C' line ends
// the chain, as does a continuation that cannot be opened; what was gathered until then is kept.
int32_t CQuizMgr::LoadDeleted()
{
    CQuizPackList& l = m_PackList;
    l.deletedCount = 0;
    FILE* fp = OpenDeleted(kDeletedPath);
    int32_t next = 1;
    std::unique_ptr<char[]> line(new char[4096]);
    while (fp != nullptr) {
        if (fgets(line.get(), 4096, fp) == nullptr) {
            fclose(fp);
            fp = nullptr;
            break;
        }
        // A 'C' line switches to the next file at once, so lines after it in the current file are
        // not read.
        if (line[0] == 'C') {
            fclose(fp);
            char path[80];
            snprintf(path, sizeof(path), kDeletedNextPath, next++);
            fp = OpenDeleted(path);
        } else if (line[0] == 'P') {
            const int32_t n = atoi(line.get() + 1);
            if (n >= 1 && n <= 64) {
                // P12 sets bit 11, for slot 12. The 1 is widened to 64 bits before the shift
                // because slots go up to 64.
                l.disabledSlots |= uint64_t(1) << (n - 1);
            }
        } else if (l.deletedCount < QUIZ_DELETED_MAX) {
            // When the list is full, further serials are dropped, but the loop goes on so that 'P'
            // and 'C' lines still count.
            l.deleted[l.deletedCount++] = atoi(line.get());
        }
    }
    // The lookup searches by halves; the files need not be in order.
    std::sort(l.deleted, l.deleted + l.deletedCount);
    return l.deletedCount;
}

int32_t QuizMgr_IsDeletedQuestion(int32_t serial)
{
    if (g_pQuizMgr == nullptr) {
        return 0;
    }
    const CQuizPackList& l = g_pQuizMgr->m_PackList;
    // This holds only while the first deletedCount serials are sorted, so code that adds to the
    // list must sort it again.
    return std::binary_search(l.deleted, l.deleted + l.deletedCount, serial) ? 1 : 0;
}
