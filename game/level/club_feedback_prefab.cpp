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
#include "game/engine_names.h"
#include "game/avatar/stackmanager.h"
#include "game/club/clean_towels_table.h"
#include "game/club/coins_collect.h"
#include "game/club/washing_machine.h"
#include "game/core/language.h"
#include "game/level/club_scene.h"
#include "game/level/layers.h"
#include "game/models/club_palette.h"
#include "game/presentation/readable_label.h"
#include "game/presentation/club_feedback.h"
#include "game/presentation/face_camera.h"
#include "game/presentation/fade_with_text.h"
#include "game/presentation/hands_full_notice.h"
#include "game/presentation/rising_scores_pool.h"
#include "game/presentation/rising_text.h"
#include "game/presentation/sound_manager.h"
#include "game/presentation/stack_badge.h"
#include "game/presentation/table_count.h"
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

// A floating text in the world, sized in metres: bold dark words on a white card. Its holder
// starts it over `anchor` and keeps it turned to the camera, so it reads upright.
// Dark bold words on a white card, on `cardObject`: they read over sand, wood and sea alike.
struct Card {
  Image* card = nullptr;
  Text* text = nullptr;
};

Card AddCard(GameObject& cardObject, Vector2 size) {
  Card made;
  made.card = &cardObject.AddComponent<Image>();
  made.card->sprite = "rounded";
  made.card->color = palette::kPaper;
  made.card->raycastTarget = false;
  GameObject& words = GameObject::Create("words", &cardObject);
  words.layer = Layers::UI;
  words.AddComponent<RectTransform>().sizeDelta = size;
  made.text = &words.AddComponent<Text>();
  made.text->bold = true;
  made.text->raycastTarget = false;
  return made;
}

Template FloatingText(bool words, Transform* anchor, Vector3 offset) {
  return [words, anchor, offset](GameObject* parent) -> GameObject* {
    GameObject& holder = GameObject::Create(words ? "praise holder" : "money text holder", parent);
    holder.layer = Layers::UI;
    holder.AddComponent<Canvas>().renderMode = Canvas::RenderMode::WorldSpace;
    holder.AddComponent<RectTransform>().sizeDelta = {9.f, 3.f};
    // A world text's font comes in whole metres: the texts are drawn smaller, the praise, a
    // line of words, at half size so that it stays on one line.
    const float scale = words ? 0.5f : 0.75f;
    holder.transform().localScale = {scale, scale, scale};
    auto& facing = holder.AddComponent<FaceCamera>();
    facing.anchor = anchor;
    facing.offset = offset;
    const Vector2 size{words ? 8.f : 2.5f, words ? 1.3f : 1.2f};
    GameObject& object = GameObject::Create(words ? "praise" : "money text", &holder);
    object.layer = Layers::UI;
    object.AddComponent<RectTransform>().sizeDelta = size;
    facing.shown = &object;
    // The card fades with its words.
    const Card card = AddCard(object, size);
    auto& rising = object.AddComponent<RisingText>();
    rising.text = card.text;
    rising.duration = words ? 0.6f : 0.45f;
    rising.riseDuration = words ? 1.f : 0.7f;
    rising.rise_speed = words ? 0.8f : 1.6f;  // in the holder's units
    rising.scaleSpeed = 0.12f;
    rising.MaxFontsize = 1;  // a metre: the font sizes of a world text are whole units
    rising.color = words ? palette::kInk : palette::kMoneyText;
    rising.words = words;
    rising.holder = &holder;
    if (words) {
      rising.wordsList = {Tr("Great!"), Tr("Sunny!"), Tr("Nice work!"), Tr("Busy beach!")};
      // Praise sways a little as it rises; a sideways step is metres per frame here.
      rising.noise = true;
      rising.noiseFactor = 40.f;
      rising.noiseMoveFactor = 2.f;
      rising.noiseMovement = 0.04f;
    }
    auto& fade = object.AddComponent<FadeWithText>();
    fade.text = &rising;
    fade.card = card.card;
    return &holder;
  };
}

// A label in the world that turns to the camera: words on a white card.
struct FacingLabel {
  GameObject* holder = nullptr;
  FaceCamera* facing = nullptr;
  Text* text = nullptr;
};

FacingLabel MakeFacingLabel(GameObject& parent, const std::string& name, Vector2 size, float fontSize, Color ink) {
  FacingLabel label;
  GameObject& holder = GameObject::Create(name, &parent);
  holder.layer = Layers::UI;
  holder.AddComponent<Canvas>().renderMode = Canvas::RenderMode::WorldSpace;
  holder.AddComponent<RectTransform>().sizeDelta = size;
  label.holder = &holder;
  label.facing = &holder.AddComponent<FaceCamera>();
  GameObject& cardObject = GameObject::Create("card", &holder);
  cardObject.layer = Layers::UI;
  cardObject.AddComponent<RectTransform>().sizeDelta = size;
  label.text = AddCard(cardObject, size).text;
  label.text->fontSize = fontSize;
  label.text->color = ink;
  holder.AddComponent<ReadableLabel>().label = label.text;
  return label;
}

// The character's full hands: the count beside its pile, "MAX" when full, and "Hands full"
// over a place that turns it away for that; the table's towels against its places.
void ShowTheHands(GameObject& root, const ClubScene& club) {
  Stackmanager* stack = club.characterStack.get();
  if (!stack || !club.character) return;
  GameObject& watcher = GameObject::Create("Hands", &root);
  FacingLabel badge = MakeFacingLabel(watcher, "Stack badge", {0.95f, 0.5f}, 0.36f, palette::kInk);
  badge.facing->anchor = &club.character->transform();
  badge.facing->follow = true;
  // Over the head: beside the body the pile would hide it.
  badge.facing->offset = {0.f, 2.65f, 0.f};
  badge.holder->SetActive(false);
  auto& counter = watcher.AddComponent<StackBadge>();
  counter.stack = stack;
  counter.badge = badge.holder;
  counter.count = badge.text;
  counter.ink = palette::kInk;
  counter.fullInk = palette::kWarningText;

  FacingLabel refused = MakeFacingLabel(watcher, "Hands full", {3.2f, 0.6f}, 0.42f, palette::kWarningText);
  refused.text->text = Tr("Hands full");
  refused.holder->SetActive(false);
  auto& notice = watcher.AddComponent<HandsFullNotice>();
  notice.stack = stack;
  notice.seats = club.seats;
  notice.table = club.table.get();
  notice.notice = refused.holder;

  if (CleanTowelsTable* table = club.table.get()) {
    FacingLabel count = MakeFacingLabel(table->gameObject(), "Towel count", {1.2f, 0.55f}, 0.4f, palette::kInk);
    count.holder->transform().localPosition = {0.f, 1.5f, 0.f};
    auto& towels = count.holder->AddComponent<TableCount>();
    towels.table = table;
    towels.count = count.text;
  }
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
  feedback.washing = &Source(root, "wash", true);
  feedback.washed = &Source(root, "washdone");
  feedback.ready = &Source(root, "ready");
  feedback.purchase = &Source(root, "buy");
  feedback.stack = club.characterStack.get();
  feedback.player = club.player.get();
  feedback.washingMachine = club.washingMachine.get();
  feedback.tutorial = club.tutorial.get();
  feedback.seats = club.seats;
  if (club.tableTag) feedback.tags.push_back(club.tableTag.get());
  for (const auto& group : club.loungerTags) feedback.tags.insert(feedback.tags.end(), group.begin(), group.end());
  feedback.zones = club.zoneTags;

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

  // The money texts rise from where the money lay, over the count of towels in the arms; the
  // praise words above them. Each text is held in the world, not by the character, so it does not turn
  // with the character.
  if (club.character) {
    GameObject& spot = GameObject::Create("Money spot", &root);
    GameObject& head = GameObject::Create("Over the head", club.character.get());
    head.transform().localPosition = {0.f, 5.f, 0.f};
    GameObject& pool = GameObject::Create("Floating texts", &root);
    auto& texts = pool.AddComponent<RisingScoresPool>();
    texts.risingScore = FloatingText(false, &spot.transform(), {0.f, 3.75f, 0.f});
    texts.wordsScore = FloatingText(true, &head.transform(), {});
    feedback.floatingTexts = &texts;
    feedback.moneySpot = &spot.transform();
    feedback.coins = club.character->GetComponentInChildren<CoinsCollect>();
  }
  ShowTheHands(root, club);
  ClickOnEveryPress(engine, feedback.purchase);
  return feedback;
}

}  // namespace lido
