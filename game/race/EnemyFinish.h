#pragma once
// The finish-line arrival counter. For now only its count, which every race start resets.

class EnemyFinish {
public:
    /// Cars that reached the shown gate in the running race.
    static inline int position = 0;
};
