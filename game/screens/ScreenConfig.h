#pragma once
// The configuration groups the screens read, with the groups' defaults when the asset is missing.

class LevelsVariablesEditor;
class MenuVariablesEditor;

// Read access to the screens' configuration.
class ScreenConfig
{
public:
    // The menus group.
    static const MenuVariablesEditor& Menus();
    // The levels group.
    static const LevelsVariablesEditor& Levels();
};
