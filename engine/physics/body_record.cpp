/*
 * Notices movement by comparing a transform's parent chain, the object itself first, with the
 * local values copied by the last Take. Equality is exact, so even a tiny change counts as a move.
 */
#include "engine/physics/body_record.h"

#include "engine/core/transform.h"

namespace marbo::physics_detail {

bool TransformStamp::Matches(const Transform& t) const {
    size_t i = 0;
    for (const Transform* p = &t; p; p = p->parent(), ++i) {
        if (i >= m_count) return false;
        const Entry& e = At(i);
        if (e.transform != p || e.position != p->localPosition || e.rotation != p->localRotation ||
            e.scale != p->localScale)
            return false;
    }
    // A chain that is now shorter than the recorded one, as after losing a parent, is a mismatch
    // too.
    return i == m_count;
}

void TransformStamp::Take(const Transform& t) {
    m_deeper.clear();
    m_count = 0;
    for (const Transform* p = &t; p; p = p->parent(), ++m_count) {
        const Entry e{p, p->localPosition, p->localRotation, p->localScale};
        if (m_count < kInline)
            m_inline[m_count] = e;
        else
            m_deeper.push_back(e);
    }
}

}  // namespace marbo::physics_detail
