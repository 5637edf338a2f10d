#include "game/club/washing_machine.h"
