/*
 * Turns a property-list XML file into a particle configuration in three steps: the file is read
 * whole, the top-level dict is flattened into a map of numbers and strings, and each setting is
 * looked up there by key with a default. Malformed XML, a missing dict, a key without a value or a
 * bad number stops the load with an error text; absent keys do not. The caller's configuration is
 * assigned only at the very end, so a failed load leaves it as it was.
 */
#include "engine/particles/ParticleFile.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/services/FileUtils.h"

namespace zw {
namespace {

// A value of the dict: numbers and booleans share one slot, since editors write the same key
// as real, integer or true/false.
struct PlistValue {
  bool isNumber = false;
  double number = 0;
  std::string text;
};
using PlistDict = std::unordered_map<std::string, PlistValue>;

// The whole text must be one finite number, spaces around it aside: " 3.5 " gives 3.5, while
// "12px" and "nan" fail. On failure out is untouched.
bool parseNumber(const char* s, double& out) {
  while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r') ++s;
  if (*s == '\0') {
    out = 0;  // an empty <integer/> or <real/>
    return true;
  }
  char* end = nullptr;
  double v = std::strtod(s, &end);
  while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
  // end == s means strtod found no number at all.
  if (end == s || *end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// Keys and values are siblings in a plist, so each key is paired with the next element after it.
// Only direct children are visited; keys inside nested dicts are not seen.
bool readDict(const pugi::xml_node& dict, PlistDict& out, std::string& error) {
  for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
    // Steps over text and comments between the key and its value.
    pugi::xml_node value = key.next_sibling();
    while (value && value.type() != pugi::node_element) value = value.next_sibling();
    std::string name = key.child_value();
    // Two keys in a row mean the first has no value; without this check the second key would be
    // taken as its value.
    if (!value || std::strcmp(value.name(), "key") == 0) {
      error = "key \"" + name + "\" has no value";
      return false;
    }
    PlistValue v;
    const char* type = value.name();
    if (std::strcmp(type, "real") == 0 || std::strcmp(type, "integer") == 0) {
      v.isNumber = true;
      if (!parseNumber(value.child_value(), v.number)) {
        error = "key \"" + name + "\" is not a number";
        return false;
      }
    } else if (std::strcmp(type, "true") == 0 || std::strcmp(type, "false") == 0) {
      v.isNumber = true;
      v.number = type[0] == 't' ? 1 : 0;
    } else if (std::strcmp(type, "string") == 0) {
      v.text = value.child_value();
    } else {
      continue;  // arrays, nested dicts, dates: nothing the emitter uses
    }
    // A repeated key overwrites the earlier one.
    out[name] = std::move(v);
  }
  return true;
}

// Typed lookups over the map. It keeps a reference, so the map must outlive it.
class Reader {
 public:
  explicit Reader(const PlistDict& d) : d_(d) {}
  bool has(const char* key) const {
    auto it = d_.find(key);
    return it != d_.end() && it->second.isNumber;
  }
  // A key stored as a string counts as absent here and gives the fallback, even if its text is a
  // number.
  float num(const char* key, float fallback = 0) const {
    auto it = d_.find(key);
    return it != d_.end() && it->second.isNumber ? static_cast<float>(it->second.number) : fallback;
  }
  std::string str(const char* key) const {
    auto it = d_.find(key);
    return it != d_.end() && !it->second.isNumber ? it->second.text : std::string();
  }
  // The prefix "startColor" reads startColorRed, startColorGreen and so on; each channel falls
  // back by itself, so a file may give just some of them.
  Color4F color(const char* prefix, Color4F fallback) const {
    std::string p = prefix;
    return {num((p + "Red").c_str(), fallback.r), num((p + "Green").c_str(), fallback.g),
            num((p + "Blue").c_str(), fallback.b), num((p + "Alpha").c_str(), fallback.a)};
  }

 private:
  const PlistDict& d_;
};

}  // namespace

bool parseParticlePlist(const std::string& text, ParticleConfig& out, std::string& error) {
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) {
    error = std::string("not well-formed XML: ") + parsed.description();
    return false;
  }
  // A missing node yields a null node whose children are null too, so one check covers both
  // levels.
  pugi::xml_node dict = doc.child("plist").child("dict");
  if (!dict) {
    error = "no <plist><dict>";
    return false;
  }
  PlistDict values;
  if (!readDict(dict, values, error)) return false;
  Reader r(values);

  ParticleConfig c;
  double maxParticles = std::round(r.num("maxParticles"));
  // Limited before the cast, as a larger value might not fit an int; zero and negative counts
  // become 0.
  c.maxParticles = maxParticles > 0 ? static_cast<int>(std::min(maxParticles, 1e9)) : 0;
  c.duration = r.num("duration", -1);
  // Any value other than 1 after rounding selects Gravity.
  c.mode = std::lround(r.num("emitterType")) == 1 ? ParticleConfig::Mode::Radius
                                                  : ParticleConfig::Mode::Gravity;
  c.life = r.num("particleLifespan");
  c.lifeVariance = r.num("particleLifespanVariance");
  // Tested by presence, so an explicit rate of 0 is kept. Otherwise the rate is what fills the
  // system within one lifespan: 250 particles living 2.5 seconds give 100 a second. A lifespan of
  // 0 or less gives 0 and avoids the division.
  if (r.has("emissionRate"))
    c.emissionRate = r.num("emissionRate");
  else
    c.emissionRate = c.life > 0 ? static_cast<float>(c.maxParticles) / c.life : 0;
  c.angle = r.num("angle");
  c.angleVariance = r.num("angleVariance");
  c.sourceVariance = {r.num("sourcePositionVariancex"), r.num("sourcePositionVariancey")};
  c.startSize = r.num("startParticleSize");
  c.startSizeVariance = r.num("startParticleSizeVariance");
  c.finishSize = r.num("finishParticleSize", -1);
  c.finishSizeVariance = r.num("finishParticleSizeVariance");
  c.startSpin = r.num("rotationStart");
  c.startSpinVariance = r.num("rotationStartVariance");
  c.endSpin = r.num("rotationEnd");
  c.endSpinVariance = r.num("rotationEndVariance");
  c.startColor = r.color("startColor", {1, 1, 1, 1});
  c.startColorVariance = r.color("startColorVariance", {0, 0, 0, 0});
  c.finishColor = r.color("finishColor", {1, 1, 1, 1});
  c.finishColorVariance = r.color("finishColorVariance", {0, 0, 0, 0});
  // Negative factors become 0 before the cast, which would otherwise wrap them to huge unsigned
  // values.
  c.blend.src = static_cast<uint32_t>(std::max(0L, std::lround(r.num("blendFuncSource", 770))));
  c.blend.dst =
      static_cast<uint32_t>(std::max(0L, std::lround(r.num("blendFuncDestination", 771))));

  // The gravity settings here and the radius settings below are both read whatever the mode.
  c.gravity = {r.num("gravityx"), r.num("gravityy")};
  c.speed = r.num("speed");
  c.speedVariance = r.num("speedVariance");
  c.radialAccel = r.num("radialAcceleration");
  c.radialAccelVariance = r.num("radialAccelVariance");
  c.tangentialAccel = r.num("tangentialAcceleration");
  c.tangentialAccelVariance = r.num("tangentialAccelVariance");
  // Accepts true as well as any nonzero number, since booleans are stored as 1 and 0.
  c.rotationIsDir = r.num("rotationIsDir") != 0;

  c.maxRadius = r.num("maxRadius");
  c.maxRadiusVariance = r.num("maxRadiusVariance");
  c.minRadius = r.num("minRadius");
  c.minRadiusVariance = r.num("minRadiusVariance");
  c.rotatePerSecond = r.num("rotatePerSecond");
  c.rotatePerSecondVariance = r.num("rotatePerSecondVariance");

  c.textureFileName = r.str("textureFileName");
  // Kept as the text found in the file; nothing is decoded at this point.
  c.textureImageData = r.str("textureImageData");
  out = std::move(c);
  return true;
}

bool loadParticleFile(const std::string& path, ParticleConfig& out, std::string& error) {
  if (!FileUtils::fileExists(path)) {
    error = "not found";
    return false;
  }
  std::vector<uint8_t> bytes;
  if (!FileUtils::readFile(path, bytes)) {
    error = "unreadable";
    return false;
  }
  // Built from the byte range, so the length is kept even if the file contains zero bytes.
  return parseParticlePlist(std::string(bytes.begin(), bytes.end()), out, error);
}

}  // namespace zw
