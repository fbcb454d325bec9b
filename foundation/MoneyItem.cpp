/*
 * Returns the direct children to the local origin on each enabling.
 */
#include "foundation/MoneyItem.h"

void MoneyItem::OnEnable() {
    engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->localPosition = engine::Vector3(0.f);
}
