/*
 * Forwards ad, host-activity and store requests to what zw::services() holds, and drops a request
 * whose service is null. The banner runs on shared state: when "home" arrives, adViewDidReceiveAd
 * calls showAd, which sets adShown, and scaleMyView can then return a factor below 1 while the ad
 * is available. The callback needs an installed listener, which is what scaleAfterAd provides.
 */
#include "game/core/ObjClass.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "game/core/Globals.h"

#ifndef ZW_MORE_APPS_URL
#define ZW_MORE_APPS_URL "https://store.example/developer?id=Zorbelwick+Games"
#endif

bool ObjClass::isAdShowing = false;

namespace {
// The network keeps one listener; the one it no longer holds is freed here, not leaked.
std::unique_ptr<ObjClass>& listenerSlot() {
  static std::unique_ptr<ObjClass> slot;
  return slot;
}
}  // namespace

const char* ObjClass::moreAppsUrl() {
  return ZW_MORE_APPS_URL;
}

ObjClass* ObjClass::installedListener() {
  return listenerSlot().get();
}

float ObjClass::scaleMyView() {
  zw::AdNetwork* ads = zw::services().ads;
  isAdShowing = ads && ads->hasAd("home");
  if (isAdShowing && adShown) {
    Addloaded = true;
    float bannerPixels = static_cast<float>(ads->bannerHeight(""));
    zw::Director* d = zw::Director::instance();
    float winH = d ? d->winSize().height : 1024.0f;
    if (heightY <= 0) return 1.0f;  // no frame height recorded: nothing to fit against
    float bannerDesign = winH * bannerPixels / heightY;
    // The window height cancels out: a 100-pixel banner on a heightY of 1000 gives 1 - 100 / 1000
    // = 0.9.
    return 1.0f - bannerDesign / winH;
  }
  Addloaded = false;
  return 1.0f;
}

void ObjClass::scaleAfterAd() {
  auto listener = std::make_unique<ObjClass>();
  if (zw::services().ads) zw::services().ads->setListener(listener.get());
  // The network has already been given the new listener when this assignment deletes the old one;
  // the other way round it would briefly hold a dangling pointer.
  listenerSlot() = std::move(listener);
}

void ObjClass::showAd() {
  adShown = true;
  if (zw::services().ads) zw::services().ads->show("home");
}

void ObjClass::admobFullAd() {
  if (zw::services().ads) zw::services().ads->show("gameover");
}

void ObjClass::rewardAd() {
  if (zw::services().ads) zw::services().ads->show("rewarded");
}

void ObjClass::exitGame() {
  zw::log("showAd called");
  zw::HostBridge* host = zw::services().host;
  if (!host) return;
  zw::HostMethod m = host->findStaticMethod(AppActivityClassName, "popup1", "()V");
  if (!m.found) return;
  zw::log("showAd called");
  host->callStaticVoidMethod(m, {});
  host->deleteLocalRef(m);
}

void ObjClass::ShareMyImage() {
  zw::log("Share Image Android JNI");
  zw::log("Share Image Android");
  zw::HostBridge* host = zw::services().host;
  if (!host) return;
  zw::HostMethod m =
      host->findStaticMethod(AppActivityClassName, "ShareImageAndroidJNI", "(Ljava/lang/String;)V");
  if (!m.found) return;
  host->callStaticVoidMethod(m, {"ScreenShot.png"});
  host->deleteLocalRef(m);
}

void ObjClass::MoreApp() {
  if (zw::services().urls) zw::services().urls->openURL(moreAppsUrl());
}

void ObjClass::adViewDidReceiveAd(const std::string& name) {
  zw::log("adViewDidReceiveAd %s", name.c_str());
  // Only the banner shows itself on arrival; for other names the callback just logs.
  if (name == "home") showAd();
}
