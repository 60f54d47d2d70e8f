// The registry of platform services the game calls. Players and tests install their
// implementations (non-owning pointers, which must outlive their installation); until then each
// slot holds a quiet recording double (see FakeServices.h). No slot is ever null.
#pragma once

#include "engine/services/AdNetwork.h"
#include "engine/services/AssetAvailability.h"
#include "engine/services/HostBridge.h"
#include "engine/services/MessageBox.h"
#include "engine/services/ReviewPrompt.h"
#include "engine/services/UrlOpener.h"

namespace zw {

struct Services {
  AdNetwork* ads = nullptr;
  ReviewPrompt* review = nullptr;
  HostBridge* host = nullptr;
  UrlOpener* urls = nullptr;
  MessageBox* messages = nullptr;
  AssetAvailability* assets = nullptr;
};

/// The installed services.
const Services& services();
/// Installs a set; null fields get the defaults.
void installServices(const Services& s);
void installAdNetwork(AdNetwork* ads);
void installReviewPrompt(ReviewPrompt* review);
void installHostBridge(HostBridge* host);
void installUrlOpener(UrlOpener* urls);
void installMessageBox(MessageBox* messages);
void installAssetAvailability(AssetAvailability* assets);
/// Puts the default doubles back, each reset to its start state.
void resetServices();

}  // namespace zw
