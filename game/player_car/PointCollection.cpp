/*
 * Steps a class-wide index along the points, keeping the shown point and the arrow's target in
 * step with it.
 */
#include "game/player_car/PointCollection.h"

void PointCollection::on_wake() {
    Index = 0;
    ArrowRotationGameObject = nullptr;
    for (std::size_t i = 0; i < Points.size(); ++i)
        if (Points[i]) Points[i]->set_active(i == 0);
    if (!Points.empty()) ArrowRotationGameObject = Points.front();
}

void PointCollection::Collect() {
    const int count = static_cast<int>(Points.size());
    // With three points the index goes 0, 1, 2 and stays at 2 after the last is taken.
    if (Index < 0 || Index >= count) return;  // an empty chain, or an index from another one
    if (Points[Index]) Points[Index]->set_active(false);
    if (Index < count - 1) {
        ++Index;
        if (Points[Index]) Points[Index]->set_active(true);
        ArrowRotationGameObject = Points[Index];
    } else {
        ArrowRotationGameObject = nullptr;
    }
}
