#include "ai_printlayout.h"
