#pragma once
// A stand-alone rating dialog: stars, a good or a bad text by the count, the store page, and a
// support mail whose subject is the game's title.

#include <string>
#include <vector>

#include "engine/core/scene.h"

class RateUsHandler : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> stars_;
    engine::Ref<engine::Node> no_btn;
    engine::Ref<engine::Node> bad_text;
    engine::Ref<engine::Node> good_text;

    void on_first_frame() override;

    // Buttons.
    /// Lights the stars 0..count_ (so count_ + 1 of them) and shows the text for the count.
    void StarsPressed(int count_);
    void OnRateUs();
    void NoBTn();
    void SendEmail();
    void CancelRate();

    /// `URL` escaped for a link, with every space as "%20".
    static std::string MyEscapeURL(const std::string& URL);
    /// The support mail link for the game's title.
    static std::string MailLink(const std::string& address);

    ENGINE_METHODS(RateUsHandler, StarsPressed, OnRateUs, NoBTn, SendEmail, CancelRate)
};
