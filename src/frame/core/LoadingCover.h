#pragma once

#include <functional>

namespace Frame {

// What the stage scene's loading cover (start-up's LoadingScene) and the match resume tell each
// other. The cover hides the table until the resumed (or new) deal is ready; once 5 s have
// passed it declares the resume loaded. Main thread only.
struct LoadingCover {
    static constexpr double kMaxSeconds = 5.0;

    // Whether the match resume exists. The match save owns it once it is built; until then there
    // is no resume and the cover waits out its time.
    static inline std::function<bool()> resumeExists = [] { return false; };
    // The resume's success flag as the cover sees it: raised by the resume, or by the cover when
    // its time is up.
    static inline bool loadSuccess = false;
    // How long the cover now up has been up (a new cover starts it at 0).
    static inline double elapsed = 0;
};

}  // namespace Frame
