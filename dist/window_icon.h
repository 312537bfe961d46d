// The program's window icon: the icon picture of the menus, drawn at build time by make_icons.
#pragma once

#include "platform/host_sdl.h"

WindowIcon ReversiWindowIcon();
