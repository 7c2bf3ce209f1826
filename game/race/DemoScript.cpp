#include "game/race/DemoScript.h"

#include <utility>

#include "engine/core/random.h"

void DemoScript::on_first_frame() {
    list_ = {0, 1, 2, 3, 4, 5, 6, 7};
    // 0 stays first; the other seven are shuffled behind it.
    for (int i = 7; i > 1; --i) std::swap(list_[i], list_[engine::Random::range(1, i + 1)]);
    count_ = static_cast<int>(list_.size());
}
