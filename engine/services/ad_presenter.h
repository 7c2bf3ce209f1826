#pragma once
// The one full-screen ad on the screen at a time. The card's state lives here; the overlay
// draws it and routes its button presses back through card_with(), so a press meant for a
// card that has gone meanwhile does nothing.

#include <cstdint>
#include <memory>

#include "engine/services/fullscreen_card.h"

namespace engine {

class AdPresenter {
public:
    /// A full-screen ad is on the screen.
    bool busy() const { return card_ && !card_->closed(); }
    FullscreenCard* card() { return busy() ? card_.get() : nullptr; }
    /// Which card is on the screen (0: none); each card shown gets a new number.
    std::uint64_t serial() const { return busy() ? serial_ : 0; }
    /// The card on the screen when it is the one numbered `serial`, else null.
    FullscreenCard* card_with(std::uint64_t serial) {
        return serial != 0 && serial == this->serial() ? card_.get() : nullptr;
    }

    /// Puts `card` on the screen for `owner` (the ad object that shows it).
    void show(std::unique_ptr<FullscreenCard> card, const void* owner) {
        card_ = std::move(card);
        owner_ = owner;
        ++serial_;
    }
    /// Takes the card of `owner` off the screen without a word (its ad was destroyed).
    void remove_card_of(const void* owner) {
        if (owner_ == owner) card_.reset();
    }
    /// Advances the card's countdown; a closed card leaves the screen.
    void update(double now) {
        if (!card_) return;
        card_->update(now);
        if (card_->closed()) card_.reset();
    }

private:
    std::unique_ptr<FullscreenCard> card_;
    const void* owner_ = nullptr;
    std::uint64_t serial_ = 0;
};

}  // namespace engine
