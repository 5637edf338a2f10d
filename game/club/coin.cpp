#include "game/club/coin.h"
