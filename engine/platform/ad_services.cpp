/*
 * Runs desktop advertising on a single timed sponsor card, lets other services be installed in its
 * place, and supplies scripted fakes. An interstitial moves from load() to loaded in a frame
 * update, then show() puts it on the card; a rewarded video goes straight to the card. While
 * something loads or shows, a frame hook calls DesktopAdServices::update(), which first advances
 * the loads, then the card's clock, and drops the hook once both are idle. Callbacks may release
 * advertisements or start new ones, so state is settled and callbacks are copied or moved out
 * before they run.
 */
#include "engine/platform/ad_services.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

namespace engine {

namespace {

// Copies first: a callback may replace the callbacks or release the advertisement.
void call(const std::function<void()>& callback) {
    if (auto copy = callback) copy();
}

struct Installed {
    InterstitialService* interstitial = nullptr;
    RewardedVideoService* rewardedVideo = nullptr;
};

Installed& installed() {
    static Installed services;
    return services;
}

} // namespace

// ---- SponsorCard ---------------------------------------------------------------------------------

bool SponsorCard::begin(State kind, float seconds, std::function<void(bool skipped)> onEnd) {
    // A refused card leaves the running one untouched, and the refused onEnd is dropped without
    // being called.
    if (visible() || kind == State::Hidden) return false;
    state_ = kind;
    elapsed_ = 0.0f;
    // A zero or negative time gives a duration of 0, so the card ends at its next update rather
    // than inside begin().
    duration_ = seconds > 0.0f ? seconds : 0.0f;
    onEnd_ = std::move(onEnd);
    return true;
}

void SponsorCard::update(float unscaledSeconds) {
    if (!visible()) return;
    // Negative steps count as zero, so elapsed time never runs backwards.
    elapsed_ += unscaledSeconds > 0.0f ? unscaledSeconds : 0.0f;
    if (elapsed_ >= duration_) end(false);
}

void SponsorCard::skip() {
    if (visible()) end(true);
}

void SponsorCard::withdraw() {
    state_ = State::Hidden;
    onEnd_ = nullptr;
}

void SponsorCard::end(bool skipped) {
    // The card is hidden and the callback moved out before the call, so the callback can begin
    // another card without its new state or onEnd_ being overwritten afterwards.
    state_ = State::Hidden;
    auto onEnd = std::move(onEnd_);
    onEnd_ = nullptr;
    if (onEnd) onEnd(skipped);
}

// ---- DesktopAdServices -----------------------------------------------------------------------------

class DesktopAdServices::Interstitial final : public InterstitialAd,
                                              public std::enable_shared_from_this<DesktopAdServices::Interstitial> {
public:
    // States only move forward, one step at a time, so each advertisement can be shown once;
    // another showing needs a new object.
    enum class State { Created, Loading, Loaded, Showing, Closed };

    Interstitial(DesktopAdServices& owner, std::string placementId)
        : InterstitialAd(std::move(placementId)), owner_(&owner) {}
    ~Interstitial() override {
        // Only the advertisement on the card takes it down; releasing one in any other state must
        // not disturb a card that belongs to something else.
        if (state_ == State::Showing && owner_) owner_->card_.withdraw();
    }

    void load() override {
        if (state_ != State::Created || !owner_) return;
        state_ = State::Loading;
        owner_->ensureFrameHook();
    }

    void show() override {
        if (state_ != State::Loaded || !owner_) return;
        // Holds the object through willLogImpression, whose handler may drop the last outside
        // reference.
        auto keep = shared_from_this();
        // The card gets a weak reference: a strong one would keep a released advertisement alive
        // until the card ended, and the destructor could not withdraw it.
        std::weak_ptr<Interstitial> self = keep;
        const bool shown = owner_->card_.begin(SponsorCard::State::Interstitial, SponsorCard::kInterstitialSeconds,
                                               [self](bool) {
                                                   if (auto ad = self.lock()) ad->closed();
                                               });
        if (!shown) {
            Log::warning("Sponsor card busy; the interstitial stays loaded");
            return;
        }
        state_ = State::Showing;
        owner_->ensureFrameHook();
        call(callbacks_.willLogImpression);
    }

    // The desktop has nothing to fetch: loading completes at the next frame.
    void advance() {
        if (state_ != State::Loading) return;
        state_ = State::Loaded;
        call(callbacks_.didLoad);
    }

    void detachOwner() { owner_ = nullptr; }
    bool busy() const { return state_ == State::Loading; }

private:
    void closed() {
        auto keep = shared_from_this();
        // Closed is set before the callbacks, so a handler that releases the advertisement does
        // not make the destructor withdraw a card begun meanwhile.
        state_ = State::Closed;
        call(callbacks_.didClose);
        call(callbacks_.activityDestroyed);
    }

    DesktopAdServices* owner_;
    State state_ = State::Created;
};

DesktopAdServices::~DesktopAdServices() {
    // Advertisements are owned by their callers and may outlive the service; with the owner
    // cleared, their load(), show() and destructor leave it alone.
    for (auto& weak : ads_)
        if (auto ad = weak.lock()) ad->detachOwner();
    Engine::removeHook(hook_);
}

std::shared_ptr<InterstitialAd> DesktopAdServices::createInterstitial(std::string placementId) {
    auto ad = std::make_shared<Interstitial>(*this, std::move(placementId));
    ads_.push_back(ad);
    return ad;
}

void DesktopAdServices::initialize(const std::string&, bool, std::function<void(const std::string&)>) {
    rewardedReady_ = true; // the stand-in needs no account
}

// Any placement gets the same answer, and a visible card of either kind makes it false.
bool DesktopAdServices::isReady(std::string_view) const { return rewardedReady_ && !card_.visible(); }

bool DesktopAdServices::show(std::string_view, std::function<void(ShowResult)> onFinish) {
    if (!rewardedReady_) return false;
    const bool shown = card_.begin(SponsorCard::State::RewardedVideo, SponsorCard::kRewardedVideoSeconds,
                                   [onFinish = std::move(onFinish)](bool skipped) {
                                       if (onFinish) onFinish(skipped ? ShowResult::Skipped : ShowResult::Finished);
                                   });
    if (shown) ensureFrameHook();
    return shown;
}

void DesktopAdServices::update(float unscaledSeconds) {
    // Strong copies keep each advertisement alive through its callback, and a callback that
    // creates another may grow ads_ without upsetting this loop.
    std::vector<std::shared_ptr<Interstitial>> live;
    for (auto& weak : ads_)
        if (auto ad = weak.lock()) live.push_back(std::move(ad));
    for (auto& ad : live) ad->advance();
    // Runs after the loads, so a card begun from didLoad already spends this frame: with a 0.5 s
    // step, a 3 s card has 2.5 s left.
    card_.update(unscaledSeconds);
    std::erase_if(ads_, [](const std::weak_ptr<Interstitial>& weak) { return weak.expired(); });
    const bool loading = std::any_of(ads_.begin(), ads_.end(), [](const std::weak_ptr<Interstitial>& weak) {
        auto ad = weak.lock();
        return ad && ad->busy();
    });
    if (!loading && !card_.visible()) {
        Engine::removeHook(hook_);
        hook_ = {};
    }
}

void DesktopAdServices::ensureFrameHook() {
    // Renewed on demand: a test reset of the frame loop drops every hook.
    Engine::removeHook(hook_);
    // Removing the old hook first keeps it to one per service; two would run the card's clock at
    // double speed.
    hook_ = Engine::addHook(FramePhase::Update, [this] { update(Time::unscaledDeltaTime()); });
}

// ---- AdServices ------------------------------------------------------------------------------------

DesktopAdServices& AdServices::desktop() {
    // Never destroyed: the frame loop's statics may be gone when exit handlers run.
    static DesktopAdServices* services = new DesktopAdServices();
    return *services;
}

InterstitialService& AdServices::interstitial() {
    if (auto* service = installed().interstitial) return *service;
    return desktop();
}

RewardedVideoService& AdServices::rewardedVideo() {
    if (auto* service = installed().rewardedVideo) return *service;
    return desktop();
}

void AdServices::install(InterstitialService* interstitial, RewardedVideoService* rewardedVideo) {
    // Both slots are replaced together, so passing null for one returns that kind to the desktop
    // even if a service was installed before.
    installed() = Installed{interstitial, rewardedVideo};
}

// ---- Fakes -----------------------------------------------------------------------------------------

void FakeInterstitialAd::fire(const std::function<void()>& callback) { call(callback); }

void FakeInterstitialAd::failLoad(const std::string& error) {
    if (auto copy = callbacks_.didFail) copy(error);
}

std::shared_ptr<InterstitialAd> FakeInterstitialService::createInterstitial(std::string placementId) {
    auto ad = std::make_shared<FakeInterstitialAd>(placementId);
    ads_.push_back(ad);
    // Grows in step with ads_, whose expired entries stay, so an index still finds its placement
    // after the advertisement is released.
    placements_.push_back(std::move(placementId));
    return ad;
}

std::shared_ptr<FakeInterstitialAd> FakeInterstitialService::ad(std::size_t i) const {
    return i < ads_.size() ? ads_[i].lock() : nullptr;
}

void FakeRewardedVideoService::initialize(const std::string& gameId, bool testMode,
                                          std::function<void(const std::string&)> onError) {
    inits.push_back(Init{gameId, testMode});
    if (!initError.empty() && onError) onError(initError);
}

bool FakeRewardedVideoService::show(std::string_view placementId, std::function<void(ShowResult)> onFinish) {
    if (!hasContent) return false;
    // Only accepted shows are recorded; the outcome waits until finish() is called with this
    // entry's index.
    shows.push_back(Show{std::string(placementId), std::move(onFinish)});
    return true;
}

void FakeRewardedVideoService::finish(std::size_t i, ShowResult result) {
    if (i >= shows.size() || !shows[i].onFinish) return;
    // Moved out first, so a second finish() does nothing and the callback may call show(), which
    // can reallocate shows.
    auto onFinish = std::move(shows[i].onFinish);
    shows[i].onFinish = nullptr;
    onFinish(result);
}

} // namespace engine
