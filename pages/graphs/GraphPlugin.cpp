#include "GraphPlugin.h"
