#include "FormMath.h"
