#include "game/spa/Spa_View.h"

#include "engine/audio/AudioEngine.h"
#include "engine/input/Touch.h"
#include "game/core/Globals.h"
#include "game/core/Layout.h"
#include "game/overlays/Hand_Indication.h"
#include "game/overlays/setting_panel.h"
#include "game/spa/Spa_Tools.h"

Spa_View::Spa_View()
    : ActivityScreen("Spa_View", {"tap button.mp3", "", ""}), PagedPanel(*this, spa::kPageCount) {}

// Every node belongs to the scene graph; only the globals naming the overlays are let go.
Spa_View::~Spa_View() {
  forgetGlobal(SpaSetting);
  forgetGlobal(SV_Indication);
}

std::unique_ptr<Spa_View> Spa_View::create() {
  return makeScreen<Spa_View>();
}

std::unique_ptr<zw::Scene> Spa_View::createScene() {
  return makeScreenScene<Spa_View>();
}

void Spa_View::onKeyReleased(int keyCode) {
  if (keyCode != zw::keycode::kBack) return;
  // Leaving is the settings panel's part; it hears the same key.
  Touch_Disable();
  setKeyboardEnabled(false);
}

void Spa_View::onExit() {
  // A shower or steamer held while the screen goes (the back key while dragging) never sees
  // its release, since input is off by then; its looping sound must not outlive the screen.
  if (toolActive && spa::tool(currentTool).loopSound) {
    zw::AudioEngine::instance().stopEffect(static_cast<unsigned>(rubSoundId));
  }
  ActivityScreen::onExit();
}

void Spa_View::Hide_Hint() {
  hintArrow->setPosition(layout::farPoint());
}

void Spa_View::Hide_Tool() {
  setPanelVisible(false);
}

void Spa_View::Show_Tool() {
  setPanelVisible(true);
}

void Spa_View::celebrate(zw::Vec2 at) {
  if (SV_Indication) SV_Indication->Particle(at, 0.1f, false);
}
