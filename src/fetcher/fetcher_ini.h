// fetcher_ini.h -- INI sections of key/value entries, section dumps, and the fetcher's [OPTIONS]
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CFetcherHttpResponse;

class CFetcherIniEntry {
public:
    CFetcherIniEntry(std::string key, std::optional<std::string> value)
        : m_key(std::move(key)), m_value(std::move(value))
    {
    }
    virtual ~CFetcherIniEntry() = default;

    const std::string& Key() const { return m_key; }
    const std::optional<std::string>& Value() const { return m_value; }
    // Item index of the value (blank-separated, "quoted items" may hold blanks); 0 or 1.
    int GetItemString(int index, std::string* out) const;
    // The item as an unsigned decimal; *out is 0 unless converted. 1 when missing or too large.
    int GetItemNumber(int index, uint32_t* out) const;
    void Dump(FILE* fp) const;

private:
    std::string m_key;
    std::optional<std::string> m_value;
};

class CFetcherIniSection {
public:
    explicit CFetcherIniSection(std::string name = std::string()) : m_name(std::move(name)) {}
    virtual ~CFetcherIniSection() = default;

    const std::string& Name() const { return m_name; }
    size_t Count() const { return m_entries.size(); }
    const CFetcherIniEntry& At(size_t i) const { return *m_entries[i]; }
    void Append(std::string key, std::optional<std::string> value);
    void Clear() { m_entries.clear(); }

    const CFetcherIniEntry* FindEntry(const char* key) const;
    const char* GetValue(const char* key) const;
    int GetItem(const char* key, int index, std::string* out) const;

    void Dump(FILE* fp) const;
    int Restore(FILE* fp);
    // Key=value pairs of a received body (CR LF ends a value); 1 when the response has no body.
    int ParseLines(const CFetcherHttpResponse* response);
    int ParseBody(const char* body, size_t length);
    // The same with '&' between pairs.
    int ParseForm(const char* text);

    // Splits one prepared line into key and value and appends it; false when it yields no key.
    bool AppendLine(const std::string& line);

private:
    int ParsePairs(const char* body, size_t length, const char* separator);

    std::string m_name;
    std::vector<std::unique_ptr<CFetcherIniEntry>> m_entries;
};

class CFetcherIni {
public:
    CFetcherIni() = default;
    virtual ~CFetcherIni() = default;
    CFetcherIni(const CFetcherIni&) = delete;
    CFetcherIni& operator=(const CFetcherIni&) = delete;

    virtual int Read(const char* path);
    const CFetcherIniSection* FindSection(const char* name) const;
    size_t SectionCount() const { return m_sections.size(); }
    const CFetcherIniSection& SectionAt(size_t i) const { return *m_sections[i]; }
    const std::optional<std::string>& FileName() const { return m_fileName; }
    void Dump(FILE* fp) const;

private:
    int ParseSection(FILE* fp, bool* atEnd);

    std::optional<std::string> m_fileName;
    std::vector<std::unique_ptr<CFetcherIniSection>> m_sections;
};

// Converts an item text as an unsigned decimal (sign allowed, stops at the first non-digit);
// false only when the number overflows 32 bits.
bool Fetcher_ItemToNumber(const std::string& text, uint32_t* out);

// Message modes of MESSAGE.
enum { FETCHER_MSG_STDOUT = 0, FETCHER_MSG_STDERR = 1, FETCHER_MSG_SYSLOGINFO = 2, FETCHER_MSG_SYSLOGDEBUG = 3 };

class CFetcherConfig : public CFetcherIni {
public:
    CFetcherConfig();
    ~CFetcherConfig() override = default;

    // Reads the file and takes [OPTIONS] apart; 0, or 1 with a message.
    int Load(const char* path);
    int Read(const char* path) override { return Load(path); }

    std::optional<std::string> instructionUrl;
    std::optional<std::string> boardSerial;
    std::optional<std::string> sysInfoFile;
    std::optional<std::string> urlSaveFile;
    std::optional<std::string> workDir;
    std::optional<std::string> dvdDir;
    std::optional<std::string> netDir;
    std::optional<std::string> etcDir;
    std::optional<std::string> deliverDir;
    int32_t verbose = 0;
    int32_t playBeep = 0;
    int32_t messageMode = FETCHER_MSG_STDOUT;
    uint16_t dlidThreshold = 65535;
    uint16_t statusPort = 0;
    uint16_t commandPort = 0;
    // Address the status port is bound to (STATUS_ADDRESS); the game polls 127.0.0.1.
    std::string statusAddress = "127.0.0.1";
    // Seconds to subtract from the local clock to obtain the server clock.
    int32_t clock_offset = 0;
};
