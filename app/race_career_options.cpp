/*
 * Sets up a career or event race from command-line options and records what the police and the
 * power-ups did in it. parse takes one option at a time, check tests the combination, and
 * setUpCareerRace then writes the choices into GameData and the player's profiles. During the race
 * RaceWatch::frame fires the power-ups at their times and counts changes by comparing a frame with
 * the one before; addTo writes the result as JSON. Names are turned into numbers by their place in
 * the name lists, so the order of those lists matters.
 */
#include "app/race_career_options.hpp"

#include <algorithm>
#include <cmath>

#include "data/event_description.hpp"
#include "data/event_profile.hpp"
#include "data/game_data.hpp"
#include "data/level_description.hpp"
#include "data/profile_manager.hpp"
#include "data/season_description.hpp"
#include "data/user_profile.hpp"
#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/wall_clock.hpp"
#include "race/base_car_manager.hpp"
#include "race/car/car_data.hpp"
#include "race/game.hpp"
#include "race/power_ups/power_up_factory.hpp"
#include "shell/scene_loader.hpp"

namespace vantorel {

namespace {

// The place in this list is the kind number handed to PowerUpFactory::build, and addTo uses it to
// get the name back. Reordering the names would build other power-ups.
const std::vector<std::string>& powerUpNames() {
    static const std::vector<std::string> names = {"ACCELERATION", "HANDLING",   "NITRO_MULTIPLIER",
                                                   "NITRO_RATE",   "NITRO_TANK", "POLICE_PREVENT"};
    return names;
}

// The match is exact, capitals included; -1 means not found.
int indexIn(const std::vector<std::string>& names, const std::string& text) {
    const auto it = std::find(names.begin(), names.end(), text);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + names[i];
    return out;
}

// Gives the address of the slot itself, so setUpCareerRace can put a new power-up in and RaceWatch
// can read whatever is there now. Any index but 0 to 2 gives null.
std::shared_ptr<BasePowerUp>* slot(int index) {
    switch (index) {
    case 0: return &GameData::firstPowerUp;
    case 1: return &GameData::secondPowerUp;
    case 2: return &GameData::thirdPowerUp;
    default: return nullptr;
    }
}

// The case numbers are places in boosterNames(), so both must change together. Boosters are just
// switched on here; those not asked for keep their state.
void setBooster(int index) {
    switch (index) {
    case 0: GameData::IsDoubleNitro(true); break;
    case 1: GameData::IsDoubleReward(true); break;
    case 2: GameData::IsNitroFull(true); break;
    case 3: GameData::IsTuningKit(true); break;
    case 4: GameData::IsStartFirst(true); break;
    case 5: GameData::IsAutoSteer(true); break;
    case 6: GameData::IsProtectedFromCrash(true); break;
    case 7: GameData::IsDoubleScore(true); break;
    default: break;
    }
}

// Three decimals read the same on every run.
double rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

} // namespace

const std::vector<std::string>& RaceCareerOptions::boosterNames() {
    static const std::vector<std::string> names = {"DOUBLE_NITRO", "DOUBLE_REWARD", "NITRO_FULL",
                                                   "TUNING_KIT",   "START_FIRST",   "AUTO_STEER",
                                                   "PROTECTED_FROM_CRASH", "DOUBLE_SCORE"};
    return names;
}

// The ranges 0 to 123 and 0 to 17 are plain text here, while parse takes its limits from the
// description constants; if those change, this text must follow.
std::string RaceCareerOptions::usageText() {
    return "  --level L   a career level, 0 to 123, set up as the career map sets it up (its map and mode)\n"
           "  --event E   an event race, event 0 to 17, on the event's map\n"
           "  --boost NAME[,NAME]  one-race boosters: " + joined(boosterNames()) + "\n"
           "  --power-up KIND:RANK[@SECONDS]  up to three, fired at that race time (0 by default):\n"
           "              KIND " + joined(powerUpNames()) + ", RANK 0 to 4\n";
}

// The result says whether the option belongs here, not whether it was good: a refused value also
// returns true, with error set. On a match i is left on the value, so the caller still has to step
// past it.
bool RaceCareerOptions::parse(const std::vector<std::string>& args, std::size_t& i, std::string& error) {
    const std::string& a = args[i];
    if (a != "--level" && a != "--event" && a != "--boost" && a != "--power-up") return false;
    if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return true;
    }
    const std::string& v = args[++i];
    if (a == "--level" || a == "--event") {
        const int high = a == "--level" ? SeasonDescription::NUMBER_LEVEL - 1 : EventDescription::NUMBER_EVENT - 1;
        const auto n = engine::Format::parseInt(v);
        if (!n || *n < 0 || *n > high) {
            error = a + " takes a whole number from 0 to " + std::to_string(high) + ", not '" + v + "'";
            return true;
        }
        (a == "--level" ? level : event) = *n;
        return true;
    }
    if (a == "--boost") {
        std::size_t from = 0;
        // For "NITRO_FULL,AUTO_STEER" from goes 0, 11, 22 and the loop ends, as the size is 21.
        // With <= a trailing comma still gives one more, empty name, which is refused rather than
        // overlooked.
        while (from <= v.size()) {
            const std::size_t comma = std::min(v.find(',', from), v.size());
            const std::string name = v.substr(from, comma - from);
            const int index = indexIn(boosterNames(), name);
            if (index < 0) {
                error = "no booster named '" + name + "' (" + joined(boosterNames()) + ")";
                return true;
            }
            // A booster named twice is kept once. Names before a refused one stay in boosts, so
            // the caller must heed error.
            if (std::find(boosts.begin(), boosts.end(), index) == boosts.end()) boosts.push_back(index);
            from = comma + 1;
        }
        return true;
    }
    // --power-up KIND:RANK[@SECONDS]
    const std::size_t colon = v.find(':');
    const std::size_t at = v.find('@');
    PowerUpShot shot;
    // A missing colon becomes kind -1, so it ends in the same error as an unknown name.
    shot.kind = colon == std::string::npos ? -1 : indexIn(powerUpNames(), v.substr(0, colon));
    int rank = -1;
    if (colon != std::string::npos) {
        const std::size_t length = at == std::string::npos ? std::string::npos : at - colon - 1;
        if (const auto r = engine::Format::parseInt(v.substr(colon + 1, length))) rank = *r;
    }
    float seconds = 0.0f;
    bool secondsOk = true;
    if (at != std::string::npos) {
        const auto s = engine::Format::parseFloat(v.substr(at + 1));
        secondsOk = s && std::isfinite(*s) && *s >= 0.0f;
        if (secondsOk) seconds = *s;
    }
    if (shot.kind < 0 || rank < 0 || rank > 4 || !secondsOk || (at != std::string::npos && at < colon)) {
        error = "--power-up takes KIND:RANK[@SECONDS] with KIND one of " + joined(powerUpNames()) +
                ", RANK 0 to 4 and SECONDS at least 0, not '" + v + "'";
        return true;
    }
    shot.rank = rank;
    shot.at = seconds;
    powerUps.push_back(shot);
    return true;
}

// Meant for after the last option, since both rules look at several of them. An empty text means
// all is well.
std::string RaceCareerOptions::check() const {
    if (level && event) return "--level and --event do not go together (a career race is no event race)";
    if (powerUps.size() > 3) return "at most three --power-up (there are three slots)";
    return {};
}

// Expects options that passed check(): with both a level and an event set, the level would win
// without a word. The steps overwrite shared GameData, so their order counts.
void setUpCareerRace(const RaceCareerOptions& o, std::optional<int> laps, std::optional<int> cars, int& mapOut,
                     int& modeOut) {
    if (o.level) {
        const int level = *o.level;
        GameData::level = level;
        LevelDescription::configLevel(level);
        // Each branch sets the other's number to -1, so a career race does not keep an event
        // chosen earlier, nor an event race a level.
        GameData::selectedEvent = -1;
        if (UserProfile* profile = ProfileManager::userProfile.get()) {
            if (!profile->isLevelUnlocked(level))
                engine::Log::warning("vantorel race: career level " + std::to_string(level) + " is still locked; raced anyway");
            profile->SelectedLevel(level);
            // getSeason is given the level plus one, while the other calls here take it as typed,
            // from 0.
            profile->saveLastSelectedLevelInSeason(SeasonDescription::getSeason(level + 1), level);
        }
    } else if (o.event) {
        const int id = *o.event;
        GameData::isSinglePlayer = true;
        GameData::selectedMap = EventDescription::getEventMap(id);
        GameData::numberRaces = 2;
        GameData::level = -1;
        GameData::numberPlayers = 6;
        GameData::selectedEvent = id;
        // An event is raced from the player's list; a fresh profile has none, so it is listed now.
        if (EventProfile* events = ProfileManager::eventProfile.get()) {
            auto& list = events->eventProfileList;
            // Added just when no entry has this id, so racing an event again does not list it
            // twice.
            if (std::none_of(list.begin(), list.end(), [id](const EventProfileData& e) { return e.id == id; })) {
                const engine::DateTime now = engine::WallClock::now();
                list.push_back({id, 0, now.toText(), now.addHours(24).toText()});
                engine::Log::info("vantorel race: event " + std::to_string(id) + " was not listed; listed for 24 hours");
            }
        }
    }
    // Comes after the branches so that the caller's laps and cars replace the event's 2 races and
    // 6 players. With neither a level nor an event both values are ignored here.
    if (o.level || o.event) {
        if (laps) GameData::numberRaces = *laps;
        if (cars) GameData::numberPlayers = *cars;
    }
    for (int b : o.boosts) setBooster(b);
    // The limit of 3 also protects the dereference, since slot() gives null from 3 on. Slots
    // beyond the given options keep what they held.
    for (std::size_t k = 0; k < o.powerUps.size() && k < 3; ++k)
        *slot(static_cast<int>(k)) = PowerUpFactory::build({o.powerUps[k].kind, o.powerUps[k].rank});
    // Read last, so the caller gets the map and mode as the steps above left them.
    mapOut = GameData::selectedMap;
    modeOut = GameData::selectedMode;
    SceneLoader::scene = GameData::getMapPath(GameData::selectedMap);
}

// Numbers the slots in the same order as setUpCareerRace fills them, so an entry watches the
// power-up built from its own option.
RaceWatch::RaceWatch(const RaceCareerOptions& options) {
    for (std::size_t k = 0; k < options.powerUps.size() && k < 3; ++k)
        fired_.push_back({options.powerUps[k], static_cast<int>(k), std::nullopt, std::nullopt});
}

// Meant to be called once a frame. Without a game or car manager it returns early and keeps the
// earlier values for the next comparison.
void RaceWatch::frame(Game* game) {
    if (!game || !game->carManager) return;
    BaseCarManager& m = *game->carManager;
    CarData* player = m.playerCarData();

    for (Fired& f : fired_) {
        std::shared_ptr<BasePowerUp>* s = slot(f.slot);
        BasePowerUp* p = s ? s->get() : nullptr;
        if (!p) continue;
        // An empty start means not fired yet, so a shot fires once. If another power-up is running
        // when it falls due, it waits, and start comes out later than the time asked for.
        if (!f.start) {
            // As the slot button fires: only while running and while no other one runs.
            if (Game::gameState == Game::GAME_STATE::RUNNING && player && game->stateTime >= f.shot.at &&
                p->powerState == BasePowerUp::NOT_ACTIVE && !GameData::isPowerUsing()) {
                p->fire(*player);
                f.start = game->stateTime;
            }
        } else if (!f.end && p->powerState == BasePowerUp::DISABLE) {
            // The time of the first frame that sees the power-up disabled, so it is exact to a
            // frame.
            f.end = game->stateTime;
        }
    }

    const bool has = static_cast<bool>(m.police);
    const bool caught = m.isPoliceCaught;
    // Changes are counted, not frames: police that stay for 200 frames count as one spawn.
    if (has && !hadPolice_) ++spawned_;
    if (caught && !wasCaught_) ++caught_;
    if (!caught && wasCaught_) ++released_;
    // A rise from 1 to 3 adds 2; a fall back to 0 adds nothing.
    if (m.numberRespawn > lastRespawn_) movedUp_ += m.numberRespawn - lastRespawn_;
    // Counts police that vanish without a catch while numberRespawn drops from above 2 to 0 in the
    // same step.
    if (hadPolice_ && !has && !caught && lastRespawn_ > 2 && m.numberRespawn == 0) ++gaveUp_;
    // These three must stay last, as the tests above need the values of the frame before.
    hadPolice_ = has;
    wasCaught_ = caught;
    lastRespawn_ = m.numberRespawn;
}

// The keys come out in the order they are set here, as ordered_json keeps it.
void RaceWatch::addTo(nlohmann::ordered_json& j) const {
    j["level"] = GameData::level;
    j["event"] = GameData::selectedEvent;
    j["firstMission"] = GameData::FirstMission;
    j["secondMission"] = GameData::SecondMission;
    j["policeCaught"] = GameData::isPoliceCaught;
    nlohmann::ordered_json police;
    police["spawned"] = spawned_;
    police["caught"] = caught_;
    police["released"] = released_;
    police["movedUp"] = movedUp_;
    police["gaveUp"] = gaveUp_;
    j["police"] = std::move(police);
    nlohmann::ordered_json shots = nlohmann::ordered_json::array();
    for (const Fired& f : fired_) {
        nlohmann::ordered_json x;
        // parse stores no kind below 0, so the cast gives a valid place in the list.
        x["kind"] = powerUpNames()[static_cast<std::size_t>(f.shot.kind)];
        x["rank"] = f.shot.rank;
        x["at"] = rounded(f.shot.at);
        // A null start means the shot was not fired; a start with a null end means its end was not
        // seen before the report was written.
        x["start"] = f.start ? nlohmann::ordered_json(rounded(*f.start)) : nlohmann::ordered_json(nullptr);
        x["end"] = f.end ? nlohmann::ordered_json(rounded(*f.end)) : nlohmann::ordered_json(nullptr);
        shots.push_back(std::move(x));
    }
    j["powerUps"] = std::move(shots);
}

} // namespace vantorel
