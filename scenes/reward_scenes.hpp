#pragma once

namespace vantorel {

// Registers the screens where the player collects rewards outside races: "QuestMenu",
// "DailyLogin", "GiftMenu", "FreeCoinScene" and "EventMenu".
void registerRewardScenes();

} // namespace vantorel
