// inifile_minimal.cpp -- the least of the INI reader the game core needs
#include "resource/inifile.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "framework/host/sysroot.h"

namespace {

std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) {
        return "";
    }
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

} // namespace

// Minimal: enough for the callers so far.
void CIniFile::Init()
{
    m_sections.clear();
    m_iCurrent = -1;
}

// Minimal: the whole file parsed at once; absolute paths go through the system root.
int32_t CIniFile::LoadFile(const char* path)
{
    if (path == nullptr) {
        return 0;
    }
    std::ifstream in(SysRoot_Path(path), std::ios::binary);
    if (!in) {
        return 0;
    }
    Init();
    std::string line;
    while (std::getline(in, line)) {
        std::string t = Trim(line);
        if (t.empty() || t[0] == '#' || t[0] == ';') {
            continue;
        }
        if (t[0] == '[') {
            size_t end = t.find(']');
            m_sections.push_back({Trim(t.substr(1, end == std::string::npos ? std::string::npos : end - 1)), {}});
            continue;
        }
        size_t eq = t.find('=');
        if (eq == std::string::npos || m_sections.empty()) {
            continue;
        }
        m_sections.back().keys.emplace_back(Trim(t.substr(0, eq)), Trim(t.substr(eq + 1)));
    }
    return 1;
}

// Minimal: enough for the callers so far.
int32_t CIniFile::SelectSection(const char* section)
{
    for (size_t i = 0; i < m_sections.size(); i++) {
        if (section != nullptr && m_sections[i].name == section) {
            m_iCurrent = int32_t(i);
            return 1;
        }
    }
    return 0;
}

// Minimal: enough for the callers so far.
const std::string* CIniFile::Find(const char* section, const char* key)
{
    if (key == nullptr) {
        return nullptr;
    }
    const Section* sec = nullptr;
    if (section == nullptr) {
        sec = m_iCurrent >= 0 ? &m_sections[m_iCurrent] : nullptr;
    } else {
        for (const Section& s : m_sections) {
            if (s.name == section) {
                sec = &s;
                break;
            }
        }
    }
    if (sec == nullptr) {
        return nullptr;
    }
    for (const auto& kv : sec->keys) {
        if (kv.first == key) {
            return &kv.second;
        }
    }
    return nullptr;
}

// Minimal: enough for the callers so far.
int32_t CIniFile::HasKey(const char* section, const char* key) { return Find(section, key) != nullptr; }

// Minimal: enough for the callers so far.
int32_t CIniFile::GetInt(const char* section, const char* key, int32_t def)
{
    const std::string* v = Find(section, key);
    return v != nullptr ? int32_t(strtol(v->c_str(), nullptr, 10)) : def;
}

// Minimal: enough for the callers so far.
const char* CIniFile::GetString(const char* section, const char* key, const char* def)
{
    const std::string* v = Find(section, key);
    return v != nullptr ? v->c_str() : def;
}

// Minimal: enough for the callers so far.
void CIniFile::Release() { Init(); }
