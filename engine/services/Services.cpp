/*
 * Keeps one process-wide set of service pointers and fills every empty slot with a default object.
 * The defaults and the set itself are function-local statics, built on first use, so a call made
 * during another file's static initialisation still finds them ready. Each installer swaps a null
 * for its default, which is what keeps the slots non-null.
 */
#include "engine/services/Services.h"

#include "engine/services/FakeServices.h"

namespace zw {
namespace {
WholePack& wholePack() {
  static WholePack w;
  return w;
}

Services defaults() {
  return {&defaultFakeAds(), &defaultFakeReview(), &defaultFakeHost(), &defaultFakeUrls(),
          &defaultFakeMessages(), &wholePack()};
}

Services& installed() {
  static Services s = defaults();
  return s;
}
}  // namespace

FakeAdNetwork& defaultFakeAds() {
  static FakeAdNetwork f;
  return f;
}
FakeReviewPrompt& defaultFakeReview() {
  static FakeReviewPrompt f;
  return f;
}
FakeHostBridge& defaultFakeHost() {
  static FakeHostBridge f;
  return f;
}
FakeUrlOpener& defaultFakeUrls() {
  static FakeUrlOpener f;
  return f;
}
FakeMessageBox& defaultFakeMessages() {
  static FakeMessageBox f;
  return f;
}

const Services& services() {
  return installed();
}

void installServices(const Services& s) {
  // Every slot is overwritten: a set with only ads filled in puts the other five back to their
  // defaults.
  installAdNetwork(s.ads);
  installReviewPrompt(s.review);
  installHostBridge(s.host);
  installUrlOpener(s.urls);
  installMessageBox(s.messages);
  installAssetAvailability(s.assets);
}

void installAdNetwork(AdNetwork* ads) {
  installed().ads = ads ? ads : &defaultFakeAds();
}
void installReviewPrompt(ReviewPrompt* review) {
  installed().review = review ? review : &defaultFakeReview();
}
void installHostBridge(HostBridge* host) {
  installed().host = host ? host : &defaultFakeHost();
}
void installUrlOpener(UrlOpener* urls) {
  installed().urls = urls ? urls : &defaultFakeUrls();
}
void installMessageBox(MessageBox* messages) {
  installed().messages = messages ? messages : &defaultFakeMessages();
}

void installAssetAvailability(AssetAvailability* assets) {
  installed().assets = assets ? assets : &wholePack();
}

void resetServices() {
  // The doubles are cleared in place, so references to them stay valid; objects a player installed
  // are only dropped from the set, not deleted.
  defaultFakeAds().reset();
  defaultFakeReview().reset();
  defaultFakeHost().reset();
  defaultFakeUrls().reset();
  defaultFakeMessages().reset();
  installed() = defaults();
}

}  // namespace zw
