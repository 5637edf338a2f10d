#pragma once

#include <deque>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/engine_names.h"

namespace lido {

class Client;

// The single guest spawner: builds the guest pool once and, every few seconds, sends a wave
// of guests through the entrance when there are free loungers for them. It also holds the
// entrance, the exit and the wander points every guest shares.
class ClientManager : public Behaviour {
 public:
  static inline Ref<ClientManager> Instance;

  // Guest templates, stored inactive so that their pooled copies wait inactive.
  std::vector<Template> clientsPrefabs;
  std::deque<Ref<Client>> clientsPool;
  // Copies per template; also how many busy guests in a row are skipped before one is taken.
  int poolSize = 100;
  Ref<GameObject> startPosition;
  Ref<GameObject> goHomePosition;
  std::vector<Ref<GameObject>> noSeatsTargets;
  int maxRandomExtraClients = 3;
  // Seconds between two guests of a wave: a busier beach sends them closer together.
  float minArrivalGap = 1.f;
  float maxArrivalGap = 3.f;
  // Whole seconds between two waves, from the first to the last but one.
  int minWavePause = 3;
  int maxWavePause = 12;
  int maxStressClients = 3;
  int poolCounter = 0;

  void SpawnOneClient();
  void CreatePool(std::deque<Ref<Client>>& queue, const Template& clientTemplate);
  Routine ClientsUpdate();
  Routine SpawnClients(int amount);

  void Awake() override;
  void OnDestroy() override;

 private:
  WaitForEndOfFrame waitFrame;
};

}  // namespace lido
