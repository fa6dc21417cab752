#pragma once
// Every key the game keeps in the settings store, in one table: how each name is made, the kind
// of value it holds and what a read gives while it is absent. Game code reads and writes progress
// through these keys instead of spelling names, so each name and absent value is written once.
#include <array>

#include "core/SaveKey.h"

namespace brio {

namespace SaveKeys {

// Wallets.
inline constexpr FixedSaveKey<int32_t> TotalCurrency{"TotalCurrency"};
inline constexpr FixedSaveKey<int32_t> coinzombies{"coinzombies"};
// Bikes: the chosen one, ownership in the bike-selection menu, ownership in the garage (0 to 5).
inline constexpr FixedSaveKey<int32_t> PlayerIndex{"PlayerIndex"};
inline constexpr NumberedSaveKeys<int32_t> Player_Pucharse_status_of_{"Player_Pucharse_status_of_"};
inline constexpr NumberedSaveKeys<Marker> buy{"buy"};
// Volumes, 0 to 1.
inline constexpr FixedSaveKey<float> sound{"sound"};
inline constexpr FixedSaveKey<float> music{"music"};
// Written by the menus, read by nothing.
inline constexpr FixedSaveKey<int32_t> Controller{"Controller"};
inline constexpr FixedSaveKey<int32_t> Area{"Area"};
// The level scene the loading screen loads.
inline constexpr FixedSaveKey<std::string> LevelName{"LevelName"};
// Theme scheme: the theme, its last started level, the list it came from, the open levels of a
// list (the list's prefix followed by the level index) and the open themes.
inline constexpr FixedSaveKey<int32_t> selecttheme{"selecttheme"};
inline constexpr NumberedSaveKeys<int32_t> select{"select"};
inline constexpr FixedSaveKey<std::string> themename{"themename"};
inline constexpr NamedNumberedSaveKeys<Marker> levelListEntry{};
inline constexpr FixedSaveKey<Marker> forest{"forest"};
inline constexpr FixedSaveKey<Marker> water{"water"};
// Area scheme: completion marks by level number, stars under a level object's name, and the
// completion mark the level offer grants next.
inline constexpr NumberedSaveKeys<int32_t> Level_{"Level_"};
// Area levels are numbered 1 to this, across all areas.
inline constexpr int32_t areaLevelCount = 80;
inline constexpr NamedSaveKeys<int32_t> levelStars{};
inline constexpr FixedSaveKey<std::string> nextLevel{"nextLevel", "Level_2"};
// Best score under the active scene's name.
inline constexpr NamedSaveKeys<int32_t> BestScore{"BestScore"};
// Level starts, for the tutorial.
inline constexpr FixedSaveKey<int32_t> AlreadyShownCount{"AlreadyShownCount"};
// 1 once the player has leant back in the air, which the ride's prompt teaches until then.
inline constexpr FixedSaveKey<int32_t> LeanBackLearned{"LeanBackLearned"};
// Forced-video pacing counters (they start from absent) and the per-bike video counter.
inline constexpr FixedSaveKey<int32_t> compvid{"compvid"};
inline constexpr FixedSaveKey<int32_t> failvid{"failvid"};
inline constexpr NumberedSaveKeys<int32_t> video{"video"};
// Upgrade steps bought, under a store item's object name; the bikes ride with them (riding/BikeUpgrades.h).
inline constexpr NamedSaveKeys<int32_t> upgradeSteps{};
// The key an unlock gate watches; it opens at exactly 1.
inline constexpr NamedSaveKeys<int32_t> unlockGate{};
// The key a configurable button stores its value under.
inline constexpr TextOrIntSaveKeys buttonValue{};
// Screenshots taken with the developer keys.
inline constexpr FixedSaveKey<int32_t> number{"number"};
// Per-level attempt counts, 0 to 80, for the editor's view.
inline constexpr NumberedSaveKeys<int32_t> TryCount_Level_{"TryCount_Level_"};
// 1 once the player turned the ghost of the best run off in the pause menu.
inline constexpr FixedSaveKey<int32_t> ghostHidden{"ghostHidden"};
// The practice marker the player last dropped on a level, under the level's scene name: the only
// key a practice run writes.
inline constexpr NamedSaveKeys<std::string> PracticeMarker{"PracticeMarker"};
// Videos watched towards a coin pack since it last paid, under the pack's heading.
inline constexpr NamedSaveKeys<int32_t> CoinPackWatched{"Watched"};
// 1 while the player has the menu music off ("Music off"), until "Next track" turns it on.
inline constexpr FixedSaveKey<int32_t> musicOff{"musicOff"};

}  // namespace SaveKeys

// Every key of the game, in the order above.
inline constexpr auto saveKeyTable = std::to_array<SaveKeyRow>({
    SaveKeys::TotalCurrency.row(),
    SaveKeys::coinzombies.row(),
    SaveKeys::PlayerIndex.row(),
    SaveKeys::Player_Pucharse_status_of_.row(),
    SaveKeys::buy.row(),
    SaveKeys::sound.row(),
    SaveKeys::music.row(),
    SaveKeys::Controller.row(),
    SaveKeys::Area.row(),
    SaveKeys::LevelName.row(),
    SaveKeys::selecttheme.row(),
    SaveKeys::select.row(),
    SaveKeys::themename.row(),
    SaveKeys::levelListEntry.row(),
    SaveKeys::forest.row(),
    SaveKeys::water.row(),
    SaveKeys::Level_.row(),
    SaveKeys::levelStars.row(),
    SaveKeys::nextLevel.row(),
    SaveKeys::BestScore.row(),
    SaveKeys::AlreadyShownCount.row(),
    SaveKeys::LeanBackLearned.row(),
    SaveKeys::compvid.row(),
    SaveKeys::failvid.row(),
    SaveKeys::video.row(),
    SaveKeys::upgradeSteps.row(),
    SaveKeys::unlockGate.row(),
    SaveKeys::buttonValue.row(),
    SaveKeys::number.row(),
    SaveKeys::TryCount_Level_.row(),
    SaveKeys::ghostHidden.row(),
    SaveKeys::PracticeMarker.row(),
    SaveKeys::CoinPackWatched.row(),
    SaveKeys::musicOff.row(),
});

}  // namespace brio
