#pragma once
// Deals the numbers 0 to 7 on its first frame, 0 first and the rest shuffled. Nothing reads
// them yet.

#include <vector>

#include "engine/core/scene.h"

class DemoScript : public engine::Component {
public:
    const std::vector<int>& Order() const { return list_; }

    void on_first_frame() override;

private:
    std::vector<int> list_;
    int count_ = 0;
};
