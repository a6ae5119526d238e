// inifields.h -- a record's integer fields read from an INI section by a table of keys (the item
// catalogue's entries and, in src/screens/items, the bonus lottery's prize entries)
//
//   static constexpr IniIntField<CItemData> kFields[] = {{"get", &CItemData::get}, ...};
//   IniFields_Read(section, kFields, &item);
#pragma once

#include <cstdint>

#include <cstddef>

#include "resource/inifile.h"

template <class T>
struct IniIntField {
    const char* key;
    int32_t T::*member;
};

// Every field of the table from its key, 0 when the section lacks it.
template <class T, size_t N>
void IniFields_Read(CIniSection* section, const IniIntField<T> (&fields)[N], T* out)
{
    for (const IniIntField<T>& f : fields) {
        out->*f.member = section->GetInt(f.key, 0);
    }
}
