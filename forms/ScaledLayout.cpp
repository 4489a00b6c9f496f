#include "ScaledLayout.h"
