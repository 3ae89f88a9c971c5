/*
 * Turns contact notifications into text entries and counts or condenses those entries for the
 * tests.
 */
#include "ContactRecorder.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

#include <algorithm>

namespace rk::test
{

void ContactRecorder::Note(const char* what, const Collision& collision)
{
    // Stored before logging, so `onNotice` already sees this collision.
    lastCollision = collision;
    Note(what, collision.collider);
}

void ContactRecorder::Note(const char* what, Collider* other)
{
    if (log)
        log->push_back(gameObject()->name + ":" + what + ":" + other->gameObject()->name + ":" +
                       other->tag());
    // Comes last because the callback may destroy this recorder; nothing here touches it
    // afterwards.
    if (onNotice)
        onNotice(*this);
}

std::vector<std::string> Distinct(const std::vector<std::string>& log, const std::string& prefix)
{
    std::vector<std::string> out;
    // Collapses neighbours only: A, A, B, A gives A, B, A.
    for (const std::string& entry : log)
        if (entry.rfind(prefix, 0) == 0 && (out.empty() || out.back() != entry))
            out.push_back(entry);
    return out;
}

int CountOf(const std::vector<std::string>& log, const std::string& entry)
{
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

} // namespace rk::test
