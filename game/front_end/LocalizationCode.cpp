/*
 * Fills the labels once, on the first frame, pairing each with the text at the same index in the
 * list for the device's language.
 */
#include "game/front_end/LocalizationCode.h"

#include "engine/device/device.h"
#include "engine/ui/text.h"

const std::vector<std::string>& LocalizationCode::ListForLanguage() const {
    switch (engine::Device::system_language()) {
        case engine::SystemLanguage::Indonesian: return Indonesia;
        case engine::SystemLanguage::Russian: return russian;
        case engine::SystemLanguage::French: return french;
        case engine::SystemLanguage::Turkish: return turkish;
        case engine::SystemLanguage::Spanish: return spnish;
        case engine::SystemLanguage::Portuguese: return portuguese;
        case engine::SystemLanguage::Vietnamese: return veitnam;
        // Any language without a case above gets the English list.
        default: return english;
    }
}

void LocalizationCode::on_first_frame() {
    for (std::size_t i = 0; i < controlList.size(); ++i) {
        engine::Text* label = controlList[i].get();
        // An empty entry is skipped but keeps its index, so later labels still match their texts.
        if (!label) continue;
        const std::vector<std::string>& texts = ListForLanguage();
        // With 3 texts and 5 labels, labels 0 to 2 change and the last two keep their own text.
        if (i < texts.size()) label->text = texts[i];
    }
}
