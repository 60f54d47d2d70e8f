// The spa's fixed point tables, in design coordinates (768 x 1024, y up). Converted to layer
// points through layout::point when used, so the layout factors apply.
#pragma once

#include "engine/base/Geometry.h"
#include "game/core/Layout.h"

namespace spa {

struct DesignPoint {
  float x, y;
};

/// The layer point a design point stands for.
inline zw::Vec2 at(DesignPoint p) {
  return layout::point(p.x, p.y);
}

constexpr int kSpotCount = 6;
constexpr int kDropCount = 10;
constexpr int kProbeCount = 54;
constexpr int kPageCount = 6;
/// Two cucumber slices, for the two eyes.
constexpr int kSliceCount = 2;

/// Pimples and the two sets of stray eyebrow hairs, index 0 to 5.
constexpr DesignPoint kPimplePoints[kSpotCount] = {{260, 474}, {324, 716}, {501, 722},
                                                   {507, 498}, {484, 385}, {298, 394}};
constexpr DesignPoint kLeftHairPoints[kSpotCount] = {{422, 649}, {447, 656}, {471, 666},
                                                     {505, 675}, {532, 670}, {552, 658}};
constexpr DesignPoint kRightHairPoints[kSpotCount] = {{356, 651}, {328, 658}, {299, 671},
                                                      {272, 671}, {249, 664}, {226, 653}};

/// Where the water drops appear after a rinse.
constexpr DesignPoint kDropPoints[kDropCount] = {{296, 713}, {371, 739}, {503, 736}, {391, 669},
                                                 {249, 504}, {325, 492}, {285, 423}, {465, 504},
                                                 {528, 516}, {494, 439}};

/// Probes over the face: left cheek (0-12), chin (13-17), right cheek (18-29), nose up to the
/// brows (30-34), forehead (35-53).
constexpr DesignPoint kProbePoints[kProbeCount] = {
    {294, 394}, {269, 419}, {254, 450}, {243, 485}, {239, 525}, {277, 520}, {315, 520}, {353, 521},
    {344, 493}, {316, 484}, {278, 487}, {291, 453}, {331, 457}, {320, 369}, {350, 347}, {383, 336},
    {416, 339}, {454, 355}, {481, 382}, {503, 416}, {522, 452}, {535, 487}, {546, 526}, {515, 518},
    {503, 481}, {471, 481}, {442, 488}, {441, 523}, {476, 519}, {486, 447}, {393, 497}, {393, 531},
    {393, 578}, {395, 626}, {392, 662}, {352, 676}, {299, 685}, {259, 691}, {286, 721}, {315, 738},
    {350, 755}, {394, 758}, {435, 752}, {469, 744}, {500, 725}, {526, 701}, {547, 676}, {491, 683},
    {451, 681}, {420, 676}, {348, 711}, {389, 726}, {393, 705}, {436, 716}};

/// Free eye points for the cucumber slices: left, right.
constexpr DesignPoint kLeftEyePoint = {284, 580};
constexpr DesignPoint kRightEyePoint = {495, 580};

/// Where the soap lays its foam, and where every reset (and the pink mask) leaves the cream.
constexpr DesignPoint kSoapMaskPoint = {389, 522};
constexpr DesignPoint kResetMaskPoint = {392, 532};

/// The hint arrow's spots for the dark-circle remover, and the burst after the last hair.
constexpr DesignPoint kLeftCircleHint = {330, 523};
constexpr DesignPoint kRightCircleHint = {530, 521};
constexpr DesignPoint kBrowBurstPoint = {389, 607};

/// One picture of the layout, drawn in this order.
struct PicturePlace {
  const char* file;
  DesignPoint at;
};

/// The character's picture stack, children of characterLayer, in drawing order (the body and
/// the lips are formatted with the chosen character and lips).
constexpr PicturePlace kEyeWhiteLeft = {"Char_White_1_1.png", {292, 579}};
constexpr PicturePlace kEyeWhiteRight = {"Char_White_1_2.png", {491, 579}};
constexpr PicturePlace kEyeBall = {"MV_EyeBall_Use_0.png", {395, 581}};
constexpr PicturePlace kBody = {"Char_Body_%d.png", {384, 512}};
constexpr PicturePlace kEyeBrow = {"MV_EyeBro_Use_0.png", {392, 652}};
constexpr PicturePlace kLips = {"MV_Lips_Use_%d.png", {393, 403}};
constexpr PicturePlace kHeadTowel = {"SV_Char_Towel.png", {394, 726}};
constexpr PicturePlace kDarkCircleLeft = {"Char_Black_CircleL.png", {286, 551}};
constexpr PicturePlace kDarkCircleRight = {"Char_Black_CircleL.png", {498, 552}};
constexpr PicturePlace kEyeDirtLeft = {"Spa_eye_Durt_L.png", {286, 551}};
constexpr PicturePlace kEyeDirtRight = {"Spa_eye_Durt_R.png", {498, 552}};
constexpr PicturePlace kNoseDirt = {"Char_DirtNose.png", {396, 503}};
constexpr PicturePlace kFaceDirtMask = {"Spa_dirty_mask.png", {381, 573}};
constexpr PicturePlace kFaceDotDirt = {"Spa_face_dotDurt.png", {393, 491}};

constexpr PicturePlace kBottomPanel = {"MV_Panel.png", {384, 89}};

/// Panel icons, by page.
constexpr PicturePlace kSoapStandIcon = {"SV_Pnl_SoapStand.png", {129, 100}};
constexpr PicturePlace kSoapIcon = {"SV_Pnl_Soap.png", {126, 115}};
constexpr PicturePlace kTowelIcon = {"SV_Pnl_Towel.png", {401, 97}};
constexpr PicturePlace kShowerIcon = {"SV_Pnl_Shower.png", {637, 168}};
constexpr PicturePlace kMaskBoxIcon = {"SV_Pnl_PinkBox.png", {158, 143}};
constexpr PicturePlace kMaskBrushIcon = {"SV_Pnl_PinkBrush.png", {194, 137}};
constexpr PicturePlace kPlateIcon = {"SV_Pnl_Plate.png", {370, 106}};
constexpr PicturePlace kCucumberIcons[2] = {{"SV_Pnl_Kakkumber.png", {329, 110}},
                                            {"SV_Pnl_Kakkumber.png", {405, 110}}};
constexpr PicturePlace kSteamerIcon = {"SV_Pnl_Steamer.png", {376, 152}};
constexpr PicturePlace kPimpleRemoverIcon = {"SV_Pnl_PimpleRemover.png", {400, 90}};
constexpr PicturePlace kBrowClipperIcon = {"SV_Pnl_EyeBroCutter.png", {214, 107}};
constexpr PicturePlace kCircleRemoverIcon = {"SV_Pnl_BlackCircle_Remover.png", {569, 96}};

}  // namespace spa
