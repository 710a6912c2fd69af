#pragma once

#include "libraries/zo-library/Classes/dialog/Dialog.hpp"

#include <string>
#include <vector>

namespace drel {

class WaitingDialog;

/// Free chips for a rewarded video: the first ad network with a video plays it over a waiting
/// dialog; a video watched to its end pays once and says so at the level of the dialog that
/// started it, which closes in any case. With no video anywhere, a notice says so.
class RewardedVideoFlow {
  public:
    /// `starter` is the money or video dialog; `waiting` the dialog shown meanwhile.
    static void start(zo::dialog::Dialog* starter, WaitingDialog* waiting);
    /// Opens the one-button notice of a text key at a level.
    static void showNotice(const std::string& key, const std::vector<std::string>& arguments,
                           unsigned level);
};

} // namespace drel
