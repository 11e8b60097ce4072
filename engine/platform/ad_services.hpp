#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.hpp"

namespace engine {

// ---- Interstitial advertisements ---------------------------------------------------------------

// One full-screen advertisement. Callbacks arrive on the game thread; a callback may release the
// advertisement (the service keeps it alive until the callback returns).
class InterstitialAd {
public:
    struct Callbacks {
        std::function<void()> didLoad;
        std::function<void(const std::string& error)> didFail;
        std::function<void()> willLogImpression;
        std::function<void()> didClick;
        std::function<void()> didClose;
        std::function<void()> activityDestroyed;
    };

    explicit InterstitialAd(std::string placementId) : placementId_(std::move(placementId)) {}
    virtual ~InterstitialAd() = default;
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    const std::string& placementId() const { return placementId_; }
    void setCallbacks(Callbacks callbacks) { callbacks_ = std::move(callbacks); }

    virtual void load() = 0;
    // Shows a loaded advertisement; does nothing otherwise.
    virtual void show() = 0;

protected:
    Callbacks callbacks_;

private:
    std::string placementId_;
};

class InterstitialService {
public:
    virtual ~InterstitialService() = default;
    virtual bool isInitialized() const = 0;
    virtual void initialize() = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(std::string placementId) = 0;
};

// ---- Rewarded videos ---------------------------------------------------------------------------

enum class ShowResult { Failed, Skipped, Finished };

class RewardedVideoService {
public:
    virtual ~RewardedVideoService() = default;
    virtual bool isSupported() const = 0;
    // onError receives the failure's text when initialisation fails.
    virtual void initialize(const std::string& gameId, bool testMode, std::function<void(const std::string&)> onError) = 0;
    virtual bool isReady(std::string_view placementId) const = 0;
    // Plays the placement's video; onFinish gets the outcome. False (and no callback) when the
    // placement has no video to show.
    virtual bool show(std::string_view placementId, std::function<void(ShowResult)> onFinish) = 0;
};

// ---- The desktop stand-in ------------------------------------------------------------------------

// A short full-screen sponsor card standing in for both kinds of advertisement on the desktop:
// no network, no tracking. State machine: Hidden -> Interstitial | RewardedVideo -> Hidden, at the
// end of its time (finished) or by skip() (skipped). The renderer draws it while visible().
class SponsorCard {
public:
    enum class State { Hidden, Interstitial, RewardedVideo };
    static constexpr float kInterstitialSeconds = 3.0f;
    static constexpr float kRewardedVideoSeconds = 5.0f;

    State state() const { return state_; }
    bool visible() const { return state_ != State::Hidden; }
    // Seconds left on screen (unscaled time), 0 while hidden.
    float remaining() const { return visible() ? duration_ - elapsed_ : 0.0f; }

    // False when a card is already up.
    bool begin(State kind, float seconds, std::function<void(bool skipped)> onEnd);
    void update(float unscaledSeconds);
    // The player dismisses the card (the back key, the close button).
    void skip();
    // Takes the card down without telling anyone (its advertisement was released).
    void withdraw();

private:
    void end(bool skipped);

    State state_ = State::Hidden;
    float elapsed_ = 0.0f;
    float duration_ = 0.0f;
    std::function<void(bool)> onEnd_;
};

// Both advertising services on the desktop, over one sponsor card. Loading takes one frame.
// Advanced by update(), an Update hook of the frame loop while something is loading or shown.
class DesktopAdServices final : public InterstitialService, public RewardedVideoService {
public:
    DesktopAdServices() = default;
    ~DesktopAdServices() override;

    bool isInitialized() const override { return interstitialReady_; }
    void initialize() override { interstitialReady_ = true; }
    std::shared_ptr<InterstitialAd> createInterstitial(std::string placementId) override;

    bool isSupported() const override { return true; }
    void initialize(const std::string& gameId, bool testMode, std::function<void(const std::string&)> onError) override;
    bool isReady(std::string_view placementId) const override;
    bool show(std::string_view placementId, std::function<void(ShowResult)> onFinish) override;

    SponsorCard& card() { return card_; }
    void update(float unscaledSeconds);

private:
    class Interstitial;
    void ensureFrameHook();

    SponsorCard card_;
    std::vector<std::weak_ptr<Interstitial>> ads_;
    bool interstitialReady_ = false;
    bool rewardedReady_ = false;
    HookId hook_;
};

// ---- The process's services --------------------------------------------------------------------

class AdServices {
public:
    static InterstitialService& interstitial();
    static RewardedVideoService& rewardedVideo();
    // The desktop stand-in, used unless another service is installed.
    static DesktopAdServices& desktop();
    // Installs services (not owned); nullptr restores the desktop stand-in.
    static void install(InterstitialService* interstitial, RewardedVideoService* rewardedVideo);
};

// ---- Scripted fakes for tests --------------------------------------------------------------------

class FakeInterstitialAd final : public InterstitialAd {
public:
    using InterstitialAd::InterstitialAd;
    int loadCalls = 0;
    int showCalls = 0;

    void load() override { ++loadCalls; }
    void show() override { ++showCalls; }

    // What the advertising network would report.
    void finishLoad() { fire(callbacks_.didLoad); }
    void failLoad(const std::string& error);
    void logImpression() { fire(callbacks_.willLogImpression); }
    void click() { fire(callbacks_.didClick); }
    void close() { fire(callbacks_.didClose); }
    void destroyActivity() { fire(callbacks_.activityDestroyed); }

private:
    void fire(const std::function<void()>& callback);
};

class FakeInterstitialService final : public InterstitialService {
public:
    int initializeCalls = 0;
    bool initialized = false;

    bool isInitialized() const override { return initialized; }
    void initialize() override {
        ++initializeCalls;
        initialized = true;
    }
    std::shared_ptr<InterstitialAd> createInterstitial(std::string placementId) override;

    std::size_t createdCount() const { return ads_.size(); }
    // The i-th advertisement made, or null once its owner has released it.
    std::shared_ptr<FakeInterstitialAd> ad(std::size_t i) const;
    bool released(std::size_t i) const { return !ad(i); }
    const std::string& placementOf(std::size_t i) const { return placements_.at(i); }

private:
    std::vector<std::weak_ptr<FakeInterstitialAd>> ads_;
    std::vector<std::string> placements_;
};

class FakeRewardedVideoService final : public RewardedVideoService {
public:
    struct Init {
        std::string gameId;
        bool testMode = false;
    };
    struct Show {
        std::string placementId;
        std::function<void(ShowResult)> onFinish;
    };

    bool supported = true;
    std::string initError;            // non-empty: initialisation fails with this text
    std::set<std::string, std::less<>> ready; // placements with a video ready
    bool hasContent = true;           // false: show() finds nothing to play
    std::vector<Init> inits;
    std::vector<Show> shows;

    bool isSupported() const override { return supported; }
    void initialize(const std::string& gameId, bool testMode, std::function<void(const std::string&)> onError) override;
    bool isReady(std::string_view placementId) const override { return ready.count(placementId) > 0; }
    bool show(std::string_view placementId, std::function<void(ShowResult)> onFinish) override;

    // Ends the i-th show with a result.
    void finish(std::size_t i, ShowResult result);
};

} // namespace engine
