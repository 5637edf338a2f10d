#include "game/presentation/config_button.h"
