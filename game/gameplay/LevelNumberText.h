#pragma once
// A number label that follows the stored level, such as the level numbers at the progress bar's ends.

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

// Shows the current level plus an offset in the Text on its object, refreshed at every reset.
class LevelNumberText : public rk::Component
{
public:
    // Added to the current level: 0 for this level, 1 for the next.
    int m_Offset = 0;

    // Shows the number and follows game and level resets.
    void OnEnable() override;
    // Stops following them.
    void OnDisable() override;

    // The serialised fields, in file order.
    static void DescribeFields(rk::Fields<LevelNumberText>& f);

private:
    // Shows the stored level plus the offset.
    void Refresh();
};
