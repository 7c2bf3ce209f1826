// The tuning buttons called by name: ApplyLocked_1..7, Car1UnLocked_Mod and, with the pressed
// button's label object, Car2UnLocked_Mod..Car7UnLocked_Mod.

#include "game/garage/ModificationSavedKeys.h"

const engine::MethodTable& ModificationSavedKeys::method_table() const {
    // The lambda runs once, on the first call, and the resulting table is shared by all instances.
    static const engine::MethodTable table([] {
        std::vector<engine::MethodEntry> out;
        for (int n = 1; n <= 7; ++n) {
            // The unlock ignores its argument; n is captured by value so each entry keeps its own
            // car number.
            out.push_back(
                {"ApplyLocked_" + std::to_string(n),
                 [n](engine::Component& self, const engine::Arg&, std::optional<engine::Routine>&) {
                     static_cast<ModificationSavedKeys&>(self).ApplyLocked_(n);
                     return true;
                 },
                 false});
            out.push_back({"Car" + std::to_string(n) + "UnLocked_Mod",
                           [n](engine::Component& self, const engine::Arg& arg,
                               std::optional<engine::Routine>&) {
                               // An argument that does not convert to a node makes the call report
                               // failure, and nothing is chosen or saved. A null node that does
                               // convert is passed on, and label_of turns it into no label.
                               const auto txt = engine::detail::convert_arg<engine::Node*>(arg);
                               if (!txt) return false;
                               static_cast<ModificationSavedKeys&>(self).UnLocked_Mod(n, *txt);
                               return true;
                           },
                           false});
        }
        return out;
    }());
    return table;
}
