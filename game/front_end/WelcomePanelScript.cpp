#include "game/front_end/WelcomePanelScript.h"

#include <string>

#include "engine/prefs/prefs.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/common/SavedKeys.h"
#include "game/front_end/Career.h"
#include "game/front_end/MenuAvatar.h"

using engine::Prefs;

void WelcomePanelScript::on_switch_on() {
    front_end::show_avatar(userSprite, userImages, Prefs::get_int(keys::UserImage, 0));
    engine::Text* label = name.get();
    const std::string shown = label ? label->text : std::string();
    // An empty label, or the default name, offers the saved name (or the default). A label
    // showing anything else offers the saved name as it is: the panel never erases it.
    const std::string n = shown.empty() || shown == career::kDefaultPlayerName
                              ? Prefs::get_string(keys::PlayerName, career::kDefaultPlayerName)
                              : Prefs::get_string(keys::PlayerName, "");
    if (label) label->text = n;
    if (engine::InputField* field = mfText.get()) field->set_text(n);
}

void WelcomePanelScript::setUserImage(int i) {
    if (i < 0 || i >= static_cast<int>(userImages.size())) return;
    Prefs::set_int(keys::UserImage, i);
    front_end::show_avatar(userSprite, userImages, i);
}
