/*
 * Draws the pause screen and carries out its clicks: the buttons call handlers bound in the
 * constructor, which change settings, pass the change on to the game, or leave the race. Button
 * states are read from the settings when the screen is built, and the arrow and steering handlers
 * refresh them after a change. The sliders write their settings while they are being drawn.
 * Resume, restart and quit flush the store before going on, and restart and quit share a flag so
 * that a single scene change is started.
 */
#include "hud/pause_menu.hpp"

#include "data/game_data.hpp"
#include "data/mission_description.hpp"
#include "data/profile_manager.hpp"
#include "data/settings.hpp"
#include "data/user_profile.hpp"
#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/gui/gui.hpp"
#include "hud/hud_access.hpp"
#include "hud/hud_colors.hpp"
#include "hud/fitting_label.hpp"
#include "hud/hud_text.hpp"
#include "hud/menu_renderer.hpp"
#include "race/camera/auto_cam.hpp"
#include "race/car/base_car_controller.hpp"
#include "race/game.hpp"
#include "shell/auto_fade.hpp"
#include "shell/scene_loader.hpp"

namespace vantorel {

namespace {

using engine::Gui;
using engine::Rect;

// Falls back to the current GUI skin when the scene has set none. The style is returned by value,
// so the menu keeps its own copy.
engine::GuiStyle namedStyle(const std::shared_ptr<engine::GuiSkin>& skin, const char* name) {
    return skin ? skin->getStyle(name) : Gui::skin().getStyle(name);
}

} // namespace

// The menu's skin and pictures are read here, so they have to be set before
// MenuRenderer::buildScreens() runs.
PauseMenu::PauseMenu(MenuRenderer* menu, Game* game)
    : BaseMenu(menu, game), slider(namedStyle(menu->skin, "horizontalslider")),
      thumb(namedStyle(menu->skin, "horizontalsliderthumb")),
      vibrateButton(menu->onButton, menu->offButton, {476, 436, 100, 50}),
      qualityButton(menu->low, menu->medium, menu->high, {280, 436, 100, 50}),
      tiltButton(menu->tiltOn, menu->tiltOff, {616, 123, 144, 120}),
      touchButton(menu->touchOn, menu->touchOff, {616, 290, 144, 120}),
      continueButton(menu->resumeUp, menu->resumeDown, {25, 410, 152, 48}),
      restartButton(menu->retryUp, menu->retryDown, {25, 120, 152, 48}),
      mainMenuButton(menu->quitRaceUp, menu->quitRaceDown, {25, 190, 152, 48}),
      nextVibrateButton(menu->settingNext, menu->settingNextUp, {545, 435, 152, 48}),
      prevVibrateButton(menu->settingDown, menu->settingDownUp, {418, 435, 152, 48}),
      nextQualityButton(menu->settingNext, menu->settingNextUp, {368, 435, 152, 48}),
      prevQualityButton(menu->settingDown, menu->settingDownUp, {235, 435, 152, 48}) {
    // The mission texts are fetched once for the level of this race; drawHeader() reuses them in
    // its passes.
    firstMission = MissionDescription::getFirstMission(GameData::level);
    secondMission = MissionDescription::getSecondMission(GameData::level);

    // The callbacks capture this, so the menu must stay at one address; MenuRenderer holds it by
    // unique_ptr, which keeps it there.
    vibrateButton.toggleOn = [this] { vibrateOn(); };
    vibrateButton.toggleOff = [this] { vibrateOff(); };
    qualityButton.changeStateListener = [this](int s) { changeState(s); };
    // Both directions of the toggle select tilt, so clicking the button that is already lit
    // chooses tilt again instead of switching it off. Together with the touch button, bound the
    // same way, it acts as a one-of-two choice.
    tiltButton.toggleOn = tiltButton.toggleOff = [this] { tiltOn(); };
    touchButton.toggleOn = touchButton.toggleOff = [this] { touchOn(); };
    continueButton.onClick = [this] { continueOnClick(); };
    restartButton.onClick = [this] { restartOnClick(); };
    mainMenuButton.onClick = [this] { mainMenuOnClick(); };
    nextVibrateButton.onClick = [this] { nextVibrate(); };
    prevVibrateButton.onClick = [this] { prevVibrate(); };
    nextQualityButton.onClick = [this] { nextQuality(); };
    prevQualityButton.onClick = [this] { prevQuality(); };

    // Without settings these two buttons keep the state they were constructed with.
    if (const Settings* s = HudAccess::settings()) {
        qualityButton.state = s->Quality();
        vibrateButton.isOn = s->IsVibrate();
    }
    tiltButton.isOn = HudAccess::controllerTilt();
    touchButton.isOn = !HudAccess::controllerTilt();

    const char* screen = "pauseMenu";
    expose(screen, "vibrateButton", vibrateButton);
    expose(screen, "qualityButton", qualityButton);
    expose(screen, "tiltButton", tiltButton);
    expose(screen, "touchButton", touchButton);
    expose(screen, "continueButton", continueButton);
    expose(screen, "restartButton", restartButton);
    expose(screen, "mainMenuButton", mainMenuButton);
    expose(screen, "nextVibrateButton", nextVibrateButton);
    expose(screen, "prevVibrateButton", prevVibrateButton);
    expose(screen, "nextQualityButton", nextQualityButton);
    expose(screen, "prevQualityButton", prevQualityButton);
}

void PauseMenu::render() {
    Gui::drawTexture(settingsPos, menuRenderer->settingsFrame);
    Gui::drawTexture(header, menuRenderer->header);

    // Draw order decides who takes a click where the arrows overlap their neighbours.
    vibrateButton.draw();
    qualityButton.draw();
    tiltButton.draw();
    touchButton.draw();
    continueButton.draw();
    restartButton.draw();
    mainMenuButton.draw();
    nextVibrateButton.draw();
    prevVibrateButton.draw();
    nextQualityButton.draw();
    prevQualityButton.draw();

    // The bars come before the sliders, so a drag reaches the setting in this pass and the bar's
    // length in the next.
    drawSettingBars();
    drawSliders();
    drawHeader();
}

void PauseMenu::drawSettingBars() {
    const Settings* s = HudAccess::settings();
    if (!s) return;
    // The settings run from 0 to 100 and a full bar is 340 wide: a volume of 50 gives 170.
    soundPosFrame.width = 340.0f * s->SoundVolume() / 100.0f;
    musicPosFrame.width = 340.0f * s->MusicVolume() / 100.0f;
    sensitivityPosFrame.width = 340.0f * s->Sensitivity() / 100.0f;
    Gui::drawTexture(soundPosFrame, menuRenderer->bar);
    Gui::drawTexture(musicPosFrame, menuRenderer->bar);
    Gui::drawTexture(sensitivityPosFrame, menuRenderer->bar);
}

void PauseMenu::drawSliders() {
    Settings* s = HudAccess::settings();
    if (!s) return;
    // The value goes through the slider and back into the setting in each pass, so a drag takes
    // effect at once, with no confirming step. The 0 to 100 range has to match the division in
    // drawSettingBars().
    s->SoundVolume(Gui::horizontalSlider(soundPos, s->SoundVolume(), 0.0f, 100.0f, slider, thumb));
    s->MusicVolume(Gui::horizontalSlider(musicPos, s->MusicVolume(), 0.0f, 100.0f, slider, thumb));
    s->Sensitivity(Gui::horizontalSlider(sensitivityPos, s->Sensitivity(), 0.0f, 100.0f, slider, thumb));
}

// Works on the shared label style, so font and size are saved here and restored at the end.
// Otherwise later labels in the pass would inherit them.
void PauseMenu::drawHeader() {
    auto& label = Gui::skin().label;
    fontSize = label.fontSize;
    tempFont = label.font;
    label.font = menuRenderer->textFont;
    Gui::setContentColor(HudColors::black);
    // Names, balances and missions vary in length: each keeps clear of what follows it (the
    // strip's star at x 200, the next field, the mission's mark, the screen's edge).
    label.fontSize = 30;
    // The width limit ends the map name at x 796, 4 short of the frame's edge.
    FittingLabel::shrunk(mapName, HudText::mapName(GameData::selectedMap), 800.0f - mapName.x - 4.0f);
    label.fontSize = 20;
    // Without a profile the money, stars and name are left out, while the map, mode and missions
    // still appear.
    if (const UserProfile* profile = ProfileManager::userProfile.get()) {
        // The limits come from the neighbouring rectangles, so moving mapName or moneyRect also
        // changes the room for the field before it.
        FittingLabel::shrunk(moneyRect, engine::Format::grouped(static_cast<std::int64_t>(profile->Money())),
                             mapName.x - moneyRect.x - 6.0f);
        FittingLabel::shrunk(starRect, engine::Format::grouped(static_cast<std::int64_t>(profile->getNumberStar())),
                             moneyRect.x - starRect.x - 6.0f);
        FittingLabel::ellipsized(playerName, profile->PlayerName(), 196.0f - playerName.x);
    }
    Gui::setContentColor(HudColors::yellow);
    Gui::label(gameMode, HudText::modeName(GameData::selectedMode));
    Gui::setContentColor(HudColors::white);
    // Missions belong to single player; each mark depends on its own flag, so either can show
    // without the other.
    if (GameData::isSinglePlayer) {
        FittingLabel::shrunk(firstMissionPos, firstMission, firstMissionStarPos.x - firstMissionPos.x - 4.0f);
        FittingLabel::shrunk(secondMissionPos, secondMission, secondMissionStarPos.x - secondMissionPos.x - 4.0f);
        if (GameData::FirstMission) Gui::drawTexture(firstMissionStarPos, menuRenderer->starImage);
        if (GameData::SecondMission) Gui::drawTexture(secondMissionStarPos, menuRenderer->starImage);
    }
    Gui::setContentColor(HudColors::white);
    label.fontStyle = engine::FontStyle::Normal;
    label.fontSize = fontSize;
    label.font = tempFont;
}

void PauseMenu::continueOnClick() {
    HudAccess::playClick(game);
    HudAccess::flushStore();
    if (game) game->resumeGame();
    if (BaseCarController* controller = HudAccess::mainPlayer(game)) {
        // Clears the steering held from before the pause, so the car does not resume with it.
        // MenuRenderer::update() also releases the brake on the step from PAUSE to RUNNING but
        // leaves the steering alone.
        controller->handlingInfo.steer = 0.0f;
        // A brake let go while paused was never read; a finger still on it presses it again.
        controller->useBrake(false);
    }
}

void PauseMenu::restartOnClick() {
    HudAccess::playClick(game);
    // A second click while the scene change is under way would start another one. The flag is
    // shared with mainMenuOnClick() and is not cleared here; the next race scene builds a new
    // menu.
    if (leaving_) return;
    leaving_ = true;
    HudAccess::flushStore();
    if (GameData::isSinglePlayer) {
        // Single player goes through the "Loading" scene with the current scene named as the
        // target; a networked race returns to the lobby instead.
        SceneLoader::scene = engine::SceneManager::activeSceneName();
        engine::SceneManager::loadScene("Loading");
    } else {
        AutoFade::LoadLevel(HudAccess::lobbyScene());
    }
    // The time scale is global to the engine, so whatever the pause left would carry over into the
    // next scene.
    engine::Time::setTimeScale(1.0f);
}

// Shares the leaving guard with restartOnClick(), but also ends the boosters, which a restart
// leaves untouched.
void PauseMenu::mainMenuOnClick() {
    HudAccess::playClick(game);
    if (leaving_) return;
    leaving_ = true;
    // The boosters end before the flush, so a crash on the way cannot hand them back; items fired
    // in this race leave the kept record, as at the finish.
    GameData::resetGlobalPowerUp();
    if (UserProfile* profile = ProfileManager::userProfile.get()) profile->saveEquippedPowerUps();
    HudAccess::flushStore();
    AutoFade::LoadLevel(GameData::isSinglePlayer ? "MainMenu" : HudAccess::lobbyScene());
    engine::Time::setTimeScale(1.0f);
}

void PauseMenu::vibrateOn() {
    HudAccess::playClick(game);
    if (Settings* s = HudAccess::settings()) s->IsVibrate(true);
}

void PauseMenu::vibrateOff() {
    HudAccess::playClick(game);
    if (Settings* s = HudAccess::settings()) s->IsVibrate(false);
}

void PauseMenu::changeState(int state) {
    HudAccess::playClick(game);
    // Anything other than 0 or 2 becomes the middle level, so 1, 5 and -1 all give 1 and no value
    // outside 0 to 2 gets through.
    const int q = state == 0 ? 0 : state == 2 ? 2 : 1;
    // The setting is written before the game is told, because changeQuality() on the game is given
    // no level, unlike the camera's.
    if (Settings* s = HudAccess::settings()) s->Quality(q);
    if (game && game->autoCam) game->autoCam->changeQuality(q);
    if (game) game->changeQuality();
}

// The choice is stored before changeControl() passes the switch on to the driving controls. Both
// buttons are then set from the stored choice, so they cannot end up both lit or both dark,
// whatever the click did to their own state.
void PauseMenu::tiltOn() {
    HudAccess::playClick(game);
    if (Settings* s = HudAccess::settings()) s->ControllerTilt(true);
    menuRenderer->changeControl();
    tiltButton.isOn = HudAccess::controllerTilt();
    touchButton.isOn = !HudAccess::controllerTilt();
}

void PauseMenu::touchOn() {
    HudAccess::playClick(game);
    if (Settings* s = HudAccess::settings()) s->ControllerTilt(false);
    menuRenderer->changeControl();
    tiltButton.isOn = HudAccess::controllerTilt();
    touchButton.isOn = !HudAccess::controllerTilt();
}

void PauseMenu::nextVibrate() {
    HudAccess::playClick(game);
    if (Settings* s = HudAccess::settings()) {
        s->IsVibrate(!s->IsVibrate());
        // The arrows bypass the toggle button, so its state has to be copied from the setting by
        // hand.
        vibrateButton.isOn = s->IsVibrate();
    }
}

// With two states, one step back is the same as one step forward.
void PauseMenu::prevVibrate() { nextVibrate(); }

void PauseMenu::nextQuality() {
    HudAccess::playClick(game);
    Settings* s = HudAccess::settings();
    const int quality = s ? s->Quality() : 0;
    // Wraps from the top level to the lowest: 2 gives 3 % 3 = 0. Without settings the count starts
    // from 0, so the camera and the game are still told, but the button keeps its state.
    changeState((quality + 1) % 3);
    qualityButton.state = s ? s->Quality() : qualityButton.state;
}

void PauseMenu::prevQuality() {
    HudAccess::playClick(game);
    Settings* s = HudAccess::settings();
    const int quality = s ? s->Quality() : 0;
    // Wraps from 0 to 2 by a test, since % keeps the sign in C++: -1 % 3 is -1, which
    // changeState() would turn into 1.
    changeState(quality - 1 < 0 ? 2 : quality - 1);
    qualityButton.state = s ? s->Quality() : qualityButton.state;
}

} // namespace vantorel
