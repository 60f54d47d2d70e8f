#include "platform/headless/HeadlessPlayer.h"

namespace zw::headless {

// The demo visit: every screen, played as a child would. Each activity adds its part.
const std::string& demoScript() {
  static const std::string script = R"(# Title screen: the animations settle, then play.
wait 2.5
shot 01-title.png
tap 550 472
wait 2.6
# Character selection: page to the second character and back, then choose the first.
shot 02-characters.png
tap 683 525
wait 1.2
shot 03-character-2.png
tap 97 525
wait 1.2
tap 384 512
wait 2.6
# Activity selection: an interstitial covers it; close it when its button appears.
shot 04-interstitial.png
wait 3.2
tap 690 950
wait 0.5
shot 05-activities.png
tap 384 512
wait 3.6
shot 06-spa.png
back
wait 1.5
shot 07-back-to-activities.png
back
wait 2.6
shot 08-characters-again.png
back
wait 2.6
shot 09-title-again.png
)";
  return script;
}

}  // namespace zw::headless
