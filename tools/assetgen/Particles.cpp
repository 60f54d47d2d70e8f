/*
 * Turns a named emitter into the text of an XML property list. A fixed table, built on first use,
 * holds for each emitter a texture name and an ordered list of numeric settings; particleFile
 * looks the name up, writes the settings one by one as integers or reals, and closes with the
 * texture. No file is opened here: the caller gets the text in a string. The table is the only
 * shared state and does not change once built.
 */
#include "tools/assetgen/Particles.h"

#include <cstdio>
#include <map>
#include <vector>

namespace zw::assets {
namespace {

using Keys = std::vector<std::pair<std::string, double>>;

// One row of the table. The texture is kept apart from the settings because it is written as a
// string element, whereas each value in keys goes out as an integer or a real.
struct Emitter {
  // Points at a string literal, so it needs no owner. It is written unescaped, so an ampersand in
  // the name would break the XML.
  const char* texture;
  // A vector of pairs rather than a map, so the settings come out in the order listed. The
  // spelling goes out verbatim, down to the small x in sourcePositionVariancex, and nothing here
  // checks it. A setting left out of a row is absent from the file too: bubbles, for example, has
  // no rotation keys.
  Keys keys;
};

// Emitter definitions in the particle-editor vocabulary. Colours are 0-1, angles in degrees.
const std::map<std::string, Emitter>& emitters() {
  // The particle counts within a row belong together. For a burst, emissionRate times duration
  // stays within maxParticles: sparkle gives 600 * 0.1 = 60 of 60, confetti 530 * 0.3 = 159 of
  // 160. Endless emitters have a duration of -1, and there the rate times the mean lifespan
  // counts: shower keeps about 220 * 0.5 = 110 drops alive of 140, steam 36 * 1.8 = 65 puffs of
  // 80. Raising a rate or a lifespan alone can run into the cap.
  static const std::map<std::string, Emitter> m = {
      // A sparkle burst that has faded by about half a second.
      {"sparkle",
       {"particle_star.png",
        {{"maxParticles", 60},
         {"duration", 0.1},
         {"emissionRate", 600},
         {"emitterType", 0},
         {"particleLifespan", 0.33},
         {"particleLifespanVariance", 0.07},
         {"angle", 90},
         {"angleVariance", 180},
         {"sourcePositionVariancex", 10},
         {"sourcePositionVariancey", 10},
         {"speed", 230},
         {"speedVariance", 70},
         {"gravityx", 0},
         {"gravityy", -160},
         {"startParticleSize", 30},
         {"startParticleSizeVariance", 10},
         {"finishParticleSize", 6},
         {"finishParticleSizeVariance", 2},
         {"rotationStart", 0},
         {"rotationStartVariance", 180},
         {"rotationEnd", 360},
         {"rotationEndVariance", 90},
         {"startColorRed", 1},
         {"startColorGreen", 0.92},
         {"startColorBlue", 0.55},
         {"startColorAlpha", 1},
         {"startColorVarianceRed", 0},
         {"startColorVarianceGreen", 0.08},
         {"startColorVarianceBlue", 0.4},
         {"startColorVarianceAlpha", 0},
         {"finishColorRed", 1},
         {"finishColorGreen", 0.55},
         {"finishColorBlue", 0.85},
         {"finishColorAlpha", 0},
         {"blendFuncSource", 770},
         {"blendFuncDestination", 1}}}},
      // Confetti raining from the top of the canvas for about a second and a half.
      {"confetti",
       {"particle_confetti.png",
        {{"maxParticles", 160},
         {"duration", 0.3},
         {"emissionRate", 530},
         {"emitterType", 0},
         {"particleLifespan", 1.05},
         {"particleLifespanVariance", 0.12},
         {"angle", 270},
         {"angleVariance", 70},
         {"sourcePositionVariancex", 300},
         {"sourcePositionVariancey", 10},
         {"speed", 320},
         {"speedVariance", 140},
         {"gravityx", 0},
         {"gravityy", -420},
         {"startParticleSize", 22},
         {"startParticleSizeVariance", 6},
         {"finishParticleSize", 18},
         {"finishParticleSizeVariance", 4},
         {"rotationStart", 0},
         {"rotationStartVariance", 180},
         {"rotationEnd", 540},
         {"rotationEndVariance", 360},
         {"startColorRed", 0.75},
         {"startColorGreen", 0.7},
         {"startColorBlue", 0.75},
         {"startColorAlpha", 1},
         {"startColorVarianceRed", 0.25},
         {"startColorVarianceGreen", 0.3},
         {"startColorVarianceBlue", 0.25},
         {"startColorVarianceAlpha", 0},
         {"finishColorRed", 0.75},
         {"finishColorGreen", 0.7},
         {"finishColorBlue", 0.75},
         {"finishColorAlpha", 0.2},
         {"finishColorVarianceRed", 0.25},
         {"finishColorVarianceGreen", 0.3},
         {"finishColorVarianceBlue", 0.25},
         {"blendFuncSource", 770},
         {"blendFuncDestination", 771}}}},
      // Bubbles drifting up over the whole screen from its bottom edge, for ever.
      {"bubbles",
       {"particle_bubble.png",
        {{"maxParticles", 40},
         {"duration", -1},
         {"emissionRate", 3.5},
         {"emitterType", 0},
         {"particleLifespan", 10},
         {"particleLifespanVariance", 2},
         {"angle", 90},
         {"angleVariance", 12},
         {"sourcePositionVariancex", 384},
         {"sourcePositionVariancey", 0},
         {"speed", 95},
         {"speedVariance", 30},
         {"gravityx", 0},
         {"gravityy", 6},
         {"tangentialAcceleration", 0},
         {"tangentialAccelVariance", 8},
         {"startParticleSize", 38},
         {"startParticleSizeVariance", 18},
         {"finishParticleSize", 54},
         {"finishParticleSizeVariance", 18},
         {"startColorRed", 1},
         {"startColorGreen", 1},
         {"startColorBlue", 1},
         {"startColorAlpha", 0.75},
         {"finishColorRed", 0.85},
         {"finishColorGreen", 0.95},
         {"finishColorBlue", 1},
         {"finishColorAlpha", 0},
         {"blendFuncSource", 770},
         {"blendFuncDestination", 771}}}},
      // The shower's jet. The game mirrors this emitter in x, so the jet drawn down-right here
      // leaves the shower head down to the left on screen.
      {"shower",
       {"particle_drop.png",
        {{"maxParticles", 140},
         {"duration", -1},
         {"emissionRate", 220},
         {"emitterType", 0},
         {"particleLifespan", 0.5},
         {"particleLifespanVariance", 0.1},
         {"angle", 300},
         {"angleVariance", 12},
         {"sourcePositionVariancex", 8},
         {"sourcePositionVariancey", 8},
         {"speed", 380},
         {"speedVariance", 60},
         {"gravityx", 0},
         {"gravityy", -320},
         {"startParticleSize", 16},
         {"startParticleSizeVariance", 4},
         {"finishParticleSize", 9},
         {"finishParticleSizeVariance", 2},
         {"startColorRed", 0.62},
         {"startColorGreen", 0.86},
         {"startColorBlue", 1},
         {"startColorAlpha", 0.95},
         {"finishColorRed", 0.75},
         {"finishColorGreen", 0.92},
         {"finishColorBlue", 1},
         {"finishColorAlpha", 0.15},
         {"blendFuncSource", 770},
         {"blendFuncDestination", 771}}}},
      // Steam rising from the steamer's nozzle over the face, for ever: dense puffs that stay
      // opaque for most of their rise, so they read on light skin.
      {"steam",
       {"particle_steam.png",
        {{"maxParticles", 80},
         {"duration", -1},
         {"emissionRate", 36},
         {"emitterType", 0},
         {"particleLifespan", 1.8},
         {"particleLifespanVariance", 0.4},
         {"angle", 90},
         {"angleVariance", 18},
         {"sourcePositionVariancex", 8},
         {"sourcePositionVariancey", 4},
         {"speed", 85},
         {"speedVariance", 20},
         {"gravityx", 0},
         {"gravityy", 16},
         {"startParticleSize", 40},
         {"startParticleSizeVariance", 10},
         {"finishParticleSize", 130},
         {"finishParticleSizeVariance", 24},
         {"rotationStart", 0},
         {"rotationStartVariance", 180},
         {"rotationEnd", 90},
         {"rotationEndVariance", 90},
         {"startColorRed", 1},
         {"startColorGreen", 1},
         {"startColorBlue", 1},
         {"startColorAlpha", 0.9},
         {"finishColorRed", 0.9},
         {"finishColorGreen", 0.95},
         {"finishColorBlue", 1},
         {"finishColorAlpha", 0.1},
         {"blendFuncSource", 770},
         {"blendFuncDestination", 771}}}},
      // A quick pop of pink sparks where a pimple was.
      {"pimple_pop",
       {"particle_glow.png",
        {{"maxParticles", 18},
         {"duration", 0.08},
         {"emissionRate", 225},
         {"emitterType", 0},
         {"particleLifespan", 0.3},
         {"particleLifespanVariance", 0.08},
         {"angle", 90},
         {"angleVariance", 180},
         {"speed", 130},
         {"speedVariance", 35},
         {"gravityx", 0},
         {"gravityy", -200},
         {"startParticleSize", 14},
         {"startParticleSizeVariance", 4},
         {"finishParticleSize", 3},
         {"startColorRed", 1},
         {"startColorGreen", 0.7},
         {"startColorBlue", 0.85},
         {"startColorAlpha", 1},
         {"finishColorRed", 1},
         {"finishColorGreen", 1},
         {"finishColorBlue", 1},
         {"finishColorAlpha", 0},
         {"blendFuncSource", 770},
         {"blendFuncDestination", 1}}}},
  };
  return m;
}

// Tells whole numbers from fractions by casting to long long and back: -160 survives unchanged,
// while 0.33 comes back as 0 and counts as a real. The value must fit in a long long, since
// casting a larger one is undefined; the table's values are far inside that range.
bool isInteger(double v) {
  return v == static_cast<double>(static_cast<long long>(v));
}

}  // namespace

// Leaves out untouched when the name is unknown; otherwise its old content is replaced, not
// appended to. Names must match exactly, case included.
bool particleFile(const std::string& emitter, std::string& out) {
  auto it = emitters().find(emitter);
  if (it == emitters().end()) return false;
  out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
  // Holds one number line at a time. Keys and the texture name are appended to out directly, so
  // this size does not limit them.
  char buf[96];
  for (const auto& [key, value] : it->second.keys) {
    out += "  <key>" + key + "</key>\n";
    // A duration of -1 becomes the integer -1, and a lifespan of 0.33 the real 0.3300. Four
    // decimals lose nothing, as the table goes no finer than two. The decimal mark follows the C
    // locale, so a numeric locale with a comma would write 0,3300.
    if (isInteger(value))
      std::snprintf(buf, sizeof buf, "  <integer>%lld</integer>\n", static_cast<long long>(value));
    else
      std::snprintf(buf, sizeof buf, "  <real>%.4f</real>\n", value);
    out += buf;
  }
  out += "  <key>textureFileName</key>\n  <string>";
  out += it->second.texture;
  out += "</string>\n</dict>\n</plist>\n";
  return true;
}

}  // namespace zw::assets
