#pragma once
// DataStatic: the game's process-wide state and shared constants. Never instantiated; the static
// values start as below when the process starts and are never saved (what must survive a restart
// lives in the stored settings). Main thread only.
#include <string_view>

struct DataStatic {
  DataStatic() = delete;

  // Platform ids compared with CurrentPlatform.
  static constexpr int ANDROID = 1;
  static constexpr int IOS = 2;
  static constexpr int WEBGJ = 3;
  // The platform the program runs on; 0 = none of the ids (the phone build never changes it).
  static inline int CurrentPlatform = 0;
  // Touch device: the on-screen joystick is shown with the game controls.
  static inline bool IsMobileDevice = true;

  // The consent answer as read once per run (values of the "Ad" key); -1 = not read yet.
  static inline int CurrentSessionAdRelevantState = -1;
  // Stored-settings key of the consent answer and its values.
  static constexpr std::string_view AdSettingRevelent = "Ad";
  static constexpr int RelevantAdStatusNotValue = -1;  // never answered (also the default)
  static constexpr int RelevantAdValue = 0;            // personalised advertising allowed
  static constexpr int NotRelevantAdValue = 1;         // personalised advertising refused

  // The chosen difficulty; 0 until the main menu has read the stored value, then 1, 2 or 3.
  static inline int CurrentDifficulty = 0;
  static constexpr int DifficultyGhost = 1;
  static constexpr int DifficultyNormal = 2;
  static constexpr int DifficultyHard = 3;
  // Stored-settings key of the difficulty.
  static constexpr std::string_view DIFFICULTY = "difficulty";

  // Modes started from the main menu; once set they stay set for the rest of the process.
  static inline bool TesseleMode = false;
  static inline bool RainBowMode = false;
  static inline bool BananMode = false;

  // Localization keys of the tips.
  static constexpr std::string_view BUTTON_GAMEPLAY_NEED = "need_button";
  static constexpr std::string_view KEY_GAMEPLAY_NEED = "need_key";
  static constexpr std::string_view CODE_GAMEPLAY_NEED = "need_key";
  static constexpr std::string_view NEED_ITEM_LANG = "i_need";
  static constexpr std::string_view NO_ELECTRYCITY = "no_electricity";
  static constexpr std::string_view THIS_BROKEN = "this_broken";
  static constexpr std::string_view PLAYER_SAW = "player_cant_hide";
  static constexpr std::string_view NOT_JUMP = "note_jump";
  static constexpr std::string_view REWARD_BUTTON_NOT_FILL = "reward_no_fill";
  static constexpr std::string_view GO_TOP = "go_top";
  static constexpr std::string_view NEED_HIDE = "need_hide";
  static constexpr std::string_view FULL_CAN = "canister_full";
  static constexpr std::string_view EMPTY_CAN = "canister_empty";
};
