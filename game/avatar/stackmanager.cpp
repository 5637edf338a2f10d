#include "game/avatar/stackmanager.h"

namespace lido {

int Stackmanager::limit() const { return maxStack; }
bool Stackmanager::StackUp(Vector3, bool, int) { return false; }
bool Stackmanager::StackDown(Vector3, bool, int) { return false; }
void Stackmanager::RemoveLastType(std::vector<StackType>&, StackType) {}
void Stackmanager::ShowStack() {}
void Stackmanager::UpdateStackAmount() {}
Routine Stackmanager::MoveToPosition(Vector3, Vector3, Transform*, bool) { co_return; }
void Stackmanager::Awake() {}
void Stackmanager::OnEnable() {}
void Stackmanager::OnDisable() {}
void Stackmanager::Update() {}
void Stackmanager::OnTriggerStay(Collider&) {}
GameObject* Stackmanager::MakePiece(const Template&, const GameObject*) { return nullptr; }
float Stackmanager::PieceHeight(const GameObject*) { return 0.f; }

}  // namespace lido
