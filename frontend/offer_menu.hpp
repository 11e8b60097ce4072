#pragma once

#include <array>
#include <string>

#include "engine/core/component.hpp"
#include "engine/ui/tween.hpp"
#include "frontend/menu_statics.hpp"
#include "frontend/offer_menu_item.hpp"

namespace engine {
class AudioSource;
class ScrollPanel;
class UiLayout;
} // namespace engine

namespace vantorel {

// The car offers: one 800-wide page per offer, paged left and right; it leaves by itself once
// no offer is left. It has no header.
class OfferMenu : public engine::Component {
public:
    static constexpr const char* kScene = "OfferMenu";
    static constexpr float kPageWidth = 800.0f;
    static inline std::string& previousLevel = MenuStatics::offerPreviousLevel;

    engine::AudioSource* audioSource = nullptr;
    engine::AudioSource* click = nullptr;
    std::array<OfferMenuItem, OfferProfile::NUMBER_OFFER> offerPanelList;
    engine::ScrollPanel* scrollPanel = nullptr;
    engine::TweenVec2* scrollAnimation = nullptr;

    // Nearest page of a scroll position, an exact half to the even page.
    static int pageOf(float scrollX);

    void bindControls(engine::UiLayout& layout);
    void start() override;
    void update() override;

    void prev();
    void next();
    void back();
    // A panel's buy button: the garage, opened as a shop.
    void openGarage();

    int page() const { return currentScrollID; }
    int count() const { return itemCount; }

private:
    void scrollTo(int page);
    // The way back; the garage is opened as a shop only when it is where the player goes.
    bool leave();

    int currentScrollID = 0;
    int itemCount = 0;
    bool isLoadLevel = false;
};

} // namespace vantorel
