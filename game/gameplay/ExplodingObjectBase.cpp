/*
 * Swaps an intact model for a shattered one and throws the shattered one's children apart as rigid
 * bodies. The bodies and their starting local positions are held in two lists matched by index,
 * filled in one pass over the children. An explosion shows the shattered model, puts the pieces
 * back at those positions, and then pushes them. A reset only switches the models, so scattered
 * pieces stay where they landed, hidden, until the next explosion restores them.
 */
#include "game/gameplay/ExplodingObjectBase.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldTable.h"
#include "sdk/util/ExtensionMethods.h"

#include <algorithm>

namespace QuorvelSDKSlim
{

void ExplodingObjectBase::SetRefs()
{
    Model = ExtensionMethods::FindDeepChild<rk::GameObject>(transform(), STR_Model);
    ExplodedModel = ExtensionMethods::FindDeepChild<rk::GameObject>(transform(), STR_ExplodedModel);
    CollectPieces();
}

void ExplodingObjectBase::Awake()
{
    if (!Model || !ExplodedModel)
        return;
    ShowModels(true);
    // Lists that already came with the scene are kept; collecting again would replace the saved
    // positions with the current ones.
    if (ExplodedModelPieces.empty())
        CollectPieces();
}

void ExplodingObjectBase::OnDisable()
{
    ResetObject();
}

void ExplodingObjectBase::CollectPieces()
{
    ExplodedModelPieces.clear();
    ExplodedModelPiecesPos.clear();
    if (!ExplodedModel)
        return;
    rk::Transform* parent = ExplodedModel->transform();
    for (int i = 0; i < parent->childCount(); ++i)
    {
        rk::GameObject* piece = parent->GetChild(i)->gameObject();
        rk::Rigidbody* body = piece->GetComponent<rk::Rigidbody>();
        if (!body)
            body = piece->AddComponent<rk::Rigidbody>();
        // Kinematic bodies ignore gravity and forces, so the pieces hold their shape until
        // RestorePiece frees them.
        body->SetIsKinematic(true);
        ExplodedModelPieces.emplace_back(body);
        // The position is relative to the shattered model, so it stays right when the whole object
        // is moved.
        ExplodedModelPiecesPos.push_back(piece->transform()->localPosition());
    }
}

void ExplodingObjectBase::Explode(glm::vec3 ExplosionCenter)
{
    if (!ExplodedModel)
        return;
    ShowModels(false);
    // The two lists are separate fields and may differ in length. With 5 bodies and 4 positions,
    // the first 4 pieces are thrown and the fifth is left alone.
    const std::size_t count = std::min(ExplodedModelPieces.size(), ExplodedModelPiecesPos.size());
    for (std::size_t i = 0; i < count; ++i)
        if (rk::Rigidbody* piece = ExplodedModelPieces[i].Get())
            RestorePiece(*piece, ExplodedModelPiecesPos[i]);
    // The push reads each body's place in the simulation, so the restored poses must reach it first.
    rk::Physics::SyncTransforms();
    for (std::size_t i = 0; i < count; ++i)
        if (rk::Rigidbody* piece = ExplodedModelPieces[i].Get())
            PushPiece(*piece, ExplosionCenter);
}

void ExplodingObjectBase::RestorePiece(rk::Rigidbody& i_Piece, const glm::vec3& i_LocalPosition)
{
    i_Piece.transform()->SetLocalPosition(i_LocalPosition);
    // Only positions are recorded, so a piece goes back to the identity rotation; glm's quaternion
    // constructor takes w first.
    i_Piece.transform()->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    // Speed left over from an earlier explosion would otherwise add to the new push.
    i_Piece.SetVelocity(glm::vec3(0.f));
    i_Piece.SetAngularVelocity(glm::vec3(0.f));
    i_Piece.SetIsKinematic(false);
}

void ExplodingObjectBase::PushPiece(rk::Rigidbody& i_Piece, const glm::vec3& i_Center)
{
    // The draws happen one per statement so that a seeded run repeats them in this order.
    const float force = rk::Random::Range(ExplosionForceRange.x, ExplosionForceRange.y);
    const float upwards = rk::Random::Range(ExplosionUpModifierRange.x, ExplosionUpModifierRange.y);
    i_Piece.AddExplosionForce(force, i_Center, ExplosionRadius, upwards, rk::ForceMode::Impulse);
    // The bound works both ways: a HorizontalForce of 3 gives an impulse between -3 and 3 along
    // the x axis.
    const float sideways = rk::Random::Range(-HorizontalForce, HorizontalForce);
    i_Piece.AddForce(glm::vec3(1.f, 0.f, 0.f) * sideways, rk::ForceMode::Impulse);
    const float aroundRight = rk::Random::Range(-Torque, Torque);
    const float aroundUp = rk::Random::Range(-Torque, Torque);
    const float aroundForward = rk::Random::Range(-Torque, Torque);
    i_Piece.AddTorque(glm::vec3(aroundRight, aroundUp, aroundForward), rk::ForceMode::Impulse);
}

void ExplodingObjectBase::ResetObject()
{
    ShowModels(true);
}

void ExplodingObjectBase::OnCoreLoop_Reset()
{
    ResetObject();
}

void ExplodingObjectBase::ShowModels(bool i_Intact)
{
    if (Model)
        Model->SetActive(i_Intact);
    if (ExplodedModel)
        ExplodedModel->SetActive(!i_Intact);
}

void ExplodingObjectBase::DescribeFields(rk::Fields<ExplodingObjectBase>& f)
{
    using E = ExplodingObjectBase;
    f("Model", &E::Model)("ExplodedModel", &E::ExplodedModel)("ExplodedModelPieces", &E::ExplodedModelPieces);
    f("ExplodedModelPiecesPos", &E::ExplodedModelPiecesPos)("ExplosionForceRange", &E::ExplosionForceRange);
    f("ExplosionUpModifierRange", &E::ExplosionUpModifierRange)("HorizontalForce", &E::HorizontalForce);
    f("Torque", &E::Torque)("ExplosionRadius", &E::ExplosionRadius);
}

} // namespace QuorvelSDKSlim
