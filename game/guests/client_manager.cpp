/*
 * Fills a pool of guests once, then runs an endless routine that compares free loungers with
 * searching guests and sends waves of pooled guests from the entrance. Awake builds the pool
 * before it starts the routine. Each spawn takes the next pool entry in rotation, and poolCounter
 * carries the run of busy entries from one spawn to the next.
 */
#include "game/guests/client_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/wiring.h"
#include "game/engine_names.h"
#include "game/guests/client.h"
#include "game/guests/seat.h"
#include "game/util/cycle_front.h"

namespace lido {

void ClientManager::Awake() {
  if (Instance && Instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  Instance = this;
  clientsPool.clear();
  for (const Template& clientTemplate : clientsPrefabs) CreatePool(clientsPool, clientTemplate);
  StartRoutine(ClientsUpdate());
}

void ClientManager::OnDestroy() {
  // A duplicate destroyed by Awake must not clear the survivor's registration.
  if (Instance.get() == this) Instance = nullptr;
}

void ClientManager::CreatePool(std::deque<Ref<Client>>& queue, const Template& clientTemplate) {
  for (int i = 0; i < poolSize; ++i) {
    GameObject* copy = Instantiate(clientTemplate, &gameObject());
    Client* client = copy ? copy->GetComponent<Client>() : nullptr;
    if (!client) {
      Log::Info("A guest template builds no guest; it is left out of the pool");
      if (copy) Destroy(*copy);
      return;
    }
    queue.push_back(client);
  }
}

Routine ClientManager::ClientsUpdate() {
  co_await WaitForFixedUpdate{};
  co_await waitFrame;
  for (;;) {
    const int freeSeats = Seat::CountInState(engine(), Seat::currentState::available);
    int searching = 0;
    engine().ForEachObjectOfType<Client>([&](const Client& client) {
      if (client.mCurrentState == Client::CurrentState::Searching) ++searching;
      return true;
    });
    const int d = freeSeats - searching;
    // With 2 free loungers and 5 searching guests d is -3, so with the default limits a wave of 0
    // to 2 guests still comes; at -4 none does.
    if (d >= -maxStressClients) {
      co_await SpawnClients(std::max(0, d) + Random::Range(0, maxRandomExtraClients));
    }
    co_await WaitForSeconds{static_cast<float>(Random::Range(minWavePause, maxWavePause))};
  }
}

Routine ClientManager::SpawnClients(int amount) {
  for (int i = 0; i < amount; ++i) {
    SpawnOneClient();
    co_await WaitForSeconds{Random::Range(minArrivalGap, maxArrivalGap)};
  }
}

void ClientManager::SpawnOneClient() {
  // An empty pool (no usable template) has nobody to send.
  if (clientsPool.empty()) return;
  const Ref<Client> g = CycleFront(clientsPool);
  if (!g) {
    // A guest destroyed from outside leaves the pool.
    clientsPool.pop_back();
    return;
  }
  // Each call looks at one entry. With poolSize 100, 99 busy ones in a row send nobody; the 100th
  // is sent back to the entrance while still active.
  if (g->gameObject().activeSelf()) {
    poolCounter += 1;
    if (poolCounter < poolSize) return;
  }
  poolCounter = 0;
  if (Wired(startPosition, *this, "startPosition")) g->transform().SetPosition(startPosition->transform().position());
  g->mCurrentState = Client::CurrentState::Searching;
  g->gameObject().SetActive(true);
}

}  // namespace lido
