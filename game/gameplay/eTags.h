#pragma once
// Object tags of the gameplay, compared as text.

#include <string_view>

// The tags the scene data uses; only Ball and Finish are compared by the code.
enum class eTags
{
    BallTrigger = 0,
    Obstacle = 1,
    Player = 2,
    Finish = 3,
    GameOver = 4,
    leftWall = 5,
    rightWall = 6,
    Ball = 7,
};

// The tag text of `i_Tag`.
constexpr std::string_view TagName(eTags i_Tag)
{
    switch (i_Tag)
    {
    case eTags::BallTrigger:
        return "BallTrigger";
    case eTags::Obstacle:
        return "Obstacle";
    case eTags::Player:
        return "Player";
    case eTags::Finish:
        return "Finish";
    case eTags::GameOver:
        return "GameOver";
    case eTags::leftWall:
        return "leftWall";
    case eTags::rightWall:
        return "rightWall";
    case eTags::Ball:
        return "Ball";
    }
    return "";
}
