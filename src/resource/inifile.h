// inifile.h -- CIniFile: INI-style text files ([sections], key = value lines) read whole and cut in
// place; CIniList: one value split into fields; the shared pool their nodes come from
//
//   CIniFile ini;                      // Init by construction
//   if (ini.LoadFile("../../data/x.ini")) {
//       ini.SelectSection("Const");
//       int v = ini.GetInt(nullptr, "Version", 0);
//       if (ini.m_iNotFoundSticky) ...  // some key of the batch was missing
//   }
//   ini.Release();
//
// Names and values point into the object's one text buffer: they stay valid until the next load,
// Release, Split or Clear. Names compare without regard to ASCII case. All text is Shift-JIS.
#pragma once

#include <cstdint>
#include <cstdio>

class CIniNodePool;

// A key node; also one field of a CIniList (with an empty name).
struct CIniKey {
    const char* m_pName;
    const char* m_pValue;
    CIniKey* m_pNext;

    int32_t GetInt() const;
    float GetFloat() const;
};

struct CIniSection {
    CIniNodePool* m_pPool;
    const char* m_pName;
    CIniSection* m_pNext;
    CIniKey* m_pFirstKey;
    CIniKey* m_pLastKey;
    CIniKey* m_pKeyCursor;
    int32_t m_iKeyCount;

    // A miss returns null / the default; no flags here.
    CIniKey* FindKey(const char* key);
    const char* GetString(const char* key, const char* def);
    int32_t GetInt(const char* key, int32_t def);
    float GetFloat(const char* key, int32_t def);
    CIniKey* GetKeyAt(int32_t i);
};

// Blocks of section and key nodes, taken and given back without freeing.
class CIniNodePool {
public:
    CIniNodePool(int32_t sections, int32_t keys);
    ~CIniNodePool();
    CIniNodePool(const CIniNodePool&) = delete;
    CIniNodePool& operator=(const CIniNodePool&) = delete;

    CIniSection* TakeSection();
    CIniKey* TakeKey();
    void GiveSection(CIniSection* node);
    void GiveKey(CIniKey* node);
    int32_t GetSectionBlockCount() const;
    int32_t GetKeyBlockCount() const;

    struct Block {
        void* nodes;
        int32_t count;
        Block* next;
        void* freeHead; // used in a chain's first block only
    };

private:
    static Block* NewBlock(int32_t count, uint32_t nodeSize);
    static void* Take(Block* first, uint32_t nodeSize);
    Block* m_pSections;
    Block* m_pKeys;
};

// 1 when created, 0 when it already exists.
int32_t IniNodePool_Create();
// 1, or 0 when there is none.
int32_t IniNodePool_Destroy();
// The pool, created on first use when the boot sequence has not made it yet.
CIniNodePool* IniNodePool_Get();

// The file-transfer lock that LoadShared holds; the program sets it (the transfer service lives on a
// floor above). Without hooks the load runs unlocked.
using IniTransferHook = int32_t (*)();
void CIniFile_SetTransferHooks(IniTransferHook lock, IniTransferHook unlock);
IniTransferHook CIniFile_GetTransferLock();
IniTransferHook CIniFile_GetTransferUnlock();

// The read seam of a load: fread by default; tests set their own to bring short reads and EAGAIN.
using IniReadHook = size_t (*)(void* buffer, size_t size, size_t count, FILE* fp);
void CIniFile_SetReadHook(IniReadHook hook);

class CIniFile {
public:
    CIniFile() { Init(); }
    ~CIniFile() { Release(); }
    CIniFile(const CIniFile&) = delete;
    CIniFile& operator=(const CIniFile&) = delete;

    void Init();
    void Release();
    // mode 1: pathOrText is a file; mode 0: a NUL-terminated text (copied first). 1 on success.
    int32_t Load(const char* pathOrText, int32_t mode);
    int32_t LoadFile(const char* path) { return Load(path, 1); }
    int32_t LoadShared(const char* path);
    // The same for a copy that may well be absent (a delivered or optional file): 0 without an open
    // error when there is no such file.
    int32_t LoadFileIfPresent(const char* path) { return IsPresent(path) ? LoadFile(path) : 0; }
    int32_t LoadSharedIfPresent(const char* path) { return IsPresent(path) ? LoadShared(path) : 0; }
    static bool IsPresent(const char* path);
    int32_t LoadText(const char* text) { return Load(text, 0); }
    // One value straight from the file, the first match in file order.
    static int32_t ReadValue(const char* path, const char* section, const char* key, char* out, int32_t size);

    int32_t SelectSection(const char* section);
    CIniSection* FindSection(const char* section);
    CIniKey* FindKey(const char* section, const char* key);
    int32_t HasKey(const char* section, const char* key);
    const char* GetString(const char* section, const char* key, const char* def);
    int32_t GetInt(const char* section, const char* key, int32_t def);
    float GetFloat(const char* section, const char* key, int32_t def);
    long GetLong(const char* section, const char* key, long def, int32_t base);
    unsigned long GetULong(const char* section, const char* key, unsigned long def, int32_t base);
    CIniSection* GetSectionAt(int32_t i);
    CIniKey* GetKeyAt(int32_t i, int32_t j);
    int32_t GetKeyCount(const char* section);
    int32_t GetKeyCountAt(int32_t i);
    int32_t GetSectionCount() const { return m_iSectionCount; }

    CIniSection* m_pCurrent;
    CIniSection* m_pFirst;
    CIniSection* m_pLast;
    CIniSection* m_pCursor;
    int32_t m_iSectionCount;
    int32_t m_iNotFound;
    int32_t m_iNotFoundSticky;
    char* m_pText;

private:
    void ParseLine(char* line);
    CIniSection* AppendSection(const char* name);
    // A typed lookup: the key or null, with the flags set.
    CIniKey* Lookup(const char* section, const char* key);
};

class CIniList {
public:
    CIniList() { Init(); }
    ~CIniList() { Clear(); }
    CIniList(const CIniList&) = delete;
    CIniList& operator=(const CIniList&) = delete;

    void Init();
    void Clear();
    // The field count.
    int32_t Split(const char* text, char separator);
    const char* GetText(int32_t i, const char* def);
    int32_t GetInt(int32_t i, int32_t def);
    float GetFloat(int32_t i, int32_t def);
    CIniKey* GetAt(int32_t i);
    int32_t GetCount() const { return m_iCount; }

    CIniKey* m_pFirst;
    CIniKey* m_pLast;
    int32_t m_iCount;
    int32_t m_iNotFound;
    int32_t m_iNotFoundSticky;
    char* m_pText;

private:
    CIniKey* Field(int32_t i);
};
