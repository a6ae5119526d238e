// texpattern.cpp -- the texture-pattern animators (250-256): flip-books that attach one of the
// node's textures to its object, choose the image of a texture list and the cell of a grid
//
// The key sequences (250, 251, 255) run on the shared key sequencer: a key's "value" is nothing,
// loading a key applies it to the object, and without the loop flag the last key is the one the
// sequence rests on (finished).
#include "anim/modules/internal/animators.h"
#include "anim/modules/internal/familycommon.h"
#include "anim/modules/internal/modparts.h"

using namespace animmod;
using namespace animfam;

namespace {

// Shortest duration the runs accept. The cell run also adds it to each cell's time.
constexpr float kMinDuration = 0.0001f;
// A run steps at most this many cells in one update; the rest of an enormous step is dropped.
constexpr uint32_t kMaxCellSteps = 65536;

struct Rect {
    float l = 0.0f, t = 0.0f, r = 1.0f, b = 1.0f;
};

// Cell n of a grid, row-major from the top left; fewer than one column or row counts as one.
Rect CellRect(int32_t columns, int32_t rows, int32_t n)
{
    columns = columns < 1 ? 1 : columns;
    rows = rows < 1 ? 1 : rows;
    const float cw = 1.0f / static_cast<float>(columns), ch = 1.0f / static_cast<float>(rows);
    // Cell 6 of a 4 x 4 grid is column 2, row 1: left 0.5, top 0.25, right 0.75, bottom 0.5. The
    // cell number isn't limited to the grid here.
    const int32_t col = n % columns, row = n / columns;
    // The right edge is computed as the next column times the width, the same product as the next
    // cell's left edge, so neighbours meet without a rounding gap.
    return {static_cast<float>(col) * cw, static_cast<float>(row) * ch, cw * static_cast<float>(col + 1),
            ch * static_cast<float>(row + 1)};
}

void SetRect(CSpriteBase* o, const Rect& r)
{
    if (o) {
        o->SetUV(0, r.l, r.t, r.r, r.b);
    }
}

// Attach, image, attach: the image index of a model node refers to the texture attached.
void Show(CSpriteBase* o, CAnimResource* texture, int32_t image)
{
    if (o) {
        o->AttachResource(texture);
        o->SetTextureIndex(image);
        o->AttachResource(texture);
    }
}

// ---- 250, 251, 255: key sequences ------------------------------------------------------------------

struct SeqParams {
    uint32_t list;
    int32_t loop;
    int32_t randomStart; // 250 and 251
};
// Each kind stores only the front part of this record: 8 bytes for TEXTURE, 12 for IMAGE, 24 for
// CELL. Reading a field past a kind's size would run into the next key or beyond the list.
struct TexKey {
    float duration;
    int32_t texture;
    int32_t image;   // 250, 251
    int32_t columns; // 251
    int32_t rows;    // 251; 0: as many as columns
    int32_t cell;    // 251
};
static_assert(sizeof(TexKey) == 24);

class CAnimTextureKeys : public CAnimModule {
public:
    enum Kind { TEXTURE, IMAGE, CELL };
    CAnimTextureKeys(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n, Kind kind)
        : CAnimModule(e, l, n), m_kind(kind)
    {
        // The TEXTURE block ends after loop, so randomStart isn't filled for that kind and must
        // not be read.
        ReadParams(this, &m_p, kind == TEXTURE ? 8 : 12);
        const uint32_t keyBytes = kind == TEXTURE ? 8 : kind == IMAGE ? 12 : 24;
        if (!OpenKeys(this, &m_keys, m_p.list, keyBytes)) {
            return;
        }
        // The start key is drawn once, at construction, so entering again begins at the same key.
        // The test of kind comes first to keep the unread randomStart out of it.
        m_first = kind != TEXTURE && m_p.randomStart == 1 ? AnimRand_Int(m_keys.count) : 0;
    }
    void OnEnter(AnimMatrix*, float) override
    {
        if (IsFailed()) {
            return;
        }
        SeqKey k{};
        // Loading already shows the key on the object, so the first texture is attached on entry
        // and not at the first update.
        Load(m_first, &k);
        m_seq.Load(m_first, k, 0);
        m_seq.pending = GetLocalTime();
    }
    void OnUpdate(AnimMatrix*, float dt) override
    {
        if (IsFailed() || (m_flags & FINISHED)) {
            return;
        }
        // Run calls back into Load for the keys it reaches, and each of those is applied to the
        // object as it is loaded.
        const SeqResult r = m_seq.Run(m_keys.count, 0, SeqStop::Fail, SeqLerp::Delta, dt,
                                      [this](uint32_t i, SeqKey* k) { Load(i, k); });
        if (r == SEQ_STOPPED) {
            m_flags |= ANIMOBJ_FAILED;
            return;
        }
        if (r == SEQ_HELD) {
            // From here on OnUpdate returns at once, leaving the object as the last key set it.
            m_flags |= FINISHED;
            return;
        }
        if (m_kind == CELL) {
            // Apply only stores the rectangle of a CELL key; it is handed to the object here, in
            // every update in which the sequence is still running.
            SetRect(Object(this), m_rect);
        }
    }

private:
    // Key i applied to the object; the last key rests the sequence unless it loops.
    void Load(uint32_t i, SeqKey* out)
    {
        const TexKey* k = m_keys.Key<TexKey>(i);
        out->duration = k->duration;
        // With three keys and no loop, keys 0 and 1 advance and key 2 rests. With the loop flag
        // key 2 advances as well.
        out->advance = m_p.loop != 0 || i + 1 < m_keys.count;
        out->jump = -1;
        // The failed flag follows the key loaded last. If one Run loads several keys, a good one
        // clears the failure of a bad one before it; if the flag is still set when Run returns,
        // later updates do nothing.
        if (Apply(k)) {
            m_flags &= static_cast<uint16_t>(~ANIMOBJ_FAILED);
        } else {
            m_flags |= ANIMOBJ_FAILED;
        }
    }
    bool Apply(const TexKey* k)
    {
        // A negative texture number never reaches GetResource; it counts as a missing texture and
        // fails the key.
        CAnimResource* texture = k->texture >= 0 ? GetResource(static_cast<uint32_t>(k->texture)) : nullptr;
        CSpriteBase* o = Object(this);
        if (texture == nullptr || o == nullptr) {
            return false;
        }
        switch (m_kind) {
        case TEXTURE: o->AttachResource(texture); break;
        case IMAGE:
            // The negative test has to come before the cast, which would turn -1 into a huge
            // unsigned number. A refused image leaves the object untouched.
            if (k->image < 0 || static_cast<uint32_t>(k->image) >= AnimModObject_ImageCount(texture)) {
                return false;
            }
            o->AttachResource(texture);
            o->SetTextureIndex(k->image);
            break;
        case CELL:
            o->SetTextureIndex(k->image);
            o->AttachResource(texture);
            // Zero rows means a square grid, so 4 columns and 0 rows make 16 cells.
            m_rect = CellRect(k->columns, k->rows == 0 ? k->columns : k->rows, k->cell);
            break;
        }
        return true;
    }

    Kind m_kind;
    SeqParams m_p;
    uint32_t m_first = 0;
    KeyTable m_keys;
    KeySeq m_seq;
    Rect m_rect;
};

// ---- 253: a run through images of a range of textures ------------------------------------------------

struct ImageRunParams {
    // Time each image is shown. The run goes from firstImage of firstTexture, through all images
    // of the textures between, to lastImage of lastTexture.
    float duration;
    int32_t firstTexture, firstImage, lastTexture, lastImage;
    int32_t loop;
    int32_t randomStart;
};
static_assert(sizeof(ImageRunParams) == 28);

class CAnimTextureImageRun : public CAnimModule {
public:
    CAnimTextureImageRun(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        ReadParams(this, &m_p, sizeof m_p);
        // Held as a signed 64-bit number so that the comparison with lastTexture below is a signed
        // one.
        const int64_t count = GetResourceCount();
        if (IsFailed() || count == 0 || m_p.firstTexture < 0 || m_p.firstTexture > m_p.lastTexture ||
            m_p.lastTexture >= count || (m_p.firstTexture == m_p.lastTexture && m_p.lastImage < m_p.firstImage)) {
            m_flags |= ANIMOBJ_FAILED;
            return;
        }
        if (m_p.randomStart == 1) {
            // The last texture is never the drawn start.
            m_texIndex =
                m_p.firstTexture != m_p.lastTexture
                    ? m_p.firstTexture +
                          static_cast<int32_t>(AnimRand_Int(static_cast<uint32_t>(m_p.lastTexture - m_p.firstTexture)))
                    : m_p.firstTexture;
            const uint32_t n = m_texIndex == m_p.lastTexture
                                   ? (m_p.lastImage > 0 ? static_cast<uint32_t>(m_p.lastImage) : 0u)
                                   : AnimModObject_ImageCount(GetResource(static_cast<uint32_t>(m_texIndex)));
            m_image = static_cast<int32_t>(AnimRand_Int(n)); // a draw from nothing gives 0
        } else {
            m_texIndex = m_p.firstTexture;
            m_image = m_p.firstImage;
        }
        Fetch();
        // Written as a negated >= so that a NaN duration is refused too; a plain < would let it
        // through.
        if (m_p.firstImage < 0 || m_p.firstImage >= m_imageCount || !(m_p.duration >= kMinDuration)) {
            m_flags |= ANIMOBJ_FAILED;
        }
    }
    void OnEnter(AnimMatrix*, float) override
    {
        if (IsFailed()) {
            return;
        }
        m_left = m_p.duration;
        Show(Object(this), m_texture, m_image);
        // Time already spent in the window is taken off the first image, so a late entry shortens
        // it.
        m_left -= GetLocalTime();
    }
    void OnUpdate(AnimMatrix*, float dt) override
    {
        if (IsFailed() || (m_flags & FINISHED)) {
            return;
        }
        // An image that still has its whole duration is not stepped, so the first one is shown for
        // at least one update even when dt is longer. With duration 4 and dt 1 the first four
        // updates bring m_left to 0 and the fifth steps.
        if (m_left < dt && m_left != m_p.duration) {
            if (m_texIndex < m_p.lastTexture) {
                // Before the last texture each one runs to its final image, then the next texture
                // starts at image 0.
                if (++m_image >= m_imageCount) {
                    ++m_texIndex;
                    m_image = 0;
                }
            } else if (m_image < m_p.lastImage && m_image < m_imageCount - 1) {
                ++m_image;
            } else if (m_p.loop == 0) {
                m_flags |= FINISHED;
                return;
            } else {
                m_texIndex = m_p.firstTexture;
                m_image = m_p.firstImage;
            }
            Fetch();
            // The time starts afresh and what was overrun is dropped, so at most one image passes
            // per update.
            m_left = m_p.duration;
            Show(Object(this), m_texture, m_image);
        }
        m_left -= dt;
    }
    void OnHoldUpdate(AnimMatrix*, float) override
    {
        if (!IsKeepValue()) {
            m_texIndex = m_p.firstTexture;
            m_image = m_p.firstImage;
        }
    }

private:
    void Fetch()
    {
        m_texture = GetResource(static_cast<uint32_t>(m_texIndex));
        // Masking the top bit keeps the count from turning negative as a signed number.
        m_imageCount = static_cast<int32_t>(AnimModObject_ImageCount(m_texture) & 0x7FFFFFFFu);
    }

    ImageRunParams m_p;
    CAnimResource* m_texture = nullptr;
    int32_t m_texIndex = 0;
    int32_t m_imageCount = 0;
    int32_t m_image = 0;
    float m_left = 0.0f;
};

// ---- 254: a run through the cells of a grid ---------------------------------------------------------

struct CellRunParams {
    float duration;
    int32_t columns, rows;
    int32_t texture, image;
    int32_t firstCell, lastCell;
    int32_t loop;
    int32_t direction; // 0 forward, 1 backward
    int32_t randomStart;
};
static_assert(sizeof(CellRunParams) == 40);

class CAnimTextureCellRun : public CAnimModule {
public:
    // The four moving kinds come from the direction and the order of the end cells. In a grid of
    // 8: FORWARD 2 to 5 runs 2, 3, 4, 5; FORWARD_WRAP 6 to 1 runs 6, 7, 0, 1; BACKWARD_WRAP 1 to 6
    // runs 1, 0, 7, 6; BACKWARD 5 to 2 runs 5, 4, 3, 2. STILL has equal ends, and NONE is left
    // when the direction is neither 0 nor 1.
    enum Step { FORWARD, FORWARD_WRAP, BACKWARD_WRAP, BACKWARD, STILL, NONE };

    CAnimTextureCellRun(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        ReadParams(this, &m_p, sizeof m_p);
        m_columns = m_p.columns < 1 ? 1 : m_p.columns;
        const int32_t rows = m_p.rows == 0 ? m_p.columns : m_p.rows;
        m_rows = rows < 1 ? 1 : rows;
        // Multiplied in 64 bits and then capped, since 65536 x 65536 would already overflow 32
        // bits.
        const int64_t cells = static_cast<int64_t>(m_columns) * m_rows;
        m_cells = cells > INT32_MAX ? INT32_MAX : static_cast<int32_t>(cells);
        const uint32_t count = GetResourceCount();
        m_texture = m_p.texture >= 0 ? GetResource(static_cast<uint32_t>(m_p.texture)) : nullptr;
        // Both end cells must lie in the grid, which the wrap tests in StepCell rely on.
        if (IsFailed() || count == 0 || m_texture == nullptr || m_p.firstCell < 0 || m_p.firstCell >= m_cells ||
            m_p.lastCell < 0 || m_p.lastCell >= m_cells || m_p.image < 0 ||
            static_cast<uint32_t>(m_p.image) >= AnimModObject_ImageCount(m_texture) ||
            !(m_p.duration >= kMinDuration)) {
            m_flags |= ANIMOBJ_FAILED;
            return;
        }
        const int32_t first = m_p.firstCell, last = m_p.lastCell;
        if (first == last) {
            m_step = STILL;
        } else if (m_p.direction == 0) {
            m_step = first < last ? FORWARD : FORWARD_WRAP;
        } else if (m_p.direction == 1) {
            m_step = first < last ? BACKWARD_WRAP : BACKWARD;
        }
        m_cell = first;
        if (m_p.randomStart == 1) {
            auto draw = [](int64_t n) { return static_cast<int32_t>(AnimRand_Int(static_cast<uint32_t>(n))); };
            switch (m_step) {
            case FORWARD: m_cell = first + draw(int64_t{last} - first + 1); break;
            // The draw covers just the cells of the run. With 8 cells, first 6 and last 1 it is
            // one of 4: 6, 7, 8 or 9, wrapped to 6, 7, 0 or 1.
            case FORWARD_WRAP: m_cell = Wrap(first + draw(int64_t{m_cells} + last - first + 1)); break;
            // Counted upward from the last cell: with 8 cells, first 1 and last 6 the draw again
            // gives 6 to 9, wrapped to 6, 7, 0 or 1.
            case BACKWARD_WRAP: m_cell = Wrap(last + draw(int64_t{m_cells} + first - last + 1)); break;
            case BACKWARD: m_cell = last + draw(int64_t{first} - last + 1); break;
            default: break;
            }
        }
    }
    void OnEnter(AnimMatrix*, float) override
    {
        if (IsFailed()) {
            return;
        }
        // The small extra keeps a cell of whole-frame length from ending one update early. With
        // duration 4 and dt 1, 0.0001 is left after four updates and the fifth steps; with exactly
        // 4 the fourth would.
        m_left = m_p.duration + kMinDuration;
        ShowCell();
        // This may go below zero on a late entry; the loop in OnUpdate then steps through the
        // cells that were missed.
        m_left -= GetLocalTime();
    }
    void OnUpdate(AnimMatrix*, float dt) override
    {
        if (IsFailed() || (m_flags & FINISHED)) {
            return;
        }
        float consume = dt;
        // Leaves the remainder of dt in consume, so no time is lost between cells. Duration 4
        // entered at time 10 leaves about -6; an update of 1 then makes 7 to consume, steps twice
        // and ends with about 1 left, as time 11 should have.
        for (uint32_t steps = 0; m_left <= consume; ++steps) {
            if (m_step == STILL || m_step == NONE) {
                return;
            }
            if (steps == kMaxCellSteps) {
                // Setting consume to m_left brings the time left to 0 after the loop, so the next
                // update steps again at once.
                consume = m_left;
                break;
            }
            consume -= m_left;
            if (!StepCell()) {
                if (m_p.loop == 0) {
                    // StepCell has moved m_cell past the end by now, but ShowCell isn't called, so
                    // m_rect still describes the last cell shown.
                    m_flags |= FINISHED;
                    return;
                }
                // A loop restarts at firstCell even if the first pass began at a drawn cell.
                m_cell = m_p.firstCell;
            }
            m_left = m_p.duration + kMinDuration;
            ShowCell();
        }
        m_left -= consume;
    }
    void OnHoldUpdate(AnimMatrix*, float) override
    {
        if (!IsFailed() && !(m_flags & FINISHED) && !IsKeepValue()) {
            // The whole texture is set through OnPostUpdate while the module holds, and a new
            // entry begins at firstCell without another draw. A finished run is left alone.
            m_rect = Rect{};
            m_cell = m_p.firstCell;
        }
    }
    void OnPostUpdate(AnimMatrix*, float) override
    {
        if (!IsFailed() && !(m_flags & FINISHED)) {
            // Set again after every update while the run lasts, so it replaces a rectangle another
            // module set on layer 0 during the update pass.
            SetRect(Object(this), m_rect);
        }
    }

private:
    int32_t Wrap(int32_t c) const { return c >= m_cells ? c - m_cells : c; }
    // One cell on; false at the end of the run.
    bool StepCell()
    {
        switch (m_step) {
        case FORWARD: ++m_cell; return !(m_cell > m_p.lastCell || m_cell >= m_cells);
        // A wrapped run can't be ended by an order test, as 7 is greater than a last cell of 1 and
        // still part of 6, 7, 0, 1. It ends on reaching exactly the cell after the last, here 2.
        // That cell is always in the grid, because last is below first.
        case FORWARD_WRAP: m_cell = m_cell + 1 >= m_cells ? 0 : m_cell + 1; return m_cell != m_p.lastCell + 1;
        // The mirror case: for 1, 0, 7, 6 the end is cell 5, just before the last. Last is above
        // first here, so last - 1 is never negative.
        case BACKWARD_WRAP: m_cell = m_cell - 1 < 0 ? m_cells - 1 : m_cell - 1; return m_cell != m_p.lastCell - 1;
        case BACKWARD: --m_cell; return m_cell >= m_p.lastCell;
        default: return true;
        }
    }
    void ShowCell()
    {
        CSpriteBase* o = Object(this);
        if (o) {
            o->AttachResource(m_texture);
            o->SetTextureIndex(m_p.image);
        }
        m_rect = CellRect(m_columns, m_rows, m_cell);
        m_flags &= static_cast<uint16_t>(~ANIMOBJ_FAILED);
    }

    CellRunParams m_p;
    CAnimResource* m_texture = nullptr;
    int32_t m_cell = 0;
    int32_t m_cells = 1;
    int32_t m_columns = 1;
    int32_t m_rows = 1;
    Step m_step = NONE;
    float m_left = 0.0f;
    Rect m_rect;
};

// ---- 256: a fixed or drawn selection ----------------------------------------------------------------

struct SelectParams {
    // The texture number itself, or the highest number to draw when randomTexture is set; image
    // works the same way with randomImage.
    int32_t texture;
    int32_t randomTexture;
    int32_t image;
    int32_t randomImage;
};
static_assert(sizeof(SelectParams) == 16);

class CAnimTextureSelect : public CAnimModule {
public:
    CAnimTextureSelect(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        ReadParams(this, &m_p, sizeof m_p);
    }
    void OnEnter(AnimMatrix*, float) override
    {
        if (IsFailed()) {
            return;
        }
        m_count = GetResourceCount();
        bool ok = false;
        if (m_count > 0) {
            // The draw doesn't look at how many textures there are. With a maximum of 5 and 4
            // textures, drawing 4 or 5 fails the module in the test that follows.
            m_texIndex = m_p.randomTexture ? Draw(m_p.texture) : m_p.texture;
            if (m_texIndex >= 0 && static_cast<uint32_t>(m_texIndex) < m_count) {
                m_texture = GetResource(static_cast<uint32_t>(m_texIndex));
                m_imageCount = AnimModObject_ImageCount(m_texture);
                m_image = m_p.randomImage ? Draw(m_p.image) : m_p.image;
                ok = m_image >= 0 && static_cast<uint32_t>(m_image) < m_imageCount;
            }
        }
        if (!ok) {
            m_flags |= ANIMOBJ_FAILED;
        }
    }
    void OnUpdate(AnimMatrix*, float) override
    {
        if (!IsFailed()) {
            // Shown anew in every update, which is also how a choice made by OnEvent reaches the
            // object.
            Show(Object(this), m_texture, m_image);
        }
    }
    void OnEvent(uint32_t a, uint32_t b) override
    {
        // A texture number out of range falls back to texture 0, while an image number out of
        // range becomes -1 below. The cast also turns away values above INT32_MAX.
        m_texIndex = static_cast<int32_t>(a) >= 0 && a < m_count ? static_cast<int32_t>(a) : 0;
        m_texture = GetResource(static_cast<uint32_t>(m_texIndex));
        m_imageCount = AnimModObject_ImageCount(m_texture);
        m_image = b < m_imageCount ? static_cast<int32_t>(b) : -1;
    }

private:
    // 0 to max inclusive; a maximum below 0 (or one past the word) draws from nothing: 0.
    static int32_t Draw(int32_t max)
    {
        return max >= 0 && max < INT32_MAX ? static_cast<int32_t>(AnimRand_Int(static_cast<uint32_t>(max) + 1)) : 0;
    }

    SelectParams m_p;
    CAnimResource* m_texture = nullptr;
    uint32_t m_count = 0;
    uint32_t m_imageCount = 0;
    int32_t m_texIndex = 0;
    int32_t m_image = 0;
};

// Pairs a create function with the type number it serves. One class serves 250, 251 and 255, told
// apart by the Kind given as a template argument.
const AnimModuleFactory kFactories[] = {
    {Create<CAnimTextureKeys, VqTag("MTSA"), CAnimTextureKeys::IMAGE>, [] { return 250u; }},
    {Create<CAnimTextureKeys, VqTag("MTPA"), CAnimTextureKeys::CELL>, [] { return 251u; }},
    {Create<CAnimTextureImageRun, VqTag("MTAE")>, [] { return 253u; }},
    {Create<CAnimTextureCellRun, VqTag("MTPE")>, [] { return 254u; }},
    {Create<CAnimTextureKeys, VqTag("MTLA"), CAnimTextureKeys::TEXTURE>, [] { return 255u; }},
    {Create<CAnimTextureSelect, VqTag("MTXS")>, [] { return 256u; }},
};

} // namespace

// The count is taken from the array itself, so a new entry in the table needs no change here.
const AnimModuleFactory* AnimTexturePatterns_GetFactories(uint32_t* count)
{
    *count = sizeof(kFactories) / sizeof(kFactories[0]);
    return kFactories;
}
