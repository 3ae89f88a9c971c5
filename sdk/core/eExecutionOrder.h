#pragma once
// The game's execution-order table; it adds nothing to the SDK's.

#include "sdk/core/eExecutionOrderBase.h"

// The order values the game's classes use.
struct eExecutionOrder : eExecutionOrderBase
{
};
