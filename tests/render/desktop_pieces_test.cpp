// The CPU parts of the desktop game: interface geometry, text decoding, sound mixing and the
// input mapping. Built with the desktop libraries only.
#ifdef LIDO_HAS_DESKTOP
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/platform/input_mapper.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/platform/audio_listener.h"
#include "engine/platform/audio_source.h"
#include "engine/render/ui_atlas.h"
#include "engine/render/ui_batcher.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/models/club_sounds.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

// Tells which side of each edge p lies on by the sign of a cross product. Mixed signs mean
// outside, so triangles of either winding work, and a point exactly on an edge gives zero there
// and counts as inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  auto side = [](Vector2 p1, Vector2 p2, Vector2 p3) {
    return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y);
  };
  const float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
  const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

// Built on the first call and kept until the program ends, so the batcher tests share one atlas
// instead of painting it again for each test.
const UiAtlas& Atlas() {
  static const UiAtlas atlas;
  return atlas;
}

TEST(UiAtlas, PaintsTheGamesSpritesBesideThePlainShapesAndNamesThemAsTold) {
  // One painter under two names. It ignores its arguments and gives the same paint everywhere, so
  // the texel read back below does not depend on exact rounding.
  const SpritePainter red{{"red", "crimson"}, [](float, float, float) { return SpritePaint{1.f, 1.f, 0.f, 0.f}; }};
  LogCapture log;
  // The three aliases cover the three outcomes: "alarm" leads to a sprite the game paints,
  // "button" to a built-in shape, and "lost" to a name nobody paints, which must be logged and
  // leave no sprite behind.
  const UiAtlas atlas({red}, {{"alarm", "red"}, {"button", "rounded"}, {"lost", "nowhere"}});
  for (const char* name : {"white", "rounded", "circle", "ring", "red", "crimson", "alarm", "button"}) {
    EXPECT_TRUE(atlas.HasSprite(name)) << name;
  }
  EXPECT_FALSE(atlas.HasSprite("lost"));
  EXPECT_TRUE(log.Contains("\"lost\" names the sprite \"nowhere\""));
  // The middle of the game's sprite is its own colour.
  const UiAtlas::Sprite& s = atlas.FindSprite("alarm");
  // The u and v coordinates run from 0 to 1 over the atlas, so the midpoint times kSize is the
  // texel at the sprite's centre, well away from its borders.
  const int x = static_cast<int>((s.u0 + s.u1) * 0.5f * UiAtlas::kSize);
  const int y = static_cast<int>((s.v0 + s.v1) * 0.5f * UiAtlas::kSize);
  // Texels are stored row by row, four bytes each, hence (y * kSize + x) * 4.
  const uint8_t* p = &atlas.pixels()[(static_cast<size_t>(y) * UiAtlas::kSize + static_cast<size_t>(x)) * 4];
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(p[1], 0);
  EXPECT_EQ(p[3], 255);
}

// Compares two separate answers to the same question: the triangles AddImage emits and the image's
// own IsFilledAt. If one changes its idea of origin, direction or amount without the other, the
// sample grid shows it.
TEST(UiBatcher, FilledImagesCoverExactlyWhatTheImageCountsAsFilled) {
  struct Case {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
  };
  const Case cases[] = {
      {Image::FillMethod::Horizontal, Image::Left, true, 0.3f},
      {Image::FillMethod::Horizontal, Image::Right, true, 0.7f},
      {Image::FillMethod::Vertical, Image::Top, true, 0.45f},
      {Image::FillMethod::Radial360, 0, true, 0.2f},
      {Image::FillMethod::Radial360, 2, false, 0.65f},
      {Image::FillMethod::Radial360, 3, true, 0.99f},
      {Image::FillMethod::Radial180, 1, true, 0.4f},
      {Image::FillMethod::Radial90, 2, false, 0.5f},
      {Image::FillMethod::Radial90, 0, true, 0.8f},
  };
  test::HeadlessWorld world;
  Image* image = nullptr;
  world.Build([&] { image = &world.Object("image").AddComponent<Image>(); });
  UiBatcher batcher(Atlas());
  // Corners go bottom left, top left, top right, bottom right. With a unit square the vertex
  // positions are already the 0..1 coordinates IsFilledAt takes, so one point serves both checks.
  const Vector3 unit[4] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin << " amount "
                                    << c.amount);
    image->type = Image::Type::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;
    std::vector<UiVertex> v;
    batcher.AddImage(*image, unit, v);
    // The vertices are a plain triangle list, which the loop below reads in threes.
    ASSERT_EQ(v.size() % 3, 0u);
    int mismatches = 0;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        // Samples sit near cell centres, with y shifted by 0.53 instead of 0.5 to keep them off
        // the diagonal x = y. The first is (0.025, 0.0265). On a shared edge InTriangle says
        // inside, which could differ from IsFilledAt for no real reason.
        const Vector2 p{(static_cast<float>(x) + 0.5f) / 20.f, (static_cast<float>(y) + 0.53f) / 20.f};
        bool drawn = false;
        // Stops at the first triangle that covers the point. Writing t + 2 < size rather than
        // subtracting from the size keeps the unsigned arithmetic from wrapping when v is empty.
        for (size_t t = 0; t + 2 < v.size() && !drawn; t += 3) {
          drawn = InTriangle(p, {v[t].x, v[t].y}, {v[t + 1].x, v[t + 1].y}, {v[t + 2].x, v[t + 2].y});
        }
        // The comparison is made before the addition, so each disagreement adds one.
        mismatches += drawn != image->IsFilledAt(p);
      }
    }
    EXPECT_EQ(mismatches, 0);
  }
  // Nothing filled must mean no vertices at all, not triangles without area.
  image->fillAmount = 0.f;
  std::vector<UiVertex> none;
  batcher.AddImage(*image, unit, none);
  EXPECT_TRUE(none.empty());
}

TEST(UiBatcher, DecodesUtf8AndStandsInForBrokenBytes) {
  // One character each of one, two and three bytes.
  EXPECT_EQ(DecodeUtf8("A\xC3\xA9\xE2\x82\xAC"), std::u32string(U"A\u00E9\u20AC"));
  // A three-byte sequence cut short after two bytes: each stray byte gets its own replacement
  // character.
  EXPECT_EQ(DecodeUtf8("\xE2\x82"), std::u32string(U"\uFFFD\uFFFD"));
  // The byte FF never occurs in UTF-8. It costs one replacement, and decoding picks up again at
  // the very next byte.
  EXPECT_EQ(DecodeUtf8("x\xFFy"), std::u32string(U"x\uFFFDy"));
}

TEST(UiBatcher, TextWrapsAtTheRectangleAndAlignsInIt) {
  ASSERT_TRUE(Atlas().hasFont()) << "fonts-dejavu-core is needed";
  test::HeadlessWorld world;
  Text* text = nullptr;
  world.Build([&] { text = &world.Object("label").AddComponent<Text>(); });
  UiBatcher batcher(Atlas());
  text->text = "BUY MORE LOUNGERS";
  text->fontSize = 40.f;
  // The measured width is the yardstick for the rectangles below, so the test holds whatever the
  // font's exact metrics are.
  const float oneLine = batcher.LineWidth(U"BUY MORE LOUNGERS", 40.f, false);
  // Lays the text out in a rectangle with its lower left corner at the origin and y pointing up,
  // and returns the lowest y, the highest y and the leftmost x of the vertices.
  auto extent = [&](TextAnchor anchor, Vector2 size) {
    text->alignment = anchor;
    std::vector<UiVertex> v;
    const Vector3 c[4] = {{0, 0, 0}, {0, size.y, 0}, {size.x, size.y, 0}, {size.x, 0, 0}};
    batcher.AddText(*text, c, size, v);
    float lo = 1e9f, hi = -1e9f, left = 1e9f;
    // The commas make all three updates one statement, so they all belong to the loop.
    for (const UiVertex& u : v) lo = std::min(lo, u.y), hi = std::max(hi, u.y), left = std::min(left, u.x);
    return std::array<float, 3>{lo, hi, left};
  };
  const auto wide = extent(TextAnchor::UpperLeft, {oneLine + 10.f, 200.f});
  const auto narrow = extent(TextAnchor::UpperLeft, {oneLine * 0.5f, 200.f});
  EXPECT_LT(wide[1] - wide[0], 60.f);                           // one line
  EXPECT_GT(narrow[1] - narrow[0], 2.f * (wide[1] - wide[0]));  // wrapped onto more lines
  const auto right = extent(TextAnchor::LowerRight, {oneLine * 2.f, 200.f});
  // Aligned right in a rectangle two line widths wide, the text begins one line width in. The
  // tolerance allows for the space around the glyphs.
  EXPECT_NEAR(right[2], oneLine, 8.f);
  // The lower edge is y = 0, so text anchored there has its lowest vertex close to it.
  EXPECT_LT(right[0], 20.f);
}

TEST(AudioMixer, RestartsLoopsAndMutesThroughTheListener) {
  auto clip = std::make_shared<AudioClip>();
  clip->samples.assign(100, 0.5f);
  AudioMixer mixer;
  std::vector<float> out(150);
  mixer.Play(1, clip, 1.f, false);
  mixer.Mix(out.data(), 150);
  // Mixed samples pass through tanh, so 0.5 comes out as about 0.462. Index 99 is the clip's last
  // sample.
  EXPECT_NEAR(out[99], std::tanh(0.5f), 1e-5f);
  EXPECT_EQ(out[120], 0.f);
  EXPECT_FALSE(mixer.IsPlaying(1));  // a one-shot lets go when done

  mixer.Play(2, clip, 0.5f, true);
  mixer.Play(2, clip, 0.5f, true);  // playing again restarts, it does not double
  EXPECT_EQ(mixer.voiceCount(), 1u);
  mixer.Mix(out.data(), 150);
  // Index 140 falls on the clip's second pass. The level is 0.5 * 0.5 = 0.25; a doubled voice
  // would give tanh(0.5) instead.
  EXPECT_NEAR(out[140], std::tanh(0.25f), 1e-5f);  // the loop wrapped
  mixer.SetMasterVolume(0.f);
  mixer.Mix(out.data(), 150);
  // The buffer still held the previous mix, so a zero here also shows that Mix overwrites the
  // output instead of adding to it.
  EXPECT_EQ(out[10], 0.f);
  // A volume that is not a number must end in silence. Were it to reach the samples, the
  // comparison below would fail, since NaN equals nothing.
  mixer.SetMasterVolume(std::nanf(""));
  mixer.Mix(out.data(), 150);
  EXPECT_EQ(out[10], 0.f);
}

// The music and the effects have gains of their own, under the master volume: the settings'
// sliders turn one down without the other.
TEST(AudioMixer, MixesMusicAndEffectsOnTheirOwnGains) {
  auto clip = std::make_shared<AudioClip>();
  clip->samples.assign(100, 0.25f);
  AudioMixer mixer;
  std::vector<float> out(50);
  // Both voices loop, because the six mixes of 50 samples below run well past the 100-sample clip.
  mixer.Play(1, clip, 1.f, true, AudioMixer::Bus::Music);
  mixer.Play(2, clip, 1.f, true, AudioMixer::Bus::Effects);
  // The last column is the level before tanh: 0.25 * master * (music + effects), with gains
  // clamped. For example, music 0.5 alone gives 0.125, and gains of 2 and -1 count as 1 and 0,
  // giving 0.25.
  const struct {
    float music, effects, master, heard;
  } cases[] = {
      {1.f, 1.f, 1.f, 0.5f}, {0.f, 1.f, 1.f, 0.25f}, {1.f, 0.f, 1.f, 0.25f},
      {0.5f, 0.f, 1.f, 0.125f}, {1.f, 1.f, 0.f, 0.f}, {2.f, -1.f, 1.f, 0.25f},  // gains clamp to 0..1
  };
  for (const auto& c : cases) {
    mixer.SetMusicVolume(c.music);
    mixer.SetEffectsVolume(c.effects);
    mixer.SetMasterVolume(c.master);
    mixer.Mix(out.data(), out.size());
    EXPECT_NEAR(out[10], std::tanh(c.heard), 1e-5f) << c.music << " " << c.effects << " " << c.master;
  }
  // The last case set 2 and -1, so the getters report the clamped gains, not the raw values.
  EXPECT_EQ(mixer.MusicVolume(), 1.f);
  EXPECT_EQ(mixer.EffectsVolume(), 0.f);
  // The bus follows from the clip's name.
  EXPECT_EQ(AudioSystem::BusOf("music"), AudioMixer::Bus::Music);
  EXPECT_EQ(AudioSystem::BusOf("sea"), AudioMixer::Bus::Effects);
}

TEST(AudioSystem, PlaysSourcesWhenTheyStartAndStopsThemWhenTheyGo) {
  test::HeadlessWorld world;
  AudioSource* coin = nullptr;
  AudioSource* odd = nullptr;
  world.Build([&] {
    coin = &world.Object("coin").AddComponent<AudioSource>();
    coin->clip = "coin";
    odd = &world.Object("odd").AddComponent<AudioSource>();
    odd->clip = "trumpet";
  });
  auto& audio = world.engine().AddModule<AudioSystem>(world.engine(), ClubSounds());
  world.Step();
  EXPECT_GT(coin->clipLength, 0.f);  // filled in from the synthesized clip
  EXPECT_EQ(audio.mixer().voiceCount(), 0u);
  coin->Play();
  // A clip name without a sound takes no voice, and asking for it twice logs it just once, so a
  // repeated effect cannot flood the log.
  odd->Play();
  odd->Play();
  world.Step();
  EXPECT_EQ(audio.mixer().voiceCount(), 1u);
  EXPECT_EQ(world.log().Count("\"trumpet\""), 1);
  // Deactivating the object is enough to free its voice at the next step; nobody calls Stop.
  coin->gameObject().SetActive(false);
  world.Step();
  EXPECT_EQ(audio.mixer().voiceCount(), 0u);
  for (const char* name : {"coin", "click", "win", "wobble1", "wobble2", "wash"}) {
    EXPECT_TRUE(audio.clips().Find(name)) << name;
  }
  AudioListener::SetVolume(0.f);
  coin->gameObject().SetActive(true);
  coin->Play();
  world.Step();
  std::vector<float> out(256);
  audio.mixer().Mix(out.data(), out.size());
  for (float s : out) ASSERT_EQ(s, 0.f);
}

// The settings page's effects and music volumes reach the mixer's two buses, each on its own.
TEST(AudioSystem, EffectsAndMusicFollowTheSettingsVolumes) {
  test::HeadlessWorld world;
  AudioSource* wash = nullptr;
  AudioSource* music = nullptr;
  world.Build([&] {
    wash = &world.Object("wash").AddComponent<AudioSource>();
    wash->clip = "wash";
    music = &world.Object("music").AddComponent<AudioSource>();
    music->clip = "music";
  });
  auto& audio = world.engine().AddModule<AudioSystem>(world.engine(), ClubSounds());
  // The loudest sample of `source` alone under the two volumes.
  auto loudest = [&](AudioSource* source, float effects, float musicVolume) {
    world.engine().effectsVolume = effects;
    world.engine().musicVolume = musicVolume;
    // Stopping both sources first leaves only the chosen one sounding and makes it start from the
    // beginning, so every call measures the same stretch of the clip.
    wash->Stop();
    music->Stop();
    source->Play();
    // The step carries the new volumes and the Play to the mixer, so it has to come before the
    // mix.
    world.Step();
    std::vector<float> out(4096);
    audio.mixer().Mix(out.data(), out.size());
    float peak = 0.f;
    for (float s : out) peak = std::max(peak, std::abs(s));
    return peak;
  };
  const float washFull = loudest(wash, 1.f, 1.f);
  const float musicFull = loudest(music, 1.f, 1.f);
  ASSERT_GT(washFull, 0.f);
  ASSERT_GT(musicFull, 0.f);
  // The other bus is silenced here, so a mixed-up volume would show as zero. The one percent of
  // slack also takes in tanh, which squeezes loud samples a little more than quiet ones.
  EXPECT_NEAR(loudest(wash, 0.5f, 0.f), washFull * 0.5f, washFull * 0.01f) << "music's volume leaves effects be";
  EXPECT_NEAR(loudest(music, 0.f, 0.25f), musicFull * 0.25f, musicFull * 0.01f);
  EXPECT_EQ(loudest(music, 1.f, 0.f), 0.f);
}

TEST(InputMapper, KeysPushTheJoystickUntilTheMouseTakesOver) {
  InputState input;
  input.screenSize = {1000.f, 2000.f};
  InputMapper mapper(input);
  mapper.KeyDown(KeyCode::D);
  mapper.KeyDown(KeyCode::UpArrow);
  EXPECT_EQ(mapper.KeyboardSteering(), Vector2(1.f, 1.f));
  // Landing and pushing take separate frames: the touch first begins at a resting point, here half
  // the width and a quarter of the height, and moves off it in the next frame, as a real drag
  // would.
  mapper.BeforeFrame();  // the finger lands
  ASSERT_EQ(input.touches.size(), 1u);
  EXPECT_EQ(input.touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(input.touches[0].position, Vector2(500.f, 500.f));
  mapper.AfterFrame();
  mapper.BeforeFrame();  // and pushes up and to the right
  EXPECT_GT(input.touches[0].position.x, 600.f);
  EXPECT_GT(input.touches[0].position.y, 600.f);
  EXPECT_TRUE(input.primaryHeld);
  mapper.AfterFrame();
  mapper.MouseDown({10.f, 20.f});  // the mouse wins: the key finger lifts, the mouse presses
  // The new press is looked up at the back of the list, since the lifted key finger may stay in it
  // until the frame is over.
  EXPECT_EQ(input.touches.back().position, Vector2(10.f, 20.f));
  // After one whole frame the lifted finger is gone and the mouse's touch is the only one left.
  mapper.BeforeFrame();
  mapper.AfterFrame();
  ASSERT_EQ(input.touches.size(), 1u);
  EXPECT_EQ(input.touches[0].position, Vector2(10.f, 20.f));
  mapper.MouseUp();
  mapper.KeyDown(KeyCode::Space);
  EXPECT_TRUE(input.buttonsDown.count("Jump"));
  // Drops everything held at once; the frame that follows clears out the touches that were lifted.
  mapper.ReleaseAll();
  mapper.BeforeFrame();
  mapper.AfterFrame();
  EXPECT_TRUE(input.keysHeld.empty());
  EXPECT_TRUE(input.touches.empty());
}

TEST(InputMapper, LeavesTheFirstTouchToTheAutoplayFinger) {
  InputState input;
  InputMapper mapper(input);
  // This press goes straight into the input state, past the mapper, which must notice a touch it
  // did not make and keep the mouse and the keys away from it.
  input.PointerDown({540.f, 700.f});  // the autoplay player presses before the frame
  mapper.MouseMove({5.f, 5.f});
  mapper.MouseDown({5.f, 5.f});
  mapper.KeyDown(KeyCode::W);
  mapper.BeforeFrame();
  ASSERT_EQ(input.touches.size(), 1u);
  EXPECT_EQ(input.touches[0].position, Vector2(540.f, 700.f));
  EXPECT_EQ(input.mousePosition, Vector2(540.f, 700.f));
  mapper.AfterFrame();
  input.PointerMove({700.f, 700.f});
  mapper.BeforeFrame();
  EXPECT_EQ(input.touches[0].position, Vector2(700.f, 700.f));  // its drag stays its own
  mapper.AfterFrame();
  input.PointerUp();
  // W has been held all along; letting it go leaves no key to steer with when the mouse comes
  // back.
  mapper.KeyUp(KeyCode::W);
  mapper.AfterFrame();
  // Once it lets go, the mouse plays the first touch again.
  mapper.MouseUp();
  // The MouseUp before this ends the press that was ignored earlier, so this is a fresh press and
  // takes the free first touch.
  mapper.MouseDown({5.f, 5.f});
  ASSERT_EQ(input.touches.size(), 1u);
  EXPECT_EQ(input.touches[0].position, Vector2(5.f, 5.f));
}

}  // namespace
}  // namespace lido
#endif
