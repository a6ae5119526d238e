// nameplate.h -- the seats' name plates, as the quiz sub-managers switch their kind
#pragma once

#include <cstdint>

class CNamePlateV2 {
public:
    // Frees the plate's parts and restarts it as the kind (3 plain, 7 divide marks).
    void ChangeKind(int32_t kind);
    int32_t GetKind() const { return m_iKind; }

    int32_t m_iKind = 0;
    int32_t m_iKindChanges = 0;
};
