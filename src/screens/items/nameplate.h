// nameplate.h -- the seats' name plates, as the quiz sub-managers switch their kind
#pragma once

#include <cstdint>

class CNamePlateV2 {
public:
    // Frees the plate's parts and restarts it as the kind (3 plain, 7 divide marks).
    void ChangeKind(int32_t kind);
    int32_t GetKind() const { return m_iKind; }
    // The parts are built; the in and out animations of the score and status parts.
    int32_t IsReady() const { return 1; }
    void Open();
    void Close();
    // A points value on the plate (kinds 22 and 23: the first and the second bonus).
    void ShowPoints(int32_t value, int32_t kind);

    int32_t m_iKind = 0;
    int32_t m_iKindChanges = 0;
    int32_t m_iOpen = 0;
    int32_t m_iPoints = 0, m_iPointsKind = 0;
};
