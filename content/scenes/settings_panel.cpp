/*
 * Builds the settings panel with its sliders, choice buttons and Save and Close, plus the button
 * that opens it. SettingScript receives the widgets and nearly all the clicks, ClosePanel hides
 * the panel, and LocalizationCode gets the labels with one word list per language. Labels and
 * words are matched by position alone, so the order in which the widgets are built is part of the
 * data. The panel stays off until its opener, which lives outside it, switches it on.
 */
#include "content/scenes/settings_panel.h"

#include <string>
#include <vector>

#include "content/hud/race_hud.h"
#include "content/hud/sprites.h"
#include "content/hud/ui_kit.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/front_end/LocalizationCode.h"
#include "game/front_end/SettingScript.h"
#include "game/player_car/Control.h"

namespace content {

using engine::Node;
using engine::Vec2;
using engine::Vec4;
namespace kit = ui_kit;

namespace {

const Vec4 kShade{0, 0, 0, 0.75f};
const Vec4 kPanel{0.08f, 0.09f, 0.12f, 0.96f};
const Vec4 kGold{1, 0.8f, 0.3f, 1};
const Vec4 kNormal{0.18f, 0.2f, 0.26f, 1};
const Vec4 kPressed{0.85f, 0.62f, 0.12f, 1};

// The panel's texts, in the order the labels are listed, per language.
enum Label {
    // These values index every word list below, and the labels are collected in the same order.
    // For example kMedium is 8, so kTurkish[8] is "ORTA" and the ninth label collected is the
    // Medium button's. A new entry needs a word at the same place in all eight lists and its label
    // collected at the same point.
    kTitle,
    kSound,
    kMusic,
    kHandling,
    kQuality,
    kControls,
    kVibration,
    kLow,
    kMedium,
    kHigh,
    kTilt,
    kWheel,
    kButtons,
    kSave,
    kClose
};
using Texts = std::vector<std::string>;
// The English words also serve as the starting text of the labels while the panel is being built.
const Texts kEnglish = {"SETTINGS", "SOUND",     "MUSIC",   "HANDLING", "QUALITY",
                        "CONTROLS", "VIBRATION", "LOW",     "MEDIUM",   "HIGH",
                        "TILT",     "WHEEL",     "BUTTONS", "SAVE",     "CLOSE"};
const Texts kIndonesian = {"PENGATURAN", "SUARA",   "MUSIK",  "KENDALI", "KUALITAS",
                           "KONTROL",    "GETARAN", "RENDAH", "SEDANG",  "TINGGI",
                           "MIRING",     "SETIR",   "TOMBOL", "SIMPAN",  "TUTUP"};
const Texts kPortuguese = {"CONFIGURAÇÕES", "SOM",      "MÚSICA", "DIRIGIBILIDADE", "QUALIDADE",
                           "CONTROLES",     "VIBRAÇÃO", "BAIXA",  "MÉDIA",          "ALTA",
                           "INCLINAR",      "VOLANTE",  "BOTÕES", "SALVAR",         "FECHAR"};
const Texts kVietnamese = {"CÀI ĐẶT",    "ÂM THANH", "NHẠC", "ĐỘ LÁI", "CHẤT LƯỢNG",
                           "ĐIỀU KHIỂN", "RUNG",     "THẤP", "VỪA",    "CAO",
                           "NGHIÊNG",    "VÔ LĂNG",  "NÚT",  "LƯU",    "ĐÓNG"};
const Texts kRussian = {"НАСТРОЙКИ",  "ЗВУК",     "МУЗЫКА", "УПРАВЛЯЕМОСТЬ", "КАЧЕСТВО",
                        "УПРАВЛЕНИЕ", "ВИБРАЦИЯ", "НИЗКОЕ", "СРЕДНЕЕ",       "ВЫСОКОЕ",
                        "НАКЛОН",     "РУЛЬ",     "КНОПКИ", "СОХРАНИТЬ",     "ЗАКРЫТЬ"};
const Texts kFrench = {"PARAMÈTRES",  "SON",       "MUSIQUE", "MANIABILITÉ", "QUALITÉ",
                       "COMMANDES",   "VIBRATION", "BASSE",   "MOYENNE",     "HAUTE",
                       "INCLINAISON", "VOLANT",    "BOUTONS", "ENREGISTRER", "FERMER"};
const Texts kSpanish = {"AJUSTES",   "SONIDO",    "MÚSICA",  "MANEJO",  "CALIDAD",
                        "CONTROLES", "VIBRACIÓN", "BAJA",    "MEDIA",   "ALTA",
                        "INCLINAR",  "VOLANTE",   "BOTONES", "GUARDAR", "CERRAR"};
const Texts kTurkish = {"AYARLAR",    "SES",        "MÜZİK",    "YOL TUTUŞ", "KALİTE",
                        "KONTROLLER", "TİTREŞİM",   "DÜŞÜK",    "ORTA",      "YÜKSEK",
                        "EĞİM",       "DİREKSİYON", "DÜĞMELER", "KAYDET",    "KAPAT"};

// Shows its own node: the opener's binding, since a hidden panel cannot show itself otherwise.
class OpenPanel : public engine::Component {
public:
    void Open() { node().set_active(true); }
    ENGINE_METHODS(OpenPanel, Open)
};

// Looks on the node itself and then below it, so a plain label and a button with its text in a
// child can be passed alike.
engine::Text* text_of(Node& n) {
    if (auto* t = n.get_component<engine::Text>()) return t;
    return n.get_component_in_children<engine::Text>(true);
}

// A slider over `size` at `center`: a dark track, the gold fill up to the value and a handle.
engine::Slider& slider(Node& parent, const std::string& name, Vec2 center, float max) {
    // The track carries the Slider; fill and handle are its children.
    Node& track = kit::image(parent, name, center, {360, 22}, kNormal);
    auto& s = track.add_component<engine::Slider>();
    Node& fill = engine::create_node("Fill", &track);
    fill.add_component<engine::UiRect>().stretch();
    auto& fill_image = fill.add_component<engine::Image>();
    fill_image.sprite = sprites::pad();
    fill_image.color = kGold;
    // Fill and handle ignore the pointer, so a press on either reaches the track beneath, where
    // the Slider is.
    fill_image.raycast_target = false;
    Node& handle = engine::create_node("Handle", &track);
    handle.add_component<engine::UiRect>().place({0, 0.5f}, {0, 0}, {34, 34});
    auto& handle_image = handle.add_component<engine::Image>();
    handle_image.sprite = sprites::disc();
    handle_image.raycast_target = false;
    s.fill_rect = fill.get_component<engine::UiRect>();
    s.handle_rect = handle.get_component<engine::UiRect>();
    // The low end is fixed at zero. The callers pass 1 for the two volumes and 100 for handling.
    s.set_range(0, max);
    return s;
}

// One choice of a row: a button whose picture the panel swaps to show the highlight.
engine::Image& choice(Node& parent, const std::string& name, const std::string& text, Vec2 center,
                      SettingScript& script, std::initializer_list<const char*> m,
                      std::vector<engine::Ref<engine::Text>>& labels) {
    // The first method is bound by the button's construction and the rest are added after it in
    // list order, so `m` must not be empty. With {"touchClick", "setTouchBtn"} a single click is
    // bound to both.
    Node& n = kit::button(parent, name, text, center, {150, 50}, script, *m.begin());
    for (auto it = m.begin() + 1; it != m.end(); ++it)
        n.get_component<engine::Button>()->on_click.add_binding(&script, *it);
    auto* image = n.get_component<engine::Image>();
    // A white tint lets a swapped-in picture show in its own colour instead of being mixed with
    // the button's.
    image->color = Vec4(1);
    labels.emplace_back(text_of(n));
    return *image;
}

// Names the node after the English text, such as "SOUND Label"; a later translation changes the
// text and not the name.
Node& row_label(Node& parent, const std::string& text, float y,
                std::vector<engine::Ref<engine::Text>>& labels) {
    Node& n = kit::label(parent, text + " Label", text, {400, y}, {260, 40}, 26, kGold);
    // Words differ in length between languages. Left alignment starts them all at the same edge, x
    // = 400 - 260 / 2 = 270.
    n.get_component<engine::Text>()->alignment = engine::TextAnchor::MiddleLeft;
    labels.emplace_back(n.get_component<engine::Text>());
    return n;
}

}  // namespace

SettingsPanel add_settings_panel(Node& parent, Control* controller, Vec2 button_at) {
    SettingsPanel out;
    Node& panel = kit::backdrop(parent, "Settings Panel", kShade);
    // Switched off before the components are added, so the panel first comes on when the player
    // opens it, with all its widgets already linked.
    panel.set_active(false);
    auto& script = panel.add_component<SettingScript>();
    script.controller = controller;
    auto& close = panel.add_component<ClosePanel>();
    auto& words = panel.add_component<LocalizationCode>();

    kit::image(panel, "Frame", {640, 400}, {780, 660}, kPanel);
    Node& title = kit::label(panel, "Title", kEnglish[kTitle], {640, 115}, {600, 60}, 44, kGold);
    // Filled in the order of the Label values: title, six row labels, six choices, then Save and
    // Close. Moving a row_label or choice call shifts the labels after it onto the wrong words.
    std::vector<engine::Ref<engine::Text>> in_order;
    in_order.emplace_back(title.get_component<engine::Text>());

    row_label(panel, kEnglish[kSound], 195, in_order);
    script.soundSlider = &slider(panel, "Sound Slider", {800, 195}, 1);
    row_label(panel, kEnglish[kMusic], 255, in_order);
    script.musicSlider = &slider(panel, "Music Slider", {800, 255}, 1);
    row_label(panel, kEnglish[kHandling], 315, in_order);
    // The pedals step by "Handler" x 0.01 per frame; 50 is the value they start with.
    script.handlingSlider = &slider(panel, "Handling Slider", {800, 315}, 100);
    row_label(panel, kEnglish[kQuality], 390, in_order);
    row_label(panel, kEnglish[kControls], 460, in_order);
    row_label(panel, kEnglish[kVibration], 530, in_order);

    // The choices: the quality is kept for saveSetting; a scheme is prepared for Save and also
    // saved at once, which in the race switches the controls straight away.
    const float xs[3] = {640, 800, 960};
    // Low, Medium and High take places 0, 1 and 2 of qualityImage. The columns are 160 apart and
    // the buttons 150 wide, which leaves a gap of 10.
    script.qualityImage.emplace_back(
        &choice(panel, "Low", kEnglish[kLow], {xs[0], 390}, script, {"lowQuality"}, in_order));
    script.qualityImage.emplace_back(&choice(panel, "Medium", kEnglish[kMedium], {xs[1], 390},
                                             script, {"mediumQuality"}, in_order));
    script.qualityImage.emplace_back(
        &choice(panel, "High", kEnglish[kHigh], {xs[2], 390}, script, {"highQuality"}, in_order));
    // Tilt, Wheel and Buttons take places 0, 1 and 2 of controls, the same left-to-right order as
    // on screen.
    script.controls.emplace_back(&choice(panel, "Tilt", kEnglish[kTilt], {xs[0], 460}, script,
                                         {"touchClick", "setTouchBtn"}, in_order));
    script.controls.emplace_back(&choice(panel, "Wheel", kEnglish[kWheel], {xs[1], 460}, script,
                                         {"steerClick", "setSteeringBtn"}, in_order));
    script.controls.emplace_back(&choice(panel, "Buttons", kEnglish[kButtons], {xs[2], 460}, script,
                                         {"buttonClick", "setButtonBtn"}, in_order));
    // One normal and one pressed picture for each of the three schemes, so place i in either list
    // goes with controls[i].
    for (int i = 0; i < 3; ++i) {
        script.controlNormal.push_back(engine::Texture::solid(kNormal));
        script.controlPress.push_back(engine::Texture::solid(kPressed));
    }
    // Vibration has one value the panel shows and never changes.
    Node& vibrate =
        kit::button(panel, "Vibrate", "OFF", {xs[0], 530}, {150, 50}, script, "setVibrate");
    // The second binding passes 0 to setControl. This button's "OFF" is left out of in_order
    // because the word lists have no entry for it; adding it would push Save and Close off their
    // words.
    vibrate.get_component<engine::Button>()->on_click.add_binding(&script, "setControl", 0);

    Node& save =
        kit::button(panel, "Save", kEnglish[kSave], {515, 640}, {220, 64}, script, "setSetting");
    // Save has three bindings, with Close added last, after the two that deal with the settings.
    save.get_component<engine::Button>()->on_click.add_binding(&script, "saveSetting");
    save.get_component<engine::Button>()->on_click.add_binding(&close, "Close");
    // Close calls neither setSetting nor saveSetting. A control scheme picked beforehand has still
    // been saved by its own button.
    Node& back =
        kit::button(panel, "Close", kEnglish[kClose], {765, 640}, {220, 64}, close, "Close");

    // The labels were listed in the order of the text lists.
    in_order.emplace_back(text_of(save));
    in_order.emplace_back(text_of(back));
    // From here on a position means the same thing in the label list and in each word list, 15
    // entries in all of them.
    words.controlList = in_order;
    words.english = kEnglish;
    words.Indonesia = kIndonesian;
    words.portuguese = kPortuguese;
    words.veitnam = kVietnamese;
    words.russian = kRussian;
    words.french = kFrench;
    words.spnish = kSpanish;
    words.turkish = kTurkish;

    // Opening shows the panel, which reloads itself from the saved keys as it comes on.
    auto& open = panel.add_component<OpenPanel>();
    // The opener is a child of `parent`, not of the panel, so it stays clickable while the panel
    // is off. Its click is bound to the OpenPanel on the hidden node.
    Node& opener = kit::button(parent, "Settings", "SETTINGS", button_at, {300, 70}, open, "Open");
    // The panel is drawn over its opener.
    panel.set_sibling_index(parent.child_count() - 1);
    // The opener was made after the panel and so came later among the siblings, until the move to
    // the last index put the panel on top. Nodes added to `parent` after this call come after the
    // panel again.
    out.opener = &opener;
    out.panel = &panel;
    out.script = &script;
    return out;
}

}  // namespace content
