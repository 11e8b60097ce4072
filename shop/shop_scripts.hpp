#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "frontend/base_header_menu.hpp"
#include "shop/shop_catalog.hpp"

namespace engine {
class Button;
class Control;
class GameObject;
class Label;
class Material;
class Panel;
class ProgressBar;
class TextureSprite;
class UiLayout;
} // namespace engine

namespace vantorel {

class FreeLookCam;
class ItemsMenu;
class MainMenuSound;

// The garage: one of the fifteen cars on the turning stand, with its price, name, stats, upgrades
// and paint, the items tab, the free-look view with its light switch, and the way on to the
// booster screen on a race trip (MainMenu::isLoadingShop false) or back to the main menu.
// The controller sits on the stand, so a car switch turns the stand back to its start.
class ShopScripts : public BaseHeaderMenu {
public:
    static constexpr glm::vec4 NAVY{0.0f, 18.0f / 255.0f, 60.0f / 255.0f, 1.0f};

    // Scene set-up: the cars by shop index (all inactive), the materials of the three levels of
    // detail by shop index (the high level holds a 16th entry, the second tone of shop car 14),
    // the palette by colour id, the rig, the camera path.
    std::vector<engine::GameObject*> cars;
    std::vector<std::shared_ptr<engine::Material>> colorMaterial, lowMaterial, HighColorMaterial;
    std::array<glm::vec4, ShopCatalog::COLOR_COUNT> colors{};
    FreeLookCam* freeLookCam = nullptr;
    engine::GameObject* cameraPath = nullptr;
    ItemsMenu* itemsMenu = nullptr;

    engine::Button *btnBuy = nullptr, *btnBuyCar = nullptr, *btnUpgrade = nullptr, *btnNext = nullptr, *btnPrev = nullptr,
                   *btnItems = nullptr, *btnColor = nullptr, *btnRace = nullptr, *btnSpecial = nullptr;
    engine::Button *labelBuycar = nullptr, *labelUpgrade = nullptr, *labelColor = nullptr, *labelItems = nullptr;
    std::array<engine::Button*, 6> itemPageButtons{};
    engine::Label *moneyText = nullptr, *starText = nullptr, *labelErrorDes = nullptr, *labelInfo = nullptr,
                  *labelItemsInfo = nullptr, *NameOfCarLabel = nullptr, *changeLightLabel = nullptr;
    std::array<engine::Label*, 8> LabelIndicatorOfCar{};
    std::array<engine::ProgressBar*, 8> IndicatorUpdate{};
    std::array<engine::Label*, 4> LabelUpdateLevel{}, LabelUpdatePrice{};
    std::array<engine::TextureSprite*, 4> upgradeCoin{};
    std::array<engine::Panel*, ShopCatalog::COLOR_COUNT> colorPanels{}; // panelBlack ... panelRed
    std::array<engine::Label*, 6> colorPrice{};
    std::array<engine::Button*, ShopCatalog::COLOR_COUNT> btnColors{};
    std::array<engine::Control*, 6> panel{}; // the item pages
    engine::Control *panelError = nullptr, *panelUpgrade = nullptr, *panelColor = nullptr, *panelItems = nullptr,
                    *panelBuyCar = nullptr, *panelNamOfCar = nullptr, *panelLabelCarIndicator = nullptr,
                    *buyCarButtonPanel = nullptr, *buttonPanel = nullptr, *windowsPanel = nullptr,
                    *viewCarButton = nullptr, *turnOnLightButton = nullptr;
    engine::TextureSprite* price = nullptr;
    std::array<engine::ProgressBar*, 4> statBars{}; // driven by the four stat tweens
    MainMenuSound* sound = nullptr;

    int carIndex = 0;
    int index = 0;

    void bindControls(engine::UiLayout& layout);

    void start() override;
    void update() override;
    void onDestroy() override;

    void OnClick(engine::Control& control);
    void BuyCar();
    void viewCar();
    void changeView(bool value);
    void CloseError();
    void changeLight();
    void ChangeCarColor(engine::Control& control);
    void UpdateCarIndicator(engine::Control& control);

    // The shown car's gameplay id.
    int carID() const { return ShopCatalog::toGamePlayCarID(carIndex); }
    bool shownCarOwned() const;

private:
    void ShowError();
    void NextCar();
    void PrevCar();
    void showCar(int shopIndex);
    // A stat's next price and its coin; a maxed stat shows neither.
    void showUpgradePrice(int stat, int level);
    void LoadCarPrice();
    void paintShownCar(bool allLevels);
    void LoadColor();
    void ColorSelected();
    void LoadCarIndicator();
    void LoadUpdateLevel();
    void LoadUpdateCarIndicator();
    void startStatBars();
    void openTab(engine::Button* tab);
    void openItemPage(int kind);
    void NextItems();
    void PreviousItems();
    void leave(const char* scene);

    engine::UiLayout* layout_ = nullptr;
    std::array<engine::Tween*, 4> statTweens_{};
    engine::Tween* panelErrorFly_ = nullptr;
    engine::Tween* labelFly_ = nullptr;
    long long lastUpgradeFrame_[4] = {-1, -1, -1, -1};
};

} // namespace vantorel
