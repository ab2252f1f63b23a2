#pragma once

#include <functional>
#include <map>
#include <string>

class Window;

using WindowFactory = std::function<Window*(const std::string& id, bool showAtOnce)>;

/// Every popup of the game, by its id.
const std::map<std::string, WindowFactory>& windowFactories();
