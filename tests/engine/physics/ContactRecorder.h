#pragma once
// A component that writes every contact notification it receives into a shared log.

#include "engine/core/Component.h"
#include "engine/physics/Collision.h"

#include <functional>
#include <string>
#include <vector>

namespace rk::test
{

// Logs "<own object>:<Kind><Phase>:<other object>:<other tag>" per notification.
class ContactRecorder final : public Component
{
public:
    // Shared log; must outlive the recorder.
    std::vector<std::string>* log = nullptr;
    // The last collision received.
    Collision lastCollision;
    // Run after each notification is logged (a test's way to act inside a callback).
    std::function<void(ContactRecorder&)> onNotice;

    // Logs a collision start.
    void OnCollisionEnter(const Collision& collision) override { Note("CollisionEnter", collision); }
    // Logs a continuing collision.
    void OnCollisionStay(const Collision& collision) override { Note("CollisionStay", collision); }
    // Logs a collision end.
    void OnCollisionExit(const Collision& collision) override { Note("CollisionExit", collision); }
    // Logs a trigger entry.
    void OnTriggerEnter(Collider* other) override { Note("TriggerEnter", other); }
    // Logs a trigger stay.
    void OnTriggerStay(Collider* other) override { Note("TriggerStay", other); }
    // Logs a trigger exit.
    void OnTriggerExit(Collider* other) override { Note("TriggerExit", other); }

private:
    // Keeps the collision and logs it.
    void Note(const char* what, const Collision& collision);
    // Logs one notification about `other`.
    void Note(const char* what, Collider* other);
};

// The log entries of `log` that start with `prefix`, collapsing repeats of the same entry.
std::vector<std::string> Distinct(const std::vector<std::string>& log, const std::string& prefix);
// How many entries of `log` equal `entry`.
int CountOf(const std::vector<std::string>& log, const std::string& entry);

} // namespace rk::test
