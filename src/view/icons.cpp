/*
 * Draws small pictures in code from discs, boxes, triangles and arcs, so an id needs no image
 * behind it. draw_icon lowers the id, wraps the target rectangle in a Pen and hands it with the
 * tint to the first function in kFigures whose word the id contains; ids that begin with "emoji"
 * go to face instead. The drawings paint from back to front, so the order of their calls decides
 * what covers what. names_lock searches the same table and background_colours a second one, both
 * by fragment too. Nothing is kept between calls.
 */
#include "view/icons.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

namespace view {

namespace {

using engine::Colour;
constexpr float kPi = 3.14159265f;
constexpr Colour kShadow{10, 8, 30, 80};
constexpr Colour kInk{30, 24, 40, 255};
constexpr Colour kWhite{255, 255, 255, 255};

// Turns a drawing's own coordinates into pixels, so that one set of numbers serves at any size. It
// holds a reference to the Shapes it draws on and must not outlive it.
struct Pen {
  Shapes& s;
  PixelRect r;
  // d is the shorter side, which keeps figures unstretched: in a 200 by 100 rectangle d is 100,
  // and the picture stands in the middle with 50 pixels free on either side.
  float d, cx, cy;
  float turn = 0;  // radians, clockwise on screen
  Pen(Shapes& shapes, PixelRect rect)
      : s(shapes),
        r(rect),
        d(std::min(rect.w, rect.h)),
        cx(rect.x + rect.w / 2),
        cy(rect.y + rect.h / 2) {}
  // Points and sizes in shares of the picture's size, from its centre.
  float x(float u) const { return cx + u * d; }
  // v grows downwards like the pixels, so negative values lie above the centre.
  float y(float v) const { return cy + v * d; }
  void disc(float u, float v, float radius, Colour c, float soft = 0) {
    s.disc(x(u), y(v), radius * d, c, soft * d);
  }
  // u and v give the box's centre, not its corner: with d = 100 a width of 0.5 is 50 pixels,
  // starting 25 left of that point.
  void box(float u, float v, float w, float h, float radius, Colour c) {
    s.rounded({x(u) - w * d / 2, y(v) - h * d / 2, w * d, h * d}, radius * d, c);
  }
  void tri(float u0, float v0, float u1, float v1, float u2, float v2, Colour c) {
    Point p[3] = {{x(u0), y(v0)}, {x(u1), y(v1)}, {x(u2), y(v2)}};
    s.polygon(p, 3, c);
  }
  // Angles are in radians and, as y points down, grow clockwise from the right: pi to 2 pi is the
  // upper half of a ring, 0 to pi the lower.
  void arc(float u, float v, float radius, float thick, float a0, float a1, Colour c) {
    s.arc(x(u), y(v), radius * d, thick * d, a0, a1, c);
  }
  void shadow() { disc(0, 0.05f, 0.46f, kShadow, 0.05f); }
};

// Low-saturation tints mean "not yet won": the drawing is shown greyed.
Colour tinted(Colour natural, Colour tint) {
  // The spread between the strongest and weakest channel stands for saturation. A tint of 120,
  // 120, 130 has a spread of 10 and greys the drawing if it is dark enough; 255, 80, 80 has 175
  // and leaves the natural colours. The luminance test keeps very light tints, which also have
  // little spread, from greying anything.
  int sat = std::max({tint.r, tint.g, tint.b}) - std::min({tint.r, tint.g, tint.b});
  bool grey = sat < 30 && luminance(tint) < 0.85f;
  Colour out = grey ? mix(natural, Colour{120, 120, 130, natural.a}, 0.8f) : natural;
  // The two alphas multiply, so a fading tint fades the translucent parts in proportion: 70 under
  // a tint alpha of 128 gives 70 * 128 / 255 = 35.
  out.a = static_cast<std::uint8_t>(out.a * tint.a / 255);
  return out;
}

// Draws both eyes, spread to either side of the middle. The glints shift up and to the right in
// both, as if lit from one side, and at 0.35 of the eye's size they stay inside the dark disc.
void eyes(Pen& p, float spread, float v, float size, Colour tint) {
  p.disc(-spread, v, size, tinted(kInk, tint));
  p.disc(spread, v, size, tinted(kInk, tint));
  p.disc(-spread + size * 0.35f, v - size * 0.35f, size * 0.35f, tinted(kWhite, tint));
  p.disc(spread + size * 0.35f, v - size * 0.35f, size * 0.35f, tinted(kWhite, tint));
}

void bomb(Pen& p, Colour t) {
  p.shadow();
  p.disc(0, 0.08f, 0.38f, tinted({45, 45, 60, 255}, t));
  // The gleam is white at alpha 70, so the body shows through it; tinted keeps that alpha even
  // when it greys the colour.
  p.disc(-0.12f, -0.04f, 0.1f, tinted({255, 255, 255, 70}, t));
  p.box(0.18f, -0.3f, 0.14f, 0.12f, 0.03f, tinted({90, 90, 100, 255}, t));
  p.arc(0.32f, -0.36f, 0.1f, 0.04f, kPi, 1.6f * kPi, tinted({160, 120, 70, 255}, t));
  p.disc(0.38f, -0.44f, 0.07f, tinted({255, 170, 40, 255}, t), 0.03f);
}

void dino(Pen& p, Colour t) {
  Colour skin = tinted({90, 190, 90, 255}, t);
  p.shadow();
  for (float u : {-0.22f, 0.0f, 0.22f})
    p.tri(u - 0.1f, -0.28f, u + 0.1f, -0.28f, u, -0.48f, tinted({60, 150, 70, 255}, t));
  // The head comes after the spikes and hides their lower parts; the middle tip at -0.48 stands
  // clear of the head's top edge at -0.38.
  p.disc(0, 0.02f, 0.4f, skin);
  p.box(0, 0.2f, 0.5f, 0.2f, 0.08f, tinted({150, 220, 140, 255}, t));
  eyes(p, 0.15f, -0.08f, 0.07f, t);
}

void panda(Pen& p, Colour t) {
  Colour black = tinted({35, 35, 45, 255}, t);
  p.shadow();
  p.disc(-0.3f, -0.3f, 0.14f, black);
  p.disc(0.3f, -0.3f, 0.14f, black);
  // Over the ears, so that only their outer parts show, and under the eye patches, which need the
  // white behind them.
  p.disc(0, 0.02f, 0.4f, tinted({250, 250, 250, 255}, t));
  p.disc(-0.15f, -0.03f, 0.11f, black);
  p.disc(0.15f, -0.03f, 0.11f, black);
  p.disc(-0.15f, -0.05f, 0.04f, tinted(kWhite, t));
  p.disc(0.15f, -0.05f, 0.04f, tinted(kWhite, t));
  p.disc(0, 0.15f, 0.06f, black);
}

void penguin(Pen& p, Colour t) {
  p.shadow();
  p.disc(0, 0.02f, 0.42f, tinted({40, 50, 80, 255}, t));
  p.disc(0, 0.1f, 0.3f, tinted({250, 250, 250, 255}, t));
  eyes(p, 0.12f, -0.02f, 0.06f, t);
  p.tri(-0.08f, 0.08f, 0.08f, 0.08f, 0, 0.2f, tinted({255, 160, 40, 255}, t));
}

void tiger(Pen& p, Colour t) {
  Colour fur = tinted({245, 150, 40, 255}, t), stripe = tinted({60, 40, 30, 255}, t);
  p.shadow();
  p.disc(-0.28f, -0.3f, 0.12f, fur);
  p.disc(0.28f, -0.3f, 0.12f, fur);
  p.disc(0, 0.02f, 0.4f, fur);
  p.tri(-0.06f, -0.38f, 0.06f, -0.38f, 0, -0.2f, stripe);
  p.tri(-0.4f, 0, -0.25f, -0.04f, -0.4f, 0.08f, stripe);
  p.tri(0.4f, 0, 0.25f, -0.04f, 0.4f, 0.08f, stripe);
  p.disc(0, 0.16f, 0.14f, tinted({255, 235, 210, 255}, t));
  eyes(p, 0.14f, -0.06f, 0.06f, t);
  p.disc(0, 0.1f, 0.04f, stripe);
}

void elephant(Pen& p, Colour t) {
  Colour skin = tinted({150, 160, 180, 255}, t);
  p.shadow();
  p.disc(-0.32f, -0.02f, 0.2f, tinted({130, 140, 165, 255}, t));
  p.disc(0.32f, -0.02f, 0.2f, tinted({130, 140, 165, 255}, t));
  p.disc(0, 0, 0.32f, skin);
  // The trunk runs from 0.14 to 0.46 while the head ends at 0.32. Sharing the head's colour, the
  // two join without a seam.
  p.box(0, 0.3f, 0.14f, 0.32f, 0.07f, skin);
  eyes(p, 0.13f, -0.06f, 0.05f, t);
}

void lion(Pen& p, Colour t) {
  p.shadow();
  // The mane is a larger disc behind the face: 0.46 against 0.3 leaves a broad ring showing.
  p.disc(0, 0.02f, 0.46f, tinted({190, 100, 40, 255}, t));
  p.disc(0, 0.04f, 0.3f, tinted({250, 200, 90, 255}, t));
  eyes(p, 0.11f, -0.02f, 0.05f, t);
  p.tri(-0.06f, 0.1f, 0.06f, 0.1f, 0, 0.17f, tinted({120, 60, 30, 255}, t));
}

void face(Pen& p, std::string_view mood, Colour c) {
  // Alpha 0 stands for "no tint given" and selects the drawing's own colour. The other drawings
  // that test c.a follow the same rule.
  Colour skin = c.a == 0 ? Colour{255, 214, 0, 255} : c;
  p.shadow();
  p.disc(0, 0, 0.46f, skin);
  p.disc(0, 0, 0.4f, shade(skin, 1.08f));
  if (mood == "cool") {
    p.box(0, -0.08f, 0.56f, 0.14f, 0.05f, kInk);
  } else {
    p.disc(-0.15f, -0.1f, 0.06f, kInk);
    p.disc(0.15f, -0.1f, 0.06f, kInk);
  }
  // A frown is the upper part of a ring centred low, at 0.28; the smile is the lower part of one
  // centred at 0.06. A mood not named here, or an empty one, gets the smile and plain eyes.
  if (mood == "sad")
    p.arc(0, 0.28f, 0.16f, 0.05f, 1.15f * kPi, 1.85f * kPi, kInk);
  else if (mood == "wow")
    p.disc(0, 0.17f, 0.08f, kInk);
  else
    p.arc(0, 0.06f, 0.18f, 0.05f, 0.15f * kPi, 0.85f * kPi, kInk);
}

void arrow_down(Pen& p, Colour c) {
  Colour fill = c.a == 0 ? Colour{255, 235, 59, 255} : c;
  p.box(0, -0.2f, 0.26f, 0.45f, 0.06f, fill);
  p.tri(-0.4f, 0, 0.4f, 0, 0, 0.45f, fill);
}

// The tick is built from two four-cornered strokes that share the edge from (-0.08, 0.22) to (0,
// 0.08). Move those two points in both arrays together, or the strokes come apart.
void tick_mark(Pen& p) {
  Point a[4] = {{p.x(-0.3f), p.y(0)},
                {p.x(-0.18f), p.y(-0.12f)},
                {p.x(0), p.y(0.08f)},
                {p.x(-0.08f), p.y(0.22f)}};
  p.s.polygon(a, 4, kWhite);
  Point b[4] = {{p.x(-0.08f), p.y(0.22f)},
                {p.x(0), p.y(0.08f)},
                {p.x(0.22f), p.y(-0.22f)},
                {p.x(0.32f), p.y(-0.1f)}};
  p.s.polygon(b, 4, kWhite);
}

void tick(Pen& p, Colour c) {
  p.disc(0, 0, 0.48f, c.a == 0 ? Colour{80, 200, 90, 255} : c);
  tick_mark(p);
}

void gift(Pen& p, Colour c) {
  Colour paper = c.a == 0 ? Colour{230, 90, 120, 255} : c, ribbon{255, 215, 70, 255};
  p.box(0, 0.16f, 0.74f, 0.6f, 0.06f, kShadow);
  p.box(0, 0.12f, 0.72f, 0.56f, 0.06f, paper);
  // The lid is wider than the box, 0.84 against 0.72, and overlaps its top edge; the ribbon goes
  // over both.
  p.box(0, -0.2f, 0.84f, 0.2f, 0.05f, shade(paper, 1.12f));
  p.box(0, 0.02f, 0.14f, 0.8f, 0.02f, ribbon);
  p.disc(-0.12f, -0.36f, 0.1f, ribbon);
  p.disc(0.12f, -0.36f, 0.1f, ribbon);
}

void combo(Pen& p, Colour c) {
  Colour fill = c.a == 0 ? Colour{255, 150, 40, 255} : c;
  Point pts[16];
  for (int i = 0; i < 16; ++i) {
    // Sixteen points alternate between radius 0.5 and 0.36, giving eight spikes.
    float a = i * 2 * kPi / 16, rr = (i % 2 ? 0.36f : 0.5f) * p.d;
    // The burst stretches to fill its rectangle, unlike figures placed by Pen's shares: at 200 by
    // 100 the rightmost point lies 0.5 * 100 * 200 / 100 = 100 pixels from the centre, exactly the
    // half width.
    pts[i] = {p.cx + rr * std::cos(a) * p.r.w / p.d, p.cy + rr * std::sin(a) * p.r.h / p.d};
  }
  for (int i = 0; i < 16; ++i) {
    // The modulo closes the ring: the last triangle joins point 15 to point 0.
    Point tri[3] = {{p.cx, p.cy}, pts[i], pts[(i + 1) % 16]};
    p.s.polygon(tri, 3, fill);
  }
}

void target(Pen& p, Colour c) {
  // A power-up waits for its slot: a glowing frame around it.
  Colour glow = c.a == 0 ? Colour{255, 80, 80, 150} : c;
  // Uses the whole rectangle rather than the centred square, so the frame follows the slot's
  // shape.
  p.s.rounded(p.r, p.r.w * 0.45f, with_alpha(glow, 0.9f), p.d * 0.12f);
}

void wheel(Pen& p, Colour c) {
  // Eight wedges in two colours round a hub; the whole wheel turns with its object.
  constexpr int kWedges = 8, kSteps = 6;
  const Colour colours[2] = {c.a == 0 ? Colour{120, 90, 200, 255} : c, {255, 214, 90, 255}};
  p.disc(0, 0.03f, 0.5f, kShadow, 0.04f);
  p.disc(0, 0, 0.5f, {250, 250, 255, 255});
  for (int w = 0; w < kWedges; ++w)
    for (int k = 0; k < kSteps; ++k) {
      // Each wedge spans 45 degrees and is cut into six triangles of 7.5, so that its straight
      // outer edges pass for a curve. Wedge 1 at step 0 starts 45 degrees after the turn.
      float a0 = p.turn + (w + static_cast<float>(k) / kSteps) * 2 * kPi / kWedges;
      float a1 = p.turn + (w + static_cast<float>(k + 1) / kSteps) * 2 * kPi / kWedges;
      // The radius of 0.46 leaves a light rim of the 0.5 disc showing. Colours alternate by wedge,
      // and kWedges must stay even or two neighbours would match where the circle closes.
      p.tri(0, 0, 0.46f * std::cos(a0), 0.46f * std::sin(a0), 0.46f * std::cos(a1),
            0.46f * std::sin(a1), colours[w % 2]);
    }
  p.disc(0, 0, 0.09f, {250, 250, 255, 255});
  p.disc(0, 0, 0.05f, shade(colours[0], 0.7f));
}

void chains(Pen& p, Colour c) {
  // Two crossed chains of links over a closed slot.
  Colour steel = c == Colour{255, 255, 255, 255} || c.a == 0 ? Colour{175, 180, 195, 255} : c;
  for (int diagonal : {1, -1})
    for (int k = -3; k <= 3; ++k) {
      float u = k * 0.13f, v = diagonal * k * 0.13f;
      // Odd links are darker, which sets neighbours apart. For negative k the remainder is -1,
      // which still counts as true, so both halves of a chain alternate alike.
      p.arc(u, v, 0.075f, 0.035f, 0, 2 * kPi, shade(steel, k % 2 ? 0.8f : 1.0f));
    }
}

void pointer(Pen& p, Colour c) {
  Colour fill = c.a == 0 ? Colour{240, 60, 60, 255} : c;
  // A larger, darker triangle behind the fill leaves an outline round it.
  p.tri(-0.42f, -0.4f, 0.42f, -0.4f, 0, 0.45f, shade(fill, 0.7f));
  p.tri(-0.32f, -0.34f, 0.32f, -0.34f, 0, 0.3f, fill);
}

// A check box as forms draw it: a white box in a dark frame, ticked or not.
void checkbox(Pen& p, bool ticked) {
  p.box(0, 0.03f, 0.86f, 0.86f, 0.16f, kShadow);
  p.box(0, 0, 0.86f, 0.86f, 0.16f, {60, 60, 90, 255});
  p.box(0, 0, 0.7f, 0.7f, 0.1f, kWhite);
  if (ticked) {
    // The blue goes over the white field because the mark is white and would not show on it.
    p.box(0, 0, 0.7f, 0.7f, 0.1f, {40, 120, 230, 255});
    tick_mark(p);
  }
}
// These two wrappers give checkbox the signature the table calls for; the tint is ignored.
void checkbox_empty(Pen& p, Colour) {
  checkbox(p, false);
}
void checkbox_ticked(Pen& p, Colour) {
  checkbox(p, true);
}

// A padlock, in the picture's own gold unless tinted; white is a picture's untinted look.
void padlock(Pen& p, Colour c) {
  constexpr Colour kGold{250, 190, 60, 255}, kDrop{10, 8, 30, 90};
  Shapes& s = p.s;
  float d = p.d, cx = p.cx, cy = p.cy;
  Colour body = c == Colour{} || c == Colour{255, 255, 255, 255} ? kGold : c;
  // With d = 100 the body is 50 by 38 and starts 12 above the centre; the shackle's ring has
  // radius 15 and thickness 9.
  float bw = d * 0.5f, bh = d * 0.38f, top = cy - d * 0.12f;
  float sr = bw * 0.3f, thick = d * 0.09f;
  // The shackle: two legs and a half ring over them.
  Colour steel = shade(body, 0.6f);
  s.arc(cx, top - d * 0.1f, sr, thick, kPi, 2 * kPi, steel);
  // The legs start 0.1 d above the body and are 0.12 d long, so they reach slightly into it. The
  // body is painted later and covers the ends, which leaves no gap.
  s.fill({cx - sr - thick / 2, top - d * 0.1f, thick, d * 0.12f}, steel);
  s.fill({cx + sr - thick / 2, top - d * 0.1f, thick, d * 0.12f}, steel);
  PixelRect b{cx - bw / 2, top, bw, bh};
  s.rounded({b.x, b.y + d * 0.04f, b.w, b.h}, d * 0.07f, kDrop, d * 0.05f);
  // A dark rim sets the body off from whatever it stands on (a grey closed button, a slot).
  float rim = std::max(1.0f, d * 0.04f);
  // The rim is at least one pixel wide, so it survives at small sizes: at d = 20 the share alone
  // would be 0.8. It takes the body's alpha and fades with it.
  s.rounded({b.x - rim, b.y - rim, b.w + 2 * rim, b.h + 2 * rim}, d * 0.09f, {30, 24, 50, body.a});
  s.rounded(b, d * 0.07f, body);
  s.disc(cx, b.y + bh * 0.4f, d * 0.06f, shade(body, 0.45f));
  s.fill({cx - d * 0.02f, b.y + bh * 0.4f, d * 0.04f, bh * 0.32f}, shade(body, 0.45f));
}

// The coin ignores the tint and keeps its own gold, as the diamond keeps its blues.
void coin(Pen& p, Colour) {
  constexpr Colour kDrop{10, 8, 30, 90};
  float d = p.d;
  p.s.disc(p.cx, p.cy + d * 0.04f, d / 2, kDrop, d * 0.06f);
  p.s.disc(p.cx, p.cy, d / 2, {214, 150, 20, 255});
  p.s.disc(p.cx, p.cy, d * 0.4f, {250, 200, 50, 255});
  p.s.text("$", p.r, static_cast<int>(d * 0.55f), {160, 100, 10, 255}, true);
}

void diamond(Pen& p, Colour) {
  float d = p.d, cx = p.cx, cy = p.cy;
  Point top[] = {{cx - d * 0.45f, cy - d * 0.12f},
                 {cx - d * 0.25f, cy - d * 0.38f},
                 {cx + d * 0.25f, cy - d * 0.38f},
                 {cx + d * 0.45f, cy - d * 0.12f}};
  Point bottom[] = {
      {cx - d * 0.45f, cy - d * 0.12f}, {cx + d * 0.45f, cy - d * 0.12f}, {cx, cy + d * 0.42f}};
  p.s.polygon(top, 4, {140, 230, 255, 255});
  p.s.polygon(bottom, 3, {60, 170, 240, 255});
}

void star(Pen& p, Colour c) {
  float d = p.d, cx = p.cx, cy = p.cy;
  Point pts[11];
  pts[0] = {cx, cy};
  for (int i = 0; i < 10; ++i) {
    // Starts at -pi / 2, straight up on the screen, and goes on in steps of 36 degrees; even steps
    // are tips and odd ones the notches between them.
    float a = -kPi / 2 + i * kPi / 5;
    float rr = (i % 2 == 0 ? 0.5f : 0.22f) * d;
    pts[i + 1] = {cx + rr * std::cos(a), cy + rr * std::sin(a)};
  }
  // A fan around the centre: each spike is a triangle.
  for (int i = 0; i < 10; ++i) {
    // Index 0 is the centre, so the rim is shifted by one: for i = 9 the triangle takes points 10
    // and 1, which closes the star.
    Point tri[] = {pts[0], pts[1 + i], pts[1 + (i + 1) % 10]};
    p.s.polygon(tri, 3, c == Colour{} ? Colour{255, 210, 60, 255} : c);
  }
}

struct Entry {
  // Must be written in lower case, since it is searched for in the lowered id.
  const char* word;
  void (*draw)(Pen&, Colour);
  bool lock = false;  // a mark that says something is closed
};

// Order matters, because the first word found wins. "checkbox_ticked" also contains "checkbox" and
// "tick", so it has to stand before both; put a longer word ahead of the ones inside it.
constexpr Entry kFigures[] = {{"checkbox_ticked", checkbox_ticked},
                              {"checkbox", checkbox_empty},
                              {"bomb", bomb},
                              {"dino", dino},
                              {"panda", panda},
                              {"penguin", penguin},
                              {"tiger", tiger},
                              {"elephant", elephant},
                              {"lion", lion},
                              {"arrow", arrow_down},
                              {"tick", tick},
                              {"gift", gift},
                              {"combo", combo},
                              {"target", target},
                              {"wheel", wheel},
                              {"pointer", pointer},
                              {"chain", chains},
                              {"lock", padlock, true},
                              {"coin", coin},
                              {"diamond", diamond},
                              {"gem", diamond},
                              {"star", star}};

std::string lower(std::string_view s) {
  // Works on a copy, so the caller's id stays as it was. The lambda takes unsigned char because
  // tolower is undefined for negative values, which a plain char may hold.
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return out;
}

struct Theme {
  const char* word;
  Colour top, bottom;
};
constexpr Theme kThemes[] = {
    {"meadow", {120, 200, 240, 255}, {90, 180, 90, 255}},
    {"beach", {80, 190, 235, 255}, {240, 215, 150, 255}},
    {"snow", {150, 190, 235, 255}, {235, 242, 250, 255}},
    {"jungle", {40, 120, 80, 255}, {20, 70, 50, 255}},
    {"savanna", {250, 170, 90, 255}, {200, 150, 80, 255}},
    {"desert", {250, 200, 150, 255}, {220, 170, 100, 255}},
};

}  // namespace

// Looks only at the entries marked as locks. A new drawing for something closed needs that mark,
// or it will not be recognised here.
bool names_lock(const std::string& id) {
  std::string l = lower(id);
  for (const auto& e : kFigures)
    if (e.lock && l.find(e.word) != std::string::npos) return true;
  return false;
}

// On false, top and bottom are left untouched, so a caller can set its fallback colours
// beforehand.
bool background_colours(const std::string& id, Colour& top, Colour& bottom) {
  std::string l = lower(id);
  for (const auto& t : kThemes)
    if (l.find(t.word) != std::string::npos) {
      top = t.top;
      bottom = t.bottom;
      return true;
    }
  return false;
}

bool draw_icon(Shapes& shapes, const std::string& id, PixelRect r, Colour c, float degrees) {
  std::string l = lower(id);
  Pen pen(shapes, r);
  // The world's y points up and the screen's down, so the sign flips: 90 degrees counter-clockwise
  // becomes -pi / 2. Only the wheel reads turn; other figures stand upright whatever the angle.
  pen.turn = -degrees * kPi / 180;
  if (l.starts_with("emoji")) {
    // Skips "emoji" and the separator after it: "emoji_sad" gives "sad". The min guards a bare
    // "emoji", five characters long, where substr(6) would throw; it yields an empty mood instead.
    // The view points into l, which outlives the call.
    auto mood = std::string_view(l).substr(std::min(l.size(), std::size_t{6}));
    face(pen, mood, c);
    return true;
  }
  for (const auto& e : kFigures)
    if (l.find(e.word) != std::string::npos) {
      e.draw(pen, c);
      return true;
    }
  return false;
}

}  // namespace view
