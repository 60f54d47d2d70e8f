/*
 * Drives the fake ads, host bridge, review, URL and message services and checks what they recorded
 * and traced. A test scripts a default double, calls it directly or through the services()
 * registry, then reads its state back. The doubles are shared between tests, so the fixture resets
 * them before and after each one. Simulated ads fill as a test passes time to advance, and a
 * presented full-window ad stays up until the test reports it closed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/services/FakeServices.h"
#include "engine/services/Services.h"

using namespace zw;

namespace {
class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    Trace::setCurrent(&trace);
    resetServices();
  }
  void TearDown() override {
    resetServices();
    Trace::setCurrent(nullptr);
    setLogToStderr(true);
  }
  Trace trace;
};

// Keeps the placements in the order of delivery. The network holds a plain pointer to it, so it
// has to outlive the deliveries of its test.
struct Listener : AdListener {
  std::vector<std::string> received;
  void adViewDidReceiveAd(const std::string& name) override { received.push_back(name); }
};

const char* kClass = "org/example/game/AppActivity";
}  // namespace

TEST_F(ServicesTest, RegistryStartsWithTheDoublesAndFallsBackToThemOnNull) {
  EXPECT_EQ(services().ads, &defaultFakeAds());
  EXPECT_EQ(services().host, &defaultFakeHost());
  FakeAdNetwork mine;
  installAdNetwork(&mine);
  EXPECT_EQ(services().ads, &mine);
  // An empty set of services puts the doubles back in place of the nulls, and does so before the
  // local network above goes out of scope.
  installServices({});
  EXPECT_EQ(services().ads, &defaultFakeAds());
  EXPECT_EQ(services().messages, &defaultFakeMessages());
}

TEST_F(ServicesTest, MissingHostMethodIsNotFoundAndNothingIsCalled) {
  FakeHostBridge& host = defaultFakeHost();
  int calls = 0;
  // One method is provided, and a lookup must match class, name and signature together. The
  // signature (Ljava/lang/String;)V takes one string and returns nothing; ()V takes no arguments.
  host.provide(kClass, "ShareImageAndroidJNI", "(Ljava/lang/String;)V",
               [&calls](const auto&) { ++calls; });
  struct Case {
    const char* what;
    const char *cls, *name, *sig;
  };
  for (const Case& c : std::vector<Case>{
           {"unknown name", kClass, "popup1", "()V"},
           {"other signature", kClass, "ShareImageAndroidJNI", "()V"},
           {"other class", "org/other/Activity", "ShareImageAndroidJNI", "(Ljava/lang/String;)V"},
       }) {
    SCOPED_TRACE(c.what);
    trace.clear();
    HostMethod m = services().host->findStaticMethod(c.cls, c.name, c.sig);
    EXPECT_FALSE(m.found);
    // A handle that was not found may still be called and released: the handler does not run, no
    // reference is counted, and the three steps leave a single trace line.
    services().host->callStaticVoidMethod(m, {"ScreenShot.png"});
    services().host->deleteLocalRef(m);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(host.calls().empty());
    ASSERT_EQ(trace.count("host"), 1u);
    EXPECT_FALSE(trace.find("host")[0]->getBool("found"));
  }
  EXPECT_EQ(host.liveRefs(), 0);
}

TEST_F(ServicesTest, FoundHostMethodIsCalledWithItsArgumentsAndTraced) {
  FakeHostBridge& host = defaultFakeHost();
  std::vector<std::string> got;
  host.provide(kClass, "ShareImageAndroidJNI", "(Ljava/lang/String;)V",
               [&got](const auto& args) { got = args; });
  HostMethod m =
      services().host->findStaticMethod(kClass, "ShareImageAndroidJNI", "(Ljava/lang/String;)V");
  ASSERT_TRUE(m.found);
  EXPECT_EQ(host.liveRefs(), 1);
  services().host->callStaticVoidMethod(m, {"ScreenShot.png"});
  services().host->deleteLocalRef(m);
  services().host->deleteLocalRef(m);  // a second release is harmless
  // The lookup took one reference and the first release gave it back; the second must leave the
  // count at 0, not -1.
  EXPECT_EQ(host.liveRefs(), 0);
  EXPECT_EQ(got, std::vector<std::string>{"ScreenShot.png"});
  ASSERT_EQ(trace.count("host"), 1u);
  EXPECT_EQ(trace.find("host")[0]->toJson(),
            "{\"t\":0.000,\"kind\":\"host\",\"method\":\"ShareImageAndroidJNI\","
            "\"args\":[\"ScreenShot.png\"],\"found\":true}");
}

TEST_F(ServicesTest, AdListenerIsReplacedAndDeliverReachesOnlyTheNewOne) {
  Listener first, second;
  services().ads->setListener(&first);
  services().ads->setListener(&second);
  EXPECT_EQ(services().ads->listener(), &second);
  defaultFakeAds().deliver("home");
  EXPECT_TRUE(first.received.empty());
  EXPECT_EQ(second.received, std::vector<std::string>{"home"});
  // Delivery also makes the placement available; the test did not set that itself.
  EXPECT_TRUE(services().ads->hasAd("home"));
  EXPECT_EQ(trace.count("ad", "call", "listener"), 2u);
}

TEST_F(ServicesTest, ScriptedAvailabilityAndBannerHeight) {
  FakeAdNetwork& ads = defaultFakeAds();
  ads.setBannerHeightPixels(50);
  EXPECT_FALSE(ads.hasAd("rewarded"));
  ads.setAvailable("rewarded", true);
  EXPECT_TRUE(ads.hasAd("rewarded"));
  EXPECT_EQ(ads.bannerHeight(""), 0);  // nothing shown yet
  ads.show("home");                    // not available: nothing visible
  EXPECT_FALSE(ads.isBannerShown());
  ads.setAvailable("home", true);
  ads.show("home");
  EXPECT_EQ(ads.bannerHeight(""), 50);
  // One banner event, with height 50: neither the query answered with 0 nor the show without an ad
  // left one, though both shows are traced.
  auto banner = trace.find("ad", "call", "banner");
  ASSERT_EQ(banner.size(), 1u);
  EXPECT_EQ(banner[0]->getNum("height"), 50);
  EXPECT_EQ(trace.count("ad", "call", "show"), 2u);
}

TEST_F(ServicesTest, SimulatedNetworkFillsCachedPlacementsAfterTheDelayWhileOnline) {
  FakeAdNetwork& ads = defaultFakeAds();
  Listener l;
  ads.setListener(&l);
  ads.setFillDelay(2.0);
  ads.init();
  ads.cache("home");
  ads.cache("gameover");
  EXPECT_EQ(trace.find("ad", "call", "cache")[0]->getStr("placement"), "home");
  // 119 steps make 119/60, about 1.98 s, just short of the delay; the next reaches 2 s. The double
  // has to allow for rounding in a sum of 120 steps.
  for (int i = 0; i < 119; ++i) ads.advance(1.0 / 60);
  EXPECT_TRUE(l.received.empty());
  EXPECT_FALSE(ads.hasAd("home"));
  ads.advance(1.0 / 60);
  // Home was cached first but gameover is delivered first, so the order of the cache calls is not
  // the order of delivery.
  EXPECT_EQ(l.received, (std::vector<std::string>{"gameover", "home"}));
  EXPECT_TRUE(ads.hasAd("home"));

  // A shown interstitial is used up and loads again by itself.
  ads.show("gameover");
  EXPECT_EQ(ads.shownFullScreen(), std::vector<std::string>{"gameover"});
  EXPECT_FALSE(ads.hasAd("gameover"));
  // No second cache call is made: the show itself leads to a new fill within 2 s.
  ads.advance(2.0);
  EXPECT_TRUE(ads.hasAd("gameover"));
}

// One full-window ad at a time: a second asked for while one is up is refused (traced, the ad
// kept for later), as a phone's ad SDK does; once the first is closed the next one shows.
TEST_F(ServicesTest, AFullWindowAdAskedForWhileOneIsUpIsRefused) {
  FakeAdNetwork& ads = defaultFakeAds();
  ads.setInterstitialCap(0);
  std::vector<std::string> presented;
  // With a presenter installed, an ad counts as up from its show until fullScreenClosed.
  ads.setOnFullScreen([&](const std::string& p) { presented.push_back(p); });
  ads.setAvailable("rewarded", true);
  ads.setAvailable("gameover", true);
  ads.setAvailable("home", true);
  ads.show("rewarded");
  EXPECT_EQ(ads.fullScreenUp(), "rewarded");
  ads.show("gameover");
  ads.show("home");  // the banner is not a full-window ad: it shows beneath
  EXPECT_EQ(presented, std::vector<std::string>{"rewarded"});
  EXPECT_EQ(ads.fullScreenUp(), "rewarded");
  EXPECT_TRUE(ads.isBannerShown());
  auto refused = trace.find("ad", "call", "refused");
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0]->getStr("placement"), "gameover");
  EXPECT_EQ(refused[0]->getStr("showing"), "rewarded");
  EXPECT_TRUE(ads.hasAd("gameover")) << "a refused ad is not used up";

  ads.fullScreenClosed();
  EXPECT_EQ(ads.fullScreenUp(), "");
  ads.show("gameover");
  EXPECT_EQ(presented, (std::vector<std::string>{"rewarded", "gameover"}));
  EXPECT_EQ(ads.shownFullScreen(), presented);

  // With nobody to present it, a full-window ad is over as soon as it is shown.
  ads.fullScreenClosed();
  ads.setOnFullScreen({});
  // Showing used up both ads, so they are made available again.
  ads.setAvailable("gameover", true);
  ads.setAvailable("rewarded", true);
  ads.show("gameover");
  ads.show("rewarded");
  EXPECT_EQ(ads.fullScreenUp(), "");
  // Two presented ads and these two. The last needed no close before it, and the one refusal
  // counted is still the earlier one.
  EXPECT_EQ(ads.shownFullScreen().size(), 4u);
  EXPECT_EQ(trace.count("ad", "call", "refused"), 1u);
}

TEST_F(ServicesTest, OfflineNetworkFillsNothingUntilItComesBack) {
  FakeAdNetwork& ads = defaultFakeAds();
  Listener l;
  ads.setListener(&l);
  ads.setOnline(false);
  ads.cache("home");
  // The request waits out the lost connection instead of being dropped: once the network returns,
  // home fills without another cache call.
  ads.advance(10);
  EXPECT_TRUE(l.received.empty());
  ads.setAvailable("rewarded", true);
  EXPECT_FALSE(ads.hasAd("rewarded"));  // no connection, nothing to show
  ads.setOnline(true);
  ads.advance(2.0);
  EXPECT_EQ(l.received, std::vector<std::string>{"home"});
  // Availability set while offline was hidden, not lost.
  EXPECT_TRUE(ads.hasAd("rewarded"));
}

TEST_F(ServicesTest, ReviewUrlAndMessageDoublesTraceTheirCalls) {
  services().review->init();
  services().review->show(true);
  services().urls->openURL("https://store.example/dev?id=1");
  services().messages->show("Please check your internet connection.", "No Internet");
  // The record holds the force flag of each show; init adds no entry.
  EXPECT_EQ(defaultFakeReview().shows(), std::vector<bool>{true});
  EXPECT_TRUE(trace.find("review", "call", "show")[0]->getBool("force"));
  EXPECT_EQ(trace.find("url")[0]->getStr("url"), "https://store.example/dev?id=1");
  auto m = trace.find("message");
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0]->getStr("title"), "No Internet");
  EXPECT_EQ(m[0]->getStr("text"), "Please check your internet connection.");
}
