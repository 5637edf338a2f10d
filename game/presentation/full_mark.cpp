/*
 * Works out each late update whether the machine is full or washing, and calls SetActive only when
 * the mark's own state differs.
 */
#include "game/presentation/full_mark.h"

#include "engine/core/game_object.h"
#include "game/club/washing_machine.h"
#include "game/engine_names.h"

namespace lido {

void FullMark::LateUpdate() {
  if (!machine || !mark) return;
  const bool full =
      machine->currentFillAmount >= machine->capacity || machine->currentState == WashingMachine::CurrentState::washing;
  if (mark->activeSelf() != full) mark->SetActive(full);
}

}  // namespace lido
