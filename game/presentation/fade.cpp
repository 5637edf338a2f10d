#include "game/presentation/fade.h"
