#pragma once
// An object that swaps its intact model for a shattered one and blows the pieces apart.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"

#include <glm/glm.hpp>
#include <vector>

namespace rk
{
class Rigidbody;
} // namespace rk

namespace QuorvelSDKSlim
{

// The intact "Model" and the "Exploded Model" whose children are the pieces.
class ExplodingObjectBase : public rk::Component
{
public:
    // Name of the intact model's object.
    static constexpr const char* STR_Model = "Model";
    // Name of the shattered model's object.
    static constexpr const char* STR_ExplodedModel = "Exploded Model";

    // The serialised fields, in file order.
    static void DescribeFields(rk::Fields<ExplodingObjectBase>& f);

    // The intact model.
    rk::Ref<rk::GameObject> Model;
    // The shattered model; each child is one piece.
    rk::Ref<rk::GameObject> ExplodedModel;
    // One body per piece, in child order.
    std::vector<rk::Ref<rk::Rigidbody>> ExplodedModelPieces;
    // Each piece's initial local position.
    std::vector<glm::vec3> ExplodedModelPiecesPos;
    // Smallest and largest explosion force.
    glm::vec2 ExplosionForceRange{0.f};
    // Smallest and largest upward modifier of the explosion.
    glm::vec2 ExplosionUpModifierRange{0.f};
    // Bound of the random sideways impulse.
    float HorizontalForce = 0.f;
    // Bound of each random torque component.
    float Torque = 0.f;
    // Radius of the explosion.
    float ExplosionRadius = 0.f;

    // Start hook; nothing to do.
    void Start() override {}
    // Finds both models by name and collects the pieces, as the scene set-up does.
    virtual void SetRefs();
    // Shows the intact model and collects the pieces when the scene did not.
    void Awake() override;
    // Enable hook; nothing to do.
    void OnEnable() override {}
    // Puts the intact model back.
    void OnDisable() override;
    // Shows the pieces at their recorded places and blows them away from `ExplosionCenter`.
    virtual void Explode(glm::vec3 ExplosionCenter);
    // Shows the intact model and hides the pieces.
    virtual void ResetObject();
    // A game reset puts the intact model back.
    virtual void OnCoreLoop_Reset();

private:
    // Fills the piece lists from the shattered model's children, adding bodies where missing.
    void CollectPieces();
    // Puts one piece back at its recorded place, still and free.
    void RestorePiece(rk::Rigidbody& i_Piece, const glm::vec3& i_LocalPosition);
    // Blows one piece away from `i_Center`, with a random sideways push and spin.
    void PushPiece(rk::Rigidbody& i_Piece, const glm::vec3& i_Center);
    // Shows or hides both models.
    void ShowModels(bool i_Intact);
};

} // namespace QuorvelSDKSlim
