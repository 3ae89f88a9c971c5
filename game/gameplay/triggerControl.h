#pragma once
// A trigger marker whose notification is deliberately ignored.

#include "engine/core/Component.h"

// Receives trigger entries and does nothing with them.
class triggerControl : public rk::Component
{
public:
    // Ignores the entry.
    void OnTriggerEnter(rk::Collider* i_Other) override;
};
