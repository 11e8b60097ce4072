/*
 * Starts loading the scene named in the static scene and dresses the loading screen while that
 * load runs. bindControls collects the layout's controls and has to run before start, or there is
 * nothing to fill. start then settles the destination, begins a network or an ordinary load, and
 * goes on to the picture, the race texts, the tip and the stars. The race texts come from GameData
 * and the stars from the stored profile, so the screen shows what those hold when it opens.
 */
#include "shell/scene_loader.hpp"

#include <algorithm>
#include <array>

#include <glm/vec4.hpp>

#include "data/game_data.hpp"
#include "data/map_profile.hpp"
#include "data/mission_description.hpp"
#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/texture_sprite.hpp"
#include "engine/ui/ui_layout.hpp"
#include "shell/loading_tips.hpp"
#include "shell/network_level_loader.hpp"

namespace vantorel {

std::string SceneLoader::scene = "MainMenu";
bool SceneLoader::isLoadMultiplayerScene = false;
int SceneLoader::prefix = 1;

namespace {

// Compared whole and case-sensitively; a track missing here still loads, but its screen shows
// blank race texts.
constexpr std::array<std::string_view, 8> kTrackScenes = {
    "Map_1_Egypt", "Map_2_India", "Map_3_Brazil", "Map_4_China",
    "Map_5_HaNoi", "Map_6_Philippines", "Map_7_ThaiLand", "Map_8_USA"};

// A star not yet won.
constexpr glm::vec4 kGrey{0.3f, 0.3f, 0.3f, 1.0f};

// A null control is skipped here and in the two helpers below, so a screen with unbound controls
// still loads its scene.
void setText(engine::Label* label, std::string text) {
    if (label) label->setText(std::move(text));
}

void setVisible(engine::Control* control, bool visible) {
    if (control) control->setVisible(visible);
}

void tint(engine::Control* control) {
    if (control) control->setColor(kGrey);
}

// Counts are whole numbers, whose general form is their plain decimal text.
std::string general(int value) { return std::to_string(value); }
std::string general(float value) { return engine::Format::general(value); }

// With no default label, compilers that check enum switches can point out a map without a title.
// The double spaces are part of the shown text.
std::string mapTitle(GameData::MAP_NAME map) {
    switch (map) {
    case GameData::EGYPT: return "Egypt";
    case GameData::INDIA: return "India";
    case GameData::BRAZIL: return "Brazil";
    case GameData::CHINA: return "China";
    case GameData::VIET_NAM: return "Viet  Nam";
    case GameData::PHILIPPINES: return "Philippines";
    case GameData::THAILAND: return "Thai  land";
    case GameData::USA: return "United  States  of  America";
    }
    engine::Log::warning("Loading screen: no track name for map " + std::to_string(static_cast<int>(map)));
    return {};
}

// Mission texts are plain ASCII; no locale is involved.
std::string upper(std::string text) {
    // Works byte by byte: 'b' - 'a' + 'A' gives 'B', while digits, spaces and bytes outside a to z
    // pass unchanged.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return text;
}

} // namespace

std::string SceneLoader::getTip() { return std::string(LoadingTips::tip(engine::Random::range(0, LoadingTips::COUNT))); }

bool SceneLoader::isTrackScene(std::string_view name) {
    return std::find(kTrackScenes.begin(), kTrackScenes.end(), name) != kTrackScenes.end();
}

void SceneLoader::resetForTests() {
    scene = "MainMenu";
    isLoadMultiplayerScene = false;
    prefix = 1;
}

void SceneLoader::bindControls(engine::UiLayout& layout) {
    // Both vectors are emptied first, so binding again leaves no duplicates or old pointers. The
    // raw pointers are borrowed: the panel's own smart pointers keep the pictures, which must
    // outlive their use here.
    loading.clear();
    for (const auto& picture : layout.bind<engine::Panel>(LOADING_PICTURES).children()) loading.push_back(picture.get());
    gameModePanel.clear();
    // The order of MODE_PANEL_NAMES sets the indices that fillRaceInformation passes to showPanel.
    for (const char* name : MODE_PANEL_NAMES) gameModePanel.push_back(&layout.bind<engine::Panel>(name));
    gameModeName = &layout.bind<engine::Label>("gameModeName");
    gameModeDesc = &layout.bind<engine::Label>("gameModeDesc");
    mapName = &layout.bind<engine::Label>("mapName");
    mission_1 = &layout.bind<engine::Label>("mission_1");
    mission_2 = &layout.bind<engine::Label>("mission_2");
    classicLaps = &layout.bind<engine::Label>("classicLaps");
    classicOpponents = &layout.bind<engine::Label>("classicOpponents");
    checkPointsOpponents = &layout.bind<engine::Label>("checkPointsOpponents");
    checkPointsLaps = &layout.bind<engine::Label>("checkPointsLaps");
    checkPoints = &layout.bind<engine::Label>("checkPoints");
    eliminationOpponents = &layout.bind<engine::Label>("eliminationOpponents");
    timeTrial_1 = &layout.bind<engine::Label>("timeTrial_1");
    timeTrial_2 = &layout.bind<engine::Label>("timeTrial_2");
    timeTrial_3 = &layout.bind<engine::Label>("timeTrial_3");
    tip = &layout.bind<engine::Label>("tip");
    starMain_1 = &layout.bind<engine::TextureSprite>("starMain_1");
    starMain_2 = &layout.bind<engine::TextureSprite>("starMain_2");
    starMain_3 = &layout.bind<engine::TextureSprite>("starMain_3");
    starMission_1 = &layout.bind<engine::TextureSprite>("starMission_1");
    starMission_2 = &layout.bind<engine::TextureSprite>("starMission_2");
}

void SceneLoader::start() {
    // A name no scene answers to would leave the player on this screen for good.
    std::string target = scene;
    if (!engine::SceneManager::hasScene(target)) {
        engine::Log::error("Loading screen: no scene named '" + target + "'; going to " + kFallbackScene + " instead");
        target = kFallbackScene;
    }
    // The network path needs both flags; a multiplayer request outside wifi mode loads like any
    // other scene and ignores prefix.
    if (isLoadMultiplayerScene && GameData::isWifiMode)
        NetworkLevelLoader::Instance()->LoadLevel(target, prefix);
    else
        engine::SceneManager::loadSceneAsync(target);
    // The flag outlives this component, so it is cleared once used; left set, the next ordinary
    // load in wifi mode would take the network path too.
    isLoadMultiplayerScene = false;

    showLoadingPicture();
    if (isTrackScene(scene)) {
        fillRaceInformation();
    } else {
        for (engine::Label* label : {gameModeName, gameModeDesc, mapName, mission_1, mission_2}) setText(label, {});
    }
    setText(tip, getTip());
    tintStars();
}

void SceneLoader::showLoadingPicture() {
    if (loading.empty()) {
        engine::Log::warning("Loading screen: no loading pictures to show");
        return;
    }
    const int shown = engine::Random::range(0, static_cast<int>(loading.size()));
    // Each picture is set either way, whatever the layout left visible: with three pictures and a
    // draw of 1, the first and third are hidden and the second is shown.
    for (std::size_t i = 0; i < loading.size(); ++i) setVisible(loading[i], static_cast<int>(i) == shown);
}

void SceneLoader::fillRaceInformation() {
    auto showPanel = [this](std::size_t index) {
        // Guards against unbound panels. It only switches a panel on; the others keep the
        // visibility the layout gave them.
        if (index < gameModePanel.size()) setVisible(gameModePanel[index], true);
    };
    switch (GameData::selectedMode) {
    case GameData::CLASSIC:
        showPanel(0);
        setText(gameModeName, "Classic");
        setText(gameModeDesc, "Finish  in  3  lead  positions");
        setText(classicLaps, general(GameData::numberRaces) + "  laps");
        setText(classicOpponents, general(GameData::numberPlayers) + "  opponents");
        break;
    case GameData::TIME_TRIAL:
        // Panel numbers follow MODE_PANEL_NAMES, not the order of these cases, hence 3 here, 2 for
        // check point and 1 for elimination.
        showPanel(3);
        setText(gameModeName, "Time  trial");
        setText(gameModeDesc, "Finish  in  allowed  time  to  win");
        setText(timeTrial_1, "1st:  " + general(GameData::durationFirst) + "  seconds");
        setText(timeTrial_2, "2nd:  " + general(GameData::durationSecond) + "  seconds");
        setText(timeTrial_3, "3rd:  " + general(GameData::durationThird) + "  seconds");
        break;
    case GameData::CHECK_POINT:
        showPanel(2);
        setText(gameModeName, "Check  point");
        setText(gameModeDesc, "Earn  enough  check  points  and  finish  in  3  lead  positions");
        setText(checkPointsOpponents, general(GameData::numberPlayers) + "  opponents");
        setText(checkPointsLaps, general(GameData::numberRaces) + "  laps");
        setText(checkPoints, general(GameData::numberCheckpoints) + "  check  points");
        break;
    case GameData::ELIMINATION:
        showPanel(1);
        setText(gameModeName, "Elimination");
        setText(gameModeDesc, "Don't  get  eliminated  and  finish  in  3  lead  positions");
        setText(eliminationOpponents, general(GameData::numberPlayers) + "  opponents");
        break;
    default:
        engine::Log::warning("Loading screen: unknown game mode " + std::to_string(static_cast<int>(GameData::selectedMode)));
        break;
    }
    setText(mapName, mapTitle(GameData::selectedMap));
    setText(mission_1, upper(MissionDescription::getFirstMission(GameData::level)));
    setText(mission_2, upper(MissionDescription::getSecondMission(GameData::level)));
}

void SceneLoader::tintStars() {
    const int level = GameData::level;
    // The bounds are tested before level becomes an index: cast to size_t, -1 would turn into a
    // huge number. The pointer is tested because the record is read through it.
    const bool career = level >= 0 && level < UserProfile::NUMBER_MAP && ProfileManager::userProfile;
    if (!career) {
        // A negative level hides the bonus stars without a log line; a level from NUMBER_MAP up,
        // or an absent profile, also warns. The main stars keep their layout look.
        if (level >= 0)
            engine::Log::warning("Loading screen: no stored progress for level " + std::to_string(level));
        setVisible(starMission_1, false);
        setVisible(starMission_2, false);
        return;
    }
    const MapProfile& record = ProfileManager::userProfile->MapProfile()[static_cast<std::size_t>(level)];
    if (!record.FirstMission()) tint(starMission_1);
    if (!record.SecondMission()) tint(starMission_2);
    // The value is how many main stars stay bright, counted from the first: 2 greys only the
    // third. 0 and every value outside 1 to 3 grey all three.
    switch (record.MainMission()) {
    case 1:
        tint(starMain_2);
        tint(starMain_3);
        break;
    case 2: tint(starMain_3); break;
    case 3: break;
    default:
        tint(starMain_1);
        tint(starMain_2);
        tint(starMain_3);
        break;
    }
}

} // namespace vantorel
