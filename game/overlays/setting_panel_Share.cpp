// The screenshot: the activity shown full size without its tools, drawn off screen without the
// panel, saved as "ScreenShot.png" and handed to the host 0.1 s later.
#include <cmath>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Services.h"
#include "engine/ui/Menu.h"
#include "game/core/ActivityScreen.h"
#include "game/core/Globals.h"
#include "game/core/Navigation.h"
#include "game/core/ObjClass.h"
#include "game/overlays/setting_panel.h"
#include "game/overlays/setting_panel_Parts.h"

namespace {
constexpr const char* kShotName = "ScreenShot.png";
}

ActivityScreen* setting_panel::holdingActivity() {
  if (!navigation().isActivity || !navigation().isActivity(isWhichLevel)) return nullptr;
  return dynamic_cast<ActivityScreen*>(parent());
}

void setting_panel::shareAction() {
  zw::AudioEngine::instance().playEffect("tap button.mp3", false, 1.0f, 0.0f, 1.0f);
  shareItem->runAction(panel_parts::pulse(0.9f));

  zw::Director* director = zw::Director::instance();
  zw::Size win = director->winSize();
  auto target =
      zw::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));

  ActivityScreen* activity = holdingActivity();
  if (activity) {
    activity->Scale_Full();
    activity->Hide_Tool();
  }

  screenshotSaved_ = false;
  std::string path = zw::FileUtils::instance().writablePath() + kShotName;
  if (target) {
    target->begin();
    setVisible(false);
    target->drawNode(director->runningScene());
    target->end();
    setVisible(true);
    screenshotSaved_ = target->saveToFile(kShotName);
  }
  if (screenshotSaved_) {
    zw::log("File path ::  %s", path.c_str());
  } else {
    // Sharing a stale or missing file would tell the player it worked; say why it did not.
    zw::log("Share skipped: %s was not saved", path.c_str());
  }

  if (activity) activity->Show_Tool();
  scheduleOnce(
      "ShareDelay", [this] { ShareDelay(); }, 0.1f);
}

void setting_panel::ShareDelay() {
  if (ActivityScreen* activity = holdingActivity()) activity->Scale_View();
  if (screenshotSaved_) {
    ObjClass::ShareMyImage();
  } else if (zw::MessageBox* box = zw::services().messages) {
    // Where the share would have come, the player hears why nothing did.
    box->show("The picture could not be saved", "Share");
  }
}
