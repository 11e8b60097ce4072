/*
 * Runs the race subcommand, from its arguments to its exit status. runRaceCommand has
 * parseRaceOptions read the line, then for each race calls setUpRace, setUpCareerRace and one of
 * runHeadless, runShots or runWindow. Set-up travels through static state in GameData,
 * ProfileManager, SceneLoader and the engine's random generator, so races go one at a time and
 * set-up has to come before the scene loads. The headless and window runs sample the Game after
 * each frame into a RaceResult, which toJson or toTable turns into text. The status is 0 for
 * success, 1 for a race or picture that failed and 2 for a bad command line.
 */
#include "app/race_command.hpp"
#include "app/race_career_options.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "data/game_data.hpp"
#include "data/lobby_names.hpp"
#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/format.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/gui/gui.hpp"
#include "engine/net/http_client.hpp"
#include "engine/render/display.hpp"
#include "engine/render/render_system.hpp"
#include "frontend/quick_race.hpp"
#include "hud/hud_controls.hpp"
#include "race/base_car_manager.hpp"
#include "race/car/alike_wheels.hpp"
#include "race/car/car_data.hpp"
#include "race/car/car_info.hpp"
#include "race/camera/auto_cam.hpp"
#include "race/game.hpp"
#include "shell/scene_loader.hpp"

namespace vantorel {

namespace {

// A name's position is the map number: --map parses to it and setUpRace casts it to
// GameData::MAP_NAME, so the order here has to follow that enum.
constexpr const char* kMapNames[GameData::MAP_COUNT] = {"EGYPT",    "INDIA",       "BRAZIL",   "CHINA",
                                                        "VIET_NAM", "PHILIPPINES", "THAILAND", "USA"};
// Positions are cast to GameData::GAME_MODE in the same way. The count 4 is written out in the
// parser, the usage text and runRaceCommand, so a new mode needs those changed too.
constexpr const char* kModeNames[] = {"CLASSIC", "TIME_TRIAL", "CHECK_POINT", "ELIMINATION"};
// Simulated seconds per frame for the headless and picture runs. frameLimit in runHeadless
// multiplies by 30 to match, so the two have to change together.
constexpr float kFrame = 1.0f / 30.0f;
// A race that has not ended after this much race clock never will.
constexpr float kRaceTimeLimit = 30.0f * 60.0f;

// The match is exact and case-sensitive. With no match the result is -1, which the parser tests
// for before the number is used as an index.
int indexOf(const char* const* names, int count, const std::string& text) {
    for (int i = 0; i < count; ++i)
        if (text == names[i]) return i;
    return -1;
}

// Both bounds are inclusive, and out is left untouched when the text is refused.
bool parseWhole(const std::string& text, int low, int high, int& out) {
    const auto v = engine::Format::parseInt(text);
    if (!v || *v < low || *v > high) return false;
    out = *v;
    return true;
}

bool parseSeed(const std::string& text, std::uint64_t& out) {
    // UINT64_MAX has 20 digits, so longer text is refused, leading zeros included. Checking for
    // digits first also keeps c - '0' below within 0 to 9.
    if (text.empty() || text.size() > 20 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    unsigned long long v = 0;
    for (char c : text) {
        const unsigned long long digit = static_cast<unsigned long long>(c - '0');
        // Tests before multiplying, as unsigned arithmetic would wrap silently. With v at
        // 1844674407370955161, a digit of 5 gives a limit of that same number and passes, making
        // UINT64_MAX; a digit of 6 gives a limit one lower and is refused.
        if (v > (UINT64_MAX - digit) / 10) return false;
        v = v * 10 + digit;
    }
    out = v;
    return true;
}

std::string join(const char* const* names, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? ", " : "") + std::string(names[i]);
    return out;
}

// Three decimals are plenty for a result and read the same on every run.
double rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

// One line of the final standings, copied out of the game so that it can be printed after the Game
// is gone.
struct OrderRow {
    int place = 0, id = 0, carID = 0;
    std::string name;
    bool finished = false;
};

// The defaults are also the report of a race whose scene failed to load: state LOSE, rank 0 and no
// standings, with only laps, cars and car filled in by collect.
struct RaceResult {
    // As set up for the race: the game may set others up after it.
    int laps = 0, cars = 0, car = 0;
    std::string state = "LOSE";
    bool finished = false;
    int rank = 0;
    float raceTime = 0.0f;
    long long frames = 0;
    int shortcuts = 0, eliminated = 0, reward = 0, score = 0;
    float maxSpeed = 0.0f;
    // The player's car's totals, taken when it finishes (the tour after it drives on).
    struct Totals {
        int coins = 0, checkPoints = 0, nitroPickUps = 0, obstacles = 0, respawns = 0;
        float nitroEarned = 0.0f, nitroUsingDuration = 0.0f, totalFlyTime = 0.0f, totalDriftTime = 0.0f;
    } totals;
    std::vector<OrderRow> order;
};

// Gives all zeros when there is no game or no car manager. Respawns are counted by the manager
// rather than the car, so they are reported even when the player's car or its CarData is missing.
RaceResult::Totals playerTotals(const Game* game) {
    RaceResult::Totals t;
    const BaseCarManager* manager = game ? game->carManager.get() : nullptr;
    if (!manager) return t;
    t.respawns = manager->playerRespawns;
    if (const engine::GameObject* car = manager->getPlayer())
        if (const CarData* data = car->getComponent<CarData>()) {
            t.coins = data->TotalDollarEarned();
            t.checkPoints = data->TotalCheckPointEarned();
            t.nitroPickUps = data->TotalNumberNitroEarned();
            t.nitroEarned = data->NitroEarned();
            t.nitroUsingDuration = data->TotalNitroUsingDuration();
            t.totalFlyTime = data->TotalFlyTime();
            t.totalDriftTime = data->TotalDriftTime();
            t.obstacles = data->TotalObstacleCollision();
        }
    return t;
}

// Fills in what the game and GameData hold at this moment. The fields finished, frames, maxSpeed
// and totals are left to the caller, and rows are appended to r.order, so r has to come in with an
// empty order.
void collect(const Game* game, RaceResult& r) {
    r.laps = GameData::numberRaces;
    r.cars = GameData::numberPlayers;
    r.car = ProfileManager::userProfile ? ProfileManager::userProfile->SelectedCar() : 0;
    if (!game) return;
    // Any state other than WIN reads as LOSE, a race cut short included; the separate finished
    // field tells a real loss from that.
    r.state = Game::gameState == Game::GAME_STATE::WIN ? "WIN" : "LOSE";
    r.raceTime = game->stateTime;
    r.rank = GameData::rank;
    r.reward = GameData::reward;
    r.score = GameData::score;
    r.shortcuts = GameData::numberGoShortCut;
    const BaseCarManager* manager = game->carManager.get();
    if (!manager) return;
    // Only this kind of manager counts eliminations; with another kind the cast gives null and the
    // count stays 0.
    if (const auto* single = dynamic_cast<const SinglePlayerCarManger*>(manager)) r.eliminated = single->numberEliminate;
    for (std::size_t p = 0; p < manager->orderInfo.size(); ++p) {
        const OrderInfo* row = manager->orderInfo[p].get();
        if (!row) continue;
        // The place comes from the slot, not from the number of rows kept, so an empty slot leaves
        // a gap: slots 0 and 2 filled with 1 empty give places 1 and 3.
        OrderRow out{static_cast<int>(p) + 1, row->id, row->carID, row->playerName, false};
        // The row's id is an index into carInfo, so it is checked for range and for an empty entry
        // first. A car counts as finished once its remaining distance is below zero; exactly 0
        // does not count.
        if (row->id >= 0 && row->id < static_cast<int>(manager->carInfo.size()) && manager->carInfo[static_cast<std::size_t>(row->id)])
            out.finished = manager->carInfo[static_cast<std::size_t>(row->id)]->remainingDistance < 0.0f;
        r.order.push_back(std::move(out));
    }
}

// ordered_json keeps keys in the order they are first assigned, so moving a line here changes the
// printed order. The map and mode numbers index the name tables unchecked and must hold valid
// values by now, from the parser or from setUpCareerRace.
std::string toJson(const RaceOptions& o, std::uint64_t seed, const RaceResult& r, const RaceWatch& watch) {
    nlohmann::ordered_json j;
    j["map"] = kMapNames[o.map];
    j["mode"] = kModeNames[o.mode];
    j["laps"] = r.laps;
    j["seed"] = seed;
    j["cars"] = r.cars;
    j["car"] = r.car;
    j["state"] = r.state;
    j["finished"] = r.finished;
    j["rank"] = r.rank;
    j["raceTime"] = rounded(r.raceTime);
    j["frames"] = r.frames;
    const RaceResult::Totals& t = r.totals;
    j["coins"] = t.coins;
    j["checkPoints"] = t.checkPoints;
    j["nitroPickUps"] = t.nitroPickUps;
    j["nitroEarned"] = rounded(t.nitroEarned);
    j["nitroUsingDuration"] = rounded(t.nitroUsingDuration);
    j["totalFlyTime"] = rounded(t.totalFlyTime);
    j["totalDriftTime"] = rounded(t.totalDriftTime);
    j["obstacles"] = t.obstacles;
    j["respawns"] = t.respawns;
    j["maxSpeed"] = rounded(r.maxSpeed);
    j["shortcuts"] = r.shortcuts;
    j["eliminated"] = r.eliminated;
    j["reward"] = r.reward;
    j["score"] = r.score;
    // The watch's own fields land between score and order.
    watch.addTo(j);
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const OrderRow& row : r.order) {
        nlohmann::ordered_json x;
        x["place"] = row.place;
        x["id"] = row.id;
        x["carID"] = row.carID;
        x["name"] = row.name;
        x["finished"] = row.finished;
        rows.push_back(std::move(x));
    }
    j["order"] = std::move(rows);
    // Names come from the profile and the servers: a bad byte prints as U+FFFD, never aborts.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// Takes no RaceWatch, so what the watch counts shows up only in the JSON result.
std::string toTable(const RaceOptions& o, std::uint64_t seed, const RaceResult& r) {
    using engine::Format;
    std::string s;
    s += "race     " + std::string(kMapNames[o.map]) + " " + kModeNames[o.mode] + ", " + std::to_string(r.laps) + " laps, " +
         std::to_string(r.cars) + " cars, car " + std::to_string(r.car) + ", seed " + std::to_string(seed) + "\n";
    s += "result   " + r.state + (r.finished ? "" : " (not finished)") + ", rank " + std::to_string(r.rank) + "\n";
    s += "time     " + Format::fixed(r.raceTime, 3) + " s race clock, " + std::to_string(r.frames) + " frames\n";
    const RaceResult::Totals& t = r.totals;
    s += "pick-ups " + std::to_string(t.coins) + " coins, " + std::to_string(t.nitroPickUps) + " nitro (" +
         Format::fixed(t.nitroEarned, 3) + " bar), " + std::to_string(t.checkPoints) + " check points\n";
    s += "driving  nitro " + Format::fixed(t.nitroUsingDuration, 3) + " s, air " + Format::fixed(t.totalFlyTime, 3) +
         " s, drift " + Format::fixed(t.totalDriftTime, 3) + " s, top " + Format::fixed(r.maxSpeed, 3) + " km/h\n";
    s += "events   " + std::to_string(t.obstacles) + " obstacles, " + std::to_string(r.shortcuts) + " shortcuts, " +
         std::to_string(r.eliminated) + " eliminated, " + std::to_string(t.respawns) + " respawns\n";
    s += "payout   reward " + std::to_string(r.reward) + ", score " + std::to_string(r.score) + "\n";
    s += "place  id  car  finished  name\n";
    for (const OrderRow& row : r.order) {
        // Three ints at their widest, the yes/no column and the spacing come to 47 characters, so
        // 64 is enough. The name has no fixed length and is therefore appended outside the buffer.
        char line[64];
        std::snprintf(line, sizeof line, "%5d %3d %4d  %-8s  ", row.place, row.id, row.carID, row.finished ? "yes" : "no");
        s += line + row.name + "\n";
    }
    return s;
}

// PRE_GAME_OVER, the state between crossing the line and the final verdict, is not included;
// callers that care about it test for it themselves.
bool ended() { return Game::gameState == Game::GAME_STATE::WIN || Game::gameState == Game::GAME_STATE::LOSE; }

// The finish posts its scores; the process stays until they are answered or time out.
void waitForPendingRequests() {
    using Clock = std::chrono::steady_clock;
    // One second more than the client's default timeout, so that a request running into that
    // timeout can still be answered in this loop. The steady clock keeps a change of the system
    // time from stretching or cutting the wait.
    const auto deadline = Clock::now() + engine::HttpClient::kDefaultTimeout + std::chrono::seconds(1);
    while (engine::HttpClient::instance().pendingCount() > 0 && Clock::now() < deadline) {
        engine::Engine::runFrame(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Prints a result whether or not the race loaded or ended, so a --repeat run gives one result per
// race; the return value tells the failures apart.
int runHeadless(const RaceOptions& o, std::uint64_t seed) {
    RaceResult result;
    RaceWatch watch(o.career);
    const std::string scene = GameData::getMapPath(o.map);
    Game* game = nullptr;
    // The last race of a --repeat run ended in WIN or LOSE with the clock stopped, as the result
    // screens leave it until Continue or Restart; this one has not started yet.
    Game::gameState = Game::GAME_STATE::INIT;
    engine::Time::setTimeScale(1.0f);
    engine::Time::restartClocks(); // each race of a --repeat run steps as it would alone
    if (engine::SceneManager::loadSceneNow(scene)) game = engine::GameObject::findObjectOfType<Game>();
    // Nothing is drawn: the chase camera need not follow the car about, nor the wheels turn.
    if (game && game->autoCam) game->autoCam->moveRig = false;
    // A guard object, because AlikeWheels::drawn is static and would otherwise stay off after this
    // function. The destructor turns it back on however the function is left.
    struct WheelsUndrawn {
        WheelsUndrawn() { AlikeWheels::drawn = false; }
        ~WheelsUndrawn() { AlikeWheels::drawn = true; }
    } wheelsUndrawn;
    if (!game) {
        engine::Log::error("vantorel race: " + scene + " has no race (its track failed to load or validate)");
        collect(nullptr, result);
    } else {
        // A second bound for a race clock that stands still: (1800 + 120) * 30 = 57600 frames,
        // which is 32 minutes of frames against the 30 allowed on the race clock.
        const long long frameLimit = static_cast<long long>((kRaceTimeLimit + 120.0f) * 30.0f);
        engine::Ref<Game> driver(game);
        bool finishTaken = false;
        // All conditions are checked again before each frame. If driver becomes empty the loop
        // ends, and collect and playerTotals below accept the null pointer.
        for (; !ended() && result.frames < frameLimit && driver && driver->stateTime <= kRaceTimeLimit; ++result.frames) {
            engine::Engine::runFrame(kFrame);
            watch.frame(driver.get());
            // Taken once, on the first frame that shows the finish; finishTaken keeps later frames
            // from overwriting the totals. Testing ended() as well covers a race that reaches WIN
            // or LOSE without PRE_GAME_OVER having been seen after a frame.
            if (!finishTaken && (Game::gameState == Game::GAME_STATE::PRE_GAME_OVER || ended())) {
                result.totals = playerTotals(driver.get());
                finishTaken = true;
            }
            // Speed counts only while the race is running, so the drive after the finish cannot
            // raise the maximum. The factor 3.6 turns metres per second into km/h, 50 into 180,
            // and a non-finite reading is dropped because an infinity would stay the maximum for
            // good.
            if (Game::gameState == Game::GAME_STATE::RUNNING && driver && driver->carManager)
                if (const CarData* data = driver->carManager->playerCarData())
                    if (const float kmh = data->VelocityMagnitude() * 3.6f; std::isfinite(kmh))
                        result.maxSpeed = std::max(result.maxSpeed, kmh);
        }
        // Being in PRE_GAME_OVER when a limit is hit does not count as finished here, while
        // WindowRaceWatch does accept it.
        result.finished = ended();
        if (!result.finished)
            engine::Log::error("vantorel race: the race did not end within " + std::to_string(int(kRaceTimeLimit / 60)) +
                               " minutes of race time (state " + Game::gameStateName(Game::gameState) + ")");
        // Must come before waitForPendingRequests, which runs more frames and could change the
        // state being read.
        collect(driver.get(), result);
        // A race that never reached its finish still reports what the player had collected by the
        // time it was stopped.
        if (!finishTaken) result.totals = playerTotals(driver.get());
        waitForPendingRequests();
    }
    const std::string text = o.json ? toJson(o, seed, result, watch) : toTable(o, seed, result);
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Flushed per race, so a reader of a long --repeat run gets each result as soon as it is
    // ready.
    std::fflush(stdout);
    return result.finished ? 0 : 1;
}

// Pictures of frames counted from the race scene's first frame, and on after it has been left.
class ShotTaker {
public:
    // Keeps a reference to the list, which has to outlive this object. The list must be sorted by
    // frame, without duplicates and starting at 1 or later, as parseRaceOptions leaves it: next_
    // only moves forward, so an entry whose frame has passed would hold up all the ones after it.
    ShotTaker(const std::vector<std::pair<long long, std::string>>& shots, std::string raceScene)
        : shots_(shots), raceScene_(std::move(raceScene)) {}

    // Before each frame: asks for a picture of the frame about to be drawn when one is due.
    void beforeFrame() {
        // The count begins at 1 on the first call with the race scene active. From then on frame_
        // > 0 keeps it going whatever scene follows.
        if (frame_ > 0 || engine::SceneManager::activeSceneName() == raceScene_) ++frame_;
        if (next_ >= shots_.size() || shots_[next_].first != frame_) return;
        const std::string file = shots_[next_++].second;
        // The callback holds this, so the ShotTaker has to live until the picture has been
        // delivered; the file name is copied into it. next_ advances on asking and written_ only
        // on a saved file, which is how a failed picture shows in allWritten.
        engine::RenderSystem::captureNextFrame([this, file](const engine::Image& image, bool ok) {
            if (ok && image.savePng(file)) {
                ++written_;
                engine::Log::info("vantorel race: wrote " + file);
            } else {
                engine::Log::error("vantorel race: could not write '" + file + "'");
            }
        });
    }
    bool allAsked() const { return next_ >= shots_.size(); }
    // This frame's number on the pictures' clock; 0 before the race scene.
    long long frame() const { return frame_; }
    // Also true when no pictures were asked for, so a window run without --shot is not failed by
    // it.
    bool allWritten() const { return written_ == shots_.size(); }

private:
    const std::vector<std::pair<long long, std::string>>& shots_;
    std::string raceScene_;
    std::size_t next_ = 0, written_ = 0;
    long long frame_ = 0;
};

// Prints no race result, with --json or without: the pictures are the output, and the return value
// says whether all were written.
int runShots(const RaceOptions& o) {
    const auto display = engine::Display::offscreen(800, 480);
    auto screen = engine::Display::open(display);
    if (!screen) {
        std::fprintf(stderr, "vantorel race: no display to draw on (is DISPLAY set?)\n");
        return 1;
    }
    engine::Gui::install();
    engine::SceneManager::loadSceneNow("Loading");
    ShotTaker shots(o.shots, GameData::getMapPath(o.map));
    // Loading takes frames of its own; a bound keeps a scene that never comes from hanging the run.
    for (long long total = 0; !shots.allAsked() && !engine::Engine::quitRequested() && total < 100000; ++total) {
        shots.beforeFrame();
        engine::Engine::runFrame(kFrame);
    }
    // The engine and the render system are taken down while the display is still open; the screen
    // they used is closed last.
    engine::Engine::shutdown();
    engine::RenderSystem::uninstall();
    screen.reset();
    return shots.allWritten() ? 0 : 1;
}

// Follows the races played in the window, each from its scene's first frame: the latest one's
// result, taken while its Game is still there.
class WindowRaceWatch {
public:
    // The options are held by reference and read again for each new race, so they have to outlive
    // this object.
    WindowRaceWatch(const RaceOptions& o, std::string raceScene) : options_(o), raceScene_(std::move(raceScene)), watch_(o.career) {}

    // runFrame and raceFrame: the frame just run, counted from the run's first frame and on the
    // pictures' clock. Each change of the race's state is logged with both, so a script's
    // frames and a picture's frames can be matched to what the race did.
    void afterFrame(long long runFrame, long long raceFrame) {
        // Compared only while a Game is held, so a state left over between races is not logged as
        // a change.
        if (game_ && Game::gameState != lastState_) {
            lastState_ = Game::gameState;
            engine::Log::info("vantorel race: run frame " + std::to_string(runFrame) + ", race frame " + std::to_string(raceFrame) +
                              ": " + Game::gameStateName(lastState_));
        }
        // The two result screens are one race state; their buttons tell them apart.
        const char* screen = shown("gameOverMenu.continueButton") ? "statistics" : shown("preGameOverMenu.continueButton") ? "standings" : "";
        // lastScreen_ views one of three string literals, which last as long as the program.
        // Leaving a screen stores the empty text without logging, so the same screen is logged
        // again when it next appears.
        if (game_ && std::string_view(screen) != lastScreen_) {
            lastScreen_ = screen;
            if (*screen)
                engine::Log::info("vantorel race: run frame " + std::to_string(runFrame) + ", race frame " + std::to_string(raceFrame) +
                                  ": " + screen);
        }
        // Picks up a Game only when none is held, once per race. The previous result is dropped
        // here, so a new race that is then abandoned is the one reported at the end.
        if (!game_ && engine::SceneManager::activeSceneName() == raceScene_)
            if (Game* game = engine::GameObject::findObjectOfType<Game>()) {
                game_ = engine::Ref<Game>(game);
                result_ = RaceResult{};
                watch_ = RaceWatch(options_.career);
                started_ = recorded_ = false;
                // Starts from the state found, so that the previous race's leftover state is not
                // logged as news of this race.
                lastState_ = Game::gameState;
            }
        if (!game_ || recorded_) return;
        // Game::gameState still holds the last race's end until this race's first frame.
        // The player may leave the standings before the tour after the finish has ended; the
        // race is over once the finish is crossed, and the tour decides as the finish did.
        const bool over = ended() || Game::gameState == Game::GAME_STATE::PRE_GAME_OVER;
        // Latches on the first frame that is not over. If the last race left WIN behind, over is
        // true at once, and without this flag the new race would be recorded as finished before it
        // began.
        if (!over) started_ = true;
        if (!started_) return;
        ++result_.frames;
        watch_.frame(game_.get());
        if (Game::gameState == Game::GAME_STATE::RUNNING && game_->carManager)
            if (const CarData* data = game_->carManager->playerCarData())
                if (const float kmh = data->VelocityMagnitude() * 3.6f; std::isfinite(kmh))
                    result_.maxSpeed = std::max(result_.maxSpeed, kmh);
        // These two build up over the race and collect does not fill them, so they are carried
        // across the reset. The reset itself is needed because collect appends to the standings
        // and would double them each frame.
        const long long frames = result_.frames;
        const float maxSpeed = result_.maxSpeed;
        // Taken every frame: a race left by the pause screen's quit leaves no Game to read.
        result_ = RaceResult{};
        collect(game_.get(), result_);
        result_.totals = playerTotals(game_.get());
        result_.frames = frames;
        result_.maxSpeed = maxSpeed;
        // collect has reported LOSE for this state, as it is not WIN yet, so the rank decides: 3
        // gives WIN, 4 gives LOSE.
        if (Game::gameState == Game::GAME_STATE::PRE_GAME_OVER) result_.state = GameData::rank < 4 ? "WIN" : "LOSE";
        // Once recorded_ is set, the early return above freezes the result, and the result screens
        // and later frames cannot change it.
        result_.finished = recorded_ = over;
        // Not cleared when a new race starts, so one finished race is enough for the exit status
        // even if the last one was abandoned.
        anyFinished_ = anyFinished_ || recorded_;
    }

    // False for an unknown control and for one without a shown callback, so it can be asked in any
    // scene.
    static bool shown(const char* control) {
        const HudControls::Entry* entry = HudControls::find(control);
        return entry && entry->shown && entry->shown();
    }

    bool anyFinished() const { return anyFinished_; }
    const RaceResult& result() const { return result_; }
    const RaceWatch& watch() const { return watch_; }

private:
    const RaceOptions& options_;
    std::string raceScene_;
    engine::Ref<Game> game_;
    RaceResult result_;
    RaceWatch watch_;
    bool started_ = false, recorded_ = false, anyFinished_ = false;
    Game::GAME_STATE lastState_ = Game::GAME_STATE::INIT;
    std::string_view lastScreen_;
};

// The seed is only reported here; setUpRace has already applied it. The callbacks hold references
// to locals, so playInWindow must be done with them when it returns. A result is printed only with
// --json.
int runWindow(const RaceOptions& o, std::uint64_t seed, const std::function<void(const WindowPlay&)>& playInWindow) {
    if (!playInWindow) return 1;
    const std::string raceScene = GameData::getMapPath(o.map);
    ShotTaker shots(o.shots, raceScene);
    WindowRaceWatch races(o, raceScene);
    WindowPlay play;
    play.firstScene = "Loading";
    // The parser refuses negative counts, so -1 can only mean that --frames was not given.
    play.frames = o.frames.value_or(-1);
    // A picture is asked for by frame number, which stands for a fixed moment of the race only
    // when each frame advances time by the same step.
    play.fixedStep = !o.shots.empty();
    long long runFrame = 0;
    play.beforeFrame = [&shots, &runFrame] {
        // Counted before the frame runs, as the pictures' clock is, so both numbers name the frame
        // just run by the time afterFrame logs them.
        ++runFrame;
        shots.beforeFrame();
    };
    play.afterFrame = [&] { races.afterFrame(runFrame, shots.frame()); };
    playInWindow(play);
    if (!shots.allWritten())
        engine::Log::error("vantorel race: the run ended before all its pictures were taken");
    if (o.json) {
        const std::string text = toJson(o, seed, races.result(), races.watch());
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }
    return races.anyFinished() && shots.allWritten() ? 0 : 1;
}

} // namespace

std::string raceUsageText() {
    // The limits quoted in this text are written by hand and have to be kept in step with the
    // checks in parseRaceOptions.
    return "usage: vantorel race (--map MAP --mode MODE | --level L | --event E) [--laps N] [--cars N] [--car ID] [--seed S] [--json] [--repeat N]\n"
           "                     [--boost NAME[,NAME]] [--power-up KIND:RANK[@SECONDS]]...\n"
           "                     [--window [--auto-steer] [--frames N]] [--shot FRAME:FILE]... [--data-dir DIR]\n"
           "  MAP   " + join(kMapNames, GameData::MAP_COUNT) + "\n"
           "  MODE  " + join(kModeNames, 4) + "\n"
           "  --laps N    laps, 1 to 99 (the quick race's by default)\n"
           "  --cars N    cars on the grid, the player's included, 1 to 6\n"
           "  --car ID    the player's car, 0 to 14 (the profile's by default)\n"
           "  --seed S    seed of the race's random draws, 0 to 2^64-1 (drawn afresh by default)\n"
           "  --json      the result as one JSON object on standard output (one line per race)\n"
           "  --repeat N  N races one after another in this process, each seeded one above the last\n"
           "  MAP and MODE may be \"all\": every map and mode in turn (one race each without --repeat)\n"
           "  --window    play the race in the window, the player steering (mouse as the finger, arrow\n"
           "              keys as tilt, Escape pauses), through the result screens and on into the game\n"
           "              until the window closes; with --json the last race's result is printed at the end\n"
           "  --auto-steer  with --window: the player's car steers itself (headless races always do)\n"
           "  --frames N  with --window: stop after N frames\n"
           "  --shot FRAME:FILE  write frame FRAME to FILE.png, counted from the race scene's first frame\n"
           "              (the race reached through \"Loading\") and on after the race has been left; may be\n"
           "              given more than once; without --window the run ends after the last picture;\n"
           "              with --window, --shot or --input, frames are a fixed 1/30 s drawn as fast as they can be\n" +
           RaceCareerOptions::usageText();
}

// Returns nothing and sets error on the first problem. error has to come in empty, since after
// career.parse a non-empty text is what marks a bad value. A repeated option overrides its earlier
// value, except --shot, which adds up.
std::optional<RaceOptions> parseRaceOptions(const std::vector<std::string>& args, std::string& error) {
    RaceOptions o;
    bool haveMap = false, haveMode = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            o.json = true;
            continue;
        }
        if (a == "--window") {
            o.window = true;
            continue;
        }
        if (a == "--auto-steer") {
            o.autoSteer = true;
            continue;
        }
        if (o.career.parse(args, i, error)) {
            if (!error.empty()) return std::nullopt;
            continue;
        }
        // Lists the options that take a value. A new one has to be added here as well as below, or
        // it is refused as unknown; --shot has no test of its own and falls to the last branch.
        if (a != "--map" && a != "--mode" && a != "--repeat" && a != "--laps" && a != "--cars" && a != "--car" && a != "--seed" && a != "--shot" &&
            a != "--frames") {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        const std::string& v = args[++i];
        int n = 0;
        if (a == "--repeat") {
            if (!parseWhole(v, 1, 100000, n)) {
                error = "--repeat takes a whole number from 1 to 100000, not '" + v + "'";
                return std::nullopt;
            }
            o.repeat = n;
        } else if (a == "--map" && v == "all") {
            // Has to come before the lookup by name, which does not know "all". The flag is not
            // cleared by a later --map NAME, so "all" wins in either order.
            o.allMaps = haveMap = true;
        } else if (a == "--mode" && v == "all") {
            o.allModes = haveMode = true;
        } else if (a == "--map") {
            o.map = indexOf(kMapNames, GameData::MAP_COUNT, v);
            if (o.map < 0) {
                error = "no map named '" + v + "'";
                return std::nullopt;
            }
            haveMap = true;
        } else if (a == "--mode") {
            o.mode = indexOf(kModeNames, 4, v);
            if (o.mode < 0) {
                error = "no mode named '" + v + "'";
                return std::nullopt;
            }
            haveMode = true;
        } else if (a == "--laps") {
            if (!parseWhole(v, 1, 99, n)) {
                error = "--laps takes a whole number from 1 to 99, not '" + v + "'";
                return std::nullopt;
            }
            o.laps = n;
        } else if (a == "--cars") {
            if (!parseWhole(v, 1, 6, n)) {
                error = "--cars takes a whole number from 1 to 6, not '" + v + "'";
                return std::nullopt;
            }
            o.cars = n;
        } else if (a == "--car") {
            if (!parseWhole(v, 0, GameData::CAR_COUNT - 1, n)) {
                error = "--car takes a car id from 0 to " + std::to_string(GameData::CAR_COUNT - 1) + ", not '" + v + "'";
                return std::nullopt;
            }
            o.car = n;
        } else if (a == "--frames") {
            const auto f = engine::Format::parseInt64(v);
            if (!f || *f < 0) {
                error = "--frames takes a whole number of frames, not '" + v + "'";
                return std::nullopt;
            }
            o.frames = *f;
        } else if (a == "--seed") {
            std::uint64_t s = 0;
            if (!parseSeed(v, s)) {
                error = "--seed takes a whole number from 0 to 18446744073709551615, not '" + v + "'";
                return std::nullopt;
            }
            o.seed = s;
        } else {
            // Splits at the first colon only, so the file name may hold more: 120:out/a:b.png is
            // frame 120 and out/a:b.png. Without a colon f is empty, and the test below stops
            // before using the position.
            const auto colon = v.find(':');
            long long frame = 0;
            const auto f = colon == std::string::npos ? std::nullopt : engine::Format::parseInt64(v.substr(0, colon));
            if (!f || *f < 1 || colon + 1 >= v.size()) {
                error = "--shot takes FRAME:FILE with a frame of at least 1, not '" + v + "'";
                return std::nullopt;
            }
            frame = *f;
            o.shots.emplace_back(frame, v.substr(colon + 1));
        }
    }
    // A career level or an event names its own map and mode.
    const bool namesItsTrack = o.career.level || o.career.event;
    // The first failure in this chain is the one reported. check() comes last, and its empty text
    // is what lets the options through.
    if (!haveMap && !namesItsTrack) error = "--map is required";
    else if (!haveMode && !namesItsTrack) error = "--mode is required";
    else if (!o.window && (o.frames || o.autoSteer)) error = std::string(o.frames ? "--frames" : "--auto-steer") + " goes with --window";
    else if ((o.repeat || o.allMaps || o.allModes) && (o.window || !o.shots.empty()))
        error = "--repeat and \"all\" run headless races only";
    else error = o.career.check();
    if (!error.empty()) return std::nullopt;
    // Puts equal frames side by side, which the neighbour test below relies on, and gives
    // ShotTaker its ascending order: 30, 10, 30 becomes 10, 30, 30 and is refused.
    std::sort(o.shots.begin(), o.shots.end());
    for (std::size_t k = 1; k < o.shots.size(); ++k)
        if (o.shots[k].first == o.shots[k - 1].first) {
            error = "two pictures of frame " + std::to_string(o.shots[k].first);
            return std::nullopt;
        }
    return o;
}

// Writes only shared state, so it has to run again before each race of a series.
// ProfileManager::init comes first because the car choice below needs the user profile.
void setUpRace(const RaceOptions& o, std::uint64_t seed) {
    ProfileManager::init();
    GameData::selectedMap = static_cast<GameData::MAP_NAME>(o.map);
    GameData::selectedMode = static_cast<GameData::GAME_MODE>(o.mode);
    // Runs after the map and mode are chosen and before the explicit laps and cars, so nothing it
    // sets can replace what the command line asked for.
    QuickRace::configureRaceNow();
    if (o.laps) GameData::numberRaces = *o.laps;
    if (o.cars) GameData::numberPlayers = *o.cars;
    // Changes the selection in the user profile itself, which is where collect reads the car back
    // from.
    if (o.car && ProfileManager::userProfile) ProfileManager::userProfile->SelectedCar(*o.car);
    // A static list: emptied so that names from one race of a series do not carry over into the
    // next.
    LobbyNames::fakePlayerName.clear();
    // A race played in the window is the player's to steer.
    GameData::IsAutoSteer(!o.window || o.autoSteer);
    // After the profile: a first run's draws (quests, events, offers) must not shift the race's.
    engine::Random::seed(seed);
    SceneLoader::scene = GameData::getMapPath(o.map);
}

int runRaceCommand(const std::vector<std::string>& args, const std::function<void(const WindowPlay&)>& playInWindow) {
    // Looked for before any parsing, so help is printed even when the rest of the line is wrong.
    if (std::find_if(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; }) != args.end()) {
        std::fputs(raceUsageText().c_str(), stdout);
        return 0;
    }
    std::string error;
    auto options = parseRaceOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "vantorel race: %s\n%s", error.c_str(), raceUsageText().c_str());
        return 2;
    }
    // Joins two draws into 64 bits, the first in the upper half: 1 and 2 give 0x100000002.
    // Headless results print the seed, so a run with a drawn seed can be repeated with --seed.
    const std::uint64_t seed = options->seed ? *options->seed : (std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
    const int maps = options->allMaps ? GameData::MAP_COUNT : 1, modes = options->allModes ? 4 : 1;
    // --repeat replaces the number of combinations rather than multiplying it. With 8 maps and 4
    // modes, "all" for both gives 32 races, and --repeat 40 starts over at the 33rd.
    const int races = options->repeat ? *options->repeat : maps * modes;
    int status = 0;
    for (int i = 0; i < races; ++i) {
        // A fresh copy each time, since the map and mode are overwritten below and by
        // setUpCareerRace.
        RaceOptions race = *options;
        if (race.allModes) race.mode = i % modes;
        // The mode changes fastest: with both set to "all", i = 5 gives mode 5 % 4 = 1 and map 5 /
        // 4 = 1, TIME_TRIAL in INDIA.
        if (race.allMaps) race.map = (i / modes) % maps;
        // With seed 7 the third race gets 9, so it can be run alone with --seed 9. Past the top of
        // the range the sum wraps to 0.
        const std::uint64_t raceSeed = seed + static_cast<std::uint64_t>(i);
        setUpRace(race, raceSeed);
        // Has to follow setUpRace, whose quick-race values it builds on. It writes the real map
        // and mode into race, which the runs below use for the scene path and the report.
        setUpCareerRace(race.career, race.laps, race.cars, race.map, race.mode);
        // Returning from inside the loop skips nothing: the parser refuses --repeat and "all"
        // together with a window or pictures, so there is only one race.
        if (race.window) return runWindow(race, raceSeed, playInWindow);
        if (!race.shots.empty()) return runShots(race);
        // Keeps the worst status, so one race that did not end makes the whole series return 1
        // while the remaining races still run.
        status = std::max(status, runHeadless(race, raceSeed));
    }
    return status;
}

} // namespace vantorel
