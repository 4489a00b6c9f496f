#include "StyleBook.h"
