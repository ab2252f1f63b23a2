#pragma once

#include <functional>
#include <map>
#include <string>

class Window;

/// Gives null when the popup declines to open.
using WindowFactory = std::function<Window*(const std::string& id, bool showAtOnce)>;

/// Every popup of the game, by its id. Open to additions, so that a test can list popups of its own.
std::map<std::string, WindowFactory>& windowFactories();
