// fetcher_ini.cpp -- INI sections of key/value entries, section dumps, and the fetcher's [OPTIONS]
//
// [SECTION] reading a file   [SECTION] items of a value   [SECTION] dumps and received bodies
// [SECTION] the configuration
#include "fetcher/fetcher_ini.h"

#include <cctype>
#include <cstring>
#include <ctime>

#include "fetcher/fetcher_http.h"
#include "fetcher/fetcher_log.h"
#include "host/clock.h"
#include "host/sysroot.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& s)
{
    size_t b = 0;
    size_t e = s.size();
    while (b < e && IsBlank(s[b])) {
        ++b;
    }
    while (e > b && IsBlank(s[e - 1])) {
        --e;
    }
    return s.substr(b, e - b);
}

enum ReadResult { LINE_OK, LINE_EOF, LINE_ERROR };

// Reads one whole line of any length, its LF kept; false at the end of the file or on an error.
bool ReadWholeLine(FILE* fp, std::string* out)
{
    out->clear();
    char buf[4096];
    while (fgets(buf, sizeof(buf), fp) != nullptr) {
        *out += buf;
        if (!out->empty() && out->back() == '\n') {
            return true;
        }
    }
    return !out->empty() && !ferror(fp);
}

// The longest line of an INI file: what the reader's 2048-byte buffer holds.
constexpr size_t kMaxIniLine = 2047;

// Reads the next non-empty line with its comment and line end removed. A line longer than the
// reader's buffer is an error: cut in two it would give two entries, the second a stray one.
ReadResult ReadPrepared(FILE* fp, std::string* out)
{
    std::string line;
    for (;;) {
        if (!ReadWholeLine(fp, &line)) {
            return ferror(fp) ? LINE_ERROR : LINE_EOF;
        }
        size_t text = line.size() - (line.back() == '\n' ? 1 : 0);
        if (text > 0 && line[text - 1] == '\r') {
            --text;
        }
        if (text > kMaxIniLine) {
            Fetcher_Log("Too long line in INI file.");
            return LINE_ERROR;
        }
        size_t semi = line.find(';');
        if (semi != std::string::npos) {
            line.resize(semi);
        }
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
        }
        if (!line.empty()) {
            *out = line;
            return LINE_OK;
        }
    }
}

bool IsHeader(const std::string& line, std::string* name)
{
    size_t p = 0;
    while (p < line.size() && IsBlank(line[p])) {
        ++p;
    }
    if (p >= line.size() || line[p] != '[') {
        return false;
    }
    size_t close = line.find(']', p + 1);
    if (close == std::string::npos) {
        return false;
    }
    *name = Trim(line.substr(p + 1, close - p - 1));
    return !name->empty();
}

bool FindItem(const std::string& s, int index, std::string* out)
{
    size_t pos = 0;
    for (int i = 0;; ++i) {
        while (pos < s.size() && IsBlank(s[pos])) {
            ++pos;
        }
        if (pos >= s.size()) {
            return false;
        }
        size_t start;
        size_t end;
        size_t next;
        if (s[pos] == '"') {
            start = pos + 1;
            end = s.find('"', start);
            if (end == std::string::npos) {
                end = s.size();
            }
            next = end < s.size() ? end + 1 : end;
        } else {
            start = pos;
            end = s.find_first_of(" \t", start);
            if (end == std::string::npos) {
                end = s.size();
            }
            next = end < s.size() ? end + 1 : end;
        }
        if (i == index) {
            *out = s.substr(start, end - start);
            return true;
        }
        pos = next;
    }
}

} // namespace

// [SECTION] items of a value

bool Fetcher_ItemToNumber(const std::string& text, uint32_t* out)
{
    size_t p = 0;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
        negative = text[p] == '-';
        ++p;
    }
    uint64_t v = 0;
    for (; p < text.size() && isdigit(static_cast<unsigned char>(text[p])); ++p) {
        v = v * 10 + uint64_t(text[p] - '0');
        if (v > 0xFFFFFFFFull) {
            return false;
        }
    }
    uint32_t u = uint32_t(v);
    *out = negative ? uint32_t(0u - u) : u;
    return true;
}

int CFetcherIniEntry::GetItemString(int index, std::string* out) const
{
    if (!m_value || !FindItem(*m_value, index, out)) {
        return 1;
    }
    return 0;
}

int CFetcherIniEntry::GetItemNumber(int index, uint32_t* out) const
{
    *out = 0;
    std::string item;
    if (GetItemString(index, &item) != 0) {
        return 1;
    }
    uint32_t v = 0;
    if (!Fetcher_ItemToNumber(item, &v)) {
        return 1;
    }
    *out = v;
    return 0;
}

void CFetcherIniEntry::Dump(FILE* fp) const
{
    if (fp) {
        fprintf(fp, "%s=%s\n", m_key.c_str(), m_value ? m_value->c_str() : "");
    }
}

// [SECTION] sections

void CFetcherIniSection::Append(std::string key, std::optional<std::string> value)
{
    m_entries.push_back(std::make_unique<CFetcherIniEntry>(std::move(key), std::move(value)));
}

const CFetcherIniEntry* CFetcherIniSection::FindEntry(const char* key) const
{
    if (key == nullptr) {
        return nullptr;
    }
    for (const auto& e : m_entries) {
        if (e->Key() == key) {
            return e.get();
        }
    }
    return nullptr;
}

const char* CFetcherIniSection::GetValue(const char* key) const
{
    const CFetcherIniEntry* e = FindEntry(key);
    return (e && e->Value()) ? e->Value()->c_str() : nullptr;
}

int CFetcherIniSection::GetItem(const char* key, int index, std::string* out) const
{
    const CFetcherIniEntry* e = FindEntry(key);
    return e ? e->GetItemString(index, out) : 1;
}

bool CFetcherIniSection::AppendLine(const std::string& line)
{
    size_t p = 0;
    while (p < line.size() && IsBlank(line[p])) {
        ++p;
    }
    if (p >= line.size()) {
        return false;
    }
    size_t eq = line.find('=', p + 1);
    std::string key;
    std::optional<std::string> value;
    if (eq == std::string::npos) {
        key = Trim(line.substr(p));
    } else {
        key = Trim(line.substr(p, eq - p));
        std::string v = Trim(line.substr(eq + 1));
        if (!v.empty()) {
            value = std::move(v);
        }
    }
    if (key.empty()) {
        return false;
    }
    Append(std::move(key), std::move(value));
    return true;
}

// [SECTION] dumps and received bodies

void CFetcherIniSection::Dump(FILE* fp) const
{
    if (fp == nullptr) {
        return;
    }
    fprintf(fp, "SectionName: %s\n", m_name.c_str());
    for (const auto& e : m_entries) {
        e->Dump(fp);
    }
    fprintf(fp, "SectionEnd\n");
}

int CFetcherIniSection::Restore(FILE* fp)
{
    Clear();
    if (fp == nullptr) {
        return 1;
    }
    // Lines are read whole: a value of any length (a long REPORT URL) comes back as it was dumped.
    std::string line;
    if (!ReadWholeLine(fp, &line) || line.compare(0, 12, "SectionName:") != 0) {
        return 1;
    }
    while (ReadWholeLine(fp, &line)) {
        if (!line.empty()) {
            line.pop_back();
        }
        if (line == "SectionEnd") {
            return 0;
        }
        if (isalpha(static_cast<unsigned char>(line[0]))) {
            AppendLine(line);
        }
    }
    Fetcher_Log("Failed to read sectionContext dump file.");
    return 1;
}

int CFetcherIniSection::ParsePairs(const char* body, size_t length, const char* separator)
{
    std::string_view text(body, length);
    size_t pos = 0;
    const size_t sepLen = strlen(separator);
    const std::string_view sep(separator, sepLen);
    for (;;) {
        size_t eq = text.find('=', pos);
        if (eq == std::string_view::npos) {
            break;
        }
        // A piece without '=' before this pair is noise and is dropped: it must not become part
        // of the next key (a noise line before REPORT would hide REPORT).
        size_t lastSep = text.substr(pos, eq - pos).rfind(sep);
        if (lastSep != std::string_view::npos) {
            pos += lastSep + sepLen;
        }
        size_t end = text.find(sep, eq + 1);
        std::string key(text.substr(pos, eq - pos));
        std::string value(text.substr(eq + 1, (end == std::string_view::npos ? length : end) - eq - 1));
        Append(std::move(key), std::move(value));
        if (end == std::string_view::npos) {
            break;
        }
        pos = end + sepLen;
    }
    return 0;
}

int CFetcherIniSection::ParseBody(const char* body, size_t length)
{
    if (body == nullptr) {
        return 1;
    }
    return ParsePairs(body, length, "\r\n");
}

int CFetcherIniSection::ParseLines(const CFetcherHttpResponse* response)
{
    if (response == nullptr || !response->HasBody()) {
        return 1;
    }
    return ParseBody(response->Body(), size_t(response->BodyLength()));
}

int CFetcherIniSection::ParseForm(const char* text)
{
    if (text == nullptr) {
        return 1;
    }
    return ParsePairs(text, strlen(text), "&");
}

// [SECTION] reading a file

int CFetcherIni::ParseSection(FILE* fp, bool* atEnd)
{
    std::string line;
    std::string name;
    CFetcherIniSection* section = nullptr; // none until the first header
    for (;;) {
        long start = ftell(fp);
        ReadResult r = ReadPrepared(fp, &line);
        if (r == LINE_EOF) {
            *atEnd = true;
            return 0;
        }
        if (r == LINE_ERROR) {
            return 1;
        }
        bool header = IsHeader(line, &name);
        if (header && section == nullptr) {
            m_sections.push_back(std::make_unique<CFetcherIniSection>(name));
            section = m_sections.back().get();
        } else if (header) {
            // The next section's header is read again by the next call.
            if (start < 0 || fseek(fp, start, SEEK_SET) != 0) {
                Fetcher_Log("Failed to seek INI file.");
                return 1;
            }
            return 0;
        } else if (section != nullptr) {
            section->AppendLine(line);
        }
    }
}

int CFetcherIni::Read(const char* path)
{
    if (path == nullptr) {
        Fetcher_Log("Null ini file name detected.");
        return 1;
    }
    // The messages name the file where it was looked for, under the system root.
    const std::string host = SysRoot_Path(path);
    FILE* fp = fopen(host.c_str(), "r");
    if (fp == nullptr) {
        Fetcher_Log("Failed to open file for reading INI file. \"%s\"", host.c_str());
        return 1;
    }
    bool atEnd = false;
    while (!atEnd) {
        if (ParseSection(fp, &atEnd) != 0) {
            Fetcher_Log("Error occoured while reading INI file. \"%s\"", host.c_str());
            fclose(fp);
            return 1;
        }
    }
    fclose(fp);
    m_fileName = path;
    return 0;
}

const CFetcherIniSection* CFetcherIni::FindSection(const char* name) const
{
    for (const auto& s : m_sections) {
        if (s->Name() == name) {
            return s.get();
        }
    }
    return nullptr;
}

void CFetcherIni::Dump(FILE* fp) const
{
    if (fp == nullptr) {
        return;
    }
    fprintf(fp, "==================\n");
    fprintf(fp, "IniFileName: %s\n", m_fileName ? m_fileName->c_str() : "");
    for (const auto& s : m_sections) {
        fprintf(fp, "------------\n");
        s->Dump(fp);
    }
    fprintf(fp, "==================\n");
}

// [SECTION] the configuration

namespace {

struct TextKey {
    const char* key;
    std::optional<std::string> CFetcherConfig::*field;
};

const TextKey kTextKeys[] = {
    {"SYSINFOFILE", &CFetcherConfig::sysInfoFile}, {"URLSAVEFILE", &CFetcherConfig::urlSaveFile},
    {"WORKDIR", &CFetcherConfig::workDir},         {"DVDDIR", &CFetcherConfig::dvdDir},
    {"NETDIR", &CFetcherConfig::netDir},           {"ETCDIR", &CFetcherConfig::etcDir},
    {"DELIVERDIR", &CFetcherConfig::deliverDir},
};

// Required settings in the order they are checked; directories must end in '/'.
struct RequiredText {
    std::optional<std::string> CFetcherConfig::*field;
    const char* missing;
    const char* noSlash;
};

const RequiredText kRequired[] = {
    {&CFetcherConfig::sysInfoFile, "Failed to read [OPTIONS]:SYSINFOFILE information from INI File.", nullptr},
    {&CFetcherConfig::urlSaveFile, "Failed to read [OPTIONS]:URLSAVEFILE information from INI File.", nullptr},
    {&CFetcherConfig::workDir, "Failed to read [OPTIONS]:WORKDIR information from INI File.",
     "Failed to read [OPTIONS]:WORKDIR is not terminate '/'."},
    {&CFetcherConfig::dvdDir, "Failed to read [OPTIONS]:DVDDIR information from INI File.",
     "Failed to read [OPTIONS]:DVDDIR is not terminate '/'."},
    {&CFetcherConfig::netDir, "Failed to read [OPTIONS]:NETDIR information from INI File.",
     "Failed to read [OPTIONS]:NETDIR is not terminate '/'."},
    {&CFetcherConfig::etcDir, "Failed to read [OPTIONS]:ETCDIR information from INI File.",
     "Failed to read [OPTIONS]:ETCDIR is not terminate '/'."},
    {&CFetcherConfig::deliverDir, "Failed to read [OPTIONS]:DELIVERDIR information from INI File.",
     "Failed to read [OPTIONS]:DELIVERDIR is not terminate '/'."},
};

const char* const kMessageWords[] = {"STDOUT", "STDERR", "SYSLOGINFO", "SYSLOGDEBUG"};
const int kLogModeOfMessage[] = {FETCHER_LOG_STDOUT, FETCHER_LOG_STDERR, FETCHER_LOG_SYSLOG_INFO,
                                 FETCHER_LOG_SYSLOG_DEBUG};

uint32_t NumberOf(const CFetcherIniSection* s, const char* key, bool* present)
{
    const CFetcherIniEntry* e = s->FindEntry(key);
    *present = e != nullptr;
    uint32_t v = 0;
    if (e) {
        e->GetItemNumber(0, &v);
    }
    return v;
}

} // namespace

CFetcherConfig::CFetcherConfig()
{
    time_t now = Clock_Time();
    struct tm local;
    localtime_r(&now, &local);
    clock_offset = int32_t(now - mktime(&local));
}

int CFetcherConfig::Load(const char* path)
{
    if (CFetcherIni::Read(path) != 0) {
        Fetcher_Log("Error occoured while reading INI file. \"%s\"", path ? SysRoot_Path(path).c_str() : "");
        return 1;
    }
    const CFetcherIniSection* opt = FindSection("OPTIONS");
    if (opt) {
        std::string word;
        if (opt->GetItem("MESSAGE", 0, &word) == 0) {
            for (int i = 0; i < 4; ++i) {
                if (word == kMessageWords[i]) {
                    messageMode = i;
                }
            }
        }
        Fetcher_SetLogMode(kLogModeOfMessage[messageMode & 3]);
        for (const TextKey& k : kTextKeys) {
            std::string item;
            if (opt->GetItem(k.key, 0, &item) == 0) {
                this->*k.field = item;
            }
        }
        bool present = false;
        uint32_t v = NumberOf(opt, "VERBOSE", &present);
        if (present) {
            verbose = v != 0;
        }
        v = NumberOf(opt, "PLAYBEEP", &present);
        if (present) {
            playBeep = v != 0;
        }
        v = NumberOf(opt, "DLID_THRESHOLD", &present);
        if (present) {
            dlidThreshold = uint16_t(v);
        }
        // A port outside 1-65535 is refused (left 0) rather than cut to its low 16 bits, which
        // would serve some other port.
        v = NumberOf(opt, "STATUS_PORT", &present);
        if (present) {
            statusPort = v <= 65535 ? uint16_t(v) : 0;
        }
        v = NumberOf(opt, "COMMAND_PORT", &present);
        if (present) {
            commandPort = v <= 65535 ? uint16_t(v) : 0;
        }
        std::string addr;
        if (opt->GetItem("STATUS_ADDRESS", 0, &addr) == 0) {
            statusAddress = addr;
        }
    }
    for (const RequiredText& r : kRequired) {
        const std::optional<std::string>& value = this->*r.field;
        if (!value) {
            Fetcher_Log("%s", r.missing);
            return 1;
        }
        if (r.noSlash && (value->empty() || value->back() != '/')) {
            Fetcher_Log("%s", r.noSlash);
            return 1;
        }
    }
    if (statusPort == 0) {
        Fetcher_Log("Failed to read [OPTIONS]:STATUS_PORT information from INI File.");
        return 1;
    }
    if (commandPort == 0) {
        Fetcher_Log("Failed to read [OPTIONS]:COMMAND_PORT information from INI File.");
        return 1;
    }
    return 0;
}
