#pragma once

namespace vantorel {

// Shows the desktop stand-in's sponsor card over the finished frame while it is up; the back
// key or a click closes it early (a rewarded video closed early pays nothing).
class SponsorCardOverlay {
public:
    static void install();
    static void uninstall();
};

} // namespace vantorel
