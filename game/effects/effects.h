// Globals of the effects: the one particle list and the colour packer.
#pragma once

#include "game/effects/colour_packer.h"
#include "game/effects/particle.h"

extern ParticleList g_Particles;
extern ColourPacker g_ColourPacker;
