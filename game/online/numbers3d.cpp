/*
 * Builds a number from copied digit objects, calling Place for one decimal digit at a time, units
 * first.
 */
#include "game/online/numbers3d.h"

#include "engine/core/transform.h"
#include "game/save/save_keys.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(Numbers3D)

void Numbers3D::Start() {
    if (isRecord) SortNo(SaveKeys::kHighscore1.Get());
}

void Numbers3D::Place(Handle<GameObject>& anchor, int d) {
    Handle<GameObject>* templates[] = {&no0, &no1, &no2, &no3, &no4, &no5, &no6, &no7, &no8, &no9};
    GameObject* parent = anchor.Get();
    GameObject* digit = templates[d]->Get();
    if (!parent || !digit) return;
    GameObject* copy = GameObject::Instantiate(*digit, &parent->transform());
    // Templates may be inactive, as the generated seven-segment ones are, so the copy is switched
    // on here.
    copy->SetActive(true);
    anchor = copy;
}

void Numbers3D::SortNo(int n) {
    if (n < 0) return;
    if (n == 0) {
        Place(n1, 0);
        c = 2;
        return;
    }
    Handle<GameObject>* anchors[] = {&n1, &n2, &n3, &n4};
    c = 1;
    int p = 1;
    for (;;) {
        // 507 puts 7, 0 and 5 into n1, n2 and n3. From the fifth digit on, the range check keeps
        // the index inside `anchors`.
        if (p >= 1 && p <= 4) Place(*anchors[p - 1], n % 10);
        ++c;
        p = c;
        if (n < 10) return;
        n /= 10;
    }
}

}  // namespace marbo::game
