/*
 * Turns a stored record into a live power-up by choosing the class from the record's kind and
 * passing its rank to the constructor. Each successful call makes a new object, held by the
 * returned shared pointer; a kind without a case gives null, which the caller must check for.
 */
#include "race/power_ups/power_up_factory.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "race/power_ups/acceleration_power_up.hpp"
#include "race/power_ups/handling_power_up.hpp"
#include "race/power_ups/nitro_multiplier_power_up.hpp"
#include "race/power_ups/nitro_rate_power_up.hpp"
#include "race/power_ups/nitro_tank_power_up.hpp"
#include "race/power_ups/police_prevent_power_up.hpp"

namespace vantorel {

std::shared_ptr<BasePowerUp> PowerUpFactory::build(const BasePowerUpData& data) {
    // The rank goes through unchecked: one out of range still builds an object, and a nitro tank,
    // for example, then has an amount of 0.
    switch (data.t) {
    case BasePowerUp::ACCELERATION: return std::make_shared<AccelerationPowerUp>(data.l);
    case BasePowerUp::HANDLING: return std::make_shared<HandlingPowerUp>(data.l);
    case BasePowerUp::NITRO_MULTIPLIER: return std::make_shared<NitroMultiplierPowerUp>(data.l);
    case BasePowerUp::NITRO_RATE: return std::make_shared<NitroRatePowerUp>(data.l);
    case BasePowerUp::NITRO_TANK: return std::make_shared<NitroTankPowerUp>(data.l);
    case BasePowerUp::POLICE_PREVENT: return std::make_shared<PolicePreventPowerUp>(data.l);
    default: break;
    }
    engine::Log::warning("Power-up of unknown kind " + std::to_string(data.t) + " skipped");
    return nullptr;
}

} // namespace vantorel
