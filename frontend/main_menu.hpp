#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/platform/date_time.hpp"
#include "frontend/base_header_menu.hpp"

namespace engine {
class AtlasSprite;
class Button;
class Control;
class Label;
class TextBox;
class TextureSprite;
class UiLayout;
} // namespace engine

namespace vantorel {

class MainMenuSound;

// The hub: name registration, the career panel, the settings dialog, the quit prompt, the badges,
// the title block, the event and offer teasers, and the buttons to every other screen.
class MainMenu : public BaseHeaderMenu {
public:
    static const engine::DateTime currentTime;
    static inline bool& isLoadingShop = MenuStatics::isLoadingShop;

    // The counts of the achievement and gift badges come from their screens, which register
    // them; a badge whose count nobody gives stays hidden.
    static std::function<int()> achievementCount;
    static std::function<int()> giftCount;

    static constexpr int kTitles = 10;
    static constexpr int kOfferImages = 10;
    // The offer picture of a car id (GameData::CAR_NAME); any other car gives 0.
    static int offerImageIndex(int carName);

    engine::Control* RegisterModeDialog = nullptr;
    engine::Control* ConfirmDialog = nullptr;
    engine::Control* SettingDialog = nullptr;
    engine::Control* careerPanel = nullptr;
    engine::Control* checkNameDialog = nullptr;
    engine::TextBox* txtName = nullptr;
    engine::Button* btnSetting = nullptr;
    engine::Button* btnCarrer = nullptr;
    engine::Control* achivementFrame = nullptr;
    engine::Label* achivementNumber = nullptr;
    engine::Control* questFrame = nullptr;
    engine::Label* questNumber = nullptr;
    engine::Control* giftFrame = nullptr;
    engine::Label* giftNumber = nullptr;
    MainMenuSound* sound = nullptr;
    std::array<std::string, kTitles> titleImage; // texture names by title id
    engine::TextureSprite* titleIcon = nullptr;
    engine::AtlasSprite* titleProgress = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* titleScore = nullptr;
    std::array<engine::Control*, 8> mapEvent{};
    engine::Control* loadingEvent = nullptr;
    engine::Label* mapLabel = nullptr;
    engine::Label* eventTime = nullptr;
    std::array<engine::Control*, kOfferImages> offerImage{};
    engine::Label* offerTime = nullptr;
    engine::Control* offerPanel = nullptr;
    engine::Control* zandovarEventIcon = nullptr;

    void bindControls(engine::UiLayout& layout);

    void singleplayerOnClick();
    void optionOnClick();
    void closeAll();
    // The settings dialog's X and the back key: the hub goes back to the career panel.
    void closeSettings();
    void quickRaceOnClick();
    void multiplayerOnClick();
    void ShopOnClick();
    void achievementOnClick();
    void titleOnClick();
    void rankingOnClick();
    void questOnClick();
    void giftOnClick();
    void eventOnClick();
    void offerOnClick();
    void moreGamesOnClick();
    void moreGames_1();
    void moreGames_2();
    void RegisterOnClick();
    void closeCheckNameDialog();
    void confirmQuit();
    void cancelQuit();

    void start() override;
    void update() override;

    engine::DateTime eventEnd() const { return eventEndTime; }
    engine::DateTime offerEnd() const { return offerEndTime; }

private:
    engine::Routine eventTeaser();
    void click();
    void showBadge(engine::Control* frame, engine::Label* number, int count);

    engine::DateTime eventEndTime;
    engine::DateTime offerEndTime;
};

} // namespace vantorel
