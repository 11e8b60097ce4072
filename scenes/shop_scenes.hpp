#pragma once

namespace vantorel {

// The garage "CarShop" with its show-room, the booster screen "PowerUpMenu" and the payment
// screen "PaymentMenu".
void registerShopScenes();
// The garage's pictures: the item and booster icons, the slot and lock, the swatch marks.
void registerShopArt();

} // namespace vantorel
