// The pack's speaking voice: festival's text2wave with the CMU SLT HTS voice (Debian's festival
// and festvox-us-slt-hts), run as a program. Its words are left as the voice says them (a pitch
// shift afterwards makes them hard to understand); only the silence around them is cut.
#pragma once

#include <string>

#include "tools/assetgen/Pcm.h"

namespace zw::assets {

/// `text` spoken, at kRate, with the silence before and after cut and both ends faded; false
/// with the reason when the voice is not installed or says nothing.
bool speak(const std::string& text, Pcm& out, std::string& error);

}  // namespace zw::assets
