// Everything that the game uses of the engine. It is precompiled, so including it costs nothing.
#pragma once

#include "engine/actions/Actions.h"
#include "engine/core/Environment.h"
#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Input.h"
#include "engine/files/FileSystem.h"
#include "engine/files/Json.h"
#include "engine/files/Settings.h"
#include "engine/files/Xml.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
