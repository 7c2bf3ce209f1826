#pragma once
// Fills the interface labels of `controlList` from the text list of the phone's language, once,
// on its first frame. Each list runs parallel to `controlList`; a list shorter than the labels
// leaves the labels past its end as they are.

#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace engine {
class Text;
}

class LocalizationCode : public engine::Component {
public:
    std::vector<std::string> english, Indonesia, portuguese, veitnam, russian, french, spnish,
        turkish;
    std::vector<engine::Ref<engine::Text>> controlList;

    /// The text list for the phone's language (English for every language without one).
    const std::vector<std::string>& ListForLanguage() const;

    void on_first_frame() override;
};
