/*
 * Assembles the object that answers the player's actions with sounds, water and floating texts,
 * and gives buttons and toggles their press sounds. BuildClubFeedback copies handles out of the
 * ClubScene into one ClubFeedback component, so the scene's parts must already be there. It
 * finishes with ClickOnEveryPress, which walks the objects existing at that moment, so buttons
 * made later get no sound from it.
 */
#include "game/level/club_feedback_prefab.h"

#include <string>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/particle_effect.h"
#include "engine/core/skinned_mesh_renderer.h"
#include "engine/platform/audio_source.h"
#include "engine/platform/haptics.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/club/washing_machine.h"
#include "game/level/club_scene.h"
#include "game/level/layers.h"
#include "game/models/club_palette.h"
#include "game/presentation/club_feedback.h"
#include "game/presentation/fade_with_text.h"
#include "game/presentation/rising_scores_pool.h"
#include "game/presentation/rising_text.h"
#include "game/presentation/sound_manager.h"
#include "game/progression/upgrade_button.h"

namespace lido {

namespace {

// Each sound gets a child object of its own, named after its clip, so several can play at once
// without cutting one another off.
AudioSource& Source(GameObject& parent, const std::string& clip, bool loop = false) {
  auto& source = GameObject::Create(clip, &parent).AddComponent<AudioSource>();
  source.clip = clip;
  source.loop = loop;
  return source;
}

// A floating text in the world, sized in metres: bold dark words on a white card.
Template FloatingText(bool words) {
  // The lambda builds a new text at each call and captures just the flag by value, so the template
  // stays usable after this function has returned.
  return [words](GameObject* parent) -> GameObject* {
    GameObject& object = GameObject::Create(words ? "praise" : "money text", parent);
    object.layer = Layers::UI;
    object.AddComponent<RectTransform>().sizeDelta = {words ? 2.6f : 1.5f, 0.85f};
    // Dark words on a white card that fades with them: they read over sand, wood and sea alike.
    auto& card = object.AddComponent<Image>();
    card.sprite = "rounded";
    card.color = palette::kPaper;
    // Neither card nor words take part in raycasts, so a text drifting over a button does not
    // swallow its press.
    card.raycastTarget = false;
    GameObject& wordsObject = GameObject::Create("words", &object);
    wordsObject.layer = Layers::UI;
    wordsObject.AddComponent<RectTransform>().sizeDelta = {words ? 2.6f : 1.5f, 0.85f};
    auto& text = wordsObject.AddComponent<Text>();
    text.bold = true;
    text.raycastTarget = false;
    auto& rising = object.AddComponent<RisingText>();
    rising.text = &text;
    rising.duration = 0.45f;
    rising.riseDuration = 0.7f;
    rising.rise_speed = 1.2f;
    rising.scaleSpeed = 0.12f;
    rising.MaxFontsize = 1;  // a metre: the font sizes of a world text are whole units
    rising.color = words ? palette::kInk : palette::kMoneyText;
    rising.words = words;
    if (words) rising.wordsList = {"Great!", "Sunny!", "Nice work!", "Busy beach!"};
    auto& fade = object.AddComponent<FadeWithText>();
    fade.text = &rising;
    fade.card = &card;
    return &object;
  };
}

// Every button and switch clicks when pressed; a shop row rings the till instead.
void ClickOnEveryPress(Engine& engine, const Ref<AudioSource>& purchase) {
  for (GameObject* object : engine.objects()) {
    if (!object) continue;
    // A shop row carries Button and UpgradeButton on the same object; the else-if keeps the
    // ordinary click off it. The purchase source is captured by copy, so the listener does not
    // depend on the caller's reference, and it is tested at press time.
    if (auto* button = object->GetComponent<Button>(); button && object->GetComponent<UpgradeButton>()) {
      button->onClick.Subscribe(button, [purchase] {
        Haptics::Play(HapticType::Success);
        if (purchase) purchase->Play();
      });
    } else if (button) {
      // The sound manager is looked up at each press, so the order in which it and the buttons are
      // created does not matter.
      button->onClick.Subscribe(button, [] {
        if (SoundManager::Instance) SoundManager::Instance->ButtonSound();
      });
    }
    if (auto* toggle = object->GetComponent<Toggle>()) {
      toggle->onValueChanged.Subscribe(toggle, [](bool) {
        if (SoundManager::Instance) SoundManager::Instance->ButtonSound();
      });
    }
  }
}

}  // namespace

ClubFeedback& BuildClubFeedback(Engine& engine, const ClubScene& club) {
  GameObject& root = GameObject::Create("Club answers");
  auto& feedback = root.AddComponent<ClubFeedback>();
  feedback.pickUp = &Source(root, "pickup");
  feedback.laid = &Source(root, "lay");
  // The one looping source: unlike the others it does not end by itself and has to be stopped.
  feedback.washing = &Source(root, "wash", true);
  feedback.washed = &Source(root, "washdone");
  feedback.ready = &Source(root, "ready");
  feedback.purchase = &Source(root, "buy");
  feedback.stack = club.characterStack.get();
  feedback.player = club.player.get();
  feedback.washingMachine = club.washingMachine.get();
  feedback.tutorial = club.tutorial.get();
  feedback.seats = club.seats;
  // Table and lounger tags go into one flat list; zone tags stay apart in zones.
  if (club.tableTag) feedback.tags.push_back(club.tableTag.get());
  for (const auto& group : club.loungerTags) feedback.tags.insert(feedback.tags.end(), group.begin(), group.end());
  feedback.zones = club.zoneTags;

  // Without a machine, drum and water are not set here. The splash is a child of the machine, so
  // its offset holds wherever the machine is placed.
  if (WashingMachine* machine = club.washingMachine.get()) {
    if (machine->otherBlendShape) feedback.drum = &machine->otherBlendShape->transform();
    GameObject& splash = GameObject::Create("Water", &machine->gameObject());
    splash.transform().localPosition = {0.f, 0.75f, -0.75f};
    auto& water = splash.AddComponent<ParticleEffect>();
    water.color = Color{0.55f, 0.85f, 1.f, 0.85f};
    water.rate = 18.f;
    water.lifetime = 0.7f;
    water.size = 0.09f;
    water.speed = 0.9f;
    water.loop = true;
    feedback.water = &water;
  }

  // The money texts rise over the character's head, turned to face the camera.
  if (club.character) {
    GameObject& holder = GameObject::Create("Floating texts", club.character.get());
    holder.layer = Layers::UI;
    holder.transform().localPosition = {0.f, 2.3f, 0.f};
    if (club.camera) holder.transform().SetRotation(club.camera->transform().rotation());
    holder.AddComponent<Canvas>().renderMode = Canvas::RenderMode::WorldSpace;
    holder.AddComponent<RectTransform>().sizeDelta = {3.f, 3.f};
    GameObject& pool = GameObject::Create("Floating text pool", &holder);
    pool.AddComponent<RectTransform>().sizeDelta = {3.f, 3.f};
    auto& texts = pool.AddComponent<RisingScoresPool>();
    // The pool receives templates, not texts: one for money and one for praise.
    texts.risingScore = FloatingText(false);
    texts.wordsScore = FloatingText(true);
    feedback.floatingTexts = &texts;
  }
  // Comes after purchase has been set, since the shop rows' listeners copy it here.
  ClickOnEveryPress(engine, feedback.purchase);
  return feedback;
}

}  // namespace lido
