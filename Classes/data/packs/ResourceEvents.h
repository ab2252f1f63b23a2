#pragma once

/// What the update of the resource packs tells the screen that waits for it.
namespace ResourceEvents {

inline constexpr auto LOADING_LIST = "resource_controller_load_config";
inline constexpr auto PROGRESS = "resource_controller_update_load_resource";
inline constexpr auto FILE_READY = "resource_controller_complete_load_resource";
inline constexpr auto ALL_READY = "resource_controller_complete_load_resources";
inline constexpr auto NO_LIST = "resource_controller_not_loaded_config";
inline constexpr auto NO_LOGIN = "resource_controller_not_login_playfab";
inline constexpr auto OUT_OF_ATTEMPTS = "resource_controller_complete_attempt_loaded";

/// From a ResourceLoader, which is the payload, to the controller.
inline constexpr auto DOWNLOADED = "complete_load_resource";

}  // namespace ResourceEvents
