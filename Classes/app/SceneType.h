/*
 * Names the places that a scene switch can lead to.
 */
#pragma once

enum class SCENE_TYPE { NONE, MAIN_MENU, MAP, LEVEL };
