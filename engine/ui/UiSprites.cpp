/*
 * Lays out and paints the built-in sprite atlas from shapes described by distance functions, which
 * are negative inside a shape. The constructor assigns cells, texture coordinates and draw
 * functions without painting; pixels appear on the first request for the atlas, either read back
 * from a kept file or painted cell by cell. Name lookups therefore work before any pixel exists.
 * Where to keep the file has to be set before that first request, since the result is settled
 * once.
 */
#include "engine/ui/UiSprites.h"

#include "engine/log/Log.h"
#include "engine/ui/SpriteAtlasFile.h"
#include "engine/ui/SpriteCell.h"
#include "engine/ui/SpriteShapes.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

namespace rk
{

namespace
{
using S = SpriteShapes;
using glm::vec2;
using glm::vec4;

// White leaves the image's tint unchanged when the two are multiplied.
constexpr vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// Shading greys: sprites are tinted by their image colour, so light and shadow are drawn as greys.
constexpr vec4 kShade{0.72f, 0.72f, 0.74f, 1.0f};
// The same dark blue as the default outline colour of Text.
constexpr vec4 kInk{0.09f, 0.11f, 0.24f, 1.0f};
// Margin kept free around every shape so mipmaps do not bleed between cells.
constexpr float kMargin = 3.0f;
// From one cell's corner to the next one's, and how many cells fit across the atlas.
constexpr int kCellPitch = UiSprites::kCellSize + UiSprites::kCellGap;
// One gap is taken off for the left edge; each pitch then brings the gap on its own right side.
// The division drops a cell that would not fit whole.
constexpr int kCellsPerRow = (UiSprites::kAtlasWidth - UiSprites::kCellGap) / kCellPitch;
// Nine-slice borders as a fraction of a cell, and the canvas units they are drawn at.
constexpr float kPanelBorder = 0.375f;
// Used as the corner size in canvas units, however large the rectangle is, until half of its width
// or height is smaller.
constexpr float kPanelBorderUnits = 60.0f;
// Half a cell from each end leaves no texture between the borders, so the middle of a pill
// stretches the circle's centre line.
constexpr float kPillBorder = 0.5f;
constexpr float kPillBorderUnits = 64.0f;

// The outermost coordinate a shape should reach, measured from the cell's centre, which is the
// origin of the drawing coordinates.
float Edge(const SpriteCell& cell)
{
    return cell.Half() - kMargin;
}

void DrawWhite(SpriteCell& cell)
{
    // The box extends one unit past the cell on each side, so the cell's outer pixels lie fully
    // inside it and get no soft edge.
    cell.Fill([&cell](vec2 p) { return S::Box(p, vec2(0.0f), vec2(cell.Half() + 1.0f), 0.0f); }, kWhite);
}

void DrawPanel(SpriteCell& cell)
{
    const float e = Edge(cell);
    cell.Fill([e](vec2 p) { return S::Box(p, vec2(0.0f), vec2(e), 40.0f); }, kWhite);
}

void DrawButton(SpriteCell& cell)
{
    // A raised key: a darker lip under a lighter face that brightens towards the top.
    const float e = Edge(cell);
    constexpr float kLip = 10.0f;
    // Both boxes are this high and sit 5 units below and above the centre. The lip covers -e to e
    // - 10 and the face -e + 10 to e, which leaves 10 units of lip showing at the bottom.
    const float faceHalfY = e - kLip * 0.5f;
    cell.Fill([e, faceHalfY](vec2 p)
              { return S::Box(p, vec2(0.0f, -kLip * 0.5f), vec2(e, faceHalfY), 40.0f); },
              kShade);
    cell.Fill([e, faceHalfY](vec2 p)
              { return S::Box(p, vec2(0.0f, kLip * 0.5f), vec2(e, faceHalfY), 40.0f); },
              [e](vec2 p)
              {
                  // Rises from 0.9 at the bottom edge to 1.0 at the top; the image colour
                  // multiplies it.
                  const float shade = 0.9f + 0.1f * glm::clamp((p.y + e) / (2.0f * e), 0.0f, 1.0f);
                  return vec4(glm::vec3(shade), 1.0f);
              });
}

void DrawCircle(SpriteCell& cell)
{
    const float e = Edge(cell);
    cell.Fill([e](vec2 p) { return S::Circle(p, vec2(0.0f), e); }, kWhite);
}

void DrawRing(SpriteCell& cell)
{
    const float e = Edge(cell);
    // The circle is pulled in by the band's width so that the ring stays within the edge.
    cell.Fill([e](vec2 p) { return S::Band(S::Circle(p, vec2(0.0f), e - 7.0f), 7.0f); }, kWhite);
}

float StarShape(vec2 p, vec2 c, float outer, float inner)
{
    // Five tips alternating with five notches; the start angle of 90 degrees points the first tip
    // upwards. The 2 units subtracted below grow the shape, so a tip ends 2 units beyond the outer
    // radius.
    std::array<vec2, 10> points{};
    S::StarPoints(c, outer, inner, 5, 90.0f, points);
    // Slightly rounded tips read softer at small sizes.
    return S::Polygon(p, points) - 2.0f;
}

void DrawCoin(SpriteCell& cell)
{
    const float e = Edge(cell);
    const vec4 rim{0.80f, 0.47f, 0.05f, 1.0f};
    const vec4 edgeGold{0.96f, 0.66f, 0.10f, 1.0f};
    const vec4 face{1.0f, 0.82f, 0.22f, 1.0f};
    const vec4 starShadow{0.85f, 0.55f, 0.06f, 1.0f};
    const vec4 starFace{1.0f, 0.93f, 0.55f, 1.0f};
    // Layers are painted from back to front, each later one covering part of those before it.
    cell.Fill([e](vec2 p) { return S::Circle(p, vec2(0.0f), e); }, rim);
    // Raised by 3 and 6 units smaller in radius, this disc leaves 3 units of rim at the top and 9
    // at the bottom, which makes the coin look thick.
    cell.Fill([e](vec2 p) { return S::Circle(p, vec2(0.0f, 3.0f), e - 6.0f); }, edgeGold);
    cell.Fill([e](vec2 p) { return S::Circle(p, vec2(0.0f, 2.0f), e - 14.0f); },
              [face, e](vec2 p)
              {
                  // Lit from the top left.
                  const float light = 0.9f + 0.1f * glm::clamp((p.y - p.x) / (2.0f * e) + 0.5f, 0.0f, 1.0f);
                  // The light factor is 0.95 at the centre and reaches 1.0 towards the top left.
                  // It scales the colour alone, so the face stays opaque.
                  return vec4(light * glm::vec3(face), 1.0f);
              });
    // Offset from the star face by 2.5 to the right and 3 down, so a sliver stays visible once the
    // face covers it.
    cell.Fill([](vec2 p) { return StarShape(p, vec2(1.5f, -1.0f), 34.0f, 15.0f); }, starShadow);
    cell.Fill([](vec2 p) { return StarShape(p, vec2(-1.0f, 2.0f), 34.0f, 15.0f); }, starFace);
}

void DrawStar(SpriteCell& cell)
{
    const float e = Edge(cell);
    // A five-pointed star reaches its full radius above its centre but only about 0.81 of it
    // below. Moving it down by 4 balances that and puts the rounded top tip at e - 2.
    cell.Fill([e](vec2 p) { return StarShape(p, vec2(0.0f, -4.0f), e, e * 0.45f); }, kWhite);
}

void DrawStarOutline(SpriteCell& cell)
{
    // The unlit star: only a rim along the star's edge, so it reads as an empty slot for the lit one.
    constexpr float kRim = 7.0f;
    // Shrunk by the rim width because the band also extends outwards from the star's edge.
    const float e = Edge(cell) - kRim;
    cell.Fill([e](vec2 p) { return S::Band(StarShape(p, vec2(0.0f, -4.0f), e, e * 0.45f), kRim); }, kWhite);
}

// The parts are merged into one distance, so the outlined fill draws a single rim around the whole
// hand and no lines where parts overlap.
float HandShape(vec2 p)
{
    // A gloved hand pointing up: index finger, fist of folded fingers, thumb and cuff.
    float d = S::Segment(p, vec2(-10.0f, 2.0f), vec2(-10.0f, 44.0f), 11.0f);
    d = S::Union(d, S::Box(p, vec2(4.0f, -18.0f), vec2(27.0f, 22.0f), 13.0f));
    // Knuckles at x 6, 16 and 26; they reach y 11, which is 7 units above the top of the fist at y
    // 4.
    for (int i = 0; i < 3; ++i)
        d = S::Union(d, S::Circle(p, vec2(6.0f + 10.0f * static_cast<float>(i), 2.0f), 9.0f));
    d = S::Union(d, S::Segment(p, vec2(-26.0f, -12.0f), vec2(-16.0f, -30.0f), 10.0f));
    return d;
}

void DrawFinger(SpriteCell& cell)
{
    const vec4 cuff{0.86f, 0.88f, 0.92f, 1.0f};
    // Drawn before the hand, whose lower edge overlaps the cuff's top by 2 units and hides the
    // join.
    cell.FillOutlined([](vec2 p) { return S::Box(p, vec2(4.0f, -47.0f), vec2(22.0f, 9.0f), 4.0f); }, cuff,
                      5.0f, kInk);
    cell.FillOutlined(HandShape, kWhite, 5.0f, kInk);
    // Creases between the folded fingers.
    for (int i = 0; i < 2; ++i)
    {
        // Gives x 11 and 21, halfway between neighbouring knuckles, so these values must move with
        // the circles in the hand shape.
        const float x = 11.0f + 10.0f * static_cast<float>(i);
        cell.Fill([x](vec2 p) { return S::Segment(p, vec2(x, -2.0f), vec2(x, -12.0f), 1.4f); }, kInk);
    }
}

void DrawLogo(SpriteCell& cell)
{
    const vec4 swoosh{1.0f, 0.55f, 0.12f, 1.0f};
    const vec4 swooshLight{1.0f, 0.8f, 0.2f, 1.0f};
    // The swoosh: a crescent sweeping under the ball.
    cell.Fill(
        [](vec2 p)
        {
            // The smaller circle is shifted up and right by 10 each way, so the remaining crescent
            // is thickest at the lower left, about 20 units, and vanishes at the upper right.
            const float crescent =
                S::Subtract(S::Circle(p, vec2(2.0f, 4.0f), 56.0f), S::Circle(p, vec2(12.0f, 14.0f), 50.0f));
            // Cut below the ball's top so the horns end beside it, not over it.
            return S::Intersect(crescent, S::HalfPlane(p, vec2(0.0f, 30.0f), vec2(0.35f, 1.0f)));
        },
        [swoosh, swooshLight](vec2 p)
        { return glm::mix(swoosh, swooshLight, glm::clamp((p.x + 60.0f) / 120.0f, 0.0f, 1.0f)); });
    const vec2 ball{6.0f, 12.0f};
    constexpr float kBall = 40.0f;
    cell.FillOutlined([ball](vec2 p) { return S::Circle(p, ball, kBall); }, kWhite, 4.0f, kInk);
    // Panels: a centre pentagon and five cut ones at the rim.
    std::array<vec2, 5> pentagon{};
    for (int i = 0; i < 5; ++i)
    {
        // Corners are 72 degrees apart, beginning straight up.
        const float angle = glm::radians(90.0f + 72.0f * static_cast<float>(i));
        pentagon[static_cast<std::size_t>(i)] = ball + 14.0f * vec2(std::cos(angle), std::sin(angle));
    }
    cell.Fill([pentagon](vec2 p) { return S::Polygon(p, pentagon); }, kInk);
    for (int i = 0; i < 5; ++i)
    {
        // The extra 36 degrees is half a step, which turns the rim patches towards the pentagon's
        // flat sides instead of its corners.
        const float angle = glm::radians(90.0f + 36.0f + 72.0f * static_cast<float>(i));
        const vec2 at = ball + 40.0f * vec2(std::cos(angle), std::sin(angle));
        // The patch centres lie on the ball's edge, so the intersection keeps just the part of
        // each circle that is inside the ball.
        cell.Fill([at, ball](vec2 p)
                  { return S::Intersect(S::Circle(p, at, 12.0f), S::Circle(p, ball, kBall)); },
                  kInk);
    }
}

float PhoneShape(vec2 p)
{
    return S::Band(S::Box(p, vec2(0.0f), vec2(20.0f, 34.0f), 8.0f), 4.5f);
}

// The side is 1 for arcs on the right and -1 for the left. The huge starting distance means "no
// shape yet" and loses to the first union.
float WaveShape(vec2 p, float side)
{
    // Two short arcs beside the phone.
    float d = 1e9f;
    for (float radius : {32.0f, 44.0f})
    {
        const float arc = S::Band(S::Circle(p, vec2(0.0f), radius), 3.5f);
        // Two half-planes through the centre keep the points where |y| is below 0.6 times x on the
        // chosen side: at x 30 that is y from -18 to 18.
        const float wedge = S::Intersect(S::HalfPlane(p, vec2(0.0f), vec2(-side * 0.6f, 1.0f)),
                                         S::HalfPlane(p, vec2(0.0f), vec2(-side * 0.6f, -1.0f)));
        d = S::Union(d, S::Intersect(arc, wedge));
    }
    return d;
}

float Slash(vec2 p, float e)
{
    return S::Segment(p, vec2(-e * 0.8f, e * 0.8f), vec2(e * 0.8f, -e * 0.8f), 6.0f);
}

// Draws `icon` as the "on" sprite, or crossed out by a slash with a gap around it as the "off" one.
void DrawSwitchIcon(SpriteCell& cell, const SpriteCell::Distance& icon, bool off)
{
    const float e = Edge(cell);
    if (!off)
    {
        cell.Fill(icon, kWhite);
        return;
    }
    // Subtracting 6 from the slash's distance widens it by 6 on each side. That wider shape is cut
    // out of the icon, and the slash drawn next at its own width leaves the gap clear.
    cell.Fill([&icon, e](vec2 p) { return S::Subtract(icon(p), Slash(p, e) - 6.0f); }, kWhite);
    cell.Fill([e](vec2 p) { return Slash(p, e); }, kWhite);
}

float VibrationShape(vec2 p)
{
    float d = PhoneShape(p);
    d = S::Union(d, S::Segment(p, vec2(-6.0f, -24.0f), vec2(6.0f, -24.0f), 3.0f));
    d = S::Union(d, WaveShape(p, 1.0f));
    return S::Union(d, WaveShape(p, -1.0f));
}

float MusicShape(vec2 p)
{
    // Two beamed eighth notes.
    auto head = [p](vec2 c)
    {
        // Rotating the sample point by -25 degrees tilts the ellipse by 25 degrees the other way,
        // raising the right end of the note head.
        const vec2 q = p - c;
        const float cs = std::cos(glm::radians(-25.0f));
        const float sn = std::sin(glm::radians(-25.0f));
        const vec2 r{q.x * cs - q.y * sn, q.x * sn + q.y * cs};
        // Dividing by the radii turns the ellipse into a unit circle, and the factor 10 brings the
        // result back to roughly cell units. The edge is exact, but distances away from it are
        // approximate: (28, 0) gives 10 where the true distance is 14.
        return (glm::length(r / vec2(14.0f, 10.0f)) - 1.0f) * 10.0f;
    };
    float d = S::Union(head(vec2(-22.0f, -30.0f)), head(vec2(24.0f, -22.0f)));
    // The stem starts at the head's centre height and ends within the beam, so no seam shows. The
    // beam's ends at x -13 and 40 match the outer sides of the two stems.
    d = S::Union(d, S::Box(p, vec2(-9.5f, 4.0f), vec2(3.5f, 34.0f), 1.0f));
    d = S::Union(d, S::Box(p, vec2(36.5f, 12.0f), vec2(3.5f, 34.0f), 1.0f));
    const std::array<vec2, 4> beam{vec2(-13.0f, 30.0f), vec2(40.0f, 40.0f), vec2(40.0f, 54.0f),
                                   vec2(-13.0f, 44.0f)};
    return S::Union(d, S::Polygon(p, beam));
}

float SpeakerShape(vec2 p)
{
    const std::array<vec2, 6> body{vec2(-44.0f, -14.0f), vec2(-26.0f, -14.0f), vec2(-4.0f, -36.0f),
                                   vec2(-4.0f, 36.0f),   vec2(-26.0f, 14.0f),  vec2(-44.0f, 14.0f)};
    return S::Polygon(p, body) - 3.0f;
}

float SoundOnShape(vec2 p)
{
    float d = SpeakerShape(p);
    for (float radius : {20.0f, 36.0f})
    {
        const vec2 c{-6.0f, 0.0f};
        const float arc = S::Band(S::Circle(p, c, radius), 4.0f);
        // Limits the rings to an opening on the right of the speaker, where |y| is below 0.7 times
        // the distance in x from their centre.
        const float wedge =
            S::Intersect(S::HalfPlane(p, c, vec2(-0.7f, 1.0f)), S::HalfPlane(p, c, vec2(-0.7f, -1.0f)));
        d = S::Union(d, S::Intersect(arc, wedge));
    }
    return d;
}

float SoundOffShape(vec2 p)
{
    float d = SpeakerShape(p);
    // The cross is part of this shape, which is why the sprite table draws it without the slash
    // used for the other "off" icons.
    d = S::Union(d, S::Segment(p, vec2(14.0f, -16.0f), vec2(44.0f, 16.0f), 5.0f));
    return S::Union(d, S::Segment(p, vec2(14.0f, 16.0f), vec2(44.0f, -16.0f), 5.0f));
}

void DrawGear(SpriteCell& cell)
{
    cell.Fill(
        [](vec2 p)
        {
            float d = S::Circle(p, vec2(0.0f), 40.0f);
            for (int i = 0; i < 8; ++i)
            {
                const float angle = glm::radians(45.0f * static_cast<float>(i));
                const vec2 axis{std::cos(angle), std::sin(angle)};
                // Expresses the point in the tooth's own frame, along and across its axis, so one
                // upright box serves for the eight directions. The box covers 34 to 58 along the
                // axis and thus starts inside the disc of radius 40.
                const vec2 local{glm::dot(p, axis), glm::dot(p, vec2(-axis.y, axis.x))};
                d = S::Union(d, S::Box(local, vec2(46.0f, 0.0f), vec2(12.0f, 10.0f), 3.0f));
            }
            return S::Subtract(d, S::Circle(p, vec2(0.0f), 17.0f));
        },
        kWhite);
}

void DrawClose(SpriteCell& cell)
{
    // The strokes are 12 units thick to each side of their line, so ends pulled in by 14 stay 2
    // units inside the edge.
    const float e = Edge(cell) - 14.0f;
    cell.Fill(
        [e](vec2 p)
        {
            return S::Union(S::Segment(p, vec2(-e, -e), vec2(e, e), 12.0f),
                            S::Segment(p, vec2(-e, e), vec2(e, -e), 12.0f));
        },
        kWhite);
}

void DrawPlay(SpriteCell& cell)
{
    const std::array<vec2, 3> triangle{vec2(-28.0f, -42.0f), vec2(44.0f, 0.0f), vec2(-28.0f, 42.0f)};
    // The subtracted 8 grows the triangle and rounds its corners, taking its right tip from x 44
    // to 52.
    cell.Fill([&triangle](vec2 p) { return S::Polygon(p, triangle) - 8.0f; }, kWhite);
}

void DrawRays(SpriteCell& cell)
{
    const float e = Edge(cell);
    constexpr int kRays = 12;
    cell.Fill(
        [e](vec2 p)
        {
            // Wedges: the angular distance to the nearest ray centre, turned into pixels at this radius.
            const float sector = glm::radians(360.0f / kRays);
            const float angle = std::atan2(p.y, p.x);
            // The signed remainder measures from the nearest multiple of 30 degrees: an angle of
            // 40 degrees gives 10. A quarter sector is 7.5 degrees, so that point lies 2.5 degrees
            // outside its ray, and rays and gaps are 15 degrees wide each.
            const float offset = std::abs(std::remainder(angle, sector));
            const float wedge = (offset - sector * 0.25f) * glm::length(p);
            return S::Intersect(wedge, S::Circle(p, vec2(0.0f), e));
        },
        [e](vec2 p)
        {
            // Alpha goes from 1 at the centre through 0.275 at half the radius to 0 at the edge.
            const float fade = 1.0f - glm::clamp(glm::length(p) / e, 0.0f, 1.0f);
            return vec4(1.0f, 1.0f, 1.0f, fade * fade * 0.9f + 0.1f * fade);
        });
}

void DrawKnob(SpriteCell& cell)
{
    const float e = Edge(cell);
    // A soft shadow under a white disc.
    cell.Fill([e](vec2 p) { return S::Circle(p, vec2(0.0f, -5.0f), e - 6.0f) - 4.0f; },
              [e](vec2 p)
              {
                  // Counts from radius e - 10, where the shadow has alpha 0.3. At the shape's rim,
                  // 8 units further out, it is down to 0.06.
                  const float d = glm::length(p - vec2(0.0f, -5.0f)) - (e - 10.0f);
                  return vec4(0.0f, 0.0f, 0.0f, 0.3f * glm::clamp(1.0f - d / 10.0f, 0.0f, 1.0f));
              });
    cell.Fill([e](vec2 p) { return S::Circle(p, vec2(0.0f, 1.0f), e - 8.0f); }, kWhite);
}

void DrawTrack(SpriteCell& cell)
{
    const float e = Edge(cell);
    // A full circle, like the "Circle" sprite; the half-cell borders in the sprite table turn it
    // into a pill when it is stretched.
    cell.Fill([e](vec2 p) { return S::Circle(p, vec2(0.0f), e); }, kWhite);
}
} // namespace

namespace
{
// Where the painted atlas is kept, and the build's key; an empty folder keeps nothing.
std::pair<std::filesystem::path, std::uint64_t>& KeptAtlas()
{
    // Created on first use with an empty folder and key 0, which means nothing is read or written
    // until a folder is set.
    static std::pair<std::filesystem::path, std::uint64_t> kept;
    return kept;
}
} // namespace

const UiSprites& UiSprites::Instance()
{
    // Built once on the first call; the language makes concurrent first callers wait for it.
    static const UiSprites sprites;
    return sprites;
}

UiSprites::UiSprites()
{
    // The table order decides the cells, so a sprite added at the end leaves the cell origins of
    // the others where they are.
    const struct
    {
        const char* name;
        float border;
        float borderUnits;
        std::function<void(SpriteCell&)> draw;
    } sprites[] = {
        {"Panel", kPanelBorder, kPanelBorderUnits, DrawPanel},
        {"Button", kPanelBorder, kPanelBorderUnits, DrawButton},
        {"Circle", 0.0f, 0.0f, DrawCircle},
        {"Ring", 0.0f, 0.0f, DrawRing},
        {"Coin", 0.0f, 0.0f, DrawCoin},
        {"Star", 0.0f, 0.0f, DrawStar},
        {"Finger", 0.0f, 0.0f, DrawFinger},
        {"Logo", 0.0f, 0.0f, DrawLogo},
        {"VibrationOn", 0.0f, 0.0f, [](SpriteCell& c) { DrawSwitchIcon(c, VibrationShape, false); }},
        {"VibrationOff", 0.0f, 0.0f, [](SpriteCell& c) { DrawSwitchIcon(c, VibrationShape, true); }},
        {"MusicOn", 0.0f, 0.0f, [](SpriteCell& c) { DrawSwitchIcon(c, MusicShape, false); }},
        {"MusicOff", 0.0f, 0.0f, [](SpriteCell& c) { DrawSwitchIcon(c, MusicShape, true); }},
        {"SoundOn", 0.0f, 0.0f, [](SpriteCell& c) { DrawSwitchIcon(c, SoundOnShape, false); }},
        {"SoundOff", 0.0f, 0.0f, [](SpriteCell& c) { DrawSwitchIcon(c, SoundOffShape, false); }},
        {"Settings", 0.0f, 0.0f, DrawGear},
        {"Close", 0.0f, 0.0f, DrawClose},
        {"Play", 0.0f, 0.0f, DrawPlay},
        {"Rays", 0.0f, 0.0f, DrawRays},
        {"Knob", 0.0f, 0.0f, DrawKnob},
        {"Track", kPillBorder, kPillBorderUnits, DrawTrack},
        {"StarOutline", 0.0f, 0.0f, DrawStarOutline},
    };
    // The white block and a cell per sprite, row by row, with a gap under the last row.
    const int rows = (1 + static_cast<int>(std::size(sprites)) + kCellsPerRow - 1) / kCellsPerRow;
    // The row count above rounds up: 22 cells at, say, 7 per row give (22 + 6) / 7 = 4 rows. The
    // height must be set before the first texture coordinate is computed, as those are divided by
    // it.
    m_AtlasHeight = kCellGap + rows * kCellPitch;
    const glm::ivec2 whiteCell = NextCell();
    m_Paintings.push_back({whiteCell, DrawWhite});
    // Sampling well inside the block keeps filtered neighbours out of plain shapes.
    m_WhiteUv = CellUv(whiteCell, 16.0f);
    for (const auto& sprite : sprites)
    {
        const glm::ivec2 origin = NextCell();
        m_Paintings.push_back({origin, sprite.draw});
        m_Sprites.push_back({sprite.name, CellUv(origin), sprite.border, sprite.borderUnits});
    }
}

void UiSprites::KeepPaintedIn(const std::filesystem::path& folder, std::uint64_t key)
{
    // Has no effect on an atlas that was already requested. The kept file is asked for by key and
    // atlas size alone, so changed drawing code needs a new key to be noticed.
    KeptAtlas() = {folder, key};
}

const Image& UiSprites::Atlas() const
{
    // Runs the work once even when several threads ask together; the others wait here until the
    // pixels are complete.
    std::call_once(m_Painted, [this] { ReadOrPaint(); });
    return m_Atlas;
}

void UiSprites::ReadOrPaint() const
{
    const auto& [folder, key] = KeptAtlas();
    if (folder.empty() || key == 0)
    {
        Paint();
        return;
    }
    if (std::optional<Image> kept = SpriteAtlasFile::Read(folder, key, {kAtlasWidth, m_AtlasHeight}))
    {
        m_Atlas = std::move(*kept);
        return;
    }
    // Reached when no matching file could be read. The painted image stays in memory, so a failed
    // write costs a warning and another painting in a later run.
    Paint();
    if (!SpriteAtlasFile::Write(folder, key, m_Atlas))
        RK_LOG_WARN("UI sprites: cannot keep the painted atlas in {}", folder.string());
}

void UiSprites::Paint() const
{
    // Transparent pixels are white, so filtering at shape edges never darkens the tinted sprites.
    m_Atlas = Image(kAtlasWidth, m_AtlasHeight, glm::u8vec4(255, 255, 255, 0));
    for (const Painting& painting : m_Paintings)
    {
        SpriteCell cell(m_Atlas, painting.origin, kCellSize);
        painting.draw(cell);
    }
}

const UiSprites::Sprite* UiSprites::Find(std::string_view name) const
{
    // Names must match exactly, including case. The result points into the sprite list, so it is
    // valid as long as this object is.
    for (const Sprite& sprite : m_Sprites)
        if (sprite.name == name)
            return &sprite;
    return nullptr;
}

glm::ivec2 UiSprites::NextCell()
{
    // Cells fill a row from left to right before the next row starts. With 7 per row, cell 9 lands
    // in column 2 of row 1, and cell 0 starts one gap in from both edges.
    const glm::ivec2 origin =
        glm::ivec2(kCellGap) + glm::ivec2(m_NextCell % kCellsPerRow, m_NextCell / kCellsPerRow) * kCellPitch;
    ++m_NextCell;
    return origin;
}

glm::vec4 UiSprites::CellUv(glm::ivec2 origin, float inset) const
{
    const glm::vec2 atlas(static_cast<float>(kAtlasWidth), static_cast<float>(m_AtlasHeight));
    // The inset in pixels moves both corners inwards, so the result covers the cell less that
    // margin on each side, as left, top, right and bottom shares of the atlas.
    const glm::vec2 min = (glm::vec2(origin) + inset) / atlas;
    const glm::vec2 max = (glm::vec2(origin) + static_cast<float>(kCellSize) - inset) / atlas;
    return {min.x, min.y, max.x, max.y};
}

} // namespace rk
