#include "HelpFormUnit.h"
