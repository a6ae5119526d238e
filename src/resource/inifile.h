// inifile.h -- CIniFile: an INI-style text file read whole: [sections], key = value lines
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Minimal: sections and keys in memory; the shared node pools come later.
class CIniFile {
public:
    // Empties the object.
    void Init();
    // Non-zero when the file was read. Lines starting with # or ; are comments.
    int32_t LoadFile(const char* path);
    // Whether the section exists; it becomes the current one.
    int32_t SelectSection(const char* section);
    // section null: the current one.
    int32_t HasKey(const char* section, const char* key);
    int32_t GetInt(const char* section, const char* key, int32_t def);
    const char* GetString(const char* section, const char* key, const char* def);
    void Release();

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> keys;
    };
    const std::string* Find(const char* section, const char* key);
    std::vector<Section> m_sections;
    int32_t m_iCurrent = -1;
};
